#include "engine/writers/document/ShapeOrder.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
typedef std::shared_ptr<std::list<Shape>> OrderShapes;

Shape OrderLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t z) {
  return Shape{x1, x2, y1, y2, 0, Shape::Line, 0, z};
}

// A polygon head over the points' box followed by its vertices.
std::vector<Shape> OrderPolygon(const std::vector<std::pair<int32_t, int32_t>>& points, int32_t z) {
  Shape head;
  head.Kind = Shape::Polygon;
  head.Color = static_cast<uint32_t>(points.size());
  head.Z = z;
  head.X1 = head.X2 = points[0].first;
  head.Y1 = head.Y2 = points[0].second;
  std::vector<Shape> records{head};
  for (size_t k = 0; k < points.size(); ++k) {
    const Shape v{points[k].first, 0, points[k].second, 0, 0,
                  k + 1 == points.size() ? Shape::LastVertex : Shape::Vertex, 0, z};
    records[0].X1 = std::min(records[0].X1, v.X1);
    records[0].X2 = std::max(records[0].X2, v.X1);
    records[0].Y1 = std::min(records[0].Y1, v.Y1);
    records[0].Y2 = std::max(records[0].Y2, v.Y1);
    records.push_back(v);
  }
  return records;
}

// The records in drawing order, pushed as the drawing device does: newest
// at the list's front.
OrderShapes OrderList(const std::vector<Shape>& records) {
  OrderShapes list = std::make_shared<std::list<Shape>>();
  for (const Shape& s : records)
    list->push_front(s);
  return list;
}

ShapeCursor OrderStart(const OrderShapes& list) { return ShapeCursor(list, std::prev(list->end())); }

// The z of every record in drawing order (front of the list last).
std::vector<int32_t> OrderZ(const OrderShapes& list) {
  std::vector<int32_t> z;
  for (auto it = list->rbegin(); it != list->rend(); ++it)
    z.push_back(it->Z);
  return z;
}

std::vector<Shape> OrderJoin(std::vector<std::vector<Shape>> parts) {
  std::vector<Shape> all;
  for (auto& p : parts)
    all.insert(all.end(), p.begin(), p.end());
  return all;
}

// A cursor steps in drawing order: from the oldest record (the list's back)
// toward the newest (its front), past which it is at the end; a step back
// goes the other way, and from the oldest record to the end.
TEST(ShapeOrderTest, CursorsStepInDrawingOrder) {
  const OrderShapes list = OrderList({OrderLine(0, 0, 1, 1, 1), OrderLine(0, 0, 1, 1, 2), OrderLine(0, 0, 1, 1, 3)});
  ShapeCursor it = OrderStart(list);
  std::vector<int32_t> z;
  for (; !it.IsEnd(); ++it)
    z.push_back(it->Z);
  EXPECT_EQ(z, (std::vector<int32_t>{1, 2, 3}));
  ++it;
  EXPECT_TRUE(it.IsEnd()) << "the end stays the end";
  const ShapeCursor second = OrderStart(list).Next();
  EXPECT_EQ(second->Z, 2);
  EXPECT_EQ(second.Next()->Z, 3);
  EXPECT_EQ(second.Prev()->Z, 1);
  EXPECT_TRUE(OrderStart(list).Prev().IsEnd());
  EXPECT_TRUE(second.Next().Next().IsEnd());
}

