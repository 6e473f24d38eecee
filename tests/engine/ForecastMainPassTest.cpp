// The multi-page table pass on synthetic candidate lists: seeding by zone,
// growth over neighbouring groups and tables, tables continued across pages,
// and the references of its output lists.
#include "tests/engine/ForecastSetFixtures.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace MainPassTest {

using namespace TokenTestSupport;
using namespace ForecastSetFixtures;

TEST(ForecastMainPass, NoGroupsLeavesTheOutputAsGiven) {
  PassRun run;
  run.out = {Cols(kFour)};
  run.tables = {Group(1, 100, 3, 0)};
  run({Cols(kFour)}, {});
  EXPECT_EQ(run.out.size(), 1u);
  EXPECT_EQ(run.tables.size(), 1u);
  EXPECT_TRUE(run.calc.TablesByBottom.empty());
}

TEST(ForecastMainPass, NeighbouringGroupsOfMatchingSetsFormOneTable) {
  // Two parts of one table, 12 pt apart (within four font sizes), with
  // columns of the same layout: one output set, and the closing join makes
  // the two ranges one; TablesByBottom keeps the parts as they moved.
  PassRun run;
  const std::vector<ColumnData> sets{Cols(kFour), Cols(kFour)};
  const List groups{Group(1, 100, 5, 0), Group(1, 160, 3, 1)};
  run(sets, groups);
  ASSERT_EQ(run.out.size(), 1u);
  ASSERT_EQ(SetsOf(run.tables), (std::vector<int>{0}));
  EXPECT_EQ(run.tables[0].Top, 100);
  EXPECT_EQ(run.tables[0].FirstLineY, 112);
  EXPECT_EQ(run.tables[0].Bottom, 196);
  EXPECT_EQ(run.tables[0].LineCount, 8);
  EXPECT_EQ(run.calc.TablesByBottom.size(), 2u);
  EXPECT_EQ(run.out[0].LineCount, 5) << "the rows the set was opened with";
}

TEST(ForecastMainPass, DistantOrDifferentGroupsStayApart) {
  struct Case {
    const char* what;
    std::vector<ColumnData> sets;
    List groups;
  };
  const std::vector<Case> cases{
      {"other columns", {Cols(kFour), Cols(kOther)}, {Group(1, 100, 5, 0), Group(1, 160, 3, 1)}},
      {"one wide column under a table", {Cols(kFour), Cols({{40, 410}})}, {Group(1, 100, 5, 0), Group(1, 160, 3, 1)}},
      {"another zone", {Cols(kFour), Cols(kFour, 1)}, {Group(1, 100, 5, 0), Group(1, 160, 3, 1)}},
  };
  for (const Case& c : cases) {
    PassRun run;
    run(c.sets, c.groups);
    ASSERT_EQ(run.out.size(), 2u) << c.what;
    EXPECT_EQ(SetsOf(run.tables), (std::vector<int>{0, 1})) << c.what;
  }
  // More than four font sizes between two parts of one layout: the table is
  // not grown over the gap, but growing upward from the lower part finds
  // the candidate sets behind both alike and gives them one column set;
  // each part keeps its own extent.
  PassRun run;
  run({Cols(kFour), Cols(kFour)}, {Group(1, 100, 5, 0), Group(1, 210, 3, 1)});
  ASSERT_EQ(run.out.size(), 1u);
  ASSERT_EQ(run.tables.size(), 2u);
  EXPECT_EQ(run.tables[0].Bottom, 160);
  EXPECT_EQ(run.tables[1].Top, 210);
  EXPECT_EQ(run.out[0].LineCount, 8);
}

TEST(ForecastMainPass, BodyTablesAreSeededBeforeHeaderAndFooterZones) {
  // A running head (zone -1) stands first, a footer table (zone 1) last;
  // the body table is opened first and so carries output set 0.
  PassRun run;
  const std::vector<ColumnData> sets{Cols({{50, 300}}, -1), Cols(kFour), Cols({{50, 120}, {400, 500}}, 1)};
  const List groups{Group(1, 10, 1, 0), Group(1, 100, 8, 1), Group(1, 700, 1, 2)};
  run(sets, groups);
  ASSERT_EQ(run.out.size(), 3u);
  EXPECT_EQ(SetsOf(run.tables), (std::vector<int>{1, 0, 2}));
  EXPECT_EQ(run.out[0].Count(), 4u);
  EXPECT_EQ(run.out[1].Zone, -1);
  EXPECT_EQ(run.out[2].Zone, 1);
}

