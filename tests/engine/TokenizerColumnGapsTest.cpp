// Column gaps from evidence over many rows, on hand-placed runs: aligned
// double spaces, rule rows, and the gaps of forecast column sets and columns.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "tests/engine/GivenTokensPage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;
typedef std::vector<std::u16string> Strings;

TextToken* OnRow(const std::u16string& text, float x, int row) {
  TextToken* t = MakeText(text, x, 5, 100.0f + 12.0f * static_cast<float>(row));
  t->row = row;
  t->lineY = static_cast<int>(t->bottom);
  return t;
}

int RowY(int row) { return 100 + 12 * row; }

// Rows first..last of the given runs (each a text and its x), in reading order.
std::vector<Token*> RowsOf(int first, int last, const std::vector<std::pair<std::u16string, float>>& runs) {
  std::vector<Token*> chain;
  for (int r = first; r <= last; ++r)
    for (const auto& run : runs)
      chain.push_back(OnRow(run.first, run.second, r));
  return chain;
}

std::vector<Token*> Join(std::vector<Token*> a, const std::vector<Token*>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

size_t Count(const Strings& texts, const std::u16string& text) {
  return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
}

// Page `no` of a document in template mode whose one table covers the page,
// with column lines at 0 and 20 points (inside the double blank of
// 'abc  def' drawn from x 0).
std::shared_ptr<GivenTokensPage> TemplatePage(PageNo no) {
  auto page = EngineTest::DocumentPage(600, 800, 0, no, true);
  auto section = std::make_shared<Section>(0, 1000);
  for (double x : {0.0, 20.0})
    section->GetTS()->GetCols().push_back(VertLine(x, VertLine::automatic, L"", L""));
  page->GetCSData()->GetTables().push_back(section);
  return page;
}

TEST(ColumnGaps, AlignedDoubleSpacesConfirmedOverRows) {
  // Row 1 'Total  Amount' ('A' at x 35) with a neighbour, row 2 'Total' at
  // the same x, row 3 another 'Total  Amount', then rows of amounts ending
  // at 35. With the default of 15 rows: runs from row 1 on are split once
  // 15 rows in a run confirm the gap (the runs' own rows count).
  for (int amounts : {12, 11}) {
    std::vector<Token*> chain = {OnRow(u"Total  Amount", 0, 1), OnRow(u"x", 70, 1), OnRow(u"Total", 0, 2),
                                 OnRow(u"Total  Amount", 0, 3)};
    for (int r = 4; r < 4 + amounts; ++r)
      chain.push_back(OnRow(u"123", 20, r));
    auto tz = SequentialOf(chain);
    tz->SplitAtAlignedDoubleSpaces(tz->sequentialTokens);
    const Strings texts = Texts(tz->sequentialTokens);
    const bool split = amounts + 3 >= 15;
    EXPECT_EQ(texts[0], split ? u"Total" : u"Total  Amount") << amounts;
    if (split) {
      EXPECT_EQ(texts[1], u"Amount");
      EXPECT_EQ(std::count(texts.begin(), texts.end(), u"Amount"), 2) << amounts;
    }
  }
  // Fewer rows asked for: a shorter run suffices.
  std::vector<Token*> chain = {OnRow(u"Total  Amount", 0, 1), OnRow(u"x", 70, 1), OnRow(u"Total", 0, 2)};
  auto tz = SequentialOf(chain);
  tz->Options.SetNumOfRowsForGlyphGap(2);
  tz->SplitAtAlignedDoubleSpaces(tz->sequentialTokens);
  EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"Total", u"Amount", u"x", u"Total"}));
  // Without a close neighbour on its row the run is not examined.
  auto alone = SequentialOf({OnRow(u"Total  Amount", 0, 1), OnRow(u"Total", 0, 2)});
  alone->Options.SetNumOfRowsForGlyphGap(2);
  alone->SplitAtAlignedDoubleSpaces(alone->sequentialTokens);
  EXPECT_EQ(Texts(alone->sequentialTokens), (Strings{u"Total  Amount", u"Total"}));
}

