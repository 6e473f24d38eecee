#include "engine/page/GlyphGapGrid.h"
#include "tests/engine/GlyphGapGridProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <thread>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

TEST(EngineGlyphGapGrid, MarksAndBounds) {
  GlyphGapGrid empty(100, 100);
  empty.DetectGaps(1, false);
  EXPECT_LT(GlyphGapGridProbe::GetMaxY(empty), GlyphGapGridProbe::GetMinY(empty));
  EXPECT_FALSE(empty.IsGapLeftOf(50, 50));

  // Five spare columns and rows, every cell empty, the bounds crossed.
  GlyphGapGrid fresh(100, 60);
  EXPECT_EQ(GlyphGapGridProbe::GetStride(fresh), 105);
  EXPECT_EQ(GlyphGapGridProbe::GetMinX(fresh), 100);
  EXPECT_EQ(GlyphGapGridProbe::GetMaxX(fresh), 0);
  EXPECT_EQ(GlyphGapGridProbe::GetMinY(fresh), 60);
  EXPECT_EQ(GlyphGapGridProbe::GetMaxY(fresh), 0);
  for (int y = 0; y < 65; ++y)
    for (int x = 0; x < 105; ++x)
      ASSERT_EQ(GlyphGapGridProbe::GetCell(fresh, x, y), 0) << x << "," << y;
  // A box touching the page's far corner grows into the spare cells.
  fresh.MarkGlyph(false, 97, 58, 3, 2);
  EXPECT_EQ(GlyphGapGridProbe::GetMaxX(fresh), 101);
  EXPECT_EQ(GlyphGapGridProbe::GetMaxY(fresh), 61);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(fresh, 101, 61), 1);

  GlyphGapGrid grid(100, 100);
  grid.MarkGlyph(false, 90, 20, 20, 2); // past the right edge
  grid.MarkGlyph(false, 10, -1, 3, 2);  // above the top
  EXPECT_EQ(GlyphGapGridProbe::GetMinX(grid), 100);
  EXPECT_EQ(GlyphGapGridProbe::GetMaxY(grid), 0);
  grid.MarkGlyph(false, 10, 20, 3, 2);
  EXPECT_EQ(GlyphGapGridProbe::GetMaxX(grid), 14);
  EXPECT_EQ(GlyphGapGridProbe::GetMaxY(grid), 23);
  for (int y = 19; y <= 24; ++y)
    for (int x = 9; x <= 15; ++x)
      EXPECT_EQ(GlyphGapGridProbe::GetCell(grid, x, y), (x >= 10 && x <= 14 && y >= 20 && y <= 23) ? 1 : 0)
          << x << "," << y;
  grid.MarkGlyph(true, 12, 20, 1, 1);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(grid, 12, 20), 4);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(grid, 14, 22), 4);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(grid, 14, 23), 1);
}

TEST(EngineGlyphGapGrid, LookupOnlyFiveCellsBack) {
  GlyphGapGrid grid(100, 100);
  grid.MarkGlyph(false, 10, 10, 50, 50);
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      GlyphGapGridProbe::SetCell(grid, x, y, 2);
  EXPECT_FALSE(grid.IsGapLeftOf(4, 20));
  // Columns 4 down to 0 are raised to minX (10), which is a gap now.
  EXPECT_TRUE(grid.IsGapLeftOf(5, 20));
  EXPECT_FALSE(grid.IsGapLeftOf(101, 20));
  GlyphGapGridProbe::SetCell(grid, 30, 21, 1);
  EXPECT_FALSE(grid.IsGapLeftOf(31, 20));
  GlyphGapGridProbe::SetCell(grid, 30, 21, 0);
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
    EXPECT_EQ(GlyphGapGridProbe::GetCell(grid, 60, 14), gap ? 2 : 3) << lines;
    EXPECT_EQ(GlyphGapGridProbe::GetCell(grid, 60, 11), gap ? 2 : 0) << lines;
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
  EXPECT_EQ(GlyphGapGridProbe::GetCell(grid, 70, 11), 2);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(grid, 90, 11), 0);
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
  EXPECT_EQ(GlyphGapGridProbe::GetCell(grid, 36, 11), 2);
  EXPECT_TRUE(grid.IsGapLeftOf(41, 10));
  // Short runs of spaces join the text.
  GlyphGapGrid short_(200, 200);
  short_.MarkGlyph(false, 10, 10, 20, 2);
  short_.MarkGlyph(true, 32, 10, 6, 2);
  short_.MarkGlyph(false, 41, 10, 20, 2);
  short_.DetectGaps(5, false);
  EXPECT_EQ(GlyphGapGridProbe::GetCell(short_, 36, 11), 1);
}

