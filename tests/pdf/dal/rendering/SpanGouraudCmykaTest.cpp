// The CMYK Gouraud span interpolates its five channels exactly as AGG's RGBA
// span interpolates four: the same triangles give the same bytes, channel
// for channel, on every row and from any start, flat and thin triangles and
// spans that start outside the triangle included.
#include "pdf/dal/rendering/SpanGouraudCmyka.h"

#include <agg_color_rgba.h>
#include <agg_span_gouraud_rgba.h>

#include <gtest/gtest.h>

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

struct Corner {
  double x, y;
  int c, m, y_, k;
};

struct Triangle {
  const char* name;
  Corner corners[3];
  double dilation;
};

// Rows of the triangle's span colours, from x0 for len pixels, on rows y0..y1.
std::vector<AGG::cmyka8> Cmyka(const Triangle& t, int x0, unsigned len, int y0, int y1) {
  AGG::span_gouraud_cmyka span;
  AGG::cmyka8 c[3];
  for (int i = 0; i < 3; ++i)
    c[i] = AGG::cmyka8(t.corners[i].c, t.corners[i].m, t.corners[i].y_, t.corners[i].k, 255);
  span.colors(c[0], c[1], c[2]);
  span.triangle(t.corners[0].x, t.corners[0].y, t.corners[1].x, t.corners[1].y, t.corners[2].x, t.corners[2].y,
                t.dilation);
  span.prepare();
  std::vector<AGG::cmyka8> out;
  for (int y = y0; y <= y1; ++y) {
    std::vector<AGG::cmyka8> row(len);
    span.generate(row.data(), x0, y, len);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

// The same through AGG's RGBA span, with the channels chosen by pick.
template <class Pick>
std::vector<agg::rgba8> Rgba(const Triangle& t, int x0, unsigned len, int y0, int y1, Pick pick) {
  agg::span_gouraud_rgba<agg::rgba8> span;
  agg::rgba8 c[3];
  for (int i = 0; i < 3; ++i)
    c[i] = pick(t.corners[i]);
  span.colors(c[0], c[1], c[2]);
  span.triangle(t.corners[0].x, t.corners[0].y, t.corners[1].x, t.corners[1].y, t.corners[2].x, t.corners[2].y,
                t.dilation);
  span.prepare();
  std::vector<agg::rgba8> out;
  for (int y = y0; y <= y1; ++y) {
    std::vector<agg::rgba8> row(len);
    span.generate(row.data(), x0, y, len);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

TEST(SpanGouraudCmyka, InterpolatesAsAggsRgbaSpanDoes) {
  const Triangle triangles[] = {
      {"pure inks", {{5, 5, 255, 0, 0, 0}, {60, 10, 0, 255, 0, 0}, {20, 50, 0, 0, 255, 0}}, 0.0},
      {"clockwise", {{5, 5, 0, 40, 200, 255}, {20, 50, 255, 0, 10, 0}, {60, 10, 30, 255, 0, 128}}, 0.0},
      {"dilated", {{5, 5, 255, 0, 0, 0}, {60, 10, 0, 255, 0, 0}, {20, 50, 0, 0, 255, 0}}, 1.0},
      {"flat bottom", {{30, 4, 255, 0, 0, 0}, {5, 40, 0, 255, 0, 0}, {60, 40, 0, 0, 255, 255}}, 0.0},
      {"flat top", {{5, 8, 0, 0, 0, 255}, {60, 8, 255, 255, 0, 0}, {30, 45, 0, 0, 255, 0}}, 1.0},
      {"thin", {{5, 20, 255, 255, 255, 255}, {60, 20.3, 0, 0, 0, 0}, {32, 20.1, 128, 0, 64, 32}}, 0.0},
      {"collinear", {{5, 5, 255, 0, 0, 0}, {30, 30, 0, 255, 0, 0}, {55, 55, 0, 0, 255, 0}}, 1.0},
  };
  for (const Triangle& t : triangles) {
    SCOPED_TRACE(t.name);
    // From left of the triangle to right of it, on rows above, inside and
    // below it: the extrapolated ends must be held, never wrapped.
    const int x0 = -4;
    const unsigned len = 72;
    const std::vector<AGG::cmyka8> cmyka = Cmyka(t, x0, len, 0, 56);
    const std::vector<agg::rgba8> cmy =
        Rgba(t, x0, len, 0, 56, [](const Corner& c) { return agg::rgba8(c.c, c.m, c.y_, 255); });
    const std::vector<agg::rgba8> k = Rgba(t, x0, len, 0, 56, [](const Corner& c) { return agg::rgba8(c.k, 0, 0, 255); });
    ASSERT_EQ(cmyka.size(), cmy.size());
    size_t differing = 0;
    for (size_t i = 0; i < cmyka.size(); ++i)
      if (cmyka[i].c != cmy[i].r || cmyka[i].m != cmy[i].g || cmyka[i].y != cmy[i].b || cmyka[i].a != cmy[i].a ||
          cmyka[i].k != k[i].r)
        ++differing;
    EXPECT_EQ(differing, 0u);
  }
}

// Inside a triangle of the three pure inks the inks add up to one full ink
// (each pixel a blend of the corners), with no black and opaque alpha.
TEST(SpanGouraudCmyka, PureInkCornersBlendLinearly) {
  const Triangle t = {"pure inks", {{0, 0, 255, 0, 0, 0}, {100, 0, 0, 255, 0, 0}, {0, 100, 0, 0, 255, 0}}, 0.0};
  const std::vector<AGG::cmyka8> rows = Cmyka(t, 0, 100, 0, 99);
  for (int y = 10; y < 90; y += 7)
    for (int x = 5; x + y < 95; x += 9) {
      const AGG::cmyka8& p = rows[static_cast<size_t>(y) * 100 + x];
      EXPECT_NEAR(p.c + p.m + p.y, 255, 3) << x << "," << y;
      EXPECT_EQ(p.k, 0);
      EXPECT_EQ(p.a, 255);
      // Cyan falls along x from its corner, yellow rises along y.
      EXPECT_NEAR(p.m, 255.0 * (x + 0.0) / 100, 6) << x << "," << y;
      EXPECT_NEAR(p.y, 255.0 * (y + 0.0) / 100, 6) << x << "," << y;
    }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
