// Column sets of segments of one table united when their neighbours do not
// confirm them.
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace UniteSetsTest {

using namespace TokenTestSupport;

ColumnData Three(int shift = 0) {
  ColumnData s;
  for (int x : {100, 1500, 3000}) {
    s.Lefts.push_back(x + shift);
    s.Rights.push_back(x + shift + 800);
    s.Aligns.push_back(1);
    s.Flags.push_back(0);
    s.Lows.push_back(x + shift);
    s.Highs.push_back(x + shift);
  }
  s.LineHeight = 100;
  s.TextWidth = 6000;
  return s;
}

TableSegment Seg(int page, int firstLine, int bottom, int set) {
  TableSegment t;
  t.PageNo = page;
  t.Top = firstLine - 10;
  t.FirstLineY = firstLine;
  t.Bottom = bottom;
  t.ColSet = set;
  t.LineCount = 5;
  return t;
}

struct Calc {
  std::unique_ptr<Tokenizer> tz = MakeTokenizer({});
  Options options;
  ForecastStructCalc calc{tz.get(), options};
};

TEST(ForecastUniteSets, AnUnconfirmedSetTakesAnEarlierOne) {
  Calc c;
  {
    // Far below an earlier table of the same columns: one set, the lower
    // index kept, references renumbered (the third set's link to the
    // dropped set follows it).
    std::vector<ColumnData> sets{Three(), Three(20), Three(4000)};
    sets[2].LinkedSet = 1;
    std::vector<TableSegment> segs{Seg(1, 100, 200, 0), Seg(1, 400, 500, 1), Seg(1, 600, 700, 2)};
    c.calc.UniteSegmentColSet(-1, -1, 2, 1, sets, segs);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(segs[0].ColSet, 0);
    EXPECT_EQ(segs[1].ColSet, 0);
    EXPECT_EQ(segs[2].ColSet, 1);
    EXPECT_EQ(sets[1].LinkedSet, 0);
    EXPECT_EQ(ForecastStructCalc::CheckLists(sets, segs), "");
  }
  {
    // A near neighbour sharing its columns confirms the set: left alone.
    std::vector<ColumnData> sets{Three(), Three(20)};
    std::vector<TableSegment> segs{Seg(1, 100, 200, 0), Seg(1, 205, 300, 1)};
    c.calc.UniteSegmentColSet(-1, -1, 2, 1, sets, segs);
    EXPECT_EQ(sets.size(), 2u);
    EXPECT_EQ(segs[1].ColSet, 1);
  }
  {
    // More than two pages back is never looked at.
    std::vector<ColumnData> sets{Three(), Three(20)};
    std::vector<TableSegment> segs{Seg(1, 100, 200, 0), Seg(4, 400, 500, 1)};
    c.calc.UniteSegmentColSet(-1, -1, 2, 1, sets, segs);
    EXPECT_EQ(sets.size(), 2u);
    // Two pages back is.
    segs[1].PageNo = 3;
    c.calc.UniteSegmentColSet(-1, -1, 2, 1, sets, segs);
    EXPECT_EQ(sets.size(), 1u);
  }
  {
    // Other columns: no merge; a bad index changes nothing.
    std::vector<ColumnData> sets{Three(), Three(400)};
    std::vector<TableSegment> segs{Seg(1, 100, 200, 0), Seg(1, 400, 500, 1)};
    c.calc.UniteSegmentColSet(-1, -1, 2, 1, sets, segs);
    c.calc.UniteSegmentColSet(-1, -1, 2, 7, sets, segs);
    EXPECT_EQ(sets.size(), 2u);
  }
}

TEST(ForecastUniteSets, ByPageStopsAtThePageWithoutLimits) {
  Calc c;
  auto make = [](std::vector<ColumnData>& sets, std::vector<TableSegment>& segs) {
    sets = {Three(), Three(20), Three(40)};
    // Each table well below the last one's bottom: no near neighbours.
    segs = {Seg(1, 100, 200, 0), Seg(2, 400, 500, 1), Seg(3, 700, 780, 2)};
  };
  std::vector<ColumnData> sets;
  std::vector<TableSegment> segs;
  make(sets, segs);
  // Limits for the first page only: its segment takes the next page's set,
  // the third page is not reached.
  c.calc.UniteColSetsByPage({-1}, {-1}, 2, sets, segs);
  EXPECT_EQ(sets.size(), 2u);
  EXPECT_EQ(segs[1].ColSet, 0);
  EXPECT_EQ(segs[2].ColSet, 1);
  make(sets, segs);
  c.calc.UniteColSetsByPage({-1, -1, -1}, {-1, -1, -1}, 2, sets, segs);
  EXPECT_EQ(sets.size(), 1u);
  EXPECT_EQ(ForecastStructCalc::CheckLists(sets, segs), "");
}

TEST(ForecastUniteSets, TextLikeSets) {
  ColumnData halves;
  halves.Lefts = {100, 3100};
  halves.Rights = {2900, 5900};
  halves.Flags = {0, 0};
  halves.TextWidth = 6000;
  EXPECT_TRUE(ForecastStructCalc::IsTextLikeSet(halves));
  halves.TextWidth = 0;
  EXPECT_FALSE(ForecastStructCalc::IsTextLikeSet(halves));
  ColumnData label = halves;
  label.Lefts = {100, 500};
  label.Rights = {400, 5000};
  label.Flags = {1, 1};
  label.TextWidth = 6000;
  EXPECT_TRUE(ForecastStructCalc::IsTextLikeSet(label));
  EXPECT_FALSE(ForecastStructCalc::IsTextLikeSet(Three()));
}

} // namespace UniteSetsTest
} // namespace WRT
} // namespace Brevanteclor
