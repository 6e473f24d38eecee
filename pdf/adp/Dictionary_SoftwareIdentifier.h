#pragma once
// A software identifier dictionary: a media player named by a URI, with an
// optional range of versions and the operating systems it runs on. /Type is
// an ordinary entry here, held and written back as read.
#include "pdf/adp/Array.h"
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Integer;
class Name;
class String;

class Dictionary_SoftwareIdentifier : public TypedDictionary {
public:
  typedef Array<Memory::SwapablePtr<Integer>> VersionParts;
  typedef Array<Memory::SwapablePtr<String>> SystemList;

  Dictionary_SoftwareIdentifier();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_SoftwareIdentifier(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_SoftwareIdentifier() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;      // any name, as read
  Memory::SwapablePtr<String> U;       // URI of the software
  Memory::SwapablePtr<VersionParts> L; // lower version bound
  Memory::SwapablePtr<Boolean> LI;     // lower bound inclusive
  Memory::SwapablePtr<VersionParts> H; // upper version bound
  Memory::SwapablePtr<Boolean> HI;     // upper bound inclusive
  Memory::SwapablePtr<SystemList> OS;  // operating systems
};

typedef Memory::SwapablePtr<Dictionary_SoftwareIdentifier> Dictionary_SoftwareIdentifierPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