TEST(ColumnGaps, HeadersSplitAtRuleGaps) {
  // 'Quantity Price' (blank at 40, 'P' at 45) over rules 0..38 and 44..70.
  struct Case {
    const char* name;
    std::u16string header;
    Strings texts;
  } cases[] = {
      {"over two segments", u"Quantity Price", {u"Quantity", u"Price", u"--------", u"-----"}},
      {"over one segment", u"Qty", {u"Qty", u"--------", u"-----"}},
  };
  for (const Case& c : cases) {
    TextToken* header = OnRow(c.header, 0, 1);
    TextToken* rule1 = MakeText(u"--------", 0, 4.75f, 112);
    rule1->row = 2;
    TextToken* rule2 = MakeText(u"-----", 44, 5.2f, 112);
    rule2->row = 2;
    TextToken* below = OnRow(u"12", 0, 3);
    for (TextToken* t : {header, rule1, rule2, below})
      t->lineY = static_cast<int>(t->bottom);
    auto tz = SequentialOf({header, rule1, rule2, below});
    tz->SplitTextAtRuleGaps(tz->sequentialTokens);
    Strings texts = Texts(tz->sequentialTokens);
    texts.pop_back();
    EXPECT_EQ(texts, c.texts) << c.name;
  }
  // A rule row that ends the chain is not examined.
  TextToken* header = OnRow(u"Quantity Price", 0, 1);
  TextToken* rule1 = MakeText(u"--------", 0, 4.75f, 112);
  rule1->row = 2;
  TextToken* rule2 = MakeText(u"-----", 44, 5.2f, 112);
  rule2->row = 2;
  auto tz = SequentialOf({header, rule1, rule2});
  tz->SplitTextAtRuleGaps(tz->sequentialTokens);
  EXPECT_EQ(Texts(tz->sequentialTokens).front(), u"Quantity Price");
}

TEST(ColumnGaps, GapSplitsRunsWhenEnoughRowsShowIt) {
  // 'abc  def' from x 0: blanks at 15 and 20, 'd' at 25; the gap 16..24.
  const std::pair<std::u16string, float> wide{u"abc  def", 0}, three{u"abc   def", 0}, thin{u"abcd efg", 0},
      left{u"abc", 0}, right{u"def", 25};
  struct Case {
    const char* name;
    std::vector<Token*> chain;
    int tableRowY;
    int splits;
  } cases[] = {
      {"20 rows with a double blank at the gap", RowsOf(1, 20, {wide}), -1, 20},
      {"three blanks holding the gap's middle", RowsOf(1, 20, {three}), -1, 20},
      {"14 rows, fewer than asked for", RowsOf(1, 14, {wide}), -1, 0},
      {"14 rows ending at the table's last row", RowsOf(1, 14, {wide}), RowY(14), 14},
      {"14 rows, the table's last row elsewhere", RowsOf(1, 14, {wide}), RowY(30), 0},
      {"single blanks at the gap count against it", RowsOf(1, 20, {thin}), -1, 0},
      {"rows already apart at the gap and one run", Join(RowsOf(1, 15, {left, right}), RowsOf(16, 16, {wide})), -1, 1},
      {"rows already apart and no run to split", RowsOf(1, 16, {left, right}), -1, 0},
      {"crossing text outweighs the blanks", Join(RowsOf(1, 10, {wide}), RowsOf(11, 20, {thin})), -1, 0},
  };
  for (Case& c : cases) {
    auto tz = SequentialOf(c.chain);
    std::vector<TableSegment> refs;
    std::vector<int> columns;
    EXPECT_EQ(tz->SplitTokensAtColumnGap(c.tableRowY, 2, 2, &refs, &columns, 16, 24), c.splits) << c.name;
    const Strings texts = Texts(tz->sequentialTokens);
    EXPECT_EQ(texts.size(), c.chain.size() + static_cast<size_t>(c.splits)) << c.name;
    if (c.splits > 0) {
      EXPECT_EQ(Count(texts, u"abc  def") + Count(texts, u"abc   def"), 0u) << c.name << ": a run left whole";
    }
  }
}

