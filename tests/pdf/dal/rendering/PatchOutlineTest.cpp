// The outline of a shading patch as a vertex source: the walk along the
// outer control points, its flattening by Anti-Grain Geometry's curve
// converter, and the corner area.
#include "pdf/dal/rendering/PatchOutline.h"

#include <agg_conv_curve.h>
#include <gtest/gtest.h>

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace PatchOutlineTestDetail {

// A grid whose point (r, c) is at (c * 10 + r, r * 10 + c): every point
// tells where it sits.
void Grid(double points[32]) {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      points[r * 4 + c] = c * 10 + r;
      points[16 + r * 4 + c] = r * 10 + c;
    }
}

TEST(PatchOutline, WalksTheOuterControlPointsOnce) {
  double points[32];
  Grid(points);
  DAL::Rendering::PatchOutline outline;
  outline.attach(points);
  outline.rewind(0);
  const int rows[14] = {0, 0, 0, 0, 1, 2, 3, 3, 3, 3, 2, 1, 0, 0};
  const int columns[14] = {0, 1, 2, 3, 3, 3, 3, 2, 1, 0, 0, 0, 0, 0};
  for (int i = 0; i < 14; ++i) {
    double x = -1, y = -1;
    const unsigned command = outline.vertex(&x, &y);
    EXPECT_EQ(command, i == 0 ? 1u : i == 13 ? 0u : 4u) << i;
    EXPECT_EQ(x, columns[i] * 10 + rows[i]) << i;
    EXPECT_EQ(y, rows[i] * 10 + columns[i]) << i;
  }
  // Past the stop entry the walk answers stop again, at the start, and
  // reads nothing beyond its table.
  for (int extra = 0; extra < 3; ++extra) {
    double x = -1, y = -1;
    EXPECT_EQ(outline.vertex(&x, &y), 0u);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
  }
  // A rewind (any path number) starts again; an attach goes on where it is.
  double x, y;
  outline.rewind(7);
  outline.vertex(&x, &y);
  double other[32];
  for (double& v : other)
    v = 100;
  outline.attach(other);
  EXPECT_EQ(outline.vertex(&x, &y), 4u);
  EXPECT_EQ(x, 100);
  outline.rewind(3);
  EXPECT_EQ(outline.vertex(&x, &y), 1u);
}

TEST(PatchOutline, CornerAreaIsTheCornersQuadrilateral) {
  double points[32] = {0};
  auto corners = [&](double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
    points[0] = x0, points[16] = y0;
    points[3] = x1, points[16 + 3] = y1;
    points[15] = x2, points[16 + 15] = y2;
    points[12] = x3, points[16 + 12] = y3;
  };
  DAL::Rendering::PatchOutline outline;
  outline.attach(points);
  corners(0, 0, 2, 0, 2, 3, 0, 3);
  EXPECT_EQ(outline.corner_area(), 6);
  corners(0, 0, 0, 3, 2, 3, 2, 0);
  EXPECT_EQ(outline.corner_area(), 6);
  // Inner points and edge points other than corners do not count.
  points[5] = 50, points[16 + 6] = -40, points[1] = 9;
  EXPECT_EQ(outline.corner_area(), 6);
  corners(0, 0, 1, 1, 2, 2, 3, 3);
  EXPECT_EQ(outline.corner_area(), 0);
  corners(0, 0, 1, 1, 1, 0, 0, 1);
  EXPECT_EQ(outline.corner_area(), 0);
  EXPECT_EQ(outline.corner_x(4), outline.corner_x(0));
  EXPECT_EQ(outline.corner_y(4), outline.corner_y(0));
}

TEST(PatchOutline, FlattensIntoAClosedRingOfLines) {
  // A straight-sided square patch, control points at thirds: the curves
  // are straight, and the flattened ring runs round the square.
  double points[32];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      points[r * 4 + c] = c * 30;
      points[16 + r * 4 + c] = r * 30;
    }
  DAL::Rendering::PatchOutline outline;
  outline.attach(points);
  agg::conv_curve<DAL::Rendering::PatchOutline> curve(outline);
  curve.rewind(0);
  double x, y, firstX = -1, firstY = -1, lastX = -1, lastY = -1, area = 0;
  unsigned command, count = 0;
  while (!agg::is_stop(command = curve.vertex(&x, &y))) {
    if (count == 0) {
      EXPECT_TRUE(agg::is_move_to(command));
      firstX = x, firstY = y;
    } else {
      EXPECT_TRUE(agg::is_line_to(command));
      area += lastX * y - lastY * x;
    }
    lastX = x, lastY = y;
    ++count;
    ASSERT_LT(count, 10000u);
  }
  EXPECT_GT(count, 4u);
  EXPECT_NEAR(lastX, firstX, 1e-9);
  EXPECT_NEAR(lastY, firstY, 1e-9);
  EXPECT_NEAR(std::fabs(area / 2), 90.0 * 90.0, 1e-6);
}

} // namespace PatchOutlineTestDetail
} // namespace MUZ
} // namespace Brevanteclor
