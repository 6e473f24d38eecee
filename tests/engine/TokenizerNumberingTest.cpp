/*
 * Checks the steps that turn placed tokens into a table or text flow: renumbering rows and
 * columns, merging and ordering columns, finding paragraph alignment, headers and footers, and
 * building the sequential list. Rows, columns and paragraphs are set by hand, so each step runs
 * without the ones that would normally supply them. Some tests start from the page list in tokens
 * and others from the chain in sequentialTokens; BuildSequentialTokens leads from the first to the
 * second. The last tests cover the ruling lines, filled rectangles and relinking within a chain.
 */
#include "engine/tokens/ControlToken.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;
typedef std::vector<std::u16string> Strings;

TextToken* Cell(const std::u16string& text, float x, int row, int column, float bottom = 100) {
  TextToken* t = MakeText(text, x, 5, bottom);
  t->row = row;
  t->column = column;
  t->paragraph = 0;
  return t;
}


// Unused numbers are squeezed out while the order is kept, and counting starts at 1: rows 2 and 5
// become 1 and 2, columns 3 and 7 become 1 and 2. The maxima are set to the highest numbers in the
// chain.
TEST(TokenNumbering, CompressRowsAndColumns) {
  TextToken* a = Cell(u"a", 0, 2, 3);
  TextToken* b = Cell(u"b", 0, 5, 7);
  auto tz = SequentialOf({a, b});
  tz->maxRow = 5;
  tz->maxColumn = 7;
  tz->CompressRowNumbers();
  EXPECT_EQ(a->row, 1);
  EXPECT_EQ(b->row, 2);
  tz->CompressColumnNumbers();
  EXPECT_EQ(a->column, 1);
  EXPECT_EQ(b->column, 2);
}

// Both cases overlap in x, as "right" starts at 10 and "left" ends at 20. They share a column only
// when their rows differ; on one row the merge would put two separate cells into one.
TEST(TokenNumbering, ColumnsMergeOnlyWithoutSharedRows) {
  struct Case {
    int secondRow;
    bool merged;
  } cases[] = {{2, true}, {1, false}};
  for (const Case& c : cases) {
    TextToken* a = Cell(u"left", 0, 1, 1);      // 0..20
    TextToken* b = Cell(u"right", 10, c.secondRow, 2);  // starts left of 20
    auto tz = SequentialOf({a, b});
    tz->maxColumn = 2;
    tz->MergeColumnsPerBlock();
    EXPECT_EQ(b->column, c.merged ? 1 : 2) << c.secondRow;
  }
}

TEST(TokenNumbering, ColumnsOrderedByX) {
  TextToken* a = Cell(u"a", 50, 1, 1);
  TextToken* b = Cell(u"b", 0, 1, 2);
  auto tz = MakeTokenizer({a, b});
  // Column numbers follow the x positions, while the tokens keep their places in the list.
  tz->OrderColumnsByX();
  EXPECT_EQ(a->column, 2);
  EXPECT_EQ(b->column, 1);
}

// The shared edge decides: equal lefts give 1, a common centre (50 in the second case) gives 2,
// equal ends give 3 and both edges equal give 4. A single line proves nothing about its right edge
// and gets 1.
TEST(TokenNumbering, ParagraphAlignment) {
  struct Case {
    std::vector<std::pair<float, float>> lines;  // left, text end
    int alignment;
  } cases[] = {
      {{{0, 100}, {0, 80}, {0, 60}}, 1},
      {{{0, 100}, {10, 90}, {20, 80}}, 2},
      {{{0, 100}, {20, 100}, {40, 100}}, 3},
      {{{0, 100}, {0, 100}, {0, 100}}, 4},
      {{{0, 100}}, 1},
  };
  for (const Case& c : cases) {
    std::vector<Token*> chain;
    for (const auto& line : c.lines) {
      TextToken* t = MakeText(u"x", line.first, 5);
      // The text end is set by hand because the one-character token would end 5 points after its
      // left.
      t->textEnd = line.second;
      t->inParagraph = true;
      t->paragraph = 1;
      chain.push_back(t);
    }
    auto tz = SequentialOf(chain);
    tz->DetectParagraphAlignment();
    // Every token of the paragraph carries the result. In the message, 1 % size picks the second
    // line, or the first when there is only one.
    for (Token* t : chain)
      EXPECT_EQ(t->AsText().paragraphAlignment, c.alignment) << c.lines.size() << " " << c.lines[1 % c.lines.size()].first;
  }
}

TEST(TokenNumbering, HeadersConfirmedByText) {
  TextToken* top = MakeText(u"Report", 0, 5, 20);
  top->row = 1;
  TextToken* body = MakeText(u"Body", 0, 5, 300);
  body->row = 2;
  TextToken* foot = MakeText(u"Page end", 0, 5, 790);
  foot->row = 3;
  auto tz = SequentialOf({top, body, foot});
  // With a height of 800 and zones of 40, the bottom at 20 falls in the header zone and 790 is
  // past 760, in the footer zone. The body at 300 is in neither.
  tz->pageSize[1] = 800;
  tz->Options.SetAddHeader(true);
  tz->Options.SetAddFooter(true);
  tz->Options.SetHeaderSize(40);
  tz->Options.SetFooterSize(40);
  tz->Options.SetAutoHeader(true);
  // In automatic mode position is not enough and the text must match too. The footer text does
  // match here, yet with the header unconfirmed neither token is marked.
  tz->DetectHeaderFooter({u"Other"}, {u"Page end"});
  EXPECT_EQ(top->headerFooter, 0);
  EXPECT_EQ(foot->headerFooter, 0);
  EXPECT_FALSE(tz->headerFound);
  tz->DetectHeaderFooter({u"Report"}, {u"Page end"});
  EXPECT_EQ(top->headerFooter, 1);
  EXPECT_FALSE(top->selected);
  EXPECT_TRUE(top->outOfFlow);
  EXPECT_EQ(body->headerFooter, 0);
  EXPECT_EQ(foot->headerFooter, 2);
  EXPECT_TRUE(tz->headerFound);
  EXPECT_TRUE(tz->footerFound);
}

