#pragma once
// Fills a property tree from the events of one SAX parse: one node per
// element, in document order.
#include "common/XmlModule.h"
#include "engine/properties/PropertyNode.h"

#include <string>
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
  // Text is gathered twice: as it stands, which a leaf keeps (its value
  // comes back as it was written: blanks at its ends, line breaks, blanks
  // beside a reference), and piece by piece without blanks and line breaks
  // at the ends, which an element with children keeps (the layout between
  // its children is no text of its own).
  void Characters(const char* text, size_t length) override;

private:
  struct Open {
    Property* node;
    std::string trimmed;
    std::string whole;
  };
  Property* m_root;
  std::vector<Open> m_open;
};

} // namespace WRT
} // namespace Brevanteclor
