#pragma once
// Blends an RGB colour into a three-byte pixel: each channel moves towards
// the colour's by its weight; the colour's alpha is not stored.
#include "pdf/dal/rendering/IntegerBlend.h"

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class ColorT, class Order> struct blender_rgb {
  typedef ColorT color_type;
  typedef Order order_type;
  typedef typename color_type::value_type value_type;
  enum { pix_width = 3, has_alpha = 0, num_colors = 3, alpha_pos = -1 };

  // Where colour channel k sits in a pixel, and its value in a colour.
  static int pos(int k) {
    static const int positions[3] = {static_cast<int>(Order::R), static_cast<int>(Order::G),
                                     static_cast<int>(Order::B)};
    return positions[k];
  }
  static value_type channel(const color_type& c, int k) {
    const value_type values[3] = {c.r, c.g, c.b};
    return values[k];
  }
  static void copy_pix(value_type* p, const color_type& c) {
    p[Order::R] = c.r;
    p[Order::G] = c.g;
    p[Order::B] = c.b;
  }
  static void put_pix(value_type* p, const color_type& c) { copy_pix(p, c); }
  static void blend_pix(value_type* p, const color_type& c, unsigned alpha) {
    p[Order::R] = BlendChannel(p[Order::R], c.r, alpha);
    p[Order::G] = BlendChannel(p[Order::G], c.g, alpha);
    p[Order::B] = BlendChannel(p[Order::B], c.b, alpha);
  }
  static color_type get_pix(const value_type* p) { return color_type(p[Order::R], p[Order::G], p[Order::B], 255); }
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
