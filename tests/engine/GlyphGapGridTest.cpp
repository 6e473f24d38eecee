#include "engine/page/GlyphGapGrid.h"

#include <gtest/gtest.h>

#include <climits>

namespace Brevanteclor {
namespace WRT {
namespace {

TEST(EngineGlyphGapGrid, MarksAndBounds) {
  GlyphGapGrid empty(100, 100);
  empty.DetectGaps(1, false);
  EXPECT_LT(empty.GetMaxY(), empty.GetMinY());
  EXPECT_FALSE(empty.IsGapLeftOf(50, 50));

  GlyphGapGrid grid(100, 100);
  grid.MarkGlyph(false, 90, 20, 20, 2); // past the right edge
  grid.MarkGlyph(false, 10, -1, 3, 2);  // above the top
  EXPECT_EQ(grid.GetMinX(), 100);
  EXPECT_EQ(grid.GetMaxY(), 0);
  grid.MarkGlyph(false, 10, 20, 3, 2);
  EXPECT_EQ(grid.GetMaxX(), 14);
  EXPECT_EQ(grid.GetMaxY(), 23);
  for (int y = 19; y <= 24; ++y)
    for (int x = 9; x <= 15; ++x)
      EXPECT_EQ(grid.GetCell(x, y), (x >= 10 && x <= 14 && y >= 20 && y <= 23) ? 1 : 0) << x << "," << y;
  grid.MarkGlyph(true, 12, 20, 1, 1);
  EXPECT_EQ(grid.GetCell(12, 20), 4);
  EXPECT_EQ(grid.GetCell(14, 22), 4);
  EXPECT_EQ(grid.GetCell(14, 23), 1);
}

TEST(EngineGlyphGapGrid, LookupOnlyFiveCellsBack) {
  GlyphGapGrid grid(100, 100);
  grid.MarkGlyph(false, 10, 10, 50, 50);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      grid.SetCell(x, y, 2);
  EXPECT_FALSE(grid.IsGapLeftOf(4, 20));
  // Columns 4 down to 0 are raised to minX (10), which is a gap now.
  EXPECT_TRUE(grid.IsGapLeftOf(5, 20));
  EXPECT_FALSE(grid.IsGapLeftOf(101, 20));
  grid.SetCell(30, 21, 1);
  EXPECT_FALSE(grid.IsGapLeftOf(31, 20));
  grid.SetCell(30, 21, 0);
  EXPECT_TRUE(grid.IsGapLeftOf(31, 20));
}

// Two columns of text lines six rows apart: the white between them is a gap
// once the run through it crosses more blank bands than asked for.
void TwoColumns(GlyphGapGrid& grid, int lines, int rightX) {
  for (int i = 0; i < lines; ++i) {
    grid.MarkGlyph(false, 10, 10 + 6 * i, 40, 2);
    grid.MarkGlyph(false, rightX, 10 + 6 * i, 40, 2);
  }
}

TEST(EngineGlyphGapGrid, GapsNeedMoreBandsThanAsked) {
  for (int lines : {6, 7}) {
    GlyphGapGrid grid(200, 200);
    TwoColumns(grid, lines, 80);
    grid.DetectGaps(5, false);
    const bool gap = lines - 1 > 5;
    // The blank rows between lines.
    EXPECT_EQ(grid.GetCell(60, 14), gap ? 2 : 3) << lines;
    EXPECT_EQ(grid.GetCell(60, 11), gap ? 2 : 0) << lines;
    EXPECT_EQ(grid.IsGapLeftOf(80, 10), gap) << lines;
    EXPECT_FALSE(grid.IsGapLeftOf(10, 10));
  }
}

TEST(EngineGlyphGapGrid, FarFromTextIsNoGap) {
  // Columns more than 30 cells right of the last glyph count as far: their
  // bands do not make a gap.
  GlyphGapGrid grid(300, 300);
  TwoColumns(grid, 12, 150);
  grid.DetectGaps(5, false);
  EXPECT_EQ(grid.GetCell(70, 11), 2);
  EXPECT_EQ(grid.GetCell(90, 11), 0);
  EXPECT_FALSE(grid.IsGapLeftOf(150, 10));
}

TEST(EngineGlyphGapGrid, SpaceRiversDrain) {
  // A column of spaces between two words on every line is white.
  GlyphGapGrid grid(200, 200);
  for (int i = 0; i < 12; ++i) {
    grid.MarkGlyph(false, 10, 10 + 6 * i, 20, 2);
    grid.MarkGlyph(true, 32, 10 + 6 * i, 6, 2);
    grid.MarkGlyph(false, 41, 10 + 6 * i, 20, 2);
  }
  grid.DetectGaps(5, true);
  EXPECT_EQ(grid.GetCell(36, 11), 2);
  EXPECT_TRUE(grid.IsGapLeftOf(41, 10));
  // Short runs of spaces join the text.
  GlyphGapGrid short_(200, 200);
  short_.MarkGlyph(false, 10, 10, 20, 2);
  short_.MarkGlyph(true, 32, 10, 6, 2);
  short_.MarkGlyph(false, 41, 10, 20, 2);
  short_.DetectGaps(5, false);
  EXPECT_EQ(short_.GetCell(36, 11), 1);
}

TEST(EngineGlyphGapGrid, HugePagesGetCoarserCells) {
  for (int side : {14400, 100000, INT_MAX}) {
    GlyphGapGrid grid(side, side);
    EXPECT_LE((int64_t(grid.GetWidth()) + 5) * (grid.GetHeight() + 5), GlyphGapGrid::maxCells) << side;
    grid.MarkGlyph(false, side / 2, side / 2, 10, 2);
    grid.MarkGlyph(false, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    grid.DetectGaps(15, false);
    EXPECT_FALSE(grid.IsGapLeftOf(side / 2, side / 2));
  }
  GlyphGapGrid negative(-5, -5);
  EXPECT_EQ(negative.GetWidth(), 0);
  negative.MarkGlyph(false, 0, 0, 0, 0);
  negative.DetectGaps(1, true);
  EXPECT_FALSE(negative.IsGapLeftOf(5, 0));
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