TEST(ColumnGaps, GapSplitsKeepTheForecastColumnsInStep) {
  // '123  def': a number left of the gap ends the forecast's column of its
  // rows: the reference on those rows goes, with its entry of the column
  // list, and the higher column indexes move down.
  auto tz = SequentialOf(RowsOf(1, 16, {{u"123  def", 0}}));
  std::vector<TableSegment> refs(3);
  refs[0].Bottom = 0;
  refs[0].FirstLineY = 1000;
  refs[0].ColSet = 1;
  refs[1] = refs[0];
  refs[1].ColSet = 2;
  refs[1].Bottom = 2000; // rows elsewhere: kept, renumbered
  refs[1].FirstLineY = 3000;
  refs[2] = refs[0];
  refs[2].PageNo = 7; // another page: kept
  refs[2].ColSet = 0;
  std::vector<int> columns = {10, 20, 30};
  EXPECT_EQ(tz->SplitTokensAtColumnGap(-1, 2, 2, &refs, &columns, 16, 24), 16);
  EXPECT_EQ(columns, (std::vector<int>{10, 30}));
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].ColSet, 1);
  EXPECT_EQ(refs[1].PageNo, 7);
  EXPECT_EQ(Count(Texts(tz->sequentialTokens), u"123"), 16u);
}

TEST(ColumnGaps, GapSplitsWithoutAColumnListNeedTemplateLines) {
  for (bool withPage : {false, true}) {
    auto tz = SequentialOf(RowsOf(1, 16, {{u"abc  def", 0}}));
    for (Token* t = tz->sequentialTokens; t; t = t->next)
      t->column = 1;
    if (withPage)
      tz->Page = TemplatePage(1);
    EXPECT_EQ(tz->SplitTokensAtColumnGap(-1, 2, 2, nullptr, nullptr, 16, 24), withPage ? 16 : 0);
    if (!withPage)
      continue;
    // The right part starts in the column after the line crossed.
    for (const Token* t = tz->sequentialTokens; t; t = t->next)
      EXPECT_EQ(t->column, t->AsText().GetText() == u"abc" ? 1 : 2);
  }
}

TEST(ColumnGaps, ColumnSetGapsOfThisAndEarlierPages) {
  // A set of two columns 0..16 and 24..40 points (grid 10 a point), gap 8.
  ColumnData set;
  set.Lefts = {0, 240};
  set.Rights = {160, 400};
  struct Case {
    const char* name;
    int tablePage;
    int pageCount;
    int typicalGap;
    int result;
    bool split;
  } cases[] = {
      {"a table of this page", 3, 1, 60, 1, true},
      {"a table of the page before", 2, 2, 60, 2, true},
      {"the page before not looked at", 2, 1, 60, 0, false},
      {"two pages back", 1, 3, 60, 3, true},
      {"a gap wider than twice the set's gap", 3, 1, 30, 0, false},
      {"a gap narrower than the set's gap", 3, 1, 90, 0, false},
      {"a later page's table", 4, 5, 60, 0, false},
  };
  for (const Case& c : cases) {
    auto tz = SequentialOf(RowsOf(1, 16, {{u"abc  def", 0}}));
    tz->Page = TemplatePage(3);
    set.LineHeight = c.typicalGap;
    Tokenizer::TableRecord table;
    table.y1 = 0;
    table.y2 = RowY(16);
    table.columnSet = 0;
    table.pageNo = c.tablePage;
    EXPECT_EQ(tz->SplitAtColumnSetGaps({table}, {set}, c.pageCount), c.result) << c.name;
    EXPECT_EQ(Count(Texts(tz->sequentialTokens), u"def"), c.split ? 16u : 0u) << c.name;
  }
  // A table record naming no column set, and hostile page counts.
  auto tz = SequentialOf(RowsOf(1, 16, {{u"abc  def", 0}}));
  tz->Page = TemplatePage(3);
  Tokenizer::TableRecord stray;
  stray.columnSet = 5;
  stray.pageNo = 3;
  EXPECT_EQ(tz->SplitAtColumnSetGaps({stray}, {set}, 1), 0);
  stray.pageNo = -2000000000;
  EXPECT_EQ(tz->SplitAtColumnSetGaps({stray}, {set}, 2147483647), 0);
  EXPECT_EQ(tz->SplitAtColumnSetGaps({stray}, {set}, -1), 0);
}

