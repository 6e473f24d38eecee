#pragma once
// Operations on name trees of typed nodes (ADP::Dictionary_NameTreeNode<T>
// and ADP::Dictionary_NameTreeNode2<T1, T2>): lookup, gathering of every
// entry, insertion, removal and recomputation of /Limits. Keys are the bytes
// of PDF strings, ordered by unsigned byte values (a prefix sorts first).
//
// Intermediate nodes route by their kids' /Limits: a kid whose /Limits do not
// hold two keys is "MUZ::ERR_PDF_OBJECT_DAMAGED" for lookup, insertion and
// removal. Every walk stops cycles and depth: a node met again on the path
// (or, while gathering, anywhere) is "MUZ::ERR_PDF_STRUCTURE", a tree deeper
// than ADP::MaxTreeDepth "MUZ::ERR_PDF_SYNTAX". Unusable kids (kept raw by the
// node) are skipped.
//
// Changes mark the record's object (TreeLastIndirectObject) before they are
// made. New leaves are direct objects written inside their parent.
#include "pdf/Raise.h"
#include "pdf/adp/TreeWalk.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/dal/TreeLastIndirectObject.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace NameTreesDetail {

// The node class of a node pointer.
template <class P> struct NodeOf;
template <class N> struct NodeOf<ADP::Memory::SwapablePtr<N>> {
  typedef N type;
  typedef decltype(N::Entry::Value) Value;
};

// The nodes on the path from the root, to stop cycles and bound the depth.
class Path {
public:
  void Enter(const ADP::Memory::SwapablePtrBase& node) {
    if (m_nodes.size() > ADP::MaxTreeDepth)
      MUZ_THROW(ERR_PDF_SYNTAX, static_cast<uint64_t>(m_nodes.size()));
    for (const void* ref : m_nodes)
      if (ref == node.GetRef())
        MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(node.GetObjID().number));
    m_nodes.push_back(node.GetRef());
  }
  void Leave() { m_nodes.pop_back(); }

private:
  std::vector<const void*> m_nodes;
};

class PathScope {
public:
  PathScope(Path& path, const ADP::Memory::SwapablePtrBase& node) : m_path(path) { path.Enter(node); }
  ~PathScope() { m_path.Leave(); }
  PathScope(const PathScope&) = delete;
  PathScope& operator=(const PathScope&) = delete;

private:
  Path& m_path;
};

template <class NodePtr> const std::vector<std::string>& KidLimits(const NodePtr& kid) {
  const std::vector<std::string>& limits = kid->Limits;
  if (limits.size() != 2)
    MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
  return limits;
}

// The kid whose limits bracket key, or an empty pointer.
template <class NodePtr> NodePtr BracketingKid(const std::string& key, const NodePtr& node) {
  for (const NodePtr& kid : node->Kids) {
    if (kid.IsEmpty())
      continue;
    const std::vector<std::string>& limits = KidLimits(kid);
    if (key < limits[0])
      continue;
    if (!(limits[1] < key))
      return kid;
  }
  return NodePtr();
}

template <class NodePtr, class Visit> void LookupWalk(const std::string& key, NodePtr node, Visit visit) {
  Path path;
  std::vector<std::unique_ptr<PathScope>> scopes;
  std::vector<std::unique_ptr<ADP::Memory::AutoLockPtr>> pins;
  while (!node.IsEmpty()) {
    scopes.emplace_back(new PathScope(path, node));
    pins.emplace_back(new ADP::Memory::AutoLockPtr(node));
    if (node->Kids.empty()) {
      for (const auto& entry : node->Names)
        if (entry.Key == key) {
          visit(entry);
          return;
        }
      return;
    }
    node = BracketingKid(key, node);
  }
}

