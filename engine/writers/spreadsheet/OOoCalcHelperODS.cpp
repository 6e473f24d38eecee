// The OpenDocument spreadsheet of a workbook conversion (OOoCalcHelper's
// ODS half): one zip package with a stored "mimetype", the manifest and the
// content part, written from the cell store.
#include "common/StringConversions.h"
#include "engine/FontNameUtilities.h"
#include "engine/Raise.h"
#include "engine/writers/OdfNamespaces.h"
#include "engine/writers/archive/ArchiveZip.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/spreadsheet/CMiniExcel.h"
#include "engine/writers/spreadsheet/OOoCalcHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

namespace OOoCalcHelperODSDetail {

// Turns the cell store into an ODS package in two passes over the rows. The first pass registers a
// style for each cell's font and format, which also collects the font faces, because faces and
// styles stand ahead of the table in the content part. The second pass writes the cells and looks
// up the same style numbers again. The font map, the face list and the style list are members
// shared by these methods, so the map has to be built before the first style is asked for. The
// content grows in one string stream and enters the archive as its last entry.
const char kMimeType[] = "application/vnd.oasis.opendocument.spreadsheet";

// Only the dollar codes are currency styles; the pound, yen and euro codes
// and the date and text codes are plain number styles.
bool IsCurrencyCode(const std::string& code) { return code.find('$') != std::string::npos; }

// Decodes UTF-8 to wide characters by the lead byte, then lets MarkupText do the escaping, so the
// result can stand in an attribute value. A stray continuation byte, or a lead byte whose sequence
// runs past the end of the string, becomes U+FFFD and advances by one byte, so the loop always
// ends.
std::string Escape(const std::string& utf8) {
  std::wstring wide;
  // The store's names are UTF-8; MarkupText drops what XML cannot carry.
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    uint32_t v = c;
    size_t n = 1;
    if (c >= 0xF0 && i + 3 < utf8.size())
      v = ((c & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) | ((utf8[i + 2] & 0x3Fu) << 6) | (utf8[i + 3] & 0x3Fu),
      n = 4;
    else if (c >= 0xE0 && i + 2 < utf8.size())
      v = ((c & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu), n = 3;
    else if (c >= 0xC0 && i + 1 < utf8.size())
      v = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu), n = 2;
    else if (c >= 0x80)
      v = 0xFFFD;
    // The four-byte form can carry values up to 0x1FFFFF, so anything beyond the last Unicode code
    // point is replaced as well.
    wide += static_cast<wchar_t>(v > 0x10FFFF ? 0xFFFD : v);
    i += n;
  }
  return MarkupText::XML(wide);
}

// Two lower-case digits for the low eight bits, with the leading zero kept: 10 gives "0a". A
// colour in the form #rrggbb needs both digits of each channel.
std::string Hex2(uint32_t v) {
  static const char kDigits[] = "0123456789abcdef";
  return std::string{kDigits[(v >> 4) & 15], kDigits[v & 15]};
}

} // namespace OOoCalcHelperODSDetail

// A name made up of nothing but style words would leave an empty face, so it falls back to
// "Arial", which WriteODS always declares.
std::string OOoCalcHelper::FaceName(const std::string& fontName) {
  std::string face = GetFontNameWithoutStyles(fontName, "Bold Italic");
  return face.empty() ? std::string("Arial") : face;
}

std::string OOoCalcHelper::ODSNumber(double value) {
  if (!std::isfinite(value))
    return "0";
  // Catches negative zero too, which "%.0f" would print as "-0".
  if (value == 0)
    return "0";
  // Whole numbers as they are ("100", not "1e+02").
  if (std::fabs(value) < 1e15 && value == std::floor(value)) {
    // At most 15 digits and a sign, so the buffer is ample. With no decimals there is no decimal
    // mark, and the user's locale cannot alter the text.
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
  }
  // Tries one significant digit more each time until the text reads back as the same double: 0.25
  // gives "0.2" at one digit, which fails, then "0.25" at two. Both streams use the classic
  // locale, so the mark is a point in writing and in reading.
  for (int precision = 1; precision <= 17; ++precision) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(precision);
    text << value;
    const std::string s = text.str();
    std::istringstream back(s);
    back.imbue(std::locale::classic());
    double read = 0;
    back >> read;
    if (read == value)
      return s;
  }
  return "0"; // not reached: 17 digits always read back
}

