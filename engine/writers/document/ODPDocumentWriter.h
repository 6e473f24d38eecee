#pragma once
// ODP of the document converter: one slide per page on a slide as large as
// the largest page (presentations have one size), each text line a text box
// at its position with its fonts. Slides are held until Finish, which has
// ArchiveZip assemble the package (a stored "mimetype" first, a manifest
// naming exactly its entries) and replace the target when complete.
#include "engine/writers/document/DocumentFormatWriter.h"

#include <iosfwd>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class DocumentFonts;
struct DocShape;

class ODPDocumentWriter : public DocumentFormatWriter {
public:
  ODPDocumentWriter(DocumentFonts& fonts, const std::wstring& path);
  void WritePage(const DocPage& page) override;
  void Finish() override;

  // A length in points as ODF centimetres ("1.270cm"), finite and clamped
  // to the slide sizes readers accept.
  static std::string Cm(double points);

private:
  // A line or filled polygon of the page as a slide shape.
  void WriteShape(std::ostream& xml, const DocShape& shape);
  DocumentFonts& m_fonts;
  std::wstring m_path;
  std::vector<std::string> m_slides;
  // PNG bytes of the pictures, Pictures/image<n>.png from 1.
  std::vector<std::string> m_pictures;
  double m_width = 0, m_height = 0;
  // Graphic styles of the shapes (filled, colour, line width in 1/100 pt),
  // "gs<n>" from 1.
  std::vector<std::tuple<bool, int32_t, long>> m_shapeStyles;
};

} // namespace WRT
} // namespace Brevanteclor
