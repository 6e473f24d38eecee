// The calculator's layout tests and column adoption (list items, label
// lines, two halves of running text, fitting a layout into a listed
// segment, widening, ranking sets by lines), the fitting-line count, the
// row agreement of a stacked page, and the full forecast's test whether a
// page's table differs from the run's.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/FullForecast.h"
#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace LayoutAdoptionTest {

using namespace TokenTestSupport;

// Columns in points (grid x 10), no flags, alignment undetermined.
ColumnData Set(const std::vector<std::pair<int, int>>& cols, int lineHeight = 50, int textWidth = 4000,
               int align = 0) {
  ColumnData s;
  for (const auto& c : cols) {
    s.Lefts.push_back(c.first * 10);
    s.Rights.push_back(c.second * 10);
  }
  s.Resize(cols.size());
  for (int32_t& a : s.Aligns)
    a = align;
  s.LineHeight = lineHeight;
  s.TextWidth = textWidth;
  return s;
}

TableSegment Seg(int page, int top, int bottom, int lines, int set) {
  TableSegment t;
  t.PageNo = page;
  t.Top = top;
  t.Bottom = bottom;
  t.LineCount = lines;
  t.FirstLineY = top + 20;
  t.ColSet = set;
  return t;
}

// A token of 5 pt a character on line y (its row y / 20).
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
  explicit Calc(const std::vector<Token*>& chain = {}, double height = 800) {
    tz = SequentialOf(chain);
    tz->Page = EngineTest::DocumentPage(600, height, 0);
    page = static_cast<int>(tz->Page->GetNo());
    calc.reset(new ForecastStructCalc(tz.get(), options));
  }
};

TEST(ForecastLayoutAdoption, TableLayoutRules) {
  Calc c;
  struct Case {
    const char* name;
    ColumnData line;
    int lineCount;
    ColumnData seg;
    int segLines;
    bool raise;
    bool allowed;
  };
  const ColumnData twoCols = Set({{50, 150}, {200, 300}});
  const ColumnData wide = Set({{50, 300}});
  // A label of 1 pt before a text of 30 pt in a text width of 40 pt.
  const ColumnData label = Set({{10, 11}, {15, 45}}, 50, 400);
  // Two halves of 19 pt in a text width of 40 pt.
  const ColumnData halves = Set({{0, 19}, {21, 40}}, 50, 400);
  const std::vector<Case> cases = {
      {"one wide column against two of the segment", twoCols, 3, wide, 3, false, false},
      {"one wide line against a two-column segment", wide, 3, twoCols, 3, false, false},
      {"one line of one column is not judged", wide, 1, twoCols, 3, false, true},
      {"label line before running text (segment)", twoCols, 3, label, 2, false, false},
      {"label line before running text (line set)", label, 2, twoCols, 3, false, false},
      {"two halves pass without raised tops", halves, 3, halves, 3, false, true},
      {"two halves of running text with raised tops", twoCols, 1, halves, 3, true, false},
      {"two halves of a two-line segment are judged no more", twoCols, 1, halves, 2, true, true},
      {"a plain two-column table", twoCols, 3, twoCols, 3, true, true},
  };
  for (const Case& k : cases) {
    c.calc->RaiseTableTops = k.raise;
    const std::vector<ColumnData> sets{k.line, k.seg};
    const std::vector<TableSegment> segs{Seg(c.page, 0, 100, k.segLines, 1)};
    EXPECT_EQ(c.calc->AllowsTableLayout(0, k.lineCount, 0, sets, sets, segs), k.allowed) << k.name;
  }
}

TEST(ForecastLayoutAdoption, ListItemPairs) {
  // Line height 10 pt (100 units): a wide label is under 30 pt before a
  // text of more than 70 pt with a gap under 50 pt; narrow under 15 pt.
  const ColumnData wideLabel = Set({{50, 70}, {80, 300}}, 100);
  const ColumnData narrowLabel = Set({{50, 60}, {70, 300}}, 100);
  const ColumnData narrowFurther = Set({{80, 90}, {100, 300}}, 100);
  const ColumnData single = Set({{50, 300}}, 100);
  const ColumnData table = Set({{50, 100}, {120, 200}, {220, 300}}, 100);
  EXPECT_FALSE(ForecastStructCalc::IsListItemPair(single, single));
  EXPECT_TRUE(ForecastStructCalc::IsListItemPair(wideLabel, single));
  EXPECT_FALSE(ForecastStructCalc::IsListItemPair(wideLabel, wideLabel));
  EXPECT_TRUE(ForecastStructCalc::IsListItemPair(single, narrowLabel));
  // A line of two columns before a label line: a list item only when one
  // line's first column reaches the other's second column.
  EXPECT_FALSE(ForecastStructCalc::IsListItemPair(Set({{50, 60}, {200, 300}}, 100), narrowLabel));
  EXPECT_TRUE(ForecastStructCalc::IsListItemPair(table, narrowLabel));
  // The label's gap middle (75 pt) lies left of the next line's start
  // (80 pt): no list item, unless the label is narrow.
  EXPECT_FALSE(ForecastStructCalc::IsListItemPair(wideLabel, narrowFurther));
  EXPECT_TRUE(ForecastStructCalc::IsListItemPair(narrowLabel, Set({{80, 300}}, 100)));
}

