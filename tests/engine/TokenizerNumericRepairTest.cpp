// Numeric token repair on hand-placed tokens: parentheses joined to their
// amounts, dashes split off currency amounts, two amounts in one run split,
// digit groups of one number joined where their gap recurs in a column.
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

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

TEST(NumericRepair, CodeSplitFromAnAmountWhereANumberColumnEnds) {
  struct Case {
    const char* name;
    std::u16string run;    // row 2, from x 0, 5 a character
    std::u16string other;  // row 4, ending at x 10 (the blank of "85 01")
    Strings texts;
  } cases[] = {
      {"a number column ends at the amount", u"85 01", u"1,236", {u"85", u"01", u"1,236"}},
      {"a parenthesised amount ends there", u"85 01", u"(1,236)", {u"85 01", u"(1,236)"}},
      {"text ends there", u"85 01", u"Rent", {u"85 01", u"Rent"}},
      {"nothing ends there", u"85 01", u"", {u"85 01"}},
      {"a regular digit group stays", u"85 012", u"1,236", {u"85 012", u"1,236"}},
      {"a word after the blank", u"85 ab", u"1,236", {u"85 ab", u"1,236"}},
      {"words before the blank", u"ab 01", u"1,236", {u"ab 01", u"1,236"}},
      {"two blanks", u"85 01 2", u"1,236", {u"85 01 2", u"1,236"}},
  };
  for (const Case& c : cases) {
    std::vector<Token*> chain = {Piece(c.run, 0, 5, 2)};
    if (!c.other.empty())
      chain.push_back(Piece(c.other, 10.0f - 5.0f * static_cast<float>(c.other.size()), 5, 4));
    auto tz = SequentialOf(chain);
    tz->SplitCodesAfterNumbers(tz->sequentialTokens, false);
    EXPECT_EQ(Texts(tz->sequentialTokens), c.texts) << c.name;
  }
  // Rows far apart do not vouch for each other.
  {
    auto tz = SequentialOf({Piece(u"85 01", 0, 5, 2), Piece(u"1,236", -15, 5, 40)});
    tz->SplitCodesAfterNumbers(tz->sequentialTokens, false);
    EXPECT_EQ(Texts(tz->sequentialTokens), (Strings{u"85 01", u"1,236"}));
  }
}