TEST(ForecastMainPass, ASetsGroupsOnEveryPageMoveTogether) {
  // One candidate set on pages 1 to 3: one table set with three ranges,
  // each keeping its own extent.
  PassRun run;
  const List groups{Group(1, 100, 10, 0), Group(2, 40, 12, 0), Group(3, 40, 4, 0)};
  run({Cols(kFour)}, groups);
  ASSERT_EQ(run.out.size(), 1u);
  ASSERT_EQ(run.tables.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(run.tables[i].ColSet, 0);
    EXPECT_EQ(run.tables[i].PageNo, groups[i].PageNo);
    EXPECT_EQ(run.tables[i].Bottom, groups[i].Bottom);
  }
}

TEST(ForecastMainPass, ATableContinuedOnTheNextPageTakesOneSet) {
  // Page 2's part has its own candidate set with the same layout, a little
  // wider: the join across the page break folds the higher output set into
  // the lower one, which then covers both layouts.
  PassRun run;
  std::vector<std::pair<int, int>> wider = kFour;
  wider[3].second = 410;
  const std::vector<ColumnData> sets{Cols(kFour), Cols(wider)};
  const List groups{Group(1, 500, 20, 0), Group(2, 40, 15, 1)};
  run(sets, groups);
  ASSERT_EQ(run.out.size(), 1u);
  EXPECT_EQ(SetsOf(run.tables), (std::vector<int>{0, 0}));
  EXPECT_EQ(run.out[0].Rights[3], 4100);
  EXPECT_EQ(run.out[0].LineCount, 35) << "the rows of both output sets";
}

TEST(ForecastMainPass, TablesAreNotJoinedOverAPageOrOnOnePage) {
  struct Case {
    const char* what;
    List groups;
  };
  const std::vector<Case> cases{
      {"pages 1 and 3", {Group(1, 500, 20, 0), Group(3, 40, 15, 1)}},
  };
  for (const Case& c : cases) {
    PassRun run;
    run({Cols(kFour), Cols(kFour)}, c.groups);
    EXPECT_EQ(run.out.size(), 2u) << c.what;
  }
  {
    // Far apart on one page, one layout: one column set, two tables.
    PassRun run;
    run({Cols(kFour), Cols(kFour)}, {Group(1, 100, 5, 0), Group(1, 500, 5, 1)});
    EXPECT_EQ(run.out.size(), 1u);
    EXPECT_EQ(run.tables.size(), 2u);
  }
  // Different layouts on consecutive pages stay two tables.
  PassRun run;
  run({Cols(kFour), Cols(kOther)}, {Group(1, 500, 20, 0), Group(2, 40, 15, 1)});
  EXPECT_EQ(run.out.size(), 2u);
}

TEST(ForecastMainPass, TwoColumnListsOverManyRowsNeedEveryColumnToMatch) {
  // Two columns each, both parts longer than five rows: rule 122 joins them
  // only when both columns line up.
  const std::vector<std::pair<int, int>> two{{50, 150}, {300, 400}};
  PassRun same;
  same({Cols(two), Cols(two)}, {Group(1, 500, 20, 0), Group(2, 40, 15, 1)});
  EXPECT_EQ(same.out.size(), 1u);
  PassRun shifted;
  shifted({Cols(two), Cols({{50, 150}, {420, 520}})}, {Group(1, 500, 20, 0), Group(2, 40, 15, 1)});
  EXPECT_EQ(shifted.out.size(), 2u);
}

TEST(ForecastMainPass, TheSearchAreaSeedsTheFirstTable) {
  // The area on page 1 holds two groups; the one of more columns seeds the
  // first table although a larger body table stands on page 2.
  PassRun run;
  TableSearchTarget target;
  target.PageNo = 1;
  target.Top = 100;
  target.Bottom = 300;
  run.calc.SearchTarget = &target;
  const std::vector<ColumnData> sets{Cols({{50, 100}, {200, 260}}), Cols(kOther), Cols(kFour)};
  const List groups{Group(1, 100, 2, 0), Group(1, 400, 2, 1), Group(2, 40, 30, 2)};
  run(sets, groups);
  ASSERT_GE(run.out.size(), 1u);
  EXPECT_EQ(run.out[0].Count(), 2u);
  EXPECT_EQ(run.tables[0].ColSet, 0);
}

