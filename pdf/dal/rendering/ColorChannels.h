#pragma once
// The colour types of the output layouts (agg::gray8, agg::rgba8, cmyka8)
// read as the bytes a pixel stores, and made from them.
#include "pdf/dal/rendering/Cmyka8.h"

#include <agg_basics.h>
#include <agg_color_gray.h>
#include <agg_color_rgba.h>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

// The channel bytes of a colour, in the order a pixel stores them.
inline const agg::int8u* ChannelBytes(const agg::gray8& color) { return &color.v; }
inline const agg::int8u* ChannelBytes(const agg::rgba8& color) { return &color.r; }
inline const agg::int8u* ChannelBytes(const cmyka8& color) { return &color.c; }

// A colour of the layout from the bytes a pixel stores and an alpha byte.
inline void LoadColor(agg::gray8& color, const agg::int8u* bytes, agg::int8u alpha) {
  color.v = bytes[0];
  color.a = alpha;
}
inline void LoadColor(agg::rgba8& color, const agg::int8u* bytes, agg::int8u alpha) {
  color.r = bytes[0];
  color.g = bytes[1];
  color.b = bytes[2];
  color.a = alpha;
}
inline void LoadColor(cmyka8& color, const agg::int8u* bytes, agg::int8u alpha) {
  color.c = bytes[0];
  color.m = bytes[1];
  color.y = bytes[2];
  color.k = bytes[3];
  color.a = alpha;
}

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
