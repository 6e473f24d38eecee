/*
 * Writes the cell store as an Excel 2007 package, a zip of XML parts that refer to each other by
 * index and id. WriteToExcel2007 drives it: CollectCellStyles runs first, storing style indexes in
 * the cells and counting the texts, and the sheet, string and style parts rely on those results.
 * Sheet and shared strings walk the grid in the same row order, so the n-th text cell matches the
 * n-th string. The string count also decides whether the content types and relationships name the
 * string part.
 */
#include "engine/writers/spreadsheet/OOoCalcHelper.h"

#include "common/Errors.h"
#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/writers/spreadsheet/CMiniExcel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iomanip>
#include <locale>
#include <sstream>

namespace Brevanteclor {
namespace WRT {

namespace {

// UTF-8 without the characters XML 1.0 cannot carry (C0 controls but tab,
// LF and CR; U+FFFE and U+FFFF): one of them would leave the part
// ill-formed and the workbook unreadable.
std::string XMLCharactersOnly(const std::string& utf8) {
  // Works on bytes: every byte of a multi-byte UTF-8 character is 0x80 or above, so the control
  // test cannot hit the inside of one.
  std::string out;
  out.reserve(utf8.size());
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r')
      continue;
    // U+FFFE and U+FFFF are EF BF BE and EF BF BF in UTF-8; the jump by 2 and the loop's own step
    // pass all three bytes.
    if (b == 0xEF && i + 2 < utf8.size() && static_cast<unsigned char>(utf8[i + 1]) == 0xBF &&
        (static_cast<unsigned char>(utf8[i + 2]) == 0xBE || static_cast<unsigned char>(utf8[i + 2]) == 0xBF)) {
      i += 2;
      continue;
    }
    out += static_cast<char>(b);
  }
  return out;
}

// A cell text as element content: UTF-8 ("KOB::wrongFormat" for a
// misplaced surrogate), escaped.
std::string CellText(const std::u16string& text) { return EscapeXML(XMLCharactersOnly(KOB::U16ToU8Sys(text))); }

// A font name of the cell store holds UTF-8 (a name that the locale could
// write only as "?" arrives as ASCII); bytes that are not UTF-8 become "?",
// so that the style part stays well-formed.
std::string FontNameText(const std::string& name) {
  std::u16string units;
  try {
    KOB::U8SysToU16(name, units);
  } catch (const KOB::Errors&) {
    units.clear();
    for (char ch : name)
      units += static_cast<unsigned char>(ch) < 0x80 ? static_cast<char16_t>(ch) : u'?';
  }
  return CellText(units);
}

// The store's number-format code as the workbook wants it: a leading "$",
// or the pound or yen as a Latin-1 byte, becomes a locale-tagged sign
// ("$#,##0" to "[$$-809]#,##0"); an "E", the store's code for the euro, the
// euro sign tagged "-2".
std::string RewriteFormat(const std::string& code) {
  // By the first byte: the pound and yen as Latin-1 bytes, the euro as "E".
  static const std::pair<const char*, const char*> kSigns[] = {
      {"$", "[$$-809]"}, {"\xA3", "[$\xC2\xA3-809]"}, {"\xA5", "[$\xC2\xA5-809]"}, {"E", "[$\xE2\x82\xAC-2]"}};
  // Only the start of the code is compared, and the first match ends the search. "E0.00" becomes
  // the tagged euro sign followed by 0.00, while a code with no sign in front is returned as it
  // came.
  for (const auto& sign : kSigns) {
    const std::string s = sign.first;
    if (code.compare(0, s.size(), s) == 0)
      return sign.second + code.substr(s.size());
  }
  return code;
}

// The file's text rotation of a rotation in degrees: 360 less it, within 0
// to 360.
int XLSXRotation(int degrees) {
  // A rotation of 0 gives 360 and the loop brings it to 0; a negative one, such as -90, gives 450
  // and then 90.
  int r = 360 - degrees % 360;
  while (r >= 360)
    r -= 360;
  // Up to 180 the value goes out as it is: 270 degrees gives 90. 45 degrees gives 315, written as
  // 90 + 45 = 135, and 90 gives 270, written as 180.
  if (r <= 180)
    return r;
  // The file holds no turn past 180: a turn of 270 and more is the
  // downward one of 360 - r degrees (91 to 180), the rest lies downward.
  return r >= 270 ? 90 + (360 - r) : 180;
}

} // namespace

OOoCalcHelper::~OOoCalcHelper() = default;

namespace OOoCalcHelperDetail {

// A cell whose style index names the style of its own triple.
bool HasOwnStyle(const excelCell& cell, const std::vector<int32_t>& fontIndexes,
                 const std::vector<int32_t>& formatIndexes, const std::vector<int32_t>& rotations) {
  // CollectCellStyles leaves the index of a cell it passes over untouched, so it may be an old
  // one; comparing the whole triple keeps such an index out of the sheet unless it happens to fit.
  // The three lists have the same length, so one bound covers them.
  const size_t s = static_cast<size_t>(cell.style);
  return cell.style >= 0 && s < fontIndexes.size() && formatIndexes[s] == cell.format && fontIndexes[s] == cell.font &&
         rotations[s] == cell.rotation;
}

// A NaN also counts as not zero, so its cell is written; CreateXLSheet1XLSX then puts 0 in its
// place.
bool NotZero(double number) { return !(number == 0); }

// A cell the sheet holds: a text, a number that is not 0, or one with a
// number format or a font of its own.
bool Written(const excelCell& cell) {
  // Fonts 0 to 3 are the store's defaults, so only a higher index counts as a font of the cell's
  // own. Every text cell passes, even one with empty text, which the numbering of shared strings
  // depends on.
  return cell.kind == excelCell::text || NotZero(cell.numberValue) || cell.format > 0 || cell.font > 3;
}

const char kXMLDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char kMainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char kRelationshipsNamespace[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kPackageRelationshipsNamespace[] = "http://schemas.openxmlformats.org/package/2006/relationships";

} // namespace OOoCalcHelperDetail

void OOoCalcHelper::WriteToExcel2007(const std::wstring& path) {
  // Both checks come before the archive is opened, so a wrong call does not get as far as creating
  // one.
  if (path.empty() || !cells)
    WRT_THROW(wrongParam);
  std::vector<int32_t> fontIndexes, formatIndexes, rotations;
  int32_t sharedStrings = 0;
  CollectCellStyles(fontIndexes, formatIndexes, rotations, sharedStrings);
  zip.Open(path);
  WriteAppProperties();
  WriteCoreProperties();
  WritePackageRelationships();
  WriteWorkbook();
  CreateXLSheet1XLSX(fontIndexes, formatIndexes, rotations);
  WriteSheet2();
  WriteSheet3();
  WriteSharedStrings(sharedStrings);
  WriteStyles(fontIndexes, formatIndexes, rotations);
  WriteContentTypes(sharedStrings);
  WriteWorkbookRelationships(sharedStrings);
  WriteSheet1Relationships();
  zip.Close();
}

void OOoCalcHelper::CollectCellStyles(std::vector<int32_t>& fontIndexes, std::vector<int32_t>& formatIndexes,
                                      std::vector<int32_t>& rotations, int32_t& sharedStrings) {
  fontIndexes.clear();
  formatIndexes.clear();
  rotations.clear();
  sharedStrings = 0;
  if (!cells)
    WRT_THROW(wrongParam);
  // GetRows gives a const view, but the style index is kept in the cell; the cast is used for that
  // one field only. Saving therefore changes the store, overwriting the earlier style index of the
  // cells that take part.
  auto& rows = const_cast<std::vector<std::vector<excelCell>>&>(cells->GetRows());
  for (auto& row : rows)
    for (excelCell& cell : row) {
      const bool text = cell.kind == excelCell::text;
      if (text)
        ++sharedStrings;
      // A number 0 or an empty cell takes part only through a number format; a text or other
      // number takes part through any font index, the defaults included.
      const bool takesPart =
          cell.format > 0 || ((text || OOoCalcHelperDetail::NotZero(cell.numberValue)) && cell.font >= 0);
      if (!takesPart)
        continue;
      // The search is linear over the distinct triples, numbered from 0 as they are first met. A
      // cell with format 2, font 5, rotation 0 and then one with rotation 90 get styles 0 and 1; a
      // third cell like the first gets 0 again.
      size_t k = 0;
      while (k < fontIndexes.size() &&
             !(formatIndexes[k] == cell.format && fontIndexes[k] == cell.font && rotations[k] == cell.rotation))
        ++k;
      cell.style = static_cast<int>(k);
      if (k < fontIndexes.size())
        continue;
      fontIndexes.push_back(cell.font);
      formatIndexes.push_back(cell.format);
      rotations.push_back(cell.rotation);
    }
}

void OOoCalcHelper::CreateXLSheet1XLSX(const std::vector<int32_t>& fontIndexes,
                                       const std::vector<int32_t>& formatIndexes,
                                       const std::vector<int32_t>& rotations) {
  if (!cells)
    WRT_THROW(wrongParam);
  const char* const entry = "xl\\worksheets\\sheet1.xml";
  const auto& rows = cells->GetRows();
  // The range the written cells cover: readers that stream a sheet (openpyxl
  // read-only) read no row or column beyond it, so a fixed "A1:B1" would
  // cut the sheet to its first two cells.
  size_t lastRow = 0, lastColumn = 0;
  // Rows are met in rising order, so the last hit sets the row, while the column needs a maximum.
  // Written cells at indexes (0, 0) and (4, 2) give "A1:C5"; no written cell gives "A1".
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t j = 0; j < rows[r].size(); ++j)
      if (OOoCalcHelperDetail::Written(rows[r][j])) {
        lastRow = r + 1;
        lastColumn = std::max(lastColumn, j + 1);
      }
  const std::string dimension =
      lastRow <= 1 && lastColumn <= 1
          ? "A1"
          : "A1:" + MakeCellReference(static_cast<int>(lastColumn), static_cast<int>(lastRow));
  std::ostringstream out;
  // The global locale could bring a decimal comma or digit grouping, neither of which is valid in
  // the XML numbers.
  out.imbue(std::locale::classic());
  out << OOoCalcHelperDetail::kXMLDeclaration << "<worksheet xmlns=\"" << OOoCalcHelperDetail::kMainNamespace
      << "\" xmlns:r=\"" << OOoCalcHelperDetail::kRelationshipsNamespace << "\">\n"
      << "<dimension ref=\"" << dimension << "\"/>\n"
      << "<sheetViews>\n"
         "  <sheetView tabSelected=\"1\" workbookViewId=\"0\">\n"
         "    <selection activeCell=\"A1\" sqref=\"A1\"/>\n"
         "  </sheetView>\n"
         "</sheetViews>\n"
         "<sheetFormatPr defaultRowHeight=\"14.25\"/>\n"
         "<cols>\n";
  const std::vector<int> widths = cells->GetColumnWidths();
  // The cols element has to hold at least one col, so a store without widths gets a single default
  // column.
  if (widths.empty())
    out << "  <col min=\"1\" max=\"1\" width=\"36\"/>\n";
  // Widths are in 1/256 of a character: 9,216 becomes 36, and a result below 3 or above 255 is
  // pulled to that limit.
  for (size_t c = 0; c < widths.size(); ++c)
    out << "  <col min=\"" << c + 1 << "\" max=\"" << c + 1 << "\" width=\""
        << std::max(3, std::min(255, widths[c] / 256)) << "\"/>\n";
  out << "</cols>\n<sheetData>\n";

