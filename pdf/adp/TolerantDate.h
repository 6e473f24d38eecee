#pragma once
// Reading dates in the forms other programs write in place of PDF dates, such
// as "Monday, January 5, 2009 10:30:00 AM" or "25/12/2009 10:30:00".
#include <cstdint>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

// The text cut into tokens: runs of letters, runs of digits and separators
// (blanks folded, tabs and line ends made blanks), with a blank between
// letters and digits that touch. Leading and trailing bytes that are neither
// letters nor digits are dropped first.
std::vector<std::string> TokenizeTolerantDate(const std::string& text);

// True when one of the known forms matches every token and passes the calendar
// check (31 days at most, 30 in April, June, September and November, 29 in
// February of every fourth year); then year to second are set (the rest of the date
// fields are untouched). Numbers are read month first only when day first
// fails. Never throws.
bool ParseTolerantDate(const std::string& text, uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour,
                       uint8_t& minute, uint8_t& second);

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
