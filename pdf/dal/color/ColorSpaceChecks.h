#pragma once
// Checks and fallbacks that the colour and image conversions share: the
// usable profile of an ICCBased space, the space that stands in when it has
// none, component ranges, tint transforms that fit their spaces, and the
// DeviceN component limit.
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/Stream_ICC_Profile.h"

#include <cstddef>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

// Deepest nesting of colour spaces (Indexed bases, alternates) a conversion
// follows; deeper, or cyclic, spaces fail with "MUZ::ERR_PDF_STRUCTURE".
constexpr int MaxColorSpaceNesting = 16;
// Most colorants a DeviceN space may have.
constexpr size_t MaxDeviceNColorants = 32;

// The profile of an ICC stream (owned by the caller) when N is 1, 3 or 4
// and the profile opens as a gray, RGB, Lab or CMYK profile of N channels;
// null otherwise. "MUZ::ERR_MM_GENERAL_FAILURE" for an empty stream.
void* OpenICCProfile(const ADP::Stream_ICC_ProfilePtr& stream);
// What an ICC space without a usable profile converts as: its alternate when
// that has N components, else DeviceGray, DeviceRGB or DeviceCMYK for N 1,
// 3 or 4; "MUZ::ERR_WRONG_PARAM" (N) for any other N.
ADP::ColorSpacePtr ICCFallback(const ADP::Stream_ICC_ProfilePtr& stream);
// The stream's ranges (0..1 where absent) as decode pairs for n components.
std::vector<double> ICCRange(const ADP::Stream_ICC_ProfilePtr& stream, size_t n);
// Limits values (component i % n) to the ranges.
void ClampToICCRange(const ADP::Stream_ICC_ProfilePtr& stream, double* values, size_t count, size_t n);
// "MUZ::ERR_PDF_STRUCTURE" unless tint has inputs inputs and as many outputs
// as alternate has components.
void CheckTintTransform(const ADP::FunctionPtr& tint, size_t inputs, const ADP::ColorSpacePtr& alternate);
// "MUZ::ERR_PDF_STRUCTURE" (the count) for a DeviceN space of no colorants or
// more than MaxDeviceNColorants.
void CheckDeviceNCount(const ADP::ColorSpacePtr& deviceN);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
