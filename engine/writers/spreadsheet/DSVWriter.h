#pragma once
// The cell writers of the spreadsheet outputs that take their cells one at a
// time, in reading order, without a cell store: delimiter-separated text (a
// file's or the clipboard's) and the structure preview. Each places a cell at
// its row and column after the last one written.
#include <cstdint>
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
  // formula. Lone surrogates become U+FFFD.
  void Cell(int32_t row, int32_t column, const std::u16string& text, bool lineBreaks);
  // The same placement into a preview table (rows of wide strings, one per
  // column from 1).
  void PreviewCell(std::vector<std::vector<std::wstring>>& table, int32_t row, int32_t column,
                   const std::u16string& text);
  // Forgets the position (a new run).
  void Reset() { m_lastRow = m_lastColumn = 0; }

  // The delimiter-separated output so far: the file takes it whole at the
  // end of the run (it replaces its target only once complete), memory as is.
  const std::string& GetDSVStream() const { return m_text; }
  std::string& GetDSVStream() { return m_text; }

  // The text as UTF-8, each lone surrogate as U+FFFD.
  static void AppendUTF8(std::string& out, const std::u16string& text);
  // Whether a cell text could be taken for a formula by a spreadsheet suite.
  static bool LooksLikeFormula(const std::u16string& text);

private:
  std::u16string m_delimiter;
  std::string m_delimiterUTF8;
  bool m_trailingMinus;
  int32_t m_lastRow = 0;
  int32_t m_lastColumn = 0;
  std::string m_text;
};

} // namespace WRT
} // namespace Brevanteclor
