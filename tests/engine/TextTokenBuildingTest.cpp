// Text-token building beyond plain words: overprinted glyphs, accents,
// leaders, numbers and currencies, link areas, glyphs under images, rules,
// duplicates, glyph text clean-up and vector-picture rectangles.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/ComposeOverlappedChars.h"
#include "engine/tokens/ControlToken.h"
#include "engine/tokens/CleanGlyphText.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/tokens/VGPictureToken.h"

#include "engine/options/Options.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

struct G {
  char16_t c;
  double x, y, w, h;
  int order = 0;
};

void Feed(Tokenizer& tk, const G& g) {
  const double box[4] = {g.x, g.y, g.w, g.h};
  const double geometry[6] = {g.x, g.y, g.x + g.w, g.y, g.x, g.y - g.h};
  tk.AddChar(g.c, box, 0, geometry, g.order, 0, nullptr, false, false, false, -1, 0, 0);
}

// A line of glyphs of one width from x on.
std::vector<G> GlyphRun(const std::u16string& text, double x, double y = 100, double w = 6, double h = 10) {
  std::vector<G> out;
  for (char16_t c : text) {
    out.push_back(G{c, x, y, w, h});
    x += w;
  }
  return out;
}

// A line of Helvetica figures and punctuation at 10 points from x on.
std::vector<G> FigureRun(const std::u16string& text, double x, double y = 100) {
  std::vector<G> out;
  for (char16_t c : text) {
    const double w = c == u',' || c == u'.' ? 2.78 : c == u'(' || c == u')' || c == u'-' ? 3.33 : 5.56;
    out.push_back(G{c, x, y, w, 13.74});
    x += w;
  }
  return out;
}

std::unique_ptr<Tokenizer> NewTokenizer() {
  return std::make_unique<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>());
}

std::vector<std::u16string> Live(Tokenizer& tk) {
  std::vector<std::u16string> out;
  for (Token* t = tk.GetFirstContentToken(); t; t = t->next)
    if (t->GetKind() == Token::Text && !t->empty)
      out.push_back(t->AsText().GetText());
  return out;
}

std::vector<std::u16string> Build(const std::vector<std::vector<G>>& runs,
                                  const std::function<void(Tokenizer&)>& setUp = nullptr) {
  auto tk = NewTokenizer();
  if (setUp)
    setUp(*tk);
  for (const auto& run : runs)
    for (const G& g : run)
      Feed(*tk, g);
  tk->CompleteTokenization();
  return Live(*tk);
}

