#include "pdf/dal/rendering/PatchOutline.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

// Row 0 forwards, column 3 down, row 3 back, column 0 up: each curve its two
// control points and its end; the stop entry repeats the start.
const PatchOutline::Step PatchOutline::kWalk[14] = {
    {0, 0, MoveTo}, {0, 1, Curve4}, {0, 2, Curve4}, {0, 3, Curve4}, {1, 3, Curve4},
    {2, 3, Curve4}, {3, 3, Curve4}, {3, 2, Curve4}, {3, 1, Curve4}, {3, 0, Curve4},
    {2, 0, Curve4}, {1, 0, Curve4}, {0, 0, Curve4}, {0, 0, Stop}};

PatchOutline::PatchOutline() {
  for (int i = 0; i < 14; ++i)
    m_table[i] = kWalk[i];
}

unsigned PatchOutline::vertex(double* x, double* y) {
  // Past the stop entry the walk keeps answering stop at the start.
  const Step& step = m_table[m_index < 14 ? m_index : 13];
  *x = m_points[step.row * 4 + step.column];
  *y = m_points[16 + step.row * 4 + step.column];
  if (m_index < 14)
    ++m_index;
  return step.command;
}

double PatchOutline::corner_x(unsigned i) const {
  const Step& step = m_table[3 * i];
  return m_points[step.row * 4 + step.column];
}

double PatchOutline::corner_y(unsigned i) const {
  const Step& step = m_table[3 * i];
  return m_points[16 + step.row * 4 + step.column];
}

double PatchOutline::corner_area() const {
  const double x0 = corner_x(0), y0 = corner_y(0);
  double sum = 0, xp = x0, yp = y0;
  for (unsigned i = 1; i <= 4; ++i) {
    const double xi = corner_x(i), yi = corner_y(i);
    sum += xp * yi - yp * xi;
    xp = xi;
    yp = yi;
  }
  return std::fabs(((xp * y0 + sum) - yp * x0) * 0.5);
}

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
