#pragma once
// A pixel image made by the engine (a page's background, a widget's
// appearance): rows top first, 8 bits a component, and the one edit the
// drawers need, cutting out a rectangle.
#include <cstdint>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {

class ImageConverter {
public:
  // "WRT::wrongParam" when pixels do not hold height rows of rowSize bytes.
  ImageConverter(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t rowSize,
                 std::vector<uint8_t> pixels);

  // Keeps the rectangle (x, y, width, height) of pixels; "WRT::wrongParam"
  // for an empty rectangle or one reaching outside the image.
  void Crop(int64_t x, int64_t y, int64_t width, int64_t height);

  uint32_t GetWidth() const { return m_width; }
  uint32_t GetHeight() const { return m_height; }
  uint32_t GetBitsPerPixel() const { return m_bitsPerPixel; }
  uint32_t GetRowSize() const { return m_rowSize; }
  const std::vector<uint8_t>& GetPixels() const { return m_pixels; }

private:
  uint32_t m_width;
  uint32_t m_height;
  uint32_t m_bitsPerPixel;
  uint32_t m_rowSize;
  std::vector<uint8_t> m_pixels;
};

} // namespace WRT
} // namespace Brevanteclor
