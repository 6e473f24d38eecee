// The span generators of axial and radial shadings: pixel centres mapped
// into gradient space, gradient values in 1/16 units placed between d1 and
// d2 over the 1024 entries of a colour table.
#include "pdf/dal/rendering/GradientRadialPdf.h"
#include "pdf/dal/rendering/GradientSpanSource.h"
#include "pdf/dal/rendering/SpanGradient.h"

#include <agg_array.h>
#include <agg_color_gray.h>
#include <agg_span_gradient.h>
#include <agg_span_interpolator_linear.h>
#include <agg_trans_affine.h>

#include <gtest/gtest.h>

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {
namespace GradientSpanTests {

typedef agg::span_interpolator_linear<agg::trans_affine, 8> Interpolator;
typedef agg::pod_auto_array<agg::gray8, 1024> Table;

// A table whose entry i says i (value i & 255, alpha i >> 8 + 1).
Table Numbered() {
  Table table;
  for (int i = 0; i < 1024; ++i)
    table[i] = agg::gray8(i & 255, (i >> 8) + 1);
  return table;
}

int Number(const agg::gray8& c) { return c.v + 256 * (c.a - 1); }

// The entry of the pixel whose centre lies at (x, y) of gradient space.
template <class GradientF> int EntryAt(GradientF& gradient, double x, double y, double d1, double d2) {
  const Table table = Numbered();
  // Pixel (0, 0) has its centre at (x, y).
  agg::trans_affine transform = agg::trans_affine_translation(x - 0.5, y - 0.5);
  Interpolator interpolator(transform);
  AGG::span_gradient<agg::gray8, Interpolator, GradientF, Table> span(interpolator, gradient, table, d1, d2);
  agg::gray8 out;
  span.generate(&out, 0, 0, 1);
  return Number(out);
}

TEST(GradientSpan, AxialValuesAlongTheAxis) {
  agg::gradient_x axial;
  struct Case {
    double x, d2;
    int entry;
  };
  // A unit axis in a space of 100 to the unit: d2 = 100 (1600 sixteenths).
  // The last case is an axis of 2000 units, whose far end in 32 bits would
  // overflow (3.2e6 sixteenths x 1024) and take the first entry.
  const std::vector<Case> cases = {{-5, 100, 0},          {0.01, 100, 0},        {50, 100, 512},
                                   {99.99, 100, 1023},    {150, 100, 1023},      {100000, 200000, 512},
                                   {199999, 200000, 1023}, {150000, 200000, 768}, {-199999, 200000, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(EntryAt(axial, c.x, 3, 0, c.d2), c.entry) << c.x << " of " << c.d2;
}

TEST(GradientSpan, RadialFieldsAndValues) {
  // Concentric circles of radius 0 and 10 at (5, 5), in a space of 100 to
  // the unit: the start circle passes through the other's centre and is
  // moved off it.
  AGG::gradient_radial_pdf concentric(500, 500, 0, 500, 500, 1000);
  EXPECT_EQ(concentric.r0, -1);
  EXPECT_EQ(concentric.r1, 16000);
  EXPECT_EQ(concentric.x0, 8000);
  EXPECT_EQ(concentric.y0, 8000);
  EXPECT_EQ(concentric.x1, 8000);
  EXPECT_EQ(concentric.y1, 8000);
  // Five units from the centre: radius 500 (8000 sixteenths), entry 512.
  EXPECT_EQ(concentric.calculate(8000 + 8000, 8000, 0), 8000);
  EXPECT_EQ(EntryAt(concentric, 1000, 500, 0, 1000), 512);
  EXPECT_EQ(EntryAt(concentric, 500, 1250, 0, 1000), 768);

  // Circles of radius 1 at (0, 0) and (10, 0): no circle of the family
  // reaches (5, 100), which takes the first entry; points on the axis lie
  // on circles of radius 1.
  AGG::gradient_radial_pdf apart(0, 0, 1, 10, 0, 1);
  EXPECT_EQ(EntryAt(apart, 5, 100, 0, 2), 0);
  EXPECT_EQ(apart.calculate(5 * 16, 16, 0), 16);

  // Circles apart, radius 2 at (0, 0) and 4 at (20, 0): inside the end
  // circle the nearer circle of the family is seen, unless the larger root
  // is asked for.
  AGG::gradient_radial_pdf cone(0, 0, 2, 20, 0, 4);
  const int nearer = cone.calculate(18 * 16, 0, 0);
  cone.larger_root = true;
  const int farther = cone.calculate(18 * 16, 0, 0);
  EXPECT_LT(nearer, farther);
  EXPECT_NEAR(nearer, 16 * 2 * (1 + 16.0 / 22), 1);  // s = 16/22: centre 320/22, radius 2 + 2s
  EXPECT_NEAR(farther, 16 * 2 * (1 + 20.0 / 18), 1); // s = 20/18: centre 400/18, radius 2 + 2s
}

TEST(GradientSpan, PositionsFarOutTakeTheEndsEntries) {
  // A matrix that puts neighbouring pixels 10^9 gradient units apart: the
  // positions are held far out rather than wrapping round in fixed point,
  // so the pixels right of the axis start take the last entry and those
  // left of it the first.
  Table table = Numbered();
  agg::gradient_x axial;
  const agg::trans_affine deviceToGradient(1e9, 0, 0, 1, -10.5e9, 0);
  DAL::Rendering::GradientSpanSource<agg::gray8, agg::gradient_x> source(deviceToGradient, axial, table, 0, 100);
  uint8_t values[20], alpha[20];
  source.Generate(0, 0, 20, values, alpha);
  for (int x = 0; x < 20; ++x)
    EXPECT_EQ(values[x] + 256 * (alpha[x] - 1), x <= 10 ? 0 : 1023) << x;
}

} // namespace GradientSpanTests
} // namespace
} // namespace MUZ
} // namespace Brevanteclor