// The gap search read cell by cell, as the rule is written: the grid's own
// passes skip stretches a word at a time and must leave every cell as this
// one does.
class CellByCellGaps {
public:
  explicit CellByCellGaps(const GlyphGapGrid& grid)
      : w(GlyphGapGridProbe::GetWidth(grid) + 5), h(GlyphGapGridProbe::GetHeight(grid) + 5),
        height(GlyphGapGridProbe::GetHeight(grid)), minX(GlyphGapGridProbe::GetMinX(grid)),
        maxX(GlyphGapGridProbe::GetMaxX(grid)), minY(GlyphGapGridProbe::GetMinY(grid)),
        maxY(GlyphGapGridProbe::GetMaxY(grid)), cells(size_t(w) * h) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        At(x, y) = GlyphGapGridProbe::GetCell(grid, x, y);
  }
  uint8_t& At(int x, int y) { return cells[size_t(y) * w + x]; }

  void DetectGaps(int rows, bool shortGaps) {
    if (maxY < minY || maxX < minX)
      return;
    for (int y = minY; y <= maxY; ++y) {
      bool text = false;
      for (int x = minX; x <= maxX; ++x)
        text = text || At(x, y) == 1;
      if (!text)
        for (int x = minX; x <= maxX; ++x)
          At(x, y) = 3;
    }
    const int extent = maxY - minY;
    const int base = extent < (2 * height) / 3 ? extent : height;
    const int minLength = shortGaps ? base / 4 : base / 2;
    Drain(rows, minLength);
    for (int y = minY; y <= maxY; ++y)
      for (int x = minX; x <= maxX; ++x)
        if (At(x, y) == 4)
          At(x, y) = 1;
    Columns(rows, minLength);
    CleanUp();
  }

  void Drain(int rows, int minLength) {
    for (int x = minX; x <= maxX; ++x) {
      bool open = false;
      int start = 0, bands = 0, afterEmpty = 0;
      for (int y = minY; y <= maxY; ++y) {
        const uint8_t v = At(x, y);
        if (!open) {
          if (v != 4)
            continue;
          open = true;
          start = y;
          bands = afterEmpty = 0;
          if (y != maxY)
            continue;
        } else if (v == 3 && At(x, y - 1) != 3) {
          ++bands;
          afterEmpty += At(x, y - 1) == 0;
        }
        if (v != 1 && y != maxY)
          continue;
        if (y - start > minLength && bands > rows && bands - afterEmpty > 2)
          for (int r = start; r <= y; ++r)
            if (At(x, r) != 1 && At(x, r) != 3)
              At(x, r) = 0;
        open = false;
      }
    }
  }

  // For every cell, the nearest character left of or at it before the column
  // pass, or -1.
  std::vector<int> LastCharacters() const {
    std::vector<int> last(cells.size(), -1);
    for (int y = 0; y < h; ++y)
      for (int x = minX, found = -1; x <= maxX; ++x) {
        if (cells[size_t(y) * w + x] == 1)
          found = x;
        last[size_t(y) * w + x] = found;
      }
    return last;
  }

  void Columns(int rows, int minLength) {
    const int maxBandRows = height / 25;
    // Column after column; the far test looks back along the row as it was
    // before any gap of this pass was written.
    const std::vector<int> last = LastCharacters();
    for (int x = minX; x <= maxX; ++x) {
      bool open = false, previousFar = false;
      int start = 0, bands = 0, farBands = 0, bandRows = 0;
      for (int y = minY; y <= maxY; ++y) {
        const uint8_t v = At(x, y);
        bool ends = false;
        if (!open) {
          if (v != 0)
            continue;
          open = true;
          start = y;
          bands = farBands = bandRows = 0;
        } else if (v == 3) {
          if (At(x, y - 1) != 3) {
            ++bands;
            farBands += previousFar;
            bandRows = 0;
          } else if (++bandRows > maxBandRows) {
            ends = true;
          }
        }
        previousFar = int64_t(x) - last[size_t(y) * w + x] > 30;
        if (!ends && v != 1 && y != maxY)
          continue;
        if (y - start > minLength && bands > rows && bands - farBands > 2)
          for (int r = start; r <= y; ++r)
            At(x, r) = 2;
        open = false;
      }
    }
  }

  bool GapThenText(int y, int u, int n, int o) {
    bool gap = false, text = false;
    for (int c = u; c <= n; ++c)
      gap = gap || At(c, y) == 2;
    for (int c = n; c <= o; ++c)
      text = text || At(c, y) == 1;
    return gap && text;
  }

  void CleanUp() {
    for (int y = minY; y <= maxY; ++y) {
      int previous = -1;
      for (int u = minX; u <= maxX;) {
        const uint8_t v = At(u, y);
        if (v != 2 || previous != 1 || u >= maxX) {
          previous = v;
          ++u;
          continue;
        }
        int n = u + 1;
        while (n <= maxX && At(n, y) != 1)
          ++n;
        if (n > maxX) {
          previous = 2;
          ++u;
          continue;
        }
        int o = n;
        while (o + 1 <= maxX && At(o + 1, y) == 1)
          ++o;
        if (o == maxX || o == n) {
          previous = 2;
          ++u;
          continue;
        }
        int end = y;
        for (int r = y + 1; r <= maxY; ++r) {
          bool goOn = true;
          if (o == n + 1) {
            if (At(n, r) == 1 || At(o, r) == 1)
              end = r;
            else
              goOn = false;
          } else {
            for (int c = n; c <= o; ++c) {
              if (At(c, r) == 1) {
                end = r;
              } else if (c > n && c < o) {
                goOn = false;
                break;
              }
            }
          }
          if (!goOn)
            break;
        }
        if (end - y > 1) {
          bool keep = true;
          for (int r = y + 1; r <= end && keep; ++r) {
            bool gap = false;
            for (int c = u; c <= n - 1; ++c)
              gap = gap || At(c, r) == 2;
            keep = gap;
          }
          if (keep) {
            int found = 0;
            for (int r = y - 1; r >= std::max(y - 120, minY) && found < 2; --r)
              found += GapThenText(r, u, n, o);
            if (found < 2) {
              found = 0;
              for (int r = end + 1; r < std::min(y + 120, maxY) && found < 2; ++r)
                found += GapThenText(r, u, n, o);
            }
            keep = found >= 2;
          }
          if (!keep)
            for (int r = y; r <= end; ++r)
              for (int c = u; c <= n; ++c)
                if (At(c, r) == 2)
                  At(c, r) = 1;
        }
        u = o + 1;
        previous = 1;
      }
    }
  }

  int w, h, height, minX, maxX, minY, maxY;
  std::vector<uint8_t> cells;
};

