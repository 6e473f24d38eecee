/*
 * Checks how the tokenizer edits hand-placed text tokens: merging two runs, splitting or cutting
 * one at an x, joining neighbours on a line and resolving overprinted text, plus small decisions
 * taken against the current token. The tests place tokens at exact positions, pass them to a
 * tokenizer that links and owns them, run an operation and compare texts, geometry and links.
 * Merging has two levels: MergeTokens extends its first argument and leaves the second alive,
 * while MergeWithNext also takes the second out of the list. Splits and overprints also move
 * currentToken.
 */
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;
typedef std::vector<std::u16string> Strings;

TEST(TokenMerge, SelfAndNothingToMerge) {
  TextToken* a = MakeText(u"ab", 10, 5);
  TextToken* b = MakeText(u"cd", 30, 5);
  b->empty = true;
  auto tz = MakeTokenizer({a, b});
  // The result tells whether the second token is dealt with, not whether text was added: an empty
  // token gives true and leaves "ab" as it was, while merging a token with itself is refused.
  EXPECT_FALSE(tz->MergeTokens(a, a, false, -1));
  EXPECT_TRUE(tz->MergeTokens(a, b, false, -1));
  EXPECT_EQ(TextOf(a), u"ab");
}

TEST(TokenMerge, SpaceByGap) {
  // A blank goes in once the gap reaches half of avgCharWidth, here 6 / 2 = 3. The first token
  // ends at 20, so a start at 23 gives "ab c" and 22.9 gives "abc"; noSpace suppresses the blank
  // even at 23.
  struct Case {
    float otherLeft;
    bool noSpace;
    std::u16string text;
  } cases[] = {{23, false, u"ab c"}, {22.9f, false, u"abc"}, {23, true, u"abc"}};
  for (const Case& c : cases) {
    TextToken* a = MakeText(u"ab", 10, 5);  // 10..20
    a->avgCharWidth = 6;
    TextToken* b = MakeText(u"c", c.otherLeft, 7);
    auto tz = MakeTokenizer({a, b});
    ASSERT_TRUE(tz->MergeTokens(a, b, c.noSpace, -1));
    EXPECT_EQ(TextOf(a), c.text) << c.otherLeft;
    if (c.text.size() == 4) {
      // The inserted blank starts where the first token ended, not where the second begins.
      EXPECT_EQ(a->GetXPoses()[2], 20);
    }
    EXPECT_EQ(a->right, b->right);
    // Characters and glyph geometries run in parallel, so the blank needs a geometry entry of its
    // own.
    EXPECT_EQ(a->GetGlyphGeometries().size(), a->GetText().size());
  }
}

TEST(TokenMerge, OrderLeftToRightAndTopToBottom) {
  TextToken* a = MakeText(u"cd", 30, 5);
  TextToken* b = MakeText(u"ab", 10, 5);
  auto tz = MakeTokenizer({a, b});
  // The first argument survives whatever the reading order, so the text of b is put in front and
  // left moves from 30 to 10.
  ASSERT_TRUE(tz->MergeTokens(a, b, true, -1));
  EXPECT_EQ(TextOf(a), u"abcd");
  EXPECT_EQ(a->left, 10);
  // Stacked tokens with overlapping centres: the upper one first.
  TextToken* lower = MakeText(u"lo", 10, 5, 130);
  TextToken* upper = MakeText(u"up", 12, 5, 100);
  auto tz2 = MakeTokenizer({lower, upper});
  ASSERT_TRUE(tz2->MergeTokens(lower, upper, true, -1));
  EXPECT_EQ(TextOf(lower), u"uplo");
}

TEST(TokenMerge, TallerOtherRaisesTheTop) {
  // The merged token keeps the bottom of a and takes the larger height: 100 - 14 = 86. The top of
  // b itself is 101 - 14 = 87, so this is not a plain union of the two boxes.
  TextToken* a = MakeText(u"a", 10, 5, 100, 10);
  TextToken* b = MakeText(u"B", 16, 5, 101, 14);
  auto tz = MakeTokenizer({a, b});
  ASSERT_TRUE(tz->MergeTokens(a, b, false, -1));
  EXPECT_EQ(a->bottom, 100);
  EXPECT_EQ(a->top, 86);
  EXPECT_EQ(a->dateSerial, -1);
  EXPECT_FALSE(a->isNumber);
}

