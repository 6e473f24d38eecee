#pragma once
// Fills a property tree from the events of one SAX parse: one node per
// element, in document order.
#include "common/XmlModule.h"
#include "engine/properties/PropertyNode.h"

#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class SAXContentHandler : public KOB::XmlModule::Events {
public:
  explicit SAXContentHandler(Property& root);

  void StartDocument() override;
  // Deeper than kMaxPropertyDepth: "WRT::wrongFormat" with the element's name.
  void StartElement(const std::string& qname, const std::vector<KOB::XmlModule::Attribute>& attributes) override;
  // With nothing open: "WRT::wrongFormat" with the name.
  void EndElement(const std::string& qname) override;
  // The element's text is gathered whole: a leaf keeps it exactly, a node
  // with children keeps it only when it is not all blanks.
  void Characters(const char* text, size_t length) override;

private:
  Property* m_root;
  std::vector<std::pair<Property*, std::string>> m_open;
};

} // namespace WRT
} // namespace Brevanteclor
