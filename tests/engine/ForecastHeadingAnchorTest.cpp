// The calculator's token tests over two bands: headings over two columns,
// paired column runs, recurring tokens, column anchors, lined-up number
// columns and free boundaries.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/forecast/FullForecastPageBandsDetail.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace HeadingAnchorTest {

using namespace TokenTestSupport;

// A token of 5 pt a character on line `line` (line y 20 x line).
TextToken* At(const std::u16string& text, float x, int line) {
  TextToken* t = MakeText(text, x, 5, 20.0f * line, 8);
  t->row = line;
  t->lineY = 20 * line;
  return t;
}

struct Calc {
  std::unique_ptr<Tokenizer> tz;
  Options options;
  std::unique_ptr<ForecastStructCalc> calc;
  explicit Calc(const std::vector<Token*>& chain = {}) {
    tz = SequentialOf(chain);
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    calc.reset(new ForecastStructCalc(tz.get(), options));
  }
};

// Two columns, 100..140 pt and 160..200 pt, below a heading on line 1.
std::vector<Token*> HeadingOver(const std::u16string& heading, float x, int lines, int firstBody = 2) {
  std::vector<Token*> out{At(heading, x, 1)};
  for (int i = 0; i < lines; ++i) {
    out.push_back(At(u"ab", 100, firstBody + i));
    out.push_back(At(u"cd", 170, firstBody + i));
  }
  return out;
}

TEST(ForecastHeadingTests, TwoColumnHeading) {
  const std::vector<int32_t> L{1000, 1600}, R{1400, 2000};
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    bool heading;
  };
  std::vector<Case> cases;
  // "Heading" 110..145 pt: its middle (1275) lies between the left text's
  // end (1100) and the right text's start (1700).
  cases.push_back({"centred over two columns of two lines", HeadingOver(u"Heading", 110, 2), true});
  cases.push_back({"one line under it is not enough", HeadingOver(u"Heading", 110, 1), false});
  cases.push_back({"lines more than ten below are not looked at", HeadingOver(u"Heading", 110, 2, 12), false});
  {
    // A stray token whose middle is in the left column but that does not
    // start inside it: with two tokens in the group the counts must match.
    std::vector<Token*> t = HeadingOver(u"Heading", 110, 2);
    t.push_back(At(u"abcd", 95, 3));
    cases.push_back({"two in a group need matching middle counts", t, false});
    std::vector<Token*> u = HeadingOver(u"Heading", 110, 3);
    u.push_back(At(u"abcd", 95, 4));
    cases.push_back({"three in a group allow one stray middle", u, true});
  }
  cases.push_back({"not over a pair of columns", HeadingOver(u"Heading", 50, 2), false});
  for (Case& c : cases) {
    Calc p(c.tokens);
    EXPECT_EQ(p.calc->IsTwoColumnHeading(p.tz->sequentialTokens, L, R, 0, 1000), c.heading) << c.name;
    EXPECT_EQ(p.calc->IsTwoColumnHeading(p.tz->sequentialTokens, L, R, 0, 20), false) << c.name << " (band)";
  }
  Calc empty;
  EXPECT_FALSE(empty.calc->IsTwoColumnHeading(nullptr, L, R, 0, 100));
}

TEST(ForecastHeadingTests, WideHeading) {
  // Left text 100..155 pt ends at 1550, right text starts at 1750: a
  // heading whose middle lies left of the gap counts only when it is wider
  // than 80 % of the two columns (800).
  const std::vector<int32_t> L{1000, 1700}, R{1600, 2000};
  for (const auto& c : {std::make_pair(18, true), std::make_pair(15, false)}) {
    std::vector<Token*> t{At(std::u16string(static_cast<size_t>(c.first), u'x'), 100, 1)};
    for (int line : {2, 3}) {
      t.push_back(At(std::u16string(11, u'a'), 100, line));
      t.push_back(At(u"cd", 175, line));
    }
    Calc p(t);
    EXPECT_EQ(p.calc->IsTwoColumnHeading(p.tz->sequentialTokens, L, R, 0, 1000), c.second) << c.first;
  }
}

TEST(ForecastHeadingTests, RepeatedHeading) {
  const std::vector<int32_t> L{1000, 1600}, R{1400, 2000};
  struct Case {
    const char* name;
    std::u16string text;
    float x;
    int top;
    bool repeated;
  };
  const Case cases[] = {
      {"the same heading further down", u"Heading", 110, 5, true},
      {"another text", u"Other", 110, 5, false},
      {"moved by 3 pt", u"Heading", 113, 5, false},
      {"the repeat lies above the band", u"Heading", 110, 200, false},
  };
  for (const Case& c : cases) {
    std::vector<Token*> t = HeadingOver(u"Heading", 110, 2);
    t.push_back(At(c.text, c.x, 10));
    t.push_back(At(u"ab", 100, 11));
    t.push_back(At(u"cd", 170, 11));
    t.push_back(At(u"ab", 100, 12));
    t.push_back(At(u"cd", 170, 12));
    Calc p(t);
    EXPECT_EQ(p.calc->IsRepeatedTwoColumnHeading(p.tz->sequentialTokens, L, R, c.top, 1000), c.repeated) << c.name;
  }
}

