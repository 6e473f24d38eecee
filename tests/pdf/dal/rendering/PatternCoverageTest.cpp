// The coverage a tiling pattern's cells are painted through: mask bytes
// from the rasteriser's coverage, and the range of tile indexes from the
// coverage's box (or the clip box when nothing is covered) mapped into
// pattern space.
#include "pdf/dal/rendering/PatternCoverage.h"

#include <agg_path_storage.h>

#include <gtest/gtest.h>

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
  ASSERT_TRUE(coverage.Finish(agg::trans_affine(), 10, 10));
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
    double x0, y0, x1, y1; // the painted box, device pixels
    agg::trans_affine patternToDevice;
    double xStep, yStep;
    double iMin, jMin, iMax, jMax;
    bool covers;
  };
  const Case cases[] = {
      // Pixels 15..36 across (the box's last whole pixel is 36).
      {"x extent 15 to 37", 15, 5, 37, 8, agg::trans_affine(), 10, 10, 1, 0, 4, 1, true},
      {"moved by the matrix", 15, 5, 37, 8, agg::trans_affine_translation(-5, 0), 10, 10, 2, 0, 5, 1, true},
      {"scaled by the matrix", 20, 20, 40, 30, agg::trans_affine_scaling(2), 10, 10, 1, 1, 2, 2, true},
      // Nothing inside the clip: the clip box 0..100 by 0..50 instead.
      {"nothing covered", 200, 200, 220, 220, agg::trans_affine(), 10, 10, 0, 0, 10, 5, false},
      // A negative step lays the same cells from the other side.
      {"negative step", 15, 5, 37, 8, agg::trans_affine(), -10, 10, -4, 0, -1, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatternCoverage coverage;
    coverage.Start(kClip, true);
    agg::path_storage path = Box(c.x0, c.y0, c.x1, c.y1);
    coverage.Add(path);
    EXPECT_EQ(coverage.Finish(c.patternToDevice, c.xStep, c.yStep), c.covers);
    coverage.FillMask(nullptr, 3);
    EXPECT_EQ(coverage.iMin, c.iMin);
    EXPECT_EQ(coverage.jMin, c.jMin);
    EXPECT_EQ(coverage.iMax, c.iMax);
    EXPECT_EQ(coverage.jMax, c.jMax);
    EXPECT_EQ(coverage.Covers(), c.covers);
  }
}

TEST(PatternCoverage, APathWithoutVerticesGivesNoRangeAndAnEmptyMask) {
  PatternCoverage coverage;
  coverage.Start(kClip, true);
  agg::path_storage empty;
  coverage.Add(empty);
  EXPECT_FALSE(coverage.Finish(agg::trans_affine_translation(3, 4), 10, 10));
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
