#pragma once
// Image samples made ready for painting: unpacked, decoded, converted into
// the output colour model and, when the image has more samples than the
// device can show, reduced to about the size it takes on the device (several
// samples per output pixel are averaged after conversion, so indexed images
// never mix their indices). Stencil masks and soft masks give one alpha byte
// per pixel instead of colours.
#include "pdf/adp/ColorSpace.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/rendering/ColorConversion.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class ImagePreparation {
public:
  struct Source {
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerComponent = 8;
    ADP::ColorSpacePtr colorSpace; // empty for masks
    std::vector<double> decode;
    bool mask = false; // a stencil: one bit per sample, alpha out
    const std::string* data = nullptr;
  };

  // The prepared pixels: colors (colour count per pixel) or alpha (one byte
  // per pixel), width x height, row 0 the top row of the image.
  struct Result {
    uint32_t width = 0;
    uint32_t height = 0;
    std::vector<uint8_t> colors;
    std::vector<uint8_t> alpha;
  };

  // Checks the source: "MUZ::ERR_PDF_RESOURCE_DAMAGED" for a size of 0, a
  // depth the format does not have or a colour space without components.
  // Short data reads as zero samples (many writers cut the last row).
  static void Check(const Source& source);
  // Prepares source at width x height (at most the source's own size).
  static void Prepare(const Source& source, const ColorConversion& colors, uint32_t width, uint32_t height,
                      Result& result);
  // Prepares only the window of columns x..x+w-1 and rows y..y+h-1 of the
  // image prepared at width x height, into out (rows w pixels apart). Every
  // pixel comes out as it does in the whole image, so windows join without
  // seams. Only the samples under the window are read and converted; table
  // carries a small-depth conversion's colour table from window to window.
  // scratch, when given, holds the converted samples from call to call, so
  // that a walk through windows allocates them once.
  static void PrepareWindow(const Source& source, const ColorConversion& colors, uint32_t width, uint32_t height,
                            uint32_t x, uint32_t w, uint32_t y, uint32_t h, std::vector<uint8_t>& out,
                            DAL::ColorTableHolder& table, std::vector<uint8_t>* scratch = nullptr);
  // The size to prepare at for an image shown over deviceWidth x
  // deviceHeight pixels, with at most maxPixels pixels.
  static void TargetSize(uint32_t width, uint32_t height, double deviceWidth, double deviceHeight, uint64_t maxPixels,
                         uint32_t& targetWidth, uint32_t& targetHeight);
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