// Every font starts as its own representative; a later small font that matches an earlier one in
// all but height is then pointed at it. The limit of 159 agrees with the size written in WriteODS:
// 159 / 20 is 7, which is raised to 8, so heights 120 and 150 both come out as 8pt and need only
// one style.
void OOoCalcHelper::MapFonts() {
  const auto& fonts = cells->GetFonts();
  m_fontMap.resize(fonts.size());
  for (size_t i = 0; i < fonts.size(); ++i)
    m_fontMap[i] = static_cast<int32_t>(i);
  // Small fonts that differ only in size share one cell-style font.
  for (size_t i = 0; i < fonts.size(); ++i) {
    // A font already merged cannot stand for others, so each entry leads straight to a font that
    // maps to itself and no chain has to be followed.
    if (m_fontMap[i] != static_cast<int32_t>(i))
      continue;
    for (size_t k = i + 1; k < fonts.size(); ++k) {
      if (m_fontMap[k] != static_cast<int32_t>(k))
        continue;
      const excelFont& a = fonts[i];
      const excelFont& b = fonts[k];
      if (a.height <= 159 && b.height <= 159 && a.colour == b.colour && a.attributes == b.attributes &&
          a.name == b.name)
        m_fontMap[k] = static_cast<int32_t>(i);
    }
  }
}

// The index returned is the number in the "ce" style name. Styles are only appended, so a number
// handed out earlier stays valid while others are added. Needs MapFonts to have run: a font beyond
// the map is refused like one beyond the store. The format is not checked here; WriteODS leaves
// out the data style for an index it cannot use.
int32_t OOoCalcHelper::GetCellStyleNumberAndHandleFonts(int32_t font, int32_t format) {
  const auto& fonts = cells->GetFonts();
  if (font < 0 || static_cast<size_t>(font) >= fonts.size() || static_cast<size_t>(font) >= m_fontMap.size())
    WRT_THROW(inconsistency);
  const std::pair<int32_t, int32_t> key(m_fontMap[static_cast<size_t>(font)], format);
  const auto it = std::find(m_cellStyles.begin(), m_cellStyles.end(), key);
  if (it != m_cellStyles.end())
    return static_cast<int32_t>(it - m_cellStyles.begin());
  const std::string face = FaceName(fonts[static_cast<size_t>(font)].name);
  if (std::find(m_faces.begin(), m_faces.end(), face) == m_faces.end())
    m_faces.push_back(face);
  m_cellStyles.push_back(key);
  return static_cast<int32_t>(m_cellStyles.size() - 1);
}

