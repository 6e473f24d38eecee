#pragma once
// Where the channels of a CMYK pixel sit: the four inks in their usual
// order, then the opacity. A CMYK pixel without alpha uses the first four
// places only.

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

struct order_cmyka {
  enum cmyka_e { C = 0, M = 1, Y = 2, K = 3, A = 4 };
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