TEST(ShapeOrderTest, BasicShapesAreMeasuredAndSteppedOverWhole) {
  // A path of two segments (z 1), a triangle (z 2), a lone segment (z 3).
  const OrderShapes list = OrderList(OrderJoin({{OrderLine(10, 400, 60, 300, 1), OrderLine(60, 300, 90, 450, 1)},
                                      OrderPolygon({{5, 100}, {50, 120}, {20, 180}}, 2),
                                      {OrderLine(0, 200, 500, 200, 3)}}));
  ShapeCursor it = OrderStart(list);
  EXPECT_EQ(BasicShapeYMin(it), 300);
  EXPECT_EQ(BasicShapeYMax(it), 450);
  EXPECT_EQ(BasicShapeXMin(it), 10);
  EXPECT_EQ(BasicShapeXMax(it), 90);
  EXPECT_EQ(LastShapeInBasic(it)->Y2, 450);
  GoToNextBasicShape(it);
  ASSERT_FALSE(it.IsEnd());
  EXPECT_EQ(it->Kind, Shape::Polygon);
  EXPECT_EQ(BasicShapeYMin(it), 100);
  EXPECT_EQ(BasicShapeYMax(it), 180);
  EXPECT_EQ(LastShapeInBasic(it)->Kind, Shape::LastVertex);
  GoToNextBasicShape(it);
  ASSERT_FALSE(it.IsEnd());
  EXPECT_EQ(it->Z, 3);
  EXPECT_EQ(LastShapeInBasic(it), it);
  GoToNextBasicShape(it);
  EXPECT_TRUE(it.IsEnd());
  GoToNextBasicShape(it);
  EXPECT_TRUE(it.IsEnd());
}

TEST(ShapeOrderTest, SortByTopMovesWholeShapesAndKeepsTies) {
  // Tops 300, 100, 200, 100: the two at 100 keep their order (z 2 before 4).
  const OrderShapes list = OrderList(OrderJoin({{OrderLine(10, 400, 60, 300, 1), OrderLine(60, 300, 90, 450, 1)},
                                      OrderPolygon({{5, 100}, {50, 120}, {20, 180}}, 2),
                                      {OrderLine(0, 200, 500, 200, 3)},
                                      {OrderLine(0, 100, 0, 900, 4)}}));
  const Shape* triangle = &*std::next(list->rbegin(), 2);
  ShapeCursor it = OrderStart(list);
  SortShapesByYMin(it);
  EXPECT_EQ(OrderZ(list), (std::vector<int32_t>{2, 2, 2, 2, 4, 3, 1, 1}));
  ASSERT_FALSE(it.IsEnd());
  EXPECT_EQ(&*it, triangle);
  EXPECT_EQ(&list->back(), triangle);
  // The polygon's vertices follow their head in their own order.
  auto v = std::next(list->rbegin());
  EXPECT_EQ(v->Y1, 100);
  EXPECT_EQ(std::next(v, 2)->Kind, Shape::LastVertex);
  EXPECT_EQ(std::next(v, 2)->Y1, 180);
}

TEST(ShapeOrderTest, SortCoversOnlyTheShapesFromTheCursorOn) {
  const OrderShapes list = OrderList({OrderLine(0, 900, 10, 900, 1), OrderLine(0, 500, 10, 500, 2), OrderLine(0, 100, 10, 100, 3)});
  ShapeCursor it = OrderStart(list);
  GoToNextBasicShape(it);
  SortShapesByYMin(it);
  EXPECT_EQ(OrderZ(list), (std::vector<int32_t>{1, 3, 2}));
  EXPECT_EQ(it->Z, 3);
}

TEST(ShapeOrderTest, BandsGoInDrawingOrderAndListTheirExtents) {
  struct Case {
    const char* name;
    std::vector<Shape> records;
    std::vector<int32_t> z;
    std::vector<std::pair<double, double>> bands;
  };
  const std::vector<Case> cases = {
      // Two overlapping, one touching the band's bottom, one far below.
      {"overlap, touch and apart",
       {OrderLine(0, 0, 0, 100, 5), OrderLine(0, 50, 0, 150, 2), OrderLine(0, 150, 0, 200, 9), OrderLine(0, 500, 0, 600, 1)},
       {2, 5, 9, 1},
       {{0, 200}, {500, 600}}},
      {"one shape", {OrderLine(0, 40, 0, 30, 7)}, {7}, {{30, 40}}},
      // A polygon in the band of a line above it, drawn before it.
      {"polygon joins",
       OrderJoin({{OrderLine(0, 10, 100, 10, 8), OrderLine(100, 10, 100, 60, 8)}, OrderPolygon({{0, 50}, {50, 90}, {0, 90}}, 3)}),
       {3, 3, 3, 3, 8, 8},
       {{10, 90}}},
  };
  for (const Case& c : cases) {
    const OrderShapes list = OrderList(c.records);
    ShapeCursor it = OrderStart(list);
    SortShapesByYMin(it);
    std::list<ShapeBlock> blocks{{-1, -1}};
    SeparateAndSortShapesByZord(it, blocks);
    EXPECT_EQ(OrderZ(list), c.z) << c.name;
    std::vector<std::pair<double, double>> got;
    for (auto b = std::next(blocks.begin()); b != blocks.end(); ++b)
      got.emplace_back(b->Top, b->Bottom);
    EXPECT_EQ(got, c.bands) << c.name;
    EXPECT_EQ(blocks.front().Top, -1) << c.name << ": bands are appended";
    ASSERT_FALSE(it.IsEnd()) << c.name;
    EXPECT_EQ(it->Z, c.z.front()) << c.name;
    EXPECT_EQ(&*it, &list->back()) << c.name;
  }
}

