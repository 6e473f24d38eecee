/*
 * Keeps a calendar date and time with its zone offset and converts it to and from ADP::Date, text
 * and the system clock. Fields copied from an ADP::Date are not checked on the way in; the
 * getters, conversions and comparisons call CheckValid before they use them. Equality compares the
 * fields, while ordering compares the UTC seconds computed by Instant. The sign of an offset
 * normally sits in its hours; for offsets under one hour it is held in a separate flag, which the
 * constructor does not take and which is set afterwards.
 */
#include "pdf/dal/Date.h"

#include "pdf/Raise.h"
#include "pdf/adp/Date.h"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>
#include <stdexcept>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace DateDetail {

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// month must be 1 to 12, since it indexes the table.
int DaysInMonth(int64_t year, int month) {
  static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month == 2 && IsLeapYear(year))
    return 29;
  return days[month - 1];
}

// The order of the tests matters: the month is known to be in range before DaysInMonth uses it.
bool IsCalendarDate(int64_t year, int month, int day) {
  return year >= 1400 && year <= 10000 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

// Days from 1970-01-01 to a proleptic Gregorian date (valid for every year
// this class takes).
int64_t DayNumber(int64_t year, int month, int day) {
  // The year is counted from March, so that a leap day comes last; January and February belong to
  // the year before.
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t yearOfEra = year - era * 400;
  // Months count from March as 0, and the formula gives the days before each: April is (153 + 2) /
  // 5 = 31.
  const int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  // An era is 400 years or 146097 days. For 1970-01-01 the year is 1969, the era 4 and the day of
  // the era 135080: 584388 + 135080 - 719468 = 0.
  return era * 146097 + dayOfEra - 719468;
}

// Writes, for example, 2024-03-05T07:08:09+01:00. The classic locale prevents digit grouping in
// the year, and the unsigned casts make the byte-sized fields print as numbers instead of
// characters.
template <class Char> std::basic_string<Char> Format(const Date& date) {
  std::basic_ostringstream<Char> out;
  out.imbue(std::locale::classic());
  out.fill(Char('0'));
  out << std::setw(4) << unsigned(date.GetYear()) << Char('-') << std::setw(2) << unsigned(date.GetMonth()) << Char('-')
      << std::setw(2) << unsigned(date.GetDay()) << Char('T') << std::setw(2) << unsigned(date.GetHour()) << Char(':')
      << std::setw(2) << unsigned(date.GetMinute()) << Char(':') << std::setw(2) << unsigned(date.GetSecond());
  const int hours = date.GetOffsetHours();
  const unsigned minutes = date.GetOffsetMinutes();
  if (hours == 0 && minutes == 0) {
    out << Char('Z');
  } else {
    // The sign is written apart from the digits because an offset such as -00:30 has no negative
    // hours to show it.
    out << (date.IsOffsetNegative() ? Char('-') : Char('+')) << std::setw(2) << unsigned(hours < 0 ? -hours : hours)
        << Char(':') << std::setw(2) << minutes;
  }
  return out.str();
}

} // namespace DateDetail

Date::Date(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second, int8_t offsetHours,
           uint8_t offsetMinutes)
    : m_year(year), m_month(month), m_day(day), m_hour(hour), m_minute(minute), m_second(second),
      m_offsetHours(offsetHours), m_offsetMinutes(offsetMinutes) {
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59 || offsetHours < -23 ||
      offsetHours > 23 || offsetMinutes > 59)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Catches what the plain ranges let through, such as 30 February or a year before 1400.
  if (!DateDetail::IsCalendarDate(year, month, day))
    MUZ_THROW(ERR_WRONG_PARAM);
}

Date::Date(const ADP::Memory::SwapablePtr<ADP::Date>& date) { *this = date; }

Date::Date(const ADP::Date& date) { *this = date; }

Date& Date::operator=(const ADP::Memory::SwapablePtr<ADP::Date>& date) {
  if (date.IsEmpty())
    MUZ_THROW(ERR_WRONG_PARAM);
  return *this = *date;
}

Date& Date::operator=(const ADP::Date& date) {
  m_year = date.year;
  m_month = date.month;
  m_day = date.day;
  m_hour = date.hour;
  m_minute = date.minute;
  m_second = date.second;
  m_offsetHours = date.zoneHours;
  m_offsetMinutes = date.zoneMinutes;
  // With hours other than 0 the sign is already in them, so the flag is kept only for offsets of
  // less than an hour.
  m_offsetNegative = date.zoneHours == 0 && date.zoneNegative;
  return *this;
}

Date::Date(const std::string& text) {
  std::istringstream in(text);
  in >> *this;
}

Date::Date(const std::wstring& text) {
  std::wistringstream in(text);
  in >> *this;
}

void Date::MakeInvalid() {
  *this = Date();
  // No calendar date has month 13, so Instant's own check refuses this value too.
  m_month = 13;
}

void Date::CheckValid() const {
  if (!IsValid())
    MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION);
}

