#pragma once
// The pages of a page tree in document order (depth first, Kids order), found
// a step at a time: a reader that needs page 1 reads the nodes on the way to
// it and nothing after, and the walk goes on from there when a later page or
// the whole list is asked for. The order, the warnings and the errors are
// those of one walk over the whole tree.
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Dictionary_Page;
class Dictionary_PageTreeNode;
} // namespace ADP
namespace DAL {

class PageTreeWalk {
public:
  typedef ADP::Memory::SwapablePtr<ADP::Dictionary_PageTreeNode> NodePtr;
  typedef std::vector<ADP::Memory::SwapablePtr<ADP::Dictionary_Page>> Pages;

  // A walk from root; an empty root lists no page. maxDepth bounds the
  // nesting of nodes below root.
  PageTreeWalk(const NodePtr& root, size_t maxDepth);

  // Appends the next pages to pages until it holds want of them or the tree
  // has no more; true when the tree has no more. A node reached twice (a
  // Kids entry leading back to an ancestor, or a subtree listed in two
  // places) is walked once, with a warning; so is a kid that is neither page
  // nor node skipped. "MUZ::ERR_PDF_STRUCTURE" (node number, generation) for
  // a node deeper than maxDepth: the walk stays where it was, so that the
  // next call fails the same way.
  bool Extend(Pages& pages, size_t want);
  bool IsDone() const { return m_stack.empty(); }

private:
  struct Frame {
    NodePtr node;
    size_t next;
    size_t depth;
  };

  // Pushes node unless it was walked before; throws past the depth bound.
  void Enter(const NodePtr& node, size_t depth);

  size_t m_maxDepth;
  std::vector<Frame> m_stack;
  std::unordered_set<const void*> m_seen;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
