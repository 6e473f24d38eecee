// The encoders of ImageConverter: BMP here, the other formats through the
// engine's PNG, JPEG, TIFF and GIF writers.
#include "common/Raise.h"
#include "engine/Raise.h"
#include "engine/input/ImageConverter.h"
#include "engine/writers/OutputBeside.h"
#include "engine/writers/image/GIF.h"
#include "engine/writers/image/ImageFrames.h"
#include "engine/writers/image/JPEG.h"
#include "engine/writers/image/PNG.h"
#include "engine/writers/image/TIFF.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Brevanteclor {
namespace WRT {

namespace ImageConverterEncodeDetail {

// Stores the low 16 bits of v, least significant byte first, at any alignment of p; higher bits
// are dropped.
void Put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The low half goes first, so 0x01020304 is stored as 04 03 02 01.
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, v & 0xFFFF);
  Put16(p + 2, v >> 16);
}

} // namespace ImageConverterEncodeDetail

// Builds the whole file in one array: 14 bytes of file header, 40 of information header, the
// palette, then the padded rows. The palette and its count come from the image's own header, so an
// image without one ends in notInitialized, thrown by GetPaletteCount. *out gets the array only at
// the very end; if anything throws after the first check, the caller is left with a null pointer
// and a size of 0.
void ImageConverter::EncodeBMP(uint8_t** out, size_t& size) {
  namespace D = ImageConverterEncodeDetail;
  if (!out)
    WRT_THROW(wrongParam);
  *out = nullptr;
  size = 0;
  const uint32_t bits = BitsPerPixel == 8 ? 8 : 32;
  // BMP rows fill whole 4-byte words: 5 grey pixels take (40 + 31) / 32 * 4 = 8 bytes. Rows of
  // 32-bit pixels need no padding.
  const uint64_t rowSize = (static_cast<uint64_t>(bits) * Width + 31) / 32 * 4;
  const uint32_t colours = GetPaletteCount();
  // 54 is both headers together. A grey image adds 256 entries of 4 bytes, so its rows start at
  // 1078; a colour image's start at 54.
  const uint64_t offset = 54 + static_cast<uint64_t>(colours) * 4;
  const uint64_t total = offset + rowSize * Height;
  // The file's size field has 32 bits.
  if (total > 0xFFFFFFFFull || total > kMaxPixelBytes + offset)
    WRT_THROW(wrongParam, Width, Height);
  // Zeroed because the row padding, the reserved and resolution fields, the compression field (0
  // is uncompressed) and the fourth byte of each palette entry are not written below.
  std::unique_ptr<uint8_t[]> bytes(new uint8_t[total]());
  uint8_t* p = bytes.get();
  p[0] = 'B';
  p[1] = 'M';
  D::Put32(p + 2, static_cast<uint32_t>(total));
  D::Put32(p + 10, static_cast<uint32_t>(offset));
  D::Put32(p + 14, 40);
  D::Put32(p + 18, Width);
  D::Put32(p + 22, Height);
  D::Put16(p + 26, 1);
  D::Put16(p + 28, bits);
  D::Put32(p + 34, static_cast<uint32_t>(rowSize * Height));
  D::Put32(p + 46, colours);
  const uint8_t* const header = GetHeader();
  // The count of important colours. MakeHeader leaves it 0, which in a BMP means that all of them
  // matter.
  D::Put32(p + 50, header[36] | header[37] << 8 | header[38] << 16 | static_cast<uint32_t>(header[39]) << 24);
  const uint32_t* const palette = GetPaletteQuads();
  for (size_t i = 0; i < colours; ++i) {
    // Blue, green, red, reserved.
    p[54 + 4 * i] = static_cast<uint8_t>(palette[i]);
    p[55 + 4 * i] = static_cast<uint8_t>(palette[i] >> 8);
    p[56 + 4 * i] = static_cast<uint8_t>(palette[i] >> 16);
  }
  for (uint32_t r = 0; r < Height; ++r) {
    // The positive height in the header announces bottom-up rows, so the file's first row is the
    // image's last: with Height 3, r = 0 reads row 2.
    const uint8_t* src = Pixels.data() + static_cast<size_t>(Height - 1 - r) * Width * (BitsPerPixel / 8);
    uint8_t* dst = p + offset + r * rowSize;
    if (bits == 8) {
      std::memcpy(dst, src, Width);
      continue;
    }
    // Alpha has one byte a pixel where Pixels has three, so its rows are found by Width alone.
    const uint8_t* opacity = Alpha.empty() ? nullptr : Alpha.data() + static_cast<size_t>(Height - 1 - r) * Width;
    for (uint32_t x = 0; x < Width; ++x) {
      dst[4 * x] = src[3 * x + 2];
      dst[4 * x + 1] = src[3 * x + 1];
      dst[4 * x + 2] = src[3 * x];
      dst[4 * x + 3] = opacity ? opacity[x] : 0;
    }
  }
  *out = bytes.release();
  size = static_cast<size_t>(total);
}