TEST(ShapeOrderTest, BadCursorsAndStrayVerticesFailCleanly) {
  ShapeCursor none;
  SortShapesByYMin(none);
  EXPECT_TRUE(none.IsEnd());
  std::list<ShapeBlock> blocks;
  SeparateAndSortShapesByZord(none, blocks);
  EXPECT_TRUE(blocks.empty());
  EXPECT_EQ(ThrownCode([&] { BasicShapeYMin(none); }), "WRT::notInitialized");
  ShapeCursor gone;
  {
    const OrderShapes list = OrderList({OrderLine(0, 0, 1, 1, 1)});
    gone = OrderStart(list);
  }
  EXPECT_TRUE(gone.IsEnd());
  EXPECT_EQ(ThrownCode([&] { LastShapeInBasic(gone); }), "WRT::notInitialized");
  // A vertex where a basic shape must start; nothing is lost on the way.
  std::vector<Shape> records = OrderPolygon({{0, 0}, {5, 5}, {0, 5}}, 1);
  records.erase(records.begin());
  records.insert(records.begin(), OrderLine(0, 900, 1, 900, 2));
  const OrderShapes list = OrderList(records);
  ShapeCursor at = OrderStart(list);
  EXPECT_EQ(ThrownCode([&] { SortShapesByYMin(at); }), "WRT::unknown");
  GoToNextBasicShape(at);
  EXPECT_EQ(ThrownCode([&] { LastShapeInBasic(at); }), "WRT::unknown");
  EXPECT_EQ(ThrownCode([&] { GoToNextBasicShape(at); }), "WRT::unknown");
  EXPECT_EQ(ThrownCode([&] { SeparateAndSortShapesByZord(at, blocks); }), "WRT::unknown");
  EXPECT_EQ(list->size(), 4u);
}

// Records z 1..5 in list order (front first), for the splice cases below.
OrderShapes ShapeMoveList() {
  OrderShapes list = std::make_shared<std::list<Shape>>();
  for (int32_t z = 1; z <= 5; ++z)
    list->push_back(OrderLine(0, 0, 1, 1, z));
  return list;
}

ShapeCursor ShapeMoveAt(const OrderShapes& list, int index) {
  return ShapeCursor(list, index < 0 ? list->end() : std::next(list->begin(), index));
}

std::vector<int32_t> ShapeListZ(const OrderShapes& list) {
  std::vector<int32_t> z;
  for (const Shape& s : *list)
    z.push_back(s.Z);
  return z;
}

