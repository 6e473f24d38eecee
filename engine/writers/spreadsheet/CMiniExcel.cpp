#include "engine/writers/spreadsheet/CMiniExcel.h"

#include "engine/File.h"
#include "engine/Raise.h"
#include "engine/tokens/BIFFRecord.h"
#include "engine/tokens/LittleEndianWriter.h"
#include "engine/writers/OutputBeside.h"
#include "engine/writers/spreadsheet/excelBOF.h"
#include "engine/writers/spreadsheet/excelEOF.h"
#include "engine/writers/spreadsheet/excelLABEL.h"
#include "engine/writers/spreadsheet/excelNUMBER.h"

#include <algorithm>
#include <map>

using Brevanteclor::WRT::BIFFRecord;
using Brevanteclor::WRT::File;
using Brevanteclor::WRT::LittleEndianWriter;
using Brevanteclor::WRT::OutputBeside;

namespace {

// Windows-1252's characters 0x80 to 0x9F (0 where the code page has none).
const char16_t kHigh1252[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char ToByte1252(uint32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
    return static_cast<char>(c);
  for (int i = 0; i < 32; ++i)
    if (kHigh1252[i] && kHigh1252[i] == c)
      return static_cast<char>(0x80 + i);
  return '?';
}

// The records' fields through the engine's little-endian writer.
class Records {
public:
  explicit Records(LittleEndianWriter& writer) : m_writer(writer) {}
  void Header(int id, size_t length) { BIFFRecord::WriteHeader(m_writer, id, static_cast<int>(length)); }
  void Byte(int v) { m_writer.WriteByte(v & 0xFF); }
  void Word(int v) { m_writer.WriteUInt16(v & 0xFFFF); }
  void Text(const std::string& s) {
    for (char c : s)
      Byte(static_cast<unsigned char>(c));
  }

private:
  LittleEndianWriter& m_writer;
};

std::string Utf8To1252(const std::string& utf8) {
  std::u16string units;
  for (size_t i = 0; i < utf8.size();) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    uint32_t v = c;
    size_t n = 1;
    if (c >= 0xF0 && i + 3 < utf8.size() + 0) {
      v = ((c & 0x07u) << 18) | ((utf8[i + 1] & 0x3Fu) << 12) | ((utf8[i + 2] & 0x3Fu) << 6) | (utf8[i + 3] & 0x3Fu);
      n = 4;
    } else if (c >= 0xE0 && i + 2 < utf8.size()) {
      v = ((c & 0x0Fu) << 12) | ((utf8[i + 1] & 0x3Fu) << 6) | (utf8[i + 2] & 0x3Fu);
      n = 3;
    } else if (c >= 0xC0 && i + 1 < utf8.size()) {
      v = ((c & 0x1Fu) << 6) | (utf8[i + 1] & 0x3Fu);
      n = 2;
    } else if (c >= 0xA0 && c < 0xC0) {
      // A lone Latin-1 sign: the pound and yen of the currency codes.
      v = c;
    } else if (c >= 0x80) {
      v = '?';
    }
    units += v > 0xFFFF ? u'?' : static_cast<char16_t>(v);
    i += n;
  }
  return CMiniExcel::ToCodePage1252(units);
}

std::string Cut255(const std::string& s) { return s.size() > 255 ? s.substr(0, 255) : s; }

// A number or text cell's record, at the position and with the attribute
// bytes the cell holds.
void WriteCellRecord(LittleEndianWriter& writer, const excelCell& cell) {
  if (cell.kind == excelCell::number) {
    excelNUMBER record(cell.row, cell.column, cell.numberValue);
    record.SetAttributes(cell.attributes);
    record.Write(writer);
  } else {
    excelLABEL record(cell.row, cell.column, CMiniExcel::ToCodePage1252(cell.textValue));
    record.SetAttributes(cell.attributes);
    record.Write(writer);
  }
}

} // namespace

CMiniExcel::CMiniExcel(bool colourAware) : m_colourAware(colourAware) {
  m_formats.push_back("General");
  for (int i = 0; i < 4; ++i)
    m_fonts.push_back(excelFont{"Arial", 200, 0, static_cast<int32_t>(0xFF000000)});
}

