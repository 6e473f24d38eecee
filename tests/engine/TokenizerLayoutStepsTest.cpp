/*
 * Links a few hand-made text tokens into a chain, runs single layout steps of Tokenizer on it and
 * checks the resulting texts, positions and column or row numbers. MakeText places its glyphs at a
 * fixed advance from a left edge, so "ab" at 10 with advance 5 covers 10 to 20, and the expected
 * numbers follow from that arithmetic. SequentialOf fills the sequentialTokens chain and
 * MakeTokenizer the tokens chain; a step must be given the head of the chain that was filled.
 * Several steps also rewrite the counts, vectors and token pointers passed to them, so later
 * checks in a test build on the state an earlier call left.
 */
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;
typedef std::vector<std::u16string> Strings;

// The result tells what happened to b: 0 left alone, 1 moved right, 2 joined to a. In the first
// case b starts at 18.5, inside a's 10 to 20, and lands at 25, 5 past a's end.
TEST(ColumnParagraphSteps, OverlapsMovedApart) {
  struct Case {
    std::u16string text;
    float left;
    int result;
    float newLeft;
  } cases[] = {
      {u"cd", 18.5f, 1, 25},   // starts inside its neighbour: moved past it
      {u".", 18.5f, 0, 18.5f}, // never moved
      {u"cd", 30, 0, 30},      // apart already
      {u"cd", 20, 2, 0},       // coincides with the neighbour's end: merged
  };
  for (const Case& c : cases) {
    TextToken* a = MakeText(u"ab", 10, 5); // 10..20
    TextToken* b = MakeText(c.text, c.left, 5);
    auto tz = SequentialOf({a, b});
    EXPECT_EQ(tz->SeparateOverlappingTokens(10, b, a, false), c.result) << c.left;
    // After a merge the text is read from the chain and b is not touched again; the newLeft of 0
    // in that case is only a filler.
    if (c.result == 2) {
      EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"abcd"}));
    } else {
      EXPECT_FLOAT_EQ(b->left, c.newLeft) << c.left;
      // The glyph positions have to move along with left, or the token's box and its glyphs would
      // disagree.
      EXPECT_FLOAT_EQ(b->GetXPoses()[0], c.newLeft) << c.left;
    }
  }
}

TEST(ColumnParagraphSteps, RowRelation) {
  auto tz = MakeTokenizer({});
  TextToken* lower = MakeText(u"lower", 0, 10, 110);
  lower->row = 2;
  TextToken* overlapping = MakeText(u"upper", 30, 10, 105);
  overlapping->row = 1;
  TextToken* beside = MakeText(u"upper", 50.6f, 10, 105);
  beside->row = 1;
  EXPECT_EQ(tz->GetRowRelation(lower, overlapping, 10), 2);
  EXPECT_EQ(tz->GetRowRelation(lower, beside, 10), 1);
  TextToken* far = MakeText(u"upper", 0, 10, 50);
  far->row = 1;
  EXPECT_EQ(tz->GetRowRelation(lower, far, 10), 0);
  // These tokens were never put in a chain, so the test has to delete them itself.
  for (TextToken* t : {lower, overlapping, beside, far})
    delete t;
}

