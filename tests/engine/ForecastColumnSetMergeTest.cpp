// Merging column sets of the multi-page table pass: one set, two layouts of
// one table or none; the candidate sets behind a table merged into a copy;
// list shapes; vertical rules through two tables; layouts that take turns;
// a candidate set refitted to the page's own tables; a column cut where its
// cells start in two columns of the other set; the candidate sets behind
// another layout merged into a table; per-page parts and the rows under them.
#include "tests/engine/ForecastSetFixtures.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace Brevanteclor {
namespace WRT {
namespace ColumnSetMergeTest {

using namespace TokenTestSupport;
using namespace ForecastSetFixtures;

// The same span as kFour, cut otherwise.
const Layout kThreeSameSpan{{50, 90}, {110, 260}, {280, 400}};

TEST(ForecastColumnSetMerge, OneSetTwoLayoutsOrNone) {
  Layout wider = kFour;
  wider[3].second = 410;
  struct Case {
    const char* what;
    Layout a, b;
    bool firstFree, secondFree;
    int outcome;
  };
  const std::vector<Case> cases{
      {"one layout", kFour, kFour, true, true, 1},
      {"a wider last column", kFour, wider, true, true, 1},
      {"two narrow columns that pair", {{50, 150}, {300, 400}}, {{50, 150}, {300, 400}}, true, true, 1},
      {"another cut of the same span", kFour, kThreeSameSpan, true, true, 2},
      {"another cut, the table already has a partner", kFour, kThreeSameSpan, false, true, 2},
      {"another cut, both have partners", kFour, kThreeSameSpan, false, false, 0},
      {"another cut over half the width", kFour, {{50, 90}, {110, 200}}, true, true, 0},
  };
  for (const Case& c : cases) {
    Calc k;
    ColumnData A = Cols(c.a), B = Cols(c.b);
    const ColumnData ref = A;
    int outcome = 1;
    k.calc.MergeColumnSets(A, B, outcome, c.firstFree, c.secondFree, ref, true, 1, -1, 0, 0);
    EXPECT_EQ(outcome, c.outcome) << c.what;
    if (outcome == 0) {
      EXPECT_EQ(A.Lefts, Cols(c.a).Lefts) << c.what << ": a refused merge changes nothing";
      EXPECT_EQ(B.Rights, Cols(c.b).Rights) << c.what;
    } else {
      EXPECT_EQ(A.Lefts.front(), std::min(c.a.front().first, c.b.front().first) * 10) << c.what;
      EXPECT_EQ(A.Rights.back(), std::max(c.a.back().second, c.b.back().second) * 10) << c.what;
      EXPECT_TRUE(A.IsConsistent() && B.IsConsistent()) << c.what;
    }
    if (outcome == 2) {
      EXPECT_EQ(A.Count(), c.a.size()) << c.what << ": each layout keeps its columns";
    }
  }
}

TEST(ForecastColumnSetMerge, EntryStateAndDistance) {
  Calc k;
  ColumnData A = Cols(kFour), B = Cols(kFour);
  int outcome = 0;
  k.calc.MergeColumnSets(A, B, outcome, true, true, A, true, 1, -1, 0, 0);
  EXPECT_EQ(outcome, 0) << "a refused merge is not taken up again";
  outcome = 2;
  k.calc.MergeColumnSets(A, B, outcome, true, true, A, true, 1, -1, 0, 0);
  EXPECT_EQ(outcome, 2);
  ColumnData empty;
  outcome = 1;
  k.calc.MergeColumnSets(A, empty, outcome, true, true, A, true, 1, -1, 0, 0);
  EXPECT_EQ(outcome, 0) << "a set without columns";
  // Two layouts more than four font sizes apart are two tables, unless a
  // break row inside the table says it goes on.
  for (int sign : {0, 2}) {
    ColumnData X = Cols(kFour), Y = Cols(kThreeSameSpan);
    outcome = 1;
    k.calc.MergeColumnSets(X, Y, outcome, true, true, X, false, 1, -1, 41, sign);
    EXPECT_EQ(outcome, sign ? 2 : 0) << sign;
  }
}

TEST(ForecastColumnSetMerge, TheReferenceKeepsItsColumnsApart) {
  // Both sets join the reference's second and third columns in one; the
  // merge of the two may do no more than that, and a second layout that
  // swallows two of the reference's gaps is none.
  Calc k;
  const ColumnData ref = Cols(kFour);
  ColumnData A = Cols({{50, 120}, {150, 300}, {350, 400}}), B = A;
  int outcome = 1;
  k.calc.MergeColumnSets(A, B, outcome, true, true, ref, true, 1, -1, 0, 0);
  EXPECT_EQ(outcome, 1);
  ColumnData X = Cols({{50, 120}, {150, 400}}), Y = Cols(kThreeSameSpan);
  outcome = 1;
  k.calc.MergeColumnSets(X, Y, outcome, true, true, ref, true, 1, -1, 0, 0);
  EXPECT_EQ(outcome, 0);
  X = Cols({{50, 120}, {150, 400}});
  Y = Cols(kThreeSameSpan);
  outcome = 1;
  k.calc.MergeColumnSets(X, Y, outcome, true, true, ref, false, 1, -1, 0, 0);
  EXPECT_EQ(outcome, 2) << "without a reference";
}

TEST(ForecastColumnSetMerge, ListShapes) {
  const ColumnData list = Cols({{50, 70}, {80, 300}});
  EXPECT_TRUE(F::ListShapesDiffer(list, Cols(kFour)));
  EXPECT_TRUE(F::ListShapesDiffer(Cols(kFour), list));
  EXPECT_FALSE(F::ListShapesDiffer(list, Cols({{50, 65}, {75, 320}}))) << "two lists";
  EXPECT_FALSE(F::ListShapesDiffer(list, Cols({{50, 300}}))) << "a single column";
  EXPECT_FALSE(F::ListShapesDiffer(Cols(kFour), Cols(kThreeSameSpan)));
  EXPECT_TRUE(F::ListShapesDiffer(Cols({{50, 150}, {160, 300}}), list)) << "a first column of ten font sizes";
}

TEST(ForecastColumnSetMerge, LayoutsTakingTurns) {
  struct Case {
    const char* what;
    List tables;
    bool expected;
  };
  const std::vector<Case> cases{
      {"one between two of the other", {Group(1, 100, 3, 0), Group(1, 140, 2, 1), Group(1, 170, 3, 0)}, true},
      {"next to each other on two pages",
       {Group(1, 100, 3, 0), Group(1, 140, 2, 1), Group(2, 100, 2, 1), Group(2, 140, 3, 0)},
       true},
      {"next to each other once", {Group(1, 100, 3, 0), Group(1, 140, 2, 1)}, false},
      {"the second page eleven pages on",
       {Group(1, 100, 3, 0), Group(1, 140, 2, 1), Group(12, 100, 3, 0), Group(12, 140, 2, 1)},
       false},
      {"a third set between", {Group(1, 100, 3, 0), Group(1, 140, 2, 2), Group(1, 170, 3, 1)}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(F::AlternatesOnNearbyPages(1, 0, 1, c.tables, c.tables), c.expected) << c.what;
  // The two sets' ranges may stand in two lists.
  EXPECT_TRUE(F::AlternatesOnNearbyPages(1, 0, 1, {Group(1, 100, 3, 0), Group(1, 170, 3, 0)},
                                         {Group(1, 140, 2, 1)}));
}

TEST(ForecastColumnSetMerge, APairTheForecastSawAsTwoTables) {
  const List tables{Group(1, 100, 5, 0), Group(1, 160, 4, 1), Group(2, 100, 5, 1), Group(2, 160, 4, 0)};
  struct Case {
    const char* what;
    TableSegment picked;
    int from;
    bool seen;
  };
  const std::vector<Case> cases{
      {"a forecast table starting in the lower range", Group(1, 160, 1, 0), 0, true},
      {"the other way round on page 2", Group(2, 170, 1, 0), 0, true},
      {"in the upper range", Group(1, 100, 1, 0), 0, false},
      {"on the lower range's top line", Group(1, 148, 1, 0), 0, false},
      {"looked for from a later range", Group(1, 160, 1, 0), 2, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(F::ForecastPairSeen(c.from, 0, 1, tables, {c.picked}), c.seen) << c.what;
  EXPECT_FALSE(F::ForecastPairSeen(0, 0, 2, tables, {Group(1, 160, 1, 0)})) << "another pair";
  EXPECT_FALSE(F::ForecastPairSeen(0, 0, 1, tables, {})) << "nothing picked";
}

TEST(ForecastColumnSetMerge, VerticalRulesThroughBothTables) {
  std::shared_ptr<Tokenizer> tz = MakeTokenizer({});
  tz->Page = EngineTest::DocumentPage(600, 800, 0);
  const int no = static_cast<int>(tz->Page->GetNo());
  const List tables{Group(no, 100, 5, 0), Group(no, 170, 4, 1)};
  // First rows at 112 and 182; the space between 160 and 182 (middle 171).
  auto rules = [&](int n, double from, double to) {
    tz->vLines.clear();
    for (int i = 0; i < n; ++i) {
      GraphicLine v;
      v.pos = 50 + 100 * i;
      v.from = from;
      v.to = to;
      tz->vLines.push_back(v);
    }
  };
  const std::vector<std::shared_ptr<Tokenizer>> pages{nullptr, tz};
  rules(4, 100, 230);
  EXPECT_TRUE(F::SharedVerticalLines(no, 0, 1, pages, tables, tables));
  EXPECT_TRUE(F::SharedVerticalLines(no, 1, 0, pages, tables, tables));
  rules(4, 230, 100);
  EXPECT_TRUE(F::SharedVerticalLines(no, 0, 1, pages, tables, tables)) << "drawn upward";
  rules(3, 100, 230);
  EXPECT_FALSE(F::SharedVerticalLines(no, 0, 1, pages, tables, tables)) << "three rules";
  rules(4, 100, 165);
  EXPECT_FALSE(F::SharedVerticalLines(no, 0, 1, pages, tables, tables)) << "ending above the middle";
  rules(4, 120, 230);
  EXPECT_FALSE(F::SharedVerticalLines(no, 0, 1, pages, tables, tables)) << "starting below the first row";
  rules(4, 100, 230);
  EXPECT_FALSE(F::SharedVerticalLines(no + 1, 0, 1, pages, tables, tables)) << "no tokenizer of that page";
  EXPECT_FALSE(F::SharedVerticalLines(no, 0, 2, pages, tables, tables)) << "no range of the other set";
}

TEST(ForecastColumnSetMerge, CandidateSetsMergedIntoACopy) {
  Calc k;
  Layout wider = kFour;
  wider[3].second = 410;
  // Output set 0 has a range over the groups of candidate sets 0 and 1 (and
  // of a blank single column, which says nothing).
  const List tables{Group(1, 100, 10, 0)};
  std::vector<ColumnData> callerSets{Cols(kFour), Cols(wider), Cols({{50, 400}})};
  const List callerGroups{Group(1, 100, 4, 0), Group(1, 148, 1, 2), Group(1, 160, 5, 1)};
  ColumnData columns = Cols(kFour);
  columns.LineCount = 10;
  columns.TwinSet = 3;
  ASSERT_TRUE(k.calc.MergeCandidatesInto(50, 0, columns, callerSets, callerGroups, tables));
  EXPECT_EQ(columns.Rights[3], 4100);
  EXPECT_EQ(columns.LineCount, 10) << "the set's own values stay";
  EXPECT_EQ(columns.TwinSet, 3);
  // A candidate set of another cut of the table: nothing changes.
  callerSets[1] = Cols({{50, 90}, {110, 200}});
  ColumnData kept = Cols(kFour);
  EXPECT_FALSE(k.calc.MergeCandidatesInto(50, 0, kept, callerSets, callerGroups, tables));
  EXPECT_EQ(kept.Lefts, Cols(kFour).Lefts);
  EXPECT_EQ(kept.Rights, Cols(kFour).Rights);
  EXPECT_FALSE(k.calc.MergeCandidatesInto(50, 1, kept, callerSets, callerGroups, tables)) << "no range of set 1";
}

namespace RefitCases {

// A column given on the grid as it is: edges and tolerant bounds.
struct GridColumn {
  int32_t left, right, low, high, flag;
};

ColumnData GridSet(const std::vector<GridColumn>& columns) {
  ColumnData s;
  for (const GridColumn& c : columns) {
    s.Lefts.push_back(c.left);
    s.Rights.push_back(c.right);
    s.Aligns.push_back(1);
    s.Flags.push_back(c.flag);
    s.Lows.push_back(c.low);
    s.Highs.push_back(c.high);
  }
  return s;
}

// Three columns whose tolerant bounds are their whole spans.
ColumnData Candidate() {
  return GridSet({{400, 1200, 400, 1200, 0}, {1400, 2600, 1400, 2600, 0}, {3000, 3500, 3000, 3500, 0}});
}

} // namespace RefitCases

TEST(ForecastColumnSetMerge, TheMergeStepsQuestionsLeaveTheirSetsAlone) {
  Calc k;
  struct Case {
    const char* what;
    Layout a, b;
    bool match14, match122, differ;
  } cases[] = {
      {"one layout", kFour, kFour, true, true, false},
      {"another cut of the same span", kFour, kThreeSameSpan, false, false, true},
      {"columns apart from each other", kFour, kOther, false, false, true},
  };
  for (const Case& c : cases) {
    const ColumnData A = Cols(c.a), B = Cols(c.b);
    EXPECT_EQ(k.calc.ColumnSetsMatch(14, A, B, 20, false), c.match14) << c.what;
    EXPECT_EQ(k.calc.ColumnSetsMatch(122, A, B, 20, false), c.match122) << c.what;
    EXPECT_FALSE(k.calc.ColumnSetsMatch(10, A, B, 20, false)) << c.what << ": rule 10 needs six columns";
    EXPECT_EQ(k.calc.ColumnSetsDiffer(20, A, B, 20), c.differ) << c.what;
    EXPECT_FALSE(k.calc.ColumnSetsDiffer(6, A, B, 20)) << c.what << ": under three columns to spare";
    EXPECT_EQ(A.Lefts, Cols(c.a).Lefts) << c.what << ": nothing placed into the sets asked about";
    EXPECT_EQ(B.Rights, Cols(c.b).Rights) << c.what;
    const std::vector<ColumnData> callerSets{A, B};
    EXPECT_EQ(k.calc.CandidateSetsMatch(14, callerSets, {}, 0, 1, 20, false), c.match14) << c.what;
  }
  const std::vector<ColumnData> one{Cols(kFour)};
  EXPECT_FALSE(k.calc.CandidateSetsMatch(14, one, {}, 0, 1, 20, false)) << "no set 1";
  EXPECT_FALSE(k.calc.CandidateSetsMatch(14, one, {}, -1, 0, 20, false)) << "no set -1";
}

TEST(ForecastColumnSetMerge, RefitToThePagesOwnTables) {
  namespace R = RefitCases;
  Calc k;
  // The page's own tables: one whose middle lies in the candidate's
  // segment, a second one there too whose column widens the first column,
  // one below the segment and one on the next page.
  k.calc.ColSets = {R::GridSet({{450, 900, 460, 900, 0}, {1500, 2000, 1500, 2000, 1}}),
                    R::GridSet({{600, 1100, 600, 1100, 0}}), R::GridSet({{3100, 3400, 3100, 3400, 0}})};
  k.calc.Segments = {Group(1, 100, 6, 0), Group(1, 150, 2, 1), Group(1, 400, 2, 2), Group(2, 100, 6, 2)};
  std::vector<ColumnData> sets{R::Candidate()};
  const List groups{Group(1, 90, 8, 0), Group(2, 90, 8, 1)};
  ASSERT_TRUE(k.calc.RefitToPageTables(0, sets, groups));
  EXPECT_EQ(sets[0].Lefts, (std::vector<int32_t>{450, 1500})) << "the third column received nothing";
  EXPECT_EQ(sets[0].Rights, (std::vector<int32_t>{1100, 2000}));
  EXPECT_EQ(sets[0].Lows, (std::vector<int32_t>{460, 1500}));
  EXPECT_EQ(sets[0].Highs, (std::vector<int32_t>{1100, 2000}));
  EXPECT_EQ(sets[0].Flags, (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(sets[0].Aligns, (std::vector<int32_t>{1, 1})) << "alignments stay the set's own";
  EXPECT_TRUE(sets[0].IsConsistent());

  struct Case {
    const char* what;
    std::vector<R::GridColumn> page;
    bool refits;
    std::vector<int32_t> rights;
  } cases[] = {
      {"no page column within a column's bounds", {{2650, 2900, 2650, 2900, 0}}, false, {1200, 2600, 3500}},
      {"a column reaching its neighbour is pulled back",
       {{450, 1180, 460, 1100, 0}, {1150, 2000, 1450, 2000, 0}},
       true,
       {1148, 2000}},
      {"columns within 2 units of a neighbour's bound",
       {{450, 1180, 460, 1190, 0}, {1150, 2000, 1450, 2000, 0}},
       false,
       {1200, 2600, 3500}},
  };
  for (const Case& c : cases) {
    Calc one;
    one.calc.ColSets = {R::GridSet(c.page)};
    one.calc.Segments = {Group(1, 100, 6, 0)};
    std::vector<ColumnData> L{R::Candidate()};
    EXPECT_EQ(one.calc.RefitColSetToPage(0, L, {Group(1, 90, 8, 0)}), c.refits) << c.what;
    EXPECT_EQ(L[0].Rights, c.rights) << c.what;
    EXPECT_TRUE(L[0].IsConsistent()) << c.what;
  }
  std::vector<ColumnData> other{R::Candidate()};
  EXPECT_FALSE(k.calc.RefitColSetToPage(1, other, groups)) << "no such set";
  Calc empty;
  EXPECT_FALSE(empty.calc.RefitColSetToPage(0, other, groups)) << "no page tables";
  EXPECT_EQ(other[0].Lefts, R::Candidate().Lefts);
}

TEST(ForecastColumnSetMerge, ASecondLayoutRightBelowBecomesAPartnerSet) {
  // A table and, right below it on its page, rows of the same span cut into
  // other columns: one table in two layouts, two output sets that are each
  // other's partners. Far below, the same rows are a table of their own.
  for (int top : {162, 300}) {
    Calc k;
    std::vector<ColumnData> out;
    List tables;
    k.calc.ForecastTables({Cols(kFour), Cols(kThreeSameSpan)}, {Group(1, 100, 5, 0), Group(1, top, 3, 1)}, out,
                          tables, {});
    ASSERT_EQ(F::CheckLists(out, tables), "");
    ASSERT_EQ(out.size(), 2u) << top;
    ASSERT_EQ(tables.size(), 2u) << top;
    EXPECT_EQ(out[0].TwinSet, top == 162 ? 1 : -1) << top;
    EXPECT_EQ(out[1].TwinSet, top == 162 ? 0 : -1) << top;
    EXPECT_EQ(out[1].Count(), 3u) << top;
  }
}

TEST(ForecastColumnSetMerge, ASecondLayoutNearerToTheRowsBelowGoesWithThem) {
  // The rows in the other cut stand nearer to the rows below them, which
  // merge with them, than to the table: the table is not grown over them;
  // they make one table with the rows below (which the table may later
  // take as its second layout).
  Calc k;
  Layout below = kThreeSameSpan;
  below[2].second = 405;
  std::vector<ColumnData> out;
  List tables;
  k.calc.ForecastTables({Cols(kFour), Cols(kThreeSameSpan), Cols(below)},
                        {Group(1, 100, 5, 0), Group(1, 168, 2, 1), Group(1, 192, 4, 2)}, out, tables, {});
  ASSERT_EQ(F::CheckLists(out, tables), "");
  ASSERT_EQ(out.size(), 2u);
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].Bottom, 160);
  EXPECT_EQ(out[static_cast<size_t>(tables[0].ColSet)].Count(), 4u);
  EXPECT_EQ(tables[1].Top, 168);
  EXPECT_EQ(tables[1].Bottom, 240);
  EXPECT_EQ(tables[1].LineCount, 6);
  EXPECT_NE(tables[1].ColSet, tables[0].ColSet);
  EXPECT_EQ(out[static_cast<size_t>(tables[1].ColSet)].Count(), 3u);
}

TableSegment ForecastRange(int page, int top, int bottom) {
  TableSegment f;
  f.PageNo = page;
  f.Top = top;
  f.FirstLineY = top + 12;
  f.Bottom = bottom;
  f.LineCount = 1;
  f.ColSet = 0;
  return f;
}

TEST(ForecastColumnSetMerge, AForecastStructureEndingInsideATable) {
  // The table spans 100..160 on page 2; rows below it start at y 174.
  const TableSegment table = Group(2, 100, 5, 0);
  struct Case {
    const char* what;
    List ranges;
    int64_t within;
    bool ends;
  };
  const std::vector<Case> cases{
      {"none", {}, 30, false},
      {"ending inside, near", {ForecastRange(2, 90, 160)}, 30, true},
      {"ending inside, too far above", {ForecastRange(2, 90, 140)}, 30, false},
      {"ending inside, within a wider reach", {ForecastRange(2, 90, 140)}, 40, true},
      {"ending on the table's top", {ForecastRange(2, 80, 100)}, 80, true},
      {"ending above the table", {ForecastRange(2, 60, 99)}, 200, false},
      {"ending below the table", {ForecastRange(2, 120, 161)}, 200, false},
      {"on another page", {ForecastRange(1, 90, 160)}, 30, false},
      {"followed by one starting inside", {ForecastRange(2, 90, 130), ForecastRange(2, 140, 200)}, 80, false},
      {"followed by one starting below", {ForecastRange(2, 90, 150), ForecastRange(2, 170, 200)}, 30, true},
      {"followed by one on the next page", {ForecastRange(2, 90, 150), ForecastRange(3, 10, 50)}, 30, true},
      {"the last of a run inside decides", {ForecastRange(2, 90, 150), ForecastRange(2, 152, 158)}, 20, true},
      {"the last of a run inside, too far", {ForecastRange(2, 90, 160), ForecastRange(2, 120, 140)}, 30, false},
      {"past one that goes on", {ForecastRange(2, 90, 120), ForecastRange(2, 110, 158), ForecastRange(2, 170, 190)},
       30, true},
  };
  for (const Case& c : cases) {
    Calc k;
    k.calc.Bands = c.ranges;
    EXPECT_EQ(k.calc.EndsWithForecastRange(table, 174, c.within), c.ends) << c.what;
  }
}

TEST(ForecastColumnSetMerge, ASecondLayoutAfterAForecastStructureEndsNeedsTheTablesCandidates) {
  // Rows in another cut right under a table, just after a forecast
  // structure ends inside it, are the table going on only when the
  // candidate sets behind the table merge into their columns. Here the
  // table's own set does not, so they stay its second layout.
  for (bool withStructure : {false, true}) {
    Calc k;
    if (withStructure) {
      k.calc.Bands = {ForecastRange(1, 100, 160)};
      k.calc.BandGroups = {1};
    }
    std::vector<ColumnData> out;
    List tables;
    k.calc.ForecastTables({Cols(kFour), Cols(kThreeSameSpan)}, {Group(1, 100, 5, 0), Group(1, 162, 3, 1)}, out,
                          tables, {});
    ASSERT_EQ(F::CheckLists(out, tables), "") << withStructure;
    ASSERT_EQ(out.size(), 2u) << withStructure;
    ASSERT_EQ(tables.size(), 2u) << withStructure;
    EXPECT_EQ(out[0].TwinSet, 1) << withStructure;
    EXPECT_EQ(out[1].TwinSet, 0) << withStructure;
    EXPECT_EQ(out[static_cast<size_t>(tables[1].ColSet)].Count(), 3u) << withStructure;
  }
}

// The output set of the range of page that holds y.
int SetOfRange(const List& tables, int page, int y) {
  for (const TableSegment& t : tables)
    if (t.PageNo == page && t.Top <= y && y <= t.Bottom)
      return t.ColSet;
  return -2;
}

const Layout kFarRight{{470, 500}, {520, 560}};

TEST(ForecastColumnSetMerge, RowsOfTheJoinedSetElsewhereStayOrGoTheirOwnWay) {
  // A table of ten rows and, right under it, rows of a set with its
  // columns. The same set has rows on a later page. Alone there, nothing
  // tells them from the table, and they stay with it; beside rows of
  // another layout two pages on they are split off into a set of their own
  // and make a table of their own. On the next page they are the table
  // going on (and would be joined to it over the page break anyway).
  // A forecast structure that saw one table under the table and those rows
  // keeps them with it.
  struct Case {
    const char* what;
    int hPage;
    bool neighbour, forecast, withTable;
  };
  const std::vector<Case> cases{
      {"on the next page", 2, true, false, true},
      {"two pages on, beside another layout", 3, true, false, false},
      {"two pages on, alone", 3, false, false, true},
      {"two pages on, one forecast table with them", 3, true, true, true},
  };
  for (const Case& c : cases) {
    Calc k;
    k.tz->Page = EngineTest::DocumentPage(600, 800, 0);
    if (c.forecast) {
      k.calc.Bands = {ForecastRange(1, 500, 512), ForecastRange(3, 40, 52)};
      k.calc.BandGroups = {1};
    }
    // Under a forecast the table's cycle ends at once; the rows come in when
    // a later cycle continues the table from rows that touch it.
    List groups{Group(1, 500, 10, 0), Group(1, c.forecast ? 621 : 622, 3, 1), Group(c.hPage, 40, 3, 1)};
    if (c.neighbour)
      groups.push_back(Group(c.hPage, 190, 3, 2));
    std::vector<ColumnData> out;
    List tables;
    k.calc.ForecastTables({Cols(kFour), Cols(kFour), Cols(kFarRight)}, groups, out, tables, {});
    ASSERT_EQ(F::CheckLists(out, tables), "") << c.what;
    const int table = SetOfRange(tables, 1, 500);
    ASSERT_GE(table, 0) << c.what;
    EXPECT_EQ(SetOfRange(tables, 1, 640), table) << c.what;
    const int h = SetOfRange(tables, c.hPage, 50);
    ASSERT_GE(h, 0) << c.what;
    EXPECT_EQ(h == table, c.withTable) << c.what;
    if (c.neighbour) {
      EXPECT_NE(SetOfRange(tables, c.hPage, 200), table) << c.what;
    }
  }
}

TEST(ForecastColumnSetMerge, NeighbouringGroupsOfASet) {
  // A caption spans a wide set when its one column is wider than 90% of
  // the set's whole width.
  const std::vector<ColumnData> sets{Cols(kFour), Cols({{50, 390}}), Cols({{50, 300}}), Cols({{50, 120}, {150, 400}})};
  EXPECT_TRUE(F::SpanningSingleColumn(1, 0, sets, 0.9));
  EXPECT_FALSE(F::SpanningSingleColumn(2, 0, sets, 0.9));
  EXPECT_FALSE(F::SpanningSingleColumn(1, 3, sets, 0.9)) << "two columns are no wide set";
  EXPECT_FALSE(F::SpanningSingleColumn(0, 0, sets, 0.9));
  EXPECT_FALSE(F::SpanningSingleColumn(1, 9, sets, 0.9));
  // Groups 0..3 on page 1; a table range between groups 2 and 3.
  struct Case {
    const char* what;
    bool below;
    int group, set;
    bool answer;
  };
  const List groups{Group(1, 100, 2, 0), Group(1, 130, 2, 1), Group(1, 200, 2, 1), Group(1, 400, 2, 1)};
  const List tables{Group(1, 300, 2, 0)};
  const std::vector<Case> cases{
      {"the next group, near, of the set", true, 0, 1, true},
      {"the next group, of another set", true, 0, 0, false},
      {"the next group, five font sizes away", true, 1, 1, false},
      {"a range between", true, 2, 1, false},
      {"the last group", true, 3, 1, false},
      {"the group before, near", false, 2, 1, false},
      {"the group before, the first of the list", false, 1, 0, false},
      {"the group before, near, of the set", false, 1, 1, false},
  };
  Calc k;
  const std::vector<ColumnData> colSets{Cols(kFour)};
  for (const Case& c : cases)
    EXPECT_EQ(c.below ? k.calc.SetFollowsBelow(1, c.set, c.group, sets, groups, tables, colSets)
                      : k.calc.SetPrecedesAbove(1, c.set, c.group, sets, groups, tables, colSets),
              c.answer)
        << c.what;
  const List near{Group(1, 100, 2, 0), Group(1, 130, 2, 1), Group(1, 160, 2, 2)};
  EXPECT_TRUE(k.calc.SetPrecedesAbove(1, 1, 2, sets, near, {}, colSets));
  EXPECT_FALSE(k.calc.SetPrecedesAbove(1, 1, 2, sets, near, {Group(1, 156, 0, 0)}, colSets)) << "a range between";
}

TEST(ForecastColumnSetMerge, OneRowPartsAtPageEnds) {
  // Range 0 of set 1 above a one-row part of set 0 (range 1) on page 2.
  struct Case {
    const char* what;
    List tables, groups;
    bool answer;
  };
  const List base{Group(2, 100, 5, 1), Group(2, 400, 1, 0)};
  auto with = [&](std::initializer_list<TableSegment> more) {
    List t = base;
    t.insert(t.end(), more);
    std::sort(t.begin(), t.end(), [](const TableSegment& a, const TableSegment& b) {
      return a.PageNo != b.PageNo ? a.PageNo < b.PageNo : a.Top < b.Top;
    });
    return t;
  };
  const std::vector<Case> cases{
      {"a lone row of the set ends the next page", with({Group(3, 400, 1, 0)}), {}, true},
      {"and the previous page", with({Group(1, 400, 1, 0)}), {}, true},
      {"no such row nearby", with({Group(4, 400, 1, 0)}), {}, false},
      {"that row has two rows", with({Group(3, 400, 2, 0)}), {}, false},
      {"that row has a group after it", with({Group(3, 400, 1, 0)}), {Group(3, 500, 2, 2)}, false},
      {"a group left below the part", with({Group(3, 400, 1, 0)}), {Group(2, 450, 2, 2)}, false},
  };
  for (const Case& c : cases) {
    int range = -1;
    for (size_t k = 0; k < c.tables.size(); ++k)
      if (c.tables[k].PageNo == 2 && c.tables[k].Top == 100)
        range = static_cast<int>(k);
    EXPECT_EQ(F::OneRowPartsAtPageEnds(range, 0, c.groups, c.tables), c.answer) << c.what;
  }
  EXPECT_FALSE(F::OneRowPartsAtPageEnds(1, 0, {}, base)) << "no range after the last";
}

TEST(ForecastColumnSetMerge, TheCandidateSetsBehindTablesOnConsecutivePagesVote) {
  // Output set 0 ends page 1 in four columns, output set 1 starts page 2
  // cut otherwise; the two do not match. The candidate sets behind set 1
  // vote: each must find one behind set 0 that matches it, and one-column
  // sets may hold at most a third of set 1's rows. A passing vote joins the
  // two when set 0 merges with every candidate set behind set 1.
  struct Case {
    const char* what;
    std::vector<ColumnData> behindSecond;
    bool joined;
  };
  auto rows = [](ColumnData c, int n) {
    c.LineCount = n;
    return c;
  };
  const std::vector<Case> cases{
      {"each behind set 1 matches one behind set 0", {rows(Cols(kFour), 8)}, true},
      {"one matches none", {rows(Cols(kFour), 8), rows(Cols({{60, 70}, {470, 500}, {520, 560}}), 4)}, false},
      {"single columns over a third", {rows(Cols(kFour), 6), rows(Cols({{50, 120}}), 4)}, false},
  };
  for (const Case& c : cases) {
    Calc k;
    std::vector<ColumnData> sets{Cols(kFour)};
    sets[0].LinkedSet = 0;
    sets[0].LineCount = 10;
    for (ColumnData s : c.behindSecond) {
      s.LinkedSet = 1;
      sets.push_back(s);
    }
    std::vector<ColumnData> colSets{Cols(kFour), Cols(kThreeSameSpan)};
    List tables{Group(1, 600, 10, 0), Group(2, 40, 12, 1)};
    k.calc.JoinTablesAcrossPages(sets, sets.size(), tables, colSets);
    ASSERT_EQ(F::CheckLists(colSets, tables), "") << c.what;
    EXPECT_EQ(colSets.size(), c.joined ? 1u : 2u) << c.what;
    EXPECT_EQ(tables[1].ColSet == tables[0].ColSet, c.joined) << c.what;
    // The candidate sets follow their tables in the caller's own list.
    for (size_t i = 1; i < sets.size(); ++i)
      EXPECT_EQ(sets[i].LinkedSet, c.joined ? 0 : 1) << c.what << ", candidate set " << i;
  }
}

TEST(ForecastColumnSetMerge, ARowUnderATableAForecastPickedEndingItsPage) {
  // Output set 0: a table on page 2 (100..160); group 1 is a one-row group
  // of candidate set 1 right under it. Groups 0 and 2 are the last groups of
  // pages 1 and 3.
  struct Case {
    const char* what;
    List picked;
    int setZone, lastBeforeSet, lastNextSet, lastNextRows;
    bool belowOnPage, refused;
  };
  const List inTable{ForecastRange(2, 100, 112)};
  const std::vector<Case> cases{
      {"the same lone row ends the next page", inTable, 0, 2, 1, 1, false, true},
      {"the same lone row ends an earlier page", inTable, 0, 1, 2, 1, false, true},
      {"no lone row of the set elsewhere", inTable, 0, 2, 2, 1, false, false},
      {"the row on the next page has two rows", inTable, 0, 2, 1, 2, false, false},
      {"a group below it on its page", inTable, 0, 2, 1, 1, true, false},
      {"a footer row under a body table", inTable, 1, 2, 2, 1, true, true},
      {"no picked range in the table", {ForecastRange(2, 300, 312)}, 0, 2, 1, 1, false, false},
      {"no picked range at all", {}, 1, 2, 1, 1, false, false},
  };
  for (const Case& c : cases) {
    std::vector<ColumnData> sets{Cols(kFour), Cols(kFour, c.setZone), Cols(kFarRight)};
    List groups{Group(1, 700, 1, c.lastBeforeSet), Group(2, 161, 1, 1)};
    if (c.belowOnPage)
      groups.push_back(Group(2, 400, 3, 2));
    groups.push_back(Group(3, 700, c.lastNextRows, c.lastNextSet));
    const List tables{Group(2, 100, 5, 0)};
    const std::vector<ColumnData> colSets{Cols(kFour)};
    EXPECT_EQ(F::RefusesRowUnderPickedTable(1, 0, sets, groups, tables, colSets, c.picked), c.refused) << c.what;
  }
}


TEST(ForecastColumnSetMerge, JoinsASearchAreaOrAForecastRangeRefuses) {
  // Two tables one under the other that would join (as one table, or as
  // two layouts of one) when nothing stands against it. A search area
  // whose tables are both of them, or that holds one of them in more
  // columns than the join would keep, leaves them apart; so does a forecast
  // range of weight 3 where the lower one begins (weight 1 does not).
  const Layout halves{{50, 200}, {250, 400}}, whole{{50, 400}};
  Layout wider = kFour;
  wider[3].second = 410;
  struct Case {
    const char* what;
    std::vector<ColumnData> sets;
    List groups;
    TableSearchTarget area;
    List band;
    int weight;
    size_t ranges;
    bool partners;
  };
  const std::vector<Case> cases{
      {"both tables in the search area", {Cols(halves, 1), Cols(wider, 1)}, {Group(1, 100, 2, 0), Group(1, 144, 1, 1)},
       {1, 114, 156}, {}, 0, 2, false},
      {"one table in the area in more columns", {Cols(kThreeSameSpan, -1), Cols(halves, -1)},
       {Group(1, 300, 1, 0), Group(1, 313, 5, 1)}, {1, 283, 373}, {ForecastRange(1, 300, 340)}, 1, 2, false},
      {"a heavy forecast range", {Cols(whole, 1), Cols(wider, 0), Cols(kFour, 0)},
       {Group(1, 100, 2, 2), Group(1, 144, 5, 1)}, {1, 70, 184}, {ForecastRange(1, 100, 164)}, 3, 2, false},
      {"a light forecast range", {Cols(whole, 1), Cols(wider, 0), Cols(kFour, 0)},
       {Group(1, 100, 2, 2), Group(1, 144, 5, 1)}, {1, 70, 184}, {ForecastRange(1, 100, 164)}, 1, 1, false},
  };
  for (const Case& c : cases) {
    Calc k;
    k.tz->Page = EngineTest::DocumentPage(600, 800, 0);
    k.calc.SearchTarget = &c.area;
    k.calc.Bands = c.band;
    if (!c.band.empty())
      k.calc.BandGroups = {c.weight};
    std::vector<ColumnData> out;
    List tables;
    k.calc.ForecastTables(c.sets, c.groups, out, tables, {});
    ASSERT_EQ(F::CheckLists(out, tables), "") << c.what;
    ASSERT_EQ(tables.size(), c.ranges) << c.what;
    for (const TableSegment& t : tables)
      EXPECT_EQ(out[static_cast<size_t>(t.ColSet)].TwinSet >= 0, c.partners) << c.what;
  }
}

} // namespace ColumnSetMergeTest
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace ColumnSetMergeTest {

// kFour's columns 1 and 2 under one text column whose cells start in both
// (hits 150.5 and 250.5), or only in the first.
ColumnData OverTwoColumns(bool cellsInBoth, bool amounts = false) {
  ColumnData s = amounts ? NumberCols({{50, 120}, {150, 300}, {350, 400}}) : Cols({{50, 120}, {150, 300}, {350, 400}});
  s.Flags[1] = amounts ? 1 : 0;
  s.Lows[1] = 1505;
  s.Highs[1] = cellsInBoth ? 2505 : 1505;
  return s;
}

TEST(ForecastColumnSetMerge, AColumnWhoseCellsStartInTwoColumnsOfTheOtherIsCutThere) {
  // Output set 1 (one column over kFour's columns 1 and 2) right above
  // output set 0 (kFour) on page 1; the two merge only as two layouts.
  struct Case {
    const char* what;
    ColumnData over;
    bool overIsSet; // the column to cut belongs to `set`, not to `other`
    int answer;
  };
  const std::vector<Case> cases{
      {"cells on both sides of the other's gap", OverTwoColumns(true), false, 1},
      {"the same, the column in the set itself", OverTwoColumns(true), true, 1},
      {"every cell starts in the first column", OverTwoColumns(false), false, 0},
      {"an amounts column (its highs are right ends)", OverTwoColumns(true, true), false, 0},
  };
  for (const Case& c : cases) {
    Calc k;
    const std::vector<ColumnData> colSets{Cols(kFour), c.over};
    const List tables{Group(1, 80, 7, 1), Group(1, 166, 7, 0)};
    const int set = c.overIsSet ? 1 : 0, other = 1 - set;
    ColumnData merged = Cols({{1, 2}}), mergedOther = merged;
    int outcome = 2;
    EXPECT_EQ(k.calc.RetryMergeWithSplit(set, other, outcome, true, merged, mergedOther, colSets, tables), c.answer)
        << c.what;
    if (c.answer == 1) {
      EXPECT_EQ(outcome, 1) << c.what;
      EXPECT_EQ(merged.Lefts, Cols(kFour).Lefts) << c.what << ": the merged set has the four columns";
      EXPECT_EQ(merged.Rights, Cols(kFour).Rights) << c.what;
      EXPECT_TRUE(merged.IsConsistent() && mergedOther.IsConsistent()) << c.what;
    } else {
      EXPECT_EQ(outcome, 2) << c.what << ": nothing changes";
      EXPECT_EQ(merged.Lefts, Cols({{1, 2}}).Lefts) << c.what;
    }
  }
  // The cut itself: at the other's gap, the hits kept on their sides.
  ColumnData s = OverTwoColumns(true);
  EXPECT_EQ(F::SplitColumnAtGap(s, Cols(kFour), 2), 1);
  EXPECT_EQ(s.Lefts, (std::vector<int32_t>{500, 1500, 2500, 3500}));
  EXPECT_EQ(s.Rights, (std::vector<int32_t>{1200, 2000, 3000, 4000}));
  EXPECT_EQ(s.Lows[1], 1505);
  EXPECT_EQ(s.Highs[1], 2000);
  EXPECT_EQ(s.Lows[2], 2500);
  EXPECT_EQ(s.Highs[2], 2505);
  EXPECT_TRUE(s.IsConsistent());
  ColumnData t = Cols(kFour);
  EXPECT_EQ(F::SplitColumnAtGap(t, OverTwoColumns(true), 2), -1) << "nothing of kFour reaches over a gap";
  EXPECT_EQ(t.Count(), 4u);
  Calc k;
  ColumnData m, n;
  int outcome = 1;
  EXPECT_EQ(k.calc.RetryMergeWithSplit(0, 0, outcome, true, m, n, {Cols(kFour)}, {}), 0) << "one set";
  EXPECT_EQ(k.calc.RetryMergeWithSplit(0, 5, outcome, true, m, n, {Cols(kFour)}, {}), 0) << "no such set";
}

TEST(ForecastColumnSetMerge, ATableAboveWithCellsInTwoOfItsColumnsJoinsTheTableBelowInThoseColumns) {
  // Page 1 seeds kFour's table; it goes on on page 2 under rows with one
  // column over kFour's columns 1 and 2. With cells starting in both, that
  // column is cut and the two are one table of four columns; with cells in
  // the first only, they stay two layouts of one table.
  for (bool cellsInBoth : {true, false}) {
    PassRun run;
    run({Cols(kFour), OverTwoColumns(cellsInBoth)}, {Group(1, 80, 3, 0), Group(2, 80, 7, 1), Group(2, 166, 7, 0)});
    if (cellsInBoth) {
      ASSERT_EQ(run.out.size(), 1u);
      ASSERT_EQ(run.tables.size(), 2u);
      EXPECT_EQ(run.tables[1].Top, 80);
      EXPECT_EQ(run.tables[1].Bottom, 250);
      EXPECT_EQ(run.tables[1].LineCount, 14);
      EXPECT_EQ(run.out[0].Lefts, Cols(kFour).Lefts);
      EXPECT_EQ(run.out[0].TwinSet, -1);
    } else {
      ASSERT_EQ(run.out.size(), 2u);
      ASSERT_EQ(run.tables.size(), 3u);
      EXPECT_EQ(run.out[0].TwinSet, 1);
      EXPECT_EQ(run.out[1].TwinSet, 0);
      EXPECT_EQ(run.out[static_cast<size_t>(run.tables[1].ColSet)].Count(), 3u);
    }
  }
}

TEST(ForecastColumnSetMerge, TheCandidateSetsBehindAnotherLayoutMayStillMergeIntoTheTable) {
  // Text rows in three columns, amounts in the same three columns 32 points
  // below, text again 32 points below those. The output sets merge only as
  // two layouts, but the candidate set behind the amounts merges into the
  // text table's columns: one table, one set (on one page or over two). The
  // same when the amounts cut the middle column otherwise: it does not merge,
  // so the two stay each other's partners.
  const Layout three{{50, 90}, {110, 260}, {280, 400}};
  struct Case {
    const char* what;
    ColumnData amounts;
    int amountsPage;
    size_t sets;
  };
  const std::vector<Case> cases{
      {"same columns", NumberCols(three), 1, 1},
      {"same columns, the amounts start page 2", NumberCols(three), 2, 1},
      {"the middle column cut in two", NumberCols({{50, 90}, {110, 180}, {200, 260}, {280, 400}}), 1, 2},
  };
  for (const Case& c : cases) {
    PassRun run;
    run({Cols(three), c.amounts}, {Group(1, 80, 5, 0), Group(c.amountsPage, 240, 4, 1), Group(c.amountsPage, 308, 6, 0)});
    ASSERT_EQ(run.out.size(), c.sets) << c.what;
    if (c.sets == 1) {
      ASSERT_EQ(run.tables.size(), 2u) << c.what;
      EXPECT_EQ(run.tables[1].Top, 240) << c.what;
      EXPECT_EQ(run.tables[1].Bottom, 380) << c.what;
      EXPECT_EQ(run.tables[1].LineCount, 10) << c.what;
      EXPECT_EQ(run.out[0].Lefts, Cols(three).Lefts) << c.what;
    } else {
      EXPECT_EQ(run.out[0].TwinSet, 1) << c.what;
      EXPECT_EQ(run.out[1].TwinSet, 0) << c.what;
      EXPECT_EQ(run.tables.size(), 3u) << c.what;
    }
  }
}

TEST(ForecastColumnSetMerge, PerPageAHeaderPartTakesInTheRowsRightUnderItOrKeepsItsColumnsApart) {
  // Per page: each page starts with a header-zone row of set 0 right above
  // a body table (set 3). On page 1 the next row is set 1, which the header
  // takes in; on page 2 the row right under set 0's part is set 2. When set
  // 2 has the same columns it is taken in too: one table per page, one set.
  // When it does not, page 2's header row keeps the table's columns as an
  // output set of its own and set 2 stays apart.
  const Layout six{{50, 90}, {110, 150}, {170, 210}, {230, 270}, {290, 330}, {350, 400}};
  for (bool sameColumns : {true, false}) {
    PassRun run;
    const ColumnData rowUnder = sameColumns ? NumberCols(six, -1) : NumberCols(kOther, -1);
    run({NumberCols(six, -1), NumberCols(six, -1), rowUnder, NumberCols(six)},
        {Group(1, 40, 1, 0, 6), Group(1, 47, 1, 1, 6), Group(1, 54, 10, 3, 10), Group(2, 40, 1, 0, 6),
         Group(2, 47, 1, 2, 6), Group(2, 54, 10, 3, 10)});
    if (sameColumns) {
      ASSERT_EQ(run.out.size(), 1u);
      ASSERT_EQ(run.tables.size(), 2u);
      for (const TableSegment& t : run.tables) {
        EXPECT_EQ(t.Top, 40) << t.PageNo;
        EXPECT_EQ(t.Bottom, 154) << t.PageNo;
        EXPECT_EQ(t.LineCount, 12) << t.PageNo;
      }
    } else {
      ASSERT_EQ(run.out.size(), 3u);
      ASSERT_EQ(run.tables.size(), 4u);
      EXPECT_EQ(run.tables[0].Bottom, 154) << "page 1 is one table";
      const TableSegment &head = run.tables[1], &under = run.tables[2], &body = run.tables[3];
      EXPECT_EQ(head.PageNo, 2);
      EXPECT_EQ(head.Bottom, 46);
      EXPECT_EQ(under.Top, 47);
      EXPECT_EQ(body.Top, 54);
      EXPECT_EQ(body.ColSet, run.tables[0].ColSet) << "page 2's body goes with page 1's table";
      EXPECT_NE(head.ColSet, body.ColSet);
      EXPECT_NE(under.ColSet, head.ColSet);
      EXPECT_EQ(run.out[static_cast<size_t>(head.ColSet)].Count(), 6u) << "the header row keeps the table's columns";
      EXPECT_EQ(run.out[static_cast<size_t>(under.ColSet)].Count(), 4u);
    }
  }
}

} // namespace ColumnSetMergeTest
} // namespace WRT
} // namespace Brevanteclor
