// The fitting of the multi-page table pass's output to the pages' text:
// ranges clipped to their rows, columns without text dropped, empty tables
// removed, and column boundaries of long tables moved into the white.
#include "tests/engine/ForecastSetFixtures.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/forecast/ForecastStructCalc.h"
#include "engine/tokens/Tokenizer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace TableFitTest {

using namespace TokenTestSupport;
using namespace ForecastSetFixtures;

// Checks two passes of the forecast calculation, ReviewTables and ReviewColumnGaps, against
// synthetic pages whose word positions are fully known. Each test builds a table group and its
// column sets, lays words out with Grid or by hand, and turns them into a tokenizer through
// PageOf. The pass then edits the lists in place, and the test compares ranges, line counts and
// edges with literal values. Words are placed in points while column edges are in tenths of a
// point, so a word starting at 50 belongs to a column with left edge 500.
typedef std::vector<std::shared_ptr<Tokenizer>> Pages;

// x2 is the right edge, not a width; PageOf subtracts x1 to get the width. y is a vertical
// position such as 124, not a row index.
struct Word {
  float x1, x2;
  int y;
};

// One page whose rows hold the given words (x in points, y the row).
std::shared_ptr<Tokenizer> PageOf(const std::vector<Word>& words) {
  std::vector<Token*> chain;
  for (const Word& w : words) {
    TextToken* t = MakeText(u"w", w.x1, w.x2 - w.x1, static_cast<float>(w.y));
    t->lineY = w.y;
    chain.push_back(t);
  }
  // Ownership of the tokenizer passes from the unique pointer to the shared one. The words are
  // handed over in the order given, without sorting by y.
  return std::shared_ptr<Tokenizer>(SequentialOf(chain).release());
}

// A word in each listed column of kFour on every listed row.
std::vector<Word> Grid(const std::vector<int>& rows, const std::vector<size_t>& columns) {
  std::vector<Word> w;
  for (int y : rows)
    for (size_t c : columns)
      w.push_back({static_cast<float>(kFour[c].first), static_cast<float>(kFour[c].first + 30), y});
  return w;
}

TEST(ForecastTableFit, RangesAreClippedToTheirRowsAndEmptyColumnsGo) {
  Calc k;
  // Five rows at 12 pt from 112, text on the middle three only, none in the
  // third column.
  List tables{Group(1, 100, 5, 0)};
  std::vector<ColumnData> colSets{Counted(Cols(kFour), 5)};
  std::vector<ColumnData> sets{Cols(kFour)};
  // LinkedSet is an index into colSets, so it has to follow when sets are removed there.
  sets[0].LinkedSet = 0;
  // TablesByBottom is a separate copy of the list, set before the call because the pass must keep
  // it equal to tables.
  k.calc.TablesByBottom = tables;
  const Pages pages{PageOf(Grid({124, 136, 148}, {0, 1, 3}))};
  k.calc.ReviewTables(colSets, tables, sets, tables, sets, pages, 0, {});
  ASSERT_EQ(F::CheckLists(colSets, tables), "");
  ASSERT_EQ(tables.size(), 1u);
  // Top keeps its old value although the first row moves from 112 to 124; only the first line, the
  // bottom and the counts shrink to the text.
  EXPECT_EQ(tables[0].Top, 100);
  EXPECT_EQ(tables[0].FirstLineY, 124);
  EXPECT_EQ(tables[0].Bottom, 148);
  EXPECT_EQ(tables[0].LineCount, 3);
  EXPECT_EQ(colSets[0].LineCount, 3);
  EXPECT_EQ(k.calc.TablesByBottom, tables);
  // The column 2500 to 3000 held no word and is gone; the edges of the other three are unchanged.
  EXPECT_EQ(colSets[0].Lefts, (std::vector<int32_t>{500, 1500, 3500}));
  EXPECT_EQ(colSets[0].Rights, (std::vector<int32_t>{1200, 2000, 4000}));
}

