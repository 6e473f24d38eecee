#pragma once
// The image behind a bitmap token: its sample size, and the rendering of
// its pixels on request (the PDF input's images decode them from the
// document).
#include "common/Rect.h"
#include "common/RightAngles.h"
#include "engine/Geometry.h"
#include "engine/page/Spaces.h"

#include <cstdint>
#include <memory>

namespace Brevanteclor {
namespace WRT {

class ImageConverter;

class Image {
public:
  Image() {}
  Image(uint32_t width, uint32_t height, uint8_t bitsPerComponent)
      : width(width), height(height), bitsPerComponent(bitsPerComponent) {}
  virtual ~Image() {}
  uint32_t GetWidth() const { return width; }
  uint32_t GetHeight() const { return height; }
  uint32_t GetBitsPerComponent() const { return bitsPerComponent; }
  // The pixels of the crop (x, y, width, height: fractions of the image) in the
  // output colour model, 8 bits a component, keeping flip and orientation
  // for the writer; color paints the set samples of a mask (0x..RRGGBB).
  // result is left empty when there is nothing to show.
  virtual void CreateImageConverter(std::shared_ptr<ImageConverter>& result, uint32_t color,
                                    const KOB::Rect<UnknownSpaceD>& crop, bool flip,
                                    const KOB::RightAnglesDegs& orientation, double resolution,
                                    ColorModelSpace model) const = 0;

protected:
  // In samples.
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t bitsPerComponent = 0;
};

} // namespace WRT
} // namespace Brevanteclor
