// The converter's view of a page's tokens before its layout and while its
// blocks are taken: which it writes, and pictures moved ahead of the text
// they stand beside, with the old order back afterwards.
#include "engine/tokens/Token.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/document/PDF2Document.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

// Owns the tokens of one list, linked both ways in the given order.
struct Chain {
  std::vector<std::unique_ptr<Token>> owned;
  Token* first = nullptr;
  Token* Add(Token* t) {
    if (!owned.empty()) {
      owned.back()->next = t;
      t->prev = owned.back().get();
    } else {
      first = t;
    }
    owned.emplace_back(t);
    return t;
  }
  Token* Picture(float top, float bottom) {
    Token* t = new Token(Token::Bitmap, RectAlt(10, top, 60, bottom), 10, bottom, 60, top);
    t->empty = false;
    t->selected = true;
    return Add(t);
  }
  Token* Text(const std::u16string& text, float bottom) {
    return Add(TokenTestSupport::MakeText(text, 72, 5, bottom));
  }
  // The list's tokens from first on, and whether every back link matches.
  std::vector<const Token*> Order(bool& linked) const {
    std::vector<const Token*> out;
    linked = !first || !first->prev;
    for (const Token* t = first; t && out.size() <= owned.size(); t = t->next) {
      if (t->next && t->next->prev != t)
        linked = false;
      out.push_back(t);
    }
    return out;
  }
};

TEST(EngineTokenOrder, LeadingPicturesComeBeforeTheTextBelowTheirTopAndGoBackAfterThePage) {
  Chain c;
  Token* logo = c.Picture(300, 340);
  Token* photo = c.Picture(50, 90);
  Token* a = c.Text(u"Heading", 40);
  Token* b = c.Text(u"Body above the logo", 200);
  Token* d = c.Text(u"Body beside the logo", 320);
  Token* e = c.Text(u"Last line", 400);
  bool saved = false, linked = false;
  PDF2Document::AnchorGraphicsIntoFlow(c.first, saved);
  EXPECT_TRUE(saved);
  // The photo's top (50) lies above the body's (190); the logo's (300)
  // above the line beside it (310).
  const std::vector<const Token*> moved = c.Order(linked);
  EXPECT_TRUE(linked);
  EXPECT_EQ(moved, (std::vector<const Token*>{a, photo, b, logo, d, e}));
  PDF2Document::RestoreTokenOrder(c.first, saved);
  EXPECT_FALSE(saved);
  const std::vector<const Token*> back = c.Order(linked);
  EXPECT_TRUE(linked);
  EXPECT_EQ(back, (std::vector<const Token*>{logo, photo, a, b, d, e}));
}

TEST(EngineTokenOrder, AnOrderThatNeedsNoMoveIsNotSavedAndAListWithoutTextStays) {
  const struct {
    const char* name;
    int pictures;
    bool withText;
  } cases[] = {{"a picture right before the text below it", 1, true}, {"pictures only", 2, false}};
  for (const auto& k : cases) {
    Chain c;
    std::vector<const Token*> expected;
    for (int i = 0; i < k.pictures; ++i)
      expected.push_back(c.Picture(10 + 40.0f * i, 30 + 40.0f * i));
    if (k.withText)
      expected.push_back(c.Text(u"Below", 100));
    bool saved = false, linked = false;
    PDF2Document::AnchorGraphicsIntoFlow(c.first, saved);
    EXPECT_FALSE(saved) << k.name;
    EXPECT_EQ(c.Order(linked), expected) << k.name;
    EXPECT_TRUE(linked) << k.name;
    // Nothing saved: the order stays as it is.
    PDF2Document::RestoreTokenOrder(c.first, saved);
    EXPECT_EQ(c.Order(linked), expected) << k.name;
  }
}

TEST(EngineTokenOrder, APictureSkipsTheTextOfAColumnSetAfterItsFirstToken) {
  Chain c;
  Token* p = c.Picture(100, 150);
  Token* head = c.Text(u"Above", 50);
  Token* left = c.Text(u"Left column", 120);
  Token* right = c.Text(u"Right column", 120);
  Token* below = c.Text(u"Below the columns", 200);
  left->colParIndex = right->colParIndex = 1;
  left->colParPosition = 1;
  right->colParPosition = 2;
  bool saved = false, linked = false;
  PDF2Document::AnchorGraphicsIntoFlow(c.first, saved);
  // The set's first token opens it in the flow: the picture goes before it,
  // not between its columns.
  EXPECT_EQ(c.Order(linked), (std::vector<const Token*>{head, p, left, right, below}));
  left->colParPosition = 0;
  PDF2Document::RestoreTokenOrder(c.first, saved);
  PDF2Document::AnchorGraphicsIntoFlow(c.first, saved);
  EXPECT_EQ(c.Order(linked), (std::vector<const Token*>{head, left, right, p, below}));
  EXPECT_TRUE(linked);
}