TEST(ForecastHeadingTests, PairedColumnRun) {
  const std::vector<int32_t> L{1000, 1600}, R{1400, 2000};
  auto pairs = [](int n, int gapLine) {
    std::vector<Token*> t;
    for (int line = 1; line <= n; ++line) {
      if (line != gapLine)
        t.push_back(At(u"ab", 100, line));
      t.push_back(At(u"cd", 170, line));
    }
    return t;
  };
  struct Case {
    const char* name;
    int lines, gapLine, hi, lo;
    bool run;
  };
  const Case cases[] = {
      {"five pairs", 5, 0, 100000, 0, true},
      {"four pairs", 4, 0, 100000, 0, false},
      {"a line without the left token ends the run", 7, 4, 100000, 0, false},
      {"the start must lie below hi", 6, 0, 1020, 0, false},
      {"the start must lie above lo", 6, 0, 100000, 1020, false},
      {"lines past the window are not needed", 14, 0, 100000, 0, true},
  };
  for (const Case& c : cases) {
    Calc p(pairs(c.lines, c.gapLine));
    EXPECT_EQ(p.calc->IsPairedColumnRun(p.tz->sequentialTokens, L, R, c.hi, c.lo), c.run) << c.name;
  }
}

TEST(ForecastHeadingTests, SameTokenAndRepeat) {
  struct Case {
    const char* name;
    std::u16string text;
    float x;
    bool same;
  };
  const Case cases[] = {
      {"equal", u"Total", 100, true},         {"0.9 pt apart", u"Total", 100.9f, true},
      {"1 pt apart", u"Total", 101, false},   {"another text", u"Totals", 100, false},
      {"case differs", u"total", 100, false},
  };
  for (const Case& c : cases) {
    TextToken* a = At(u"Total", 100, 1);
    TextToken* b = At(c.text, c.x, 5);
    Calc p({a, b});
    EXPECT_EQ(ForecastStructCalc::IsSameTokenText(a, b), c.same) << c.name;
    EXPECT_EQ(p.calc->FindTokenRepeat(a, 60, 200), c.same) << c.name;
    EXPECT_TRUE(p.calc->FindTokenRepeat(a, 0, 20)) << c.name << ": the token itself";
    EXPECT_FALSE(p.calc->FindTokenRepeat(a, 200, 400)) << c.name;
  }
}

TEST(ForecastHeadingTests, ColumnTokensRecur) {
  // Column 0 100..140 pt; own band lines 1-2, the other band lines 5-6.
  const std::vector<int32_t> L{1000, 1600}, R{1400, 2000};
  auto tokens = [](const std::u16string& second) {
    return std::vector<Token*>{At(u"Cash", 100, 1), At(u"zz", 170, 1),  At(u"Loans", 100, 2),
                               At(u"Cash", 100, 5), At(second, 100, 6), At(u"yy", 170, 6)};
  };
  {
    Calc p(tokens(u"Loans"));
    EXPECT_TRUE(p.calc->ColumnTokensRecur(L, R, 0, 80, 200, 0, 60, nullptr)) << "each recurs as text";
    EXPECT_FALSE(p.calc->ColumnTokensRecur(L, R, 1, 80, 200, 0, 60, nullptr)) << "zz does not recur";
    EXPECT_TRUE(p.calc->ColumnTokensRecur(L, R, 7, 80, 200, 0, 60, nullptr)) << "no such column";
  }
  {
    Calc p(tokens(u"Bonds"));
    EXPECT_FALSE(p.calc->ColumnTokensRecur(L, R, 0, 80, 200, 0, 60, nullptr)) << "Loans does not recur";
    // Inside a table segment the column is what must recur, not the text.
    ColumnData s;
    s.Lefts = {1000};
    s.Rights = {1400};
    s.Aligns = {1};
    s.Flags = {0};
    s.Lows = {1000};
    s.Highs = {1400};
    p.calc->ColSets.push_back(s);
    TableSegment g;
    g.Top = 0;
    g.Bottom = 200;
    g.LineCount = 6;
    g.FirstLineY = 20;
    g.ColSet = 0;
    g.PageNo = static_cast<int>(p.tz->Page->GetNo());
    p.calc->Segments.push_back(g);
    EXPECT_TRUE(p.calc->ColumnTokensRecur(L, R, 0, 80, 200, 0, 60, nullptr));
  }
  Calc empty;
  EXPECT_TRUE(empty.calc->ColumnTokensRecur(L, R, 0, 80, 200, 0, 60, nullptr));
}

