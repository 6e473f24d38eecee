#include "engine/input/ImageConverter.h"

#include "engine/Raise.h"

#include <cstring>

namespace Brevanteclor {
namespace WRT {

ImageConverter::ImageConverter(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t rowSize,
                               std::vector<uint8_t> pixels)
    : m_width(width), m_height(height), m_bitsPerPixel(bitsPerPixel), m_rowSize(rowSize), m_pixels(std::move(pixels)) {
  if (bitsPerPixel == 0 || bitsPerPixel % 8 != 0 || static_cast<uint64_t>(width) * (bitsPerPixel / 8) > rowSize ||
      static_cast<uint64_t>(rowSize) * height != m_pixels.size())
    WRT_THROW(wrongParam, width, height, rowSize);
}

void ImageConverter::Crop(int64_t x, int64_t y, int64_t width, int64_t height) {
  if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > m_width || y + height > m_height)
    WRT_THROW(wrongParam, std::to_string(x), std::to_string(y), std::to_string(width), std::to_string(height));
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

} // namespace WRT
} // namespace Brevanteclor
