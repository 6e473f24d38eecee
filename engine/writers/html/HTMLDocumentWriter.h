#pragma once
// A web page of the document converter: one box per page at the page's size,
// each text line placed at its position in points, styled by its font runs.
// The page is held until Finish, which puts it in place as a whole.
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/DocumentFormatWriter.h"

#include <set>
#include <sstream>
#include <string>

namespace Brevanteclor {
namespace WRT {


class HTMLDocumentWriter : public DocumentFormatWriter {
public:
  HTMLDocumentWriter(DocumentFonts& fonts, const std::wstring& path);
  void WritePage(const DocPage& page) override;
  void Finish() override;

  // A CSS family list: the name when it holds only [A-Za-z0-9 _.-], then serif.
  static std::string CSSFamily(const std::wstring& family);
  // A font's declarations: its family (one of the common faces its name
  // holds, else CSSFamily of its family), size, colour, and its weight and
  // style from its flags or, when they have none, from its name.
  static std::string FontStyle(const DocumentFonts::Entry& font);
  // The style-sheet class of a font (its index in the document's fonts):
  // "cls_" and its number from 1, at least three digits.
  static std::string ClassName(size_t font);

private:
  void WriteRuns(const struct DocLine& line);
  void WriteTable(const struct DocTable& table);
  // The page's lines and filled polygons as calls of the drawing library
  // (res/HTML/vectorgraphics.js, carried in the page's head), in whole
  // points: a script element under the page's text. False, with nothing
  // written, for a page without shapes.
  bool DrawShapes(const DocPage& page);
  // The class rules of the fonts the runs used.
  std::string FontRules() const;
  DocumentFonts& m_fonts;
  std::wstring m_path;
  std::ostringstream m_body;
  // Some page drew shapes: the head carries the drawing library.
  bool m_drawing = false;
  std::set<size_t> m_classes;
};

} // namespace WRT
} // namespace Brevanteclor
