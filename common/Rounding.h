#pragma once
// Rounding of doubles to whole counts: the C library's round (halves away from
// zero), then a conversion that saturates at the limits of the target type instead
// of wrapping or being undefined. NaN gives 0.
#include <cstdint>

namespace Brevanteclor {
namespace KOB {

int64_t RoundToInt64(double value);
int32_t RoundToInt32(double value);
uint32_t RoundToUInt32(double value);

} // namespace KOB
} // namespace Brevanteclor
