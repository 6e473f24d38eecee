// Dates: the PDF reader, the tolerant reader of other programs' forms, the
// calendar check, the zone sign, the bytes kept for writing back
// while unchanged, and the typed pointer's "D:" test.
#include "tests/pdf/adp/ValuesTestSupport.h"

#include "pdf/adp/Date.h"
#include "pdf/adp/TolerantDate.h"

#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace DateTestFile {

using namespace ADP;
using AdpTestSupport::Code;
using AdpTestSupport::CodeOf;
using ValuesTestSupport::Text;

// The fixture supplies the document behind Doc(), whose objects the tests name by number.
class DateTest : public ValuesTestSupport::ValuesTest {};

// Makes the string object directly from the bytes instead of parsing PDF syntax as P does, so
// parentheses, as in (2009/01/05), stay part of the date text.
COS::ConstObjectPtr DateString(const std::string& bytes) { return std::make_shared<const COS::Object>(bytes, false); }

// "YYYY-MM-DD hh:mm:ss zone" where zone is Z or +hh:mm / -hh:mm.
std::string Fields(const Date& d) {
  char text[64];
  // The sign is printed apart from the hours, so negative hours are negated: -8 gives -08:00.
  // Hours of 0 cannot carry a sign, which is why -00'30' needs zoneNegative to come out as -00:30.
  const int zone = d.zoneHours;
  if (zone == 0 && d.zoneMinutes == 0 && !d.zoneNegative)
    snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u Z", d.year, d.month, d.day, d.hour, d.minute, d.second);
  else
    snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u %c%02d:%02u", d.year, d.month, d.day, d.hour, d.minute,
             d.second, zone < 0 || d.zoneNegative ? '-' : '+', zone < 0 ? -zone : zone, d.zoneMinutes);
  return text;
}

// The bytes handed to Date and the text Fields must give for the result.
struct DateCase {
  const char* input;
  const char* fields;
};

// A field that is missing or refused keeps its default, 1 for month and day and 0 for the time,
// and later fields may still be read: in D:20091305 month 13 is dropped and day 05 kept. Without
// four characters of year the whole date stays at 1900-01-01.
TEST_F(DateTest, PdfFormIsReadFieldByField) {
  // The odd cases follow from fixed field widths. In "D: 2009" the year field is " 200", which
  // converts to 200, and the 9 left over is no month. In "D:2009-305" the month field is "-3", out
  // of range, and the day is 05. Digits after a Z do not change the zone.
  const DateCase cases[] = {
      {"D:2009", "2009-01-01 00:00:00 Z"},
      {"2009", "2009-01-01 00:00:00 Z"},
      {"d:2009", "2009-01-01 00:00:00 Z"},
      {"D:200", "1900-01-01 00:00:00 Z"},
      {"", "1900-01-01 00:00:00 Z"},
      {"D:200901", "2009-01-01 00:00:00 Z"},
      {"D:20091305", "2009-01-05 00:00:00 Z"},
      {"2009-01-05", "2009-01-01 00:00:00 Z"},
      {"D:20090105103099", "2009-01-05 10:30:00 Z"},
      {"D:20090105103000+05'30'", "2009-01-05 10:30:00 +05:30"},
      {"D:20090105103000-00'30'", "2009-01-05 10:30:00 -00:30"},
      {"D:20090105103000-08'00'", "2009-01-05 10:30:00 -08:00"},
      {"D:20090105103000Z", "2009-01-05 10:30:00 Z"},
      // The apostrophe between zone hours and minutes may be left out.
      {"D:20090105103000+0530", "2009-01-05 10:30:00 +05:30"},
      // Number fields convert as in the C locale: a sign or a blank in front is
      // taken, a negative value is out of range, a field must be used whole.
      {"D:2009+3", "2009-03-01 00:00:00 Z"},
      {"D:2009 105", "2009-01-05 00:00:00 Z"},
      {"D:2009-305", "2009-01-05 00:00:00 Z"},
      {"D:200901 5x", "2009-01-05 00:00:00 Z"},
      {"D:2009011 ", "2009-01-01 00:00:00 Z"},
      {"D: 2009", "0200-01-01 00:00:00 Z"},
      // Forms found in the corpus.
      {"D:20220406201541+02'00'", "2022-04-06 20:15:41 +02:00"},
      {"D:20220716172303-05'00'", "2022-07-16 17:23:03 -05:00"},
      {"D:20220415120659", "2022-04-15 12:06:59 Z"},
      {"D:20230623063933Z", "2023-06-23 06:39:33 Z"},
      {"D:20230410074654Z07'46'", "2023-04-10 07:46:54 Z"},
      {"D:19900428000000+02'00'", "1990-04-28 00:00:00 +02:00"},
      {"D:20140220092518-06'00'", "2014-02-20 09:25:18 -06:00"},
  };
  for (const DateCase& c : cases) {
    EXPECT_EQ(Fields(Date(Doc(), DateString(c.input))), c.fields) << c.input;
  }
}

