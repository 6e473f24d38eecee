#pragma once
// DXF of the document converter: one drawing per page (a page without text
// makes none), each text line a TEXT entity at its page position in inches
// from the page's lower left. The drawings are held until Finish, which puts
// each in place; no drawing is written when a page fails.
#include "engine/writers/document/DocumentFormatWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class DocumentFonts;

class DXFDocumentWriter : public DocumentFormatWriter {
public:
  // files receives the paths written. "WRT::wrongParam" for a name or a
  // delimiter that could leave the folder (a separator, "..").
  DXFDocumentWriter(DocumentFonts& fonts, const std::wstring& folder, const std::wstring& name, size_t pageCount,
                    const std::wstring& delimiter, std::vector<std::wstring>& files);
  void WritePage(const DocPage& page) override;
  void Finish() override;

  // TEXT entity content: printable ASCII as it is ("\" and "%" spelt so
  // that they stay themselves), others as "\U+XXXX", controls dropped.
  static std::string Text(const std::u16string& text);

private:
  std::wstring m_folder, m_name, m_delimiter;
  size_t m_pageCount;
  size_t m_index = 0;
  std::vector<std::wstring>& m_files;
  std::vector<std::pair<std::wstring, std::string>> m_drawings;
};

} // namespace WRT
} // namespace Brevanteclor
