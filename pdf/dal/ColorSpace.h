#pragma once
// The library's output colour spaces; 0 is none of them.
#include <cstdint>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

enum ColorSpace : int32_t {
  ColorSpaceNone = 0,
  ColorSpaceGray18 = 1, // gray, gamma 1.8
  ColorSpaceGray22 = 2, // gray, gamma 2.2
  ColorSpaceSRGB = 3,
  ColorSpaceAdobeRGB = 4,
  ColorSpaceAppleRGB = 5,
  ColorSpaceCMYK = 6,
  // The same values under the names the colour service uses.
  gsGamma_1_8 = 1,
  gsGamma_2_2 = 2,
  sRGB = 3,
  adobeRGB = 4,
  appleRGB = 5,
  CMYK = 6
};

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
