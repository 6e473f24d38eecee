// DAL::Date: validation, ISO 8601 text both ways, ordering by instant, the
// no-date value and the conversion to and from the typed date object.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Date.h"
#include "pdf/dal/Date.h"

#include <sstream>
#include <stdexcept>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

TEST(DalDate, DefaultAndOffsetsWriteTheirIsoText) {
  EXPECT_EQ(DAL::Date().ToString(), "1900-01-01T00:00:00Z");
  // The sign of the offset sits in the hours and the minutes are a plain magnitude: {-5, 30} means
  // -05:30, not -04:30. A zero offset is written as Z.
  const struct {
    int8_t hours;
    uint8_t minutes;
    const char* text;
  } cases[] = {{0, 30, "2012-05-06T10:20:30+00:30"},
               {-5, 30, "2012-05-06T10:20:30-05:30"},
               {2, 0, "2012-05-06T10:20:30+02:00"},
               {0, 0, "2012-05-06T10:20:30Z"}};
  for (const auto& c : cases) {
    const DAL::Date date(2012, 5, 6, 10, 20, 30, c.hours, c.minutes);
    EXPECT_EQ(date.ToString(), c.text);
    EXPECT_EQ(date.ToWString(), Wide(c.text));
    std::ostringstream out;
    out << date;
    EXPECT_EQ(out.str(), c.text);
  }
  // The last accepted year takes five digits in the text, a form the reader refuses, so this value
  // does not survive a round trip through text.
  EXPECT_EQ(DAL::Date(10000, 1, 1, 0, 0, 0, 0, 0).ToString(), "10000-01-01T00:00:00Z");
}

