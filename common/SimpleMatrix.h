#pragma once
#include "common/GeometryBase.h"
#include "common/Matrix.h"
#include "common/Point.h"
#include "common/Rect.h"
#include "common/RectAlt.h"
#include "common/RightAngles.h"

namespace Brevanteclor {
namespace KOB {

// An axis-aligned map (scaling, mirroring, translation, quarter turns): b = c = 0
// or a = d = 0. Exactly these maps take an axis-parallel rectangle to another,
// which lets a rectangle transform map two corners instead of four.
template <class FromCS_, class ToCS_> struct SimpleMatrix {
  typedef FromCS_ FromCS;
  typedef ToCS_ ToCS;

  double a;
  double b;
  double c;
  double d;
  double e;
  double f;

  SimpleMatrix() : a(1), b(0), c(0), d(1), e(0), f(0) {}
  // Not axis-aligned: "KOB::wrongParam" with a, b, c, d.
  SimpleMatrix(const double &a_, const double &b_, const double &c_, const double &d_, const double &e_,
               const double &f_)
      : a(a_), b(b_), c(c_), d(d_), e(e_), f(f_) {
    if (!IsAxisAligned())
      GeometryBase::Throw(GeometryBase::wrongParam, __PRETTY_FUNCTION__, __LINE__, a, b, c, d);
  }

  // The map that shows a width x height page of the source space turned
  // clockwise by rotation, with the turned page's lower-left corner at the origin.
  static SimpleMatrix Rotation(const RightAnglesDegs &rotation, double width, double height) {
    switch (rotation.degrees) {
    case 90: return SimpleMatrix(0, -1, 1, 0, 0, width);
    case 180: return SimpleMatrix(-1, 0, 0, -1, width, height);
    case 270: return SimpleMatrix(0, 1, -1, 0, height, 0);
    default: return SimpleMatrix();
    }
  }

  // A NaN entry counts as non-zero.
  bool IsAxisAligned() const { return (a == 0 && d == 0) || (b == 0 && c == 0); }
  bool IsIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }
  Matrix<FromCS_, ToCS_> ToMatrix() const { return Matrix<FromCS_, ToCS_>(a, b, c, d, e, f); }

  RectAlt<ToCS_> Transform(const RectAlt<FromCS_> &r) const {
    double x[2], y[2];
    MapCorners(static_cast<double>(r.x1), static_cast<double>(r.y1), static_cast<double>(r.x2),
               static_cast<double>(r.y2), x, y, __PRETTY_FUNCTION__, __LINE__);
    typedef typename ToCS_::Unit Unit;
    RectAlt<ToCS_> out;
    out.x1 = GeometryBase::ToUnit<Unit>(GeometryBase::Min(x[0], x[1]));
    out.y1 = GeometryBase::ToUnit<Unit>(GeometryBase::Min(y[0], y[1]));
    out.x2 = GeometryBase::ToUnit<Unit>(GeometryBase::Max(x[0], x[1]));
    out.y2 = GeometryBase::ToUnit<Unit>(GeometryBase::Max(y[0], y[1]));
    return out;
  }

  Rect<ToCS_> Transform(const Rect<FromCS_> &r) const {
    double x[2], y[2];
    MapCorners(static_cast<double>(r.x), static_cast<double>(r.y),
               static_cast<double>(r.x) + static_cast<double>(r.width),
               static_cast<double>(r.y) + static_cast<double>(r.height), x, y, __PRETTY_FUNCTION__, __LINE__);
    typedef typename ToCS_::Unit Unit;
    return Rect<ToCS_>::Make(GeometryBase::ToUnit<Unit>(GeometryBase::Min(x[0], x[1])),
                             GeometryBase::ToUnit<Unit>(GeometryBase::Min(y[0], y[1])),
                             GeometryBase::ToUnit<Unit>(GeometryBase::Abs(x[1] - x[0])),
                             GeometryBase::ToUnit<Unit>(GeometryBase::Abs(y[1] - y[0])));
  }

  Point<ToCS_> Transform(const Point<FromCS_> &p) const { return ToMatrix().Transform(p); }

  // Determinant exactly 0: "KOB::operationNotAvailable"; an inverse that is
  // not axis-aligned (only NaN or infinite entries make one) fails as the
  // checking constructor does, "KOB::wrongParam" with its a, b, c, d; any
  // other non-finite inverse: "KOB::operationNotAvailable".
  SimpleMatrix<ToCS_, FromCS_> GetInverted() const {
    double det = a * d - b * c;
    if (det == 0)
      GeometryBase::Throw(GeometryBase::operationNotAvailable, __PRETTY_FUNCTION__, __LINE__);
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    double ie = (c * f - d * e) / det, iff = (b * e - a * f) / det;
    if (!((ia == 0 && id == 0) || (ib == 0 && ic == 0)))
      GeometryBase::Throw(GeometryBase::wrongParam, __PRETTY_FUNCTION__, __LINE__, ia, ib, ic, id);
    using GeometryBase::IsFinite;
    if (!IsFinite(det) || !IsFinite(ia) || !IsFinite(ib) || !IsFinite(ic) || !IsFinite(id) || !IsFinite(ie) ||
        !IsFinite(iff))
      GeometryBase::Throw(GeometryBase::operationNotAvailable, __PRETTY_FUNCTION__, __LINE__, a, b, c, d);
    return SimpleMatrix<ToCS_, FromCS_>(ia, ib, ic, id, ie, iff);
  }

  bool operator==(const SimpleMatrix &o) const {
    return a == o.a && b == o.b && c == o.c && d == o.d && e == o.e && f == o.f;
  }
  bool operator!=(const SimpleMatrix &o) const { return !(*this == o); }

private:
  // The fields are public, so the alignment is tested again before use.
  void MapCorners(double xa, double ya, double xb, double yb, double *x, double *y, const char *function,
                  int line) const {
    if (!IsAxisAligned())
      GeometryBase::Throw(GeometryBase::inconsistency, function, line, a, b, c, d);
    x[0] = a * xa + c * ya + e;
    y[0] = b * xa + d * ya + f;
    x[1] = a * xb + c * yb + e;
    y[1] = b * xb + d * yb + f;
    using GeometryBase::IsFinite;
    if (!IsFinite(x[0]) || !IsFinite(y[0]) || !IsFinite(x[1]) || !IsFinite(y[1]))
      GeometryBase::Throw(GeometryBase::operationNotAvailable, function, line);
  }
};

// m first, then n; the product of two axis-aligned maps is axis-aligned.
template <class A, class B, class C>
SimpleMatrix<A, C> operator*(const SimpleMatrix<A, B> &m, const SimpleMatrix<B, C> &n) {
  Matrix<A, C> r = m.ToMatrix() * n.ToMatrix();
  return SimpleMatrix<A, C>(r.a, r.b, r.c, r.d, r.e, r.f);
}

} // namespace KOB
} // namespace Brevanteclor