TEST(ForecastLayoutAdoption, FitColumnsToSegmentSet) {
  Calc c;
  c.calc->ColSets = {Set({{50, 150}, {200, 300}, {350, 450}})};
  c.calc->Segments = {Seg(c.page, 100, 200, 5, 0), Seg(c.page, 300, 400, 1, 0)};
  {
    // Two layout columns inside the first and third set columns.
    int n = 2;
    std::vector<int32_t> L{600, 3600}, R{1400, 4400};
    EXPECT_EQ(c.calc->FitColumnsToSegmentSet(n, L, R, 100, 200), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(L, c.calc->ColSets[0].Lefts);
    EXPECT_EQ(R, c.calc->ColSets[0].Rights);
  }
  struct Case {
    const char* name;
    std::vector<int32_t> L, R;
    int top, bottom;
  };
  const std::vector<Case> cases = {
      {"a column reaching over a set gap", {600}, {2100}, 100, 200},
      {"a column left of the set", {400}, {1400}, 100, 200},
      {"a band holding two segments", {600}, {1400}, 100, 400},
      {"a band holding one one-line segment", {600}, {1400}, 250, 400},
      {"a band starting inside the segment", {600}, {1400}, 150, 200},
  };
  for (const Case& k : cases) {
    int n = static_cast<int>(k.L.size());
    std::vector<int32_t> L = k.L, R = k.R;
    EXPECT_EQ(c.calc->FitColumnsToSegmentSet(n, L, R, k.top, k.bottom), -1) << k.name;
    EXPECT_EQ(L, k.L) << k.name;
    EXPECT_EQ(n, static_cast<int>(k.L.size())) << k.name;
  }
  // A band on the next page of a stacked tokenizer (page height 800).
  c.calc->Segments.push_back(Seg(c.page + 1, 100, 200, 3, 0));
  int n = 1;
  std::vector<int32_t> L{2100}, R{2900};
  EXPECT_EQ(c.calc->FitColumnsToSegmentSet(n, L, R, 900, 1000), 2);
}

TEST(ForecastLayoutAdoption, MergeLayoutAndRankSets) {
  Calc c;
  c.calc->ColSets = {Set({{50, 100}, {120, 200}, {220, 260}, {280, 300}}),
                     Set({{45, 105}, {118, 199}, {221, 270}, {275, 305}}),
                     Set({{50, 100}, {120, 200}, {220, 260}}),
                     Set({{50, 250}}),
                     Set({{60, 90}, {130, 190}}),
                     Set({{60, 90}, {95, 190}})};
  {
    std::vector<int32_t> L = c.calc->ColSets[0].Lefts, R = c.calc->ColSets[0].Rights;
    EXPECT_TRUE(c.calc->MergeLayoutWithSet(L, R, 1));
    EXPECT_EQ(L, (std::vector<int32_t>{450, 1180, 2200, 2750}));
    EXPECT_EQ(R, (std::vector<int32_t>{1050, 2000, 2700, 3050}));
    // Widening the third column to 270 pt would reach the fourth, which
    // here starts at 269 pt: the layout stays.
    std::vector<int32_t> L2 = c.calc->ColSets[0].Lefts, R2 = c.calc->ColSets[0].Rights;
    L2[3] = 2690;
    const std::vector<int32_t> keptL = L2, keptR = R2;
    EXPECT_FALSE(c.calc->MergeLayoutWithSet(L2, R2, 1));
    EXPECT_EQ(L2, keptL);
    EXPECT_EQ(R2, keptR);
    std::vector<int32_t> none;
    EXPECT_TRUE(c.calc->MergeLayoutWithSet(none, none, 1));
    EXPECT_FALSE(c.calc->MergeLayoutWithSet(L, R, 2)) << "fewer columns than the layout";
  }
  {
    // The three-column set has most lines but never ranks; the one-column
    // set is wider than 0.3 x 600.
    int best = -1, bestCount = 0, second = -1, secondCount = 0, wide = 0;
    c.calc->RankSetsByCount({0, 1, 2, 3}, {10, 20, 30, 7}, best, bestCount, second, secondCount, wide);
    EXPECT_EQ(best, 1);
    EXPECT_EQ(bestCount, 20);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(secondCount, 10);
    EXPECT_EQ(wide, 7);
  }
  {
    // Set 4 lies inside columns 0 and 1 of set 0; set 5's second column
    // starts in the gap; set 2 is excluded.
    int sum = 0;
    c.calc->SumCountsOfNestedSets({0, 2, 4, 5}, {1, 2, 4, 8}, sum, 0, 2, c.calc->ColSets[0].Lefts,
                                  c.calc->ColSets[0].Rights);
    EXPECT_EQ(sum, 4);
  }
}

TEST(ForecastLayoutAdoption, CountFittingLines) {
  // Lines at 20 .. 80; layout 100-140 pt and 200-240 pt.
  Calc c({At(u"ab", 100, 20), At(u"cd", 200, 20),                    // fits
          At(u"ab", 100, 40), At(u"x", 300, 40), At(u"cd", 200, 40), // a single glyph is not looked at
          At(u"ab", 100, 60), At(u"abcdefghijkl", 150, 60),          // the second lies over the gap
          At(u"ab", 100, 80), At(u"cd", 200, 80)});                  // the band's last line
  const std::vector<int32_t> L{1000, 2000}, R{1400, 2400};
  int count = 0;
  c.calc->CountFittingLines(c.tz->sequentialTokens, 0, 80, count, L, R);
  EXPECT_EQ(count, 2);
  count = 5;
  c.calc->CountFittingLines(c.tz->sequentialTokens, 20, 80, count, L, R);
  EXPECT_EQ(count, 6) << "the band starts below line 20 and the count adds on";
}

// A run page of a table in two columns (100-140 pt, 200-240 pt) at lines
// 20 to 60, the stacked page's lines at 820 to 860 (page height 800).
struct Stacked {
  std::vector<Token*> chain;
  Token* firstStacked = nullptr;
  Stacked(const std::vector<std::pair<std::u16string, float>>& lower, bool lowerNumbers = false) {
    for (int y = 20; y <= 60; y += 20) {
      chain.push_back(At(u"ab", 102, y));
      chain.push_back(At(u"cd", 202, y));
    }
    for (int y = 820; y <= 860; y += 20)
      for (const auto& w : lower)
        chain.push_back(At(w.first, w.second, y, lowerNumbers));
    firstStacked = chain[6];
  }
};

TEST(ForecastLayoutAdoption, RowAgreesWithSegments) {
  const std::vector<std::pair<std::u16string, float>> same{{u"ab", 102}, {u"cd", 202}};
  auto build = [](Calc& c, int lowerSet, const ColumnData& lower) {
    c.calc->ColSets = {Set({{100, 140}, {200, 240}}), lower};
    c.calc->Segments = {Seg(c.page, 0, 60, 3, 0), Seg(c.page + 1, 0, 60, 3, lowerSet)};
    ColumnRow row;
    row.Top = 0;
    row.Bottom = 60;
    row.Columns = {{1000, 400}, {2000, 400}};
    c.tz->tableRows = {row};
  };
  const ColumnData twin = Set({{100, 140}, {200, 240}});
  {
    Stacked s(same);
    Calc c(s.chain);
    build(c, 0, twin);
    EXPECT_TRUE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 1, -1));
    EXPECT_TRUE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 1, 0));
    // A later set on the stacked page: refused under a set limit.
    c.calc->Segments.push_back(Seg(c.page + 1, 100, 200, 2, 1));
    EXPECT_TRUE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 1, -1));
    EXPECT_TRUE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 1, 1));
    EXPECT_FALSE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 1, 0));
    c.calc->Segments.pop_back();
    EXPECT_FALSE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 0, -1))
        << "the stacked lines are looked up on the wrong page";
    EXPECT_FALSE(c.calc->RowAgreesWithSegments(100, 800, 800, 1600, s.firstStacked, 1, -1))
        << "no text above within the window";
    c.tz->tableRows.push_back(c.tz->tableRows[0]);
    EXPECT_FALSE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 1, -1)) << "two rows";
  }
  {
    // The lower table of another set of the same columns.
    Stacked s(same);
    Calc c(s.chain);
    build(c, 1, twin);
    EXPECT_FALSE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 1, -1));
  }
  {
    // A word between the row's columns.
    Stacked s({{u"ab", 102}, {u"cd", 160}});
    Calc c(s.chain);
    build(c, 0, twin);
    EXPECT_FALSE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 1, -1));
  }
  {
    // An amount that starts left of the second column and reaches into it.
    Stacked s({{u"12", 102}, {u"1234", 195}}, true);
    Calc c(s.chain);
    build(c, 0, twin);
    EXPECT_FALSE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 1, -1));
  }
  {
    // Single left-aligned columns within half a line height of each other
    // count as one table.
    Stacked s({{u"ab", 102}});
    Calc c(s.chain);
    c.calc->ColSets = {Set({{100, 240}}, 50, 4000, 1), Set({{102, 240}}, 50, 4000, 1)};
    c.calc->Segments = {Seg(c.page, 0, 60, 3, 0), Seg(c.page + 1, 0, 60, 3, 1)};
    ColumnRow row;
    row.Bottom = 60;
    row.Columns = {{1000, 1400}};
    c.tz->tableRows = {row};
    EXPECT_TRUE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 1, -1));
    c.calc->ColSets[1] = Set({{102, 240}}, 50, 4000, 3);
    EXPECT_FALSE(c.calc->RowAgreesWithSegments(0, 800, 800, 1600, s.firstStacked, 1, -1));
  }
  Calc empty;
  EXPECT_FALSE(empty.calc->RowAgreesWithSegments(0, 800, 800, 1600, nullptr, 1, -1));
}

