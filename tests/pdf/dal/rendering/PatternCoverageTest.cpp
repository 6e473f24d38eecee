// The coverage a tiling pattern's cells are painted through: mask bytes
// from the rasteriser's coverage, and the range of tile indexes from the
// box of the pixels the outline's lines reach (or the clip box when no line
// reaches it; nothing when the outline has no command) mapped into pattern
// space.
#include "pdf/dal/rendering/PatternCoverage.h"

#include <agg_path_storage.h>

#include <gtest/gtest.h>

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using DAL::Rendering::PatternCoverage;

agg::path_storage Box(double x0, double y0, double x1, double y1) {
  agg::path_storage path;
  path.move_to(x0, y0);
  path.line_to(x1, y0);
  path.line_to(x1, y1);
  path.line_to(x0, y1);
  path.close_polygon();
  return path;
}

const int32_t kClip[4] = {0, 0, 100, 50};

TEST(PatternCoverage, MaskBytesFollowTheCoverage) {
  PatternCoverage coverage;
  coverage.Start(kClip, true);
  // Pixel column 20 wholly covered, column 21 half covered, 22 not at all.
  agg::path_storage path = Box(10, 10, 21.5, 20);
  coverage.Add(path);
  ASSERT_TRUE(coverage.Finish());
  coverage.FillMask(nullptr, 3);
  ASSERT_TRUE(coverage.Covers());
  EXPECT_EQ(coverage.At(20, 15), 255);
  EXPECT_EQ(coverage.At(21, 15), 127); // coverage 128
  EXPECT_EQ(coverage.At(22, 15), 0);
  EXPECT_EQ(coverage.At(5, 15), 0);
  // The same bytes as spans, 0 either side of the box.
  uint8_t alpha[30];
  coverage.Generate(0, 15, 30, nullptr, alpha);
  EXPECT_EQ(alpha[9], 0);
  EXPECT_EQ(alpha[10], 255);
  EXPECT_EQ(alpha[21], 127);
  EXPECT_EQ(alpha[29], 0);
  // Released, it lets everything through.
  coverage.Release();
  EXPECT_EQ(coverage.At(5, 15), 255);
  coverage.Generate(0, 15, 30, nullptr, alpha);
  EXPECT_EQ(alpha[0], 255);
}

