#include "pdf/cos/NumberText.h"

#include <charconv>
#include <cstddef>
#include <cmath>
#include <limits>
#include <system_error>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace NumberTextDetail {
// Splits a number text into sign, integer digits and fraction digits; false when it
// is not of the form [+-]digits[.digits] with at least one digit in all.
bool SplitNumberText(std::string_view text, bool& negative, std::string_view& integerDigits,
                     std::string_view& fractionDigits) {
  size_t pos = 0;
  negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  size_t start = pos;
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
    ++pos;
  integerDigits = text.substr(start, pos - start);
  fractionDigits = std::string_view();
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    start = pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')
      ++pos;
    fractionDigits = text.substr(start, pos - start);
  }
  return pos == text.size() && (!integerDigits.empty() || !fractionDigits.empty());
}
// Up to 15 digits in all, in one pass: their integer is exact in a double,
// and so is the power of ten of the decimals, so that one division gives the
// correctly rounded value, the very value of the general conversion (nearly
// every number of a content stream is read so). False for anything else,
// which the general reading judges.
bool QuickReal(std::string_view text, double& value) {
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

} // namespace NumberTextDetail

NumberTextResult ParseIntegerText(std::string_view text, int64_t& value) {
  if (text.empty())
    return NumberTextResult::Empty;
  bool negative = false;
  std::string_view integerDigits, fractionDigits;
  if (!NumberTextDetail::SplitNumberText(text, negative, integerDigits, fractionDigits))
    return NumberTextResult::Malformed;
  for (char c : fractionDigits)
    if (c != '0')
      return NumberTextResult::NotIntegral;
  // The magnitude is gathered unsigned so that the most negative value, whose
  // magnitude exceeds the largest positive one, is still read exactly.
  const uint64_t limit =
      negative ? uint64_t(std::numeric_limits<int64_t>::max()) + 1 : uint64_t(std::numeric_limits<int64_t>::max());
  uint64_t magnitude = 0;
  for (char c : integerDigits) {
    const unsigned digit = unsigned(c - '0');
    if (magnitude > (limit - digit) / 10)
      return NumberTextResult::Overflow;
    magnitude = magnitude * 10 + digit;
  }
  value = negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude);
  return NumberTextResult::Ok;
}

NumberTextResult ParseRealText(std::string_view text, double& value) {
  if (text.empty())
    return NumberTextResult::Empty;
  double quick = 0;
  if (NumberTextDetail::QuickReal(text, quick)) {
    value = quick;
    return NumberTextResult::Ok;
  }
  bool negative = false;
  std::string_view integerDigits, fractionDigits;
  if (!NumberTextDetail::SplitNumberText(text, negative, integerDigits, fractionDigits))
    return NumberTextResult::Malformed;
  // from_chars takes no leading "+", so it is given the text after the sign and
  // the sign is applied afterwards. Without integer digits the text starts at the point.
  const char* first = integerDigits.empty() ? fractionDigits.data() - 1 : integerDigits.data();
  const char* last = text.data() + text.size();
  double magnitude = 0.0;
  const std::from_chars_result result = std::from_chars(first, last, magnitude, std::chars_format::fixed);
  if (result.ec == std::errc::result_out_of_range) {
    // Either too large or too small for a double: only digits other than zero in
    // the integer part make a value too large.
    if (integerDigits.find_first_not_of('0') != std::string_view::npos)
      return NumberTextResult::Overflow;
    magnitude = 0.0;
  } else if (result.ec != std::errc() || result.ptr != last) {
    return NumberTextResult::Malformed;
  }
  if (!std::isfinite(magnitude))
    return NumberTextResult::Overflow;
  value = negative ? -magnitude : magnitude;
  return NumberTextResult::Ok;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
