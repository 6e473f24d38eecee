// Where the multi-page table pass starts its tables and what it joins at
// the end: forecast structures, continuations of tables already in the
// output, the header zone seeded page by page, totals rows and tall spans
// between parts, and the closing joins of a page's parts.
#include "tests/engine/ForecastSetFixtures.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace TableSeedsTest {

using namespace TokenTestSupport;
using namespace ForecastSetFixtures;

TEST(ForecastTableSeeds, AForecastStructureSeedsItsTableFirstWithTextColumns) {
  // Without a forecast the longer table (20 rows) is opened first; a
  // forecast range inside the short table makes that one output set 0, its
  // columns all text. Ranges whose bottom lies in no group are dropped and
  // the structures are left as they were on the calculator.
  const std::vector<ColumnData> sets{NumberCols(kFour), NumberCols(kOther)};
  const List groups{Group(1, 100, 3, 0), Group(1, 400, 20, 1)};
  {
    PassRun plain;
    plain(sets, groups);
    ASSERT_EQ(plain.out.size(), 2u);
    EXPECT_EQ(plain.out[0].Lefts[1], 1000) << "the longer table first";
  }
  struct Case {
    const char* what;
    List ranges;
    std::vector<int> weights;
    bool secondFromForecast;
  };
  const std::vector<Case> cases{
      {"one structure", {Band(1, 110, 124, 0)}, {5}, false},
      {"the heavier of two", {Band(1, 410, 424, 0), Band(1, 110, 124, 1)}, {2, 7}, true},
      {"no weight above 0: the last", {Band(1, 410, 424, 0), Band(1, 110, 124, 1)}, {0, 0}, true},
      {"a range in no group is dropped", {Band(1, 300, 310, 1), Band(1, 110, 124, 0)}, {1, 9}, false},
      {"a structure without ranges goes", {Band(1, 110, 124, 0)}, {1, 9}, false},
  };
  for (const Case& c : cases) {
    PassRun run;
    run.calc.Bands = c.ranges;
    run.calc.BandGroups = c.weights;
    run(sets, groups);
    ASSERT_EQ(run.out.size(), 2u) << c.what;
    EXPECT_EQ(run.out[0].Lefts[1], 1500) << c.what;
    EXPECT_EQ(run.out[0].Flags, (std::vector<int32_t>{0, 0, 0, 0})) << c.what;
    EXPECT_EQ(run.out[1].Flags, (c.secondFromForecast ? std::vector<int32_t>{0, 0, 0, 0}
                                                      : std::vector<int32_t>{0, 1, 1, 1}))
        << c.what;
    EXPECT_EQ(run.calc.Bands.size(), c.ranges.size()) << c.what;
    EXPECT_EQ(run.calc.BandGroups, c.weights) << c.what;
  }
}

TEST(ForecastTableSeeds, AForecastTableGrowsDownOnlyAndIsContinuedByTheWalk) {
  // Three touching parts of one layout, the forecast range in the first:
  // the forecast cycle takes the second part and ends there (no further
  // range of its structure); the next cycle's walk finds the third part
  // touching the table and continues set 0 instead of opening a table, so
  // set 0 keeps the rows it was opened with. The part above the seed stays
  // out of the forecast cycle and joins later as a table of its own.
  const std::vector<ColumnData> sets{NumberCols(kFour), NumberCols(kFour), NumberCols(kFour), NumberCols(kFour)};
  const List groups{Group(1, 63, 3, 3), Group(1, 100, 3, 0), Group(1, 137, 3, 1), Group(1, 174, 3, 2)};
  PassRun run;
  run.calc.Bands = {Band(1, 110, 124, 0)};
  run.calc.BandGroups = {3};
  run(sets, groups);
  ASSERT_EQ(run.tables.size(), 1u) << "all four parts end as one range";
  EXPECT_EQ(run.tables[0].Top, 63);
  EXPECT_EQ(run.tables[0].Bottom, 210);
  EXPECT_EQ(run.tables[0].LineCount, 12);
  ASSERT_EQ(run.out.size(), 1u);
  EXPECT_EQ(run.out[0].LineCount, 3 + 3) << "opened with 3 rows, the part above folded in with its 3";
}

