/*
 * Fixes how text is recognised as a number, a currency sign, white space or a date. Most tests run
 * tables of text and flags through one classifier and compare small integer codes, with the text
 * streamed into the failure message. Date parsing is checked twice, first with hand-picked limits
 * and then against a calendar that a Python script prints. The functions are called without any
 * shared state, so the tests can run in any order.
 */
#include "tests/engine/EngineTestSupport.h"

#include "engine/NumberRecognition.h"

#include "common/StringConversions.h"

#include <fstream>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// In these rows 0 means the text is not taken as a number, 1 a regular one, 2 digits with
// irregular separators or spacing, and 3 a number followed by a permitted asterisk. Irregular
// grouping outranks the asterisk: "1,23*" gives 2, "1,234*" gives 3.
TEST(EngineNumbers, NumberType) {
  struct Case {
    const char16_t* text;
    bool trailingSign;
    // Units before this index are skipped: "x1,234" from 1 is judged as "1,234".
    int start;
    // Makes the comma the decimal sign and the point the group sign. The two modes are not mirror
    // images: "1.23,5" gives 1 here, while "1,23.5" without the flag gives 2.
    bool europ;
    bool asterisk;
    int type;
  };
  // Two limits are easy to break. Fifteen plain digits are a number and sixteen are not, unless a
  // decimal part follows. A leading zero is refused in "05" but accepted in "0", "0.5" and "01.",
  // so identifiers with leading zeros stay text.
  const Case cases[] = {
      {u"1,234.5", false, 0, false, false, 1}, {u"1,23.5", false, 0, false, false, 2},
      {u"1.2.3", false, 0, false, false, 2},   {u"-5", false, 0, false, false, 1},
      {u"5-", false, 0, false, false, 0},      {u"5-", true, 0, false, false, 1},
      {u"15 -", true, 0, false, false, 1},     {u"- 15", false, 0, false, false, 2},
      {u"- 5", false, 0, false, false, 0},     {u"($5)", false, 0, false, false, 1},
      {u" ($5)", false, 0, false, false, 0},   {u"5$", false, 0, false, false, 0},
      {u"5%", false, 0, false, false, 1},      {u"5%5", false, 0, false, false, 0},
      {u"$5%", false, 0, false, false, 0},     {u"1234567890123456", false, 0, false, false, 0},
      {u"1234567890123456.5", false, 0, false, false, 1},
      {u"", false, 0, false, false, 0},        {u"   ", false, 0, false, false, 0},
      {u"05", false, 0, false, false, 0},      {u"0123", false, 0, false, false, 0},
      {u"0.5", false, 0, false, false, 1},     {u"01.", false, 0, false, false, 1},
      {u"1.234,5", false, 0, true, false, 1},  {u"1,5", false, 0, true, false, 1},
      {u"1.23,5", false, 0, true, false, 1},   {u"12*", false, 0, false, true, 3},
      {u"*", false, 0, false, true, 0},        {u"1 234", false, 0, false, false, 1},
      {u"12 345 678", false, 0, false, false, 1}, {u"1 2", false, 0, false, false, 1},
      {u"1 23456789", false, 0, false, false, 0}, {u"12a", false, 0, false, false, 0},
      {u"\u20ac5", false, 0, false, false, 1}, {u"1,234", false, 0, false, false, 1},
      // Figures of digits, commas and points only.
      {u"7", false, 0, false, false, 1},       {u"123456789012345", false, 0, false, false, 1},
      {u"0", false, 0, false, false, 1},       {u"00.5", false, 0, false, false, 1},
      {u"12,345,678", false, 0, false, false, 1}, {u"1,23", false, 0, false, false, 2},
      {u"1,2345", false, 0, false, false, 2},  {u"1,23.4", false, 0, false, false, 2},
      {u",5", false, 0, false, false, 1},      {u"5,", false, 0, false, false, 2},
      {u".", false, 0, false, false, 0},       {u"1,,234", false, 0, false, false, 2},
      {u"1,234.5.6", false, 0, false, false, 2}, {u"1.2,3,4", false, 0, true, false, 1},
      {u"1234567890123456,5", false, 0, true, false, 1}, {u"1234567890123456", false, 0, true, false, 0},
      {u"1,23*", false, 0, false, true, 2},    {u"1,234*", false, 0, false, true, 3},
      {u"1,234.56 ", false, 0, false, false, 1}, {u"  12", false, 0, false, false, 1},
      {u"x1,234", false, 1, false, false, 1},  {u"x,234", false, 1, false, false, 1},
      {u"x12,34", false, 1, false, false, 2},  {u"1.234.567", false, 0, true, false, 1},
  };
  // The flag is printed as well because some texts appear in the table under both settings.
  for (const Case& c : cases)
    EXPECT_EQ(GetNumberType(c.text, c.trailingSign, c.start, c.europ, c.asterisk), c.type)
        << KOB::WStrToU8Sys(KOB::U16ToWStr(c.text)) << " europ " << c.europ;
  EXPECT_TRUE(IsNumber(u"12"));
  EXPECT_FALSE(IsNumber(u"12*"));
}

