#include "pdf/cos/DateString.h"

#include <charconv>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DateStringDetail {

// Reads count decimal digits at position; only digits count (no sign, no blank).
bool ReadDigits(const std::string& text, size_t position, size_t count, unsigned& value) {
  if (text.size() < position || text.size() - position < count)
    return false;
  value = 0;
  for (size_t i = position; i < position + count; ++i) {
    const char c = text[i];
    if (c < '0' || c > '9')
      return false;
    value = value * 10 + unsigned(c - '0');
  }
  return true;
}

void AppendPadded(std::string& text, unsigned value, size_t width) {
  char digits[16];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof(digits), value);
  const size_t length = static_cast<size_t>(result.ptr - digits);
  if (length < width)
    text.append(width - length, '0');
  text.append(digits, length);
}

} // namespace DateStringDetail

bool ParseDate(const std::string& text, uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute,
               uint8_t& second, int8_t& zoneHours, uint8_t& zoneMinutes, bool& zoneNegative) {
  using DateStringDetail::ReadDigits;
  year = 1900;
  month = 1;
  day = 1;
  hour = 0;
  minute = 0;
  second = 0;
  zoneHours = 0;
  zoneMinutes = 0;
  zoneNegative = false;

  size_t position = 0;
  if (text.size() >= 4 && (text[0] == 'D' || text[0] == 'd') && text[1] == ':')
    position = 2;
  unsigned value = 0;
  if (!ReadDigits(text, position, 4, value))
    return false;
  year = static_cast<uint16_t>(value);
  position += 4;

  // Month to second, each two digits; a value out of range keeps the default.
  struct Field {
    uint8_t& target;
    unsigned low;
    unsigned high;
  };
  const Field fields[] = {{month, 1, 12}, {day, 1, 31}, {hour, 0, 23}, {minute, 0, 59}, {second, 0, 59}};
  for (const Field& field : fields) {
    if (!ReadDigits(text, position, 2, value))
      return true;
    position += 2;
    if (value >= field.low && value <= field.high)
      field.target = static_cast<uint8_t>(value);
  }

  // Zone: +HH'mm' or -HH'mm'; "Z" or anything else means universal time.
  if (position >= text.size() || (text[position] != '+' && text[position] != '-'))
    return true;
  const bool negative = text[position] == '-';
  ++position;
  if (!ReadDigits(text, position, 2, value))
    return true;
  position += 2;
  const int hours = value > 23 ? 0 : static_cast<int>(value);
  zoneHours = static_cast<int8_t>(negative ? -hours : hours);
  zoneNegative = negative;
  if (position < text.size() && text[position] == '\'')
    ++position;
  if (ReadDigits(text, position, 2, value))
    zoneMinutes = static_cast<uint8_t>(value >= 60 ? 0 : value);
  return true;
}

bool ParseDate(const std::string& text, uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute,
               uint8_t& second, int8_t& zoneHours, uint8_t& zoneMinutes) {
  bool zoneNegative = false;
  return ParseDate(text, year, month, day, hour, minute, second, zoneHours, zoneMinutes, zoneNegative);
}

std::string FormatDate(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second,
                       int8_t zoneHours, uint8_t zoneMinutes, bool zoneNegative) {
  using DateStringDetail::AppendPadded;
  std::string text("D:");
  AppendPadded(text, year, 4);
  AppendPadded(text, month, 2);
  AppendPadded(text, day, 2);
  AppendPadded(text, hour, 2);
  AppendPadded(text, minute, 2);
  AppendPadded(text, second, 2);
  if (zoneHours == 0 && zoneMinutes == 0 && !zoneNegative) {
    text.push_back('Z');
    return text;
  }
  const int hours = zoneHours; // widened first: the magnitude of -128 does not fit 8 bits
  text.push_back(hours < 0 || (hours == 0 && zoneNegative) ? '-' : '+');
  AppendPadded(text, static_cast<unsigned>(hours < 0 ? -hours : hours), 2);
  text.push_back('\'');
  AppendPadded(text, zoneMinutes, 2);
  text.push_back('\'');
  return text;
}

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
