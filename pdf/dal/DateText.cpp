// The ISO 8601 reader of DAL::Date, over narrow and wide streams.
#include "pdf/dal/Date.h"

#include "common/NumberParsing.h"
#include "pdf/Raise.h"

#include <istream>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DateTextDetail {

template <class Char> std::basic_string<Char> ReadField(std::basic_istream<Char>& in, size_t n) {
  typedef std::char_traits<Char> Traits;
  if (n < 1 || n > 4)
    MUZ_THROW(ERR_WRONG_PARAM, static_cast<uint64_t>(n));
  if (in.eof())
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (in.bad())
    MUZ_THROW(ERR_UNKNOWN);
  std::basic_string<Char> result;
  bool ended = false;
  while (result.size() < n) {
    const typename Traits::int_type next = in.peek();
    if (Traits::eq_int_type(next, Traits::eof())) {
      ended = true;
      break;
    }
    if (Traits::to_char_type(next) == Char(0))
      break; // a NUL stops the field and stays unread
    result.push_back(Traits::to_char_type(in.get()));
  }
  if (ended && result.empty())
    return result;
  if (ended)
    MUZ_THROW(ERR_PDF_SYNTAX);
  if (in.bad())
    MUZ_THROW(ERR_UNKNOWN);
  if (result.size() < n)
    MUZ_THROW(ERR_PDF_SYNTAX);
  return result;
}

// A base-10 field within [low, high]; anything else is a syntax error.
template <class Char> int ReadNumber(std::basic_istream<Char>& in, size_t width, int low, int high) {
  const std::basic_string<Char> text = ReadField(in, width);
  int value = 0;
  if (text.empty() || !KOB::Str2Int(text, true, 10, value) || value < low || value > high)
    MUZ_THROW(ERR_PDF_SYNTAX);
  return value;
}

// Reads one character: false at the end of the text, else it must be the
// separator.
template <class Char> bool Separator(std::basic_istream<Char>& in, char separator) {
  const std::basic_string<Char> text = ReadField(in, 1);
  if (text.empty())
    return false;
  if (text[0] != Char(separator))
    MUZ_THROW(ERR_PDF_SYNTAX);
  return true;
}

template <class Char> void ExpectEnd(std::basic_istream<Char>& in) {
  if (!ReadField(in, 1).empty())
    MUZ_THROW(ERR_PDF_SYNTAX);
}

} // namespace DateTextDetail

template <class Char> void Date::Read(std::basic_istream<Char>& in, Date& date) {
  using namespace DateTextDetail;
  date = Date();
  date.m_year = static_cast<uint16_t>(ReadNumber(in, 4, 0, 9999));
  struct Step {
    char separator;
    uint8_t Date::*field;
    int low, high;
  };
  static const Step steps[] = {{'-', &Date::m_month, 1, 12},
                               {'-', &Date::m_day, 1, 31},
                               {'T', &Date::m_hour, 0, 23},
                               {':', &Date::m_minute, 0, 59},
                               {':', &Date::m_second, 0, 59}};
  for (const Step& step : steps) {
    if (!Separator(in, step.separator))
      return;
    date.*step.field = static_cast<uint8_t>(ReadNumber(in, 2, step.low, step.high));
  }
  const std::basic_string<Char> zone = ReadField(in, 1);
  if (zone.empty())
    return;
  if (zone[0] == Char('Z')) {
    ExpectEnd(in);
    return;
  }
  if (zone[0] != Char('+') && zone[0] != Char('-'))
    MUZ_THROW(ERR_PDF_SYNTAX);
  const bool negative = zone[0] == Char('-');
  const int hours = ReadNumber(in, 2, 0, 23);
  date.m_offsetHours = static_cast<int8_t>(negative ? -hours : hours);
  date.m_offsetNegative = negative;
  if (!Separator(in, ':'))
    return;
  date.m_offsetMinutes = static_cast<uint8_t>(ReadNumber(in, 2, 0, 59));
  ExpectEnd(in);
}

std::istream& operator>>(std::istream& in, Date& date) {
  Date::Read(in, date);
  return in;
}

std::wistream& operator>>(std::wistream& in, Date& date) {
  Date::Read(in, date);
  return in;
}

std::string ReadString(std::istream& in, size_t n) { return DateTextDetail::ReadField(in, n); }
std::wstring ReadString(std::wistream& in, size_t n) { return DateTextDetail::ReadField(in, n); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