// Numeric dates are day first where both readings fit: 02/03/2009 is 2 March, while 12/25/2009 is
// month first because there is no month 25. On the 12-hour clock 12 AM is hour 0 and 12 PM stays
// 12; 13 PM is refused. Fractions of a second are dropped.
TEST_F(DateTest, OtherProgramsFormsAreReadByTheTolerantReader) {
  // A refused text leaves the complete default date, never some of its fields. Small differences
  // decide: "January 5, 2009" is refused without a time but accepted behind a weekday. The
  // twenty-digit numbers exceed 64 bits and must be refused, not wrapped into a valid day or
  // month.
  const DateCase cases[] = {
      {"Monday, January 5, 2009 10:30:00 AM", "2009-01-05 10:30:00 Z"},
      {"Monday, January 5, 2009 10:30:00 PM", "2009-01-05 22:30:00 Z"},
      {"Monday, January 5, 2009 12:30:00 AM", "2009-01-05 00:30:00 Z"},
      {"Monday, January 5, 2009 12:30:00 PM", "2009-01-05 12:30:00 Z"},
      {"Monday, January 5, 2009 13:30:00 PM", "1900-01-01 00:00:00 Z"},
      {"Monday, January 5, 2009", "2009-01-05 00:00:00 Z"},
      {"Monday, January 5, 2009 10:30:00", "2009-01-05 10:30:00 Z"},
      {"Mon Jan 5 10:30:00 2009", "2009-01-05 10:30:00 Z"},
      {"Mon\tJan  5 10:30:00\r\n2009", "2009-01-05 10:30:00 Z"},
      {"Monday, January 5, 2009 at 10:30 PM", "2009-01-05 22:30:00 Z"},
      {"12/25/2009 10:30:00", "2009-12-25 10:30:00 Z"},
      {"25/12/2009 10:30:00", "2009-12-25 10:30:00 Z"},
      {"02/03/2009 10:00:00", "2009-03-02 10:00:00 Z"},
      {"5-1-2009 10:30:00.25 PM", "2009-01-05 22:30:00 Z"},
      {"5/1-2009 10:30:00.25", "2009-01-05 10:30:00 Z"},
      // A text that starts with a year is the PDF reader's: the tolerant reader
      // sees year-first forms only behind a leading separator.
      {"2009/01/05 10:30:00", "2009-01-01 00:00:00 Z"},
      {"(2009/01/05 10:30:00)", "2009-01-05 10:30:00 Z"},
      {"'2009:1:05 10:30:00 pm", "2009-01-05 22:30:00 Z"},
      {"5 January, 2009 10:30", "2009-01-05 10:30:00 Z"},
      {"5 January, 2009 10:30:15", "2009-01-05 10:30:15 Z"},
      {"5 January, 2009 10:30:15 PM", "2009-01-05 22:30:15 Z"},
      {"January 5, 2009 10:30:00", "2009-01-05 10:30:00 Z"},
      {"JAN 5, 2009 10:30:00 PM", "2009-01-05 22:30:00 Z"},
      {"5 Jan 2009 10:30", "2009-01-05 10:30:00 Z"},
      {"10:30 Jan/5/2009", "2009-01-05 10:30:00 Z"},
      {"10:30AM Jan/5/2009", "1900-01-01 00:00:00 Z"},
      {"(2009/01/05)", "1900-01-01 00:00:00 Z"},
      {"January 5, 2009", "1900-01-01 00:00:00 Z"},
      {"jan 5 2009 10:30", "1900-01-01 00:00:00 Z"},
      // Every fourth year has a 29 February, 1900 and 2100 included.
      {"29/02/2000 10:00:00", "2000-02-29 10:00:00 Z"},
      {"29/02/2008 10:00:00", "2008-02-29 10:00:00 Z"},
      {"29/02/2100 10:00:00", "2100-02-29 10:00:00 Z"},
      {"29/02/1900 10:00:00", "1900-02-29 10:00:00 Z"},
      {"30/02/2100 10:00:00", "1900-01-01 00:00:00 Z"},
      {"29/02/2009 10:00:00", "1900-01-01 00:00:00 Z"},
      {"30/02/2008 10:00:00", "1900-01-01 00:00:00 Z"},
      {"31/04/2009 10:00:00", "1900-01-01 00:00:00 Z"},
      {"31/05/2009 10:00:00", "2009-05-31 10:00:00 Z"},
      {"/99999999999999999999/1/2009 10:00:00", "1900-01-01 00:00:00 Z"},
      {"/1/99999999999999999999/2009 10:00:00", "1900-01-01 00:00:00 Z"},
  };
  for (const DateCase& c : cases) {
    // Refusal is not an error: the constructor returns normally, and only the 1900 default shows
    // that no form matched.
    EXPECT_EQ(Fields(Date(Doc(), DateString(c.input))), c.fields) << c.input;
  }
}

