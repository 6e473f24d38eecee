#pragma once
// Blends an RGB colour into a pixel with an alpha byte: each channel moves
// towards the colour's by its weight, and the weight is laid over the
// pixel's opacity. The colour bytes are not premultiplied.
#include "pdf/dal/rendering/IntegerBlend.h"

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class ColorT, class Order> struct blender_rgba {
  typedef ColorT color_type;
  typedef Order order_type;
  typedef typename color_type::value_type value_type;
  enum { pix_width = 4, has_alpha = 1, num_colors = 3, alpha_pos = static_cast<int>(Order::A) };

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
    p[Order::A] = 255;
  }
  static void put_pix(value_type* p, const color_type& c) {
    p[Order::R] = c.r;
    p[Order::G] = c.g;
    p[Order::B] = c.b;
    p[Order::A] = c.a;
  }
  static void blend_pix(value_type* p, const color_type& c, unsigned alpha) {
    p[Order::R] = BlendChannel(p[Order::R], c.r, alpha);
    p[Order::G] = BlendChannel(p[Order::G], c.g, alpha);
    p[Order::B] = BlendChannel(p[Order::B], c.b, alpha);
    p[Order::A] = BlendAlpha(p[Order::A], alpha);
  }
  static color_type get_pix(const value_type* p) {
    return color_type(p[Order::R], p[Order::G], p[Order::B], p[Order::A]);
  }
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