TEST(EngineTokenOrder, PicturesLookingFarForTheirTextStopWithinTheirBudget) {
  // 3,000 leading pictures whose only text below them ends a list of 10,000
  // words above them: each search walks the words, and all of them together
  // would take 30 million steps. The pass stops at its budget: some pictures
  // moved, the rest stay ahead, every token is in the list once, and the old
  // order comes back.
  Chain c;
  std::vector<const Token*> before;
  for (int i = 0; i < 3000; ++i)
    before.push_back(c.Picture(700, 720));
  for (int i = 0; i < 10000; ++i)
    before.push_back(c.Text(u"word", 100 + static_cast<float>(i % 500)));
  before.push_back(c.Text(u"Below the pictures", 800));
  bool saved = false, linked = false;
  PDF2Document::AnchorGraphicsIntoFlow(c.first, saved);
  EXPECT_TRUE(saved);
  std::vector<const Token*> after = c.Order(linked);
  EXPECT_TRUE(linked);
  ASSERT_EQ(after.size(), before.size());
  size_t stayed = 0;
  while (stayed < after.size() && after[stayed]->GetKind() == Token::Bitmap)
    ++stayed;
  EXPECT_GT(stayed, 0u);
  EXPECT_LT(stayed, 3000u);
  EXPECT_EQ(after[after.size() - 1], before.back());
  PDF2Document::RestoreTokenOrder(c.first, saved);
  EXPECT_EQ(c.Order(linked), before);
  EXPECT_TRUE(linked);
}

TEST(EngineTokenOrder, ThePrePassCountsTurnedTextAndADrawingTakesEveryToken) {
  const struct {
    PDF2Document::ConversionType type;
    bool outsideWritten;
  } cases[] = {{PDF2Document::RTF, false}, {PDF2Document::DOCX, false}, {PDF2Document::PPTX, false},
               {PDF2Document::DXF, true}, {PDF2Document::DWG, true}};
  for (const auto& k : cases) {
    Chain c;
    Token* upright = c.Text(u"Upright", 100);
    Token* turned = c.Text(u"Turned", 200);
    turned->rotation = 90;
    Token* outside = c.Text(u"Outside the selection", 300);
    outside->selected = false;
    Token* dropped = c.Text(u"....", 400);
    dropped->selected = false;
    dropped->empty = true;
    EXPECT_EQ(PDF2Document::PrepareTokens(c.first, k.type), 1) << k.type;
    EXPECT_TRUE(upright->selected);
    EXPECT_EQ(outside->selected, k.outsideWritten) << k.type;
    // What the tokenizer dropped stays dropped.
    EXPECT_FALSE(dropped->selected) << k.type;
  }
}

TEST(EngineTokenOrder, DOCXKeepsTextWithinTwentyTwoInchesOfThePapersLeft) {
  // Words near the right edge of the largest paper: one starting past 1,579
  // points, one running from 1,570 to 1,600 (glyphs every 5 points) and
  // one ending before 1,582. DOCX leaves the first out and cuts the second
  // at the glyph start nearest 1,582 points, its piece after the cut left
  // out; the other types keep all three.
  for (const auto type : {PDF2Document::DOCX, PDF2Document::DOCXExact, PDF2Document::RTF, PDF2Document::ODT}) {
    SCOPED_TRACE(type);
    TextToken* past = TokenTestSupport::MakeText(u"past", 1580, 5, 100);
    TextToken* across = TokenTestSupport::MakeText(u"across", 1570, 5, 120);
    TextToken* within = TokenTestSupport::MakeText(u"in", 1571, 5, 140);
    auto tz = TokenTestSupport::MakeTokenizer({past, across, within});
    PDF2Document::PrepareTokens(tz->tokens, type, tz.get());
    const bool docx = type == PDF2Document::DOCX || type == PDF2Document::DOCXExact;
    std::vector<std::pair<std::u16string, bool>> got;
    for (const Token* t = tz->tokens; t; t = t->next)
      got.emplace_back(t->AsText().GetText(), t->selected);
    const std::vector<std::pair<std::u16string, bool>> expected =
        docx ? std::vector<std::pair<std::u16string, bool>>{{u"past", false}, {u"ac", true}, {u"ross", false}, {u"in", true}}
             : std::vector<std::pair<std::u16string, bool>>{{u"past", true}, {u"across", true}, {u"in", true}};
    EXPECT_EQ(got, expected);
    if (docx) {
      EXPECT_LE(across->right, PDF2Document::kDOCXFlowRightLimit);
    }
  }
}

