#pragma once
#include "common/GeometryBase.h"
#include "common/Rect.h"

namespace Brevanteclor {
namespace KOB {

// A rectangle as its smallest corner (x1, y1) and its largest (x2, y2). Empty
// when x1 >= x2 or y1 >= y2: a rectangle of zero width or height has no area.
template <class CS_> struct RectAlt {
  typedef CS_ CS;
  typedef typename CS::Unit Unit;

  Unit x1;
  Unit y1;
  Unit x2;
  Unit y2;

  RectAlt() : x1(0), y1(0), x2(0), y2(0) {}
  // Any two opposite corners; they are put in order.
  RectAlt(Unit xa, Unit ya, Unit xb, Unit yb)
      : x1(xb < xa ? xb : xa), y1(yb < ya ? yb : ya), x2(xa < xb ? xb : xa), y2(ya < yb ? yb : ya) {}
  explicit RectAlt(const Rect<CS_> &r) : x1(r.x), y1(r.y), x2(r.x + r.width), y2(r.y + r.height) {}

  Rect<CS_> ToRect() const { return Rect<CS_>::Make(x1, y1, x2 - x1, y2 - y1); }
  Unit GetWidth() const { return x2 - x1; }
  Unit GetHeight() const { return y2 - y1; }
  bool IsEmpty() const { return !(x1 < x2) || !(y1 < y2); }

  // Factors must be finite and not negative; zero is allowed.
  RectAlt &Scale(const double &sx, const double &sy) {
    if (sx < 0 || sy < 0 || !GeometryBase::IsFinite(sx) || !GeometryBase::IsFinite(sy))
      GeometryBase::Throw(GeometryBase::wrongParam, __PRETTY_FUNCTION__, __LINE__, sx, sy);
    x1 = GeometryBase::ToUnit<Unit>(static_cast<double>(x1) * sx);
    x2 = GeometryBase::ToUnit<Unit>(static_cast<double>(x2) * sx);
    y1 = GeometryBase::ToUnit<Unit>(static_cast<double>(y1) * sy);
    y2 = GeometryBase::ToUnit<Unit>(static_cast<double>(y2) * sy);
    return *this;
  }

  // Grows to hold other; an empty rectangle adds nothing, and an empty one
  // becomes a copy of the other.
  RectAlt &Union(const RectAlt &other) {
    if (&other == this || other.IsEmpty())
      return *this;
    if (IsEmpty()) {
      *this = other;
      return *this;
    }
    if (other.x1 < x1)
      x1 = other.x1;
    if (other.y1 < y1)
      y1 = other.y1;
    if (x2 < other.x2)
      x2 = other.x2;
    if (y2 < other.y2)
      y2 = other.y2;
    return *this;
  }

  // Shared interior area only: touching along an edge or a corner is not enough.
  bool Intersects(const RectAlt &other) const {
    if (IsEmpty() || other.IsEmpty())
      return false;
    return other.x2 > x1 && other.y2 > y1 && x2 > other.x1 && y2 > other.y1;
  }

  // The common part; the empty rectangle at the origin when there is none.
  RectAlt GetIntersection(const RectAlt &other) const {
    if (!Intersects(other))
      return RectAlt();
    RectAlt r;
    r.x1 = x1 < other.x1 ? other.x1 : x1;
    r.y1 = y1 < other.y1 ? other.y1 : y1;
    r.x2 = other.x2 < x2 ? other.x2 : x2;
    r.y2 = other.y2 < y2 ? other.y2 : y2;
    return r;
  }

  bool operator==(const RectAlt &other) const {
    return x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2;
  }
  bool operator!=(const RectAlt &other) const { return !(*this == other); }
};

} // namespace KOB
} // namespace Brevanteclor