// Letters and digits form runs, and a blank token is put where they touch, so "10:30AM" and "10:30
// AM" give the same tokens. A run of blanks, tabs or line ends becomes one blank, and separators
// at either end are dropped, which leaves nothing of "--".
TEST_F(DateTest, TokensSeparateLettersDigitsAndFoldedBlanks) {
  const std::pair<const char*, const char*> cases[] = {
      {"10:30AM", "10|:|30| |AM"},           {"10:30 AM", "10|:|30| |AM"}, {"(2009/01/05)", "2009|/|01|/|05"},
      {"  Mon\t\tJan\n5 ", "Mon| |Jan| |5"}, {"a1b", "a| |1| |b"},         {"--", ""},
  };
  for (const auto& c : cases) {
    std::string joined;
    for (const std::string& token : TokenizeTolerantDate(c.first))
      joined += (joined.empty() ? "" : "|") + token;
    // A blank token shows as a space between two bars, so a missing blank is seen as well as a
    // surplus one.
    EXPECT_EQ(joined, c.second) << c.first;
  }
}

TEST_F(DateTest, UnchangedDatesAreWrittenWithTheirOwnBytes) {
  for (const char* input : {"D:20090105103000+05'30'", "D:2009", "D:20230410074654Z07'46'", "January 5, 2009",
                            "Monday, January 5, 2009 10:30:00 AM", "not a date", "D:20090105103000-00'00'"}) {
    const Date date(Doc(), DateString(input));
    // Holds for "not a date" too: the original is kept whether or not a reader understood it, so
    // saving does not replace unknown text with 1900.
    EXPECT_TRUE(date.HasOriginal());
    EXPECT_EQ(date.SaveSerialize()->text, input);
  }
}

