// Numeric token repair on hand-placed tokens: parentheses joined to their
// amounts, dashes split off currency amounts, two amounts in one run split.
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;
typedef std::vector<std::u16string> Strings;

TextToken* Piece(const std::u16string& text, float x, float step, int row = 1, bool selected = true) {
  TextToken* t = MakeText(text, x, step, 100.0f + 12.0f * static_cast<float>(row));
  t->row = row;
  t->selected = selected;
  // One font throughout: signs may move within the text.
  t->uniformFontID = 1;
  return t;
}

TEST(NumericRepair, ParenthesesJoinTheirAmounts) {
  struct Case {
    const char* name;
    std::u16string open;
    bool selected;
    std::u16string amount;
    float gap;
    Strings texts;
    bool isNumber;
  } cases[] = {
      {"a negative amount", u"(", true, u"1,234)", 2, {u"(1,234)"}, true},
      // Not the last character: the merge keeps the gap as a blank.
      {"more after the parenthesis", u"(", true, u"1,234) x", 2, {u"( 1,234) x"}, false},
      {"an unselected parenthesis", u"(", false, u"1,234)", 2, {u"(", u"1,234)"}, false},
      {"an unselected dollar parenthesis", u"$(", false, u"1,234)", 2, {u"$(1,234)"}, true},
      {"too far apart", u"(", true, u"12)", 45, {u"(", u"12)"}, false},
      {"no number before the parenthesis", u"(", true, u"ab)", 2, {u"(", u"ab)"}, false},
  };
  for (bool chainMode : {false, true})
    for (const Case& c : cases) {
      TextToken* p = Piece(c.open, 0, 4, 1, c.selected);
      TextToken* n = Piece(c.amount, p->right + c.gap, 5);
      auto tz = chainMode ? SequentialOf({p, n}) : MakeTokenizer({p, n});
      Token* first = chainMode ? tz->sequentialTokens : tz->tokens;
      EXPECT_EQ(tz->JoinParenthesizedNumbers(first, false, chainMode), c.texts.size() == 1 ? 1 : 0) << c.name;
      EXPECT_EQ(Texts(chainMode ? tz->sequentialTokens : tz->tokens), c.texts) << c.name;
      EXPECT_EQ(p->isNumber, c.isNumber) << c.name;
    }
  // Another line (list mode: bottoms more than 1 apart) is not joined.
  TextToken* p = Piece(u"(", 0, 4, 1);
  TextToken* n = Piece(u"12)", 6, 5, 2);
  auto tz = MakeTokenizer({p, n});
  EXPECT_EQ(tz->JoinParenthesizedNumbers(tz->tokens, false, false), 0);
}

TEST(NumericRepair, NumberBeforeIndex) {
  struct Case {
    std::u16string text;
    int index;
    bool result;
  } cases[] = {
      {u"100$", 3, true},       {u"100 $", 4, true},        {u"-$", 1, true},
      {u"\u2013 $", 2, true},   {u"ab$", 2, false},         {u"100$", 2, false},
      {u" $", 1, false},        {u"1,5$", 3, false},
  };
  for (const Case& c : cases) {
    TextToken* t = Piece(c.text, 0, 5);
    EXPECT_EQ(Tokenizer::IsNumberBeforeIndex(t, c.index, false), c.result) << c.index;
    delete t;
  }
  TextToken* europ = Piece(u"1,5$", 0, 5);
  EXPECT_TRUE(Tokenizer::IsNumberBeforeIndex(europ, 3, true));
  delete europ;
  EXPECT_FALSE(Tokenizer::IsNumberBeforeIndex(nullptr, 0, false));
}

TEST(NumericRepair, DashSplitOffACurrencyAmount) {
  struct Case {
    std::u16string text;
    Strings texts;
  } cases[] = {
      {u"\u2013  $ 1,234", {u"\u2013", u"$ 1,234"}},
      {u"\u2013  $1,234", {u"\u2013", u"$1,234"}},
      {u"\u2013  $ abc", {u"\u2013  $ abc"}},
      {u"-  $ 1,234", {u"-  $ 1,234"}},  // a hyphen-minus is not a figure dash here
      {u"\u2013 $ 1,234", {u"\u2013 $ 1,234"}},
  };
  for (const Case& c : cases) {
    auto tz = MakeTokenizer({Piece(c.text, 0, 5)});
    tz->SplitDashBeforeCurrency(tz->tokens, false);
    EXPECT_EQ(Texts(tz->tokens), c.texts);
  }
}