// Run pages 1 and 2 in set A, page 3 in set B, each with `lines` lines.
struct RunAndPage {
  Options options;
  FullForecast f{options};
  Calc c;
  std::shared_ptr<Tokenizer> run;
  RunAndPage(const ColumnData& A, const ColumnData& B, int lines = 10) {
    c.calc->ColSets = {A, B};
    c.calc->Segments = {Seg(1, 0, 200, lines, 0), Seg(2, 0, 200, lines, 0), Seg(3, 0, 200, lines, 1)};
    run = std::shared_ptr<Tokenizer>(MakeTokenizer({}).release());
  }
  bool Differs() { return f.DiffersFromRun(run, 1, 3, *c.calc); }
};

TEST(ForecastTableChange, DominantSetsCompared) {
  const ColumnData four = Set({{50, 100}, {150, 200}, {250, 300}, {350, 400}});
  const ColumnData elsewhere = Set({{110, 140}, {210, 240}, {310, 340}, {410, 440}});
  EXPECT_FALSE(RunAndPage(four, four).Differs()) << "identical sets: each column scores 1";
  EXPECT_TRUE(RunAndPage(four, elsewhere).Differs()) << "no column overlaps: all missed";
  // The run's four columns are four of the page's six: s = 4 <= 4.5, but
  // counted from the page's side two are missed (5.5).
  const ColumnData six = Set({{50, 100}, {150, 200}, {250, 300}, {350, 400}, {450, 500}, {550, 580}});
  EXPECT_FALSE(RunAndPage(four, six).Differs());
  // Half the columns moved off: 2 + 2 x 0.75 = 3.5 is above 3.
  const ColumnData half = Set({{50, 100}, {150, 200}, {310, 340}, {410, 440}});
  EXPECT_FALSE(RunAndPage(four, half).Differs());
  // Three of four moved off: 1 + 3 x 0.75 = 3.25 is above 3 as well; all
  // four gives 3.
  EXPECT_FALSE(RunAndPage(four, Set({{50, 100}, {210, 240}, {310, 340}, {410, 440}})).Differs());
  const ColumnData three = Set({{50, 100}, {150, 200}, {250, 300}});
  EXPECT_FALSE(RunAndPage(three, Set({{500, 510}, {520, 530}, {540, 550}})).Differs())
      << "sets under four columns never rank";
  {
    // The page's best set holds under 70 % of its lines and nothing merges
    // into it or nests in it.
    RunAndPage r(four, elsewhere);
    r.c.calc->ColSets.push_back(Set({{10, 20}, {30, 40}, {45, 48}, {49, 50}, {600, 610}}));
    r.c.calc->Segments.push_back(Seg(3, 300, 400, 6, 2));
    EXPECT_FALSE(r.Differs());
    // Lines of a set nested in the page's best set count with it.
    r.c.calc->ColSets[2] = Set({{110, 120}, {130, 140}});
    EXPECT_TRUE(r.Differs());
  }
  {
    // Without page segments, nothing to compare.
    RunAndPage r(four, elsewhere);
    r.c.calc->Segments.pop_back();
    EXPECT_FALSE(r.Differs());
  }
}

// Only the run's pages and the page itself are weighed, whatever order the
// list is in: tables before the run and after the page, with more lines in
// the other set, would turn the answer on either side.
TEST(ForecastTableChange, OnlyTheRunAndThePageWeigh) {
  const ColumnData four = Set({{50, 100}, {150, 200}, {250, 300}, {350, 400}});
  const ColumnData elsewhere = Set({{110, 140}, {210, 240}, {310, 340}, {410, 440}});
  RunAndPage r(four, elsewhere);
  const std::vector<TableSegment> ordered = {Seg(1, 0, 200, 50, 1), Seg(2, 0, 200, 10, 0), Seg(3, 0, 200, 10, 0),
                                             Seg(4, 0, 200, 10, 1), Seg(4, 300, 400, 2, 1), Seg(5, 0, 200, 50, 0),
                                             Seg(6, 0, 200, 50, 0)};
  auto differs = [&](std::vector<TableSegment> list, int firstPage, int page) {
    r.c.calc->Segments = std::move(list);
    return r.f.DiffersFromRun(r.run, firstPage, page, *r.c.calc);
  };
  EXPECT_TRUE(differs(ordered, 2, 4));
  std::vector<TableSegment> reversed(ordered.rbegin(), ordered.rend());
  EXPECT_TRUE(differs(reversed, 2, 4)) << "a list out of page order";
  std::vector<TableSegment> oneOut = ordered;
  std::swap(oneOut[0], oneOut[6]);
  EXPECT_TRUE(differs(oneOut, 2, 4)) << "one table out of place";
  // The page before the run counted with it, or the page after the page
  // with it, would make both sides one set.
  EXPECT_FALSE(differs(ordered, 1, 4)) << "the run from page 1";
  EXPECT_FALSE(differs(reversed, 1, 4));
  // A run that starts after the page has no tables.
  EXPECT_FALSE(differs(ordered, 5, 4));
  EXPECT_FALSE(differs(reversed, 5, 4));
}

TEST(ForecastSegmentPatterns, SetsOnNearPagesAndInterleaving) {
  using C = ForecastStructCalc;
  // Set 0 only on page 5: seen on no other near page.
  std::vector<TableSegment> R{Seg(5, 0, 100, 3, 0), Seg(5, 100, 200, 3, 1)};
  EXPECT_TRUE(C::SetSeenOnNearPages(0, 1, 5, R, {}));
  R.push_back(Seg(6, 0, 100, 3, 0));
  EXPECT_FALSE(C::SetSeenOnNearPages(0, 1, 5, R, {}));
  EXPECT_TRUE(C::SetSeenOnNearPages(0, 1, 5, R, {Seg(7, 0, 50, 1, 1)})) << "a marker of set 1 two pages on";
  EXPECT_FALSE(C::SetSeenOnNearPages(0, 1, 5, R, {Seg(5, 0, 50, 1, 1)})) << "a marker on page 5 itself";
  EXPECT_FALSE(C::SetSeenOnNearPages(0, 1, 5, R, {Seg(8, 0, 50, 1, 1)})) << "a marker three pages on";
  R[2].PageNo = 8;
  EXPECT_TRUE(C::SetSeenOnNearPages(0, 1, 5, R, {})) << "set 0 three pages on is not near";

  // u = 0 and v = 1 alternating twice on page 5, and the second pair
  // five or eleven pages on.
  const std::vector<TableSegment> alternating{Seg(5, 0, 10, 1, 0), Seg(5, 20, 30, 1, 1), Seg(5, 40, 50, 1, 0),
                                              Seg(5, 60, 70, 1, 1)};
  EXPECT_TRUE(C::SetsInterleave(5, 0, 1, alternating, alternating));
  const std::vector<TableSegment> once(alternating.begin(), alternating.begin() + 2);
  EXPECT_FALSE(C::SetsInterleave(5, 0, 1, once, once));
  std::vector<TableSegment> apart = alternating;
  apart[2].PageNo = apart[3].PageNo = 10;
  EXPECT_TRUE(C::SetsInterleave(5, 0, 1, apart, apart));
  apart[2].PageNo = apart[3].PageNo = 16;
  EXPECT_FALSE(C::SetsInterleave(5, 0, 1, apart, apart)) << "eleven pages away";
  EXPECT_FALSE(C::SetsInterleave(5, 0, 1, {}, alternating));
  // u, v, u on one page: the second run of u meets the v record found for
  // the first one again, which counts as a second run of v.
  const std::vector<TableSegment> sandwich{Seg(5, 0, 10, 1, 0), Seg(5, 20, 30, 1, 1), Seg(5, 40, 50, 1, 0)};
  EXPECT_TRUE(C::SetsInterleave(5, 0, 1, sandwich, sandwich));
}

