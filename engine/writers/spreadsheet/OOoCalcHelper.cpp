#include "engine/writers/spreadsheet/OOoCalcHelper.h"

#include "common/Errors.h"
#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/TextUtilities.h"
#include "engine/writers/OutputBeside.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/spreadsheet/CMiniExcel.h"

#include <minizip/unzip.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>

namespace Brevanteclor {
namespace WRT {

namespace {

// UTF-8 that XML can carry, by the document writers' one filter (C0
// controls but tab, LF and CR and U+FFFE/U+FFFF dropped, lone surrogates as
// U+FFFD); libxlsxwriter escapes the markup characters itself.
std::string XMLSafe(const std::u16string& text) { return MarkupText::XMLCharacters(text); }
std::string XMLSafe(const std::wstring& text) { return MarkupText::XMLCharacters(text); }
// A font name of the cell store holds UTF-8 (a name that the locale could
// write only as "?" arrives as ASCII): widening its bytes one by one would
// name another font.
std::string XMLSafeFontName(const std::string& name) {
  std::u16string units;
  try {
    KOB::U8SysToU16(name, units);
  } catch (const KOB::Errors&) {
    units.clear();
    for (char ch : name)
      units += static_cast<unsigned char>(ch) < 0x80 ? static_cast<char16_t>(ch) : u'?';
  }
  return XMLSafe(units);
}

} // namespace

namespace OOoCalcHelperDetail {

// libxlsxwriter reports a failure by printing "[ERROR]" lines on the C
// library's stderr and gives only an error number back. While a workbook is
// written those lines go to memory instead (glibc lets stderr be set), and
// the failure carries them as its datum; nothing reaches the console. The
// stream is process-wide, so one workbook at a time holds it.
class LibraryMessages {
public:
  LibraryMessages() : m_lock(Mutex()) {
    m_memory = open_memstream(&m_text, &m_size);
    if (m_memory) {
      m_console = stderr;
      stderr = m_memory;
    }
  }
  ~LibraryMessages() {
    Restore();
    std::free(m_text);
  }
  LibraryMessages(const LibraryMessages&) = delete;
  LibraryMessages& operator=(const LibraryMessages&) = delete;

  // What the library printed so far, its lines joined by "; ".
  std::string Text() {
    if (!m_memory)
      return std::string();
    std::fflush(m_memory);
    std::string text(m_text ? m_text : "", m_size);
    std::string joined;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos)
        end = text.size();
      if (end > start)
        joined += (joined.empty() ? "" : "; ") + text.substr(start, end - start);
      start = end + 1;
    }
    return joined;
  }

private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  void Restore() {
    if (!m_memory)
      return;
    stderr = m_console;
    std::fclose(m_memory);
    m_memory = nullptr;
  }

  std::lock_guard<std::mutex> m_lock;
  FILE* m_memory = nullptr;
  FILE* m_console = nullptr;
  char* m_text = nullptr;
  size_t m_size = 0;
};

// The library's number as our error, with what it printed (or its own
// description of the number) as the datum.
void Check(lxw_error error, LibraryMessages* messages = nullptr) {
  if (error == LXW_NO_ERROR)
    return;
  std::string said = messages ? messages->Text() : std::string();
  if (said.empty())
    said = lxw_strerror(error);
  switch (error) {
  case LXW_ERROR_MEMORY_MALLOC_FAILED: WRT_THROW(notEnoughMemory, said);
  // The package and its parts could not be written (a full disk, a file-size
  // limit): the caller's file is the matter, not the workbook.
  case LXW_ERROR_CREATING_XLSX_FILE:
  case LXW_ERROR_CREATING_TMPFILE:
  case LXW_ERROR_READING_TMPFILE:
  case LXW_ERROR_ZIP_FILE_OPERATION:
  case LXW_ERROR_ZIP_FILE_ADD:
  case LXW_ERROR_ZIP_CLOSE: WRT_THROW(fileIO, said);
  default: WRT_THROW(unknown, said);
  }
}

// Owns the workbook until it is closed (which frees it).
struct WorkbookGuard {
  lxw_workbook* book = nullptr;
  ~WorkbookGuard() {
    if (book)
      workbook_close(book);
  }
};

} // namespace OOoCalcHelperDetail

