// The band list's index answers as the walk over the whole list does (the
// lowest index of a band of the page with Top <= y <= Bottom, overlaps
// included; a band whose Top lies below its Bottom holds nothing) after every
// kind of change.
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/BandList.h"
#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <random>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace BandListTest {

int Walk(const std::vector<TableSegment>& bands, int page, int y) {
  for (size_t i = 0; i < bands.size(); ++i) {
    if (bands[i].PageNo == page && bands[i].Top <= y && y <= bands[i].Bottom)
      return static_cast<int>(i);
  }
  return -1;
}

TableSegment Band(int page, int top, int bottom, int group) {
  TableSegment s;
  s.PageNo = page;
  s.Top = top;
  s.Bottom = bottom;
  s.FirstLineY = top + 10;
  s.ColSet = group;
  return s;
}

// Every page and line a query may name, a little past the bands' ends.
void ExpectWalkAnswers(const BandList& list, const char* what) {
  const std::vector<TableSegment>& bands = list.List();
  std::vector<int> pages;
  for (int page = -1; page <= 7; ++page)
    pages.push_back(page);
  for (const TableSegment& b : bands)
    for (int64_t d = -1; d <= 1; ++d)
      if (b.PageNo + d >= INT32_MIN && b.PageNo + d <= INT32_MAX)
        pages.push_back(static_cast<int>(b.PageNo + d));
  for (int page : pages)
    for (int y = -20; y <= 420; ++y)
      ASSERT_EQ(list.Find(page, y), Walk(bands, page, y)) << what << " page " << page << " y " << y;
}

std::vector<TableSegment> RandomBands(std::mt19937& rng, int count) {
  std::uniform_int_distribution<int> page(0, 6), y(-10, 400), len(0, 80), group(0, 5), flip(0, 4);
  std::vector<TableSegment> bands;
  for (int i = 0; i < count; ++i) {
    const int top = y(rng), bottom = top + len(rng);
    bands.push_back(flip(rng) == 0 ? Band(page(rng), bottom, top, group(rng)) : Band(page(rng), top, bottom, group(rng)));
  }
  return bands;
}

TEST(BandListIndex, AnswersAsTheWalkOverTheListForCases) {
  struct Case {
    const char* what;
    std::vector<TableSegment> bands;
  };
  const std::vector<Case> cases = {
      {"empty", {}},
      {"one band, ends included", {Band(1, 100, 120, 0)}},
      {"Top below Bottom", {Band(2, 150, 90, 0)}},
      {"a turned band before one that holds the line", {Band(2, 150, 90, 0), Band(2, 100, 120, 1)}},
      {"nested: the outer one listed first wins", {Band(1, 50, 300, 0), Band(1, 100, 120, 1)}},
      {"nested: the inner one listed first wins", {Band(1, 100, 120, 1), Band(1, 50, 300, 0)}},
      {"touching ends", {Band(1, 100, 120, 0), Band(1, 120, 140, 1)}},
      {"a long band before short ones far below it",
       {Band(3, 10, 390, 0), Band(3, 20, 30, 1), Band(3, 200, 210, 2), Band(3, 380, 385, 3)}},
      {"one line bands on pages out of order", {Band(5, 40, 40, 0), Band(2, 40, 40, 1), Band(5, 40, 40, 2)}},
      {"pages far apart", {Band(1, 40, 90, 0), Band(2000000, 40, 90, 1), Band(-3000000, 60, 70, 2)}},
      {"extreme page numbers", {Band(2147483647, 10, 20, 0), Band(-2147483647 - 1, 10, 20, 1), Band(0, 10, 20, 2)}},
  };
  for (const Case& c : cases)
    ExpectWalkAnswers(BandList(c.bands), c.what);
}

TEST(BandListIndex, StaysTrueThroughEveryChange) {
  std::mt19937 rng(39);
  for (int round = 0; round < 40; ++round) {
    BandList list;
    list = RandomBands(rng, 1 + round % 25);
    ExpectWalkAnswers(list, "assigned");
    list.push_back(Band(round % 7, 0, 400, 9));
    ExpectWalkAnswers(list, "after push_back");
    int group = round % 6;
    std::vector<int> groups(10, 1);
    std::vector<TableSegment> expected;
    for (const TableSegment& b : list.List())
      if (b.ColSet != group) {
        expected.push_back(b);
        if (b.ColSet > group)
          --expected.back().ColSet;
      }
    list.RemoveGroup(group, groups);
    EXPECT_EQ(group, -1);
    EXPECT_EQ(groups.size(), 9u);
    ASSERT_EQ(list.List(), expected);
    ExpectWalkAnswers(list, "after a group went");
    list.clear();
    EXPECT_EQ(list.Find(round % 7, 200), -1);
  }
}

// The calculator's own band lookups follow its list through the removal of a
// band group, so a band that went is never found again.
TEST(BandListIndex, TheCalculatorForgetsARemovedBandGroup) {
  Options options;
  auto tz = TokenTestSupport::MakeTokenizer({});
  ForecastStructCalc calc(tz.get(), options);
  calc.Bands = {Band(1, 100, 160, 0), Band(1, 200, 260, 1), Band(2, 100, 160, 1)};
  calc.BandGroups = {2, 3};
  EXPECT_EQ(calc.FindBandAtLine(1, 150), 0);
  EXPECT_EQ(calc.FindBandAtLine(2, 150), 2);
  calc.RemoveBandGroup(0);
  EXPECT_EQ(calc.FindBandAtLine(1, 150), -1);
  EXPECT_EQ(calc.FindBandAtLine(1, 230), 0);
  EXPECT_EQ(calc.FindBandAtLine(2, 150), 1);
  EXPECT_EQ(calc.FindForecastRange(2, 150), 1);
  EXPECT_EQ(calc.BandGroups, std::vector<int>{3});
  EXPECT_EQ(calc.Bands[1].ColSet, 0);
  // A band whose Top lies below its Bottom holds no line.
  calc.Bands = {Band(1, 160, 100, 0), Band(1, 120, 200, 1)};
  EXPECT_EQ(calc.FindBandAtLine(1, 110), -1);
  EXPECT_EQ(calc.FindBandAtLine(1, 150), 1);
}

} // namespace BandListTest
} // namespace WRT
} // namespace Brevanteclor
