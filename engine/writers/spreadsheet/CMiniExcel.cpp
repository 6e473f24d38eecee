/*
 * Collects cells in a grid that grows on demand and writes them as BIFF2 records. Cells hold
 * indexes into the shared format and font tables, which the setters fill without duplicates.
 * GetCell has to come before a setter for the same cell. WriteWorkbook emits the tables first,
 * then numbers the (format, font) pairs as styles, then writes the rows, because the cell records
 * refer back to those earlier entries by index. SaveToExcel21 writes the bare cells without tables
 * or styles.
 */
#include "engine/writers/spreadsheet/CMiniExcel.h"

#include "engine/File.h"
#include "engine/Raise.h"
#include "engine/tokens/BIFFRecord.h"
#include "engine/tokens/LittleEndianWriter.h"
#include "engine/writers/OutputBeside.h"
#include "engine/writers/spreadsheet/CodePage1252.h"
#include "engine/writers/spreadsheet/excelBOF.h"
#include "engine/writers/spreadsheet/excelEOF.h"

#include <algorithm>

using Brevanteclor::WRT::CodePage1252FromU8;
using Brevanteclor::WRT::File;
using Brevanteclor::WRT::LittleEndianWriter;
using Brevanteclor::WRT::OutputBeside;

namespace {

// The records' fields through the engine's little-endian writer.
class Records {
public:
  explicit Records(LittleEndianWriter& writer) : m_writer(writer) {}
  // length counts the bytes that follow the header; it is worked out by hand at each call and has
  // to match the fields written after it.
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

// BIFF2 stores these lengths in one byte. The cut comes after the conversion to a one-byte code
// page, so it cannot split a character.
std::string Cut255(const std::string& s) { return s.size() > 255 ? s.substr(0, 255) : s; }

} // namespace

CMiniExcel::CMiniExcel(bool colourAware) : m_colourAware(colourAware) {
  // Index 0 of the formats and indexes 0 to 3 of the fonts are the defaults; the rest of the class
  // reads a font above 3 as one set by SetCellFont.
  m_formats.push_back("General");
  for (int i = 0; i < 4; ++i)
    m_fonts.push_back(excelFont{"Arial", 200, 0, static_cast<int32_t>(0xFF000000)});
}

excelCell& CMiniExcel::GetCell(uint32_t row, uint32_t column) {
  // The grid is bounded by what a sheet of the largest format holds.
  if (row > 1048575 || column > 16383)
    WRT_THROW(outDocCannotFitData, std::to_wstring(row), std::to_wstring(column));
  if (m_rows.size() <= row)
    m_rows.resize(row + 1);
  // Widening a row can move its cells, so a reference from an earlier call for the same row may
  // dangle after this one.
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
  // The cell is looked up first, so a missing one is reported even for an empty format.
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
  // The search skips the four defaults: a request for Arial at 200 gets an entry of its own, from
  // index 4 on, and so counts as a set font. Without colour awareness, fonts that differ only in
  // colour share one entry.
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
      // The position is set before the kind is tested, so one pass places the cells of the other
      // kinds too.
      cell.row = static_cast<uint32_t>(r);
      cell.column = static_cast<uint32_t>(c);
      if (cell.kind != kind)
        continue;
      cell.Write(writer);
    }
}

void CMiniExcel::SaveToExcel21(const std::shared_ptr<File>& file) {
  LittleEndianWriter writer(file);
  // A closed file fails at the first record, as any write to it does; only
  // then is the grid checked.
  excelBOF(2, 0x0010).Write(writer);
  CheckFits();
  // The numbers first, then the texts, each in row order.
  WriteCells(writer, excelCell::number);
  WriteCells(writer, excelCell::text);
  excelEOF().Write(writer);
}

void CMiniExcel::WriteWorkbook(const std::shared_ptr<File>& file) {
  LittleEndianWriter writer(file);
  Records out(writer);
  excelBOF(2, 0x0010).Write(writer);
  out.Header(0x000F, 2); // REFMODE A1
  out.Word(1);
  for (size_t i = 0; i < static_cast<size_t>(m_widthCount) && i <= kMaxColumn; ++i) {
    out.Header(0x0024, 4); // COLWIDTH
    // First and last column of the range: each record covers a single column.
    out.Byte(static_cast<int>(i));
    out.Byte(static_cast<int>(i));
    out.Word(std::max(0, std::min(m_widths[i], 65535)));
  }
  for (const excelFont& f : m_fonts) {
    const std::string name = Cut255(CodePage1252FromU8(f.name));
    // Two words, the length byte and the name: 5 + 5 = 10 bytes for Arial.
    out.Header(0x0031, name.size() + 5);
    out.Word(f.height);
    out.Word(f.attributes);
    out.Byte(static_cast<int>(name.size()));
    out.Text(name);
  }
  for (const std::string& format : m_formats) {
    const std::string text = Cut255(CodePage1252FromU8(format));
    out.Header(0x001E, text.size() + 1);
    out.Byte(static_cast<int>(text.size()));
    out.Text(text);
  }
  out.Header(0x0043, 4); // the default XF
  out.Word(0);
  out.Word(0);
  // One XF per (format, font) pair in use, numbered from 1 in the order the
  // pairs are first met; keys[0] stands for the default XF. BIFF2 numbers
  // formats in six bits: a format from index 64 shows as General. A sheet
  // with more styles than the table holds gives the rest the default style.
  std::vector<uint32_t> keys(8192, 0);
  int given = 0;
  for (auto& row : m_rows)
    for (excelCell& cell : row) {
      if (cell.format <= 0 && cell.font <= 3)
        continue;
      const int format = cell.format < 64 ? std::max(0, cell.format) : 0;
      // Format 2 with font 5 gives 2 * 256 + 5 = 517; the pairs stay distinct while font indexes
      // are below 256, which the default maxEntries ensures.
      const uint32_t key = static_cast<uint32_t>(format) * 256 + static_cast<uint32_t>(cell.font);
      int index = 1;
      while (index <= given && keys[static_cast<size_t>(index)] != key)
        ++index;
      if (index > given) {
        if (given + 1 >= static_cast<int>(keys.size())) {
          cell.style = 0;
          continue;
        }
        index = ++given;
        keys[static_cast<size_t>(index)] = key;
        out.Header(0x0043, 4);
        // BIFF leaves font number 4 unused, so the store's fifth font, index 4, is written as 5.
        out.Byte(cell.font <= 3 ? cell.font : cell.font + 1);
        out.Byte(0);
        out.Byte(format);
        out.Byte(0);
      }
      cell.style = index;
    }
  for (size_t r = 0; r < m_rows.size(); ++r) {
    std::vector<excelCell>& cells = m_rows[r];
    if (cells.empty())
      continue;
    // Heights are in twips. A row gets its own record only when a font is taller than 220: a font
    // of 400 gives 440, and the cap keeps the top bit, a flag, clear.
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
        // 63 in the low six bits tells a reader to take the style from the IXFE record just before
        // the cell; the top two bits keep their flags.
        cell.attributes[0] = static_cast<uint8_t>((cell.attributes[0] & 0xC0) | 63);
      }
      cell.Write(writer);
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
  // Closing comes before the commit, so that the file is complete and no longer open when it is
  // moved into place.
  file->Close();
  output.Commit();
}