TEST(TokenNumbering, SequentialListJoinsTouchingCells) {
  struct Case {
    bool drawnRightAfter;
    Strings texts;
  } cases[] = {{false, {u"#", u"abcd"}}, {true, {u"#", u"ab", u"cd"}}};
  for (const Case& c : cases) {
    TextToken* a = Cell(u"ab", 0, 1, 1);   // 0..10
    // The gap of 1 point is small enough to join the cells although their columns differ. If b is
    // linked to a as drawn right after it, they stay apart; otherwise the picture drawn between
    // them is its predecessor.
    TextToken* b = Cell(u"cd", 11, 1, 2);  // 0.1 x font size after it
    b->avgCharWidth = 5;
    auto picture = new ControlToken(RectAlt(0, 0, 5, 5).ToRect(), 0, 0, 0, 0, std::vector<std::wstring>());
    picture->selected = true;
    auto tz = MakeTokenizer({a, picture, b});
    if (c.drawnRightAfter)
      b->SetLink(a);
    tz->maxRow = 1;
    tz->maxColumn = 2;
    Token* head = tz->BuildSequentialTokens();
    EXPECT_EQ(Texts(head), c.texts) << c.drawnRightAfter;
    // The page tokens are untouched.
    EXPECT_EQ(Texts(tz->tokens), (Strings{u"ab", u"#", u"cd"}));
  }
}

TEST(TokenNumbering, CellOfSeveralTokensIsMergedLeftToRight) {
  TextToken* b = Cell(u"cd", 40, 1, 1);
  TextToken* a = Cell(u"ab", 0, 1, 1);
  auto tz = MakeTokenizer({b, a});
  tz->maxRow = 1;
  tz->maxColumn = 1;
  // The right-hand token comes first in the page list, so the cell has to be put in x order before
  // merging. Building leaves the page list intact, which allows the second call; with no rows it
  // returns null.
  EXPECT_EQ(Texts(tz->BuildSequentialTokens()), (Strings{u"ab cd"}));
  tz->maxRow = 0;
  EXPECT_EQ(tz->BuildSequentialTokens(), nullptr);
}

TEST(TokenNumbering, LineLists) {
  auto tz = MakeTokenizer({});
  auto line = [](double from, double to, double pos) {
    GraphicLine l;
    l.from = from;
    l.to = to;
    l.pos = pos;
    return l;
  };
  tz->vLines = {line(0, 10, 50), line(0, 100, 80)};
  // A line at 50 is found from 2.25 away but not from 2.3. For the longer span below, a distance
  // of 3 still matches.
  EXPECT_EQ(tz->FindVLine(52.25f, 0, 10), 0);
  EXPECT_EQ(tz->FindVLine(52.3f, 0, 10), -1);
  EXPECT_EQ(tz->FindVLine(83, 1, 99), 1);
  EXPECT_EQ(tz->GetVLine(2), nullptr);
  ASSERT_NE(tz->GetVLine(1), nullptr);
  std::vector<GraphicLine> lines = {line(0, 10, 5), line(0, 10, 6), line(0, 10, 7), line(0, 10, 8)};
  // The vector passed in is edited directly, and the result tells whether lines were removed. The
  // lines at 6 and 7 go; the second call sees just a first and a last line, so it returns false.
  EXPECT_TRUE(Tokenizer::RemoveHLinesInRange(lines, 0, 10, 0, 100));
  EXPECT_EQ(lines.size(), 2u);  // first and last are never examined
  EXPECT_FALSE(Tokenizer::RemoveHLinesInRange(lines, 0, 10, 0, 100));
  tz->hLines = {line(0, 10, 30), line(5, 10, 10), line(0, 10, 10)};
  // Lines at the same position are ordered by their start, so the two at 10 come as 0, then 5.
  tz->SortHLines();
  EXPECT_EQ(tz->hLines[0].from, 0);
  EXPECT_EQ(tz->hLines[1].from, 5);
  std::vector<GraphicLine> out;
  tz->CollectHLine(out, 2);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].zOrder, 2);
  FilledRect inside, outside;
  inside.rect.x = 10, inside.rect.y = 10, inside.rect.width = 20, inside.rect.height = 20;
  outside.rect.x = 200, outside.rect.y = 10, outside.rect.width = 20, outside.rect.height = 20;
  tz->rects = {inside, outside};
  // The marks are read from the tokenizer's own copies; the local rectangles do not change.
  tz->MarkRectsInside(0, 0, 100, 100);
  EXPECT_EQ(tz->rects[0].state, -2);
  EXPECT_EQ(tz->rects[1].state, -1);
}

TEST(TokenNumbering, MoveBeforePrevious) {
  TextToken* a = Cell(u"a", 0, 1, 1);
  TextToken* b = Cell(u"b", 0, 1, 1);
  TextToken* c = Cell(u"c", 0, 1, 1);
  auto tz = SequentialOf({a, b, c});
  c->MoveBeforePrevious();
  EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"a", u"c", u"b"}));
  EXPECT_EQ(b->prev, c);
  EXPECT_EQ(c->prev, a);
  // The first token has no previous one, so the call leaves the chain as it is.
  a->MoveBeforePrevious();
  EXPECT_EQ(a->next, c);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