TEST(ForecastSegmentPatterns, RulingsAcrossSets) {
  Calc c;
  const int p = c.page;
  const std::vector<ColumnData> S{Set({{50, 150}}), Set({{50, 150}})};
  // Set 0 lines 110 to 200, set 1 lines 210 to 300: a ruling must reach
  // from 110 down to 255 (the middle of set 1's run).
  const std::vector<TableSegment> R{Seg(p, 100, 200, 3, 0), Seg(p, 200, 300, 3, 1)};
  std::vector<TableSegment> runs = R;
  runs[0].FirstLineY = 110;
  runs[1].FirstLineY = 210;
  // The calculator keeps reading the tokenizer, now shared with the list.
  std::shared_ptr<Tokenizer> tz(std::move(c.tz));
  const std::vector<std::shared_ptr<Tokenizer>> list{tz};
  auto ruling = [](double from, double to, double x) {
    GraphicLine g;
    g.from = from;
    g.to = to;
    g.pos = x;
    return g;
  };
  EXPECT_FALSE(c.calc->RuledAcrossSets(p, 0, 1, list, S, S, runs, runs)) << "no rulings";
  tz->vLines = {ruling(100, 300, 40), ruling(100, 300, 160), ruling(105, 260, 300), ruling(100, 250, 400),
                ruling(120, 300, 500)};
  EXPECT_FALSE(c.calc->RuledAcrossSets(p, 0, 1, list, S, S, runs, runs)) << "three spanning rulings";
  tz->vLines.push_back(ruling(90, 400, 600));
  EXPECT_TRUE(c.calc->RuledAcrossSets(p, 0, 1, list, S, S, runs, runs)) << "four";
  EXPECT_FALSE(c.calc->RuledAcrossSets(p + 1, 0, 1, list, S, S, runs, runs)) << "no tokenizer of the page";
  EXPECT_FALSE(c.calc->RuledAcrossSets(p, 0, 1, list, S, S, {}, runs));
}

TEST(ForecastSegmentPatterns, MarkersAndNeighbourSets) {
  using C = ForecastStructCalc;
  std::vector<TableSegment> R{Seg(1, 0, 100, 4, 0), Seg(1, 100, 200, 4, 1)};
  R[0].FirstLineY = 10;
  R[1].FirstLineY = 110;
  TableSegment mark = Seg(1, 140, 160, 1, 7);
  mark.FirstLineY = 150;
  EXPECT_TRUE(C::PairHoldsMark(0, 0, 1, R, {mark}));
  EXPECT_TRUE(C::PairHoldsMark(0, 1, 0, R, {mark}));
  EXPECT_FALSE(C::PairHoldsMark(0, 0, 2, R, {mark}));
  EXPECT_FALSE(C::PairHoldsMark(1, 0, 1, R, {mark})) << "only segments after k";
  mark.FirstLineY = 50;
  EXPECT_FALSE(C::PairHoldsMark(0, 0, 1, R, {mark}));
  const std::vector<ColumnData> sets{Set({{10, 20}, {30, 40}}),
                                     Set({{10, 20}, {30, 40}, {50, 60}, {70, 80}, {90, 100}, {110, 120}})};
  EXPECT_TRUE(C::MarkBeforeWiderSet(0, {mark}, R, sets));
  std::vector<ColumnData> five = sets;
  five[1].EraseColumn(5);
  EXPECT_FALSE(C::MarkBeforeWiderSet(0, {mark}, R, five)) << "three columns more is not enough";
  EXPECT_FALSE(C::MarkBeforeWiderSet(1, {mark}, R, sets)) << "no segment after";

  const std::vector<TableSegment> three{Seg(1, 0, 10, 1, 0), Seg(1, 20, 30, 1, 1), Seg(1, 40, 50, 1, 2)};
  EXPECT_FALSE(C::RangeHoldsNeighbourSet(1, 1, 0, 5, three));
  EXPECT_TRUE(C::RangeHoldsNeighbourSet(1, 1, 0, 1, three));
  EXPECT_TRUE(C::RangeHoldsNeighbourSet(1, 1, 1, 2, three));
  EXPECT_FALSE(C::RangeHoldsNeighbourSet(1, 0, 0, 1, three));
  // At the top of its page the range looks at its successor only.
  std::vector<TableSegment> top = three;
  top[0].PageNo = 0;
  EXPECT_FALSE(C::RangeHoldsNeighbourSet(1, 1, 0, 1, top));
  EXPECT_TRUE(C::RangeHoldsNeighbourSet(1, 1, 2, 1, top));
}

TEST(ForecastSegmentPatterns, OneLineSetAtPageEdge) {
  using C = ForecastStructCalc;
  // A one-line segment of set 3 at the foot of page 1 before the table of
  // page 2.
  std::vector<TableSegment> R{Seg(1, 700, 720, 1, 3), Seg(2, 0, 100, 5, 0), Seg(2, 100, 200, 5, 0)};
  EXPECT_TRUE(C::OneLineSetAtPageEdge(1, 3, {}, R));
  EXPECT_FALSE(C::OneLineSetAtPageEdge(1, 4, {}, R)) << "another set";
  EXPECT_FALSE(C::OneLineSetAtPageEdge(1, 3, {Seg(2, 150, 300, 1, 9)}, R)) << "a marker on the page";
  EXPECT_FALSE(C::OneLineSetAtPageEdge(1, 3, {Seg(1, 710, 730, 1, 9)}, R)) << "a marker under the segment";
  R[0].LineCount = 2;
  EXPECT_FALSE(C::OneLineSetAtPageEdge(1, 3, {}, R));
  // The lone line at the top of the next page.
  const std::vector<TableSegment> next{Seg(2, 0, 100, 5, 0), Seg(2, 100, 200, 5, 0), Seg(3, 0, 20, 1, 3)};
  EXPECT_TRUE(C::OneLineSetAtPageEdge(0, 3, {}, next));
  std::vector<TableSegment> two = next;
  two[2].LineCount = 2;
  EXPECT_FALSE(C::OneLineSetAtPageEdge(0, 3, {}, two));
  EXPECT_FALSE(C::OneLineSetAtPageEdge(2, 3, {}, next)) << "no segment after k";
}

// Right-aligned number columns (flag 1, align 3) at the given spans.
ColumnData Numbers(const std::vector<std::pair<int, int>>& cols) {
  ColumnData s = Set(cols, 50, 4000, 3);
  for (int32_t& f : s.Flags)
    f = 1;
  return s;
}

