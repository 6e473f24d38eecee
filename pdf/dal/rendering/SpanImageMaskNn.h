#pragma once
// A stencil mask at the nearest sample: each device pixel centre mapped
// into the mask, its sample (held at the mask's edges) paints when it is 1
// and the ones-paint flag is set, or 0 and the flag is clear; a painting
// pixel takes the fill colour's channels with alpha 255, the others alpha
// 0. The fill colour's own alpha never reaches the output.
#include "pdf/dal/rendering/StencilBits.h"

#include <agg_span_image_filter.h>

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class ColorT, class Interpolator>
class span_image_mask_nn : public agg::span_image_filter<StencilBits, Interpolator> {
public:
  typedef ColorT color_type;
  typedef agg::span_image_filter<StencilBits, Interpolator> base_type;

  span_image_mask_nn(StencilBits& src, Interpolator& inter, const color_type& fill, uint16_t onesPaint)
      : base_type(src, inter, 0), m_fill(fill), m_onesPaint(onesPaint) {}

  void generate(color_type* span, int x, int y, unsigned len) {
    base_type::interpolator().begin(x + base_type::filter_dx_dbl(), y + base_type::filter_dy_dbl(), len);
    do {
      base_type::interpolator().coordinates(&x, &y);
      const unsigned bit = base_type::source().Sample(x >> agg::image_subpixel_shift, y >> agg::image_subpixel_shift);
      *span = m_fill;
      span->a = ((bit == 1 && m_onesPaint != 0) || (bit == 0 && m_onesPaint == 0)) ? 255 : 0;
      ++span;
      ++base_type::interpolator();
    } while (--len);
  }

private:
  color_type m_fill;
  uint16_t m_onesPaint;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
