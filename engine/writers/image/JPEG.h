#pragma once
// JPEG images of 8-bit grey or RGB rows through libjpeg, into memory or into
// a new file. The library's errors come back as KOB::Errors (it never prints
// or ends the process).
#include "engine/options/Options.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace WRT {

enum class ColorModel : int { RGB = 0, Gray = 1 };

// height rows of width pixels, row k at pixels + k × stride. *out becomes a
// new array (array delete) of size bytes. "WRT::wrongParam" for null pixels
// or out, a width or height of 0, a stride shorter than a row, a quality of 0
// or (with the quality as datum) over 100, with *out and size as they were;
// "WRT::unknown" with libjpeg's message.
void ToJPEG(uint8_t* pixels, uint32_t width, ColorModel model, uint32_t stride, uint32_t height,
            Options::ImageJPEGQuality quality, uint8_t** out, size_t& size);
// The same into a new file at path (an existing path: "WRT::fileCreate", the
// file untouched; a failure leaves no file).
void ToJPEGFile(uint8_t* pixels, uint32_t width, ColorModel model, uint32_t stride, uint32_t height,
                Options::ImageJPEGQuality quality, const std::wstring& path);

} // namespace WRT
} // namespace Brevanteclor
