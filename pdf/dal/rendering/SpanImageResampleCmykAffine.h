/*
 * Produces a span in two passes: the inherited window filter writes four ints a pixel into a
 * buffer, then generate narrows them into the output colours. The inherited prepare has to run
 * first, as it sets the scale steps the filter reads. The buffer belongs to the object, so two
 * threads must not generate through one object at once.
 */
#pragma once
// Filtered colours of a cmyk image reduced on the device (see
// SpanImageResampleChannels.h): the window sums of its channels, alpha 255.
#include "pdf/dal/rendering/Cmyka8.h"
#include "pdf/dal/rendering/OrderCmyka.h"
#include "pdf/dal/rendering/SpanImageResampleChannels.h"

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class Source>
class span_image_resample_cmyk_affine
    : public span_image_resample_channels<Source, cmyka8, 4, order_cmyka::C, order_cmyka::M, order_cmyka::Y,
                                          order_cmyka::K> {
public:
  typedef span_image_resample_channels<Source, cmyka8, 4, order_cmyka::C, order_cmyka::M, order_cmyka::Y,
                                       order_cmyka::K>
      base_type;
  typedef typename base_type::color_type color_type;
  typedef typename base_type::value_type value_type;
  typedef typename base_type::interpolator_type interpolator_type;

  span_image_resample_cmyk_affine(Source& src, interpolator_type& inter, agg::image_filter_lut& filter)
      : base_type(src, inter, filter) {}

  void generate(color_type* span, int x, int y, unsigned len) {
    m_channels.resize(static_cast<size_t>(len) * 4);
    // len must be at least 1: the filter tests its count only after writing a pixel.
    base_type::generate_channels(m_channels.data(), x, y, len);
    const int* c = m_channels.data();
    for (unsigned i = 0; i < len; ++i, ++span, c += 4) {
      span->c = static_cast<value_type>(c[0]), span->m = static_cast<value_type>(c[1]),
      span->y = static_cast<value_type>(c[2]), span->k = static_cast<value_type>(c[3]);
      span->a = 255;
    }
  }

private:
  // Kept between calls, so a span no longer than an earlier one needs no new allocation.
  std::vector<int> m_channels;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
