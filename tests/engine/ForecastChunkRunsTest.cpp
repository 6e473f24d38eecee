// The bookkeeping of whole-range chunks: header band runs, table runs over
// page breaks, set tags, raised tops, the target filter and the column
// rows a page's final tables give.
#include "engine/FullForecast.h"
#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

namespace Brevanteclor {
namespace WRT {
namespace ChunkRunsTest {

typedef FullForecast::BandRun BR;

ColumnData Cols(const std::vector<std::pair<int, int>>& columns, int lineHeight = 100) {
  ColumnData s;
  for (const auto& c : columns) {
    s.Lefts.push_back(c.first);
    s.Rights.push_back(c.second);
    s.Aligns.push_back(1);
    s.Flags.push_back(0);
    s.Lows.push_back(c.first);
    s.Highs.push_back(c.first);
  }
  s.LineHeight = lineHeight;
  return s;
}

// A table of `lines` lines from firstLine (points) down to bottom.
TableSegment Seg(int page, int firstLine, int bottom, int set, int lines = 4) {
  TableSegment t;
  t.PageNo = page;
  t.Top = firstLine - 10;
  t.FirstLineY = firstLine;
  t.Bottom = bottom;
  t.ColSet = set;
  t.LineCount = lines;
  return t;
}

std::string Runs(const std::vector<BR>& runs) {
  std::string out;
  for (const BR& r : runs)
    out += "[" + std::to_string(r.first) + "-" + std::to_string(r.last) + ":" + std::to_string(r.depth) + "]";
  return out;
}

std::string Runs(const std::vector<FullForecast::TableRun>& runs) {
  std::string out;
  for (const FullForecast::TableRun& r : runs)
    out += "[" + std::to_string(r.first) + "-" + std::to_string(r.last) + "]";
  return out;
}

TEST(ForecastChunkRuns, BandRunsStayInPageOrderWithoutOverlaps) {
  struct Case {
    const char* what;
    std::vector<BR> before;
    BR run;
    const char* after;
  } cases[] = {
      {"first run", {}, {0, 4, 40}, "[0-4:40]"},
      {"after the last", {{0, 4, 40}}, {5, 9, 60}, "[0-4:40][5-9:60]"},
      {"cuts the last back", {{0, 9, 40}}, {3, 12, 60}, "[0-2:40][3-12:60]"},
      {"same end: the earlier start and the deeper depth", {{3, 9, 40}}, {1, 9, 30}, "[1-9:40]"},
      {"starts no later, ends after", {{3, 9, 40}}, {3, 12, 50}, "[3-9:40][3-12:50]"},
      {"ends before: goes in front, the last starts after it", {{3, 9, 40}}, {2, 5, 50}, "[2-5:50][6-9:40]"},
      {"ends before the last starts", {{6, 9, 40}}, {2, 4, 50}, "[2-4:50][6-9:40]"},
  };
  for (const Case& c : cases) {
    std::vector<BR> runs = c.before;
    FullForecast::PlaceBandRun(runs, c.run);
    EXPECT_EQ(Runs(runs), c.after) << c.what;
  }
}

TEST(ForecastChunkRuns, BandsOfOneGroupInTwoZonesMoveTheBandLimits) {
  // A page 800 points high, header depth 60, footer top 740; the run
  // [0-4:60] holds page 2. Bands are (top, bottom) pairs of group 0.
  struct Case {
    const char* what;
    std::vector<std::pair<int, int>> bands;
    int headerDepth;
    int footerTop;
    const char* runs;
  } cases[] = {
      {"header band only", {{40, 50}, {42, 52}}, 60, 740, "[0-4:60]"},
      {"header band and body: the header ends above the shallowest", {{40, 50}, {30, 55}, {70, 80}}, 39, 740,
       "[0-4:39]"},
      {"a bottom on the header depth is header band", {{50, 60}, {70, 80}}, 49, 740, "[0-4:49]"},
      {"a bottom on the footer top is body", {{40, 50}, {730, 740}}, 39, 740, "[0-4:39]"},
      {"a bottom on the footer top moves nothing", {{700, 710}, {730, 740}}, 60, 740, "[0-4:60]"},
      {"a bottom in the footer band moves its top below it", {{700, 710}, {735, 745}, {736, 750}}, 60, 751,
       "[0-4:60]"},
      {"footer bands alone move nothing", {{745, 755}}, 60, 740, "[0-4:60]"},
  };
  for (const Case& c : cases) {
    std::vector<TableSegment> bands;
    for (const auto& b : c.bands) {
      TableSegment t;
      t.PageNo = 1;
      t.Top = b.first;
      t.FirstLineY = b.first;
      t.Bottom = b.second;
      t.ColSet = 0;
      bands.push_back(t);
    }
    std::vector<BR> runs = {{0, 4, 60}};
    int headerDepth = 60, footerTop = 740;
    FullForecast::SettleBandClash(bands, 1, 2, headerDepth, footerTop, runs);
    EXPECT_EQ(headerDepth, c.headerDepth) << c.what;
    EXPECT_EQ(footerTop, c.footerTop) << c.what;
    EXPECT_EQ(Runs(runs), c.runs) << c.what;
  }
}

TEST(ForecastChunkRuns, TablesGoingOnOverPageBreaksFormRuns) {
  const std::vector<int> heights(6, 800);
  {
    // Page 3's table goes on at the top of page 4 under the same set:
    // pages 3 and 4 are one run, the others stand alone; every page of the
    // chunk is in exactly one run.
    std::vector<ColumnData> sets{Cols({{0, 500}, {600, 900}}), Cols({{0, 300}, {400, 900}, {1000, 1200}})};
    std::vector<TableSegment> segs{Seg(1, 100, 300, 1), Seg(3, 400, 780, 0, 30), Seg(4, 40, 500, 0, 25),
                                   Seg(6, 100, 200, 1)};
    std::vector<FullForecast::TableRun> runs;
    std::vector<TableSegment> runTables;
    FullForecast::GroupTableRuns(segs, sets, 1, 6, heights, runs, runTables);
    EXPECT_EQ(Runs(runs), "[1-1][2-2][3-4][5-5][6-6]");
    // The run reaches down to the continuation's bottom, and its table
    // record holds the first line of both parts.
    ASSERT_EQ(runs[2].bottom, 780);
    bool found = false;
    for (const TableSegment& t : runTables)
      if (t.PageNo == 3) {
        found = true;
        EXPECT_EQ(t.Bottom, 780);
        EXPECT_EQ(t.FirstLineY, 40);
        // Several pages: the top stands no higher than a line above the
        // first line, the smallest top of the continuation's first line.
        EXPECT_EQ(t.Top, 30);
      }
    EXPECT_TRUE(found);
  }
  {
    // A table going on over three pages.
    std::vector<ColumnData> sets{Cols({{0, 500}, {600, 900}})};
    std::vector<TableSegment> segs{Seg(1, 100, 780, 0), Seg(2, 40, 780, 0), Seg(3, 40, 300, 0)};
    std::vector<FullForecast::TableRun> runs;
    std::vector<TableSegment> runTables;
    FullForecast::GroupTableRuns(segs, sets, 1, 3, heights, runs, runTables);
    EXPECT_EQ(Runs(runs), "[1-3]");
  }
  {
    // Two tables on page 1: only the first goes on, so the run closes.
    std::vector<ColumnData> sets{Cols({{0, 500}, {600, 900}}), Cols({{0, 300}, {400, 900}, {1000, 1200}})};
    std::vector<TableSegment> segs{Seg(1, 100, 300, 0), Seg(1, 400, 780, 1), Seg(2, 40, 200, 0)};
    std::vector<FullForecast::TableRun> runs;
    std::vector<TableSegment> runTables;
    FullForecast::GroupTableRuns(segs, sets, 1, 2, heights, runs, runTables);
    EXPECT_EQ(Runs(runs), "[1-1][2-2]");
  }
  {
    // A different layout on the next page: no run.
    std::vector<ColumnData> sets{Cols({{0, 500}, {600, 900}}), Cols({{0, 300}, {400, 900}, {1000, 1200}})};
    std::vector<TableSegment> segs{Seg(1, 100, 780, 0), Seg(2, 40, 300, 1)};
    std::vector<FullForecast::TableRun> runs;
    std::vector<TableSegment> runTables;
    FullForecast::GroupTableRuns(segs, sets, 1, 2, heights, runs, runTables);
    EXPECT_EQ(Runs(runs), "[1-1][2-2]");
  }
  {
    // No tables at all, or an empty range.
    std::vector<ColumnData> sets;
    std::vector<FullForecast::TableRun> runs;
    std::vector<TableSegment> runTables;
    FullForecast::GroupTableRuns({}, sets, 4, 6, heights, runs, runTables);
    EXPECT_EQ(Runs(runs), "[4-4][5-5][6-6]");
    FullForecast::GroupTableRuns({}, sets, 4, 3, heights, runs, runTables);
    EXPECT_TRUE(runs.empty());
  }
}

TEST(ForecastChunkRuns, SetTagsCountOnOverChunks) {
  std::vector<ColumnData> sets(3);
  std::vector<TableSegment> segs{Seg(1, 10, 20, 0), Seg(2, 10, 20, 0), Seg(3, 10, 20, 0), Seg(3, 40, 50, 1),
                                 Seg(4, 10, 20, 2), Seg(4, 40, 50, 2)};
  int counter = 0;
  EXPECT_EQ(FullForecast::TagColumnSets(sets, segs, counter), (std::vector<int>{1, -1, 2}));
  EXPECT_EQ(FullForecast::TagColumnSets(sets, segs, counter), (std::vector<int>{3, -1, 4}));
}

TEST(ForecastChunkRuns, RaisedTopsFollowTheGapAbove) {
  // Line height 12 pt (120 grid units); the previous table ends at 100.
  struct Case {
    int gap;
    int top;
  } cases[] = {{36, 136 - 18}, {24, 124 - 18}, {20, 120 - 15}, {16, 116 - 12}, {13, 113 - 10}};
  for (const Case& c : cases) {
    std::vector<ColumnData> sets{Cols({{0, 500}}, 120)};
    std::vector<TableSegment> segs{Seg(1, 50, 100, 0), Seg(1, 100 + c.gap, 300, 0)};
    const int before = segs[1].Top;
    FullForecast::RaiseSegmentTops(segs, sets, 10);
    EXPECT_EQ(segs[1].Top, c.top) << c.gap;
    EXPECT_EQ(segs[0].Top, 40) << "the first table keeps its top";
    (void)before;
  }
  // A gap of 1.1 line heights leaves the top; another page does too.
  std::vector<ColumnData> sets{Cols({{0, 500}}, 120)};
  std::vector<TableSegment> segs{Seg(1, 50, 100, 0), Seg(1, 113, 300, 0), Seg(2, 200, 300, 0)};
  FullForecast::RaiseSegmentTops(segs, sets, 10);
  EXPECT_EQ(segs[1].Top, 103);
  EXPECT_EQ(segs[2].Top, 190);
}

TEST(ForecastChunkRuns, ASearchKeepsTheTablesAtItsTarget) {
  std::vector<ColumnData> sets{Cols({{0, 500}}, 120), Cols({{0, 300}, {400, 900}}, 120), Cols({{0, 100}}, 120)};
  sets[2].LinkedSet = 1;
  std::vector<TableSegment> segs{Seg(1, 100, 200, 0), Seg(2, 100, 200, 1), Seg(2, 300, 400, 2), Seg(3, 50, 200, 1)};
  TableSearchTarget target;
  target.PageNo = 2;
  target.Top = 90;
  target.Bottom = 250;
  FullForecast::KeepTargetTables(segs, sets, target, 10);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(sets[0].Count(), 2u);
  ASSERT_EQ(segs.size(), 2u);
  // Tops 1.1 line heights above the first lines, bottoms two points lower.
  EXPECT_EQ(segs[0].PageNo, 2);
  EXPECT_EQ(segs[0].Top, 100 - 13);
  EXPECT_EQ(segs[0].Bottom, 202);
  EXPECT_EQ(segs[1].PageNo, 3);
  EXPECT_EQ(segs[1].Top, 50 - 13);
  EXPECT_EQ(segs[0].ColSet, 0);
  EXPECT_EQ(segs[1].ColSet, 0);
  EXPECT_EQ(ForecastStructCalc::CheckLists(sets, segs), "");
}

TEST(ForecastChunkRuns, AlignedTablesOfTheSearchedAreaTakeOneSet) {
  // Two tables of the target page with the same columns but sets of their
  // own; the same pair again on the next page, outside the target.
  std::unique_ptr<Tokenizer> tz = TokenTestSupport::MakeTokenizer({TokenTestSupport::MakeText(u"a", 50, 10)});
  Options options;
  const auto cols = std::vector<std::pair<int, int>>{{0, 300}, {400, 900}};
  std::vector<ColumnData> sets{Cols(cols, 120), Cols(cols, 120), Cols(cols, 120), Cols(cols, 120)};
  std::vector<TableSegment> segs{Seg(2, 100, 150, 0), Seg(2, 170, 240, 1), Seg(3, 100, 150, 2), Seg(3, 170, 240, 3)};
  TableSearchTarget target;
  target.PageNo = 2;
  target.Top = 90;
  target.Bottom = 250;
  FullForecast::MergeAlignedTargetTables(*tz, options, target, sets, segs);
  EXPECT_EQ(sets.size(), 3u);
  ASSERT_EQ(segs.size(), 3u) << "the target's two tables are joined into one";
  EXPECT_EQ(segs[0].PageNo, 2);
  EXPECT_EQ(segs[0].Top, 90);
  EXPECT_EQ(segs[0].Bottom, 240);
  EXPECT_EQ(segs[0].LineCount, 8);
  // Outside the target the tables keep their sets.
  EXPECT_EQ(segs[1].PageNo, 3);
  EXPECT_EQ(segs[2].PageNo, 3);
  EXPECT_NE(segs[1].ColSet, segs[2].ColSet);
  EXPECT_EQ(ForecastStructCalc::CheckLists(sets, segs), "");
}

TEST(ForecastChunkRuns, PageColumnRowsFromFinalTables) {
  std::vector<ColumnData> sets{Cols({{100, 500}, {600, 900}}), Cols({{0, 300}})};
  std::vector<TableSegment> segs{Seg(1, 100, 200, 0), Seg(2, 100, 200, 0), Seg(2, 300, 400, 1), Seg(3, 50, 60, 1)};
  std::vector<ColumnRow> rows{ColumnRow()};
  // A page without tables has no rows.
  ForecastStructCalc::BuildPageColumnRows(5, rows, segs, sets, {7, -1}, {}, 0);
  EXPECT_TRUE(rows.empty());
  // Page by page: the segments' own extents, tags by set.
  ForecastStructCalc::BuildPageColumnRows(2, rows, segs, sets, {7, -1}, {}, 0);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Top, 90);
  EXPECT_EQ(rows[0].Bottom, 200);
  EXPECT_EQ(rows[0].Tag, 7u);
  EXPECT_EQ(rows[1].Tag, 0xFFFFFFFFu);
  EXPECT_EQ(rows[1].Bottom, 400);
  ASSERT_EQ(rows[0].Columns.size(), 2u);
  EXPECT_EQ(rows[0].Columns[1].x, 600);
  EXPECT_EQ(rows[0].Columns[1].width, 300);
  // A run: the run table holding the segment's bottom gives the extent,
  // and the last row reaches the run's deepest bottom.
  std::vector<TableSegment> runTables{Seg(1, 100, 250, 0), Seg(2, 80, 260, 0), Seg(2, 280, 420, 1)};
  runTables[1].Top = 20;
  ForecastStructCalc::BuildPageColumnRows(2, rows, segs, sets, {7, -1}, runTables, 700);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].Top, 20);
  EXPECT_EQ(rows[0].Bottom, 260);
  EXPECT_EQ(rows[1].Top, 270);
  EXPECT_EQ(rows[1].Bottom, 700);
}

} // namespace ChunkRunsTest
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace ChunkRunsTest {

TEST(ForecastChunkRuns, ADeeperBandRunGrowsOntoTheShallowerOnes) {
  {
    // Runs 0-4 (40) and 5-9 (60): the deeper one takes pages 4, 3, 2 while
    // the check finds its band there; the first never grows forward.
    std::vector<BR> runs{{0, 4, 40}, {5, 9, 60}};
    std::vector<int> depths{40, 40, 40, 40, 40, 60, 60, 60, 60, 60};
    std::vector<std::string> asked;
    FullForecast::GrowBandRuns(runs, depths, 0, 10, [&](int first, int last, int direction, int depth) {
      asked.push_back(std::to_string(first) + "-" + std::to_string(last) + (direction < 0 ? "<" : ">") +
                      std::to_string(depth));
      return direction < 0 && first - 1 >= 2 ? 1 : 0;
    });
    EXPECT_EQ(Runs(runs), "[0-1:40][2-9:60]");
    EXPECT_EQ(depths, (std::vector<int>{40, 40, 60, 60, 60, 60, 60, 60, 60, 60}));
    EXPECT_EQ(asked, (std::vector<std::string>{"5-9<60", "4-9<60", "3-9<60", "2-9<60"}));
  }
  {
    // Found down to y only: a one-page run of that depth, and growth goes
    // on from it.
    std::vector<BR> runs{{0, 4, 40}, {5, 9, 60}};
    std::vector<int> depths(10, 0);
    int calls = 0;
    FullForecast::GrowBandRuns(runs, depths, 0, 10, [&](int, int, int direction, int) {
      ++calls;
      return direction < 0 && calls == 1 ? 50 : 0;
    });
    EXPECT_EQ(Runs(runs), "[0-3:40][4-4:50][5-9:60]");
    EXPECT_EQ(depths[4], 50);
    EXPECT_EQ(calls, 2);  // the deep run backward, then the one-page run backward
  }
  {
    // Forward: a deeper first run takes the next run's pages; a run of one
    // page is used up.
    std::vector<BR> runs{{0, 4, 60}, {5, 5, 40}, {6, 9, 60}};
    std::vector<int> depths(10, 0);
    FullForecast::GrowBandRuns(runs, depths, 0, 10, [&](int, int, int direction, int) { return direction > 0 ? 1 : 0; });
    EXPECT_EQ(Runs(runs), "[0-5:60][6-9:60]");
    EXPECT_EQ(depths[5], 60);
  }
}

} // namespace ChunkRunsTest
} // namespace WRT
} // namespace Brevanteclor