std::string CMiniExcel::ToCodePage1252(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
      ++i; // one character, one "?"
    out += ToByte1252(c >= 0xD800 && c <= 0xDFFF ? 0xFFFD : c);
  }
  return out;
}

excelCell& CMiniExcel::GetCell(uint32_t row, uint32_t column) {
  // The grid is bounded by what a sheet of the largest format holds.
  if (row > 1048575 || column > 16383)
    WRT_THROW(outDocCannotFitData, std::to_wstring(row), std::to_wstring(column));
  if (m_rows.size() <= row)
    m_rows.resize(row + 1);
  std::vector<excelCell>& cells = m_rows[row];
  if (cells.size() <= column)
    cells.resize(column + 1);
  return cells[column];
}

excelCell& CMiniExcel::ExistingCell(uint32_t row, uint32_t column) {
  if (row >= m_rows.size() || column >= m_rows[row].size())
    WRT_THROW(wrongParam);
  return m_rows[row][column];
}

void CMiniExcel::SetCellFormat(uint32_t row, uint32_t column, const std::string& format) {
  excelCell& cell = ExistingCell(row, column);
  if (format.empty())
    return;
  for (size_t i = 0; i < m_formats.size(); ++i)
    if (m_formats[i] == format) {
      cell.format = static_cast<int>(i);
      return;
    }
  if (static_cast<int>(m_formats.size()) < maxEntries) {
    m_formats.push_back(format);
    cell.format = static_cast<int>(m_formats.size() - 1);
  }
}

void CMiniExcel::SetCellFont(uint32_t row, uint32_t column, const std::string& name, int height, int attributes,
                             int colour) {
  excelCell& cell = ExistingCell(row, column);
  if (name.empty())
    return;
  for (size_t i = 4; i < m_fonts.size(); ++i) {
    const excelFont& f = m_fonts[i];
    if (f.name == name && f.height == height && f.attributes == attributes && (!m_colourAware || f.colour == colour)) {
      cell.font = static_cast<int>(i);
      return;
    }
  }
  if (static_cast<int>(m_fonts.size()) < maxEntries) {
    m_fonts.push_back(excelFont{name, height, attributes, m_colourAware ? colour : static_cast<int32_t>(0xFF000000)});
    cell.font = static_cast<int>(m_fonts.size() - 1);
  }
}

void CMiniExcel::SetCellRotation(uint32_t row, uint32_t column, const int& angle) {
  ExistingCell(row, column).rotation = angle;
}

void CMiniExcel::SetColumnWidths(int count, const int* widths) {
  if (count <= 0 || !widths)
    return;
  m_widthCount = count;
  m_widths = widths;
}

void CMiniExcel::CheckFits() const {
  for (size_t r = 0; r < m_rows.size(); ++r)
    for (size_t c = 0; c < m_rows[r].size(); ++c)
      if (m_rows[r][c].kind != excelCell::empty && (r > kMaxRow || c > kMaxColumn))
        WRT_THROW(outDocCannotFitData, std::to_wstring(r), std::to_wstring(c));
}

void CMiniExcel::WriteCells(LittleEndianWriter& writer, int kind) {
  for (size_t r = 0; r < m_rows.size(); ++r)
    for (size_t c = 0; c < m_rows[r].size(); ++c) {
      excelCell& cell = m_rows[r][c];
      cell.row = static_cast<uint32_t>(r);
      cell.column = static_cast<uint32_t>(c);
      if (cell.kind != kind)
        continue;
      WriteCellRecord(writer, cell);
    }
}

void CMiniExcel::SaveToExcel21(const std::shared_ptr<File>& file) {
  CheckFits();
  LittleEndianWriter writer(file);
  Records out(writer);
  excelBOF(2, 0x0010).Write(writer);
  out.Header(0x0042, 2); // CODEPAGE: texts are Windows-1252
  out.Word(1252);
  // The numbers first, then the texts, each in row order.
  WriteCells(writer, excelCell::number);
  WriteCells(writer, excelCell::text);
  excelEOF().Write(writer);
}