template <class NodePtr, class Value>
void GatherWalk(std::vector<std::string>& keys, std::vector<Value>& values, const NodePtr& node,
                std::unordered_set<const void*>& seen, size_t depth) {
  if (depth > ADP::MaxTreeDepth)
    MUZ_THROW(ERR_PDF_SYNTAX, static_cast<uint64_t>(depth));
  if (!seen.insert(node.GetRef()).second)
    MUZ_THROW(ERR_PDF_STRUCTURE, static_cast<uint64_t>(node.GetObjID().number));
  ADP::Memory::AutoLockPtr pin(node);
  if (!node->Kids.empty()) {
    for (const NodePtr& kid : node->Kids)
      if (!kid.IsEmpty())
        GatherWalk(keys, values, kid, seen, depth + 1);
    return;
  }
  for (const auto& entry : node->Names) {
    if (entry.Value.IsEmpty())
      MUZ_THROW(ERR_PDF_OBJECT_DAMAGED);
    keys.push_back(entry.Key);
    values.push_back(entry.Value);
  }
}

template <class NodePtr, class Record>
void AddWalk(const std::string& key, Record& record, NodePtr node,
             const typename NameTreesDetail::NodeOf<NodePtr>::Value& value, bool root, Path& path);

template <class NodePtr>
NodePtr NewLeaf(const std::string& key, const typename NameTreesDetail::NodeOf<NodePtr>::Value& value) {
  NodePtr leaf;
  leaf.New();
  leaf->Names.push_back(typename std::remove_reference<decltype(leaf->Names.front())>::type());
  leaf->Names.back().Key = key;
  leaf->Names.back().Value = value;
  leaf->Limits = {key, key};
  return leaf;
}

} // namespace NameTreesDetail