std::string OOoCalcHelper::RewriteFormat(const std::string& code) {
  // The store holds its currency signs as UTF-8; codes from older stores
  // hold the pound and yen as Latin-1 bytes and the euro as "E".
  static const std::pair<const char*, const char*> kSigns[] = {{"$", "[$$-809]"},
                                                               {"\xC2\xA3", "[$\xC2\xA3-809]"},
                                                               {"\xC2\xA5", "[$\xC2\xA5-809]"},
                                                               {"\xE2\x82\xAC", "[$\xE2\x82\xAC-2]"},
                                                               {"\xA3", "[$\xC2\xA3-809]"},
                                                               {"\xA5", "[$\xC2\xA5-809]"},
                                                               {"E", "[$\xE2\x82\xAC-2]"}};
  for (const auto& sign : kSigns) {
    const std::string s = sign.first;
    if (code.compare(0, s.size(), s) == 0)
      return sign.second + code.substr(s.size());
  }
  return code;
}

int OOoCalcHelper::XLSXRotation(int degrees) {
  int r = degrees % 360;
  if (r < 0)
    r += 360;
  if (r <= 90)
    return r;
  if (r >= 270)
    return r - 360; // downwards: -1 to -90, which the file holds as 91 to 180
  return r <= 180 ? 90 : -90;
}

// The library's workbook while it is built, then its finished package.
struct OOoCalcHelper::LibraryBook {
  explicit LibraryBook(const std::wstring& path) : scratch(path, true) {}
  OutputBeside scratch;
  std::string file;
  OOoCalcHelperDetail::WorkbookGuard guard;
  std::vector<lxw_format*> formats;
  void* package = nullptr;
  ~LibraryBook() {
    if (package)
      unzClose(package);
  }
};

OOoCalcHelper::~OOoCalcHelper() = default;

namespace OOoCalcHelperDetail {

// A cell whose style index names the style of its own triple.
bool HasOwnStyle(const excelCell& cell, const std::vector<int32_t>& fontIndexes,
                 const std::vector<int32_t>& formatIndexes, const std::vector<int32_t>& rotations) {
  const size_t s = static_cast<size_t>(cell.style);
  return cell.style >= 0 && s < fontIndexes.size() && formatIndexes[s] == cell.format && fontIndexes[s] == cell.font &&
         rotations[s] == cell.rotation;
}

bool NotZero(double number) { return !(number == 0); }

const char kXMLDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
const char kMainNamespace[] = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char kRelationshipsNamespace[] = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char kPackageRelationshipsNamespace[] = "http://schemas.openxmlformats.org/package/2006/relationships";

} // namespace OOoCalcHelperDetail

