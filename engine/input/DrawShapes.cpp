// Shape records of painted paths for the document writers: stroked pieces as
// line records, cut at the clip path.
#include "engine/Geometry.h"
#include "engine/options/Options.h"
#include "engine/input/Draw.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

// The record list, the shapesBegin mark and shapesTop are reset together. In shapesTop, -1 stands
// for "no record yet", which PushShape tests for when it looks for the smallest top.
void Tokenizer::ClearShapes() {
  shapes->clear();
  shapesBegin = shapes->end();
  shapesTop = -1;
}

// Records go in at the front, so the list runs from newest to oldest, and shapesBegin is taken
// while the list holds a single record, the oldest one. Code that pushes a group, such as AddShape
// with a header and its vertices, therefore leaves the header behind its vertices when read from
// the front.
void Tokenizer::PushShape(const Shape& shape) {
  shapes->push_front(shape);
  if (shapes->size() == 1)
    shapesBegin = shapes->begin();
  // A line keeps its two ends in drawing order, so either may be the upper one; the other kinds
  // have their top in Y1. Vertices are left out below because their polygon header already carries
  // the smallest Y.
  const int32_t top = shape.Kind == Shape::Line ? std::min(shape.Y1, shape.Y2) : shape.Y1;
  if (shape.Kind != Shape::Vertex && shape.Kind != Shape::LastVertex && (shapesTop == -1 || top < shapesTop))
    shapesTop = top;
}

namespace DrawShapesDetail {

// Page units to the nearest twip; a value no 32-bit twip holds (or no
// number at all) is stored as the lowest one, never as a wrapped value.
int32_t Twips(double v) {
  const double t = std::round(v * 20);
  // The test is written as a negated range so that NaN, for which both comparisons are false, also
  // ends in INT32_MIN instead of reaching the cast.
  if (!(t >= static_cast<double>(INT32_MIN) && t <= static_cast<double>(INT32_MAX)))
    return INT32_MIN;
  return static_cast<int32_t>(t);
}

// 0xAARRGGBB to 0x00BBGGRR.
int32_t ColorRefOf(uint32_t argb) {
  // The alpha byte is dropped: 0xFF112233 becomes 0x00332211.
  return static_cast<int32_t>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
}

// More records than this a page does not get: hostile content paints more.
constexpr size_t kMaxShapes = 1u << 20;

// Convex when every diagonal from a vertex to the one after next (longer
// than 0.1) has its middle inside, and there is such a diagonal.
bool IsConvex(const std::vector<PointD>& polygon, double accuracy) {
  size_t n = polygon.size();
  // A last point that repeats the first is left out, else it would count as a vertex of its own
  // and shift the diagonals next to it.
  if (n > 1 && GetDistance(polygon[n - 1], polygon[0]) < 0.01)
    --n;
  bool any = false;
  for (size_t i = 0; i < n; ++i) {
    const PointD& p = polygon[i];
    const PointD& q = polygon[(i + 2) % n];
    if (GetDistance(p, q) <= 0.1)
      continue;
    any = true;
    const PointD middle{(p.x + q.x) / 2, (p.y + q.y) / 2};
    if (IsPointInPolygon(accuracy, middle, polygon.data(), static_cast<int>(n), true) == 0)
      return false;
  }
  return any;
}

typedef std::pair<PointD, PointD> Piece;

// The pieces of the segment ab inside the clip polygon.
std::vector<Piece> CutAtClip(const PointD& a, const PointD& b, const std::vector<PointD>& polygon, bool convex,
                             double accuracy) {
  std::vector<Piece> out;
  const int n = static_cast<int>(polygon.size());
  auto inside = [&](const PointD& p) { return IsPointInPolygon(accuracy, p, polygon.data(), n, true) != 0; };
  const double segment[4] = {a.x, a.y, b.x, b.y};
  auto crossing = [&](int e, PointD& at) {
    const PointD& p = polygon[static_cast<size_t>(e)];
    const PointD& q = polygon[static_cast<size_t>((e + 1) % n)];
    const double edge[4] = {p.x, p.y, q.x, q.y};
    double x[2];
    if (!IntersectSegments(x, segment, edge, 0.05))
      return false;
    at = {x[0], x[1]};
    return true;
  };
  if (convex) {
    // In a convex polygon two inside ends mean the whole segment is inside, so no crossing needs
    // to be computed.
    if (inside(a) && inside(b)) {
      out.emplace_back(a, b);
      return out;
    }
    std::vector<PointD> found;
    // A straight line crosses a convex outline at two places at most; a third crossing appears
    // when a corner is reported by both of its edges, and nothing after it can add a new place.
    for (int e = 0; e < n && found.size() < 3; ++e) {
      PointD at;
      if (crossing(e, at))
        found.push_back(at);
    }
    if (found.size() >= 3) {
      // Of three crossings the two farthest apart bound the piece. With crossings at 0, 0 and 10
      // along the segment, d21 and d02 are both 10, neither strict test holds, and the last branch
      // writes 0 to 10.
      const double d01 = GetDistance(found[0], found[1]), d21 = GetDistance(found[2], found[1]),
                   d02 = GetDistance(found[0], found[2]);
      if (d01 > d21 && d01 > d02)
        out.emplace_back(found[0], found[1]);
      else if (d21 > d01 && d21 > d02)
        out.emplace_back(found[2], found[1]);
      else
        out.emplace_back(found[0], found[2]);
    } else if (found.size() == 2) {
      // Crossings come in edge order, so the piece may run against the direction from a to b.
      out.emplace_back(found[0], found[1]);
    } else if (found.size() == 1) {
      if (!inside(a))
        out.emplace_back(found[0], b);
      else
        out.emplace_back(a, found[0]);
    }
    return out;
  }
  // Crossings in order along the segment; the pieces between them whose
  // middles lie inside are kept.
  std::vector<std::pair<double, PointD>> found;
  PointD last;
  bool haveLast = false;
  for (int e = 0; e < n; ++e) {
    PointD at;
    // A corner hit by two neighbouring edges gives nearly the same point twice; the second is
    // dropped.
    if (!crossing(e, at) || (haveLast && GetDistance(at, last) <= 0.05))
      continue;
    last = at;
    haveLast = true;
    found.emplace_back(GetDistance(a, at), at);
  }
  // Edges are visited around the polygon, not along the segment, so the crossings must be sorted
  // by distance from a before they can be paired into spans.
  std::stable_sort(found.begin(), found.end(),
                   [](const std::pair<double, PointD>& x, const std::pair<double, PointD>& y) {
                     return x.first < y.first;
                   });
  PointD from = a;
  // The loop runs once more than there are crossings, the last span ending at b. With a at 0, b at
  // 10 and crossings at 3 and 7, the middles tested are 1.5, 5 and 8.5. With no crossing the whole
  // segment is one span, kept or dropped by its own middle.
  for (size_t k = 0; k <= found.size(); ++k) {
    const PointD to = k < found.size() ? found[k].second : b;
    const PointD middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    if (GetDistance(from, to) > 0 && inside(middle))
      out.emplace_back(from, to);
    from = to;
  }
  return out;
}

} // namespace DrawShapesDetail

