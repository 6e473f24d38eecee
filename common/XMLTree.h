#pragma once
// The in-memory form of an XML document that Doc and Node share: elements with
// their attributes in document order, text, CDATA sections, comments and
// processing instructions. Plain data: making, reading and editing one needs no
// XML library, so a program that only builds and reads settings never loads one.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace KOB {
namespace XML {

struct TreeNode {
  enum Kind { document, element, text, cdata, comment, instruction };

  explicit TreeNode(Kind k, std::string n = std::string(), std::string v = std::string())
      : kind(k), name(std::move(n)), value(std::move(v)) {}
  ~TreeNode();
  TreeNode(const TreeNode&) = delete;
  TreeNode& operator=(const TreeNode&) = delete;

  // The new last child, owned by this node.
  TreeNode* Append(std::unique_ptr<TreeNode> child) {
    child->parent = this;
    children.push_back(std::move(child));
    return children.back().get();
  }
  // The attribute called name, or null.
  std::pair<std::string, std::string>* FindAttribute(const std::string& qname) {
    for (auto& a : attributes)
      if (a.first == qname)
        return &a;
    return nullptr;
  }
  const std::pair<std::string, std::string>* FindAttribute(const std::string& qname) const {
    return const_cast<TreeNode*>(this)->FindAttribute(qname);
  }

  Kind kind;
  // Element: its qualified name; instruction: its target.
  std::string name;
  // Text, CDATA, comment: the characters; instruction: its data.
  std::string value;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<std::unique_ptr<TreeNode>> children;
  TreeNode* parent = nullptr;
};

// One document: the document node holds the root element (and any comments or
// instructions around it).
struct Tree {
  TreeNode top{TreeNode::document};
};

// The document node of the tree that holds node.
inline const TreeNode* TopOf(const TreeNode* node) {
  while (node && node->parent)
    node = node->parent;
  return node;
}

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