// A generated page of one to three columns of lines with words, spaces (some
// lined up down the page), indents and short last lines; the result tells
// whether a river of spaces was asked for.
bool MarkGeneratedGapPage(std::mt19937& random, GlyphGapGrid& grid, int width, int height) {
  const int columns = 1 + static_cast<int>(random() % 3);
  const int columnWidth = (width - 20) / columns;
  const int pitch = 4 + static_cast<int>(random() % 9);
  const int riverAt = 15 + static_cast<int>(random() % std::max(1, columnWidth - 30));
  const bool river = random() % 2;
  for (int c = 0; c < columns; ++c) {
    const int left = 10 + c * columnWidth, right = left + columnWidth - 12 - static_cast<int>(random() % 20);
    for (int y = 10; y + 3 < height - 10; y += pitch) {
      if (random() % 9 == 0)
        continue; // a missing line
      int x = left + (random() % 7 == 0 ? 8 : 0);
      const int end = random() % 5 == 0 ? left + static_cast<int>(random() % std::max(1, right - left)) : right;
      while (x < end) {
        const int word = 3 + static_cast<int>(random() % 30);
        const int to = std::min(x + word, end);
        grid.MarkGlyph(false, x, y, to - x, 2);
        x = to + 1;
        if (river && x < left + riverAt && left + riverAt < end) {
          grid.MarkGlyph(true, x, y, left + riverAt + 4 - x, 2);
          x = left + riverAt + 7;
        } else if (x < end) {
          const int space = 1 + static_cast<int>(random() % 4);
          grid.MarkGlyph(true, x, y, space, 2);
          x += space + 2;
        }
      }
    }
  }
  return river;
}

