// The closing reviews of the multi-page table pass on hand-made output
// lists: tails and loose totals rows that close the table above them, a
// table interrupted by another set's range, pairs of sets that meet.
#include "tests/engine/ForecastSetFixtures.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace TableReviewsTest {

using namespace TokenTestSupport;
using namespace ForecastSetFixtures;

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
      {"a totals row right below", Group(1, 160, 1, 1), totals, 5, true},
      {"two rows at the pitch", Group(1, 160, 2, 1), totals, 5, true},
      {"another layout", Group(1, 160, 1, 1), kOther, 5, false},
      {"1.8 font sizes below", Group(1, 166, 1, 1), totals, 5, false},
      {"four rows", Group(1, 160, 4, 1), totals, 5, false},
      {"rows wider apart than 1.5 pitches", Spread(Group(1, 160, 2, 1), 19), totals, 5, false},
      {"under a table of two rows", Group(1, 124, 1, 1), totals, 2, false},
  };
  for (const Case& c : cases) {
    Calc k;
    List tables{Group(1, 100, c.tableRows, 0), c.tail};
    std::vector<ColumnData> colSets{Counted(Cols(kFour), c.tableRows), Counted(Cols(c.tailColumns), c.tail.LineCount)};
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
  List tables{Group(1, 100, 5, 0), Group(1, 160, 1, 1)};
  std::vector<ColumnData> colSets{Counted(Cols(kFour), 5), Counted(Cols(totals), 1)};
  std::vector<ColumnData> sets;
  EXPECT_FALSE(k.calc.ReviewTailTables(tables, colSets, sets));
}

TEST(ForecastTableReviews, ARangeThatKeepsOtherRangesKeepsItsSet) {
  // The tail's set has a second range elsewhere: the set stays, with the
  // rows it still holds.
  Calc k;
  List tables{Group(1, 100, 5, 0), Group(1, 160, 1, 1), Group(2, 100, 6, 1)};
  std::vector<ColumnData> colSets{Counted(Cols(kFour), 5), Counted(Cols({{50, 110}, {350, 400}}), 7)};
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
      k.calc.LooseTotalsSegments = {Group(1, 163, 1, -1)};
    // 15 points under the table: within two font sizes.
    List tables{Group(1, 100, 5, 0), Group(1, 163, 1, 1, 12)};
    std::vector<ColumnData> colSets{Counted(Cols(kFour), 5), Counted(Cols(kOther), 1)};
    std::vector<ColumnData> sets;
    EXPECT_EQ(k.calc.ReviewBoundaryTables(tables, colSets, {}, {}, sets), recorded);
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
    List tables{Group(1, 100, 5, 0), Group(1, 160, 3, 1), Group(1, c.lowerTop, 4, 0)};
    std::vector<ColumnData> colSets{Counted(Cols(kFour), 9), Counted(Cols(c.middle), 3)};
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
      {"over a page break", {Group(1, 600, 10, 0), Group(2, 40, 8, 1)}, wider, false, 1u},
      {"right below on a page", {Group(1, 100, 5, 0), Group(1, 170, 3, 1)}, wider, false, 1u},
      {"partners", {Group(1, 600, 10, 0), Group(2, 40, 8, 1)}, wider, true, 2u},
      {"another layout", {Group(1, 600, 10, 0), Group(2, 40, 8, 1)}, kOther, false, 2u},
      {"two pages apart", {Group(1, 600, 10, 0), Group(3, 40, 8, 1)}, wider, false, 2u},
      {"far below on a page", {Group(1, 100, 5, 0), Group(1, 300, 3, 1)}, wider, false, 2u},
  };
  for (const Case& c : cases) {
    Calc k;
    List tables = c.tables;
    std::vector<ColumnData> colSets{Counted(Cols(kFour), 10), Counted(Cols(c.second), 8)};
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
  List tables{Group(1, 500, 20, 0), Group(2, 40, 15, 1)};
  std::vector<ColumnData> colSets{Counted(Cols({{50, 150}, {300, 400}}), 20),
                                  Counted(Cols({{50, 150}, {420, 520}}), 15)};
  std::vector<ColumnData> sets;
  k.calc.ReviewColumnSetPairs(colSets, tables, sets, 2);
  EXPECT_EQ(colSets.size(), 2u);
}

TEST(ForecastTableReviews, TheClosingReviewsJoinTotalsRowsAndFooterBands) {
  {
    // A two-line part right under a loose totals row takes the table's set
    // (a one-row part only would by the review's own rule); the set left
    // without a range goes, and the ranges kept by bottom follow.
    Calc k;
    k.calc.LooseTotalsSegments = {Band(1, 220, 232, -1)};
    List tables{Group(1, 100, 10, 0), Group(1, 220, 2, 1)};
    k.calc.TablesByBottom = tables;
    std::vector<ColumnData> colSets{Counted(NumberCols(kFour), 10), Counted(NumberCols(kFour), 2)};
    std::vector<ColumnData> sets;
    EXPECT_TRUE(k.calc.ReviewBoundaryTables(tables, colSets, {}, {}, sets));
    EXPECT_EQ(tables[1].ColSet, 0);
    EXPECT_EQ(colSets.size(), 1u);
    EXPECT_EQ(F::CheckLists(colSets, tables), "");
    ASSERT_EQ(k.calc.TablesByBottom.size(), 2u);
    EXPECT_EQ(k.calc.TablesByBottom[1].ColSet, 0);
  }
  const Layout wider{{50, 120}, {150, 200}, {250, 300}, {350, 400}, {450, 500}};
  for (bool sameColumns : {true, false}) {
    // A footer-zone part that closes the body table at its page's end
    // merges into it, unless the body would gain columns.
    Calc k;
    std::vector<ColumnData> colSets{Counted(Cols(kFour), 30), Counted(Cols(sameColumns ? kFour : wider, 1), 1)};
    List tables{Group(1, 100, 10, 0), Group(2, 100, 10, 0), Group(2, 230, 1, 1), Group(3, 100, 10, 0)};
    std::vector<ColumnData> sets{colSets[1]};
    sets[0].LinkedSet = 1;
    k.calc.ReviewColumnSetGaps(colSets, tables, sets);
    EXPECT_EQ(colSets.size(), sameColumns ? 1u : 2u) << sameColumns;
    EXPECT_EQ(tables[2].ColSet, sameColumns ? 0 : 1) << sameColumns;
    EXPECT_EQ(sets[0].LinkedSet, sameColumns ? 0 : 1) << sameColumns << ": the candidate follows its output set";
  }
}

} // namespace TableReviewsTest
} // namespace WRT
} // namespace Brevanteclor
