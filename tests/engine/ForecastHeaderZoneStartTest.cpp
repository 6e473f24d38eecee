// Where a table whose first rows stand in the header zone begins, and how
// far it goes on.
#include "tests/engine/ForecastSetFixtures.h"

namespace Brevanteclor {
namespace WRT {
namespace HeaderZoneStartTest {

using namespace ForecastSetFixtures;

const Layout kSix{{50, 90}, {110, 150}, {170, 210}, {230, 270}, {290, 330}, {350, 400}};

// One line from top + 12.
TableSegment Line(int page, int top, int set) { return Group(page, top, 1, set); }

struct Search {
  Calc k;
  std::vector<ColumnData> S1, S2, S3;
  List G1, G2, G3;
  std::vector<int> marks{-1, -1};
  int position = -7, set = -7;
  int operator()() { return k.calc.FindHeaderZoneTableSet(position, set, 2, marks, S1, G1, S2, G2, S3, G3); }
};

TEST(ForecastHeaderZoneStart, AHeaderLineOverTheBodyOfTheSameColumnsStartsTheTable) {
  for (bool open : {true, false}) {
    Search search;
    search.S1 = {Cols(kSix, -1)};
    search.G1 = {Line(1, 40, 0)};
    search.S2 = {Cols(kSix)};
    TableSegment body = Group(1, 53, 10, 0);
    search.G2 = {body};
    if (!open)
      search.marks = {0, 0};
    EXPECT_EQ(search(), open ? 10 : 0) << open;
    EXPECT_EQ(search.set, open ? 0 : -7) << open;
    EXPECT_EQ(search.position, open ? 0 : -7) << open;
  }
}

TEST(ForecastHeaderZoneStart, TheWidestOfThreeHeaderLinesIsScoredAndNeedsAWeightAboveOne) {
  for (int lastLines : {2, 1}) {
    Search search;
    // Header lines of 2, 4 and 3 columns over a body starting at 77.
    search.S1 = {Cols({{50, 200}, {250, 400}}, -1), Cols(kFour, -1), Cols({{50, 120}, {150, 200}, {250, 400}}, -1)};
    search.G1 = {Line(1, 40, 0), Line(1, 52, 1), Group(1, 64, lastLines, 2)};
    search.S2 = {Cols(kSix)};
    search.G2 = {Group(1, 77, 10, 0)};
    const int weight = search();
    if (lastLines == 2) {
      EXPECT_EQ(weight, 2);
      EXPECT_EQ(search.set, 1) << "the line of four columns";
      EXPECT_EQ(search.position, 1);
    } else {
      EXPECT_EQ(weight, 0) << "a weight of one is no continuation";
      EXPECT_EQ(search.set, -7);
    }
  }
}

TEST(ForecastHeaderZoneStart, EveryPageAfterAStartIsSearchedAgainForAWiderOne) {
  // A start of six columns on page 1, one of seven on page 3 (page 2 has no
  // segment): the search goes on page by page past the first start, so the
  // wider table of page 3 wins while its page is open.
  const Layout seven{{50, 80}, {100, 130}, {150, 180}, {200, 230}, {250, 280}, {300, 330}, {350, 400}};
  for (bool thirdOpen : {true, false}) {
    Search search;
    search.S1 = {Cols(kSix, -1), Cols(seven, -1)};
    search.G1 = {Line(1, 40, 0), Line(3, 40, 1)};
    search.S2 = {Cols(kSix), Cols(seven)};
    search.G2 = {Group(1, 53, 4, 0), Group(3, 53, 10, 1)};
    search.marks = {-1, -1, thirdOpen ? -1 : 0};
    EXPECT_EQ(search(), thirdOpen ? 10 : 4) << thirdOpen;
    EXPECT_EQ(search.set, thirdOpen ? 1 : 0) << thirdOpen;
    EXPECT_EQ(search.position, thirdOpen ? 1 : 0) << thirdOpen;
  }
}

TEST(ForecastHeaderZoneStart, AFollowingSegmentFourLineHeightsBelowDoesNotContinue) {
  for (int gap : {39, 40}) {
    Calc k;
    const std::vector<ColumnData> S1{Cols(kFour, -1), Cols({{50, 120}, {150, 200}, {250, 400}}, -1)};
    TableSegment next = Group(1, 52, 3, 1);
    next.FirstLineY = 52 + gap;
    next.Bottom = next.FirstLineY + 24;
    const List G1{Line(1, 40, 0), next};
    int position = -1;
    const int weight = k.calc.ScoreSetContinuation(position, 0, 1, {1, 5}, {-1}, 2, S1, G1, {}, {}, {}, {});
    EXPECT_EQ(weight, gap < 40 ? 5 : 0) << gap;
    EXPECT_EQ(position, gap < 40 ? 0 : -1) << gap;
  }
}


} // namespace HeaderZoneStartTest
} // namespace WRT
} // namespace Brevanteclor
