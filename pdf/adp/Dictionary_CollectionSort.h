#pragma once
// The sort order of a portable collection: one field name or a list of them
// (/S), and ascending or descending, one flag or a list (/A). Each key is held
// by two members, one per form; reading sets at most one of each pair, and
// the lengths of the two lists are not compared.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Boolean;
class Name;
template <class T> class Array;

class Dictionary_CollectionSort : public TypedDictionary {
public:
  Dictionary_CollectionSort();
  // "MUZ::ERR_PDF_SYNTAX" unless a Dictionary.
  Dictionary_CollectionSort(Document& document, const COS::ConstObjectPtr& object);
  ~Dictionary_CollectionSort() override;

  // Any Dictionary.
  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<Name> Type;
  Memory::SwapablePtr<Name> S_Name;                                 // one field name
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Name>>> S_Array;    // a list of field names
  Memory::SwapablePtr<Boolean> A_Boolean;                           // one direction (true: ascending)
  Memory::SwapablePtr<Array<Memory::SwapablePtr<Boolean>>> A_Array; // one direction per field
};

typedef Memory::SwapablePtr<Dictionary_CollectionSort> Dictionary_CollectionSortPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
