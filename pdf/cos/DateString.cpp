#include "pdf/cos/DateString.h"

#include "common/Errors.h"
#include "common/NumberParsing.h"

#include <charconv>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace DateStringDetail {

// Converts the count bytes at position as one base-10 integer through the
// common library's checked parser in the "C" locale: leading white space and
// one sign are taken, and every byte of the field must be used (a zero byte
// never converts). Negative is set for a value below zero, which the callers
// count as out of range. Before the common library is started it has no "C"
// locale to give; a base-10 integer reads the same in the process's own
// locale, and reading a date never raises.
bool ReadField(const std::string& text, size_t position, size_t count, unsigned& value, bool& negative) {
  if (text.size() < position || text.size() - position < count || count == 0)
    return false;
  int parsed = 0;
  const std::string field = text.substr(position, count);
  bool whole = false;
  try {
    whole = KOB::Str2Int(field, true, 10, parsed);
  } catch (const KOB::Errors&) {
    whole = KOB::Str2Int(field, false, 10, parsed);
  }
  if (!whole)
    return false;
  negative = parsed < 0;
  value = negative ? 0u - static_cast<unsigned>(parsed) : static_cast<unsigned>(parsed);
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
  using DateStringDetail::ReadField;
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
  if (text.size() < 4)
    return false;
  if ((text[0] == 'D' || text[0] == 'd') && text[1] == ':')
    position = 2;
  unsigned value = 0;
  bool negative = false;
  if (!ReadField(text, position, 4, value, negative) || negative)
    return false;
  year = static_cast<uint16_t>(value);
  position += 4;

  // Month to second, two bytes each; a value out of range (a negative one
  // counts as too large) keeps the default, a field that does not convert
  // ends the reading.
  struct Field {
    uint8_t& target;
    unsigned low;
    unsigned high;
  };
  const Field fields[] = {{month, 1, 12}, {day, 1, 31}, {hour, 0, 23}, {minute, 0, 59}, {second, 0, 59}};
  for (const Field& field : fields) {
    if (!ReadField(text, position, 2, value, negative))
      return true;
    position += 2;
    if (!negative && value >= field.low && value <= field.high)
      field.target = static_cast<uint8_t>(value);
  }

  // Zone: an optional sign, two bytes of hours, an optional apostrophe and two
  // bytes of minutes; "Z" or anything else that does not read means universal
  // time.
  bool west = false;
  if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
    west = text[position] == '-';
    ++position;
  }
  if (text.size() - position >= 2) {
    if (!ReadField(text, position, 2, value, negative))
      return true;
    position += 2;
    const int hours = negative || value > 23 ? 0 : static_cast<int>(value);
    zoneHours = static_cast<int8_t>(west ? -hours : hours);
    zoneNegative = west;
  }
  if (position < text.size() && text[position] == '\'')
    ++position;
  if (text.size() - position >= 2 && ReadField(text, position, 2, value, negative))
    zoneMinutes = static_cast<uint8_t>(negative || value > 59 ? 0 : value);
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
  if (zoneHours == 0 && zoneMinutes == 0) {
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
