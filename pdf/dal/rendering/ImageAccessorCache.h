#pragma once
// The source the image spans read a prepared image from, in AGG's accessor
// protocol (span, next_x, next_y): every sample is one ImageCache::At of
// its position held within the image, each axis on its own, so positions
// off the image read the nearest edge pixel. No address is carried from
// one sample to the next: any request may bring another band into the
// cache. The first request starts the cache's walk from the edge nearest
// to it.
#include "pdf/dal/rendering/ImageCache.h"

#include <agg_basics.h>

#include <cstdint>
#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

namespace ImageAccessorCacheDetail {
// The channel order of a blender, where it has one (gray has none).
template <class Blender, class = void> struct OrderOf {
  typedef void type;
};
template <class Blender> struct OrderOf<Blender, std::void_t<typename Blender::order_type>> {
  typedef typename Blender::order_type type;
};
} // namespace ImageAccessorCacheDetail

// PixFmt is the output layout without alpha whose pixels the cache holds.
template <class PixFmt> class image_accessor_cache {
public:
  typedef PixFmt pixfmt_type;
  typedef typename pixfmt_type::color_type color_type;
  typedef typename ImageAccessorCacheDetail::OrderOf<typename pixfmt_type::blender_type>::type order_type;
  typedef typename pixfmt_type::value_type value_type;

  explicit image_accessor_cache(DAL::Rendering::ImageCache& cache)
      : m_cache(&cache), m_firstRequest(!cache.Started()) {}

  const agg::int8u* span(int x, int y, unsigned) {
    m_x = m_x0 = x;
    m_y = y;
    if (m_firstRequest) {
      m_cache->First(x, y);
      m_firstRequest = false;
    }
    return Fetch();
  }
  const agg::int8u* next_x() {
    ++m_x;
    return Fetch();
  }
  const agg::int8u* next_y() {
    ++m_y;
    m_x = m_x0;
    return Fetch();
  }

private:
  // The clamp runs over the pixels the cache holds (the image's samples,
  // or fewer when it is kept at a reduced size).
  const agg::int8u* Fetch() {
    const int width = static_cast<int>(m_cache->Width()), height = static_cast<int>(m_cache->Height());
    const int x = m_x < 0 ? 0 : (m_x >= width ? width - 1 : m_x);
    const int y = m_y < 0 ? 0 : (m_y >= height ? height - 1 : m_y);
    return m_cache->At(x, y);
  }

  int m_x = 0;
  int m_x0 = 0;
  int m_y = 0;
  DAL::Rendering::ImageCache* m_cache;
  bool m_firstRequest;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