TEST(NumericRepair, CodeSplitFromAnAmountBesideACodeColumn) {
  // An office suite's accounting format sets every amount's digits flush:
  // a positive amount is padded where the negatives' closing parenthesis
  // stands, and a code flush left in the next cell follows it over a gap one
  // run takes in ("17 015"). Row 2 holds the run, from x 0, 5 a character, so
  // its digits end at x 10 and the code starts at x 15.
  struct Case {
    const char* name;
    std::u16string run;
    std::u16string amount; // row 4: its digits end at x 10
    std::u16string code;   // row 6: starts at x 15 (empty: none)
    Strings texts;
  } cases[] = {
      {"three digits beside a code column", u"17 015", u"1,236", u"006", {u"17", u"015", u"1,236", u"006"}},
      {"three digits, a negative's digits end there", u"17 015", u"(35)", u"006", {u"17", u"015", u"(35)", u"006"}},
      {"two digits, a negative's digits end there", u"17 02", u"(35)", u"", {u"17", u"02", u"(35)"}},
      {"three digits, no code column", u"17 015", u"1,236", u"", {u"17 015", u"1,236"}},
      {"three digits, no amount column", u"17 015", u"Rent", u"006", {u"17 015", u"Rent", u"006"}},
      {"a word in parentheses", u"17 02", u"(ab)", u"", {u"17 02", u"(ab)"}},
      {"a percent sign after the digits", u"17 02", u"35%", u"", {u"17 02", u"35%"}},
  };
  for (const Case& c : cases) {
    // A closing parenthesis or percent sign starts at x 10, a plain amount ends there.
    const bool closed = c.amount.back() == u')' || c.amount.back() == u'%';
    const float from = 10.0f - 5.0f * static_cast<float>(c.amount.size() - (closed ? 1 : 0));
    std::vector<Token*> chain = {Piece(c.run, 0, 5, 2), Piece(c.amount, from, 5, 4)};
    if (!c.code.empty())
      chain.push_back(Piece(c.code, 15, 5, 6));
    auto tz = SequentialOf(chain);
    tz->SplitCodesAfterNumbers(tz->sequentialTokens, false);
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

// A column of numbers drawn as two digit groups ('1' then '234' gap points
// later, 10 point text) on rows 1..rows, under a heading on row 0; each
// pair can be changed before the pass runs.
struct GroupColumn {
  std::vector<Token*> chain;
  std::vector<TextToken*> heads;
  std::vector<TextToken*> tails;
};

GroupColumn MakeGroupColumn(int rows, float gap = 5,
                            const std::function<void(int, TextToken*, TextToken*)>& edit = {}) {
  GroupColumn c;
  c.chain.push_back(Piece(u"Amount", 0, 5, 0));
  for (int r = 1; r <= rows; ++r) {
    TextToken* head = Piece(u"1", 0, 5, r);
    TextToken* tail = Piece(u"234", 5 + gap, 5, r);
    head->rowJoinVisited = tail->rowJoinVisited = true;
    if (edit)
      edit(r, head, tail);
    c.chain.push_back(head);
    c.chain.push_back(tail);
    c.heads.push_back(head);
    c.tails.push_back(tail);
  }
  return c;
}

size_t CountText(const Strings& texts, const std::u16string& text) {
  return static_cast<size_t>(std::count(texts.begin(), texts.end(), text));
}

TEST(NumericRepair, ThousandGroupsJoinedWhereTheGapRecurs) {
  // Default NumOfRowsForGlyphGap 15: the last row must be 15 rows after the first.
  struct Case {
    const char* name;
    int rows;
    float gap;
    std::function<void(int, TextToken*, TextToken*)> edit;
    size_t joined;
  } cases[] = {
      {"16 rows", 16, 5, {}, 16},
      {"15 rows", 15, 5, {}, 0},
      {"a gap of 0.4 points", 16, 0.4f, {}, 16},
      {"a gap under 0.4 points", 16, 0.3f, {}, 0},
      {"a gap over 0.6 x the font size", 16, 6.5f, {}, 0},
      {"every pair ends at a vertical line", 16, 5, [](int, TextToken* h, TextToken*) { h->cutAtVLine = true; }, 0},
      {"one pair ends at a vertical line", 16, 5, [](int r, TextToken* h, TextToken*) { h->cutAtVLine = r == 8; }, 15},
      {"not looked at by the row join", 16, 5, [](int, TextToken* h, TextToken*) { h->rowJoinVisited = false; }, 0},
      {"the second group void", 16, 5, [](int, TextToken*, TextToken* t) { t->empty = true; }, 0},
      {"turned text", 16, 5, [](int, TextToken* h, TextToken* t) { h->rotation = t->rotation = 90; }, 0},
      {"sizes 1 point apart", 16, 5, [](int, TextToken* h, TextToken*) { h->fontSize = 11; }, 0},
      {"baselines 1 point apart", 16, 5, [](int, TextToken*, TextToken* t) { t->SetBottom(t->bottom + 1); }, 0},
      {"a second group of two digits", 16, 5, [](int, TextToken*, TextToken* t) { TokenTestSupport::SetTokenText(*t, u"23"); }, 0},
  };
  for (const Case& c : cases) {
    GroupColumn column = MakeGroupColumn(c.rows, c.gap, c.edit);
    auto tz = SequentialOf(column.chain);
    tz->JoinThousandGroups(tz->sequentialTokens);
    const Strings texts = Texts(tz->sequentialTokens);
    // A gap narrower than half a character joins without a blank.
    EXPECT_EQ(CountText(texts, c.gap < 1 ? u"1234" : u"1 234"), c.joined) << c.name;
    EXPECT_EQ(texts.size(), 1 + 2 * static_cast<size_t>(c.rows) - c.joined) << c.name;
  }
  // A lone "-" ending where the column's numbers end keeps the run of rows
  // going: rows 1..4 and 6..16 are joined around it.
  {
    GroupColumn column = MakeGroupColumn(16);
    std::vector<Token*> chain;
    for (Token* t : column.chain)
      if (t->row != 5)
        chain.push_back(t);
      else
        delete t;
    chain.insert(chain.begin() + 9, Piece(u"-", 20, 5, 5));
    for (int last : {15, 16}) {
      std::vector<Token*> rows;
      for (Token* t : chain)
        if (t->row <= last) {
          rows.push_back(t->Clone());
          rows.back()->next = rows.back()->prev = nullptr;
        }
      auto tz = SequentialOf(rows);
      tz->JoinThousandGroups(tz->sequentialTokens);
      EXPECT_EQ(CountText(Texts(tz->sequentialTokens), u"1 234"), last == 16 ? 15u : 0u) << last;
    }
    for (Token* t : chain)
      delete t;
  }
  // Fewer rows asked for: a shorter column suffices.
  GroupColumn column = MakeGroupColumn(4);
  auto tz = SequentialOf(column.chain);
  tz->Options.SetNumOfRowsForGlyphGap(3);
  tz->JoinThousandGroups(tz->sequentialTokens);
  EXPECT_EQ(CountText(Texts(tz->sequentialTokens), u"1 234"), 4u);
}

TEST(NumericRepair, ThousandGroupGapCrossedByARun) {
  // A run across the gap on row 2 drops the gap seen on row 1; the column
  // starts again on row 3 and needs rows up to 18.
  for (int rows : {17, 18}) {
    GroupColumn column = MakeGroupColumn(rows);
    TextToken* across = Piece(u"12345678", 0, 5, 2);
    column.chain.insert(column.chain.begin() + 3, across);
    std::vector<Token*> chain;
    for (Token* t : column.chain)
      if (t != column.heads[1] && t != column.tails[1])
        chain.push_back(t);
    delete column.heads[1];
    delete column.tails[1];
    auto tz = SequentialOf(chain);
    tz->JoinThousandGroups(tz->sequentialTokens);
    const Strings texts = Texts(tz->sequentialTokens);
    // Row 1's pair joins with the others once the column is long enough.
    EXPECT_EQ(CountText(texts, u"1 234"), rows == 18 ? static_cast<size_t>(rows - 1) : 0u) << rows;
  }
  // The first token of the chain never starts a gap: with the heading gone
  // row 1's pair does not count, but still joins once rows 2..17 confirm.
  for (int rows : {16, 17}) {
    GroupColumn column = MakeGroupColumn(rows);
    // The tokenizer owns only what its chain holds.
    delete column.chain.front();
    column.chain.erase(column.chain.begin());
    auto tz = SequentialOf(column.chain);
    tz->JoinThousandGroups(tz->sequentialTokens);
    EXPECT_EQ(CountText(Texts(tz->sequentialTokens), u"1 234"), rows == 17 ? 17u : 0u) << rows;
  }
}

TEST(NumericRepair, ThousandGroupJoinsStayWithinTheTokenLimit) {
  // Row 10's first part is a long run ending where the groups' first digit
  // ends: 995 characters join to 999, 996 would pass it and stay apart.
  for (size_t length : {995u, 996u}) {
    GroupColumn column = MakeGroupColumn(16, 5, [&](int r, TextToken* h, TextToken*) {
      if (r != 10)
        return;
      TextToken* run = MakeText(std::u16string(length, u'7'), 0, 5.0f / static_cast<float>(length), h->bottom);
      h->SetChars(run->GetText(), run->GetFontIDs(), run->GetXPoses(), run->GetGlyphGeometries());
      h->left = 0;
      h->right = 5;
      delete run;
    });
    auto tz = SequentialOf(column.chain);
    tz->JoinThousandGroups(tz->sequentialTokens);
    size_t longest = 0;
    for (const Token* t = tz->sequentialTokens; t; t = t->next)
      longest = std::max(longest, t->AsText().GetText().size());
    EXPECT_LE(longest, Tokenizer::charArraySize - 1);
    EXPECT_EQ(longest, length == 995 ? 999u : 996u);
    EXPECT_EQ(CountText(Texts(tz->sequentialTokens), u"1 234"), 15u);
  }
}

TEST(NumericRepair, ThousandGroupsOnALongPage) {
  // 5,000 rows of pairs and as many gaps that never recur: the lookups are
  // bucketed, so the pass stays quick; every recurring pair is joined.
  GroupColumn column = MakeGroupColumn(5000);
  for (int r = 1; r <= 5000; ++r) {
    TextToken* head = Piece(u"9", 100 + static_cast<float>(r % 997) * 7, 5, r);
    TextToken* tail = Piece(u"876", head->right + 5, 5, r);
    head->rowJoinVisited = tail->rowJoinVisited = true;
    column.chain.push_back(head);
    column.chain.push_back(tail);
  }
  // Reading order: by row, then x.
  std::stable_sort(column.chain.begin(), column.chain.end(),
                   [](const Token* a, const Token* b) { return a->row < b->row; });
  auto tz = SequentialOf(column.chain);
  tz->JoinThousandGroups(tz->sequentialTokens);
  const Strings texts = Texts(tz->sequentialTokens);
  EXPECT_EQ(CountText(texts, u"1 234"), 5000u);
  // A far pair's gap is crossed by the next row's runs before it recurs.
  EXPECT_EQ(CountText(texts, u"9 876"), 0u);
}

TEST(NumericRepair, ThousandGroupsJoinedInThePageList) {
  // On the drawing-order list: the joined groups leave the list, its count
  // follows, and the token after each join names the joined token as its
  // drawing predecessor.
  GroupColumn column = MakeGroupColumn(16);
  auto tz = MakeTokenizer(column.chain);
  ASSERT_EQ(tz->GetTokensCount(), 33u);
  tz->JoinThousandGroups(tz->tokens);
  EXPECT_EQ(tz->GetTokensCount(), 17u);
  EXPECT_EQ(CountText(Texts(tz->tokens), u"1 234"), 16u);
  for (const Token* t = tz->tokens; t && t->next; t = t->next) {
    EXPECT_EQ(t->next->link, t);
    EXPECT_EQ(t->next->prev, t);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
