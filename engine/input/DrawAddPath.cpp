// What a painted path adds to the page besides its lines and shapes: opaque
// fills that hide earlier text, and the page's vector extent with the test
// for fills that only a rendered background can show (self-crossing, nested
// or enclosing sub-paths).
#include "engine/Raise.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace WRT {

namespace DrawAddPathDetail {

// Opaque fill records a page keeps at most.
constexpr size_t kMaxOpaqueFills = 100000;
// Edge pairs the crossing tests of one path may try, about what a single
// 5000-point sub-path needs; a path that would need more is hostile or
// absurd and is left to the rendered background instead of stalling the
// page.
constexpr uint64_t kMaxCrossingPairs = 5000ull * 5000ull / 2;

int InPolygon(double tolerance, const PointD& p, const std::vector<PointD>& v, size_t first, size_t count) {
  return IsPointInPolygon(tolerance, p, v.data() + first, static_cast<int>(count), true);
}

// Whether a fill crosses itself, nests three sub-paths deep or has a
// sub-path enclosing its first point.
bool IsComplexFill(const std::vector<PointD>& p, const std::vector<Draw::PathPointType>& t, int count,
                   double accuracy) {
  struct Range {
    size_t first, count;
  };
  std::vector<Range> subs;
  size_t start = 0;
  for (int i = 0; i < count; ++i)
    if (t[i] == Draw::ClosePoint || i == count - 1) {
      subs.push_back({start, static_cast<size_t>(i) + 1 - start});
      start = static_cast<size_t>(i) + 1;
    }
  int reference = -1;
  int nesting = 0;
  uint64_t pairsLeft = kMaxCrossingPairs;
  for (size_t k = 0; k < subs.size(); ++k) {
    const size_t s = subs[k].first, n = subs[k].count;
    if (n <= 3)
      continue;
    // The crossing test costs the square of the points.
    const uint64_t pairs = static_cast<uint64_t>(n - 2) * static_cast<uint64_t>(n - 1) / 2 - 1;
    if (pairs > pairsLeft)
      return true;
    pairsLeft -= pairs;
    auto at = [&](size_t i) -> const PointD& { return p[i == s + n ? s : i]; };
    // Self-crossing.
    for (size_t i = s; i + 4 <= s + n; ++i)
      for (size_t j = i + 3; j <= s + n; ++j) {
        const PointD &a = at(i), &b = at(i + 1), &c = at(j - 1), &d = at(j);
        const double e1[4] = {a.x, a.y, b.x, b.y}, e2[4] = {c.x, c.y, d.x, d.y};
        double x[2];
        if (!IntersectSegments(x, e1, e2, 0.005))
          continue;
        const PointD q{x[0], x[1]};
        if (GetDistance(q, a) > 1.0 && GetDistance(q, b) > 1.0 && GetDistance(q, c) > 1.0 &&
            GetDistance(q, d) > 1.0)
          return true;
      }
    if (reference < 0) {
      reference = static_cast<int>(k);
    } else if (nesting != -1) {
      // Nesting: the second point inside the path up to the reference sub-path.
      const size_t refEnd = subs[reference].first + subs[reference].count;
      if (InPolygon(accuracy, p[s + 1], p, 0, refEnd) != 0) {
        if (nesting > 1)
          return true;
        ++nesting;
      } else {
        nesting = -1;
      }
    }
    // Enclosing: the path's first point inside a later sub-path.
    if (s != 0 && InPolygon(accuracy, p[0], p, s, n) != 0)
      return true;
  }
  return false;
}

} // namespace DrawAddPathDetail

