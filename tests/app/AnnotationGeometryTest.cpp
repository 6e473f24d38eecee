// Line-ending symbols, polyline bounds, the squiggly wave and cloud arcs.
#include "app/Annotations/AnnotationGeometry.h"

#include <gtest/gtest.h>

namespace Vyk = Brevanteclor::Vyk;

namespace {

// ASSERT_EQ leaves only this helper, so after a size mismatch the loop never indexes past the
// shorter polygon, while the calling test carries on. The 1e-2 tolerance leaves room for expected
// values written to three decimals, such as 8.660 for 10 * cos 30°.
void ExpectPoints(const QPolygonF& got, const QPolygonF& expected) {
  ASSERT_EQ(got.size(), expected.size());
  for (int i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x(), expected[i].x(), 1e-2) << "point " << i;
    EXPECT_NEAR(got[i].y(), expected[i].y(), 1e-2) << "point " << i;
  }
}

TEST(LineEndings, SymbolsOfEveryStyle) {
  struct Case {
    int style;
    QLineF segment;
    double width, extra;
    // Empty where the style has no symbol. For style 1 it is not an outline but two points: the
    // centre, then the width and height.
    QPolygonF points;
    bool closed;
  };
  // Both segments start at the origin, where the symbol sits, so the expected points can be read
  // as offsets from the line's end.
  const QLineF right(0, 0, 10, 0);
  const QLineF down(0, 0, 0, 10);
  // Worked sizes: the square's half-side is (2 * 1 + 9) / 2 = 5.5 and the diamond's is (2 * 1 + 8)
  // / 2 = 5. Arrow arms of length 10 at 30° end at (8.660, ±5), and the slash reaches 5 each way
  // at 70°: (1.710, 4.698). The circle ignores the extra: 9 and 100 both give 7.
  const std::vector<Case> cases = {
      {0, right, 1, 9, QPolygonF(QVector<QPointF>{{5.5, 5.5}, {5.5, -5.5}, {-5.5, -5.5}, {-5.5, 5.5}}), true},
      // The square keeps to the page axes whatever the line's direction.
      {0, QLineF(0, 0, 7, 7), 1, 9, QPolygonF(QVector<QPointF>{{5.5, 5.5}, {5.5, -5.5}, {-5.5, -5.5}, {-5.5, 5.5}}),
       true},
      {1, right, 1, 9, QPolygonF(QVector<QPointF>{{0, 0}, {7, 7}}), true},
      {1, right, 1, 100, QPolygonF(QVector<QPointF>{{0, 0}, {7, 7}}), true},
      {2, right, 1, 8, QPolygonF(QVector<QPointF>{{0, 5}, {-5, 0}, {0, -5}, {5, 0}}), true},
      {3, right, 0, 10, QPolygonF(QVector<QPointF>{{8.660, -5}, {0, 0}, {8.660, 5}}), false},
      {4, right, 0, 10, QPolygonF(QVector<QPointF>{{8.660, -5}, {0, 0}, {8.660, 5}}), true},
      {6, right, 1, 8, QPolygonF(QVector<QPointF>{{0, 5}, {0, -5}}), false},
      {6, down, 1, 8, QPolygonF(QVector<QPointF>{{-5, 0}, {5, 0}}), false},
      {7, right, 0, 10, QPolygonF(QVector<QPointF>{{-8.660, -5}, {0, 0}, {-8.660, 5}}), false},
      {8, right, 0, 10, QPolygonF(QVector<QPointF>{{-8.660, -5}, {0, 0}, {-8.660, 5}}), true},
      {9, right, 0, 10, QPolygonF(QVector<QPointF>{{1.710, 4.698}, {-1.710, -4.698}}), false},
      {5, right, 1, 9, QPolygonF(), false},
      {10, right, 1, 9, QPolygonF(), false},
      {-1, right, 1, 9, QPolygonF(), false},
  };
  for (const Case& c : cases) {
    // Failures inside ExpectPoints report the helper's own line, so the trace is what tells which
    // style failed.
    SCOPED_TRACE(c.style);
    ExpectPoints(Vyk::GetLineEndingPolygon(c.segment, c.style, c.width, c.extra), c.points);
    const QPainterPath path = Vyk::GetLineEndingPath(c.segment, c.style, c.width, c.extra);
    EXPECT_EQ(path.isEmpty(), c.points.isEmpty());
    if (c.style == 1) {
      // Radius w + 2.5 about E.
      EXPECT_NEAR(path.boundingRect().width(), 7, 1e-9);
      EXPECT_NEAR(path.boundingRect().center().x(), 0, 1e-9);
    }
  }
}