// Every cell of the grid against the cell-by-cell rule after both ran; the
// count of gap cells the rule left.
int CompareGapsWithRule(GlyphGapGrid& grid, int rows, bool shortGaps, int page, bool* hadSpaces = nullptr) {
  CellByCellGaps expected(grid);
  if (hadSpaces)
    *hadSpaces = std::count(expected.cells.begin(), expected.cells.end(), 4) > 0;
  expected.DetectGaps(rows, shortGaps);
  grid.DetectGaps(rows, shortGaps);
  int gaps = 0, differing = 0;
  for (int y = 0; y < expected.h; ++y)
    for (int x = 0; x < expected.w; ++x) {
      gaps += expected.At(x, y) == 2;
      if (GlyphGapGridProbe::GetCell(grid, x, y) != expected.At(x, y) && differing++ < 3)
        ADD_FAILURE() << "page " << page << " cell " << x << "," << y << ": "
                      << int(GlyphGapGridProbe::GetCell(grid, x, y)) << " against " << int(expected.At(x, y));
    }
  EXPECT_EQ(differing, 0) << "page " << page;
  return gaps;
}

// Generated pages on widths that are and are not a multiple of eight: every
// cell as the rule read cell by cell leaves it.
TEST(EngineGlyphGapGrid, EveryCellAsTheRuleReadCellByCell) {
  std::mt19937 random(37);
  int pagesWithGaps = 0, pagesWithRivers = 0;
  for (int page = 0; page < 160; ++page) {
    const int width = 120 + static_cast<int>(random() % 500), height = 150 + static_cast<int>(random() % 700);
    GlyphGapGrid grid(width, height);
    const bool river = MarkGeneratedGapPage(random, grid, width, height);
    const int rows = 1 + static_cast<int>(random() % 12);
    const bool shortGaps = random() % 2;
    bool hadSpaces = false;
    pagesWithGaps += CompareGapsWithRule(grid, rows, shortGaps, page, &hadSpaces) > 0;
    pagesWithRivers += river && hadSpaces;
  }
  // The generated pages reach every pass.
  EXPECT_GT(pagesWithGaps, 40);
  EXPECT_GT(pagesWithRivers, 40);
}

// Cells set one by one to any value (gaps, blank cells inside text rows, a
// value no pass knows) before the search: the rule still holds cell by cell,
// also where the set cells sit in the rows the passes would otherwise take
// as wholly blank or wholly text.
TEST(EngineGlyphGapGrid, SetCellsOfAnyValueStillFollowTheRule) {
  std::mt19937 random(41);
  int pagesWithGaps = 0;
  for (int page = 0; page < 60; ++page) {
    const int width = 120 + static_cast<int>(random() % 400), height = 150 + static_cast<int>(random() % 500);
    GlyphGapGrid grid(width, height);
    MarkGeneratedGapPage(random, grid, width, height);
    const int set = 1 + static_cast<int>(random() % 40);
    for (int k = 0; k < set; ++k) {
      const int x = GlyphGapGridProbe::GetMinX(grid) +
                    static_cast<int>(random() % std::max(1, GlyphGapGridProbe::GetMaxX(grid) -
                                                                GlyphGapGridProbe::GetMinX(grid) + 1));
      const int y = GlyphGapGridProbe::GetMinY(grid) +
                    static_cast<int>(random() % std::max(1, GlyphGapGridProbe::GetMaxY(grid) -
                                                                GlyphGapGridProbe::GetMinY(grid) + 1));
      // A whole short stretch, so that some set cells are read as runs.
      const uint8_t value = static_cast<uint8_t>(random() % 7);
      for (int d = 0; d < 1 + static_cast<int>(random() % 6); ++d)
        GlyphGapGridProbe::SetCell(grid, x, y + d, value);
    }
    const int rows = 1 + static_cast<int>(random() % 12);
    pagesWithGaps += CompareGapsWithRule(grid, rows, random() % 2, page) > 0;
  }
  EXPECT_GT(pagesWithGaps, 10);
}

