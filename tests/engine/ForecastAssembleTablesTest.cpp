// The page-run table assembly over small hand-built runs of segments.
#include "tests/engine/ForecastSetFixtures.h"

#include "common/ProgressMonitor.h"
#include "common/ProgressReporter.h"

#include <gtest/gtest.h>

#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace ForecastSetFixtures;

// Runs AssembleTables over short hand-built lists and checks how many column sets are left and
// which set each output segment names. Every run goes through the call operator, which fills
// outSets and outSegs and has CheckLists confirm that the two agree before a test looks closer.
// The lists start empty unless a test fills them first. The progress tests pass a reporter whose
// values end up in a recording monitor.
struct AssembleRun : Calc {
  std::vector<ColumnData> outSets;
  List outSegs;
  void operator()(const std::vector<ColumnData>& sets, const List& segs, bool samePage = false,
                  KOB::ProgressReporter* reporter = nullptr, int range = 0) {
    calc.AssembleTables(sets, segs, outSets, outSegs, reporter, range, samePage);
    ASSERT_EQ(F::CheckLists(outSets, outSegs), "");
  }
  // Joining sets must neither lose nor repeat lines, so this sum should equal the line counts
  // handed in, however many sets remain.
  int Lines() const {
    int n = 0;
    for (const TableSegment& t : outSegs)
      n += t.LineCount;
    return n;
  }
};

struct Recorder : KOB::ProgressMonitor {
  std::vector<int64_t> values;
  bool Show(int64_t&, int64_t&) override { return true; }
  void SetProgress(int64_t v) override { values.push_back(v); }
  void End() override {}
  bool IsAborted() override { return false; }
};

TEST(ForecastAssembleTables, EmptyRunLeavesOutputAsItStands) {
  AssembleRun run;
  // The set and its segment both count 3 lines, so the lists already agree and CheckLists passes
  // on them untouched.
  run.outSets = {Counted(Cols(kFour), 3)};
  run.outSegs = {Group(1, 100, 3, 0)};
  run({}, {});
  ASSERT_EQ(run.outSets.size(), 1u);
  ASSERT_EQ(run.outSegs.size(), 1u);
  EXPECT_EQ(run.outSegs[0].LineCount, 3);
  EXPECT_EQ(run.outSets[0].LineCount, 3);
}

TEST(ForecastAssembleTables, TableContinuedOnNextPageTakesOneSet) {
  AssembleRun run;
  run({Counted(Cols(kFour), 8), Counted(Cols(kFour), 6)}, {Group(1, 100, 8, 0), Group(2, 80, 6, 1)});
  ASSERT_EQ(run.outSegs.size(), 2u);
  EXPECT_EQ(run.outSets.size(), 1u);
  // The second segment came in naming set 1; once the sets are joined it must name set 0, whose
  // count becomes 8 + 6 = 14.
  EXPECT_EQ(SetsOf(run.outSegs), (std::vector<int>{0, 0}));
  EXPECT_EQ(run.outSets[0].LineCount, 14);
  EXPECT_EQ(run.Lines(), 14);
}

TEST(ForecastAssembleTables, DifferentTablesKeepTheirSets) {
  AssembleRun run;
  run({Counted(Cols(kFour), 8), Counted(Cols(kOther), 6)}, {Group(1, 100, 8, 0), Group(2, 80, 6, 1)});
  ASSERT_EQ(run.outSegs.size(), 2u);
  EXPECT_EQ(run.outSets.size(), 2u);
  EXPECT_NE(run.outSegs[0].ColSet, run.outSegs[1].ColSet);
}

TEST(ForecastAssembleTables, SamePageLinksNeverReachAnotherPage) {
  AssembleRun run;
  // The same input as the continued table above, so the second set that remains comes from the
  // samePage argument alone.
  run({Counted(Cols(kFour), 8), Counted(Cols(kFour), 6)}, {Group(1, 100, 8, 0), Group(2, 80, 6, 1)}, true);
  ASSERT_EQ(run.outSegs.size(), 2u);
  EXPECT_EQ(run.outSets.size(), 2u);
}

// On its own page a later part of the table is found by the forward link
// search also past the in-page extension's reach; other columns stay apart.
TEST(ForecastAssembleTables, SamePageSegmentBelowJoinsByItsColumns) {
  struct Case {
    int gapLines;
    bool sameColumns;
    size_t sets;
  } cases[] = {{1, true, 1u}, {12, true, 1u}, {1, false, 2u}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gapLines);
    AssembleRun run;
    const TableSegment a = Group(1, 100, 8, 0);
    // A gapLines of 1 places b at a.Bottom, and 12 places it 132 units further down.
    const TableSegment b = Group(1, a.Bottom + 12 * c.gapLines - 12, 4, 1);
    run({Counted(Cols(kFour), 8), Counted(Cols(c.sameColumns ? kFour : kOther), 4)}, {a, b}, true);
    EXPECT_EQ(run.outSets.size(), c.sets);
    EXPECT_EQ(run.Lines(), 12);
  }
}

TEST(ForecastAssembleTables, MainSegmentEndingInBandGetsNoLinks) {
  AssembleRun run;
  // The input would otherwise join into one set, as in the continued table test; only this band on
  // page 1, from 90 to 200, keeps two.
  run.calc.Bands = {Band(1, 90, 200, 0)};
  run.calc.BandGroups = {1};
  run({Counted(Cols(kFour), 8), Counted(Cols(kFour), 6)}, {Group(1, 100, 8, 0), Group(2, 80, 6, 1)});
  // Both segments still reach the output.
  EXPECT_EQ(run.Lines(), 14);
  EXPECT_EQ(run.outSegs.size(), 2u);
  EXPECT_EQ(run.outSets.size(), 2u);
}

TEST(ForecastAssembleTables, ProgressRunsFromSixtyTowardsNinetyFive) {
  std::vector<ColumnData> sets;
  List segs;
  for (int i = 0; i < 40; ++i) {
    // Alternating columns give each of the two tables twenty segments, none next to another of its
    // own kind.
    sets.push_back(Counted(i % 2 ? Cols(kOther) : Cols(kFour), 3));
    segs.push_back(Group(1 + i, 100, 3, i));
  }
  Recorder monitor;
  {
    // The inner block destroys the reporter before the recorded values are read.
    KOB::ProgressReporter reporter(&monitor, 0, 100);
    AssembleRun run;
    run(sets, segs, false, &reporter, 100);
    EXPECT_EQ(run.Lines(), 120);
  }
  ASSERT_FALSE(monitor.values.empty());
  EXPECT_EQ(monitor.values.front(), 60);
  for (size_t i = 1; i < monitor.values.size(); ++i)
    EXPECT_GE(monitor.values[i], monitor.values[i - 1]);
  // The first main set takes the twenty segments of its columns: half of
  // the run left gives 95 - 35 / 2.
  ASSERT_GE(monitor.values.size(), 2u);
  // 95 - 17.5 is 77.5 and is expected as 78, so a change in rounding shows up here.
  EXPECT_EQ(monitor.values[1], 78);
  EXPECT_LE(monitor.values.back(), 95);
}

TEST(ForecastAssembleTables, NoRangeReportsNothing) {
  Recorder monitor;
  {
    KOB::ProgressReporter reporter(&monitor, 0, 100);
    AssembleRun run;
    // A real reporter is passed, so the silence comes from the range of 0 and not from a null
    // pointer.
    run({Counted(Cols(kFour), 8)}, {Group(1, 100, 8, 0)}, false, &reporter, 0);
  }
  EXPECT_TRUE(monitor.values.empty());
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