void Draw::AddShape(PointD* points, int count, int zOrder, const Color& color, bool closed, double width,
                    const PathPointType* types) {
  namespace D = DrawShapesDetail;
  if (!points || count <= 0)
    return;
  // The caller's array is overwritten with the twip values, so its points are no longer in page
  // units after this call.
  for (int i = 0; i < count; ++i)
    points[i] = {static_cast<double>(D::Twips(points[i].x)), static_cast<double>(D::Twips(points[i].y))};
  std::vector<int32_t> px(static_cast<size_t>(count)), py(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    px[i] = static_cast<int32_t>(points[i].x);
    py[i] = static_cast<int32_t>(points[i].y);
  }
  int32_t minX = *std::min_element(px.begin(), px.end()), maxX = *std::max_element(px.begin(), px.end());
  int32_t minY = *std::min_element(py.begin(), py.end()), maxY = *std::max_element(py.begin(), py.end());
  // Hairline shapes get a visible thickness.
  if (!tokenizer->GetDrawParams().plainTokens && count >= 4) {
    // Differences are taken in 64 bits because two 32-bit twips can lie further apart than 32 bits
    // hold. A shape from Y 100 to 105 and wider than 20 becomes a four-corner box from 100 to 120.
    const int64_t h = static_cast<int64_t>(maxY) - minY, w = static_cast<int64_t>(maxX) - minX;
    if (h >= 0 && h <= 19 && w > 20) {
      maxY = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(minY) + 20));
      px = {minX, maxX, maxX, minX};
      py = {maxY, maxY, minY, minY};
      count = 4;
    }
    // Measured again after the first change: a shape just made 20 high fails the "over 20" test
    // here and is not widened too.
    const int64_t h2 = static_cast<int64_t>(maxY) - minY, w2 = static_cast<int64_t>(maxX) - minX;
    if (w2 >= 0 && w2 <= 17 && h2 > 20) {
      maxX = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(minX) + 20));
      px = {minX, maxX, maxX, minX};
      py = {maxY, maxY, minY, minY};
      count = 4;
    }
  }
  // Closings: with types, each ClosePoint that ends a sub-path begun since
  // the last one counted; without, the figure's own.
  int closings = 0;
  if (types) {
    bool begun = true;
    for (int i = 0; i < count; ++i) {
      if (types[i] == MoveTo)
        begun = true;
      else if (types[i] == ClosePoint && begun) {
        ++closings;
        begun = false;
      }
    }
  } else {
    closings = closed ? 1 : 0;
  }
  const ColorRef colour = D::ColorRefOf(color);
  Shape header;
  header.X1 = minX;
  header.X2 = maxX;
  header.Y1 = minY;
  header.Y2 = maxY;
  header.Width = width;
  header.Kind = Shape::Polygon;
  // In a polygon header Color holds a number of vertex records, not a colour. A closed figure of
  // four points without types gives 5: its four points and the start repeated as LastVertex.
  header.Color = static_cast<uint32_t>(count + closings);
  header.Z = zOrder;
  tokenizer->PushShape(header);
  auto vertex = [&](int i, int32_t kind) {
    Shape v;
    v.X1 = px[i];
    v.Y1 = py[i];
    v.Width = width;
    v.Kind = kind;
    v.Color = colour;
    v.Z = zOrder;
    tokenizer->PushShape(v);
  };
  bool open = !types && closed;
  int start = 0;
  for (int i = 0; i < count; ++i) {
    if (types && types[i] == MoveTo) {
      open = true;
      start = i;
    } else if (!types) {
      open = closed;
    }
    if (i == 0) {
      vertex(i, Shape::Vertex);
    } else if (i + 1 == count) {
      if (open && (!types || types[i] == ClosePoint)) {
        vertex(i, Shape::Vertex);
        vertex(start, Shape::LastVertex);
      } else {
        vertex(i, Shape::LastVertex);
      }
    } else {
      vertex(i, Shape::Vertex);
      // A sub-path closed before the end repeats its start as a plain Vertex, since LastVertex
      // ends the whole shape. Clearing open keeps a second ClosePoint from repeating it again.
      if (types && open && types[i] == ClosePoint) {
        vertex(start, Shape::Vertex);
        open = false;
      }
    }
  }
}

