/*
 * Turns loosely written date text into numbers by matching tokens against a list of forms.
 * TokenizeTolerantDate cuts the text into letter, digit and separator tokens; ParseTolerantDate
 * then tries the forms of equal length in table order, and MatchForm checks token i against
 * character i of the form. The first form that matches and names an existing day wins, so the
 * order of Forms decides how ambiguous dates are read. No state is kept between calls.
 */
#include "pdf/adp/TolerantDate.h"

#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {

namespace TolerantDateDetail {

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
// Class 0 is everything but ASCII letters and digits, so bytes of accented characters count as
// separators.
int ClassOf(char c) { return IsLetter(c) ? 1 : IsDigit(c) ? 2 : 0; }

// Every form as one character per token:
//   D day, M month, Y year, h hour, m minute, s second, F fraction (dropped),
//   W weekday (not compared), P AM/PM, 1 "/" or "-", 2 "/" or ":",
//   _ " ", : ":", , ", ", / "/", . ".", a "at".
// Tried in this order; only the forms with as many characters as there are
// tokens take part. Day first comes before month first.
const char* const Forms[] = {
    "D1M1Y_h:m:s",     "D1M1Y_h:m:s.F", "D1M1Y_h:m:s_P",   "D1M1Y_h:m:s.F_P", // 1
    "Y2M2D_h:m:s",     "Y2M2D_h:m:s.F", "Y2M2D_h:m:s_P",   "Y2M2D_h:m:s.F_P", // 2
    "D_M,Y_h:m",       "D_M,Y_h:m:s",   "D_M,Y_h:m:s_P",                      // 3
    "W,M_D,Y",         "W,M_D,Y_h:m:s", "W,M_D,Y_h:m:s_P",                    // 4
    "M_D,Y_h:m:s",     "M_D,Y_h:m:s_P",                                       // 5
    "W_M_D_h:m:s_Y",                                                          // 6
    "h:m_M/D/Y",                                                              // 7
    "W,M_D,Y_a_h:m_P",                                                        // 8
    "M/D/Y_h:m:s",                                                            // 9
    "D_M_Y_h:m",                                                              // 10
};

// The comparison is exact, so "JANUARY" or "jan" is no month. May has an empty third slot because
// its short form equals the full word; ReadMonth skips it.
const char* const MonthWords[12][3] = {
    {"January", "JAN", "Jan"},   {"February", "FEB", "Feb"}, {"March", "MAR", "Mar"},    {"April", "APR", "Apr"},
    {"May", "MAY", nullptr},     {"June", "JUN", "Jun"},     {"July", "JUL", "Jul"},     {"August", "AUG", "Aug"},
    {"September", "SEP", "Sep"}, {"October", "OCT", "Oct"},  {"November", "NOV", "Nov"}, {"December", "DEC", "Dec"}};

const char* const WeekdayWords[] = {"Monday", "Mon",    "Tuesday", "Tue",      "Wednesday", "Wed",    "Thursday",
                                    "Thu",    "Friday", "Fri",     "Saturday", "Sat",       "Sunday", "Sun"};

bool IsDigits(const std::string& token) {
  if (token.empty())
    return false;
  for (char c : token)
    if (!IsDigit(c))
      return false;
  return true;
}

// The value of a digit token, saturated far above every accepted range so
// that a long run of digits cannot overflow.
unsigned DigitsValue(const std::string& token) {
  unsigned value = 0;
  for (char c : token) {
    value = value * 10 + unsigned(c - '0');
    // The value is at most 100000 when a step begins, so it never exceeds 1000009 before this
    // test.
    if (value > 100000)
      return 100000;
  }
  return value;
}

// A digit token of minLength to maxLength digits whose value lies in low..high.
bool ReadNumber(const std::string& token, size_t minLength, size_t maxLength, unsigned low, unsigned high,
                unsigned& value) {
  if (!IsDigits(token) || token.size() < minLength || token.size() > maxLength)
    return false;
  // Stored before the range test, so a failed call can still change the caller's variable.
  value = DigitsValue(token);
  return value >= low && value <= high;
}

bool ReadMonth(const std::string& token, unsigned& month) {
  // A numeric month may have any number of leading zeros: "0005" is May.
  if (IsDigits(token))
    return ReadNumber(token, 1, std::string::npos, 1, 12, month);
  for (unsigned i = 0; i < 12; ++i)
    for (const char* word : MonthWords[i])
      if (word && token == word) {
        month = i + 1;
        return true;
      }
  return false;
}

bool IsWeekday(const std::string& token) {
  for (const char* word : WeekdayWords)
    if (token == word)
      return true;
  return false;
}

// Every fourth year has a 29 February here, the century years included: the
// check only keeps out days no month has, and a text that names 29/02/2100
// means that day whatever the calendar says of it.
bool IsLeapYear(unsigned year) { return year % 4 == 0; }

bool DateExists(unsigned year, unsigned month, unsigned day) {
  // February has 29 here, but day 29 is settled by the leap year branch. The month test above
  // keeps the index within the table.
  static const unsigned lengths[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1)
    return false;
  if (month == 2 && day == 29)
    return IsLeapYear(year);
  return day <= lengths[month - 1];
}

// The time fields stay 0 when a form lacks them: "Monday, January 5, 2009" gives midnight, and a
// form ending in h:m gives second 0.
struct Fields {
  unsigned year = 1900;
  unsigned month = 1;
  unsigned day = 1;
  unsigned hour = 0;
  unsigned minute = 0;
  unsigned second = 0;
};

// The form must have as many characters as there are tokens, which the caller checks, since
// form[i] is indexed by token.
bool MatchForm(const char* form, const std::vector<std::string>& tokens, Fields& fields) {
  // Values collect in a local copy, so a form that fails halfway leaves the caller's fields alone.
  Fields read;
  for (size_t i = 0; i < tokens.size(); ++i) {
    const std::string& token = tokens[i];
    unsigned value = 0;
    switch (form[i]) {
    case 'D':
      if (!ReadNumber(token, 1, 2, 1, 31, read.day))
        return false;
      break;
    case 'M':
      if (!ReadMonth(token, read.month))
        return false;
      break;
    case 'Y':
      if (!ReadNumber(token, 4, 4, 0, 9999, read.year))
        return false;
      break;
    case 'h':
      if (!ReadNumber(token, 1, 2, 0, 23, read.hour))
        return false;
      break;
    case 'm':
      if (!ReadNumber(token, 2, 2, 0, 59, read.minute))
        return false;
      break;
    case 's':
      if (!ReadNumber(token, 2, 2, 0, 59, read.second))
        return false;
      break;
    case 'F':
      // The fraction must be exactly two digits; it is checked and then dropped.
      if (!ReadNumber(token, 2, 2, 0, 99, value))
        return false;
      break;
    case 'W':
      if (!IsWeekday(token))
        return false;
      break;
    case 'P':
      // Relies on the hour standing before P in the form. 12 AM becomes 0, 12 PM stays 12, 1 PM
      // becomes 13, and 13 PM is refused.
      if (read.hour > 12)
        return false;
      if (token == "AM" || token == "am") {
        if (read.hour == 12)
          read.hour = 0;
      } else if (token == "PM" || token == "pm") {
        if (read.hour < 12)
          read.hour += 12;
      } else {
        return false;
      }
      break;
    case '1':
      if (token != "/" && token != "-")
        return false;
      break;
    case '2':
      if (token != "/" && token != ":")
        return false;
      break;
    case '_':
      if (token != " ")
        return false;
      break;
    case ',':
      // The blank is required: "January 5,2009" yields the token "," and does not match.
      if (token != ", ")
        return false;
      break;
    case 'a':
      if (token != "at")
        return false;
      break;
    default: // ':', '/', '.' stand for themselves
      if (token.size() != 1 || token[0] != form[i])
        return false;
      break;
    }
  }
  // Has to wait for the whole form, as the year often follows the day. 30 February fails here
  // although each number is within its own range.
  if (!DateExists(read.year, read.month, read.day))
    return false;
  fields = read;
  return true;
}

} // namespace TolerantDateDetail