void Draw::AddPath(const std::vector<KOB::Point<UnknownSpaceD> >& points, const std::vector<PathPointType>& types,
                   const boost::scoped_array<double>& segmentWidths, int count, PointD& lastPoint, ClipCurve& clip,
                   int maxX, int minY, int minX, int maxY, KOB::Points lineWidth, const Color& color, int zOrder,
                   bool opaqueFillOnly, bool countPoints, bool countExtentPoints, bool isFill, bool extentPass) {
  namespace D = DrawAddPathDetail;
  if (count > static_cast<int64_t>(points.size()))
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongParam)), __PRETTY_FUNCTION__, 500,
                      std::to_string(points.size()));
  if (points.size() != types.size())
    throw KOB::Errors(KOB::ErrorCode(GetErrorCodeName(wrongParam)), __PRETTY_FUNCTION__, 504,
                      std::to_string(points.size()));
  if (count < 2)
    return;
  if (countPoints)
    tokenizer->pathPointCount += count;
  if (opaqueFillOnly && (count < 4 || count > 35))
    return;
  if (!tokenizer->GetDrawParams().vectors && !isFill && !extentPass)
    return;
  // The clip's vertices and box: maxima from 0, minima from the first
  // vertex, never below 0.
  ClipOutline outline;
  double cMaxX = 0, cMaxY = 0, cMinX = -1, cMinY = -1;
  clip.rewind(0);
  double vx = 0, vy = 0;
  for (unsigned cmd = clip.vertex(&vx, &vy); !AGG::is_stop(cmd); cmd = clip.vertex(&vx, &vy)) {
    if (!AGG::is_vertex(cmd))
      continue;
    if (AGG::is_move_to(cmd))
      ++outline.subpaths;
    outline.vertices.push_back({vx, vy});
    cMaxX = std::max(cMaxX, vx);
    cMaxY = std::max(cMaxY, vy);
    if (vx < cMinX || cMinX < 0)
      cMinX = std::max(vx, 0.0);
    if (vy < cMinY || cMinY < 0)
      cMinY = std::max(vy, 0.0);
  }
  const int32_t iMinX = TruncToInt32(cMinX), iMinY = TruncToInt32(cMinY), iMaxX = TruncToInt32(cMaxX),
                iMaxY = TruncToInt32(cMaxY);
  outline.corners[0] = {cMinX, cMaxY};
  outline.corners[1] = {cMaxX, cMaxY};
  outline.corners[2] = {cMaxX, cMinY};
  outline.corners[3] = {cMinX, cMinY};
  outline.large = iMaxX > 20 && iMaxY > 20;
  if (maxY < 1 && maxX < 1)
    return;
  const bool overlaps = RectsIntersect(minX, minY, maxX, maxY, iMinX, iMinY, iMaxX, iMaxY) ||
                        IsPointInRect(minX, minY, iMinX, iMinY, iMaxX, iMaxY) ||
                        (isFill && IsPointInRect(iMinX, iMinY, minX, minY, maxX, maxY));
  if (!overlaps)
    return;
  if (opaqueFillOnly) {
    double bx1 = std::trunc(points[0].x), by1 = std::trunc(points[0].y), bx2 = bx1, by2 = by1;
    for (int i = 0; i < count; ++i) {
      bx1 = std::min(bx1, std::trunc(points[i].x));
      by1 = std::min(by1, std::trunc(points[i].y));
      bx2 = std::max(bx2, std::trunc(points[i].x));
      by2 = std::max(by2, std::trunc(points[i].y));
    }
    const double w = bx2 - bx1, h = by2 - by1;
    if (count > 20 || w < 6 || h < 6 || std::max(w, h) < 13 || zOrder < 1 ||
        tokenizer->opaqueFills.size() >= D::kMaxOpaqueFills)
      return;
    const std::vector<PointD> corners(outline.corners, outline.corners + 4);
    int inside = 0;
    for (int k = 1; k <= 9; ++k)
      for (int l = 1; l <= 9; ++l) {
        const PointD q{bx1 + 0.1 * k * w, by1 + 0.1 * l * h};
        if (D::InPolygon(2.0, q, points, 0, static_cast<size_t>(count)) != 0 &&
            D::InPolygon(2.0, q, corners, 0, 4) != 0)
          ++inside;
      }
    if (inside < 65)
      return;
    Tokenizer& t = *tokenizer;
    t.maxOpaqueFillZ = std::max(t.maxOpaqueFillZ, zOrder);
    t.minOpaqueFillZ = t.minOpaqueFillZ == 0 ? zOrder : std::min(t.minOpaqueFillZ, zOrder);
    Tokenizer::OpaqueFill fill;
    fill.minX = bx1;
    fill.minY = by1;
    fill.maxX = bx2;
    fill.maxY = by2;
    fill.zOrder = zOrder;
    t.opaqueFills.push_front(fill);
    Tokenizer::OpaqueFillPolygon polygon;
    polygon.zOrder = zOrder;
    for (int i = 0; i < count; ++i)
      polygon.polygon.emplace_back(points[i].x, points[i].y);
    t.opaqueFillPolygons.push_front(std::move(polygon));
    return;
  }
  if (!extentPass) {
    // Working copies of the used points, which the shape output may reorder.
    const std::vector<PointD> used(points.begin(), points.begin() + count);
    const std::vector<PathPointType> usedTypes(types.begin(), types.begin() + count);
    if (isFill)
      OutputFillShapes(used, usedTypes, lineWidth, color, zOrder);
    else
      OutputStrokeShapes(used, usedTypes, segmentWidths, lastPoint, outline, lineWidth, color, zOrder);
    return;
  }
  Tokenizer& t = *tokenizer;
  const int32_t rightEdge = std::min(std::max(maxX, 0), iMaxX);
  const int32_t bottomEdge = std::min(std::max(maxY, 0), iMaxY);
  t.vectorMaxX = std::max(t.vectorMaxX, rightEdge);
  t.vectorMaxY = std::max(t.vectorMaxY, bottomEdge);
  if (minX < t.vectorMinX || t.vectorMinX < 0)
    t.vectorMinX = std::max(minX, iMinX);
  if (minY < t.vectorMinY || t.vectorMinY < 0)
    t.vectorMinY = std::max(minY, iMinY);
  if (secondPass.splitBackground && rightEdge >= minX && bottomEdge >= minY)
    AddBackgroundArea(minX, minY, rightEdge, bottomEdge, zOrder, true);
  if (rightEdge == minX && bottomEdge == minY)
    t.needsBackgroundImage = true;
  if (countExtentPoints)
    t.pathPointCount += count;
  if (isFill && !t.needsBackgroundImage &&
      D::IsComplexFill(points, types, count, t.GetOptions().GetVectGrAccuracy()))
    t.needsBackgroundImage = true;
}

} // namespace WRT
} // namespace Brevanteclor