  // True once part of the sheet has gone to the archive. It tells the later steps whether the
  // entry still has to be opened and whether a failure has to close it.
  bool opened = false;
  int32_t nextString = 0;
  for (size_t r = 0; r < rows.size(); ++r) {
    const size_t n = r + 1;
    // From row index 10,000 on, at every 10,000th row, text past 100,000,000 bytes is moved to the
    // archive and the buffer emptied, so a large sheet is not held in memory whole. The position
    // restarts at 0 after that, so the limit applies to the text since the last move.
    if (n - 1 > 9999 && (n - 1) % 10000 == 0 && out.tellp() > std::streamoff(100000000)) {
      if (!opened)
        zip.OpenFile(entry);
      opened = true;
      zip.WriteToFile(out.str());
      out.str(std::string());
    }
    const auto& row = rows[r];
    const bool content = std::any_of(row.begin(), row.end(), OOoCalcHelperDetail::Written);
    out << "  <row r=\"" << n << "\" spans=\"1:2\"" << (content ? ">\n" : "/>\n");
    if (!out) {
      if (opened)
        zip.CloseFile();
      WRT_THROW(notEnoughResources);
    }
    for (size_t j = 0; j < row.size(); ++j) {
      const excelCell& cell = row[j];
      if (!OOoCalcHelperDetail::Written(cell))
        continue;
      const bool text = cell.kind == excelCell::text;
      out << "    <c r=\"" << MakeCellReference(static_cast<int>(j + 1), static_cast<int>(n)) << "\"";
      // Entry 0 of the style part is the default, so style 0 of the lists is written as 1. A cell
      // whose index does not fit its triple gets no s attribute and shows in the default style.
      if (OOoCalcHelperDetail::HasOwnStyle(cell, fontIndexes, formatIndexes, rotations))
        out << " s=\"" << cell.style + 1 << "\"";
      if (text) {
        // The number is the text's place in the shared strings. It is right only while
        // WriteSharedStrings visits every text cell in this same order.
        out << " t=\"s\">\n      <v>" << nextString++ << "</v>\n";
      } else {
        // A value that is not a number or out of range has no text a sheet
        // could read; it is written as 0 rather than "nan" or "inf".
        const double value = std::isfinite(cell.numberValue) ? cell.numberValue : 0.0;
        out << ">\n      <v>" << std::fixed << std::setprecision(10) << value << "</v>\n";
      }
      out << "    </c>\n";
    }
    if (content)
      out << "  </row>\n";
  }
  out << "</sheetData>\n";
  // hyperlinkRow counts from 0, with a negative value for no link, while hyperlinkColumn goes in
  // as it is, counted from 1. rId1 is the id that WriteSheet1Relationships gives the target.
  if (hyperlinkRow >= 0)
    out << "<hyperlinks>\n  <hyperlink ref=\"" << MakeCellReference(hyperlinkColumn, hyperlinkRow + 1)
        << "\" r:id=\"rId1\"/>\n</hyperlinks>\n";
  out << "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>\n"
         "</worksheet>\n";
  if (!out) {
    if (opened)
      zip.CloseFile();
    WRT_THROW(notEnoughResources);
  }
  if (!opened)
    zip.OpenFile(entry);
  zip.WriteToFile(out.str());
  zip.CloseFile();
}

// For parts built whole in memory; the first sheet and the shared strings open their entries
// themselves because they can be written in pieces.
void OOoCalcHelper::WritePart(const char* name, const std::string& text) {
  zip.OpenFile(name);
  zip.WriteToFile(text);
  zip.CloseFile();
}

void OOoCalcHelper::WriteAppProperties() {
  std::string t = OOoCalcHelperDetail::kXMLDeclaration;
  // The sheet count and the titles repeat what WriteWorkbook lists; a change of the sheets has to
  // be made in both.
  t += " <Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\"\n"
       " xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\">\n"
       " <Application>Microsoft Excel</Application>\n"
       " <DocSecurity>0</DocSecurity>\n"
       " <ScaleCrop>false</ScaleCrop>\n"
       " <HeadingPairs>\n"
       "   <vt:vector size=\"2\" baseType=\"variant\">\n"
       "     <vt:variant>\n"
       "       <vt:lpstr>Worksheets</vt:lpstr>\n"
       "     </vt:variant>\n"
       "     <vt:variant>\n"
       "       <vt:i4>3</vt:i4>\n"
       "     </vt:variant>\n"
       "   </vt:vector>\n"
       " </HeadingPairs>\n"
       " <TitlesOfParts>\n"
       "   <vt:vector size=\"3\" baseType=\"lpstr\">\n"
       "     <vt:lpstr>Sheet1</vt:lpstr>\n"
       "     <vt:lpstr>Sheet2</vt:lpstr>\n"
       "     <vt:lpstr>Sheet3</vt:lpstr>\n"
       "   </vt:vector>\n"
       " </TitlesOfParts>\n";
  const std::string company = EscapeXML(XMLCharactersOnly(KOB::WStrToU8Sys(m_info.Author)));
  t += company.empty() ? " <Company/>\n" : " <Company>" + company + "</Company>\n";
  t += " <LinksUpToDate>false</LinksUpToDate>\n"
       " <SharedDoc>false</SharedDoc>\n"
       " <HyperlinksChanged>false</HyperlinksChanged>\n"
       " <AppVersion>12.0000</AppVersion>\n"
       "</Properties>\n";
  WritePart("docProps\\app.xml", t);
}

void OOoCalcHelper::WriteCoreProperties() {
  tm now = {};
  TimeLocal(now);
  // The local time, marked as UTC, as the files this writer follows hold it.
  const std::string when = FormatDate(now) + "T" + FormatTime(now) + "Z";
  std::string t = OOoCalcHelperDetail::kXMLDeclaration;
  t += "<cp:coreProperties xmlns:cp=\"http://schemas.openxmlformats.org/package/2006/metadata/core-properties\" "
       "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" xmlns:dcterms=\"http://purl.org/dc/terms/\" "
       "xmlns:dcmitype=\"http://purl.org/dc/dcmitype/\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"
       " <dc:creator>RIV Adirozivo</dc:creator>\n"
       " <cp:lastModifiedBy>RIV Adirozivo</cp:lastModifiedBy>\n";
  t += " <dcterms:created xsi:type=\"dcterms:W3CDTF\">" + when + "</dcterms:created>\n";
  t += " <dcterms:modified xsi:type=\"dcterms:W3CDTF\">" + when + "</dcterms:modified>\n";
  t += "</cp:coreProperties>\n";
  WritePart("docProps\\core.xml", t);
}

void OOoCalcHelper::WritePackageRelationships() {
  std::string t = OOoCalcHelperDetail::kXMLDeclaration;
  t += std::string("<Relationships xmlns=\"") + OOoCalcHelperDetail::kPackageRelationshipsNamespace + "\">\n";
  // Ids have to be unique only within one relationships part; a reader finds the workbook by its
  // Type, not by the id or the order.
  t += " <Relationship Id=\"rId3\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/extended-properties\" "
       "Target=\"docProps/app.xml\"/>\n"
       " <Relationship Id=\"rId2\" "
       "Type=\"http://schemas.openxmlformats.org/package/2006/relationships/metadata/core-properties\" "
       "Target=\"docProps/core.xml\"/>\n"
       " <Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
       "Target=\"xl/workbook.xml\"/>\n"
       "</Relationships>\n";
  WritePart("_rels\\.rels", t);
}

void OOoCalcHelper::WriteWorkbook() {
  std::string t = OOoCalcHelperDetail::kXMLDeclaration;
  t += std::string("<workbook xmlns=\"") + OOoCalcHelperDetail::kMainNamespace + "\" xmlns:r=\"" +
       OOoCalcHelperDetail::kRelationshipsNamespace + "\">\n";
  // The r:id values have to match the ids in WriteWorkbookRelationships, which tie each sheet to
  // its part.
  t += " <fileVersion appName=\"xl\" lastEdited=\"4\" lowestEdited=\"4\" rupBuild=\"4506\"/>\n"
       " <workbookPr defaultThemeVersion=\"124226\"/>\n"
       " <bookViews>\n"
       "   <workbookView xWindow=\"240\" yWindow=\"45\" windowWidth=\"14865\" windowHeight=\"8580\"/>\n"
       " </bookViews>\n"
       " <sheets>\n"
       "   <sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/>\n"
       "   <sheet name=\"Sheet2\" sheetId=\"2\" r:id=\"rId2\"/>\n"
       "   <sheet name=\"Sheet3\" sheetId=\"3\" r:id=\"rId3\"/>\n"
       " </sheets>\n"
       " <calcPr calcId=\"125725\"/>\n"
       "</workbook>\n";
  WritePart("xl\\workbook.xml", t);
}

namespace OOoCalcHelperDetail {

// Only the first sheet carries tabSelected, so this one leaves it out.
std::string EmptySheet() {
  std::string t = kXMLDeclaration;
  t += std::string("<worksheet xmlns=\"") + kMainNamespace + "\" xmlns:r=\"" + kRelationshipsNamespace + "\">\n";
  t += " <dimension ref=\"A1\"/>\n"
       " <sheetViews>\n"
       "   <sheetView workbookViewId=\"0\"/>\n"
       " </sheetViews>\n"
       " <sheetFormatPr defaultRowHeight=\"14.25\"/>\n"
       " <sheetData/>\n"
       " <pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" footer=\"0.3\"/>\n"
       "</worksheet>\n";
  return t;
}

} // namespace OOoCalcHelperDetail

void OOoCalcHelper::WriteSheet2() { WritePart("xl\\worksheets\\sheet2.xml", OOoCalcHelperDetail::EmptySheet()); }

void OOoCalcHelper::WriteSheet3() { WritePart("xl\\worksheets\\sheet3.xml", OOoCalcHelperDetail::EmptySheet()); }

void OOoCalcHelper::WriteSharedStrings(int32_t sharedStrings) {
  // No part is written without texts; WriteContentTypes and WriteWorkbookRelationships test the
  // same count, so neither names a string part that is not there.
  if (sharedStrings <= 0 || !cells)
    return;
  zip.OpenFile("xl\\sharedStrings.xml");
  std::ostringstream head;
  head.imbue(std::locale::classic());
  // Equal texts are not merged: each text cell has an item of its own, so count and uniqueCount
  // are the same.
  head << OOoCalcHelperDetail::kXMLDeclaration << "<sst xmlns=\"" << OOoCalcHelperDetail::kMainNamespace
       << "\" count=\"" << sharedStrings << "\" uniqueCount=\"" << sharedStrings << "\">\n";
  zip.WriteToFile(head.str());
  const auto& rows = cells->GetRows();
  // The superscript records are expected in the order of the cells. next moves past a record once
  // it is used, and the search stops at the first record of a later row, so the list is not run
  // through for every cell.
  size_t next = 0;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const excelCell& cell = rows[r][c];
      if (cell.kind != excelCell::text)
        continue;
      const std::u16string& text = cell.textValue;
      const Superscript* match = nullptr;
      for (size_t i = next; i < superscripts.size() && superscripts[i].row <= r; ++i) {
        const Superscript& s = superscripts[i];
        // last is the position of the final raised unit, so a record that reaches past the text is
        // passed over, and without another match the cell stays plain.
        if (s.row == r && s.column == c && s.last < text.size()) {
          match = &s;
          next = i + 1;
          break;
        }
      }
      std::string item;
      if (!match || match->first > match->last) {
        // A record whose first position lies past its last one marks no
        // characters: the text stays plain.
        const std::string whole = CellText(text);
        // An empty text, or one left empty by the filter, still gets an item; skipping it would
        // shift the numbers of all later strings.
        item = whole.empty() ? "<si><t/></si>\n" : "<si><t>" + whole + "</t></si>\n";
      } else {
        // Both ends are inclusive and count UTF-16 units: "m2 net" with first and last 1 gives
        // "m", a raised "2" and " net".
        const std::string before = CellText(text.substr(0, match->first));
        const std::string raised = CellText(text.substr(match->first, match->last - match->first + 1));
        item = before.empty() ? "<si><t/>" : "<si><t>" + before + "</t>";
        item += "<r><rPr><vertAlign val=\"superscript\"/></rPr>";
        item += raised.empty() ? "<t/></r>" : "<t>" + raised + "</t></r>";
        if (match->last + 1 < text.size())
          item += "<r><t>" + CellText(text.substr(match->last + 1)) + "</t></r>";
        item += "</si>\n";
      }
      zip.WriteToFile(item);
    }
  zip.WriteToFile(std::string("</sst>\n"));
  zip.CloseFile();
}

