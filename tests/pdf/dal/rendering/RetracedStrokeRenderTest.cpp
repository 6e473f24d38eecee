// A curve stroked over itself (a circle traced twice, as plotting tools
// write a closed curve sampled past its period) must look as the curve
// traced once: the layers of its outline are one paint, not two.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// A thin red circle of radius 4 (scaled up by the matrix) sampled as lines,
// laps times round.
std::string CirclePage(double laps) {
  std::string content = "1 0 0 1 100 100 cm 20 0 0 20 0 0 cm 0.04 w 1 J 1 0 0 RG\n";
  const int steps = 180;
  char buffer[64];
  for (int i = 0; i <= static_cast<int>(steps * laps); ++i) {
    const double t = i * 2 * 3.14159265358979323846 / steps;
    std::snprintf(buffer, sizeof buffer, "%.5f %.5f %s\n", 4 * std::cos(t), 4 * std::sin(t), i ? "l" : "m");
    content += buffer;
  }
  return OnePage(content + "S\n", "<< >>", {}, 200, 200);
}

TEST(RetracedStrokeRender, TwiceRoundLooksAsOnceRound) {
  std::string once, twice;
  OpenDocument(CirclePage(1), once, 0);
  OpenDocument(CirclePage(2), twice, 0);
  const std::string dir = WorkDir("retraced");
  for (int dpi : {72, 96}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    WriteImage(RenderFile(once, 1, dpi), dir + "/once.ppm");
    WriteImage(RenderFile(twice, 1, dpi), dir + "/twice.ppm");
    PixelDistance::Image a, b;
    ASSERT_TRUE(PixelDistance::Read(dir + "/once.ppm", a));
    ASSERT_TRUE(PixelDistance::Read(dir + "/twice.ppm", b));
    const PixelDistance::Result figures = PixelDistance::Compare(a, b);
    EXPECT_TRUE(figures.sameSize);
    // (where the laps meet, a pixel or two may round apart)
    EXPECT_LT(figures.InkShare(), 1.0) << "the second lap darkens the edges: " << PixelDistance::ToJson(figures);
  }
}

TEST(RetracedStrokeRender, TwiceRoundIsDrawnAsBothPeersDraw) {
  std::string path;
  OpenDocument(CirclePage(2), path, 0);
  for (int dpi : {72, 96}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
    ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
    EXPECT_TRUE(figures.Right()) << figures.Describe();
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
