#include "pdf/dal/PageTree.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Warnings.h"

#include <string>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace PageTreeDetail {

typedef ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode> NodePtr;

[[noreturn]] void RaiseStructure(const NodePtr& node) {
  const COS::ObjID id = node.GetObjID();
  MUZ_THROW(ERR_PDF_STRUCTURE, id.number, id.generation);
}

// Counts the pages under node; every node is visited once (a node met again,
// through a cycle or a shared subtree, adds nothing), so a hostile tree costs
// at most one visit per node.
uint64_t Count(const NodePtr& node, std::unordered_set<const void*>& seen, size_t depth) {
  if (depth > Core::MaxPageTreeDepth)
    RaiseStructure(node);
  if (!seen.insert(node.GetRef()).second)
    return 0;
  uint64_t total = 0;
  for (const ADP::Dictionary_PageTreeNode::KidList::value_type& item : node->Kids) {
    if (!item.first.IsEmpty())
      total += Count(item.first, seen, depth + 1);
    else if (!item.second.IsEmpty())
      ++total;
    else
      // A kid kept as read (neither node nor page): the list of pages passes
      // over it, but a count taken to mend /Count must not guess.
      RaiseStructure(node);
  }
  return total;
}

} // namespace PageTreeDetail

uint32_t GetPagesCount(const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& node) {
  if (!node)
    MUZ_THROW(ERR_WRONG_PARAM);
  std::unordered_set<const void*> seen;
  const uint64_t total = PageTreeDetail::Count(node, seen, 0);
  return total > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(total);
}

void UpdatePageTreeCounts(const Core::Ptr& core, int32_t delta,
                          const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& from,
                          const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& upTo) {
  if (!core)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (delta == 0)
    return;
  if (!from)
    MUZ_THROW(ERR_WRONG_PARAM);
  std::unordered_set<const void*> seen;
  ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode> current = from;
  while (current && current != upTo) {
    if (!seen.insert(current.GetRef()).second || seen.size() > Core::MaxPageTreeDepth)
      PageTreeDetail::RaiseStructure(current);
    current.MarkModified();
    ADP::Dictionary_PageTreeNode& node = *current;
    if (delta < 0 && static_cast<uint64_t>(node.Count) < static_cast<uint64_t>(-static_cast<int64_t>(delta)))
      node.Count = GetPagesCount(current);
    else
      node.Count = static_cast<uint32_t>(static_cast<int64_t>(node.Count) + delta);
    current = ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>(node.Parent);
  }
}

int64_t FindKid(const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& node,
                const ADP::Memory::SwapablePtr<ADP::Dictionary_Page>& page) {
  if (!node || !page)
    return -1;
  const ADP::Dictionary_PageTreeNode::KidList& kids = node->Kids;
  for (size_t i = 0; i < kids.size(); ++i)
    if (!kids[i].second.IsEmpty() && kids[i].second == page)
      return static_cast<int64_t>(i);
  return -1;
}

int64_t FindKid(const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& node,
                const ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode>& kid) {
  if (!node || !kid)
    return -1;
  const ADP::Dictionary_PageTreeNode::KidList& kids = node->Kids;
  for (size_t i = 0; i < kids.size(); ++i)
    if (!kids[i].first.IsEmpty() && kids[i].first == kid)
      return static_cast<int64_t>(i);
  return -1;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
