/*
 * Places cells one after another by comparing each position with the last one written. Cell
 * decides on quoting from the raw text, builds an escaped copy, then writes the separators and the
 * field; PreviewCell fills a table of wide strings instead. Both move the same last row and
 * column, so runs of the two cannot be mixed, and Reset comes before a new run. Cells are expected
 * in reading order: going back a row does not go back in the output.
 */
#include "engine/writers/spreadsheet/DSVWriter.h"

#include "engine/NumberRecognition.h"

namespace Brevanteclor {
namespace WRT {

DSVWriter::DSVWriter(const std::wstring& delimiter, bool trailingMinus) : m_trailingMinus(trailingMinus) {
  for (wchar_t c : delimiter) {
    if (static_cast<uint32_t>(c) > 0xFFFF) {
      // Cell text is UTF-16, so a delimiter beyond U+FFFF is split the same way to be found in it:
      // U+1F600 gives 0xD83D and 0xDE00.
      const uint32_t v = static_cast<uint32_t>(c) - 0x10000;
      m_delimiter += static_cast<char16_t>(0xD800 + (v >> 10));
      m_delimiter += static_cast<char16_t>(0xDC00 + (v & 0x3FF));
    } else {
      m_delimiter += static_cast<char16_t>(c);
    }
  }
  if (m_delimiter.empty())
    m_delimiter.assign(1, u',');
  AppendUTF8(m_delimiterUTF8, m_delimiter);
}

void DSVWriter::AppendUTF8(std::string& out, const std::u16string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      // A half without its partner becomes the replacement character, which keeps the output valid
      // UTF-8.
      c = 0xFFFD;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
}

bool DSVWriter::LooksLikeFormula(const std::u16string& text) {
  if (text.empty())
    return false;
  const char16_t c = text[0];
  if (c != u'=' && c != u'+' && c != u'-' && c != u'@')
    return false;
  // A trailing minus is allowed here whatever m_trailingMinus holds; a text accepted as a number
  // gets no apostrophe.
  return !IsNumber(text, true, 0, false);
}

void DSVWriter::Cell(int32_t row, int32_t column, const std::u16string& text, bool lineBreaks) {
  const bool comma = m_delimiter == u",";
  const bool hasComma = text.find(u',') != std::u16string::npos;
  // A number's commas are its grouping, which the comma delimiter would split.
  const bool numberWithCommas = comma && hasComma && IsNumber(text, m_trailingMinus, 0, false);
  bool quoted = text.find(u'"') != std::u16string::npos;
  if (lineBreaks && text.find_first_of(u"\r\n") != std::u16string::npos)
    quoted = true;
  if (!numberWithCommas && text.find(m_delimiter) != std::u16string::npos)
    quoted = true;
  std::u16string escaped;
  escaped.reserve(text.size() + 2);
  // The apostrophe lands inside the quotes: with a comma delimiter, =A1,B1 becomes "'=A1,B1".
  if (LooksLikeFormula(text))
    escaped += u'\'';
  for (char16_t c : text) {
    if ((c == u'\r' || c == u'\n') && !lineBreaks)
      continue;
    if (c == u',' && numberWithCommas)
      continue;
    if (c == u'"')
      escaped += u'"';
    escaped += c;
  }

  if (row == m_lastRow) {
    // Same line: columns count on from the last cell.
  } else {
    if (m_lastRow != 0 && row > m_lastRow)
      m_text.append(static_cast<size_t>(row - m_lastRow), '\n');
    // Columns count from 1, so a first cell in column 3 gets two delimiters before it.
    m_lastColumn = 1;
  }
  for (int32_t k = m_lastColumn; k < column; ++k)
    m_text += m_delimiterUTF8;
  if (quoted)
    m_text += '"';
  AppendUTF8(m_text, escaped);
  if (quoted)
    m_text += '"';
  m_lastRow = row;
  m_lastColumn = column;
}

void DSVWriter::PreviewCell(std::vector<std::vector<std::wstring>>& table, int32_t row, int32_t column,
                            const std::u16string& text) {
  if (table.empty()) {
    table.reserve(100);
    table.emplace_back();
  }
  if (row != m_lastRow) {
    if (m_lastRow != 0 && row > m_lastRow)
      table.resize(table.size() + static_cast<size_t>(row - m_lastRow));
    // Zero here, where Cell uses 1: this counts fields filled, not delimiters due, and a first
    // cell in column 3 gets two empty strings before it.
    m_lastColumn = 0;
  }
  // Taken after the resize, which can move the lines.
  std::vector<std::wstring>& line = table.back();
  for (int32_t k = m_lastColumn + 1; k < column; ++k)
    line.emplace_back();
  std::wstring wide;
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    wide += static_cast<wchar_t>(c);
  }
  line.push_back(std::move(wide));
  m_lastRow = row;
  m_lastColumn = column;
}

} // namespace WRT
} // namespace Brevanteclor
