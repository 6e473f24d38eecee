#include "engine/writers/image/PNG.h"

#include "common/FileSystem.h"
#include "engine/File.h"
#include "engine/Raise.h"
#include "engine/input/ImageConverter.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <memory>
#include <new>

namespace Brevanteclor {
namespace WRT {

namespace {

// What the libpng callbacks share with the encoder. Plain data only: libpng
// leaves through longjmp, which must not skip a destructor.
struct PNGTarget {
  std::vector<uint8_t>* memory;
  char message[256];
  bool wrongParam; // the write callback was handed no bytes to write
};

[[noreturn]] void MyErrorHandler(png_structp png, png_const_charp message) {
  PNGTarget* target = static_cast<PNGTarget*>(png_get_error_ptr(png));
  if (target) {
    strncpy(target->message, message ? message : "", sizeof target->message - 1);
    target->message[sizeof target->message - 1] = 0;
  }
  png_longjmp(png, 1);
}

void IgnoreWarning(png_structp, png_const_charp) {}

void MyWriteHandler(png_structp png, png_bytep data, png_size_t length) {
  if (!png)
    return; // nothing to report through: libpng always passes itself
  PNGTarget* target = static_cast<PNGTarget*>(png_get_io_ptr(png));
  if (!data || !length) {
    if (target)
      target->wrongParam = true;
    png_error(png, "");
  }
  if (!target || !target->memory)
    png_error(png, "PNG Write - No I/O control block");
  try {
    target->memory->insert(target->memory->end(), data, data + length);
  } catch (...) {
    // The memory buffer grows with the encoding (a fixed stride x height
    // block overflowed on noisy images); failing to grow is its allocation
    // failure.
    png_error(png, "PNG - No enough memory (2)");
  }
}

// The libpng part of the encoding; rows are ready. Returns false with the
// message in target on a libpng error.
bool Encode(PNGTarget* target, FILE* file, png_bytep* rows, uint32_t width, uint32_t height, int colourType) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, target, MyErrorHandler, IgnoreWarning);
  if (!png)
    WRT_THROW(notEnoughMemory);
  png_infop info = nullptr;
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return false;
  }
  info = png_create_info_struct(png);
  if (!info)
    png_error(png, "PNG - No enough memory (1)");
  if (file)
    png_init_io(png, file);
  else
    png_set_write_fn(png, target, MyWriteHandler, nullptr);
  png_set_IHDR(png, info, width, height, 8, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color_8 bits;
  memset(&bits, 0, sizeof bits);
  if (colourType & PNG_COLOR_MASK_COLOR)
    bits.red = bits.green = bits.blue = 8;
  else
    bits.gray = 8;
  if (colourType & PNG_COLOR_MASK_ALPHA)
    bits.alpha = 8;
  png_set_sBIT(png, info, &bits);
  png_write_info(png, info);
  png_write_image(png, rows);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

} // namespace

void ToPNG(uint8_t colourType, const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width,
           uint32_t stride, uint8_t** out, size_t& outSize, const std::shared_ptr<File>& file) {
  if (out)
    *out = nullptr;
  outSize = 0;
  // The types with an alpha channel are refused: the rows hold no alpha
  // samples, and libpng would read past each of them. Any other type is
  // libpng's to judge.
  if (!pixels || !height || !width || colourType == 4 || colourType == 6 || (out == nullptr) == (file == nullptr))
    WRT_THROW(wrongParam);
  const uint64_t channels = colourType == 2 ? 3 : 1;
  if (stride < channels * width)
    WRT_THROW(wrongParam);
  // libpng's own limit on the number of rows, said as the encoder says it.
  if (height > 536870911u)
    WRT_THROW(unknown, std::string("PNG - Too big image"));
  // Sizes in 64 bits, under the engine's image cap (libpng's own row limit
  // lies far above it).
  const uint64_t rowBytes = (channels + (alpha ? 1 : 0)) * width;
  // The interleaved copy: (width + stride) bytes a row, enough for a row of
  // samples each followed by its alpha byte.
  const uint64_t copyBytes = alpha ? (uint64_t(width) + stride) * height : 0;
  if (rowBytes * height > ImageConverter::kMaxPixelBytes || copyBytes > ImageConverter::kMaxPixelBytes ||
      uint64_t(stride) * (height - 1) + channels * width > ImageConverter::kMaxPixelBytes)
    WRT_THROW(notEnoughMemory, std::to_wstring(width), std::to_wstring(height), std::to_wstring(stride));
  std::vector<uint8_t> interleaved;
  std::vector<png_bytep> rows;
  try {
    rows.resize(height);
    if (alpha)
      interleaved.resize(static_cast<size_t>(copyBytes));
  } catch (const std::bad_alloc&) {
    WRT_THROW(notEnoughMemory, std::to_wstring(width), std::to_wstring(height), std::to_wstring(stride));
  }
  int type = colourType;
  if (alpha) {
    type |= PNG_COLOR_MASK_ALPHA;
    for (uint32_t y = 0; y < height; ++y) {
      const uint8_t* source = pixels + uint64_t(stride) * y;
      const uint8_t* a = alpha + uint64_t(width) * y;
      uint8_t* target = interleaved.data() + rowBytes * y;
      for (uint32_t x = 0; x < width; ++x) {
        for (uint64_t c = 0; c < channels; ++c)
          *target++ = *source++;
        *target++ = a[x];
      }
      rows[y] = interleaved.data() + rowBytes * y;
    }
  } else {
    for (uint32_t y = 0; y < height; ++y)
      rows[y] = const_cast<png_bytep>(pixels + uint64_t(stride) * y);
  }
  std::vector<uint8_t> memory;
  PNGTarget target;
  target.memory = out ? &memory : nullptr;
  target.message[0] = 0;
  target.wrongParam = false;
  if (out) {
    try {
      memory.reserve(static_cast<size_t>(std::min<uint64_t>(rowBytes * height / 2 + 1024, uint64_t(1) << 24)));
    } catch (const std::bad_alloc&) {
      WRT_THROW(unknown, std::string("PNG - No enough memory (2)"));
    }
  }
  if (!Encode(&target, file ? file->GetHandle() : nullptr, rows.data(), width, height, type)) {
    if (target.wrongParam)
      WRT_THROW(wrongParam);
    WRT_THROW(unknown, std::string(target.message));
  }
  if (out) {
    uint8_t* bytes = new (std::nothrow) uint8_t[memory.size()];
    if (!bytes)
      WRT_THROW(unknown, std::string("PNG - No enough memory (2)"));
    std::memcpy(bytes, memory.data(), memory.size());
    *out = bytes;
    outSize = memory.size();
  }
}

void ToPNGFile(uint8_t colourType, const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width,
               uint32_t stride, const std::wstring& path) {
  if (path.empty())
    WRT_THROW(wrongParam);
  // Made new (an existing path is refused and stays as it was); released
  // unclosed on a failed encoding, which deletes it.
  const auto file = std::make_shared<File>(path, true, true, true, true);
  size_t none = 0;
  ToPNG(colourType, pixels, alpha, height, width, stride, nullptr, none, file);
  try {
    file->Close();
  } catch (...) {
    // The stream writes its last bytes on closing: a refused close leaves a
    // cut-off image, which goes like a failed encoding.
    try {
      KOB::FileRemove(path);
    } catch (...) {
      // The close's failure is what the caller hears of.
    }
    throw;
  }
}

void ToPNGGray(const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width, uint32_t stride,
               uint8_t** out, size_t& outSize) {
  ToPNG(0, pixels, alpha, height, width, stride, out, outSize, nullptr);
}

void ToPNGRGB(const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width, uint32_t stride,
              uint8_t** out, size_t& outSize) {
  ToPNG(2, pixels, alpha, height, width, stride, out, outSize, nullptr);
}

void ToPNGFileGray(const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width, uint32_t stride,
                   const std::wstring& path) {
  ToPNGFile(0, pixels, alpha, height, width, stride, path);
}

void ToPNGFileRGB(const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width, uint32_t stride,
                  const std::wstring& path) {
  ToPNGFile(2, pixels, alpha, height, width, stride, path);
}

} // namespace WRT
} // namespace Brevanteclor
