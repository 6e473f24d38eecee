/*
 * Builds outlines as lists of segments and replays such a list into a QPainterPath. The shape
 * builders work out points from their box and append them through MoveTo, LineTo, CubicTo and
 * Close, which share the rules for starting and ending a subpath. The pentagon's five tips also
 * serve the star, whose inner corners are crossings of the lines between them. These methods are
 * static and change only the path passed in.
 */
#include "app/Wrappers/Path.h"
#include "app/Common/DebugMessages.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

Path::Path() { VYK_DEBUG; }

namespace {
// A quarter ellipse as a cubic: control points at k of the radius from the
// ends, given as offsets from a corner or an edge of the box.
const double kOneMinusK = 0.448084975506;
// One plus the same k of about 0.5519, for control points past the middle of a side, measured from
// the same edge. It must change together with the constant above.
const double kOnePlusK = 1.5519150244939999;
const double kTwoMinusK = 1.4480849755060001;

PointAUS P(double x, double y) { return PointAUS(x, y); }

// Only a wholly empty path gets the starting point. After a Close nothing is inserted, which is
// why each builder begins with its own MoveTo.
void StartIfEmpty(PathAUS& path) {
  if (path.empty())
    Path::MoveTo(path, PointAUS(0, 0));
}
} // namespace

void Path::MoveTo(PathAUS& path, const PointAUS& p) {
  if (!path.empty() && path.back().kind == PathSegment::MoveTo)
    path.pop_back();
  PathSegment s;
  s.kind = PathSegment::MoveTo;
  s.x = p.x;
  s.y = p.y;
  path.push_back(s);
}

void Path::LineTo(PathAUS& path, const PointAUS& p) {
  StartIfEmpty(path);
  PathSegment s;
  s.kind = PathSegment::LineTo;
  s.x = p.x;
  s.y = p.y;
  path.push_back(s);
}

void Path::CubicTo(PathAUS& path, const PointAUS& c1, const PointAUS& c2, const PointAUS& p) {
  StartIfEmpty(path);
  PathSegment s;
  s.kind = PathSegment::CubicTo;
  s.c1x = c1.x;
  s.c1y = c1.y;
  s.c2x = c2.x;
  s.c2y = c2.y;
  s.x = p.x;
  s.y = p.y;
  path.push_back(s);
}

void Path::Close(PathAUS& path) {
  if (path.empty() || path.back().kind == PathSegment::Close)
    return;
  if (path.back().kind == PathSegment::MoveTo)
    path.pop_back();
  // A default-made segment stands for the close, so PathSegment's default kind has to stay Close.
  path.push_back(PathSegment());
}

// Four curves run from the middle of the right side through the base, the left side and the top.
// For x 0, y 100, w 40, h 20 the joints are (40, 90), (20, 100), (0, 90) and (20, 80).
void Path::AddEllipse(PathAUS& path, double x, double y, double w, double h) {
  const double rx = 0.5 * w, ry = 0.5 * h;
  MoveTo(path, P(x + w, y - ry));
  CubicTo(path, P(x + w, y - kOneMinusK * ry), P(x + kOnePlusK * rx, y), P(x + rx, y));
  CubicTo(path, P(x + kOneMinusK * rx, y), P(x, y - kOneMinusK * ry), P(x, y - ry));
  CubicTo(path, P(x, y - kOnePlusK * ry), P(x + kOneMinusK * rx, y - h), P(x + rx, y - h));
  CubicTo(path, P(x + kOnePlusK * rx, y - h), P(x + w, y - kOnePlusK * ry), P(x + w, y - ry));
  Close(path);
}

void Path::AddTriangle(PathAUS& path, double x, double y, double w, double h) {
  // The square root of 3 over 2 as a float holds it.
  const double height = double(float(std::sqrt(3.0) / 2.0));
  // With w and h both 100 the apex lies about 86.6 above the base, which makes each side 100 long.
  MoveTo(path, P(x, y));
  LineTo(path, P(x + 0.5 * w, y - height * h));
  LineTo(path, P(x + w, y));
  Close(path);
}