// A generated page whose lines sit at any distance from the left edge (the
// far test counts from the cell left of the page), with lines of spaces alone
// (also as the first marked rows, before any text row), spaces drawn over
// words, glyphs of several heights and boxes of no height; the result tells
// whether a line of spaces alone was drawn.
bool MarkMarginedPage(std::mt19937& random, GlyphGapGrid& grid, int width, int height) {
  const int margin = static_cast<int>(random() % 70);
  const int columns = 1 + static_cast<int>(random() % 3);
  const int columnWidth = std::max(10, (width - margin - 10) / columns);
  const int pitch = 3 + static_cast<int>(random() % 10);
  bool spaceLine = false;
  for (int y = 2 + static_cast<int>(random() % 10); y + 6 < height; y += pitch) {
    const bool spacesOnly = random() % 6 == 0 || (y < 15 && random() % 2);
    spaceLine = spaceLine || spacesOnly;
    for (int c = 0; c < columns; ++c) {
      int x = margin + c * columnWidth + static_cast<int>(random() % 4);
      const int end = x + columnWidth - 8 - static_cast<int>(random() % std::max(1, columnWidth / 2));
      while (x < end) {
        const int word = 2 + static_cast<int>(random() % 25);
        const int to = std::min(x + word, end);
        const int h = random() % 9 == 0 ? static_cast<int>(random() % 5) - 1 : 2;
        grid.MarkGlyph(spacesOnly, x, y, to - x, h);
        if (!spacesOnly && random() % 11 == 0)
          grid.MarkGlyph(true, x + 1, y, std::max(0, to - x - 2), 1);
        x = to + 1 + static_cast<int>(random() % 5);
        if (x < end && random() % 3 == 0) {
          grid.MarkGlyph(true, x, y, 1 + static_cast<int>(random() % 3), 2);
          x += 4;
        }
      }
    }
  }
  return spaceLine;
}

// Such pages: every cell as the rule leaves it, and again when the search
// runs a second time on its own result.
TEST(EngineGlyphGapGrid, SpaceLinesMarginsAndSecondSearchFollowTheRule) {
  std::mt19937 random(53);
  int gapPages = 0, spaceLinePages = 0;
  for (int page = 0; page < 120; ++page) {
    const int width = 100 + static_cast<int>(random() % 450);
    GlyphGapGrid grid(width, 120 + static_cast<int>(random() % 600));
    spaceLinePages += MarkMarginedPage(random, grid, width, GlyphGapGridProbe::GetHeight(grid));
    const int rows = 1 + static_cast<int>(random() % 10);
    const bool shortGaps = random() % 2;
    gapPages += CompareGapsWithRule(grid, rows, shortGaps, page) > 0;
    CompareGapsWithRule(grid, rows, !shortGaps, page);
  }
  EXPECT_GT(gapPages, 20);
  EXPECT_GT(spaceLinePages, 60);
}

// The look-up for a gap left of a glyph read as it is specified, cell by
// cell: the row and each of the five columns raised to the marked area and
// lowered into it, the columns tested against the grid's edges.
bool GapLeftOfByRule(const GlyphGapGrid& grid, int x, int y) {
  if (x > GlyphGapGridProbe::GetWidth(grid) || y > GlyphGapGridProbe::GetHeight(grid) || x <= 4)
    return false;
  const auto clamp = [](int v, int lo, int hi) { return std::min(std::max(v, lo), hi); };
  const int row = clamp(y + 1, GlyphGapGridProbe::GetMinY(grid), GlyphGapGridProbe::GetMaxY(grid));
  if (row < 0 || row >= GlyphGapGridProbe::GetHeight(grid) + 5)
    return false;
  for (int k = 1; k <= 5; ++k) {
    const int column = clamp(x - k, GlyphGapGridProbe::GetMinX(grid), GlyphGapGridProbe::GetMaxX(grid));
    if (column < 0 || column >= GlyphGapGridProbe::GetWidth(grid) + 5)
      return false;
    const uint8_t cell = GlyphGapGridProbe::GetCell(grid, column, row);
    if (cell == 2)
      return true;
    if (cell == 1 || cell == 3)
      return false;
  }
  return false;
}

// Every point of searched pages (also past their edges and beside the marked
// area, where the five columns are raised or lowered into it) answers the
// look-up as the rule reads it.
TEST(EngineGlyphGapGrid, GapLeftOfAsTheRuleReadsIt) {
  std::mt19937 random(61);
  int gapsFound = 0;
  for (int page = 0; page < 40; ++page) {
    const int height = 120 + static_cast<int>(random() % 400);
    const int width = 100 + static_cast<int>(random() % 400);
    GlyphGapGrid grid(width, height);
    (page % 2 ? MarkGeneratedGapPage : MarkMarginedPage)(random, grid, width, height);
    grid.DetectGaps(1 + static_cast<int>(random() % 8), random() % 2);
    for (int y = -2; y <= height + 3; ++y)
      for (int x = -2; x <= width + 3; ++x) {
        const bool rule = GapLeftOfByRule(grid, x, y);
        gapsFound += rule;
        if (grid.IsGapLeftOf(x, y) != rule) {
          ADD_FAILURE() << "page " << page << " at " << x << "," << y;
          return;
        }
      }
  }
  EXPECT_GT(gapsFound, 1000);
}

