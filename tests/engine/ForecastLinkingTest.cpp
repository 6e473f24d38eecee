// Linking a table's set on a later page (first pair SA/GA) to the set of
// the same table gathered so far (second pair SB/GB).
#include "tests/engine/ForecastSetFixtures.h"

namespace Brevanteclor {
namespace WRT {
namespace LinkingTest {

using namespace ForecastSetFixtures;

// Both list pairs are held by value, so copying a Pairs gives an independent snapshot. The asking
// test relies on that to compare the lists before and after a call.
struct Pairs {
  std::vector<ColumnData> SA, SB;
  List GA, GB;
};

// The table so far: set 0 of SB over ten lines of page 1; on page 2 a
// segment of set 0 of SA (five lines at 100).
Pairs TableOverAPage(const ColumnData& later, const ColumnData& earlier) {
  // Each side has one set and one segment, so index 0 names the set in either pair. The counts 5
  // and 10 differ so that a sum can be told from either one alone: a link has to leave 15.
  Pairs p;
  p.SA = {Counted(later, 5)};
  p.SA[0].FirstPageNo = 2;
  p.SB = {Counted(earlier, 10)};
  p.SB[0].FirstPageNo = 1;
  p.GA = {Group(2, 100, 5, 0)};
  p.GB = {Group(1, 100, 10, 0)};
  return p;
}

// A link is a move, not a copy: the segment leaves GA and is appended to GB, where its ColSet has
// to be an index into SB. The source set stays in SA and only records its target in LinkedSet,
// which is -1 while unlinked.
TEST(ForecastLinking, ALinkedSetCountsTheLinesAndTakesTheSegments) {
  Calc k;
  Pairs p = TableOverAPage(Cols(kFour), Cols(kFour));
  EXPECT_NE(k.calc.LinkColSets(3, p.SA, p.GA, p.SB, p.GB, 0, 0, 20, false, false, -1), 0);
  EXPECT_EQ(p.SA[0].LinkedSet, 0);
  EXPECT_EQ(p.SB[0].LineCount, 15);
  EXPECT_TRUE(p.GA.empty());
  ASSERT_EQ(p.GB.size(), 2u);
  EXPECT_EQ(p.GB[1].PageNo, 2);
  EXPECT_EQ(p.GB[1].ColSet, 0);
  EXPECT_EQ(F::CheckLists(p.SB, p.GB), "");
}

// In the refused two-column cases both sides are identical, so the refusal has to come from the
// shape of the columns and not from a difference between the sets.
TEST(ForecastLinking, ShapesThatOnlyLookAlikeNeverLink) {
  struct Case {
    const char* what;
    ColumnData later, earlier;
    bool linked;
  };
  // Sets hold tenths of a point, so a TextWidth of 5000 is 500 pt, exactly the span from 50 to 550
  // that the two columns cover together.
  ColumnData halves = Cols({{50, 290}, {310, 550}});
  halves.TextWidth = 5000;
  ColumnData marker = Cols({{50, 60}, {80, 550}});
  marker.TextWidth = 5000;
  const std::vector<Case> cases{
      {"one column each, apart", Cols({{50, 100}}), Cols({{200, 300}}), false},
      {"one column each, overlapping", Cols({{50, 300}}), Cols({{50, 300}}), true},
      {"label and text, later", Cols({{50, 70}, {80, 400}}), Cols({{50, 70}, {80, 400}}), false},
      {"two halves of running text", halves, halves, false},
      {"a marker column", marker, marker, false},
      {"the same four columns", Cols(kFour), Cols(kFour), true},
  };
  for (const Case& c : cases) {
    // A successful link alters all four lists, so each case starts from a new calc and new pairs.
    Calc k;
    Pairs p = TableOverAPage(c.later, c.earlier);
    const int r = k.calc.LinkColSets(3, p.SA, p.GA, p.SB, p.GB, 0, 0, 20, false, false, -1);
    EXPECT_EQ(r != 0, c.linked) << c.what;
    EXPECT_EQ(p.GA.size(), c.linked ? 0u : 1u) << c.what;
    EXPECT_EQ(p.SA[0].LinkedSet, c.linked ? 0 : -1) << c.what;
    if (!c.linked) {
      EXPECT_EQ(p.SB[0].LineCount, 10) << c.what << ": nothing changes";
    }
  }
}

// Both sets have the columns of kFour, which link in the first test. What differs here is the
// number columns of the target and the true passed as the ninth argument.
TEST(ForecastLinking, ANumberlessSetDoesNotJoinANumberTable) {
  Calc k;
  Pairs p = TableOverAPage(Cols(kFour), NumberCols(kFour));
  EXPECT_EQ(k.calc.LinkColSets(3, p.SA, p.GA, p.SB, p.GB, 0, 0, 20, true, false, -1), 0);
  EXPECT_EQ(p.GA.size(), 1u);
}

TEST(ForecastLinking, ATableRightAboveClaimsTheSegmentUnlessTheReferenceReleasesIt) {
  for (int reference : {-1, 0}) {
    Calc k;
    Pairs p = TableOverAPage(Cols(kFour), Cols(kFour));
    // A table of the same columns right above the segment on page 2.
    p.SA.push_back(Counted(Cols(kFour), 5));
    // A group takes 12 pt a line, so the upper one runs from 40 to 40 + 5 * 12 = 100 and ends
    // exactly where the tried segment starts. Its set 1 is the one just added to SA.
    p.GA = {Group(2, 40, 5, 1), Group(2, 100, 5, 0)};
    std::vector<bool> tried;
    const bool linked = k.calc.TryLinkSegment(1, 0, tried, 20, -1, reference, -1, -1, p.SA, p.GA, p.SB, p.GB);
    EXPECT_EQ(linked, reference >= 0) << reference;
    EXPECT_EQ(p.GA.size(), reference >= 0 ? 1u : 2u) << reference;
    // The entry is set whether or not the link succeeded. It is indexed by set and not by segment:
    // the segment tried is number 1, yet entry 0 is the one marked.
    EXPECT_TRUE(tried[0]) << reference;
    EXPECT_FALSE(k.calc.TryLinkSegment(1, 0, tried, 20, -1, reference, -1, -1, p.SA, p.GA, p.SB, p.GB))
        << "each set is tried once";
  }
}

// TryLinkSegment is stricter than LinkColSets: one overlapping column on each side links in the
// shapes test above but is refused here.
TEST(ForecastLinking, TheFinalChecksHoldBeforeAnyLink) {
  struct Case {
    const char* what;
    ColumnData later, earlier;
    int linkedBefore;
    int zone;
    bool linked;
  };
  const std::vector<Case> cases{
      {"a plain continuation", Cols(kFour), Cols(kFour), -1, 0, true},
      {"already linked", Cols(kFour), Cols(kFour), 0, 0, false},
      {"fewer target columns", Cols(kFour), Cols({{50, 120}, {150, 200}, {250, 300}}), -1, 0, false},
      {"one column", Cols({{50, 300}}), Cols({{50, 300}}), -1, 0, false},
      {"another zone", Cols(kFour), Cols(kFour), -1, 1, false},
  };
  for (const Case& c : cases) {
    Calc k;
    Pairs p = TableOverAPage(c.later, c.earlier);
    // These fields are set after the pairs are built, so that every case differs from the plain
    // continuation only in what it names.
    p.SA[0].LinkedSet = c.linkedBefore;
    p.SB[0].Zone = c.zone;
    std::vector<bool> tried;
    EXPECT_EQ(k.calc.TryLinkSegment(0, 0, tried, 20, -1, -1, -1, -1, p.SA, p.GA, p.SB, p.GB), c.linked) << c.what;
    EXPECT_EQ(p.GA.size(), c.linked ? 0u : 1u) << c.what;
  }
}

TEST(ForecastLinking, AnotherTableSplittingTheColumnWhereTheSourceDoesVetoes) {
  // The target has a wide second column [150, 300]; the source's text there
  // starts at 230; another table of page 2 splits the column at 230 and
  // agrees otherwise.
  const ColumnData target = Cols({{50, 120}, {150, 300}, {350, 400}});
  const ColumnData source = Cols({{50, 120}, {230, 300}, {350, 400}});
  for (bool other : {false, true}) {
    Calc k;
    Pairs p = TableOverAPage(source, target);
    if (other) {
      // The other table goes into the calc's own lists, not into the pairs passed as arguments.
      // Its segment's ColSet 0 therefore refers to calc.ColSets, and its page 2 is the page of the
      // source segment.
      k.calc.ColSets = {Cols({{50, 120}, {150, 210}, {230, 300}, {350, 400}})};
      k.calc.Segments = {Group(2, 300, 4, 0)};
    }
    const int r = k.calc.LinkColSets(0, p.SA, p.GA, p.SB, p.GB, 0, 0, 20, false, true, 0);
    if (other) {
      EXPECT_EQ(r, 0);
      EXPECT_EQ(p.GA.size(), 1u);
    } else {
      EXPECT_NE(r, 0) << "without the other table nothing vetoes";
      EXPECT_TRUE(p.GA.empty());
    }
  }
}

// Two sets alike in every field.
bool Same(const ColumnData& a, const ColumnData& b) {
  // The asking test sees only the fields compared here; a change to a field missing from this list
  // would pass unnoticed.
  return a.Lefts == b.Lefts && a.Rights == b.Rights && a.Aligns == b.Aligns && a.Flags == b.Flags &&
         a.Lows == b.Lows && a.Highs == b.Highs && a.LineHeight == b.LineHeight && a.LinkedSet == b.LinkedSet &&
         a.TwinSet == b.TwinSet && a.LineCount == b.LineCount && a.FirstPageNo == b.FirstPageNo &&
         a.Zone == b.Zone && a.TextWidth == b.TextWidth;
}

// Asking whether two sets would link changes nothing and answers as the
// link does, with the sets the link leaves.
TEST(ForecastLinking, AskingChangesNothingAndAnswersAsTheLink) {
  struct Case {
    const char* what;
    ColumnData later, earlier;
    int mode;
    bool numbers, crossing, otherTable;
    bool linked;
  };
  ColumnData halves = Cols({{50, 290}, {310, 550}});
  halves.TextWidth = 5000;
  // A later page whose columns lie a little off: the match widens them.
  const ColumnData shifted = Cols({{45, 125}, {150, 200}, {250, 300}, {350, 410}});
  const ColumnData target = Cols({{50, 120}, {150, 300}, {350, 400}});
  const ColumnData split = Cols({{50, 120}, {230, 300}, {350, 400}});
  // The last two rows differ only in otherTable, so the changed answer can come only from the
  // table put into the calc's lists.
  const std::vector<Case> cases{
      {"the same four columns", Cols(kFour), Cols(kFour), 3, false, false, false, true},
      {"columns a little off", shifted, Cols(kFour), 3, false, false, false, true},
      {"one column each, apart", Cols({{50, 100}}), Cols({{200, 300}}), 3, false, false, false, false},
      {"two halves of running text", halves, halves, 3, false, false, false, false},
      {"no numbers into a number table", Cols(kFour), NumberCols(kFour), 3, true, false, false, false},
      {"no other table splits the column", split, target, 0, false, true, false, true},
      {"another table splits the column", split, target, 0, false, true, true, false},
  };
  for (const Case& c : cases) {
    Calc k;
    if (c.otherTable) {
      k.calc.ColSets = {Cols({{50, 120}, {150, 210}, {230, 300}, {350, 400}})};
      k.calc.Segments = {Group(2, 300, 4, 0)};
    }
    // One untouched original feeds both calls, so the link starts from the same state as the
    // question and is not affected by it.
    const Pairs before = TableOverAPage(c.later, c.earlier);
    Pairs asked = before;
    ColumnData X, Y2;
    const bool accepts =
        k.calc.LinkColSetsAccepts(c.mode, asked.SA, asked.GA, asked.SB, 0, 0, 20, c.numbers, c.crossing, 0, X, Y2);
    EXPECT_EQ(accepts, c.linked) << c.what;
    EXPECT_TRUE(Same(asked.SA[0], before.SA[0]) && Same(asked.SB[0], before.SB[0])) << c.what;
    EXPECT_TRUE(asked.GA == before.GA && asked.GB == before.GB) << c.what;
    Pairs linked = before;
    const int r = k.calc.LinkColSets(c.mode, linked.SA, linked.GA, linked.SB, linked.GB, 0, 0, 20, c.numbers,
                                     c.crossing, 0);
    EXPECT_EQ(r != 0, accepts) << c.what;
    if (!accepts || r == 0)
      continue;
    // The link leaves the asked sets, t counting s's lines and s linked.
    X.LineCount += Y2.LineCount;
    Y2.LinkedSet = 0;
    EXPECT_TRUE(Same(linked.SB[0], X)) << c.what;
    EXPECT_TRUE(Same(linked.SA[0], Y2)) << c.what;
  }
}

} // namespace LinkingTest
} // namespace WRT
} // namespace Brevanteclor
