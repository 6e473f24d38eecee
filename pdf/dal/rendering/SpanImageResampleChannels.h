#pragma once
// Filtered colours of an image reduced on the device, for a colour of N
// channels read at the byte offsets O0.. of a pixel: for each device pixel
// the samples under the filter's window around its centre, weighted by the
// weight table (1/16384 units) along both axes; each channel's sum starts
// at half the weight scale (8192), is divided by the total weight (integer
// division) and held to 0..255; alpha is 255. The window's size and steps
// come from AGG's affine resampler's prepare (scale limit, blur).
#include <agg_color_gray.h>
#include <agg_color_rgba.h>
#include <agg_span_image_filter.h>

#include <type_traits>
#include <utility>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

namespace SpanImageResampleDetail {
// Whether a source tells when a row's next pixels lie side by side.
template <class Source, class = void> struct HasRowRun : std::false_type {};
template <class Source>
struct HasRowRun<Source, std::void_t<decltype(std::declval<const Source&>().row_run(0u))>> : std::true_type {};
} // namespace SpanImageResampleDetail

template <class Source, class ColorT, int N, int O0, int O1 = 0, int O2 = 0, int O3 = 0>
class span_image_resample_channels : public agg::span_image_resample_affine<Source> {
public:
  typedef Source source_type;
  typedef ColorT color_type;
  typedef agg::span_image_resample_affine<source_type> base_type;
  typedef typename base_type::interpolator_type interpolator_type;
  typedef typename color_type::value_type value_type;

  span_image_resample_channels(source_type& src, interpolator_type& inter, agg::image_filter_lut& filter)
      : base_type(src, inter, filter) {}

protected:
  // The N channels of each pixel, 0..255, into channels (len x N).
  void generate_channels(int* channels, int x, int y, unsigned len) {
    base_type::interpolator().begin(x + base_type::filter_dx_dbl(), y + base_type::filter_dy_dbl(), len);
    const int diameter = base_type::filter().diameter();
    const int filter_scale = diameter << agg::image_subpixel_shift;
    const int radius_x = (diameter * base_type::m_rx) >> 1;
    const int radius_y = (diameter * base_type::m_ry) >> 1;
    const int len_x_lr = (diameter * base_type::m_rx + agg::image_subpixel_mask) >> agg::image_subpixel_shift;
    const agg::int16* weight_array = base_type::filter().weight_array();
    do {
      base_type::interpolator().coordinates(&x, &y);
      x += base_type::filter_dx_int() - radius_x;
      y += base_type::filter_dy_int() - radius_y;
      int* fg = channels;
      for (int k = 0; k < N; ++k)
        fg[k] = agg::image_filter_scale / 2;
      int total_weight = 0;
      const int x_lr = x >> agg::image_subpixel_shift;
      const int y_lr = y >> agg::image_subpixel_shift;
      int y_hr = ((agg::image_subpixel_mask - (y & agg::image_subpixel_mask)) * base_type::m_ry_inv) >>
                 agg::image_subpixel_shift;
      const int x_hr2 = ((agg::image_subpixel_mask - (x & agg::image_subpixel_mask)) * base_type::m_rx_inv) >>
                        agg::image_subpixel_shift;
      const value_type* p = reinterpret_cast<const value_type*>(base_type::source().span(x_lr, y_lr, len_x_lr));
      // A window whose rows lie inside the image is read along each row
      // without asking the source; the samples are the ones next_x gives.
      bool run = false;
      if constexpr (SpanImageResampleDetail::HasRowRun<source_type>::value)
        run = base_type::source().row_run(static_cast<unsigned>(len_x_lr) + 1);
      for (;;) {
        const int weight_y = weight_array[y_hr];
        int x_hr = x_hr2;
        for (;;) {
          const int weight = (weight_y * weight_array[x_hr] + agg::image_filter_scale / 2) >> agg::image_filter_shift;
          for (int k = 0; k < N; ++k)
            fg[k] += p[kOffsets[k]] * weight;
          total_weight += weight;
          x_hr += base_type::m_rx_inv;
          if (x_hr >= filter_scale)
            break;
          p = run ? p + N : reinterpret_cast<const value_type*>(base_type::source().next_x());
        }
        y_hr += base_type::m_ry_inv;
        if (y_hr >= filter_scale)
          break;
        p = reinterpret_cast<const value_type*>(base_type::source().next_y());
      }
      for (int k = 0; k < N; ++k) {
        // A window of no weight (a table that gives none) keeps the start.
        int v = total_weight > 0 ? fg[k] / total_weight : 0;
        fg[k] = v < 0 ? 0 : (v > 255 ? 255 : v);
      }
      channels += N;
      ++base_type::interpolator();
    } while (--len);
  }

private:
  static constexpr int kOffsets[4] = {O0, O1, O2, O3};
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
