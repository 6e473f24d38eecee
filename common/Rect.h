#pragma once
#include "common/GeometryBase.h"

namespace Brevanteclor {
namespace KOB {

// A rectangle as its smallest corner and its extent (never negative). The
// corner form is RectAlt; the two convert into each other (RectAlt.h).
template <class CS_> struct Rect {
  typedef CS_ CS;
  typedef typename CS::Unit Unit;

  Unit x;
  Unit y;
  Unit width;
  Unit height;

  Rect() : x(0), y(0), width(0), height(0) {}
  Rect(Unit x_, Unit y_, Unit width_, Unit height_) : x(x_), y(y_), width(width_), height(height_) {
    if (width < 0 || height < 0)
      GeometryBase::Throw(GeometryBase::wrongParam, __PRETTY_FUNCTION__, __LINE__);
  }

  // Without the extent check: for results that are non-negative by construction.
  static Rect Make(Unit x_, Unit y_, Unit width_, Unit height_) {
    Rect r;
    r.x = x_;
    r.y = y_;
    r.width = width_;
    r.height = height_;
    return r;
  }

  bool operator==(const Rect &other) const {
    return x == other.x && y == other.y && width == other.width && height == other.height;
  }
  bool operator!=(const Rect &other) const { return !(*this == other); }
};

} // namespace KOB
} // namespace Brevanteclor
