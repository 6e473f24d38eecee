/*
 * Maps the root of the structure tree to typed members through one key table, from which the
 * children are reached either as a single element or as an array of elements.
 */
#include "pdf/adp/Dictionary_StructureTreeRoot.h"

#include "pdf/adp/Array.h"
#include "pdf/adp/Dictionary_StructureElement.h"
#include "pdf/adp/Dictionary_UserProperty.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/KeyRules.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_StructureTreeRoot::Dictionary_StructureTreeRoot() { SetDefaults(Table()); }

Dictionary_StructureTreeRoot::Dictionary_StructureTreeRoot(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_StructureTreeRoot::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_StructureTreeRoot::Table() {
  typedef Dictionary_StructureTreeRoot C;
  // RequiredType is stricter than the Type check used for structure elements: a root without /Type
  // is refused instead of let through. For /K, one element dictionary goes to K and leaves K_Array
  // empty, while an array of two elements goes to K_Array and leaves K empty, so a walk over the
  // children must look at both.
  static const KeyTable table{
      "Dictionary_StructureTreeRoot",
      "StructTreeRoot",
      CreatorCheck::RequiredType,
      TypeWrite::Always,
      {
          // A single element or an array of them; a reference is bound by the
          // member whose kind it leads to.
          Keys::Pointer<&C::K>("K", KeyNeed::Optional, "1.3", true),
          Keys::Pointer<&C::K_Array>("K", KeyNeed::Optional, "1.3", true),
          Keys::Pointer<&C::ParentTreeNextKey>("ParentTreeNextKey", KeyNeed::Optional, "1.4", false),
          Keys::Pointer<&C::ClassMap>("ClassMap", KeyNeed::Optional, "1.3", false),
      }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