TEST(ForecastTableSeeds, FindingTheContinuationOfATable) {
  // Output set 0 has a run of two touching ranges on page 1 (100..136,
  // 137..173) and a range on page 2.
  PassRun run;
  const List tables{Group(1, 100, 3, 0), Group(1, 137, 3, 0), Group(2, 40, 3, 0)};
  const ColumnData table = NumberCols(kFour);
  struct Case {
    const char* what;
    std::vector<ColumnData> sets;
    List groups;
    bool up, down;
    std::vector<int> skip;
    int found, start;
  };
  const std::vector<Case> cases{
      {"one part below", {NumberCols(kFour)}, {Group(1, 174, 2, 0)}, true, true, {}, 1, 0},
      {"one part above", {NumberCols(kFour)}, {Group(1, 63, 3, 0)}, true, true, {}, -1, 0},
      {"below on page 2", {NumberCols(kFour)}, {Group(2, 77, 2, 0)}, true, true, {}, 1, 2},
      {"not touching", {NumberCols(kFour)}, {Group(1, 180, 2, 0)}, true, true, {}, 0, -1},
      {"down not allowed", {NumberCols(kFour)}, {Group(1, 174, 2, 0)}, true, false, {}, 0, -1},
      {"neither direction", {NumberCols(kFour)}, {Group(1, 174, 2, 0)}, false, false, {}, 0, -1},
      {"a given-up set", {NumberCols(kFour)}, {Group(1, 174, 2, 0)}, true, true, {1}, 0, -1},
      {"another zone", {NumberCols(kFour, 1)}, {Group(1, 174, 2, 0)}, true, true, {}, 0, -1},
      {"a caption over three columns", {NumberCols({{40, 320}})}, {Group(1, 174, 2, 0)}, true, true, {}, 0, -1},
      {"two parts below beat one above",
       {NumberCols(kFour), NumberCols(kFour)},
       {Group(1, 63, 3, 1), Group(1, 174, 2, 0), Group(2, 77, 2, 0)},
       true,
       true,
       {},
       2,
       0},
  };
  for (const Case& c : cases) {
    int start = -1;
    const int found = run.calc.FindTableContinuation(0, start, tables, c.sets, c.groups, table, {}, c.up, c.down, c.skip);
    EXPECT_EQ(found, c.found) << c.what;
    if (c.found != 0) {
      EXPECT_EQ(start, c.start) << c.what;
    }
  }
  // A far part's gap: 5 rows from 174 give a first line at 186, 13 pt
  // below 173; a set of 2 pt type allows only 8 pt.
  ColumnData small = NumberCols(kFour);
  small.LineHeight = 20;
  int start = -1;
  EXPECT_EQ(run.calc.FindTableContinuation(0, start, tables, {small}, {Group(1, 174, 5, 0)}, table, {}, true, true, {}),
            0);
}

TEST(ForecastTableSeeds, AHeaderZoneGroupOverABodyTableIsSeededPageByPage) {
  // A header-zone line with the body table's columns right above it (one
  // line apart) is seeded once the body is done, in per-page mode, and the
  // two become one table; with other columns the header line stays apart.
  // (A header over a body table joins only by the count rule of six or
  // more columns.)
  struct Case {
    const char* what;
    ColumnData header;
    size_t sets;
  };
  const std::vector<std::pair<int, int>> six{{50, 90}, {110, 150}, {170, 210}, {230, 270}, {290, 330}, {350, 400}};
  const std::vector<Case> cases{{"same columns", NumberCols(six, -1), 1u},
                                {"other columns", NumberCols(kOther, -1), 2u}};
  for (const Case& c : cases) {
    PassRun run;
    run({NumberCols(six), c.header}, {Group(1, 40, 1, 1), Group(1, 52, 10, 0)});
    EXPECT_EQ(run.out.size(), c.sets) << c.what;
    if (c.sets == 1u) {
      ASSERT_EQ(run.tables.size(), 1u) << c.what;
      EXPECT_EQ(run.tables[0].Top, 40) << c.what;
      EXPECT_EQ(run.out[0].Zone, 0) << c.what;
    }
  }
  // The seed itself, and the marks it leaves.
  PassRun run;
  const std::vector<ColumnData> sets{NumberCols(kFour, -1), NumberCols(kOther, -1)};
  const List groups{Group(1, 40, 1, 1), Group(2, 40, 1, 0)};
  const std::vector<ColumnData> out{NumberCols(kFour)};
  const List tables{Group(1, 52, 5, 0), Group(2, 52, 5, 0)};
  std::vector<int> marks(3, -1);
  int group = -1, set = -1;
  EXPECT_EQ(run.calc.PickPageSeed(group, set, 2, marks, sets, groups, out, tables, sets, groups), 1);
  EXPECT_EQ(group, 1);
  EXPECT_EQ(set, 0);
  EXPECT_EQ(marks, (std::vector<int>{1, 0, -1})) << "page 1 looked at in vain, page 2 seeded";
  marks = {1, 0, -1};
  EXPECT_EQ(run.calc.PickPageSeed(group, set, 2, marks, sets, groups, out, tables, sets, groups), 0)
      << "no page left unmarked";
}

