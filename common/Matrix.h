#pragma once
#include "common/GeometryBase.h"
#include "common/Offset.h"
#include "common/Point.h"

namespace Brevanteclor {
namespace KOB {

// A general affine map from one space to another, in the PDF convention: the
// point (x, y) maps to (a*x + c*y + e, b*x + d*y + f). Operations never yield a
// non-finite value: they raise "KOB::operationNotAvailable" instead.
template <class FromCS_, class ToCS_> struct Matrix {
  typedef FromCS_ FromCS;
  typedef ToCS_ ToCS;

  double a;
  double b;
  double c;
  double d;
  double e;
  double f;

  Matrix() : a(1), b(0), c(0), d(1), e(0), f(0) {}
  Matrix(double a_, double b_, double c_, double d_, double e_, double f_) : a(a_), b(b_), c(c_), d(d_), e(e_), f(f_) {}

  bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }
  bool IsFinite() const {
    using GeometryBase::IsFinite;
    return IsFinite(a) && IsFinite(b) && IsFinite(c) && IsFinite(d) && IsFinite(e) && IsFinite(f);
  }

  // Determinant exactly 0, or an inverse that is not finite (a determinant that
  // underflows, infinite or NaN entries): "KOB::operationNotAvailable".
  Matrix<ToCS_, FromCS_> GetInverted() const {
    double det = a * d - b * c;
    if (det == 0)
      GeometryBase::Throw(GeometryBase::operationNotAvailable, __PRETTY_FUNCTION__, __LINE__);
    Matrix<ToCS_, FromCS_> r(d / det, -b / det, -c / det, a / det, (c * f - d * e) / det, (b * e - a * f) / det);
    if (!GeometryBase::IsFinite(det) || !r.IsFinite())
      GeometryBase::Throw(GeometryBase::operationNotAvailable, __PRETTY_FUNCTION__, __LINE__, a, b, c, d);
    return r;
  }

  Point<ToCS_> Transform(const Point<FromCS_> &p) const {
    double x = a * static_cast<double>(p.x) + c * static_cast<double>(p.y) + e;
    double y = b * static_cast<double>(p.x) + d * static_cast<double>(p.y) + f;
    if (!GeometryBase::IsFinite(x) || !GeometryBase::IsFinite(y))
      GeometryBase::Throw(GeometryBase::operationNotAvailable, __PRETTY_FUNCTION__, __LINE__, x, y);
    typedef typename ToCS_::Unit Unit;
    return Point<ToCS_>(GeometryBase::ToUnit<Unit>(x), GeometryBase::ToUnit<Unit>(y));
  }

  // A displacement: the linear part only.
  Offset<ToCS_> Transform(const Offset<FromCS_> &o) const {
    double x = a * static_cast<double>(o.dx) + c * static_cast<double>(o.dy);
    double y = b * static_cast<double>(o.dx) + d * static_cast<double>(o.dy);
    if (!GeometryBase::IsFinite(x) || !GeometryBase::IsFinite(y))
      GeometryBase::Throw(GeometryBase::operationNotAvailable, __PRETTY_FUNCTION__, __LINE__, x, y);
    typedef typename ToCS_::Unit Unit;
    return Offset<ToCS_>(GeometryBase::ToUnit<Unit>(x), GeometryBase::ToUnit<Unit>(y));
  }

  bool operator==(const Matrix &o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && e == o.e && f == o.f;
  }
  bool operator!=(const Matrix &o) const { return !(*this == o); }
};

// m first, then n: the spaces must chain (A to B, then B to C).
template <class A, class B, class C> Matrix<A, C> operator*(const Matrix<A, B> &m, const Matrix<B, C> &n) {
  Matrix<A, C> r(m.a * n.a + m.b * n.c, m.a * n.b + m.b * n.d, m.c * n.a + m.d * n.c, m.c * n.b + m.d * n.d,
                 m.e * n.a + m.f * n.c + n.e, m.e * n.b + m.f * n.d + n.f);
  if (!r.IsFinite())
    GeometryBase::Throw(GeometryBase::operationNotAvailable, __PRETTY_FUNCTION__, __LINE__);
  return r;
}

} // namespace KOB
} // namespace Brevanteclor