void Path::AddRectangle(PathAUS& path, double x, double y, double w, double h) {
  MoveTo(path, P(x, y));
  LineTo(path, P(x, y - h));
  LineTo(path, P(x + w, y - h));
  LineTo(path, P(x + w, y));
  // The close draws the fourth side, along the base line.
  Close(path);
}

void Path::AddDiamond(PathAUS& path, double x, double y, double w, double h) {
  MoveTo(path, P(x + 0.5 * w, y));
  LineTo(path, P(x, y - 0.5 * h));
  LineTo(path, P(x + 0.5 * w, y - h));
  LineTo(path, P(x + w, y - 0.5 * h));
  Close(path);
}

// The size comes before the position here, unlike in the builders. The order of the tips matters,
// as AddStar gives them names by index.
std::array<PointAUS, 5> Path::GetPentagonPoints(double w, double h, double x, double y) {
  // A regular pentagon of circumradius 1 measures 2 sin 72° across and
  // 1 + cos 36° high; it is stretched to the box.
  const double rx = w / 1.902113032, ry = h / 1.809016994;
  // Offsets count from the left tip and the base. For a box of 100 by 100, rx is about 52.57 and
  // ry about 55.28, so the upper side tips lie about 61.8 above the base and the right one touches
  // x + 100.
  return {P(x + 0.951056516 * rx, y - 1.809016994 * ry), P(x + 1.902113032 * rx, y - 1.118033988 * ry),
          P(x + 1.538841768 * rx, y), P(x + 0.363271264 * rx, y), P(x, y - 1.118033988 * ry)};
}

void Path::AddPentagon(PathAUS& path, double x, double y, double w, double h) {
  const std::array<PointAUS, 5> p = GetPentagonPoints(w, h, x, y);
  MoveTo(path, p[0]);
  for (int i = 1; i < 5; ++i)
    LineTo(path, p[i]);
  Close(path);
}

// Finds the point on the second line whose signed distance from the first is zero, by
// interpolating between p3 and p4. The points p1 and p2 must differ, since their distance is a
// divisor.
PointAUS Path::IntersectLines(const PointAUS& p1, const PointAUS& p2, const PointAUS& p3, const PointAUS& p4) {
  const double length = std::hypot(p2.x - p1.x, p2.y - p1.y);
  const double ux = (p2.x - p1.x) / length, uy = (p2.y - p1.y) / length;
  // Along the first line, and signed distances from it.
  const double t3 = (p3.x - p1.x) * ux + (p3.y - p1.y) * uy;
  const double t4 = (p4.x - p1.x) * ux + (p4.y - p1.y) * uy;
  const double d3 = (p3.y - p1.y) * ux - (p3.x - p1.x) * uy;
  const double d4 = (p4.y - p1.y) * ux - (p4.x - p1.x) * uy;
  // With p1 (0, 0), p2 (10, 0), p3 (4, -2) and p4 (8, 6), t3 is 4, t4 is 8, d3 is -2 and d4 is 6,
  // so t is -4 * 6 / 8 + 8 = 5 and the crossing is (5, 0).
  const double t = (t3 - t4) * d4 / (d4 - d3) + t4;
  return P(p1.x + t * ux, p1.y + t * uy);
}

void Path::AddStar(PathAUS& path, double x, double y, double w, double h) {
  const std::array<PointAUS, 5> p = GetPentagonPoints(w, h, x, y);
  const PointAUS &t = p[0], &ru = p[1], &br = p[2], &bl = p[3], &lu = p[4];
  MoveTo(path, t);
  // From the top the outline follows the line to br until the line between ru and lu cuts it, then
  // turns out along that one to ru. The pairs below repeat this one tip further on, giving ten
  // corners and an outline that does not cross itself.
  LineTo(path, IntersectLines(t, br, ru, lu));
  LineTo(path, ru);
  LineTo(path, IntersectLines(ru, bl, br, t));
  LineTo(path, br);
  LineTo(path, IntersectLines(br, lu, bl, ru));
  LineTo(path, bl);
  LineTo(path, IntersectLines(bl, t, lu, br));
  LineTo(path, lu);
  LineTo(path, IntersectLines(lu, ru, t, bl));
  Close(path);
}