TEST(EngineNumbers, SeparatorsAndGroups) {
  // Here 0 means the text is not a space-grouped number, as with "1234", which has no space. "12
  // 34" gives 2 because its last group has two digits instead of three.
  const std::pair<const char16_t*, int> grouped[] = {{u"1 234", 1},    {u"12 345 678", 1}, {u"1 234.5", 1},
                                                     {u"12 34", 2},    {u"1234", 0},       {u"1 234.5.6", 0},
                                                     {u"", 0}};
  for (const auto& c : grouped) {
    EXPECT_EQ(GetSpaceGroupedNumberType(c.first), c.second) << KOB::WStrToU8Sys(KOB::U16ToWStr(c.first));
    // The writers ask with the sign flag given and off.
    EXPECT_EQ(GetSpaceGroupedNumberType(c.first, false), c.second) << KOB::WStrToU8Sys(KOB::U16ToWStr(c.first));
  }
  // A lone space before the last three digits is a regular grouping even at
  // the text's start.
  EXPECT_EQ(GetSpaceGroupedNumberType(u" 234"), 1);
  EXPECT_EQ(GetSpaceGroupedNumberType(u" 23"), 2);
  EXPECT_TRUE(HasCommaDecimalSeparator(u"12,5"));
  EXPECT_TRUE(HasCommaDecimalSeparator(u"5,"));
  // Three digits after a lone comma read as a thousands group, so this comma is not a decimal
  // sign, unlike the one in "12,5".
  EXPECT_FALSE(HasCommaDecimalSeparator(u"1,234"));
  EXPECT_FALSE(HasCommaDecimalSeparator(u"1,2.5"));
  EXPECT_FALSE(HasCommaDecimalSeparator(u"a,5"));
  // A point is accepted here as a group sign, which needs three digits after the last one: "1.234"
  // gives 2, "3.14" gives 0. Text without a point gives 1.
  EXPECT_EQ(GetCommaDecimalNumberType(u"3.14"), 0);
  EXPECT_EQ(GetCommaDecimalNumberType(u"1.234"), 2);
  EXPECT_EQ(GetCommaDecimalNumberType(u"1.234,5"), 2);
  EXPECT_EQ(GetCommaDecimalNumberType(u"1234"), 1);
  EXPECT_EQ(GetCommaDecimalNumberType(u"12,5"), 1);
  // Only the last group is measured: earlier points may stand anywhere.
  EXPECT_EQ(GetCommaDecimalNumberType(u"1.23.456"), 2);
  EXPECT_TRUE(IsPointDecimalNumber(u"1,234.5"));
  // "1,234" passes because its comma can be a group sign; "12,5" fails because one digit after the
  // comma cannot be a group.
  EXPECT_TRUE(IsPointDecimalNumber(u"1,234"));
  EXPECT_TRUE(IsPointDecimalNumber(u"3.14"));
  EXPECT_FALSE(IsPointDecimalNumber(u"12,5"));
  EXPECT_FALSE(IsPointDecimalNumber(u"1.2.3"));
  EXPECT_TRUE(HasDecimalSeparator(u"12.5", false, 0, false));
  EXPECT_TRUE(HasDecimalSeparator(u"12,5", false, 0, true));
  EXPECT_FALSE(HasDecimalSeparator(u"125", false, 0, false));
  EXPECT_FALSE(HasDecimalSeparator(u"12.5 -", false, 0, false));
  EXPECT_TRUE(HasDecimalSeparator(u"12.5 -", true, 0, false));
  // A start before the text reads from its first unit, never before it.
  EXPECT_TRUE(HasDecimalSeparator(u"1.5", false, -3, false));
  // The decimal-sign test as the template forecast asks it: from a start
  // position, refusing misplaced minus signs and a second sign.
  const struct {
    const char16_t* text;
    bool trailingMinus;
    // The sign must lie at or after the start. In "12.5" the point has index 2, so a start of 2
    // finds it, 3 misses it, and 9, past the end, yields false.
    int start;
    bool comma;
    bool expected;
  } signs[] = {
      {u"12.5", false, 0, false, true},    {u"12,5", false, 0, false, false}, {u"12,5", false, 0, true, true},
      {u"12.5", false, 0, true, false},    {u"-12.5", false, 0, false, true}, {u"12.5-", false, 0, false, false},
      {u"12.5-", true, 0, false, true},    {u"12.5 -", false, 0, false, false}, {u"1.2.5", false, 0, false, false},
      {u"12.5", false, 3, false, false},   {u"12.5", false, 2, false, true},  {u"12.5", false, 9, false, false},
      {u"", false, 0, false, false},
  };
  for (const auto& c : signs)
    EXPECT_EQ(HasDecimalSeparator(c.text, c.trailingMinus, c.start, c.comma), c.expected)
        << KOB::WStrToU8Sys(KOB::U16ToWStr(c.text)) << " from " << c.start;
}

