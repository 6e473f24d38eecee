#pragma once
// Nearest-pixel colours of an image of CMYK pixels that carry their own
// alpha (a glyph image): each device pixel centre mapped into the image,
// the pixel under it (the position taken down to its pixel by an arithmetic
// shift) copied in the order C, M, Y, K with its alpha. What lies outside
// the image is the accessor's business (a clipping accessor gives its
// background pixel).
#include "pdf/dal/rendering/Cmyka8.h"
#include "pdf/dal/rendering/OrderCmyka.h"

#include <agg_span_image_filter.h>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class Source, class Interpolator>
class span_image_filter_cmyka_nn : public agg::span_image_filter<Source, Interpolator> {
public:
  typedef Source source_type;
  typedef cmyka8 color_type;
  typedef order_cmyka order_type;
  typedef Interpolator interpolator_type;
  typedef agg::span_image_filter<source_type, interpolator_type> base_type;
  typedef typename color_type::value_type value_type;

  span_image_filter_cmyka_nn() {}
  span_image_filter_cmyka_nn(source_type& src, interpolator_type& inter) : base_type(src, inter, 0) {}

  void generate(color_type* span, int x, int y, unsigned len) {
    base_type::interpolator().begin(x + base_type::filter_dx_dbl(), y + base_type::filter_dy_dbl(), len);
    do {
      base_type::interpolator().coordinates(&x, &y);
      const value_type* p = reinterpret_cast<const value_type*>(
          base_type::source().span(x >> agg::image_subpixel_shift, y >> agg::image_subpixel_shift, 1));
      span->c = p[order_type::C];
      span->m = p[order_type::M];
      span->y = p[order_type::Y];
      span->k = p[order_type::K];
      span->a = p[order_type::A];
      ++span;
      ++base_type::interpolator();
    } while (--len);
  }
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