TEST(TokenMerge, RefusedPastTheCharacterCap) {
  // 990 + 10 characters make 1000, one more than a token may hold. A refused merge must change
  // nothing: the text stays at 990 characters and both tokens remain in the list.
  TextToken* a = MakeText(std::u16string(990, u'a'), 0, 1);
  TextToken* b = MakeText(std::u16string(10, u'b'), 991, 1);
  auto tz = MakeTokenizer({a, b});
  EXPECT_FALSE(tz->MergeTokens(a, b, false, -1));
  EXPECT_EQ(a->GetText().size(), 990u);
  EXPECT_FALSE(tz->MergeWithNext(a));
  EXPECT_EQ(Texts(tz->tokens).size(), 2u);
}

TEST(TokenMerge, MergeWithNextDeletesAndRelinks) {
  TextToken* a = MakeText(u"ab", 0, 5);
  TextToken* b = MakeText(u"cd", 10, 5);
  TextToken* c = MakeText(u"ef", 40, 5);
  auto tz = MakeTokenizer({a, b, c});
  // From here on b is gone and must not be read. The token after it has to be relinked twice,
  // through prev for the list order and through link for the drawing order.
  ASSERT_TRUE(tz->MergeWithNextKeepLinks(a));
  EXPECT_EQ(Texts(tz->tokens), (Strings{u"abcd", u"ef"}));
  EXPECT_EQ(c->prev, a);
  EXPECT_EQ(c->link, a);
  EXPECT_EQ(tz->GetTokensCount(), 2u);
  ASSERT_TRUE(tz->MergeWithNext(a));
  EXPECT_EQ(tz->currentToken, a);
  // With c merged as well, a is the last token and there is nothing left to take in.
  EXPECT_FALSE(tz->MergeWithNext(a));
}

// Despite its name, IsXInsideToken changes the list: when it returns true, the token has been
// split at the glyph start nearest to x. At 25 the starts 20 and 30 are equally near and the
// earlier one wins; at 3 the nearest is the token's own start, so no split is made. At 35, between
// the last start and the right edge, only the loose mode splits.
TEST(TokenSplit, NearestGlyphStart) {
  struct Case {
    float x;
    bool loose;
    bool ok;
    Strings texts;
  } cases[] = {
      {25, false, true, {u"ab", u"cd"}}, {27, false, true, {u"abc", u"d"}}, {3, false, false, {u"abcd"}},
      {35, false, false, {u"abcd"}},     {35, true, true, {u"abc", u"d"}},
  };
  for (const Case& c : cases) {
    TextToken* t = MakeText(u"abcd", 0, 10);  // glyphs at 0, 10, 20, 30, right 40
    auto tz = MakeTokenizer({t});
    EXPECT_EQ(tz->IsXInsideToken(t, c.loose, c.x), c.ok) << c.x;
    EXPECT_EQ(Texts(tz->tokens), c.texts) << c.x;
    if (c.ok) {
      EXPECT_EQ(tz->currentToken, t->next);
      EXPECT_EQ(t->next->prev, t);
      EXPECT_EQ(t->next->link, t);
      // The first part ends at x unless that would touch the second part. For x 27 the second
      // starts at 30 and right is 27; for x 25 it starts at 20, so right is 19.9.
      EXPECT_EQ(t->right, std::min(c.x, t->next->left - 0.1f));
    }
  }
}

TEST(TokenSplit, SpacesAtTheCutGoNowhere) {
  TextToken* t = MakeText(u"ab  cd", 0, 10);
  auto tz = MakeTokenizer({t});
  // The blanks start at 20 and 30, and the start nearest to 31 is the second blank. Both are
  // dropped, so the new token begins at its first visible character, at 40.
  ASSERT_TRUE(tz->IsXInsideToken(t, false, 31));
  EXPECT_EQ(Texts(tz->tokens), (Strings{u"ab", u"cd"}));
  EXPECT_EQ(t->next->left, 40);
}

