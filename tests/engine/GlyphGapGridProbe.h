/*
 * Forwards a grid's size, scale, marked bounds and stride to the tests through static methods that
 * keep no state of their own. Cell reads and writes both pass the same bounds check, so tests may
 * use any coordinates: a write outside the grid does nothing.
 */
#pragma once
// What the tests read of a glyph gap grid, and the cells they set by hand.
#include "engine/page/GlyphGapGrid.h"

#include <cstdint>

namespace Brevanteclor {
namespace WRT {

class GlyphGapGridProbe {
public:
  static constexpr int64_t maxCells = GlyphGapGrid::maxCells;
  static int32_t GetWidth(const GlyphGapGrid& grid) { return grid.width; }
  static int32_t GetHeight(const GlyphGapGrid& grid) { return grid.height; }
  static int32_t GetScale(const GlyphGapGrid& grid) { return grid.scale; }
  static int32_t GetMinX(const GlyphGapGrid& grid) { return grid.minX; }
  static int32_t GetMaxX(const GlyphGapGrid& grid) { return grid.maxX; }
  static int32_t GetMinY(const GlyphGapGrid& grid) { return grid.minY; }
  static int32_t GetMaxY(const GlyphGapGrid& grid) { return grid.maxY; }
  static int64_t GetStride(const GlyphGapGrid& grid) { return grid.stride; }
  // 0 outside the grid.
  static int32_t GetCell(const GlyphGapGrid& grid, int32_t x, int32_t y) {
    return Inside(grid, x, y) ? grid.At(x, y) : 0;
  }
  static void SetCell(GlyphGapGrid& grid, int32_t x, int32_t y, int32_t value) {
    if (Inside(grid, x, y))
      grid.At(x, y) = value;
  }

private:
  // Admits the five spare columns and rows past the page's size: with a width of 100, x may run
  // from 0 to 104.
  static bool Inside(const GlyphGapGrid& grid, int32_t x, int32_t y) {
    return x >= 0 && y >= 0 && x < grid.width + 5 && y < grid.height + 5;
  }
};

} // namespace WRT
} // namespace Brevanteclor
