#include "pdf/dal/color/ColorSpaceChecks.h"

#include "pdf/Raise.h"
#include "pdf/adp/Warnings.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/color/ColorProfiles.h"
#include "pdf/dal/color/Functions.h"

#include <lcms2.h>

#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

void* OpenICCProfile(const ADP::Stream_ICC_ProfilePtr& stream) {
  if (!stream)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  const uint8_t n = stream->N;
  if (n != 1 && n != 3 && n != 4)
    return nullptr;
  const std::string* data = &stream->GetData();
  if (data->empty() || data->size() > UINT32_MAX)
    return nullptr;
  cmsHPROFILE profile = cmsOpenProfileFromMem(data->data(), static_cast<cmsUInt32Number>(data->size()));
  if (!profile)
    return nullptr;
  if (GetLCMSChannels(profile) != n) {
    ForgetTransformsOf(profile);
    cmsCloseProfile(profile);
    return nullptr;
  }
  return profile;
}

ADP::ColorSpacePtr ICCFallback(const ADP::Stream_ICC_ProfilePtr& stream) {
  if (!stream)
    MUZ_THROW(ERR_MM_GENERAL_FAILURE);
  const uint8_t n = stream->N;
  const ADP::ColorSpacePtr alternate = stream->Alternate;
  if (alternate) {
    const int32_t type = alternate->type;
    if (type != ADP::ColorSpace::Pattern && type != ADP::ColorSpace::ICCBased && Colors::GetCompNum(alternate) == n)
      return alternate;
    if (type == ADP::ColorSpace::ICCBased && alternate->iccProfile && alternate->iccProfile->N == n)
      return alternate;
    // An alternate of another component count would read the colour's
    // values as other colours (a run of N values as runs of its own count):
    // refused as an optional entry of a bad value, it leaves the device space
    // of N.
    ADP::Warn("ICC profile of " + std::to_string(n) + " components: alternate space of family " +
              std::to_string(type) + " not used, it is no space of " + std::to_string(n) + " components");
  }
  ADP::ColorSpacePtr device;
  switch (n) {
  case 1: device.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray)); break;
  case 3: device.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB)); break;
  case 4: device.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceCMYK)); break;
  default: MUZ_THROW(ERR_WRONG_PARAM, static_cast<int32_t>(n));
  }
  return device;
}

std::vector<double> ICCRange(const ADP::Stream_ICC_ProfilePtr& stream, size_t n) {
  std::vector<double> range = stream->GetRange();
  if (range.size() != 2 * n) {
    range.clear();
    for (size_t i = 0; i < n; ++i) {
      range.push_back(0.0);
      range.push_back(1.0);
    }
  }
  for (size_t i = 0; i < n; ++i)
    if (!(range[2 * i] <= range[2 * i + 1])) {
      range[2 * i] = 0.0;
      range[2 * i + 1] = 1.0;
    }
  return range;
}

void ClampToICCRange(const ADP::Stream_ICC_ProfilePtr& stream, double* values, size_t count, size_t n) {
  if (n == 0)
    return;
  // The stream's own pairs, as written: a pair whose minimum lies above its
  // maximum gives the maximum. Only a Range of another length than 2N,
  // which has no pair for some component, gives way to 0..1.
  std::vector<double> range = stream->GetRange();
  if (range.size() != 2 * n)
    range = ICCRange(stream, n);
  for (size_t i = 0; i < count; ++i) {
    const size_t k = i % n;
    if (values[i] < range[2 * k])
      values[i] = range[2 * k];
    if (values[i] > range[2 * k + 1])
      values[i] = range[2 * k + 1];
  }
}

void CheckTintTransform(const ADP::FunctionPtr& tint, size_t inputs, const ADP::ColorSpacePtr& alternate) {
  if (!tint || !alternate)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  if (GetFuncM(tint) != inputs)
    MUZ_THROW(ERR_PDF_STRUCTURE);
  if (GetFuncN(tint) != Colors::GetCompNum(alternate))
    MUZ_THROW(ERR_PDF_STRUCTURE);
}

void CheckDeviceNCount(const ADP::ColorSpacePtr& deviceN) {
  const size_t count = deviceN->colorants.size();
  if (count == 0 || count > MaxDeviceNColorants)
    MUZ_THROW(ERR_PDF_STRUCTURE, count);
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
