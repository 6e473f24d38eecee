#pragma once
// Blends a CMYK colour into a pixel with an alpha byte: each ink amount
// moves towards the colour's by its weight, as stored, and the weight is
// laid over the pixel's opacity as for RGBA. The inks are not premultiplied.
#include "pdf/dal/rendering/IntegerBlend.h"

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class ColorT, class Order> struct blender_cmyka {
  typedef ColorT color_type;
  typedef Order order_type;
  typedef typename color_type::value_type value_type;
  enum { pix_width = 5, has_alpha = 1, num_colors = 4, alpha_pos = static_cast<int>(Order::A) };

  // Where colour channel k sits in a pixel, and its value in a colour.
  static int pos(int k) {
    static const int positions[4] = {static_cast<int>(Order::C), static_cast<int>(Order::M), static_cast<int>(Order::Y),
                                     static_cast<int>(Order::K)};
    return positions[k];
  }
  static value_type channel(const color_type& c, int k) {
    const value_type values[4] = {c.c, c.m, c.y, c.k};
    return values[k];
  }
  static void copy_pix(value_type* p, const color_type& c) {
    p[Order::C] = c.c;
    p[Order::M] = c.m;
    p[Order::Y] = c.y;
    p[Order::K] = c.k;
    p[Order::A] = 255;
  }
  static void put_pix(value_type* p, const color_type& c) {
    p[Order::C] = c.c;
    p[Order::M] = c.m;
    p[Order::Y] = c.y;
    p[Order::K] = c.k;
    p[Order::A] = c.a;
  }
  static void blend_pix(value_type* p, const color_type& c, unsigned alpha) {
    p[Order::C] = BlendChannel(p[Order::C], c.c, alpha);
    p[Order::M] = BlendChannel(p[Order::M], c.m, alpha);
    p[Order::Y] = BlendChannel(p[Order::Y], c.y, alpha);
    p[Order::K] = BlendChannel(p[Order::K], c.k, alpha);
    p[Order::A] = BlendAlpha(p[Order::A], alpha);
  }
  static color_type get_pix(const value_type* p) {
    return color_type(p[Order::C], p[Order::M], p[Order::Y], p[Order::K], p[Order::A]);
  }
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