TEST(ForecastSetComparisons, NumberColumns) {
  using C = ForecastStructCalc;
  const ColumnData three = Numbers({{100, 150}, {200, 250}, {300, 350}});
  // Right edges within the line height (5 pt).
  const ColumnData near = Numbers({{110, 152}, {205, 247}, {300, 353}});
  EXPECT_TRUE(C::NumberColumnsAgree(three, near));
  EXPECT_FALSE(C::NumberColumnsAgree(Numbers({{100, 150}, {200, 250}}), near)) << "two columns are not enough";
  ColumnData fiveOfThree = Numbers({{100, 150}, {200, 250}, {300, 350}, {400, 450}, {500, 550}});
  EXPECT_FALSE(C::NumberColumnsAgree(fiveOfThree, near)) << "two number columns without a partner";
  ColumnData text = near;
  text.Aligns[2] = 1;
  EXPECT_FALSE(C::NumberColumnsAgree(three, text)) << "a left-aligned partner does not count";

  EXPECT_FALSE(C::NumberColumnsCross(three, three));
  // An amount column from inside the first column to inside the second.
  EXPECT_TRUE(C::NumberColumnsCross(three, Numbers({{120, 230}})));
  // Three columns of B starting inside A's wide column.
  EXPECT_TRUE(C::NumberColumnsCross(Numbers({{100, 400}}), Numbers({{110, 150}, {200, 250}, {300, 350}})));
  EXPECT_FALSE(C::NumberColumnsCross(Numbers({{100, 400}}), Numbers({{110, 150}, {200, 250}})));
  EXPECT_TRUE(C::NumberColumnsCross({three}, 0, {Numbers({{120, 230}})}, 0));
  EXPECT_FALSE(C::NumberColumnsCross({three}, 0, {Numbers({{120, 230}})}, 1)) << "no such set";

  EXPECT_TRUE(C::HasNoNumberColumns(ColumnData()));
  EXPECT_TRUE(C::HasNoNumberColumns(Set({{0, 10}, {20, 30}})));
  EXPECT_FALSE(C::HasNoNumberColumns(three));
  ColumnData six = Set({{0, 10}, {20, 30}, {40, 50}, {60, 70}, {80, 90}, {100, 110}});
  six.Flags = {1, 1, 1, 0, 0, 0};
  EXPECT_FALSE(C::IsMostlyNumbers(six)) << "3 of 6";
  six.EraseColumn(5);
  EXPECT_TRUE(C::IsMostlyNumbers(six)) << "3 of 5";

  // B's columns after the first whose right edges meet plain number
  // columns of set 0 (a flag 2 column does not count).
  std::vector<ColumnData> sets{Numbers({{100, 150}, {200, 250}, {300, 350}})};
  sets[0].Flags[2] = 2;
  EXPECT_EQ(C::CountEdgesOnNumberColumns(sets, Set({{100, 150}, {200, 251}, {300, 350}}), 0, 20), 1);
  EXPECT_EQ(C::CountEdgesOnNumberColumns(sets, Set({{100, 150}}), 0, 20), 0);
  EXPECT_EQ(C::CountEdgesOnNumberColumns(sets, Set({{100, 150}, {200, 251}}), 0, 5), 0) << "1 pt off";
}

TEST(ForecastSetComparisons, DecidingColumnMiddlesAndWidth) {
  using C = ForecastStructCalc;
  // Set 0: left-aligned columns at 100, 200, 300, 400 pt; set 1 with a
  // column starting at 201 pt.
  Calc c;
  c.calc->ColSets = {Set({{100, 150}, {200, 250}, {300, 350}, {400, 450}}, 50, 4000, 1),
                     Set({{100, 150}, {201, 240}}, 50, 4000, -1)};
  EXPECT_TRUE(c.calc->ColumnAlignsAfter(1500, 0, 1, 20)) << "column 1 of set 0 decides";
  EXPECT_FALSE(c.calc->ColumnAlignsAfter(1500, 0, 1, 5)) << "1 pt apart is not within half a point";
  // Past every column the last but one decides: 300 pt, which no column
  // of set 1 meets.
  EXPECT_FALSE(c.calc->ColumnAlignsAfter(5000, 0, 1, 20));
  EXPECT_FALSE(c.calc->ColumnAlignsAfter(1500, 1, 0, 20)) << "a set of two columns does not decide";
  EXPECT_FALSE(c.calc->ColumnAlignsAfter(1500, 0, 2, 20));

  const ColumnData Y = Set({{10, 20}, {30, 40}, {120, 130}});
  const std::vector<int32_t> L{0, 500}, R{1000, 2000};
  EXPECT_TRUE(C::CoversColumnMiddles(L, R, 0, 2, Y));
  EXPECT_FALSE(C::CoversColumnMiddles(L, R, 0, 3, Y));
  EXPECT_FALSE(C::CoversColumnMiddles(L, R, 0, 1, Y)) << "one column is no pair";
  EXPECT_FALSE(C::CoversColumnMiddles(L, R, 1, 2, Y)) << "column 1 holds one middle only";
  EXPECT_FALSE(C::CoversColumnMiddles(L, R, 2, 2, Y));

  const std::vector<ColumnData> widths{Set({{100, 195}}), Set({{100, 150}, {160, 180}, {190, 200}}),
                                       Set({{100, 150}, {160, 200}})};
  EXPECT_TRUE(C::IsWideSingleColumn(0, 1, widths, 0.9));
  EXPECT_FALSE(C::IsWideSingleColumn(0, 1, widths, 0.96));
  EXPECT_FALSE(C::IsWideSingleColumn(0, 2, widths, 0.9)) << "two columns";
  EXPECT_FALSE(C::IsWideSingleColumn(1, 1, widths, 0.1));
}

TEST(ForecastSetComparisons, DiffersByOneSplit) {
  // Undetermined columns (align -1); S's columns 2 and 3 make T's column 2.
  const ColumnData S = Set({{0, 10}, {20, 30}, {40, 60}, {70, 80}, {90, 100}}, 50, 4000, -1);
  const ColumnData T = Set({{0, 10}, {20, 30}, {40, 80}, {90, 100}}, 50, 4000, -1);
  // S's column 2 split in T.
  const ColumnData wide = Set({{0, 10}, {20, 30}, {40, 80}, {90, 100}, {110, 120}}, 50, 4000, -1);
  const ColumnData split = Set({{0, 10}, {20, 30}, {40, 60}, {70, 80}, {90, 100}, {110, 120}}, 50, 4000, -1);
  ColumnData offByTwo = T, offByMore = T, aligned = T, laterOff = T;
  offByTwo.Lefts[0] += 20;  // 2 pt: still near
  offByMore.Lefts[0] += 21; // 2.1 pt
  aligned.Aligns[1] = 1;
  laterOff.Rights[3] += 21;
  ColumnData jOff = T;
  jOff.Lefts[2] += 21;
  // Four source columns: too few for a split to tell.
  const ColumnData four = Set({{0, 10}, {20, 40}, {50, 60}, {70, 80}}, 50, 4000, -1);
  const ColumnData three = Set({{0, 10}, {20, 60}, {70, 80}}, 50, 4000, -1);
  Calc c;
  const std::vector<TableSegment> none;
  struct Case {
    const char* name;
    size_t i, j;
    const ColumnData& S;
    const ColumnData& T;
    std::vector<TableSegment> segments;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"two S columns make one T column", 2, 2, S, T, none, true},
      {"one S column split in two", 2, 2, wide, split, none, true},
      {"edges 2 pt apart are near", 2, 2, S, offByTwo, none, true},
      {"edges more than 2 pt apart", 2, 2, S, offByMore, none, false},
      {"a column before i with an alignment", 2, 2, S, aligned, none, false},
      {"a later column off", 2, 2, S, laterOff, none, false},
      {"left edges of i and j apart", 2, 2, S, jOff, none, false},
      {"the wrong pair", 1, 1, S, T, none, false},
      {"a four-column source set", 1, 1, four, three, none, false},
      {"equal counts", 2, 2, S, S, none, false},
      {"target set of several lines on the page", 2, 2, S, T, {Seg(c.page, 0, 10, 2, 7)}, false},
      {"target set of one line on the page", 2, 2, S, T, {Seg(c.page, 0, 10, 1, 7)}, true},
      {"several lines of another set", 2, 2, S, T, {Seg(c.page, 0, 10, 2, 6)}, true},
      {"several lines on another page", 2, 2, S, T, {Seg(c.page + 1, 0, 10, 2, 7)}, true},
  };
  for (const Case& k : cases)
    EXPECT_EQ(c.calc->DiffersByOneSplit(k.i, k.j, 7, k.S, k.T, k.segments), k.expected) << k.name;
}

