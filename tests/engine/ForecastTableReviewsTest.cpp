// The closing reviews of the multi-page table pass on hand-made output
// lists: tails and loose totals rows that close the table above them, a
// table interrupted by another set's range, pairs of sets that meet.
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace TableReviewsTest {

using namespace TokenTestSupport;
typedef ForecastStructCalc F;
typedef std::vector<TableSegment> List;
typedef std::vector<std::pair<int, int>> Layout;

ColumnData Cols(const Layout& columns, int rows = 0) {
  ColumnData s;
  for (const auto& c : columns) {
    s.Lefts.push_back(c.first * 10);
    s.Rights.push_back(c.second * 10);
    s.Aligns.push_back(1);
    s.Flags.push_back(0);
    s.Lows.push_back(c.first * 10 + 5);
    s.Highs.push_back(c.first * 10 + 5);
  }
  s.LineHeight = 100;
  s.LineCount = rows;
  return s;
}

// Lines `pitch` points apart from top + pitch.
TableSegment Range(int page, int top, int lines, int set, int pitch = 12) {
  TableSegment t;
  t.PageNo = page;
  t.Top = top;
  t.FirstLineY = top + pitch;
  t.Bottom = top + pitch * lines;
  t.LineCount = lines;
  t.ColSet = set;
  return t;
}

// The range's rows spread to pitch points from its first row on.
TableSegment Spread(TableSegment t, int pitch) {
  t.Bottom = t.FirstLineY + pitch * (t.LineCount - 1);
  return t;
}

const Layout kFour{{50, 120}, {150, 200}, {250, 300}, {350, 400}};
const Layout kOther{{50, 80}, {100, 180}, {300, 330}, {450, 560}};

struct Calc {
  std::unique_ptr<Tokenizer> tz = MakeTokenizer({});
  Options options;
  F calc{tz.get(), options};
};

TEST(ForecastTableReviews, ATailAtTheTablesPitchClosesIt) {
  struct Case {
    const char* what;
    TableSegment tail;
    Layout tailColumns;
    int tableRows;
    bool joins;
  };
  const Layout totals{{50, 110}, {350, 400}};
  const std::vector<Case> cases{
      {"a totals row right below", Range(1, 160, 1, 1), totals, 5, true},
      {"two rows at the pitch", Range(1, 160, 2, 1), totals, 5, true},
      {"another layout", Range(1, 160, 1, 1), kOther, 5, false},
      {"1.8 font sizes below", Range(1, 166, 1, 1), totals, 5, false},
      {"four rows", Range(1, 160, 4, 1), totals, 5, false},
      {"rows wider apart than 1.5 pitches", Spread(Range(1, 160, 2, 1), 19), totals, 5, false},
      {"under a table of two rows", Range(1, 124, 1, 1), totals, 2, false},
  };
  for (const Case& c : cases) {
    Calc k;
    List tables{Range(1, 100, c.tableRows, 0), c.tail};
    std::vector<ColumnData> colSets{Cols(kFour, c.tableRows), Cols(c.tailColumns, c.tail.LineCount)};
    std::vector<ColumnData> sets{Cols(kFour), Cols(c.tailColumns)};
    sets[0].LinkedSet = 0;
    sets[1].LinkedSet = 1;
    k.calc.TablesByBottom = tables;
    EXPECT_EQ(k.calc.ReviewTailTables(tables, colSets, sets), c.joins) << c.what;
    ASSERT_EQ(F::CheckLists(colSets, tables), "") << c.what;
    if (c.joins) {
      ASSERT_EQ(colSets.size(), 1u) << c.what << ": the tail's set, left without a range, goes";
      EXPECT_EQ(tables[1].ColSet, 0) << c.what;
      EXPECT_EQ(colSets[0].LineCount, c.tableRows + c.tail.LineCount) << c.what;
      EXPECT_EQ(sets[1].LinkedSet, 0) << c.what;
      EXPECT_EQ(k.calc.TablesByBottom[1].ColSet, 0) << c.what;
    } else {
      EXPECT_EQ(colSets.size(), 2u) << c.what;
      EXPECT_EQ(tables[1].ColSet, 1) << c.what;
    }
  }
  // Over a span of a table of an earlier page, nothing joins.
  Calc k;
  k.calc.TableExtents = {{1, 115, 600}};
  List tables{Range(1, 100, 5, 0), Range(1, 160, 1, 1)};
  std::vector<ColumnData> colSets{Cols(kFour, 5), Cols(totals, 1)};
  std::vector<ColumnData> sets;
  EXPECT_FALSE(k.calc.ReviewTailTables(tables, colSets, sets));
}

TEST(ForecastTableReviews, ARangeThatKeepsOtherRangesKeepsItsSet) {
  // The tail's set has a second range elsewhere: the set stays, with the
  // rows it still holds.
  Calc k;
  List tables{Range(1, 100, 5, 0), Range(1, 160, 1, 1), Range(2, 100, 6, 1)};
  std::vector<ColumnData> colSets{Cols(kFour, 5), Cols({{50, 110}, {350, 400}}, 7)};
  std::vector<ColumnData> sets;
  EXPECT_TRUE(k.calc.ReviewTailTables(tables, colSets, sets));
  ASSERT_EQ(colSets.size(), 2u);
  EXPECT_EQ(colSets[0].LineCount, 6);
  EXPECT_EQ(colSets[1].LineCount, 6);
  EXPECT_EQ(tables[2].ColSet, 1);
}

TEST(ForecastTableReviews, ALooseTotalsRowUnderATableClosesIt) {
  for (bool recorded : {true, false}) {
    Calc k;
    if (recorded)
      k.calc.LooseTotalsSegments = {Range(1, 163, 1, -1)};
    // 15 points under the table: within two font sizes.
    List tables{Range(1, 100, 5, 0), Range(1, 163, 1, 1, 12)};
    std::vector<ColumnData> colSets{Cols(kFour, 5), Cols(kOther, 1)};
    std::vector<ColumnData> sets;
    EXPECT_EQ(k.calc.ReviewBoundaryTables(tables, colSets, sets), recorded);
    EXPECT_EQ(colSets.size(), recorded ? 1u : 2u);
    EXPECT_EQ(F::CheckLists(colSets, tables), "");
  }
}

TEST(ForecastTableReviews, ATableInterruptedByAnotherSetTakesItIn) {
  Layout wider = kFour;
  wider[3].second = 410;
  struct Case {
    const char* what;
    Layout middle;
    int lowerTop;
    size_t sets;
  };
  const std::vector<Case> cases{
      {"a set that merges", wider, 196, 1u},
      {"another layout", kOther, 196, 2u},
      {"three font sizes below", wider, 214, 2u},
  };
  for (const Case& c : cases) {
    Calc k;
    // The middle range's set is the higher-numbered one; the fold keeps 0.
    List tables{Range(1, 100, 5, 0), Range(1, 160, 3, 1), Range(1, c.lowerTop, 4, 0)};
    std::vector<ColumnData> colSets{Cols(kFour, 9), Cols(c.middle, 3)};
    std::vector<ColumnData> sets;
    k.calc.ReviewColumnSetGaps(colSets, tables, sets);
    ASSERT_EQ(colSets.size(), c.sets) << c.what;
    ASSERT_EQ(F::CheckLists(colSets, tables), "") << c.what;
    if (c.sets == 1u) {
      EXPECT_EQ(colSets[0].Rights[3], 4100) << c.what;
      EXPECT_EQ(colSets[0].LineCount, 12) << c.what;
    }
  }
}

TEST(ForecastTableReviews, SetsThatMeetAndMatchBecomeOne) {
  Layout wider = kFour;
  wider[3].second = 410;
  struct Case {
    const char* what;
    List tables;
    Layout second;
    bool partners;
    size_t sets;
  };
  const std::vector<Case> cases{
      {"over a page break", {Range(1, 600, 10, 0), Range(2, 40, 8, 1)}, wider, false, 1u},
      {"right below on a page", {Range(1, 100, 5, 0), Range(1, 170, 3, 1)}, wider, false, 1u},
      {"partners", {Range(1, 600, 10, 0), Range(2, 40, 8, 1)}, wider, true, 2u},
      {"another layout", {Range(1, 600, 10, 0), Range(2, 40, 8, 1)}, kOther, false, 2u},
      {"two pages apart", {Range(1, 600, 10, 0), Range(3, 40, 8, 1)}, wider, false, 2u},
      {"far below on a page", {Range(1, 100, 5, 0), Range(1, 300, 3, 1)}, wider, false, 2u},
  };
  for (const Case& c : cases) {
    Calc k;
    List tables = c.tables;
    std::vector<ColumnData> colSets{Cols(kFour, 10), Cols(c.second, 8)};
    if (c.partners) {
      colSets[0].TwinSet = 1;
      colSets[1].TwinSet = 0;
    }
    std::vector<ColumnData> sets;
    k.calc.ReviewColumnSetPairs(colSets, tables, sets, 2);
    EXPECT_EQ(colSets.size(), c.sets) << c.what;
    EXPECT_EQ(F::CheckLists(colSets, tables), "") << c.what;
  }
  // Two two-column sets over long tables must agree in both columns.
  Calc k;
  List tables{Range(1, 500, 20, 0), Range(2, 40, 15, 1)};
  std::vector<ColumnData> colSets{Cols({{50, 150}, {300, 400}}, 20), Cols({{50, 150}, {420, 520}}, 15)};
  std::vector<ColumnData> sets;
  k.calc.ReviewColumnSetPairs(colSets, tables, sets, 2);
  EXPECT_EQ(colSets.size(), 2u);
}

} // namespace TableReviewsTest
} // namespace WRT
} // namespace Brevanteclor
