// A pattern cell laid over spans: where the cell's axes lie along the
// device's it is laid by runs of columns, and every pixel must be the one a
// lookup of that very pixel gives (the device point's cell place, floored
// and wrapped), for cells stretched by fractional factors, mirrored either
// way, moved by fractions, over spans that start left of, inside and right
// of those before them. A turned cell keeps the lookup per pixel.
#include "pdf/dal/rendering/TileSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using DAL::Rendering::TileSource;

// A cell of distinct pixels: colours and alpha from the place.
std::vector<uint8_t> Cell(uint32_t width, uint32_t height, int colors) {
  std::vector<uint8_t> cell;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x) {
      for (int c = 0; c < colors; ++c)
        cell.push_back(static_cast<uint8_t>(x * 7 + y * 13 + c * 71));
      cell.push_back(static_cast<uint8_t>(x * 3 + y * 5 + 1));
    }
  return cell;
}

// The pixel a lookup of the device pixel (x, y) gives, by the library's
// floor and remainder.
const uint8_t* Expected(const std::vector<uint8_t>& cell, uint32_t width, uint32_t height, int colors,
                        const agg::trans_affine& deviceToCell, int32_t x, int32_t y) {
  double u = x + 0.5, v = y + 0.5;
  deviceToCell.transform(&u, &v);
  double fx = std::fmod(std::floor(u), width), fy = std::fmod(std::floor(v), height);
  if (fx < 0)
    fx += width;
  if (fy < 0)
    fy += height;
  return cell.data() + (static_cast<size_t>(fy) * width + static_cast<size_t>(fx)) * (colors + 1);
}

TEST(TileSource, SpansMatchALookupOfEveryPixel) {
  struct Case {
    double sx, shy, shx, sy, tx, ty;
    uint32_t width, height;
    int colors;
    bool byRuns;
  };
  const Case cases[] = {
      {1, 0, 0, 1, 0, 0, 5, 4, 3, true},                            // device pixels, the cell at the origin
      {1, 0, 0, -1, 0.0048584918, -0.4737014248, 184, 31, 3, true}, // flipped rows, moved by fractions
      {1.0038206286012064, 0, 0, 1.0016241009321278, 92.0048584918, -159.4736880698, 184, 318, 3, true},
      {0.37, 0, 0, 2.9, -3.3, 1.7, 7, 9, 1, true},       // shrunk across, stretched down, gray
      {-1, 0, 0, 1, 0.25, 0, 6, 5, 4, true},             // mirrored columns, CMYK
      {-2.75, 0, 0, -0.5, -1e6, 3e5, 11, 3, 3, true},    // both mirrored, far away
      {0.9, 0.05, -0.05, 0.9, 0.5, 0.5, 9, 8, 3, false}, // turned: one lookup a pixel
  };
  // Spans of one row at a time: right of the start, then reaching left of
  // what came before, then inside it, then beyond it on the right, then
  // far left of all of them, then a staircase of spans a column further
  // left each.
  const int32_t spans[][2] = {{40, 30},  {3, 120},  {50, 1},   {0, 0},   {100, 180},
                              {-700, 9}, {-701, 3}, {-702, 3}, {-703, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sx) + " " + std::to_string(c.sy) + " " + std::to_string(c.width) + "x" +
                 std::to_string(c.height));
    const agg::trans_affine deviceToCell(c.sx, c.shy, c.shx, c.sy, c.tx, c.ty);
    const std::vector<uint8_t> original = Cell(c.width, c.height, c.colors);
    std::vector<uint8_t> cell = original;
    TileSource source(cell, c.width, c.height, c.colors, deviceToCell);
    EXPECT_EQ(source.ByRuns(), c.byRuns);
    size_t compared = 0;
    for (int32_t y : {0, 1, 7, 33, 400}) {
      for (const auto& span : spans) {
        const uint32_t len = static_cast<uint32_t>(span[1]);
        std::vector<uint8_t> colors(len * c.colors + 1, 0xEE), alpha(len + 1, 0xEE);
        source.Generate(span[0], y, len, colors.data(), alpha.data());
        for (uint32_t i = 0; i < len; ++i) {
          const uint8_t* want =
              Expected(original, c.width, c.height, c.colors, deviceToCell, span[0] + static_cast<int32_t>(i), y);
          for (int k = 0; k < c.colors; ++k)
            ASSERT_EQ(colors[i * c.colors + k], want[k]) << "pixel " << span[0] + static_cast<int32_t>(i) << ", " << y;
          ASSERT_EQ(alpha[i], want[c.colors]) << "pixel " << span[0] + static_cast<int32_t>(i) << ", " << y;
          ++compared;
        }
        // Nothing written past the span.
        EXPECT_EQ(colors[len * c.colors], 0xEE);
        EXPECT_EQ(alpha[len], 0xEE);
      }
    }
    EXPECT_EQ(compared, 5u * (30 + 120 + 1 + 180 + 9 + 3 * 3));
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