TEST(ForecastTableSeeds, TotalsRowsAndTallSpansDecideOverGaps) {
  // A part five font sizes below a table (more than four) joins only when
  // the table ends on a totals row; a part right below stays apart when a
  // span taller than half the page lies between their first lines.
  const std::vector<ColumnData> sets{NumberCols(kFour), NumberCols(kFour)};
  {
    // Without one the table is not grown over the gap (the two parts stay
    // two ranges, the upper one keeping its bottom).
    PassRun run;
    run(sets, {Group(1, 100, 5, 0), Group(1, 210, 3, 1)});
    ASSERT_EQ(run.tables.size(), 2u);
    EXPECT_EQ(run.tables[0].Bottom, 160);
  }
  {
    // The lower part starts on a recorded totals row (its first line).
    PassRun run;
    run.calc.TotalsSegments = {Group(1, 210, 1, -1)};
    run(sets, {Group(1, 100, 5, 0), Group(1, 210, 3, 1)});
    EXPECT_EQ(run.out.size(), 1u);
    EXPECT_TRUE(run.calc.TouchesBoundaryRow(Group(1, 210, 3, 1), false));
    EXPECT_FALSE(run.calc.TouchesBoundaryRow(Group(2, 210, 3, 1), true)) << "another page";
    run.calc.LooseTotalsSegments = {Group(1, 234, 1, -1)};
    EXPECT_TRUE(run.calc.TouchesBoundaryRow(Group(1, 222, 2, 0), true)) << "its bottom on a loose totals row";
    EXPECT_FALSE(run.calc.TouchesBoundaryRow(Group(1, 222, 2, 0), false));
  }
  {
    // A table that ends on a totals row does not absorb the group below
    // it, and a group that ends on one is not absorbed by the table below:
    // the group opens a table of its own, which the join of neighbouring
    // tables then folds in, adding its rows to the set's count.
    PassRun run;
    run.calc.TotalsSegments = {Group(1, 148, 1, -1)};
    run(sets, {Group(1, 100, 5, 0), Group(1, 160, 3, 1)});
    ASSERT_EQ(run.out.size(), 1u);
    EXPECT_EQ(run.out[0].LineCount, 5 + 3);
    PassRun upward;
    upward.calc.TotalsSegments = {Group(1, 148, 1, -1)};
    upward(sets, {Group(1, 100, 5, 0), Group(1, 160, 8, 1)});
    ASSERT_EQ(upward.out.size(), 1u);
    EXPECT_EQ(upward.out[0].LineCount, 8 + 5);
    PassRun plain;
    plain(sets, {Group(1, 100, 5, 0), Group(1, 160, 8, 1)});
    ASSERT_EQ(plain.out.size(), 1u);
    EXPECT_EQ(plain.out[0].LineCount, 8) << "absorbed: the set keeps the rows it was opened with";
  }
  {
    PassRun run;
    run.calc.TableExtents = {{1, 150, 400}};
    run(sets, {Group(1, 100, 5, 0), Group(1, 160, 3, 1)});
    EXPECT_EQ(run.out.size(), 2u) << "the tall span between the two parts";
  }
}

TEST(ForecastTableSeeds, ACaptionWedgedIntoATableIsSteppedOver) {
  // A two-line paragraph across the table's width stands between two parts
  // of a four-column table, touching both: the part beyond it is taken into
  // the table directly (the set keeps the 5 rows it was opened with), the
  // paragraph becomes a table of its own. A part of other columns beyond
  // the paragraph is left for a cycle of its own.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> far;
    size_t sets;
    int rows;
  };
  const std::vector<Case> cases{{"the same columns", kFour, 2u, 5}, {"other columns", kOther, 3u, 5}};
  for (const Case& c : cases) {
    PassRun run;
    run({NumberCols(kFour), NumberCols({{40, 410}}), NumberCols(c.far)},
        {Group(1, 100, 5, 0), Group(1, 161, 2, 1), Group(1, 186, 3, 2)});
    ASSERT_EQ(run.out.size(), c.sets) << c.what;
    EXPECT_EQ(run.out[0].LineCount, c.rows) << c.what;
    ASSERT_EQ(run.tables.size(), 3u) << c.what;
    EXPECT_EQ(run.tables[0].ColSet, 0) << c.what;
    EXPECT_NE(run.tables[1].ColSet, 0) << c.what << ": the paragraph stands apart";
    EXPECT_NE(run.tables[1].ColSet, run.tables[2].ColSet) << c.what;
    EXPECT_EQ(run.tables[2].ColSet == 0, c.sets == 2u) << c.what;
  }
}

