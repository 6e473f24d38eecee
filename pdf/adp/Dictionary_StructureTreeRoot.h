#pragma once
// The root of the logical structure tree (/StructTreeRoot of the catalog).
// The children (/K) are kept as read (structure elements are not
// modelled); /IDTree, /ParentTree and /RoleMap stay as read and are written back.
#include "pdf/adp/TypedDictionary.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

class Integer;
class Dictionary_StructureElement;
class Dictionary_UserProperty;
template <class T> class Array;

class Dictionary_StructureTreeRoot : public TypedDictionary {
public:
  Dictionary_StructureTreeRoot();
  // "MUZ::ERR_PDF_OBJECT_DAMAGED" without /Type, "MUZ::ERR_PDF_SYNTAX" unless a
  // Dictionary whose /Type is /StructTreeRoot.
  Dictionary_StructureTreeRoot(Document& document, const COS::ConstObjectPtr& object);

  static bool Accepts(Document& document, const COS::Object& object);
  static const KeyTable& Table();
  const KeyTable& GetKeyTable() const override { return Table(); }

  Memory::SwapablePtr<ADP::Dictionary_StructureElement> K; // the child element, when there is one
  Memory::SwapablePtr<ADP::Array<Memory::SwapablePtr<ADP::Dictionary_StructureElement>>> K_Array; // the children
  Memory::SwapablePtr<ADP::Integer> ParentTreeNextKey; // next key to use in the parent tree
  // Attribute classes by name: its entries are kept as read and written back.
  Memory::SwapablePtr<ADP::Dictionary_UserProperty> ClassMap;
};

typedef Memory::SwapablePtr<Dictionary_StructureTreeRoot> Dictionary_StructureTreeRootPtr;

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
