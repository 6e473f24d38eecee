#pragma once
// A legal attestation dictionary (catalog /Legal): counts of content that
// may make the document look or behave differently between viewers, and the
// author's attestation. Carried from reading to saving; nothing computed.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Integer;
class String;

class Dictionary_LegalAttestation : public TypedDictionary {
public:
  Dictionary_LegalAttestation();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_LegalAttestation(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Integer> JavaScriptActions;
  Memory::SwapablePtr<Integer> LaunchActions;
  Memory::SwapablePtr<Integer> URIActions;
  Memory::SwapablePtr<Integer> MovieActions;
  Memory::SwapablePtr<Integer> SoundActions;
  Memory::SwapablePtr<Integer> HideAnnotationActions;
  Memory::SwapablePtr<Integer> GoToRemoteActions;
  Memory::SwapablePtr<Integer> AlternateImages;
  Memory::SwapablePtr<Integer> ExternalStreams;
  Memory::SwapablePtr<Integer> TrueTypeFonts;
  Memory::SwapablePtr<Integer> ExternalRefXobjects;
  Memory::SwapablePtr<Integer> ExternalOPIdicts;
  Memory::SwapablePtr<Integer> NonEmbeddedFonts;
  Memory::SwapablePtr<Integer> DevDepGS_OP;
  Memory::SwapablePtr<Integer> DevDepGS_HT;
  Memory::SwapablePtr<Integer> DevDepGS_TR;
  Memory::SwapablePtr<Integer> DevDepGS_UCR;
  Memory::SwapablePtr<Integer> DevDepGS_BG;
  Memory::SwapablePtr<Integer> DevDepGS_FL;
  Memory::SwapablePtr<Integer> Annotations;
  Memory::SwapablePtr<Boolean> OptionalContent;
  Memory::SwapablePtr<String> Attestation; // bytes as stored, not decoded
};

typedef Memory::SwapablePtr<Dictionary_LegalAttestation> Dictionary_LegalAttestationPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
