#pragma once
// A software identifier dictionary: a media player named by a URI, with
// whether the bounds of its version range are inclusive. /Type is an
// ordinary entry here, held and written back as read. The version bounds
// (/L, /H) and operating systems (/OS) are nobody's concern here: they are
// kept as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Name;
class String;

class Dictionary_SoftwareIdentifier : public TypedDictionary {
public:
  Dictionary_SoftwareIdentifier();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_SoftwareIdentifier(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_SoftwareIdentifier() override;

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;  // any name, as read
  Memory::SwapablePtr<String> U;   // URI of the software
  Memory::SwapablePtr<Boolean> LI; // lower version bound inclusive
  Memory::SwapablePtr<Boolean> HI; // upper version bound inclusive
};

typedef Memory::SwapablePtr<Dictionary_SoftwareIdentifier> Dictionary_SoftwareIdentifierPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