TEST(ColumnParagraphSteps, ColumnSetsMergeAndRenumber) {
  TextToken* a = MakeText(u"a", 0, 5);
  a->colParColumn = 1;
  TextToken* b = MakeText(u"b", 0, 5);
  b->colParColumn = 2;
  TextToken* c = MakeText(u"c", 0, 5);
  c->colParColumn = 4;
  auto tz = SequentialOf({a, b, c});
  int n = 4;
  std::vector<int> pos = {0, 100, 200, 300}, end = {50, 150, 250, 350};
  // Three pairs held, two counted: the third stays as it was.
  std::vector<int> refA = {1, 3, 3}, refB = {2, 0, 2};
  // The two column arguments count from 0, while colParColumn counts from 1. Merging 2 and 1 joins
  // the spans 100 to 150 and 200 to 250 into 100 to 250, and c drops from column 4 to 3. Counted
  // references follow the same shift: 2 becomes 1 and 3 becomes 2.
  EXPECT_TRUE(tz->MergeColParColumns(2, 1, tz->sequentialTokens, nullptr, nullptr, n, pos, end, 2, refA, refB));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(pos, (std::vector<int>{0, 100, 300}));
  EXPECT_EQ(end, (std::vector<int>{50, 250, 350}));
  EXPECT_EQ(c->colParColumn, 3);
  EXPECT_EQ(refA, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(refB, (std::vector<int>{1, 0, 2}));
  // Columns 1 and 3 in use of three: renumbered 1 and 2.
  b->colParColumn = 3;
  c->colParColumn = 3;
  std::vector<int> none, none2;
  // Works on the state the merge left, three columns starting at 0, 100 and 300. No token is in
  // column 2 any more, so its entry at 100 goes and b and c move down to 2.
  tz->NormalizeColParColumns(a, c, n, pos, end, 0, none, none2);
  EXPECT_EQ(n, 2);
  EXPECT_EQ(b->colParColumn, 2);
  EXPECT_EQ(pos, (std::vector<int>{0, 300}));
}

// Equal column numbers ask for no merge, which succeeds with nothing changed;
// swapped numbers merge the same span; a column past the set is refused.
TEST(ColumnParagraphSteps, MergeColumnSpans) {
  struct Case {
    int to;
    int from;
    bool result;
    int n;
    std::vector<int> end;
    int columnOfC;
  } cases[] = {
      {1, 1, true, 3, {50, 150, 250}, 3},
      {2, 1, true, 2, {50, 250}, 2},
      {1, 2, true, 2, {50, 250}, 2},
      {0, 2, true, 1, {250}, 1},
      {3, 1, false, 3, {50, 150, 250}, 3},
  };
  // Merging 0 and 2 also swallows the column between them: one column ending at 250 remains, and c
  // goes from 3 to 1. The refused case asks for index 3 where only 0 to 2 exist, and must leave
  // count, ends and tokens as they were.
  for (const Case& c : cases) {
    TextToken* a = MakeText(u"a", 0, 5);
    a->colParColumn = 1;
    TextToken* b = MakeText(u"b", 0, 5);
    b->colParColumn = 2;
    TextToken* cc = MakeText(u"c", 0, 5);
    cc->colParColumn = 3;
    auto tz = SequentialOf({a, b, cc});
    int n = 3;
    std::vector<int> pos = {0, 100, 200}, end = {50, 150, 250};
    std::vector<int> none, none2;
    EXPECT_EQ(tz->MergeColParColumns(c.to, c.from, tz->sequentialTokens, nullptr, nullptr, n, pos, end, 0, none,
                                     none2),
              c.result)
        << c.to << "," << c.from;
    EXPECT_EQ(n, c.n) << c.to << "," << c.from;
    EXPECT_EQ(end, c.end) << c.to << "," << c.from;
    EXPECT_EQ(cc->colParColumn, c.columnOfC) << c.to << "," << c.from;
  }
}

TEST(ColumnParagraphSteps, RelinkColumnByColumn) {
  std::vector<Token*> chain;
  for (int i = 0; i < 4; ++i) {
    TextToken* t = MakeText(std::u16string(1, static_cast<char16_t>(u'a' + i)), 0, 5);
    // Columns alternate 1, 2, 1, 2, so the chain starts in row order and has to be regrouped.
    t->colParColumn = i % 2 + 1;
    chain.push_back(t);
  }
  // Stands behind the relinked range; it must stay last, with its back link pointing at the new
  // end of the range.
  TextToken* after = MakeText(u"z", 0, 5);
  chain.push_back(after);
  auto tz = SequentialOf(chain);
  tz->colPars.push_back({{0, 100}, {200, 100}});
  Token* first = chain[0];
  Token* last = chain[3];
  tz->RelinkColParTokens(first, last);
  EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"a", u"c", u"b", u"d", u"z"}));
  EXPECT_EQ(first, chain[0]);
  EXPECT_EQ(last, chain[3]);
  // Position 1 marks the first token of the paragraph, 2 the token that opens the next column and
  // 3 the last token.
  EXPECT_EQ(chain[0]->colParPosition, 1);
  EXPECT_EQ(chain[1]->colParPosition, 2);
  EXPECT_EQ(chain[3]->colParPosition, 3);
  EXPECT_EQ(chain[2]->colParIndex, 1);
  EXPECT_EQ(after->prev, chain[3]);
}

// A token whose column the paragraph does not list stays in the chain,
// after the listed columns, instead of being dropped from it.
TEST(ColumnParagraphSteps, RelinkKeepsTokensOfUnlistedColumns) {
  std::vector<Token*> chain;
  const int columns[] = {1, 3, 2};
  for (int i = 0; i < 3; ++i) {
    TextToken* t = MakeText(std::u16string(1, static_cast<char16_t>(u'a' + i)), 0, 5);
    t->colParColumn = columns[i];
    chain.push_back(t);
  }
  auto tz = SequentialOf(chain);
  tz->colPars.push_back({{0, 100}, {200, 100}});
  Token* first = chain[0];
  Token* last = chain[2];
  tz->RelinkColParTokens(first, last);
  EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"a", u"c", u"b"}));
  // The caller's last pointer is updated: "b", in unlisted column 3, now ends the range instead of
  // "c".
  EXPECT_EQ(last, chain[1]);
  EXPECT_EQ(chain[1]->colParPosition, 3);
  // Every token of the range belongs to the paragraph, listed column or not.
  for (Token* t : chain)
    EXPECT_EQ(t->colParIndex, 1);
}

