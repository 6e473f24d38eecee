// An axial shading whose axis lies along x or y of its space must draw as
// the same shading with the other difference of the axis far too small to
// move any sum (1e-200: its square vanishes beside the axis's, its products
// beside a pixel's distance from the start, which the starts a quarter point
// off the pixel centres keep away from zero): an axis that leans off
// upright by next to nothing keeps the resolution of its gradient along its
// length. Coordinates of 0 keep the tiny difference a difference of its own.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

constexpr int kSide = 100;

// 1e-200 as a PDF number, which has no exponent.
std::string Tiny() { return "0." + std::string(199, '0') + "1"; }

std::string Shading(const std::string& coords) {
  return "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [" + coords +
         "] /Extend [true true] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0.2 0] /C1 [0 0.6 1] /N 1 >> >>";
}

// The pixels of a kSide-point page at 72 dpi with the path filled by the
// shading as a pattern: its spans start and end where the path's do.
std::string Pixels(const std::string& shading, const std::string& path) {
  std::string file;
  OpenDocument(OnePage("/Pattern cs /P scn " + path + " f", "<< /Pattern << /P 11 0 R >> >>",
                       {shading, "<< /PatternType 2 /Shading 10 0 R >>"}, kSide, kSide),
               file, 0);
  const std::string image = RenderFile(file, 1, 72).ToNetpbm();
  return image.substr(image.size() - static_cast<size_t>(kSide) * kSide * 3);
}

struct Case {
  const char* name;
  std::string aligned;
  std::string twin;
  // Offset between two pixels that the shading must tell apart, along the
  // axis.
  size_t across;
};

TEST(AxisAlignedShading, PixelsAreThoseOfEachPixelOnItsOwn) {
  const std::vector<Case> cases = {
      {"along x", "10.25 0 90.25 0", "10.25 0 90.25 " + Tiny(), 60 * 3},
      {"along y", "0 10.25 0 90.25", "0 10.25 " + Tiny() + " 90.25", 50 * kSide * 3},
  };
  // Spans of many starts and lengths (a triangle), and of one start with
  // lengths growing, then shrinking (a wedge on a vertical edge).
  const std::vector<std::string> paths = {"0 0 100 100 re", "2 2 m 98 2 l 50 98 l h", "2 2 m 60 50 l 2 98 l h"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      const std::string aligned = Pixels(Shading(c.aligned), path), twin = Pixels(Shading(c.twin), path);
      ASSERT_EQ(aligned.size(), twin.size());
      if (path == paths.front()) {
        // The shading is drawn, and changes along its axis (from row 45,
        // column 20).
        const size_t from = (45 * kSide + 20) * 3;
        EXPECT_NE(aligned.substr(from, 3), aligned.substr(from + c.across, 3));
        EXPECT_NE(aligned.substr(from, 3), "\xff\xff\xff");
      }
      size_t differing = 0;
      for (size_t i = 0; i < aligned.size(); i += 3)
        if (aligned.compare(i, 3, twin, i, 3) != 0 && differing++ < 5)
          ADD_FAILURE() << "pixel " << (i / 3) % kSide << ", " << (i / 3) / kSide;
      EXPECT_EQ(differing, 0u);
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
