// Spreadsheet row clean-up and the coverage queries of a table grid, on
// hand-placed tokens and rules.
#include "engine/tokens/TableGrid.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;
typedef std::vector<std::u16string> Strings;

TextToken* At(const std::u16string& text, float x, float step, int row, int column = 0, double fontSize = 10) {
  TextToken* t = MakeText(text, x, step, 100.0f + 20.0f * static_cast<float>(row), 10, 0, fontSize);
  t->row = row;
  t->column = column;
  return t;
}

TEST(RowCleanUp, CharactersThatDoNotAdvanceGo) {
  struct Case {
    std::u16string text;
    std::vector<float> xs;
    std::u16string result;
  } cases[] = {
      {u"AAB", {0, 0, 5}, u"AB"},
      {u"AAA", {0, 0, 0}, u"AA"}, // the sweep goes on at k = 2, already the length
      {u"ABC", {0, 5, 10}, u"ABC"},
      {u"ABCD", {0, 5, 4, 10}, u"ABD"},
  };
  for (const Case& c : cases) {
    TextToken* t = At(c.text, 0, 5, 1);
    for (size_t i = 0; i < c.xs.size(); ++i)
      t->SetXPos(i, c.xs[i]);
    auto tz = MakeTokenizer({t});
    tz->RemoveOverprintedChars();
    EXPECT_EQ(TextOf(t), c.result);
  }
}

TEST(RowCleanUp, OverlapsCutOrDropped) {
  {
    // A word 100..125 and a number 124..140 at font size 10: the word is cut
    // at 123 and both stay.
    TextToken* head = At(u"head", 0, 5, 2);
    TextToken* word = At(u"Words", 100, 5, 1, 1);
    TextToken* number = At(u"1234", 124, 4, 1, 2);
    auto tz = MakeTokenizer({head, word, number});
    tz->maxRow = 2;
    tz->ResolveRowOverlaps(2);
    EXPECT_LE(word->right, 123.0f);
    // Every character of the word starts before the cut: none is dropped.
    EXPECT_EQ(Texts(tz->tokens), (Strings{u"head", u"Words", u"1234"}));
  }
  {
    // A dollar sign 10..16 at size 5 over a digit from 15: its centre 13 is
    // raised to 14.5, left of 15: the sign now ends there.
    TextToken* head = At(u"head", 0, 5, 2);
    TextToken* dollar = At(u"$", 10, 6, 1, 1, 5);
    TextToken* five = At(u"5", 15, 5, 1, 2, 5);
    auto tz = MakeTokenizer({head, dollar, five});
    tz->maxRow = 2;
    tz->joinGap = 0.1;
    tz->ResolveRowOverlaps(0);
    EXPECT_FLOAT_EQ(dollar->right, 14.5f);
    EXPECT_EQ(Texts(tz->tokens).size(), 3u);
  }
  {
    // The sign 14..20 over the same digit: its centre 17 is not left of 15:
    // one goes, the left one on equal lengths, with the smaller column.
    TextToken* head = At(u"head", 0, 5, 2);
    TextToken* dollar = At(u"$", 14, 6, 1, 4, 5);
    TextToken* five = At(u"5", 15, 5, 1, 3, 5);
    auto tz = MakeTokenizer({head, dollar, five});
    tz->maxRow = 2;
    tz->ResolveRowOverlaps(0);
    EXPECT_EQ(Texts(tz->tokens), (Strings{u"head", u"$"}));
    EXPECT_EQ(dollar->column, 3);
  }
  {
    // The list's first token always stays, even when shorter.
    TextToken* dollar = At(u"$", 14, 6, 1, 1, 5);
    TextToken* five = At(u"55", 15, 5, 1, 2, 5);
    auto tz = MakeTokenizer({dollar, five});
    tz->maxRow = 1;
    tz->ResolveRowOverlaps(0);
    EXPECT_EQ(Texts(tz->tokens), (Strings{u"$"}));
  }
}

