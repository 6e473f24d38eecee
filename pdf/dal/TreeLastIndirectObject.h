#pragma once
// Which indirect object a change of a name-tree node is recorded on: the
// nearest indirect object that holds the node. A direct node, a direct
// /Names dictionary and a direct root are written inside their container, so
// their change marks the container. At most one of the three is set.
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_Name.h"
#include "pdf/adp/memory/SwapablePtr.h"

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

template <class NodePtr> class TreeLastIndirectObject {
public:
  ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog> catalog;
  ADP::Memory::SwapablePtr<ADP::Dictionary_Name> names;
  NodePtr node;

  // The record a change below root starts with: root when indirect, else the
  // names dictionary when indirect, else the catalog.
  static TreeLastIndirectObject Start(const ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog>& catalog,
                                      const ADP::Memory::SwapablePtr<ADP::Dictionary_Name>& names,
                                      const NodePtr& root) {
    TreeLastIndirectObject record;
    if (!root.IsEmpty() && root.IsIndirect())
      record.node = root;
    else if (!names.IsEmpty() && names.IsIndirect())
      record.names = names;
    else
      record.catalog = catalog;
    return record;
  }

  // Entering a node: an indirect node becomes the one to mark.
  void Enter(const NodePtr& current) {
    if (!current.IsEmpty() && current.IsIndirect()) {
      catalog = ADP::Memory::SwapablePtr<ADP::Dictionary_Catalog>();
      names = ADP::Memory::SwapablePtr<ADP::Dictionary_Name>();
      node = current;
    }
  }

  void MarkModified() const {
    if (!catalog.IsEmpty())
      catalog.MarkModified();
    else if (!names.IsEmpty())
      names.MarkModified();
    else if (!node.IsEmpty())
      node.MarkModified();
  }
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
