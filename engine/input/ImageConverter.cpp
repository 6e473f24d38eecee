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
    : Width(width), Height(height), BitsPerPixel(bitsPerPixel), m_rowSize(rowSize), Pixels(std::move(pixels)) {
  if (bitsPerPixel == 0 || bitsPerPixel % 8 != 0 || static_cast<uint64_t>(width) * (bitsPerPixel / 8) > rowSize ||
      static_cast<uint64_t>(rowSize) * height != Pixels.size())
    WRT_THROW(wrongParam, width, height, rowSize);
  MakeHeader(width, height, bitsPerPixel, rowSize);
}

ImageConverter::ImageConverter(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                               uint32_t rowSize, bool bottomUp, const KOB::RightAnglesDegs& rotation, bool swapRedBlue)
    : Width(width), Height(height), BitsPerPixel(bitsPerPixel), m_rowSize(rowSize) {
  if (!pixels || width == 0 || height == 0)
    WRT_THROW(wrongParam);
  // A buffer of another depth is a wrong argument here; replacing an image
  // with one is a layout the converter does not take (Load).
  if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
    WRT_THROW(wrongParam, bitsPerPixel);
  if (static_cast<uint64_t>(rowSize) < static_cast<uint64_t>(width) * (bitsPerPixel / 8))
    WRT_THROW(wrongParam, rowSize);
  Load(pixels, width, height, bitsPerPixel, rowSize, bottomUp, rotation, swapRedBlue);
}

