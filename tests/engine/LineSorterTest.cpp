/*
 * Checks how LineSorter gathers values into an ordered list of lines, then joins, looks up,
 * removes and classifies them. AddLine puts a value in its place or folds it into the line that
 * already has it, and Cluster later joins neighbours closer than a tolerance. GetLines hands out
 * the list the sorter itself works on, so the tests read results from it and also set flags
 * through it. The layout tests mark rows as text or table with IsText first, then run a section,
 * absorb or promote step and read the flags back.
 */
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/tokens/LineSorter.h"
#include "engine/tokens/Token.h"

#include <algorithm>
#include <limits>
#include <list>
#include <type_traits>
#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// Keeps the list's own order and does not sort, so comparing the result checks the order of the
// lines as well as their values.
std::vector<int32_t> Values(const LineSorter& s) {
  std::vector<int32_t> out;
  for (const Line& l : *s.GetLines())
    out.push_back(l.Value);
  return out;
}

// Gives every line the extent 0..10, length 0 and font id 0, so that only value, count, size and
// mark can make a difference. The default size of 0 leaves the Cluster tolerance as passed,
// because sizes up to 0.5 do not alter it.
void AddPlain(LineSorter& s, int32_t value, int32_t count = 1, double size = 0, bool marked = false) {
  s.AddLine(value, count, 0, 0, 10, size, marked, 0);
}

TEST(EngineLineSorter, AddMergesEqualValuesAndKeepsOrder) {
  LineSorter s(true, false);
  s.AddLine(100, 1, 20, 10, 30, 8, false, 5);
  // Folds into the line above because the value is equal: counts 1 + 2, lengths 20 + 10, and an
  // extent stretched to the outermost ends, 5 and 30. Weighting the sizes by count would give
  // about 10.67 instead of 10.
  s.AddLine(100, 2, 10, 5, 25, 12, true, 6);
  ASSERT_EQ(s.GetLineCount(), 1);
  const Line& l = s.GetLines()->front();
  EXPECT_EQ(l.Count, 3);
  EXPECT_EQ(l.Length, 30);
  EXPECT_EQ(l.Min, 5);
  EXPECT_EQ(l.Max, 30);
  EXPECT_DOUBLE_EQ(l.Size, 10);   // the plain average, not weighted by count
  EXPECT_EQ(l.FontID, 0);         // the fonts differ
  EXPECT_TRUE(l.Marked);
  // Fill is the summed length over the merged extent, 30 / (30 - 5) = 1.2. It is not capped at 1,
  // so pieces that overlap can push it higher.
  EXPECT_DOUBLE_EQ(l.Fill, 30.0 / 25.0);

  LineSorter t(true, false);
  for (int32_t v : {10, 30, 20})
    AddPlain(t, v);
  EXPECT_EQ(Values(t), (std::vector<int32_t>{10, 20, 30}));
  EXPECT_EQ(t.GetMaxAdded(), 30);
  EXPECT_EQ(t.GetMinAdded(), 10);
  EXPECT_EQ(t.GetLineCount(), 3);

  LineSorter down(false, false);
  for (int32_t v : {10, 30, 20, 5, 40})
    AddPlain(down, v);
  EXPECT_EQ(Values(down), (std::vector<int32_t>{40, 30, 20, 10, 5}));
  // In a falling list the largest value stands at the front. The extremes go by value and not by
  // position, so they read the same in both directions.
  EXPECT_EQ(down.GetMaxValue(), 40);
  EXPECT_EQ(down.GetMinValue(), 5);
}

TEST(EngineLineSorter, ZeroExtentFillsWholeNeverNaN) {
  struct Case {
    const char* name;
    int32_t length, min, max;
    double fill;
  };
  // An extent of zero would divide by zero, and 0 / 0 is NaN, so such a line counts as full. A
  // reversed extent is still divided: -10 / (10 - 30) = 0.5. With length 0 the quotient is a
  // negative zero, which compares equal to 0.0.
  const std::vector<Case> cases = {
      {"zero extent, nothing covered", 0, 20, 20, 1.0},
      {"zero extent, some length", 5, 20, 20, 1.0},
      {"reversed extent divides as it stands", -10, 30, 10, 0.5},
      {"reversed extent of a column edge", 0, 30, 10, 0.0},
  };
  for (const Case& c : cases) {
    LineSorter s(true, false);
    s.AddLine(50, 1, c.length, c.min, c.max, 10, false, 1);
    EXPECT_DOUBLE_EQ(s.GetLines()->front().Fill, c.fill) << c.name;
  }
  // Merging into a point-wide line keeps it point-wide and full.
  LineSorter m(true, false);
  // The merge has to work out the fill again from the merged fields: length 0 + 3 over the extent
  // 20..20 is once more a division by zero.
  m.AddLine(50, 1, 0, 20, 20, 10, false, 1);
  m.AddLine(50, 1, 3, 20, 20, 10, false, 1);
  EXPECT_DOUBLE_EQ(m.GetLines()->front().Fill, 1.0);
  // Clustering two point-wide lines at one x.
  LineSorter k(true, false);
  k.AddLine(50, 1, 0, 20, 20, 0, false, 0);
  k.AddLine(51, 1, 0, 20, 20, 0, false, 0);
  // Cluster has its own path for combining two lines, so the zero extent must be handled there as
  // well as in AddLine.
  k.Cluster(5);
  ASSERT_EQ(k.GetLineCount(), 1);
  EXPECT_DOUBLE_EQ(k.GetLines()->front().Fill, 1.0);
}