void OOoCalcHelper::WriteToExcel2007(const std::wstring& path) {
  if (path.empty() || !cells)
    WRT_THROW(wrongParam);
  const auto& rows = cells->GetRows();
  // What the sheet cannot hold ends the conversion before any file exists.
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const excelCell& cell = rows[r][c];
      if (cell.kind == excelCell::empty)
        continue;
      if (r >= LXW_ROW_MAX || c >= LXW_COL_MAX)
        WRT_THROW(outDocCannotFitData, std::to_wstring(r), std::to_wstring(c));
      if (cell.kind == excelCell::text && cell.textValue.size() > 32767)
        WRT_THROW(outDocCannotFitData, std::to_wstring(r), std::to_wstring(c));
    }
  if (hyperlinkRow >= 0 && (hyperlinkColumn < 1 || hyperlinkColumn > 16384 || hyperlinkRow > 1048575))
    WRT_THROW(outDocCannotFitData, MakeCellReference(hyperlinkColumn, hyperlinkRow + 1));

  // libxlsxwriter builds the cells, shared strings and styles into a package
  // of its own beside the target; the fixed parts are ours, and the package
  // at the path is assembled from both.
  LibraryBook book(path);
  book.file = KOB::WStrToU8Sys(book.scratch.GetPath());
  lxw_workbook_options options = {};
  options.constant_memory = LXW_FALSE;
  options.use_zip64 = LXW_FALSE;
  using OOoCalcHelperDetail::Check;
  // Declared before the workbook, so that the close of an abandoned one is
  // still heard.
  OOoCalcHelperDetail::LibraryMessages messages;
  book.guard.book = workbook_new_opt(book.file.c_str(), &options);
  if (!book.guard.book)
    WRT_THROW(notEnoughMemory);
  m_book = &book;
  struct Release {
    LibraryBook*& book;
    ~Release() { book = nullptr; }
  } release{m_book};

  std::vector<int32_t> fontIndexes, formatIndexes, rotations;
  int32_t sharedStrings = 0;
  CollectCellStyles(fontIndexes, formatIndexes, rotations, sharedStrings);
  CreateXLSheet1XLSX(fontIndexes, formatIndexes, rotations);
  lxw_workbook* closing = book.guard.book;
  book.guard.book = nullptr;
  Check(workbook_close(closing), &messages);
  // The library builds its parts in temporary files without checking those
  // writes: a part cut short (a full disk, a file-size limit) is found here.
  if (!PackagePartsComplete(book.file))
    WRT_THROW(fileIO, path);
  book.package = unzOpen64(book.file.c_str());
  if (!book.package)
    WRT_THROW(fileIO, path);

  zip.Open(path);
  WriteAppProperties();
  WriteCoreProperties();
  WritePackageRelationships();
  WriteWorkbook();
  if (!CopyLibraryPart("xl\\worksheets\\sheet1.xml", "xl/worksheets/sheet1.xml"))
    WRT_THROW(fileIO, path);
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
  auto& rows = const_cast<std::vector<std::vector<excelCell>>&>(cells->GetRows());
  std::map<std::tuple<int, int, int>, size_t> known;
  for (auto& row : rows)
    for (excelCell& cell : row) {
      const bool text = cell.kind == excelCell::text;
      if (text)
        ++sharedStrings;
      const bool takesPart =
          cell.format > 0 || ((text || OOoCalcHelperDetail::NotZero(cell.numberValue)) && cell.font >= 0);
      if (!takesPart)
        continue;
      // Each triple stands once in the list, so a lookup by triple finds the
      // style a scan would; a grid of many styles stays linear in its cells.
      const auto found = known.emplace(std::make_tuple(cell.format, cell.font, cell.rotation), fontIndexes.size());
      cell.style = static_cast<int>(found.first->second);
      if (!found.second)
        continue;
      fontIndexes.push_back(cell.font);
      formatIndexes.push_back(cell.format);
      rotations.push_back(cell.rotation);
      if (m_book) {
        // The style's cell format in the library's workbook.
        lxw_format* f = workbook_add_format(m_book->guard.book);
        if (!f)
          WRT_THROW(notEnoughMemory);
        const auto& codes = cells->GetFormats();
        const auto& fonts = cells->GetFonts();
        if (cell.format > 0 && static_cast<size_t>(cell.format) < codes.size())
          format_set_num_format(f, RewriteFormat(codes[static_cast<size_t>(cell.format)]).c_str());
        if (cell.font >= 0 && static_cast<size_t>(cell.font) < fonts.size()) {
          const excelFont& font = fonts[static_cast<size_t>(cell.font)];
          format_set_font_name(f, XMLSafeFontName(font.name).c_str());
          format_set_font_size(f, (font.height + 11) / 20);
          if (font.attributes & 1)
            format_set_bold(f);
          if (font.attributes & 2)
            format_set_italic(f);
          const uint32_t colour = static_cast<uint32_t>(font.colour);
          if (colour != 0xFF000000u)
            format_set_font_color(f, colour & 0xFFFFFF);
        }
        const int rotation = XLSXRotation(cell.rotation);
        if (rotation != 0)
          format_set_rotation(f, static_cast<int16_t>(rotation));
        // A turned cell keeps its lines as they are.
        if (wrapText && rotation == 0)
          format_set_text_wrap(f);
        m_book->formats.push_back(f);
      }
    }
}

