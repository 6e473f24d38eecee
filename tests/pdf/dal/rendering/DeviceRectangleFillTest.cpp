// Fills and strokes that are one rectangle along the device axes are painted
// without the rasteriser's cells: every pixel must be the one the rasteriser
// gives the same shape, whatever the rectangle's sense, its fractions of a
// pixel, the matrix's quarter turns, the clip and the page's edges. The
// rasteriser's drawing is that of the same rectangle with one side split in
// two (five sides take the rasteriser's road; the split leaves its cells as
// they are).
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

std::string Fixed6(double v) {
  char text[64];
  std::snprintf(text, sizeof text, "%.6f", v);
  return text;
}

// The rectangle x, y, w, h as re, as four sides, and with its first side
// split (the rasteriser's road), each followed by the painting operator.
struct Shapes {
  std::string re, sides, split;
};

Shapes RectangleShapes(double x, double y, double w, double h, const std::string& paint) {
  const std::string x0 = Fixed6(x), y0 = Fixed6(y), x1 = Fixed6(x + w), y1 = Fixed6(y + h);
  Shapes s;
  s.re = x0 + " " + y0 + " " + Fixed6(w) + " " + Fixed6(h) + " re " + paint;
  s.sides = x0 + " " + y0 + " m " + x1 + " " + y0 + " l " + x1 + " " + y1 + " l " + x0 + " " + y1 + " l h " + paint;
  s.split = x0 + " " + y0 + " m " + Fixed6(x + w / 2) + " " + y0 + " l " + x1 + " " + y0 + " l " + x1 + " " + y1 +
            " l " + x0 + " " + y1 + " l h " + paint;
  return s;
}

std::string PageBytes(const std::string& content, double dpi) {
  std::string path;
  OpenDocument(OnePage(content, "<< /ExtGState << /A << /ca 0.6 /CA 0.6 >> >> >>", {}, 120, 90), path, 0);
  return RenderFile(path, 1, dpi).ToNetpbm();
}

TEST(DeviceRectangleFill, RectanglesArePaintedAsTheRasteriserPaintsThem) {
  const struct {
    const char* name;
    const char* before; // state and clip set before the paint
    double x, y, w, h;
    const char* paint;
  } cases[] = {
      {"thin bar", "0.2 0.04 0 rg", 10.3, 5.1, 0.2, 42.52, "f"},
      {"bar drawn leftwards and down", "0 0 1 rg", 60.37, 70.2, -0.27, -33.3, "f"},
      {"fractions everywhere", "1 0 0 rg", 3.141, 2.718, 57.77, 31.07, "f"},
      {"even-odd", "0.3 g", 7.77, 8.88, 22.2, 11.1, "f*"},
      {"through a soft clip of another rectangle", "0 1 0 rg 20 20 40.5 30.3 re W n", 10.1, 10.1, 70.7, 50.5, "f"},
      {"through a round clip", "0 0 0 rg 50 45 m 80 45 80 85 50 85 c 20 85 20 45 50 45 c W n", 5.5, 5.5, 100.3, 60.6,
       "f"},
      {"beyond every edge of the page", "0.5 0.2 0.9 rg", -20.4, -10.6, 170.2, 130.3, "f"},
      {"partly beyond the left and bottom", "1 0.5 0 rg", -7.3, -3.2, 40.1, 20.9, "f"},
      {"outside the page", "0 g", 130.5, 20.5, 10, 10, "f"},
      {"under a scale", "0.1 0.2 0.3 rg 1.37 0 0 0.71 3.3 4.4 cm", 5.05, 6.06, 30.3, 40.4, "f"},
      {"under a quarter turn", "0.7 0.1 0.1 rg 0 1 -1 0 100 5 cm", 5.25, 10.75, 50.5, 0.3, "f"},
      {"under a half turn", "0.2 0.6 0.1 rg -1 0 0 -1 110 85 cm", 5.25, 10.75, 30.5, 9.3, "f"},
      {"with a constant alpha", "/A gs 0 0 1 rg 20 20 50 30 re f 1 0 0 rg", 30.3, 25.5, 40.4, 30.7, "f"},
      {"no width", "0 g", 30, 30, 0, 20, "f"},
      {"no height", "0 g", 30, 30, 20, 0, "f"},
      {"filled and stroked", "0 0 1 rg 1 0 0 RG 0.3 w", 30.3, 25.5, 40.4, 30.7, "B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Shapes shapes = RectangleShapes(c.x, c.y, c.w, c.h, c.paint);
    for (double dpi : {72.0, 96.0, 150.0}) {
      const std::string split = PageBytes(std::string(c.before) + " " + shapes.split, dpi);
      EXPECT_TRUE(split == PageBytes(std::string(c.before) + " " + shapes.re, dpi)) << "re at " << dpi << " dpi";
      EXPECT_TRUE(split == PageBytes(std::string(c.before) + " " + shapes.sides, dpi))
          << "four sides at " << dpi << " dpi";
    }
  }
}

TEST(DeviceRectangleFill, StrokedLinesAlongTheAxesArePaintedAsTheRasteriserPaintsThem) {
  // A straight line with butt caps strokes to a rectangle; the rasteriser's
  // drawing is that of the same line through a point at its middle (its
  // outline has more sides, the same cells).
  const struct {
    const char* name;
    const char* matrix;
    double x0, y0, x1, y1, width;
  } cases[] = {
      {"horizontal", "", 10.3, 20.45, 90.7, 20.45, 1.4},
      {"vertical, drawn downwards", "", 40.15, 80.3, 40.15, 5.2, 1.3},
      {"one device pixel at 96 dpi", "", 5.5, 50.5, 100.25, 50.5, 0.75},
      {"under a scale", "1.5 0 0 0.5 2 3 cm", 10.3, 20.45, 60.7, 20.45, 2.2},
      {"under a quarter turn", "0 1 -1 0 100 5 cm", 10.3, 20.45, 60.7, 20.45, 0.9},
      {"thinner than the thinnest line drawn", "", 5.5, 30.5, 100.25, 30.5, 0.1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string start = Fixed6(c.x0) + " " + Fixed6(c.y0) + " m ", end = Fixed6(c.x1) + " " + Fixed6(c.y1) + " l S";
    const std::string middle = Fixed6((c.x0 + c.x1) / 2) + " " + Fixed6((c.y0 + c.y1) / 2) + " l ";
    const std::string state = std::string(c.matrix) + " 0 0 1 RG " + Fixed6(c.width) + " w 0 J ";
    for (double dpi : {72.0, 96.0}) {
      EXPECT_TRUE(PageBytes(state + start + middle + end, dpi) == PageBytes(state + start + end, dpi))
          << "at " << dpi << " dpi";
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
