#pragma once
// An outline in the application's page space, independent of Qt: close,
// move-to, line-to and cubic segments in order. Path's appends keep it well
// formed (Path.h).
#include "app/Wrappers/VykUserSpace.h"

#include <vector>

namespace Brevanteclor {
namespace Vyk {

struct PathSegment {
  enum Kind { Close = 0, MoveTo = 1, LineTo = 2, CubicTo = 3 };
  int kind = Close;
  // Control points of a cubic (zero otherwise).
  double c1x = 0, c1y = 0, c2x = 0, c2y = 0;
  // The end point (zero for a close).
  double x = 0, y = 0;
};

typedef std::vector<PathSegment> PathAUS;

} // namespace Vyk
} // namespace Brevanteclor
