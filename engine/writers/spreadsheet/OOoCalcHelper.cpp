#include "engine/writers/spreadsheet/OOoCalcHelper.h"

#include "common/StringConversions.h"
#include "engine/Raise.h"
#include "engine/writers/OutputBeside.h"
#include "engine/writers/document/MarkupText.h"
#include "engine/writers/spreadsheet/CMiniExcel.h"
#include "engine/writers/spreadsheet/DSVWriter.h"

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
  static const std::pair<const char*, const char*> kSigns[] = {{"$", "[$$-809]"},
                                                               {"\xC2\xA3", "[$\xC2\xA3-809]"},
                                                               {"\xC2\xA5", "[$\xC2\xA5-809]"},
                                                               {"\xE2\x82\xAC", "[$\xE2\x82\xAC-2]"}};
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

void OOoCalcHelper::WriteToExcel2007(const std::wstring& path) {
  if (path.empty() || !m_cells)
    WRT_THROW(wrongParam);
  const auto& rows = m_cells->GetRows();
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
  OutputBeside output(path, true);
  const std::string file = KOB::WStrToU8Sys(output.GetPath());
  std::string author = XMLSafe(m_info.Author);
  lxw_workbook_options options = {};
  options.constant_memory = LXW_FALSE;
  options.use_zip64 = LXW_FALSE;
  using OOoCalcHelperDetail::Check;
  // Declared before the workbook, so that the close of an abandoned one is
  // still heard.
  OOoCalcHelperDetail::LibraryMessages messages;
  OOoCalcHelperDetail::WorkbookGuard guard;
  guard.book = workbook_new_opt(file.c_str(), &options);
  if (!guard.book)
    WRT_THROW(notEnoughMemory);
  lxw_workbook* book = guard.book;
  lxw_doc_properties properties = {};
  properties.author = const_cast<char*>(author.c_str());
  Check(workbook_set_properties(book, &properties));
  lxw_worksheet* sheet = workbook_add_worksheet(book, "Sheet1");
  if (!sheet || !workbook_add_worksheet(book, "Sheet2") || !workbook_add_worksheet(book, "Sheet3"))
    WRT_THROW(notEnoughMemory);

  const auto& widths = m_cells->GetColumnWidths();
  for (size_t c = 0; c < widths.size() && c < LXW_COL_MAX; ++c) {
    const double w = std::max(3, std::min(255, widths[c] / 256));
    Check(worksheet_set_column(sheet, static_cast<lxw_col_t>(c), static_cast<lxw_col_t>(c), w, nullptr));
  }

  const auto& fonts = m_cells->GetFonts();
  const auto& codes = m_cells->GetFormats();
  std::map<std::tuple<int, int, int>, lxw_format*> formats;
  auto formatOf = [&](const excelCell& cell) -> lxw_format* {
    const auto key = std::make_tuple(cell.format, cell.font, XLSXRotation(cell.rotation));
    auto it = formats.find(key);
    if (it != formats.end())
      return it->second;
    lxw_format* f = workbook_add_format(book);
    if (!f)
      WRT_THROW(notEnoughMemory);
    if (cell.format > 0 && static_cast<size_t>(cell.format) < codes.size())
      format_set_num_format(f, RewriteFormat(codes[static_cast<size_t>(cell.format)]).c_str());
    if (cell.font >= 0 && static_cast<size_t>(cell.font) < fonts.size()) {
      const excelFont& font = fonts[static_cast<size_t>(cell.font)];
      format_set_font_name(f, XMLSafe(std::u16string(font.name.begin(), font.name.end())).c_str());
      format_set_font_size(f, (font.height + 11) / 20);
      if (font.attributes & 1)
        format_set_bold(f);
      if (font.attributes & 2)
        format_set_italic(f);
      const uint32_t colour = static_cast<uint32_t>(font.colour);
      if (colour != 0xFF000000u)
        format_set_font_color(f, colour & 0xFFFFFF);
    }
    if (std::get<2>(key) != 0)
      format_set_rotation(f, static_cast<int16_t>(std::get<2>(key)));
    if (wrapText)
      format_set_text_wrap(f);
    formats.emplace(key, f);
    return f;
  };

  size_t nextSuperscript = 0;
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c) {
      const excelCell& cell = rows[r][c];
      if (cell.kind == excelCell::empty)
        continue;
      lxw_format* format = formatOf(cell);
      const lxw_row_t row = static_cast<lxw_row_t>(r);
      const lxw_col_t col = static_cast<lxw_col_t>(c);
      if (cell.kind == excelCell::number) {
        // Non-finite values have no form in the file.
        Check(worksheet_write_number(sheet, row, col, std::isfinite(cell.numberValue) ? cell.numberValue : 0, format));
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
      lxw_format* superscript = workbook_add_format(book);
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
    if (hyperlinkColumn < 1 || hyperlinkColumn > 16384 || hyperlinkRow > 1048575)
      WRT_THROW(outDocCannotFitData, MakeCellReference(hyperlinkColumn, hyperlinkRow + 1));
    const size_t r = static_cast<size_t>(hyperlinkRow), c = static_cast<size_t>(hyperlinkColumn - 1);
    const std::string shown = r < rows.size() && c < rows[r].size() && rows[r][c].kind == excelCell::text
                                  ? XMLSafe(rows[r][c].textValue)
                                  : std::string();
    Check(worksheet_write_url_opt(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c),
                                  hyperlinkTarget.c_str(), nullptr, shown.empty() ? nullptr : shown.c_str(),
                                  nullptr));
  }
  lxw_workbook* closing = guard.book;
  guard.book = nullptr;
  Check(workbook_close(closing), &messages);
  // The library builds its parts in temporary files without checking those
  // writes: a part cut short (a full disk, a file-size limit) is found here,
  // before the workbook takes the target's place.
  if (!PackagePartsComplete(file))
    WRT_THROW(fileIO, path);
  output.Commit();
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
    if (complete && (n.size() > 4 && (n.compare(n.size() - 4, 4, ".xml") == 0 || n.compare(n.size() - 5, 5, ".rels") == 0))) {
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
