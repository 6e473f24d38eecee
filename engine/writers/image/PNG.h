#pragma once
// PNG images of 8-bit grey or RGB rows with an optional separate alpha plane,
// into a new file or into memory. Height comes before width in every call.
//
// pixels: height rows a stride apart (grey one byte a pixel, RGB three bytes
// red, green, blue); alpha: width bytes a row, rows packed, or null.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace Brevanteclor {
namespace WRT {

class File;

// colourType 0 (grey) or 2 (RGB); an alpha plane makes it 4 or 6. Exactly one
// target: memory (out given: *out receives the whole PNG, allocated with
// new[] and owned by the caller, outSize its length; null and 0 on failure)
// or an open file (libpng writes through its stdio stream; whoever opened the
// file closes and checks it). Errors: "WRT::wrongParam" (null pixels, empty image,
// stride shorter than a row, not exactly one target); "WRT::notEnoughMemory"
// (width, height, stride) past the engine's image cap; "WRT::unknown" with
// libpng's message.
void ToPNG(uint8_t colourType, const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width,
           uint32_t stride, uint8_t** out, size_t& outSize, const std::shared_ptr<File>& file);
// A new file at path: an existing path is "WRT::fileCreate" and stays as it
// was; a failed encoding leaves no file.
void ToPNGFile(uint8_t colourType, const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width,
               uint32_t stride, const std::wstring& path);

void ToPNGGray(const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width, uint32_t stride,
               uint8_t** out, size_t& outSize);
void ToPNGRGB(const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width, uint32_t stride,
              uint8_t** out, size_t& outSize);
void ToPNGFileGray(const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width, uint32_t stride,
                   const std::wstring& path);
void ToPNGFileRGB(const uint8_t* pixels, const uint8_t* alpha, uint32_t height, uint32_t width, uint32_t stride,
                  const std::wstring& path);

} // namespace WRT
} // namespace Brevanteclor
