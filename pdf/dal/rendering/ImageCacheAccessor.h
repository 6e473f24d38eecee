#pragma once
// Reads a prepared image as the image spans read it: a span that lies
// within the image steps from pixel to pixel along its row; one that leaves
// it takes, pixel by pixel, the nearest edge pixel, each axis on its own, so
// the edge rows and columns repeat outwards and a span reaching past the
// image's edge never reads outside the bands. Its first span is the cache's
// first request, which fixes the walk through the bands.
#include "pdf/dal/rendering/ImageCache.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class ImageCacheAccessor {
public:
  explicit ImageCacheAccessor(ImageCache& cache)
      : m_cache(cache), m_width(static_cast<int32_t>(cache.Width())), m_height(static_cast<int32_t>(cache.Height())),
        m_pixelBytes(static_cast<uint32_t>(cache.Channels())), m_firstUse(!cache.Started()) {}

  // Pixel (x, y), the first of len pixels along its row that next_x steps
  // through; the address holds until the next call.
  const uint8_t* span(int32_t x, int32_t y, unsigned len) {
    m_x = m_startX = x;
    m_y = y;
    if (m_firstUse) {
      m_cache.First(x, y);
      m_firstUse = false;
    }
    // Within the image, the next pixels lie beside this one in the band
    // (bands of whole rows hold every pixel of a row side by side).
    if (y >= 0 && y < m_height && x >= 0 && static_cast<int64_t>(x) + len <= m_width && m_cache.RowBands())
      return m_pixel = m_cache.At(x, y);
    m_pixel = nullptr;
    return Pixel();
  }
  // The pixel right of the last one.
  const uint8_t* next_x() {
    if (m_pixel)
      return m_pixel += m_pixelBytes;
    ++m_x;
    return Pixel();
  }
  // The pixel below the span's first one.
  const uint8_t* next_y() {
    ++m_y;
    m_x = m_startX;
    if (m_pixel && m_y >= 0 && m_y < m_height)
      return m_pixel = m_cache.At(m_x, m_y);
    m_pixel = nullptr;
    return Pixel();
  }

private:
  const uint8_t* Pixel() const {
    const int32_t x = m_x < 0 ? 0 : (m_x >= m_width ? m_width - 1 : m_x);
    const int32_t y = m_y < 0 ? 0 : (m_y >= m_height ? m_height - 1 : m_y);
    return m_cache.At(x, y);
  }

  ImageCache& m_cache;
  int32_t m_width;
  int32_t m_height;
  uint32_t m_pixelBytes;
  bool m_firstUse;
  // The pixel last read, while the span lies within the image.
  const uint8_t* m_pixel = nullptr;
  int32_t m_x = 0;
  int32_t m_startX = 0;
  int32_t m_y = 0;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