void OOoCalcHelper::WriteStyles(const std::vector<int32_t>& fontIndexes, const std::vector<int32_t>& formatIndexes,
                                const std::vector<int32_t>& rotations) {
  if (fontIndexes.empty() || !cells)
    return;
  std::ostringstream out;
  out.imbue(std::locale::classic());
  out << OOoCalcHelperDetail::kXMLDeclaration << "<styleSheet xmlns=\"" << OOoCalcHelperDetail::kMainNamespace
      << "\">\n";
  const auto& codes = cells->GetFormats();
  // Index 0, "General", is built in and is not listed.
  const size_t numFmts = codes.empty() ? 0 : codes.size() - 1;
  out << " <numFmts count=\"" << numFmts << "\"" << (numFmts ? ">\n" : "/>\n");
  // Custom ids start at 164, so format 1 gets 164 and format 3 gets 166. The cellXfs entries below
  // add the same 163.
  for (size_t i = 1; i < codes.size(); ++i)
    out << "   <numFmt numFmtId=\"" << 163 + i << "\" formatCode=\"" << EscapeXML(RewriteFormat(codes[i]))
        << "\"/>\n";
  if (numFmts)
    out << " </numFmts>\n";
  const auto& fonts = cells->GetFonts();
  out << " <fonts count=\"" << fonts.size() << "\"" << (fonts.empty() ? "/>\n" : ">\n");
  for (const excelFont& font : fonts) {
    // Twips to whole points, rounded: 200 gives 211 / 20 = 10 and 209 gives 220 / 20 = 11.
    out << "   <font><sz val=\"" << (font.height + 11) / 20 << "\"/>";
    const uint32_t colour = static_cast<uint32_t>(font.colour);
    const unsigned red = (colour >> 16) & 0xFF, green = (colour >> 8) & 0xFF, blue = colour & 0xFF;
    const bool light = red > 250 && green > 250 && blue > 250;
    const bool black = red == 0 && green == 0 && blue == 0;
    // Black and near-white text get no colour element and show in the reader's default colour.
    // 0xFFFF0000 is written as FFFF0000; 0xFFFBFBFB, with 251 in each channel, is left out.
    if (colour != 0xFF000000u && !light && !black) {
      char rgb[16];
      std::snprintf(rgb, sizeof(rgb), "FF%02X%02X%02X", red, green, blue);
      out << "<color rgb=\"" << rgb << "\"/>";
    }
    out << "<name val=\"" << FontNameText(font.name) << "\"/><family val=\"2\"/></font>\n";
  }
  if (!fonts.empty())
    out << " </fonts>\n";
  out << " <fills count=\"1\">\n"
         "   <fill><patternFill patternType=\"none\"/></fill>\n"
         " </fills>\n"
         " <borders count=\"1\">\n"
         "   <border><left/><right/><top/><bottom/><diagonal/></border>\n"
         " </borders>\n"
         " <cellStyleXfs count=\"1\">\n"
         "   <xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>\n"
         " </cellStyleXfs>\n"
      << " <cellXfs count=\"" << fontIndexes.size() + 1 << "\">\n"
      << "   <xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" xfId=\"0\"/>\n";
  for (size_t k = 0; k < fontIndexes.size(); ++k) {
    const int32_t format = formatIndexes[k];
    // The font index goes out unchanged because the fonts above are written in the store's order,
    // defaults included.
    out << "   <xf numFmtId=\"" << (format > 0 ? format + 163 : format) << "\" fontId=\"" << fontIndexes[k]
        << "\" fillId=\"0\" borderId=\"0\" xfId=\"0\" applyNumberFormat=\"1\"";
    if (wrapText)
      out << " applyAlignment=\"1\"";
    const int turn = XLSXRotation(rotations[k]);
    if (turn != 0)
      out << "><alignment textRotation=\"" << turn << "\"/></xf>\n";
    else if (wrapText)
      out << "><alignment wrapText=\"1\"/></xf>\n";
    else
      out << "/>\n";
  }
  out << " </cellXfs>\n"
         " <cellStyles count=\"1\">\n"
         "   <cellStyle name=\"Normal\" xfId=\"0\" builtinId=\"0\"/>\n"
         " </cellStyles>\n"
         " <dxfs count=\"0\"/>\n"
         " <tableStyles count=\"0\" defaultTableStyle=\"TableStyleMedium9\" defaultPivotStyle=\"PivotStyleLight16\"/>\n"
         "</styleSheet>\n";
  WritePart("xl\\styles.xml", out.str());
}

