// Shape records of painted paths for the document writers: stroked pieces as
// line records, cut at the clip path.
#include "engine/Geometry.h"
#include "engine/options/Options.h"
#include "engine/pdf/Draw.h"
#include "engine/tokens/Tokenizer.h"

#include <clipper.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {

void Tokenizer::ClearShapes() {
  shapes->clear();
  shapesBegin = shapes->end();
  shapesTop = -1;
}

void Tokenizer::PushShape(const Shape& shape) {
  shapes->push_front(shape);
  if (shapes->size() == 1)
    shapesBegin = shapes->begin();
  const int32_t top = shape.Kind == Shape::Line ? std::min(shape.Y1, shape.Y2) : shape.Y1;
  if (shape.Kind != Shape::Vertex && shape.Kind != Shape::LastVertex && (shapesTop == -1 || top < shapesTop))
    shapesTop = top;
}

namespace PDF {

namespace DrawShapesDetail {

// Page units to the nearest twip; a value no 32-bit twip holds (or no
// number at all) is stored as the lowest one, never as a wrapped value.
int32_t Twips(double v) {
  const double t = std::round(v * 20);
  if (!(t >= static_cast<double>(INT32_MIN) && t <= static_cast<double>(INT32_MAX)))
    return INT32_MIN;
  return static_cast<int32_t>(t);
}

// 0xAARRGGBB to 0x00BBGGRR.
int32_t ColorRefOf(uint32_t argb) {
  return static_cast<int32_t>(((argb & 0xFF) << 16) | (argb & 0xFF00) | ((argb >> 16) & 0xFF));
}

// More records than this a page does not get: hostile content paints more.
constexpr size_t kMaxShapes = 1u << 20;

// Convex when every diagonal from a vertex to the one after next (longer
// than 0.1) has its middle inside, and there is such a diagonal.
bool IsConvex(const std::vector<PointD>& polygon, double accuracy) {
  size_t n = polygon.size();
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
    if (inside(a) && inside(b)) {
      out.emplace_back(a, b);
      return out;
    }
    std::vector<PointD> found;
    for (int e = 0; e < n && found.size() < 3; ++e) {
      PointD at;
      if (crossing(e, at))
        found.push_back(at);
    }
    if (found.size() >= 3) {
      const double d01 = GetDistance(found[0], found[1]), d21 = GetDistance(found[2], found[1]),
                   d02 = GetDistance(found[0], found[2]);
      if (d01 > d21 && d01 > d02)
        out.emplace_back(found[0], found[1]);
      else if (d21 > d01 && d21 > d02)
        out.emplace_back(found[2], found[1]);
      else
        out.emplace_back(found[0], found[2]);
    } else if (found.size() == 2) {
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
    if (!crossing(e, at) || (haveLast && GetDistance(at, last) <= 0.05))
      continue;
    last = at;
    haveLast = true;
    found.emplace_back(GetDistance(a, at), at);
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const std::pair<double, PointD>& x, const std::pair<double, PointD>& y) {
                     return x.first < y.first;
                   });
  PointD from = a;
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

void Draw::AddShape(std::vector<double>& xs, std::vector<double>& ys, int32_t zOrder, uint32_t color, bool closed,
                    double width) {
  namespace D = DrawShapesDetail;
  size_t count = std::min(xs.size(), ys.size());
  if (count == 0)
    return;
  std::vector<int32_t> px(count), py(count);
  for (size_t i = 0; i < count; ++i) {
    px[i] = D::Twips(xs[i]);
    py[i] = D::Twips(ys[i]);
  }
  int32_t minX = *std::min_element(px.begin(), px.end()), maxX = *std::max_element(px.begin(), px.end());
  int32_t minY = *std::min_element(py.begin(), py.end()), maxY = *std::max_element(py.begin(), py.end());
  // Hairline shapes get a visible thickness.
  if (!tokenizer->GetDrawParams().plainTokens && count >= 4) {
    const int64_t h = static_cast<int64_t>(maxY) - minY, w = static_cast<int64_t>(maxX) - minX;
    if (h >= 0 && h <= 19 && w > 20) {
      maxY = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(minY) + 20));
      px = {minX, maxX, maxX, minX};
      py = {maxY, maxY, minY, minY};
      count = 4;
    } else if (w >= 0 && w <= 17 && h > 20) {
      maxX = static_cast<int32_t>(std::min<int64_t>(INT32_MAX, static_cast<int64_t>(minX) + 20));
      px = {minX, maxX, maxX, minX};
      py = {maxY, maxY, minY, minY};
      count = 4;
    }
  }
  const ColorRef colour = D::ColorRefOf(color);
  Shape header;
  header.X1 = minX;
  header.X2 = maxX;
  header.Y1 = minY;
  header.Y2 = maxY;
  header.Width = width;
  header.Kind = Shape::Polygon;
  header.Color = static_cast<uint32_t>(count + (closed ? 1 : 0));
  header.Z = zOrder;
  tokenizer->PushShape(header);
  auto vertex = [&](size_t i, int32_t kind) {
    Shape v;
    v.X1 = px[i];
    v.Y1 = py[i];
    v.Width = width;
    v.Kind = kind;
    v.Color = colour;
    v.Z = zOrder;
    tokenizer->PushShape(v);
  };
  for (size_t i = 0; i < count; ++i) {
    if (i + 1 < count || count == 1) {
      vertex(i, i + 1 == count ? Shape::LastVertex : Shape::Vertex);
      continue;
    }
    if (closed) {
      vertex(i, Shape::Vertex);
      vertex(0, Shape::LastVertex);
    } else {
      vertex(i, Shape::LastVertex);
    }
  }
  // Twips back into the caller's points, as they were converted in place.
  for (size_t i = 0; i < count && i < xs.size(); ++i) {
    xs[i] = px[i];
    ys[i] = py[i];
  }
}

