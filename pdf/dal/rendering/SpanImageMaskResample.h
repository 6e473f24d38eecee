#pragma once
// A stencil mask reduced on the device: the window around each device
// pixel's centre over samples worth 255 (set) or 0 (clear), held at the
// mask's edges, weighted by the weight table as AGG's affine resampler
// weighs an image, summed from 8192 and divided by the total weight; the
// result is the alpha when the ones-paint flag is set, 255 minus it when it
// is clear, with the fill colour's channels.
#include "pdf/dal/rendering/StencilBits.h"

#include <agg_span_image_filter.h>

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class ColorT> class span_image_mask_resample : public agg::span_image_resample_affine<StencilBits> {
public:
  typedef ColorT color_type;
  typedef agg::span_image_resample_affine<StencilBits> base_type;
  typedef typename base_type::interpolator_type interpolator_type;

  span_image_mask_resample(StencilBits& src, interpolator_type& inter, agg::image_filter_lut& filter,
                           const color_type& fill, uint16_t onesPaint)
      : base_type(src, inter, filter), m_fill(fill), m_onesPaint(onesPaint) {}

  void generate(color_type* span, int x, int y, unsigned len) {
    base_type::interpolator().begin(x + base_type::filter_dx_dbl(), y + base_type::filter_dy_dbl(), len);
    const int diameter = base_type::filter().diameter();
    const int filter_scale = diameter << agg::image_subpixel_shift;
    const agg::int16* weight_array = base_type::filter().weight_array();
    do {
      int sx = 0, sy = 0;
      base_type::interpolator().coordinates(&sx, &sy);
      sx += base_type::filter_dx_int() - ((diameter * base_type::m_rx) >> 1);
      sy += base_type::filter_dy_int() - ((diameter * base_type::m_ry) >> 1);
      int sum = agg::image_filter_scale / 2, total = 0;
      int row = sy >> agg::image_subpixel_shift;
      const int column0 = sx >> agg::image_subpixel_shift;
      int wy_index = ((agg::image_subpixel_mask - (sy & agg::image_subpixel_mask)) * base_type::m_ry_inv) >>
                     agg::image_subpixel_shift;
      const int wx0 = ((agg::image_subpixel_mask - (sx & agg::image_subpixel_mask)) * base_type::m_rx_inv) >>
                      agg::image_subpixel_shift;
      for (;;) {
        const int wy = weight_array[wy_index];
        int column = column0;
        for (int wx = wx0;;) {
          const int w = (wy * weight_array[wx] + agg::image_filter_scale / 2) >> agg::image_filter_shift;
          sum += (base_type::source().Sample(column, row) ? 255 : 0) * w;
          total += w;
          wx += base_type::m_rx_inv;
          if (wx >= filter_scale)
            break;
          ++column;
        }
        wy_index += base_type::m_ry_inv;
        if (wy_index >= filter_scale)
          break;
        ++row;
      }
      int c = total > 0 ? sum / total : 0;
      c = c < 0 ? 0 : (c > 255 ? 255 : c);
      *span = m_fill;
      span->a = static_cast<typename color_type::value_type>(m_onesPaint != 0 ? c : 255 - c);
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
