// PDF date strings: reading with defaults for what is missing, writing, and the
// sign of a zero zone.
#include "pdf/cos/DateString.h"

#include "common/Errors.h"
#include "common/Library.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace DateStringTestNs {

using namespace COS;

// Reads PDF date strings into fields, writes fields back as strings, and checks both directions
// with tables and with a round trip. Parse calls both overloads of ParseDate and gathers the
// results in one Date, which the tests then compare whole and print when a check fails. The fields
// are wider than the integers ParseDate fills, so they stream as numbers and not as characters.
// The sign of the zone has a flag of its own because zoneHours of 0 cannot carry a minus.
struct Date {
  unsigned year, month, day, hour, minute, second;
  int zoneHours;
  unsigned zoneMinutes;
  bool zoneNegative;
};

// The flag counts as much as the numbers do: zones "-00'00'" and "Z" give Dates that differ only
// in zoneNegative, and are unequal here.
bool operator==(const Date& a, const Date& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
         a.second == b.second && a.zoneHours == b.zoneHours && a.zoneMinutes == b.zoneMinutes &&
         a.zoneNegative == b.zoneNegative;
}

// GoogleTest finds this operator through the namespace of Date when it prints a failed comparison,
// so the two have to stay in the same namespace.
std::ostream& operator<<(std::ostream& out, const Date& d) {
  return out << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute << ":" << d.second
             << " zone " << d.zoneHours << " h " << d.zoneMinutes << " min" << (d.zoneNegative ? " (west)" : "");
}

// Returns what the overload with the sign flag returned, and fills date even when that is false,
// so callers can check the defaults left by a refused text as well.
bool Parse(const std::string& text, Date& date) {
  // The zeros differ from the defaults 1900, 1 and 1 expected for a refused text, so those rows
  // pass only if ParseDate writes its outputs on failure too.
  uint16_t year = 0;
  uint8_t month = 0, day = 0, hour = 0, minute = 0, second = 0, zoneMinutes = 0;
  int8_t zoneHours = 0;
  bool zoneNegative = false;
  const bool ok = ParseDate(text, year, month, day, hour, minute, second, zoneHours, zoneMinutes, zoneNegative);
  date = Date{year, month, day, hour, minute, second, zoneHours, zoneMinutes, zoneNegative};
  // The form without the sign flag gives the same fields.
  uint16_t year2 = 0;
  // A second set of variables, again from zero: reusing the first set would hide a field that the
  // shorter overload fails to write.
  uint8_t month2 = 0, day2 = 0, hour2 = 0, minute2 = 0, second2 = 0, zoneMinutes2 = 0;
  int8_t zoneHours2 = 0;
  EXPECT_EQ(ParseDate(text, year2, month2, day2, hour2, minute2, second2, zoneHours2, zoneMinutes2), ok);
  // The shorter overload cannot report the sign, so the flag of the first call is filled in; with
  // a plain false, a row such as "-05'30'" would differ. The inner parentheses keep the commas of
  // the braces from splitting the macro's arguments.
  EXPECT_EQ((Date{year2, month2, day2, hour2, minute2, second2, zoneHours2, zoneMinutes2, zoneNegative}), date);
  return ok;
}

