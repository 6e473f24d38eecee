#pragma once
// A picture as the next page of a TIFF file or the next frame of a GIF file
// being written (TIFFStart, GIFStart): 8-bit pictures with their grey ramp,
// 24-bit ones with no palette (the GIF writer derives one), the TIFF page with
// the opacity as its extra sample. Other depths are "WRT::notImplemented".
#include "engine/writers/image/GIF.h"
#include "engine/writers/image/TIFF.h"

#include <cstdint>

namespace Brevanteclor {
namespace WRT {

class ImageConverter;

void AddImageToTIFF(const TIFFHandle& tiff, const ImageConverter& image);
void AddImageToGIF(const GIFHandle& gif, const ImageConverter& image, uint16_t delay);

} // namespace WRT
} // namespace Brevanteclor
