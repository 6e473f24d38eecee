#pragma once
// One record of a page's shape list, in twips (20 per page unit): a stroked
// line, a polygon header, or one vertex of the polygon before it.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct Shape {
  enum ShapeKind : int32_t { Line = 0, Polygon = 1, Vertex = 2, LastVertex = 3 };
  // Line: start and end; polygon: its box; vertex: X1, Y1 the point.
  int32_t X1 = 0;
  int32_t X2 = 0;
  int32_t Y1 = 0;
  int32_t Y2 = 0;
  // Stroke width in page units.
  double Width = 0;
  int32_t Kind = Line;
  // 0x00BBGGRR, or for a polygon the number of vertex records after it.
  uint32_t Color = 0;
  // The drawing sequence number of the path the record came from.
  int32_t Z = 0;
};

} // namespace WRT
} // namespace Brevanteclor
