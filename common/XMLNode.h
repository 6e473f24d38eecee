#pragma once
// One element of an XML document. A node keeps its whole document alive, so it
// stays usable after every Doc on that document is gone.
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace KOB {
namespace XML {

class Doc;
struct Tree;
struct TreeNode;

class Node {
public:
  // The node must be an element of that very document.
  Node(std::shared_ptr<Tree> document, TreeNode* node);
  Node(const Node& other);
  Node& operator=(const Node& other);
  virtual ~Node();

  // Same DOM node; the document reference is not compared.
  bool operator==(const Node& other) const { return m_node == other.m_node; }
  bool operator!=(const Node& other) const { return m_node != other.m_node; }

  Doc GetDoc() const;
  std::wstring GetName() const;

  // Names are compared exactly, as UTF-8 bytes; an empty name is refused.
  bool HasAttribute(const std::wstring& name) const;
  std::wstring GetAttributeValue(const std::wstring& name) const;
  void SetAttributeValue(const std::wstring& name, const std::wstring& value);
  void AddAttribute(const std::wstring& name, const std::wstring& value);
  void RemoveAttribute(const std::wstring& name);
  void GetAttributeNames(std::vector<std::wstring>& names) const;

  // The first text child (CDATA sections are not text here).
  std::wstring GetValue() const;
  void SetValue(const std::wstring& value);

  bool Has(const std::wstring& name) const;
  Node Get(const std::wstring& name) const;
  Node Add(const std::wstring& name);
  // Every child element called `name`, or every child element for an empty name.
  void Enumerate(std::vector<Node>& nodes, const std::wstring& name) const;

private:
  std::shared_ptr<Tree> m_document;
  TreeNode* m_node;
};

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