TEST(ForecastMainPass, InvalidSetReferencesAreLeftOut) {
  PassRun run;
  const List groups{Group(1, 100, 3, 5), Group(1, 200, 3, -1), Group(1, 300, 3, 0)};
  run({Cols(kFour)}, groups);
  ASSERT_EQ(run.tables.size(), 1u);
  EXPECT_EQ(run.tables[0].Top, 300);
}

TEST(ForecastMainPass, FoldingRenumbersEveryReference) {
  std::vector<ColumnData> candidates(3), out(4);
  candidates[0].LinkedSet = 3;
  candidates[1].LinkedSet = 1;
  candidates[2].LinkedSet = 2;
  out[0].TwinSet = 3;
  out[2].TwinSet = 1;
  out[1].LineCount = 4;
  out[3].LineCount = 6;
  List tables{Group(1, 0, 2, 3), Group(1, 50, 2, 2), Group(2, 0, 2, 1)};
  PassRun run;
  run.calc.TablesByBottom = {Group(1, 0, 2, 3)};
  run.calc.FoldOutputColumnSet(1, 3, candidates, tables, out);
  EXPECT_EQ(run.calc.TablesByBottom[0].ColSet, 1);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[1].LineCount, 10);
  EXPECT_EQ(out[0].TwinSet, 1) << "the partner folded into set 1";
  EXPECT_EQ(out[2].TwinSet, 1);
  EXPECT_EQ(SetsOf(tables), (std::vector<int>{1, 2, 1}));
  EXPECT_EQ(candidates[0].LinkedSet, 1);
  EXPECT_EQ(candidates[2].LinkedSet, 2);
}

TEST(ForecastMainPass, NeighbourQueriesRespectGroupsBetweenAndZones) {
  std::vector<ColumnData> out{Cols(kFour), Cols(kFour, 1)};
  const List tables{Group(1, 100, 2, 0), Group(1, 300, 2, 1), Group(2, 10, 2, 0)};
  const List groups{Group(1, 200, 2, 0)};
  EXPECT_EQ(F::FindTableBelow(-1, 130, 1, -1, groups, tables, out), 1);
  EXPECT_EQ(F::FindTableBelow(0, 130, 1, -1, groups, tables, out), -1) << "the group lies between";
  EXPECT_EQ(F::FindTableBelow(-1, 130, 1, 0, groups, tables, out), -1) << "a table of another zone";
  EXPECT_EQ(F::FindTableBelow(-1, 400, 1, -1, groups, tables, out), -1);
  EXPECT_EQ(F::FindTableAbove(-1, 300, 1, -1, groups, tables, out), 0);
  EXPECT_EQ(F::FindTableAbove(0, 300, 1, -1, groups, tables, out), -1) << "the group lies between";
  EXPECT_EQ(F::FindTableAbove(-1, 100, 1, -1, groups, tables, out), -1);
  EXPECT_EQ(F::FindTableAbove(-1, 50, 2, 0, groups, tables, out), 2);
}