TEST(LineEndings, PolyLineBoundsHoldTheSymbols) {
  // Style 5 draws no symbol, so only the line width of 2 is added on each side: 100 + 2 * 2 = 104
  // wide and 4 high.
  EXPECT_EQ(Vyk::GetPolyLineBoundingRect(QPolygonF(QVector<QPointF>{{0, 0}, {100, 0}}), 5, 5, 2),
            QRectF(-2, -2, 104, 4));
  // A single point has no segment, so the width is not added either.
  EXPECT_EQ(Vyk::GetPolyLineBoundingRect(QPolygonF(QVector<QPointF>{{0, 0}}), 0, 0, 2), QRectF(0, 0, 0, 0));
  // A square of side 2w + 9 = 13 at each end, then the line width around.
  EXPECT_EQ(Vyk::GetPolyLineBoundingRect(QPolygonF(QVector<QPointF>{{0, 0}, {100, 0}}), 0, 0, 2),
            QRectF(-8.5, -8.5, 117, 17));
  // Circles: a box of half-side 2w + 5 about each end.
  EXPECT_EQ(Vyk::GetPolyLineBoundingRect(QPolygonF(QVector<QPointF>{{0, 0}, {100, 0}}), 1, 1, 1),
            QRectF(-8, -8, 116, 16));
}

TEST(Squiggly, WaveAlternatesBetweenTheSides) {
  EXPECT_TRUE(Vyk::GetSquigglyPath(QPointF(3, 3), QPointF(3, 3), 2, 1).isEmpty());
  const QPainterPath wave = Vyk::GetSquigglyPath(QPointF(0, 10), QPointF(10, 10), 2, 1);
  ASSERT_EQ(wave.elementCount(), 11);
  EXPECT_EQ(QPointF(wave.elementAt(0)), QPointF(0, 9));
  for (int k = 1; k <= 10; ++k) {
    // Odd points lie at 10 + 1 = 11 and even ones at 10 - 1 = 9, on either side of the baseline y
    // = 10.
    EXPECT_DOUBLE_EQ(wave.elementAt(k).y, k % 2 ? 11 : 9) << k;
    EXPECT_GT(wave.elementAt(k).x, wave.elementAt(k - 1).x);
    EXPECT_LE(wave.elementAt(k).x, 10);
  }
  // A hostile period gives a bounded wave, not a hang.
  EXPECT_LE(Vyk::GetSquigglyPath(QPointF(0, 0), QPointF(1e9, 0), 1e-9, 1).elementCount(), 100001);
  EXPECT_TRUE(Vyk::GetSquigglyPath(QPointF(0, 0), QPointF(10, 0), 0, 1).isEmpty());
}

TEST(CloudArcs, ArcsAlongAnEdge) {
  const QPolygonF square({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  QVector<qreal> starts, spans;
  QVector<QRectF> rects;
  // Vertices 0 and 1 pick the top edge, from (0, 0) to (100, 0).
  Vyk::AppendCloudArcs(square, 0, 1, 0, false, starts, spans, rects);
  // r = 20, step 15: the start arc and floor(100 / 15) = 6 more.
  ASSERT_EQ(rects.size(), 7);
  EXPECT_EQ(starts.size(), 7);
  // Angles are in sixteenths of a degree, as Qt's arc drawing takes them: 1120 / 16 = 70°.
  EXPECT_EQ(spans[0], 1120);
  EXPECT_EQ(starts[0], 40 * 16);
  EXPECT_EQ(rects[0], QRectF(-20, -20, 40, 40));
  // The second centre is one step of 15 along the edge, so the left side is 15 - 20 = -5.
  EXPECT_EQ(rects[1], QRectF(-5, -20, 40, 40));
  // The function appends to what the vectors hold, so they are emptied for the next count to start
  // from zero.
  starts.clear();
  spans.clear();
  rects.clear();
  // An edge shorter than 0.75 r has its start arc only.
  Vyk::AppendCloudArcs(QPolygonF(QVector<QPointF>{{0, 0}, {10, 0}}), 0, 1, 2, true, starts, spans, rects);
  EXPECT_EQ(rects.size(), 1);
  // Invalid vertices append nothing.
  Vyk::AppendCloudArcs(square, 7, 7, 1, false, starts, spans, rects);
  Vyk::AppendCloudArcs(square, 0, -1, 1, false, starts, spans, rects);
  // The vectors were not cleared this time: the one arc left is the short edge's.
  EXPECT_EQ(rects.size(), 1);
}

} // namespace