void OOoCalcHelper::WriteContentTypes(int32_t sharedStrings) {
  const std::string worksheet = "application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml";
  std::string t = OOoCalcHelperDetail::kXMLDeclaration;
  t += "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">\n"
       "  <Override PartName=\"/xl/theme/theme1.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.theme+xml\"/>\n"
       "  <Override PartName=\"/xl/styles.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml\"/>\n"
       "  <Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>\n"
       "  <Default Extension=\"xml\" ContentType=\"application/xml\"/>\n"
       "  <Override PartName=\"/xl/workbook.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>\n"
       "  <Override PartName=\"/docProps/app.xml\" "
       "ContentType=\"application/vnd.openxmlformats-officedocument.extended-properties+xml\"/>\n";
  for (const char* sheet : {"/xl/worksheets/sheet2.xml", "/xl/worksheets/sheet3.xml", "/xl/worksheets/sheet1.xml"})
    t += std::string("  <Override PartName=\"") + sheet + "\" ContentType=\"" + worksheet + "\"/>\n";
  if (sharedStrings > 0)
    t += "  <Override PartName=\"/xl/sharedStrings.xml\" "
         "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sharedStrings+xml\"/>\n";
  t += "  <Override PartName=\"/docProps/core.xml\" "
       "ContentType=\"application/vnd.openxmlformats-package.core-properties+xml\"/>\n"
       "</Types>\n";
  WritePart("[Content_Types].xml", t);
}