void CMiniExcel::WriteWorkbook(const std::shared_ptr<File>& file) {
  LittleEndianWriter writer(file);
  Records out(writer);
  excelBOF(2, 0x0010).Write(writer);
  out.Header(0x0042, 2); // CODEPAGE: texts are Windows-1252
  out.Word(1252);
  out.Header(0x000F, 2); // REFMODE A1
  out.Word(1);
  for (size_t i = 0; i < static_cast<size_t>(m_widthCount) && i <= kMaxColumn; ++i) {
    out.Header(0x0024, 4); // COLWIDTH
    out.Byte(static_cast<int>(i));
    out.Byte(static_cast<int>(i));
    out.Word(std::max(0, std::min(m_widths[i], 65535)));
  }
  for (const excelFont& f : m_fonts) {
    const std::string name = Cut255(Utf8To1252(f.name));
    out.Header(0x0031, name.size() + 5);
    out.Word(f.height);
    out.Word(f.attributes);
    out.Byte(static_cast<int>(name.size()));
    out.Text(name);
  }
  for (const std::string& format : m_formats) {
    const std::string text = Cut255(Utf8To1252(format));
    out.Header(0x001E, text.size() + 1);
    out.Byte(static_cast<int>(text.size()));
    out.Text(text);
  }
  out.Header(0x0043, 4); // the default XF
  out.Word(0);
  out.Word(0);
  // One XF per (format, font) pair in use. BIFF2 numbers formats in six bits:
  // a format from index 64 shows as General. A sheet with more styles than
  // the XF table holds gives the rest the default style.
  std::map<int, int> styles;
  for (auto& row : m_rows)
    for (excelCell& cell : row) {
      if (cell.format <= 0 && cell.font <= 3)
        continue;
      const int format = cell.format < 64 ? std::max(0, cell.format) : 0;
      const int key = format * 256 + cell.font;
      auto it = styles.find(key);
      if (it == styles.end()) {
        if (styles.size() >= 8191) {
          cell.style = 0;
          continue;
        }
        it = styles.emplace(key, static_cast<int>(styles.size() + 1)).first;
        out.Header(0x0043, 4);
        out.Byte(cell.font <= 3 ? cell.font : cell.font + 1);
        out.Byte(0);
        out.Byte(format);
        out.Byte(0);
      }
      cell.style = it->second;
    }
  for (size_t r = 0; r < m_rows.size(); ++r) {
    std::vector<excelCell>& cells = m_rows[r];
    if (cells.empty())
      continue;
    int height = 220;
    for (const excelCell& cell : cells)
      if (cell.font > 3 && cell.font < static_cast<int>(m_fonts.size()))
        height = std::max(height, m_fonts[static_cast<size_t>(cell.font)].height);
    if (height != 220) {
      out.Header(0x0008, 13); // ROW
      out.Word(static_cast<int>(r));
      out.Word(0);
      out.Word(static_cast<int>(std::min<size_t>(cells.size(), kMaxColumn + 1)));
      out.Word(std::min(height + 40, 0x7FFF));
      out.Word(0);
      out.Byte(0);
      out.Word(0);
    }
    for (size_t c = 0; c < cells.size(); ++c) {
      excelCell& cell = cells[c];
      cell.row = static_cast<uint32_t>(r);
      cell.column = static_cast<uint32_t>(c);
      if (cell.kind == excelCell::empty)
        continue;
      if (cell.style > 0) {
        out.Header(0x0044, 2); // IXFE
        out.Word(cell.style);
        cell.attributes[0] = static_cast<uint8_t>((cell.attributes[0] & 0xC0) | 63);
      }
      WriteCellRecord(writer, cell);
    }
  }
  out.Header(0x003D, 10); // WINDOW1
  out.Word(480);
  out.Word(12);
  out.Word(11328);
  out.Word(6984);
  out.Word(0);
  out.Header(0x003E, 14); // WINDOW2
  for (int b : {0, 1, 1, 0, 1})
    out.Byte(b);
  out.Word(0);
  out.Word(0);
  out.Byte(1);
  out.Word(0);
  out.Word(0);
  excelEOF().Write(writer);
}

void CMiniExcel::SaveToExcel21File(const std::wstring& path, bool replace) {
  if (path.empty())
    WRT_THROW(wrongParam);
  CheckFits();
  OutputBeside output(path, replace);
  auto file = std::make_shared<File>(output.GetPath(), false, false, true, true);
  WriteWorkbook(file);
  file->Close();
  output.Commit();
}