TEST(ShapeOrderTest, MoveBeforeSplicesRecordsInListOrder) {
  // Positions are list indices, -1 the end; last -2 means the two-argument
  // form (one record).
  struct Case {
    int where, first, last;
    std::vector<int32_t> after;
    const char* code;
  };
  const std::vector<Case> cases = {
      {0, 3, -2, {4, 1, 2, 3, 5}, ""},
      {-1, 0, -2, {2, 3, 4, 5, 1}, ""},
      {2, 1, -2, {1, 2, 3, 4, 5}, ""},      // already in front of where
      {2, 2, -2, {1, 2, 3, 4, 5}, ""},      // onto itself
      {0, 2, 4, {3, 4, 1, 2, 5}, ""},
      {-1, 0, 2, {3, 4, 5, 1, 2}, ""},
      {1, 3, 3, {1, 2, 3, 4, 5}, ""},       // empty run
      {3, 2, 4, {1, 2, 3, 4, 5}, "WRT::wrongParam"},  // where inside the run
      {0, -1, -2, {1, 2, 3, 4, 5}, "WRT::wrongParam"},
      {0, -1, 2, {1, 2, 3, 4, 5}, "WRT::wrongParam"},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const OrderShapes list = ShapeMoveList();
    const ShapeCursor moved = c.first >= 0 ? ShapeMoveAt(list, c.first) : ShapeCursor();
    const int32_t movedZ = c.first >= 0 ? moved->Z : 0;
    const std::string code = ThrownCode([&] {
      if (c.last == -2)
        ShapeCursor::MoveBefore(ShapeMoveAt(list, c.where), ShapeMoveAt(list, c.first));
      else
        ShapeCursor::MoveBefore(ShapeMoveAt(list, c.where), ShapeMoveAt(list, c.first), ShapeMoveAt(list, c.last));
    });
    EXPECT_EQ(code, c.code) << i;
    EXPECT_EQ(ShapeListZ(list), c.after) << i;
    // A splice keeps a cursor on the record it stood on.
    if (c.first >= 0) {
      EXPECT_EQ(moved->Z, movedZ) << i;
    }
  }
  const OrderShapes other = ShapeMoveList(), list = ShapeMoveList();
  EXPECT_EQ(ThrownCode([&] { ShapeCursor::MoveBefore(ShapeMoveAt(other, 0), ShapeMoveAt(list, 1)); }), "WRT::inconsistency");
  EXPECT_EQ(ThrownCode([&] { ShapeCursor::MoveBefore(ShapeMoveAt(other, 0), ShapeMoveAt(list, 1), ShapeMoveAt(list, 3)); }),
            "WRT::inconsistency");
  EXPECT_EQ(ThrownCode([&] { ShapeCursor::MoveBefore(ShapeCursor(), ShapeMoveAt(list, 1)); }), "WRT::notInitialized");
  EXPECT_EQ(ShapeListZ(list), (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

// A page holds up to 2^20 records (the drawing device's bound). Ordering a
// page full of separate strokes, each to be moved, and each band turned
// round, ends with every record in place; a selection sort would scan the
// rest of the list for each of them, some 5·10^11 reads on this page.
TEST(ShapeOrderTest, AFullPageOfStrokesIsOrderedWhole) {
  const int32_t n = 1 << 20, bands = n / 2;
  std::vector<Shape> records;
  records.reserve(static_cast<size_t>(n));
  // Drawn bottom band first; in each band the lower stroke last, with the
  // smaller sequence number.
  for (int32_t i = 0; i < n; ++i) {
    const int32_t y = (bands - i / 2) * 100 + (i % 2) * 5;
    records.push_back(OrderLine(10, y, 10, y + 50, n - i));
  }
  const OrderShapes list = OrderList(records);
  ShapeCursor it = OrderStart(list);
  SortShapesByYMin(it);
  std::list<ShapeBlock> blocks;
  SeparateAndSortShapesByZord(it, blocks);
  ASSERT_EQ(list->size(), static_cast<size_t>(n));
  ASSERT_EQ(blocks.size(), static_cast<size_t>(bands));
  EXPECT_EQ(it->Z, n - (2 * (bands - 1) + 1));
  // Bands top first, each in drawing order: the lower stroke, then the upper.
  const std::vector<int32_t> z = OrderZ(list);
  auto block = blocks.begin();
  bool inOrder = true;
  for (int32_t k = 0; k < bands && inOrder; ++k, ++block) {
    const int32_t b = bands - 1 - k, top = (bands - b) * 100;
    inOrder = z[static_cast<size_t>(2 * k)] == n - (2 * b + 1) && z[static_cast<size_t>(2 * k + 1)] == n - 2 * b &&
              block->Top == top && block->Bottom == top + 55;
    EXPECT_TRUE(inOrder) << "band " << k;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