TEST(EngineNumbers, CharacterClasses) {
  // The result is a code that differs between symbols, with 0 for anything that is no currency
  // sign, so callers should test against 0 and not against 1.
  EXPECT_EQ(GetCurrencyType(0x20AC), 4);
  EXPECT_EQ(GetCurrencyType(0x20A9), 100);
  EXPECT_EQ(GetCurrencyType(u'$'), 1);
  EXPECT_EQ(GetCurrencyType(u'a'), 0);
  EXPECT_TRUE(IsCurrencySymbol(u'$'));
  // std::isspace is no substitute: in the C locale it accepts 0x0B and rejects 0xA0, the reverse
  // of what is expected here.
  EXPECT_FALSE(IsWhitespaceChar(0x0B));
  EXPECT_TRUE(IsWhitespaceChar(0xA0));
  EXPECT_TRUE(IsNumberPunctuation(u'"'));
  EXPECT_FALSE(IsNumberPunctuation(u'+'));
}

// Order 1 reads the day first and order 0 the month first. The length is passed separately.
int Parse(const std::u16string& text, int order) { return ParseDate(static_cast<int>(text.size()), text.data(), order); }

// The result is a day serial, or -1 for text that is no date. Years run from 1900 to 2099, the
// separator is a slash, and "00" means 2000, so 1/1/00 directly follows 31/12/1999. Trailing
// spaces are ignored, but spaces alone are refused.
TEST(EngineNumbers, DatesAndTheirLimits) {
  EXPECT_EQ(Parse(u"31/12/1999", 1), 36525);
  EXPECT_EQ(Parse(u"1/1/00", 1), 36526);
  // 31 days of January plus 29 give 60, a day the real calendar of 1900 lacks.
  EXPECT_EQ(Parse(u"29/2/1900", 1), 60);
  EXPECT_EQ(Parse(u"29/2/2001", 1), -1);
  EXPECT_EQ(Parse(u"31/4/2010", 1), -1);
  EXPECT_EQ(Parse(u"1/1/1899", 1), -1);
  EXPECT_EQ(Parse(u"1/1/2100", 1), -1);
  EXPECT_EQ(Parse(u"1-1-2000", 1), -1);
  EXPECT_EQ(Parse(u"12/31/1999", 0), 36525);
  EXPECT_EQ(Parse(u"12/31/1999   ", 0), 36525);
  EXPECT_EQ(Parse(u"      ", 0), -1);
  EXPECT_EQ(Parse(u"1/1/1", 1), -1);
  EXPECT_EQ(ParseDate(0, nullptr, 1), -1);
}

// Every tenth day from 1900 to 2099 in both orders against Python's calendar:
// the 1900 system counts 1 January 1900 as 1 and has a 29 February 1900.
TEST(EngineNumbers, DatesAgainstPython) {
  // From 1 March 1900 the script adds one to the day count: that date is 60 days after 31 December
  // 1899 and gets 61, which leaves 60 for the extra leap day. The day-first column has no padding
  // and full years, the month-first column is padded.
  const std::string script =
      "import datetime\n"
      "d=datetime.date(1900,1,1)\n"
      "while d.year<2100:\n"
      "  s=(d-datetime.date(1899,12,31)).days+(1 if d>=datetime.date(1900,3,1) else 0)\n"
      "  y='%02d'%(d.year%100) if d.year>=2000 else str(d.year)\n"
      "  print('%d/%d/%d %02d/%02d/%s %d'%(d.day,d.month,d.year,d.month,d.day,y,s))\n"
      "  d+=datetime.timedelta(days=10)\n";
  const std::string dir = MakeScratchDir("dates");
  {
    // The inner scope closes the stream, so the script is completely written before Python opens
    // it.
    std::ofstream out(dir + "/dates.py");
    out << script;
  }
  int status = -1;
  const std::string lines = RunCommand("python3 '" + dir + "/dates.py'", &status);
  // Stops the test if Python is missing or fails, instead of comparing partial output.
  ASSERT_EQ(status, 0);
  std::istringstream in(lines);
  std::string dmy, mdy;
  int serial, checked = 0;
  while (in >> dmy >> mdy >> serial) {
    const std::u16string a(dmy.begin(), dmy.end()), b(mdy.begin(), mdy.end());
    EXPECT_EQ(Parse(a, 1), serial) << dmy;
    // Month first, with two-digit years from 2000 on.
    EXPECT_EQ(Parse(b, 0), serial) << mdy;
    ++checked;
  }
  // The range holds 73049 days, so steps of ten give 7305 dates. The bound keeps the test from
  // passing when the loop reads little or nothing.
  EXPECT_GT(checked, 7000);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
