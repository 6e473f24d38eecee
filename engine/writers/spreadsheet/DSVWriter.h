#pragma once
// The cell writers of the spreadsheet outputs that take their cells one at a
// time, in reading order, without a cell store: delimiter-separated text (a
// file's or the clipboard's) and the structure preview. Each places a cell at
// its row and column after the last one written.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class DSVWriter {
public:
  // delimiter: never empty, no double quote (the option's setter checks).
  // trailingMinus: "1,234-" still counts as a number when deciding quotes.
  DSVWriter(const std::wstring& delimiter, bool trailingMinus);

  // Appends one cell at (row, column), both from 1: line feeds for the rows
  // skipped since the last cell, delimiters for the columns. A row below the
  // last starts a new field count on the current line; a column not past the
  // last one joins the field written before. The text is quoted when it holds
  // the delimiter, a double quote or a kept line break (lineBreaks; otherwise
  // CR and LF are dropped). With the delimiter "," a number's commas are
  // dropped (1,234 becomes 1234). A text that is no number and starts with
  // "=", "+", "-" or "@" gets a leading "'" so that no suite runs it as a
  // formula. A lone surrogate: "KOB::wrongFormat" from the UTF-8 conversion.
  void Cell(int32_t row, int32_t column, const std::u16string& text, bool lineBreaks);
  // The same placement into a preview table (rows of wide strings, one per
  // column from 1).
  void PreviewCell(std::vector<std::vector<std::wstring>>& table, int32_t row, int32_t column,
                   const std::u16string& text);
  // Forgets the position (a new run).
  void Reset() { m_lastRow = m_lastColumn = 0; }

  // The narrow stream every writer of delimiter-separated text writes to:
  // the output file's while one is set (WriteInto), else the in-memory text.
  std::ostream& GetDSVStream() { return m_file ? *m_file : m_memory; }
  // From now on the cells go to file, written through its own buffer (null:
  // back to memory). The caller keeps the file open while it is set.
  void WriteInto(FILE* file);
  // What went to memory so far.
  std::string MemoryText() const { return m_memory.str(); }

  // Whether a cell text could be taken for a formula by a spreadsheet suite.
  static bool LooksLikeFormula(const std::u16string& text);

private:
  std::u16string m_delimiter;
  std::string m_delimiterUTF8;
  bool m_trailingMinus;
  int32_t m_lastRow = 0;
  int32_t m_lastColumn = 0;
  std::ostringstream m_memory;
  std::unique_ptr<std::streambuf> m_fileBuffer;
  std::unique_ptr<std::ostream> m_file;
};

} // namespace WRT
} // namespace Brevanteclor