TEST(RowCleanUp, NearTokensJoinUnlessARuleParts) {
  struct Case {
    const char* name;
    double smallFont; // font size of a token on an earlier row (0: none)
    bool rule;
    size_t tokens;
    std::u16string left = u"ab", right = u"cd";
    float gap = 2.5f;
    bool rightFirst = false; // the right-hand token heads the token list
  } cases[] = {
      {"2.5 apart join", 0, false, 2},
      {"a rule between keeps them", 0, true, 3},
      {"a small font narrows the gap", 8, false, 3},
      // A number closed by its parenthesis or percent sign ends its cell.
      {"a code after a parenthesised amount", 0, false, 3, u"(85)", u"01"},
      {"a digit after a percentage", 0, false, 3, u"12.5%", u"7"},
      {"a word after a parenthesised amount", 0, false, 2, u"(85)", u"x1"},
      {"a digit after parenthesised text", 0, false, 2, u"(ab)", u"01"},
      {"a digit after a plain number", 0, false, 2, u"85", u"01"},
      // A join the token store refuses (past its character limit) keeps both
      // tokens: removing the right one would lose its text.
      {"too long to join", 0, false, 3, std::u16string(600, u'a'), std::u16string(600, u'b')},
      // The list's first token takes the one before it, unless that join is
      // refused: then the left one stays as well.
      {"the first token takes its left neighbour", 0, false, 2, u"a", u"cd", 0.0f, true},
      {"the first token too long to join", 0, false, 3, u"a", std::u16string(998, u'b'), 0.0f, true},
  };
  for (const Case& c : cases) {
    TextToken* head = At(u"head", 0, 5, 3);
    TextToken* small = At(u"s", 300, 5, 1, 0, c.smallFont > 0 ? c.smallFont : 12);
    TextToken* a = At(c.left, 100, 5, 2, 1); // from 100, 5 a character
    TextToken* b = At(c.right, a->right + c.gap, 5, 2, 2);
    // The small token's row comes first, so its narrower gap holds for row 2.
    TextToken* small2 = At(u"t", 320, 5, 1, 1, c.smallFont > 0 ? c.smallFont : 12);
    auto tz = c.rightFirst ? MakeTokenizer({b, head, small, small2, a}) : MakeTokenizer({head, small, small2, a, b});
    tz->maxRow = 3;
    if (c.rule) {
      GraphicLine l;
      l.pos = 111;
      l.from = 100;
      l.to = 200;
      tz->vLines.push_back(l);
    }
    tz->ResolveRowOverlaps(2);
    size_t row2 = 0;
    for (const Token* t = tz->tokens; t; t = t->next)
      row2 += t->row == 2 ? 1 : 0;
    EXPECT_EQ(row2, c.tokens == 2 ? 1u : 2u) << c.name;
  }
}

TEST(RowCleanUp, ColumnNumbersFollowX) {
  TextToken* head = At(u"head", 0, 5, 2);
  TextToken* a = At(u"a", 100, 5, 1, 3);
  TextToken* b = At(u"b", 200, 5, 1, 1);
  TextToken* c = At(u"c", 150, 5, 1, 2);
  auto tz = MakeTokenizer({head, a, b, c});
  tz->maxRow = 2;
  tz->ResolveRowOverlaps(2);
  EXPECT_EQ(Texts(tz->tokens), (Strings{u"head", u"a", u"b", u"c"}));
  EXPECT_EQ(a->column, 1);
  EXPECT_EQ(c->column, 2);
  EXPECT_EQ(b->column, 3);
}

GraphicLine Rule(double from, double to, double pos) {
  GraphicLine l;
  l.from = from;
  l.to = to;
  l.pos = pos;
  return l;
}

// "abcd" from 100, 5 a character, its text ending at 120: the last character
// starts at 115, the middle between the two is 117.5.
TEST(RowCleanUp, RulingsRightOfTheTextSeparate) {
  struct Case {
    const char* name;
    double pos, from, to, x;
    int32_t result;
    float textEnd;
  } cases[] = {
      {"right of the middle", 119, 100, 200, 125, 1, 120},
      {"right of the middle, the text end pulled back", 119, 100, 200, 119.5, 1, 119.4f},
      {"only right of the last character's start", 116, 100, 200, 125, 2, 120},
      {"inside the text", 114, 100, 200, 125, 0, 120},
      {"beyond x", 126, 100, 200, 125, 0, 120},
      {"not at that height", 119, 200, 300, 125, 0, 120},
  };
  for (const Case& c : cases) {
    TextToken* head = At(u"head", 0, 5, 2);
    TextToken* a = At(u"abcd", 100, 5, 1);
    a->textEnd = 120;
    auto tz = MakeTokenizer({head, a});
    tz->vLines.push_back(Rule(c.from, c.to, c.pos));
    EXPECT_EQ(tz->IsSeparatedByRuling(a, c.x, 150), c.result) << c.name;
    EXPECT_EQ(a->endsAtVLine, c.result == 1) << c.name;
    EXPECT_FLOAT_EQ(a->textEnd, c.textEnd) << c.name;
  }
}

