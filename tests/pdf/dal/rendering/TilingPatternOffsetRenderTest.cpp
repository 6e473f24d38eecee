// A tiling pattern whose matrix moves it by whole steps draws the same
// pixels however far it moves, left or right, up or down: near the origin,
// a step away, a million steps, and (at 72 dpi, where the device and cell
// coordinates stay whole and halves however large) beyond where whole
// numbers are kept exactly by the cheap remainder (about 2^50), where fmod
// takes over. At other resolutions so far out the coordinates themselves
// lose their fractions, whatever the remainder.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// A 20 x 20 cell, red bottom left and blue top right, moved by (dx, dy)
// steps, filling the page but for a 10-point border.
DAL::Rendering::PageImage Tiled(double dx, double dy, double dpi) {
  char matrix[160];
  std::snprintf(matrix, sizeof matrix, "/Matrix [1 0 0 1 %.1f %.1f]", dx * 20, dy * 20);
  std::string path;
  OpenDocument(OnePage("/Pattern cs /P1 scn 10 10 180 130 re f", "<< /Pattern << /P1 10 0 R >> >>",
                       {PdfBuilder::Stream(std::string("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 "
                                                       "/BBox [0 0 20 20] /XStep 20 /YStep 20 /Resources << >> ") +
                                               matrix,
                                           "1 0 0 rg 0 0 10 10 re f 0 0 1 rg 10 10 10 10 re f")},
                       200, 150),
               path, 0);
  return RenderFile(path, 1, dpi);
}

TEST(TilingPatternOffsetRender, WholeStepsAwayDrawTheSamePixels) {
  for (double dpi : {72.0, 96.0}) {
    SCOPED_TRACE(dpi);
    const DAL::Rendering::PageImage origin = Tiled(0, 0, dpi);
    // The cell's colours show: red and blue at the first cell's centres.
    const size_t stride = origin.GetWidth() * 3;
    const double scale = dpi / 72;
    auto pixel = [&](const DAL::Rendering::PageImage& image, double x, double y) {
      const size_t row = static_cast<size_t>((150 - y) * scale), column = static_cast<size_t>(x * scale);
      const uint8_t* p = image.GetPixels().data() + row * stride + column * 3;
      return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    };
    EXPECT_EQ(pixel(origin, 25, 25), 0xFF0000u);
    EXPECT_EQ(pixel(origin, 35, 35), 0x0000FFu);
    EXPECT_EQ(pixel(origin, 35, 25), 0xFFFFFFu);
    const double steps[][2] = {{1, 0}, {-1, 0}, {0, -1}, {-3, 7}, {1e6, -1e6}, {-2.5e13, 3e13}, {1e14, -1e14}};
    for (const auto& step : steps) {
      if (dpi != 72 && std::fabs(step[0]) > 1e7)
        continue;
      SCOPED_TRACE(std::to_string(step[0]) + ", " + std::to_string(step[1]));
      const DAL::Rendering::PageImage moved = Tiled(step[0], step[1], dpi);
      EXPECT_TRUE(moved.GetPixels() == origin.GetPixels());
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
