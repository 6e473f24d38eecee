#pragma once
// Strict, locale-free reading of PDF number texts: an optional sign, digits and at
// most one point, with at least one digit. Nothing else (no blanks, exponents,
// hexadecimal, inf or nan) is a number.
#include <cstdint>
#include <string_view>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

enum class NumberTextResult {
  Ok,
  Empty,       // the text is empty
  Malformed,   // not a number text
  NotIntegral, // a number with a non-zero fractional part where an integer was asked for
  Overflow     // outside the signed 64-bit range (integers) or the double range (reals)
};

// An integer; a fractional part of zeros only is accepted ("1.0", "2."), since
// writers commonly print integral values as reals.
NumberTextResult ParseIntegerText(std::string_view text, int64_t& value);
// A real (integer texts included). Values too small for a double become zero.
NumberTextResult ParseRealText(std::string_view text, double& value);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
