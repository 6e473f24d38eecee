// Blocks of lines grown from a page's widest table with sets made from
// the lines' own tokens.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/options/Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {

using namespace TokenTestSupport;

namespace LineBlocksTestDetail {

struct Cell {
  const char16_t* text;
  float x, step;
};
typedef std::vector<Cell> Row;

// Four cells of 20 pt at 100, 200, 300, 400 pt and a narrow "i" at 500.
Row Four() { return {{u"aaaa", 100, 5}, {u"bbbb", 200, 5}, {u"cccc", 300, 5}, {u"dddd", 400, 5}, {u"i", 500, 1}}; }

ColumnData SetOf(size_t columns) {
  ColumnData s;
  s.Resize(columns);
  for (size_t i = 0; i < columns; ++i) {
    s.Lefts[i] = static_cast<int32_t>(1000 + 1000 * i);
    s.Rights[i] = s.Lefts[i] + 200;
  }
  return s;
}

// Line n (from 1) at y = 20 n holds rows[n - 1]; the page's table (set 0
// of `columns` columns) runs from line `first` to line `last` (0: the
// last line).
struct Page {
  std::unique_ptr<Tokenizer> tz;
  Options options;
  std::vector<ColumnData> sets;
  std::vector<TableSegment> segments;
  int no = 0;
  Page(const std::vector<Row>& rows, int first, size_t columns, int last = 0) {
    if (last == 0)
      last = static_cast<int>(rows.size());
    std::vector<Token*> chain;
    for (size_t n = 0; n < rows.size(); ++n)
      for (const Cell& c : rows[n]) {
        TextToken* t = MakeText(c.text, c.x, c.step, 20.0f * (n + 1), 8);
        t->row = static_cast<int>(n + 1);
        t->lineY = 20 * static_cast<int>(n + 1);
        chain.push_back(t);
      }
    tz = SequentialOf(chain);
    tz->Page = EngineTest::DocumentPage(600, 800, 0);
    no = static_cast<int>(tz->Page->GetNo());
    sets.push_back(SetOf(columns));
    TableSegment s;
    s.PageNo = no;
    s.FirstLineY = 20 * first;
    s.Top = s.FirstLineY - 10;
    s.Bottom = 20 * last;
    s.LineCount = last - first + 1;
    s.ColSet = 0;
    segments.push_back(s);
  }
};

} // namespace LineBlocksTestDetail

TEST(ForecastLineBlocks, ABlockGrowsDownAndUpFromTheWidestTable) {
  namespace D = LineBlocksTestDetail;
  const std::vector<D::Row> rows(24, D::Four());
  // The table starts on line 3, below the top limit (30): the upward pass
  // still takes lines 2 and 1.
  D::Page p(rows, 3, 4);
  ForecastStructCalc calc(p.tz.get(), p.options);
  std::vector<ColumnData> sets;
  std::vector<TableSegment> blocks;
  calc.BuildLineBlocks(sets, blocks, p.sets, p.segments, 30, 1000);
  ASSERT_EQ(blocks.size(), 1u);
  ASSERT_EQ(sets.size(), 1u);
  EXPECT_EQ(blocks[0].LineCount, 24);
  EXPECT_EQ(blocks[0].Top, 12) << "the top of line 1's first token";
  EXPECT_EQ(blocks[0].Bottom, 480);
  EXPECT_EQ(blocks[0].FirstLineY, 0);
  EXPECT_EQ(blocks[0].ColSet, 0);
  EXPECT_EQ(sets[0].Lefts, (std::vector<int32_t>{1000, 2000, 3000, 4000, 5000}));
  EXPECT_EQ(sets[0].Rights, (std::vector<int32_t>{1200, 2200, 3200, 4200, 5031}))
      << "the narrow token takes the least width plus one unit";
  EXPECT_TRUE(sets[0].IsConsistent());
}

