#pragma once
// Walks every node of a name or number tree once, parents before children,
// children in /Kids order. A node reached a second time (a cycle, or a child
// shared by two parents) raises "MUZ::ERR_PDF_STRUCTURE" with its object
// number, and a tree deeper than MaxTreeDepth raises "MUZ::ERR_PDF_SYNTAX":
// a hostile file can neither loop the walk nor exhaust memory with it. The
// walk keeps its own stack, so depth costs no recursion.
//
// Children are loaded as the walk reaches them; their load errors pass
// through. Empty children (unusable /Kids elements) are skipped.
#include "pdf/adp/TypedContainerSupport.h"
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstddef>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

// Deepest tree the walk follows (the root is depth 0); real trees are a few
// levels deep.
constexpr size_t MaxTreeDepth = 512;

namespace TreeWalkDetail {
[[noreturn]] void RaiseRevisit(const COS::ObjID& id);
[[noreturn]] void RaiseTooDeep(size_t depth);
} // namespace TreeWalkDetail

// visit(const Memory::SwapablePtr<Node>& node, size_t depth) returns false to
// end the walk early; WalkTree then returns false, else true. The node is
// loaded before the call (its pointer may be used to MarkModified it).
template <class Node, class Visit> bool WalkTree(const Memory::SwapablePtr<Node>& root, Visit visit) {
  if (root.IsEmpty())
    return true;
  std::unordered_set<const Memory::SwapableRef*> seen;
  std::vector<std::pair<Memory::SwapablePtr<Node>, size_t>> pending;
  pending.emplace_back(root, 0);
  while (!pending.empty()) {
    std::pair<Memory::SwapablePtr<Node>, size_t> current = std::move(pending.back());
    pending.pop_back();
    if (current.second > MaxTreeDepth)
      TreeWalkDetail::RaiseTooDeep(current.second);
    if (!seen.insert(current.first.GetRef()).second)
      TreeWalkDetail::RaiseRevisit(current.first.GetObjID());
    const Node& node = *current.first;
    if (!visit(static_cast<const Memory::SwapablePtr<Node>&>(current.first), current.second))
      return false;
    // Pushed in reverse so that the first child is visited first.
    for (size_t i = node.Kids.size(); i-- > 0;)
      if (!node.Kids[i].IsEmpty())
        pending.emplace_back(node.Kids[i], current.second + 1);
  }
  return true;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
