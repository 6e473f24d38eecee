#pragma once
// An occupancy grid of a page, one cell per point: characters and spaces are
// marked on it, and the vertical white gaps that run down through many text
// lines are found on it. Cells: 0 empty, 1 character, 2 column gap, 3 an empty
// row of the marked area, 4 space (only until DetectGaps).
//
// The cell count is worked out in 64 bits and capped: a page too large for the
// cap gets coarser cells (several points a cell), so a hostile MediaBox costs
// at most the cap. Coordinates given to the grid are always in points.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class GlyphGapGrid {
public:
  // width, height: the page in points (negative counts as 0).
  GlyphGapGrid(int32_t width, int32_t height);
  ~GlyphGapGrid();
  GlyphGapGrid(const GlyphGapGrid&) = delete;
  GlyphGapGrid& operator=(const GlyphGapGrid&) = delete;

  // Marks the box x..x+w+1, y..y+h+1 (one cell of growth each way), 4 for a
  // space and 1 otherwise; a box reaching outside the page is ignored.
  void MarkGlyph(bool isSpace, int32_t x, int32_t y, int32_t w, int32_t h);
  // Classifies the cells once all marks are made: blank rows, rivers of
  // spaces, gap columns running through more than `rows` blank bands and
  // longer than a share of the marked height (a quarter with shortGaps, else a
  // half), and clean-up of gaps that only run beside one text block.
  void DetectGaps(int32_t rows, bool shortGaps);
  // A gap lies within five cells left of (x, y) with no character between.
  bool IsGapLeftOf(int32_t x, int32_t y) const;

private:
  // The tests read and set cells through it.
  friend class GlyphGapGridProbe;

  // The most cells a grid holds.
  static constexpr int64_t maxCells = int64_t(1) << 24;

  int32_t& At(int32_t x, int32_t y) { return cells[static_cast<size_t>(y * stride + x)]; }
  int32_t At(int32_t x, int32_t y) const { return cells[static_cast<size_t>(y * stride + x)]; }
  void FillBlankRows();
  void DrainSpaceRivers(int32_t rows, int32_t d);
  void FindGapColumns(int32_t rows, int32_t d);
  void CleanUpGaps();
  bool HasGapThenText(int32_t y, int32_t u, int32_t n, int32_t o) const;

  // The page in points, and the points a cell is wide and high (1 unless the
  // page is above the cap).
  int32_t pageWidth;
  int32_t pageHeight;
  int32_t scale = 1;
  // In cells.
  int32_t width;
  int32_t height;
  int32_t minX, maxX, minY, maxY;
  int64_t stride;
  std::vector<int32_t> cells;
};

} // namespace WRT
} // namespace Brevanteclor
