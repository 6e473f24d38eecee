#include "engine/input/ImageConverter.h"

#include "engine/input/ImageTransforms.h"

#include "engine/Raise.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Brevanteclor {
namespace WRT {

ImageConverter::ImageConverter(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t rowSize,
                               std::vector<uint8_t> pixels)
    : m_width(width), m_height(height), m_bitsPerPixel(bitsPerPixel), m_rowSize(rowSize), m_pixels(std::move(pixels)) {
  if (bitsPerPixel == 0 || bitsPerPixel % 8 != 0 || static_cast<uint64_t>(width) * (bitsPerPixel / 8) > rowSize ||
      static_cast<uint64_t>(rowSize) * height != m_pixels.size())
    WRT_THROW(wrongParam, width, height, rowSize);
}

ImageConverter::ImageConverter(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                               uint32_t rowSize, bool flip, const KOB::RightAnglesDegs& orientation, bool flag)
    : m_width(width), m_height(height), m_bitsPerPixel(bitsPerPixel), m_rowSize(rowSize) {
  const uint64_t bytes = static_cast<uint64_t>(rowSize) * height;
  if (bitsPerPixel == 0 || bitsPerPixel % 8 != 0 || static_cast<uint64_t>(width) * (bitsPerPixel / 8) > rowSize ||
      bytes > kMaxPixelBytes || (!pixels && bytes > 0))
    WRT_THROW(wrongParam, width, height, rowSize);
  m_pixels.assign(pixels, pixels + bytes);
  // The picture as shown; depths other than grey and colour stay as given.
  if (width == 0 || height == 0 || (bitsPerPixel != 8 && bitsPerPixel != 24))
    return;
  if (flag && bitsPerPixel == 24)
    for (uint32_t r = 0; r < height; ++r) {
      uint8_t* row = m_pixels.data() + static_cast<size_t>(r) * rowSize;
      for (uint32_t x = 0; x < width; ++x)
        std::swap(row[3 * static_cast<size_t>(x)], row[3 * static_cast<size_t>(x) + 2]);
    }
  if (flip)
    FlipY();
  Rotate(orientation);
}

void ImageConverter::Pack() {
  const size_t row = static_cast<size_t>(m_width) * (m_bitsPerPixel / 8);
  if (m_rowSize == row)
    return;
  std::vector<uint8_t> out(row * m_height);
  for (uint32_t r = 0; r < m_height; ++r)
    std::memcpy(out.data() + r * row, m_pixels.data() + static_cast<size_t>(r) * m_rowSize, row);
  m_pixels.swap(out);
  m_rowSize = static_cast<uint32_t>(row);
}

void ImageConverter::FlipY() {
  if (m_width == 0 || m_height == 0)
    WRT_THROW(wrongParam);
  if (m_bitsPerPixel != 8 && m_bitsPerPixel != 24)
    WRT_THROW(notImplemented, m_bitsPerPixel);
  Pack();
  WRT::FlipY(m_pixels, m_width, m_height, static_cast<uint8_t>(m_bitsPerPixel));
}

void ImageConverter::Rotate(const KOB::RightAnglesDegs& rotation) {
  if (m_width == 0 || m_height == 0)
    WRT_THROW(wrongParam);
  if (m_bitsPerPixel != 8 && m_bitsPerPixel != 24)
    WRT_THROW(notImplemented, m_bitsPerPixel);
  if (rotation.degrees == 0)
    return;
  Pack();
  WRT::Rotate(m_pixels, m_width, m_height, static_cast<uint8_t>(m_bitsPerPixel), rotation);
  m_rowSize = m_width * (m_bitsPerPixel / 8);
}

void ImageConverter::Crop(const BitmapRect& rect) {
  Crop(rect.Left, rect.Top, rect.Width, rect.Height);
}

void ImageConverter::Crop(int64_t x, int64_t y, int64_t width, int64_t height) {
  if (m_width == 0 || m_height == 0 || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > m_width ||
      y + height > m_height)
    WRT_THROW(wrongParam, std::to_string(x), std::to_string(y), std::to_string(width), std::to_string(height));
  if (m_bitsPerPixel != 8 && m_bitsPerPixel != 24)
    WRT_THROW(notImplemented, m_bitsPerPixel);
  if (x == 0 && y == 0 && width == m_width && height == m_height)
    return;
  const uint32_t bytes = m_bitsPerPixel / 8;
  const size_t rowSize = static_cast<size_t>(width) * bytes;
  std::vector<uint8_t> out(rowSize * static_cast<size_t>(height));
  for (int64_t r = 0; r < height; ++r)
    std::memcpy(out.data() + static_cast<size_t>(r) * rowSize,
                m_pixels.data() + static_cast<size_t>(y + r) * m_rowSize + static_cast<size_t>(x) * bytes, rowSize);
  m_pixels.swap(out);
  m_width = static_cast<uint32_t>(width);
  m_height = static_cast<uint32_t>(height);
  m_rowSize = static_cast<uint32_t>(rowSize);
}

void ImageConverter::Scale(double factor) {
  if (!(factor > 0) || !std::isfinite(factor))
    WRT_THROW(wrongParam);
  // Sizes in 64 bits: a factor far past any image must be refused, not wrap.
  auto scaled = [factor](uint32_t v) {
    const double s = std::round(static_cast<double>(v) * factor);
    return s < 1 ? uint64_t(1) : s > 4e9 ? uint64_t(4000000000) : static_cast<uint64_t>(s);
  };
  const uint64_t w = scaled(m_width), h = scaled(m_height);
  const uint32_t bytes = m_bitsPerPixel / 8;
  if (w * bytes > kMaxPixelBytes || h > kMaxPixelBytes || w * bytes * h > kMaxPixelBytes)
    WRT_THROW(wrongParam, std::to_string(w), std::to_string(h));
  if (w == m_width && h == m_height)
    return;
  if (m_width == 0 || m_height == 0) {
    m_pixels.assign(static_cast<size_t>(w * bytes * h), 0);
  } else if (w >= m_width && h >= m_height && (m_bitsPerPixel == 8 || m_bitsPerPixel == 24)) {
    Pack();
    BicubicInterpolator(m_pixels, m_width, m_height, static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                        static_cast<uint8_t>(m_bitsPerPixel));
  } else {
    // Each new pixel averages the old ones its area covers (at least one).
    auto span = [](uint64_t i, uint64_t to, uint32_t from, uint32_t& first, uint32_t& last) {
      first = static_cast<uint32_t>(i * from / to);
      last = static_cast<uint32_t>(std::max<uint64_t>(first + 1, ((i + 1) * from + to - 1) / to));
      last = std::min(last, from);
    };
    std::vector<uint8_t> out(static_cast<size_t>(w * bytes * h));
    std::vector<uint64_t> sums(bytes);
    for (uint64_t oy = 0; oy < h; ++oy) {
      uint32_t y1, y2;
      span(oy, h, m_height, y1, y2);
      for (uint64_t ox = 0; ox < w; ++ox) {
        uint32_t x1, x2;
        span(ox, w, m_width, x1, x2);
        std::fill(sums.begin(), sums.end(), 0);
        for (uint32_t y = y1; y < y2; ++y) {
          const uint8_t* row = m_pixels.data() + static_cast<size_t>(y) * m_rowSize;
          for (uint32_t x = x1; x < x2; ++x)
            for (uint32_t c = 0; c < bytes; ++c)
              sums[c] += row[static_cast<size_t>(x) * bytes + c];
        }
        const uint64_t n = static_cast<uint64_t>(y2 - y1) * (x2 - x1);
        uint8_t* to = out.data() + static_cast<size_t>((oy * w + ox) * bytes);
        for (uint32_t c = 0; c < bytes; ++c)
          to[c] = static_cast<uint8_t>((sums[c] + n / 2) / n);
      }
    }
    m_pixels.swap(out);
  }
  m_width = static_cast<uint32_t>(w);
  m_height = static_cast<uint32_t>(h);
  m_rowSize = static_cast<uint32_t>(w * bytes);
}

} // namespace WRT
} // namespace Brevanteclor
