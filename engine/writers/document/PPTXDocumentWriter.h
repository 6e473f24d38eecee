#pragma once
// PPTX of the document converter: one slide per page at the page's size (all
// slides share the last page's, as presentations have one size), each
// paragraph (or line on its own) a text box at its position. Slides are held
// until Finish, which has ArchiveZip assemble the package and replace the
// target when complete.
#include "engine/writers/document/DocumentFormatWriter.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class ArchiveZip;
class DocumentFonts;
struct DocLine;
struct DocShape;

class PPTXDocumentWriter : public DocumentFormatWriter {
public:
  // company: the document information's company text, for the
  // application properties.
  PPTXDocumentWriter(DocumentFonts& fonts, const std::wstring& path, const std::wstring& company = std::wstring());
  void WritePage(const DocPage& page) override;
  void Finish() override;

  // EMU of points, clamped to a presentation's slide sizes.
  static long long SlideEMU(double points);

private:
  // A line or filled polygon as a slide shape of its own geometry; id is the
  // slide's next shape id.
  void WriteShapes(std::ostream& xml, const DocShape& shape, int& id) const;
  static void WritePPTXTextBox(std::ostream& SlideStream, long long x, long long y, long long cx, long long cy,
                               int& PPTXShapeId);
  static void WritePPTXTabList(std::ostream& SlideStream, const std::vector<int>& tabs);
  struct Slide {
    std::string xml;
    // The slide's pictures: numbers of ppt/media/image<n>.png, related
    // from rId2 in this order.
    std::vector<size_t> pictures;
  };
  // The line's runs with their fonts (no links, underline or strike-out).
  // stops: per run, whether it starts at a tab stop (see FlowTabStops).
  void WritePPTXRuns(std::ostream& xml, const DocLine& line, Slide& slide, const std::vector<int>* stops = nullptr);
  void WriteFrameBlock(std::ostream& SlideStream, const DocPage& page, size_t first, size_t end, Slide& slide,
                       int& PPTXShapeId);
  // The lines [CurLineBlockIndex, end).
  void WriteLineBlock(std::ostream& SlideStream, const DocPage& page, size_t end, Slide& slide,
                      int& PPTXShapeId);
  // The package's parts that do not depend on a slide's content, each into
  // its own entry of Zip: the content types, the package relationships, the
  // core and application properties, the presentation and its
  // relationships; and slide i's relationships (its layout and pictures).
  void WritePPTXContentTypes(ArchiveZip& Zip) const;
  void WritePPTXPackageRels(ArchiveZip& Zip) const;
  void WritePPTXCoreXml(ArchiveZip& Zip) const;
  void WritePPTXAppXml(ArchiveZip& Zip) const;
  void WritePPTXPresentationXml(ArchiveZip& Zip) const;
  void WritePPTXPresentationRels(ArchiveZip& Zip) const;
  void WritePPTXSlideRels(ArchiveZip& Zip, size_t i) const;
  // One level (1 to 9) of the presentation's default text style.
  static std::string WritePPTXTextStyleLevel(int level, long long margin);
  static void WritePPTXSlideHead(std::ostream& SlideStream);
  static void WritePPTXSlideTail(std::ostream& SlideStream);
  // The theme, the master with the eleven layouts and the presentation's
  // property parts, none of which depends on the slides.
  void WritePPTXFixedParts(ArchiveZip& Zip) const;
  DocumentFonts& m_fonts;
  std::wstring m_path;
  std::wstring m_company;
  std::vector<Slide> m_slides;
  // PNG bytes of every picture, ppt/media/image<n>.png from 1.
  std::vector<std::string> m_pictures;
  long long m_width = 0, m_height = 0;
};

} // namespace WRT
} // namespace Brevanteclor