TEST(EngineTokenOrder, UnknownCharactersTakeWhatAnOCRPassReadsAtTheirPlace) {
  // Page words with characters of no known Unicode value (U+9FFF), glyphs
  // every 10 points; the OCR pass reads "xbcx" over the first word's place
  // and nothing elsewhere. Each case: the page words after the repair and
  // how often the pass ran.
  const char16_t u = u'\u9FFF';
  struct Case {
    const char* what;
    std::vector<std::pair<std::u16string, float>> words;  // text, left (baseline 100)
    bool showInvalid;
    std::vector<std::u16string> after;
    int passes;
  };
  const Case cases[] = {
      {"a run takes the characters read at its place", {{{u'a', u, u, u'd'}, 0}}, false, {u"abcd"}, 1},
      {"a character read once is not taken again: the second word's stays unknown",
       {{{u'a', u, u, u'd'}, 0}, {{u'a', u}, 10}}, false, {u"abcd", u"a "}, 1},
      {"shown as a mark when asked", {{{u'a', u, u, u'd'}, 0}, {{u'a', u}, 10}}, true, {u"abcd", u"a\u00A4"}, 1},
      {"nothing read there: a blank", {{{u'a', u}, 200}}, false, {u"a "}, 1},
      {"no unknown character: no pass", {{u"abcd", 0}}, false, {u"abcd"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Token*> tokens;
    for (const auto& w : c.words)
      tokens.push_back(TokenTestSupport::MakeText(w.first, w.second, 10));
    auto tz = TokenTestSupport::MakeTokenizer(tokens);
    int passes = 0;
    PDF2Document::ReplaceInvalCharsWithOCR(
        tz->tokens,
        [&passes]() -> Token* {
          ++passes;
          return TokenTestSupport::MakeText(u"xbcx", 0, 10);
        },
        c.showInvalid);
    std::vector<std::u16string> after;
    for (const Token* t = tz->tokens; t; t = t->next)
      after.push_back(t->AsText().GetText());
    EXPECT_EQ(after, c.after);
    EXPECT_EQ(passes, c.passes);
  }
  // Without a component the repair is not to be reached.
  auto tz = TokenTestSupport::MakeTokenizer({TokenTestSupport::MakeText({u'a', u}, 0, 10)});
  EXPECT_EQ(EngineTest::ThrownCode([&] { PDF2Document::ReplaceInvalCharsWithOCR(tz->tokens, nullptr, false); }),
            "WRT::inconsistency");
}

TEST(EngineTokenOrder, ADrawingsCopyOfItsBlocksIsItsOwnAndLeavesTheTokenizersListAlone) {
  Chain c;
  Token* heading = c.Text(u"Heading", 100);
  Token* body = c.Text(u"Body", 200);
  Token* tail = c.Text(u"Its continuation", 300);
  heading->SetLink(tail);
  // A reference out of the list stays as it was.
  Token outsider(Token::Text);
  body->overprinted = &outsider;
  Token* copy = PDF2Document::CopyPageBlocks(c.first);
  std::vector<const Token*> copies;
  for (const Token* t = copy; t && copies.size() < 4; t = t->next)
    copies.push_back(t);
  ASSERT_EQ(copies.size(), 3u);
  std::vector<std::u16string> texts;
  for (size_t k = 0; k < copies.size(); ++k) {
    EXPECT_EQ(copies[k]->prev, k ? copies[k - 1] : nullptr) << k;
    for (const auto& o : c.owned)
      EXPECT_NE(copies[k], o.get()) << k;
    texts.push_back(copies[k]->AsText().GetText());
  }
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Heading", u"Body", u"Its continuation"}));
  EXPECT_EQ(copies[0]->link.Get(), copies[2]);
  EXPECT_EQ(copies[1]->overprinted, &outsider);
  bool linked = false;
  EXPECT_EQ(c.Order(linked), (std::vector<const Token*>{heading, body, tail}));
  EXPECT_TRUE(linked);
  EXPECT_EQ(heading->link.Get(), tail);
  DeleteTokenChain(copy);
  EXPECT_EQ(PDF2Document::CopyPageBlocks(nullptr), nullptr);
}

TEST(EngineTokenOrder, ACopyOfADamagedBlockListEndsWhereTheListComesBackOnItself) {
  Chain c;
  Token* a = c.Text(u"First", 100);
  c.Text(u"Second", 200);
  Token* last = c.Text(u"Third", 300);
  last->next = a;
  Token* copy = PDF2Document::CopyPageBlocks(c.first);
  last->next = nullptr;
  size_t count = 0;
  for (const Token* t = copy; t && count < 10; t = t->next)
    ++count;
  EXPECT_EQ(count, 3u);
  DeleteTokenChain(copy);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