TEST(EngineLineSorter, ClusterMergesCloserThanTolerance) {
  struct Case {
    const char* name;
    std::vector<int32_t> values;
    double size;
    bool sizeDependent;
    bool tableMode;
    int32_t tolerance;
    std::vector<int32_t> expected;
  };
  // A pair joins only when its distance is strictly below the tolerance, and the next line is
  // measured from the merged, truncated value. So 100 and 103 give 101, and 106 is then exactly 5
  // away and stays. With tolerance 10, 100 and 105 give 102, 109 is 7 away, and (2 * 102 + 109) /
  // 3 gives 104. In the size cases, size 8 acts as a tolerance of 4 and, in table mode, size 4 as
  // 2.
  const std::vector<Case> cases = {
      {"second joins first, third exactly at tolerance stays", {100, 103, 106}, 0, false, false, 5, {101, 106}},
      {"chain of averages", {100, 104, 107}, 0, false, false, 5, {102, 107}},
      {"size 8 narrows to 4", {100, 104}, 8, true, false, 5, {100, 104}},
      {"size 8 at 3 apart merges", {100, 103}, 8, true, false, 5, {101}},
      {"size 8 widens a tolerance of 3 to 4", {100, 103}, 8, true, false, 3, {101}},
      {"table mode narrows small fonts to 2", {100, 102}, 4, false, true, 5, {100, 102}},
      {"table mode leaves normal fonts", {100, 102}, 10, false, true, 5, {101}},
      {"sizes up to 0.5 keep the tolerance", {100, 104}, 0.5, true, true, 5, {102}},
      {"left edges 100, 105, 109 with 10", {100, 105, 109}, 0, false, false, 10, {104}},
      {"left edges 100 and 110 with 10", {100, 110}, 0, false, false, 10, {100, 110}},
  };
  for (const Case& c : cases) {
    LineSorter s(true, c.tableMode);
    // Must be set before Cluster, which is where the tolerance is applied. Table mode is fixed in
    // the constructor instead, so each case needs a sorter of its own.
    s.SetSizeDependentTolerance(c.sizeDependent);
    for (int32_t v : c.values)
      AddPlain(s, v, 1, c.size);
    s.Cluster(c.tolerance);
    EXPECT_EQ(Values(s), c.expected) << c.name;
    EXPECT_EQ(s.GetLineCount(), static_cast<int32_t>(c.expected.size())) << c.name;
  }
}

TEST(EngineLineSorter, ClusterWeighsByCountAndSumsFields) {
  LineSorter s(true, false);
  s.AddLine(100, 3, 30, 10, 40, 10, false, 7);
  s.AddLine(104, 1, 20, 50, 90, 12, true, 7);
  // The distance of 4 is below 5, so the two lines become one. Only the value is weighted by
  // count; the size is the plain mean of 10 and 12, and the font id survives because both lines
  // carry 7.
  s.Cluster(5);
  ASSERT_EQ(s.GetLineCount(), 1);
  const Line& l = s.GetLines()->front();
  EXPECT_EQ(l.Value, 101);  // (300 + 104) / 4, truncated
  EXPECT_EQ(l.Count, 4);
  EXPECT_EQ(l.Length, 50);
  EXPECT_EQ(l.Min, 10);
  EXPECT_EQ(l.Max, 90);
  EXPECT_DOUBLE_EQ(l.Size, 11);
  EXPECT_EQ(l.FontID, 7);
  EXPECT_TRUE(l.Marked);
  // The fill comes from the merged fields, 50 / (90 - 10), and not from the fills of the two
  // lines, 1.0 and 0.5. The uncovered stretch between 40 and 50 counts against it.
  EXPECT_DOUBLE_EQ(l.Fill, 50.0 / 80.0);
  // Lookups follow the moved value.
  EXPECT_EQ(s.GetLineWithValue(101)->Value, 101);
}

// A merge that reaches the first or the last line hands that end's extreme
// the merged value; the values ever added stay as they were.
TEST(EngineLineSorter, ClusterExtremesTakeTheMergedValue) {
  struct Case {
    const char* name;
    std::vector<int32_t> values;
    std::vector<int32_t> counts;
    int32_t tolerance;
    std::vector<int32_t> expected;
    int32_t minValue;
    int32_t maxValue;
  };
  // Each merged value is the count-weighted mean, truncated: (3 * 100 + 104) / 4 = 101. In the
  // three-line case 100 and 103 give 101 with count 2, then 105 is 4 away and (2 * 101 + 105) / 3
  // gives 102. A neighbour with count 0 carries no weight, so 100 stays.
  const std::vector<Case> cases = {
      {"two lines into one", {100, 104}, {1, 1}, 5, {102}, 102, 102},
      {"the last pair", {10, 100, 104}, {1, 3, 1}, 5, {10, 101}, 10, 101},
      {"the first pair, the last line untouched", {100, 102, 200}, {1, 1, 1}, 5, {101, 200}, 101, 200},
      {"a chain ending at the last line", {100, 104, 107}, {1, 1, 1}, 5, {102, 107}, 102, 107},
      {"three into one", {100, 103, 105}, {1, 1, 1}, 5, {102}, 102, 102},
      {"an empty neighbour leaves the value", {100, 104}, {2, 0}, 5, {100}, 100, 100},
      {"nothing close", {100, 200}, {1, 1}, 5, {100, 200}, 100, 200},
  };
  for (const Case& c : cases) {
    LineSorter s(true, false);
    for (size_t i = 0; i < c.values.size(); ++i)
      AddPlain(s, c.values[i], c.counts[i]);
    s.Cluster(c.tolerance);
    EXPECT_EQ(Values(s), c.expected) << c.name;
    EXPECT_EQ(s.GetMinValue(), c.minValue) << c.name;
    EXPECT_EQ(s.GetMaxValue(), c.maxValue) << c.name;
    // The cases list their values in rising order, so the first and last are the smallest and
    // largest ever added. Clustering must not touch these two, even where no line has that value
    // any more.
    EXPECT_EQ(s.GetMinAdded(), c.values.front()) << c.name;
    EXPECT_EQ(s.GetMaxAdded(), c.values.back()) << c.name;
  }
}

