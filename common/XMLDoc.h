#pragma once
// An XML document over the Poco DOM that speaks wide strings and raises KOB::Errors.
// Copies share one DOM document; so do the nodes taken from it.
#include "common/XMLPocoAutoPtr.h"

#include <string>

namespace Poco {
namespace XML {
class Document;
} // namespace XML
} // namespace Poco

namespace Brevanteclor {
namespace KOB {
namespace XML {

class Node;

class Doc {
public:
  explicit Doc(PocoAutoPtr<Poco::XML::Document> document);
  // Parses XML text.
  explicit Doc(const std::string& xml);
  // Reads and parses a file.
  explicit Doc(const std::wstring& path);
  // A new document holding one empty root element, with xml:lang when `language`
  // is not empty.
  Doc(const std::wstring& rootName, const std::string& language);
  Doc(const Doc& other);
  Doc& operator=(const Doc& other);
  virtual ~Doc();

  // Replace the held document by a parsed one; on failure it stays as it was.
  // Text that is not well-formed raises "KOB::wrongFormat" with the parser's message.
  void Load(const std::string& xml);
  void Load(const std::wstring& path);

  // Writes UTF-8 with the declaration line, LF line ends and one tab per level.
  // An existing file is replaced whole: the new text goes to a new file beside
  // it, is synced and renamed over the old one, so a failed save leaves the old
  // file as it was and no partial file behind.
  void Save(const std::wstring& path) const;
  // The same bytes as Save, into `xml` (replacing its content).
  void SaveToString(std::string& xml) const;

  Node GetRootNode() const;

  const PocoAutoPtr<Poco::XML::Document>& GetDocument() const { return m_document; }

private:
  PocoAutoPtr<Poco::XML::Document> m_document;
};

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