void OOoCalcHelper::WriteODS(const std::wstring& path) {
  namespace D = OOoCalcHelperODSDetail;
  // Checked before the archive is opened, so a refused call creates nothing. A missing cell store
  // is refused in the same way as an empty path.
  if (path.empty() || !cells)
    WRT_THROW(wrongParam);
  const auto& rows = cells->GetRows();
  const auto& fonts = cells->GetFonts();
  const auto& codes = cells->GetFormats();
  const auto& widths = cells->GetColumnWidths();

  // The manifest names exactly the entries of the package.
  std::string manifest = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\" "
                         "manifest:version=\"1.2\">\n"
                         "\t\t<manifest:file-entry manifest:media-type=\"";
  manifest += D::kMimeType;
  manifest += "\" manifest:version=\"1.2\" manifest:full-path=\"/\"/>\n"
              "\t\t<manifest:file-entry manifest:media-type=\"text/xml\" manifest:full-path=\"content.xml\"/>\n"
              "</manifest:manifest>\n";

  // This local archive hides the member of the same name, which the XLSX parts are written
  // through.
  ArchiveZip zip;
  zip.Open(path);
  // The OpenDocument packaging rules want this entry first and uncompressed, so that the file type
  // can be recognised from the leading bytes.
  zip.OpenFile("mimetype", true);
  zip.WriteToFile(std::string(D::kMimeType));
  zip.CloseFile();
  zip.OpenFile("META-INF\\manifest.xml");
  zip.WriteToFile(manifest);
  zip.CloseFile();

  // These three have hand-written declarations below, and the loop over further faces starts at
  // index 3, so the count and order here must agree with both.
  m_faces = {"Arial", "Arial Unicode MS", "Tahoma"};
  MapFonts();
  const size_t columns = widths.size();
  // Blank cells are registered too, although they are not written later. A font index outside the
  // store therefore stops the conversion here, whatever the kind of the cell.
  for (const auto& row : rows) {
    for (const excelCell& cell : row)
      GetCellStyleNumberAndHandleFonts(cell.font, cell.format);
  }

  // A stream takes the global locale by default, and that could put grouping marks into integers
  // such as the 1000 in "co1000".
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content\n";
  for (const auto& ns : kOdfNamespaces)
    out << "xmlns:" << ns[0] << "=\"" << ns[1] << "\"\n";
  out << "office:version=\"1.2\">\n<office:scripts/>\n<office:font-face-decls>\n";
  out << "\t\t<style:font-face style:name=\"Arial\" svg:font-family=\"Arial\" style:font-family-generic=\"swiss\" "
         "style:font-pitch=\"variable\"/>\n";
  out << "\t\t<style:font-face style:name=\"Arial Unicode MS\" svg:font-family=\"&apos;Arial Unicode MS&apos;\" "
         "style:font-family-generic=\"system\" style:font-pitch=\"variable\"/>\n";
  out << "\t\t<style:font-face style:name=\"Tahoma\" svg:font-family=\"Tahoma\" style:font-family-generic=\"system\" "
         "style:font-pitch=\"variable\"/>\n";
  for (size_t i = 3; i < m_faces.size(); ++i) {
    const std::string face = D::Escape(m_faces[i]);
    out << "\t\t<style:font-face style:name=\"" << face << "\" svg:font-family=\"" << face
        << "\" style:font-family-generic=\"swiss\" style:font-pitch=\"variable\"/>\n";
  }
  out << "</office:font-face-decls>\n<office:automatic-styles>\n";
  for (size_t j = 1; j <= columns; ++j) {
    // Store width over 2000 gives inches, capped at 2.2: 3000 becomes 1.500000in, while 5000 would
    // be 2.5 and becomes 2.200000in.
    const double width = static_cast<float>(widths[j - 1]) / 2000.0f;
    // Through the stream's "C" locale: snprintf would follow the user's
    // decimal mark.
    std::ostringstream inches;
    inches.imbue(std::locale::classic());
    inches << std::fixed << std::setprecision(6) << std::min(2.2, width);
    out << "\t\t<style:style style:name=\"co" << j << "\" style:family=\"table-column\">\n"
        << "\t\t<style:table-column-properties fo:break-before=\"auto\" style:column-width=\"" << inches.str()
        << "in\"/></style:style>\n";
  }
  out << "\t\t<style:style style:name=\"ro1\" style:family=\"table-row\">\n"
         "\t\t<style:table-row-properties style:row-height=\"0.1783in\" fo:break-before=\"auto\" "
         "style:use-optimal-row-height=\"true\"/></style:style>\n"
         "\t\t<style:style style:name=\"ta1\" style:family=\"table\" style:master-page-name=\"Default\">\n"
         "\t\t<style:table-properties table:display=\"true\" style:writing-mode=\"lr-tb\"/></style:style>\n";

  // Number styles: one per format code, named after its index.
  for (size_t i = 0; i < codes.size(); ++i) {
    const std::string& code = codes[i];
    const bool grouping = code.find("#,##") != std::string::npos;
    // Zeros after the point count as decimals, the others as minimum integer digits. "#,##0.00"
    // has its point at index 5, which gives one integer digit, two decimals and grouping; "0%"
    // gives one integer digit and no decimals.
    const size_t point = code.find('.');
    int integers = 0, decimals = 0;
    for (size_t k = 0; k < code.size(); ++k)
      if (code[k] == '0')
        ++(point != std::string::npos && k > point ? decimals : integers);
    const bool percent = code.find('%') != std::string::npos;
    // A percent sign outranks a dollar sign. The value type of the cells below is chosen in the
    // same order, so cell and style agree.
    const bool currency = !percent && D::IsCurrencyCode(code);
    const char* kind = percent    ? "number:percentage-style"
                       : currency ? "number:currency-style"
                                  : "number:number-style";
    out << "\t\t<" << kind << " style:name=\"N" << i << "\">\n";
    if (currency)
      out << "\t\t<number:currency-symbol>$</number:currency-symbol>\n";
    out << "\t\t<number:number number:decimal-places=\"" << decimals << "\" number:min-integer-digits=\"" << integers
        << "\" number:grouping=\"" << (grouping ? "true" : "false") << "\"/>\n";
    // The children of a number style are shown in the order they are written, hence the currency
    // symbol before the number and the percent sign after it.
    if (percent)
      out << "\t\t<number:text>%</number:text>\n";
    out << "\t\t</" << kind << ">\n";
  }

  for (size_t j = 0; j < m_cellStyles.size(); ++j) {
    const int32_t f = m_cellStyles[j].first;
    const int32_t n = m_cellStyles[j].second;
    const excelFont& font = fonts[static_cast<size_t>(f)];
    out << "\t\t<style:style style:name=\"ce" << j
        << "\" style:family=\"table-cell\" style:parent-style-name=\"Default\"";
    // Format 0 names no data style and neither does an index outside the codes, so no cell style
    // refers to an undeclared "N" name.
    if (n > 0 && static_cast<size_t>(n) < codes.size())
      out << " style:data-style-name=\"N" << n << "\"";
    out << ">\n";
    // Height is in twentieths of a point and the division drops the remainder: 230 gives 11pt.
    // Anything below 8pt is raised to 8.
    const int size = std::max(8, font.height / 20);
    out << "\t\t<style:text-properties style:font-name=\"" << D::Escape(FaceName(font.name)) << "\" fo:font-size=\""
        << size << "pt\" style:font-size-asian=\"" << size << "pt\" style:font-size-complex=\"" << size << "pt\"";
    const uint32_t colour = static_cast<uint32_t>(font.colour);
    const uint32_t r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    // Black and near-white are left to the default text colour. All three channels must exceed 250
    // to count as near-white: 0xFBFBFB is left out, 0xFAFAFA is written.
    if (!(r > 250 && g > 250 && b > 250) && !(r == 0 && g == 0 && b == 0))
      out << " fo:color=\"#" << D::Hex2(r) << D::Hex2(g) << D::Hex2(b) << "\"";
    // 1 is bold, 2 italic and 3 both; any other value leaves the text plain.
    const int style = font.attributes;
    if (style == 1 || style == 3)
      out << " fo:font-weight=\"bold\" style:font-weight-asian=\"bold\" style:font-weight-complex=\"bold\"";
    if (style == 2 || style == 3)
      out << " fo:font-style=\"italic\" style:font-style-asian=\"italic\" style:font-style-complex=\"italic\"";
    out << "\t/></style:style>\n";
  }
  out << "</office:automatic-styles>\n<office:body>\n<office:spreadsheet>\n"
         "\t\t<table:table table:name=\"Sheet1\" table:style-name=\"ta1\" table:print=\"false\">\n";
  for (size_t j = 1; j <= columns; ++j)
    out << "\t\t<table:table-column table:style-name=\"co" << j << "\" table:default-cell-style-name=\"Default\"/>\n";
  for (const auto& row : rows) {
    // Written even for a row with no cell to output, so that the rows below keep their position.
    out << "\t\t<table:table-row table:style-name=\"ro1\">\n";
    // Column of the last cell written. Starting at -1 makes the gap formula hold for the first
    // cell as well: with cells in columns 2 and 5 only, the gaps are 2 - (-1) - 1 = 2 and 5 - 2 -
    // 1 = 2. Blanks after the last cell are not written.
    int64_t last = -1;
    for (size_t j = 0; j < row.size(); ++j) {
      const excelCell& cell = row[j];
      if (cell.kind != excelCell::text && cell.kind != excelCell::number)
        continue;
      // Finds the number given in the first pass. A style first added here would have no
      // definition, since the style section is already in the stream.
      const int32_t g = GetCellStyleNumberAndHandleFonts(cell.font, cell.format);
      const int64_t gap = static_cast<int64_t>(j) - last - 1;
      if (gap > 0)
        out << "\t\t<table:table-cell table:number-columns-repeated=\"" << gap << "\"/>\n";
      last = static_cast<int64_t>(j);
      if (cell.kind == excelCell::text) {
        // Text that has no UTF-8 form (a lone surrogate) fails the package
        // as its conversion does.
        KOB::U16ToU8Sys(cell.textValue);
        out << "\t\t<table:table-cell table:style-name=\"ce" << g << "\" office:value-type=\"string\"><text:p>"
            << MarkupText::XML(cell.textValue) << "</text:p></table:table-cell>\n";
        continue;
      }
      // A format index outside the codes counts as an empty code, and the cell becomes a plain
      // "float".
      const std::string code =
          cell.format >= 0 && static_cast<size_t>(cell.format) < codes.size() ? codes[cell.format] : "";
      const std::string value = ODSNumber(cell.numberValue);
      const char* type = code.find('%') != std::string::npos ? "percentage"
                         : D::IsCurrencyCode(code)           ? "currency"
                                                             : "float";
      // The paragraph repeats the unformatted value, so a percentage of 0.25 carries "0.25" in
      // both places; the look comes from the data style.
      out << "\t\t<table:table-cell table:style-name=\"ce" << g << "\" office:value-type=\"" << type
          << "\" office:value=\"" << value << "\"><text:p>" << value << "</text:p></table:table-cell>\n";
    }
    out << "\t\t</table:table-row>\n";
  }
  out << "\t\t</table:table>\n</office:spreadsheet>\n</office:body>\n</office:document-content>\n";

  // Opened only once the whole content exists, so an exception raised among the cells leaves
  // before this entry is begun and before the archive is closed.
  zip.OpenFile("content.xml");
  zip.WriteToFile(out.str());
  zip.CloseFile();
  zip.Close();
  m_faces.clear();
}

} // namespace WRT
} // namespace Brevanteclor