void OOoCalcHelper::CreateXLSheet1XLSX(const std::vector<int32_t>& fontIndexes,
                                       const std::vector<int32_t>& formatIndexes,
                                       const std::vector<int32_t>& rotations) {
  if (!m_book || !cells)
    WRT_THROW(wrongParam);
  using OOoCalcHelperDetail::Check;
  lxw_workbook* workbook = m_book->guard.book;
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
  if (!sheet || !workbook_add_worksheet(workbook, "Sheet2") || !workbook_add_worksheet(workbook, "Sheet3"))
    WRT_THROW(notEnoughMemory);

  const auto& widths = cells->GetColumnWidths();
  if (widths.empty())
    Check(worksheet_set_column(sheet, 0, 0, 36, nullptr));
  for (size_t c = 0; c < widths.size() && c < LXW_COL_MAX; ++c) {
    const double w = std::max(3, std::min(255, widths[c] / 256));
    Check(worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), w, nullptr));
  }

  const auto& rows = cells->GetRows();
  size_t nextSuperscript = 0;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const excelCell& cell = rows[r][c];
      const bool text = cell.kind == excelCell::text;
      if (!text && !OOoCalcHelperDetail::NotZero(cell.numberValue) && cell.format <= 0 && cell.font <= 3)
        continue;
      lxw_format* format = OOoCalcHelperDetail::HasOwnStyle(cell, fontIndexes, formatIndexes, rotations) &&
                                   static_cast<size_t>(cell.style) < m_book->formats.size()
                               ? m_book->formats[static_cast<size_t>(cell.style)]
                               : nullptr;
      const lxw_row_t row = static_cast<lxw_row_t>(r);
      const lxw_col_t col = static_cast<lxw_col_t>(c);
      if (!text) {
        // Non-finite values have no form in the file.
        const double value = cell.kind == excelCell::number && std::isfinite(cell.numberValue) ? cell.numberValue : 0;
        Check(worksheet_write_number(sheet, row, col, value, format));
        continue;
      }
      const Superscript* run = nullptr;
      while (nextSuperscript < superscripts.size() && superscripts[nextSuperscript].row <= r) {
        const Superscript& s = superscripts[nextSuperscript];
        if (s.row == r && s.column == c && s.first <= s.last && s.last < cell.textValue.size()) {
          run = &s;
          ++nextSuperscript;
          break;
        }
        // A record of a later cell of this row waits for it.
        if (s.row == r && s.column > c)
          break;
        ++nextSuperscript;
      }
      if (!run) {
        Check(worksheet_write_string(sheet, row, col, XMLSafe(cell.textValue).c_str(), format));
        continue;
      }
      const std::string before = XMLSafe(cell.textValue.substr(0, run->first));
      const std::string raised = XMLSafe(cell.textValue.substr(run->first, run->last - run->first + 1));
      const std::string after = XMLSafe(cell.textValue.substr(run->last + 1));
      lxw_format* superscript = workbook_add_format(workbook);
      if (!superscript)
        WRT_THROW(notEnoughMemory);
      format_set_font_script(superscript, LXW_FONT_SUPERSCRIPT);
      lxw_rich_string_tuple pieces[3] = {{nullptr, const_cast<char*>(before.c_str())},
                                         {superscript, const_cast<char*>(raised.c_str())},
                                         {nullptr, const_cast<char*>(after.c_str())}};
      lxw_rich_string_tuple* list[4] = {};
      size_t n = 0;
      if (!before.empty())
        list[n++] = &pieces[0];
      if (!raised.empty())
        list[n++] = &pieces[1];
      if (!after.empty())
        list[n++] = &pieces[2];
      if (n < 2 || raised.empty())
        Check(worksheet_write_string(sheet, row, col, XMLSafe(cell.textValue).c_str(), format));
      else
        Check(worksheet_write_rich_string(sheet, row, col, list, format));
    }
  if (hyperlinkRow >= 0) {
    // The link keeps the cell's text as what it shows.
    const size_t r = static_cast<size_t>(hyperlinkRow), c = static_cast<size_t>(hyperlinkColumn - 1);
    const std::string shown = r < rows.size() && c < rows[r].size() && rows[r][c].kind == excelCell::text
                                  ? XMLSafe(rows[r][c].textValue)
                                  : std::string();
    Check(worksheet_write_url_opt(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), hyperlinkTarget.c_str(),
                                  nullptr, shown.empty() ? nullptr : shown.c_str(), nullptr));
  }
}

void OOoCalcHelper::WritePart(const char* name, const std::string& text) {
  zip.OpenFile(name);
  zip.WriteToFile(text);
  zip.CloseFile();
}

bool OOoCalcHelper::CopyLibraryPart(const char* name, const std::string& stored) {
  if (!m_book || !m_book->package)
    WRT_THROW(wrongParam);
  void* package = m_book->package;
  if (unzLocateFile(package, stored.c_str(), 1) != UNZ_OK)
    return false;
  if (unzOpenCurrentFile(package) != UNZ_OK)
    WRT_THROW(fileIO, stored);
  zip.OpenFile(name);
  std::vector<char> chunk(1 << 16);
  int read = 0;
  while ((read = unzReadCurrentFile(package, chunk.data(), static_cast<unsigned>(chunk.size()))) > 0)
    zip.WriteToFile(chunk.data(), static_cast<uint32_t>(read));
  const bool whole = unzCloseCurrentFile(package) == UNZ_OK && read == 0;
  if (!whole)
    WRT_THROW(fileIO, stored);
  zip.CloseFile();
  return true;
}

