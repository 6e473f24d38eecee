#pragma once
// Blends a gray colour into a one-byte gray pixel: the level moves towards
// the colour's by its weight; the colour's alpha is not stored.
#include "pdf/dal/rendering/IntegerBlend.h"

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class ColorT> struct blender_gray {
  typedef ColorT color_type;
  typedef typename color_type::value_type value_type;
  // One channel: nothing to order.
  typedef int order_type;
  enum { pix_width = 1, has_alpha = 0, num_colors = 1, alpha_pos = -1 };

  // Where colour channel k sits in a pixel, and its value in a colour.
  static int pos(int k) {
    static const int positions[1] = {0};
    return positions[k];
  }
  static value_type channel(const color_type& c, int k) {
    const value_type values[1] = {c.v};
    return values[k];
  }
  static void copy_pix(value_type* p, const color_type& c) { p[0] = c.v; }
  static void put_pix(value_type* p, const color_type& c) { p[0] = c.v; }
  static void blend_pix(value_type* p, const color_type& c, unsigned alpha) { p[0] = BlendChannel(p[0], c.v, alpha); }
  static color_type get_pix(const value_type* p) { return color_type(p[0], 255); }
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