ColumnData Zoned(int columns, int zone) {
  std::vector<std::pair<int, int>> cols;
  for (int i = 0; i < columns; ++i)
    cols.push_back({20 + 60 * i, 60 + 60 * i});
  ColumnData s = Set(cols);
  s.Zone = zone;
  return s;
}

TableSegment Lines(int page, int top, int bottom, int lines, int set, int firstLine) {
  TableSegment t = Seg(page, top, bottom, lines, set);
  t.FirstLineY = firstLine;
  return t;
}

TEST(ForecastSetChoice, LinesPerSetAndHeaderZone) {
  using C = ForecastStructCalc;
  const std::vector<ColumnData> S{Zoned(3, 0), Zoned(1, 0), Zoned(2, 1), Zoned(2, -1)};
  const std::vector<TableSegment> R{Seg(1, 0, 10, 1, 0), Seg(1, 10, 20, 2, 1), Seg(1, 20, 30, 4, 2),
                                    Seg(1, 30, 40, 8, 3)};
  const std::vector<std::pair<int, std::vector<int>>> cases = {
      {2, {1, 0, 4, 8}}, {-1, {1, 0, 0, 8}}, {0, {1, 0, 0, 0}}, {1, {0, 0, 4, 0}}};
  for (const auto& k : cases) {
    std::vector<int> counters;
    C::CountLinesPerSet(S, R, counters, k.first);
    EXPECT_EQ(counters, k.second) << "zone " << k.first;
  }

  Calc c;
  // A table segment and header-zone segments after it on its page.
  std::vector<ColumnData> H{Zoned(3, 0), Zoned(2, -1), Zoned(6, 0)};
  std::vector<TableSegment> head{Seg(1, 0, 10, 1, 0), Seg(1, 10, 20, 1, 1), Seg(1, 20, 30, 2, 1),
                                 Seg(1, 30, 40, 1, 1)};
  EXPECT_TRUE(c.calc->HeaderZoneRunsOn(0, H, head)) << "three segments on, still the header zone";
  EXPECT_EQ(C::SumSmallHeaderSets(0, H, head).first, 0) << "a set under six columns";
  head[0].ColSet = 2;
  EXPECT_EQ(C::SumSmallHeaderSets(0, H, head).first, 4);
  EXPECT_FALSE(c.calc->HeaderZoneRunsOn(0, H, head)) << "the small header sets' lines move the look-ahead past";
  head[0].ColSet = 0;
  c.calc->SegmentLookAhead = 1;
  EXPECT_TRUE(c.calc->HeaderZoneRunsOn(0, H, head));
  head[1].ColSet = 0;
  EXPECT_FALSE(c.calc->HeaderZoneRunsOn(0, H, head)) << "with a look-ahead of 1 only the first test applies";
  c.calc->SegmentLookAhead = 2;
  const std::vector<TableSegment> lastTwo{Seg(1, 0, 10, 1, 0), Seg(1, 10, 20, 2, 1), Seg(1, 20, 30, 1, 0)};
  EXPECT_TRUE(c.calc->HeaderZoneRunsOn(0, H, lastTwo)) << "the header segment before the look-ahead has two lines";
  std::vector<TableSegment> oneLine = lastTwo;
  oneLine[1].LineCount = 1;
  EXPECT_FALSE(c.calc->HeaderZoneRunsOn(0, H, oneLine));
}

TEST(ForecastSetChoice, NeighbourAndMainSet) {
  Calc c;
  const std::vector<ColumnData> S{Zoned(3, 0), Zoned(3, 0)};
  // Set 0 between two segments of set 1 that touch it.
  std::vector<TableSegment> R{Lines(1, 0, 100, 2, 1, 20), Lines(1, 101, 200, 5, 0, 110),
                              Lines(1, 201, 300, 3, 1, 210)};
  const std::vector<int> counters(2, 0);
  struct Case {
    const char* name;
    int aboveLines, belowLines, firstLine, result, segment, lines;
  };
  const std::vector<Case> cases = {
      {"more lines below: positive", 2, 3, 110, 3, 1, 3},
      {"equal lines: the positive below count", 3, 3, 110, 3, 1, 3},
      {"more lines above: negative", 4, 3, 110, -4, 1, 4},
      {"its first line four line heights under the upper bottom: below only", 4, 3, 120, 3, 1, 3},
  };
  for (const Case& k : cases) {
    R[0].LineCount = k.aboveLines;
    R[2].LineCount = k.belowLines;
    R[1].FirstLineY = k.firstLine;
    int segment = -1, set = -1, lines = -1;
    EXPECT_EQ(c.calc->ChooseNeighbourSet(segment, set, lines, true, true, 0, 0, counters, S, R), k.result) << k.name;
    EXPECT_EQ(segment, k.segment) << k.name;
    EXPECT_EQ(lines, k.lines) << k.name;
    EXPECT_EQ(set, 0) << k.name;
  }
  R[0].LineCount = 2;
  {
    int segment = -1, set = -1, lines = -1;
    EXPECT_EQ(c.calc->ChooseNeighbourSet(segment, set, lines, false, false, 1, 0, counters, S, R), 0);
    EXPECT_EQ(segment, 2) << "the longest segment of set 1";
    EXPECT_EQ(lines, 3);
    segment = set = -1;
    EXPECT_EQ(c.calc->ChooseNeighbourSet(segment, set, lines, true, true, 0, 2, counters, S, R), 0) << "page 2 on";
    EXPECT_EQ(segment, -1);
  }
  {
    // A long two-column table and a short four-column one: the wider wins.
    const std::vector<ColumnData> M{Zoned(2, 0), Zoned(4, 0)};
    std::vector<TableSegment> page{Seg(1, 0, 200, 10, 0), Seg(1, 200, 260, 3, 1)};
    int mostLines = 0, bestMulti = -1, mostColumns = -1, columns = 0, chosen = -1;
    std::vector<int> count;
    EXPECT_EQ(c.calc->ChooseMainSet(mostLines, bestMulti, mostColumns, columns, chosen, false, M, page, count, 0), 0);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(mostLines, 1) << "the segment that gives the chosen set";
    EXPECT_EQ(bestMulti, 0);
    EXPECT_EQ(mostColumns, 1);
    EXPECT_EQ(count, (std::vector<int>{10, 3}));
    // A one-line wide segment does not count as the widest.
    page[1].LineCount = 1;
    mostLines = 0, bestMulti = mostColumns = chosen = -1, columns = 0;
    count.clear();
    c.calc->ChooseMainSet(mostLines, bestMulti, mostColumns, columns, chosen, false, M, page, count, 0);
    EXPECT_EQ(chosen, 0);
    // Only footer-zone sets asked for: nothing is chosen.
    mostLines = 0, bestMulti = mostColumns = chosen = -1, columns = 0;
    count.clear();
    c.calc->ChooseMainSet(mostLines, bestMulti, mostColumns, columns, chosen, false, M, page, count, 1);
    EXPECT_EQ(chosen, -1);
  }
  {
    // Only a one-line, one-column segment: the counters carried from earlier
    // calls choose, among the sets with at least the segment's one column,
    // the one with the most lines, though a wider set comes first.
    const std::vector<ColumnData> M{Zoned(1, 0), Zoned(3, 0), Zoned(2, 0)};
    const std::vector<TableSegment> page{Seg(1, 0, 20, 1, 0)};
    int mostLines = 0, bestMulti = -1, mostColumns = -1, columns = 0, chosen = -1;
    std::vector<int> count{0, 5, 9};
    EXPECT_EQ(c.calc->ChooseMainSet(mostLines, bestMulti, mostColumns, columns, chosen, false, M, page, count, 0), 0);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(columns, 2);
  }
}