// The clean-up removes through the back links; the follower's prev pointer
// moves past the removed token too, never left on freed memory.
TEST(RowCleanUp, RemovedTokensLeaveTheList) {
  TextToken* head = At(u"head", 0, 5, 1);
  TextToken* a = At(u"a", 100, 5, 1);
  TextToken* b = At(u"b", 200, 5, 1);
  auto tz = MakeTokenizer({head, a, b});
  Token* slot = a;
  tz->RemoveToken(&slot, false);
  EXPECT_EQ(slot, nullptr);
  EXPECT_EQ(Texts(tz->tokens), (Strings{u"head", u"b"}));
  EXPECT_EQ(b->prev, head);
  EXPECT_EQ(static_cast<Token*>(b->link), head);
  Token* first = tz->tokens;
  tz->RemoveToken(&first, false);
  EXPECT_EQ(tz->tokens, b);
  EXPECT_EQ(b->prev, nullptr);
  EXPECT_EQ(static_cast<Token*>(b->link), nullptr);
}

TEST(TableGridRules, CoverageWalksAlongOneRule) {
  TableGrid grid;
  grid.HorRules = {Rule(0, 10, 100), Rule(10, 30, 101), Rule(0, 30, 200)};
  grid.LastHLine = 2;
  int32_t position = 0;
  EXPECT_TRUE(grid.HorRuleCovers(position, 25));
  EXPECT_EQ(position, 1);
  position = 0;
  EXPECT_FALSE(grid.HorRuleCovers(position, 35));
  EXPECT_EQ(position, 1);
  position = 0;
  EXPECT_TRUE(grid.HorRuleCovers(position, 5));
  EXPECT_EQ(position, 0);

  // The grid's last line is never entered.
  grid.HorRules.pop_back();
  grid.LastHLine = 1;
  position = 0;
  EXPECT_FALSE(grid.HorRuleCovers(position, 25));
  EXPECT_EQ(position, 0);

  // Pieces 3 apart are different rules.
  grid.HorRules = {Rule(0, 10, 100), Rule(10, 30, 103), Rule(0, 30, 200)};
  grid.LastHLine = 2;
  position = 0;
  EXPECT_FALSE(grid.HorRuleCovers(position, 25));
  EXPECT_EQ(position, 0);

  // The same along the vertical rules; a position outside the list is no cover.
  grid.VertRules = {Rule(0, 50, 10), Rule(50, 80, 11), Rule(0, 80, 300)};
  grid.LastVLine = 2;
  position = 0;
  EXPECT_TRUE(grid.VertRuleCovers(position, 60));
  EXPECT_EQ(position, 1);
  position = 7;
  EXPECT_FALSE(grid.VertRuleCovers(position, 60));
  position = -1;
  EXPECT_FALSE(grid.VertRuleCovers(position, 60));
}

TEST(TableGridRules, LifeCycle) {
  TableGrid grid;
  EXPECT_EQ(grid.open, 1);
  EXPECT_TRUE(grid.HorRules.empty());
  grid.HorRules.assign(20, Rule(0, 1, 2));
  grid.RowYs = {1, 2};
  grid.rowCount = 1;
  grid.open = 0;
  const size_t capacity = grid.HorRules.capacity();
  grid.Clear();
  EXPECT_TRUE(grid.HorRules.empty());
  EXPECT_TRUE(grid.RowYs.empty());
  EXPECT_EQ(grid.HorRules.capacity(), capacity);
  EXPECT_EQ(grid.rowCount, 0);
  EXPECT_EQ(grid.open, 1);
  grid.HorRules.assign(3, Rule(0, 1, 2));
  grid.Init();
  EXPECT_TRUE(grid.HorRules.empty());
  EXPECT_EQ(grid.HorRules.capacity(), 0u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
