// The tidying that short segments decide: lines after a paragraph gap
// above a table join it; columns parted by a tiny gap are joined when the
// short linked segments show them as one; candidate records pick the set
// that continues a table.
#include "tests/engine/ForecastSetFixtures.h"

namespace Brevanteclor {
namespace WRT {
namespace ShortSegmentsTest {

using namespace ForecastSetFixtures;

// The table below (set 0) and the short lines above it (set 1).
const Layout kTable{{50, 120}, {150, 200}, {250, 300}};

TEST(ForecastShortSegments, LinesAfterAParagraphGapJoinTheTableBelow) {
  struct Case {
    const char* what;
    int shortLines;     // lines of the short segment above the table
    int shortFirstLine; // its first line (the paragraph ends at 100)
    Layout shortColumns;
    bool oneSegmentAbove; // paragraph and short lines are one segment of L
    bool twins;
    bool changed;
  };
  const std::vector<Case> cases{
      {"two lines inside the columns", 2, 130, {{60, 110}, {160, 190}}, false, false, true},
      {"three lines", 3, 130, {{60, 110}}, false, false, true},
      {"four lines are too many", 4, 130, {{60, 110}}, false, false, false},
      {"no paragraph gap", 2, 112, {{60, 110}, {160, 190}}, false, false, false},
      {"a column outside the table", 2, 130, {{60, 110}, {210, 240}}, false, false, false},
      {"split off a longer segment", 2, 130, {{60, 110}, {160, 190}}, true, false, true},
      {"twins are parted", 2, 130, {{60, 110}, {160, 190}}, false, true, true},
  };
  for (const Case& c : cases) {
    Calc k;
    const int shortBottom = c.shortFirstLine + 12 * (c.shortLines - 1);
    // The calculator's own segments: the paragraph, then the short lines.
    TableSegment paragraph = Group(1, 40, 5, 1);
    TableSegment lines{100, shortBottom, c.shortLines, c.shortFirstLine, 1, 1};
    k.calc.Segments = {paragraph, lines};
    ColumnData shortSet = Cols(c.shortColumns);
    shortSet.TextWidth = 3000;
    k.calc.ColSets = {Cols(kTable), shortSet};
    std::vector<ColumnData> S{Cols(kTable), shortSet};
    if (c.twins) {
      S[0].TwinSet = 1;
      S[1].TwinSet = 0;
    }
    const TableSegment table{shortBottom, shortBottom + 12 * 10, 10, shortBottom + 12, 0, 1};
    List L = c.oneSegmentAbove ? List{{40, shortBottom, 5 + c.shortLines, 52, 1, 1}, table} : List{lines, table};
    EXPECT_EQ(k.calc.AbsorbShortSegmentsAbove(L, S), c.changed) << c.what;
    if (!c.changed) {
      EXPECT_EQ(L[0].ColSet, 1) << c.what;
      continue;
    }
    if (c.oneSegmentAbove) {
      EXPECT_EQ(L[0].Bottom, 99) << c.what << ": the paragraph keeps its own lines";
      EXPECT_EQ(L[0].LineCount, 5) << c.what;
      EXPECT_EQ(L[1].Top, 100) << c.what;
      EXPECT_EQ(L[1].LineCount, 10 + c.shortLines) << c.what;
      EXPECT_EQ(L[0].ColSet, 1) << c.what;
    } else {
      EXPECT_EQ(L[0].ColSet, 0) << c.what << ": the short lines take the table's set";
      EXPECT_EQ(L[0].Bottom, shortBottom) << c.what;
    }
    EXPECT_EQ(S[0].TwinSet, -1) << c.what;
    EXPECT_EQ(S[1].TwinSet, -1) << c.what;
  }
}

TEST(ForecastShortSegments, AOneColumnLineAsWideAsTheTextIsNoTableLine) {
  Calc k;
  TableSegment lines{100, 130, 1, 130, 1, 1};
  k.calc.Segments = {Group(1, 40, 5, 1), lines};
  ColumnData wide = Cols({{60, 110}});
  wide.TextWidth = 500; // the column is wider than 0.9 of it
  k.calc.ColSets = {Cols(kTable), wide};
  std::vector<ColumnData> S = k.calc.ColSets;
  List L{lines, {130, 250, 10, 142, 0, 1}};
  EXPECT_FALSE(k.calc.AbsorbShortSegmentsAbove(L, S));
  EXPECT_EQ(L[0].ColSet, 1);
}

// A set of three columns whose first two only a tenth of a point parts
// (cores from the left edge + 0.5 pt to the right edge).
const Layout kSplit{{50, 120}, {121, 200}, {250, 300}};

struct Collected {
  int lines;
  Layout columns;
  int linked = 0;
};

// Runs the join over one 10-line segment of set 0 with the given short
// segments on its page (their sets linked to set 0 unless told).
ColumnData JoinRun(const std::vector<Collected>& entries, int twin = -1, int tableLines = 10,
                   const Layout& table = kSplit) {
  Calc k;
  std::vector<ColumnData> S2;
  int top = 300;
  for (const Collected& e : entries) {
    ColumnData q = NumberCols(e.columns);
    q.LinkedSet = e.linked;
    S2.push_back(q);
    k.calc.CollectedSegments.push_back(Group(1, top, e.lines, static_cast<int>(S2.size()) - 1));
    top += 12 * e.lines + 20;
  }
  std::vector<ColumnData> S{NumberCols(table)};
  S[0].TwinSet = twin;
  k.calc.JoinColumnsByShortSegments(S, {Group(1, 100, tableLines, 0)}, S2);
  return S[0];
}

TEST(ForecastShortSegments, ColumnsThatShortSegmentsShowAsOneAreJoined) {
  const Collected inFirst{1, {{60, 110}}};
  const Collected inSecondAndThird{1, {{130, 190}, {260, 290}}};
  struct Case {
    const char* what;
    ColumnData joined;
    size_t columns;
  };
  const std::vector<Case> cases{
      {"the next row goes on in the second column", JoinRun({inFirst, inSecondAndThird}), 2u},
      {"a row with text in both columns vetoes", JoinRun({inFirst, inSecondAndThird, {2, {{60, 110}, {130, 190}}}}),
       3u},
      {"a twin set is left alone", JoinRun({inFirst, inSecondAndThird}, 1), 3u},
      {"nine lines are too few", JoinRun({inFirst, inSecondAndThird}, -1, 9), 3u},
      {"two columns are too few", JoinRun({inFirst, inSecondAndThird}, -1, 10, {{50, 120}, {121, 200}}), 2u},
      {"unlinked short segments show nothing", JoinRun({{1, {{60, 110}}, 3}, {1, {{130, 190}, {260, 290}}, 3}}), 3u},
      {"a wide gap is a real one", JoinRun({inFirst, inSecondAndThird}, -1, 10, {{50, 120}, {130, 200}, {250, 300}}),
       3u},
      {"the line after the first column holds it again", JoinRun({{1, {{130, 190}}}, {1, {{60, 110}, {260, 290}}}}),
       2u},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.joined.Count(), c.columns) << c.what;
    EXPECT_TRUE(c.joined.IsConsistent()) << c.what;
    if (c.joined.Count() == 2u && c.columns == 2u && c.joined.Rights[0] == 2000) {
      EXPECT_EQ(c.joined.Lefts[0], 500) << c.what;
      EXPECT_EQ(c.joined.Lefts[1], 2500) << c.what;
    }
  }
  EXPECT_EQ(JoinRun({inFirst, inSecondAndThird}).Rights[0], 2000) << "the first two columns became one";
  EXPECT_EQ(JoinRun({{1, {{130, 190}}}, {1, {{60, 110}, {260, 290}}}}).Rights[0], 2000) << "joined from the left";
}

// Segment lists for the candidate pick: set 0 is the table's.
struct Pick {
  int p = -1, q = 0, o = 0, w = -1, r = 0;
  std::vector<TableSegment> A;
};

TEST(ForecastShortSegments, CandidatesInsideATableAreConsumed) {
  const std::vector<ColumnData> S{Cols(kTable), Cols(kOther), Cols(kTable)};
  struct Case {
    const char* what;
    List B;
    List A; // candidate records (ColSet: their set)
    int p, w, r;
    size_t left; // candidates kept
  };
  const TableSegment oneLine = Group(1, 100, 1, 2);  // line at 112
  const TableSegment twoLines = Group(1, 100, 2, 2); // lines at 112, 124
  const TableSegment below = Group(1, 124, 3, 0);    // right below the first
  const TableSegment belowTwo = Group(1, 136, 3, 0); // right below two lines
  const TableSegment linkLine = Group(1, 124, 1, 1); // one line at 136
  const TableSegment afterLink = Group(1, 148, 3, 0);
  const std::vector<Case> cases{
      {"inside three lines: only removed", {Group(1, 100, 3, 0)}, {Band(1, 100, 112, 0)}, -1, -1, 0, 0u},
      {"outside every segment: kept", {Group(1, 100, 3, 0)}, {Band(1, 200, 210, 0)}, -1, -1, 0, 1u},
      {"another set's candidate: kept", {oneLine, below}, {Band(1, 100, 112, 1)}, -1, -1, 0, 1u},
      {"one line over a table without candidates", {oneLine, below}, {Band(1, 100, 112, 0)}, 0, 2, 0, 0u},
      {"two lines ending at the candidate", {twoLines, belowTwo}, {Band(1, 100, 124, 0)}, 0, 2, 0, 0u},
      {"two lines ending below it: removed", {twoLines, belowTwo}, {Band(1, 100, 112, 0)}, -1, -1, 0, 0u},
      {"a candidate on a linking line",
       {oneLine, linkLine, afterLink},
       {Band(1, 100, 112, 0), Band(1, 124, 136, 1)},
       1,
       1,
       1,
       1u},
      {"a candidate on a table below: removed",
       {oneLine, below},
       {Band(1, 100, 112, 0), Band(1, 124, 136, 1)},
       -1,
       -1,
       0,
       1u},
  };
  for (const Case& c : cases) {
    Calc k;
    Pick pick;
    pick.A = c.A;
    k.calc.PickSetFromCandidates(pick.p, pick.q, pick.o, pick.w, pick.r, pick.A, {}, S, c.B);
    EXPECT_EQ(pick.p, c.p) << c.what;
    EXPECT_EQ(pick.w, c.w) << c.what;
    EXPECT_EQ(pick.r, c.r) << c.what;
    EXPECT_EQ(pick.q, c.p >= 0 ? 1 : 0) << c.what;
    EXPECT_EQ(pick.o, c.p >= 0 ? 2 : 0) << c.what;
    EXPECT_EQ(pick.A.size(), c.left) << c.what;
  }
}

TEST(ForecastShortSegments, ALoneLineContinuesByABandOverARecord) {
  const std::vector<ColumnData> S{Cols(kTable), Cols(kOther)};
  const List B{Group(1, 100, 1, 1), Group(1, 300, 3, 0)}; // the next segment is far
  for (bool recorded : {true, false}) {
    Calc k;
    k.calc.Bands = {Band(1, 120, 140, 0)}; // starts 8 pt under the candidate
    const List C = recorded ? List{Band(1, 130, 150, 0)} : List{Band(1, 200, 210, 0)};
    Pick pick;
    pick.A = {Band(1, 100, 112, 0)};
    k.calc.PickSetFromCandidates(pick.p, pick.q, pick.o, pick.w, pick.r, pick.A, C, S, B);
    EXPECT_EQ(pick.p, recorded ? 0 : -1) << recorded;
    EXPECT_EQ(pick.w, recorded ? 1 : -1) << recorded;
    EXPECT_EQ(pick.q, recorded ? 1 : 0) << recorded;
    EXPECT_EQ(pick.A.empty(), recorded) << "the candidate goes only with the band's record: " << recorded;
  }
}

TEST(ForecastShortSegments, TheMainPasssColumnGapReviewJoinsColumnsTheShortSegmentsShowAsOne) {
  // Without rows of its own in TablesByBottom the review has no gaps to
  // fit; the join that the short segments show still happens.
  for (bool linked : {true, false}) {
    Calc k;
    std::vector<ColumnData> S2{NumberCols({{60, 110}}), NumberCols({{130, 190}, {260, 290}})};
    for (ColumnData& q : S2)
      q.LinkedSet = linked ? 0 : 1;
    k.calc.CollectedSegments = {Group(1, 300, 1, 0), Group(1, 332, 1, 1)};
    std::vector<ColumnData> S{NumberCols(kSplit)};
    List tables{Group(1, 100, 10, 0)};
    k.calc.ReviewColumnGaps(S, tables, S2, {});
    EXPECT_EQ(S[0].Count(), linked ? 2u : 3u) << linked;
  }
}

TEST(ForecastShortSegments, TheMainPasssForecastSeedFollowsTheCandidatesChain) {
  // A forecast range on a lone line whose next line carries another
  // structure's range seeds from that next line; a range inside a longer
  // group seeds that group directly.
  const std::vector<ColumnData> S{Cols(kTable), Cols(kOther), Cols(kTable)};
  struct Case {
    const char* what;
    List groups;
    List forecast;
    int group, set, structure;
    size_t left;
  };
  const std::vector<Case> cases{
      {"a lone line linked below",
       {Group(1, 100, 1, 2), Group(1, 124, 1, 1), Group(1, 148, 3, 0)},
       {Band(1, 100, 112, 0), Band(1, 124, 136, 1)},
       1,
       1,
       1,
       1u},
      {"inside three lines", {Group(1, 100, 3, 0)}, {Band(1, 100, 112, 0)}, 0, 0, 0, 0u},
  };
  for (const Case& c : cases) {
    Calc k;
    Pick pick;
    pick.A = c.forecast;
    k.calc.PickForecastSeed(pick.p, pick.q, pick.o, pick.w, pick.r, pick.A, {}, S, c.groups);
    EXPECT_EQ(pick.p, c.group) << c.what;
    EXPECT_EQ(pick.w, c.set) << c.what;
    EXPECT_EQ(pick.r, c.structure) << c.what;
    EXPECT_EQ(pick.q, 1) << c.what;
    EXPECT_EQ(pick.o, 2) << c.what;
    EXPECT_EQ(pick.A.size(), c.left) << c.what;
  }
}

} // namespace ShortSegmentsTest
} // namespace WRT
} // namespace Brevanteclor
