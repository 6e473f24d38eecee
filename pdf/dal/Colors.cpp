#include "pdf/dal/Colors.h"

#include "pdf/Raise.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/dal/Initialization.h"

#include <cstddef>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

uint8_t Colors::GetCompNum(const ADP::ColorSpacePtr& colorSpace) {
  if (!colorSpace)
    MUZ_THROW(ERR_WRONG_PARAM);
  // An ICC space that names itself as its alternate (damage) must not loop.
  ADP::ColorSpacePtr current = colorSpace;
  for (int depth = 0; depth < 16 && current; ++depth) {
    switch (current->type) {
    case ADP::ColorSpace::DeviceGray:
    case ADP::ColorSpace::CalGray:
    case ADP::ColorSpace::Indexed:
    case ADP::ColorSpace::Separation:
    case ADP::ColorSpace::Pattern: return 1;
    case ADP::ColorSpace::DeviceRGB:
    case ADP::ColorSpace::CalRGB:
    case ADP::ColorSpace::Lab: return 3;
    case ADP::ColorSpace::DeviceCMYK: return 4;
    case ADP::ColorSpace::DeviceN:
      return static_cast<uint8_t>(current->colorants.size() > 255 ? 255 : current->colorants.size());
    case ADP::ColorSpace::ICCBased:
      if (!current->iccProfile)
        return 0;
      if (current->iccProfile->N != 0)
        return current->iccProfile->N;
      current = current->iccProfile->Alternate;
      continue;
    }
    break;
  }
  return 0;
}

uint8_t Colors::GetCompNum(ColorSpace colorSpace) {
  switch (colorSpace) {
  case ColorSpaceGray18:
  case ColorSpaceGray22: return 1;
  case ColorSpaceSRGB:
  case ColorSpaceAdobeRGB:
  case ColorSpaceAppleRGB: return 3;
  case ColorSpaceCMYK: return 4;
  default: MUZ_THROW(ERR_INCONSISTENCY, static_cast<int64_t>(colorSpace));
  }
}

ADP::ColorSpacePtr Colors::CreateColorSpace(ColorSpace colorSpace) {
  const uint8_t components = GetCompNum(colorSpace);
  ADP::ColorSpacePtr result;
  if (components == 4) {
    result.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceCMYK));
    return result;
  }
  const bool gray = components == 1;
  if (GetUseDeviceCS() && colorSpace == (gray ? GetDeviceGrayCS() : GetDeviceRGBCS())) {
    result.Reset(new ADP::ColorSpace(gray ? ADP::ColorSpace::DeviceGray : ADP::ColorSpace::DeviceRGB));
    return result;
  }
  result.Reset(new ADP::ColorSpace(gray ? ADP::ColorSpace::CalGray : ADP::ColorSpace::CalRGB));
  ADP::ColorSpace& space = *result;
  // D65 for sRGB and Adobe RGB, D50 for Apple RGB and the gray spaces as the
  // colour-management defaults of those families have them.
  const bool d50 = gray || colorSpace == ColorSpaceAppleRGB;
  space.whitePoint = d50 ? std::array<double, 3>{{0.9642, 1.0, 0.8249}} : std::array<double, 3>{{0.9505, 1.0, 1.089}};
  if (gray) {
    space.gamma = {{colorSpace == ColorSpaceGray18 ? 1.8 : 2.2, 1, 1}};
    return result;
  }
  switch (colorSpace) {
  case ColorSpaceSRGB:
    space.gamma = {{2.2, 2.2, 2.2}};
    space.matrix = {{0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192, 0.1805, 0.0722, 0.9505}};
    break;
  case ColorSpaceAdobeRGB:
    space.gamma = {{2.2, 2.2, 2.2}};
    space.matrix = {{0.5767, 0.2974, 0.0270, 0.1856, 0.6273, 0.0707, 0.1882, 0.0753, 0.9911}};
    break;
  default:
    space.gamma = {{1.8, 1.8, 1.8}};
    space.matrix = {{0.4497, 0.2446, 0.0252, 0.3163, 0.6720, 0.1412, 0.1845, 0.0833, 0.9227}};
    break;
  }
  return result;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
