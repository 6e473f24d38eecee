// The cell writers of the outputs that take their cells one at a time, in
// reading order, without a cell store: delimiter-separated text (a file's or
// the clipboard's) and the structure preview.
#include "common/StringConversions.h"
#include "engine/NumberRecognition.h"
#include "engine/options/Options.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"

#include <ext/stdio_sync_filebuf.h>

namespace Brevanteclor {
namespace WRT {

std::ostream& PDF2Spreadsheet::GetDSVStream() { return m_dsvFile ? *m_dsvFile : m_dsvMemory; }

void PDF2Spreadsheet::SetDSVFile(FILE* file) {
  m_dsvFile.reset();
  m_dsvFileBuffer.reset();
  if (!file)
    return;
  m_dsvFileBuffer.reset(new __gnu_cxx::stdio_sync_filebuf<char>(file));
  m_dsvFile.reset(new std::ostream(m_dsvFileBuffer.get()));
}

void PDF2Spreadsheet::DSVCell(int32_t row, int32_t column, const std::u16string& text, bool lineBreaks) {
  const std::wstring& delimiter = m_options.GetDSVDelimiter();
  std::u16string wideDelimiter;
  for (wchar_t c : delimiter) {
    if (static_cast<uint32_t>(c) > 0xFFFF) {
      const uint32_t v = static_cast<uint32_t>(c) - 0x10000;
      wideDelimiter += static_cast<char16_t>(0xD800 + (v >> 10));
      wideDelimiter += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      wideDelimiter += static_cast<char16_t>(c);
    }
  }
  const bool comma = delimiter == L",";
  const bool hasComma = text.find(u',') != std::u16string::npos;
  // A number's commas are its grouping, which the comma delimiter would split.
  const bool numberWithCommas = comma && hasComma && IsNumber(text, m_options.GetTrailMinusesExcel(), 0, false);
  bool quoted = text.find(u'"') != std::u16string::npos;
  if (lineBreaks && text.find_first_of(u"\r\n") != std::u16string::npos)
    quoted = true;
  // A text holding the delimiter, whichever it is, would otherwise fall
  // apart into two cells.
  if (!numberWithCommas && !wideDelimiter.empty() && text.find(wideDelimiter) != std::u16string::npos)
    quoted = true;
  std::u16string escaped;
  escaped.reserve(text.size() + 2);
  for (char16_t c : text) {
    if ((c == u'\r' || c == u'\n') && !lineBreaks)
      continue;
    if (c == u',' && numberWithCommas)
      continue;
    if (c == u'"')
      escaped += u'"';
    escaped += c;
  }

  std::ostream& out = GetDSVStream();
  if (row == m_lastRow) {
    // Same line: columns count on from the last cell.
  } else {
    if (m_lastRow != 0 && row > m_lastRow)
      for (int32_t k = m_lastRow; k < row; ++k)
        out << '\n' << std::flush;
    m_lastColumn = 1;
  }
  if (column > m_lastColumn) {
    KOB::U8StringSys delimiterBytes;
    KOB::WStrToU8Sys(delimiter, delimiterBytes);
    for (int32_t k = m_lastColumn; k < column; ++k)
      out << delimiterBytes;
  }
  // A lone surrogate has no UTF-8 form: the conversion refuses it, after
  // this cell's line ends and delimiters.
  KOB::U8StringSys bytes;
  KOB::U16ToU8Sys(escaped, bytes);
  if (quoted)
    out << '"';
  out << bytes;
  if (quoted)
    out << '"';
  m_lastRow = row;
  m_lastColumn = column;
}

void PDF2Spreadsheet::PreviewCell(std::vector<std::vector<std::wstring>>& table, int32_t row, int32_t column,
                                  const std::u16string& text) {
  if (table.empty()) {
    table.reserve(100);
    table.emplace_back();
  }
  if (row != m_lastRow) {
    if (m_lastRow != 0) {
      // Rows are reserved a hundred at a time.
      if (table.size() % 100 == 0)
        table.reserve(table.capacity() + 100);
      if (row > m_lastRow)
        table.resize(table.size() + static_cast<size_t>(row - m_lastRow));
    }
    m_lastColumn = 0;
  }
  std::vector<std::wstring>& line = table.back();
  for (int32_t k = m_lastColumn + 1; k < column; ++k)
    line.emplace_back();
  line.push_back(KOB::U16ToWStr(text));
  m_lastRow = row;
  m_lastColumn = column;
}

} // namespace WRT
} // namespace Brevanteclor