// The value stored under key, or an empty pointer. "MUZ::ERR_WRONG_PARAM"
// for an empty node.
template <class NodePtr>
auto TreeGetRecursive(const std::string& key, const NodePtr& node) -> decltype(node->Names.front().Value) {
  typedef typename std::decay<decltype(node->Names.front().Value)>::type Value;
  if (node.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Value result;
  NameTreesDetail::LookupWalk(key, node, [&](const auto& entry) { result = entry.Value; });
  return result;
}

// A copy of the entry stored under key of a two-value tree, or an entry with
// an empty key and both values empty.
template <class NodePtr>
auto Tree2GetRecursive(const std::string& key, const NodePtr& node) ->
    typename std::decay<decltype(node->Names.front())>::type {
  typedef typename std::decay<decltype(node->Names.front())>::type Item;
  if (node.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  Item result;
  NameTreesDetail::LookupWalk(key, node, [&](const Item& entry) { result = entry; });
  return result;
}

// Appends every key and value in tree order (the lists are not cleared).
// "MUZ::ERR_PDF_OBJECT_DAMAGED" for an entry without value, after the
// entries before it were appended.
template <class NodePtr, class Value>
void TreeGatherRecursive(std::vector<std::string>& keys, std::vector<Value>& values, const NodePtr& node) {
  if (node.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  std::unordered_set<const void*> seen;
  NameTreesDetail::GatherWalk(keys, values, node, seen, 0);
}

// Inserts {key, value}: into the leaf whose range holds key (sorted place),
// else into a new one-entry leaf placed in order among the kids.
// "MUZ::ERR_OBJECT_ALREADY_EXISTS" when the leaf reached holds key.
template <class NodePtr, class Record>
void TreeAddRecursive(const std::string& key, Record& record, const NodePtr& node,
                      const typename NameTreesDetail::NodeOf<NodePtr>::Value& value, bool root) {
  if (node.IsEmpty() || value.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  NameTreesDetail::Path path;
  NameTreesDetail::AddWalk(key, record, node, value, root, path);
}

template <class NodePtr, class Record>
void NameTreesDetail::AddWalk(const std::string& key, Record& record, NodePtr node,
                              const typename NameTreesDetail::NodeOf<NodePtr>::Value& value, bool root, Path& path) {
  PathScope scope(path, node);
  ADP::Memory::AutoLockPtr pin(node);
  record.Enter(node);
  if (node->Kids.empty()) {
    record.MarkModified();
    auto& names = node->Names;
    for (auto it = names.begin(); it != names.end(); ++it) {
      if (it->Key == key)
        MUZ_THROW(ERR_OBJECT_ALREADY_EXISTS);
      if (key < it->Key) {
        it = names.insert(it, typename std::decay<decltype(*it)>::type());
        it->Key = key;
        it->Value = value;
        return;
      }
    }
    names.push_back(typename std::decay<decltype(names.front())>::type());
    names.back().Key = key;
    names.back().Value = value;
    return;
  }
  auto& kids = node->Kids;
  for (size_t i = 0; i < kids.size(); ++i) {
    if (kids[i].IsEmpty())
      continue;
    const std::vector<std::string>& limits = KidLimits(kids[i]);
    if (key < limits[0]) {
      record.MarkModified();
      kids.insert(kids.begin() + i, NewLeaf<NodePtr>(key, value));
      if (!root && i == 0 && node->Limits.size() == 2)
        node->Limits[0] = key;
      return;
    }
    if (!(limits[1] < key)) {
      AddWalk(key, record, kids[i], value, false, path);
      return;
    }
  }
  record.MarkModified();
  kids.push_back(NewLeaf<NodePtr>(key, value));
  if (!root && node->Limits.size() == 2)
    node->Limits[1] = key;
}

// Removes the entry of key from the leaf whose range holds it; false when
// there is none. Emptied leaves stay in place.
template <class NodePtr, class Record>
bool TreeRemoveRecursive(const std::string& key, Record& record, const NodePtr& node) {
  if (node.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  NameTreesDetail::Path path;
  NodePtr current = node;
  std::vector<std::unique_ptr<NameTreesDetail::PathScope>> scopes;
  std::vector<std::unique_ptr<ADP::Memory::AutoLockPtr>> pins;
  while (!current.IsEmpty()) {
    scopes.emplace_back(new NameTreesDetail::PathScope(path, current));
    pins.emplace_back(new ADP::Memory::AutoLockPtr(current));
    record.Enter(current);
    if (current->Kids.empty()) {
      auto& names = current->Names;
      for (auto it = names.begin(); it != names.end(); ++it)
        if (it->Key == key) {
          record.MarkModified();
          names.erase(it);
          return true;
        }
      return false;
    }
    const std::vector<std::string>& limits = current->Limits;
    if (current != node && limits.size() == 2 && (key < limits[0] || limits[1] < key))
      return false;
    current = NameTreesDetail::BracketingKid(key, current);
  }
  return false;
}

// Sets the /Limits of node and of every node below it to the least and the
// greatest key of their subtrees. A leaf without entries, and a node none of
// whose kids has two limits, keep their /Limits as they are.
template <class NodePtr, class Record> void TreeRefreshLimitsRecursive(Record record, const NodePtr& node) {
  struct Walk {
    static void Run(Record record, NodePtr current, NameTreesDetail::Path& path) {
      NameTreesDetail::PathScope scope(path, current);
      ADP::Memory::AutoLockPtr pin(current);
      record.Enter(current);
      std::string low, high;
      bool known = false;
      if (current->Kids.empty()) {
        if (!current->Names.empty()) {
          low = current->Names.front().Key;
          high = current->Names.back().Key;
          known = true;
        }
      } else {
        for (const NodePtr& kid : current->Kids)
          if (!kid.IsEmpty())
            Run(record, kid, path);
        for (const NodePtr& kid : current->Kids)
          if (!kid.IsEmpty() && kid->Limits.size() == 2) {
            low = kid->Limits[0];
            known = true;
            break;
          }
        for (auto it = current->Kids.rbegin(); it != current->Kids.rend(); ++it)
          if (!it->IsEmpty() && (*it)->Limits.size() == 2) {
            high = (*it)->Limits[1];
            break;
          }
      }
      if (!known)
        return;
      std::vector<std::string>& limits = current->Limits;
      if (limits.size() != 2) {
        record.MarkModified();
        limits = {low, high};
        return;
      }
      if (limits[0] != low) {
        record.MarkModified();
        limits[0] = low;
      }
      if (limits[1] != high) {
        record.MarkModified();
        limits[1] = high;
      }
    }
  };
  if (node.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  NameTreesDetail::Path path;
  Walk::Run(record, node, path);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
