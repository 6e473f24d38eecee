/*
 * Hands a converted image's pixels, size and palette to the TIFF or GIF writer as one frame,
 * refusing depths other than 8 and 24 bits before the writer is called.
 */
#include "engine/writers/image/ImageFrames.h"

#include "engine/Raise.h"
#include "engine/input/ImageConverter.h"

namespace Brevanteclor {
namespace WRT {

void AddImageToTIFF(const TIFFHandle& tiff, const ImageConverter& image) {
  if (image.GetBitsPerPixel() != 8 && image.GetBitsPerPixel() != 24)
    WRT_THROW(notImplemented, image.GetBitsPerPixel());
  const uint32_t colours = image.GetPaletteCount();
  const uint32_t* const palette = image.GetPaletteQuads();
  // An image without alpha passes a null pointer, not the data pointer of an empty buffer.
  const uint8_t* alpha = image.GetAlpha().empty() ? nullptr : image.GetAlpha().data();
  TIFFAdd(tiff, image.GetPixels().data(), alpha, image.GetHeight(), image.GetWidth(),
          static_cast<uint8_t>(image.GetBitsPerPixel()), palette, colours);
}

// GIFAdd takes no alpha, so any the image has is left out; the palette is read only at 8 bits.
void AddImageToGIF(const GIFHandle& gif, const ImageConverter& image, uint16_t delay) {
  if (image.GetBitsPerPixel() != 8 && image.GetBitsPerPixel() != 24)
    WRT_THROW(notImplemented, image.GetBitsPerPixel());
  const uint32_t colours = image.GetPaletteCount();
  const uint32_t* const palette = image.GetPaletteQuads();
  GIFAdd(gif, image.GetPixels().data(), image.GetHeight(), image.GetWidth(),
         static_cast<uint8_t>(image.GetBitsPerPixel()), palette, colours, delay);
}

} // namespace WRT
} // namespace Brevanteclor
