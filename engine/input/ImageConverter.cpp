#include "engine/input/ImageConverter.h"

#include "engine/input/ImageTransforms.h"

#include "engine/Raise.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace Brevanteclor {
namespace WRT {

ImageConverter::ImageConverter(const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t bitsPerPixel,
                               uint32_t stride, bool bottomUp, const KOB::RightAnglesDegs& rotation, bool swapRedBlue)
    : Width(width), Height(height), BitsPerPixel(bitsPerPixel) {
  if (!pixels || width == 0 || height == 0)
    WRT_THROW(wrongParam);
  // A buffer of another depth is a wrong argument here; replacing an image
  // with one is a layout the converter does not take (Load).
  if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
    WRT_THROW(wrongParam, static_cast<uint32_t>(bitsPerPixel));
  if (static_cast<uint64_t>(stride) < static_cast<uint64_t>(width) * (bitsPerPixel / 8))
    WRT_THROW(wrongParam, stride);
  Load(pixels, width, height, bitsPerPixel, stride, bottomUp, rotation, swapRedBlue);
}

ImageConverter::ImageConverter(const ImageConverter& other)
    : Width(other.Width), Height(other.Height), BitsPerPixel(other.BitsPerPixel), Pixels(other.Pixels),
      Alpha(other.Alpha), HeaderSize(other.HeaderSize) {
  if (other.Header) {
    Header.reset(new uint32_t[HeaderSize / 4]);
    std::memcpy(Header.get(), other.Header.get(), HeaderSize);
  }
}

ImageConverter& ImageConverter::operator=(const ImageConverter& other) {
  if (this != &other) {
    ImageConverter copy(other);
    *this = std::move(copy);
  }
  return *this;
}

void ImageConverter::MakeHeader(uint32_t width, uint32_t height, uint32_t bitsPerPixel, uint32_t rowSize) {
  // The BMP information header of the source as given (before any turn),
  // with the grey ramp behind it for grey sources.
  static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the palette words are the header's bytes");
  HeaderSize = bitsPerPixel == 8 ? 1064 : 40;
  Header.reset(new uint32_t[HeaderSize / 4]());
  uint8_t* const bytes = reinterpret_cast<uint8_t*>(Header.get());
  auto put = [bytes](size_t at, uint32_t v, int count) {
    for (int i = 0; i < count; ++i)
      bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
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
  if (!Header)
    WRT_THROW(notInitialized);
  const uint8_t* const h = GetHeader();
  return h[32] | h[33] << 8 | h[34] << 16 | static_cast<uint32_t>(h[35]) << 24;
}

const uint32_t* ImageConverter::GetPaletteQuads() const {
  if (!Header)
    WRT_THROW(notInitialized);
  // Behind the 40 bytes of the information header (for a colour image the
  // end of the header: it has no entries).
  return Header.get() + 10;
}

void ImageConverter::PutHeaderSides() {
  if (!Header)
    return;
  uint8_t* const h = reinterpret_cast<uint8_t*>(Header.get());
  for (int i = 0; i < 4; ++i) {
    h[4 + i] = static_cast<uint8_t>(Width >> (8 * i));
    h[8 + i] = static_cast<uint8_t>(Height >> (8 * i));
  }
}

void ImageConverter::Load(const uint8_t* pixels, uint32_t width, uint32_t height, uint8_t bitsPerPixel, uint32_t stride,
                          bool bottomUp, const KOB::RightAnglesDegs& rotation, bool swapRedBlue) {
  // Grey, colour, and colour with an opacity byte: nothing else is stored.
  if (bitsPerPixel != 8 && bitsPerPixel != 24 && bitsPerPixel != 32)
    WRT_THROW(notImplemented, static_cast<uint32_t>(bitsPerPixel));
  const uint32_t inBytes = bitsPerPixel / 8, outBytes = bitsPerPixel == 8 ? 1 : 3;
  const uint64_t stored = static_cast<uint64_t>(width) * outBytes * height;
  if (!pixels || width == 0 || height == 0 || static_cast<uint64_t>(width) * inBytes > stride ||
      stored > kMaxPixelBytes)
    WRT_THROW(wrongParam);
  const bool quarter = rotation.IsQuarterTurn();
  const uint32_t w = quarter ? height : width, h = quarter ? width : height;
  std::vector<uint8_t> out(static_cast<size_t>(stored));
  std::vector<uint8_t> opacity(bitsPerPixel == 32 ? static_cast<size_t>(width) * height : 0);
  // One pass from the result's side: each result pixel reads the one source
  // pixel it shows, so nothing past a row's last pixel is ever read (the
  // caller's buffer may end right after the last row's pixels).
  for (uint32_t Y = 0; Y < h; ++Y)
    for (uint32_t X = 0; X < w; ++X) {
      uint32_t x = X, y = Y;
      TurnedSourcePixel(rotation, width, height, X, Y, x, y);
      const uint32_t r = bottomUp ? height - 1 - y : y;
      const uint8_t* in = pixels + static_cast<size_t>(r) * stride + static_cast<size_t>(x) * inBytes;
      const size_t at = static_cast<size_t>(Y) * w + X;
      uint8_t* to = out.data() + at * outBytes;
      if (outBytes == 1) {
        to[0] = in[0];
        continue;
      }
      to[0] = in[swapRedBlue ? 2 : 0];
      to[1] = in[1];
      to[2] = in[swapRedBlue ? 0 : 2];
      if (bitsPerPixel == 32)
        opacity[at] = in[3];
    }
  // The header is the source's, built here rather than once by the
  // constructor: a grey picture loaded over a colour one needs its grey
  // palette in the header, or its BMP would have none.
  MakeHeader(width, height, bitsPerPixel, stride);
  Width = w;
  Height = h;
  BitsPerPixel = static_cast<uint8_t>(outBytes * 8);
  Pixels.swap(out);
  Alpha.swap(opacity);
}

void ImageConverter::FlipY() {
  if (Width == 0 || Height == 0)
    WRT_THROW(wrongParam);
  if (BitsPerPixel != 8 && BitsPerPixel != 24)
    WRT_THROW(notImplemented, GetBitsPerPixel());
  WRT::FlipY(Pixels, Width, Height, static_cast<uint8_t>(BitsPerPixel));
  WRT::FlipY(Alpha, Width, Height, 8);
}

void ImageConverter::Rotate(const KOB::RightAnglesDegs& rotation) {
  if (Width == 0 || Height == 0)
    WRT_THROW(wrongParam);
  if (BitsPerPixel != 8 && BitsPerPixel != 24)
    WRT_THROW(notImplemented, GetBitsPerPixel());
  if (rotation.degrees == 0)
    return;
  uint32_t w = Width, h = Height;
  WRT::Rotate(Pixels, Width, Height, static_cast<uint8_t>(BitsPerPixel), rotation);
  WRT::Rotate(Alpha, w, h, 8, rotation);
  PutHeaderSides();
}

void ImageConverter::Crop(const BitmapRect& rect) {
  if (Width == 0 || Height == 0)
    WRT_THROW(wrongParam);
  if (BitsPerPixel != 8 && BitsPerPixel != 24)
    WRT_THROW(notImplemented, GetBitsPerPixel());
  // Sums in 64 bits: a rectangle past 32 bits lies outside.
  if (rect.Width == 0 || rect.Height == 0 || static_cast<uint64_t>(rect.Left) + rect.Width > Width ||
      static_cast<uint64_t>(rect.Top) + rect.Height > Height)
    WRT_THROW(wrongParam);
  if (rect.Left == 0 && rect.Top == 0 && rect.Width == Width && rect.Height == Height)
    return;
  uint32_t w = Width, h = Height;
  WRT::Crop(Pixels, Width, Height, static_cast<uint8_t>(BitsPerPixel), rect);
  WRT::Crop(Alpha, w, h, 8, rect);
  PutHeaderSides();
}

void ImageConverter::Scale(double factor) {
  // A factor that is no number has no nearest whole size; the others end at
  // 1 or at the cap.
  if (std::isnan(factor))
    WRT_THROW(wrongParam);
  // Sizes in 64 bits: a factor far past any image must be refused, not wrap.
  auto scaled = [factor](uint32_t v) {
    const double s = std::round(static_cast<double>(v) * factor);
    return s < 1 ? uint64_t(1) : s > 4e9 ? uint64_t(4000000000) : static_cast<uint64_t>(s);
  };
  const uint64_t w = scaled(Width), h = scaled(Height);
  const uint32_t bytes = BitsPerPixel / 8;
  if (BitsPerPixel != 8 && BitsPerPixel != 24)
    WRT_THROW(notImplemented, GetBitsPerPixel());
  if (w * bytes > kMaxPixelBytes || h > kMaxPixelBytes || w * bytes * h > kMaxPixelBytes)
    WRT_THROW(wrongParam, std::to_string(w), std::to_string(h));
  if (w == Width && h == Height)
    return;
  uint32_t aw = Width, ah = Height;
  BicubicInterpolator(Pixels, Width, Height, static_cast<uint32_t>(w), static_cast<uint32_t>(h),
                      static_cast<uint8_t>(BitsPerPixel));
  BicubicInterpolator(Alpha, aw, ah, static_cast<uint32_t>(w), static_cast<uint32_t>(h), 8);
  PutHeaderSides();
}

} // namespace WRT
} // namespace Brevanteclor