TEST(ForecastHeadingTests, ColumnTokensRecurOnALongPage) {
  // 2,000 lines in each band, every text once in each: the lookups read the
  // band by left edge, with the same answers as a walk over the page.
  const std::vector<int32_t> L{1000}, R{3000};
  for (int changed : {-1, 1999}) {
    std::vector<Token*> t;
    for (int band = 0; band < 2; ++band)
      for (int i = 0; i < 2000; ++i) {
        const bool other = band == 1 && i == changed;
        std::u16string text = u"Row";
        for (char ch : std::to_string(i))
          text += static_cast<char16_t>(ch);
        if (other)
          text += u'!';
        TextToken* w = At(text, 100 + static_cast<float>(i % 7) * 0.5f, 1 + band * 2000 + i);
        t.push_back(w);
      }
    Calc p(t);
    EXPECT_EQ(p.calc->ColumnTokensRecur(L, R, 0, 40000, 80000, 0, 40000, nullptr), changed < 0) << changed;
  }
}

TEST(ForecastAnchorTests, ColumnAnchor) {
  const std::vector<int32_t> L{1000, 1600}, R{1400, 2400};
  struct Case {
    const char* name;
    std::vector<Token*> tokens;
    int k, mid, numberRight;
  };
  std::vector<Case> cases;
  cases.push_back({"no tokens in the column", {At(u"ab", 100, 1)}, 1, 2000, -1});
  cases.push_back({"two numbers ending together",
                   {At(u"12.00", 190, 1), At(u"7.50", 195, 2)}, // 1900..2150, 1950..2150
                   1,
                   (2025 + 2050) / 2,
                   2150});
  cases.push_back({"one number gives no number anchor", {At(u"12.00", 190, 1)}, 1, 2025, -1});
  cases.push_back(
      {"right edges two font sizes apart", {At(u"1.00", 195, 1), At(u"2.00", 215, 2)}, 1, (2050 + 2250) / 2, -1});
  cases.push_back({"right edges within two font sizes",
                   {At(u"1.00", 195, 1), At(u"2.00", 210, 2)},
                   1,
                   (2050 + 2200) / 2,
                   (2150 + 2300) / 2});
  cases.push_back({"a token reaching past the next column is not the column's",
                   {At(std::u16string(30, u'x'), 100, 1), At(u"ab", 110, 2)},
                   0,
                   (1100 + 1200) / 2,
                   -1});
  for (Case& c : cases) {
    Calc p(c.tokens);
    int mid = 0, numberRight = 0;
    p.calc->ColumnAnchor(mid, numberRight, L, R, c.k, 0, 1000);
    EXPECT_EQ(mid, c.mid) << c.name;
    EXPECT_EQ(numberRight, c.numberRight) << c.name;
  }
  Calc p({At(u"12.00", 190, 1), At(u"7.50", 195, 2)});
  int mid = 0, numberRight = 0;
  p.calc->ColumnAnchor(mid, numberRight, L, R, 1, 20, 1000);
  EXPECT_EQ(numberRight, -1) << "only the band's lines";
  EXPECT_EQ(mid, 2050);
}