void Draw::OutputStrokeShapes(const std::vector<PointD>& points, const std::vector<PathPointType>& types,
                              const boost::scoped_array<double>& segmentWidths, PointD& lastPoint,
                              const ClipOutline& clip, double lineWidth, const Color& color, int zOrder) {
  namespace D = DrawShapesDetail;
  // The limit is tested once per call, so a path that has been started is written whole.
  if (tokenizer->shapes->size() >= D::kMaxShapes)
    return;
  const size_t kept = points.size();
  const bool cut = tokenizer->GetOptions().GetUseClippingPath() && clip.large;
  const ColorRef colour = D::ColorRefOf(color);
  auto write = [&](double ax, double ay, double bx, double by, double width) {
    Shape line;
    line.X1 = D::Twips(ax);
    line.X2 = D::Twips(bx);
    line.Y1 = D::Twips(ay);
    line.Y2 = D::Twips(by);
    line.Width = width;
    line.Kind = Shape::Line;
    line.Color = colour;
    line.Z = zOrder;
    tokenizer->PushShape(line);
  };
  // The clip polygon: its own vertices when it is one path of three or
  // more, else its box's corners; only a convex one of its own takes the
  // quick crossing rules.
  std::vector<PointD> polygon;
  bool convex = false;
  const double accuracy = tokenizer->GetOptions().GetVectGrAccuracy();
  if (cut) {
    if (clip.subpaths == 1 && clip.vertices.size() >= 3) {
      polygon = clip.vertices;
      convex = D::IsConvex(polygon, accuracy);
    } else {
      polygon.assign(clip.corners, clip.corners + 4);
    }
  }
  // At least one point is required here. On return lastPoint holds the start of the last sub-path,
  // not the end of the last piece.
  lastPoint = points[0];
  size_t start = 0;
  for (size_t i = 0; i < kept; ++i) {
    if (types[i] == WRT::Draw::MoveTo) {
      start = i;
      lastPoint = points[i];
    }
    PointD b;
    // A ClosePoint has a position of its own: the piece before it ends there, and this one leads
    // from it back to the sub-path's start. Other points lead to the next one, unless that begins
    // a new sub-path or there is none.
    if (types[i] == WRT::Draw::ClosePoint) {
      b = points[start];
    } else if (i + 1 < kept && types[i + 1] != WRT::Draw::MoveTo) {
      b = points[i + 1];
    } else {
      continue;
    }
    const PointD a = points[i];
    // Widths are indexed by the piece's first point; -1 means that piece has none of its own and
    // takes the line width.
    const double width = segmentWidths && segmentWidths[i] != -1.0 ? segmentWidths[i] : lineWidth;
    if (!cut) {
      write(a.x, a.y, b.x, b.y, width);
      continue;
    }
    for (const auto& piece : D::CutAtClip(a, b, polygon, convex, accuracy))
      write(piece.first.x, piece.first.y, piece.second.x, piece.second.y, width);
  }
}

} // namespace WRT
} // namespace Brevanteclor