TEST(ForecastTableFit, TablesThatHoldNothingGo) {
  struct Case {
    const char* what;
    std::vector<Word> page1;
  };
  // Set 0 on page 1 (rows 112..160), set 1 on page 1 below (rows 312..360).
  const std::vector<Word> below = Grid({312, 324}, {0, 1, 2, 3});
  // Both rows lie inside the first table, but 10 to 40 ends before the first column at 50 and 410
  // to 440 starts after the last one ends at 400. The table has text in its rows and still no
  // column that holds any.
  std::vector<Word> outside{{10, 40, 124}, {410, 440, 136}};
  outside.insert(outside.end(), below.begin(), below.end());
  const std::vector<Case> cases{
      {"no text in the first table's rows", below},
      {"its text outside every column", outside},
  };
  for (const Case& c : cases) {
    Calc k;
    List tables{Group(1, 100, 5, 0), Group(1, 300, 5, 1)};
    std::vector<ColumnData> colSets{Counted(Cols(kFour), 5), Counted(Cols(kFour), 5)};
    // The set about to be removed refers to its neighbour, so the list check after the call also
    // covers a set that goes while holding such a reference.
    colSets[0].TwinSet = 1;
    std::vector<ColumnData> sets{Cols(kFour), Cols(kFour)};
    sets[0].LinkedSet = 0;
    sets[1].LinkedSet = 1;
    k.calc.TablesByBottom = tables;
    k.calc.ReviewTables(colSets, tables, sets, tables, sets, {PageOf(c.page1)}, 0, {});
    ASSERT_EQ(F::CheckLists(colSets, tables), "") << c.what;
    ASSERT_EQ(colSets.size(), 1u) << c.what;
    ASSERT_EQ(tables.size(), 1u) << c.what;
    EXPECT_EQ(tables[0].ColSet, 0) << c.what << ": the set after the removed one is renumbered";
    EXPECT_EQ(tables[0].FirstLineY, 312) << c.what;
    EXPECT_EQ(tables[0].LineCount, 2) << c.what;
    // The link to the removed set becomes -1, while the link to set 1 drops to 0 along with that
    // set's new index.
    EXPECT_EQ(sets[0].LinkedSet, -1) << c.what;
    EXPECT_EQ(sets[1].LinkedSet, 0) << c.what;
    EXPECT_EQ(colSets[0].Count(), 4u) << c.what;
    EXPECT_EQ(k.calc.TablesByBottom, tables) << c.what;
  }
}

TEST(ForecastTableFit, TablesThatMatchTheirTextOrCannotBeReadStay) {
  struct Case {
    const char* what;
    Pages pages;
  };
  // With no page to read, missing text is no evidence of an empty table, so the second case must
  // leave everything as it was.
  const std::vector<Case> cases{
      {"every row and column holds text", {PageOf(Grid({112, 124, 136, 148, 160}, {0, 1, 2, 3}))}},
      {"no tokenizer for the page", {}},
  };
  for (const Case& c : cases) {
    Calc k;
    List tables{Group(1, 100, 5, 0)};
    const List before = tables;
    std::vector<ColumnData> colSets{Counted(Cols(kFour), 5)};
    std::vector<ColumnData> sets{Cols(kFour)};
    sets[0].LinkedSet = 0;
    k.calc.ReviewTables(colSets, tables, sets, tables, sets, c.pages, 0, {});
    EXPECT_EQ(tables, before) << c.what;
    ASSERT_EQ(colSets.size(), 1u) << c.what;
    EXPECT_EQ(colSets[0].Count(), 4u) << c.what;
    EXPECT_EQ(colSets[0].LineCount, 5) << c.what;
  }
}

TEST(ForecastTableFit, BoundariesOfLongTablesMoveIntoTheWhite) {
  struct Case {
    const char* what;
    Layout columns;
    int rows;
    std::vector<Word> extra;
    std::vector<int32_t> lefts, rights;
  };
  // Words 50..80, 150..180, 250..280, 350..380 on every row.
  const std::vector<Case> cases{
      {"twelve rows, four columns", kFour, 12, {}, {500, 1500, 2500, 3500}, {800, 1800, 2800, 4000}},
      {"a word across the middle of the first gap",
       kFour,
       12,
       {{110, 160, 112}},
       {500, 1500, 2500, 3500},
       {1200, 1800, 2800, 4000}},
      {"nine rows", kFour, 9, {}, {500, 1500, 2500, 3500}, {1200, 2000, 3000, 4000}},
      {"two columns", {{50, 120}, {150, 200}}, 12, {}, {500, 1500}, {1200, 2000}},
      {"gaps no wider than a font size",
       {{50, 145}, {150, 245}, {250, 345}, {350, 400}},
       12,
       {},
       {500, 1500, 2500, 3500},
       {1450, 2450, 3450, 4000}},
  };
  for (const Case& c : cases) {
    Calc k;
    std::vector<int> rows;
    // Counting starts at 1 because a group with top 100 has its first row at 112.
    for (int i = 1; i <= c.rows; ++i)
      rows.push_back(100 + 12 * i);
    std::vector<Word> words;
    for (int y : rows)
      for (const auto& col : c.columns)
        words.push_back({static_cast<float>(col.first), static_cast<float>(col.first + 30), y});
    // Extra words go after the last row, so the chain is not in line order when a case has one.
    words.insert(words.end(), c.extra.begin(), c.extra.end());
    List tables{Group(1, 100, c.rows, 0)};
    std::vector<ColumnData> colSets{Counted(Cols(c.columns), c.rows)};
    std::vector<ColumnData> sets{Cols(c.columns)};
    k.calc.TablesByBottom = tables;
    k.calc.ReviewColumnGaps(colSets, tables, sets, {PageOf(words)});
    EXPECT_EQ(colSets[0].Lefts, c.lefts) << c.what;
    EXPECT_EQ(colSets[0].Rights, c.rights) << c.what;
  }
}

} // namespace TableFitTest
} // namespace WRT
} // namespace Brevanteclor