double Draw::GetSegmentLineWidth(const agg::trans_affine& m, double x0, double y0, double x1, double y1,
                                 const PointD& a, const PointD& b) const {
  // Single precision as the widths have always been measured; differences
  // past its range (hostile matrices) are pulled in first.
  auto single = [](double v) { return static_cast<float>(std::isfinite(v) ? std::max(-1e30, std::min(1e30, v)) : 0.0); };
  const float dx = single(x1 - x0), dy = single(y1 - y0);
  const double len = std::sqrt(static_cast<double>(dx) * dx + static_cast<double>(dy) * dy);
  if (!(len >= 1e-10))
    return -1;
  // The start moved by the line width at right angles to the segment, mapped.
  const double s = dy >= 0 ? 1 : -1;
  double px = x0 + std::fabs(dy) * state->lineWidth / len, py = y0 - s * dx * state->lineWidth / len;
  m.transform(&px, &py);
  // Its distance from the line through the mapped segment.
  const double ex = b.x - a.x, ey = b.y - a.y, el = std::sqrt(ex * ex + ey * ey);
  double w;
  if (el > 0) {
    const double t = ((px - a.x) * ex + (py - a.y) * ey) / (el * el);
    w = GetDistance({px, py}, {a.x + t * ex, a.y + t * ey});
  } else {
    w = GetDistance({px, py}, a);
  }
  if (!std::isfinite(w))
    return -1;
  return w > 2 ? w + 0.5 : w;
}

void Draw::DropPointsAtUsedLines(std::vector<PointD>& points, std::vector<PathPointType>& types,
                                 const Tokenizer& tokenizer, int operatorNumber) {
  std::vector<const Tokenizer::UsedHLine*> used;
  for (const Tokenizer::UsedHLine& r : tokenizer.usedHLines)
    if (r.id == operatorNumber && (r.a >= 0 || r.b >= 0))
      used.push_back(&r);
  const size_t count = std::min(points.size(), types.size());
  size_t kept = 0;
  bool restart = false;
  for (size_t i = 0; i < count; ++i) {
    const PointD p = points[i];
    bool nearUsed = false;
    for (const Tokenizer::UsedHLine* r : used)
      nearUsed = nearUsed || (r->a >= 0 && std::fabs(p.x - r->a) <= 2) || (r->b >= 0 && std::fabs(p.y - r->b) <= 2);
    if (nearUsed) {
      restart = true;
      continue;
    }
    PathPointType type = types[i];
    if (restart) {
      type = WRT::Draw::MoveTo;
      restart = false;
    }
    if (kept > 0 && type == WRT::Draw::LineTo && GetDistance(p, points[kept - 1]) < 0.2)
      continue;
    points[kept] = p;
    types[kept] = type;
    ++kept;
  }
  points.resize(kept);
  types.resize(kept);
}