TEST(ForecastTableSeeds, ClosingJoinsOfAPagesParts) {
  PassRun run;
  std::vector<ColumnData> sets;
  struct Case {
    const char* what;
    List tables;
    std::vector<ColumnData> out;
    bool searchAreaOnly;
    std::vector<int> setsAfter;
    size_t outAfter;
  };
  const std::vector<Case> cases{
      {"same set, close", {Group(1, 100, 3, 0), Group(1, 140, 3, 0)}, {NumberCols(kFour)}, false, {0}, 1u},
      {"same set, far", {Group(1, 100, 3, 0), Group(1, 300, 3, 0)}, {NumberCols(kFour)}, false, {0, 0}, 1u},
      {"same set, close but not touching",
       {Group(1, 100, 3, 0), Group(1, 140, 3, 0)},
       {NumberCols(kFour)},
       true,
       {0, 0},
       1u},
      {"same set, touching", {Group(1, 100, 3, 0), Group(1, 137, 3, 0)}, {NumberCols(kFour)}, true, {0}, 1u},
      {"same set over a page", {Group(1, 700, 3, 0), Group(2, 40, 3, 0)}, {NumberCols(kFour)}, false, {0, 0}, 1u},
      {"other sets that match",
       {Group(1, 100, 3, 0), Group(1, 140, 3, 1)},
       {NumberCols(kFour), NumberCols(kFour)},
       true,
       {0, 0},
       1u},
      {"other sets, other columns",
       {Group(1, 100, 3, 0), Group(1, 140, 3, 1)},
       {NumberCols(kFour), NumberCols(kOther)},
       true,
       {0, 1},
       2u},
  };
  for (const Case& c : cases) {
    List tables = c.tables;
    std::vector<ColumnData> out = c.out;
    run.calc.JoinAdjacentTableParts(tables, out, sets, 2, true, false, false, c.searchAreaOnly);
    EXPECT_EQ(SetsOf(tables), c.setsAfter) << c.what;
    EXPECT_EQ(out.size(), c.outAfter) << c.what;
    EXPECT_EQ(F::CheckLists(out, tables), "") << c.what;
  }
  // Partners are never joined.
  List tables{Group(1, 100, 3, 0), Group(1, 140, 3, 1)};
  std::vector<ColumnData> out{NumberCols(kFour), NumberCols(kFour)};
  out[0].TwinSet = 1;
  out[1].TwinSet = 0;
  EXPECT_EQ(run.calc.JoinAdjacentTableParts(tables, out, sets, 2, true, false, false, false), 0);
  // A one-row part between two parts of a set takes that set when its
  // columns lie inside the set's and both gaps are small.
  struct OneRow {
    const char* what;
    ColumnData row;
    int rowTop;
    bool absorbed;
  };
  const std::vector<OneRow> rows{
      {"inside", NumberCols({{60, 110}, {360, 390}}), 137, true},
      {"a column outside", NumberCols({{60, 110}, {410, 440}}), 137, false},
      {"too far below", NumberCols({{60, 110}, {360, 390}}), 150, false},
  };
  for (const OneRow& r : rows) {
    List t{Group(1, 100, 3, 0), Group(1, r.rowTop, 1, 1), Group(1, r.rowTop + 13, 3, 0)};
    std::vector<ColumnData> o{NumberCols(kFour), r.row};
    EXPECT_EQ(run.calc.AbsorbOneRowParts(t, o), r.absorbed) << r.what;
    EXPECT_EQ(t[1].ColSet, r.absorbed ? 0 : 1) << r.what;
  }
}

TEST(ForecastTableSeeds, AHeaderGroupFurtherAboveItsTableIsSeededByHowFarTheTableGoesOn) {
  // A header line more than two font sizes over the body table (too far for
  // the direct test) still seeds when the table below goes on in its
  // columns, up to four font sizes; further off, nothing seeds.
  struct Case {
    const char* what;
    int gap; // points from the header line to the table's first row
    int seeded;
  };
  const std::vector<Case> cases{
      {"right above", 10, 1}, {"three font sizes above", 30, 1}, {"five font sizes above", 50, 0}};
  const Layout six{{50, 90}, {110, 150}, {170, 210}, {230, 270}, {290, 330}, {350, 400}};
  for (const Case& c : cases) {
    PassRun run;
    const std::vector<ColumnData> sets{NumberCols(six, -1)};
    const List groups{Group(1, 40, 1, 0)};
    const std::vector<ColumnData> out{NumberCols(six)};
    // The header line is at 52, the table starts on the next line.
    const int first = 52 + c.gap;
    const List tables{{53, first + 48, 5, first, 0, 1}};
    std::vector<int> marks(1, -1);
    int group = -1, set = -1;
    EXPECT_EQ(run.calc.PickPageSeed(group, set, 2, marks, sets, groups, out, tables, sets, groups), c.seeded) << c.what;
    EXPECT_EQ(group, c.seeded ? 0 : -1) << c.what;
    EXPECT_EQ(marks[0], c.seeded ? 0 : 1) << c.what;
  }
}

} // namespace TableSeedsTest
} // namespace WRT
} // namespace Brevanteclor
