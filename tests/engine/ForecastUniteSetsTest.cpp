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
    // index kept, the segments' references renumbered; a set's link is
    // left as it stood.
    std::vector<ColumnData> sets{Three(), Three(20), Three(4000)};
    sets[2].LinkedSet = 1;
    std::vector<TableSegment> segs{Seg(1, 100, 200, 0), Seg(1, 400, 500, 1), Seg(1, 600, 700, 2)};
    c.calc.UniteSegmentColSet(-1, -1, 2, 1, sets, segs);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(segs[0].ColSet, 0);
    EXPECT_EQ(segs[1].ColSet, 0);
    EXPECT_EQ(segs[2].ColSet, 1);
    EXPECT_EQ(sets[1].LinkedSet, 1);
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

TEST(ForecastUniteSets, FromPageLeavesTheFirstSegmentAlone) {
  Calc c;
  // The first segment, three pages above the second, would take the second
  // one's set when examined; the second never looks that far back.
  std::vector<ColumnData> sets{Three(), Three(20)};
  std::vector<TableSegment> segs{Seg(1, 100, 200, 0), Seg(4, 400, 500, 1)};
  c.calc.UniteColSetsFromPage(-1, -1, 2, sets, segs);
  EXPECT_EQ(sets.size(), 2u);
  c.calc.UniteColSetsByPage({-1, -1}, {-1, -1}, 2, sets, segs);
  EXPECT_EQ(sets.size(), 1u);
  EXPECT_EQ(segs[1].ColSet, 0);
  // From the second segment on, a segment is examined.
  sets = {Three(), Three(20)};
  segs = {Seg(1, 100, 200, 0), Seg(1, 400, 500, 1)};
  c.calc.UniteColSetsFromPage(-1, -1, 2, sets, segs);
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

namespace Brevanteclor {
namespace WRT {
namespace UniteSetsTest {

ColumnData Columns(const std::vector<std::pair<int, int>>& columns) {
  ColumnData s;
  for (const auto& c : columns) {
    s.Lefts.push_back(c.first);
    s.Rights.push_back(c.second);
    s.Aligns.push_back(1);
    s.Flags.push_back(0);
    s.Lows.push_back(c.first);
    s.Highs.push_back(c.first);
  }
  s.LineHeight = 100;
  s.LineCount = 2;
  return s;
}

TEST(ForecastUniteSets, FeetOfEveryPageTakeOneSet) {
  Calc c;
  {
    // Each page ends with a one-column foot right under the table, inside
    // the table's first column: the foot's set joins the table's.
    std::vector<ColumnData> sets{Three(), Columns({{150, 800}})};
    std::vector<TableSegment> segs{Seg(1, 100, 700, 0), Seg(1, 720, 730, 1), Seg(2, 100, 700, 0),
                                   Seg(2, 720, 730, 1)};
    std::vector<ColumnData> refs(1);
    refs[0].LinkedSet = 1;
    c.calc.MergePageEndColSets(710, refs, sets, segs);
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_EQ(refs[0].LinkedSet, 0) << "a link to the merged foot follows it";
    EXPECT_EQ(segs[1].ColSet, 0);
    EXPECT_EQ(segs[3].ColSet, 0);
    EXPECT_EQ(sets[0].Count(), 3u);
    EXPECT_EQ(sets[0].LineCount, 2);
  }
  {
    // A segment below y followed by another of its page: nothing changes.
    std::vector<ColumnData> sets{Three(), Columns({{150, 800}})};
    std::vector<TableSegment> segs{Seg(1, 100, 700, 0), Seg(1, 720, 730, 1), Seg(1, 750, 760, 1)};
    std::vector<ColumnData> refs;
    c.calc.MergePageEndColSets(710, refs, sets, segs);
    EXPECT_EQ(sets.size(), 2u);
  }
  {
    // Feet of one column count, column for column apart: one set over
    // all their columns; another column count ends the pass.
    std::vector<ColumnData> sets{Three(), Columns({{100, 900}, {3000, 3500}}), Columns({{140, 940}, {3040, 3540}}),
                                 Columns({{100, 5000}})};
    std::vector<TableSegment> segs{Seg(1, 100, 600, 0), Seg(1, 720, 730, 1), Seg(2, 720, 730, 2),
                                   Seg(3, 720, 730, 3)};
    std::vector<ColumnData> refs(2);
    refs[0].LinkedSet = 2;
    refs[1].LinkedSet = 3;
    c.calc.MergeColSetsBelow(710, refs, sets, segs);
    ASSERT_EQ(sets.size(), 3u);
    EXPECT_EQ(segs[1].ColSet, 1);
    EXPECT_EQ(segs[2].ColSet, 1);
    EXPECT_EQ(segs[3].ColSet, 2);
    EXPECT_EQ(sets[1].Lefts, (std::vector<int32_t>{100, 3000}));
    EXPECT_EQ(sets[1].Rights, (std::vector<int32_t>{940, 3540}));
    EXPECT_EQ(sets[1].LineCount, 4);
    EXPECT_EQ(refs[0].LinkedSet, 1) << "a link to the merged set follows it";
    EXPECT_EQ(refs[1].LinkedSet, 3) << "links above it are the caller's to lower";
    EXPECT_EQ(ForecastStructCalc::CheckLists(sets, segs), "");
  }
}

} // namespace UniteSetsTest
} // namespace WRT
} // namespace Brevanteclor