// Only the year decides between true and false in these rows. A later field out of range falls
// back to its default and reading goes on: "D:2023-4 5" takes "-4" as the month, which gives 1,
// and still reads day 5. A field with a stray character ends the reading instead: "D:2023041x10"
// stays at hour 0.
TEST(DateString, Parse) {
  struct Case {
    // A std::string and not a char pointer, because two rows hold a NUL byte in the middle and
    // need their length kept.
    std::string text;
    bool ok;
    Date date;
  };
  // The rows with a NUL are written as two adjacent literals: in one literal, "\04" would be read
  // as a single octal escape. The lengths count the NUL, so "D:2023", NUL and "4" make 8.
  const Case cases[] = {
      {"D:20230415103000+02'00'", true, {2023, 4, 15, 10, 30, 0, 2, 0, false}},
      {"D:20230415103000-05'30'", true, {2023, 4, 15, 10, 30, 0, -5, 30, true}},
      {"D:20230415103000Z", true, {2023, 4, 15, 10, 30, 0, 0, 0, false}},
      {"D:20230415103000Z00'00'", true, {2023, 4, 15, 10, 30, 0, 0, 0, false}},
      {"D:20230415103000-00'00'", true, {2023, 4, 15, 10, 30, 0, 0, 0, true}},
      {"D:20230415103000-00'30'", true, {2023, 4, 15, 10, 30, 0, 0, 30, true}},
      // The sign and the apostrophe may be left out: two bytes of hours, then
      // two of minutes.
      {"D:20230415103000+0530", true, {2023, 4, 15, 10, 30, 0, 5, 30, false}},
      {"D:202304151030000530", true, {2023, 4, 15, 10, 30, 0, 5, 30, false}},
      {"D:2023041510300005'30'", true, {2023, 4, 15, 10, 30, 0, 5, 30, false}},
      {"D:20230415103000+05'3", true, {2023, 4, 15, 10, 30, 0, 5, 0, false}},
      {"D:20230415103000-05'", true, {2023, 4, 15, 10, 30, 0, -5, 0, true}},
      {"D:20230415103000+-5'30'", true, {2023, 4, 15, 10, 30, 0, 0, 30, false}},
      {"D:20230415103000+05'-3'", true, {2023, 4, 15, 10, 30, 0, 5, 0, false}},
      {"D:20230415103000+05", true, {2023, 4, 15, 10, 30, 0, 5, 0, false}},
      {"D:20230415103000+2x'00'", true, {2023, 4, 15, 10, 30, 0, 0, 0, false}},
      {"D:20230415103000+25'75'", true, {2023, 4, 15, 10, 30, 0, 0, 0, false}},
      {"d:20230415", true, {2023, 4, 15, 0, 0, 0, 0, 0, false}},
      {"2023", true, {2023, 1, 1, 0, 0, 0, 0, 0, false}},
      {"D:2023", true, {2023, 1, 1, 0, 0, 0, 0, 0, false}},
      {"D:20231399", true, {2023, 1, 1, 0, 0, 0, 0, 0, false}},
      {"D:202304152460", true, {2023, 4, 15, 0, 0, 0, 0, 0, false}},
      {"D:2023041510306161", true, {2023, 4, 15, 10, 30, 0, 0, 0, false}},
      {"D:20230415106161", true, {2023, 4, 15, 10, 0, 0, 0, 0, false}},
      {"D:2023041", true, {2023, 4, 1, 0, 0, 0, 0, 0, false}},
      {"D:2023041x10", true, {2023, 4, 1, 0, 0, 0, 0, 0, false}},
      // Fields convert as the C locale's strtol does: one blank or sign in front
      // is taken, a negative value is out of range, and the field is used whole.
      {"D:202304+5", true, {2023, 4, 5, 0, 0, 0, 0, 0, false}},
      {"D:2023 4 5", true, {2023, 4, 5, 0, 0, 0, 0, 0, false}},
      {"D:2023-4 5", true, {2023, 1, 5, 0, 0, 0, 0, 0, false}},
      {"D:2023041 ", true, {2023, 4, 1, 0, 0, 0, 0, 0, false}},
      {"D:202304-0-1", true, {2023, 4, 1, 0, 0, 0, 0, 0, false}},
      {"D:20230415	9", true, {2023, 4, 15, 9, 0, 0, 0, 0, false}},
      {"D: 123", true, {123, 1, 1, 0, 0, 0, 0, 0, false}},
      {"+123", true, {123, 1, 1, 0, 0, 0, 0, 0, false}},
      {"2009-01-05", true, {2009, 1, 1, 0, 0, 0, 0, 0, false}},
      {"D:- 12", false, {1900, 1, 1, 0, 0, 0, 0, 0, false}},
      {"D:   ", false, {1900, 1, 1, 0, 0, 0, 0, 0, false}},
      {std::string("D:2023\0"
                   "4",
                   8),
       true,
       {2023, 1, 1, 0, 0, 0, 0, 0, false}},
      {std::string("D:20\0"
                   "3",
                   6),
       false,
       {1900, 1, 1, 0, 0, 0, 0, 0, false}},
      {"D:", false, {1900, 1, 1, 0, 0, 0, 0, 0, false}},
      {"abc", false, {1900, 1, 1, 0, 0, 0, 0, 0, false}},
      {"", false, {1900, 1, 1, 0, 0, 0, 0, 0, false}},
      {"D:20", false, {1900, 1, 1, 0, 0, 0, 0, 0, false}},
      {"D:-123", false, {1900, 1, 1, 0, 0, 0, 0, 0, false}},
  };
  // Fields are read by the common library's number parser: in its "C"
  // locale once the library is started, and the same before that.
  for (const bool started : {false, true}) {
    // The round without the library comes first, so that its rows run before this test has started
    // anything.
    if (started) {
      ASSERT_TRUE(KOB::Initialize().empty());
    }
    for (const Case& c : cases) {
      // A fresh Date per row, so no row can pass on the fields of the one before.
      Date date{};
      // This check also fills date, so it has to stay ahead of the comparison below it.
      EXPECT_EQ(Parse(c.text, date), c.ok) << c.text << (started ? " (library started)" : "");
      EXPECT_EQ(date, c.date) << c.text << (started ? " (library started)" : "");
    }
    // Balances the start above, so that tests run later in the same process do not inherit a
    // started library from here.
    if (started) {
      EXPECT_TRUE(KOB::UnInitialize().empty());
    }
  }
}

