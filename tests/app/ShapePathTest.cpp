// Outlines of fixed shapes: the append rules that keep a path well formed,
// each builder's geometry against the shape it stands for, and the drawing
// path Qt gets.
#include "app/Wrappers/Path.h"

#include <QPainterPath>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace Vyk = Brevanteclor::Vyk;
using Vyk::PathSegment;
using Vyk::PointAUS;

namespace {

// Reduces a path to its segment kinds, so that a test compares structure in one step and a failure
// prints the whole sequence. Coordinates are left out and need checks of their own.
std::vector<int> Kinds(const Vyk::PathAUS& path) {
  std::vector<int> kinds;
  for (const PathSegment& s : path)
    kinds.push_back(s.kind);
  return kinds;
}
const int C = PathSegment::Close, M = PathSegment::MoveTo, L = PathSegment::LineTo, Q = PathSegment::CubicTo;

// Takes the second point as bare numbers, so a computed centre can be passed without building a
// PointAUS.
double Distance(const PointAUS& a, double x, double y) { return std::hypot(a.x - x, a.y - y); }

// The steps build on one path, so their order matters: the segments left by each block are the
// starting state of the next.
TEST(ShapePath, AppendsKeepThePathWellFormed) {
  Vyk::PathAUS path;
  Vyk::Path::Close(path);
  EXPECT_TRUE(path.empty()) << "nothing to close";
  // A line needs a current point, so on an empty path a move to (0, 0) is put in first and one
  // call leaves two segments.
  Vyk::Path::LineTo(path, PointAUS(3, 4));
  EXPECT_EQ(Kinds(path), (std::vector<int>{M, L}));
  EXPECT_EQ(path[0].x, 0);
  EXPECT_EQ(path[0].y, 0);

  Vyk::PathAUS curve;
  // The curve gets the same implied move, which puts it at index 1. Its control points come first
  // and its end point lies in x and y, as for a line.
  Vyk::Path::CubicTo(curve, PointAUS(1, 2), PointAUS(3, 4), PointAUS(5, 6));
  ASSERT_EQ(Kinds(curve), (std::vector<int>{M, Q}));
  EXPECT_EQ(curve[1].c1x, 1);
  EXPECT_EQ(curve[1].c2y, 4);
  EXPECT_EQ(curve[1].x, 5);

  // A move-to replaces the move-to before it; a close drops a dangling one
  // and closes; a close right after a close is left out.
  Vyk::Path::MoveTo(path, PointAUS(7, 7));
  Vyk::Path::MoveTo(path, PointAUS(8, 8));
  EXPECT_EQ(Kinds(path), (std::vector<int>{M, L, M}));
  EXPECT_EQ(path[2].x, 8);
  // The first call removes the move to (8, 8) and closes after the line. The second finds a close
  // at the end and adds nothing.
  Vyk::Path::Close(path);
  Vyk::Path::Close(path);
  EXPECT_EQ(Kinds(path), (std::vector<int>{M, L, C}));
  Vyk::Path::MoveTo(path, PointAUS(9, 9));
  // The check for a repeated close sees the move-to, not the close before it. Once the move is
  // dropped, two closes stand side by side.
  Vyk::Path::Close(path);
  EXPECT_EQ(Kinds(path), (std::vector<int>{M, L, C, C})) << "the move-to goes, the close is appended";
  Vyk::PathAUS lone;
  Vyk::Path::MoveTo(lone, PointAUS(1, 1));
  // Unlike the empty path at the top, this one holds a move when it is closed. The move is dropped
  // and the close still goes in, leaving a path of one close.
  Vyk::Path::Close(lone);
  EXPECT_EQ(Kinds(lone), (std::vector<int>{C}));
  EXPECT_TRUE(Vyk::Path::ToQPainterPath(lone).isEmpty()) << "a lone close draws nothing";
}

TEST(ShapePath, BuildersAppendClosedFiguresAndReplaceADanglingMove) {
  Vyk::PathAUS path;
  Vyk::Path::MoveTo(path, PointAUS(50, 50));
  // The y argument is the bottom edge and the shape grows upwards from it: y 10 with height 10
  // covers 0 to 10.
  Vyk::Path::AddRectangle(path, 0, 10, 20, 10);
  Vyk::Path::AddDiamond(path, 30, 10, 20, 10);
  EXPECT_EQ(Kinds(path), (std::vector<int>{M, L, L, L, C, M, L, L, L, C}));
  EXPECT_EQ(path[0].x, 0) << "the dangling move-to is gone";
  EXPECT_EQ(path[0].y, 10);
  const QRectF box = Vyk::Path::ToQPainterPath(path).boundingRect();
  EXPECT_DOUBLE_EQ(box.left(), 0);
  EXPECT_DOUBLE_EQ(box.right(), 50);
  EXPECT_DOUBLE_EQ(box.top(), 0);
  EXPECT_DOUBLE_EQ(box.bottom(), 10);
}

// Each simple shape fills its box (x 10..10+w, y 100-h..100) as it should.
TEST(ShapePath, ShapesSpanTheirBoxes) {
  struct Case {
    const char* name;
    void (*build)(Vyk::PathAUS&, double, double, double, double);
    double w, h;
    double top; // how far up the shape reaches, as a part of h
    size_t segments;
  } cases[] = {
      {"ellipse", &Vyk::Path::AddEllipse, 60, 40, 1.0, 6},
      {"rectangle", &Vyk::Path::AddRectangle, 60, 40, 1.0, 5},
      {"diamond", &Vyk::Path::AddDiamond, 60, 40, 1.0, 5},
      {"triangle", &Vyk::Path::AddTriangle, 60, 40, 0.8660253882408142, 4},
      {"pentagon", &Vyk::Path::AddPentagon, 60, 40, 1.0, 6},
      {"star", &Vyk::Path::AddStar, 60, 40, 1.0, 11},
      {"rounded rectangle", &Vyk::Path::AddRoundedRectangle, 60, 40, 1.0, 9},
  };
  // The opening move counts as the first corner and the close draws the last edge, so a triangle
  // has 4 segments and the ten-cornered star has 11.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vyk::PathAUS path;
    c.build(path, 10, 100, c.w, c.h);
    EXPECT_EQ(path.size(), c.segments);
    EXPECT_EQ(path.front().kind, M);
    EXPECT_EQ(path.back().kind, C);
    // boundingRect follows the curves themselves, while controlPointRect would also take in
    // control points lying off the outline.
    const QRectF box = Vyk::Path::ToQPainterPath(path).boundingRect();
    EXPECT_NEAR(box.left(), 10, 1e-6);
    EXPECT_NEAR(box.right(), 10 + c.w, 1e-6);
    EXPECT_NEAR(box.bottom(), 100, 1e-6);
    EXPECT_NEAR(box.top(), 100 - c.top * c.h, 1e-6);
  }
}

