#pragma once
// Helpers of the coordinate-space templates (Point.h, Rect.h, Matrix.h, ...).
// Kept free of heavy includes: the templates are used in most headers of the
// code base, so errors are raised through out-of-line functions.
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Brevanteclor {
namespace KOB {
namespace GeometryBase {

// Raise a KOB error with the raising template operation's signature text and
// line; codes are those of common/ErrorNames.h.
[[noreturn]] void Throw(int code, const char *function, int line);
[[noreturn]] void Throw(int code, const char *function, int line, double d1, double d2);
[[noreturn]] void Throw(int code, const char *function, int line, double d1, double d2, double d3, double d4);
[[noreturn]] void ThrowInteger(int code, const char *function, int line, long long d1);

// The codes the templates raise (their values in common/ErrorNames.h).
enum : int { wrongParam = 0, inconsistency = 9, operationNotAvailable = 12 };

inline bool IsFinite(double v) { return v - v == 0.0; }
inline double Min(double a, double b) { return b < a ? b : a; }
inline double Max(double a, double b) { return a < b ? b : a; }
inline double Abs(double v) { return v < 0 ? -v : v; }

// Nearest integer, halves away from zero; NaN gives 0 and values beyond the
// target type's range give its limits, so a coordinate from a document can never
// make an out-of-range conversion or a wrapped pixel count.
template <class Int> Int RoundClamped(double v) {
  if (v != v)
    return 0;
  const double lo = static_cast<double>(std::numeric_limits<Int>::min());
  const double hi = static_cast<double>(std::numeric_limits<Int>::max());
  if (v <= lo)
    return std::numeric_limits<Int>::min();
  if (v >= hi)
    return std::numeric_limits<Int>::max();
  // |v| is below 2^63 here; subtracting the truncated part is exact.
  long long t = static_cast<long long>(v);
  double fraction = v - static_cast<double>(t);
  if (fraction >= 0.5)
    ++t;
  else if (fraction <= -0.5)
    --t;
  if (t < static_cast<long long>(std::numeric_limits<Int>::min()))
    return std::numeric_limits<Int>::min();
  if (t > static_cast<long long>(std::numeric_limits<Int>::max()))
    return std::numeric_limits<Int>::max();
  return static_cast<Int>(t);
}

// A computed coordinate in a space's unit: unchanged for floating-point spaces,
// rounded and clamped for integer (pixel) spaces.
template <class Unit> Unit ToUnit(double v) {
  if constexpr (std::is_floating_point<Unit>::value)
    return static_cast<Unit>(v);
  else
    return RoundClamped<Unit>(v);
}

} // namespace GeometryBase
} // namespace KOB
} // namespace Brevanteclor