#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/options/Options.h"

namespace Brevanteclor {
namespace WRT {
namespace ChunkRunsTest {

using namespace EngineTest;

TEST(ForecastChunkRuns, HeaderBandOnTheNeighbouringPage) {
  StartedEngine engine;
  Options options;
  FullForecast f(options);
  FullForecast::TokenizerList tokenizers;
  TestDocument doc;
  for (int no = 1; no <= 2; ++no) {
    std::shared_ptr<Tokenizer> tz(TokenTestSupport::MakeTokenizer({}).release());
    tz->Page = doc.AddPage();
    tokenizers.push_back(tz);
  }
  auto header = [](int shift) {
    ColumnData s = Cols({{100 + shift, 900 + shift}, {1500 + shift, 2300 + shift}, {3000 + shift, 3800 + shift}});
    s.Zone = -1;
    return s;
  };
  {
    // Page 2's two header tables stand a point lower on page 1: all of the
    // band is there, and page 1's sets become header sets.
    std::vector<ColumnData> sets{header(0), header(5)};
    sets[1].Zone = 0;
    std::vector<TableSegment> segs{Seg(1, 30, 40, 0, 1), Seg(1, 50, 60, 1, 1), Seg(1, 300, 500, 1, 9),
                                   Seg(2, 31, 41, 0, 1), Seg(2, 51, 61, 1, 1)};
    segs[4].ColSet = 0;
    EXPECT_EQ(f.CheckBandOnNeighbour(1, 1, -1, 70, tokenizers, sets, segs), 1);
    EXPECT_EQ(sets[segs[1].ColSet].Zone, -1);
    // The body table of page 1 that shared the set keeps a copy of its own.
    EXPECT_NE(segs[2].ColSet, segs[1].ColSet);
    EXPECT_EQ(sets[segs[2].ColSet].Zone, 0);
  }
  {
    // Page 1's second header table has another column count: the band is
    // found down to the first table's bottom only.
    std::vector<ColumnData> sets{header(0), header(0), Cols({{100, 3800}})};
    std::vector<TableSegment> segs{Seg(1, 30, 40, 0, 1), Seg(1, 50, 60, 2, 1), Seg(2, 31, 41, 0, 1),
                                   Seg(2, 51, 61, 1, 1)};
    EXPECT_EQ(f.CheckBandOnNeighbour(1, 1, -1, 70, tokenizers, sets, segs), 40);
    EXPECT_EQ(sets[2].Zone, 0);
    // No neighbour, or nothing of the band there.
    EXPECT_EQ(f.CheckBandOnNeighbour(1, 1, 1, 70, tokenizers, sets, segs), 0);
    EXPECT_EQ(f.CheckBandOnNeighbour(1, 1, -1, 20, tokenizers, sets, segs), 0);
  }
}

} // namespace ChunkRunsTest
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace ChunkRunsTest {

TEST(ForecastChunkRuns, AHeaderReachingOntoTheTablesFirstLineIsTrimmed) {
  // Pages 1-2 have a header 30 deep, pages 3-5 one of 60 whose lowest line
  // (y 60) is the table's first line, which page 1 prints in its body.
  auto make = [](std::vector<ColumnData>& sets, std::vector<TableSegment>& segs, std::vector<TableSegment>& bands) {
    sets = {Cols({{100, 900}, {1500, 2300}}), Cols({{100, 900}, {1500, 2300}, {3000, 3800}})};
    sets[0].Zone = -1;
    segs = {Seg(1, 60, 300, 1, 20)};
    for (int page = 3; page <= 5; ++page)
      segs.push_back(Seg(page, 60, 60, 0, 1));
    TableSegment band;
    band.Top = 59;
    band.Bottom = band.FirstLineY = 60;
    band.LineCount = 1;
    band.ColSet = 0;
    bands.clear();
    for (int page : {1, 3, 4, 5}) {
      band.PageNo = page;
      bands.push_back(band);
    }
  };
  Options options;
  FullForecast f(options);
  std::vector<ColumnData> sets;
  std::vector<TableSegment> segs, bands;
  make(sets, segs, bands);
  std::vector<BR> runs{{0, 1, 30}, {2, 4, 60}};
  std::vector<int> depths{30, 30, 60, 60, 60};
  EXPECT_TRUE(f.TrimHeaderBands({}, {}, segs, sets, bands, {4}, runs, 0, depths));
  // Cut back just above the line's table (its top 50): a body set now.
  EXPECT_EQ(Runs(runs), "[0-1:30][2-4:49]");
  EXPECT_EQ(depths, (std::vector<int>{30, 30, 49, 49, 49}));
  EXPECT_EQ(sets[0].Zone, 0);
  // A header table that starts higher and reaches the line keeps the band.
  make(sets, segs, bands);
  segs.insert(segs.begin() + 1, Seg(3, 20, 60, 0, 3));
  segs.erase(segs.begin() + 2);
  runs = {{0, 1, 30}, {2, 4, 60}};
  depths = {30, 30, 60, 60, 60};
  EXPECT_FALSE(f.TrimHeaderBands({}, {}, segs, sets, bands, {4}, runs, 0, depths));
  EXPECT_EQ(Runs(runs), "[0-1:30][2-4:60]");
  EXPECT_EQ(sets[0].Zone, -1);
  // One run only: nothing to compare with.
  make(sets, segs, bands);
  runs = {{0, 4, 60}};
  EXPECT_FALSE(f.TrimHeaderBands({}, {}, segs, sets, bands, {4}, runs, 0, depths));
  // A band on the top bound of a header table lies in it: pages 3-5 print
  // their header table from y 60 down to 70, so no header set starts on
  // the line and the band is cut back to nothing (w 0).
  make(sets, segs, bands);
  for (size_t k = 1; k < segs.size(); ++k)
    segs[k] = Seg(segs[k].PageNo, 70, 70, 0, 1);
  runs = {{0, 1, 30}, {2, 4, 60}};
  depths = {30, 30, 60, 60, 60};
  EXPECT_TRUE(f.TrimHeaderBands({}, {}, segs, sets, bands, {4}, runs, 0, depths));
  EXPECT_EQ(sets[0].Zone, 0);
  EXPECT_EQ(depths, (std::vector<int>{-1, -1, -1, -1, -1}));
  EXPECT_EQ(Runs(runs), "[0-4:-1]");
}

} // namespace ChunkRunsTest
} // namespace WRT
} // namespace Brevanteclor
