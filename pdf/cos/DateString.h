#pragma once
// PDF date strings: D:YYYYMMDDHHmmSS followed by Z or a zone +HH'mm' / -HH'mm'.
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

// Fills the parts from a date string, leaving defaults (1900-01-01 00:00:00, zone
// 0) for what is missing and for out-of-range fields. Each field converts as the
// C locale's strtol would (a blank or a sign in front is taken) and must be used
// whole; the zone minutes are read only behind an apostrophe. False when not even
// the year can be read. zoneNegative tells whether the zone carried a minus sign, which
// zoneHours alone cannot show for "-00'00'" or "-00'30'". Never throws.
bool ParseDate(const std::string& text, uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute,
               uint8_t& second, int8_t& zoneHours, uint8_t& zoneMinutes, bool& zoneNegative);
bool ParseDate(const std::string& text, uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour, uint8_t& minute,
               uint8_t& second, int8_t& zoneHours, uint8_t& zoneMinutes);

// "D:" and the fields zero-padded (year at least 4 digits, the others at least 2),
// then "Z" for a zero zone or the zone as +HH'mm' / -HH'mm'. The sign is "-" when
// zoneHours is negative, or when it is 0 and zoneNegative is set (so a zone read
// as "-00'30'" stays half an hour west instead of turning east).
std::string FormatDate(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second,
                       int8_t zoneHours, uint8_t zoneMinutes, bool zoneNegative = false);

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
