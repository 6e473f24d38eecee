#include "common/XMLTree.h"

namespace Brevanteclor {
namespace KOB {
namespace XML {

// Children are taken apart one level at a time, so that a deep document does
// not end in as deep a chain of destructor calls.
TreeNode::~TreeNode() {
  std::vector<std::unique_ptr<TreeNode>> pending = std::move(children);
  while (!pending.empty()) {
    std::unique_ptr<TreeNode> node = std::move(pending.back());
    pending.pop_back();
    for (auto& child : node->children)
      pending.push_back(std::move(child));
    node->children.clear();
  }
}

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