TEST(ForecastLineBlocks, ALineThatDoesNotFitEndsTheBlock) {
  namespace D = LineBlocksTestDetail;
  // A line of one token over the first three cells fits no column.
  const D::Row across{{u"a very long text here", 100, 10}};
  // A line of two overlapping tokens fits no column either.
  const D::Row overlapping{{u"aaaa", 100, 5}, {u"bb", 105, 5}};
  struct Case {
    const char* what;
    int badLine, first;
    size_t blocks;
    int top, bottom, lines;
  } cases[] = {
      {"below the anchor: the block ends at the line before", 22, 1, 1, 12, 420, 21},
      {"above the anchor: the block starts at the line below", 2, 4, 1, 52, 480, 22},
      {"the anchor's own first line: no block", 1, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    std::vector<D::Row> rows(24, D::Four());
    rows[static_cast<size_t>(c.badLine - 1)] = c.badLine == 1 ? overlapping : across;
    // The page's own table stops above a line that does not fit below it.
    D::Page p(rows, c.first, 4, c.badLine > c.first ? c.badLine - 1 : 0);
    ForecastStructCalc calc(p.tz.get(), p.options);
    std::vector<ColumnData> sets;
    std::vector<TableSegment> blocks;
    calc.BuildLineBlocks(sets, blocks, p.sets, p.segments, 0, 1000);
    ASSERT_EQ(blocks.size(), c.blocks) << c.what;
    if (!c.blocks)
      continue;
    EXPECT_EQ(blocks[0].Top, c.top) << c.what;
    EXPECT_EQ(blocks[0].Bottom, c.bottom) << c.what;
    EXPECT_EQ(blocks[0].LineCount, c.lines) << c.what;
    EXPECT_EQ(sets[0].Count(), 5u) << c.what;
  }
}

TEST(ForecastLineBlocks, ATokenOverANarrowGapJoinsTwoColumnsOnce) {
  namespace D = LineBlocksTestDetail;
  // Narrow columns 10 pt apart; the first two are never both filled on a
  // line, so a token over both joins them (a made column, flag 3). Two
  // such tokens on one line join more than a third of the columns.
  const D::Row odd{{u"aaaa", 100, 5}, {u"cccc", 160, 5}, {u"dddd", 190, 5}, {u"eeee", 220, 5}, {u"ffff", 250, 5}};
  const D::Row even{{u"bbbb", 130, 5}, {u"cccc", 160, 5}, {u"dddd", 190, 5}, {u"eeee", 220, 5}, {u"ffff", 250, 5}};
  const D::Row bridge{{u"aaaaaaaaaa", 100, 5}, {u"cccc", 160, 5}, {u"dddd", 190, 5}, {u"eeee", 220, 5}, {u"ffff", 250, 5}};
  const D::Row twice{{u"aaaaaaaaaa", 100, 5}, {u"cccccccccc", 160, 5}, {u"eeee", 220, 5}, {u"ffff", 250, 5}};
  for (bool two : {false, true}) {
    std::vector<D::Row> rows;
    for (int n = 0; n < 24; ++n)
      rows.push_back(n % 2 ? even : odd);
    rows[21] = two ? twice : bridge;
    D::Page p(rows, 1, 5, two ? 21 : 0);
    ForecastStructCalc calc(p.tz.get(), p.options);
    std::vector<ColumnData> sets;
    std::vector<TableSegment> blocks;
    calc.BuildLineBlocks(sets, blocks, p.sets, p.segments, 0, 1000);
    ASSERT_EQ(blocks.size(), 1u) << two;
    EXPECT_EQ(blocks[0].LineCount, two ? 21 : 24) << two;
    EXPECT_EQ(sets[0].Count(), two ? 6u : 5u) << two;
    EXPECT_EQ(sets[0].Flags[0], two ? 0 : 3) << two;
    EXPECT_EQ(sets[0].Rights[0], two ? 1200 : 1500) << two;
  }
}

TEST(ForecastLineBlocks, NoWideTableNoBlockButThePassesRun) {
  namespace D = LineBlocksTestDetail;
  const std::vector<D::Row> rows(24, D::Four());
  for (size_t columns : {1u, 4u}) {
    D::Page p(rows, 1, columns);
    ForecastStructCalc calc(p.tz.get(), p.options);
    // A short block of the page from before: the small-set pass drops it.
    std::vector<ColumnData> sets{D::SetOf(4)};
    TableSegment small;
    small.PageNo = p.no;
    small.Top = 600;
    small.Bottom = 640;
    small.LineCount = 3;
    small.ColSet = 0;
    std::vector<TableSegment> blocks{small};
    calc.BuildLineBlocks(sets, blocks, p.sets, p.segments, 0, 1000);
    if (columns == 1) {
      EXPECT_TRUE(blocks.empty()) << "a one-column table anchors nothing";
      EXPECT_TRUE(sets.empty());
    } else {
      ASSERT_EQ(blocks.size(), 1u);
      EXPECT_EQ(blocks[0].LineCount, 24);
    }
  }
  // No page segments: nothing at all.
  D::Page p(rows, 1, 4);
  ForecastStructCalc calc(p.tz.get(), p.options);
  std::vector<ColumnData> sets{D::SetOf(4)};
  std::vector<TableSegment> blocks{p.segments};
  calc.BuildLineBlocks(sets, blocks, p.sets, {}, 0, 1000);
  EXPECT_EQ(blocks.size(), 1u);
}

} // namespace WRT
} // namespace Brevanteclor