uint16_t Date::GetYear() const {
  CheckValid();
  return m_year;
}
uint8_t Date::GetMonth() const {
  CheckValid();
  return m_month;
}
uint8_t Date::GetDay() const {
  CheckValid();
  return m_day;
}
uint8_t Date::GetHour() const {
  CheckValid();
  return m_hour;
}
uint8_t Date::GetMinute() const {
  CheckValid();
  return m_minute;
}
uint8_t Date::GetSecond() const {
  CheckValid();
  return m_second;
}
int8_t Date::GetOffsetHours() const {
  CheckValid();
  return m_offsetHours;
}
uint8_t Date::GetOffsetMinutes() const {
  CheckValid();
  return m_offsetMinutes;
}
// -05:00 is negative by its hours and -00:30 by the flag. A zero offset is not negative even with
// the flag set, so it has a single form.
bool Date::IsOffsetNegative() const {
  CheckValid();
  return m_offsetHours < 0 || (m_offsetHours == 0 && m_offsetMinutes != 0 && m_offsetNegative);
}
void Date::SetOffsetNegative(bool negative) { m_offsetNegative = negative; }

Date::operator ADP::Date() const {
  CheckValid();
  ADP::Date result;
  result.year = m_year;
  result.month = m_month;
  result.day = m_day;
  result.hour = m_hour;
  result.minute = m_minute;
  result.second = m_second;
  result.zoneHours = m_offsetHours;
  result.zoneMinutes = m_offsetMinutes;
  // Taken from IsOffsetNegative, not from the raw flag, so that -05:00 is marked negative as well.
  result.zoneNegative = IsOffsetNegative();
  return result;
}

Date::operator ADP::Memory::SwapablePtr<ADP::Date>() const {
  ADP::Memory::SwapablePtr<ADP::Date> result(new ADP::Date(static_cast<ADP::Date>(*this)));
  return result;
}

std::string Date::ToString() const {
  CheckValid();
  return DateDetail::Format<char>(*this);
}

std::wstring Date::ToWString() const {
  CheckValid();
  return DateDetail::Format<wchar_t>(*this);
}

int64_t Date::Instant() const {
  if (!DateDetail::IsCalendarDate(m_year, m_month, m_day))
    throw std::out_of_range("date outside the Gregorian calendar of the years 1400 to 10000");
  // Minutes take the sign of the whole offset: -03:30 is -10800 - 1800 = -12600 seconds. The
  // offset is subtracted at the end, so 12:00-03:30 becomes 15:30 UTC.
  int64_t offset = int64_t(m_offsetHours) * 3600;
  offset += (IsOffsetNegative() ? -1 : 1) * int64_t(m_offsetMinutes) * 60;
  return DateDetail::DayNumber(m_year, m_month, m_day) * 86400 + int64_t(m_hour) * 3600 + int64_t(m_minute) * 60 +
         m_second - offset;
}

// Compares the written form and not the instant: 12:00Z and 13:00+01:00 are different dates here.
bool Date::operator==(const Date& other) const {
  CheckValid();
  other.CheckValid();
  return m_year == other.m_year && m_month == other.m_month && m_day == other.m_day && m_hour == other.m_hour &&
         m_minute == other.m_minute && m_second == other.m_second && m_offsetHours == other.m_offsetHours &&
         m_offsetMinutes == other.m_offsetMinutes && IsOffsetNegative() == other.IsOffsetNegative();
}
bool Date::operator!=(const Date& other) const { return !(*this == other); }
bool Date::operator<(const Date& other) const {
  CheckValid();
  other.CheckValid();
  return Instant() < other.Instant();
}
bool Date::operator>(const Date& other) const {
  CheckValid();
  other.CheckValid();
  return Instant() > other.Instant();
}
bool Date::operator<=(const Date& other) const { return *this == other || *this < other; }
bool Date::operator>=(const Date& other) const { return *this == other || *this > other; }

Date Date::Now() {
  const time_t now = time(nullptr);
  struct tm universal = {};
  struct tm local = {};
  if (now == time_t(-1) || !gmtime_r(&now, &universal) || !localtime_r(&now, &local))
    throw std::runtime_error("the clock cannot be converted to universal and local time");
  // Local time read as if it were universal, minus the real instant.
  struct tm localCopy = local;
  // With a local time of 14:00 at 12:00 UTC this gives 7200. timegm may rewrite its argument, so
  // it works on a copy and local stays as it was.
  const int64_t offset = int64_t(timegm(&localCopy)) - int64_t(now);
  const int64_t magnitude = offset < 0 ? -offset : offset;
  // Division cuts towards zero: -12600 gives -3 hours, and the magnitude gives 30 minutes.
  const int8_t hours = static_cast<int8_t>(offset / 3600);
  const uint8_t minutes = static_cast<uint8_t>((magnitude % 3600) / 60);
  // tm_sec can be 60 in a leap second, which the constructor would refuse, so it is held at 59.
  Date result(static_cast<uint16_t>(local.tm_year + 1900), static_cast<uint8_t>(local.tm_mon + 1),
              static_cast<uint8_t>(local.tm_mday), static_cast<uint8_t>(local.tm_hour),
              static_cast<uint8_t>(local.tm_min), static_cast<uint8_t>(local.tm_sec > 59 ? 59 : local.tm_sec), hours,
              minutes);
  // Needed for an offset such as -1800 seconds, which reaches the constructor as 0 hours and 30
  // minutes without a sign.
  result.m_offsetNegative = offset < 0;
  return result;
}

std::ostream& operator<<(std::ostream& out, const Date& date) { return out << date.ToString(); }
std::wostream& operator<<(std::wostream& out, const Date& date) { return out << date.ToWString(); }

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