TEST(ForecastMainPass, FiveHundredPagesOfGroupsEndWithEveryGroupPlaced) {
  // Four groups a page over 500 pages, each with its own candidate set of
  // one of two layouts: every group ends in exactly one table range, the
  // ranges in page and top order, and the layouts are never mixed.
  std::vector<ColumnData> sets;
  List groups;
  for (int page = 1; page <= 500; ++page)
    for (int g = 0; g < 4; ++g) {
      sets.push_back(Cols(g % 2 ? kOther : kFour));
      groups.push_back(Group(page, 40 + 150 * g, 4 + g, static_cast<int>(sets.size()) - 1));
    }
  PassRun run;
  run(sets, groups);
  ASSERT_EQ(run.tables.size(), groups.size());
  for (size_t i = 0; i < groups.size(); ++i) {
    EXPECT_EQ(run.tables[i].PageNo, groups[i].PageNo);
    EXPECT_EQ(run.tables[i].Top, groups[i].Top);
  }
  for (size_t i = 0; i < groups.size(); ++i) {
    const ColumnData& out = run.out[static_cast<size_t>(run.tables[i].ColSet)];
    EXPECT_EQ(out.Lefts[1], (i % 2 ? kOther : kFour)[1].first * 10) << i;
  }
}

} // namespace MainPassTest
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace OverlapsTest {

typedef ForecastStructCalc F;
typedef std::vector<TableSegment> List;

TableSegment At(int page, int top, int bottom, int set, int lines = 2) {
  TableSegment t;
  t.PageNo = page;
  t.Top = top;
  t.Bottom = bottom;
  t.FirstLineY = top + 10;
  t.LineCount = lines;
  t.ColSet = set;
  return t;
}

ColumnData Aligned(std::vector<std::pair<int, int>> columns, std::vector<int> aligns, std::vector<int> flags = {}) {
  ColumnData s;
  for (size_t i = 0; i < columns.size(); ++i) {
    s.Lefts.push_back(columns[i].first);
    s.Rights.push_back(columns[i].second);
    s.Aligns.push_back(aligns[i]);
    s.Flags.push_back(i < flags.size() ? flags[i] : 0);
    s.Lows.push_back(columns[i].first);
    s.Highs.push_back(columns[i].second);
  }
  s.LineHeight = 100;
  return s;
}

TEST(ForecastOverlaps, ColumnsAgreeByTheirAlignments) {
  struct Case {
    const char* what;
    ColumnData a, b;
    bool agree;
  };
  const std::vector<Case> cases{
      {"two empty sets", ColumnData(), ColumnData(), true},
      {"other column counts", Aligned({{0, 100}}, {1}), Aligned({{0, 100}, {200, 300}}, {1, 1}), false},
      {"left edges near", Aligned({{0, 100}}, {1}), Aligned({{99, 500}}, {-1}), true},
      {"left edges a line height apart", Aligned({{0, 100}}, {1}), Aligned({{100, 100}}, {1}), false},
      {"right edges near", Aligned({{0, 100}}, {13}), Aligned({{300, 150}}, {3}), true},
      {"undetermined: either edge", Aligned({{0, 100}}, {-1}), Aligned({{500, 150}}, {-1}), true},
      {"centred never", Aligned({{0, 100}}, {2}), Aligned({{0, 100}}, {2}), false},
      {"left against right", Aligned({{0, 100}}, {1}), Aligned({{0, 100}}, {3}), false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(F::ColumnsAgreeByAlignment(c.a, c.b), c.agree) << c.what;
}

TEST(ForecastOverlaps, FindingTheSetsOverAnAnchorSet) {
  const std::vector<ColumnData> sets{Aligned({{0, 100}}, {1}), Aligned({{0, 100}, {200, 300}}, {1, 3}),
                                     Aligned({{0, 100}, {200, 300}, {400, 500}}, {1, 3, 3})};
  const List anchors{At(1, 100, 200, 7), At(2, 100, 200, 7)};
  std::vector<int> found;
  // Inside the anchor: overlaps; enclosing it without an edge inside: not.
  EXPECT_EQ(F::FindOverlappingColSets(30, 7, found, sets, {At(1, 120, 180, 1), At(1, 50, 250, 2)}, anchors, -1), 0);
  EXPECT_EQ(found, (std::vector<int>{1}));
  // Weights: set 2 holds more lines over the anchors than set 1.
  found.clear();
  const List mixed{At(1, 90, 130, 1, 2), At(1, 150, 210, 2, 3), At(2, 150, 210, 2, 4)};
  EXPECT_EQ(F::FindOverlappingColSets(30, 7, found, sets, mixed, anchors, -1), 1);
  EXPECT_EQ(found, (std::vector<int>{1, 2}));
  // Only sets of three columns.
  found.clear();
  EXPECT_EQ(F::FindOverlappingColSets(30, 7, found, sets, mixed, anchors, 3), 0);
  EXPECT_EQ(found, (std::vector<int>{2}));
  // Single blank columns only: nothing found.
  found.clear();
  EXPECT_EQ(F::FindOverlappingColSets(30, 7, found, sets, {At(1, 120, 180, 0)}, anchors, -1), -1);
  EXPECT_TRUE(found.empty());
  // Limit 1 with two sets over the first anchor: no answer.
  found.clear();
  EXPECT_EQ(F::FindOverlappingColSets(1, 7, found, sets, mixed, anchors, -1), -1);
  EXPECT_EQ(found, (std::vector<int>{1}));
}

TEST(ForecastOverlaps, SetsOverTwoAnchorSetsComparedAdoptedAndShared) {
  Options options;
  auto tz = TokenTestSupport::MakeTokenizer({});
  F calc(tz.get(), options);
  std::vector<ColumnData> sets{Aligned({{0, 100}}, {1}), Aligned({{0, 100}, {200, 300}}, {1, 3}),
                               Aligned({{5, 90}, {210, 300}}, {1, 3}),
                               Aligned({{0, 100}, {200, 300}, {400, 500}}, {1, 3, 3}, {0, 1, 1})};
  // Anchor sets 0 (page 1) and 1 (page 2); candidate sets 1 over the first,
  // 2 over the second.
  const List anchors{At(1, 100, 200, 0), At(2, 100, 200, 1)};
  const List candidates{At(1, 110, 190, 1), At(2, 110, 190, 2)};
  EXPECT_TRUE(calc.IsColSetAmongOverlaps(1, 0, sets, candidates, anchors, false, 0));
  EXPECT_FALSE(calc.IsColSetAmongOverlaps(2, 0, sets, candidates, anchors, false, 0)) << "only the same index";
  EXPECT_FALSE(calc.CheckOverlappingColSets(5, 0, 1, 0, sets, candidates, anchors));
  ColumnData A, B;
  EXPECT_TRUE(F::MatchOverlappingColSets(30, 0, 1, A, B, sets, candidates, anchors));
  EXPECT_EQ(A.Lefts, sets[1].Lefts);
  EXPECT_EQ(B.Lefts, sets[2].Lefts);
  const std::vector<ColumnData> anchorSets{Aligned({{0, 100}}, {1}), Aligned({{0, 300}, {400, 500}}, {1, 1})};
  EXPECT_TRUE(F::AreColSetsRelated(30, 0, 1, sets, candidates, anchorSets, anchors));
  EXPECT_FALSE(F::AreColSetsRelated(30, 0, 0, sets, candidates, anchorSets, anchors)) << "a set agrees with itself";
  // Adopting: the heaviest set found, unless the target has three number
  // columns.
  ColumnData target = Aligned({{0, 10}}, {1});
  F::AdoptOverlappingColSet(target, 30, 0, anchors, sets, candidates);
  EXPECT_EQ(target.Lefts, sets[1].Lefts);
  ColumnData numbers = sets[3];
  numbers.Flags = {1, 1, 1};
  F::AdoptOverlappingColSet(numbers, 30, 0, anchors, sets, candidates);
  EXPECT_EQ(numbers.Count(), 3u);
  // Shared: the sets over candidate segment 0 overlap anchor set 0's rows.
  EXPECT_TRUE(calc.AreOverlapSetsShared(0, 0, candidates, sets, candidates, anchors));
  EXPECT_FALSE(calc.AreOverlapSetsShared(1, 0, candidates, sets, candidates, anchors));
  EXPECT_FALSE(calc.AreOverlapSetsShared(5, 0, candidates, sets, candidates, anchors));
}

TEST(ForecastOverlaps, StrictOverlapMatchLeavesTheMatchedSetsInTheList) {
  Options options;
  auto tz = TokenTestSupport::MakeTokenizer({});
  F calc(tz.get(), options);
  // Set 2 stands over the rows of anchor set 1 on page 2; it is not set 1
  // itself, but a narrower sight of the same two columns.
  const std::vector<ColumnData> original{Aligned({{0, 100}}, {1}), Aligned({{0, 100}, {200, 300}}, {1, 3}),
                                         Aligned({{5, 90}, {210, 300}}, {1, 3})};
  const List anchors{At(2, 100, 200, 1)};
  const List candidates{At(2, 110, 190, 2)};
  std::vector<ColumnData> matched = original;
  ASSERT_TRUE(calc.MatchColSetsInList(14, matched, 2, 1, 2, false));
  ASSERT_NE(matched[2].Lefts, original[2].Lefts) << "the fixture's match must change the target";

  struct Case {
    const char* what;
    bool strict;
    int page;
    bool answer;
    bool written;
  } cases[] = {
      {"lenient: only the same index counts", false, 2, false, false},
      {"strict on another page", true, 1, false, false},
      {"strict on the anchor's page", true, 2, true, true},
  };
  for (const Case& c : cases) {
    std::vector<ColumnData> sets = original;
    EXPECT_EQ(calc.IsColSetAmongOverlaps(1, 1, sets, candidates, anchors, c.strict, c.page), c.answer) << c.what;
    const std::vector<ColumnData>& expected = c.written ? matched : original;
    for (size_t i = 0; i < sets.size(); ++i) {
      EXPECT_EQ(sets[i].Lefts, expected[i].Lefts) << c.what << " set " << i;
      EXPECT_EQ(sets[i].Rights, expected[i].Rights) << c.what << " set " << i;
      EXPECT_EQ(sets[i].Aligns, expected[i].Aligns) << c.what << " set " << i;
    }
  }
}

TEST(ForecastOverlaps, SameTableTwiceOnAPageKeepsOneSet) {
  Options options;
  auto tz = TokenTestSupport::MakeTokenizer({});
  F calc(tz.get(), options);
  const std::vector<std::pair<int, int>> five{{0, 100}, {200, 300}, {400, 500}, {600, 700}, {800, 900}};
  const std::vector<int> left(5, 1);
  auto setsOf = [&](std::vector<int> kinds) {
    std::vector<ColumnData> sets;
    for (int k : kinds) {
      sets.push_back(k == 0 ? Aligned(five, left) : Aligned({{0, 400}, {500, 900}}, {1, 1}));
      sets.back().LineCount = 3 + static_cast<int>(sets.size());
    }
    return sets;
  };
  auto colSetsOf = [](const List& l) {
    std::vector<int> v;
    for (const TableSegment& t : l)
      v.push_back(t.ColSet);
    return v;
  };
  {
    // Sets 0 and 2 hold the same table, with another block between.
    std::vector<ColumnData> sets = setsOf({0, 1, 0});
    List segs{At(1, 0, 50, 0), At(1, 60, 100, 1), At(1, 110, 200, 2)};
    std::vector<ColumnData> refs(1);
    refs[0].LinkedSet = 2;
    calc.MergeSamePageColSets(segs, sets, refs, 2);
    EXPECT_EQ(sets.size(), 2u);
    EXPECT_EQ(refs[0].LinkedSet, 0) << "a link to the merged set follows it";
    EXPECT_EQ(colSetsOf(segs), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(sets[0].LineCount, 4 + 6);
    EXPECT_EQ(F::CheckLists(sets, segs), "");
  }
  {
    // The upper segment has the higher set: the lower index survives with
    // the upper set's columns and both line counts.
    std::vector<ColumnData> sets = setsOf({0, 1, 0});
    sets[2].Rights[4] = 910;
    List segs{At(1, 0, 50, 2), At(1, 60, 100, 1), At(1, 110, 200, 0)};
    std::vector<ColumnData> refs;
    calc.MergeSamePageColSets(segs, sets, refs, 2);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(colSetsOf(segs), (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(sets[0].LineCount, 4 + 6);
    EXPECT_EQ(sets[0].Rights[4], 910);
  }
  {
    // Five copies of one table on a page: the scan starts again after each
    // merge until every copy is in one set.
    std::vector<ColumnData> sets = setsOf({0, 0, 0, 0, 0});
    List segs{At(1, 0, 50, 0), At(1, 60, 100, 1), At(1, 110, 150, 2), At(1, 160, 200, 3), At(1, 210, 250, 4)};
    std::vector<ColumnData> refs;
    calc.MergeSamePageColSets(segs, sets, refs, 2);
    EXPECT_EQ(sets.size(), 1u);
    EXPECT_EQ(colSetsOf(segs), (std::vector<int>(5, 0)));
    EXPECT_EQ(F::CheckLists(sets, segs), "");
  }
  struct Case {
    const char* what;
    List segs;
    int zone2;
    bool band;
  };
  const std::vector<Case> cases{
      {"next to each other", {At(1, 0, 50, 0), At(1, 60, 100, 2), At(1, 300, 400, 1)}, 0, false},
      {"on different pages", {At(1, 0, 50, 0), At(1, 60, 100, 1), At(2, 110, 200, 2)}, 0, false},
      {"in different zones", {At(1, 0, 50, 0), At(1, 60, 100, 1), At(1, 110, 200, 2)}, 1, false},
      {"one in a band", {At(1, 0, 50, 0), At(1, 60, 100, 1), At(1, 110, 200, 2)}, 0, true},
      {"only two segments", {At(1, 0, 50, 0), At(1, 110, 200, 2)}, 0, false},
  };
  for (const Case& c : cases) {
    std::vector<ColumnData> sets = setsOf({0, 1, 0});
    sets[2].Zone = c.zone2;
    List segs = c.segs;
    calc.Bands.clear();
    if (c.band)
      calc.Bands = {At(1, 190, 210, 0)};
    std::vector<ColumnData> refs;
    calc.MergeSamePageColSets(segs, sets, refs, 2);
    EXPECT_EQ(sets.size(), 3u) << c.what;
  }
  calc.Bands.clear();
}

} // namespace OverlapsTest
} // namespace WRT
} // namespace Brevanteclor
