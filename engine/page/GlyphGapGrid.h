#pragma once
// An occupancy grid of a page, one cell per point: characters and spaces are
// marked on it, and the vertical white gaps that run down through many text
// lines are found on it. Cells: 0 empty, 1 character, 2 column gap, 3 an empty
// row of the marked area, 4 space (only until DetectGaps).
//
// The cell count is worked out in 64 bits and capped: a page too large for the
// cap gets coarser cells (several points a cell), so a hostile MediaBox costs
// at most the cap. Coordinates given to the grid are always in points.
//
// The cells come from a buffer each thread keeps between its grids: a
// finisher fills a grid per page, and zeroing a whole fresh page of cells for
// each costs more than the marks. A grid going away zeroes only the cells it
// wrote (the marked area and any cell set one by one) before the buffer is
// kept, so a grid always starts from empty cells.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class GlyphGapGrid {
public:
  // The most cells a grid holds.
  static constexpr int64_t maxCells = int64_t(1) << 24;

  // width, height: the page in points (negative counts as 0).
  GlyphGapGrid(int width, int height);
  ~GlyphGapGrid();
  GlyphGapGrid(const GlyphGapGrid&) = delete;
  GlyphGapGrid& operator=(const GlyphGapGrid&) = delete;

  // Marks the box x..x+w+1, y..y+h+1 (one cell of growth each way), 4 for a
  // space and 1 otherwise; a box reaching outside the page is ignored.
  void MarkGlyph(bool isSpace, int x, int y, int w, int h);
  // Classifies the cells once all marks are made: blank rows, rivers of
  // spaces, gap columns running through more than `rows` blank bands and
  // longer than a share of the marked height (a quarter with shortGaps, else a
  // half), and clean-up of gaps that only run beside one text block.
  void DetectGaps(int rows, bool shortGaps);
  // A gap lies within five cells left of (x, y) with no character between.
  bool IsGapLeftOf(int x, int y) const;

  // In cells.
  int GetWidth() const { return m_width; }
  int GetHeight() const { return m_height; }
  // Points a cell is wide and high (1 unless the page is above the cap).
  int GetScale() const { return m_scale; }
  int GetMinX() const { return m_minX; }
  int GetMaxX() const { return m_maxX; }
  int GetMinY() const { return m_minY; }
  int GetMaxY() const { return m_maxY; }
  // In cells; 0 outside the grid.
  uint8_t GetCell(int x, int y) const;
  void SetCell(int x, int y, uint8_t value);
  // The row count the last DetectGaps was given (-1 before).
  int GetLastRowsForGap() const { return m_lastRowsForGap; }

private:
  uint8_t& At(int x, int y) { return m_cells[static_cast<size_t>(y) * m_stride + static_cast<size_t>(x)]; }
  uint8_t At(int x, int y) const { return m_cells[static_cast<size_t>(y) * m_stride + static_cast<size_t>(x)]; }
  bool HasGapThenText(int y, int u, int n, int o) const;
  void CleanUpGaps(const std::vector<uint8_t>& gapRows);
  void ZeroBox(int minX, int maxX, int minY, int maxY);
  // The general passes, for any cell values: each column's state machine
  // read cell by cell where anything can happen. gapRows (one per row of the
  // marked area) gets 1 where a gap cell is written.
  void FindGapColumns(int rows, int minLength, std::vector<uint8_t>& gapRows);
  void DrainSpaceRivers(int rows, int minLength);
  // The same passes for a grid whose rows are each either wholly blank (3) or
  // text without blank cells (0, 1 and 4 before the drain, 0 and 1 after),
  // as marking glyphs leaves it: every column's run changes only where a text
  // row's cell differs from what keeps the run as it is, and all blank rows
  // of a band act alike on every open run.
  void FindGapColumnsByRows(int rows, int minLength, const std::vector<uint8_t>& blank,
                            std::vector<uint8_t>& gapRows);
  void DrainSpaceRiversByRows(int rows, int minLength, const std::vector<uint8_t>& blank);

  int m_pageWidth;
  int m_pageHeight;
  int m_scale = 1;
  int m_width;
  int m_height;
  int m_minX, m_maxX, m_minY, m_maxY;
  // The box of the cells SetCell wrote (empty while min > max).
  int m_setMinX, m_setMaxX, m_setMinY, m_setMaxY;
  size_t m_stride;
  std::vector<uint8_t> m_cells;
  // Per row of cells: a character may have been written into it (marked or
  // set). Until the first DetectGaps a row without the flag holds no
  // character, so the blank-row test need not read it.
  std::vector<uint8_t> m_rowMayHoldCharacter;
  bool m_rowFlagsExact = true;
  int m_lastRowsForGap = -1;
};

} // namespace WRT
} // namespace Brevanteclor
