#include "engine/properties/SAXContentHandler.h"

#include "common/StringConversions.h"
#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {

namespace SAXContentHandlerDetail {

std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  KOB::U8SysToWStr(utf8, out);
  return out;
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

bool IsNamespaceDeclaration(const std::string& qname) { return qname == "xmlns" || qname.compare(0, 6, "xmlns:") == 0; }

} // namespace SAXContentHandlerDetail

SAXContentHandler::SAXContentHandler(Property& root) : m_root(&root) {}

void SAXContentHandler::StartDocument() {
  m_root->name.clear();
  m_root->value.clear();
  m_root->attrs.clear();
  m_root->subs.clear();
  m_open.clear();
}

void SAXContentHandler::StartElement(const std::string& qname,
                                     const std::vector<KOB::XmlModule::Attribute>& attributes) {
  if (m_open.size() >= static_cast<size_t>(kMaxPropertyDepth))
    WRT_THROW(wrongFormat, SAXContentHandlerDetail::Wide(qname));
  Property* node = m_root;
  if (!m_open.empty()) {
    Property& parent = *m_open.back().first;
    parent.subs.emplace_back();
    node = &parent.subs.back();
  }
  m_open.emplace_back(node, std::string());
  node->name = SAXContentHandlerDetail::Wide(qname);
  for (const KOB::XmlModule::Attribute& a : attributes) {
    if (SAXContentHandlerDetail::IsNamespaceDeclaration(a.qname))
      continue;
    node->attrs.emplace_back(SAXContentHandlerDetail::Wide(a.localName.empty() ? a.qname : a.localName),
                             SAXContentHandlerDetail::Wide(a.value));
  }
}

void SAXContentHandler::EndElement(const std::string& qname) {
  if (m_open.empty())
    WRT_THROW(wrongFormat, SAXContentHandlerDetail::Wide(qname));
  Property& node = *m_open.back().first;
  std::string& text = m_open.back().second;
  if (!node.subs.empty() && SAXContentHandlerDetail::IsBlank(text))
    text.clear();
  node.value = SAXContentHandlerDetail::Wide(text);
  m_open.pop_back();
}

void SAXContentHandler::Characters(const char* text, size_t length) {
  if (!m_open.empty() && length > 0)
    m_open.back().second.append(text, length);
}

} // namespace WRT
} // namespace Brevanteclor