TEST(ForecastAnchorTests, CountLinedUpNumberColumns) {
  // Row 0: lines 1-2 (band 0..60), label column 100..140 pt and amounts
  // ending at 215 pt; the layout's band holds lines 4-5.
  struct Case {
    const char* name;
    float lowerAmountX;
    std::vector<int32_t> lefts, rights;
    int count;
  };
  const Case cases[] = {
      {"amounts end 1 pt apart", 191, {1000, 1650}, {1400, 2400}, 1},
      {"amounts end 20 pt apart", 210, {1000, 1650}, {1400, 2400}, 0},
      {"a layout without columns", 191, {}, {}, 0},
  };
  for (const Case& c : cases) {
    Calc p({At(u"Cash", 100, 1), At(u"12.00", 190, 1), At(u"Loans", 100, 2), At(u"3.50", 195, 2), At(u"Cash", 100, 4),
            At(u"12.00", c.lowerAmountX, 4), At(u"Loans", 100, 5), At(u"3.50", c.lowerAmountX + 5, 5)});
    ColumnRow row;
    row.Top = 0;
    row.Bottom = 60;
    row.Columns = {{1000, 400}, {1600, 800}};
    p.tz->tableRows = {row};
    EXPECT_EQ(p.calc->CountLinedUpNumberColumns(0, c.lefts, c.rights, 60, 120), c.count) << c.name;
    EXPECT_EQ(p.calc->CountLinedUpNumberColumns(1, c.lefts, c.rights, 60, 120), 0) << c.name << ": no row 1";
  }
  // One wide row column whose amounts end at 200 pt, met by both layout
  // columns: amounts ending at 199 pt in the first, single digits ending at
  // 205.5 pt in the second. Each layout column that meets it counts.
  Calc p({At(u"12.00", 175, 1), At(u"12.00", 175, 2), At(u"12.00", 174, 4), At(u"1", 200.5, 4),
          At(u"12.00", 174, 5), At(u"1", 200.5, 5)});
  ColumnRow row;
  row.Top = 0;
  row.Bottom = 60;
  row.Columns = {{1500, 1000}};
  p.tz->tableRows = {row};
  EXPECT_EQ(p.calc->CountLinedUpNumberColumns(0, {1500}, {2000}, 60, 120), 1);
  EXPECT_EQ(p.calc->CountLinedUpNumberColumns(0, {2001}, {2500}, 60, 120), 1);
  EXPECT_EQ(p.calc->CountLinedUpNumberColumns(0, {1500, 2001}, {2000, 2500}, 60, 120), 2);
}

TEST(ForecastAnchorTests, GapClearAround) {
  // Left text starts at 1000, right text at 1400 (grid).
  struct Case {
    const char* name;
    int a, b, c, d, g;
    bool withRight;
    bool clear;
  };
  const Case cases[] = {
      {"one gap unit between the starts", 900, 2000, 1200, 0, 1, true, true},
      {"five gap units needed", 900, 2000, 1200, 0, 5, true, false},
      {"no text left of the split", 1100, 2000, 1200, 0, 5, true, true},
      {"no right text: the fallback start", 900, 2000, 1200, 1500, 1, false, true},
      {"no right text and no fallback", 900, 2000, 1200, 0, 1, false, false},
  };
  for (const Case& c : cases) {
    std::vector<Token*> t{At(u"abc", 100, 1)};
    if (c.withRight)
      t.push_back(At(u"de", 140, 1));
    Calc p(t);
    EXPECT_EQ(p.calc->IsGapClearAround(c.a, c.b, c.c, c.d, 0, 100, c.g, nullptr), c.clear) << c.name;
    EXPECT_TRUE(p.calc->IsGapClearAround(c.a, c.b, c.c, c.d, 100, 200, c.g, nullptr)) << c.name << ": empty band";
  }
}