// Hours other than zero bring their own sign, so -5 with the flag false still gives "-05'30'".
// With zero hours the flag chooses the sign of the minutes: 0 and 30 give "+00'30'" or "-00'30'".
// Zero hours and zero minutes give "Z".
TEST(DateString, Format) {
  struct Case {
    Date date;
    const char* text;
  };
  // Field widths are minimums: year 987 is padded to "0987", while 12345 keeps its five digits.
  // The hours of -128 are the lowest int8_t; their magnitude 128 does not fit that type, so it has
  // to be formed in a wider one.
  const Case cases[] = {
      {{2023, 4, 5, 6, 7, 8, 0, 0, false}, "D:20230405060708Z"},
      {{2023, 4, 5, 6, 7, 8, -5, 30, false}, "D:20230405060708-05'30'"},
      {{2023, 4, 5, 6, 7, 8, -5, 30, true}, "D:20230405060708-05'30'"},
      {{2023, 4, 5, 6, 7, 8, 0, 30, false}, "D:20230405060708+00'30'"},
      {{2023, 4, 5, 6, 7, 8, 0, 30, true}, "D:20230405060708-00'30'"},
      {{2023, 4, 5, 6, 7, 8, 0, 0, true}, "D:20230405060708Z"},       // no offset: the sign says nothing
      {{2023, 4, 5, 6, 7, 8, 2, 0, true}, "D:20230405060708+02'00'"}, // the flag matters only for zero hours
      {{2023, 12, 31, 23, 59, 59, 14, 0, false}, "D:20231231235959+14'00'"},
      {{987, 1, 1, 0, 0, 0, 0, 0, false}, "D:09870101000000Z"},
      {{12345, 1, 1, 0, 0, 0, 0, 0, false}, "D:123450101000000Z"},
      {{2000, 1, 1, 0, 0, 0, -128, 0, false}, "D:20000101000000-128'00'"},
  };
  for (const Case& c : cases) {
    const Date& d = c.date;
    EXPECT_EQ(FormatDate(d.year, d.month, d.day, d.hour, d.minute, d.second, static_cast<int8_t>(d.zoneHours),
                         d.zoneMinutes, d.zoneNegative),
              c.text);
  }
  // With the flag left out, the negative hours alone give the minus.
  EXPECT_EQ(FormatDate(2023, 4, 5, 6, 7, 8, -1, 0), "D:20230405060708-01'00'");
}

TEST(DateString, ReadAndWriteAgainKeepTheZone) {
  // Half an hour west stays west: written as "+00'30'" it would move the time
  // by an hour.
  const char* texts[] = {"D:20230415103000-00'30'", "D:20230415103000+00'30'", "D:20230415103000+02'00'",
                         "D:20230415103000-05'30'", "D:20230415103000Z"};
  // These texts are already in the full form that FormatDate writes. A shorter one such as
  // "D:2023" would come back with its defaults filled in and could not compare equal.
  for (const char* text : texts) {
    Date d{};
    ASSERT_TRUE(Parse(text, d)) << text;
    EXPECT_EQ(FormatDate(d.year, d.month, d.day, d.hour, d.minute, d.second, static_cast<int8_t>(d.zoneHours),
                         d.zoneMinutes, d.zoneNegative),
              text);
  }
  // Kept out of the loop because the text does change: the flag is read as true, but a zone of
  // zero is written as "Z", which names the same time.
  Date zero{};
  ASSERT_TRUE(Parse("D:20230415103000-00'00'", zero));
  EXPECT_EQ(FormatDate(zero.year, zero.month, zero.day, zero.hour, zero.minute, zero.second,
                       static_cast<int8_t>(zero.zoneHours), zero.zoneMinutes, zero.zoneNegative),
            "D:20230415103000Z");
}

} // namespace DateStringTestNs
} // namespace MUZ
} // namespace Brevanteclor
