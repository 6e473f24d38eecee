#pragma once
// An output intent (an element of the catalog's /OutputIntents): the printing
// condition a document was prepared for and its ICC profile. Nothing is
// checked: /Type and /S are kept as read and written back.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Name;
class Stream;
class String;
class TextString;

class Dictionary_PDF_X_OutputIntent : public TypedDictionary {
public:
  Dictionary_PDF_X_OutputIntent();
  // "MUZ::ERR_PDF_SYNTAX" unless object is a Dictionary.
  Dictionary_PDF_X_OutputIntent(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_PDF_X_OutputIntent() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;
  Memory::SwapablePtr<Name> S; // GTS_PDFX, GTS_PDFA1, ... as read
  Memory::SwapablePtr<String> OutputCondition;
  Memory::SwapablePtr<String> OutputConditionIdentifier;
  Memory::SwapablePtr<String> RegistryName;
  Memory::SwapablePtr<TextString> Info;
  // The output device's ICC profile, carried as a plain stream: nothing here
  // reads it, so a profile a colour transform would refuse still round-trips.
  Memory::SwapablePtr<Stream> DestOutputProfile;
};

typedef Memory::SwapablePtr<Dictionary_PDF_X_OutputIntent> Dictionary_PDF_X_OutputIntentPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
