// Decisions of the sequential page runs that do not need a whole document.
#include "engine/forecast/FullForecastPageRunsDetail.h"

#include "tests/engine/writers/RegionTokens.h"

#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace PageRunsTest {

// A run that kept its single row is checked across its vertical lines while
// it is young, and at any length when the page gave its row more columns.
TEST(ForecastPageRuns, LongRunsAreCheckedAcrossLinesWhenTheirRowGainsColumns) {
  const struct {
    int pagesGrown;
    size_t before, now;
    bool checked;
  } cases[] = {
      {0, 3, 3, true},    {99, 3, 3, true},   {100, 3, 3, false}, {250, 4, 4, false},
      {100, 3, 4, true},  {250, 2, 7, true},  {150, 5, 3, false}, {99, 5, 3, true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c.checked, FullForecastPageRunsDetail::ChecksAcrossVertLines(c.pagesGrown, c.before, c.now))
        << c.pagesGrown << " pages, " << c.before << " -> " << c.now << " columns";
}

// A page's rows are matched column by column against the run's single row
// when the page holds one row, three rows of which the first two carry the
// flag, or two rows of which the first carries it; two rows whose first row
// carries no flag are matched only when the page's and the run's lines in the
// column sets they share both come to 2 or more.
TEST(ForecastPageRuns, WhichPageRowsAreMatchedAgainstTheRunsRow) {
  const struct {
    std::vector<uint8_t> flags;
    int pageLines, runLines;
    bool qualifies;
  } cases[] = {
      {{}, 5, 5, false},         {{0}, 0, 0, true},         {{1, 0}, 0, 0, true},      {{0, 0}, 0, 0, false},
      {{0, 0}, 2, 2, true},      {{0, 0}, 2, 1, false},     {{0, 0}, 1, 7, false},     {{0, 1}, 3, 4, true},
      {{1, 1, 0}, 0, 0, true},   {{1, 0, 0}, 9, 9, false},  {{0, 1, 1}, 9, 9, false},  {{1, 1, 1, 1}, 9, 9, false},
  };
  for (const auto& c : cases) {
    std::vector<ColumnRow> rows(c.flags.size());
    for (size_t i = 0; i < rows.size(); ++i)
      rows[i].Flag = c.flags[i];
    EXPECT_EQ(c.qualifies, FullForecastPageRunsDetail::RowsQualifyForMatching(rows, c.pageLines, c.runLines))
        << rows.size() << " rows, first flag " << (rows.empty() ? -1 : int(c.flags[0])) << ", lines " << c.pageLines
        << "/" << c.runLines;
  }
}

// A segment counts for the shared column sets when it reaches into the body
// between the bands, also when it starts in the head or ends in the foot.
TEST(ForecastPageRuns, SegmentsReachingIntoTheBodyCountForSharedColumnSets) {
  const struct {
    int top, bottom;
    bool reaches;
  } cases[] = {
      {100, 200, true}, {30, 200, true},  {30, 760, true},  {600, 760, true}, {20, 50, false},
      {20, 60, false},  {742, 760, false}, {741, 760, true}, {20, 61, true},  {60, 742, true},
  };
  for (const auto& c : cases) {
    TableSegment segment;
    segment.Top = c.top;
    segment.Bottom = c.bottom;
    EXPECT_EQ(c.reaches, FullForecastPageRunsDetail::ReachesIntoBody(segment, 60, 742))
        << c.top << " to " << c.bottom << " in the body 60 to 742";
  }
}

// A page takes part in the runs when its prepared tokens gave it a text
// area; text deselected afterwards (an earlier page's table-top raising
// deselects running text of the pages after it) does not take it out, while
// a page that never had text does not take part.
TEST(ForecastPageRuns, PagesTakePartByTheTextAreaTheirTokensGave) {
  using namespace RegionTokens;
  EXPECT_FALSE(FullForecastPageRunsDetail::HasTextArea(nullptr));
  const struct {
    bool withText, deselectAfterwards, takesPart;
  } cases[] = {{false, false, false}, {true, false, true}, {true, true, true}};
  for (const auto& c : cases) {
    Tokenizer tz{KOB::SimpleMatrix<UnrotatedSpace, Space>()};
    if (c.withText) {
      RegionList list({Line(u"Total", 40, 10, 80, 20), Line(u"12", 120, 10, 130, 20)});
      tz.sequentialTokens = list[0];
      for (auto& t : list.tokens)
        (void)t.release(); // the tokenizer owns its reading-order chain
    }
    tz.CalcTextExtent();
    if (c.deselectAfterwards)
      for (Token* t = tz.sequentialTokens; t; t = t->next)
        t->selected = false;
    EXPECT_EQ(c.takesPart, FullForecastPageRunsDetail::HasTextArea(&tz))
        << "text " << c.withText << ", deselected afterwards " << c.deselectAfterwards;
  }
}

// A page continues a run by its step-ahead tables when each of its tables (and
// of the pages after it) was seen before: a table of the same column set at or
// before the earlier pages' last table, or, when just one table follows that
// one, a table of a set with as many columns (two or more) that shares columns
// with it. Sets 0 and 1 have three columns, set 2 two, sets 3 and 4 one.
TEST(ForecastPageRuns, TablesSeenBeforeOnEarlierPages) {
  std::vector<ColumnData> sets(5);
  sets[0].Resize(3), sets[1].Resize(3), sets[2].Resize(2), sets[3].Resize(1), sets[4].Resize(1);
  const struct {
    const char* what;
    std::vector<std::pair<int, int>> segments; // page, set
    int page;
    bool shares, seen;
  } cases[] = {
      {"same set on the page before", {{1, 0}, {2, 0}}, 2, false, true},
      {"other set, no shared columns", {{1, 0}, {2, 1}}, 2, false, false},
      {"other set of as many columns sharing them", {{1, 0}, {2, 1}}, 2, true, true},
      {"sharing counts only right after the walk's start", {{1, 0}, {2, 1}, {2, 0}}, 2, true, false},
      {"a set of other width never shares", {{1, 2}, {2, 1}}, 2, true, false},
      {"a single-column set is seen by itself", {{1, 3}, {2, 3}, {3, 3}}, 3, false, true},
      {"a single column never shares", {{1, 3}, {2, 4}}, 2, true, false},
      {"the walk goes back past several earlier tables", {{1, 0}, {1, 2}, {2, 2}, {3, 0}}, 3, false, true},
      {"a later page's table counts too", {{1, 0}, {2, 0}, {3, 1}}, 2, false, false},
      {"no table from the page on", {{1, 0}}, 2, true, false},
      {"without earlier pages the walk reads the first table", {{2, 0}, {2, 1}}, 2, false, false},
      {"... which a lone follower may share with", {{2, 0}, {2, 1}}, 2, true, true},
  };
  for (const auto& c : cases) {
    std::vector<TableSegment> segments;
    for (const auto& ps : c.segments) {
      TableSegment t;
      t.PageNo = ps.first, t.ColSet = ps.second;
      segments.push_back(t);
    }
    const bool seen =
        FullForecastPageRunsDetail::TablesSeenBefore(sets, segments, c.page, [&](int, int) { return c.shares; });
    EXPECT_EQ(c.seen, seen) << c.what;
  }
}

} // namespace PageRunsTest
} // namespace WRT
} // namespace Brevanteclor
