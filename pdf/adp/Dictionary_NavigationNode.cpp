/*
 * Ties the keys of a presentation step to members through one static table, which the defaults,
 * the reading constructor and the type test all take from Table(), so the three cannot disagree
 * about the keys.
 */
#include "pdf/adp/Dictionary_NavigationNode.h"

#include "pdf/adp/KeyRules.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

Dictionary_NavigationNode::Dictionary_NavigationNode() { SetDefaults(Table()); }

Dictionary_NavigationNode::Dictionary_NavigationNode(Document& document, const COS::ConstObjectPtr& object)
    : TypedDictionary(document, object) {
  ReadKeys(document, object, Table());
}

bool Dictionary_NavigationNode::Accepts(Document& document, const COS::Object& object) {
  return AcceptsTable(document, object, Table());
}

const KeyTable& Dictionary_NavigationNode::Table() {
  typedef Dictionary_NavigationNode C;
  // /Type is an ordinary row here, with no type name given and no check asked for, so a node with
  // another /Type or none is taken too. /NA and /PA have no row and so stay unmodelled.
  static const KeyTable table{"Dictionary_NavigationNode",
                              nullptr,
                              CreatorCheck::None,
                              TypeWrite::Always,
                              {
                                  Keys::Pointer<&C::Type>("Type", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::Next>("Next", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::Prev>("Prev", KeyNeed::Optional, "1.5"),
                                  Keys::Pointer<&C::Dur>("Dur", KeyNeed::Optional, "1.5"),
                              }};
  return table;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
