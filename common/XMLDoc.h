#pragma once
// An XML document that speaks wide strings and raises KOB::Errors. Copies share
// one document tree; so do the nodes taken from it. The tree is our own: only
// parsing a text opens the XML module (and the XML library behind it).
#include <memory>
#include <string>

namespace Brevanteclor {
namespace KOB {
namespace XML {

class Node;
struct Tree;

class Doc {
public:
  // Shares an existing tree; an empty pointer is refused.
  explicit Doc(std::shared_ptr<Tree> tree);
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
  // Text that is not well-formed raises "KOB::wrongFormat" with the parser's message,
  // and so does one nested deeper than kMaxDepth elements.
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

  const std::shared_ptr<Tree>& GetDocument() const { return m_document; }

  // Element nesting a parsed text may have.
  static constexpr int kMaxDepth = 512;

private:
  std::shared_ptr<Tree> m_document;
};

} // namespace XML
} // namespace KOB
} // namespace Brevanteclor