TEST(ForecastSetChoice, AdjacentSet) {
  Calc c;
  const std::vector<ColumnData> S{Zoned(3, 0), Zoned(3, 0), Zoned(3, 0)};
  const std::vector<TableSegment> R{Lines(1, 100, 200, 5, 0, 110)};
  const TableSegment above = Lines(1, 50, 99, 2, 1, 60);
  const TableSegment below = Lines(1, 201, 240, 2, 2, 212);
  int segment = -1;
  EXPECT_EQ(c.calc->ChooseAdjacentSet(0, segment, R, S, {above}, S[0], S, true, true), -1);
  EXPECT_EQ(segment, 0);
  segment = -1;
  EXPECT_EQ(c.calc->ChooseAdjacentSet(0, segment, R, S, {below}, S[0], S, true, true), 1);
  EXPECT_EQ(segment, 0);
  // One record on each side: the nearer (11 pt above, 12 pt below) wins.
  EXPECT_EQ(c.calc->ChooseAdjacentSet(0, segment, R, S, {above, below}, S[0], S, true, true), -1);
  TableSegment twoAbove = above;
  twoAbove.Bottom = 98;
  segment = 7;
  EXPECT_EQ(c.calc->ChooseAdjacentSet(0, segment, R, S, {twoAbove}, S[0], S, true, true), 0)
      << "a record ending two points above the run";
  EXPECT_EQ(segment, 0);
  EXPECT_EQ(c.calc->ChooseAdjacentSet(0, segment, R, S, {above}, S[0], S, false, true), 0) << "below only";
  EXPECT_EQ(c.calc->ChooseAdjacentSet(0, segment, R, S, {above}, S[0], S, false, false), 0);
  const std::vector<int> excluded{0, 1, 0};
  EXPECT_EQ(c.calc->ChooseAdjacentSet(0, segment, R, S, {above}, S[0], S, true, true, &excluded), 0);
  std::vector<ColumnData> linked = S;
  linked[1].LinkedSet = 2;
  EXPECT_EQ(c.calc->ChooseAdjacentSet(0, segment, R, linked, {above}, S[0], linked, true, true), 0);
  ColumnData header = S[0];
  header.Zone = -1;
  EXPECT_EQ(c.calc->ChooseAdjacentSet(0, segment, R, S, {above}, header, S, true, true), 0) << "another zone";
}

// Columns (points) with their cores (points).
ColumnData Cored(const std::vector<std::pair<int, int>>& cols, const std::vector<std::pair<int, int>>& cores,
                 int lineHeight = 100) {
  ColumnData s = Set(cols, lineHeight);
  for (size_t i = 0; i < cores.size(); ++i) {
    s.Lows[i] = cores[i].first * 10;
    s.Highs[i] = cores[i].second * 10;
  }
  return s;
}

TEST(ForecastTidying, SandwichedLines) {
  using C = ForecastStructCalc;
  const ColumnData X = Cored({{100, 150}, {200, 250}, {300, 350}}, {{105, 145}, {205, 245}, {305, 345}});
  const ColumnData inside = Cored({{110, 140}, {210, 240}}, {{110, 140}, {210, 240}});
  const ColumnData overGap = Cored({{110, 140}, {260, 270}}, {{110, 140}, {260, 270}});
  // Cores inside X's columns but edges outside X's cores.
  const ColumnData loose = Cored({{101, 149}, {210, 240}}, {{101, 149}, {210, 240}});
  auto triple = [](int middleLines, int middleFirst, int lowerFirst) {
    return std::vector<TableSegment>{Lines(1, 0, 100, 5, 0, 20), Lines(1, 101, 112, middleLines, 1, middleFirst),
                                     Lines(1, 113, 200, 5, 0, lowerFirst)};
  };
  struct Case {
    const char* name;
    ColumnData middle;
    int lines, middleFirst, lowerFirst;
    bool one, several;
  };
  const std::vector<Case> cases = {
      {"one line in the table's columns", inside, 1, 112, 124, true, true},
      {"the gap above is 1.5 line heights", inside, 1, 115, 124, false, false},
      {"the gap below is 1.5 line heights", inside, 1, 112, 127, false, false},
      {"a column over the gap", overGap, 1, 112, 124, false, false},
      {"four lines", inside, 4, 112, 124, false, true},
      {"five lines", inside, 5, 112, 124, false, false},
      {"cores in the columns, edges beyond the cores", loose, 1, 112, 124, true, false},
  };
  for (const Case& k : cases) {
    const std::vector<ColumnData> S{X, k.middle};
    std::vector<TableSegment> L = triple(k.lines, k.middleFirst, k.lowerFirst);
    EXPECT_EQ(C::AbsorbSandwichedLine(L, S, 10), k.one) << k.name;
    EXPECT_EQ(L[1].ColSet, k.one ? 0 : 1) << k.name;
    L = triple(k.lines, k.middleFirst, k.lowerFirst);
    EXPECT_EQ(C::AbsorbSandwichedLines(L, S, 10), k.several) << k.name;
    EXPECT_EQ(L[1].ColSet, k.several ? 0 : 1) << k.name;
  }
  std::vector<TableSegment> two{Lines(1, 0, 100, 5, 0, 20), Lines(1, 101, 112, 1, 1, 112)};
  EXPECT_FALSE(C::AbsorbSandwichedLine(two, {X, inside}, 10));
  // The two parts on different pages.
  std::vector<TableSegment> L = triple(1, 112, 124);
  L[2].PageNo = 2;
  EXPECT_FALSE(C::AbsorbSandwichedLine(L, {X, inside}, 10));
  // A middle line already of the table's set is given it again.
  L = triple(1, 112, 124);
  L[1].ColSet = 0;
  EXPECT_TRUE(C::AbsorbSandwichedLine(L, {X, inside}, 10));
  EXPECT_EQ(L[1].ColSet, 0);
}

