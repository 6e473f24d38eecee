#pragma once
// Our adapter over the JPEG 2000 library (OpenJPEG). The filter sees only
// these operations and our own numbers: colour-space codes, component
// descriptions and decoded samples as plain unsigned values. Memory stays
// capped: an image whose samples would not fit the scratch buffer's limit is
// refused after reading its header, before anything is decoded.
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace COS {
namespace Filter {

class JpxStream {
public:
  // The colour space a file declares.
  enum class ColorSpace { Unspecified = 0, Gray = 10, RGB = 20, YCC = 30, ICC = 40, CMYK = 50, Lab = 60 };

  struct Component {
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t Bits = 0;             // depth of the samples, 1 to 31
    bool Opacity = false;          // an alpha channel rather than a colour
    std::vector<uint32_t> Samples; // row by row, already made unsigned
  };

  struct Image {
    ColorSpace Space = ColorSpace::Unspecified;
    std::vector<Component> Components;
  };

  // Decodes a JP2/JPX file or a bare codestream. Damaged or cut data:
  // "MUZ::ERR_PDF_STREAM_CORRUPTED" with the library's message; samples
  // beyond the cap: "MUZ::ERR_NOT_ENOUGH_RESOURCES"; no data:
  // "MUZ::ERR_WRONG_PARAM".
  static Image Decode(const std::string& data);

  // Codes width x height pixels of components samples (one value each, row by
  // row, pixel by pixel) of the given depth as a JP2 file. quality 100 is
  // lossless (reversible wavelet); lower values trade exactness for size.
  // space must be Gray, RGB or CMYK.
  static std::string Encode(const std::vector<uint32_t>& samples, uint32_t width, uint32_t height, uint32_t components,
                            uint32_t bits, ColorSpace space, uint32_t quality);
};

} // namespace Filter
} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
