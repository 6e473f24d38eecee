/*
 * Writes pages as an OpenDocument presentation, one slide a page, with each line of text in a box
 * at its place. WritePage turns a page into markup at once and keeps it in memory, while
 * collecting the pictures, shape styles, fonts and largest page size that it meets. Finish then
 * writes the styles, which must stand before the slides in content.xml, and stores all parts in
 * the zip package. The slides refer to styles and pictures by number, so the order of the
 * collected lists must not change between the two. Finish therefore comes after the last
 * WritePage.
 */
#include "engine/writers/document/ODPDocumentWriter.h"

#include "engine/writers/archive/ArchiveZip.h"
#include "engine/writers/document/DocPage.h"
#include "engine/writers/document/DocumentFonts.h"
#include "engine/writers/document/MarkupText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>
#include <tuple>

namespace Brevanteclor {
namespace WRT {

namespace ODPDocumentWriterDetail {

// Written both as the mimetype entry and as the type of the root entry in the manifest; the two
// have to agree.
const char kMimeType[] = "application/vnd.oasis.opendocument.presentation";
const char kHead[] = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
// Shared by the roots of content.xml and styles.xml, so a prefix used in either has to be declared
// here.
const char kNamespaces[] = "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                           "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
                           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                           "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
                           "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
                           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                           "xmlns:presentation=\"urn:oasis:names:tc:opendocument:xmlns:presentation:1.0\" "
                           "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
                           "office:version=\"1.2\"";

// Slides of 1 to 1,400 cm: what presentation programs open.
constexpr double kMinSlide = 28.35, kMaxSlide = 39685;

// Family names inside a quoted value: letters, digits, blanks and "_.-" only.
std::string Family(const std::wstring& family) {
  // The result stands between apostrophes in the font-family value, so a quote in a name would end
  // it early. A name with no character left, such as one wholly in Chinese, becomes "serif".
  std::wstring kept;
  for (wchar_t c : family)
    if ((c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L' ' || c == L'_' ||
        c == L'.' || c == L'-')
      kept += c;
  return MarkupText::XML(kept.empty() ? std::wstring(L"serif") : kept);
}

// Text of a span: runs of blanks as text:s, tabs as text:tab.
std::string SpanText(const std::u16string& text) {
  // XML readers of this format collapse a run of blanks into one, so the first blank is written as
  // it is and each further one as an element. With two blanks between a and b, the text is a, a
  // blank, text:s, b.
  std::string out;
  std::u16string piece;
  bool blank = false;
  for (char16_t c : text) {
    if (c == u' ' && blank) {
      // The text gathered so far goes out before the element, which keeps the order. Pieces are
      // cut only at blanks and tabs, so a surrogate pair is never split between two calls.
      out += MarkupText::XML(piece);
      piece.clear();
      out += "<text:s/>";
      continue;
    }
    // A tab clears the flag as well, so a blank right after a tab starts a new run.
    blank = c == u' ';
    if (c == u'\t') {
      out += MarkupText::XML(piece);
      piece.clear();
      out += "<text:tab/>";
      continue;
    }
    piece += c;
  }
  return out + MarkupText::XML(piece);
}

} // namespace ODPDocumentWriterDetail

// The path is only kept here; the package is opened in Finish.
ODPDocumentWriter::ODPDocumentWriter(DocumentFonts& fonts, const std::wstring& path) : m_fonts(fonts), m_path(path) {}

// Points to centimetres, 72 points being 2.54 cm: 612 gives "21.590cm". Values are first held
// between 0 and the largest slide, and NaN or an infinity gives 0.
std::string ODPDocumentWriter::Cm(double points) {
  const double v = std::isfinite(points) ? std::min(ODPDocumentWriterDetail::kMaxSlide, std::max(0.0, points)) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%.3fcm", v * 2.54 / 72);
  return text;
}

// Writes one shape, a line or a filled polygon, and registers its style on the way. Shapes with
// too few points for their kind are left out.
void ODPDocumentWriter::WriteShape(std::ostream& xml, const DocShape& shape) {
  if (shape.points.size() < 2 || (shape.filled && shape.points.size() < 3))
    return;
  // Hundredths of a point, within the slide sizes, for the polygon's box.
  auto unit = [](double v) {
    const double p = std::isfinite(v) ? std::min(ODPDocumentWriterDetail::kMaxSlide, std::max(0.0, v)) : 0;
    return std::lround(p * 100);
  };
  // Hundredths of a point, so that widths compare exactly as integers. A line is at least 0.25
  // points (25) wide; a fill has no outline, and its width of 0 lets all fills of one colour share
  // a style.
  const long width = shape.filled ? 0 : std::max(1L, std::lround(std::max(0.25, shape.width) * 100));
  const auto key = std::make_tuple(shape.filled, shape.color & 0xFFFFFF, width);
  // Equal shapes reuse a style and new ones are appended. The position plus one becomes the "gs"
  // number that Finish writes out in the same order, so entries must not be sorted or removed.
  auto style = std::find(m_shapeStyles.begin(), m_shapeStyles.end(), key);
  if (style == m_shapeStyles.end())
    style = m_shapeStyles.insert(m_shapeStyles.end(), key);
  const size_t number = static_cast<size_t>(style - m_shapeStyles.begin()) + 1;
  if (!shape.filled) {
    // An unfilled shape is one straight segment between its first two points.
    xml << "<draw:line draw:style-name=\"gs" << number << "\" draw:layer=\"layout\" svg:x1=\""
        << Cm(shape.points[0].first) << "\" svg:y1=\"" << Cm(shape.points[0].second) << "\" svg:x2=\""
        << Cm(shape.points[1].first) << "\" svg:y2=\"" << Cm(shape.points[1].second) << "\"/>\n";
    return;
  }
  // The box is measured with the same rounding as the points written below, so that every point
  // falls inside it.
  long left = unit(shape.points[0].first), right = left, top = unit(shape.points[0].second), bottom = top;
  for (const auto& p : shape.points) {
    left = std::min(left, unit(p.first));
    right = std::max(right, unit(p.first));
    top = std::min(top, unit(p.second));
    bottom = std::max(bottom, unit(p.second));
  }
  // A polygon without width or height has no area, and a viewBox with a side of 0 would give no
  // scale.
  if (right == left || bottom == top)
    return;
  // The viewBox counts hundredths of a point while the box is in centimetres. For x from 10 to
  // 20.5 points, left is 1000 and the viewBox is 1050 wide, for a frame of 10.5 points; the points
  // then run from 0 to 1050.
  xml << "<draw:polygon draw:style-name=\"gs" << number << "\" draw:layer=\"layout\" svg:x=\"" << Cm(left / 100.0)
      << "\" svg:y=\"" << Cm(top / 100.0) << "\" svg:width=\"" << Cm((right - left) / 100.0) << "\" svg:height=\""
      << Cm((bottom - top) / 100.0) << "\" svg:viewBox=\"0 0 " << right - left << " " << bottom - top
      << "\" draw:points=\"";
  for (size_t i = 0; i < shape.points.size(); ++i)
    xml << (i ? " " : "") << unit(shape.points[i].first) - left << "," << unit(shape.points[i].second) - top;
  xml << "\"/>\n";
}

void ODPDocumentWriter::WritePage(const DocPage& page) {
  namespace D = ODPDocumentWriterDetail;
  // One page layout serves all slides, so it takes the largest width and the largest height met,
  // even from different pages. Smaller pages keep their content at the top left.
  m_width = std::max(m_width, std::min(D::kMaxSlide, std::max(D::kMinSlide, page.width)));
  m_height = std::max(m_height, std::min(D::kMaxSlide, std::max(D::kMinSlide, page.height)));
  std::ostringstream xml;
  // Numbers go straight into the stream; a global locale with digit grouping could otherwise write
  // 1050 as "1,050" and spoil attributes such as the viewBox.
  xml.imbue(std::locale::classic());
  const size_t n = m_slides.size() + 1;
  // The names "dp1" and "Default" are defined in Finish and must match there.
  xml << "<draw:page draw:name=\"Slide " << n << "\" draw:style-name=\"dp1\" draw:master-page-name=\"Default\">\n";
  // Pictures first: the text boxes lie over them.
  for (const DocPicture& picture : page.pictures) {
    // Pushed before the frame is written, so that the new size is the picture's number. Numbering
    // runs on across slides, and Finish names the stored files by the same count.
    m_pictures.push_back(picture.png);
    xml << "<draw:frame draw:layer=\"layout\" svg:x=\"" << Cm(picture.left) << "\" svg:y=\"" << Cm(picture.top)
        << "\" svg:width=\"" << Cm(std::max(0.5, picture.right - picture.left)) << "\" svg:height=\""
        << Cm(std::max(0.5, picture.bottom - picture.top)) << "\"><draw:image xlink:href=\"Pictures/image"
        << m_pictures.size() << ".png\" xlink:type=\"simple\" xlink:show=\"embed\" xlink:actuate=\"onLoad\"/>"
        << "</draw:frame>\n";
  }
  // Shapes next, in the page's drawing order, under the text.
  for (const DocShape& shape : page.shapes)
    WriteShape(xml, shape);
  for (const DocLine& line : page.lines) {
    // Boxes as wide as the line and one font size more, so that a reader's
    // wider font does not wrap it.
    xml << "<draw:frame draw:style-name=\"gr1\" draw:layer=\"layout\" svg:x=\"" << Cm(line.left) << "\" svg:y=\""
        << Cm(line.top) << "\" svg:width=\"" << Cm(std::max(1.0, line.right - line.left + line.size))
        << "\" svg:height=\"" << Cm(std::max(1.0, line.bottom - line.top)) << "\"><draw:text-box><text:p>";
    for (const DocRun& run : line.runs) {
      // Use gives the font's position in the shared table; Finish writes style "T" plus that
      // position plus one for each entry.
      const size_t f = m_fonts.Use(run.font);
      // The link goes inside the span: presentation readers take a link's
      // own content as its text and drop spans nested in it.
      xml << "<text:span text:style-name=\"T" << f + 1 << "\">";
      if (!run.link.empty())
        xml << "<text:a xlink:type=\"simple\" xlink:href=\""
            << MarkupText::XML(std::wstring(run.link.begin(), run.link.end())) << "\">";
      xml << D::SpanText(run.text);
      if (!run.link.empty())
        xml << "</text:a>";
      xml << "</text:span>";
    }
    xml << "</text:p></draw:text-box></draw:frame>\n";
  }
  xml << "</draw:page>\n";
  // Kept as text until Finish, since the styles that precede the slides are known only after the
  // last page.
  m_slides.push_back(xml.str());
}

void ODPDocumentWriter::Finish() {
  namespace D = ODPDocumentWriterDetail;
  // Without pages no size was measured, so the layout takes 612 by 792 points (8.5 by 11 inches).
  if (m_slides.empty())
    m_width = 612, m_height = 792;
  std::ostringstream content;
  content.imbue(std::locale::classic());
  // "gr1" is the style of the text boxes: no padding, no wrapping and no automatic growth, so that
  // a line starts exactly at the corner given for it and stays on one row.
  content << D::kHead << "<office:document-content " << D::kNamespaces << ">\n<office:automatic-styles>\n"
          << "<style:style style:name=\"dp1\" style:family=\"drawing-page\"><style:drawing-page-properties "
             "presentation:background-visible=\"true\" presentation:background-objects-visible=\"true\" "
             "draw:fill=\"none\"/></style:style>\n"
          << "<style:style style:name=\"gr1\" style:family=\"graphic\"><style:graphic-properties draw:stroke=\"none\" "
             "draw:fill=\"none\" draw:auto-grow-height=\"false\" draw:auto-grow-width=\"false\" "
             "fo:padding-top=\"0cm\" fo:padding-bottom=\"0cm\" fo:padding-left=\"0cm\" fo:padding-right=\"0cm\" "
             "fo:wrap-option=\"no-wrap\" draw:textarea-vertical-align=\"top\"/></style:style>\n";
  // The position gives the same number that WriteShape put on the shapes.
  for (size_t i = 0; i < m_shapeStyles.size(); ++i) {
    const auto& g = m_shapeStyles[i];
    const std::string colour = "#" + MarkupText::HexColor(std::get<1>(g));
    content << "<style:style style:name=\"gs" << i + 1 << "\" style:family=\"graphic\"><style:graphic-properties ";
    // The width returns from hundredths to points: 25 is written as "0.25pt".
    if (std::get<0>(g))
      content << "draw:stroke=\"none\" draw:fill=\"solid\" draw:fill-color=\"" << colour << "\"";
    else
      content << "draw:stroke=\"solid\" svg:stroke-color=\"" << colour << "\" svg:stroke-width=\""
              << MarkupText::Num(std::get<2>(g) / 100.0) << "pt\" draw:fill=\"none\"";
    content << " draw:shadow=\"hidden\"/></style:style>\n";
  }
  // Read only now, when every run has been through Use; a font added later would have no style.
  const auto& entries = m_fonts.GetEntries();
  for (size_t i = 0; i < entries.size(); ++i) {
    const DocumentFonts::Entry& e = entries[i];
    // A size that is not finite becomes 12, and others are held between 1 and 999 points.
    const double size = std::min(999.0, std::max(1.0, std::isfinite(e.size) ? e.size : 12));
    content << "<style:style style:name=\"T" << i + 1 << "\" style:family=\"text\"><style:text-properties "
            << "fo:font-family=\"&apos;" << D::Family(e.family) << "&apos;\" fo:font-size=\"" << MarkupText::Num(size)
            << "pt\" fo:color=\"#" << MarkupText::HexColor(e.color) << "\"";
    if (e.bold)
      content << " fo:font-weight=\"bold\"";
    if (e.italic)
      content << " fo:font-style=\"italic\"";
    if (e.underline)
      content << " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
                 "style:text-underline-color=\"font-color\"";
    if (e.strikeOut)
      content << " style:text-line-through-style=\"solid\"";
    content << "/></style:style>\n";
  }
  content << "</office:automatic-styles>\n<office:body><office:presentation>\n";
  for (const std::string& slide : m_slides)
    content << slide;
  content << "</office:presentation></office:body></office:document-content>\n";

  std::ostringstream styles;
  styles.imbue(std::locale::classic());
  // The margins are 0 because the slides' positions count from the corner of the paper. A square
  // page counts as landscape.
  styles << D::kHead << "<office:document-styles " << D::kNamespaces << ">\n<office:styles/><office:automatic-styles>"
         << "<style:page-layout style:name=\"PM1\"><style:page-layout-properties fo:margin-top=\"0cm\" "
            "fo:margin-bottom=\"0cm\" fo:margin-left=\"0cm\" fo:margin-right=\"0cm\" fo:page-width=\""
         << Cm(m_width) << "\" fo:page-height=\"" << Cm(m_height) << "\" style:print-orientation=\""
         << (m_height > m_width ? "portrait" : "landscape") << "\"/></style:page-layout></office:automatic-styles>\n"
         << "<office:master-styles><style:master-page style:name=\"Default\" style:page-layout-name=\"PM1\"/>"
            "</office:master-styles></office:document-styles>\n";

  const std::string manifest =
      std::string(D::kHead) +
      "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
      "manifest:version=\"1.2\">\n"
      " <manifest:file-entry manifest:media-type=\"" +
      D::kMimeType +
      "\" manifest:version=\"1.2\" manifest:full-path=\"/\"/>\n"
      " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"styles.xml\"/>\n"
      " <manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"content.xml\"/>\n";
  // The manifest lists exactly the parts stored, pictures too.
  std::string pictureEntries;
  // Counts from 1, as the links in the slides and the stored file names do.
  for (size_t i = 1; i <= m_pictures.size(); ++i)
    pictureEntries += " <manifest:file-entry manifest:media-type=\"image/png\" manifest:full-path=\"Pictures/image" +
                      std::to_string(i) + ".png\"/>\n";

  ArchiveZip zip;
  zip.Open(m_path);
  // OpenDocument wants the mimetype entry first in the package, where programs look to recognise
  // the file type, so nothing may be stored ahead of it.
  zip.OpenFile("mimetype", true);
  zip.WriteToFile(std::string(D::kMimeType));
  zip.OpenFile("META-INF\\manifest.xml");
  zip.WriteToFile(manifest + pictureEntries + "</manifest:manifest>\n");
  zip.OpenFile("styles.xml");
  zip.WriteToFile(styles.str());
  zip.OpenFile("content.xml");
  zip.WriteToFile(content.str());
  // Index i is stored under number i + 1, the size that WritePage saw just after adding the
  // picture. A picture used on two slides is therefore stored twice.
  for (size_t i = 0; i < m_pictures.size(); ++i) {
    zip.OpenFile("Pictures/image" + std::to_string(i + 1) + ".png");
    zip.WriteToFile(m_pictures[i]);
  }
  zip.CloseFile();
  zip.Close();
}

} // namespace WRT
} // namespace Brevanteclor
