#include "common/Rounding.h"

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace KOB {

namespace RoundingDetail {

template <class Int> Int RoundSaturated(double value) {
  if (std::isnan(value))
    return 0;
  double r = std::round(value);
  // The limits of a 64-bit type are not exact doubles: compare against the
  // powers of two that bound them.
  const double low = static_cast<double>(std::numeric_limits<Int>::min());
  const double highExclusive = static_cast<double>(std::numeric_limits<Int>::max() / 2 + 1) * 2.0;
  if (r < low)
    return std::numeric_limits<Int>::min();
  if (r >= highExclusive)
    return std::numeric_limits<Int>::max();
  return static_cast<Int>(r);
}

} // namespace RoundingDetail

int64_t RoundToInt64(double value) { return RoundingDetail::RoundSaturated<int64_t>(value); }
int32_t RoundToInt32(double value) { return RoundingDetail::RoundSaturated<int32_t>(value); }
uint32_t RoundToUInt32(double value) { return RoundingDetail::RoundSaturated<uint32_t>(value); }

} // namespace KOB
} // namespace Brevanteclor
