#pragma once
// Blends a gray colour into a gray pixel with an alpha byte: the level
// moves towards the colour's by its weight and the weight is laid over the
// pixel's opacity.
#include "pdf/dal/rendering/IntegerBlend.h"

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class ColorT, class Order> struct blender_graya {
  typedef ColorT color_type;
  typedef Order order_type;
  typedef typename color_type::value_type value_type;
  enum { pix_width = 2, has_alpha = 1, num_colors = 1, alpha_pos = static_cast<int>(Order::A) };

  // Where colour channel k sits in a pixel, and its value in a colour.
  static int pos(int k) {
    static const int positions[1] = {static_cast<int>(Order::Gray)};
    return positions[k];
  }
  static value_type channel(const color_type& c, int k) {
    const value_type values[1] = {c.v};
    return values[k];
  }
  static void copy_pix(value_type* p, const color_type& c) {
    p[Order::Gray] = c.v;
    p[Order::A] = 255;
  }
  static void put_pix(value_type* p, const color_type& c) {
    p[Order::Gray] = c.v;
    p[Order::A] = c.a;
  }
  static void blend_pix(value_type* p, const color_type& c, unsigned alpha) {
    p[Order::Gray] = BlendChannel(p[Order::Gray], c.v, alpha);
    p[Order::A] = BlendAlpha(p[Order::A], alpha);
  }
  static color_type get_pix(const value_type* p) { return color_type(p[Order::Gray], p[Order::A]); }
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
