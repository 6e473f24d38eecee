#pragma once
// A user property of a structure element's attributes (PDF 1.6): its name,
// formatted value and hidden flag. The value /V itself stays as read.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Name;
class String;

class Dictionary_UserProperty : public TypedDictionary {
public:
  Dictionary_UserProperty();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_UserProperty(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Name> N;    // property name (a name; a string form stays as read)
  Memory::SwapablePtr<ADP::String> F;  // formatted value
  Memory::SwapablePtr<ADP::Boolean> H; // hidden
};

typedef Memory::SwapablePtr<Dictionary_UserProperty> Dictionary_UserPropertyPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
