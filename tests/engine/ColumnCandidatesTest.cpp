/*
 * Checks ColumnCandidates against LineSorter, which serves as the reference: both get the same
 * random lines and the same chain of copy, cluster and merge calls, and their lines and extremes
 * are compared along the way. On the reference side an empty sorter merges the filled one; on the
 * other side the candidates copy it. Each step works on the result of the one before, so a call
 * added to one side needs its twin on the other.
 */
#include "tests/engine/EngineTestSupport.h"

#include "engine/tokens/ColumnCandidates.h"
#include "engine/tokens/LineSorter.h"

#include <cstdlib>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

// Every field of every line, in order.
void ExpectSameLines(const std::vector<Line>& got, const LineSorter& want, const char* step, int trial) {
  // The sizes must match before the loop, which walks the sorter's list and indexes got beside it
  // without a bounds check.
  ASSERT_EQ(got.size(), want.GetLines()->size()) << step << ", trial " << trial;
  size_t i = 0;
  for (const Line& w : *want.GetLines()) {
    const Line& g = got[i++];
    EXPECT_EQ(g.Value, w.Value) << step << ", trial " << trial << ", line " << i;
    EXPECT_EQ(g.Count, w.Count) << step << ", trial " << trial << ", line " << i;
    EXPECT_EQ(g.Min, w.Min) << step << ", trial " << trial;
    EXPECT_EQ(g.Max, w.Max) << step << ", trial " << trial;
    EXPECT_EQ(g.Length, w.Length) << step << ", trial " << trial;
    EXPECT_EQ(g.Size, w.Size) << step << ", trial " << trial;
    EXPECT_EQ(g.Fill, w.Fill) << step << ", trial " << trial;
    EXPECT_EQ(g.FontID, w.FontID) << step << ", trial " << trial;
    EXPECT_EQ(g.Marked, w.Marked) << step << ", trial " << trial;
    EXPECT_EQ(g.IsText, w.IsText) << step << ", trial " << trial;
    EXPECT_EQ(g.SectionNo, w.SectionNo) << step << ", trial " << trial;
  }
}

void ExpectSame(const ColumnCandidates& got, const LineSorter& want, const char* step, int trial) {
  ExpectSameLines(got.GetLines(), want, step, trial);
  EXPECT_EQ(got.GetMinValue(), want.GetMinValue()) << step << ", trial " << trial;
  EXPECT_EQ(got.GetMaxValue(), want.GetMaxValue()) << step << ", trial " << trial;
  EXPECT_EQ(got.GetMinAdded(), want.GetMinAdded()) << step << ", trial " << trial;
  EXPECT_EQ(got.GetMaxAdded(), want.GetMaxAdded()) << step << ", trial " << trial;
}

// Values run from -spread / 4 to spread - spread / 4 - 1: a spread of 600 gives -150 to 449, while
// 20 gives -5 to 14 and so many equal or close values.
void FillRandomly(LineSorter& s, int n, int spread, bool sized) {
  for (int i = 0; i < n; ++i) {
    const int32_t value = std::rand() % spread - spread / 4;
    // bottom lies between top - 5 and top + 34, so some lines come with their ends reversed.
    const int32_t top = std::rand() % 500, bottom = top + std::rand() % 40 - 5;
    const double size = sized ? (std::rand() % 4 == 0 ? 0 : 1 + std::rand() % 12 * 0.75) : 0;
    s.AddLine(value, std::rand() % 5 == 0 ? 0 : 1 + std::rand() % 3, std::rand() % 30, top, bottom, size,
              std::rand() % 4 == 0, std::rand() % 3);
  }
}

// The plain arrays agree with the sorters step by step: a copy of a
// section's edges, clusterings of all widths (averages that move the first
// or last line, counts of 0, font sizes that narrow the tolerance in table
// mode), merges that add lines before, between, onto and after the lines
// there, and the nearest-line lookups (ties, marked lines only, none
// marked).
TEST(EngineColumnCandidates, AgreeWithTheSorterStepByStep) {
  std::srand(6802);
  for (int trial = 0; trial < 3000; ++trial) {
    const bool tableMode = trial % 2 == 0, sized = trial % 3 == 0;
    const int spread = trial % 5 == 0 ? 20 : 600;
    LineSorter left(true, tableMode), centre(true, tableMode), right(true, tableMode);
    FillRandomly(left, std::rand() % 25, spread, sized);
    FillRandomly(centre, trial % 7 == 0 ? 0 : std::rand() % 25, spread, sized);
    FillRandomly(right, std::rand() % 25, spread, sized);
    // trial % 4 == 1 is odd, so this happens only outside table mode; the copy then starts from
    // lines that have already been through Cluster.
    if (trial % 4 == 1)
      left.Cluster(std::rand() % 8);

    LineSorter ra(true, tableMode), rb(true, tableMode), rc(true, tableMode);
    ra.Merge(&left);
    rb.Merge(&centre);
    rc.Merge(&right);
    ColumnCandidates a(tableMode), b(tableMode), c(tableMode);
    a.CopyOf(left);
    b.CopyOf(centre);
    c.CopyOf(right);
    ExpectSame(a, ra, "copy", trial);
    ExpectSame(b, rb, "copy", trial);
    const int32_t ta = std::rand() % 40, tb = std::rand() % 40, tc = std::rand() % 40, t2 = std::rand() % 60;
    ra.Cluster(ta);
    a.Cluster(ta);
    rb.Cluster(tb);
    b.Cluster(tb);
    rc.Cluster(tc);
    c.Cluster(tc);
    ExpectSame(a, ra, "cluster", trial);
    ExpectSame(c, rc, "cluster", trial);
    ra.Merge(&rb);
    a.Merge(b);
    ExpectSame(a, ra, "merge", trial);
    ra.Merge(&rc);
    a.Merge(c);
    ExpectSame(a, ra, "merge", trial);
    ra.Cluster(t2);
    a.Cluster(t2);
    ExpectSame(a, ra, "last cluster", trial);
    // A failed ASSERT inside a helper leaves only that helper, so the test has to stop itself
    // here.
    if (::testing::Test::HasFailure())
      return;

    for (int k = 0; k < 20; ++k) {
      // Reaches 20 past the range of the filled values on both sides: -170 to 469 for a spread of
      // 600.
      const int32_t value = std::rand() % (spread + 40) - spread / 4 - 20;
      const bool markedOnly = std::rand() % 3 == 0;
      // Both start at -2, which is neither an index nor the -1 for no line, so they still compare
      // equal when both lookups throw.
      int32_t want = -2, got = -2;
      bool wantThrows = false, gotThrows = false;
      try {
        want = ra.GetClosestLineIndex(value, markedOnly);
      } catch (const KOB::Errors&) {
        wantThrows = true;
      }
      try {
        got = a.GetClosestLineIndex(value, markedOnly);
      } catch (const KOB::Errors&) {
        gotThrows = true;
      }
      ASSERT_EQ(gotThrows, wantThrows) << "trial " << trial;
      ASSERT_EQ(got, want) << "trial " << trial << ", value " << value;
    }

    // Trial t + 1 starts from seed 6802 + t, however many numbers trial t has drawn.
    std::srand(6802u + static_cast<unsigned>(trial));
  }
}

TEST(EngineColumnCandidates, RefuseADescendingSorterAndFindNoLineWhenEmpty) {
  ColumnCandidates a(false);
  LineSorter down(false, false);
  EXPECT_THROW(a.CopyOf(down), KOB::Errors);
  ColumnCandidates none(false);
  EXPECT_EQ(none.GetClosestLineIndex(5, false), -1);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