void ImageConverter::SaveBMP(const std::wstring& path) {
  if (path.empty())
    WRT_THROW(wrongParam);
  uint8_t* raw = nullptr;
  size_t size = 0;
  EncodeBMP(&raw, size);
  // Owned before the file is opened, so the array is freed if opening or writing throws.
  std::unique_ptr<uint8_t[]> bytes(raw);
  OutputBeside file(path, false);
  // Cleared so that a short write is not reported with an older error; EIO stands in when the
  // write sets none.
  errno = 0;
  if (fwrite(bytes.get(), 1, size, file.Stream()) != size)
    KOB_THROW_ERRNO(errno ? errno : EIO, path);
  // Reached only after the stream has taken all the bytes; a short write throws before it.
  file.Commit();
}

void ImageConverter::EncodePNG(uint8_t** out, size_t& size) {
  if (!out)
    WRT_THROW(wrongParam);
  *out = nullptr;
  size = 0;
  if (BitsPerPixel != 8 && BitsPerPixel != 24)
    WRT_THROW(notImplemented, GetBitsPerPixel());
  const uint8_t* alpha = Alpha.empty() ? nullptr : Alpha.data();
  // 0 and 2 are PNG's colour types for grey and truecolour. Opacity goes along as a separate
  // plane, null when there is none. The row length fits 32 bits because Load and Scale cap the
  // pixel bytes at 2^30.
  ToPNG(BitsPerPixel == 8 ? 0 : 2, Pixels.data(), alpha, Height, Width, Width * (BitsPerPixel / 8), out, size, nullptr);
}

void ImageConverter::SavePNG(const std::wstring& path) {
  if (path.empty())
    WRT_THROW(wrongParam);
  if (BitsPerPixel != 8 && BitsPerPixel != 24)
    WRT_THROW(notImplemented, GetBitsPerPixel());
  const uint8_t* alpha = Alpha.empty() ? nullptr : Alpha.data();
  ToPNGFile(BitsPerPixel == 8 ? 0 : 2, Pixels.data(), alpha, Height, Width, Width * (BitsPerPixel / 8), path);
}

void ImageConverter::EncodeJPEG(uint8_t** out, size_t& size, Options::ImageJPEGQuality quality) {
  if (!out)
    WRT_THROW(wrongParam);
  if (BitsPerPixel != 8 && BitsPerPixel != 24)
    WRT_THROW(notImplemented, GetBitsPerPixel());
  // Only Pixels is handed on, so the opacity of an image does not reach the JPEG.
  ToJPEG(Pixels.data(), Width, BitsPerPixel == 8 ? ColorModel::Gray : ColorModel::RGB, Width * (BitsPerPixel / 8),
         Height, quality, out, size);
}

JPEGData ImageConverter::EncodeJPEG(Options::ImageJPEGQuality quality) {
  uint8_t* out = nullptr;
  size_t size = 0;
  EncodeJPEG(&out, size, quality);
  return JPEGData(out, size);
}

void ImageConverter::SaveJPEG(const std::wstring& path, Options::ImageJPEGQuality quality) {
  if (path.empty())
    WRT_THROW(wrongParam);
  if (BitsPerPixel != 8 && BitsPerPixel != 24)
    WRT_THROW(notImplemented, GetBitsPerPixel());
  ToJPEGFile(Pixels.data(), Width, BitsPerPixel == 8 ? ColorModel::Gray : ColorModel::RGB, Width * (BitsPerPixel / 8),
             Height, quality, path);
}

void ImageConverter::SaveTIFF(const std::wstring& path) const {
  if (path.empty())
    WRT_THROW(wrongParam);
  TIFFHandle tiff = TIFFStart(path);
  AddImageToTIFF(tiff, *this);
  TIFFEnd(tiff);
}

void ImageConverter::SaveTIFF(const std::wstring& path, const std::vector<std::shared_ptr<ImageConverter>>& images) {
  if (path.empty() || images.empty())
    WRT_THROW(wrongParam);
  // Checked in a pass of its own, so that a null entry is refused before the file is started.
  for (const auto& image : images)
    if (!image)
      WRT_THROW(wrongParam);
  TIFFHandle tiff = TIFFStart(path);
  for (const auto& image : images)
    AddImageToTIFF(tiff, *image);
  TIFFEnd(tiff);
}

void ImageConverter::SaveGIF(const std::wstring& path) const {
  if (path.empty())
    WRT_THROW(wrongParam);
  GIFHandle gif = GIFStart(path, Height, Width, false);
  AddImageToGIF(gif, *this, 0);
  GIFEnd(gif);
}

void ImageConverter::SaveGIF(const std::wstring& path, const std::vector<std::shared_ptr<ImageConverter>>& images,
                             uint16_t delay) {
  if (path.empty() || images.empty())
    WRT_THROW(wrongParam);
  // The screen has to hold the largest sides, which may come from different images: 100 x 50 and
  // 60 x 80 give 100 x 80. Null entries are refused in the same pass, before GIFStart.
  uint32_t height = 0, width = 0;
  for (const auto& image : images) {
    if (!image)
      WRT_THROW(wrongParam);
    height = std::max(height, image->GetHeight());
    width = std::max(width, image->GetWidth());
  }
  GIFHandle gif = GIFStart(path, height, width, images.size() > 1);
  for (const auto& image : images)
    AddImageToGIF(gif, *image, delay);
  GIFEnd(gif);
}

} // namespace WRT
} // namespace Brevanteclor
