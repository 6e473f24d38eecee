#pragma once
// A web page of the document converter: one box per page at the page's size,
// each text line placed at its position in points, styled by its font runs,
// over the page's background picture. Beside the page a resource folder
// ("<stem>" + ResDirNamePostfix) takes the pictures, named by the writer
// (background, image-00000001, ...) and never after anything in the
// document, and the drawing script when a page draws shapes. The page is
// held until Finish, which puts it in place as a whole; a writer destroyed
// before that removes everything it made.
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/DocumentFormatWriter.h"

#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {


class ImageConverter;
class Options;

class HTMLDocumentWriter : public DocumentFormatWriter {
public:
  // Refused before anything is made: a folder suffix or number separator
  // holding "/", "\" or ".." ("WRT::wrongParam"), an existing page
  // ("WRT::fileSave") or resource folder, or a folder the page cannot be
  // made in ("WRT::fileCreate"). Then the page's file (empty until Finish)
  // and the folder are made. produced lists, in order, the page, the folder
  // and every file put into it; pages is the conversion's count of pages
  // (their backgrounds are numbered by it).
  HTMLDocumentWriter(DocumentFonts& fonts, const std::wstring& path, const Options& options, size_t pages,
                     std::vector<std::wstring>& produced);
  ~HTMLDocumentWriter() override;
  // Saves the page's background picture into the resource folder now and
  // lets the page go of it; the page's body, written later in the same
  // order, refers to it. Pages are numbered by the order of the calls.
  void SaveBackground(DocPage& page);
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
  // Saves the picture into the resource folder under the name and answers
  // its address from the page.
  std::string SavePicture(const ImageConverter& image, const std::wstring& name);
  DocumentFonts& m_fonts;
  std::wstring m_path;
  std::vector<std::wstring>& m_produced;
  std::wstring m_resName, m_resDir, m_delimiter, m_extension;
  int32_t m_format = 0;
  uint8_t m_quality = 90;
  // Pictures are in the backgrounds: content images are not written apart.
  bool m_imagesToBackground = true;
  size_t m_pages = 1, m_ordinal = 0, m_imageCounter = 1;
  // Addresses of the backgrounds saved ahead of their bodies, by ordinal
  // (empty: none saved).
  std::vector<std::string> m_savedBackgrounds;
  bool m_finished = false, m_scriptCopied = false;
  std::ostringstream m_body;
  // Some page drew shapes: the head carries the drawing library.
  bool m_drawing = false;
  std::set<size_t> m_classes;
};

} // namespace WRT
} // namespace Brevanteclor