TEST(ColumnGaps, PageColumnGapsFoundAndCarriedToTheNextPage) {
  // A forecast column over the whole page; rows 1..16 drawn as two runs
  // 10 points apart, rows 17..20 as one run with a double blank there.
  auto chain = [] { return Join(RowsOf(1, 16, {{u"abc", 0}, {u"def", 25}}), RowsOf(17, 20, {{u"abc  def", 0}})); };
  TableSegment ref;
  ref.Top = 0;
  ref.Bottom = 10000;
  ref.FirstLineY = 10000;
  ref.ColSet = 0;
  ref.PageNo = 1;
  std::vector<TableSegment> refs = {ref};
  std::vector<int> columns = {5};
  int lastPage = -1;
  std::vector<float> starts, ends;
  {
    auto tz = SequentialOf(chain());
    tz->Page = TemplatePage(1);
    tz->SplitAtPageColumnGaps(refs, columns, {}, {}, &lastPage, starts, ends);
    EXPECT_EQ(Count(Texts(tz->sequentialTokens), u"def"), 20u);
    EXPECT_EQ(lastPage, 1);
    EXPECT_EQ(starts, (std::vector<float>{15}));
    EXPECT_EQ(ends, (std::vector<float>{25}));
  }
  {
    // The next page has only runs with the double blank and no rows apart:
    // it finds no gap of its own and takes the previous page's.
    auto tz = SequentialOf(RowsOf(1, 20, {{u"abc  def", 0}}));
    tz->Page = TemplatePage(2);
    refs[0].PageNo = 2;
    tz->SplitAtPageColumnGaps(refs, columns, {}, {}, &lastPage, starts, ends);
    EXPECT_EQ(Count(Texts(tz->sequentialTokens), u"def"), 20u);
    EXPECT_EQ(lastPage, 2);
  }
  {
    // Rows inside an earlier table of the page than the widest one are left alone.
    ColumnData narrow, wideSet;
    narrow.Lefts = {0};
    narrow.Rights = {100};
    wideSet.Lefts = {0, 240, 500};
    wideSet.Rights = {160, 400, 700};
    Tokenizer::TableRecord early, widest;
    early.y1 = 0;
    early.y2 = 10000;
    early.columnSet = 0;
    early.pageNo = 5;
    widest = early;
    widest.y1 = widest.y2 = 20000;
    widest.columnSet = 1;
    auto tz = SequentialOf(chain());
    tz->Page = TemplatePage(5);
    refs[0].PageNo = 5;
    int last = -1;
    std::vector<float> s2, e2;
    tz->SplitAtPageColumnGaps(refs, columns, {narrow, wideSet}, {early, widest}, &last, s2, e2);
    EXPECT_EQ(Count(Texts(tz->sequentialTokens), u"def"), 16u);
    EXPECT_EQ(last, -1);
  }
  // Without a place to keep the gaps nothing happens.
  auto tz = SequentialOf(chain());
  tz->SplitAtPageColumnGaps(refs, columns, {}, {}, nullptr, starts, ends);
  EXPECT_EQ(Count(Texts(tz->sequentialTokens), u"def"), 16u);
}

TEST(ColumnGaps, GapPassesStayWithinTheTokenLimit) {
  // 999-character runs with their double blank at the gap split into parts
  // that never grow.
  const std::u16string text = u"abc  " + std::u16string(994, u'd');
  ASSERT_EQ(text.size(), Tokenizer::charArraySize - 1);
  auto tz = SequentialOf(RowsOf(1, 16, {{text, 0}}));
  std::vector<TableSegment> refs;
  std::vector<int> columns;
  EXPECT_EQ(tz->SplitTokensAtColumnGap(-1, 2, 2, &refs, &columns, 16, 24), 16);
  for (const Token* t = tz->sequentialTokens; t; t = t->next)
    EXPECT_LE(t->AsText().GetText().size(), 994u);
}

