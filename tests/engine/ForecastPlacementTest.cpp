// Placing one column set's columns into another: insertion, the edge and
// centre rules, loose merges, the neighbour trims of the trimming modes and
// the placement counts.
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace PlacementTest {

using namespace TokenTestSupport;
// Checks column placement in layers, from one column up to whole sets. Columns builds the sets and
// Calc supplies a calculator over a tokenizer without tokens. PlaceColumn tries one source column
// against a target that it changes in place, PlaceColumns does this for a whole source set and
// tallies the outcomes, and AcceptPlacement judges such tallies by mode. The matching tests then
// go through the calls that answer yes or no for whole sets, lists of sets and table segments.
// Since targets are changed by a placement, the tests mostly build fresh sets for each call.
typedef std::vector<int32_t> Ints;

// Lows and Highs start equal to the edges, as if the text filled its column; a test that needs
// text starting further in overwrites them afterwards. An align of -1 leaves the alignment open,
// while 1, 2 and 3 stand for left, centred and right.
ColumnData Columns(std::vector<std::pair<int, int>> columns, int flag = 0, int align = -1) {
  ColumnData s;
  for (const auto& c : columns) {
    s.Lefts.push_back(c.first);
    s.Rights.push_back(c.second);
    s.Aligns.push_back(align);
    s.Flags.push_back(flag);
    s.Lows.push_back(c.first);
    s.Highs.push_back(c.second);
  }
  return s; // LineHeight 50: the tolerance
}

// The member order matters: calc is constructed from tz and options, and members are initialised
// in the order of declaration, so both must stay above it.
struct Calc {
  std::unique_ptr<Tokenizer> tz = MakeTokenizer({});
  Options options;
  ForecastStructCalc calc{tz.get(), options};
};

TEST(ForecastPlacement, PlaceColumn) {
  struct Case {
    const char* name;
    int mode;
    ColumnData T, S;
    // The expected return code and the position after the call. -1 is a refusal, 1 an agreement of
    // edges, 2 of centres, 4 a loose merge. 0 covers both an inserted column and mode 8 leaving
    // the target alone, so the lists are needed to tell those two apart. After a placement p
    // stands one past the column used: inserting at index 1 gives 2.
    int result, p;
    Ints lefts, rights, aligns;
  };
  std::vector<Case> cases;
  cases.push_back({"into an empty target", 0, Columns({}), Columns({{100, 200}}), -1, 0, {}, {}, {}});
  cases.push_back({"clear between two columns: inserted",
                   0,
                   Columns({{100, 200}, {500, 600}}),
                   Columns({{300, 400}}),
                   0,
                   2,
                   {100, 300, 500},
                   {200, 400, 600},
                   {-1, -1, -1}});
  // The lefts lie 10 apart and the rights 50, so just the left edge agrees and the open alignment
  // becomes 1.
  cases.push_back(
      {"left edges agree: left aligned", 0, Columns({{100, 300}}), Columns({{110, 250}}), 1, 1, {100}, {300}, {1}});
  cases.push_back({"both edges agree: alignment stays open",
                   0,
                   Columns({{100, 300}}),
                   Columns({{110, 290}}),
                   1,
                   1,
                   {100},
                   {300},
                   {-1}});
  // The rights lie 10 apart and the lefts 100. The target's right edge moves out from 300 to 310
  // to take in the source.
  cases.push_back(
      {"right edges agree: right aligned", 0, Columns({{100, 300}}), Columns({{200, 310}}), 1, 1, {100}, {310}, {3}});
  // Both centres are at 200, while each edge is 60 away from its counterpart.
  cases.push_back({"centres agree: centred", 0, Columns({{100, 300}}), Columns({{160, 240}}), 2, 1, {100}, {300}, {2}});
  // The same geometry as the centred case, but the source's alignment 1 contradicts centring, so
  // the result drops to 4 and the target's alignment to 0.
  cases.push_back({"centres agree but the source is left aligned: loose",
                   0,
                   Columns({{100, 300}}),
                   Columns({{160, 240}}, 0, 1),
                   4,
                   1,
                   {100},
                   {300},
                   {0}});
  // The source overlaps 100 to 200 and runs past 300. p moves beyond the column ending at 50 and
  // stays at index 1, the column reached.
  cases.push_back({"reaching the next column in mode 8: nothing changes",
                   8,
                   Columns({{0, 50}, {100, 200}, {300, 400}}),
                   Columns({{150, 320}}),
                   0,
                   1,
                   {0, 100, 300},
                   {50, 200, 400},
                   {-1, -1, -1}});
  cases.push_back({"reaching the next column in the common mode: conflict",
                   0,
                   Columns({{100, 200}, {300, 400}}),
                   Columns({{150, 320}}),
                   -1,
                   0,
                   {100, 300},
                   {200, 400},
                   {-1, -1}});
  {
    // Mode 9 pushes the next column's left edge past the source, unless
    // that passes the middle of its left edge and its text start.
    ColumnData T = Columns({{100, 200}, {300, 400}});
    // The middle of 300 and 390 is 345, so the new left edge 341, which is 21 past the source's
    // right edge 320, is still allowed.
    T.Lows[1] = 390;
    cases.push_back(
        {"mode 9 trims the next column", 9, T, Columns({{150, 320}}), 4, 1, {100, 341}, {320, 400}, {0, -1}});
    // Now the middle is 340, one short of the 341 needed, so the placement is refused and the
    // target keeps its edges. The case above holds its own copy of T and is not affected by this
    // change.
    T.Lows[1] = 380;
    cases.push_back(
        {"mode 9 cannot trim past the text", 9, T, Columns({{150, 320}}), -1, 0, {100, 300}, {200, 400}, {-1, -1}});
  }
  // The cases are taken by non-const reference because PlaceColumn writes into c.T, which is then
  // compared with the expected lists.
  for (Case& c : cases) {
    Calc k;
    int p = 0, adjusted = 0;
    EXPECT_EQ(k.calc.PlaceColumn(c.mode, c.S, c.T, 0, p, 20, 50, adjusted), c.result) << c.name;
    EXPECT_EQ(p, c.p) << c.name;
    EXPECT_EQ(c.T.Lefts, c.lefts) << c.name;
    EXPECT_EQ(c.T.Rights, c.rights) << c.name;
    EXPECT_EQ(c.T.Aligns, c.aligns) << c.name;
    EXPECT_TRUE(c.T.IsConsistent()) << c.name;
  }
  Calc k;
  ColumnData same = Columns({{100, 200}});
  int p = 0, adjusted = 0;
  EXPECT_EQ(k.calc.PlaceColumn(0, same, same, 0, p, 20, 50, adjusted), -1) << "a set into itself";
  // Two separate objects with equal contents, so the refusals below come from the position and the
  // column index, not from source and target being the same set.
  ColumnData T = Columns({{100, 200}}), S = Columns({{100, 200}});
  p = 5;
  EXPECT_EQ(k.calc.PlaceColumn(0, S, T, 0, p, 20, 50, adjusted), -1) << "a position past the target";
  // Back to a valid position, so that the missing source column is the one reason left for a
  // refusal.
  p = 0;
  EXPECT_EQ(k.calc.PlaceColumn(0, S, T, 3, p, 20, 50, adjusted), -1) << "no source column 3";
}

TEST(ForecastPlacement, PlaceColumns) {
  Calc k;
  {
    // 110 to 200 matches the first target column, 300 to 400 goes into the gap as a new one, and
    // 510 to 600 matches the column at 500. With 800 to 900 left over, the target ends with 3 + 1
    // columns.
    ColumnData T = Columns({{100, 200}, {500, 600}, {800, 900}}), S = Columns({{110, 200}, {300, 400}, {510, 600}});
    ForecastStructCalc::PlacementCounts n;
    EXPECT_TRUE(k.calc.PlaceColumns(0, S, T, 20, n));
    EXPECT_EQ(n.Matched, 2);
    // The inserted column and the target's last, beyond the source's end.
    EXPECT_EQ(n.Unmatched, 2);
    EXPECT_EQ(T.Count(), 4u);
  }
  {
    // Mode 8 leaves a reaching column alone: a loose flagged placement.
    for (int flag : {0, 1}) {
      ColumnData T = Columns({{0, 50}, {100, 200}, {300, 400}}, flag), S = Columns({{150, 320}}, flag);
      ForecastStructCalc::PlacementCounts n;
      EXPECT_TRUE(k.calc.PlaceColumns(8, S, T, 20, n));
      // Flagged columns raise FlagLoose to 1. Unflagged ones leave it at 0 and, as the next check
      // shows, raise none of the four other counts either, although PlaceColumns still succeeds.
      EXPECT_EQ(n.FlagLoose, flag);
      EXPECT_EQ(n.Unmatched + n.Matched + n.Centred + n.Contained, 0);
    }
  }
  {
    ColumnData T = Columns({{100, 200}}), S = Columns({{100, 200}});
    T.LineHeight = 50;
    S.LineHeight = 30;
    ForecastStructCalc::PlacementCounts n;
    EXPECT_FALSE(k.calc.PlaceColumns(0, S, T, 20, n)) << "line heights 30 and 50";
    S.LineHeight = 40;
    EXPECT_TRUE(k.calc.PlaceColumns(0, S, T, 20, n));
    // A source without columns is answered with false, not taken as trivially placed.
    ColumnData none;
    EXPECT_FALSE(k.calc.PlaceColumns(0, none, T, 20, n));
  }
  {
    // The same sets as in the common-mode conflict of PlaceColumn: one refused column fails the
    // whole call.
    ColumnData T = Columns({{100, 200}, {300, 400}}), S = Columns({{150, 320}});
    ForecastStructCalc::PlacementCounts n;
    EXPECT_FALSE(k.calc.PlaceColumns(0, S, T, 20, n)) << "a conflict";
  }
}

TEST(ForecastPlacement, ExtremeEdges) {
  // Edges at the ends of the int range: every mode answers and keeps both
  // sets whole (the arithmetic is done in 64 bits).
  const int32_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
  for (int mode : {0, 1, 3, 5, 7, 8, 9, 10, 12, 17}) {
    Calc k;
    // The width from lo to hi is 2^32 - 1, which does not fit in 32 bits, and S's second column
    // lies inside its first.
    ColumnData T = Columns({{lo, lo + 10}, {hi - 10, hi}}), S = Columns({{lo, hi}, {hi - 5, hi}}, 1, 3);
    ForecastStructCalc::PlacementCounts n;
    // The answer is deliberately left open here; what must hold in each mode is that the lists of
    // both sets stay consistent.
    k.calc.PlaceColumns(mode, S, T, 20, n);
    EXPECT_TRUE(T.IsConsistent()) << mode;
    EXPECT_TRUE(S.IsConsistent()) << mode;
    // Both directions are tried: order 0 puts B's second column, at the low end, into the
    // full-width A, and order 1 puts A's single column over B, whose columns are not in ascending
    // order.
    for (int order = 0; order < 2; ++order) {
      ColumnData A = Columns({{lo, hi}}), B = Columns({{hi - 1, hi}, {lo, lo + 1}});
      int p = 0, adjusted = 0;
      const int r = order ? k.calc.PlaceColumn(mode, A, B, 0, p, 20, 50, adjusted)
                          : k.calc.PlaceColumn(mode, B, A, 1, p, 20, 50, adjusted);
      EXPECT_TRUE(r == -1 || r == 0 || r == 1 || r == 2 || r == 4 || r == 5) << mode << " " << r;
    }
  }
}

TEST(ForecastMatching, AcceptPlacement) {
  struct Case {
    const char* name;
    int mode, M, C, Z, U, e;
    int A, K;
    bool accepted;
  };
  // Neighbouring cases differ by little around a limit. In mode 10 on nine columns, 4 matched and
  // 3 contained make 7 and pass, while 4 and 2 make 6 and fail. In mode 12 five of six pass with
  // two adjustments but not with three.
  const Case cases[] = {
      {"mode 0 takes any placement", 0, 0, 0, 0, 5, 5, 0, 0, true},
      {"mode 13: four of four", 13, 4, 0, 0, 0, 4, 0, 0, false},
      {"mode 13: five of five", 13, 5, 0, 0, 0, 5, 0, 0, true},
      {"mode 14: three and one contained of four", 14, 3, 1, 0, 0, 4, 0, 0, true},
      {"mode 14: two and one contained of three", 14, 2, 1, 0, 0, 3, 0, 0, false},
      {"mode 7 has no rule", 7, 5, 0, 0, 0, 5, 0, 0, false},
      {"mode 12: all matched", 12, 6, 0, 0, 0, 6, 0, 0, true},
      {"mode 12: three adjustments, all matched", 12, 6, 0, 0, 0, 6, 3, 0, true},
      {"mode 12: three adjustments, five of six", 12, 5, 0, 0, 0, 6, 3, 0, false},
      {"mode 12: two adjustments, five of six", 12, 5, 0, 0, 0, 6, 2, 0, true},
      {"mode 10 on nine columns: seven placed", 10, 4, 3, 0, 1, 9, 0, 0, true},
      {"mode 10 on nine columns: six placed", 10, 4, 2, 0, 1, 9, 0, 0, false},
      {"mode 10: two shrunk", 10, 9, 0, 0, 0, 9, 0, 2, false},
      {"mode 3 wants no unmatched", 3, 4, 0, 0, 1, 5, 0, 0, false},
      {"mode 122: two of two", 122, 2, 0, 0, 0, 2, 0, 0, true},
      {"mode 121: two of two", 121, 2, 0, 0, 0, 2, 0, 0, false},
      {"mode 101: one matched", 101, 1, 0, 0, 3, 4, 0, 0, true},
  };
  for (const Case& c : cases) {
    ForecastStructCalc::PlacementCounts n;
    n.Matched = c.M;
    n.Contained = c.C;
    n.Centred = c.Z;
    n.Unmatched = c.U;
    n.Adjusted = c.A;
    n.Shrunk = c.K;
    // The same column count is passed for both sets.
    EXPECT_EQ(ForecastStructCalc::AcceptPlacement(c.mode, n, c.e, c.e), c.accepted) << c.name;
  }
}

TEST(ForecastMatching, MatchColSets) {
  Calc k;
  // Against a line height of 40, 52 is a ratio of 1.3 and passes, while 54 is 1.35 and fails. With
  // the last argument false the heights are not compared and both pass.
  for (const auto& c : {std::make_pair(52, true), std::make_pair(54, false)}) {
    ColumnData S = Columns({{100, 200}}), T = Columns({{100, 200}});
    S.LineHeight = 40;
    T.LineHeight = c.first;
    EXPECT_EQ(k.calc.MatchColSets(0, S, T, 20, true), c.second) << c.first;
    EXPECT_TRUE(k.calc.MatchColSets(0, S, T, 20, false)) << c.first << " without the check";
  }
  {
    ColumnData S = Columns({{300, 400}}), T = Columns({{100, 200}, {500, 600}});
    EXPECT_TRUE(k.calc.MatchColSets(0, S, T, 20, true));
    EXPECT_EQ(T.Count(), 3u) << "the target took the column";
    // Even identical columns are refused in mode 7, for which AcceptPlacement has no rule.
    ColumnData S7 = Columns({{100, 200}}), T7 = Columns({{100, 200}});
    EXPECT_FALSE(k.calc.MatchColSets(7, S7, T7, 20, true));
  }
  {
    // The source 150 to 320 reaches from the first target column into the second, so the match
    // fails, and a failed match must leave the listed sets as they were.
    std::vector<ColumnData> sets{Columns({{100, 200}, {300, 400}}), Columns({{150, 320}})};
    const std::vector<ColumnData> before = sets;
    EXPECT_FALSE(k.calc.MatchColSetsInList(2, sets, 0, 1, 20, true));
    for (size_t i = 0; i < sets.size(); ++i) {
      EXPECT_EQ(sets[i].Lefts, before[i].Lefts);
      EXPECT_EQ(sets[i].Rights, before[i].Rights);
      EXPECT_EQ(sets[i].Aligns, before[i].Aligns);
    }
    sets = {Columns({{100, 200}, {500, 600}}), Columns({{300, 400}})};
    // The target's index comes before the source's here, the reverse of the S, T order of
    // MatchColSets: set 0 takes the column of set 1.
    EXPECT_TRUE(k.calc.MatchColSetsInList(0, sets, 0, 1, 20, true));
    EXPECT_EQ(sets[0].Count(), 3u) << "the changed target is written back";
    EXPECT_FALSE(k.calc.MatchColSetsInList(0, sets, 0, 2, 20, true)) << "no set 2";
  }
  {
    // The first argument 6 less T's 4 columns leaves 2, fewer than the 3 of S, so the answer is
    // false before any placement. False therefore does not by itself mean that the sets share
    // columns.
    ColumnData S = Columns({{100, 200}, {300, 400}, {500, 600}}),
               T = Columns({{0, 50}, {100, 200}, {300, 400}, {500, 600}});
    const ColumnData T0 = T;
    EXPECT_FALSE(k.calc.AreColSetsDistinct(6, S, T, 20)) << "6 - 4 < 3";
    EXPECT_EQ(T.Lefts, T0.Lefts) << "nothing placed";
    ColumnData A = Columns({{100, 200}, {300, 400}}), B = Columns({{1000, 1100}, {1300, 1400}});
    EXPECT_TRUE(k.calc.AreColSetsDistinct(20, A, B, 20));
    ColumnData C = Columns({{100, 200}, {300, 400}}), D = Columns({{100, 200}, {300, 400}});
    EXPECT_FALSE(k.calc.AreColSetsDistinct(20, C, D, 20));
  }
  {
    // S fits T1 (both columns) better than T2 (one column).
    ColumnData S = Columns({{100, 200}, {300, 400}}), T1 = Columns({{100, 200}, {300, 400}}),
               T2 = Columns({{100, 200}, {700, 800}});
    EXPECT_TRUE(k.calc.FitsFirstSetBetter(0, S, T1, T2, 20));
    // The candidates change places and the answer flips, so it follows the fit and not the
    // argument position.
    ColumnData S2 = Columns({{100, 200}, {300, 400}}), U1 = Columns({{100, 200}, {700, 800}}),
               U2 = Columns({{100, 200}, {300, 400}});
    EXPECT_FALSE(k.calc.FitsFirstSetBetter(0, S2, U1, U2, 20));
  }
}

TEST(ForecastMatching, MatchSmallSegmentSet) {
  auto seg = [](int lines, int set) {
    TableSegment t;
    t.PageNo = 1;
    t.Top = 0;
    t.Bottom = 80;
    t.FirstLineY = 20;
    t.LineCount = lines;
    t.ColSet = set;
    return t;
  };
  // Sets 0 and 1 are equal and set 2 lies far to the right, so k chooses between a matching and a
  // foreign set.
  const std::vector<ColumnData> sets{Columns({{100, 200}, {300, 400}}), Columns({{100, 200}, {300, 400}}),
                                     Columns({{1000, 1100}})};
  struct Case {
    const char* name;
    bool band;
    int secondLines, k;
    bool result;
  };
  const Case cases[] = {
      {"outside every band", false, 6, 2, true},
      {"nine lines, matching", true, 5, 1, true},
      {"ten lines", true, 6, 1, false},
      {"nine lines, another table", true, 5, 2, false},
  };
  for (const Case& c : cases) {
    Calc k;
    // Without a band the call returns true even for ten lines and a foreign set, so neither limit
    // applies there.
    if (c.band)
      k.calc.Bands = {seg(1, 0)};
    // Both segments use set 0, so their lines add up: 4 + 5 = 9 is still small enough to be
    // matched, 4 + 6 = 10 is not.
    const std::vector<TableSegment> segments{seg(4, 0), seg(c.secondLines, 0)};
    EXPECT_EQ(k.calc.MatchSmallSegmentSet(1, 0, c.k, 20, segments, sets), c.result) << c.name;
  }
}

} // namespace PlacementTest
} // namespace WRT
} // namespace Brevanteclor
