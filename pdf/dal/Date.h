#pragma once
// The date and time value handed out by the document layer: document
// information dates, attachment dates, annotation and page stamps. A plain
// value with a signed offset from Universal Time (local = UT + offset) and a
// no-date value (month 13) for absent entries. It converts to and from the
// typed model's date object, which owns the PDF "D:" form; this class writes
// and reads only ISO 8601 text (YYYY-MM-DDThh:mm:ss followed by Z or +hh:mm).
//
// An offset of less than one hour west of Universal Time ("-00:30") keeps its
// sign in a flag of its own, so that it never turns into half an hour east.
#include "pdf/adp/memory/SwapablePtr.h"

#include <cstdint>
#include <iosfwd>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
class Date;
} // namespace ADP

namespace DAL {

class Date {
public:
  // 1900-01-01 00:00:00 with offset 0.
  Date() {}
  // Validates: "MUZ::ERR_WRONG_PARAM" for a field out of range, a year
  // outside 1400..10000 or a day the month does not have.
  Date(uint16_t year, uint8_t month, uint8_t day, uint8_t hour, uint8_t minute, uint8_t second, int8_t offsetHours,
       uint8_t offsetMinutes);
  // Copies the fields as stored (no validation). An empty pointer is
  // "MUZ::ERR_WRONG_PARAM".
  Date(const ADP::Memory::SwapablePtr<ADP::Date>& date);
  Date(const ADP::Date& date);
  Date& operator=(const ADP::Memory::SwapablePtr<ADP::Date>& date);
  Date& operator=(const ADP::Date& date);
  // Reads the ISO 8601 form (see operator>> below); "MUZ::ERR_PDF_SYNTAX"
  // for a text that is not one.
  explicit Date(const std::string& text);
  explicit Date(const std::wstring& text);

  void MakeInvalid();
  bool IsValid() const { return m_month != 13; }

  // Each of the following fails with "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"
  // on the no-date value.
  uint16_t GetYear() const;
  uint8_t GetMonth() const;
  uint8_t GetDay() const;
  uint8_t GetHour() const;
  uint8_t GetMinute() const;
  uint8_t GetSecond() const;
  int8_t GetOffsetHours() const;
  uint8_t GetOffsetMinutes() const;
  // True for an offset west of Universal Time, also when its hours are 0.
  bool IsOffsetNegative() const;
  // Sets whether an offset of zero hours and some minutes lies west of
  // Universal Time; ignored for other offsets, whose hours carry the sign.
  void SetOffsetNegative(bool negative);

  operator ADP::Date() const;
  // A new direct date object that belongs to no document yet.
  operator ADP::Memory::SwapablePtr<ADP::Date>() const;
  std::string ToString() const;
  std::wstring ToWString() const;

  // "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION" when either side is the no-date
  // value. == compares the fields (offset included); < and > compare
  // instants and throw std::out_of_range for a date that is not a Gregorian
  // date of the years 1400..10000.
  bool operator==(const Date& other) const;
  bool operator!=(const Date& other) const;
  bool operator<(const Date& other) const;
  bool operator>(const Date& other) const;
  bool operator<=(const Date& other) const;
  bool operator>=(const Date& other) const;

  // The present local time with its offset.
  static Date Now();

  // The ISO 8601 reader behind operator>> (DateText.cpp; instantiated for
  // char and wchar_t only).
  template <class Char> static void Read(std::basic_istream<Char>& in, Date& date);

private:
  void CheckValid() const;
  // Seconds since an epoch, offset taken off; std::out_of_range for a
  // calendar date outside the accepted years.
  int64_t Instant() const;

  uint16_t m_year = 1900;
  uint8_t m_month = 1;
  uint8_t m_day = 1;
  uint8_t m_hour = 0;
  uint8_t m_minute = 0;
  uint8_t m_second = 0;
  int8_t m_offsetHours = 0;
  uint8_t m_offsetMinutes = 0;
  bool m_offsetNegative = false; // only read when m_offsetHours is 0
};

std::ostream& operator<<(std::ostream& out, const Date& date);
std::wostream& operator<<(std::wostream& out, const Date& date);

// The ISO 8601 reader: every part after the year is optional. The date is
// reset to the default value first; "MUZ::ERR_PDF_SYNTAX" for a text that
// is not a date (fields read before the fault stay set).
std::istream& operator>>(std::istream& in, Date& date);
std::wistream& operator>>(std::wistream& in, Date& date);

// Reads exactly n characters (n 1..4, else "MUZ::ERR_WRONG_PARAM" with n);
// an empty text when the input has ended; "MUZ::ERR_PDF_SYNTAX" when the
// input was already at its end, or ends (or holds a NUL) inside the field;
// "MUZ::ERR_UNKNOWN" when the stream went bad.
std::string ReadString(std::istream& in, size_t n);
std::wstring ReadString(std::wistream& in, size_t n);

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