TEST(ForecastAnchorTests, BoundaryFree) {
  // "Name" 1000..1200 (starts at 1030), "12.00" 1500..1750 (starts at 1540),
  // "far" 1350..1500 on line 2 (starts at 1370).
  struct Case {
    const char* name;
    int x;
    bool textTest;
    int limit;
    bool free;
  };
  const Case cases[] = {
      {"a number starts right of the boundary", 1400, false, 100000, false},
      {"the number lies past the limit", 1300, true, 1360, true},
      {"text starts right of the boundary", 1300, false, 1450, false},
      {"with the text test only crossing text conflicts", 1300, true, 1450, true},
      {"text crossing just after its start", 1020, true, 1100, false},
      {"a number crossing the boundary", 1600, true, 100000, false},
  };
  for (const Case& c : cases) {
    Calc p({At(u"Name", 100, 1), At(u"12.00", 150, 1), At(u"far", 135, 2)});
    EXPECT_EQ(p.calc->IsBoundaryFree(c.x, 0, 100, c.textTest, c.limit, nullptr), c.free) << c.name;
    EXPECT_TRUE(p.calc->IsBoundaryFree(c.x, 100, 200, c.textTest, c.limit, nullptr)) << c.name << ": empty band";
  }
  Calc empty;
  EXPECT_TRUE(empty.calc->IsBoundaryFree(1000, 0, 100, false, 100000, nullptr));
}

} // namespace HeadingAnchorTest
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace ColumnRowsTest {

using namespace TokenTestSupport;

typedef std::vector<int32_t> Ints;

TEST(ForecastColumnRows, AccumulateColumnBounds) {
  struct Case {
    const char* name;
    Ints newLefts, newRights;
    Ints accLefts, accRights; // after
    int count;
    Ints pubLefts, pubRights;
  };
  const Case cases[] = {
      {"widened column for column", {90, 310}, {210, 390}, {90, 300}, {210, 400}, 2, {90, 300}, {210, 400}},
      {"fewer new columns widen their own", {110}, {250}, {100, 300}, {250, 400}, 2, {100, 300}, {250, 400}},
      {"more new columns are published as they are",
       {0, 100, 300},
       {50, 200, 400},
       {100, 300},
       {200, 400},
       3,
       {0, 100, 300},
       {50, 200, 400}},
      {"no new columns", {}, {}, {100, 300}, {200, 400}, 2, {100, 300}, {200, 400}},
  };
  for (const Case& c : cases) {
    Ints accL{100, 300}, accR{200, 400}, pubL{7}, pubR{8};
    int count = 1;
    ForecastStructCalc::AccumulateColumnBounds(count, pubL, pubR, c.newLefts, c.newRights, accL, accR);
    EXPECT_EQ(accL, c.accLefts) << c.name;
    EXPECT_EQ(accR, c.accRights) << c.name;
    EXPECT_EQ(count, c.count) << c.name;
    EXPECT_EQ(pubL, c.pubLefts) << c.name;
    EXPECT_EQ(pubR, c.pubRights) << c.name;
  }
}

ColumnRow Row(int top, int bottom, uint8_t flag = 0, uint32_t tag = 0, std::vector<ColumnRow::Column> columns = {}) {
  ColumnRow r;
  r.Top = top;
  r.Bottom = bottom;
  r.Flag = flag;
  r.Tag = tag;
  r.Columns = columns;
  return r;
}

TEST(ForecastColumnRows, RestoreSavedRow) {
  const std::vector<ColumnRow::Column> savedColumns{{100, 50}, {300, 80}};
  struct Case {
    const char* name;
    std::vector<ColumnRow> rows;
    int y, result;
    std::vector<ColumnRow> after;
  };
  const ColumnRow saved = Row(50, 120, 0, 7, savedColumns);
  const std::vector<ColumnRow> twoRows{Row(0, 50), Row(50, 100)};
  const Case cases[] = {
      {"the saved row's top is not in it", twoRows, 50, 0, twoRows},
      {"replaced and cut at y", twoRows, 60, 2, {Row(0, 50), Row(50, 60, 0, 7, savedColumns)}},
      {"replaced whole", twoRows, 120, 1, {Row(0, 50), saved}},
      {"a kept row before the last", {Row(0, 50, 1), Row(50, 100)}, 60, 0, {Row(0, 50, 1), Row(50, 100)}},
      {"y at or above the last row's top removes it", {Row(0, 50), Row(70, 100)}, 60, 1, {Row(0, 50)}},
      {"the saved row starts elsewhere", {Row(0, 40), Row(40, 100)}, 60, 0, {Row(0, 40), Row(40, 100)}},
      {"no row beyond the saved ones", {Row(0, 50), Row(50, 100)}, 200, 0, twoRows},
      {"no rows", {}, 60, 0, {}},
  };
  for (const Case& c : cases) {
    auto tz = MakeTokenizer({});
    Options options;
    ForecastStructCalc calc(tz.get(), options);
    calc.SavedRows = {Row(0, 40, 1, 3), saved};
    tz->tableRows = c.rows;
    EXPECT_EQ(calc.RestoreSavedRow(c.y), c.result) << c.name;
    EXPECT_TRUE(tz->tableRows == c.after) << c.name;
  }
}

// Line `row` at y 10 x row; 5 pt a character.
TextToken* OnLine(const std::u16string& text, float x, int row) {
  TextToken* t = MakeText(text, x, 5, 10.0f * row, 8);
  t->row = row;
  t->lineY = 10 * row;
  return t;
}

TEST(ForecastColumnRows, JoinSplitColumn) {
  // The current layout has a column 1000..1500 that the new one splits at
  // 1250 | 1290; line 3 is the only line with a token in each half.
  const Ints CL{1000, 2000}, CR{1500, 2500}, NL{1000, 1290, 2000}, NR{1250, 1500, 2500};
  const std::u16string span(10, u'x'); // 1000..1500
  const std::u16string reach(8, u'x'); // 1000..1400
  struct Case {
    const char* name;
    std::vector<std::vector<std::u16string>> lines; // texts at 100 pt, and at 130 pt when given
    int u;
    bool joined;
    bool tails = true; // each line ends in a token of the third column
  };
  const Case cases[] = {
      {"one line split, two spanning and one reaching", {{span}, {span}, {u"abcde", u"fghi"}, {reach}}, 5, true},
      {"two lines split the column", {{span}, {span}, {u"abcde", u"fghi"}, {u"abcde", u"fghi"}, {reach}}, 5, false},
      {"only one other line spans both", {{reach}, {span}, {u"abcde", u"fghi"}, {reach}}, 5, false},
      {"columns narrower than 30 characters' widths", {{span}, {span}, {u"abcde", u"fghi"}, {reach}}, 8, false},
      {"no line splits the column", {{span}, {span}, {span}, {reach}}, 5, false},
      {"a line ends inside the two columns and the next starts there",
       {{span}, {span}, {u"abcde", u"fghi"}, {reach}},
       5,
       false,
       false},
  };
  for (const Case& c : cases) {
    std::vector<Token*> chain;
    int row = 0;
    for (const auto& line : c.lines) {
      ++row;
      chain.push_back(OnLine(line[0], 100, row));
      if (line.size() > 1)
        chain.push_back(OnLine(line[1], 130, row));
      if (c.tails)
        chain.push_back(OnLine(u"zz", 200, row));
    }
    auto tz = SequentialOf(chain);
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    Options options;
    ForecastStructCalc calc(tz.get(), options);
    tz->tableRows = {Row(0, 100, 0, 0, {{1000, 250}, {1290, 210}, {2000, 500}})};
    calc.JoinSplitColumn(2, CL, CR, NL, NR, 0, 100, 120, c.u);
    size_t onSplitLine = 0;
    for (const Token* t = tz->sequentialTokens; t; t = t->next)
      onSplitLine += t->row == 3 ? 1 : 0;
    const std::vector<ColumnRow::Column> joined{{1000, 500}, {2000, 500}}, kept{{1000, 250}, {1290, 210}, {2000, 500}};
    EXPECT_TRUE(tz->tableRows[0].Columns == (c.joined ? joined : kept)) << c.name;
    EXPECT_EQ(tz->tableRows[0].Bottom, c.joined ? 120 : 100) << c.name;
    if (c.joined) {
      EXPECT_EQ(onSplitLine, 2u) << c.name << ": the two halves are one token";
    }
  }
  auto tz = MakeTokenizer({});
  Options options;
  ForecastStructCalc calc(tz.get(), options);
  const std::vector<ColumnRow::Column> three{{1000, 250}, {1290, 210}, {2000, 500}};
  tz->tableRows = {Row(0, 100, 0, 0, three)};
  calc.JoinSplitColumn(2, CL, CR, {1000, 2000}, {1500, 2500}, 0, 100, 120, 5); // no extra column
  calc.JoinSplitColumn(3, CL, CR, NL, NR, 0, 100, 120, 5);                     // n beyond the layout
  EXPECT_TRUE(tz->tableRows[0].Columns == three);
  EXPECT_EQ(tz->tableRows[0].Bottom, 100);
}

// Words on lines 1 and 2 (the row above, y 10..20) and on lines 4 and 5 (the
// last row, y 40..50) at the given x positions in points.
std::unique_ptr<Tokenizer> TwoBands(const std::vector<float>& above, const std::vector<float>& below) {
  std::vector<Token*> chain;
  for (int line : {1, 2})
    for (float x : above)
      chain.push_back(OnLine(u"ab", x, line));
  for (int line : {4, 5})
    for (float x : below)
      chain.push_back(OnLine(u"ab", x, line));
  return SequentialOf(chain);
}

std::vector<ColumnRow::Column> Cols(const Ints& lefts, const Ints& rights) {
  std::vector<ColumnRow::Column> out;
  for (size_t i = 0; i < lefts.size(); ++i)
    out.push_back({lefts[i], rights[i] - lefts[i]});
  return out;
}

TEST(ForecastColumnRows, RemoveEmptyColumnsWithRows) {
  // The last row's layout; its lines use columns 0 and 2, so column 1 is
  // empty in its band (30, 50].
  const Ints L{1000, 2000, 3000}, R{1400, 2400, 3400};
  const Ints fourL{1000, 2000, 2500, 3000}, fourR{1400, 2400, 2800, 3400};
  struct Case {
    const char* name;
    std::vector<float> above, below;
    uint8_t flag;
    Ints rowL, rowR;
    int a;
    bool strict, removed;
    Ints outL, outR, rowOutL, rowOutR;
  };
  const Case cases[] = {
      {"the rematched row above leaves it empty too", {100, 300}, {100, 300}, 1, L, R, 0, false, true,
       {1000, 3000}, {1400, 3400}, {1000, 3000}, {1400, 3400}},
      {"a row above without the rematch mark vouches for nothing", {100, 300}, {100, 300}, 0, L, R, 0, false,
       false, L, R, L, R},
      {"no row given", {100, 300}, {100, 300}, 1, L, R, -1, false, false, L, R, L, R},
      {"the row above uses the column", {100, 200, 300}, {100, 300}, 1, L, R, 0, false, false, L, R, L, R},
      {"a neighbouring empty column above counts only when strict", {100, 200, 300}, {100, 300}, 1, fourL, fourR,
       0, false, false, L, R, fourL, fourR},
      {"strict: the neighbouring empty column above goes with it", {100, 200, 300}, {100, 300}, 1, fourL, fourR, 0,
       true, true, {1000, 3000}, {1400, 3400}, {1000, 2000, 3000}, {1400, 2400, 3400}},
      {"an empty last column hands its edge to the one before", {100, 200}, {100, 200}, 1, L, R, 0, false, true,
       {1000, 2000}, {1400, 3400}, {1000, 2000}, {1400, 3400}},
  };
  Options options;
  for (const Case& c : cases) {
    auto tz = TwoBands(c.above, c.below);
    tz->tableRows = {Row(0, 30, c.flag, 0, Cols(c.rowL, c.rowR)), Row(30, 50, 0, 0, Cols(L, R))};
    ForecastStructCalc calc(tz.get(), options);
    Ints lefts = L, rights = R;
    int out = 3;
    EXPECT_EQ(calc.RemoveEmptyColumnsWithRows(out, lefts, rights, c.a, 0, 30, 50, c.strict), c.removed) << c.name;
    EXPECT_EQ(lefts, c.outL) << c.name;
    EXPECT_EQ(rights, c.outR) << c.name;
    EXPECT_EQ(out, c.removed ? static_cast<int>(c.outL.size()) : 3) << c.name;
    EXPECT_TRUE(tz->tableRows[0].Columns == Cols(c.rowOutL, c.rowOutR)) << c.name;
    EXPECT_TRUE(tz->tableRows[1].Columns == Cols(L, R)) << c.name; // the caller writes the layout back
  }
}

TEST(ForecastColumnRows, CloseLastRow) {
  const Ints L{1000, 2000, 3000}, R{1400, 2400, 3400};
  Options options;
  {
    // The row before already reaches the line: the last row goes.
    auto tz = TwoBands({100, 300}, {100, 300});
    tz->tableRows = {Row(0, 40, 1), Row(40, 60)};
    ForecastStructCalc calc(tz.get(), options);
    EXPECT_EQ(calc.CloseLastRow(0, 40, nullptr), 1);
    EXPECT_TRUE(tz->tableRows == std::vector<ColumnRow>{Row(0, 40, 1)});
  }
  {
    // After a rematched row of the same layout, the column both leave empty
    // goes from both; the last row ends at the line.
    auto tz = TwoBands({100, 300}, {100, 300});
    tz->tableRows = {Row(0, 30, 1, 0, Cols(L, R)), Row(30, 60, 0, 0, Cols(L, R))};
    ForecastStructCalc calc(tz.get(), options);
    EXPECT_EQ(calc.CloseLastRow(0, 50, nullptr), 0);
    const auto two = Cols({1000, 3000}, {1400, 3400});
    EXPECT_TRUE(tz->tableRows == (std::vector<ColumnRow>{Row(0, 30, 1, 0, two), Row(30, 50, 0, 0, two)}));
  }
  {
    // Where the row above uses the column, the rows above do not vouch for
    // its removal: it stays in both, and the last row ends at the line.
    auto tz = TwoBands({100, 200, 300}, {100, 300});
    tz->tableRows = {Row(0, 30, 1, 0, Cols(L, R)), Row(30, 60, 0, 0, Cols(L, R))};
    ForecastStructCalc calc(tz.get(), options);
    EXPECT_EQ(calc.CloseLastRow(0, 50, nullptr), 0);
    EXPECT_TRUE(tz->tableRows == (std::vector<ColumnRow>{Row(0, 30, 1, 0, Cols(L, R)), Row(30, 50, 0, 0, Cols(L, R))}));
  }
  {
    // A rematched row of another column count is asked too: its own empty
    // column at the same index goes from it, and the layout's from the last
    // row.
    auto tz = TwoBands({100, 300}, {100, 300});
    const auto four = Cols({1000, 2000, 3000, 3600}, {1400, 2400, 3400, 3900});
    tz->tableRows = {Row(0, 30, 1, 0, four), Row(30, 60, 0, 0, Cols(L, R))};
    ForecastStructCalc calc(tz.get(), options);
    EXPECT_EQ(calc.CloseLastRow(0, 50, nullptr), 0);
    EXPECT_TRUE(tz->tableRows == (std::vector<ColumnRow>{Row(0, 30, 1, 0, Cols({1000, 3000, 3600}, {1400, 3400, 3900})),
                                                         Row(30, 50, 0, 0, Cols({1000, 3000}, {1400, 3400}))}));
  }
  {
    // The only row, taken back by its saved copy because the line lies at
    // its top, is gone: nothing is left to close.
    auto tz = TwoBands({100}, {100});
    tz->tableRows = {Row(40, 60)};
    ForecastStructCalc calc(tz.get(), options);
    calc.SavedRows = {Row(0, 60)};
    EXPECT_EQ(calc.CloseLastRow(0, 40, nullptr), 0);
    EXPECT_TRUE(tz->tableRows.empty());
  }
}

TEST(ForecastColumnRows, RowsAfterARematchedRowLoseTheColumnsItLeavesEmpty) {
  // The page body's rows after the first row of a rematched run: the column
  // that both leave empty goes from both, and the later row is no longer
  // marked.
  const Ints L{1000, 2000, 3000}, R{1400, 2400, 3400};
  const auto two = Cols({1000, 3000}, {1400, 3400});
  Options options;
  {
    auto tz = TwoBands({100, 300}, {100, 300});
    tz->tableRows = {Row(0, 30, 1, 0, Cols(L, R)), Row(30, 50, 1, 0, Cols(L, R))};
    ForecastStructCalc calc(tz.get(), options);
    FullForecastPageBandsDetail::TrimRowsAfterRematchedRows(calc, *tz, 0);
    EXPECT_TRUE(tz->tableRows == (std::vector<ColumnRow>{Row(0, 30, 1, 0, two), Row(30, 50, 0, 0, two)}));
  }
  {
    auto tz = TwoBands({100, 200, 300}, {100, 300});
    const std::vector<ColumnRow> rows{Row(0, 30, 1, 0, Cols(L, R)), Row(30, 50, 0, 0, Cols(L, R))};
    tz->tableRows = rows;
    ForecastStructCalc calc(tz.get(), options);
    FullForecastPageBandsDetail::TrimRowsAfterRematchedRows(calc, *tz, 0);
    EXPECT_TRUE(tz->tableRows == rows); // the row above uses the column
  }
  {
    auto tz = TwoBands({100, 300}, {100, 300});
    const std::vector<ColumnRow> rows{Row(-10, 0, 1), Row(0, 30, 1, 0, Cols(L, R)), Row(30, 50, 0, 0, Cols(L, R))};
    tz->tableRows = rows;
    ForecastStructCalc calc(tz.get(), options);
    FullForecastPageBandsDetail::TrimRowsAfterRematchedRows(calc, *tz, -10);
    // The run's second row follows its first and loses the column (the
    // first has none to vouch with); the row after it, no longer following
    // a marked row, keeps its layout.
    EXPECT_TRUE(tz->tableRows[1] == Row(0, 30, 0, 0, two));
    EXPECT_TRUE(tz->tableRows[2] == rows[2]);
  }
}

TEST(ForecastColumnRows, PreviousBottomWritingAndTheSavedRowAtALine) {
  auto tz = TwoBands({100}, {100});
  tz->tableRows = {Row(0, 30), Row(30, 60, 1)};
  Options options;
  ForecastStructCalc calc(tz.get(), options);
  const std::pair<int, int> bottoms[] = {{-1, 7}, {0, 7}, {1, 30}, {2, 60}, {3, 7}};
  for (const auto& b : bottoms)
    EXPECT_EQ(calc.GetPrevRowBottom(b.first, 7), b.second) << b.first;
  calc.SetRowColumns(1, {1000, 2000}, {1400, 2600}, 0, 0);
  EXPECT_TRUE(tz->tableRows[1] == Row(30, 60, 0, 0, Cols({1000, 2000}, {1400, 2600})));
  calc.SetRowColumns(1, {1000}, {1500}, 1, 55);
  EXPECT_TRUE(tz->tableRows[1] == Row(30, 55, 1, 0, Cols({1000}, {1500})));
  // The saved rows reaching the line above the token (line 4, y 40): the one
  // ending highest becomes the choice; the bound is the bottom of the first
  // one ending above that line.
  calc.SavedRows = {Row(0, 20), Row(20, 45), Row(45, 80)};
  const Token* token = tz->sequentialTokens;
  while (token && token->row != 5)
    token = token->next;
  ASSERT_NE(token, nullptr);
  ColumnRow choice = Row(0, 100);
  int bound = -5;
  EXPECT_TRUE(calc.FindSavedRowAtLine(choice, 3, bound, token));
  EXPECT_EQ(choice.Bottom, 45);
  EXPECT_EQ(bound, 20);
  choice = Row(0, 10);
  EXPECT_FALSE(calc.FindSavedRowAtLine(choice, 30, bound, token));
  EXPECT_EQ(choice.Bottom, 10);
  EXPECT_EQ(bound, 30);
}

} // namespace ColumnRowsTest
} // namespace WRT
} // namespace Brevanteclor