TEST(ShapePath, TheEllipseStaysOnItsEllipse) {
  Vyk::PathAUS path;
  Vyk::Path::AddEllipse(path, 0, 80, 100, 80);
  const QPainterPath drawn = Vyk::Path::ToQPainterPath(path);
  for (int i = 0; i <= 100; ++i) {
    const QPointF p = drawn.pointAtPercent(i / 100.0);
    // Scales the point by the half axes 50 and 40 around the centre (50, 40), so a point on the
    // ellipse gives 1. Cubic curves only approximate an ellipse, hence the loose tolerance.
    const double dx = (p.x() - 50) / 50, dy = (p.y() - 40) / 40;
    EXPECT_NEAR(dx * dx + dy * dy, 1.0, 1e-3) << i;
  }
}

// The height factor in the table above differs from half the root of 3 in the eighth decimal, so
// two sides get 1e-5, while the closing side from c to a is held to 1e-9.
TEST(ShapePath, ATriangleOfASquareBoxIsEquilateral) {
  Vyk::PathAUS path;
  Vyk::Path::AddTriangle(path, 0, 100, 100, 100);
  const PointAUS a(path[0].x, path[0].y), b(path[1].x, path[1].y), c(path[2].x, path[2].y);
  EXPECT_NEAR(Distance(a, b.x, b.y), 100, 1e-5);
  EXPECT_NEAR(Distance(b, c.x, c.y), 100, 1e-5);
  EXPECT_NEAR(Distance(c, a.x, a.y), 100, 1e-9);
}

