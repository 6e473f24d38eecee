#pragma once
// The package writer of a workbook conversion over the cell store: XLSX
// through libxlsxwriter (ODS waits for the engine's zip writer).
#include "engine/DocInfo.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class CMiniExcel;

class OOoCalcHelper {
public:
  // One text cell whose characters first to last (inclusive) are raised.
  struct Superscript {
    uint32_t row;
    uint32_t column;
    uint32_t first;
    uint32_t last;
  };

  OOoCalcHelper(const DocInfo& info, CMiniExcel* cells) : m_info(info), m_cells(cells) {}

  // A new workbook beside path, moved there on success (an existing path:
  // "WRT::fileCreate"). Three sheets, the cells on the first; a cell format per
  // (number format, font, rotation); column widths; the superscript runs.
  // "WRT::outDocCannotFitData" for a cell past the sheet or a text over 32,767
  // characters (no file); "WRT::unknown" with libxlsxwriter's message.
  void WriteToExcel2007(const std::wstring& path);

  // The store's number-format code as the workbook wants it: a leading
  // currency sign becomes a locale-tagged one ("$#,##0" to "[$$-809]#,##0").
  static std::string RewriteFormat(const std::string& code);
  // ECMA's text rotation (0 to 90 up, 91 to 180 down) of a rotation in degrees.
  static int XLSXRotation(int degrees);

  std::vector<Superscript> superscripts;
  bool wrapText = false;

private:
  DocInfo m_info;
  CMiniExcel* m_cells;
};

} // namespace WRT
} // namespace Brevanteclor
