#pragma once
// Colour components 0..1 to the bytes of a colour: floor(255 x + 0.5) in
// double precision. Components are limited to 0..1 first, so that a value
// from outside never wraps round to another byte.
#include "pdf/dal/rendering/Cmyka8.h"

#include <agg_color_rgba.h>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

inline agg::int8u ComponentByte(double x) {
  if (!(x > 0))
    x = 0;
  else if (x > 1)
    x = 1;
  return static_cast<agg::int8u>(static_cast<int>(255 * x + 0.5));
}

inline agg::rgba8 MakeColor(double red, double green, double blue, double alpha) {
  return agg::rgba8(ComponentByte(red), ComponentByte(green), ComponentByte(blue), ComponentByte(alpha));
}

inline cmyka8 MakeColor(double cyan, double magenta, double yellow, double black, double alpha) {
  return cmyka8(ComponentByte(cyan), ComponentByte(magenta), ComponentByte(yellow), ComponentByte(black),
                ComponentByte(alpha));
}

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
