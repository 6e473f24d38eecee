#pragma once
// A masked image's span: the image generator's colours with each alpha
// replaced by the value the mask generator gives for the same device pixel
// (a gray generator, nearest or resampled, over the mask's own
// interpolator). The image's channels stay as they are, not premultiplied.
#include <agg_color_gray.h>
#include <agg_span_allocator.h>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

template <class ImageSpan, class MaskSpan> class span_image_masked {
public:
  typedef typename ImageSpan::color_type color_type;

  span_image_masked(ImageSpan& image, MaskSpan& mask, agg::span_allocator<agg::gray8>& maskAllocator)
      : m_image(&image), m_mask(&mask), m_maskAllocator(&maskAllocator) {}

  void prepare() {
    m_image->prepare();
    m_mask->prepare();
  }

  void generate(color_type* span, int x, int y, unsigned len) {
    m_image->generate(span, x, y, len);
    agg::gray8* mask = m_maskAllocator->allocate(len);
    m_mask->generate(mask, x, y, len);
    for (unsigned i = 0; i < len; ++i)
      span[i].a = mask[i].v;
  }

private:
  ImageSpan* m_image;
  MaskSpan* m_mask;
  agg::span_allocator<agg::gray8>* m_maskAllocator;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
