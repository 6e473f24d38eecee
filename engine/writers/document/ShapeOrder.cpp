#include "engine/writers/document/ShapeOrder.h"

#include "engine/Raise.h"

#include <algorithm>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace ShapeOrderDetail {

typedef std::list<Shape>::iterator Position;

// One basic shape: its first and last record in drawing order (drawing
// order runs toward the list's front) and what the orderings compare.
struct Basic {
  Position first, last;
  int32_t yMin, yMax, xMin, xMax, z;
};

bool StartsBasic(const Shape& s) { return s.Kind == Shape::Line || s.Kind == Shape::Polygon; }

// The basic shape starting at `at`, which must not be the end.
Basic Measure(std::list<Shape>& list, Position at) {
  if (!StartsBasic(*at))
    WRT_THROW(unknown);
  Basic b{at, at, std::min(at->Y1, at->Y2), std::max(at->Y1, at->Y2), std::min(at->X1, at->X2),
          std::max(at->X1, at->X2), at->Z};
  const bool line = at->Kind == Shape::Line;
  while (b.last != list.begin()) {
    const Position next = std::prev(b.last);
    if (line ? next->Kind != Shape::Line || next->Z != b.z
             : next->Kind != Shape::Vertex && next->Kind != Shape::LastVertex)
      break;
    b.last = next;
    // Vertices hold no extent of their own: the polygon's head has it.
    if (line) {
      b.yMin = std::min(b.yMin, std::min(next->Y1, next->Y2));
      b.yMax = std::max(b.yMax, std::max(next->Y1, next->Y2));
      b.xMin = std::min(b.xMin, std::min(next->X1, next->X2));
      b.xMax = std::max(b.xMax, std::max(next->X1, next->X2));
    }
  }
  return b;
}

Basic MeasureAt(const ShapeCursor& it) {
  const std::shared_ptr<std::list<Shape>> list = it.GetContainer();
  if (it.IsEnd())
    WRT_THROW(wrongParam);
  return Measure(*list, it.GetPosition());
}

// The position after b in drawing order, or the end.
Position After(std::list<Shape>& list, const Basic& b) {
  return b.last == list.begin() ? list.end() : std::prev(b.last);
}

// The basic shapes from `at` to the end in drawing order.
std::vector<Basic> Split(std::list<Shape>& list, Position at) {
  std::vector<Basic> basics;
  while (at != list.end()) {
    basics.push_back(Measure(list, at));
    at = After(list, basics.back());
  }
  return basics;
}

// Lays the records of `order` out in that drawing order where they stood:
// they must be all records from some position to the list's front.
void Rearrange(const std::shared_ptr<std::list<Shape>>& list, const std::vector<Basic>& order) {
  for (const Basic& b : order)
    if (b.last != list->begin())
      ShapeCursor::MoveBefore(ShapeCursor(list, list->begin()), ShapeCursor(list, b.last),
                              ShapeCursor(list, std::next(b.first)));
}

} // namespace ShapeOrderDetail

ShapeCursor LastShapeInBasic(ShapeCursor it) {
  const ShapeOrderDetail::Basic b = ShapeOrderDetail::MeasureAt(it);
  return ShapeCursor(it.GetContainer(), b.last);
}

void GoToNextBasicShape(ShapeCursor& it) {
  const std::shared_ptr<std::list<Shape>> list = it.GetContainer();
  if (it.IsEnd())
    return;
  const ShapeOrderDetail::Basic b = ShapeOrderDetail::Measure(*list, it.GetPosition());
  it = ShapeCursor(list, ShapeOrderDetail::After(*list, b));
}

int32_t BasicShapeYMin(ShapeCursor it) { return ShapeOrderDetail::MeasureAt(it).yMin; }
int32_t BasicShapeYMax(ShapeCursor it) { return ShapeOrderDetail::MeasureAt(it).yMax; }
int32_t BasicShapeXMin(ShapeCursor it) { return ShapeOrderDetail::MeasureAt(it).xMin; }
int32_t BasicShapeXMax(ShapeCursor it) { return ShapeOrderDetail::MeasureAt(it).xMax; }

void SortShapesByYMin(ShapeCursor& it) {
  namespace D = ShapeOrderDetail;
  if (it.IsEnd()) {
    it.Clear();
    return;
  }
  const std::shared_ptr<std::list<Shape>> list = it.GetContainer();
  std::vector<D::Basic> basics = D::Split(*list, it.GetPosition());
  std::stable_sort(basics.begin(), basics.end(),
                   [](const D::Basic& a, const D::Basic& b) { return a.yMin < b.yMin; });
  D::Rearrange(list, basics);
  it = ShapeCursor(list, basics.front().first);
}

void SeparateAndSortShapesByZord(ShapeCursor& it, std::list<ShapeBlock>& blocks) {
  namespace D = ShapeOrderDetail;
  if (it.IsEnd())
    return;
  const std::shared_ptr<std::list<Shape>> list = it.GetContainer();
  std::vector<D::Basic> basics = D::Split(*list, it.GetPosition());
  // A shape joins the band when its top reaches up to the band's bottom
  // (touching counts); the band's shapes then go in drawing order.
  auto byZ = [](const D::Basic& a, const D::Basic& b) { return a.z < b.z; };
  size_t start = 0;
  double top = basics[0].yMin, bottom = basics[0].yMax;
  for (size_t k = 1; k <= basics.size(); ++k) {
    if (k < basics.size() && basics[k].yMin <= bottom) {
      top = std::min<double>(top, basics[k].yMin);
      bottom = std::max<double>(bottom, basics[k].yMax);
      continue;
    }
    blocks.push_back(ShapeBlock{top, bottom});
    std::stable_sort(basics.begin() + static_cast<std::ptrdiff_t>(start), basics.begin() + static_cast<std::ptrdiff_t>(k),
                     byZ);
    if (k < basics.size()) {
      start = k;
      top = basics[k].yMin;
      bottom = basics[k].yMax;
    }
  }
  D::Rearrange(list, basics);
  it = ShapeCursor(list, basics.front().first);
}

} // namespace WRT
} // namespace Brevanteclor