// The weighted average is the counts' own, truncated: with counts that
// pull it past the two values it goes there. Products and sums that leave
// 32 bits do not wrap (a wrapped sum or product would give a value far off,
// or a division by zero): the average is taken wide, counts that cancel out
// keep the value, and sums of counts and lengths stop at the limits.
TEST(EngineLineSorter, ClusterAveragesAndSumsWithoutOverflow) {
  const int32_t big = std::numeric_limits<int32_t>::max();
  const int32_t small = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* name;
    int32_t v1, c1, len1, v2, c2, len2;
    int32_t value, count, length;
  };
  // The negative count gives (-100 + 2 * 102) / 1 = 104. With counts -2 and 2 the divisor is 0, so
  // the first line's value is kept. In the last case the numerator is -2 * (big - 1) + 3 * big =
  // big + 2 over a count of 1, which stops at big.
  const std::vector<Case> cases = {
      {"plain", 100, 3, 0, 104, 1, 0, 101, 4, 0},
      {"a negative count pulls past the neighbour", 100, -1, 0, 102, 2, 0, 104, 1, 0},
      {"products past 32 bits", 2000000000, 3, 0, 2000000002, 1, 0, 2000000000, 4, 0},
      {"large counts", 100000, 30000, 0, 100002, 30000, 0, 100001, 60000, 0},
      {"counts that cancel out keep the value", 100, -2, 0, 102, 2, 0, 100, 0, 0},
      {"count sum stops at the top", 100, big, 0, 102, 1, 0, 100, big, 0},
      {"length sum stops at the top", 100, 1, big, 102, 1, 5, 101, 2, big},
      {"length sum stops at the bottom", 100, 1, small, 102, 1, -5, 101, 2, small},
      {"an average past 32 bits stops at the top", big - 1, -2, 0, big, 3, 0, big, 1, 0},
  };
  for (const Case& c : cases) {
    LineSorter s(true, false);
    // All values in the cases lie within 4 of each other, so Cluster(5) has to join the pair, and
    // the checks below can rely on a single line.
    s.AddLine(c.v1, c.c1, c.len1, 0, 10, 0, false, 0);
    s.AddLine(c.v2, c.c2, c.len2, 0, 10, 0, false, 0);
    s.Cluster(5);
    ASSERT_EQ(s.GetLineCount(), 1) << c.name;
    const Line& l = s.GetLines()->front();
    EXPECT_EQ(l.Value, c.value) << c.name;
    EXPECT_EQ(l.Count, c.count) << c.name;
    EXPECT_EQ(l.Length, c.length) << c.name;
  }
}

// Additions on one value sum their counts and lengths up to the limits
// instead of wrapping to the other end.
TEST(EngineLineSorter, AdditionsOnOneValueSumWithoutWrapping) {
  const int32_t big = std::numeric_limits<int32_t>::max();
  const int32_t small = std::numeric_limits<int32_t>::min();
  struct Case {
    const char* name;
    int32_t c1, len1, c2, len2, count, length;
  };
  // The limit cases pass the end by one: big + 1 for the count, (big - 1) + 2 for the length, and
  // small - 1 at the bottom. A wrapped sum would change its sign.
  const std::vector<Case> cases = {
      {"plain", 1, 20, 2, 30, 3, 50},
      {"count at the top", big, 0, 1, 0, big, 0},
      {"length at the top", 1, big - 1, 1, 2, 2, big},
      {"length at the bottom", 1, small, 1, -1, 2, small},
  };
  for (const Case& c : cases) {
    LineSorter s(true, false);
    s.AddLine(50, c.c1, c.len1, 0, 10, 0, false, 0);
    s.AddLine(50, c.c2, c.len2, 0, 10, 0, false, 0);
    ASSERT_EQ(s.GetLineCount(), 1) << c.name;
    EXPECT_EQ(s.GetLines()->front().Count, c.count) << c.name;
    EXPECT_EQ(s.GetLines()->front().Length, c.length) << c.name;
  }
}

