/*
 * Filters a span into an int buffer of three values a pixel, then packs these into colours whose
 * alpha is constant. As the inherited filter does the sampling, its prepare must come before
 * generate, and len must not be 0.
 */
#pragma once
// Filtered colours of a rgb image reduced on the device (see
// SpanImageResampleChannels.h): the window sums of its channels, alpha 255.
#include "pdf/dal/rendering/Cmyka8.h"
#include "pdf/dal/rendering/OrderCmyka.h"
#include "pdf/dal/rendering/SpanImageResampleChannels.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class Source>
class span_image_resample_rgb_affine : public span_image_resample_channels<Source, agg::rgba8, 3, agg::order_rgb::R,
                                                                           agg::order_rgb::G, agg::order_rgb::B> {
public:
  typedef span_image_resample_channels<Source, agg::rgba8, 3, agg::order_rgb::R, agg::order_rgb::G, agg::order_rgb::B>
      base_type;
  typedef typename base_type::color_type color_type;
  typedef typename base_type::value_type value_type;
  typedef typename base_type::interpolator_type interpolator_type;

  span_image_resample_rgb_affine(Source& src, interpolator_type& inter, agg::image_filter_lut& filter)
      : base_type(src, inter, filter) {}

  void generate(color_type* span, int x, int y, unsigned len) {
    m_channels.resize(static_cast<size_t>(len) * 3);
    base_type::generate_channels(m_channels.data(), x, y, len);
    const int* c = m_channels.data();
    for (unsigned i = 0; i < len; ++i, ++span, c += 3) {
      // The values arrive in R, G, B order whatever the source's byte order, already held to
      // 0..255, so the casts lose nothing; for len 5, the last pixel reads ints 12 to 14.
      span->r = static_cast<value_type>(c[0]), span->g = static_cast<value_type>(c[1]),
      span->b = static_cast<value_type>(c[2]);
      span->a = 255;
    }
  }

private:
  // Ints because the filter adds up its weighted sums in these slots: 255 at weight 16384 is
  // already 4177920.
  std::vector<int> m_channels;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
