#pragma once
// Strict, locale-free reading of PDF number texts: an optional sign, digits and at
// most one point, with at least one digit. Nothing else (no blanks, exponents,
// hexadecimal, inf or nan) is a number.
#include <cstddef>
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

// The quick road of ParseRealText, in line for the readers of content
// operands: up to 15 digits in all, in one pass. Their integer is exact in a
// double, and so is the power of ten of the decimals, so that one division
// gives the correctly rounded value, the very value of the general conversion
// (nearly every number of a content stream is read so). False for anything
// else (value untouched), which ParseRealText judges.
inline bool ParseShortRealText(std::string_view text, double& value) {
  static constexpr double kPowersOfTen[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const char* p = text.data();
  const char* const end = p + text.size();
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) {
    negative = *p == '-';
    ++p;
  }
  // Fifteen digits and a point at most: longer texts go the general way
  // before any byte is looked at.
  if (end - p > 16)
    return false;
  // One test a byte for the digits; the point is the only other byte taken.
  uint64_t digits = 0;
  const char* point = nullptr;
  for (const char* q = p; q < end; ++q) {
    const unsigned digit = static_cast<unsigned>(static_cast<unsigned char>(*q)) - unsigned('0');
    if (digit < 10) {
      digits = digits * 10 + digit;
      continue;
    }
    if (*q != '.' || point)
      return false;
    point = q;
  }
  const ptrdiff_t count = (end - p) - (point ? 1 : 0);
  if (count == 0 || count > 15)
    return false;
  const ptrdiff_t decimals = point ? end - point - 1 : 0;
  const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
  value = negative ? -magnitude : magnitude;
  return true;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
