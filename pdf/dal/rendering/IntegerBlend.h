#pragma once
// The integer arithmetic every ordinary paint blends a pixel with: no
// tables and no divisions, a multiplication and a shift by eight bits.
#include <agg_basics.h>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

// The weight of a colour of alpha a under the coverage cover (both
// 0..255): a itself at full coverage, nothing at none.
inline unsigned EffectiveAlpha(unsigned a, unsigned cover) { return (a * (cover + 1)) >> 8; }

// A channel d moved towards the colour's channel c by the weight alpha
// (below 255): the sum is never negative, since alpha < 256.
inline agg::int8u BlendChannel(unsigned d, unsigned c, unsigned alpha) {
  return static_cast<agg::int8u>(
      ((static_cast<int>(c) - static_cast<int>(d)) * static_cast<int>(alpha) + static_cast<int>(d << 8)) >> 8);
}

// A pixel's opacity ad after a paint of the weight alpha laid over it.
inline agg::int8u BlendAlpha(unsigned ad, unsigned alpha) {
  return static_cast<agg::int8u>(alpha + ad - ((alpha * ad + 255) >> 8));
}

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
