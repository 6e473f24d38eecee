// Whether lines under the last row structure continue that row: the token
// reach tests, the column-edge statistics of a window, the number
// alignment across the boundary and the decision built on them.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace RowContinuationTest {

using namespace TokenTestSupport;

// A token of 5 pt a character on line y (its line number y / 20).
TextToken* At(const std::u16string& text, float x, int y, bool number = false) {
  TextToken* t = MakeText(text, x, 5, static_cast<float>(y), 8);
  t->row = y / 20;
  t->lineY = y;
  t->isNumber = number;
  return t;
}

struct Calc {
  std::unique_ptr<Tokenizer> tz;
  Options options;
  std::unique_ptr<ForecastStructCalc> calc;
  int page = 0;
  explicit Calc(const std::vector<Token*>& chain, double height = 800) {
    tz = SequentialOf(chain);
    tz->Page = EngineTest::DocumentPage(600, height, 0);
    page = static_cast<int>(tz->Page->GetNo());
    calc.reset(new ForecastStructCalc(tz.get(), options));
  }
  // One listed table over lines 0 < y <= 60: a text column 100..140 pt and
  // a right-aligned number column 180..220 pt whose text starts at 190 pt.
  void ListAmountTable() {
    ColumnData s;
    s.Lefts = {1000, 1800};
    s.Rights = {1400, 2200};
    s.Resize(2);
    s.Flags = {0, 1};
    s.Aligns = {1, 3};
    s.Lows = {1000, 1900};
    calc->ColSets = {s};
    TableSegment e;
    e.PageNo = page;
    e.Top = 0;
    e.Bottom = 60;
    e.LineCount = 3;
    e.ColSet = 0;
    calc->Segments = {e};
  }
  void OneRow() {
    ColumnRow row;
    row.Top = 0;
    row.Bottom = 60;
    row.Columns = {{1000, 400}, {1800, 400}};
    tz->tableRows = {row};
  }
};

TEST(ForecastRowContinuation, TokenReach) {
  // Box widths: each token's reach is half its box, at most 0.6 font sizes.
  struct Case {
    const char* name;
    float ax, bx;
    bool overlap;
  };
  const Case cases[] = {
      {"the same place", 100, 100, true},
      {"4 pt apart", 104, 100, true},
      {"side by side", 130, 100, false},
      {"far apart", 300, 100, false},
  };
  for (const Case& c : cases) {
    TextToken* a = At(u"abcde", c.ax, 20);
    TextToken* b = At(u"vwxyz", c.bx, 40);
    Calc p({a, b});
    p.calc->UseTokenBoxWidths = true;
    EXPECT_EQ(p.calc->TokensOverlap(a, b, 0.3), c.overlap) << c.name;
    EXPECT_EQ(p.calc->TokensOverlap(b, a, 0.3), c.overlap) << c.name << ", swapped";
    a->selected = false;
    EXPECT_FALSE(p.calc->TokensOverlap(a, b, 0.3)) << c.name << ": unselected";
  }
  // A number reaches with its right edge, text with its middle.
  struct Reach {
    const char* name;
    float x;
    bool number, whole;
    bool reaches;
  };
  const Reach reaches[] = {
      {"a number over the column's left half", 180, true, false, true},
      {"text over it: its middle falls short", 180, false, false, false},
      {"a number starting right of the middle", 205, true, false, false},
      {"the same number, the whole column", 205, true, true, true},
      {"a number left of the column", 120, true, true, false},
  };
  for (const Reach& r : reaches) {
    TextToken* t = At(u"1234", r.x, 20, r.number);
    Calc p({t});
    p.calc->UseTokenBoxWidths = true;
    EXPECT_EQ(p.calc->TokenReachesBeyond(t, r.whole, 190, 220, 200, 0.3), r.reaches) << r.name;
  }
}

