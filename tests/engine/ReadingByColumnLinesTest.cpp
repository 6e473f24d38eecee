// Reading order by template column lines: the column of a run, the blanks
// around a line and the cells of the reading chain.
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/tokens/LineSorter.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;
typedef std::vector<std::u16string> Strings;

// Page no of a document in template mode whose one template table (y 50..150)
// has column lines at the xs.
std::shared_ptr<GivenTokensPage> TemplatePage(const std::vector<double>& xs, enum PageRangePropsBase::SplitMode split,
                                          PageNo no = 1, double evenShift = 0) {
  auto page = EngineTest::DocumentPage(600, 800, 0, no, true);
  auto cs = std::make_shared<CSData>();
  auto section = std::make_shared<Section>(50, 150);
  for (double x : xs)
    section->GetTS()->GetCols().push_back(VertLine(x, VertLine::automatic, L"", L""));
  cs->GetTables().push_back(section);
  cs->GetPageRangeProps().SplitMode = split;
  cs->GetPageRangeProps().EvenPagesShift = evenShift;
  page->SetCSData(cs);
  return page;
}

TextToken* RowText(const std::u16string& text, float x, float step, int row, int column) {
  TextToken* t = MakeText(text, x, step);
  t->row = row;
  t->column = column;
  t->lineY = 100;
  return t;
}

// The layout's state for one column and the rows at the row lines' ys.
void GiveRows(Tokenizer& tz, int maxRow, const std::vector<int32_t>& lineYs = {100}) {
  tz.maxRow = maxRow;
  tz.maxColumn = 1;
  tz.Rows = std::make_unique<LineSorter>(true, false);
  for (int32_t y : lineYs)
    tz.Rows->AddLine(y, 1, 0, y - 10, y, 10, false, 0);
}

TEST(EngineColumnLines, ClosestLine) {
  const struct {
    const char* name;
    float left;
    float step;
    PageNo page;
    double shift;
    int expected;
  } cases[] = {
      {"on a line", 100, 10, 1, 0, 2},
      {"just right of a line", 104, 10, 1, 0, 2},
      {"3 left of a line, tolerance 4", 97, 10, 1, 0, 2},
      {"5 left of a line", 95, 10, 1, 0, 1},
      {"left of every line", 0, 1, 1, 0, 0},
      {"even page, lines 12 further right", 105, 10, 2, 12.7, 1},
  };
  for (const auto& c : cases) {
    auto page = TemplatePage({10, 50, 100, 300}, PageRangePropsBase::never, c.page, c.shift);
    TextToken* t = RowText(u"abcd", c.left, c.step, 1, 1);
    auto tz = MakeTokenizer({t});
    // A line may cut 10 % into the token: 4 points of its 40.
    tz->Options.SetCustVLineHitTokenRate(10);
    EXPECT_EQ(tz->GetClosestLineIndexExcel(t, page), c.expected) << c.name;
  }
  auto tz = MakeTokenizer({});
  TextToken* t = RowText(u"abcd", 10, 10, 1, 1);
  auto empty = TemplatePage({}, PageRangePropsBase::never);
  EXPECT_EQ(ErrorOf([&] { tz->GetClosestLineIndexExcel(t, empty); }).substr(0, 18), "WRT::inconsistency");
  EXPECT_EQ(tz->GetClosestLineIndexExcel(t, nullptr), -1);
  delete t;
}

