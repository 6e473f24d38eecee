#pragma once
// Stand-in evaluation of PDF functions for the renderer until the document
// model's function evaluator is wired in: sampled functions (linear
// interpolation along each input), exponential and stitching functions.
// PostScript calculator functions answer false; callers then fall back.
#include "pdf/adp/Function.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class FunctionStandIn {
public:
  // Evaluates function at in; out receives its outputs. False when the
  // function cannot be evaluated here (kind, damage, nesting deeper than 8).
  static bool Evaluate(const ADP::Memory::SwapablePtr<ADP::Function>& function, const std::vector<double>& in,
                       std::vector<double>& out, int depth = 0);
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