TEST(ForecastTidying, SplitEvidence) {
  Calc c;
  // X: one wide column 100-300 pt; T's second column starts at 220 pt,
  // well inside it; set 0's table has a column ending at 190 pt.
  const ColumnData X = Cored({{100, 300}}, {{100, 300}}, 100);
  const std::vector<ColumnData> T{Cored({{100, 180}, {220, 300}}, {{100, 180}, {220, 290}})};
  c.calc->ColSets = {Cored({{110, 190}}, {{110, 190}})};
  c.calc->Segments = {Seg(1, 10, 50, 3, 0)};
  const std::vector<TableSegment> M{Seg(1, 0, 100, 1, 4)};
  int j = -1, i = -1;
  EXPECT_TRUE(c.calc->FindSplitEvidence(4, 0, X, j, i, T, M));
  EXPECT_EQ(j, 0);
  EXPECT_EQ(i, 1);
  EXPECT_FALSE(c.calc->FindSplitEvidence(5, 0, X, j, i, T, M)) << "no record of set 5";
  c.calc->ColSets[0].Rights[0] = 2198;
  EXPECT_FALSE(c.calc->FindSplitEvidence(4, 0, X, j, i, T, M)) << "the column ends within 2 units of the split";
  c.calc->ColSets[0].Rights[0] = 1900;
  c.calc->Segments[0].Bottom = 150;
  EXPECT_FALSE(c.calc->FindSplitEvidence(4, 0, X, j, i, T, M)) << "no table ends in the record";
}

std::vector<std::u16string> Texts(const Tokenizer& tz) {
  std::vector<std::u16string> out;
  for (const Token* t = tz.sequentialTokens; t; t = t->next)
    out.push_back(t->AsText().GetText());
  return out;
}

TEST(ForecastColumnSetCuts, SplitAtGapsAndMergeInColumns) {
  // "ab   cd" at 100 pt, 5 pt a glyph: the spaces stand at 110 to 125 pt.
  const ColumnData gapAt117 = Set({{100, 112}, {123, 140}});
  const ColumnData gapAt127 = Set({{100, 126}, {128, 140}});
  {
    Calc c({At(u"ab   cd", 100, 20), At(u"ab   cd", 100, 40)});
    c.calc->SplitTokensBySegmentSets({Seg(c.page, 0, 20, 1, 0)}, {gapAt117}, {Seg(c.page, 0, 60, 2, 0)});
    const std::vector<std::u16string> texts = Texts(*c.tz);
    ASSERT_EQ(texts.size(), 3u) << "only the line below the segment's bottom";
    EXPECT_EQ(texts[0], u"ab   cd");
    EXPECT_EQ(texts[2], u"cd");
    EXPECT_FLOAT_EQ(c.tz->sequentialTokens->next->next->left, 125.0f);
  }
  {
    // The gap's middle over a letter: nothing is split.
    Calc c({At(u"ab   cd", 100, 40)});
    c.tz->SplitTokensAtColumnGaps(gapAt127, 0, 0);
    EXPECT_EQ(Texts(*c.tz).size(), 1u);
  }
  {
    // Only lines inside a band of the page.
    Calc c({At(u"ab   cd", 100, 20), At(u"ab   cd", 100, 40)});
    c.tz->SplitTokensAtColumnGapsInBands(gapAt117, 0, {Seg(c.page, 30, 50, 1, 0)});
    EXPECT_EQ(Texts(*c.tz).size(), 3u);
    EXPECT_EQ(Texts(*c.tz)[0], u"ab   cd");
    c.calc->SplitTokensBySegmentSetsInBands({Seg(c.page + 1, 0, 10, 1, 0)}, {Seg(c.page, 0, 50, 1, 0)}, {gapAt117},
                                            {Seg(c.page + 1, 0, 60, 2, 0)});
    EXPECT_EQ(Texts(*c.tz).size(), 3u) << "segments of another page are not looked at";
  }
  {
    // Two pieces of one cell on lines 40 and 60 join; the band whose first
    // line is line 60 stops the merging there.
    Calc c({At(u"ab", 100, 20), At(u"cd", 115, 20), At(u"ab", 100, 40), At(u"cd", 115, 40), At(u"ab", 100, 60),
            At(u"cd", 115, 60)});
    const ColumnData wide = Set({{95, 140}});
    TableSegment band = Seg(c.page, 0, 20, 1, 0);
    TableSegment next = Seg(c.page, 50, 70, 1, 0);
    next.FirstLineY = 60;
    c.calc->MergeTokensForBands({band}, {wide}, {next});
    const std::vector<std::u16string> texts = Texts(*c.tz);
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(texts[0], u"ab");
    EXPECT_NE(texts[2].find(u"ab"), std::u16string::npos);
    EXPECT_NE(texts[2].find(u"cd"), std::u16string::npos);
    EXPECT_EQ(texts[3], u"ab");
    // Pieces in two columns stay apart.
    Calc d({At(u"ab", 100, 40), At(u"cd", 115, 40)});
    d.tz->MergeTokensByColumns(Set({{95, 112}, {113, 140}}), 0, {});
    EXPECT_EQ(Texts(*d.tz).size(), 2u);
  }
}

TEST(ForecastColumnSetCuts, SplitUnderRuleBandsThenJoinInColumns) {
  // Under a rule band (bottom 20) the page's table (set 1, two columns)
  // cuts "q   zz" at its gap inside the repeated lines' band (30..50); the
  // bands it split under come back with that set, and the pieces of one
  // cell below them join up to the next repeated line (first line 60).
  const std::vector<ColumnData> sets{Set({{95, 300}}), Set({{95, 140}, {200, 260}})};
  Calc c({At(u"ab", 100, 40), At(u"cd", 115, 40), At(u"q   zz", 160, 40), At(u"ab", 100, 60), At(u"cd", 115, 60)});
  const std::vector<TableSegment> ruleBands{Seg(c.page, 0, 20, 1, 0), Seg(c.page + 1, 0, 20, 1, 0)};
  const std::vector<TableSegment> repeated{Seg(c.page, 30, 50, 1, 0), Seg(c.page, 40, 70, 1, 1)};
  const std::vector<TableSegment> applied =
      c.calc->SplitTokensBySegmentSetsInBands(ruleBands, repeated, sets, {Seg(c.page, 0, 80, 3, 1)});
  ASSERT_EQ(applied.size(), 1u) << "bands of other pages are not looked at";
  EXPECT_EQ(applied[0].ColSet, 1);
  EXPECT_EQ(applied[0].Bottom, 20);
  c.calc->MergeTokensForBands(applied, sets, repeated);
  EXPECT_EQ(Texts(*c.tz), (std::vector<std::u16string>{u"ab cd", u"q", u"zz", u"ab", u"cd"}));
  // A single-column set splits nothing and gives nothing back.
  Calc one({At(u"q   zz", 160, 40)});
  EXPECT_TRUE(one.calc->SplitTokensBySegmentSetsInBands({Seg(one.page, 0, 20, 1, 0)}, repeated, sets,
                                                        {Seg(one.page, 0, 80, 3, 0)})
                  .empty());
  EXPECT_EQ(Texts(*one.tz).size(), 1u);
}

} // namespace LayoutAdoptionTest
} // namespace WRT
} // namespace Brevanteclor