TEST(ShapePath, ThePentagonIsRegularInItsOwnProportionsAndTheStarIsInsideIt) {
  // These are the width and height of a regular pentagon with circumradius 50. In a box of other
  // proportions the sides would not come out equal.
  const double w = 1.902113032 * 50, h = 1.809016994 * 50;
  // The size comes first here and the position after it, the reverse of the Add builders.
  const auto p = Vyk::Path::GetPentagonPoints(w, h, 0, h);
  // The apex is at 0, the centre one radius below it.
  const double cy = 50;
  for (int i = 0; i < 5; ++i) {
    EXPECT_NEAR(Distance(p[i], p[(i + 1) % 5].x, p[(i + 1) % 5].y), 2 * 50 * std::sin(M_PI / 5), 1e-5) << i;
    EXPECT_NEAR(Distance(p[i], w / 2, cy), 50, 1e-5) << "on the circumcircle " << i;
  }
  Vyk::PathAUS star, pentagon;
  Vyk::Path::AddStar(star, 0, h, w, h);
  Vyk::Path::AddPentagon(pentagon, 0, h, w, h);
  const QPainterPath outline = Vyk::Path::ToQPainterPath(pentagon);
  // Stops before the last segment, the close, which is no corner. Tips sit at even indices and
  // inner corners at odd ones, so star[4] is matched with p[2].
  for (size_t i = 0; i + 1 < star.size(); ++i) {
    if (i % 2 == 0) {
      EXPECT_NEAR(Distance(p[i / 2], star[i].x, star[i].y), 0, 1e-9) << "tips are the pentagon's points";
    } else {
      EXPECT_TRUE(outline.contains(QPointF(star[i].x, star[i].y))) << i;
      // Inner points are all at one distance from the centre.
      const double inner = 50 * std::cos(2 * M_PI / 5) / std::cos(M_PI / 5);
      EXPECT_NEAR(Distance(PointAUS(star[i].x, star[i].y), w / 2, cy), inner, 1e-5) << i;
    }
  }
}

TEST(ShapePath, LinesCrossWhereTheyShould) {
  struct Case {
    PointAUS p1, p2, p3, p4;
    double x, y;
  } cases[] = {
      {{0, 0}, {10, 0}, {5, -5}, {5, 5}, 5, 0},
      {{0, 0}, {10, 10}, {0, 10}, {10, 0}, 5, 5},
      {{0, 0}, {1, 0}, {30, 7}, {30, 9}, 30, 0}, // beyond the segments
      {{2, 3}, {2, 9}, {-1, 4}, {7, 8}, 2, 5.5}, // a vertical first line
      {{0, 0}, {4, 2}, {0, 10}, {10, 0}, 20.0 / 3, 10.0 / 3},
  };
  for (const Case& c : cases) {
    // Both pairs stand for endless lines. In the last case y = x / 2 meets y = 10 - x at x = 20/3.
    const PointAUS r = Vyk::Path::IntersectLines(c.p1, c.p2, c.p3, c.p4);
    EXPECT_NEAR(r.x, c.x, 1e-9);
    EXPECT_NEAR(r.y, c.y, 1e-9);
  }
}

TEST(ShapePath, RoundedCornersKeepTheirRadius) {
  // 30 x 12: radius 6, straight top and base of 18, no straight sides.
  Vyk::PathAUS narrow;
  Vyk::Path::AddRoundedRectangle(narrow, 0, 12, 30, 12);
  // Each end is a half circle of two quarter curves. The line between them is the top, and the
  // close draws the base.
  EXPECT_EQ(Kinds(narrow), (std::vector<int>{M, Q, Q, L, Q, Q, C}));
  EXPECT_DOUBLE_EQ(narrow[0].x, 6);
  EXPECT_DOUBLE_EQ(narrow[3].x - narrow[2].x, 18);
  // 100 x 100: radius 10, straight edges of 80.
  Vyk::PathAUS square;
  Vyk::Path::AddRoundedRectangle(square, 0, 100, 100, 100);
  ASSERT_EQ(Kinds(square), (std::vector<int>{M, Q, L, Q, L, Q, L, Q, C}));
  // The outline starts on the base at the left and runs up the left side, along the top and down
  // the right, so the last difference is negative. The close draws the base.
  EXPECT_DOUBLE_EQ(square[1].y - square[2].y, 80);
  EXPECT_DOUBLE_EQ(square[4].x - square[3].x, 80);
  EXPECT_DOUBLE_EQ(square[5].y - square[6].y, -80);
  // A corner stays within one radius' quarter circle.
  const QPainterPath drawn = Vyk::Path::ToQPainterPath(square);
  // The corner's centre is (10, 90). This point is about 13.4 away, outside the radius of 10; the
  // next is about 7.1 away, inside it.
  EXPECT_FALSE(drawn.contains(QPointF(0.5, 99.5)));
  EXPECT_TRUE(drawn.contains(QPointF(5, 95)));
  // A box under 20 on both sides: a circle.
  Vyk::PathAUS circle;
  Vyk::Path::AddRoundedRectangle(circle, 0, 8, 8, 8);
  EXPECT_EQ(Kinds(circle), (std::vector<int>{M, Q, Q, Q, Q, C}));
}