// Cutting discards the tail instead of making a second token. At 38 most of "d" (30 to 40) is left
// of the cut and it stays; at 32 it goes, and so does a character cut exactly in half, as at 25. A
// cut at 5 would leave no text, so it fails and the token is unchanged.
TEST(TokenSplit, Truncate) {
  struct Case {
    float x;
    bool ok;
    std::u16string text;
  } cases[] = {{38, true, u"abcd"}, {32, true, u"abc"}, {25, true, u"ab"}, {15, true, u"a"}, {5, false, u"abcd"}};
  for (const Case& c : cases) {
    TextToken* t = MakeText(u"abcd", 0, 10);
    auto tz = MakeTokenizer({t});
    EXPECT_EQ(tz->CutTokenAt(t, c.x), c.ok) << c.x;
    EXPECT_EQ(TextOf(t), c.text) << c.x;
    if (c.ok) {
      EXPECT_EQ(t->right, c.x);
    }
  }
}

TEST(TokenJoin, NeighboursOnOneBaseline) {
  struct Case {
    float gap;
    bool joined;
    float secondLeft;
  } cases[] = {{0.3f, true, 0}, {0.45f, false, 0}, {-1.0f, true, 20.01f}, {-1.2f, false, 0}};
  for (const Case& c : cases) {
    // The head lies on another line and is never joined, hence 2 tokens after a join and 3 without
    // one.
    TextToken* head = MakeText(u"x", 0, 5, 50);
    TextToken* a = MakeText(u"ab", 10, 5);
    TextToken* b = MakeText(u"cd", 20 + c.gap, 5);
    auto tz = MakeTokenizer({head, a, b});
    tz->JoinNeighbours(tz->tokens);
    EXPECT_EQ(Texts(tz->tokens).size(), c.joined ? 2u : 3u) << c.gap;
    if (c.joined && c.secondLeft > 0) {
      EXPECT_EQ(TextOf(a), u"abcd");
      // After an overlap of 1 point the second text is moved to just behind the first, 20 + 0.01,
      // so that x positions keep rising within the token.
      EXPECT_FLOAT_EQ(a->GetXPoses()[2], c.secondLeft);
    }
  }
}

TEST(TokenJoin, ReorderPutsLeftTokensFirst) {
  TextToken* head = MakeText(u"h", 0, 5, 50);
  TextToken* a = MakeText(u"cd", 30, 5);
  TextToken* b = MakeText(u"ab", 10, 5);
  TextToken* c = MakeText(u"zz", 100, 5, 200);
  auto tz = MakeTokenizer({head, a, b, c});
  // "ab" ends at 20 and "cd" starts at 30, too far apart to join, so only their order changes. The
  // current token ends up being the last in the list.
  tz->ReorderAndJoin();
  EXPECT_EQ(Texts(tz->tokens), (Strings{u"h", u"ab", u"cd", u"zz"}));
  EXPECT_EQ(tz->currentToken, c);
  for (Token* t = tz->tokens; t && t->next; t = t->next)
    EXPECT_EQ(t->next->prev, t);
}

TEST(TokenOverprint, TrailingDashesUnderlineTheTokenBelow) {
  Fonts fonts;
  const FontID f = fonts.Id(10);
  TextToken* under = MakeText(u"wxyz", 20, 10, 100, 10, f);
  TextToken* over = MakeText(u"ab--", 0, 10, 105, 10, f);  // dashes at 20 and 30
  over->right = 39;
  over->overprints = true;
  over->overprinted = under;
  auto tz = MakeTokenizer({under, over}, fonts.trackers);
  // False means the overprinting token stays in the list, so it can still be read below. Its
  // dashes at 20 and 30 lie over "w" and "x", and just those two characters get the underlined
  // font.
  EXPECT_FALSE(tz->ResolveOverprintOf(over));
  EXPECT_EQ(TextOf(over), u"a");
  const FontID underlined = fonts.trackers->GetUnderlineFontID(f);
  EXPECT_EQ(under->GetFontIDs(), (FontIDs{underlined, underlined, f, f}));
}

TEST(TokenOverprint, ReplacesCoveredCharacters) {
  TextToken* under = MakeText(u"abcdef", 0, 10);
  TextToken* over = MakeText(u"XY", 20, 10);
  over->overprints = true;
  over->overprinted = under;
  auto tz = MakeTokenizer({under, over});
  // True means the overprinting token was used up: "XY" at 20 and 30 replaces "cd", the token
  // leaves the list, and over must not be read afterwards.
  EXPECT_TRUE(tz->ResolveOverprintOf(over));
  EXPECT_EQ(Texts(tz->tokens), (Strings{u"abXYef"}));
  EXPECT_EQ(tz->currentToken, under);
  EXPECT_EQ(tz->GetTokensCount(), 1u);
}