TEST(ColumnGaps, GapPassesOnALongPage) {
  // 20,000 rows and 300 forecast references of the page: each walk is
  // bounded, the gap found once splits every row.
  auto tz = SequentialOf(Join(RowsOf(1, 10000, {{u"abc", 0}, {u"def", 25}}), RowsOf(10001, 20000, {{u"abc  def", 0}})));
  tz->Page = TemplatePage(1);
  std::vector<TableSegment> refs(300);
  for (size_t i = 0; i < refs.size(); ++i) {
    refs[i].Top = 0;
    refs[i].Bottom = refs[i].FirstLineY = 1000000;
    refs[i].ColSet = static_cast<int>(i % 3);
    refs[i].PageNo = 1;
  }
  std::vector<int> columns = {1, 2, 3};
  int lastPage = 0;
  std::vector<float> starts, ends;
  tz->SplitAtPageColumnGaps(refs, columns, {}, {}, &lastPage, starts, ends);
  EXPECT_EQ(Count(Texts(tz->sequentialTokens), u"def"), 20000u);
  EXPECT_EQ(lastPage, 1);
}

TEST(ColumnGaps, ExtremeRowNumbers) {
  // Rows at the ends of the integer range (hostile or unset row numbers):
  // the row arithmetic of the passes stays in range and nothing is split.
  for (int row : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), -1}) {
    std::vector<Token*> chain = {OnRow(u"Total  Amount", 0, 1), OnRow(u"x", 70, 1), OnRow(u"------", 0, 1),
                                 OnRow(u"1,234  5,678", 0, 1),  OnRow(u"1", 0, 1),  OnRow(u"234", 10, 1)};
    for (Token* t : chain) {
      t->row = row;
      t->rowJoinVisited = true;
    }
    auto tz = SequentialOf(chain);
    const Strings before = Texts(tz->sequentialTokens);
    tz->SplitAtAlignedDoubleSpaces(tz->sequentialTokens);
    tz->SplitTextAtRuleGaps(tz->sequentialTokens);
    tz->SplitNumberPairs(tz->sequentialTokens, false);
    tz->JoinThousandGroups(tz->sequentialTokens);
    std::vector<TableSegment> refs;
    std::vector<int> columns;
    EXPECT_EQ(tz->SplitTokensAtColumnGap(row, 2, 2, &refs, &columns, 16, 24), 0) << row;
    EXPECT_EQ(Texts(tz->sequentialTokens), before) << row;
  }
}

TEST(ColumnGaps, AlignedDoubleSpacesOnALongPage) {
  // 20,000 rows alternating 'Total  Amount' (with a neighbour) and 'Total':
  // the gap is confirmed once and every run from the first row on is split;
  // the walks of all examinations share one visit budget.
  std::vector<Token*> chain;
  for (int r = 1; r <= 20000; ++r) {
    if (r % 2 == 0) {
      chain.push_back(OnRow(u"Total", 0, r));
      continue;
    }
    chain.push_back(OnRow(u"Total  Amount", 0, r));
    chain.push_back(OnRow(u"x", 70, r));
  }
  auto tz = SequentialOf(chain);
  tz->SplitAtAlignedDoubleSpaces(tz->sequentialTokens);
  const Strings texts = Texts(tz->sequentialTokens);
  EXPECT_EQ(Count(texts, u"Amount"), 10000u);
  EXPECT_EQ(Count(texts, u"Total"), 20000u);
}