// Additions on every side of lines already there, in both orders, and the
// extremes they keep.
TEST(EngineLineSorter, AdditionsFindTheirPlaceWalkingTheList) {
  struct Case {
    const char* name;
    bool ascending;
    std::vector<int32_t> added;
    std::vector<int32_t> expected;
    int32_t minValue, maxValue, minAdded, maxAdded;
  };
  // The rising and falling cases add the same seven values. The second 20 folds into the first, so
  // six lines remain, and the four extremes are equal in both directions although the list order
  // is reversed.
  const std::vector<Case> cases = {
      {"rising", true, {10, 30, 20, 5, 40, 20, 35}, {5, 10, 20, 30, 35, 40}, 5, 40, 5, 40},
      {"one value twice", true, {7, 7}, {7}, 7, 7, 7, 7},
      {"between two", true, {10, 12, 11}, {10, 11, 12}, 10, 12, 10, 12},
      {"falling", false, {10, 30, 20, 5, 40, 20, 35}, {40, 35, 30, 20, 10, 5}, 5, 40, 5, 40},
      {"falling, between two", false, {12, 10, 11}, {12, 11, 10}, 10, 12, 10, 12},
  };
  for (const Case& c : cases) {
    LineSorter s(c.ascending, false);
    for (int32_t v : c.added)
      AddPlain(s, v);
    EXPECT_EQ(Values(s), c.expected) << c.name;
    EXPECT_EQ(s.GetLineCount(), static_cast<int32_t>(c.expected.size())) << c.name;
    EXPECT_EQ(s.GetMinValue(), c.minValue) << c.name;
    EXPECT_EQ(s.GetMaxValue(), c.maxValue) << c.name;
    EXPECT_EQ(s.GetMinAdded(), c.minAdded) << c.name;
    EXPECT_EQ(s.GetMaxAdded(), c.maxAdded) << c.name;
  }
}

TEST(EngineLineSorter, NearestLineLookups) {
  LineSorter s(true, false);
  // With no line at all the two lookups differ: the one that returns an iterator throws, while the
  // one that returns an index answers -1. Callers of each must handle the empty sorter in its own
  // way.
  EXPECT_EQ(ThrownCode([&] { s.GetLineWithValue(5); }), "WRT::inconsistency");
  EXPECT_EQ(s.GetClosestLineIndex(5, false), -1);
  AddPlain(s, 10);
  AddPlain(s, 20);
  struct Case {
    // GetLineWithValue finds the nearest line and not only an exact one. 15 is equally far from
    // both and goes to the earlier line, 16 goes to 20, and values beyond either end get the end
    // line.
    int32_t value;
    int32_t expected;
  } cases[] = {{15, 10}, {16, 20}, {99, 20}, {0, 10}, {20, 20}, {10, 10}};
  for (const Case& c : cases)
    EXPECT_EQ(s.GetLineWithValue(c.value)->Value, c.expected) << c.value;

  LineSorter t(true, false);
  AddPlain(t, 10, 1, 0, true);
  AddPlain(t, 20);
  AddPlain(t, 30, 1, 0, true);
  EXPECT_EQ(t.GetClosestLineIndex(24, false), 1);
  // The index lookup works from a built index, which must be there once a lookup has run.
  EXPECT_FALSE(t.IsIndexBuilt() == false);
  EXPECT_EQ(t.GetClosestLineIndex(24, true), 2);
  EXPECT_EQ(t.GetClosestLineIndex(15, false), 0);  // ties go to the earlier line
  EXPECT_EQ(t.GetClosestLineIndex(-100, false), 0);
  EXPECT_EQ(t.GetClosestLineIndex(1000, false), 2);
  EXPECT_EQ(t.GetClosestLineIndex(20, true), 0);
  EXPECT_EQ(t.GetValueAt(1), 20);
  // Positions outside the list return -1 instead of throwing. As -1 can also be a line's value,
  // the result alone does not prove that the position was bad.
  EXPECT_EQ(t.GetValueAt(3), -1);
  EXPECT_EQ(t.GetValueAt(-1), -1);

  LineSorter none(true, false);
  AddPlain(none, 10);
  // Lines exist here but none is marked, and that throws. It is not reported as -1, the answer an
  // empty sorter gives to an unmarked lookup.
  EXPECT_EQ(ThrownCode([&] { none.GetClosestLineIndex(10, true); }), "WRT::unknown");
}

TEST(EngineLineSorter, ClosestIndexMatchesTheWalkOnManyValues) {
  // The snapshot lookup must give what a walk from the first entry gives.
  LineSorter s(true, false);
  std::vector<int32_t> values;
  // The values run -50, -41, -31, -23 and on, and the odd ones are marked. From -31 the gaps are
  // 8, so some queries fall exactly halfway, such as -27, and test the tie rule. The queries below
  // also run past both ends.
  for (int32_t v = -50; v < 400; v += 7 + (v & 3)) {
    AddPlain(s, v, 1, 0, (v & 1) != 0);
    values.push_back(v);
  }
  for (int32_t q = -80; q < 450; ++q) {
    size_t best = 0;
    // The values rise, so the distance to q first falls and then grows, and the walk may stop at
    // the first line that is no nearer. The strict comparison leaves a tie with the earlier line.
    while (best + 1 < values.size() && std::abs(values[best + 1] - q) < std::abs(values[best] - q))
      ++best;
    EXPECT_EQ(s.GetClosestLineIndex(q, false), static_cast<int32_t>(best)) << q;
    int32_t marked = -1;
    // Marked lines can have unmarked ones between them, so this scan covers the whole list and
    // does not stop early. Its strict comparison also keeps the earlier line on a tie.
    for (size_t i = 0; i < values.size(); ++i)
      if ((values[i] & 1) != 0 &&
          (marked < 0 || std::abs(values[i] - q) < std::abs(values[static_cast<size_t>(marked)] - q)))
        marked = static_cast<int32_t>(i);
    EXPECT_EQ(s.GetClosestLineIndex(q, true), marked) << q;
  }
}