TEST(ShapePath, TheBalloonFlipsWithinItsBox) {
  const double x = 10, y = 50, w = 40, h = 30;
  Vyk::PathAUS plain, flippedX, flippedY;
  Vyk::Path::AddNoteBalloon(plain, false, false, x, y, w, h);
  Vyk::Path::AddNoteBalloon(flippedX, true, false, x, y, w, h);
  Vyk::Path::AddNoteBalloon(flippedY, false, true, x, y, w, h);
  ASSERT_EQ(Kinds(plain), (std::vector<int>{M, L, Q, Q, Q, Q, C}));
  ASSERT_EQ(plain.size(), flippedX.size());
  for (size_t i = 0; i + 1 < plain.size(); ++i) {
    // Mirrored about the middle of the width, x = 30, so a point at 12 lands on 48. The segment
    // order stays the same, which lets the points be compared index by index.
    EXPECT_NEAR(flippedX[i].x, 2 * (x + w / 2) - plain[i].x, 1e-9) << i;
    EXPECT_NEAR(flippedX[i].y, plain[i].y, 1e-9) << i;
    EXPECT_NEAR(flippedY[i].y, 2 * (y + h / 2) - plain[i].y, 1e-9) << i;
    if (plain[i].kind == Q) {
      EXPECT_NEAR(flippedY[i].c1y, 2 * (y + h / 2) - plain[i].c1y, 1e-9) << i;
    }
  }
  // The tail tip is beyond the base line, near x.
  EXPECT_GT(plain[0].y, y);
  EXPECT_LT(plain[0].x, x + 0.1 * w);
  EXPECT_NEAR(flippedY[0].y, y + 0.79487177 * h, 1e-6);
  const QRectF body = Vyk::Path::ToQPainterPath(plain).boundingRect();
  EXPECT_NEAR(body.top(), y - h, 0.01 * h);
  // The curves may pass the right edge slightly: the limit is 50.52 for an edge at 50.
  EXPECT_LT(body.right(), x + 1.013 * w);
}

TEST(ShapePath, QtGetsTheSameSegments) {
  EXPECT_TRUE(Vyk::Path::ToQPainterPath(Vyk::PathAUS()).isEmpty());
  Vyk::PathAUS path;
  Vyk::Path::AddEllipse(path, 0, 10, 10, 10);
  // The last curve ends on the start point, so the close adds no element and the count is 13.
  const QPainterPath drawn = Vyk::Path::ToQPainterPath(path);
  // A move, four curves of three elements each, and the closing line.
  EXPECT_EQ(drawn.elementCount(), 1 + 4 * 3);
  EXPECT_EQ(drawn.elementAt(0).type, QPainterPath::MoveToElement);
  // Qt stores a cubic as three elements, and the one marked CurveToElement holds the first control
  // point, not the end. Its y is measured up from the bottom edge: 10 - 2.24 = 7.76.
  EXPECT_EQ(drawn.elementAt(1).type, QPainterPath::CurveToElement);
  EXPECT_DOUBLE_EQ(drawn.elementAt(1).x, 10);
  EXPECT_DOUBLE_EQ(drawn.elementAt(1).y, 10 - 0.448084975506 * 5);
  Vyk::Path holder;
  EXPECT_TRUE(holder.GetPath().empty());
}

} // namespace