void ImageConverter::MakeHeader(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t rowSize) {
  // The BMP information header of the source as given (before any turn),
  // with the grey ramp behind it for grey sources.
  auto put = [this](size_t at, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
      Header[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  Header.assign(bitsPerPixel == 8 ? 1064 : 40, 0);
  put(0, 40, 4);
  put(4, width, 4);
  put(8, height, 4);
  put(12, 1, 2);
  put(14, bitsPerPixel, 2);
  put(20, static_cast<uint32_t>(std::min<uint64_t>(0xFFFFFFFFu, static_cast<uint64_t>(height) * rowSize)), 4);
  if (bitsPerPixel == 8) {
    put(32, 256, 4);
    for (uint32_t i = 0; i < 256; ++i)
      put(40 + 4 * i, i * 0x010101u, 4);
  }
}

uint32_t ImageConverter::GetPaletteCount() const {
  if (Header.size() < 40)
    WRT_THROW(notInitialized);
  return Header[32] | Header[33] << 8 | Header[34] << 16 | static_cast<uint32_t>(Header[35]) << 24;
}

void ImageConverter::PutHeaderSides() {
  if (Header.size() < 40)
    return;
  for (int i = 0; i < 4; ++i) {
    Header[4 + i] = static_cast<uint8_t>(Width >> (8 * i));
    Header[8 + i] = static_cast<uint8_t>(Height >> (8 * i));
  }
}

void ImageConverter::Load(const uint8_t* pixels, uint32_t width, uint32_t height, uint32_t bitsPerPixel,
                          uint32_t rowSize, bool bottomUp, const KOB::RightAnglesDegs& rotation, bool swapRedBlue) {
  // Grey, colour, and colour with an opacity byte: nothing else is stored.
  if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
    WRT_THROW(notImplemented, bitsPerPixel);
  const uint64_t bytes = static_cast<uint64_t>(rowSize) * height;
  if (bitsPerPixel == 0 || bitsPerPixel % 8 != 0 || static_cast<uint64_t>(width) * (bitsPerPixel / 8) > rowSize ||
      bytes > kMaxPixelBytes || (!pixels && bytes > 0))
    WRT_THROW(wrongParam, width, height, rowSize);
  Width = width;
  Height = height;
  BitsPerPixel = bitsPerPixel;
  m_rowSize = rowSize;
  Pixels.clear();
  Alpha.clear();
  MakeHeader(width, height, bitsPerPixel, rowSize);
  if (bitsPerPixel == 32 && width > 0 && height > 0) {
    // Colour and an opacity byte: the colour as 24 bits, the opacity in its
    // own plane.
    BitsPerPixel = 24;
    m_rowSize = width * 3;
    Pixels.resize(static_cast<size_t>(m_rowSize) * height);
    Alpha.resize(static_cast<size_t>(width) * height);
    for (uint32_t r = 0; r < height; ++r) {
      const uint8_t* in = pixels + static_cast<size_t>(r) * rowSize;
      uint8_t* out = Pixels.data() + static_cast<size_t>(r) * m_rowSize;
      uint8_t* opacity = Alpha.data() + static_cast<size_t>(r) * width;
      for (uint32_t x = 0; x < width; ++x) {
        std::memcpy(out + 3 * static_cast<size_t>(x), in + 4 * static_cast<size_t>(x), 3);
        opacity[x] = in[4 * static_cast<size_t>(x) + 3];
      }
    }
    rowSize = m_rowSize;
  } else {
    Pixels.assign(pixels, pixels + bytes);
  }
  // The picture as shown.
  if (width == 0 || height == 0)
    return;
  if (swapRedBlue && BitsPerPixel == 24)
    for (uint32_t r = 0; r < height; ++r) {
      uint8_t* row = Pixels.data() + static_cast<size_t>(r) * rowSize;
      for (uint32_t x = 0; x < width; ++x)
        std::swap(row[3 * static_cast<size_t>(x)], row[3 * static_cast<size_t>(x) + 2]);
    }
  if (bottomUp)
    FlipY();
  Rotate(rotation);
}

void ImageConverter::Pack() {
  const size_t row = static_cast<size_t>(Width) * (BitsPerPixel / 8);
  if (m_rowSize == row)
    return;
  std::vector<uint8_t> out(row * Height);
  for (uint32_t r = 0; r < Height; ++r)
    std::memcpy(out.data() + r * row, Pixels.data() + static_cast<size_t>(r) * m_rowSize, row);
  Pixels.swap(out);
  m_rowSize = static_cast<uint32_t>(row);
}

void ImageConverter::FlipY() {
  if (Width == 0 || Height == 0)
    WRT_THROW(wrongParam);
  if (BitsPerPixel != 8 && BitsPerPixel != 24)
    WRT_THROW(notImplemented, BitsPerPixel);
  Pack();
  WRT::FlipY(Pixels, Width, Height, static_cast<uint8_t>(BitsPerPixel));
  WRT::FlipY(Alpha, Width, Height, 8);
}

void ImageConverter::Rotate(const KOB::RightAnglesDegs& rotation) {
  if (Width == 0 || Height == 0)
    WRT_THROW(wrongParam);
  if (BitsPerPixel != 8 && BitsPerPixel != 24)
    WRT_THROW(notImplemented, BitsPerPixel);
  if (rotation.degrees == 0)
    return;
  Pack();
  uint32_t w = Width, h = Height;
  WRT::Rotate(Pixels, Width, Height, static_cast<uint8_t>(BitsPerPixel), rotation);
  WRT::Rotate(Alpha, w, h, 8, rotation);
  m_rowSize = Width * (BitsPerPixel / 8);
  PutHeaderSides();
}

void ImageConverter::Crop(const BitmapRect& rect) {
  Crop(rect.Left, rect.Top, rect.Width, rect.Height);
}

void ImageConverter::Crop(int64_t x, int64_t y, int64_t width, int64_t height) {
  if (Width == 0 || Height == 0 || width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > Width ||
      y + height > Height)
    WRT_THROW(wrongParam, std::to_string(x), std::to_string(y), std::to_string(width), std::to_string(height));
  if (BitsPerPixel != 8 && BitsPerPixel != 24)
    WRT_THROW(notImplemented, BitsPerPixel);
  if (x == 0 && y == 0 && width == Width && height == Height)
    return;
  const uint32_t bytes = BitsPerPixel / 8;
  const size_t rowSize = static_cast<size_t>(width) * bytes;
  std::vector<uint8_t> out(rowSize * static_cast<size_t>(height));
  for (int64_t r = 0; r < height; ++r)
    std::memcpy(out.data() + static_cast<size_t>(r) * rowSize,
                Pixels.data() + static_cast<size_t>(y + r) * m_rowSize + static_cast<size_t>(x) * bytes, rowSize);
  Pixels.swap(out);
  uint32_t w = Width, h = Height;
  WRT::Crop(Alpha, w, h, 8,
            BitmapRect{static_cast<uint32_t>(x), static_cast<uint32_t>(y), static_cast<uint32_t>(width),
                       static_cast<uint32_t>(height)});
  Width = static_cast<uint32_t>(width);
  Height = static_cast<uint32_t>(height);
  m_rowSize = static_cast<uint32_t>(rowSize);
  PutHeaderSides();
}

void ImageConverter::Scale(double factor) {
  if (!(factor > 0) || !std::isfinite(factor))
    WRT_THROW(wrongParam);
  // Sizes in 64 bits: a factor far past any image must be refused, not wrap.
  auto scaled = [factor](uint32_t v) {
    const double s = std::round(static_cast<double>(v) * factor);
    return s < 1 ? uint64_t(1) : s > 4e9 ? uint64_t(4000000000) : static_cast<uint64_t>(s);
  };
  const uint64_t w = scaled(Width), h = scaled(Height);
  const uint32_t bytes = BitsPerPixel / 8;
  if (w * bytes > kMaxPixelBytes || h > kMaxPixelBytes || w * bytes * h > kMaxPixelBytes)
    WRT_THROW(wrongParam, std::to_string(w), std::to_string(h));
  if (w == Width && h == Height)
    return;
  if (Width == 0 || Height == 0) {
    Pixels.assign(static_cast<size_t>(w * bytes * h), 0);
  } else {
    if (BitsPerPixel != 8 && BitsPerPixel != 24)
      WRT_THROW(notImplemented, BitsPerPixel);
    Pack();
    uint32_t aw = Width, ah = Height;
    BicubicInterpolator(Pixels, Width, Height, static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                        static_cast<uint8_t>(BitsPerPixel));
    BicubicInterpolator(Alpha, aw, ah, static_cast<uint32_t>(w), static_cast<uint32_t>(h), 8);
  }
  Width = static_cast<uint32_t>(w);
  Height = static_cast<uint32_t>(h);
  m_rowSize = static_cast<uint32_t>(w * bytes);
  PutHeaderSides();
}

} // namespace WRT
} // namespace Brevanteclor
