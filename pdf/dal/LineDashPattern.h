#pragma once
// A dash pattern: the dash array in user-space units (alternating dashes and
// gaps; empty for a solid line) and its phase. Path tokens and annotation
// borders share it.
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

struct LineDashPattern {
  std::vector<double> dashes;
  double phase = 0;
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