TEST(NumericRepair, TwoAmountsInOneRunSplit) {
  struct Case {
    const char* name;
    std::u16string text;
    Strings texts;
  } cases[] = {
      {"percentage and dollars", u"12% $ 100", {u"12%", u"$ 100"}},
      {"percentage and a number", u"12% 100", {u"12% 100"}},
      {"text before the percentage", u"ab% $ 100", {u"ab% $ 100"}},
  };
  for (const Case& c : cases) {
    auto tz = SequentialOf({Piece(c.text, 0, 5)});
    tz->SplitNumberPairs(tz->sequentialTokens, false);
    EXPECT_EQ(Texts(tz->sequentialTokens), c.texts) << c.name;
  }
  // Two numbers two blanks apart, with a right-aligned pair one row above.
  {
    auto tz = SequentialOf({Piece(u"9,999  1,111", 0, 5, 1), Piece(u"1,234  5,678", 0, 5, 2)});
    tz->SplitNumberPairs(tz->sequentialTokens, false);
    EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"9,999", u"1,111", u"1,234", u"5,678"}));
  }
  // Alone, nothing confirms the split.
  {
    auto tz = SequentialOf({Piece(u"1,234  5,678", 0, 5, 2)});
    tz->SplitNumberPairs(tz->sequentialTokens, false);
    EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"1,234  5,678"}));
  }
  // An aligned token more than two rows below that does not confirm ends the search.
  {
    auto tz = SequentialOf({Piece(u"1,234  5,678", 0, 5, 1), Piece(u"some text 12", 0, 5, 5),
                            Piece(u"9,999  1,111", 0, 5, 6)});
    tz->SplitNumberPairs(tz->sequentialTokens, false);
    EXPECT_EQ(Texts(tz->sequentialTokens).front(), u"1,234  5,678");
  }
}

TEST(NumericRepair, NumberSplitAtTheEdgeOfANumberColumn) {
  struct Case {
    const char* name;
    std::u16string above;  // row 1, from x 0, 5 a character
    std::u16string below;  // row 3, from x 0
    Strings texts;
  } cases[] = {
      {"a number column above", u"1,234", u"", {u"1,234", u"5,678", u"12 units"}},
      {"text above", u"total", u"", {u"total", u"5,678  12 units"}},
      {"text below crossing the edge", u"1,234", u"alongerline of text", {u"1,234", u"5,678  12 units",
                                                                          u"alongerline of text"}},
      {"text below with a blank at the edge", u"1,234", u"word1 line of text", {u"1,234", u"5,678", u"12 units",
                                                                               u"word1 line of text"}},
  };
  for (const Case& c : cases) {
    std::vector<Token*> chain = {Piece(c.above, 0, 5, 1), Piece(u"5,678  12 units", 0, 5, 2)};
    if (!c.below.empty())
      chain.push_back(Piece(c.below, 0, 5, 3));
    for (Token* t : chain)
      t->lineY = static_cast<int>(t->bottom);
    auto tz = SequentialOf(chain);
    tz->SplitNumberPairs(tz->sequentialTokens, false);
    EXPECT_EQ(Texts(tz->sequentialTokens), c.texts) << c.name;
  }
}

TEST(NumericRepair, CurrencySignsJoinTheirAmounts) {
  {
    // List mode: '100' then '$' 1 point apart on one line.
    TextToken* amount = Piece(u"100", 0, 5);
    amount->isNumber = true;
    TextToken* sign = Piece(u"$", 16, 5);
    auto tz = MakeTokenizer({amount, sign});
    tz->JoinCurrencySymbols(tz->tokens, false, false);
    EXPECT_EQ(Texts(tz->tokens), (Strings{u"$100"}));
  }
  {
    // Chain mode, same row, nothing before: the sign moves to the amount.
    TextToken* sign = Piece(u"$", 0, 5);
    TextToken* amount = Piece(u"1,000", 10, 5);
    amount->isNumber = true;
    auto tz = SequentialOf({sign, amount});
    EXPECT_EQ(tz->JoinCurrencySymbols(tz->sequentialTokens, false, true), 1);
    EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"$1,000"}));
    EXPECT_TRUE(sign->isNumber);
    EXPECT_FLOAT_EQ(sign->left, 4.0f);  // ends 1 point before the amount
  }
  {
    // 'US$' before an amount reads as a dollar sign.
    TextToken* sign = Piece(u"US$", 0, 5);
    TextToken* amount = Piece(u"5", 20, 5);
    amount->isNumber = true;
    auto tz = SequentialOf({sign, amount});
    EXPECT_EQ(tz->JoinCurrencySymbols(tz->sequentialTokens, false, true), 1);
    EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"$5"}));
  }
  {
    // A sign before text is left alone; an amount with its sign behind
    // reads with the sign in front.
    TextToken* sign = Piece(u"$", 0, 5);
    TextToken* word = Piece(u"total", 10, 5);
    TextToken* behind = Piece(u"250 \u20AC", 0, 5, 2);
    auto tz = SequentialOf({sign, word, behind});
    EXPECT_EQ(tz->JoinCurrencySymbols(tz->sequentialTokens, false, true), 0);
    EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"$", u"total", u"\u20AC250 "}));
  }
  {
    // A sign with blanks and rules before its amount in one run.
    auto tz = MakeTokenizer({Piece(u"$ __1,000", 0, 5)});
    tz->JoinCurrencySymbols(tz->tokens, false, false);
    EXPECT_EQ(Texts(tz->tokens), (Strings{u"$1,000"}));
    EXPECT_TRUE(tz->tokens->AsText().isNumber);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
