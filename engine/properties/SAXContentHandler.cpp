/*
 * Turns the events of one parse into a property tree, written straight into the caller's root. A
 * stack of open elements links the events: a start pushes a node, text goes to the top entry, and
 * an end settles that node's value and pops it.
 */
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
  // The root counts as level one, so with 256 elements open the next start is refused before a
  // node is made for it.
  if (m_open.size() >= static_cast<size_t>(kMaxPropertyDepth))
    WRT_THROW(wrongFormat, SAXContentHandlerDetail::Wide(qname));
  Property* node = m_root;
  if (!m_open.empty()) {
    Property& parent = *m_open.back().node;
    parent.subs.emplace_back();
    node = &parent.subs.back();
  }
  // The stack may keep plain node pointers because later siblings are appended to a linked list,
  // which never moves its entries.
  m_open.push_back(Open{node, std::string(), std::string()});
  node->name = SAXContentHandlerDetail::Wide(qname);
  for (const KOB::XmlModule::Attribute& a : attributes) {
    if (SAXContentHandlerDetail::IsNamespaceDeclaration(a.qname))
      continue;
    // The prefix is dropped where a local name is given, so attributes that differ only in prefix
    // end up as repeated names.
    node->attrs.emplace_back(SAXContentHandlerDetail::Wide(a.localName.empty() ? a.qname : a.localName),
                             SAXContentHandlerDetail::Wide(a.value));
  }
}

void SAXContentHandler::EndElement(const std::string& qname) {
  if (m_open.empty())
    WRT_THROW(wrongFormat, SAXContentHandlerDetail::Wide(qname));
  const Open& open = m_open.back();
  // Whether the element has children is known only now, which is why both texts were gathered: <a>
  // x <b/> y </a> gives a the value "xy", while <a> x </a> keeps its blanks.
  open.node->value = SAXContentHandlerDetail::Wide(open.node->subs.empty() ? open.whole : open.trimmed);
  m_open.pop_back();
}

void SAXContentHandler::Characters(const char* text, size_t length) {
  if (m_open.empty())
    return;
  m_open.back().whole.append(text, length);
  // Each piece the parser delivers loses its blanks and line breaks at both
  // ends; what is left joins the element's trimmed text.
  size_t first = 0, last = length;
  while (first < last && (text[first] == ' ' || text[first] == '\t' || text[first] == '\n' || text[first] == '\r'))
    ++first;
  while (last > first &&
         (text[last - 1] == ' ' || text[last - 1] == '\t' || text[last - 1] == '\n' || text[last - 1] == '\r'))
    --last;
  if (last > first)
    m_open.back().trimmed.append(text + first, last - first);
}

} // namespace WRT
} // namespace Brevanteclor