TEST(ForecastRowContinuation, ColumnEdgeStatistics) {
  // Three lines of a label column (left edges at 100 pt, one off by 20 pt)
  // and amounts ending at 215 pt.
  Calc p({At(u"Cash", 100, 20), At(u"12.50", 190, 20, true), At(u"Loans", 100, 40), At(u"7.50", 195, 40, true),
          At(u"Rent", 120, 60), At(u"118.50", 185, 60, true), At(u"Later", 100, 200)});
  const std::vector<int32_t> L{950, 1750}, R{1400, 2200};
  ForecastStructCalc::ColumnEdgeModes modes;
  int lines = 0, tokens = 0, aligned = 0;
  p.calc->ColumnEdgeStatistics(true, p.tz->sequentialTokens, 0, 60, lines, tokens, aligned, L, R, modes);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(tokens, 6) << "the token past the window ends the walk";
  EXPECT_EQ(modes.LeftCounts[0], 2);
  EXPECT_EQ(modes.LeftValues[0], 1000);
  EXPECT_EQ(modes.RightCounts[0], 0);
  EXPECT_EQ(modes.RightCounts[1], 3);
  EXPECT_EQ(modes.RightValues[1], 2150);
  EXPECT_EQ(aligned, 5);
  EXPECT_NEAR(modes.AverageWidths[0], (200 + 250 + 200) / 3.0, 1e-9);
  // Backward from the last line of the window: the same lines.
  const Token* last = p.tz->sequentialTokens;
  while (last->next && last->next->lineY <= 60)
    last = last->next;
  p.calc->ColumnEdgeStatistics(false, last, 0, 60, lines, tokens, aligned, L, R, modes);
  EXPECT_EQ(lines, 3);
  EXPECT_EQ(modes.RightCounts[1], 3);
  // No start token: neutral statistics.
  p.calc->ColumnEdgeStatistics(true, nullptr, 0, 60, lines, tokens, aligned, L, R, modes);
  EXPECT_EQ(lines + tokens + aligned, 0);
  // An unselected line above the amounts counts as a token but does not
  // open the span of lines.
  TextToken* memo = At(u"Memo", 100, 20);
  memo->selected = false;
  Calc q({memo, At(u"Cash", 100, 40), At(u"12.50", 190, 40, true)});
  q.calc->ColumnEdgeStatistics(true, q.tz->sequentialTokens, 0, 60, lines, tokens, aligned, L, R, modes);
  EXPECT_EQ(tokens, 3);
  EXPECT_EQ(lines, 1);
}

TEST(ForecastRowContinuation, NumberAlignmentAndDecision) {
  // Upper band 0 < y <= 60: an amount in the listed number column. Lower
  // band 60 < y <= 200: two amounts in that column's left half.
  struct Case {
    const char* name;
    std::u16string first, second;
    bool upperNumber;
    int conflict;
  };
  const Case cases[] = {
      {"decimal separators on both sides", u"3.75", u"8.25", true, 2},
      {"whole numbers below", u"375", u"825", true, 0},
      {"a label above", u"3.75", u"8.25", false, 0},
  };
  for (const Case& c : cases) {
    Calc p({At(u"Cash", 100, 20), At(c.upperNumber ? u"12.50" : u"Total", 190, 20, c.upperNumber),
            At(c.first, 180, 80, true), At(c.second, 180, 100, true)});
    p.ListAmountTable();
    EXPECT_EQ(p.calc->NumberAlignmentConflict(0, 60, 60, 200, nullptr), c.conflict) << c.name;
    EXPECT_EQ(p.calc->NumberAlignmentConflict(0, 60, 200, 400, nullptr), 0) << c.name << ": empty lower band";
    // The decision: without rows nothing continues.
    const std::vector<int32_t> L{1000, 1800}, R{1400, 2200}, wideL{1000}, wideR{2200};
    EXPECT_FALSE(p.calc->ContinuesLastRow(L, R, L, R, 0, 60, 60, 200, 0, false, nullptr)) << c.name;
    p.OneRow();
    // A pending layout within the row's columns continues it; one column
    // over the row's gap leaves the answer to the numbers.
    EXPECT_TRUE(p.calc->ContinuesLastRow(L, R, L, R, 0, 60, 60, 200, 0, false, nullptr)) << c.name;
    EXPECT_EQ(p.calc->ContinuesLastRow(wideL, wideR, L, R, 0, 60, 60, 200, 0, false, nullptr), c.conflict == 0)
        << c.name;
    // A row lower than 100 line units skips the column test altogether.
    EXPECT_EQ(p.calc->ContinuesLastRow(L, R, L, R, 0, 60, 60, 200, 10, false, nullptr), c.conflict == 0) << c.name;
  }
}

