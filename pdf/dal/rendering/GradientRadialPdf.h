#pragma once
// The gradient function of PDF radial shadings, for span_gradient: the
// value at a point is the radius of the circle of the shading's family
// (centres and radii blended from the start circle to the end circle) that
// passes through the point, in 1/16 units of gradient space. Where two
// circles of the family pass through it, the flag and the geometry choose
// which one is seen; where none does, the value lies before every table
// entry but the first.
#include "pdf/dal/rendering/SpanGradient.h"

#include <climits>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

class gradient_radial_pdf {
public:
  gradient_radial_pdf(double x0, double y0, double r0, double x1, double y1, double r1)
      : m_r0(GradientRound(x16(r0))),
        m_x0(GradientRound(x16(x0))),
        m_y0(GradientRound(x16(y0))),
        m_r1(GradientRound(x16(r1))),
        m_x1(GradientRound(x16(x1))),
        m_y1(GradientRound(x16(y1))) {
    // A circle through the other circle's centre is moved off it by one
    // sixteenth: on it, the two roots meet there.
    const double t = (double(m_x0) - m_x1) * (double(m_x0) - m_x1);
    const double u = (double(m_y0) - m_y1) * (double(m_y0) - m_y1);
    // (A difference truncated toward zero to 0 is one below 1 in size.)
    const bool startThrough = std::fabs(double(m_r0) * m_r0 - t - u) < 1;
    const bool endThrough = std::fabs(double(m_r1) * m_r1 - t - u) < 1;
    if (startThrough)
      --m_r0;
    if (endThrough && m_r1 < INT_MAX)
      ++m_r1;
    // What every point shares, worked out once by the same sums.
    const double x0d = m_x0, y0d = m_y0, r0d = m_r0, x1d = m_x1, y1d = m_y1, r1d = m_r1;
    m_a = (x1d - x0d) * (x1d - x0d) + (y1d - y0d) * (y1d - y0d) - (r1d - r0d) * (r1d - r0d);
    m_apart = std::sqrt((x1d - x0d) * (x1d - x0d) + (y1d - y0d) * (y1d - y0d)) >= std::fabs(r1d - r0d);
  }

  // Take the circle of the larger parameter wherever two pass through a
  // point (set by the shading drawing for circles apart whose larger end
  // is extended).
  void larger_root(bool set) { m_larger_root = set; }
  bool larger_root() const { return m_larger_root; }
  int r0() const { return m_r0; }
  int r1() const { return m_r1; }
  int x0() const { return m_x0; }
  int y0() const { return m_y0; }
  int x1() const { return m_x1; }
  int y1() const { return m_y1; }

  int calculate(int x, int y, int) const {
    const double x0 = m_x0, y0 = m_y0, r0 = m_r0, x1 = m_x1, y1 = m_y1, r1 = m_r1;
    const double A = x - x0, B = y - y0;
    const double b = 2 * (A * (x0 - x1) + B * (y0 - y1) + r0 * (r0 - r1));
    const double a = m_a;
    const double c = A * A + B * B - r0 * r0;
    const double disc = b * b - 4 * a * c;
    if (!(disc >= 0) || a == 0)
      return INT_MIN;
    const double q = std::sqrt(disc);
    const double s1 = (q - b) / (2 * a), s2 = (-b - q) / (2 * a);
    const int rho1 = GradientRound((1 - s1) * r0 + s1 * r1), rho2 = GradientRound((1 - s2) * r0 + s2 * r1);
    const int larger = s1 >= s2 ? rho1 : rho2, smaller = s2 >= s1 ? rho1 : rho2;
    if (m_larger_root)
      return larger;
    if (m_apart) {
      // Neither circle holds the other: inside the end circle the nearer
      // circle of the family is seen, outside it the farther.
      const double ex = x - x1, ey = y - y1;
      return ex * ex + ey * ey <= r1 * r1 ? smaller : larger;
    }
    return r1 > r0 ? larger : smaller;
  }

private:
  static double x16(double v) { return v * agg::gradient_subpixel_scale; }

  int m_r0;
  int m_x0;
  int m_y0;
  int m_r1;
  int m_x1;
  int m_y1;
  bool m_larger_root = false;
  // The quadratic's leading term and whether neither circle holds the
  // other (the centres' distance at least the radii's difference).
  double m_a = 0;
  bool m_apart = false;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
