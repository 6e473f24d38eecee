#pragma once
// One column of a portable collection's file list (an entry of a collection
// schema): data type, name, order, visibility and editability.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Integer;
class Name;
class TextString;

class Dictionary_CollectionField : public TypedDictionary {
public:
  Dictionary_CollectionField();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_CollectionField(Document& document, const COS::ConstObjectPtr& object);

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;    // any name, kept as read
  Memory::SwapablePtr<Name> Subtype; // the field's data type
  Memory::SwapablePtr<TextString> N; // the name shown to the user
  Memory::SwapablePtr<Integer> O;    // order among the columns
  Memory::SwapablePtr<Boolean> V;    // shown
  Memory::SwapablePtr<Boolean> E;    // values may be edited
};

typedef Memory::SwapablePtr<Dictionary_CollectionField> Dictionary_CollectionFieldPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