TEST(SpreadsheetSteps, SplitsAtBlankRuns) {
  struct Case {
    std::u16string text;
    bool twoSpaces;
    Strings texts;
  } cases[] = {
      {u"Total   123", false, {u"Total", u"123"}},
      {u"Total  123", false, {u"Total  123"}},
      {u"Total  123", true, {u"Total", u"123"}},
      {u"Total 123", true, {u"Total 123"}},
  };
  for (const Case& c : cases) {
    TextToken* t = MakeText(c.text, 0, 5);
    auto tz = MakeTokenizer({t});
    // The return value says whether a cut was made. Three blanks are enough in either mode, two
    // only when twoSpaces is set, and a single blank never cuts in these cases.
    EXPECT_EQ(tz->SplitAtSpaceRuns(tz->tokens, c.twoSpaces), c.texts.size() == 2);
    EXPECT_EQ(Texts(tz->tokens), c.texts);
    // The first part still covers its last glyph (20..25): its right and text
    // end stay at the split, not at that glyph's x.
    EXPECT_GE(tz->tokens->right, 25.0f);
    EXPECT_GE(tz->tokens->textEnd, 25.0f);
  }
  // An aligned long token without a wide run refuses the split.
  TextToken* t = MakeText(u"Total   123", 0, 5);
  TextToken* aligned = MakeText(u"Subtotal 45", 0, 5, 112);
  auto tz = MakeTokenizer({t, aligned});
  EXPECT_FALSE(tz->SplitAtSpaceRuns(tz->tokens, false));
}

TEST(SpreadsheetSteps, TemplateColumnsDecideSplits) {
  auto page = EngineTest::DocumentPage(600, 800, 0, 1, true);
  auto cs = std::make_shared<CSData>();
  auto section = std::make_shared<Section>(50, 150);
  // The lines bound column 1 from 0 to 38, column 2 to 80 and column 3 to 300. "123" starts at
  // glyph 8, so at 40, and falls in column 2.
  for (double x : {0.0, 38.0, 80.0, 300.0})
    section->GetTS()->GetCols().push_back(VertLine(x, VertLine::automatic, L"", L""));
  cs->GetTables().push_back(section);
  page->SetCSData(cs);
  struct Case {
    std::u16string text;
    float x;
    Strings texts;
    int column;
  } cases[] = {
      {u"Total   123", 0, {u"Total", u"123"}, 2},     // the column line at 38 lies at the blanks (25..40)
      {u"Amount  12345", 100, {u"Amount  12345"}, 3}, // no inner column line near 130..140
  };
  for (const Case& c : cases) {
    TextToken* t = MakeText(c.text, c.x, 5);
    t->column = 1;
    auto tz = MakeTokenizer({t});
    tz->Page = page;
    // With template columns on, a blank run alone does not cut: "Amount  12345" has two blanks and
    // twoSpaces is set, yet it stays whole because no column line lies near them.
    tz->DrawParams.templateColumns = true;
    tz->SplitAtSpaceRuns(tz->tokens, true);
    EXPECT_EQ(Texts(tz->tokens), c.texts);
    EXPECT_GE(tz->tokens->right, c.x + 25);
    EXPECT_EQ(tz->GetColumnInSection(tz->tokens->next ? tz->tokens->next : tz->tokens, 0), c.column);
  }
}

TEST(SpreadsheetSteps, NumberTokens) {
  struct Case {
    std::u16string text;
    std::u16string result;
  } cases[] = {{u"12 %", u"12%"}, {u"12 $", u"$12"}, {u"(12)$", u"$(12)"}, {u"ab $", u"ab $"}};
  // A percent sign closes up to its number and a dollar sign moves to the front, ahead of an
  // opening bracket too. Text that is no number keeps its sign and its blank.
  for (const Case& c : cases) {
    TextToken* t = MakeText(c.text, 0, 5);
    t->uniformFontID = 3;
    auto tz = MakeTokenizer({t});
    tz->NormalizeNumberTokens(tz->tokens);
    EXPECT_EQ(TextOf(t), c.result);
  }
  TextToken* n = MakeText(u"1,234", 0, 5);
  auto tz = MakeTokenizer({n});
  tz->MarkNumbers(tz->tokens);
  EXPECT_TRUE(n->isNumber);
}