TEST(PatternCoverage, TileRangeFromTheBoxInPatternSpace) {
  struct Case {
    const char* what;
    agg::path_storage path; // device pixels
    agg::trans_affine patternToDevice;
    double xStep, yStep;
    double iMin, jMin, iMax, jMax;
    bool covers;
  };
  agg::path_storage moves;
  moves.move_to(20, 20);
  moves.move_to(30, 30);
  const Case cases[] = {
      // Pixels 15..36 across (the box's last whole pixel is 36).
      {"x extent 15 to 37", Box(15, 5, 37, 8), agg::trans_affine(), 10, 10, 1, 0, 4, 1, true},
      {"moved by the matrix", Box(15, 5, 37, 8), agg::trans_affine_translation(-5, 0), 10, 10, 2, 0, 5, 1, true},
      {"scaled by the matrix", Box(20, 20, 40, 30), agg::trans_affine_scaling(2), 10, 10, 1, 1, 2, 2, true},
      // Coverage in pixel columns and rows 0 to 25 under steps of 10.
      {"pixels 0 to 25", Box(0, 0, 25.5, 25.5), agg::trans_affine(), 10, 10, 0, 0, 3, 3, true},
      // No line inside the clip: the clip box 0..100 by 0..50 instead.
      {"nothing covered", Box(200, 200, 220, 220), agg::trans_affine(), 10, 10, 0, 0, 10, 5, false},
      {"moves only", moves, agg::trans_affine(), 10, 10, 0, 0, 10, 5, false},
      // A negative step lays the same cells from the other side.
      {"negative step", Box(15, 5, 37, 8), agg::trans_affine(), -10, 10, -4, 0, -1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternCoverage coverage;
    coverage.Start(kClip, true);
    agg::path_storage path = c.path;
    coverage.Add(path);
    coverage.TileRange(c.patternToDevice, c.xStep, c.yStep);
    EXPECT_EQ(coverage.Finish(), c.covers);
    coverage.FillMask(nullptr, 3);
    EXPECT_EQ(coverage.iMin, c.iMin);
    EXPECT_EQ(coverage.jMin, c.jMin);
    EXPECT_EQ(coverage.iMax, c.iMax);
    EXPECT_EQ(coverage.jMax, c.jMax);
    EXPECT_EQ(coverage.Covers(), c.covers);
  }
}

TEST(PatternCoverage, OutlinesOfOnePaintAddUp) {
  // A stroke's round dots and its line are outlines of one area: the range
  // and the mask hold them all.
  PatternCoverage coverage;
  coverage.Start(kClip, false);
  ASSERT_TRUE(coverage.Collecting());
  agg::path_storage left = Box(2, 2, 8, 8), right = Box(52, 32, 58, 38);
  coverage.Add(left);
  coverage.TileRange(agg::trans_affine(), 10, 10);
  EXPECT_EQ(coverage.iMax, 1);
  coverage.Add(right);
  coverage.TileRange(agg::trans_affine(), 10, 10);
  EXPECT_EQ(coverage.iMin, 0);
  EXPECT_EQ(coverage.jMin, 0);
  EXPECT_EQ(coverage.iMax, 6);
  EXPECT_EQ(coverage.jMax, 4);
  ASSERT_TRUE(coverage.Finish());
  EXPECT_FALSE(coverage.Collecting());
  coverage.FillMask(nullptr, 3);
  EXPECT_EQ(coverage.At(5, 5), 255);
  EXPECT_EQ(coverage.At(55, 35), 255);
  EXPECT_EQ(coverage.At(30, 20), 0);
  // The spans of both, as the rasteriser gives them: rows 2..7 and 32..37,
  // each of one run of six full covers.
  std::vector<int> rows;
  coverage.Sweep([&](int32_t x, int32_t y, uint32_t len, const uint8_t* covers) {
    rows.push_back(y);
    EXPECT_EQ(len, 6u);
    EXPECT_EQ(x, y < 20 ? 2 : 52);
    for (uint32_t i = 0; i < len; ++i)
      EXPECT_EQ(covers[i], 255);
  });
  EXPECT_EQ(rows, (std::vector<int>{2, 3, 4, 5, 6, 7, 32, 33, 34, 35, 36, 37}));
}

TEST(PatternCoverage, EvenOddLeavesTheHoleOutOfTheMask) {
  PatternCoverage coverage;
  coverage.Start(kClip, false);
  agg::path_storage path = Box(10, 10, 40, 40);
  agg::path_storage hole = Box(20, 20, 30, 30);
  path.concat_path(hole);
  coverage.Add(path);
  ASSERT_TRUE(coverage.Finish());
  coverage.FillMask(nullptr, 3);
  EXPECT_EQ(coverage.At(15, 15), 255);
  EXPECT_EQ(coverage.At(25, 25), 0);
}

TEST(PatternCoverage, APathWithoutVerticesGivesNoRangeAndAnEmptyMask) {
  PatternCoverage coverage;
  coverage.Start(kClip, true);
  agg::path_storage empty;
  coverage.Add(empty);
  coverage.TileRange(agg::trans_affine_translation(3, 4), 10, 10);
  EXPECT_FALSE(coverage.Finish());
  coverage.FillMask(nullptr, 3);
  EXPECT_EQ(coverage.iMin, 0);
  EXPECT_EQ(coverage.jMin, 0);
  EXPECT_EQ(coverage.iMax, 0);
  EXPECT_EQ(coverage.jMax, 0);
  EXPECT_FALSE(coverage.Covers());
  EXPECT_EQ(coverage.At(10, 10), 0);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
