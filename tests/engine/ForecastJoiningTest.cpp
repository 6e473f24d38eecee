// Joining the segments of one table: neighbours of a page by their gap and
// sets, a header band repeated over its body, a footer band under it, a
// segment below a loose totals row, a set split before it aligns.
#include "tests/engine/ForecastSetFixtures.h"

namespace Brevanteclor {
namespace WRT {
namespace JoiningTest {

using namespace ForecastSetFixtures;

// Three lines from top + 12, 12 pt apart, first line `gap` points below the
// segment above (which ends at 136).
TableSegment Below(int gap, int set) {
  TableSegment t = Group(1, 136, 3, set);
  t.FirstLineY = 136 + gap;
  t.Bottom = t.FirstLineY + 24;
  return t;
}

TEST(ForecastJoining, SegmentsOfOneSetJoinAndGuardedOnesOnlyLineByLine) {
  struct Case {
    const char* what;
    int top, set;
    bool guard;
    size_t left;
  };
  const std::vector<Case> cases{
      {"one set", 136, 0, false, 1u},
      {"guarded, on the next line", 137, 0, true, 1u},
      {"guarded, sharing a line", 136, 0, true, 2u},
      {"another set", 137, 1, false, 2u},
  };
  for (const Case& c : cases) {
    Calc k;
    TableSearchTarget target{9, 0, 0};
    k.calc.SearchTarget = &target;
    std::vector<ColumnData> sets{Counted(Cols(kFour), 3), Counted(Cols(kFour), 3)}, linked;
    TableSegment lower = Below(12, c.set);
    lower.Top = c.top;
    List segs{Group(1, 100, 3, 0), lower};
    k.calc.JoinNeighbourSegments(segs, sets, linked, 20, true, true, true, c.guard);
    ASSERT_EQ(segs.size(), c.left) << c.what;
    if (c.left == 1u) {
      EXPECT_EQ(segs[0].Bottom, lower.Bottom) << c.what;
      EXPECT_EQ(segs[0].LineCount, 6) << c.what;
    }
    EXPECT_EQ(sets.size(), 2u) << c.what << ": same-set joins merge no sets";
  }
}

TEST(ForecastJoining, NeighboursJoinByTheirGapInTheTablesPitch) {
  // The pitch t is three line heights (30 pt): close below 33 pt, loose
  // below 60 pt.
  struct Case {
    int gap;
    bool loose, joined;
  };
  const std::vector<Case> cases{
      {32, false, true}, {33, false, false}, {33, true, true}, {59, true, true}, {60, true, false}};
  // Six columns: the loose test's mode asks for more than four.
  const Layout six{{50, 90}, {110, 150}, {170, 210}, {230, 270}, {290, 330}, {350, 400}};
  for (const Case& c : cases) {
    Calc k;
    std::vector<ColumnData> sets{Counted(Cols(six), 3), Counted(Cols(six), 3)};
    std::vector<ColumnData> linked{Cols(six)};
    linked[0].LinkedSet = 1;
    List segs{Group(1, 100, 3, 0), Below(c.gap, 1)};
    k.calc.JoinNeighbourSegments(segs, sets, linked, 20, c.loose, false, true, false);
    EXPECT_EQ(segs.size(), c.joined ? 1u : 2u) << c.gap << " " << c.loose;
    EXPECT_EQ(sets.size(), c.joined ? 1u : 2u) << c.gap << " " << c.loose;
    if (c.joined) {
      EXPECT_EQ(sets[0].LineCount, 6) << c.gap;
      EXPECT_EQ(segs[0].ColSet, 0) << c.gap;
      EXPECT_EQ(linked[0].LinkedSet, 0) << c.gap << ": the link follows the merge";
      EXPECT_EQ(F::CheckLists(sets, segs), "") << c.gap;
    }
  }
}

TEST(ForecastJoining, TextOverNumbersOrAnotherZoneNeverJoins) {
  for (int variant = 0; variant < 2; ++variant) {
    Calc k;
    std::vector<ColumnData> sets{Cols(kFour), variant == 0 ? NumberCols(kFour) : Cols(kFour, 1)}, linked;
    List segs{Group(1, 100, 3, 0), Below(12, 1)};
    k.calc.JoinNeighbourSegments(segs, sets, linked, 20, true, false, true, false);
    EXPECT_EQ(segs.size(), 2u) << variant;
    EXPECT_EQ(sets.size(), 2u) << variant;
  }
}

TEST(ForecastJoining, AHeaderBandOverItsBodyOnEveryPageMergesIntoIt) {
  const Layout two{{50, 200}, {250, 400}};
  for (bool everyPage : {true, false}) {
    Calc k;
    std::vector<ColumnData> sets{Counted(Cols(two, -1), 3), Counted(Cols(two), 30)}, linked;
    List segs;
    for (int page = 1; page <= 3; ++page) {
      if (everyPage || page != 2)
        segs.push_back(Group(page, 40, 1, 0));
      segs.push_back(Group(page, 60, 10, 1));
    }
    k.calc.JoinHeaderZoneSets(sets, segs, linked, 20);
    EXPECT_EQ(sets.size(), everyPage ? 1u : 2u) << everyPage;
    if (everyPage) {
      EXPECT_EQ(sets[0].LineCount, 33);
      for (const TableSegment& s : segs)
        EXPECT_EQ(s.ColSet, 0);
    }
  }
}

TEST(ForecastJoining, AFooterBandUnderTheTableMergesUnlessTheTableWouldGainColumns) {
  const Layout wider{{50, 120}, {150, 200}, {250, 300}, {350, 400}, {450, 500}};
  for (bool sameColumns : {true, false}) {
    Calc k;
    std::vector<ColumnData> sets{Counted(Cols(kFour), 30), Counted(Cols(sameColumns ? kFour : wider, 1), 1)}, linked;
    const List segs0{Group(1, 100, 10, 0), Group(2, 100, 10, 0), Group(2, 230, 1, 1), Group(3, 100, 10, 0)};
    List segs = segs0;
    k.calc.JoinFooterZoneSets(sets, segs, linked);
    EXPECT_EQ(sets.size(), sameColumns ? 1u : 2u) << sameColumns;
    EXPECT_EQ(segs[2].ColSet, sameColumns ? 0 : 1) << sameColumns;
  }
}

TEST(ForecastJoining, ASegmentBelowALooseTotalsRowTakesTheTablesSet) {
  for (bool totals : {true, false}) {
    Calc k;
    // A number table, a totals line whose amounts line up with nothing, and
    // a segment right below it whose amounts end at the table's columns.
    std::vector<ColumnData> sets{Counted(NumberCols(kFour), 10), Counted(NumberCols(kFour), 2)};
    if (totals)
      k.calc.LooseTotalsSegments = {Band(1, 220, 232, -1)};
    List segs{Group(1, 100, 10, 0), Group(1, 220, 2, 1)};
    EXPECT_EQ(k.calc.JoinAcrossTotalsRows(segs, sets, {}, {}), totals) << totals;
    EXPECT_EQ(segs[1].ColSet, totals ? 0 : 1) << totals;
  }
}

TEST(ForecastJoining, NoSplitEvidenceLeavesBothSetsAlone) {
  Calc k;
  const std::vector<ColumnData> sets{Cols({{50, 300}}), Cols({{50, 120}, {150, 300}})};
  ColumnData X = sets[0], Y = sets[1];
  int status = 1;
  EXPECT_FALSE(k.calc.SplitAtNeighbourColumn(0, 1, status, true, X, Y, sets, {Group(1, 100, 3, 0)}));
  EXPECT_EQ(X.Rights, sets[0].Rights);
  EXPECT_EQ(Y.Lefts, sets[1].Lefts);
}

TEST(ForecastJoining, AMergeOfAdjacentSetsRenumbersTwinsAndLinks) {
  Calc k;
  // Sets 0 and 1 are one table cut in two; set 2 is the twin of set 1 and
  // set 3 the twin of set 2, and the linked list points at sets 1 and 3.
  std::vector<ColumnData> sets{Counted(Cols(kFour), 3), Counted(Cols(kFour), 3), Counted(Cols(kFour), 1),
                               Counted(Cols(kFour), 1)};
  sets[2].TwinSet = 1;
  sets[3].TwinSet = 2;
  std::vector<ColumnData> linked(2);
  linked[0].LinkedSet = 1;
  linked[1].LinkedSet = 3;
  TableSegment lower = Group(1, 136, 3, 1);
  lower.FirstLineY = 148;
  lower.Bottom = 148 + 24;
  List segs{Group(1, 100, 3, 0), lower};
  EXPECT_EQ(k.calc.MergeAdjacentSegmentSets(sets, segs, {}, {}, linked, {}, 2, {}), 0);
  ASSERT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets[0].LineCount, 6);
  EXPECT_EQ(sets[1].TwinSet, 0) << "the twin of the merged set is the kept set's";
  EXPECT_EQ(sets[2].TwinSet, 1) << "twins above the merged set move down";
  EXPECT_EQ(linked[0].LinkedSet, 0);
  EXPECT_EQ(linked[1].LinkedSet, 2);
  ASSERT_EQ(segs.size(), 1u);
  EXPECT_EQ(segs[0].ColSet, 0);
}

TEST(ForecastJoining, AdjacentSegmentsOfOneTableTakeOneSet) {
  struct Case {
    const char* what;
    Layout upper, lower;
    int lowerPage, gap, lowerLines;
    bool merged;
  };
  const Layout two{{50, 200}, {250, 400}};
  const std::vector<Case> cases{
      {"right below", kFour, kFour, 1, 12, 3, true},
      {"a gap of exactly three line heights", kFour, kFour, 1, 30, 2, true},
      {"a wider gap needs the other segmentation", kFour, kFour, 1, 31, 2, false},
      {"on the next page", kFour, kFour, 2, 12, 3, false},
      {"two columns each", two, two, 1, 12, 3, false},
      {"a label in the first column above", {{50, 100}}, kFour, 1, 12, 3, true},
      {"a totals line below in two of the columns", kFour, {{50, 120}, {350, 400}}, 1, 12, 1, true},
      // A line of prose or a note is no row of the table under or over it.
      {"a line across the columns above", {{50, 400}}, kFour, 1, 12, 3, false},
      {"a line across two columns below", kFour, {{50, 180}}, 1, 12, 1, false},
      // Merged, either table would have two of its columns joined.
      {"a lower column across the upper gap", kFour, kOther, 1, 12, 3, false},
      {"an upper column across the lower gap", kOther, kFour, 1, 12, 3, false},
  };
  for (const Case& c : cases) {
    Calc k;
    std::vector<ColumnData> sets{Counted(Cols(c.upper), 3), Counted(Cols(c.lower), c.lowerLines)}, linked;
    TableSegment lower = Group(c.lowerPage, 136, c.lowerLines, 1);
    lower.FirstLineY = 136 + c.gap;
    lower.Bottom = lower.FirstLineY + 12 * (c.lowerLines - 1);
    List segs{Group(1, 100, 3, 0), lower};
    EXPECT_EQ(k.calc.MergeAdjacentSegmentSets(sets, segs, {}, {}, linked, {}, 2, {}), 0) << c.what;
    EXPECT_EQ(sets.size(), c.merged ? 1u : 2u) << c.what;
    if (c.merged) {
      ASSERT_EQ(segs.size(), 1u) << c.what << ": the segments of one set are joined";
      EXPECT_EQ(segs[0].LineCount, 3 + c.lowerLines) << c.what;
      EXPECT_EQ(sets[0].LineCount, 3 + c.lowerLines) << c.what;
    } else {
      EXPECT_EQ(segs.size(), 2u) << c.what;
    }
  }
}

} // namespace JoiningTest
} // namespace WRT
} // namespace Brevanteclor
