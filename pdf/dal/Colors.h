#pragma once
// Colour-component counts of typed colour spaces and of the library's output
// colour spaces, and the typed colour space that stands for an output one.
#include "pdf/adp/ColorSpace.h"
#include "pdf/dal/ColorSpace.h"

#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

class Colors {
public:
  // Components of a typed colour space: 1 for gray, Indexed, Separation and
  // Pattern spaces, 3 for RGB and Lab, 4 for CMYK, the profile's N for ICC
  // spaces (its alternate's when N is unset), the colorant count for DeviceN.
  // "MUZ::ERR_WRONG_PARAM" for an empty pointer.
  static uint8_t GetCompNum(const ADP::ColorSpacePtr& colorSpace);
  // 1 for the gray values, 3 for the RGB values, 4 for CMYK;
  // "MUZ::ERR_INCONSISTENCY" (the value) otherwise.
  static uint8_t GetCompNum(ColorSpace colorSpace);
  // A new direct colour space for value: the device space of its family when
  // the library was started to use device spaces and value is the one that
  // stands for the family, else a calibrated space (CalGray gamma 1.8 or 2.2,
  // CalRGB with the value's white point and gamma). CMYK is always
  // DeviceCMYK: there is no calibrated CMYK family.
  // "MUZ::ERR_INCONSISTENCY" (the value) for 0 or a value above 6.
  static ADP::ColorSpacePtr CreateColorSpace(ColorSpace colorSpace);
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
