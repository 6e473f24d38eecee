#pragma once
// The source the image spans read a prepared image from, in AGG's accessor
// protocol (span, next_x, next_y): every sample is the cache's pixel at its
// position held within the image, each axis on its own, so positions off
// the image read the nearest edge pixel. The first request starts the
// cache's walk from the edge nearest to it. The row (of row bands) or the
// column (of column bands) of the last sample is kept while the cache has
// loaded no band since: the next sample on it is then read from there, the
// pixel ImageCache::At would give; any other sample asks At.
#include "pdf/dal/rendering/ImageCache.h"

#include <agg_basics.h>

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace Brevanteclor {
namespace MUZ {
namespace AGG {

namespace ImageAccessorCacheDetail {
// The channel order of a blender, where it has one (gray has none).
template <class Blender, class = void> struct OrderOf { typedef void type; };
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
      : m_cache(&cache), m_width(static_cast<int>(cache.Width())), m_height(static_cast<int>(cache.Height())),
        m_pixelBytes(static_cast<size_t>(cache.Channels())), m_rowBands(cache.RowBands()),
        m_firstRequest(!cache.Started()) {}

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
    // Along a row of row bands the kept row holds the next sample: the last
    // sample was fetched on it and no band was loaded since.
    if (m_rowBands)
      return m_lineStart + static_cast<size_t>(m_x < 0 ? 0 : (m_x >= m_width ? m_width - 1 : m_x)) * m_pixelBytes;
    return Fetch();
  }
  // True when the n pixels right of the last one asked for by span lie on
  // the kept row inside the image: the next_x steps over them are then one
  // pixel's bytes each.
  bool row_run(unsigned n) const {
    return m_rowBands && m_x0 >= 0 && static_cast<int64_t>(m_x0) + n < static_cast<int64_t>(m_width);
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
    const int x = m_x < 0 ? 0 : (m_x >= m_width ? m_width - 1 : m_x);
    const int y = m_y < 0 ? 0 : (m_y >= m_height ? m_height - 1 : m_y);
    const int line = m_rowBands ? y : x, along = m_rowBands ? x : y;
    if (line == m_line && m_lineStart && m_cache->Loads() == m_loads)
      return m_lineStart + static_cast<size_t>(along) * m_lineStep;
    const agg::int8u* pixel = m_cache->At(x, y);
    if (m_rowBands) {
      m_lineStart = pixel - static_cast<size_t>(x) * m_pixelBytes;
      m_lineStep = m_pixelBytes;
    } else {
      m_lineStart = m_cache->Column(static_cast<uint32_t>(x), m_lineStep);
    }
    m_line = line;
    m_loads = m_cache->Loads();
    return pixel;
  }

  int m_x = 0;
  int m_x0 = 0;
  int m_y = 0;
  DAL::Rendering::ImageCache* m_cache;
  int m_width;
  int m_height;
  size_t m_pixelBytes;
  bool m_rowBands;
  bool m_firstRequest;
  // The kept row or column: its number, its first pixel, the bytes from one
  // pixel to the next along it and the cache's loads when it was found.
  int m_line = -1;
  const agg::int8u* m_lineStart = nullptr;
  size_t m_lineStep = 0;
  uint32_t m_loads = 0;
};

} // namespace AGG
} // namespace MUZ
} // namespace Brevanteclor
