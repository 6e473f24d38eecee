// The XML module: Poco's SAX reader and XML writer behind the plain
// interface the program shares with it.
#include "common/XmlModule.h"

#include <Poco/Exception.h>
#include <Poco/SAX/Attributes.h>
#include <Poco/SAX/AttributesImpl.h>
#include <Poco/SAX/ContentHandler.h>
#include <Poco/SAX/LexicalHandler.h>
#include <Poco/SAX/SAXParser.h>
#include <Poco/UTF8Encoding.h>
#include <Poco/XML/XMLWriter.h>

#include <sstream>

namespace Brevanteclor {
namespace KOB {
namespace PocoXmlLibrary {

// Turns Poco's SAX callbacks into calls on the program's Events, in document order. The ends of
// the document and of prefix mappings, entity marks and ignorable whitespace are dropped.
class Handler : public Poco::XML::ContentHandler, public Poco::XML::LexicalHandler {
public:
  explicit Handler(XmlModule::Events& events) : m_events(events) {}

  void setDocumentLocator(const Poco::XML::Locator*) override {}
  void startDocument() override { m_events.StartDocument(); }
  void endDocument() override {}
  void startElement(const Poco::XML::XMLString&, const Poco::XML::XMLString&, const Poco::XML::XMLString& qname,
                    const Poco::XML::Attributes& attributes) override {
    // One buffer serves every element: a reference to the list is good only until the next start
    // tag.
    m_attributes.clear();
    for (int i = 0; i < attributes.getLength(); ++i)
      m_attributes.push_back({attributes.getQName(i), attributes.getLocalName(i), attributes.getValue(i)});
    m_events.StartElement(qname, m_attributes);
  }
  void endElement(const Poco::XML::XMLString&, const Poco::XML::XMLString&,
                  const Poco::XML::XMLString& qname) override {
    m_events.EndElement(qname);
  }
  // SAX may split one run of text over several calls, so the receiver has to join the pieces;
  // empty ones are dropped here.
  void characters(const Poco::XML::XMLChar ch[], int start, int length) override {
    if (length > 0)
      m_events.Characters(ch + start, static_cast<size_t>(length));
  }
  void ignorableWhitespace(const Poco::XML::XMLChar[], int, int) override {}
  void processingInstruction(const Poco::XML::XMLString& target, const Poco::XML::XMLString& data) override {
    m_events.ProcessingInstruction(target, data);
  }
  void startPrefixMapping(const Poco::XML::XMLString& prefix, const Poco::XML::XMLString& uri) override {
    m_events.StartPrefixMapping(prefix, uri);
  }
  void endPrefixMapping(const Poco::XML::XMLString&) override {}
  void skippedEntity(const Poco::XML::XMLString&) override {}

  // Comments of the DTD are not the document's.
  void startDTD(const Poco::XML::XMLString&, const Poco::XML::XMLString&, const Poco::XML::XMLString&) override {
    m_inDTD = true;
  }
  void endDTD() override { m_inDTD = false; }
  void startEntity(const Poco::XML::XMLString&) override {}
  void endEntity(const Poco::XML::XMLString&) override {}
  void startCDATA() override { m_events.StartCData(); }
  void endCDATA() override { m_events.EndCData(); }
  // Unlike empty text, an empty comment is still reported, with size 0.
  void comment(const Poco::XML::XMLChar ch[], int start, int length) override {
    if (!m_inDTD)
      m_events.Comment(ch + start, length > 0 ? static_cast<size_t>(length) : 0);
  }

private:
  XmlModule::Events& m_events;
  std::vector<XmlModule::Attribute> m_attributes;
  bool m_inDTD = false;
};

// Writes an element depth first: its attributes, then its children, then its own text. For an
// element with two children and a text, both children therefore stand before the text, wherever it
// was meant to go.
void WriteElement(Poco::XML::XMLWriter& writer, const XmlModule::Element& element) {
  Poco::XML::AttributesImpl attributes;
  for (const auto& a : element.attributes)
    attributes.addAttribute(std::string(), std::string(), a.first, std::string(), a.second);
  writer.startElement(std::string(), std::string(), element.name, attributes);
  for (const XmlModule::Element& child : element.children)
    WriteElement(writer, child);
  if (!element.text.empty())
    writer.characters(element.text);
  writer.endElement(std::string(), std::string(), element.name);
}

class Library : public XmlModule::Library {
public:
  bool Parse(const char* data, size_t size, XmlModule::Events& events, std::string& message) const override {
    // Stands before the parser, which keeps bare pointers to it and so must be gone first.
    Handler handler(events);
    try {
      Poco::XML::SAXParser parser;
      // Namespaces bring the local names and prefix mappings; SAX assures the qualified names,
      // which StartElement and EndElement pass on, only with the second feature.
      parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACES, true);
      parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACE_PREFIXES, true);
      // No outside entities or DTD: a text must never make the reader open
      // other files.
      parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_GENERAL_ENTITIES, false);
      parser.setFeature(Poco::XML::XMLReader::FEATURE_EXTERNAL_PARAMETER_ENTITIES, false);
      parser.setContentHandler(&handler);
      // The property travels as a void pointer and Handler has two Poco bases, so the cast must be
      // spelled out to hand over the address of the LexicalHandler part.
      parser.setProperty(Poco::XML::XMLReader::PROPERTY_LEXICAL_HANDLER,
                         static_cast<Poco::XML::LexicalHandler*>(&handler));
      // Events fire while this runs, so a receiver may already hold the start of a text whose
      // parsing then fails. The size bounds the text, which needs no terminating zero.
      parser.parseMemoryNP(data, size);
    } catch (const Poco::Exception& e) {
      message = e.displayText();
      return false;
    }
    return true;
  }

  bool Write(const XmlModule::Element& root, std::string& xml, std::string& message) const override {
    std::ostringstream stream;
    try {
      Poco::UTF8Encoding encoding;
      // The writer keeps using the stream and the encoding, so both are declared ahead of it.
      Poco::XML::XMLWriter writer(stream,
                                  Poco::XML::XMLWriter::WRITE_XML_DECLARATION | Poco::XML::XMLWriter::PRETTY_PRINT,
                                  "UTF-8", encoding);
      writer.setNewLine("\n");
      writer.startDocument();
      WriteElement(writer, root);
      writer.endDocument();
    } catch (const Poco::Exception& e) {
      message = e.displayText();
      return false;
    }
    // Assigned only after endDocument, so a failed write leaves xml as it was.
    xml = stream.str();
    return true;
  }
};

} // namespace PocoXmlLibrary
} // namespace KOB
} // namespace Brevanteclor

// C linkage keeps the name unmangled and the visibility exports it, so it can be looked up at run
// time. The object is static and stays the module's own.
extern "C" __attribute__((visibility("default"))) const Brevanteclor::KOB::XmlModule::Library* tovi_xml_library() {
  static const Brevanteclor::KOB::PocoXmlLibrary::Library library;
  return &library;
}
