// Positional lookups over segment lists and the renumbering of set
// references after sets merge.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

#include <functional>

namespace Brevanteclor {
namespace WRT {
namespace SegmentLookupsTest {

using namespace TokenTestSupport;
typedef ForecastStructCalc F;
typedef std::vector<TableSegment> List;

TableSegment Seg(int page, int top, int bottom, int set = 0, int first = -1) {
  TableSegment t;
  t.PageNo = page;
  t.Top = top;
  t.Bottom = bottom;
  t.FirstLineY = first >= 0 ? first : top + 10;
  t.LineCount = 2;
  t.ColSet = set;
  return t;
}

std::vector<ColumnData> Zones(std::vector<int> zones) {
  std::vector<ColumnData> out(zones.size());
  for (size_t i = 0; i < zones.size(); ++i)
    out[i].Zone = zones[i];
  return out;
}

struct Calc {
  std::unique_ptr<Tokenizer> tz;
  Options options;
  std::unique_ptr<ForecastStructCalc> calc;
  Calc() {
    tz = MakeTokenizer({});
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    calc.reset(new ForecastStructCalc(tz.get(), options));
  }
};

TEST(ForecastSegmentLookups, AboveLineAndInsertPosition) {
  const List list{Seg(1, 0, 50), Seg(1, 60, 100), Seg(2, 10, 40)};
  struct Case {
    const char* name;
    int y, page, above, insert;
  };
  const Case cases[] = {
      {"between the two", 55, 1, 0, 1},
      {"inside the second", 70, 1, 1, 1},
      {"below every segment: the next page's first", 120, 1, 1, 2},
      {"at the first top", 0, 1, -1, 0},
      {"a page without segments", 30, 3, 7, 7},
  };
  for (const Case& c : cases) {
    int above = 7, insert = 7;
    F::FindSegmentAboveLine(c.y, above, c.page, list);
    F::FindSegmentInsertPos(c.y, insert, c.page, list);
    EXPECT_EQ(above, c.above) << c.name;
    EXPECT_EQ(insert, c.insert) << c.name;
  }
  int untouched = 4;
  F::FindSegmentInsertPos(10, untouched, 1, {});
  EXPECT_EQ(untouched, 4);
}

TEST(ForecastSegmentLookups, NextAndPreviousSegment) {
  // Set 0 header zone, set 1 body, set 2 footer.
  const std::vector<ColumnData> S = Zones({-1, 0, 1});
  const List L{Seg(1, 0, 50, 1), Seg(1, 60, 100, 2), Seg(2, 10, 40, 1)};
  struct Case {
    const char* name;
    int r, y, page, s, next, prev;
  };
  const Case cases[] = {
      {"any set", -1, 50, 1, -1, 1, 0},
      {"a header-zone set takes any zone below, its own zone above", -1, 50, 1, 0, 1, -1},
      {"a body set takes body answers only", -1, 50, 1, 1, -1, 0},
      {"a footer set", -1, 50, 1, 2, 1, -1},
      {"below the page's last: none, the next page is not looked at", -1, 100, 1, -1, -1, 1},
      {"the previous search stops at an earlier page", -1, 5, 2, -1, 2, -1},
      {"with a reference between the line and the candidate", 0, 20, 1, -1, -1, 0},
      {"with a reference ending at the line", 0, 50, 1, -1, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(F::FindNextSegment(c.r, c.y, c.page, c.s, L, L, S), c.next) << c.name;
    EXPECT_EQ(F::FindPrevSegment(c.r, c.y, c.page, c.s, L, L, S), c.prev) << c.name;
  }
  EXPECT_EQ(F::FindNextSegment(-1, 0, 1, -1, L, {}, S), -1);
  // A previous segment that starts above the reference's top ends the walk.
  EXPECT_EQ(F::FindPrevSegment(1, 120, 1, -1, L, L, S), 1);
  EXPECT_EQ(F::FindPrevSegment(1, 55, 1, -1, L, L, S), -1);
}

TEST(ForecastSegmentLookups, BottomsFirstLinesAndBandNeighbours) {
  const std::vector<ColumnData> S = Zones({0, 0});
  const List R{Seg(1, 0, 50, 1, 10), Seg(1, 100, 150, 1, 110)};
  int k = 9;
  EXPECT_EQ(F::GetPrevBottom(120, -1, 1, -1, &k, R, R, S), 150);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(F::GetPrevBottom(60, 0, 1, -1, &k, R, R, S), 50) << "the reference's own bottom";
  EXPECT_EQ(k, -1);
  EXPECT_EQ(F::GetPrevBottom(60, -1, 2, -1, nullptr, R, R, S), -1);
  EXPECT_EQ(F::GetNextFirstLine(60, -1, 1, -1, &k, R, R, S), 110);
  EXPECT_EQ(k, 1);
  EXPECT_EQ(F::GetNextFirstLine(160, -1, 1, -1, &k, R, R, S), -1);
  EXPECT_EQ(k, -1);
  EXPECT_EQ(F::GetNextFirstLine(90, 1, 1, -1, &k, R, R, S), 110) << "the reference's first line";
  EXPECT_EQ(k, -1);

  int pos = 9, prev = 9, prevOut = 9, next = 9, nextOut = 9;
  EXPECT_EQ(F::GetBandNeighbours(60, 90, -1, pos, prev, prevOut, next, nextOut, 1, R, S, R), 110);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(prev, 0);
  EXPECT_EQ(prevOut, -1);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(nextOut, -1);
  // Below the page's last segment: it is the previous one, none follows.
  EXPECT_EQ(F::GetBandNeighbours(160, 190, -1, pos, prev, prevOut, next, nextOut, 1, R, S, R), -1);
  EXPECT_EQ(pos, 1);
  EXPECT_EQ(prev, 1);
  EXPECT_EQ(next, -1);
  EXPECT_EQ(F::GetBandNeighbours(10, 20, -1, pos, prev, prevOut, next, nextOut, 1, {}, S, R), 110);
  EXPECT_EQ(prev, -1);
  EXPECT_EQ(next, -1);
}

TEST(ForecastSegmentLookups, SegmentContinues) {
  Calc p;
  std::vector<ColumnData> S(2); // LineHeight 50: five lines are 25 pt
  struct Case {
    const char* name;
    int nextFirstLine, nextSet;
    List L2;
    bool continues;
  };
  const Case cases[] = {
      {"ten points below, same set", 60, 0, {}, true},
      {"thirty points below", 80, 0, {}, false},
      {"another set", 60, 1, {}, false},
      {"a segment of the other list between", 60, 0, {Seg(1, 52, 54)}, false},
  };
  for (const Case& c : cases) {
    const List R{Seg(1, 0, 50, 0, 10), Seg(1, 55, 100, c.nextSet, c.nextFirstLine)};
    EXPECT_EQ(p.calc->NextSegmentContinues(1, 0, 0, S, R, S, c.L2), c.continues) << c.name;
  }
  // The previous segment counts only at an index above 0.
  const List three{Seg(1, 0, 20, 1), Seg(1, 30, 50, 0, 35), Seg(1, 55, 100, 0, 60)};
  EXPECT_TRUE(p.calc->PrevSegmentContinues(1, 0, 2, S, three, S, {}));
  EXPECT_FALSE(p.calc->PrevSegmentContinues(1, 0, 1, S, three, S, {})) << "the previous is the list's first";
  const List two{Seg(1, 30, 50, 0, 35), Seg(1, 55, 100, 0, 60)};
  EXPECT_FALSE(p.calc->PrevSegmentContinues(1, 0, 1, S, two, S, {})) << "the previous is the list's first";
  EXPECT_FALSE(p.calc->NextSegmentContinues(1, 0, 5, S, two, S, {})) << "no segment 5";
}

TEST(ForecastSegmentLookups, Renumbering) {
  std::vector<ColumnData> sets(5);
  const int linked[] = {3, 4, 1, 2, -1};
  const int twins[] = {5, 6, 3, -1, 2};
  for (size_t i = 0; i < sets.size(); ++i) {
    sets[i].LinkedSet = linked[i];
    sets[i].TwinSet = twins[i];
  }
  F::RenumberLinkedSets(3, 1, sets);
  F::RenumberTwinSets(2, 5, sets);
  const int linkedAfter[] = {1, 3, 1, 2, -1};
  const int twinsAfter[] = {2, 5, 3, -1, 2};
  for (size_t i = 0; i < sets.size(); ++i) {
    EXPECT_EQ(sets[i].LinkedSet, linkedAfter[i]) << i;
    EXPECT_EQ(sets[i].TwinSet, twinsAfter[i]) << i;
  }
  List list{Seg(1, 0, 10, 3), Seg(1, 20, 30, 1), Seg(1, 40, 50, 2), Seg(2, 0, 10, 3), Seg(2, 20, 30, 1)};
  F::RemoveSetSegments(1, 1, 1, list);
  ASSERT_EQ(list.size(), 4u);
  // Set 1's segments go from the start position to the end of page 1; from
  // the start position on, sets above 1 are lowered by one. The entry before
  // the start position keeps its value, and set 1's segment on the later
  // page stays as it is.
  const int setsAfter[] = {3, 1, 2, 1};
  for (size_t i = 0; i < list.size(); ++i)
    EXPECT_EQ(list[i].ColSet, setsAfter[i]) << i;
}

TEST(ForecastSegmentLookups, RemoveSetSegmentsLeavesEntriesBeforeTheStart) {
  // Set 0 is removed from page 2 on: the segments of page 1 stand before
  // the start position and keep the values they had; the later ones above
  // set 0 are lowered by one.
  List list{Seg(1, 0, 10, 1), Seg(1, 20, 30, 2), Seg(2, 0, 10, 0), Seg(2, 20, 30, 2), Seg(3, 0, 10, 1)};
  F::RemoveSetSegments(2, 2, 0, list);
  ASSERT_EQ(list.size(), 4u);
  const int setsAfter[] = {1, 2, 1, 0};
  for (size_t i = 0; i < list.size(); ++i)
    EXPECT_EQ(list[i].ColSet, setsAfter[i]) << i;
  // A start before the list is taken as its first entry.
  List whole{Seg(1, 0, 10, 0), Seg(1, 20, 30, 2)};
  F::RemoveSetSegments(-3, 1, 0, whole);
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].ColSet, 1);
}

TEST(ForecastSegmentLookups, TotalsTargetsExtentsAndFirstLines) {
  Calc p;
  const List list{Seg(1, 0, 50, 1, 20), Seg(1, 60, 100, 2, 70), Seg(2, 0, 40, 3, 5)};
  p.calc->TotalsSegments = {Seg(1, 40, 50)};
  p.calc->LooseTotalsSegments = {Seg(1, 90, 100)};
  EXPECT_TRUE(p.calc->EndsAtTotalsRow(0, list, false));
  EXPECT_FALSE(p.calc->EndsAtTotalsRow(1, list, false));
  EXPECT_TRUE(p.calc->EndsAtTotalsRow(1, list, true));
  EXPECT_FALSE(p.calc->EndsAtTotalsRow(2, list, true));
  EXPECT_FALSE(p.calc->EndsAtTotalsRow(3, list, true));

  EXPECT_EQ(p.calc->WhichSetInSearchTarget(1, 2, list), 0) << "no search target";
  int first = -1, last = -1;
  p.calc->SegmentsInSearchTarget(first, last, list);
  EXPECT_EQ(first, -1);
  TableSearchTarget target;
  target.PageNo = 1;
  target.Top = 0;
  target.Bottom = 100;
  p.calc->SearchTarget = &target;
  EXPECT_EQ(p.calc->WhichSetInSearchTarget(1, 3, list), 1);
  EXPECT_EQ(p.calc->WhichSetInSearchTarget(3, 2, list), 2);
  EXPECT_EQ(p.calc->WhichSetInSearchTarget(1, 2, list), 0);
  p.calc->SegmentsInSearchTarget(first, last, list);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(last, 1);
  target.Top = 30;
  first = 5;
  p.calc->SegmentsInSearchTarget(first, last, list);
  EXPECT_EQ(first, 5) << "kept when not negative";
  EXPECT_EQ(last, 1);

  // The page is 800 pt high: an extent must be more than 400 pt high.
  struct Case {
    const char* name;
    int bottom, y, t;
    bool inside;
  };
  const Case cases[] = {
      {"exactly half a page", 500, 200, 50, false},
      {"more than half a page", 501, 200, 50, true},
      {"the line outside it", 501, 600, 50, false},
      {"starting at or above t", 501, 200, 100, false},
  };
  for (const Case& c : cases) {
    p.calc->TableExtents = {{1, 100, c.bottom}};
    EXPECT_EQ(p.calc->InLongTableExtent(1, c.y, c.t), c.inside) << c.name;
    EXPECT_FALSE(p.calc->InLongTableExtent(2, c.y, c.t)) << c.name;
  }

  EXPECT_EQ(F::FindSegmentFromFirstLine(0, 1, 30, list), 0);
  EXPECT_EQ(F::FindSegmentFromFirstLine(0, 1, 55, list), -1) << "the next starts below the line";
  EXPECT_EQ(F::FindSegmentFromFirstLine(0, 1, 80, list), 1);
  EXPECT_EQ(F::FindSegmentFromFirstLine(0, 2, 30, list), 2);
  EXPECT_EQ(F::FindSegmentFromFirstLine(0, 3, 30, list), -1);
}

TEST(ForecastSegmentLookups, SecondBandsInNextSegment) {
  Calc p;
  const std::vector<ColumnData> S = Zones({0, 0});
  const List L{Seg(1, 0, 50), Seg(1, 60, 100)};
  p.calc->Bands2 = {Seg(1, 60, 70, 0, 65)};
  EXPECT_TRUE(p.calc->Bands2InNextSegment(0, 0, 0, 1, L, S, L)) << "the segment after index 0";
  EXPECT_FALSE(p.calc->Bands2InNextSegment(0, 0, 1, 1, L, S, L)) << "after the last: the first segment below the line";
  EXPECT_TRUE(p.calc->Bands2InNextSegment(55, 58, -1, 1, L, S, L)) << "the next segment below 55";
  EXPECT_FALSE(p.calc->Bands2InNextSegment(0, 0, 0, 2, L, S, L));
}

TEST(ForecastSegmentLists, AddSegmentLines) {
  Calc p;
  p.calc->Segments = {Seg(1, 0, 10, 5), Seg(1, 20, 30, 5), Seg(1, 40, 50, 2), Seg(1, 60, 70, 9)};
  p.calc->Segments[1].LineCount = 3;
  std::vector<int> sets, lines;
  int total = 0;
  p.calc->AddSegmentLines(sets, lines, 0, total);
  p.calc->AddSegmentLines(sets, lines, 1, total);
  EXPECT_EQ(sets, std::vector<int>({5}));
  EXPECT_EQ(lines, std::vector<int>({5}));
  p.calc->AddSegmentLines(sets, lines, 2, total);
  p.calc->AddSegmentLines(sets, lines, 3, total);
  p.calc->AddSegmentLines(sets, lines, 4, total); // no segment 4
  EXPECT_EQ(sets, std::vector<int>({2, 5, 9}));
  EXPECT_EQ(lines, std::vector<int>({2, 5, 2}));
  EXPECT_EQ(total, 9);
}

TEST(ForecastSegmentLists, MoveSetSegments) {
  auto sets = [](const List& l) {
    std::vector<int> out;
    for (const TableSegment& g : l)
      out.push_back(g.ColSet * 1000 + g.PageNo * 100 + g.Top);
    return out;
  };
  {
    Calc p;
    List S{Seg(1, 0, 10, 2), Seg(1, 20, 30, 3), Seg(1, 40, 50, 1)}, out;
    EXPECT_EQ(p.calc->MoveSetSegments(out, S, 1, 7, 1, true, false), -1) << "another set at k";
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(S.size(), 3u);
  }
  {
    Calc p;
    List S{Seg(1, 0, 10, 1), Seg(1, 20, 30, 2), Seg(1, 40, 50, 1), Seg(2, 0, 10, 1)}, out{Seg(1, 30, 35, 4)};
    EXPECT_EQ(p.calc->MoveSetSegments(out, S, 1, 7, 2, false, true), 2);
    EXPECT_EQ(sets(out), std::vector<int>({7100, 4130, 7140, 7200}));
    EXPECT_EQ(sets(S), std::vector<int>({2120}));
    EXPECT_EQ(sets(p.calc->CollectedSegments), std::vector<int>({1100, 1140, 1200})) << "their own sets";
  }
  {
    // The run that ends just above k goes; the set's later segment stays.
    Calc p;
    List S{Seg(1, 0, 10, 1), Seg(1, 20, 30, 1), Seg(1, 40, 50, 2), Seg(1, 60, 70, 1)}, out;
    EXPECT_EQ(p.calc->MoveSetSegments(out, S, 1, 1, 2, true, false), -1);
    EXPECT_EQ(sets(out), std::vector<int>({1100, 1120}));
    EXPECT_EQ(sets(S), std::vector<int>({2140, 1160}));
  }
}

TEST(ForecastSegmentLists, CarrySegmentColSet) {
  Calc p;
  std::vector<ColumnData> SA(3), SB(1);
  SA[1].Lefts = {100, 900};
  SA[1].LineCount = 40;
  SA[1].LineHeight = 70;
  List GA{Seg(1, 0, 10, 1), Seg(1, 20, 30, 2), Seg(2, 0, 50, 1)}, GB{Seg(1, 15, 18, 0)};
  GA[2].LineCount = 9;
  p.calc->CarrySegmentColSet(2, SA, GA, SB, GB);
  ASSERT_EQ(SB.size(), 2u);
  EXPECT_EQ(SB[1].Lefts, SA[1].Lefts);
  EXPECT_EQ(SB[1].LineHeight, 70);
  EXPECT_EQ(SB[1].LineCount, 9) << "the asking segment's lines, assigned";
  EXPECT_EQ(SA[1].LinkedSet, 1);
  // Every segment of the carried set moves, in order, with the new index.
  ASSERT_EQ(GB.size(), 3u);
  EXPECT_EQ(GB[0].ColSet, 1);
  EXPECT_EQ(GB[0].Top, 0);
  EXPECT_EQ(GB[1].ColSet, 0);
  EXPECT_EQ(GB[2].ColSet, 1);
  EXPECT_EQ(GB[2].PageNo, 2);
  ASSERT_EQ(GA.size(), 1u);
  EXPECT_EQ(GA[0].ColSet, 2);
  EXPECT_EQ(p.calc->CollectedSegments.size(), 2u);
  // An index outside the list changes nothing.
  p.calc->CarrySegmentColSet(5, SA, GA, SB, GB);
  EXPECT_EQ(SB.size(), 2u);
}

TEST(ForecastSegmentLists, AddColSetWithSegment) {
  // The page's text spans 100 .. 150 points.
  auto tz = SequentialOf({MakeText(u"abcdefghij", 100, 5)});
  tz->Page = EngineTest::DocumentPage(600, 800, 0);
  Options options;
  ForecastStructCalc calc(tz.get(), options);
  std::vector<ColumnData> L(1);
  List G{Seg(3, 300, 400, 0), Seg(3, 420, 500, 0)};
  ColumnData X;
  X.Lefts = {10, 20};
  TableSegment g = Seg(3, 350, 400, -1);
  g.LineCount = 0;
  calc.AddColSetWithSegment(L, G, X, g);
  EXPECT_EQ(L.size(), 1u) << "no lines: nothing added";
  EXPECT_EQ(G.size(), 2u);
  g.LineCount = 4;
  calc.AddColSetWithSegment(L, G, X, g);
  ASSERT_EQ(L.size(), 2u);
  EXPECT_EQ(g.ColSet, 1);
  EXPECT_EQ(g.Top, 401) << "one point below the predecessor it overlapped";
  ASSERT_EQ(G.size(), 3u);
  EXPECT_EQ(G[1], g) << "behind the bottom 400, in front of the bottom 500";
  EXPECT_EQ(L[1].Lefts, X.Lefts);
  EXPECT_EQ(L[1].FirstPageNo, 3);
  EXPECT_EQ(L[1].LineCount, 4);
  EXPECT_EQ(L[1].TextWidth, 500);
  // A later page goes to the end; a segment clear of its predecessor keeps
  // its top.
  TableSegment h = Seg(4, 10, 60, -1);
  calc.AddColSetWithSegment(L, G, X, h);
  EXPECT_EQ(G.back(), h);
  EXPECT_EQ(h.Top, 10);
  EXPECT_EQ(h.ColSet, 2);
}

TEST(ForecastSegmentLists, DropSparseSegments) {
  // Sets 0 and 1 on page 2; the second segmentation finds 2 columns x 3
  // lines inside the first segment and one column x 2 lines in the second.
  auto page = [] {
    List segs{Seg(1, 0, 100, 0), Seg(2, 0, 100, 0), Seg(2, 200, 300, 1), Seg(2, 400, 500, 0)};
    for (TableSegment& g : segs)
      g.LineCount = 3;
    return segs;
  };
  std::vector<ColumnData> sets2(2);
  sets2[0].Lefts = {1, 2};
  sets2[1].Lefts = {1};
  List segs2{Seg(1, 0, 100, 1), Seg(2, 10, 90, 0, 20), Seg(2, 210, 290, 1, 220)};
  segs2[1].LineCount = 3;
  segs2[2].LineCount = 2;
  struct Case {
    int b;
    std::vector<int> left; // ColSet * 1000 + page * 100 + top / 100
    size_t sets;
  } cases[] = {
      {1, {100, 200, 1202, 204}, 2}, // bound 0: nothing goes
      // 2 cells below 3 (or 6): set 1 goes; the segment that moves into its
      // place (400..500, no cells) is passed over.
      {2, {100, 200, 204}, 1},
      {3, {100, 200, 204}, 1},
      // 6 cells below 9: set 0 goes with all its segments, page 1's too, and
      // set 1 takes its place.
      {4, {202}, 1},
  };
  for (const Case& c : cases) {
    std::vector<ColumnData> sets(2);
    List segs = page();
    F::DropSparseSegments(2, c.b, sets, segs, sets2, segs2);
    std::vector<int> left;
    for (const TableSegment& g : segs)
      left.push_back(g.ColSet * 1000 + g.PageNo * 100 + g.Top / 100);
    EXPECT_EQ(left, c.left) << c.b;
    EXPECT_EQ(sets.size(), c.sets) << c.b;
  }
  {
    // Set 0 also has a segment on page 1, in front of the walk: dropping it
    // takes two segments away, and the walk still reaches page 2's last
    // segment (set 2, no cells) and drops that set too.
    List segs{Seg(1, 0, 100, 0), Seg(2, 0, 100, 0), Seg(2, 200, 300, 1), Seg(2, 400, 500, 2)};
    for (TableSegment& g : segs)
      g.LineCount = 3;
    std::vector<ColumnData> sets(3), none;
    F::DropSparseSegments(2, 2, sets, segs, none, List{});
    std::vector<int> left;
    for (const TableSegment& g : segs)
      left.push_back(g.ColSet * 1000 + g.PageNo * 100 + g.Top / 100);
    EXPECT_EQ(left, (std::vector<int>{202}));
    EXPECT_EQ(sets.size(), 1u);
  }
  {
    // Set 0 has a full segment on page 2 in front of its sparse one: both
    // go with the set, the walk does not step back over page 2's, and the
    // two segments that move up are passed over: three sets stay.
    List segs{Seg(2, 0, 100, 0), Seg(2, 200, 300, 1), Seg(2, 400, 500, 0), Seg(2, 600, 700, 2),
              Seg(2, 800, 900, 3)};
    for (TableSegment& g : segs)
      g.LineCount = 3;
    std::vector<ColumnData> full(1);
    full[0].Lefts = {1, 2};
    List inside{Seg(2, 10, 90, 0, 20), Seg(2, 210, 290, 0, 220)};
    for (TableSegment& g : inside)
      g.LineCount = 3;
    std::vector<ColumnData> sets(4);
    F::DropSparseSegments(2, 2, sets, segs, full, inside);
    std::vector<int> left;
    for (const TableSegment& g : segs)
      left.push_back(g.ColSet * 1000 + g.PageNo * 100 + g.Top / 100);
    EXPECT_EQ(left, (std::vector<int>{202, 1206, 2208}));
    EXPECT_EQ(sets.size(), 3u);
  }
}

TEST(ForecastSegmentLists, CountPairedColumns) {
  typedef std::vector<int32_t> V;
  struct Case {
    const char* name;
    V aL, aR, bL, bR;
    int paired, skippedA, skippedB;
  } cases[] = {
      {"identical", {0, 20, 40}, {10, 30, 50}, {0, 20, 40}, {10, 30, 50}, 3, 0, 0},
      {"B lacks the middle", {0, 20, 40}, {10, 30, 50}, {0, 40}, {10, 50}, 2, 1, 0},
      {"A lacks the middle", {0, 40}, {10, 50}, {0, 20, 40}, {10, 30, 50}, 2, 0, 1},
      {"one wide B column over three", {0, 20, 40}, {10, 30, 50}, {0}, {50}, 0, 0, 0},
      {"B empty", {0, 20}, {10, 30}, {}, {}, 0, 0, 0},
      {"A empty", {}, {}, {0}, {10}, 0, 0, 0},
      {"all of B left of A", {100, 120}, {110, 130}, {0, 20}, {10, 30}, 0, 0, 2},
  };
  for (const Case& c : cases) {
    int sa = -1, sb = -1;
    EXPECT_EQ(F::CountPairedColumns(c.aL, c.aR, c.bL, c.bR, &sa, &sb), c.paired) << c.name;
    EXPECT_EQ(sa, c.skippedA) << c.name;
    EXPECT_EQ(sb, c.skippedB) << c.name;
  }
}

TEST(ForecastSegmentLists, DropDuplicateAndSmallColSets) {
  // Set k has LineHeight 100 + k to tell the sets apart afterwards.
  auto set = [](int id, std::vector<int32_t> lefts) {
    ColumnData d;
    d.Resize(lefts.size());
    for (size_t i = 0; i < lefts.size(); ++i) {
      d.Lefts[i] = lefts[i];
      d.Rights[i] = lefts[i] + 50;
    }
    d.LineHeight = 100 + id;
    return d;
  };
  const std::vector<int32_t> five = {0, 100, 200, 300, 400};
  auto seg = [](int page, int top, int setIndex, int lines) {
    TableSegment g = Seg(page, top, top + 50, setIndex);
    g.LineCount = lines;
    return g;
  };
  auto ids = [](const std::vector<ColumnData>& sets, const List& segs) {
    std::vector<int> out;
    for (const TableSegment& g : segs)
      out.push_back(sets[static_cast<size_t>(g.ColSet)].LineHeight);
    return out;
  };
  {
    std::vector<ColumnData> sets = {set(0, five), set(1, five), set(2, {0, 100}),
                                    set(3, {1000, 1100, 1200, 1300, 1400}), set(4, five), set(5, {0, 100})};
    List segs = {seg(1, 0, 5, 3), seg(2, 0, 0, 25), seg(2, 100, 1, 25), seg(2, 200, 3, 25), seg(2, 300, 2, 30),
                 seg(2, 400, 4, 10)};
    F::DropDuplicateAndSmallColSets(2, 20, 4, sets, segs);
    // Set 0 repeats set 1 (and goes first), set 2 has two columns, set 4
    // ten lines; page 1 is not looked at.
    EXPECT_EQ(ids(sets, segs), (std::vector<int>{105, 101, 103}));
    EXPECT_EQ(sets.size(), 3u);
  }
  {
    // Two segments of one set side by side are one table, not two sights.
    std::vector<ColumnData> sets = {set(0, five)};
    List segs = {seg(2, 0, 0, 25), seg(2, 100, 0, 25)};
    F::DropDuplicateAndSmallColSets(2, 20, 4, sets, segs);
    EXPECT_EQ(segs.size(), 2u);
    EXPECT_EQ(sets.size(), 1u);
  }
}

TEST(ForecastSegmentLists, AbsorbOneLineSegments) {
  // A table (set 0: text column aligned left at 1000, then an amount
  // column) of 10 lines ending at 200, then one line at 205 of set 1 (two
  // text columns, a label at 1020 and its text), and set 2 far below.
  auto make = [](std::vector<ColumnData>& sets, List& segs) {
    sets.assign(3, ColumnData());
    sets[0].Resize(2);
    sets[0].Lefts = {1000, 3000};
    sets[0].Rights = {2500, 3500};
    sets[0].Aligns = {1, 3};
    sets[0].Flags = {0, 1};
    sets[1].Resize(2);
    sets[1].Lefts = {1020, 1350};
    sets[1].Rights = {1300, 2600};
    sets[1].LineHeight = 52;
    segs = {Seg(1, 100, 200, 0, 110), Seg(1, 200, 210, 1, 205), Seg(1, 400, 500, 2, 410)};
    segs[0].LineCount = 10;
    segs[1].LineCount = 1;
  };
  Calc p;
  struct Case {
    const char* name;
    std::function<void(std::vector<ColumnData>&, List&)> change;
    bool absorbed;
  } cases[] = {
      {"a label line under the table", [](std::vector<ColumnData>&, List&) {}, true},
      {"two lines", [](std::vector<ColumnData>&, List& g) { g[1].LineCount = 2; }, false},
      {"its set used again", [](std::vector<ColumnData>&, List& g) { g[2].ColSet = 1; }, false},
      {"too far below (u = 7)", [](std::vector<ColumnData>&, List& g) { g[1].FirstLineY = 207; }, false},
      {"line heights apart", [](std::vector<ColumnData>& s, List&) { s[1].LineHeight = 60; }, false},
      {"the next segment close", [](std::vector<ColumnData>&, List& g) { g[2].FirstLineY = 224; }, false},
      {"a number column", [](std::vector<ColumnData>& s, List&) { s[1].Flags[1] = 1; }, false},
      {"the table's column centred", [](std::vector<ColumnData>& s, List&) { s[0].Aligns[0] = 2; }, false},
      {"no column where the label starts", [](std::vector<ColumnData>& s, List&) { s[1].Lefts[0] = 1060; }, false},
  };
  for (const Case& c : cases) {
    std::vector<ColumnData> sets;
    List segs;
    make(sets, segs);
    c.change(sets, segs);
    p.calc->AbsorbOneLineSegments(sets, segs);
    if (c.absorbed) {
      ASSERT_EQ(segs.size(), 2u) << c.name;
      EXPECT_EQ(segs[0].LineCount, 11) << c.name;
      EXPECT_EQ(segs[0].Bottom, 210) << c.name;
      EXPECT_EQ(segs[1].ColSet, 1) << c.name << ": renumbered";
      EXPECT_EQ(sets.size(), 2u) << c.name;
    } else {
      EXPECT_EQ(segs.size(), 3u) << c.name;
      EXPECT_EQ(sets.size(), 3u) << c.name;
      EXPECT_EQ(segs[0].LineCount, 10) << c.name;
    }
  }
}

TEST(ForecastSegmentLists, DroppingASetKeepsLinksOnTheirSets) {
  // Three sets; each drop below removes the middle one. Set 0 links and
  // twins set 2, set 2 links set 0 and twins the dropped set: afterwards
  // every link still names the same set (set 2 is then at index 1) and the
  // link to the dropped set is cleared.
  typedef std::function<void(std::vector<ColumnData>&, List&)> Step;
  auto columns = [](std::vector<int32_t> lefts) {
    ColumnData d;
    d.Resize(lefts.size());
    for (size_t i = 0; i < lefts.size(); ++i) {
      d.Lefts[i] = lefts[i];
      d.Rights[i] = lefts[i] + 50;
    }
    return d;
  };
  auto lines = [](TableSegment g, int n) {
    g.LineCount = n;
    return g;
  };
  Calc p;
  struct Case {
    const char* name;
    Step build, drop;
  } cases[] = {
      {"a small set",
       [&](std::vector<ColumnData>& sets, List& segs) {
         sets = {columns({0, 100, 200, 300, 400}), columns({0, 100}), columns({1000, 1100, 1200, 1300, 1400})};
         segs = {lines(Seg(2, 0, 50, 0), 25), lines(Seg(2, 100, 150, 1), 25), lines(Seg(2, 200, 250, 2), 25)};
       },
       [](std::vector<ColumnData>& sets, List& segs) { F::DropDuplicateAndSmallColSets(2, 20, 4, sets, segs); }},
      {"a sparse set",
       [&](std::vector<ColumnData>& sets, List& segs) {
         sets.assign(3, ColumnData());
         segs = {lines(Seg(2, 0, 100, 0), 3), lines(Seg(2, 200, 300, 1), 3), lines(Seg(2, 400, 500, 2), 3)};
       },
       [&](std::vector<ColumnData>& sets, List& segs) {
         // Inside the three segments: 2 x 3, 1 x 2 and 2 x 3 cells; only the
         // middle one is below 3.
         std::vector<ColumnData> sets2 = {columns({1, 2}), columns({1})};
         List segs2 = {lines(Seg(2, 10, 90, 0, 20), 3), lines(Seg(2, 210, 290, 1, 220), 2),
                       lines(Seg(2, 410, 490, 0, 420), 3)};
         F::DropSparseSegments(2, 2, sets, segs, sets2, segs2);
       }},
      {"a one-line set absorbed",
       [&](std::vector<ColumnData>& sets, List& segs) {
         sets.assign(3, ColumnData());
         sets[0].Resize(2);
         sets[0].Lefts = {1000, 3000};
         sets[0].Rights = {2500, 3500};
         sets[0].Aligns = {1, 3};
         sets[0].Flags = {0, 1};
         sets[1].Resize(2);
         sets[1].Lefts = {1020, 1350};
         sets[1].Rights = {1300, 2600};
         sets[1].LineHeight = 52;
         segs = {lines(Seg(1, 100, 200, 0, 110), 10), lines(Seg(1, 200, 210, 1, 205), 1), Seg(1, 400, 500, 2, 410)};
       },
       [&](std::vector<ColumnData>& sets, List& segs) { p.calc->AbsorbOneLineSegments(sets, segs); }},
  };
  for (const Case& c : cases) {
    std::vector<ColumnData> sets;
    List segs;
    c.build(sets, segs);
    sets[0].LinkedSet = 2;
    sets[0].TwinSet = 2;
    sets[2].LinkedSet = 0;
    sets[2].TwinSet = 1;
    const int32_t lastHeight = sets[2].LineHeight = 77;
    c.drop(sets, segs);
    ASSERT_EQ(sets.size(), 2u) << c.name;
    ASSERT_EQ(sets[1].LineHeight, lastHeight) << c.name << ": the last set moved up one place";
    EXPECT_EQ(sets[0].LinkedSet, 1) << c.name;
    EXPECT_EQ(sets[0].TwinSet, 1) << c.name;
    EXPECT_EQ(sets[1].LinkedSet, 0) << c.name;
    EXPECT_EQ(sets[1].TwinSet, -1) << c.name << ": its twin is gone";
    EXPECT_EQ(F::CheckLists(sets, segs), "") << c.name;
  }
}

TEST(ForecastSegmentLists, FindColSetForSegment) {
  Calc p;
  const int page = static_cast<int>(p.tz->Page->GetNo());
  std::vector<ColumnData> sets(2);
  sets[1].Lefts = {100};
  sets[1].Rights = {200};
  const List B{Seg(page - 1, 0, 500, 0), Seg(page, 0, 40, 0), Seg(page, 45, 100, 1)};
  const List A{Seg(page, 48, 90, 0, 50), Seg(page + 1, 0, 10)};
  int cache = -1;
  ColumnData out;
  p.calc->FindColSetForSegment(cache, 0, out, A, sets, B);
  EXPECT_EQ(cache, 1);
  EXPECT_EQ(out.Lefts, std::vector<int32_t>({100}));
  ColumnData untouched;
  cache = -1;
  p.calc->FindColSetForSegment(cache, 1, untouched, A, sets, B);
  EXPECT_EQ(cache, -1) << "a segment of another page";
  EXPECT_TRUE(untouched.Lefts.empty());
}

TEST(ForecastSegmentLookups, AJoinAcrossTheSearchAreaEdgeIsSeen) {
  // Page 1: segments 1 and 2 are the area's; 0 before it, 3 after it; 4 is
  // on the next page.
  const List list{Seg(1, 0, 40, 7), Seg(1, 50, 90, 2), Seg(1, 100, 140, 3), Seg(1, 150, 190, 5), Seg(2, 0, 40, 9)};
  struct Case {
    int first, last, set, other;
    bool across;
  };
  const std::vector<Case> cases = {
      {1, 2, 2, 7, true},                        // 7 just above the area, 2 inside
      {1, 2, 7, 2, true},                        // either order
      {1, 2, 3, 5, true},                        // 5 just below the area, 3 inside
      {1, 2, 2, 3, false},                       // both inside, nothing of either outside
      {1, 2, 7, 5, false},                       // neither inside
      {1, 2, 2, 8, false},                       // the other set nowhere
      {1, 3, 5, 9, false},                       // the segment after lies on another page
      {-1, 2, 2, 7, false},                      // no area segments
      {2, 1, 2, 7, false},  {1, 9, 2, 7, false}, // out of range
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(F::JoinsAcrossAreaEdge(c.first, c.last, c.set, c.other, list), c.across) << i;
  }
}

} // namespace SegmentLookupsTest
} // namespace WRT
} // namespace Brevanteclor
