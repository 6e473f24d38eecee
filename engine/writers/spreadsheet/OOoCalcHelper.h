#pragma once
// The package writers of a workbook conversion over the cell store: XLSX
// and ODS, both through the engine's zip writer.
#include "engine/DocInfo.h"
#include "engine/writers/archive/ArchiveZip.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class CMiniExcel;

namespace Brevanteclor {
namespace WRT {

class OOoCalcHelper {
public:
  // One text cell whose characters first to last (inclusive) are raised.
  struct Superscript {
    uint32_t row;
    uint32_t column;
    uint32_t first;
    uint32_t last;
  };

  OOoCalcHelper(const DocInfo& info, CMiniExcel* store) : m_info(info), cells(store) {}
  ~OOoCalcHelper();
  OOoCalcHelper(const OOoCalcHelper&) = delete;
  OOoCalcHelper& operator=(const OOoCalcHelper&) = delete;

  // A new workbook at path, replacing a file there only once it is whole.
  // Three sheets, the cells on the first; a cell format per (number format,
  // font, rotation); column widths; the superscript runs. "WRT::wrongParam"
  // for an empty path (no file); "KOB::wrongFormat" for a text with a
  // misplaced surrogate (the earlier file stays, no new one).
  void WriteToExcel2007(const std::wstring& path);
  // The style list: one (font, format, rotation) per distinct triple of the
  // cells that take part, in the order of first use; each such cell gets its
  // style's index. sharedStrings: the number of text cells.
  void CollectCellStyles(std::vector<int32_t>& fontIndexes, std::vector<int32_t>& formatIndexes,
                         std::vector<int32_t>& rotations, int32_t& sharedStrings);
  // "xl/worksheets/sheet1.xml": the columns, every row and the cells worth
  // writing (and the one link), built in memory and flushed into the entry
  // past 100,000,000 bytes. "WRT::notEnoughResources" when the buffer fails.
  void CreateXLSheet1XLSX(const std::vector<int32_t>& fontIndexes, const std::vector<int32_t>& formatIndexes,
                          const std::vector<int32_t>& rotations);

  // An OpenDocument spreadsheet beside path, moved there on success (an
  // existing path: "WRT::fileCreate" at the end, untouched): a stored
  // "mimetype" first, then the manifest (listing exactly what is written) and
  // the content with one table "Sheet1". Font faces, a cell style per (font,
  // number format), a number style per format code; number cells by kind.
  // "WRT::wrongParam" for an empty path.
  void WriteODS(const std::wstring& path);
  // The style number of a cell with this font and format, adding the style
  // (and the font's face name) when it is new. "WRT::inconsistency" for a
  // font index outside the store's fonts.
  int32_t GetCellStyleNumberAndHandleFonts(int32_t font, int32_t format);
  // The family name of a store font as it is declared: trailing style words
  // removed.
  static std::string FaceName(const std::string& fontName);
  // A number as ODF's office:value: the shortest "C"-locale text that reads
  // back equal; a non-finite value is 0.
  static std::string ODSNumber(double value);

  // The A1 reference of a cell (column from 1; a row of 0 or less is 1):
  // 1 is "A", 27 "AA", 702 "ZZ".
  static std::string MakeCellReference(int column, int row);

private:
  // The package's parts, each one entry of zip, in the order they are
  // written.
  void WriteAppProperties();
  void WriteCoreProperties();
  void WritePackageRelationships();
  void WriteWorkbook();
  void WriteSheet2();
  void WriteSheet3();
  void WriteSharedStrings(int32_t sharedStrings);
  void WriteStyles(const std::vector<int32_t>& fontIndexes, const std::vector<int32_t>& formatIndexes,
                   const std::vector<int32_t>& rotations);
  void WriteContentTypes(int32_t sharedStrings);
  void WriteWorkbookRelationships(int32_t sharedStrings);
  void WriteSheet1Relationships();
  // One entry of zip holding text.
  void WritePart(const char* name, const std::string& text);
  // ODS: the fonts that stand for each store font, the declared faces and
  // the (mapped font, format) pair of each cell style.
  void MapFonts();

  DocInfo m_info;

public:
  CMiniExcel* cells;
  std::vector<Superscript> superscripts;
  // One cell of the first sheet may link to an outside target: its row
  // (from 0; -1: no link) and column (from 1). The conversion sets none.
  int32_t hyperlinkRow = -1;
  int32_t hyperlinkColumn = 1;
  std::string hyperlinkTarget;
  // Every styled cell wraps its text.
  bool wrapText = false;
  ArchiveZip zip;

private:
  std::vector<int32_t> m_fontMap;
  std::vector<std::string> m_faces;
  std::vector<std::pair<int32_t, int32_t>> m_cellStyles;
};

} // namespace WRT
} // namespace Brevanteclor
