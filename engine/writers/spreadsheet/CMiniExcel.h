#pragma once
// The in-memory store of one worksheet's cells (a number or a text each, with
// a number format, a font and a rotation), its format and font tables and
// column widths; filled by the spreadsheet converter, saved here as an Excel
// 2.1 (BIFF2) workbook or read by the package writers. The store, its cells
// and the records stand beside the engine's namespaces.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/writers/spreadsheet/excelCell.h"

namespace Brevanteclor {
namespace WRT {
class File;
class LittleEndianWriter;
} // namespace WRT
} // namespace Brevanteclor

struct excelFont {
  std::string name;   // UTF-8
  int height = 200;   // twips
  int attributes = 0; // bit 0 bold, 1 italic, 2 underlined, 3 struck out
  int32_t colour = static_cast<int32_t>(0xFF000000);
};

class CMiniExcel {
public:
  // The largest row and column index a BIFF2 worksheet holds.
  static constexpr uint32_t kMaxRow = 65535;
  static constexpr uint32_t kMaxColumn = 255;

  explicit CMiniExcel(bool colourAware);

  // The cell, growing the grid to hold it.
  excelCell& GetCell(uint32_t row, uint32_t column);
  // Each needs the cell to exist ("WRT::wrongParam" otherwise). A full table
  // (maxEntries) leaves the cell's index as it was.
  void SetCellFormat(uint32_t row, uint32_t column, const std::string& format);
  void SetCellFont(uint32_t row, uint32_t column, const std::string& name, int height, int attributes, int colour);
  void SetCellRotation(uint32_t row, uint32_t column, const int& angle);
  // count > 0 replaces the widths (1/256 of the digit zero's width). The array
  // is the caller's, not copied: it must live until the store is saved or read.
  void SetColumnWidths(int count, const int* widths);
  bool IsEmpty() const { return m_rows.empty(); }

  const std::vector<std::vector<excelCell>>& GetRows() const { return m_rows; }
  const std::vector<std::string>& GetFormats() const { return m_formats; }
  const std::vector<excelFont>& GetFonts() const { return m_fonts; }
  std::vector<int> GetColumnWidths() const {
    return m_widths ? std::vector<int>(m_widths, m_widths + m_widthCount) : std::vector<int>();
  }

  // The whole workbook as a new file beside path, moved there on success (an
  // existing path: "WRT::fileCreate", untouched). A cell past row 65,535 or
  // column 255: "WRT::outDocCannotFitData", no file.
  void SaveToExcel21File(const std::wstring& path, bool replace = false);
  // Only the cells into an open file (not closed): the begin record, every
  // number cell, then every text cell, the end record.
  // A cell past row 65,535 or column 255: "WRT::outDocCannotFitData" after
  // the begin record (a closed file: "WRT::operationNotAvailable" first).
  void SaveToExcel21(const std::shared_ptr<Brevanteclor::WRT::File>& file);

  int maxEntries = 255;

private:
  void CheckFits() const;
  // The whole workbook: widths, fonts, formats, styles, rows, windows.
  void WriteWorkbook(const std::shared_ptr<Brevanteclor::WRT::File>& file);
  // Every cell of the kind, each given its position first (all cells are).
  void WriteCells(Brevanteclor::WRT::LittleEndianWriter& writer, int kind);
  excelCell& ExistingCell(uint32_t row, uint32_t column);

  std::vector<std::vector<excelCell>> m_rows;
  bool m_colourAware;
  int m_widthCount = 0;
  const int* m_widths = nullptr;
  std::vector<std::string> m_formats;
  std::vector<excelFont> m_fonts;
};