TEST(TokenDecisions, PerCharacterQuestions) {
  Options options;
  TextToken* t = MakeText(u"12;345", 0, 5);
  auto tz = MakeTokenizer({t});
  EXPECT_TRUE(tz->FixSemicolonNumber(t));
  EXPECT_EQ(TextOf(t), u"12,345");
  TextToken* word = MakeText(u"ab;cdef", 0, 5);
  auto tz2 = MakeTokenizer({word});
  EXPECT_FALSE(tz2->FixSemicolonNumber(word));
  EXPECT_EQ(TextOf(word), u"ab;cdef");
  EXPECT_TRUE(Tokenizer::IsDigitOrClosingParen(u'7'));
  EXPECT_TRUE(Tokenizer::IsDigitOrClosingParen(u')'));
  EXPECT_FALSE(Tokenizer::IsDigitOrClosingParen(u'a'));
  // The current token is "ab;cdef": average advance 5.
  EXPECT_DOUBLE_EQ(tz2->ExpectedSpaceWidth(10), 6);
  // Widths that are far too small or too large both fall back to the average advance, so odd input
  // cannot give an absurd blank.
  EXPECT_DOUBLE_EQ(tz2->ExpectedSpaceWidth(1), 5);
  EXPECT_DOUBLE_EQ(tz2->ExpectedSpaceWidth(1e300), 5);
  EXPECT_TRUE(tz2->BreaksWord(u'x', true, 60, 0, 10, 2));
  EXPECT_FALSE(tz2->BreaksWord(u'x', true, 50, 0, 10, 2));
  // Held by the test because it never enters a list. It spans -5 to 0.5 and so reaches the current
  // token's left edge at 0; a bottom 2 points lower is enough to end the contact.
  std::unique_ptr<TextToken> before(MakeText(u"z", -5, 5.5f));
  EXPECT_TRUE(tz2->TouchesCurrentToken(before.get(), 10));
  before->SetBottom(102);
  EXPECT_FALSE(tz2->TouchesCurrentToken(before.get(), 10));
  EXPECT_FALSE(tz2->TouchesCurrentToken(nullptr, 10));
}

TEST(TokenDecisions, ScriptPositions) {
  TextToken* star = MakeText(u"*", 0, 5);    // top 90, bottom 100
  TextToken* word = MakeText(u"ab", 10, 5);
  auto tz = MakeTokenizer({star, word});
  EXPECT_EQ(tz->GetScriptPosition(star, u'1', 0, 110, 0, 15), 2);
  // At 120 the fourth argument is 20 away from the bottom of either token, at 100, and no script
  // relation is reported.
  EXPECT_EQ(tz->GetScriptPosition(star, u'1', 0, 120, 0, 15), 0);
  EXPECT_EQ(tz->GetScriptPosition(word, u'2', 0, 96, 0, 6), 1);
  EXPECT_EQ(tz->GetScriptPosition(word, u'2', 0, 120, 0, 10), 0);
}

TEST(TokenDecisions, VerticalLineBetween) {
  TextToken* t = MakeText(u"ab", 0, 5);  // glyphs at 0 and 5, text end 10
  auto tz = MakeTokenizer({t});
  GraphicLine line;
  line.from = 0;
  line.to = 200;
  line.pos = 6;
  tz->vLines = {line};
  EXPECT_EQ(tz->CheckVLineBetween(t, 12, 100), 2);
  EXPECT_FALSE(t->cutAtVLine);
  // The tokenizer holds its own copy of the line, so the change is made there and not in the local
  // variable.
  tz->vLines[0].pos = 8;
  EXPECT_EQ(tz->CheckVLineBetween(t, 9, 100), 1);
  EXPECT_TRUE(t->cutAtVLine);
  // The token's text is ended 0.1 before the line at 8. The next call works on this shortened
  // token and finds nothing because 300 lies beyond the line's end at 200.
  EXPECT_FLOAT_EQ(t->textEnd, 8.9f);
  EXPECT_EQ(tz->CheckVLineBetween(t, 9, 300), 0);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
