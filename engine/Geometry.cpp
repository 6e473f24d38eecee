/*
 * Answers small geometric questions from the arguments alone; no state is kept between calls. The
 * polygon walk asks the segment test when a point seems to lie on an edge, and that test projects
 * the point and measures its distance to the foot. Interval and rectangle bounds count as inside,
 * so rectangles that merely touch intersect.
 */
#include "engine/Geometry.h"

#include "engine/Raise.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {

int32_t TruncToInt32Clamped(double v) {
  // Only NaN differs from itself; it would slip past both limit tests below and reach the cast,
  // which is undefined for it.
  if (!(v == v))
    return 0;
  const double t = std::trunc(v);
  if (t <= std::numeric_limits<int32_t>::min())
    return std::numeric_limits<int32_t>::min();
  if (t >= std::numeric_limits<int32_t>::max())
    return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(t);
}

bool IsInRange(int x, int a, int b) { return std::min(a, b) <= x && x <= std::max(a, b); }
bool IsInRange(double x, double a, double b) { return std::min(a, b) <= x && x <= std::max(a, b); }

double GetDistance(const PointD& p, const PointD& q) { return std::hypot(p.x - q.x, p.y - q.y); }

bool ProjectPointOnSegment(double tolerance, const PointD& p, const PointD& a, const PointD& b, PointD& foot) {
  const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
  // Too short to give a direction: the foot becomes the midpoint and the answer is false, even for
  // a point lying on it.
  if (len2 < tolerance * tolerance) {
    foot.x = (a.x + b.x) / 2;
    foot.y = (a.y + b.y) / 2;
    return false;
  }
  // Not clamped to 0..1, so the foot may lie past an end: a (0,0), b (10,0), p (12,3) give t 1.2
  // and foot (12,0), accepted with tolerance 2 but not with 1.
  const double t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
  foot.x = a.x + t * dx;
  foot.y = a.y + t * dy;
  return foot.x >= std::min(a.x, b.x) - tolerance && foot.x <= std::max(a.x, b.x) + tolerance &&
         foot.y >= std::min(a.y, b.y) - tolerance && foot.y <= std::max(a.y, b.y) + tolerance;
}

bool IsPointNearSegment(double tolerance, const PointD& p, const PointD& a, const PointD& b) {
  PointD foot;
  return ProjectPointOnSegment(tolerance, p, a, b, foot) && GetDistance(foot, p) < tolerance;
}

int IsPointInPolygon(double tolerance, const PointD& p, const PointD* vertices, int count, bool closed) {
  // A place that is not finite (a glyph or fill of a page that says so) is
  // in no polygon: the angle sum below would not be a number.
  if (!vertices || count <= 0 || !std::isfinite(p.x) || !std::isfinite(p.y))
    return 0;
  // The extra visit returns to vertex 0, so that the closing edge adds its angle too.
  const int visits = closed ? count + 1 : count;
  double sum = 0, previousAngle = 0;
  for (int i = 0; i < visits; ++i) {
    const PointD& v = vertices[i % count];
    if (std::fabs(v.x - p.x) < tolerance && std::fabs(v.y - p.y) < tolerance)
      return 10 + i;
    const double angle = std::atan2(v.y - p.y, v.x - p.x) * 180 / 3.14159265358979;
    if (i > 0) {
      double change = angle - previousAngle;
      if (std::fabs(std::fabs(change) - 180) <= 1 && IsPointNearSegment(tolerance, p, v, vertices[(i - 1) % count]))
        return 2;
      // Takes the short way round: from 170 to -170 degrees is -340, folded to 20.
      if (change > 180)
        change -= 360;
      else if (change < -180)
        change += 360;
      sum += change;
    }
    previousAngle = angle;
  }
  // A vertex that is not a number makes the sum none either: no polygon
  // holds the point then.
  if (!std::isfinite(sum))
    return 0;
  // Whole turns, rounded to the nearest: an odd number is inside, so an area wound twice (sum 720,
  // k 2) counts as outside.
  const long long k = static_cast<long long>(std::fabs(sum) / 360 + 0.5);
  return k % 2 == 1 ? 1 : 0;
}

bool IsPointInRect(int x, int y, int left, int top, int right, int bottom) {
  return left <= x && x <= right && top <= y && y <= bottom;
}

// The share of the first interval that the second covers: 0..10 against 5..20 gives 0.5, against
// 2..4 gives 0.2. An empty or reversed interval gives 0.
double GetOverlapRatio(int a1, int a2, int b1, int b2) {
  const double la = static_cast<double>(a2) - a1, lb = static_cast<double>(b2) - b1;
  if (la <= 0 || lb <= 0)
    return 0;
  if (a1 >= b1 && a1 <= b2)
    return (std::min<double>(b2, a2) - a1) / la;
  if (a2 >= b1 && a2 <= b2)
    return (a2 - std::max<double>(a1, b1)) / la;
  if (b1 >= a1 && b1 <= a2)
    return lb / la;
  return 0;
}

bool RectsIntersect(int x1, int y1, int x2, int y2, int left, int top, int right, int bottom) {
  const int ya = std::min(y1, y2), yb = std::max(y1, y2);
  const bool vertical = (ya >= top && ya <= bottom) || (yb >= top && yb <= bottom) || (top >= ya && top <= yb) ||
                        (bottom >= ya && bottom <= yb);
  // Unlike the y pair, x1 and x2 are not sorted here: x1 <= x2 is expected.
  const bool horizontal = (x1 >= left && x1 <= right) || (x2 >= left && x2 <= right) || (left >= x1 && left <= x2);
  return vertical && horizontal;
}

double ScaleByRatio(int a, int b, int value) {
  if (a <= 0 || b <= 0)
    return 0;
  // Only ever shrinks: 50, 200 and 80 give 20, while a >= b leaves the value as it is.
  if (a < b)
    return static_cast<double>(a) * value / b;
  return value;
}

uint8_t GetNumOfColorComponents(ColorModelSpace model) {
  switch (model) {
  case gsGamma_1_8:
  case gsGamma_2_2: return 1;
  case sRGB:
  case adobeRGB:
  case appleRGB: return 3;
  default: WRT_THROW(inconsistency, static_cast<int>(model));
  }
}

} // namespace WRT
} // namespace Brevanteclor
