#pragma once
// One record of a page's shape list, in twips (20 per page unit): a stroked
// line, a polygon header, or one vertex of the polygon before it.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct Shape {
  enum ShapeKind : int32_t { Line = 0, Polygon = 1, Vertex = 2, LastVertex = 3 };
  // Line: start and end; polygon: its box; vertex: x1, y1 the point.
  int32_t x1 = 0;
  int32_t x2 = 0;
  int32_t y1 = 0;
  int32_t y2 = 0;
  // Stroke width in page units.
  double width = 0;
  int32_t kind = Line;
  // 0x00BBGGRR, or for a polygon the number of vertex records after it.
  int32_t colorOrCount = 0;
  int32_t zOrder = 0;
};

} // namespace WRT
} // namespace Brevanteclor