void OOoCalcHelper::WriteWorkbookRelationships(int32_t sharedStrings) {
  const std::string worksheet = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet";
  std::string t = OOoCalcHelperDetail::kXMLDeclaration;
  t += std::string("<Relationships xmlns=\"") + OOoCalcHelperDetail::kPackageRelationshipsNamespace + "\">\n";
  t += " <Relationship Id=\"rId3\" Type=\"" + worksheet + "\" Target=\"worksheets/sheet3.xml\"/>\n";
  t += " <Relationship Id=\"rId2\" Type=\"" + worksheet + "\" Target=\"worksheets/sheet2.xml\"/>\n";
  t += " <Relationship Id=\"rId1\" Type=\"" + worksheet + "\" Target=\"worksheets/sheet1.xml\"/>\n";
  if (sharedStrings > 0)
    t += " <Relationship Id=\"rId6\" "
         "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
         "Target=\"sharedStrings.xml\"/>\n";
  t += " <Relationship Id=\"rId5\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
       "Target=\"styles.xml\"/>\n"
       "</Relationships>\n";
  WritePart("xl\\_rels\\workbook.xml.rels", t);
}

void OOoCalcHelper::WriteSheet1Relationships() {
  if (hyperlinkRow < 0)
    return;
  std::string t = OOoCalcHelperDetail::kXMLDeclaration;
  t += std::string("<Relationships xmlns=\"") + OOoCalcHelperDetail::kPackageRelationshipsNamespace + "\">\n";
  // External marks the target as an address outside the package; otherwise a reader would look for
  // a part of that name.
  t += " <Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" Target=\"" +
       EscapeXML(hyperlinkTarget) + "\" TargetMode=\"External\"/>\n";
  t += "</Relationships>\n";
  WritePart("xl\\worksheets\\_rels\\sheet1.xml.rels", t);
}

std::string OOoCalcHelper::MakeCellReference(int column, int row) {
  // Letters count in base 26 without a zero (Z, AA, ..., ZZ, AAA), so a
  // column past ZZ gets three letters rather than characters beyond 'Z'.
  long long c = std::max(1, column);
  std::string out;
  while (c > 0) {
    // The last letter is found first, so each new one goes to the front. Column 28: 27 % 26 = 1
    // gives B, then 27 / 26 = 1 gives A, so AB.
    out.insert(out.begin(), static_cast<char>('A' + (c - 1) % 26));
    c = (c - 1) / 26;
  }
  // A row below 1 is taken as 1, as the column is above.
  return out + std::to_string(row <= 0 ? 1 : row);
}

} // namespace WRT
} // namespace Brevanteclor
