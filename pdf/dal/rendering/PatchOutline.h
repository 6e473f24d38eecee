#pragma once
// The outline of one Coons or tensor-product shading patch as a vertex
// source in Anti-Grain Geometry's manner (rewind, then vertex until the stop
// command): a move-to and four cubic curves along the outer rows and
// columns of the 4 x 4 control points, ending where it started. Also the
// area of the quadrilateral of the four corner points, which tells a
// patch's subdivision when a piece is small enough.
//
// A plain value made on the stack for each patch; the 32 coordinates (x of
// the point in row r and column c at r * 4 + c, y 16 places further) belong
// to the caller and are read, not copied. Attach before reading and ask for
// corners 0 to 4 only; past the stop command the walk keeps answering stop
// (its table has no further entry to read).
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class PatchOutline {
public:
  // Fills the outline table and starts the walk at its first entry; the
  // control points are attached apart.
  PatchOutline();

  void attach(const double* points) { m_points = points; }
  // The outline is one path: pathId is not read.
  void rewind(unsigned pathId) {
    (void)pathId;
    m_index = 0;
  }
  unsigned vertex(double* x, double* y);

  // Corner i (0 to 4): control point (0, 0), (0, 3), (3, 3), (3, 0), and
  // (0, 0) again.
  double corner_x(unsigned i) const;
  double corner_y(unsigned i) const;
  // The area of the corner quadrilateral (self-crossing: the difference of
  // its two loops), whichever way the corners run.
  double corner_area() const;

private:
  // The path commands of Anti-Grain Geometry that the walk yields.
  enum Command : uint8_t { Stop = 0, MoveTo = 1, Curve4 = 4 };
  struct Step {
    uint8_t row, column, command;
  };
  static const Step kWalk[14];

  const double* m_points = nullptr;
  uint32_t m_index = 0;
  Step m_table[14];
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
