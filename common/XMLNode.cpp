/*
 * Reads and edits one element of the shared tree in place, so a change made through one node is
 * seen at once by every Doc and Node on that tree. Names and values come in wide, are turned into
 * UTF-8 for the tree and are widened again on the way out. The editing methods run their checks
 * before they touch the tree, so a refused call leaves it unchanged. The raw element pointer stays
 * valid because the shared document pointer beside it keeps the tree alive.
 */
#include "common/XMLNode.h"

#include "common/Raise.h"
#include "common/StringConversions.h"
#include "common/XMLChecks.h"
#include "common/XMLDoc.h"
#include "common/XMLTree.h"

#include <algorithm>

namespace Brevanteclor {
namespace KOB {
namespace XML {

namespace XMLNodeDetail {

std::wstring ToWide(const std::string& utf8) {
  std::wstring out;
  U8SysToWStr(utf8, out);
  return out;
}

// The calling method passes its own function and line, so the error points at that method and not
// at this helper.
void CheckName(const std::wstring& name, const char* function, int line) {
  if (name.empty())
    throw Errors(ErrorCode(GetErrorName(wrongParam)), function, line);
}

// A value that XML cannot hold would be written, but the saved file would not
// load again: refuse it here, with the name it was meant for and its position.
void CheckText(const std::wstring& name, const std::wstring& value, const char* function, int line) {
  const size_t bad = FindNonXMLChar(value);
  if (bad != std::wstring::npos)
    throw Errors(ErrorCode(GetErrorName(wrongParam)), function, line, name, static_cast<unsigned long long>(bad));
}

// A prefixed name needs its prefix declared on the element or an ancestor, else
// the saved file is not namespace-well-formed and fails to load.
bool IsPrefixBound(const TreeNode* element, const std::string& prefix) {
  // The namespace standard binds this prefix in advance, so it needs no declaration.
  if (prefix == "xml")
    return true;
  const std::string declaration = "xmlns:" + prefix;
  // For prefix "a" this looks for an attribute "xmlns:a" here, then on each ancestor, and stops at
  // the document node, which is not an element.
  for (const TreeNode* n = element; n && n->kind == TreeNode::element; n = n->parent)
    if (n->FindAttribute(declaration))
      return true;
  return false;
}

} // namespace XMLNodeDetail

// The checks read the members, since the document parameter has been moved from. The null test
// comes first because the second test follows both pointers.
Node::Node(std::shared_ptr<Tree> document, TreeNode* node) : m_document(std::move(document)), m_node(node) {
  if (!m_document || !m_node)
    KOB_THROW(wrongParam);
  // A node of another document would outlive its own; a non-element has no attributes.
  if (TopOf(m_node) != &m_document->top || m_node->kind != TreeNode::element)
    KOB_THROW(wrongParam);
}

// A copy refers to the same element; no part of the tree is duplicated.
Node::Node(const Node& other) = default;
Node& Node::operator=(const Node& other) = default;
Node::~Node() = default;

Doc Node::GetDoc() const { return Doc(m_document); }

std::wstring Node::GetName() const { return XMLNodeDetail::ToWide(m_node->name); }

bool Node::HasAttribute(const std::wstring& name) const {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  return m_node->FindAttribute(WStrToU8Sys(name)) != nullptr;
}

// An attribute that is there but empty gives an empty string; a missing one raises an error. Ask
// HasAttribute first where absence is normal.
std::wstring Node::GetAttributeValue(const std::wstring& name) const {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const auto* attribute = m_node->FindAttribute(WStrToU8Sys(name));
  if (!attribute)
    KOB_THROW(itemNotFound, name);
  return XMLNodeDetail::ToWide(attribute->second);
}

// Changes an existing attribute only; a missing one is reported before the value is looked at.
void Node::SetAttributeValue(const std::wstring& name, const std::wstring& value) {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  auto* attribute = m_node->FindAttribute(WStrToU8Sys(name));
  if (!attribute)
    KOB_THROW(itemNotFound, name);
  XMLNodeDetail::CheckText(name, value, __PRETTY_FUNCTION__, __LINE__);
  attribute->second = WStrToU8Sys(value);
}

void Node::AddAttribute(const std::wstring& name, const std::wstring& value) {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const std::string name8 = WStrToU8Sys(name);
  if (m_node->FindAttribute(name8))
    KOB_THROW(itemAlreadyExists, name);
  if (!IsXMLName(name))
    KOB_THROW(wrongParam, name);
  const std::string prefix = WStrToU8Sys(GetNamePrefix(name));
  // "xmlns" itself is let through, as "xmlns:a" is the declaration that binds "a". It therefore
  // has to be added before an attribute such as "a:x".
  if (!prefix.empty() && prefix != "xmlns" && !XMLNodeDetail::IsPrefixBound(m_node, prefix))
    KOB_THROW(wrongParam, name);
  XMLNodeDetail::CheckText(name, value, __PRETTY_FUNCTION__, __LINE__);
  m_node->attributes.emplace_back(name8, WStrToU8Sys(value));
}

void Node::RemoveAttribute(const std::wstring& name) {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const std::string name8 = WStrToU8Sys(name);
  auto& attributes = m_node->attributes;
  const auto found =
      std::find_if(attributes.begin(), attributes.end(), [&](const auto& a) { return a.first == name8; });
  if (found == attributes.end())
    KOB_THROW(itemNotFound, name);
  // Erasing keeps the order of the remaining attributes, which is the order they are saved and
  // listed in.
  attributes.erase(found);
}

void Node::GetAttributeNames(std::vector<std::wstring>& names) const {
  names.clear();
  names.reserve(m_node->attributes.size());
  for (const auto& attribute : m_node->attributes)
    names.push_back(XMLNodeDetail::ToWide(attribute.first));
}

// With the children text "x", an element and text "y", the answer is "x". No text child and an
// empty one both give an empty string.
std::wstring Node::GetValue() const {
  for (const auto& child : m_node->children)
    if (child->kind == TreeNode::text)
      return XMLNodeDetail::ToWide(child->value);
  return std::wstring();
}

void Node::SetValue(const std::wstring& value) {
  // The element's own name goes into the error, as there is no attribute name to report.
  XMLNodeDetail::CheckText(GetName(), value, __PRETTY_FUNCTION__, __LINE__);
  std::string value8 = WStrToU8Sys(value);
  for (const auto& child : m_node->children)
    if (child->kind == TreeNode::text) {
      // Other children, later text included, stay as they are.
      child->value = std::move(value8);
      return;
    }
  // Without a text child the new one goes last, after any child elements, even when the value is
  // empty.
  m_node->Append(std::make_unique<TreeNode>(TreeNode::text, std::string(), std::move(value8)));
}

bool Node::Has(const std::wstring& name) const {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const std::string name8 = WStrToU8Sys(name);
  for (const auto& child : m_node->children)
    if (child->kind == TreeNode::element && child->name == name8)
      return true;
  return false;
}

// Looks at direct children only and answers the first of several with the same name; Enumerate
// gives them all.
Node Node::Get(const std::wstring& name) const {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const std::string name8 = WStrToU8Sys(name);
  for (const auto& child : m_node->children)
    if (child->kind == TreeNode::element && child->name == name8)
      return Node(m_document, child.get());
  KOB_THROW(itemNotFound, name);
}

// Does not look for an existing child, so adding the same name twice makes two siblings. The new
// element has no attributes yet, so its prefix must already be bound on this element or an
// ancestor.
Node Node::Add(const std::wstring& name) {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const std::string prefix = WStrToU8Sys(GetNamePrefix(name));
  if (!IsXMLName(name) || prefix == "xmlns" || (!prefix.empty() && !XMLNodeDetail::IsPrefixBound(m_node, prefix)))
    KOB_THROW(wrongParam, name);
  // Each child is held by its own pointer, so this address stays good when the list of children
  // grows.
  TreeNode* appended = m_node->Append(std::make_unique<TreeNode>(TreeNode::element, WStrToU8Sys(name)));
  return Node(m_document, appended);
}

void Node::Enumerate(std::vector<Node>& nodes, const std::wstring& name) const {
  nodes.clear();
  const std::string name8 = WStrToU8Sys(name);
  nodes.reserve(m_node->children.size());
  for (const auto& child : m_node->children)
    if (child->kind == TreeNode::element && (name8.empty() || child->name == name8))
      nodes.push_back(Node(m_document, child.get()));
}

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
