// Closing text tokens: the rules text-token building reads from the option
// set and the drawing parameters, the spaces a closed token gets at its
// glyph gaps, and the tokens drawn over earlier ones (partners).
#include "tests/engine/EngineTestSupport.h"

#include "engine/input/Font.h"
#include "engine/options/Options.h"
#include "engine/tokens/TextToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <functional>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

struct Glyph {
  char16_t c;
  double x, y, w, h;
};

std::vector<Glyph> Glyphs(const std::u16string& text, double x, double y = 100, double w = 6, double h = 10) {
  std::vector<Glyph> out;
  for (char16_t c : text) {
    out.push_back(Glyph{c, x, y, w, h});
    x += w;
  }
  return out;
}

std::vector<Glyph> Join(std::initializer_list<std::vector<Glyph>> runs) {
  std::vector<Glyph> out;
  for (const auto& r : runs)
    out.insert(out.end(), r.begin(), r.end());
  return out;
}

// Glyphs of a document font: their heights are their font sizes.
void FeedAll(Tokenizer& tk, const std::vector<Glyph>& glyphs) {
  static const std::shared_ptr<Font> font = std::make_shared<Font>();
  for (const Glyph& g : glyphs) {
    const double box[4] = {g.x, g.y, g.w, g.h};
    const double geometry[6] = {g.x, g.y, g.x + g.w, g.y, g.x, g.y - g.h};
    tk.AddChar(g.c, box, 0, geometry, 0, 0, font, false, false, false, -1, 0, 0);
  }
}

// The texts of the non-empty text tokens, in content order.
std::vector<std::u16string> ContentTexts(Tokenizer& tk) {
  std::vector<std::u16string> out;
  for (Token* t = tk.GetFirstContentToken(); t; t = t->next)
    if (t->GetKind() == Token::Text && !t->empty)
      out.push_back(t->AsText().GetText());
  return out;
}

std::vector<std::u16string> ClosedTexts(const std::vector<Glyph>& glyphs,
                                  const std::function<void(Tokenizer&)>& setUp = nullptr) {
  Tokenizer tk(KOB::SimpleMatrix<UnrotatedSpace, Space>{});
  if (setUp)
    setUp(tk);
  FeedAll(tk, glyphs);
  tk.CompleteTokenization();
  return ContentTexts(tk);
}

TEST(EngineTextTokenClose, RuleOptionsDefaultsAndLimits) {
  const Options o;
  EXPECT_FALSE(o.GetKeepAllSpaces());
  EXPECT_FALSE(o.GetRemoveAllUnderscores());
  EXPECT_TRUE(o.GetEliminateOverlapped());
  EXPECT_TRUE(o.GetEliminateOverlappedLater());
  EXPECT_FALSE(o.GetShowOverlappedSameSize());
  EXPECT_TRUE(o.GetUseFrenchAccent());
  EXPECT_TRUE(o.GetProcessSubSupers());
  EXPECT_TRUE(o.GetSeparateEqualSigns());
  EXPECT_EQ(o.GetDX1Basic(), 3.5);
  Options changed;
  changed.SetDX1Basic(-1e300);
  EXPECT_EQ(changed.GetDX1Basic(), -1e300);
  // The infinities are refused and the value stays; a NaN is below no limit
  // and above none, so it is stored.
  for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()})
    EXPECT_EQ(ThrownCode([&] { changed.SetDX1Basic(bad); }), "WRT::outOfRange");
  EXPECT_EQ(changed.GetDX1Basic(), -1e300);
  EXPECT_EQ(ThrownCode([&] { changed.SetDX1Basic(std::numeric_limits<double>::quiet_NaN()); }), "");
  EXPECT_TRUE(std::isnan(changed.GetDX1Basic()));
  const DrawParams params;
  EXPECT_FALSE(params.RawGlyphs);
  EXPECT_FALSE(params.ForceRuleProbe);
  EXPECT_FALSE(params.forSpreadsheet);
}