void Path::AddRoundedRectangle(PathAUS& path, double x, double y, double w, double h) {
  const double m = std::min(w, h);
  // Both branches give 10 at a shorter side of 20, so the radius does not jump there. A box of 50
  // by 14 gets r 7, sw 36 and sh 0: its upright sides have no straight part and their lines are
  // left out.
  const double r = m < 20 ? m / 2 : 10;
  const double sw = w > 2 * r ? w - 2 * r : 0;
  const double sh = h > 2 * r ? h - 2 * r : 0;
  MoveTo(path, P(x + r, y));
  CubicTo(path, P(x + kOneMinusK * r, y), P(x, y - kOneMinusK * r), P(x, y - r));
  if (sh > 0)
    LineTo(path, P(x, y - r - sh));
  CubicTo(path, P(x, y - kTwoMinusK * r - sh), P(x + kOneMinusK * r, y - 2 * r - sh), P(x + r, y - 2 * r - sh));
  if (sw > 0)
    LineTo(path, P(x + r + sw, y - 2 * r - sh));
  CubicTo(path, P(x + kTwoMinusK * r + sw, y - 2 * r - sh), P(x + 2 * r + sw, y - kTwoMinusK * r - sh),
          P(x + 2 * r + sw, y - r - sh));
  if (sh > 0)
    LineTo(path, P(x + 2 * r + sw, y - r));
  CubicTo(path, P(x + 2 * r + sw, y - kOneMinusK * r), P(x + kTwoMinusK * r + sw, y), P(x + r + sw, y));
  Close(path);
}

void Path::AddNoteBalloon(PathAUS& path, bool flipX, bool flipY, double x, double y, double w, double h) {
  // A negative width counts the fractions below from the right edge. With x 10 and w 40, x becomes
  // 50 and w -40, so the tail's tip moves from about 12.8 to about 47.2.
  if (flipX) {
    x += w;
    w = -w;
  }
  if (flipY) {
    y += h;
    h = -h;
  }
  // The tail's tip lies about a fifth of h beyond the base line, 20.5 for h 100, and the right
  // side bulges about 1.2 percent of w past the box. The outline's bounds are therefore larger
  // than the box.
  MoveTo(path, P(x + 0.06968214 * w, y + 0.20512823 * h));
  LineTo(path, P(x + 0.16381418 * w, y - 0.11538459 * h));
  CubicTo(path, P(x + 0.10431948 * w, y - 0.18498165 * h), P(x - 0.00163 * w, y - 0.29487177 * h),
          P(x - 0.00000001 * w, y - 0.5 * h));
  CubicTo(path, P(x - 0.00087613 * w, y - 0.80933232 * h), P(x + 0.28051046 * w, y - 1.00360472 * h),
          P(x + 0.5 * w, y - h));
  CubicTo(path, P(x + 0.79176854 * w, y - 1.0006105 * h), P(x + 1.01263243 * w, y - 0.77228325 * h),
          P(x + 1.01222493 * w, y - 0.50183148 * h));
  CubicTo(path, P(x + 1.01181744 * w, y - 0.13553109 * h), P(x + 0.67033414 * w, y + 0.10256414 * h),
          P(x + 0.3215159 * w, y - 0.02380948 * h));
  Close(path);
}

// The result has Qt's default odd-even fill rule, so an area covered by two shapes of one path
// stays unfilled unless the rule is changed afterwards.
QPainterPath Path::ToQPainterPath(const PathAUS& path) {
  QPainterPath out;
  for (const PathSegment& s : path) {
    switch (s.kind) {
    case PathSegment::Close: out.closeSubpath(); break;
    case PathSegment::MoveTo: out.moveTo(s.x, s.y); break;
    case PathSegment::LineTo: out.lineTo(s.x, s.y); break;
    case PathSegment::CubicTo: out.cubicTo(s.c1x, s.c1y, s.c2x, s.c2y, s.x, s.y); break;
    default: break;
    }
  }
  return out;
}

} // namespace Vyk
} // namespace Brevanteclor
