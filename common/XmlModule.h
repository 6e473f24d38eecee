#pragma once
// What the program and the XML module share: plain data and interfaces only,
// so that neither needs the other's symbols. The module holds the XML reader
// and writer (and the libraries under them); a program that never reads or
// writes a settings file starts without them mapped.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace KOB {

namespace XmlModule {
// Texts are UTF-8 throughout.
struct Attribute {
  std::string qname;
  std::string localName;
  std::string value;
};
// Told the parse as it goes. What a handler throws ends the parse and reaches
// the caller of Parse unchanged.
class Events {
public:
  virtual void StartDocument() = 0;
  virtual void StartElement(const std::string& qname, const std::vector<Attribute>& attributes) = 0;
  virtual void EndElement(const std::string& qname) = 0;
  virtual void Characters(const char* text, size_t length) = 0;
  // What a reader of the document's data alone may skip: comments, the bounds of
  // CDATA sections (their text comes as Characters) and processing instructions.
  virtual void Comment(const char* text, size_t length) {}
  virtual void StartCData() {}
  virtual void EndCData() {}
  virtual void ProcessingInstruction(const std::string& target, const std::string& data) {}
  // A namespace declared on the element that starts next (prefix empty for the
  // default namespace).
  virtual void StartPrefixMapping(const std::string& prefix, const std::string& uri) {}

protected:
  ~Events() = default;
};
// One element to write: its attributes in order, then its children, then its text.
struct Element {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;
  std::vector<Element> children;
  std::string text;
};
class Library {
public:
  // With namespaces reported and no outside entity or DTD ever loaded. False
  // with the reader's own message when the text is not well-formed.
  virtual bool Parse(const char* data, size_t size, Events& events, std::string& message) const = 0;
  // A declaration, then root tab-indented with LF line ends. False with the
  // writer's own message when it refuses.
  virtual bool Write(const Element& root, std::string& xml, std::string& message) const = 0;

protected:
  ~Library() = default;
};
// The module's one entry point, extern "C".
typedef const Library* (*Entry)();
constexpr const char* kEntryName = "tovi_xml_library";
constexpr const char* kFileName = "libtovi_xml.so";
} // namespace XmlModule

} // namespace KOB
} // namespace Brevanteclor
