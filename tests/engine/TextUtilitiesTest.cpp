/*
 * Checks the engine's free helper functions for text, streams, file names, dates, font names and
 * plane geometry by calling them with literal input and comparing the result. Most tests are
 * self-contained lists of input and expected output, so a changed expectation means a changed
 * contract for the callers of that helper. Where a function reports bad arguments by throwing,
 * ThrownCode turns the exception into its code string. A few tests step outside the process: one
 * runs xmllint on files it writes, and another creates and removes a scratch file. Two others
 * compare a function with itself, called in two equivalent ways, over a grid of inputs.
 */
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include "common/StringConversions.h"
#include "engine/FontNameUtilities.h"
#include "engine/Geometry.h"
#include "engine/TextUtilities.h"
#include "engine/tokens/BitmapToken.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

TEST(EngineTextUtilities, TokenTextSize) {
  TextToken text(true, 0, 0, 0, 0);
  TokenTestSupport::SetTokenText(text, u"abc");
  // Made on the heap, as the tokenizer's are: a bitmap the compiler sees
  // whole on the stack makes it warn about the text cast on the path that
  // the kind check rules out.
  const std::unique_ptr<Token> bitmap(BitmapToken(RectAlt(0, 0, 5, 5).ToRect(), false, KOB::RightAnglesDegs(), 1,
                                                  nullptr, 0, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, -1)
                                          .Clone());
  TextToken empty(true, 0, 0, 0, 0);
  EXPECT_EQ(GetTokenTextSize<Token>(&text), 3u);
  EXPECT_EQ(GetTokenTextSize<Token>(bitmap.get()), 0u);
  EXPECT_EQ(GetTokenTextSize<Token>(&empty), 0u);
  // A null token is an error, unlike a bitmap or a token without text, which both count as size 0.
  EXPECT_EQ(ThrownCode([] { GetTokenTextSize<Token>(nullptr); }), "WRT::wrongParam");
}

TEST(EngineTextUtilities, EscapeXML) {
  // Escaping does not look for entities that are already there, so text must pass through it once:
  // a second pass would turn "&amp;" into "&amp;amp;".
  EXPECT_EQ(EscapeXML(std::string("a&amp;b")), "a&amp;amp;b");
  EXPECT_EQ(EscapeXML(std::string("<'\">")), "&lt;&apos;&quot;&gt;");
  EXPECT_EQ(EscapeXML(std::wstring(L"<'\">&")), L"&lt;&apos;&quot;&gt;&amp;");
  // Control characters below 0x20 are dropped, save tab, line feed and carriage return, which XML
  // 1.0 allows.
  EXPECT_EQ(EscapeXML(std::string("a\x01\tb\nc\rd\x1f")), "a\tb\nc\rd");
  EXPECT_EQ(EscapeXML(std::wstring(L"x\x0by\xfffe\xffffz\xe9")), L"xyz\xe9");
  // The narrow overload works on UTF-8: the three-byte forms of U+FFFE and U+FFFF go as a whole,
  // while the two bytes of U+00E9 stay. The wide overload above drops the same two code points as
  // single units.
  EXPECT_EQ(EscapeXML(std::string("\xEF\xBF\xBE\xEF\xBF\xBF\xC3\xA9")), "\xC3\xA9");
}