TEST(EngineLineSorter, DeleteAndMerge) {
  LineSorter s(true, false);
  for (int32_t v : {10, 20, 30})
    AddPlain(s, v, 2);
  LineSorter::LineIterator it = s.GetLineWithValue(30);
  // Delete takes the caller's iterator by reference and turns it into an end iterator, so it no
  // longer refers to the erased line. Removing the last line also has to bring the maximum back to
  // 20.
  s.Delete(it);
  EXPECT_TRUE(it.IsEnd());
  EXPECT_EQ(s.GetMaxValue(), 20);
  EXPECT_EQ(s.GetLineCount(), 2);
  LineSorter::LineIterator end = s.End();
  EXPECT_EQ(ThrownCode([&] { s.Delete(end); }), "WRT::wrongParam");
  LineSorter::LineIterator none;
  EXPECT_EQ(ThrownCode([&] { s.Delete(none); }), "WRT::wrongParam");

  // A line of another sorter is refused: erasing it through this list would
  // be undefined, and neither sorter nor the caller's iterator changes.
  {
    LineSorter foreign(true, false);
    for (int32_t v : {10, 20})
      AddPlain(foreign, v, 2);
    LineSorter::LineIterator theirs = foreign.GetLineWithValue(20);
    EXPECT_EQ(ThrownCode([&] { s.Delete(theirs); }), "WRT::wrongParam");
    EXPECT_FALSE(theirs.IsEnd());
    EXPECT_EQ(theirs->Value, 20);
    EXPECT_EQ(Values(s), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(s.GetLineCount(), 2);
    EXPECT_EQ(s.GetMaxValue(), 20);
    EXPECT_EQ(s.GetMinValue(), 10);
    EXPECT_EQ(Values(foreign), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(foreign.GetLineCount(), 2);
    // The same iterator still works with the sorter it came from, which shows that the refused
    // call left it untouched.
    foreign.Delete(theirs);
    EXPECT_EQ(Values(foreign), (std::vector<int32_t>{10}));
  }

  LineSorter other(true, false);
  AddPlain(other, 20, 3);
  AddPlain(other, 25, 1);
  // Merge adds the other sorter's lines to this one: 20 is in both and its counts add up, 2 + 3 =
  // 5, while 25 becomes a new line. The source keeps its own two lines.
  s.Merge(&other);
  EXPECT_EQ(Values(s), (std::vector<int32_t>{10, 20, 25}));
  EXPECT_EQ(s.GetLineWithValue(20)->Count, 5);
  EXPECT_EQ(other.GetLineCount(), 2);
  EXPECT_EQ(ThrownCode([&] { s.Merge(nullptr); }), "WRT::wrongParam");
  // Here the list being read is also the list being added to. Every value meets its own line, so
  // the counts double, 5 to 10.
  s.Merge(&s);
  EXPECT_EQ(s.GetLineWithValue(20)->Count, 10);
}

TEST(EngineLineSorter, HoldsAStandardListOfLines) {
  static_assert(std::is_same<LineSorter::LineList, std::list<Line>>::value, "a std::list of lines");
  LineSorter s(true, false);
  EXPECT_TRUE(s.GetLines()->empty());
  // A count of 1 means that the sorter is the sole owner and that GetLines returns its pointer by
  // reference, since a returned copy would raise the count to 2.
  EXPECT_EQ(s.GetLines().use_count(), 1);
}

TEST(EngineLineSorter, IteratorsOutlivingTheirSorter) {
  LineSorter::LineIterator kept;
  {
    LineSorter s(true, false);
    AddPlain(s, 10);
    AddPlain(s, 20);
    // The iterator is declared outside the block so that it outlives the sorter. It does not keep
    // the list alive, which is what the checks after the block depend on.
    kept = s.Begin();
    EXPECT_FALSE(kept.IsEnd());
    EXPECT_EQ(kept->Value, 10);
    EXPECT_EQ(kept.Next()->Value, 20);
    EXPECT_TRUE(kept.Next().Next().IsEnd());
    // Stepping back from the first line gives the end, and so does stepping back from the end.
    // Unlike a standard list iterator, End().Prev() does not reach the last line, so a backward
    // walk cannot start there.
    EXPECT_TRUE(kept.Prev().IsEnd());
    EXPECT_TRUE(s.End().Prev().IsEnd());
    LineSorter::LineIterator walk = s.Begin();
    ++walk;
    EXPECT_EQ(walk->Value, 20);
    ++walk;
    EXPECT_TRUE(walk == s.End());
    // Advancing at the end is allowed and stays there, where a standard list iterator would have
    // undefined behaviour.
    ++walk;
    EXPECT_TRUE(walk.IsEnd());
    EXPECT_TRUE(LineSorter::LineIterator() == LineSorter::LineIterator());
    EXPECT_FALSE(kept == LineSorter::LineIterator());
  }
  // Once the sorter is gone, IsEnd and comparison still answer, and the iterator equals a default
  // one. Reading a line, stepping or asking for the container throws, so IsEnd is the test to make
  // first.
  EXPECT_TRUE(kept.IsEnd());
  EXPECT_EQ(ThrownCode([&] { kept.Validate(); }), "WRT::notInitialized");
  EXPECT_EQ(ThrownCode([&] { kept.GetContainer(); }), "WRT::notInitialized");
  EXPECT_EQ(ThrownCode([&] { (void)kept->Value; }), "WRT::notInitialized");
  EXPECT_EQ(ThrownCode([&] { kept.Next(); }), "WRT::notInitialized");
  EXPECT_EQ(ThrownCode([&] { kept.Prev(); }), "WRT::notInitialized");
  EXPECT_EQ(ThrownCode([&] { ++kept; }), "WRT::notInitialized");
  EXPECT_TRUE(kept == LineSorter::LineIterator());
}

// The lines (and the sorter's keys) share blocks that go with the list:
// many additions, merges and removals keep the order and the lookups of a
// plain sorted list, and a list held past its sorter keeps its lines whole.
TEST(EngineLineSorter, ManyLinesKeptPastTheirSorter) {
  std::shared_ptr<LineSorter::LineList> kept;
  std::vector<int32_t> expected;
  {
    LineSorter s(true, false);
    for (int i = 0; i < 2000; ++i)
      AddPlain(s, (i * 7919) % 4000, 1 + i % 3);
    // Each value was added once (7919 is prime to 4000 over 2000 steps).
    ASSERT_EQ(s.GetLineCount(), 2000);
    // The multiplier is odd and 4000 is even, so even steps gave even values. This loop therefore
    // removes exactly the even lines, taken from all over the list and not from one end.
    for (int i = 0; i < 2000; i += 2) {
      LineSorter::LineIterator it = s.GetLineWithValue((i * 7919) % 4000);
      // The lookup returns the nearest line, so a missing value would quietly give a neighbour.
      // This check stops the test before the wrong line is deleted.
      ASSERT_EQ(it->Value, (i * 7919) % 4000);
      s.Delete(it);
    }
    ASSERT_EQ(s.GetLineCount(), 1000);
    for (int i = 1; i < 2000; i += 2)
      expected.push_back((i * 7919) % 4000);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Values(s), expected);
    // Lines added again after the removals take their places in order.
    AddPlain(s, -5);
    AddPlain(s, 5000);
    expected.insert(expected.begin(), -5);
    expected.push_back(5000);
    EXPECT_EQ(Values(s), expected);
    EXPECT_EQ(s.GetLineWithValue(-100)->Value, -5);
    EXPECT_EQ(s.GetLineWithValue(4999)->Value, 5000);
    // Copying the shared pointer makes the test a second owner, so the list and the memory behind
    // its lines must survive the sorter's destruction at the end of this block.
    kept = s.GetLines();
  }
  ASSERT_TRUE(kept);
  std::vector<int32_t> values;
  for (const Line& l : *kept)
    values.push_back(l.Value);
  EXPECT_EQ(values, expected);
}

TEST(EngineLineSorter, MaxCountInSection) {
  LineSorter s(true, false);
  AddPlain(s, 10, 2);
  AddPlain(s, 20, 5);
  AddPlain(s, 30, 3);
  // Sections are set by hand through the shared list, without AssignSections. Section 0 holds the
  // counts 2 and 3, section 1 only the 5, and a section without lines gives 0.
  for (Line& l : *s.GetLines())
    l.SectionNo = l.Value == 20 ? 1 : 0;
  EXPECT_EQ(s.GetMaxCountInSection(0), 3);
  EXPECT_EQ(s.GetMaxCountInSection(1), 5);
  EXPECT_EQ(s.GetMaxCountInSection(2), 0);
}

// Rows given as (value, size, length, is text, count, font id).
struct RowSpec {
  int32_t value;
  double size;
  int32_t length;
  bool text;
  int32_t count = 1;
  int32_t fontID = 0;
  int32_t min = 0;
};

// The extent is as long as the row, and at least 1, so a row with a positive length has a fill of
// 1 and the section cases do not depend on fill.
std::unique_ptr<LineSorter> MakeRows(const std::vector<RowSpec>& rows, bool tableMode = false) {
  std::unique_ptr<LineSorter> s(new LineSorter(true, tableMode));
  for (const RowSpec& r : rows) {
    s->AddLine(r.value, r.count, r.length, r.min, r.min + std::max(r.length, 1), r.size, false, r.fontID);
    // AddLine has no argument for the text flag, so it is set on the line afterwards. The lookup
    // finds the row itself because its value has just been added.
    s->GetLineWithValue(r.value)->IsText = r.text;
  }
  return s;
}

std::vector<int32_t> Sections(const LineSorter& s) {
  std::vector<int32_t> out;
  for (const Line& l : *s.GetLines())
    out.push_back(l.SectionNo);
  return out;
}

TEST(EngineTextLayout, SectionBreaksAndNumbers) {
  struct Case {
    const char* name;
    std::vector<RowSpec> rows;
    std::vector<int32_t> sections;
    std::vector<bool> ends;
    int32_t result;
  };
  // A row shorter than the one after it closes its section, as the last line of a paragraph would;
  // a row shorter than the one before it does not. Going from text into a table keeps the section,
  // going from the table back to text ends it. In the case with two table blocks the number rises
  // to 1 although the row before does not carry EndsSection, so the flags and the numbers cannot
  // be derived from each other.
  const std::vector<Case> cases = {
      {"even text is one section",
       {{100, 10, 300, true}, {112, 10, 300, true}, {124, 10, 300, true}},
       {0, 0, 0},
       {false, false, true},
       0},
      {"a wide gap ends a section",
       {{100, 10, 300, true}, {112, 10, 300, true}, {140, 10, 300, true}, {152, 10, 300, true}},
       {0, 0, 1, 1},
       {false, true, false, true},
       0},
      {"a shorter next row ends its own section",
       {{100, 10, 300, true}, {112, 10, 200, true}},
       {0, 0},
       {false, true},
       0},
      {"a short last line ends the section",
       {{100, 10, 200, true}, {112, 10, 300, true}},
       {0, 1},
       {true, true},
       0},
      {"text, table, text",
       {{100, 10, 300, true}, {112, 10, 300, false}, {124, 10, 300, false}, {136, 10, 300, true}},
       {0, 0, 0, 1},
       {false, false, false, true},
       1},
      {"two table blocks around a text row",
       {{100, 10, 300, false}, {112, 10, 300, true}, {124, 10, 300, false}},
       {0, 0, 1},
       {false, false, true},
       // The closing table row's break counts one table section on.
       2},
      {"different font ids break",
       {{100, 10, 300, true, 1, 3}, {112, 10, 300, true, 1, 4}},
       {0, 1},
       {true, true},
       0},
      {"an unknown font id does not break",
       {{100, 10, 300, true, 1, 3}, {112, 10, 300, true, 1, 0}},
       {0, 0},
       {false, true},
       0},
      {"a lone table row", {{100, 10, 300, false}}, {0}, {true}, 1},
  };
  for (const Case& c : cases) {
    std::unique_ptr<LineSorter> s = MakeRows(c.rows);
    s->AssignSections();
    EXPECT_EQ(Sections(*s), c.sections) << c.name;
    // The flags are collected before NumberSections runs, so the expected values describe what
    // AssignSections alone leaves. In the cases with text rows only, NumberSections returns 0.
    std::vector<bool> ends;
    for (const Line& l : *s->GetLines())
      ends.push_back(l.EndsSection);
    EXPECT_EQ(ends, c.ends) << c.name;
    EXPECT_EQ(s->NumberSections(), c.result) << c.name;
  }
}

std::vector<bool> TextFlags(const LineSorter& s) {
  std::vector<bool> out;
  for (const Line& l : *s.GetLines())
    out.push_back(l.IsText);
  return out;
}

TEST(EngineTextLayout, RunsOfFullRowsBetweenTableRows) {
  // Rows of fill 0.95 (length 95 over an extent of 100) or 0.85.
  auto row = [](int32_t y, bool text, double fill, int32_t count) {
    RowSpec r{y, 10, static_cast<int32_t>(fill * 100), text, count};
    return r;
  };
  // Every row gets the extent 0..100 whatever its length, unlike in MakeRows, so the length
  // divided by 100 is the fill that the absorb step sees.
  auto make = [&](const std::vector<RowSpec>& rows, bool tableMode) {
    std::unique_ptr<LineSorter> s(new LineSorter(true, tableMode));
    for (const RowSpec& r : rows) {
      s->AddLine(r.value, r.count, r.length, 0, 100, r.size, false, 0);
      s->GetLineWithValue(r.value)->IsText = r.text;
    }
    return s;
  };
  struct Case {
    const char* name;
    bool tableMode;
    std::vector<RowSpec> rows;
    std::vector<bool> expected;
  };
  // Absorbing clears IsText on a short run of full text rows enclosed by table rows. Runs of one
  // and two are taken, a run of four is not. Fill 0.95 counts as full and 0.85 does not, and one
  // row that is not full saves the whole run, including the full row 112 before it.
  const std::vector<Case> cases = {
      {"two full rows between table rows join the table",
       true,
       {row(100, false, 0.5, 3), row(112, true, 0.95, 1), row(124, true, 0.95, 1), row(136, false, 0.5, 3)},
       {false, false, false, false}},
      {"four full rows stay text",
       true,
       {row(100, false, 0.5, 3), row(112, true, 0.95, 1), row(124, true, 0.95, 1), row(136, true, 0.95, 1),
        row(148, true, 0.95, 1), row(160, false, 0.5, 3)},
       {false, true, true, true, true, false}},
      {"without table mode a text row after the closing row keeps them",
       false,
       {row(100, false, 0.5, 3), row(112, true, 0.95, 1), row(124, true, 0.95, 1), row(136, false, 0.5, 3),
        row(148, true, 0.95, 1)},
       {false, true, true, false, true}},
      {"without table mode and nothing after, they join",
       false,
       {row(100, false, 0.5, 3), row(112, true, 0.95, 1), row(136, false, 0.5, 3)},
       {false, false, false}},
      {"a row of fill 0.85 stops the scan",
       true,
       {row(100, false, 0.5, 3), row(112, true, 0.95, 1), row(124, true, 0.85, 1), row(136, false, 0.5, 3)},
       {false, true, true, false}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<LineSorter> s = make(c.rows, c.tableMode);
    s->AbsorbTextRunsIntoTables(1, nullptr);
    EXPECT_EQ(TextFlags(*s), c.expected) << c.name;
  }
  // A new sorter is needed because those in the loop are gone. The row that lost its text flag is
  // also recorded in Demoted.
  std::unique_ptr<LineSorter> s = make(cases[0].rows, true);
  s->AbsorbTextRunsIntoTables(1, nullptr);
  EXPECT_EQ(s->GetLineWithValue(112)->Demoted, 1);
}

// A selected text token with its edges and baseline.
std::unique_ptr<TextToken> Cell(float left, float right, float bottom, double size = 10) {
  // The y axis points down: the top is the bottom minus the size, so a cell at 100 with size 10
  // spans 90..100. The bottom matches the value of the row that the cell belongs to.
  std::unique_ptr<TextToken> t(new TextToken(false, left, bottom, right, bottom - static_cast<float>(size)));
  TokenTestSupport::SetTokenText(*t, u"x");
  t->left = left;
  t->right = t->textEnd = right;
  t->SetBottom(bottom);
  t->SetTop(bottom - static_cast<float>(size));
  t->fontSize = size;
  t->selected = true;
  t->empty = false;
  return t;
}

TEST(EngineTextLayout, RunCrossingTheGapOfATwoCellRowStaysText) {
  // Row 100 has two cells 0..40 and 60..100; the full row below spans 0..100
  // and so runs across the gap between them.
  std::unique_ptr<TextToken> a = Cell(0, 40, 100), b = Cell(60, 100, 100);
  // The link is a plain pointer and the unique_ptrs stay the owners, so both cells must live as
  // long as the chain is walked.
  a->next = b.get();
  std::unique_ptr<LineSorter> s(new LineSorter(true, true));
  s->AddLine(100, 2, 80, 0, 100, 10, false, 0);
  s->AddLine(112, 1, 95, 0, 100, 10, false, 0);
  s->AddLine(124, 3, 50, 0, 100, 10, false, 0);
  s->GetLineWithValue(112)->IsText = true;
  s->AbsorbTextRunsIntoTables(0, a.get());
  EXPECT_TRUE(s->GetLineWithValue(112)->IsText);
  // The same row without tokens: no gap is known, so the full row between the two table rows is
  // absorbed. This shows that the cells alone kept it as text in the call before.
  s->AbsorbTextRunsIntoTables(0, nullptr);
  EXPECT_FALSE(s->GetLineWithValue(112)->IsText);
}

TEST(EngineTextLayout, PromotionsOfTableRowsToText) {
  // A single full table row between two text sections becomes text.
  {
    std::unique_ptr<LineSorter> s(new LineSorter(true, false));
    s->AddLine(100, 1, 95, 0, 100, 10, false, 0);
    s->AddLine(112, 2, 95, 0, 100, 10, false, 0);
    s->AddLine(124, 1, 95, 0, 100, 10, false, 0);
    s->GetLineWithValue(100)->IsText = true;
    s->GetLineWithValue(124)->IsText = true;
    // The promotion looks at a table row in relation to the sections around it, so the sections
    // are assigned first. Row 112 was never flagged and therefore counts as a table row until it
    // is promoted.
    s->AssignSections();
    s->PromoteIsolatedFullWidthLines();
    EXPECT_TRUE(s->GetLineWithValue(112)->IsText);
  }
  // Two full table rows of one section stay.
  {
    std::unique_ptr<LineSorter> s(new LineSorter(true, false));
    s->AddLine(100, 1, 95, 0, 100, 10, false, 0);
    s->AddLine(112, 2, 95, 0, 100, 10, false, 0);
    s->AddLine(124, 2, 95, 0, 100, 10, false, 0);
    s->GetLineWithValue(100)->IsText = true;
    s->AssignSections();
    s->PromoteIsolatedFullWidthLines();
    EXPECT_FALSE(s->GetLineWithValue(112)->IsText);
  }
  // A two-cell table row 30 below the previous row followed 12 below by a
  // one-token text row opens a text block; 20 below it does not.
  for (int32_t next : {112, 120}) {
    std::unique_ptr<TextToken> a = Cell(0, 40, 100), b = Cell(60, 100, 100), c = Cell(0, 70, static_cast<float>(next));
    // The chain starts at the cells of row 100. Row 70 has a line but no token here, so the gap
    // above row 100 is known from the lines alone.
    a->next = b.get();
    b->next = c.get();
    std::unique_ptr<LineSorter> s(new LineSorter(true, false));
    s->AddLine(70, 1, 100, 0, 100, 10, false, 0);
    s->AddLine(100, 2, 80, 0, 100, 10, false, 0);
    s->AddLine(next, 1, 70, 0, 70, 10, false, 0);
    s->GetLineWithValue(70)->IsText = true;
    s->GetLineWithValue(next)->IsText = true;
    s->PromoteTextLikeTableLines(a.get());
    EXPECT_EQ(s->GetLineWithValue(100)->IsText, next == 112) << next;
    EXPECT_TRUE(s->GetLineWithValue(next)->IsText);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