void Draw::OutputStrokeShapes(uint32_t color) {
  namespace D = DrawShapesDetail;
  if (tokenizer->shapes->size() >= D::kMaxShapes)
    return;
  std::vector<PointD> points;
  std::vector<PathPointType> types;
  CollectPathPoints(false, points, types);
  DropPointsAtUsedLines(points, types, *tokenizer, operatorNumber);
  const size_t kept = points.size();
  if (kept < 2)
    return;
  // Each segment's own width, -1 where none was computed: a stretched page
  // makes strokes of one width thicker in one direction than in the other.
  std::vector<double> segmentWidths(kept + 1, -1.0);
  agg::trans_affine toUser = state->ctm;
  const bool invertible = std::fabs(toUser.determinant()) > 1e-12;
  if (invertible) {
    toUser.invert();
    auto width = [&](const PointD& a, const PointD& b) {
      double ux0 = a.x, uy0 = a.y, ux1 = b.x, uy1 = b.y;
      toUser.transform(&ux0, &uy0);
      toUser.transform(&ux1, &uy1);
      return GetSegmentLineWidth(state->ctm, ux0, uy0, ux1, uy1, a, b);
    };
    size_t start = 0;
    for (size_t i = 0; i < kept; ++i) {
      if (types[i] == WRT::Draw::MoveTo) {
        start = i;
        continue;
      }
      if (i > 0)
        segmentWidths[i - 1] = width(points[i - 1], points[i]);
      if (types[i] == WRT::Draw::ClosePoint && GetDistance(points[i], points[start]) > 0.01)
        segmentWidths[i] = width(points[i], points[start]);
    }
  }
  double cx1 = 0, cy1 = 0, cx2 = 0, cy2 = 0;
  const bool haveClip = state->clipPath && state->GetClipBox(cx1, cy1, cx2, cy2);
  // The clip counts as large when its integer right and bottom edges pass 20.
  const bool cut = tokenizer->GetOptions().GetUseClippingPath() && haveClip && std::floor(cx2) > 20 &&
                   std::floor(cy2) > 20;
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
    line.Z = operatorNumber;
    tokenizer->PushShape(line);
  };
  // The clip polygon: its own vertices when it is one path of three or
  // more, else its box's corners; only a convex one of its own takes the
  // quick crossing rules.
  std::vector<PointD> polygon;
  bool convex = false;
  const double accuracy = tokenizer->GetOptions().GetVectGrAccuracy();
  if (cut) {
    const double scale = GraphicsState::kClipScale;
    if (state->clipPath->size() == 1 && state->clipPath->front().size() >= 3) {
      for (const ClipperLib::IntPoint& q : state->clipPath->front())
        polygon.push_back({q.X / scale, q.Y / scale});
      convex = D::IsConvex(polygon, accuracy);
    } else {
      polygon = {{cx1, cy2}, {cx2, cy2}, {cx2, cy1}, {cx1, cy1}};
    }
  }
  const double pageWidth = PageLineWidth();
  size_t start = 0;
  for (size_t i = 0; i < kept; ++i) {
    if (types[i] == WRT::Draw::MoveTo)
      start = i;
    PointD b;
    if (types[i] == WRT::Draw::ClosePoint) {
      b = points[start];
    } else if (i + 1 < kept && types[i + 1] != WRT::Draw::MoveTo) {
      b = points[i + 1];
    } else {
      continue;
    }
    const PointD a = points[i];
    const double width = segmentWidths[i] != -1.0 ? segmentWidths[i] : pageWidth;
    if (!cut) {
      write(a.x, a.y, b.x, b.y, width);
      continue;
    }
    for (const auto& piece : D::CutAtClip(a, b, polygon, convex, accuracy))
      write(piece.first.x, piece.first.y, piece.second.x, piece.second.y, width);
  }
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