TEST(ForecastRowContinuation, LayoutTokensDisagree) {
  // B's modes: labels at 100 pt. A's tokens below start at 100 pt (they
  // line up) or 20 pt further right (they do not).
  struct Case {
    const char* name;
    float x;
    bool disagree;
  };
  const Case cases[] = {
      {"labels on B's edge", 100, false},
      {"labels off B's edge", 120, true},
  };
  for (const Case& c : cases) {
    Calc p({At(u"Cash", 100, 20), At(u"Loans", 100, 40), At(u"Rent", 100, 60), At(u"Fees", c.x, 80),
            At(u"Tax", c.x, 100), At(u"Rates", c.x, 120)});
    const std::vector<int32_t> L{950}, R{1500};
    ForecastStructCalc::ColumnEdgeModes modes;
    int lines = 0, tokens = 0, aligned = 0;
    p.calc->ColumnEdgeStatistics(true, p.tz->sequentialTokens, 0, 60, lines, tokens, aligned, L, R, modes);
    ASSERT_EQ(modes.LeftCounts[0], 3) << c.name;
    const Token* start = p.tz->sequentialTokens->next->next->next;
    EXPECT_EQ(p.calc->LayoutTokensDisagree(true, start, 60, 200, 20, true, L, R, L, R, modes, 3, false), c.disagree)
        << c.name;
  }
}

TEST(ForecastRowContinuation, TextTestOverAWideColumn) {
  // A row of five columns; the pending layout's one column spans all their
  // gaps. Above the boundary a line of four amounts; below it an amount
  // ending under the line's last amount (or 20 pt left of it).
  struct Case {
    const char* name;
    float lowerX;
    bool continues;
  };
  const Case cases[] = {
      {"the amount below ends under the last one", 305, true},
      {"the amount below ends elsewhere", 285, false},
  };
  for (const Case& c : cases) {
    TextToken* lower = At(u"8.25", c.lowerX, 70, true);
    Calc p({At(u"Head", 100, 20), At(u"Total", 100, 40), At(u"11.50", 150, 40, true), At(u"12.50", 200, 40, true),
            At(u"13.50", 250, 40, true), At(u"14.50", 300, 40, true), lower});
    ColumnRow row;
    row.Top = 0;
    row.Bottom = 60;
    row.Columns = {{1000, 400}, {1500, 400}, {2000, 400}, {2500, 400}, {3000, 400}};
    p.tz->tableRows = {row};
    const std::vector<int32_t> RL{1000, 1500, 2000, 2500, 3000}, RR{1400, 1900, 2400, 2900, 3400};
    const std::vector<int32_t> L{1000}, R{3400};
    EXPECT_EQ(p.calc->ContinuesLastRow(L, R, RL, RR, 0, 60, 60, 200, 10, true, lower), c.continues) << c.name;
  }
}

TEST(ForecastRowContinuation, TheStructurePassFoldsOnlyContinuingLines) {
  // A saved structure over 0 < y <= 60 with an amount in its listed number
  // column; below it two lines of the same columns. Whole amounts below
  // fold into the structure; amounts that carry the decimal point on the
  // other side of the column's start are a table of their own.
  struct Case {
    const char* name;
    std::u16string first, second;
    size_t rows;
  };
  const Case cases[] = {
      {"whole numbers below", u"375", u"825", 1},
      {"decimal separators on both sides", u"3.75", u"8.25", 2},
  };
  for (const Case& c : cases) {
    Calc p({At(u"Cash", 100, 20), At(u"12.50", 190, 20, true), At(u"Loans", 100, 40), At(u"13.50", 190, 40, true),
            At(u"Rent", 100, 80), At(c.first, 180, 80, true), At(u"Fees", 100, 100), At(c.second, 180, 100, true)});
    p.tz->SetPageSize(600, 800);
    p.ListAmountTable();
    p.calc->MayBuildStruct = false;
    int count = 2;
    std::vector<int32_t> L{1000, 1800}, R{1400, 2200};
    p.calc->SaveColSetStruct(count, L, R, -10000, -10000, 60, false);
    ASSERT_EQ(p.tz->tableRows.size(), 1u) << c.name;
    count = 2;
    L = {1000, 1800};
    R = {1400, 2200};
    p.calc->SaveColSetStruct(count, L, R, -10000, -10000, 100, false);
    EXPECT_EQ(p.tz->tableRows.size(), c.rows) << c.name;
    EXPECT_EQ(p.tz->tableRows.back().Bottom, 100) << c.name;
  }
}

} // namespace RowContinuationTest
} // namespace WRT
} // namespace Brevanteclor
