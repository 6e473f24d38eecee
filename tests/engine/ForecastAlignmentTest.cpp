// Lining up two column sets column for column: matches full and partial,
// columns taken in from the other set or through the reference set, one
// column over two, the unification of a pair and the boundary it places,
// and the cases that cannot be reconciled.
#include "tests/engine/ForecastSetFixtures.h"

namespace Brevanteclor {
namespace WRT {
namespace AlignmentTest {

using namespace ForecastSetFixtures;
using namespace TokenTestSupport;

// Columns given on the grid: [left, right, low, high, align, flag].
struct Col {
  int left, right, low, high, align, flag;
};
ColumnData Grid(const std::vector<Col>& cols, int lineHeight = 100, int lines = 0) {
  ColumnData s;
  for (const Col& c : cols) {
    s.Lefts.push_back(c.left);
    s.Rights.push_back(c.right);
    s.Lows.push_back(c.low);
    s.Highs.push_back(c.high);
    s.Aligns.push_back(c.align);
    s.Flags.push_back(c.flag);
  }
  s.LineHeight = lineHeight;
  s.LineCount = lines;
  return s;
}

struct Align {
  Calc k;
  int status = 1;
  // Plain mode: no segment confirmation, no single-line absorption, no
  // containment, fillers or trimming.
  void operator()(ColumnData& a, ColumnData& b, bool growFirst, bool growSecond, ColumnData& reference,
                  bool updateReference = false) {
    status = 1;
    k.calc.AlignColSets(a, b, status, growFirst, growSecond, reference, updateReference, -1, -1, 0, 0, 0, 0);
  }
};

TEST(ForecastAlignment, IdenticalSetsMatchAsTheyAre) {
  for (bool grow : {true, false}) {
    Align align;
    ColumnData a = Cols(kFour), b = Cols(kFour), ref = Cols(kFour);
    align(a, b, grow, grow, ref);
    EXPECT_EQ(align.status, 1) << grow;
    EXPECT_EQ(a.Lefts, Cols(kFour).Lefts) << grow;
    EXPECT_EQ(a.Rights, Cols(kFour).Rights) << grow;
    EXPECT_EQ(b.Lows, Cols(kFour).Lows) << grow;
    EXPECT_EQ(b.Aligns, Cols(kFour).Aligns) << grow;
  }
}

TEST(ForecastAlignment, AColumnFarLeftIsTakenInOrLeftByTheReference) {
  const Layout two{{100, 150}, {200, 250}};
  const Layout three{{20, 50}, {100, 150}, {200, 250}};
  {
    Align align;
    ColumnData a = Cols(two), b = Cols(three), ref = a;
    align(a, b, true, true, ref);
    EXPECT_EQ(align.status, 1);
    EXPECT_EQ(a.Lefts, Cols(three).Lefts) << "growing, the first set takes the column";
    EXPECT_EQ(a.Rights, Cols(three).Rights);
    EXPECT_EQ(b.Rights, a.Rights);
  }
  {
    // Not growing: the reference set (the first set itself) has room left of
    // its first column, so the column goes into both.
    Align align;
    ColumnData a = Cols(two), b = Cols(three), ref = Cols(two);
    align(a, b, false, false, ref, true);
    EXPECT_EQ(align.status, 1);
    EXPECT_EQ(a.Rights, Cols(three).Rights);
    EXPECT_EQ(ref.Rights, Cols(three).Rights) << "the reference takes the column too";
  }
  {
    // The reference's first column starts 2 units after the extra column:
    // no room, the column is not taken in as one of its own.
    Align align;
    ColumnData a = Cols(two), b = Cols(three), ref = Cols({{100, 150}, {200, 250}});
    ref.Lefts[0] = 502;
    align(a, b, false, false, ref, true);
    EXPECT_FALSE(align.status == 1 && a.Count() == 3u && a.Rights[0] == 500) << "status " << align.status;
    EXPECT_EQ(ref.Lefts[0], 502) << "an unchanged reference is not written";
    EXPECT_EQ(ref.Count(), 2u);
  }
}

TEST(ForecastAlignment, AColumnOverTwoWhoseTextStartsRightOfTheirGap) {
  // A's one column spans B's two; A's text starts at 250 pt, right of the
  // gap between B's columns (180-200 pt).
  const ColumnData wide = Grid({{1000, 3000, 2500, 3000, 1, 0}});
  const ColumnData two = Grid({{1000, 1800, 1005, 1700, 1, 0}, {2000, 3000, 2005, 3000, 1, 0}});
  {
    Align align;
    ColumnData a = wide, b = two, ref = wide;
    align(a, b, true, false, ref);
    EXPECT_EQ(align.status, 1);
    ASSERT_EQ(a.Count(), 2u);
    EXPECT_EQ(a.Lefts[0], 1000);
    EXPECT_EQ(a.Rights[0], 1800) << "the first set gains B's left column";
    EXPECT_EQ(a.Lefts[1], 1802) << "its old column starts 2 units after it";
    EXPECT_EQ(a.Rights[1], 3000);
  }
  {
    Align align;
    ColumnData a = wide, b = two, ref = wide;
    align(a, b, false, false, ref);
    EXPECT_FALSE(align.status == 1 && a.Count() == 2u && a.Rights[0] == 1800 && a.Lefts[1] == 1802)
        << "without growing the reference decides, and it has no room";
  }
}

TEST(ForecastAlignment, AFullMatchOfDifferentCountsTakesTheLongerSet) {
  const Layout three{{50, 120}, {150, 200}, {250, 300}};
  const Layout two{{50, 120}, {150, 200}};
  {
    Align align;
    ColumnData a = Cols(three), b = Cols(two), ref = a;
    align(a, b, true, true, ref);
    EXPECT_EQ(align.status, 1);
    EXPECT_EQ(b.Lefts, Cols(three).Lefts);
    EXPECT_EQ(b.Rights, Cols(three).Rights);
  }
  {
    Align align;
    ColumnData a = Cols(two), b = Cols(three), ref = a;
    align(a, b, true, true, ref);
    EXPECT_EQ(align.status, 1);
    EXPECT_EQ(a.Rights, Cols(three).Rights);
    EXPECT_EQ(a.Rights.back(), 3000) << "the last column ends at the larger last edge";
  }
}

TEST(ForecastAlignment, APartialMatchWritesEachSetWithItsOwnAdjustments) {
  // Two number columns: B's ends inside A's left half, and its middle lies
  // left of A's column, so A gains a column ending 2 units before its own.
  Align align;
  ColumnData a = Grid({{1000, 1500, 1005, 1500, 3, 1}});
  ColumnData b = Grid({{900, 1010, 905, 1010, 3, 1}});
  ColumnData ref = a;
  align(a, b, true, true, ref);
  EXPECT_EQ(align.status, 2);
  ASSERT_EQ(a.Count(), 2u);
  EXPECT_EQ(a.Lefts[0], 900);
  EXPECT_EQ(a.Rights[0], 998);
  EXPECT_EQ(a.Highs[0], 998);
  EXPECT_EQ(a.Flags[0], 1);
  EXPECT_EQ(a.Rights[1], 1500) << "the last right edge is kept";
  ASSERT_EQ(b.Count(), 1u);
  EXPECT_EQ(b.Rights[0], 1010);
  EXPECT_TRUE(a.IsConsistent());
}

TEST(ForecastAlignment, EmptyOrBrokenSetsDoNotMatch) {
  Align align;
  ColumnData empty, b = Cols(kFour), ref = b;
  align(empty, b, true, true, ref);
  EXPECT_EQ(align.status, 0);
  EXPECT_EQ(b.Rights, Cols(kFour).Rights);
  ColumnData broken = Cols(kFour);
  broken.Lows.pop_back();
  align(broken, b, true, true, ref);
  EXPECT_EQ(align.status, 0);
  EXPECT_EQ(broken.Lows.size(), 3u);
}

TEST(ForecastAlignment, TwoPageWideSingleColumnsFailWhenTableTopsAreRaised) {
  // Text from 50 to 550 pt: 5,000 grid units wide.
  for (bool raise : {true, false}) {
    std::unique_ptr<Tokenizer> tz = MakeTokenizer({MakeText(u"a", 50, 10), MakeText(u"b", 540, 10)});
    Options options;
    ForecastStructCalc calc(tz.get(), options);
    calc.RaiseTableTops = raise;
    ColumnData a = Grid({{500, 5400, 505, 505, 1, 0}});
    ColumnData b = Grid({{2000, 5450, 2005, 2005, 1, 0}});
    ColumnData ref = a;
    int status = 1;
    calc.AlignColSets(a, b, status, true, true, ref, false, -1, -1, 0, 0, 0, 0);
    if (raise) {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(a.Rights[0], 5400) << "nothing written";
      EXPECT_EQ(b.Lefts[0], 2000);
    } else {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(a.Count(), 2u) << "A's text left of B's column becomes a column of its own";
      EXPECT_EQ(a.Lefts, b.Lefts);
    }
  }
}

TEST(ForecastAlignment, UnifiedPairsTakeTheSmallerLeftAndAgreeOnAlignment) {
  struct Case {
    const char* what;
    Col a, b;
    int left, right, alignA, alignB;
  };
  const std::vector<Case> cases{
      {"left edges 40 apart stay undetermined",
       {1000, 2000, 1005, 1900, -1, 0},
       {1040, 2000, 1045, 1900, -1, 0},
       1000,
       2000,
       -1,
       -1},
      {"left edges 60 apart: no alignment",
       {1000, 2000, 1005, 1900, -1, 0},
       {1060, 2000, 1065, 1900, -1, 0},
       1000,
       2000,
       0,
       0},
      {"right-aligned over undetermined",
       {1000, 2000, 1005, 1990, 3, 0},
       {1000, 1990, 1005, 1990, -1, 0},
       1000,
       2000,
       3,
       3},
      {"left and right disagree", {1000, 2000, 1005, 1900, 1, 0}, {1000, 2000, 1005, 1900, 3, 0}, 1000, 2000, 0, 0},
      {"left and centre disagree", {1000, 2000, 1005, 1900, 1, 0}, {1000, 2000, 1005, 1900, 2, 0}, 1000, 2000, 0, 0},
  };
  for (const Case& c : cases) {
    Align align;
    ColumnData a = Grid({c.a}, 50), b = Grid({c.b}, 50), ref = a;
    align(a, b, false, false, ref);
    EXPECT_EQ(align.status, 1) << c.what;
    ASSERT_EQ(a.Count(), 1u) << c.what;
    EXPECT_EQ(a.Lefts[0], c.left) << c.what;
    EXPECT_EQ(b.Lefts[0], c.left) << c.what;
    EXPECT_EQ(a.Rights[0], c.right) << c.what;
    EXPECT_EQ(b.Rights[0], c.right) << c.what;
    EXPECT_EQ(a.Aligns[0], c.alignA) << c.what;
    EXPECT_EQ(b.Aligns[0], c.alignB) << c.what;
    EXPECT_EQ(a.Highs[0], std::max(c.a.high, c.b.high)) << c.what;
  }
}

TEST(ForecastAlignment, AColumnReachingIntoTheNextIsTrimmedAtItsBoundary) {
  // u = 60: A's first column [0, 520] holds text from 10 to 400 and its next
  // column starts at 600; B's first ends at 300 and its next starts at 500
  // with text from 560.
  Align align;
  ColumnData a = Grid({{0, 520, 10, 400, -1, 0}, {600, 700, 610, 700, -1, 0}}, 60);
  ColumnData b = Grid({{0, 300, 10, 290, -1, 0}, {500, 700, 560, 700, -1, 0}}, 60);
  ColumnData ref = a;
  align(a, b, false, false, ref);
  EXPECT_EQ(align.status, 1);
  ASSERT_EQ(a.Count(), 2u);
  ASSERT_EQ(b.Count(), 2u);
  EXPECT_EQ(a.Rights[0], 498);
  EXPECT_EQ(b.Rights[0], 498);
  EXPECT_EQ(a.Highs[0], 400);
  EXPECT_EQ(a.Lefts[1], 500) << "the next columns unify on B's start";
  EXPECT_EQ(b.Lefts[1], 500);
}

TEST(ForecastAlignment, ManyColumnsEndWithinTheStepCap) {
  // Two sets of 1,000 columns, every second one shifted: the walk ends with
  // an answer, and a match leaves sets that hold together.
  std::vector<Col> left, right;
  for (int c = 0; c < 1000; ++c) {
    left.push_back({c * 100, c * 100 + 60, c * 100 + 5, c * 100 + 55, 1, c % 2});
    const int shift = c % 2 ? 7 : 0;
    right.push_back({c * 100 + shift, c * 100 + 60 + shift, c * 100 + 5 + shift, c * 100 + 55 + shift, 3, 0});
  }
  for (bool grow : {true, false}) {
    Align align;
    ColumnData a = Grid(left, 50), b = Grid(right, 50), ref = a;
    align(a, b, grow, grow, ref);
    EXPECT_GE(align.status, 0);
    EXPECT_LE(align.status, 2);
    EXPECT_TRUE(a.IsConsistent());
    EXPECT_TRUE(b.IsConsistent());
    if (align.status == 1) {
      EXPECT_EQ(a.Lefts, b.Lefts);
    }
  }
}

TEST(ForecastAlignment, OverlappingSetsFoldIntoATargetOnlyWhenEachAlignsFully) {
  const List anchors{Group(1, 100, 3, 7)};
  const List candidates{Group(1, 100, 3, 0)};
  Calc k;
  {
    ColumnData target = Cols(kFour);
    EXPECT_TRUE(k.calc.CanFoldOverlappingColSets(50, 7, target, {Cols(kFour)}, candidates, anchors));
    EXPECT_EQ(target.Rights, Cols(kFour).Rights);
  }
  {
    // Only a partial match: the amount column ends inside the target's.
    ColumnData target = Grid({{1000, 1500, 1005, 1500, 3, 1}});
    EXPECT_FALSE(
        k.calc.CanFoldOverlappingColSets(50, 7, target, {Grid({{900, 1010, 905, 1010, 3, 1}})}, candidates, anchors));
  }
  {
    ColumnData target = Cols(kFour);
    EXPECT_FALSE(k.calc.CanFoldOverlappingColSets(50, 7, target, {Cols(kFour)}, {Group(2, 100, 3, 0)}, anchors))
        << "nothing overlaps";
  }
}

} // namespace AlignmentTest
} // namespace WRT
} // namespace Brevanteclor
