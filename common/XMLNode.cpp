#include "common/XMLNode.h"

#include "common/Raise.h"
#include "common/StringConversions.h"
#include "common/XMLChecks.h"
#include "common/XMLDoc.h"

#include <Poco/DOM/Attr.h>
#include <Poco/DOM/AutoPtr.h>
#include <Poco/DOM/Document.h>
#include <Poco/DOM/Element.h>
#include <Poco/DOM/NamedNodeMap.h>
#include <Poco/DOM/Text.h>
#include <Poco/Exception.h>

namespace Brevanteclor {
namespace KOB {
namespace XML {

namespace XMLNodeDetail {

std::wstring ToWide(const std::string& utf8) {
  std::wstring out;
  U8SysToWStr(utf8, out);
  return out;
}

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
bool IsPrefixBound(const Poco::XML::Element* element, const std::string& prefix) {
  if (prefix == "xml")
    return true;
  const std::string declaration = "xmlns:" + prefix;
  for (const Poco::XML::Node* n = element; n; n = n->parentNode()) {
    if (n->nodeType() != Poco::XML::Node::ELEMENT_NODE)
      break;
    if (static_cast<const Poco::XML::Element*>(n)->getAttributeNode(declaration))
      return true;
  }
  return false;
}

} // namespace XMLNodeDetail

Node::Node(PocoAutoPtr<Poco::XML::Document> document, Poco::XML::Node* node)
    : m_document(std::move(document)), m_node(node) {
  if (m_document.IsNull() || !m_node)
    KOB_THROW(wrongParam);
  // A node of another document would outlive its own; a non-element has no attributes.
  if (m_node->ownerDocument() != m_document.Get() || m_node->nodeType() != Poco::XML::Node::ELEMENT_NODE)
    KOB_THROW(wrongParam);
}

Node::Node(const Node& other) = default;
Node& Node::operator=(const Node& other) = default;
Node::~Node() = default;

Poco::XML::Element* Node::GetElement() const { return static_cast<Poco::XML::Element*>(m_node); }

Doc Node::GetDoc() const { return Doc(m_document); }

std::wstring Node::GetName() const { return XMLNodeDetail::ToWide(m_node->nodeName()); }

bool Node::HasAttribute(const std::wstring& name) const {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  return GetElement()->getAttributeNode(WStrToU8Sys(name)) != nullptr;
}

std::wstring Node::GetAttributeValue(const std::wstring& name) const {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const Poco::XML::Attr* attribute = GetElement()->getAttributeNode(WStrToU8Sys(name));
  if (!attribute)
    KOB_THROW(itemNotFound, name);
  return XMLNodeDetail::ToWide(attribute->getValue());
}

void Node::SetAttributeValue(const std::wstring& name, const std::wstring& value) {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  Poco::XML::Attr* attribute = GetElement()->getAttributeNode(WStrToU8Sys(name));
  if (!attribute)
    KOB_THROW(itemNotFound, name);
  XMLNodeDetail::CheckText(name, value, __PRETTY_FUNCTION__, __LINE__);
  attribute->setValue(WStrToU8Sys(value));
}

void Node::AddAttribute(const std::wstring& name, const std::wstring& value) {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const std::string name8 = WStrToU8Sys(name);
  if (GetElement()->getAttributeNode(name8))
    KOB_THROW(itemAlreadyExists, name);
  if (!IsXMLName(name))
    KOB_THROW(wrongParam, name);
  const std::string prefix = WStrToU8Sys(GetNamePrefix(name));
  if (!prefix.empty() && prefix != "xmlns" && !XMLNodeDetail::IsPrefixBound(GetElement(), prefix))
    KOB_THROW(wrongParam, name);
  XMLNodeDetail::CheckText(name, value, __PRETTY_FUNCTION__, __LINE__);
  const std::string value8 = WStrToU8Sys(value);
  try {
    Poco::XML::AutoPtr<Poco::XML::Attr> attribute = m_document->createAttribute(name8);
    attribute->setValue(value8);
    GetElement()->setAttributeNode(attribute);
  } catch (const Poco::Exception& e) {
    KOB_THROW(inconsistency, name, e.displayText());
  }
}

void Node::RemoveAttribute(const std::wstring& name) {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const std::string name8 = WStrToU8Sys(name);
  if (!GetElement()->getAttributeNode(name8))
    KOB_THROW(itemNotFound, name);
  GetElement()->removeAttribute(name8);
}

void Node::GetAttributeNames(std::vector<std::wstring>& names) const {
  names.clear();
  if (!GetElement()->hasAttributes())
    return;
  Poco::XML::AutoPtr<Poco::XML::NamedNodeMap> attributes = GetElement()->attributes();
  const unsigned long count = attributes->length();
  names.reserve(count);
  for (unsigned long i = 0; i < count; ++i) {
    const Poco::XML::Node* attribute = attributes->item(i);
    if (!attribute)
      KOB_THROW(inconsistency);
    names.push_back(XMLNodeDetail::ToWide(attribute->nodeName()));
  }
}

std::wstring Node::GetValue() const {
  for (const Poco::XML::Node* child = m_node->firstChild(); child; child = child->nextSibling())
    if (child->nodeType() == Poco::XML::Node::TEXT_NODE)
      return XMLNodeDetail::ToWide(child->getNodeValue());
  return std::wstring();
}

void Node::SetValue(const std::wstring& value) {
  XMLNodeDetail::CheckText(GetName(), value, __PRETTY_FUNCTION__, __LINE__);
  const std::string value8 = WStrToU8Sys(value);
  for (Poco::XML::Node* child = m_node->firstChild(); child; child = child->nextSibling())
    if (child->nodeType() == Poco::XML::Node::TEXT_NODE) {
      child->setNodeValue(value8);
      return;
    }
  try {
    Poco::XML::AutoPtr<Poco::XML::Text> text = m_document->createTextNode(value8);
    m_node->appendChild(text);
  } catch (const Poco::Exception& e) {
    KOB_THROW(inconsistency, e.displayText());
  }
}

bool Node::Has(const std::wstring& name) const {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const std::string name8 = WStrToU8Sys(name);
  for (const Poco::XML::Node* child = m_node->firstChild(); child; child = child->nextSibling())
    if (child->nodeType() == Poco::XML::Node::ELEMENT_NODE && child->nodeName() == name8)
      return true;
  return false;
}

Node Node::Get(const std::wstring& name) const {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const std::string name8 = WStrToU8Sys(name);
  for (Poco::XML::Node* child = m_node->firstChild(); child; child = child->nextSibling())
    if (child->nodeType() == Poco::XML::Node::ELEMENT_NODE && child->nodeName() == name8)
      return Node(m_document, child);
  KOB_THROW(itemNotFound, name);
}

Node Node::Add(const std::wstring& name) {
  XMLNodeDetail::CheckName(name, __PRETTY_FUNCTION__, __LINE__);
  const std::string prefix = WStrToU8Sys(GetNamePrefix(name));
  if (!IsXMLName(name) || prefix == "xmlns" || (!prefix.empty() && !XMLNodeDetail::IsPrefixBound(GetElement(), prefix)))
    KOB_THROW(wrongParam, name);
  const std::string name8 = WStrToU8Sys(name);
  Poco::XML::Node* appended = nullptr;
  try {
    Poco::XML::AutoPtr<Poco::XML::Element> element = m_document->createElement(name8);
    appended = m_node->appendChild(element);
  } catch (const Poco::Exception& e) {
    KOB_THROW(inconsistency, name, e.displayText());
  }
  if (!appended)
    KOB_THROW(inconsistency, name);
  return Node(m_document, appended);
}

void Node::Enumerate(std::vector<Node>& nodes, const std::wstring& name) const {
  nodes.clear();
  const std::string name8 = WStrToU8Sys(name);
  size_t children = 0;
  for (const Poco::XML::Node* child = m_node->firstChild(); child; child = child->nextSibling())
    ++children;
  nodes.reserve(children);
  for (Poco::XML::Node* child = m_node->firstChild(); child; child = child->nextSibling())
    if (child->nodeType() == Poco::XML::Node::ELEMENT_NODE && (name8.empty() || child->nodeName() == name8))
      nodes.push_back(Node(m_document, child));
}

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