TEST(EngineTextTokens, MarksWithoutAdvanceAndSurrogatePairsStayInTheirWord) {
  // The drawing hands over a character beyond the basic plane as two units
  // with one box; a Thai tone mark or a Hebrew point comes without advance.
  const struct {
    const char* name;
    std::vector<G> glyphs;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"a tone mark keeps its place after its letter",
       {{0x0E01, 10, 100, 6, 10}, {0x0E48, 13, 100, 0, 10}, {0x0E32, 16, 100, 6, 10}},
       {u"\u0E01\u0E48\u0E32"}},
      {"a point under a letter", {{0x05D1, 10, 100, 6, 10}, {0x05BC, 12, 100, 0, 10}, {0x05D0, 16, 100, 6, 10}},
       {u"\u05D1\u05BC\u05D0"}},
      {"another glyph without advance is dropped", {{u'a', 10, 100, 6, 10}, {u'x', 16, 100, 0, 10}, {u'b', 16, 100, 6, 10}},
       {u"ab"}},
      {"a mark with no letter before it is dropped", {{0x0E48, 13, 100, 0, 10}, {u'a', 20, 100, 6, 10}}, {u"a"}},
      // Passed through the overlap handling, the second unit, drawn over its
      // first, would take that one's place and stand alone.
      {"a pair in a word stays whole",
       {{u'a', 10, 100, 6, 10}, {0xD83D, 16, 100, 8, 10}, {0xDE00, 16, 100, 8, 10}, {u'b', 24, 100, 6, 10}},
       {u"a\U0001F600b"}},
      // Kept alone, the second unit would be a lone surrogate, which no
      // writer can encode: the page's conversion would fail.
      {"a second unit whose first was dropped goes with it",
       {{u'a', 10, 100, 6, 10}, {0xD83D, 16, 100, 0, 10}, {0xDE00, 16, 100, 8, 10}, {u'b', 24, 100, 6, 10}},
       {u"a b"}},
      {"a second unit with no first", {{u'a', 10, 100, 6, 10}, {0xDE00, 16, 100, 8, 10}, {u'b', 24, 100, 6, 10}},
       {u"a b"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Build({c.glyphs}), c.expected) << c.name;
}

TEST(EngineTextTokensOverlaps, OverprintedGlyphsCases) {
  // Fake bold drawn glyph by glyph and as a second pass over the word.
  std::vector<G> interleaved;
  for (const G& g : GlyphRun(u"Bold", 10)) {
    interleaved.push_back(g);
    interleaved.push_back(G{g.c, g.x + 0.3, g.y, g.w, g.h});
  }
  const std::vector<G> under = GlyphRun(u"Bold", 10);
  const std::vector<G> over = GlyphRun(u"Bold", 10.3);
  // An underscore rule drawn twice at the same place stays one rule.
  const std::vector<G> rule = GlyphRun(u"____", 10);
  // A large background word under ordinary text.
  const std::vector<G> background = GlyphRun(u"DRAFT", 0, 200, 80, 120);
  const std::vector<G> text = GlyphRun(u"Note", 20, 150);
  // Forty lines of two columns above, then a word, the word after it, and
  // the second pass over the first word: one word stays, and no token beside
  // or above it is touched.
  std::vector<std::vector<G>> page;
  std::vector<std::u16string> pageWords;
  for (int i = 0; i < 40; ++i) {
    page.push_back(GlyphRun(u"left", 10, 20 + 12 * i));
    page.push_back(GlyphRun(u"right", 300, 20 + 12 * i));
    pageWords.insert(pageWords.end(), {u"left", u"right"});
  }
  std::vector<std::vector<G>> boldLater = page;
  boldLater.insert(boldLater.end(), {GlyphRun(u"Bold", 10, 600), GlyphRun(u"tail", 200, 600),
                                     GlyphRun(u"Bold", 10.3, 600)});
  std::vector<std::u16string> boldLaterWords = pageWords;
  boldLaterWords.insert(boldLaterWords.end(), {u"Bold", u"tail"});
  // The same word drawn again one line lower is a word of its own.
  std::vector<std::vector<G>> nextLine = page;
  nextLine.insert(nextLine.end(), {GlyphRun(u"Bold", 10, 600), GlyphRun(u"tail", 200, 600),
                                   GlyphRun(u"Bold", 10.3, 612)});
  std::vector<std::u16string> nextLineWords = boldLaterWords;
  nextLineWords.push_back(u"Bold");
  // The last letter of the word before the current one drawn again: the
  // overlap handling finds that word past every token beside or above the
  // glyph, and the word takes the letter.
  std::vector<std::vector<G>> redrawn = page;
  redrawn.insert(redrawn.end(), {GlyphRun(u"Bold", 10, 600), GlyphRun(u"tail", 200, 600), {G{u'd', 28, 600, 6, 10}}});
  const struct {
    const char* name;
    std::vector<std::vector<G>> runs;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"fake bold, glyph by glyph", {interleaved}, {u"Bold"}},
      {"fake bold, second pass", {under, over}, {u"Bold"}},
      {"redrawn rule", {rule, rule}, {u"____"}},
      {"background word hidden", {background, text}, {u"Note"}},
      // The blanks open a token without characters; the word placed into it
      // starts from its own ends, not from the blanks' far right.
      {"a word after a run of blanks", {GlyphRun(u"  ", 100), GlyphRun(u"Bi", 10, 112)}, {u"Bi"}},
      {"a blank inside a word is dropped", {GlyphRun(u"ab", 10), {G{u' ', 11, 100, 4, 10}}}, {u"ab"}},
      {"a glyph wider than 100 over a word is dropped", {GlyphRun(u"ab", 10), {G{u'x', 10, 100, 120, 130}}}, {u"ab"}},
      {"fake bold of an earlier word below many lines", boldLater, boldLaterWords},
      {"the same word one line lower", nextLine, nextLineWords},
      {"the last letter of an earlier word redrawn below many lines", redrawn, boldLaterWords},
      {"a shadow half a letter off, as a second pass", {under, GlyphRun(u"Bold", 13)}, {u"Bold"}},
      // Right-aligned amounts in narrow columns: the next amount's first
      // figure reaches into the last figure of the one before, and both
      // stay whole.
      {"an amount drawn into the tail of the amount before",
       {FigureRun(u"1,234", 150), FigureRun(u"(5,678)", 172)},
       {u"1,234", u"(5,678)"}},
      {"an amount drawn into the figure before its last",
       {FigureRun(u"1,234", 150), FigureRun(u"(5,678)", 168)},
       {u"1,234", u"(5,678)"}},
      {"a date drawn into the tail of a code",
       {FigureRun(u"09-10-11", 150), FigureRun(u"2024", 188)},
       {u"09-10-112024"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Build(c.runs), c.expected) << c.name;
}

// The walks back over earlier runs end where no run below can take the
// glyph; each case has the one run that can take it deep below runs that
// cannot: a page drawn from the bottom up, a lone asterisk (taken at any
// height), and a run moved, re-linked or re-lettered after it closed.
TEST(EngineTextTokensOverlaps, WalksBackReachEveryRunThatCanTakeTheGlyph) {
  // Forty lines above y (the page's top part), drawn after the run that
  // matters, at x 300 and beyond so that none of them takes the glyph.
  const auto linesAbove = [](std::vector<std::vector<G>>& runs, std::vector<std::u16string>& words, double below) {
    for (int i = 0; i < 40; ++i) {
      runs.push_back(GlyphRun(u"aside", 300, below - 20 - 12 * i));
      words.push_back(u"aside");
    }
  };
  std::vector<std::vector<G>> upwards{GlyphRun(u"Bold", 10, 600)};
  std::vector<std::u16string> upwardsWords{u"Bold"};
  linesAbove(upwards, upwardsWords, 600);
  upwards.push_back(GlyphRun(u"Bold", 10.3, 600));
  // A lone '*' just above the glyph's top is hidden by it.
  std::vector<std::vector<G>> star{GlyphRun(u"*", 10, 595)};
  std::vector<std::u16string> starWords;
  linesAbove(star, starWords, 595);
  star.push_back({G{u'x', 10, 603, 6, 10}});
  starWords.push_back(u"x");
  for (const auto& c : std::initializer_list<std::tuple<const char*, std::vector<std::vector<G>>, std::vector<std::u16string>>>{
           {"fake bold of the page's first word, drawn from the bottom up", upwards, upwardsWords},
           {"a lone asterisk below forty lines", star, starWords}})
    EXPECT_EQ(Build(std::get<1>(c)), std::get<2>(c)) << std::get<0>(c);

  // A run changed after it closed, while later runs are drawn: the walk's
  // bounds are made before the change and must not hold after it.
  const struct {
    const char* name;
    std::function<void(TextToken&)> change;
    std::vector<G> glyphs;
    std::vector<std::u16string> expected;
  } changed[] = {
      {"moved down to the glyph's line",
       [](TextToken& t) {
         t.SetBottom(600);
         t.SetTop(590);
       },
       {G{u'd', 28, 600, 6, 10}},
       {u"Bold"}},
      {"re-lettered to a lone asterisk above the glyph",
       [](TextToken& t) {
         TokenTestSupport::SetTokenText(t, u"*");
         t.SetBottom(595);
         t.SetTop(585);
       },
       {G{u'x', 10, 603, 6, 10}},
       {u"x"}},
  };
  for (const auto& c : changed) {
    auto tk = NewTokenizer();
    for (const G& g : GlyphRun(u"Bold", 10, 20))
      Feed(*tk, g);
    TextToken* first = &tk->GetFirstContentToken()->AsText();
    std::vector<std::u16string> expected;
    for (int i = 0; i < 40; ++i) {
      for (const G& g : GlyphRun(u"aside", 300, 40 + 12 * i))
        Feed(*tk, g);
      expected.push_back(u"aside");
    }
    // One glyph far to the right makes the walks' bounds over the runs so far.
    Feed(*tk, G{u'z', 500, 600, 6, 10});
    c.change(*first);
    for (const G& g : c.glyphs)
      Feed(*tk, g);
    tk->CompleteTokenization();
    std::vector<std::u16string> live = Live(*tk);
    live.erase(std::remove(live.begin(), live.end(), u"z"), live.end());
    expected.insert(expected.begin(), c.expected.begin(), c.expected.end());
    std::sort(live.begin(), live.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(live, expected) << c.name;
  }
}

TEST(EngineTextTokensOverlaps, AccentsCompose) {
  const struct {
    const char* name;
    std::vector<G> glyphs;
    bool french;
    std::u16string expected;
  } cases[] = {
      {"acute over e", {G{u'r', 10, 100, 6, 10}, G{u'e', 16, 100, 6, 10}, G{0xB4, 16.5, 100, 5, 10}}, false, u"r\u00E9"},
      {"acute over e, French rule", {G{u'r', 10, 100, 6, 10}, G{u'e', 16, 100, 6, 10}, G{0xB4, 16.5, 100, 5, 10}},
       true, u"r\u00E9"},
      {"circle round C", {G{u'C', 10, 100, 6, 10}, G{0x25CB, 10, 100, 6, 10}}, false, u"\u00A9"},
      {"caron before its letter", {G{0x2C7, 10, 100, 6, 10}, G{u'S', 10.2, 100, 6, 10}}, false, u"\u0160"},
      {"same letter restyles", {G{u'B', 10, 100, 6, 10}, G{u'B', 10.3, 100, 6, 10}}, false, u"B"},
  };
  for (const auto& c : cases) {
    const auto texts = Build({c.glyphs}, [&](Tokenizer& tk) { tk.Options.SetUseFrenchAccent(c.french); });
    ASSERT_EQ(texts.size(), 1u) << c.name;
    EXPECT_EQ(texts[0], c.expected) << c.name;
  }
}

TEST(EngineTextTokensOverlaps, CompositionTable) {
  const struct {
    char16_t existing, glyph, expected;
    bool ok;
    bool existingFont;
  } cases[] = {
      {u'e', 0xB4, 0xE9, true, true},   {0xB4, u'e', 0xE9, true, false}, {u'C', 0x25CB, 0xA9, true, true},
      {u'R', 0x20DD, 0xAE, true, true}, {u'L', u'/', 0x141, true, true}, {u'=', u'/', 0x2260, true, true},
      {u'+', u'_', 0xB1, true, true},   {0x131, 0xA8, 0xEF, true, true}, {u'Y', u'=', 0xA5, true, true},
      {u' ', u'x', u'x', true, false},  {u'x', u' ', u'x', true, true},  {u'x', u'y', 0, false, true},
      {u'q', 0xB4, 0, false, true},
  };
  for (const auto& c : cases) {
    char16_t out = 0;
    FontID font = 0;
    EXPECT_EQ(ComposeOverlappedChars(c.existing, 7, c.glyph, 9, out, font), c.ok) << int(c.existing);
    if (c.ok) {
      EXPECT_EQ(out, c.expected) << int(c.existing);
      EXPECT_EQ(font, c.existingFont ? 7u : 9u) << int(c.existing);
    }
  }
}

TEST(EngineTextTokens, LeadersNumbersAndCurrencies) {
  // "Chapter 1 ......... 5": the leader leaves the text.
  std::vector<G> toc = GlyphRun(u"Chapter 1 ", 10);
  for (int i = 0; i < 9; ++i)
    toc.push_back(G{u'.', 70.0 + 4 * i, 100, 3, 10});
  toc.push_back(G{u'5', 120, 100, 6, 10});
  auto tk = NewTokenizer();
  tk->keepLeaderText = false;
  for (const G& g : toc)
    Feed(*tk, g);
  tk->CompleteTokenization();
  const std::vector<std::u16string> leader = {u"Chapter 1", u"5"};
  EXPECT_EQ(Live(*tk), leader);
  Token* chapter = tk->GetFirstContentToken();
  ASSERT_TRUE(chapter);
  EXPECT_GT(chapter->leaderEnd, 100);
  // Where leaders stay text, the dots are a run of their own or join the
  // line; none is lost.
  std::u16string kept;
  for (const std::u16string& t : Build({toc}))
    kept += t;
  EXPECT_EQ(std::count(kept.begin(), kept.end(), u'.'), 9);
  // Full stops set edge to edge a long way, as a contents list draws them:
  // the leader reaches the last of them, however far the text ended.
  {
    std::vector<G> row = GlyphRun(u"Chapter 1", 10);
    for (int i = 0; i < 120; ++i)
      row.push_back(G{u'.', 70.0 + 2.75 * i, 100, 2.75, 10});
    row.push_back(G{u'5', 420, 100, 6, 10});
    auto cut = NewTokenizer();
    cut->keepLeaderText = false;
    for (const G& g : row)
      Feed(*cut, g);
    cut->CompleteTokenization();
    EXPECT_EQ(Live(*cut), leader);
    Token* title = cut->GetFirstContentToken();
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->leaderEnd, 70.0 + 2.75 * 120, 0.01);
  }

  std::vector<G> amount = GlyphRun(u"100", 10);
  amount.push_back(G{u'$', 30, 100, 6, 10});
  const struct {
    const char* name;
    std::vector<std::vector<G>> runs;
    bool spreadsheet;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"numbers in parentheses stay whole", {GlyphRun(u"(1,234.00)", 10)}, false, {u"(1,234.00)"}},
      {"a currency sign after an amount begins the next", {amount}, false, {u"100", u"$"}},
      {"spaced numbers split at close", {GlyphRun(u"12 345", 10)}, false, {u"12", u"345"}},
      {"spaced numbers never join in sheets", {GlyphRun(u"12 345", 10)}, true, {u"12", u"345"}},
      {"words with a blank stay one run", {GlyphRun(u"ab cd", 10)}, false, {u"ab cd"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Build(c.runs, [&](Tokenizer& t) { t.pullBackTextEnd = c.spreadsheet; }), c.expected) << c.name;
}

// A run that reads as a number takes a figure after a small gap without a
// blank; the answer is read on as the run grows, and must follow every
// rewrite of the run's text between its glyphs.
TEST(EngineTextTokens, LongNumbersAndRewrittenFigures) {
  const auto run = [](const std::u16string& figures, const std::vector<G>& between, const std::u16string& more) {
    std::vector<G> glyphs = GlyphRun(figures, 10);
    glyphs.insert(glyphs.end(), between.begin(), between.end());
    for (const G& g : GlyphRun(more, 10 + 6 * figures.size() + 1.5))
      glyphs.push_back(g);
    return glyphs;
  };
  // A letter drawn over the fifth figure, at its place: it takes the figure's
  // place in the text.
  const std::vector<G> letterOverFifth = {G{u'A', 34, 100, 6, 10}};
  const struct {
    const char* name;
    std::vector<G> glyphs;
    std::vector<std::u16string> expected;
  } cases[] = {
      {"ten figures go on over the gap", run(u"1234567890", {}, u"12"), {u"123456789012"}},
      {"a letter written over a figure: the gap is a blank", run(u"1234567890", letterOverFifth, u"12"),
       {u"1234A67890 12"}},
      {"fifteen figures are a number", run(u"123456789012345", {}, u"67"), {u"12345678901234567"}},
      {"sixteen figures are none", run(u"1234567890123456", {}, u"78"), {u"1234567890123456 78"}},
      {"a grouped amount", run(u"1,234,567,890", {}, u"12"), {u"1,234,567,89012"}},
      {"a group of four figures is irregular", run(u"1,234,5678", {}, u"9"), {u"1,234,5678 9"}},
      {"a letter over a figure of a long amount", run(u"12,345,678", letterOverFifth, u"9"), {u"12,3A5,678 9"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Build({c.glyphs}), c.expected) << c.name;
}

TEST(EngineTextTokens, LinkAreasAndOcclusion) {
  auto tk = NewTokenizer();
  HyperlinkArea a, b, c;
  a.x0 = 0, a.x1 = 14, a.y0 = 80, a.y1 = 101, a.url = L"https://a.example/";
  b.x0 = 20, b.x1 = 28, b.y0 = 80, b.y1 = 101, b.url = L"https://b.example/";
  c.x0 = 34, c.x1 = 50, c.y0 = 80, c.y1 = 101, c.url = L"https://c.example/";
  tk->links = {a, b, c};
  for (const G& g : GlyphRun(u"abcdefgh", 0))
    Feed(*tk, g);
  tk->CompleteTokenization();
  Token* t = tk->GetFirstContentToken();
  ASSERT_TRUE(t);
  const auto& ranges = t->AsText().hyperlinks;
  ASSERT_EQ(ranges.size(), 2u);
  EXPECT_EQ(ranges[0].first, 1);
  EXPECT_EQ(ranges[0].last, 2);
  EXPECT_EQ(ranges[0].url, a.url);
  // The second range grows while the flag is set; the third area finds no room.
  EXPECT_EQ(ranges[1].first, 4);
  EXPECT_EQ(ranges[1].last, 5);
  EXPECT_EQ(ranges[1].url, b.url);
  EXPECT_EQ(ThrownCode([&] { NewTokenizer()->AddHyperLink(KOB::Point<Space>(1, 1)); }), "WRT::wrongParam");
  // A picture as the current token is refused with its kind as the datum.
  {
    auto pictured = NewTokenizer();
    pictured->AddBitmapToken(new BitmapToken(RectAlt(0, 80, 13, 110).ToRect(), false, KOB::RightAnglesDegs(), 50,
                                             nullptr, 0, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, -1));
    try {
      pictured->AddHyperLink(KOB::Point<Space>(1, 90));
      ADD_FAILURE() << "no error";
    } catch (const KOB::Errors& e) {
      EXPECT_EQ(e.back().GetCode(), "WRT::operationNotAvailable");
      EXPECT_EQ(e.back().GetData(0), L"1");
    }
  }

  // An opaque image drawn after the glyphs hides those under it; one with
  // no alpha, or one drawn before them, does not. A scan's invisible text
  // layer drawn before its picture is the page's only text: the picture
  // hides none of it, or the page would convert to nothing.
  const struct {
    const char* name;
    uint32_t color;
    bool throughPictures;
    std::u16string expected;
  } occlusions[] = {
      {"an opaque image hides the glyphs under it", 0xFF000000u, false, u"cd"},
      {"an image without alpha hides nothing", 0x00000000u, false, u"abcd"},
      {"a text layer under its scan stays whole", 0xFF000000u, true, u"abcd"},
  };
  for (const auto& c : occlusions) {
    auto page = NewTokenizer();
    page->AddBitmapToken(new BitmapToken(RectAlt(0, 80, 13, 110).ToRect(), false, KOB::RightAnglesDegs(), 50, nullptr,
                                         c.color, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, -1));
    page->glyphThroughPictures = c.throughPictures;
    for (G g : GlyphRun(u"abcd", 0)) {
      g.order = 10;
      Feed(*page, g);
    }
    page->glyphThroughPictures = false;
    page->CompleteTokenization();
    EXPECT_EQ(Live(*page), std::vector<std::u16string>{c.expected}) << c.name;
  }
}

// A picture appended after the text being built ends that text: a glyph
// drawn after the picture starts a token of its own behind it, and the glyph
// gaps of the ended text are forgotten.
TEST(EngineTextTokens, APictureAfterTextEndsIt) {
  const struct {
    const char* name;
    std::function<void(Tokenizer&)> append;
  } cases[] = {
      {"bitmap",
       [](Tokenizer& tk) {
         tk.AddBitmapToken(new BitmapToken(RectAlt(300, 80, 320, 110).ToRect(), false, KOB::RightAnglesDegs(), 50,
                                           nullptr, 0, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, -1));
       }},
      {"control",
       [](Tokenizer& tk) { tk.AddControlToken(new ControlToken(RectAlt(300, 80, 320, 110).ToRect(), 50, 1, 0, 0, {})); }},
      {"vector picture",
       [](Tokenizer& tk) {
         tk.AddVGPictureToken(new VGPictureToken(RectAlt(300, 80, 320, 110), 50, agg::path_storage(), 0, 0));
       }},
  };
  for (const auto& c : cases) {
    auto tk = NewTokenizer();
    Feed(*tk, G{u'a', 0, 100, 6, 20});
    Feed(*tk, G{u'b', 6, 100, 6, 20});
    tk->minGlyphGap = 0;
    tk->maxGlyphGap = 6;
    Token* text = tk->GetFirstContentToken();
    ASSERT_TRUE(text && text->GetKind() == Token::Text) << c.name;
    c.append(*tk);
    Token* picture = tk->currentToken;
    ASSERT_TRUE(picture && picture != text) << c.name;
    EXPECT_EQ(text->next, picture) << c.name;
    EXPECT_EQ(picture->prev, text) << c.name;
    EXPECT_FLOAT_EQ(picture->textEnd, picture->right) << c.name;
    EXPECT_EQ(tk->minGlyphGap, -1) << c.name;
    EXPECT_EQ(tk->maxGlyphGap, -1) << c.name;
    Feed(*tk, G{u'c', 12, 100, 6, 20});
    EXPECT_EQ(text->AsText().GetText(), u"ab") << c.name;
    ASSERT_TRUE(picture->next && picture->next->GetKind() == Token::Text) << c.name;
    EXPECT_EQ(picture->next->AsText().GetText(), u"c") << c.name;
  }
}

// A glyph that extends a token looks itself up in the link areas at any
// rotation; a token's first glyph only when upright.
TEST(EngineTextTokens, LinkAreasAtEveryRotation) {
  HyperlinkArea all;
  all.x0 = -1000, all.x1 = 1000, all.y0 = -1000, all.y1 = 1000, all.url = L"https://all.example/";
  const struct {
    int rotation;
    std::vector<std::pair<int, int>> ranges;
  } cases[] = {{0, {{1, 3}}}, {90, {{2, 3}}}, {180, {{2, 3}}}, {270, {{2, 3}}}};
  for (const auto& c : cases) {
    auto tk = NewTokenizer();
    tk->links = {all};
    double along = 100;
    for (char16_t ch : std::u16string(u"abc")) {
      const double a = c.rotation * 3.14159265358979 / 180.0;
      // Positions along the rotated baseline, given back in page space.
      const double x = along * std::cos(a) - 50 * std::sin(a), y = along * std::sin(a) + 50 * std::cos(a);
      const double box[4] = {x, y, 6, 10};
      const double geometry[6] = {x, y, x + 6, y, x, y - 10};
      tk->AddChar(ch, box, c.rotation, geometry, 0, 0, nullptr, false, false, false, -1, 0, 0);
      along += 6;
    }
    tk->CompleteTokenization();
    std::vector<std::u16string> texts;
    std::vector<std::pair<int, int>> ranges;
    for (Token* t = tk->GetFirstContentToken(); t; t = t->next)
      if (t->GetKind() == Token::Text && !t->empty) {
        texts.push_back(t->AsText().GetText());
        for (const auto& r : t->AsText().hyperlinks)
          ranges.push_back({r.first, r.last});
      }
    EXPECT_EQ(texts, std::vector<std::u16string>{u"abc"}) << c.rotation;
    EXPECT_EQ(ranges, c.ranges) << c.rotation;
  }
}

TEST(EngineTextTokens, VerticalRuleSplitsRuns) {
  const auto texts = Build({GlyphRun(u"ab", 10), GlyphRun(u"cd", 24)}, [](Tokenizer& tk) {
    GraphicLine rule;
    rule.from = 80;
    rule.to = 120;
    rule.pos = 23;
    tk.vLines.push_back(rule);
  });
  const std::vector<std::u16string> expected = {u"ab", u"cd"};
  EXPECT_EQ(texts, expected);
  // Without the rule the same glyphs make one run.
  EXPECT_EQ(Build({GlyphRun(u"ab", 10), GlyphRun(u"cd", 24)}).size(), 1u);
}

TEST(EngineTextTokens, DuplicateTextMarkedVoid) {
  auto token = [](const std::u16string& text, float left, float bottom, float h, int rotation) {
    auto* t = new TextToken(false, left, bottom, left + 6 * text.size(), bottom - h);
    TokenTestSupport::SetTokenText(*t, text);
    t->rotation = rotation;
    t->empty = false;
    return t;
  };
  const struct {
    const char* name;
    std::u16string second;
    float dx;
    int rotation2;
    bool duplicate;
  } cases[] = {
      {"half a point right", u"Total", 0.5f, 0, true}, {"four points right", u"Total", 4, 0, false},
      {"rotation 359", u"Total", 0, 359, true},        {"rotation 3", u"Total", 0, 3, false},
      {"other text", u"Tatol", 0, 0, false},
  };
  for (const auto& c : cases) {
    auto tk = NewTokenizer();
    tk->Add(std::unique_ptr<Token>(token(u"Total", 10, 100, 10, 0)));
    tk->Add(std::unique_ptr<Token>(token(c.second, 10 + c.dx, 100, 10, c.rotation2)));
    tk->Add(std::unique_ptr<Token>(token(u"Total", 10.2f, 100, 10, 0)));
    tk->MarkDuplicateTextTokens();
    Token* first = tk->GetFirstContentToken();
    EXPECT_FALSE(first->empty) << c.name;
    EXPECT_EQ(first->next->empty, c.duplicate) << c.name;
    EXPECT_TRUE(first->next->next->empty) << c.name;
  }
}

// Texts drawn twice among others, page after page: a copy is void only
// against an earlier token of its own page with its own text, whatever the
// other texts between them and the pages marked before.
TEST(EngineTextTokens, DuplicatesAmongOtherTextsAndPages) {
  auto token = [](const std::u16string& text, float left) {
    auto* t = new TextToken(false, left, 100, left + 6 * text.size(), 90);
    TokenTestSupport::SetTokenText(*t, text);
    t->empty = false;
    return t;
  };
  const struct {
    std::u16string text;
    float left;
    bool duplicate;
  } page[] = {
      {u"12", 300, false}, {u"Total", 10, false}, {u"12", 200, false}, {u"Total", 10.5f, true},
      {u"12", 300.4f, true}, {u"Sum", 10, false}, {u"12", 199.8f, true}, {u"Total", 10.2f, true},
  };
  for (int round = 0; round < 2; ++round) {
    auto tk = NewTokenizer();
    // The second page starts with a lone copy of the first page's last text:
    // nothing on its own page came before it.
    if (round == 1)
      tk->Add(std::unique_ptr<Token>(token(u"Total", 10.1f)));
    for (const auto& c : page)
      tk->Add(std::unique_ptr<Token>(token(c.text, c.left)));
    tk->MarkDuplicateTextTokens();
    Token* t = tk->GetFirstContentToken();
    if (round == 1) {
      ASSERT_NE(t, nullptr);
      EXPECT_FALSE(t->empty);
      t = t->next;
    }
    for (const auto& c : page) {
      ASSERT_NE(t, nullptr);
      // On the second page the first "Total" is itself a copy of the lone one.
      const bool expected = c.duplicate || (round == 1 && c.text == u"Total");
      EXPECT_EQ(t->empty, expected) << "round " << round << " at " << c.left;
      t = t->next;
    }
  }
}

TEST(EngineGlyphText, CleanUpAndLigatures) {
  Options expand, keep, show;
  keep.SetUnicodeExpandLigatures(false);
  show.SetShowInvalidUnicodeChars(true);
  const struct {
    std::u16string in;
    const Options* options;
    std::u16string out;
  } cases[] = {
      {u"\uFB01", &expand, u"fi"}, {u"\uFB01", &keep, u"\uFB01"},  {u"\uFB03x", &expand, u"ffix"},
      {u"\uFB05", &expand, u"\uFB05"}, {u"\uFFFD", &expand, u""}, {u"\uFFFD", &show, u"\u00A4"},
      {u"a\u2009b", &expand, u"a b"}, {u"\u2011", &expand, u"-"}, {u"\t", &show, u"\u00A4"},
  };
  for (const auto& c : cases) {
    std::u16string text = c.in;
    CleanGlyphText(text, *c.options);
    EXPECT_EQ(text, c.out);
  }
  std::u16string out = u"x";
  EXPECT_FALSE(UnicodeSingleToMultiple(u'a', out));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(UnicodeSingleToMultiple(0xFB04, out));
  EXPECT_EQ(out, u"ffl");
  EXPECT_EQ(ThrownCode([&] { UnicodeSingleToMultiple(0, out); }), "WRT::wrongParam");
  EXPECT_EQ(RemapQuoteForFont(0x201D, L"Arial Unicode MS"), u'"');
  EXPECT_EQ(RemapQuoteForFont(0x201D, L"Arial Unicode MS Bold"), 0x201D);
  EXPECT_EQ(RemapQuoteForFont(u'x', L"Arial Unicode MS"), u'x');
  EXPECT_FALSE(UsesUnicodeFontName(0xF8FF));
  EXPECT_TRUE(UsesUnicodeFontName(0xF900));
  EXPECT_TRUE(UsesUnicodeFontName(0x076E));
  EXPECT_FALSE(UsesUnicodeFontName(u'A'));
}

TEST(EngineVectorPictures, RectanglesAndPaintFlags) {
  EXPECT_TRUE(IsRect({0, 0, 10, 10}, {0, 5, 5, 0}));
  EXPECT_FALSE(IsRect({0, 10, 10, 0}, {0, 0, 5, 5}));
  EXPECT_FALSE(IsRect({0, 0, 10}, {0, 5, 5}));
  EXPECT_EQ(ThrownCode([] { IsRect({0, 0}, {0}); }), "WRT::inconsistency");
  auto poly = [](std::vector<std::pair<double, double>> points, unsigned end) {
    agg::path_storage path;
    for (size_t i = 0; i < points.size(); ++i)
      path.vertices().add_vertex(points[i].first, points[i].second,
                                 i == 0 ? agg::path_cmd_move_to : agg::path_cmd_line_to);
    path.vertices().add_vertex(0, 0, end);
    return path;
  };
  const unsigned closed = agg::path_cmd_end_poly | agg::path_flags_close;
  const struct {
    const char* name;
    agg::path_storage path;
    size_t rects;
  } cases[] = {
      {"horizontal first edge", poly({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, closed), 1},
      {"returning corner", poly({{0, 0}, {0, 5}, {10, 5}, {10, 0}, {0, 0}}, closed), 1},
      {"five corners", poly({{0, 0}, {0, 5}, {5, 7}, {10, 5}, {10, 0}}, closed), 0},
      {"not closed", poly({{0, 0}, {0, 5}, {10, 5}, {10, 0}}, agg::path_cmd_end_poly), 0},
  };
  for (const auto& c : cases) {
    // A fill-only painting: the stroke colour is white, as is a white fill.
    VGPictureToken token(RectAlt(0, 0, 10, 7), 1, c.path, 0xFFFFFF, 0xFFFFFF);
    EXPECT_EQ(token.GetKind(), Token::VGPicture);
    EXPECT_FALSE(token.empty);
    EXPECT_EQ(token.order, 1);
    EXPECT_EQ(token.left, 0);
    EXPECT_EQ(token.right, 10);
    EXPECT_EQ(token.textEnd, 10) << "the visible end is the right edge";
    EXPECT_EQ(token.top, 0);
    EXPECT_EQ(token.bottom, 7);
    std::vector<RectAlt> rects;
    token.GetRects(rects);
    EXPECT_EQ(rects.size(), c.rects) << c.name;
    // Asked again, the rectangles are found again from the path's start.
    token.GetRects(rects);
    EXPECT_EQ(rects.size(), c.rects) << c.name;
    EXPECT_EQ(token.GetFillColor(), 0xFFFFFF);
    EXPECT_EQ(token.GetStrokeColor(), 0xFFFFFF);
    std::unique_ptr<Token> copy(token.Clone());
    EXPECT_EQ(copy->AsVGPicture().GetFillColor(), 0xFFFFFF);
    EXPECT_EQ(copy->AsVGPicture().Path.total_vertices(), c.path.total_vertices()) << c.name;
    copy->AsVGPicture().GetRects(rects);
    EXPECT_EQ(rects.size(), c.rects) << c.name;
  }
}

// Assignment takes the other picture's path and colours; a token of another
// kind is refused after the base fields are copied; assigning a picture to
// itself keeps its path.
TEST(EngineVectorPictures, AssignmentCopiesPathAndColours) {
  agg::path_storage square;
  square.move_to(0, 0);
  square.line_to(0, 5);
  square.line_to(10, 5);
  square.line_to(10, 0);
  square.close_polygon();
  VGPictureToken source(RectAlt(0, 0, 10, 5), 4, square, 0xFFFFFF, 0x102030);
  VGPictureToken target(RectAlt(1, 1, 2, 2), 9, agg::path_storage(), 0x405060, 0xFFFFFF);
  target.Assign(source);
  EXPECT_EQ(target.GetFillColor(), 0x102030);
  EXPECT_EQ(target.GetStrokeColor(), 0xFFFFFF);
  std::vector<RectAlt> rects;
  target.GetRects(rects);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].x2, 10);
  const Token& self = target;
  target.Assign(self);
  target.GetRects(rects);
  EXPECT_EQ(rects.size(), 1u) << "a picture assigned to itself keeps its path";
  Token other(Token::Control);
  other.left = 33;
  EXPECT_EQ(ThrownCode([&] { target.Assign(other); }), "WRT::operationNotAvailable");
  EXPECT_EQ(target.left, 33) << "the base fields copied before the refusal stay";
  EXPECT_EQ(target.GetKind(), Token::VGPicture);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