TEST(ColumnGaps, OppositeAlignedColumnsOneBlankApartAreSplit) {
  // Runs of a number and a word, five points to a character: the numbers end
  // at x 100 on each row (starting at 85 or 90), the words start at 105.
  struct Case {
    const char* name;
    std::vector<std::pair<std::u16string, float>> rows;
    bool split;
  };
  const std::vector<Case> cases = {
      {"right-aligned numbers, left-aligned words",
       {{u"(1) alpha", 85}, {u"17 beta", 90}, {u"250 gamma code", 85}, {u"9 delta", 95}},
       true},
      {"a left-aligned phrase of a number and a word", {{u"12 apples", 0}, {u"15 pears", 0}, {u"17 plums", 0}}, false},
      {"two rows only", {{u"(1) alpha", 85}, {u"17 beta", 90}}, false},
      {"the words do not start at one x", {{u"(1) alpha", 85}, {u"17 beta", 92}, {u"250 gamma", 80}}, false},
      {"a word before the blank", {{u"ab alpha", 90}, {u"abc beta", 85}, {u"a gamma", 95}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Token*> chain;
    for (size_t r = 0; r < c.rows.size(); ++r)
      chain.push_back(OnRow(c.rows[r].first, c.rows[r].second, static_cast<int>(r) + 1));
    auto tz = SequentialOf(chain);
    tz->SplitAtOppositeAlignedEdges(tz->sequentialTokens, false);
    const Strings texts = Texts(tz->sequentialTokens);
    if (!c.split) {
      ASSERT_EQ(texts.size(), c.rows.size());
      for (size_t r = 0; r < c.rows.size(); ++r)
        EXPECT_EQ(texts[r], c.rows[r].first);
      continue;
    }
    // Each run in two at its first blank, the word's own blanks kept; the
    // number ends where it ended.
    ASSERT_EQ(texts.size(), 2 * c.rows.size());
    for (size_t r = 0; r < c.rows.size(); ++r) {
      const std::u16string& run = c.rows[r].first;
      const size_t blank = run.find(u' ');
      EXPECT_EQ(texts[2 * r], run.substr(0, blank));
      EXPECT_EQ(texts[2 * r + 1], run.substr(blank + 1));
    }
    for (const Token* t = tz->sequentialTokens; t; t = t->next->next) {
      EXPECT_FLOAT_EQ(t->right, 100.0f);
      EXPECT_FLOAT_EQ(t->next->left, 105.0f);
    }
  }
}

TEST(ColumnGaps, AHeadingOverOppositeAlignedColumnsIsSplitAtTheirEdges) {
  // The rows' numbers end at x 100 and their words start at 105 (rows 1 to
  // 3, or a left-aligned phrase that settles no edges); a heading run of
  // two words on another row is split only where its blank lies at those
  // edges, on a row next to the columns, and never inside a word.
  struct Case {
    const char* name;
    std::vector<std::pair<std::u16string, float>> rows;
    std::u16string heading;
    float headingX;
    int headingRow;
    std::vector<std::u16string> headingParts;
  };
  const std::vector<std::pair<std::u16string, float>> opposite = {
      {u"(1) alpha", 85}, {u"17 beta", 90}, {u"250 gamma code", 85}};
  const std::vector<std::pair<std::u16string, float>> phrases = {{u"12 apples", 0}, {u"15 pears", 0}, {u"17 plums", 0}};
  const std::vector<Case> cases = {
      {"just above the rows", opposite, u"Count Code", 75, 0, {u"Count", u"Code"}},
      {"just below the rows", opposite, u"Count Code", 75, 4, {u"Count", u"Code"}},
      {"its blank beside the edges", opposite, u"Counts Code", 75, 0, {u"Counts Code"}},
      {"far above the rows", opposite, u"Count Code", 75, -3, {u"Count Code"}},
      {"rows that settle no edges", phrases, u"Count Code", -15, 0, {u"Count Code"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Token*> chain;
    if (c.headingRow < 1)
      chain.push_back(OnRow(c.heading, c.headingX, c.headingRow));
    for (size_t r = 0; r < c.rows.size(); ++r)
      chain.push_back(OnRow(c.rows[r].first, c.rows[r].second, static_cast<int>(r) + 1));
    if (c.headingRow >= 1)
      chain.push_back(OnRow(c.heading, c.headingX, c.headingRow));
    auto tz = SequentialOf(chain);
    tz->SplitAtOppositeAlignedEdges(tz->sequentialTokens, false);
    Strings heading;
    for (const Token* t = tz->sequentialTokens; t; t = t->next)
      if (t->row == c.headingRow)
        heading.push_back(t->AsText().GetText());
    EXPECT_EQ(heading, Strings(c.headingParts.begin(), c.headingParts.end()));
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
