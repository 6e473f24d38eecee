#pragma once
#include "common/GeometryBase.h"

namespace Brevanteclor {
namespace KOB {

// A displacement.
template <class CS_> struct Offset {
  typedef CS_ CS;
  typedef typename CS::Unit Unit;

  Unit dx;
  Unit dy;

  Offset() : dx(0), dy(0) {}
  Offset(Unit dx_, Unit dy_) : dx(dx_), dy(dy_) {}

  // Factors must be finite and not negative; zero is allowed.
  Offset &Scale(const double &sx, const double &sy) {
    if (sx < 0 || sy < 0 || !GeometryBase::IsFinite(sx) || !GeometryBase::IsFinite(sy))
      GeometryBase::Throw(GeometryBase::wrongParam, __PRETTY_FUNCTION__, __LINE__, sx, sy);
    dx = GeometryBase::ToUnit<Unit>(static_cast<double>(dx) * sx);
    dy = GeometryBase::ToUnit<Unit>(static_cast<double>(dy) * sy);
    return *this;
  }

  bool operator==(const Offset &other) const { return dx == other.dx && dy == other.dy; }
  bool operator!=(const Offset &other) const { return !(*this == other); }
};

} // namespace KOB
} // namespace Brevanteclor