TEST(EngineTextUtilities, EscapedControlsPassXmllint) {
  std::string text;
  // Starts at 1, so the text holds each control character except NUL.
  for (int c = 1; c < 0x20; ++c)
    text += static_cast<char>(c);
  text += "<&>'\" \xC3\xA9 \xEF\xBF\xBF end";
  const std::string dir = MakeScratchDir("xml");
  const std::string path = dir + "/escaped.xml";
  {
    std::ofstream out(path, std::ios::binary);
    // The text goes into an attribute as well as an element, so the quotes have to be escaped too;
    // an unescaped double quote would end the attribute early.
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<r a=\"" << EscapeXML(text) << "\">" << EscapeXML(text)
        << "</r>\n";
  }
  // Starts as a failure value, so the check for 0 can pass only if RunCommand stored the exit
  // status. There is no skip here: the test needs xmllint installed.
  int status = -1;
  const std::string report = RunCommand("xmllint --noout '" + path + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << report;
  // Unescaped, the same text is refused: the check is not vacuous.
  const std::string raw = dir + "/raw.xml";
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before xmllint reads it.
  std::ofstream(raw, std::ios::binary) << "<r>" << text << "</r>\n";
  RunCommand("xmllint --noout '" + raw + "' 2>&1", &status);
  EXPECT_NE(status, 0);
}

TEST(EngineTextUtilities, CaseAndSearch) {
  EXPECT_EQ(ToLowerAscii(L"AbC\xc9"), L"abc\xc9");
  EXPECT_TRUE(EqualsIgnoreCase(L"Brush Script MT", L"BRUSH script mt"));
  // EqualsIgnoreCase keeps U+00E9 and U+00C9 apart, although FoldCase below maps the one to the
  // other. The two are not interchangeable for accented letters.
  EXPECT_FALSE(EqualsIgnoreCase(L"\xe9", L"\xc9"));
  // Folding goes to upper case, also for Greek: U+03B1 becomes U+0391.
  EXPECT_EQ(FoldCase(L'\xe9'), L'\xc9');
  EXPECT_EQ(FoldCase(L'\x3b1'), L'\x391');
  EXPECT_EQ(FoldCase(L'1'), L'1');
  // The last argument is where the search starts, but the result counts from the start of the
  // text: the "c" at 2 is passed over and the one at 5 is returned.
  EXPECT_EQ(FindText(L"abcabc", L"c", 3), 5);
  EXPECT_EQ(FindText(L"abc", L"x", 0), -1);
  // "www." first, then "http:", then "https:": the first form found at all.
  EXPECT_EQ(FindUrlStart(L"see http://a.b and www.c.d", 0), 19);
  EXPECT_EQ(FindUrlStart(L"abc www.x.y https://z", 0), 4);
  // "http:" at 10 wins over the earlier "https:" at 0, since the order of the forms decides, not
  // the position. "https:" does not itself match "http:", as its fifth character is an s.
  EXPECT_EQ(FindUrlStart(L"https://z http://y", 0), 10);
  EXPECT_EQ(FindUrlStart(L"https://z", 0), 0);
  EXPECT_EQ(FindUrlStart(L"www.a http://b www.c", 6), 15);
  EXPECT_EQ(FindUrlStart(L"none", 0), -1);
  EXPECT_EQ(FindChar(u"abca", u'a', 1), 3u);
  // A start equal to the length is allowed and finds nothing. The result is unsigned, so "not
  // found" is the largest size_t and must not be tested with "< 0".
  EXPECT_EQ(FindChar(u"abc", u'a', 3), static_cast<size_t>(-1));
  EXPECT_EQ(FindChar(u"abc", u'x', 0), static_cast<size_t>(-1));
}

TEST(EngineTextUtilities, RomanNumeralsAndRightToLeft) {
  EXPECT_EQ(GetRomanNumeralValue(L"IX"), 9);
  EXPECT_EQ(GetRomanNumeralValue(L"viii"), 8);
  EXPECT_EQ(GetRomanNumeralValue(L"Iv"), -1);
  // "xi" is a proper numeral for 11, yet it gets -1, the same answer as the mixed-case "Iv".
  EXPECT_EQ(GetRomanNumeralValue(L"xi"), -1);
  std::u16string plain = u"abc 123";
  ReorderRightToLeftText(plain);
  EXPECT_EQ(plain, u"abc 123");
  // Hebrew alef, bet, gimel and dalet, he, vav.
  std::u16string hebrew = u"\u05d0\u05d1\u05d2 123 \u05d3\u05d4\u05d5";
  ReorderRightToLeftText(hebrew);
  // The whole text is turned round, but a run of digits keeps its own order: 123 does not become
  // 321.
  EXPECT_EQ(hebrew, u"\u05d5\u05d4\u05d3 123 \u05d2\u05d1\u05d0");
  std::u16string colon = u"\u05d0\u05d1 12:";
  ReorderRightToLeftText(colon);
  // Not a plain reversal, which would put the space between the digits and the letters. Here the
  // space comes first, then the colon, then 12 in its own order.
  EXPECT_EQ(colon, u" :12\u05d1\u05d0");
  std::u16string one = u"\u05d0";
  ReorderRightToLeftText(one);
  EXPECT_EQ(one, u"\u05d0");
}

TEST(EngineTextUtilities, PageNumbers) {
  // The expected value is an offset into the text, not the page number: "Page: 3 of 10" gives 6,
  // where the 3 stands. In "Page 5" the two merely coincide. A dashed number such as "- 12 -"
  // gives 0, the start of the whole form, and -1 means no page number.
  const std::pair<const char16_t*, int> cases[] = {
      {u"- 12 -", 0},    {u"3/10", 0},         {u"3 / 1 0", 0},       {u"Page 5", 5},    {u"Page 5 of", 5},
      {u"17", 0},        {u"Page 3 of 10", 5}, {u"Page: 3 of 10", 6}, {u"Contents", -1}, {u"-1.5-", -1},
      {u"", -1},         {u"- x -", -1},       {u"a/b", -1},          {u" ", -1},        {u"12 of", 0},
      {u"Page 12  ", 5}, {u"of", -1}};
  for (const auto& c : cases)
    EXPECT_EQ(FindPageNumberInText(c.first), c.second) << KOB::WStrToU8Sys(KOB::U16ToWStr(c.first));
  // The results are 0 for equal texts, 1 for texts that differ as their page numbers do, and -1
  // for unrelated ones.
  EXPECT_EQ(CompareHeaderFooterText(u"Page 3 of 10", u"Page 4 of 10", 3, 4), 1);
  EXPECT_EQ(CompareHeaderFooterText(u"- 9 -", u"- 10 -", 9, 10), 1);
  EXPECT_EQ(CompareHeaderFooterText(u"same", u"same", 1, 2), 0);
  // Roman numerals must differ by as much as the pages: iv - ii is 2, which fits pages 1 and 3 but
  // not pages 1 and 2 in the next line.
  EXPECT_EQ(CompareHeaderFooterText(u"ii", u"iv", 1, 3), 1);
  EXPECT_EQ(CompareHeaderFooterText(u"ii", u"iv", 1, 2), -1);
  // With -1 as a page the distance is not held against the texts: 2 - (-1) is 3, not 2, and the
  // result is still 1.
  EXPECT_EQ(CompareHeaderFooterText(u"ii", u"iv", -1, 2), 1);
  EXPECT_EQ(CompareHeaderFooterText(u"Header", u"Footer", 1, 2), -1);
  // Four letters are the longest numeral; a longer text, or a lone
  // surrogate, is none.
  EXPECT_EQ(CompareHeaderFooterText(u"viii", u"ix", 8, 9), 1);
  // Each numeral must be of one case in itself, but the two texts may differ in case.
  EXPECT_EQ(CompareHeaderFooterText(u"VIII", u"x", 8, 10), 1);
  EXPECT_EQ(CompareHeaderFooterText(u"viiii", u"x", 9, 10), -1);
  EXPECT_EQ(CompareHeaderFooterText(u"ii", u"\xD800", 2, 3), -1);
  // Only whole numerals of one case count: other letters, mixed case, an
  // empty side or letters that make no numeral are none.
  EXPECT_EQ(CompareHeaderFooterText(u"IX", u"X", 9, 10), 1);
  EXPECT_EQ(CompareHeaderFooterText(u"iii", u"Ab", 3, 4), -1);
  EXPECT_EQ(CompareHeaderFooterText(u"Iv", u"v", 4, 5), -1);
  EXPECT_EQ(CompareHeaderFooterText(u"vv", u"x", 9, 10), -1);
  EXPECT_EQ(CompareHeaderFooterText(u"i", u"", 1, 2), -1);
}

// With the page number of the first text read beforehand, every pair
// compares as it does without.
TEST(EngineTextUtilities, HeaderFooterTextsWithTheirPageNumberRead) {
  const char16_t* texts[] = {u"Page 3 of 10", u"Page 4 of 10", u"- 9 -", u"- 10 -", u"same", u"ii", u"iv", u"VIII",
                             u"x",            u"Header",       u"3/10",  u"4/10",   u"17",   u"18", u"",   u"Page 5",
                             u"Page 12  ",    u"Report 2026"};
  // Runs 18 x 18 texts with 4 page pairs. The fifth argument is the value FindPageNumberInText
  // gives for the first text, including -1 when it has none, so a caller comparing one text with
  // many can compute it once.
  for (const char16_t* a : texts)
    for (const char16_t* b : texts)
      for (const std::pair<int, int>& pages : {std::pair<int, int>{3, 4}, {1, 3}, {-1, 2}, {9, 10}})
        EXPECT_EQ(CompareHeaderFooterText(a, b, pages.first, pages.second, FindPageNumberInText(a)),
                  CompareHeaderFooterText(a, b, pages.first, pages.second))
            << KOB::WStrToU8Sys(KOB::U16ToWStr(a)) << " / " << KOB::WStrToU8Sys(KOB::U16ToWStr(b));
}

TEST(EngineTextUtilities, NumberedFileNames) {
  // The number is padded with zeros to the digits of the total: 120 has three, so 7 becomes 007. A
  // total of 1 drops both separator and number, as the next line shows.
  EXPECT_EQ(GenerateNumberedFileName(L"doc", L"_", 7, 120, L".png"), L"doc_007.png");
  EXPECT_EQ(GenerateNumberedFileName(L"doc", L"_", 1, 1, L".png"), L"doc.png");
  EXPECT_EQ(GenerateNumberedFileName(L"d", L"-", 3, 9, L""), L"d-3");
  EXPECT_EQ(GenerateNumberedFileName(L"d", L"-", 3, 10, L""), L"d-03");
  // The number must lie between 1 and the total, and the base name must not be empty. An empty
  // extension is fine.
  EXPECT_EQ(ThrownCode([] { GenerateNumberedFileName(L"d", L"-", 0, 10, L""); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([] { GenerateNumberedFileName(L"d", L"-", 11, 10, L""); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([] { GenerateNumberedFileName(L"", L"-", 1, 10, L""); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([] { GenerateNumberedFileName(L"d", L"-", 1, 0, L""); }), "WRT::wrongParam");
}

TEST(EngineTextUtilities, Streams) {
  std::stringstream s;
  EXPECT_FALSE(HasStreamOutput(s));
  s << "hello world";
  EXPECT_TRUE(HasStreamOutput(s));
  EXPECT_EQ(ReadStreamText(s, 6, 5), "world");
  // A negative offset counts back from the end: -5 of 11 characters starts at "world". The length
  // is cut to what is left, so 100 reads just those five.
  EXPECT_EQ(ReadStreamText(s, -5, 100), "world");
  EXPECT_EQ(ReadStreamText(s, 0, 0), "");
  EXPECT_TRUE(StreamEndsWith(s, "world"));
  EXPECT_FALSE(StreamEndsWith(s, "hello"));
  // When the tail does not match, the stream is left as it was and the result is false.
  EXPECT_FALSE(ReplaceStreamTail(s, "xyz", "abc"));
  EXPECT_EQ(s.str(), "hello world");
  EXPECT_TRUE(ReplaceStreamTail(s, "world", "there"));
  EXPECT_EQ(s.str(), "hello there");
  // Counted back from the end, also after a step back; before the start
  // nothing is read, and the put position stays.
  SeekBack(s, 3);
  EXPECT_EQ(ReadStreamText(s, -5, 5), "there");
  EXPECT_EQ(ReadStreamText(s, -100, 2), "");
  s << "J";
  // The put position was set 3 before the end, at index 8, and the two reads in between did not
  // move it. Writing there overwrites the "e" rather than inserting.
  EXPECT_EQ(s.str(), "hello thJre");
  // A step back beyond the start stops at the start instead of putting the stream into a failed
  // state, so the next write lands on index 0.
  SeekBack(s, 100);
  s << "J";
  EXPECT_EQ(s.str(), "Jello thJre");
  std::ostringstream o;
  o << std::hex << 255 << std::scientific;
  // Taking the text also empties the stream and resets its number format. Afterwards 255 prints in
  // decimal, and 1.5 prints in fixed notation with six digits; a newly made stream would print
  // "1.5".
  EXPECT_EQ(TakeStreamText(o), "ff");
  o << 255 << ' ' << 1.5;
  EXPECT_EQ(o.str(), "255 1.500000");
}

TEST(EngineTextUtilities, DatesTimesAndRemoval) {
  tm t = {};
  // tm counts years from 1900 and months from 0, so 124 and 2 stand for 2024 and March.
  t.tm_year = 124;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 7;
  t.tm_min = 4;
  t.tm_sec = 9;
  EXPECT_EQ(FormatDate(t), "2024-03-05");
  EXPECT_EQ(FormatTime(t), "07:04:09");
  tm now = {};
  TimeLocal(now);
  EXPECT_GE(now.tm_year, 124);
  const std::string dir = MakeScratchDir("remove");
  std::ofstream(dir + "/a") << "a";
  std::vector<std::wstring> files = {KOB::U8ToWStr(KOB::U8String(reinterpret_cast<const unsigned char*>(dir.c_str()))) +
                                         L"/a",
                                     L"/nonexistent/file", L"/proc/version"};
  // The list is emptied even though two of its paths cannot be removed, and those failures raise
  // nothing. A caller cannot learn from the list which files remain.
  RemoveFiles(files);
  EXPECT_TRUE(files.empty());
  EXPECT_FALSE(Exists(dir + "/a"));
}

TEST(EngineFontNames, StyleWords) {
  std::list<std::string> words;
  GetStyleWords(words);
  // The order is part of the check: "Extra Bold" comes before "Bold", which it contains.
  EXPECT_EQ(words, (std::list<std::string>{"Regular", "Italic", "Inclined", "Oblique", "Extra Bold", "Bold"}));
  // Each row holds a font name, the styles to take off and the expected rest. The styles must
  // match the end of the name as a whole: "Bold Italic" takes nothing from "Times Regular".
  const std::tuple<const char*, const char*, const char*> strip[] = {{"Arial Bold Italic", "Bold Italic", "Arial"},
                                                                     {"Arial Bold Italic", "Italic", "Arial Bold"},
                                                                     {"Times Regular", "Bold Italic", "Times Regular"},
                                                                     {"Arial", "Bold", "Arial"},
                                                                     {"Arial Bold", "", "Arial Bold"}};
  for (const auto& c : strip)
    EXPECT_EQ(GetFontNameWithoutStyles(std::get<0>(c), std::get<1>(c)), std::get<2>(c));
  EXPECT_TRUE(FontStylesMatch("Arial Bold Italic", "Italic"));
  EXPECT_FALSE(FontStylesMatch("Arial Bold", "Italic"));
  EXPECT_FALSE(FontStylesMatch("Arial", ""));
  // "Condensed" is not one of the words listed by GetStyleWords, and asking for it does not
  // prevent a match. "Extra Bold", below, counts as a style of its own and does not match "Bold".
  EXPECT_TRUE(FontStylesMatch("Arial", "Condensed"));
  EXPECT_FALSE(FontStylesMatch("Arial Extra Bold", "Bold"));
  std::list<std::string> found;
  // The search finds a style word inside a longer one, here "Bold" in "Boldface".
  FindStyleWords("Arial Boldface", found);
  EXPECT_EQ(found, std::list<std::string>{"Bold"});
  found.clear();
  // Just the last style word is reported; the "Italic" before it is not. A name that consists of
  // the style word alone, as below, gives nothing.
  FindTrailingStyleWords("Arial Italic Bold", found);
  EXPECT_EQ(found, std::list<std::string>{"Bold"});
  found.clear();
  FindTrailingStyleWords("Bold", found);
  EXPECT_TRUE(found.empty());
}

TEST(EngineGeometry, Tests) {
  EXPECT_TRUE(IsInRange(5, 9, 1));
  EXPECT_TRUE(IsInRange(0.5, 0.5, 0.5));
  EXPECT_FALSE(IsInRange(10, 9, 1));
  // The overlap is measured against the first interval: 5 shared units of 10 give 0.5, where the
  // second interval's length of 15 would give a third. A first interval of no length gives 0
  // instead of a division by zero.
  EXPECT_DOUBLE_EQ(GetOverlapRatio(0, 10, 5, 20), 0.5);
  EXPECT_DOUBLE_EQ(GetOverlapRatio(0, 10, -5, 20), 1);
  EXPECT_DOUBLE_EQ(GetOverlapRatio(0, 10, 2, 4), 0.2);
  EXPECT_DOUBLE_EQ(GetOverlapRatio(0, 10, 10, 20), 0);
  EXPECT_DOUBLE_EQ(GetOverlapRatio(0, 0, 0, 5), 0);
  const PointD square[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // The answer is a code, not a truth value: 0 is outside, 1 inside, 2 on a side, and 10 plus the
  // index for a corner, so (1, 1), corner 2, gives 12. Testing for nonzero therefore counts the
  // border as well.
  const std::pair<PointD, int> inPolygon[] = {
      {{0.5, 0.5}, 1}, {{2, 2}, 0}, {{0.5, 0}, 2}, {{1, 1}, 12}, {{0, 0}, 10}};
  for (const auto& c : inPolygon)
    EXPECT_EQ(IsPointInPolygon(0.01, c.first, square, 4, true), c.second) << c.first.x << "," << c.first.y;
  EXPECT_EQ(IsPointInPolygon(0.01, {0.5, 0.5}, square, 4, false), 1);
  EXPECT_EQ(IsPointInPolygon(0.01, {0.5, 0.5}, square, 0, true), 0);
  EXPECT_TRUE(RectsIntersect(0, 0, 10, 10, 10, 0, 20, 10));
  EXPECT_FALSE(RectsIntersect(0, 0, 10, 10, 11, 0, 20, 10));
  EXPECT_TRUE(IsPointInRect(5, 5, 0, 0, 5, 5));
  EXPECT_DOUBLE_EQ(ScaleByRatio(3, 4, 100), 75);
  // A ratio above 1 is capped, so 5 of 4 still gives the full 100.
  EXPECT_DOUBLE_EQ(ScaleByRatio(5, 4, 100), 100);
  EXPECT_DOUBLE_EQ(ScaleByRatio(0, 4, 100), 0);
  EXPECT_TRUE(IsPointNearSegment(0.1, {5, 0.05}, {0, 0}, {10, 0}));
  EXPECT_FALSE(IsPointNearSegment(0.1, {5, 1}, {0, 0}, {10, 0}));
  // The point is the segment's own end, but the segment is 0.01 long, shorter than the tolerance
  // of 0.1, and such a segment is near nothing.
  EXPECT_FALSE(IsPointNearSegment(0.1, {0, 0}, {0, 0}, {0.01, 0}));
  EXPECT_EQ(GetNumOfColorComponents(sRGB), 3);
  EXPECT_EQ(GetNumOfColorComponents(gsGamma_2_2), 1);
  EXPECT_EQ(ThrownCode([] { GetNumOfColorComponents(static_cast<ColorModelSpace>(5)); }), "WRT::inconsistency");
}

// Upright rectangles, points on, near and well inside their sides: a
// repeated first corner changes nothing in the angle sum.
TEST(EngineGeometry, UprightRectanglesAnswerAsTheAngleSum) {
  struct Box {
    PointD corners[4];
    double tolerance;
  };
  // The rectangles differ in winding, starting corner and size. The last three are awkward: one is
  // narrower than twice its tolerance, one is a single point, and one has no height.
  const Box boxes[] = {
      {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 0.01},
      {{{-1e7, 1e7}, {1e7, 1e7}, {1e7, -1e7}, {-1e7, -1e7}}, 0.01},
      {{{-1e7, 1e7}, {1e7, 1e7}, {1e7, -1e7}, {-1e7, -1e7}}, 1e-6},
      {{{5, 5}, {5, 1}, {2, 1}, {2, 5}}, 0.5},
      {{{0, 0}, {0.015, 0}, {0.015, 3}, {0, 3}}, 0.01},
      {{{3, 3}, {3, 3}, {3, 3}, {3, 3}}, 0.01},
      {{{0, 0}, {4, 0}, {4, 0}, {0, 0}}, 0.01},
  };
  // The steps lie just either side of the tolerances, such as 0.009 and 0.011 around 0.01, and in
  // both directions from a corner.
  const double steps[] = {-1, -0.5, -0.011, -0.009, -1e-7, 0, 1e-7, 0.005, 0.009, 0.011, 0.3, 0.5, 1, 1.5};
  int inside = 0;
  for (const Box& box : boxes) {
    // The same outline with its first corner repeated. Its five points give the reference answer
    // for the four-corner call.
    const PointD walked[5] = {box.corners[0], box.corners[1], box.corners[2], box.corners[3], box.corners[0]};
    const double size =
        std::fabs(box.corners[2].x - box.corners[0].x) + std::fabs(box.corners[2].y - box.corners[0].y);
    // For the large boxes size is 4e7 and scale 1e7, so a scaled step of 1 reaches the middle
    // while the unscaled steps stay close to the sides. For small boxes scale is 1 and each place
    // is simply tried twice.
    const double scale = size > 100 ? size / 4 : 1;
    std::vector<double> xs, ys;
    for (int i = 0; i < 4; ++i)
      for (double d : steps) {
        xs.push_back(box.corners[i].x + d * scale);
        xs.push_back(box.corners[i].x + d);
        ys.push_back(box.corners[i].y + d * scale);
        ys.push_back(box.corners[i].y + d);
      }
    for (double x : xs)
      for (double y : ys) {
        const int answer = IsPointInPolygon(box.tolerance, {x, y}, box.corners, 4, true);
        EXPECT_EQ(answer, IsPointInPolygon(box.tolerance, {x, y}, walked, 5, true))
            << x << "," << y << " in " << box.corners[0].x << "," << box.corners[0].y << " " << box.corners[2].x << ","
            << box.corners[2].y;
        inside += answer == 1;
      }
  }
  // Guards against a grid that misses the insides, where both calls would agree on 0 throughout.
  EXPECT_GT(inside, 100);
}

// A place that is not finite, or a polygon with a corner that is not a
// number, comes from a page that says so: no polygon holds such a point,
// whichever way the walk goes.
TEST(EngineGeometry, PlacesThatAreNotFiniteAreInNoPolygon) {
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  const PointD square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const PointD slanted[] = {{0, 0}, {10, 2}, {8, 12}, {-2, 9}};
  const PointD withNaN[] = {{0, 0}, {10, 0}, {nan, 10}, {0, 10}};
  // Squaring these coordinates would overflow a double, yet finite points inside must still be
  // found.
  const PointD huge[] = {{-1e300, -1e300}, {1e300, -1e300}, {1e300, 1e300}, {-1e300, 1e300}};
  // The finite points expected to give 1 are the counterpart to the rest: an implementation that
  // always answers 0 would fail on them.
  const struct {
    PointD point;
    const PointD* polygon;
    int count;
    bool closed;
    int expected;
  } cases[] = {
      {{nan, 5}, square, 4, true, 0}, {{5, nan}, square, 4, true, 0},   {{nan, nan}, slanted, 4, true, 0},
      {{inf, 5}, square, 4, true, 0}, {{5, -inf}, slanted, 4, true, 0}, {{-inf, inf}, slanted, 4, false, 0},
      {{5, 5}, withNaN, 4, true, 0},  {{5, 5}, withNaN, 4, false, 0},   {{nan, 5}, withNaN, 4, true, 0},
      {{5, 5}, huge, 4, true, 1},     {{1e299, 0}, huge, 4, false, 1},  {{inf, 0}, huge, 4, true, 0},
      {{5, 5}, square, 4, true, 1},   {{4, 5}, slanted, 4, true, 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(IsPointInPolygon(0.01, c.point, c.polygon, c.count, c.closed), c.expected)
        << c.point.x << "," << c.point.y << " in " << c.polygon[2].x << "," << c.polygon[2].y;
}

// Truncation toward zero, clamped to the 32-bit range, at and around both
// ends of the range, where the cast alone would be undefined.
TEST(EngineGeometry, TruncToInt32AtTheEndsOfTheRange) {
  const double inf = std::numeric_limits<double>::infinity();
  // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int literal.
  // 2147483647.5 lies above the largest int32_t but still truncates to it, whereas 2147483648.0
  // needs the clamp. Not-a-number has no nearest end and gives 0.
  const struct {
    double v;
    int32_t expected;
  } cases[] = {
      {0.0, 0},
      {-0.0, 0},
      {0.99, 0},
      {-0.99, 0},
      {12.7, 12},
      {-12.7, -12},
      {2147483646.99, 2147483646},
      {2147483647.0, 2147483647},
      {2147483647.5, 2147483647},
      {2147483648.0, 2147483647},
      {1e300, 2147483647},
      {inf, 2147483647},
      {-2147483647.99, -2147483647},
      {-2147483648.0, -2147483647 - 1},
      {-2147483648.5, -2147483647 - 1},
      {-2147483649.0, -2147483647 - 1},
      {-1e300, -2147483647 - 1},
      {-inf, -2147483647 - 1},
      {std::nan(""), 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TruncToInt32(c.v), c.expected) << c.v;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