TEST(EngineColumnLines, RunsPastTheNextLine) {
  // Runs from 100 to 140 in the column from a to b (font size 10).
  TextToken* word = RowText(u"abcd", 100, 10, 1, 1);
  TextToken* number = RowText(u"1234", 100, 10, 1, 1);
  auto tz = MakeTokenizer({word, number});
  const struct {
    const char* name;
    const Token* token;
    int a, b;
    bool expected;
  } cases[] = {
      {"the run ends before the next line", word, 50, 150, false},
      {"the run ends on the next line", word, 50, 140, false},
      {"text starting nearer the next line", word, 50, 110, true},
      {"text starting nearer its own line", word, 90, 130, false},
      {"text mostly left of the next line", word, 50, 125, false},
      {"a number running more than its font size past", number, 90, 125, true},
      {"a number running less than its font size past", number, 50, 135, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tz->BelongsToNextColumn(c.token, c.a, c.b), c.expected) << c.name;
  EXPECT_EQ(ErrorOf([&] { tz->BelongsToNextColumn(nullptr, 0, 10); }).substr(0, 15), "WRT::wrongParam");
  // The column choice asks it when the range lets runs split: 5 left of the
  // line at 100 (tolerance 4) the run starts in the column of line 1 and
  // runs on to 135, nearer the column after.
  for (const auto& split : {std::make_pair(PageRangePropsBase::never, 1), std::make_pair(PageRangePropsBase::always, 2)}) {
    auto page = TemplatePage({10, 50, 100, 300}, split.first);
    TextToken* t = RowText(u"abcd", 95, 10, 1, 1);
    auto chooser = MakeTokenizer({t});
    chooser->Options.SetCustVLineHitTokenRate(10);
    EXPECT_EQ(chooser->GetClosestLineIndexExcel(t, page), split.second) << split.first;
  }
}

TEST(EngineColumnLines, BlanksAtALine) {
  auto tz = MakeTokenizer({});
  TextToken* t = MakeText(u"Total   123", 0, 5);  // blanks at 25, 30, 35
  const struct {
    int x;
    int count;
    int movedTo;
  } cases[] = {{31, 3, 31}, {12, 0, 12}, {500, 0, 500}, {27, 3, 27},
               // In the letter after the blanks: into the blank before it.
               {42, -3, 37},
               // In the letter before the blanks: into the first blank.
               {22, 3, 27}};
  for (const auto& c : cases) {
    int x = c.x;
    const int count = tz->CountSpacesAtLine(t, x);
    EXPECT_EQ(c.count < 0 ? count : std::abs(count), c.count) << c.x;
    EXPECT_EQ(x, c.movedTo) << c.x;
  }
  delete t;
  // One blank on each side of "c" (15 to 20): left of 18 the line moves into
  // the blank before, from 18 on into the blank after.
  TextToken* spaced = MakeText(u"ab c de", 0, 5);
  for (const auto& c : {std::make_tuple(17, -1, 12), std::make_tuple(19, 1, 22)}) {
    int x = std::get<0>(c);
    EXPECT_EQ(tz->CountSpacesAtLine(spaced, x), std::get<1>(c)) << std::get<0>(c);
    EXPECT_EQ(x, std::get<2>(c)) << std::get<0>(c);
  }
  delete spaced;
}

TEST(EngineColumnLines, CellsAndSplits) {
  // Three runs of one cell drawn as 12, 3, 4 with lefts 30, 10, 20 read 3 4 12.
  {
    auto page = TemplatePage({0, 200}, PageRangePropsBase::never);
    auto tz = MakeTokenizer({RowText(u"12", 30, 4, 1, 1), RowText(u"3", 10, 4, 1, 1), RowText(u"4", 20, 4, 1, 1)});
    GiveRows(*tz, 1);
    Token* first = tz->SortTokensForSequentialAccessVLines(page);
    ASSERT_TRUE(first);
    ASSERT_EQ(Texts(first).size(), 1u);
    std::u16string joined = Texts(first)[0];
    joined.erase(std::remove(joined.begin(), joined.end(), u' '), joined.end());
    EXPECT_EQ(joined, u"3412");
  }
  // Total, three blanks and 123 crossed inside the blanks splits in "between words".
  for (const auto& c : {std::make_pair(PageRangePropsBase::betweenWords, Strings({u"Total", u"123"})),
                        std::make_pair(PageRangePropsBase::never, Strings({u"Total   123"}))}) {
    auto page = TemplatePage({0, 31, 300}, c.first);
    auto tz = MakeTokenizer({RowText(u"Total   123", 0, 5, 1, 1)});
    GiveRows(*tz, 1);
    Token* first = tz->SortTokensForSequentialAccessVLines(page);
    EXPECT_EQ(Texts(first), c.second);
    if (first && first->next) {
      EXPECT_EQ(first->next->column, 2);
    }
  }
  // A line through the last character's glyph splits nothing: the split
  // point must lie before the last character's position.
  {
    auto page = TemplatePage({0, 52, 300}, PageRangePropsBase::always);
    auto tz = MakeTokenizer({RowText(u"Total   123", 0, 5, 1, 1)});
    GiveRows(*tz, 1);
    EXPECT_EQ(Texts(tz->SortTokensForSequentialAccessVLines(page)), Strings({u"Total   123"}));
    // Through the blanks it splits.
    auto blanks = TemplatePage({0, 31, 300}, PageRangePropsBase::always);
    auto split = MakeTokenizer({RowText(u"Total   123", 0, 5, 1, 1)});
    GiveRows(*split, 1);
    EXPECT_EQ(Texts(split->SortTokensForSequentialAccessVLines(blanks)), Strings({u"Total", u"123"}));
  }
  // Between words: a line through the first figure after the blanks moves
  // into them and splits there; one through the word splits nothing.
  for (const auto& c : {std::make_pair(42.0, Strings({u"Total", u"123"})), std::make_pair(12.0, Strings({u"Total   123"}))}) {
    auto page = TemplatePage({0, c.first, 300}, PageRangePropsBase::betweenWords);
    auto tz = MakeTokenizer({RowText(u"Total   123", 0, 5, 1, 1)});
    GiveRows(*tz, 1);
    EXPECT_EQ(Texts(tz->SortTokensForSequentialAccessVLines(page)), c.second) << c.first;
  }
  // A run starting where the previous cell's run ends joins that one; when
  // the join is refused (the joined run would be too long), it stays in its
  // own cell: dropped from the cell, its text would be lost.
  {
    auto page = TemplatePage({0, 100, 300}, PageRangePropsBase::never);
    for (size_t length : {size_t(20), size_t(300)}) {
      auto tz = MakeTokenizer({RowText(std::u16string(800, u'x'), 0, 0.25f, 1, 1), RowText(u"m", 205, 5, 1, 2),
                               RowText(std::u16string(length, u'l'), 200, 0.1f, 1, 2)});
      GiveRows(*tz, 1);
      tz->maxColumn = 2;
      const Strings texts = Texts(tz->SortTokensForSequentialAccessVLines(page));
      size_t ls = 0;
      for (const std::u16string& t : texts)
        ls += static_cast<size_t>(std::count(t.begin(), t.end(), u'l'));
      EXPECT_EQ(ls, length);
      ASSERT_EQ(texts.size(), 2u) << length;
      // Joined, the short run is part of the previous cell's.
      EXPECT_EQ(texts[0].find(u'l') != std::u16string::npos, length == 20) << length;
    }
  }
  // No column lines: no chain.
  auto page = TemplatePage({}, PageRangePropsBase::never);
  auto tz = MakeTokenizer({RowText(u"x", 0, 5, 1, 1)});
  GiveRows(*tz, 1);
  EXPECT_EQ(tz->SortTokensForSequentialAccessVLines(page), nullptr);
  // No row lines: no chain, whatever the rows the tokens carry.
  auto lines = TemplatePage({0, 200}, PageRangePropsBase::never);
  auto unrowed = MakeTokenizer({RowText(u"x", 0, 5, 1, 1)});
  GiveRows(*unrowed, 1, {});
  EXPECT_EQ(unrowed->SortTokensForSequentialAccessVLines(lines), nullptr);
  // Rows past the row lines' count are not read.
  auto beyond = MakeTokenizer({RowText(u"a", 0, 5, 1, 1), RowText(u"b", 0, 5, 2, 1)});
  GiveRows(*beyond, 2);
  EXPECT_EQ(Texts(beyond->SortTokensForSequentialAccessVLines(lines)), Strings({u"a"}));
  GiveRows(*beyond, 2, {100, 120});
  EXPECT_EQ(Texts(beyond->SortTokensForSequentialAccessVLines(lines)), Strings({u"a", u"b"}));
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