// Every cell of a grid, as read after its search.
std::vector<uint8_t> AllCells(const GlyphGapGrid& grid) {
  std::vector<uint8_t> cells;
  for (int y = 0; y < GlyphGapGridProbe::GetHeight(grid) + 5; ++y)
    for (int x = 0; x < GlyphGapGridProbe::GetWidth(grid) + 5; ++x)
      cells.push_back(GlyphGapGridProbe::GetCell(grid, x, y));
  return cells;
}

struct GapPage {
  int width, height;
  // Cells set one by one besides the marks, also in the margin of five cells
  // past the page and outside the marked area.
  bool setCells;
};

std::vector<uint8_t> SearchedPage(const GapPage& page, unsigned seed) {
  std::mt19937 random(seed);
  GlyphGapGrid grid(page.width, page.height);
  MarkGeneratedGapPage(random, grid, page.width, page.height);
  if (page.setCells) {
    GlyphGapGridProbe::SetCell(grid, 0, 0, 2);
    GlyphGapGridProbe::SetCell(grid, GlyphGapGridProbe::GetWidth(grid) + 4, GlyphGapGridProbe::GetHeight(grid) + 4, 3);
    GlyphGapGridProbe::SetCell(grid, GlyphGapGridProbe::GetWidth(grid) + 4, 0, 1);
    GlyphGapGridProbe::SetCell(grid, 2, GlyphGapGridProbe::GetHeight(grid) + 2, 6);
  }
  grid.DetectGaps(3, seed % 2);
  return AllCells(grid);
}

// Pages of growing, shrinking and equal sizes searched one after another on
// one thread leave every cell as on a thread that never made a grid before,
// and a grid made after any of them starts empty, also where the one before
// wrote outside its marked area.
TEST(EngineGlyphGapGrid, SuccessiveGridsStartEmpty) {
  const std::vector<GapPage> pages = {
      {612, 792, false}, {612, 792, true},   {300, 400, false}, {842, 1191, true},
      {200, 150, true},  {842, 1191, false}, {1000, 90, true},  {90, 1000, false},
      {612, 792, false}, {4000, 3000, true}, {120, 130, false},
  };
  for (size_t i = 0; i < pages.size(); ++i) {
    const std::vector<uint8_t> reused = SearchedPage(pages[i], static_cast<unsigned>(i));
    std::vector<uint8_t> fresh;
    std::thread([&] { fresh = SearchedPage(pages[i], static_cast<unsigned>(i)); }).join();
    EXPECT_TRUE(reused == fresh) << "page " << i;
    for (const GapPage& next : {pages[i], pages[(i + 1) % pages.size()]}) {
      const GlyphGapGrid empty(next.width, next.height);
      const std::vector<uint8_t> cells = AllCells(empty);
      EXPECT_EQ(std::count(cells.begin(), cells.end(), 0), static_cast<std::ptrdiff_t>(cells.size()))
          << "after page " << i;
    }
  }
}

TEST(EngineGlyphGapGrid, HugePagesGetCoarserCells) {
  for (int side : {14400, 100000, INT_MAX}) {
    GlyphGapGrid grid(side, side);
    EXPECT_LE((int64_t(GlyphGapGridProbe::GetWidth(grid)) + 5) * (GlyphGapGridProbe::GetHeight(grid) + 5),
              GlyphGapGridProbe::maxCells)
        << side;
    grid.MarkGlyph(false, side / 2, side / 2, 10, 2);
    grid.MarkGlyph(false, INT_MAX, INT_MAX, INT_MAX, INT_MAX);
    grid.DetectGaps(15, false);
    EXPECT_FALSE(grid.IsGapLeftOf(side / 2, side / 2));
  }
  GlyphGapGrid negative(-5, -5);
  EXPECT_EQ(GlyphGapGridProbe::GetWidth(negative), 0);
  negative.MarkGlyph(false, 0, 0, 0, 0);
  negative.DetectGaps(1, true);
  EXPECT_FALSE(negative.IsGapLeftOf(5, 0));
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