std::vector<std::string> TokenizeTolerantDate(const std::string& text) {
  using namespace TolerantDateDetail;
  size_t first = 0;
  size_t last = text.size();
  while (first < last && ClassOf(text[first]) == 0)
    ++first;
  while (last > first && ClassOf(text[last - 1]) == 0)
    --last;

  std::vector<std::string> tokens;
  size_t position = first;
  int previousClass = -1;
  while (position < last) {
    // Each pass takes the longest run of one class, so "5Jan 2009" becomes "5", " ", "Jan", " ",
    // "2009".
    const int tokenClass = ClassOf(text[position]);
    size_t end = position;
    while (end < last && ClassOf(text[end]) == tokenClass)
      ++end;
    if (tokenClass == 0) {
      std::string separator;
      for (size_t i = position; i < end; ++i) {
        char c = text[i];
        if (c == '\t' || c == '\n' || c == '\r')
          c = ' ';
        // Blanks fold only when adjacent: a comma followed by two blanks becomes ", ", but " , "
        // keeps its leading blank and matches no form.
        if (c == ' ' && !separator.empty() && separator.back() == ' ')
          continue;
        separator.push_back(c);
      }
      tokens.push_back(separator);
    } else {
      // Class 0 and the initial -1 are excluded, so a blank is inserted only where letters and
      // digits touch.
      if (previousClass > 0 && previousClass != tokenClass)
        tokens.emplace_back(" ");
      tokens.emplace_back(text, position, end - position);
    }
    previousClass = tokenClass;
    position = end;
  }
  return tokens;
}

bool ParseTolerantDate(const std::string& text, uint16_t& year, uint8_t& month, uint8_t& day, uint8_t& hour,
                       uint8_t& minute, uint8_t& second) {
  using namespace TolerantDateDetail;
  const std::vector<std::string> tokens = TokenizeTolerantDate(text);
  if (tokens.empty())
    return false;
  for (const char* form : Forms) {
    // "12/25/2009 10:30:00" has 11 tokens. D1M1Y_h:m:s refuses month 25, Y2M2D_h:m:s refuses the
    // two-digit year, and M/D/Y_h:m:s accepts it. "05/06/2009 10:30:00" already matches the first
    // form, as 5 June.
    if (std::strlen(form) != tokens.size())
      continue;
    Fields fields;
    if (MatchForm(form, tokens, fields)) {
      // The casts lose nothing: MatchForm limits the year to 9999 and the other fields to 59 or
      // less.
      year = static_cast<uint16_t>(fields.year);
      month = static_cast<uint8_t>(fields.month);
      day = static_cast<uint8_t>(fields.day);
      hour = static_cast<uint8_t>(fields.hour);
      minute = static_cast<uint8_t>(fields.minute);
      second = static_cast<uint8_t>(fields.second);
      return true;
    }
  }
  // No output has been written at this point, so the caller's values stand.
  return false;
}

} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