TEST(DalDate, FieldConstructorValidatesCalendarAndRanges) {
  // Rows sit on both sides of each limit: 2000 is a leap year but 1900 is not, year 10000 passes
  // and 10001 fails, and offset hours stop at 23 either way.
  const struct {
    uint16_t year;
    uint8_t month, day, hour, minute;
    int8_t offsetHours;
    bool valid;
  } cases[] = {{2024, 2, 29, 0, 0, 0, true},  {2000, 2, 29, 0, 0, 0, true},  {2023, 2, 29, 0, 0, 0, false},
               {1900, 2, 29, 0, 0, 0, false}, {1399, 1, 1, 0, 0, 0, false},  {10000, 12, 31, 0, 0, 0, true},
               {10001, 1, 1, 0, 0, 0, false}, {2020, 1, 1, 0, 0, 24, false}, {2020, 1, 1, 0, 0, -24, false},
               {2020, 1, 1, 0, 60, 0, false}, {2020, 0, 1, 0, 0, 0, false},  {2020, 4, 31, 0, 0, 0, false},
               {2020, 1, 1, 24, 0, 0, false}, {2020, 13, 1, 0, 0, 0, false}, {2020, 6, 30, 23, 59, -23, true}};
  // CodeOf gives an empty string when nothing is thrown, which is what a valid row expects. The
  // int casts in the message keep the 8-bit fields from printing as characters.
  for (const auto& c : cases)
    EXPECT_EQ(CodeOf([&] { DAL::Date(c.year, c.month, c.day, c.hour, c.minute, 0, c.offsetHours, 0); }),
              c.valid ? "" : "MUZ::ERR_WRONG_PARAM")
        << c.year << "-" << int(c.month) << "-" << int(c.day) << " " << int(c.hour) << ":" << int(c.minute) << " "
        << int(c.offsetHours);
  EXPECT_EQ(CodeOf([] { DAL::Date(2020, 1, 1, 0, 0, 0, 0, 60); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([] { DAL::Date(2020, 1, 1, 0, 0, 60, 0, 0); }), "MUZ::ERR_WRONG_PARAM");
}

// 10:00 at +02:00 and 08:00 UTC are the same instant with different fields. Neither is less than
// the other, yet they are not equal, so <= and >= are false as well. Code that sorts or searches
// dates can't take "not less and not greater" to mean equal.
TEST(DalDate, ComparisonsUseTheInstantAndEqualityTheFields) {
  const DAL::Date east(2020, 3, 1, 10, 0, 0, 2, 0);
  const DAL::Date utc(2020, 3, 1, 8, 0, 0, 0, 0);
  EXPECT_FALSE(east == utc);
  EXPECT_TRUE(east != utc);
  EXPECT_FALSE(east < utc);
  EXPECT_FALSE(east > utc);
  EXPECT_FALSE(east <= utc);
  EXPECT_FALSE(east >= utc);
  const DAL::Date later(2020, 3, 1, 9, 0, 0, 0, 0);
  EXPECT_TRUE(east < later);
  EXPECT_TRUE(later > east);
  EXPECT_TRUE(east <= later);
  // Against itself the instant and the fields both match, so <= and >= hold.
  EXPECT_TRUE(east <= east);
  EXPECT_TRUE(east >= east);
  // Across a day boundary and a negative offset with minutes.
  EXPECT_TRUE(DAL::Date(2020, 3, 1, 23, 30, 0, -5, 30) > DAL::Date(2020, 3, 2, 4, 0, 0, 0, 0));
  // 23:30 at -05:30 is 05:00:00 UTC on the next day, which lies between the two bounds. If the
  // minutes did not take the sign of the hours, the offset would be -04:30 and the instant
  // 04:00:00, and the check above would fail.
  EXPECT_TRUE(DAL::Date(2020, 3, 1, 23, 30, 0, -5, 30) < DAL::Date(2020, 3, 2, 5, 0, 1, 0, 0));
}

// An invalid date can be copied and assigned, and the copy is invalid too. Reading a field,
// writing text, converting or comparing throws, even when both sides are invalid, so callers have
// to ask IsValid() first.
TEST(DalDate, NoDateValueRefusesEverythingButCopying) {
  DAL::Date none;
  none.MakeInvalid();
  EXPECT_FALSE(none.IsValid());
  const DAL::Date copy = none;
  DAL::Date assigned;
  assigned = none;
  EXPECT_FALSE(copy.IsValid());
  EXPECT_FALSE(assigned.IsValid());
  const DAL::Date some(2020, 1, 1, 0, 0, 0, 0, 0);
  // The lambdas hold references to the locals above, so they must run inside this test. The index
  // printed on failure is the position in this list.
  const std::vector<std::function<void()>> refused = {
      [&] { none.GetYear(); },       [&] { none.GetMonth(); },      [&] { none.GetOffsetMinutes(); },
      [&] { none.ToString(); },      [&] { none.ToWString(); },     [&] { (void)static_cast<ADP::Date>(none); },
      [&] { (void)(none == some); }, [&] { (void)(some < none); },  [&] { (void)(none == copy); },
      [&] { (void)(none >= none); }, [&] { ADP::DatePtr p = none; }};
  for (size_t i = 0; i < refused.size(); ++i)
    EXPECT_EQ(CodeOf(refused[i]), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION") << i;
}

// Converting from the typed object skips the calendar check that the field constructor makes, so a
// day such as 31 April comes through and goes back unchanged.
TEST(DalDate, TypedDateConvertsBothWaysWithoutValidation) {
  ADP::Date typed;
  typed.year = 2021;
  typed.month = 4;
  typed.day = 31; // no such day: kept as stored
  typed.hour = 7;
  typed.zoneHours = -3;
  typed.zoneMinutes = 30;
  const DAL::Date date(typed);
  EXPECT_EQ(date.ToString(), "2021-04-31T07:00:00-03:30");
  const ADP::Date back = date;
  EXPECT_EQ(back.day, 31);
  EXPECT_EQ(back.zoneHours, -3);
  EXPECT_EQ(back.zoneMinutes, 30);
  // Ordering needs a real calendar day to work out the instant, so the impossible date that could
  // be written as text above throws here.
  EXPECT_THROW((void)(date < DAL::Date(2021, 5, 1, 0, 0, 0, 0, 0)), std::out_of_range);

  // Half an hour west keeps its sign through the round trip.
  ADP::Date west;
  west.zoneMinutes = 30;
  // Zero hours can't carry a minus sign, so -00:30 needs this separate flag.
  west.zoneNegative = true;
  const DAL::Date westDate(west);
  EXPECT_TRUE(westDate.IsOffsetNegative());
  EXPECT_EQ(westDate.ToString(), "1900-01-01T00:00:00-00:30");
  EXPECT_TRUE(static_cast<ADP::Date>(westDate).zoneNegative);
  // Midnight at -00:30 is 00:30 UTC, later than 00:15. With the sign lost it would be 23:30 on the
  // day before and the comparison would fail.
  EXPECT_TRUE(westDate > DAL::Date(1900, 1, 1, 0, 15, 0, 0, 0));

  // Converting to the pointer type yields a direct object holding the fields. The way back needs a
  // non-empty pointer; an empty one is refused as a wrong parameter.
  const ADP::DatePtr pointer = DAL::Date(2022, 12, 24, 18, 5, 9, 1, 0);
  ASSERT_FALSE(pointer.IsEmpty());
  EXPECT_TRUE(pointer.IsDirect());
  EXPECT_EQ(pointer->year, 2022);
  EXPECT_EQ(pointer->second, 9);
  EXPECT_EQ(DAL::Date(pointer).ToString(), "2022-12-24T18:05:09+01:00");
  EXPECT_EQ(CodeOf([] { DAL::Date(ADP::DatePtr()); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(DalDate, NowIsValidLocalTimeAndStableWithinASecond) {
  const DAL::Date a = DAL::Date::Now();
  const DAL::Date b = DAL::Date::Now();
  ASSERT_TRUE(a.IsValid());
  // Two calls within the same second give equal fields, which <= accepts.
  EXPECT_TRUE(a <= b);
  EXPECT_GE(a.GetYear(), 2020);
  // The text reads back to the same value.
  EXPECT_TRUE(DAL::Date(a.ToString()) == a);
}

TEST(DalDateText, ReaderTable) {
  // Parts left out at the end fall back to month 1, day 1 and time zero. The reader limits the
  // month to 12 but does not check the day against the month, so 2012-02-31 is kept. Fields need
  // their full width, and leftover characters after a complete date are an error.
  const struct {
    const char* text;
    const char* expected; // ToString of the result, or the error code
  } cases[] = {
      {"2012", "2012-01-01T00:00:00Z"},
      {"2012-05", "2012-05-01T00:00:00Z"},
      {"2012-05-06T10", "2012-05-06T10:00:00Z"},
      {"2012-05-06T10:20:30Z", "2012-05-06T10:20:30Z"},
      {"2012-05-06T10:20:30+02", "2012-05-06T10:20:30+02:00"},
      {"2012-05-06T10:20:30-05:30", "2012-05-06T10:20:30-05:30"},
      {"2012-05-06T10:20:30-00:30", "2012-05-06T10:20:30-00:30"},
      {"2012-02-31", "2012-02-31T00:00:00Z"},
      {"", "MUZ::ERR_PDF_SYNTAX"},
      {"2012-05-06T", "MUZ::ERR_PDF_SYNTAX"},
      {"2012-05-06 10:20", "MUZ::ERR_PDF_SYNTAX"},
      {"2012-05-06T10:20:30Zx", "MUZ::ERR_PDF_SYNTAX"},
      {"2012-05-06T10:20:30+02:00x", "MUZ::ERR_PDF_SYNTAX"},
      {"2012-13-01", "MUZ::ERR_PDF_SYNTAX"},
      {"2012-05-06T24", "MUZ::ERR_PDF_SYNTAX"},
      {"2012-05-06T10:60", "MUZ::ERR_PDF_SYNTAX"},
      {"12-05-06", "MUZ::ERR_PDF_SYNTAX"},
      {"2012-5", "MUZ::ERR_PDF_SYNTAX"},
      {"2012-05-06T10:20:30~", "MUZ::ERR_PDF_SYNTAX"},
      {"10000-01-01", "MUZ::ERR_PDF_SYNTAX"},
  };
  for (const auto& c : cases) {
    // Each row runs twice, through the narrow and the wide constructor, which must agree.
    for (int wide = 0; wide < 2; ++wide) {
      std::string got;
      // got is filled only if the constructor succeeds; otherwise the error code is what gets
      // compared with the row.
      const std::string code = CodeOf([&] {
        const DAL::Date date = wide ? DAL::Date(Wide(c.text)) : DAL::Date(std::string(c.text));
        got = date.ToString();
      });
      EXPECT_EQ(code.empty() ? got : code, c.expected) << c.text << (wide ? " (wide)" : "");
    }
  }
  // A NUL inside a field stops it.
  EXPECT_EQ(CodeOf([] { DAL::Date(std::string("20\0002", 5)); }), "MUZ::ERR_PDF_SYNTAX");
}

TEST(DalDateText, ReadStringCountsCharactersAndTheEndOfText) {
  std::istringstream in("abc");
  EXPECT_EQ(DAL::ReadString(in, 3), "abc");
  // Reading exactly three characters does not yet meet the end. The next read finds nothing and
  // returns an empty string, and only the one after that throws.
  EXPECT_EQ(DAL::ReadString(in, 1), "");
  EXPECT_EQ(CodeOf([&] { DAL::ReadString(in, 1); }), "MUZ::ERR_PDF_SYNTAX");
  // A read that gets some characters but fewer than asked for is an error, unlike one that gets
  // none.
  std::istringstream shortText("ab");
  EXPECT_EQ(CodeOf([&] { DAL::ReadString(shortText, 3); }), "MUZ::ERR_PDF_SYNTAX");
  // Six characters are available, so running out of text can't be why counts 0 and 5 are refused.
  std::istringstream any("abcdef");
  EXPECT_EQ(CodeOf([&] { DAL::ReadString(any, 0); }), "MUZ::ERR_WRONG_PARAM");
  // The error data at index 1 is the count that was asked for.
  EXPECT_EQ(DataOf([&] { DAL::ReadString(any, 5); }, 1), "5");
  std::wistringstream wide(L"xy");
  EXPECT_EQ(DAL::ReadString(wide, 2), L"xy");
  EXPECT_EQ(DAL::ReadString(wide, 2), L"");
}

TEST(DalDateText, EveryWrittenTextReadsBack) {
  // The values sit at the edges: the years 1400 and 9999, a leap day, an offset of -23:59 and one
  // made of minutes alone. Equality compares fields, so the offset has to survive as well as the
  // instant.
  const DAL::Date dates[] = {DAL::Date(1400, 1, 1, 0, 0, 0, 0, 0), DAL::Date(2024, 2, 29, 23, 59, 59, -23, 59),
                             DAL::Date(9999, 12, 31, 12, 0, 0, 14, 0), DAL::Date(1999, 7, 4, 1, 2, 3, 0, 45)};
  for (const DAL::Date& date : dates) {
    EXPECT_TRUE(DAL::Date(date.ToString()) == date) << date.ToString();
    EXPECT_TRUE(DAL::Date(date.ToWString()) == date) << date.ToString();
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