TEST(SpreadsheetSteps, RowsClipsAndBullets) {
  TextToken* a = MakeText(u"aa", 0, 10);
  a->row = 1;
  TextToken* b = MakeText(u"bb", 15, 10);
  b->row = 3;
  TextToken* c = MakeText(u"cc", 40, 10);
  c->row = 2;
  auto tz = MakeTokenizer({a, b, c});
  tz->MakeRowsMonotonic(tz->tokens);
  // c came after b's row 3 with a lower row 2; it gets a row of its own, 4, rather than sharing
  // row 3.
  EXPECT_EQ(c->row, 4);
  // Puts b in a's row, where a's 0 to 20 runs into b's start at 15; the clip ends a 0.1 short of
  // b.
  b->row = 1;
  tz->ClipOverlappingRights(tz->tokens);
  EXPECT_FLOAT_EQ(a->right, 14.9f);
  std::swap(a->left, a->right); // a left past b: not clipped again
  tz->sequentialTokens = nullptr;

  TextToken* bullet = MakeText(u"\u2022", 0, 5);
  TextToken* item = MakeText(u"item", 8, 5);
  auto tz2 = MakeTokenizer({bullet, item});
  tz2->JoinBullets(tz2->tokens);
  EXPECT_EQ(Texts(tz2->tokens), (Strings{u"\u2022 item"}));
}

TEST(SpreadsheetSteps, FullWidthLineRejoined) {
  // Two full-width lines; the second was cut at a wide gap.
  auto line = [](const std::u16string& text, float x, float step, float bottom, int row) {
    TextToken* t = MakeText(text, x, step, bottom);
    t->row = row;
    t->lineY = static_cast<int>(bottom);
    return t;
  };
  // Sets the full width: 20 glyphs of 10 reach 200, and the second line's right piece ends at 200
  // as well. Only 5 separates the two pieces, 90 to 95.
  TextToken* above = line(u"full width text here", 0, 10, 100, 1); // 0..200
  TextToken* left = line(u"more text", 0, 10, 112, 2);             // 0..90
  left->endedAtGap = true;
  TextToken* right = line(u"follows on", 95, 10.5f, 112, 2); // 95..200
  TextToken* next = line(u"x", 0, 5, 124, 3);
  auto tz = SequentialOf({above, left, right, next});
  // The text extent is measured before joining, since full width is judged against it.
  tz->CalcTextExtent();
  tz->JoinCloseTokens(tz->sequentialTokens);
  EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"full width text here", u"more text follows on", u"x"}));
  // The test set this flag on left only; after the join it is expected on the token that follows
  // the joined line.
  EXPECT_TRUE(next->endedAtGap);
}

TEST(SpreadsheetSteps, ColumnBoundsAndTableRows) {
  ColumnData set;
  set.Lefts = {100, 300};
  set.Rights = {200, 400};
  // Column is both input and output: start at -1 and each successful call steps to the next
  // column. Neighbours meet in the middle of their gap, (200 + 300) / 2 = 250, and the outer sides
  // reach out by the same 50, giving 50 and 450. After the last column the call returns false.
  int column = -1, low = 0, high = 0;
  ASSERT_TRUE(Tokenizer::NextColumnBounds(column, low, high, set));
  EXPECT_EQ(column, 0);
  EXPECT_EQ(low, 50);
  EXPECT_EQ(high, 250);
  ASSERT_TRUE(Tokenizer::NextColumnBounds(column, low, high, set));
  EXPECT_EQ(low, 250);
  EXPECT_EQ(high, 450);
  EXPECT_FALSE(Tokenizer::NextColumnBounds(column, low, high, set));

  TextToken* p = MakeText(u"r1", 0, 5, 100);
  p->row = 1;
  p->lineY = 100;
  TextToken* t = MakeText(u"r2", 0, 5, 130);
  t->row = 2;
  t->lineY = 130;
  auto tz = SequentialOf({p, t});
  // Each table row encloses one token's line: 80 to 105 holds 100, and 110 to 140 holds 130.
  tz->tableRows.resize(2);
  tz->tableRows[0].Top = 80;
  tz->tableRows[0].Bottom = 105;
  tz->tableRows[1].Top = 110;
  tz->tableRows[1].Bottom = 140;
  tz->AdjustTableRowBounds();
  // m = 120 + 1.3 = 121; e = (100 + 121) / 2 - 105 = 5: the bottom grows by 3 at most.
  EXPECT_EQ(tz->tableRows[0].Bottom, 108);
  // The second row's top moves down from 110 to 118, which keeps it below the first row's new
  // bottom of 108 and above its own line at 130.
  EXPECT_EQ(tz->tableRows[1].Top, 118);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