TEST(EngineTextTokenClose, RulesComeFromTheOptionsAndDrawingParameters) {
  const std::vector<Glyph> underscores = Join({Glyphs(u"ab", 10), Glyphs(u"_", 22), Glyphs(u"cd", 28)});
  const std::vector<Glyph> tiny = Join({Glyphs(u"ab", 10), {Glyph{u'x', 22, 100, 6, 0.5}}});
  // A NaN space factor makes no gap a space and breaks nothing (a gap of
  // a whole font size gets no space at the close either).
  const std::vector<Glyph> gap = Join({Glyphs(u"ab", 10), Glyphs(u"cd", 32)});
  const struct {
    const char* name;
    std::vector<Glyph> glyphs;
    std::function<void(Tokenizer&)> setUp;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"underscores kept", underscores, nullptr, {u"ab_cd"}},
      {"underscores removed", underscores, [](Tokenizer& t) { t.Options.SetRemoveAllUnderscores(true); }, {u"ab  cd"}},
      {"tiny glyphs dropped", tiny, nullptr, {u"ab"}},
      {"tiny glyphs kept", tiny, [](Tokenizer& t) { t.GetDrawParams().RawGlyphs = true; }, {u"ab", u"x"}},
      {"a gap is spaces", gap, nullptr, {u"ab   cd"}},
      // The options store a NaN space factor: no gap is a space then.
      {"a NaN space factor", gap,
       [](Tokenizer& t) {
         EXPECT_EQ(ThrownCode([&] { t.Options.SetDX1Basic(std::numeric_limits<double>::quiet_NaN()); }), "");
       },
       {u"abcd"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClosedTexts(c.glyphs, c.setUp), c.expected) << c.name;
}

TEST(EngineTextTokenClose, GapSpacesAtCloseWithoutForcedSpaces) {
  // Glyphs 10 high (font size 10): gaps from 2 to 5 become one space when
  // the token closes, narrower and wider ones none; a token whose glyphs
  // never touch (smallest gap 0.1 or more) gets none.
  const auto noForce = [](Tokenizer& t) { t.Options.SetForceSpaces(false); };
  const struct {
    const char* name;
    std::vector<Glyph> glyphs;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"gap of 3.5", Join({Glyphs(u"abc", 10), Glyphs(u"def", 31.5)}), {u"abc def"}},
      {"two gaps", Join({Glyphs(u"ab", 10), Glyphs(u"cd", 25), Glyphs(u"ef", 40)}), {u"ab cd ef"}},
      {"gap of 1", Join({Glyphs(u"abc", 10), Glyphs(u"def", 29)}), {u"abcdef"}},
      {"gap of 5.5", Join({Glyphs(u"abc", 10), Glyphs(u"def", 33.5)}), {u"abcdef"}},
      {"no touching glyphs", {Glyph{u'a', 10, 100, 6, 10}, Glyph{u'b', 16.5, 100, 6, 10}, Glyph{u'c', 26, 100, 6, 10}},
       {u"abc"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClosedTexts(c.glyphs, noForce), c.expected) << c.name;
  // Kept spaces: nothing is inserted.
  EXPECT_EQ(ClosedTexts(cases[0].glyphs,
                  [](Tokenizer& t) {
                    t.Options.SetForceSpaces(false);
                    t.Options.SetKeepAllSpaces(true);
                  }),
            std::vector<std::u16string>{u"abcdef"});
  // With forced spaces the same gap is a space as well (once).
  EXPECT_EQ(ClosedTexts(cases[0].glyphs), std::vector<std::u16string>{u"abc def"});
}

TEST(EngineTextTokenClose, TokensDrawnOverEarlierOnes) {
  // "Hello", a word far right, then "Hello" again over the first one, then
  // a glyph that closes the copy: the copy goes into its partner.
  const std::vector<Glyph> redrawn = Join({Glyphs(u"Hello", 10), Glyphs(u"World", 200), Glyphs(u"Hello", 10.3), Glyphs(u"X", 300)});
  // Small text over a large word: the large word is hidden at the close.
  const std::vector<Glyph> overLarge =
      Join({Glyphs(u"BIG", 10, 200, 30, 30), Glyphs(u"small", 20, 190), Glyphs(u"X", 300, 190)});
  const struct {
    const char* name;
    std::vector<Glyph> glyphs;
    bool later;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"a redrawn word joins its partner", redrawn, true, {u"Hello", u"World", u"X"}},
      {"a redrawn word restyles without partners", redrawn, false, {u"Hello", u"World", u"X"}},
      {"small text over a large word", overLarge, true, {u"small", u"X"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClosedTexts(c.glyphs, [&](Tokenizer& t) { t.Options.SetEliminateOverlappedLater(c.later); }), c.expected)
        << c.name;
}

TEST(EngineTextTokenClose, UnderscoreTailsAtTheClose) {
  // A form's blank after its label, closed by a later glyph far right.
  const auto form = [](const std::u16string& text) { return Join({Glyphs(text, 10), Glyphs(u"X", 300)}); };
  const auto cutting = [](Tokenizer& t) { t.Options.SetEliminateRepeatedForExcelOnly(false); };
  const struct {
    const char* name;
    std::vector<Glyph> glyphs;
    std::function<void(Tokenizer&)> setUp;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"split off", form(u"Name:____"), nullptr, {u"Name:", u"____", u"X"}},
      {"cut off", form(u"Name:____"), cutting, {u"Name:", u"X"}},
      {"two underscores stay", form(u"Name:__"), nullptr, {u"Name:__", u"X"}},
      {"a rule alone stays", form(u"______"), nullptr, {u"______", u"X"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ClosedTexts(c.glyphs, c.setUp), c.expected) << c.name;
}

TEST(EngineTextTokenClose, RunDrawnOverTheEndOfTheRunBefore) {
  // "abcdefgh", then a run whose first glyph lands half a glyph into the "h":
  // the overlap handling hides the "h"; at the close the later run moves past
  // it and takes it in, so no letter is lost (the completion then joins the
  // two touching runs of the line).
  const std::vector<Glyph> glyphs = Join({Glyphs(u"abcdefgh", 10), Glyphs(u"xyzuvw", 55), Glyphs(u"X", 300)});
  EXPECT_EQ(ClosedTexts(glyphs), (std::vector<std::u16string>{u"abcdefghxyzuvw", u"X"}));
}

TEST(EngineTextTokenClose, RangeSplitModeProbesRulesDirectly) {
  // "abcd" then an "e" 3.5 below its baseline, right of a vertical rule at
  // 38: the baseline probe does not look, a range that always splits does.
  const std::vector<Glyph> glyphs = Join({Glyphs(u"abcd", 10), {Glyph{u'e', 41, 103.5, 6, 10}}});
  const auto texts = [&](bool rangeSplit, enum PageRangePropsBase::SplitMode mode) {
    TestDocument doc;
    auto page = doc.AddPage(600, 792, 0);
    doc.CreateCSStructs(Document::forecastNone, false);
    page->SetSplitMode(mode);
    DrawParams params;
    params.templateColumns = rangeSplit;
    Tokenizer tk(false, page, Options(), nullptr, params);
    GraphicLine rule;
    rule.from = 0;
    rule.to = 200;
    rule.pos = 38;
    tk.vLines.push_back(rule);
    FeedAll(tk, glyphs);
    tk.CompleteTokenization();
    return ContentTexts(tk);
  };
  const std::vector<std::u16string> joined = {u"abcd  e"}, split = {u"abcd", u"e"};
  EXPECT_EQ(texts(false, PageRangePropsBase::always), joined);
  EXPECT_EQ(texts(true, PageRangePropsBase::never), joined);
  EXPECT_EQ(texts(true, PageRangePropsBase::always), split);
}

// The first argument of the page tokenizer is its spreadsheet flag: a figure
// after a number and a drawn blank starts the next cell even where the rest
// of the run is no number, which the split of spaced numbers at the close
// would keep together.
TEST(EngineTextTokenClose, TheFirstConstructorArgumentSetsTheSpreadsheetRules) {
  const auto texts = [](bool spreadsheet, const std::u16string& line) {
    TestDocument doc;
    auto page = doc.AddPage(600, 792, 0);
    doc.CreateCSStructs(Document::forecastNone, false);
    Tokenizer tk(spreadsheet, page, Options(), nullptr, DrawParams());
    EXPECT_EQ(tk.pullBackTextEnd, spreadsheet);
    FeedAll(tk, Glyphs(line, 10));
    tk.CompleteTokenization();
    return ContentTexts(tk);
  };
  const struct {
    std::u16string line;
    bool spreadsheet;
    std::vector<std::u16string> expected;
  } cases[] = {
      {u"12 34a", false, {u"12 34a"}},
      {u"12 34a", true, {u"12", u"34a"}},
      {u"12 345", false, {u"12", u"345"}},
      {u"12 345", true, {u"12", u"345"}},
      {u"ab 12", true, {u"ab 12"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(texts(c.spreadsheet, c.line), c.expected) << c.spreadsheet;
}

// 100,000 glyphs whose tokens are split and joined at their close and at
// the completion: pairs of spaced numbers, and runs of a line drawn right
// to left that the completion puts in order and joins.
TEST(EngineTextTokenClose, HundredThousandGlyphsSplitAndJoined) {
  const auto start = std::chrono::steady_clock::now();
  Tokenizer numbers(KOB::SimpleMatrix<UnrotatedSpace, Space>{});
  for (int row = 0; row < 250; ++row)
    for (int k = 0; k < 80; ++k)
      FeedAll(numbers, Glyphs(u"12 34", 10 + 40.0 * k, 20 + 12.0 * row, 2, 10));
  numbers.CompleteTokenization();
  size_t count = 0;
  for (Token* t = numbers.GetFirstContentToken(); t; t = t->next)
    if (t->GetKind() == Token::Text && !t->empty) {
      EXPECT_TRUE(t->AsText().GetText() == u"12" || t->AsText().GetText() == u"34");
      ++count;
    }
  EXPECT_EQ(count, 40000u);
  EXPECT_EQ(numbers.GetTokensCount(), 40000u);

  Tokenizer backwards(KOB::SimpleMatrix<UnrotatedSpace, Space>{});
  for (int row = 0; row < 250; ++row)
    for (int k = 99; k >= 0; --k)
      FeedAll(backwards, Glyphs(u"abcd", 10 + 8.2 * k, 20 + 12.0 * row, 2, 10));
  backwards.CompleteTokenization();
  count = 0;
  size_t letters = 0;
  for (Token* t = backwards.GetFirstContentToken(); t; t = t->next)
    if (t->GetKind() == Token::Text && !t->empty) {
      letters += t->AsText().GetText().size();
      ++count;
    }
  EXPECT_EQ(letters, 100000u);
  EXPECT_LT(count, 25000u);
  EXPECT_EQ(backwards.GetTokensCount(), count);
  std::cout << "2 x 100,000 glyphs split and joined: "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
}

TEST(EngineTextTokenClose, LastCharacterToTheFrontOnlyInOneFont) {
  // An amount with its currency sign drawn after it; the fonts and positions
  // stay the slots from left to right.
  struct Case {
    FontID signFont;
    FontID uniform;
    bool moves;
  } cases[] = {{3, 3, true}, {7, 0, false}, {3, 0, false}};
  for (const Case& c : cases) {
    TextToken t(true, 0, 100, 30, 90);
    const char16_t text[] = u"12$";
    const FontID fonts[] = {3, 3, c.signFont};
    for (size_t i = 0; i < 3; ++i)
      t.AddCharBack(text[i], fonts[i], 10.0f * static_cast<float>(i), GlyphQuad(), false);
    t.uniformFontID = c.uniform;
    EXPECT_EQ(t.MoveLastCharToFront(), c.moves) << c.signFont << " " << c.uniform;
    EXPECT_EQ(t.GetText(), c.moves ? u"$12" : u"12$") << c.signFont << " " << c.uniform;
    EXPECT_EQ(t.GetFontIDs(), (FontIDs{3, 3, c.signFont}));
    EXPECT_EQ(t.GetXPoses(), (XPoses{0, 10, 20}));
  }
  // A token with link ranges is left alone.
  TextToken linked(true, 0, 100, 30, 90);
  for (char16_t ch : std::u16string(u"12$"))
    linked.AddCharBack(ch, 3, 0, GlyphQuad(), false);
  linked.uniformFontID = 3;
  linked.hyperlinks.push_back(Hyperlink());
  EXPECT_FALSE(linked.MoveLastCharToFront());
  EXPECT_EQ(linked.GetText(), u"12$");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
