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
  if (ParseShortRealText(text, quick)) {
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