void OOoCalcHelper::WriteAppProperties() {
  std::string t = OOoCalcHelperDetail::kXMLDeclaration;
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
  const std::string company = EscapeXML(XMLSafe(m_info.Author));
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
  if (sharedStrings <= 0)
    return;
  // The library leaves the table out when every text is empty (it writes
  // such cells blank); the workbook's relationship still needs the part.
  if (!CopyLibraryPart("xl\\sharedStrings.xml", "xl/sharedStrings.xml"))
    WritePart("xl\\sharedStrings.xml", std::string(OOoCalcHelperDetail::kXMLDeclaration) + "<sst xmlns=\"" +
                                           OOoCalcHelperDetail::kMainNamespace +
                                           "\" count=\"0\" uniqueCount=\"0\"/>\n");
}

void OOoCalcHelper::WriteStyles(const std::vector<int32_t>&, const std::vector<int32_t>&, const std::vector<int32_t>&) {
  // The library's style sheet holds the cell formats CollectCellStyles made
  // for the style list. It is written even without styles: the content
  // types and the workbook's relationships always name it.
  if (!CopyLibraryPart("xl\\styles.xml", "xl/styles.xml"))
    WRT_THROW(fileIO, "xl/styles.xml");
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
  t += " <Relationship Id=\"rId1\" "
       "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/hyperlink\" Target=\"" +
       EscapeXML(hyperlinkTarget) + "\" TargetMode=\"External\"/>\n";
  t += "</Relationships>\n";
  WritePart("xl\\worksheets\\_rels\\sheet1.xml.rels", t);
}

bool OOoCalcHelper::PackagePartsComplete(const std::string& file) {
  unzFile zip = unzOpen64(file.c_str());
  if (!zip)
    return false;
  bool complete = true;
  for (int status = unzGoToFirstFile(zip); complete && status == UNZ_OK; status = unzGoToNextFile(zip)) {
    char name[512] = {};
    unz_file_info64 info = {};
    if (unzGetCurrentFileInfo64(zip, &info, name, sizeof(name) - 1, nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.uncompressed_size > (uint64_t(1) << 32) || unzOpenCurrentFile(zip) != UNZ_OK) {
      complete = false;
      break;
    }
    std::string data(static_cast<size_t>(info.uncompressed_size), '\0');
    const int read = data.empty() ? 0 : unzReadCurrentFile(zip, &data[0], static_cast<unsigned>(data.size()));
    complete = unzCloseCurrentFile(zip) == UNZ_OK && read == static_cast<int>(data.size());
    const std::string n(name);
    if (complete &&
        (n.size() > 4 && (n.compare(n.size() - 4, 4, ".xml") == 0 || n.compare(n.size() - 5, 5, ".rels") == 0))) {
      // The root element (after the declaration) must be closed at the end.
      size_t start = data.find('<');
      if (start != std::string::npos && data.compare(start, 2, "<?") == 0)
        start = data.find('<', start + 2);
      size_t end = data.find_last_not_of(" \r\n\t");
      if (start == std::string::npos || end == std::string::npos || data[end] != '>') {
        complete = false;
      } else {
        const size_t nameEnd = data.find_first_of(" \t\r\n/>", start + 1);
        const std::string root = data.substr(start + 1, nameEnd - start - 1);
        const std::string close = "</" + root + ">";
        complete = (data.size() >= close.size() && data.compare(end + 1 - close.size(), close.size(), close) == 0) ||
                   data.compare(end - 1, 2, "/>") == 0;
      }
    }
  }
  unzClose(zip);
  return complete;
}

std::string OOoCalcHelper::MakeCellReference(int column, int row) {
  // Letters count in base 26 without a zero (Z, AA, ..., ZZ, AAA), so a
  // column past ZZ gets three letters rather than characters beyond 'Z'.
  long long c = std::max(1, column);
  std::string out;
  while (c > 0) {
    out.insert(out.begin(), static_cast<char>('A' + (c - 1) % 26));
    c = (c - 1) / 26;
  }
  return out + std::to_string(row <= 0 ? 1 : row);
}

} // namespace WRT
} // namespace Brevanteclor
