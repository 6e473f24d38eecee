#include "pdf/dal/PageTreeWalk.h"
#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_PageTreeNode.h"
#include "pdf/adp/Warnings.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

PageTreeWalk::PageTreeWalk(const NodePtr& root, size_t maxDepth) : m_maxDepth(maxDepth) {
  if (root)
    Enter(root, 0);
}

void PageTreeWalk::Enter(const NodePtr& node, size_t depth) {
  if (depth > m_maxDepth) {
    const COS::ObjID id = node.GetObjID();
    MUZ_THROW(ERR_PDF_STRUCTURE, id.number, id.generation);
  }
  if (!m_seen.insert(node.GetRef()).second) {
    const COS::ObjID id = node.GetObjID();
    ADP::Warn("page tree node " + std::to_string(id.number) + " " + std::to_string(id.generation) +
              " reached twice: walked once");
    return;
  }
  m_stack.push_back(Frame{node, 0, depth});
}

bool PageTreeWalk::Extend(Pages& pages, size_t want) {
  while (!m_stack.empty() && pages.size() < want) {
    Frame& frame = m_stack.back();
    const ADP::Dictionary_PageTreeNode& typed = *frame.node;
    if (frame.next >= typed.Kids.size()) {
      m_stack.pop_back();
      continue;
    }
    const size_t i = frame.next;
    const ADP::Dictionary_PageTreeNode::KidList::value_type& item = typed.Kids[i];
    if (!item.second.IsEmpty()) {
      pages.push_back(item.second);
      ++frame.next;
    } else if (!item.first.IsEmpty()) {
      // Copied first: entering grows the stack under frame. The kid counts
      // as passed only once entered, so that a depth error stays.
      const NodePtr kid = item.first;
      const size_t at = m_stack.size() - 1;
      Enter(kid, frame.depth + 1);
      ++m_stack[at].next;
    } else {
      // Kept as read by the node and written back; it holds no page.
      const COS::ObjID id = frame.node.GetObjID();
      ADP::Warn("page tree node " + std::to_string(id.number) + " " + std::to_string(id.generation) + ": kid " +
                std::to_string(i) + " is neither a page nor a node, skipped");
      ++frame.next;
    }
  }
  return m_stack.empty();
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
