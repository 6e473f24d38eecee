#pragma once
// Colours of one mesh triangle on the CMYK outputs, interpolated along its
// edges in fixed point as AGG's gray and RGBA Gouraud spans do (AGG has no
// CMYK one): the triangle set-up, its dilation and its outline come from
// AGG's span_gouraud base.
#include "pdf/dal/rendering/Cmyka8.h"

#include <agg_basics.h>
#include <agg_dda_line.h>
#include <agg_span_gouraud.h>

#include <cstdlib>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

class span_gouraud_cmyka : public agg::span_gouraud<cmyka8> {
public:
  typedef cmyka8 color_type;
  typedef agg::span_gouraud<cmyka8> base_type;
  typedef base_type::coord_type coord_type;
  enum subpixel_scale_e { subpixel_shift = 4, subpixel_scale = 1 << subpixel_shift };

  // One edge from a start corner to an end corner: where it crosses a row
  // and the five channels there.
  struct cmyka_calc {
    void init(const coord_type& c1, const coord_type& c2) {
      m_x1 = c1.x - 0.5;
      m_y1 = c1.y - 0.5;
      m_dx = c2.x - c1.x;
      const double dy = c2.y - c1.y;
      m_1dy = (dy < 0.00001) ? 100000 : 1.0 / dy;
      m_c1 = c1.color.c;
      m_m1 = c1.color.m;
      m_y1c = c1.color.y;
      m_k1 = c1.color.k;
      m_a1 = c1.color.a;
      m_dc = c2.color.c - m_c1;
      m_dm = c2.color.m - m_m1;
      m_dyc = c2.color.y - m_y1c;
      m_dk = c2.color.k - m_k1;
      m_da = c2.color.a - m_a1;
    }

    void calc(double y) {
      double k = (y - m_y1) * m_1dy;
      if (k < 0.0)
        k = 0.0;
      if (k > 1.0)
        k = 1.0;
      m_c = m_c1 + agg::iround(m_dc * k);
      m_m = m_m1 + agg::iround(m_dm * k);
      m_yc = m_y1c + agg::iround(m_dyc * k);
      m_k = m_k1 + agg::iround(m_dk * k);
      m_a = m_a1 + agg::iround(m_da * k);
      m_x = agg::iround((m_x1 + m_dx * k) * subpixel_scale);
    }

    double m_x1 = 0;
    double m_y1 = 0;
    double m_dx = 0;
    double m_1dy = 0;
    int m_c1 = 0, m_m1 = 0, m_y1c = 0, m_k1 = 0, m_a1 = 0;
    int m_dc = 0, m_dm = 0, m_dyc = 0, m_dk = 0, m_da = 0;
    int m_c = 0, m_m = 0, m_yc = 0, m_k = 0, m_a = 0;
    int m_x = 0;
  };

  span_gouraud_cmyka() {}

  void prepare() {
    coord_type coord[3];
    base_type::arrange_vertices(coord);
    m_y2 = int(coord[1].y);
    m_swap = agg::cross_product(coord[0].x, coord[0].y, coord[2].x, coord[2].y, coord[1].x, coord[1].y) < 0.0;
    m_calc1.init(coord[0], coord[2]);
    m_calc2.init(coord[0], coord[1]);
    m_calc3.init(coord[1], coord[2]);
  }

  void generate(color_type* span, int x, int y, unsigned len) {
    m_calc1.calc(y);
    const cmyka_calc* pc1 = &m_calc1;
    const cmyka_calc* pc2 = &m_calc2;
    if (y <= m_y2) {
      // The part between the top and the middle corner.
      m_calc2.calc(y + m_calc2.m_1dy);
    } else {
      // The part between the middle and the bottom corner.
      m_calc3.calc(y - m_calc3.m_1dy);
      pc2 = &m_calc3;
    }
    if (m_swap) {
      const cmyka_calc* t = pc2;
      pc2 = pc1;
      pc1 = t;
    }
    // The span's length in 1/16 pixel, and each channel's 14-bit step.
    int nlen = std::abs(pc2->m_x - pc1->m_x);
    if (nlen <= 0)
      nlen = 1;
    agg::dda_line_interpolator<14> c(pc1->m_c, pc2->m_c, nlen);
    agg::dda_line_interpolator<14> m(pc1->m_m, pc2->m_m, nlen);
    agg::dda_line_interpolator<14> yc(pc1->m_yc, pc2->m_yc, nlen);
    agg::dda_line_interpolator<14> k(pc1->m_k, pc2->m_k, nlen);
    agg::dda_line_interpolator<14> a(pc1->m_a, pc2->m_a, nlen);
    // The interpolators are rolled back to the span's first pixel: left of
    // the first edge they extrapolate, so those values are clamped.
    int start = pc1->m_x - (x << subpixel_shift);
    c -= start;
    m -= start;
    yc -= start;
    k -= start;
    a -= start;
    nlen += start;
    auto clamped = [](int v) { return static_cast<agg::int8u>(v < 0 ? 0 : (v > 255 ? 255 : v)); };
    auto advance = [&]() {
      c += subpixel_scale;
      m += subpixel_scale;
      yc += subpixel_scale;
      k += subpixel_scale;
      a += subpixel_scale;
    };
    while (len && start > 0) {
      span->c = clamped(c.y());
      span->m = clamped(m.y());
      span->y = clamped(yc.y());
      span->k = clamped(k.y());
      span->a = clamped(a.y());
      advance();
      nlen -= subpixel_scale;
      start -= subpixel_scale;
      ++span;
      --len;
    }
    // Between the two edges the values stay inside the channels' range.
    while (len && nlen > 0) {
      span->c = static_cast<agg::int8u>(c.y());
      span->m = static_cast<agg::int8u>(m.y());
      span->y = static_cast<agg::int8u>(yc.y());
      span->k = static_cast<agg::int8u>(k.y());
      span->a = static_cast<agg::int8u>(a.y());
      advance();
      nlen -= subpixel_scale;
      ++span;
      --len;
    }
    while (len) {
      span->c = clamped(c.y());
      span->m = clamped(m.y());
      span->y = clamped(yc.y());
      span->k = clamped(k.y());
      span->a = clamped(a.y());
      advance();
      ++span;
      --len;
    }
  }

private:
  bool m_swap = false;
  int m_y2 = 0;
  cmyka_calc m_calc1;
  cmyka_calc m_calc2;
  cmyka_calc m_calc3;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
