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
  gradient_radial_pdf(double x0_, double y0_, double r0_, double x1_, double y1_, double r1_)
      : r0(GradientRound(x16(r0_))),
        x0(GradientRound(x16(x0_))),
        y0(GradientRound(x16(y0_))),
        r1(GradientRound(x16(r1_))),
        x1(GradientRound(x16(x1_))),
        y1(GradientRound(x16(y1_))) {
    // A circle through the other circle's centre is moved off it by one
    // sixteenth: on it, the two roots meet there. (A difference truncated
    // toward zero to 0 is one below 1 in size.)
    const double t = (double(x0) - x1) * (double(x0) - x1);
    const double u = (double(y0) - y1) * (double(y0) - y1);
    const bool startThrough = std::fabs(double(r0) * r0 - t - u) < 1;
    const bool endThrough = std::fabs(double(r1) * r1 - t - u) < 1;
    if (startThrough)
      --r0;
    if (endThrough && r1 < INT_MAX)
      ++r1;
    // What every point shares, worked out once by the same sums.
    const double X0 = x0, Y0 = y0, R0 = r0, X1 = x1, Y1 = y1, R1 = r1;
    m_a = (X1 - X0) * (X1 - X0) + (Y1 - Y0) * (Y1 - Y0) - (R1 - R0) * (R1 - R0);
    m_apart = std::sqrt((X1 - X0) * (X1 - X0) + (Y1 - Y0) * (Y1 - Y0)) >= std::fabs(R1 - R0);
  }

  // Inlined into span_gradient's loop, which calls it for every pixel.
  [[gnu::always_inline]] inline int calculate(int x, int y, int) const {
    const double X0 = x0, Y0 = y0, R0 = r0, X1 = x1, Y1 = y1, R1 = r1;
    const double A = x - X0, B = y - Y0;
    const double b = 2 * (A * (X0 - X1) + B * (Y0 - Y1) + R0 * (R0 - R1));
    const double a = m_a;
    const double c = A * A + B * B - R0 * R0;
    const double disc = b * b - 4 * a * c;
    if (!(disc >= 0) || a == 0)
      return INT_MIN;
    const double q = std::sqrt(disc);
    const double s1 = (q - b) / (2 * a), s2 = (-b - q) / (2 * a);
    const int rho1 = GradientRound((1 - s1) * R0 + s1 * R1), rho2 = GradientRound((1 - s2) * R0 + s2 * R1);
    const int larger = s1 >= s2 ? rho1 : rho2, smaller = s2 >= s1 ? rho1 : rho2;
    if (larger_root)
      return larger;
    if (m_apart) {
      // Neither circle holds the other: inside the end circle the nearer
      // circle of the family is seen, outside it the farther.
      const double ex = x - X1, ey = y - Y1;
      return ex * ex + ey * ey <= R1 * R1 ? smaller : larger;
    }
    return r1 > r0 ? larger : smaller;
  }

  // The circles in 1/16 units: start radius and centre, end radius and
  // centre.
  int r0;
  int x0;
  int y0;
  int r1;
  int x1;
  int y1;
  // Take the circle of the larger parameter wherever two pass through a
  // point (set by the shading drawing for circles apart whose larger end
  // is extended).
  bool larger_root = false;

private:
  static double x16(double v) { return v * agg::gradient_subpixel_scale; }

  // The quadratic's leading term and whether neither circle holds the
  // other (the centres' distance at least the radii's difference).
  double m_a = 0;
  bool m_apart = false;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
