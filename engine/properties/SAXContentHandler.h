#pragma once
// Fills a property tree from the events of one SAX parse: one node per
// element, in document order.
#include "engine/properties/PropertyNode.h"

#include <Poco/SAX/ContentHandler.h>

#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class SAXContentHandler : public Poco::XML::ContentHandler {
public:
  explicit SAXContentHandler(Property& root);

  void setDocumentLocator(const Poco::XML::Locator* locator) override { m_locator = locator; }
  void startDocument() override;
  void endDocument() override {}
  // Deeper than kMaxPropertyDepth: "WRT::wrongFormat" with the element's name.
  void startElement(const Poco::XML::XMLString& uri, const Poco::XML::XMLString& localName,
                    const Poco::XML::XMLString& qname, const Poco::XML::Attributes& attributes) override;
  // With nothing open: "WRT::wrongFormat" with the name.
  void endElement(const Poco::XML::XMLString& uri, const Poco::XML::XMLString& localName,
                  const Poco::XML::XMLString& qname) override;
  // The element's text is gathered whole: a leaf keeps it exactly, a node
  // with children keeps it only when it is not all blanks.
  void characters(const Poco::XML::XMLChar ch[], int start, int length) override;
  void ignorableWhitespace(const Poco::XML::XMLChar[], int, int) override {}
  void processingInstruction(const Poco::XML::XMLString&, const Poco::XML::XMLString&) override {}
  void startPrefixMapping(const Poco::XML::XMLString&, const Poco::XML::XMLString&) override {}
  void endPrefixMapping(const Poco::XML::XMLString&) override {}
  void skippedEntity(const Poco::XML::XMLString&) override {}

private:
  const Poco::XML::Locator* m_locator = nullptr;
  Property* m_root;
  std::vector<std::pair<Property*, std::string>> m_open;
};

} // namespace WRT
} // namespace Brevanteclor