TEST_F(DateTest, ChangedDatesAreWrittenInThePdfForm) {
  struct Case {
    const char* input;
    const char* written; // after the hour was set to 11
  };
  // One changed field rewrites the complete date from the members. Fields the input left out
  // appear with their defaults, a zone of -00'00' becomes Z, and "garbage" loses its text for the
  // 1900 date.
  const Case cases[] = {
      {"D:20090105103000+05'30'", "D:20090105113000+05'30'"},
      {"D:20090105103000-00'30'", "D:20090105113000-00'30'"},
      {"D:20090105103000-00'00'", "D:20090105113000Z"},
      {"D:20090105103000-08'00'", "D:20090105113000-08'00'"},
      {"D:2009", "D:20090101110000Z"},
      {"Monday, January 5, 2009 10:30:00 PM", "D:20090105113000Z"},
      {"garbage", "D:19000101110000Z"},
  };
  for (const Case& c : cases) {
    Date date(Doc(), DateString(c.input));
    // None of the inputs has 11 as its hour (they read as 10, 22 or 0), so the assignment is a
    // real change in every case.
    date.hour = 11;
    EXPECT_EQ(date.SaveSerialize()->text, c.written) << c.input;
  }
  // Setting a field back to what was read counts as unchanged.
  Date date(Doc(), DateString("D:2009"));
  date.year = 2010;
  date.year = 2009;
  // The short form proves that the original bytes were used; written from the members it would be
  // D:20090101000000Z. Values must therefore be compared, as a flag raised on assignment would
  // still be set here.
  EXPECT_EQ(date.SaveSerialize()->text, "D:2009");

  EXPECT_EQ(Date().SaveSerialize()->text, "D:19000101000000Z");
  Date made;
  made.year = 2009;
  made.month = 1;
  made.day = 5;
  made.hour = 10;
  made.minute = 30;
  // Negative hours alone are enough for the minus sign; zoneNegative is not touched.
  made.zoneHours = -1;
  EXPECT_FALSE(made.HasOriginal());
  EXPECT_EQ(made.SaveSerialize()->text, "D:20090105103000-01'00'");
  EXPECT_EQ(Date(Doc(), made.SaveSerialize()).zoneHours, -1);
}

TEST_F(DateTest, OnlyStringsAreDates) {
  // The reference is refused although object 6 holds a valid date: Date takes the string itself,
  // and resolving references is left to the typed pointer.
  for (const char* input : {"20090105", "/D:2009", "6 0 R", "null", "[(D:2009)]"}) {
    EXPECT_EQ(CodeOf([&] { Date(Doc(), P(input)); }), Code(ERR_PDF_SYNTAX)) << input;
  }
  // A missing pointer is a wrong parameter, unlike the PDF null in the list above, which is a
  // syntax error.
  EXPECT_EQ(CodeOf([&] { Date(Doc(), COS::ConstObjectPtr()); }), Code(ERR_WRONG_PARAM));
  EXPECT_EQ(Date().GetSwappingPriority(), Memory::Swapable::Small);
}

TEST_F(DateTest, TypedPointerTakesOnlyPdfDateStringsDirectly) {
  DatePtr direct(Doc(), DateString("D:20090105"), false);
  ASSERT_TRUE(direct);
  EXPECT_EQ(direct->day, 5);
  // The prefix test ignores case. It applies to direct strings whether the last argument is true
  // or false.
  EXPECT_TRUE(DatePtr(Doc(), DateString("d:2009"), true));
  EXPECT_FALSE(DatePtr(Doc(), DateString("January 5, 2009"), false));
  EXPECT_FALSE(DatePtr(Doc(), DateString("D"), false));
  EXPECT_FALSE(DatePtr(Doc(), P("2009"), false));

  // Object 6 is a PDF date, object 8 "January 5, 2009", object 5 a number.
  DatePtr checked(Doc(), P("6 0 R"), true);
  ASSERT_TRUE(checked);
  EXPECT_EQ(Fields(*checked), "2009-01-05 10:30:00 +05:30");
  // With true the referenced object is examined at once, so text without the prefix and a number
  // both leave the pointer empty.
  EXPECT_FALSE(DatePtr(Doc(), P("8 0 R"), true));
  EXPECT_FALSE(DatePtr(Doc(), P("5 0 R"), true));
  EXPECT_FALSE(DatePtr(Doc(), P("40 0 R"), true));

  // With false a reference is bound without that test, so the same object 8 is accepted. Its text
  // then reads as the default date, as it has no time, but is still written back unchanged.
  DatePtr unchecked(Doc(), P("8 0 R"), false);
  ASSERT_TRUE(unchecked);
  EXPECT_EQ(Fields(*unchecked), "1900-01-01 00:00:00 Z");
  EXPECT_EQ(unchecked->SaveSerialize()->text, "January 5, 2009");
  DatePtr wrongKind(Doc(), P("5 0 R"), false);
  ASSERT_TRUE(wrongKind);
  // The pointer to a number could be bound; the error comes only on access, when the object has to
  // be read as a date.
  EXPECT_EQ(CodeOf([&] { wrongKind->year; }), Code(ERR_PDF_SYNTAX));
}

} // namespace DateTestFile
} // namespace MUZ
} // namespace Brevanteclor
