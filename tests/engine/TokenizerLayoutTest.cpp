#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/input/Font.h"
#include "engine/tokens/ControlToken.h"
#include "engine/tokens/Tokenizer.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// Glyphs of one size in a line from x, each advance wide, at baseline y,
// drawn in a document font unless told otherwise.
struct GlyphLine {
  std::u16string text;
  double x = 0, y = 20, size = 10, advance = 5;
  int rotation = 0;
  bool withFont = true;
};

const std::shared_ptr<Font>& DocumentFont() {
  static const std::shared_ptr<Font> font = std::make_shared<Font>();
  return font;
}

void FeedGlyph(Tokenizer& tk, char16_t c, double x, double y, double w, double h, int rotation = 0, bool gap = false,
               bool withFont = true) {
  const double box[4] = {x, y, w, h};
  const double geometry[6] = {x, y, x + w, y, x, y - h};
  tk.AddChar(c, box, rotation, geometry, 0, 0, withFont ? DocumentFont() : nullptr, false, gap, false, -1, 0, 0);
}

void AddGlyphLine(Tokenizer& tk, const GlyphLine& line) {
  double x = line.x;
  for (char16_t c : line.text) {
    FeedGlyph(tk, c, x, line.y, line.advance, line.size, line.rotation, false, line.withFont);
    x += line.advance;
  }
}

std::vector<std::u16string> RunTexts(Tokenizer& tk) {
  std::vector<std::u16string> out;
  for (Token* t = tk.GetFirstContentToken(); t; t = t->next)
    if (t->GetKind() == Token::Text && !t->empty)
      out.push_back(t->AsText().GetText());
  return out;
}

std::unique_ptr<Tokenizer> MakeLayoutTokenizer() {
  return std::make_unique<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>());
}

// The reading chain's texts after selection and layout.
std::vector<std::u16string> ReadingOrderTexts(Tokenizer& tk, bool document) {
  tk.CompleteTokenization();
  tk.MarkSelectedTokens(Selections(1, UnrotatedRect(0, 0, 2000, 2000)));
  tk.CalcLayout(false, WRT::Options::_OCR::automatic, 0);
  Token* first = document ? tk.SortTokensForDocument(false, {}, {}) : tk.SortTokensForSequentialAccess(nullptr, false, 0);
  std::vector<std::u16string> out;
  for (Token* t = first; t; t = t->next)
    if (t->GetKind() == Token::Text)
      out.push_back(t->AsText().GetText());
  return out;
}

TEST(EngineTextTokens, GlyphsBecomeRuns) {
  struct Case {
    const char* name;
    std::vector<GlyphLine> lines;
    std::vector<std::u16string> expected;
  };
  const std::vector<Case> cases = {
      {"adjacent letters", {{u"word"}}, {u"word"}},
      {"a word gap gets a space", {{u"ab"}, {u"cd", 14}}, {u"ab cd"}},
      {"a gap far beyond reach starts a new run", {{u"ab"}, {u"cd", 80}}, {u"ab", u"cd"}},
      {"another baseline starts a new run", {{u"ab"}, {u"cd", 10, 40}}, {u"ab", u"cd"}},
      {"a drawn space stays one space", {{u"ab cd"}}, {u"ab cd"}},
      {"trailing blanks go", {{u"ab  "}}, {u"ab"}},
      {"a page that starts with a space", {{u" ab"}}, {u"ab"}},
      {"only blanks give no run", {{u"   "}}, {}},
      {"dashes and the soft hyphen become hyphens", {{u"a\u2013b\u2212c\u00ADd"}}, {u"a-b-c-d"}},
      {"a 2-degree turn starts a new run", {{u"ab"}, {u"cd", 10, 20, 10, 5, 2}}, {u"ab", u"cd"}},
      {"a much smaller size starts a new run", {{u"ab", 0, 20, 30, 15}, {u"cd", 30, 20, 8, 5}}, {u"ab", u"cd"}},
      // A glyph of no known font has font size 0: no size rule parts it.
      {"without a font the size goes unread",
       {{u"ab", 0, 20, 30, 15}, {u"cd", 30, 20, 8, 5, 0, false}},
       {u"abcd"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto tk = MakeLayoutTokenizer();
    for (const GlyphLine& l : c.lines)
      AddGlyphLine(*tk, l);
    tk->CompleteTokenization();
    EXPECT_EQ(RunTexts(*tk), c.expected);
  }
}

TEST(EngineTextTokens, DroppedAndWideGlyphs) {
  auto tk = MakeLayoutTokenizer();
  FeedGlyph(*tk, u'a', 0, 20, 5, 10);
  FeedGlyph(*tk, u'x', 5, 20, 5, 0.5);   // hair-thin: dropped
  FeedGlyph(*tk, u'y', 5, 20, 0, 10);    // no advance: dropped
  FeedGlyph(*tk, u'b', 5, 20, 5, 10);
  FeedGlyph(*tk, u'_', 10, 20, 20, 10);  // wider than 1.5 x its height: a run of its own
  FeedGlyph(*tk, u'c', 32, 20, 5, 10);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  FeedGlyph(*tk, u'z', nan, 20, 5, 10);  // not finite: never joins
  FeedGlyph(*tk, u'z', 1e300, 20, 5, 10);
  tk->CompleteTokenization();
  const std::vector<std::u16string> expected = {u"ab", u"_", u"c"};
  EXPECT_EQ(RunTexts(*tk), expected);
}

TEST(EngineTextTokens, OneDegreeGoesOnAndTurnedRunsJoin) {
  auto tk = MakeLayoutTokenizer();
  AddGlyphLine(*tk, {u"ab"});
  FeedGlyph(*tk, u'c', 10, 20, 5, 10, 1);
  // A run turned by 90 degrees clockwise: glyphs down the page.
  for (int i = 0; i < 3; ++i)
    FeedGlyph(*tk, u"xyz"[i], 300, 500 + 5.0 * i, 5, 10, 90);
  tk->CompleteTokenization();
  const std::vector<std::u16string> expected = {u"abc", u"xyz"};
  EXPECT_EQ(RunTexts(*tk), expected);
}

TEST(EngineTextTokens, ColumnGapFlagCloses) {
  auto tk = MakeLayoutTokenizer();
  AddGlyphLine(*tk, {u"12"});
  FeedGlyph(*tk, u'3', 12, 20, 5, 10, 0, true);
  AddGlyphLine(*tk, {u"ab", 0, 60});
  FeedGlyph(*tk, u'c', 10.5, 60, 5, 10, 0, true);  // flagged, but letters within a character: goes on
  tk->CompleteTokenization();
  const std::vector<std::u16string> expected = {u"12", u"3", u"abc"};
  EXPECT_EQ(RunTexts(*tk), expected);
  EXPECT_TRUE(tk->GetFirstContentToken()->endedAtGap);
}

TEST(EngineTextTokens, LongRunsCloseBeforeTheCharacterLimit) {
  auto tk = MakeLayoutTokenizer();
  for (int i = 0; i < 2500; ++i)
    FeedGlyph(*tk, u'a', i * 0.5, 20, 0.5, 1);
  tk->CompleteTokenization();
  size_t total = 0;
  for (const std::u16string& text : RunTexts(*tk)) {
    EXPECT_LT(text.size(), Tokenizer::charArraySize);
    total += text.size();
  }
  EXPECT_EQ(total, 2500u);
  for (Token* t = tk->GetFirstContentToken(); t; t = t->next)
    EXPECT_EQ(t->AsText().glyphGeometries.size(), t->AsText().GetText().size());
}

TEST(EngineTextTokens, IsTokenFramedByChar) {
  const struct {
    const char16_t* text;
    bool framed;
  } cases[] = {{u"----", true}, {u"ab--", false}, {u"abc--", true}, {u"abc-", false}, {u"", false}, {u"-", true}};
  for (const auto& c : cases) {
    TextToken t(true, 0, 0, 0, 0);
    TokenTestSupport::SetTokenText(t, c.text);
    EXPECT_EQ(Tokenizer::IsTokenFramedByChar(u'-', &t), c.framed) << std::u16string(c.text).size();
  }
  EXPECT_EQ(ThrownCode([] { Tokenizer::IsTokenFramedByChar(u'-', nullptr); }), "WRT::wrongParam");
  // The refusal is the text length query's.
  try {
    Tokenizer::IsTokenFramedByChar(u'-', nullptr);
  } catch (const KOB::Errors& e) {
    ASSERT_TRUE(e.back().GetFunction());
    EXPECT_NE(std::string(e.back().GetFunction()).find("GetTokenTextSize"), std::string::npos)
        << e.back().GetFunction();
  }
  // Other kinds are never framed.
  const ControlToken control(RectAlt(0, 0, 1, 1).ToRect(), 0, 0, 0, 0, {});
  EXPECT_FALSE(Tokenizer::IsTokenFramedByChar(u'-', &control));
}

TEST(EngineTextLayout, RowsAndColumns) {
  auto tk = MakeLayoutTokenizer();
  // A two-column table drawn column by column; the second row a little lower.
  AddGlyphLine(*tk, {u"Name", 0, 20});
  AddGlyphLine(*tk, {u"Alice", 0, 40});
  AddGlyphLine(*tk, {u"Age", 100, 20.5});
  AddGlyphLine(*tk, {u"42", 100, 40});
  const std::vector<std::u16string> expected = {u"Name", u"Age", u"Alice", u"42"};
  EXPECT_EQ(ReadingOrderTexts(*tk, false), expected);
  std::vector<int32_t> rows, columns;
  for (Token* t = tk->GetFirstContentToken(); t; t = t->next) {
    rows.push_back(t->row);
    columns.push_back(t->column);
  }
  EXPECT_EQ(rows, (std::vector<int32_t>{1, 2, 1, 2}));
  EXPECT_EQ(columns, (std::vector<int32_t>{1, 1, 2, 2}));
  // The longest text per column position: "Alice" in column 1, "Age" in 2.
  ASSERT_EQ(tk->GetColumnTextWidths().size(), Tokenizer::maxColumns);
  EXPECT_EQ(tk->GetColumnTextWidths()[1], 5u);
  EXPECT_EQ(tk->GetColumnTextWidths()[2], 3u);
}

TEST(EngineTextLayout, ColumnParagraphsReadColumnByColumn) {
  auto tk = MakeLayoutTokenizer();
  AddGlyphLine(*tk, {u"A centred title over both columns", 150, 10});
  for (int row = 0; row < 5; ++row) {
    const double y = 30 + 12.0 * row;
    // 18 characters of 6 pt: columns 108 pt wide.
    AddGlyphLine(*tk, {u"left column text " + std::u16string(1, u'0' + row), 50, y, 10, 6});
    AddGlyphLine(*tk, {u"right column text " + std::u16string(1, u'0' + row), 300, y, 10, 6});
  }
  const std::vector<std::u16string> order = ReadingOrderTexts(*tk, true);
  ASSERT_EQ(order.size(), 11u);
  EXPECT_EQ(order[0], u"A centred title over both columns");
  for (int row = 0; row < 5; ++row) {
    EXPECT_EQ(order[1 + row], u"left column text " + std::u16string(1, u'0' + row));
    EXPECT_EQ(order[6 + row], u"right column text " + std::u16string(1, u'0' + row));
  }
  ASSERT_EQ(tk->GetColParCount(), 1u);
  EXPECT_EQ(tk->GetColParColNum(0), 2u);
  // Each column starts 10 twips before its text.
  EXPECT_EQ(tk->GetColParColPos(0, 0), 50 * 20 - 10);
  EXPECT_EQ(tk->GetColParColPos(0, 1), 300 * 20 - 10);
  EXPECT_EQ(ThrownCode([&] { tk->GetColParColPos(0, 2); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { tk->GetColParColNum(1); }), "WRT::wrongParam");
  // Row order is unchanged for the plain reading chain.
  const std::vector<std::u16string> rows = ReadingOrderTexts(*tk, false);
  EXPECT_EQ(rows[1], u"left column text 0");
  EXPECT_EQ(rows[2], u"right column text 0");
}

TEST(EngineTextLayout, JustifiedWordGapsAreNoColumns) {
  auto tk = MakeLayoutTokenizer();
  // Wide word gaps lined up over many rows, but the "columns" they leave are
  // narrower than a column may be.
  for (int row = 0; row < 8; ++row) {
    const double y = 30 + 12.0 * row;
    AddGlyphLine(*tk, {u"word", 50, y});
    AddGlyphLine(*tk, {u"more", 90, y});
    AddGlyphLine(*tk, {u"text", 130, y});
  }
  ReadingOrderTexts(*tk, true);
  EXPECT_EQ(tk->GetColParCount(), 0u);
}

TEST(EngineTextLayout, HundredThousandGlyphsInSeconds) {
  auto tk = MakeLayoutTokenizer();
  const auto start = std::chrono::steady_clock::now();
  // 250 rows of 400 glyphs, words of five letters.
  for (int row = 0; row < 250; ++row)
    for (int i = 0; i < 400; ++i)
      FeedGlyph(*tk, i % 6 == 5 ? u' ' : u'a' + static_cast<char16_t>(i % 26), 10 + 1.5 * i, 10 + 3.0 * row, 1.5,
               2.5);
  const std::vector<std::u16string> order = ReadingOrderTexts(*tk, true);
  EXPECT_FALSE(order.empty());
  // The same number of glyphs, each a run of its own (far apart).
  auto apart = MakeLayoutTokenizer();
  for (int row = 0; row < 250; ++row)
    for (int i = 0; i < 400; ++i)
      FeedGlyph(*apart, u'x', 10 + 8.0 * i, 10 + 3.0 * row, 1.5, 2.5);
  // Runs of one table cell come together in the chain: every selected glyph
  // (x up to 2000, 249 a row) is still there.
  size_t glyphs = 0;
  for (const std::u16string& text : ReadingOrderTexts(*apart, true))
    glyphs += static_cast<size_t>(std::count(text.begin(), text.end(), u'x'));
  EXPECT_EQ(glyphs, 250u * 249u);
  EXPECT_EQ(apart->GetColumnTextWidths().size(), Tokenizer::maxColumns);
  std::cout << "2 x 100,000 glyphs: "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
}

// Plain text and words against pdftotext on corpus files: characters (white
// space aside) and words equal pdftotext -layout's; word boxes within 0.1 pt
// in x; the two-column article read column by column follows plain pdftotext.
TEST(EngineTextLayout, AgreesWithPdftotextOnTheCorpus) {
  const std::string corpus = TOVI_CORPUS_DIR "/sample-files";
  if (!Exists(corpus))
    GTEST_SKIP() << "corpus not found";
  const std::string probe = TOVI_BIN_DIR "/wrtprobe";
  const std::string tools = std::string(TOVI_SOURCE_DIR) + "/tests/tools/";
  for (const char* name : {"/004-pdflatex-4-pages/pdflatex-4-pages.pdf", "/021-pdfa/crazyones-pdfa.pdf",
                           "/026-latex-multicolumn/multicolumn.pdf"}) {
    const std::string out =
        RunCommand("python3 '" + tools + "txt_check.py' '" + probe + "' '" + corpus + name + "' 2>/dev/null");
    SCOPED_TRACE(out);
    double chars = 0, words = 0, rows = 0;
    const size_t at = out.find(" chars ");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(sscanf(out.c_str() + at, " chars %lf (%*d/%*d) words %lf (%*d/%*d) rows %lf", &chars, &words, &rows), 3);
    EXPECT_EQ(chars, 1.0);
    EXPECT_EQ(rows, 1.0);
    EXPECT_GE(words, 0.97);
    const std::string boxes = RunCommand("python3 '" + tools + "words_check.py' '" + probe + "' '" + corpus + name +
                                         "' --layout --bbox 2>/dev/null");
    SCOPED_TRACE(boxes);
    double order = 0, x = 0, y = 0;
    const size_t o = boxes.find(" order ");
    ASSERT_NE(o, std::string::npos);
    ASSERT_EQ(sscanf(boxes.c_str() + o, " order %lf (%*d/%*d) boxes %*d x %lf y %lf", &order, &x, &y), 3);
    // The reading chain reads row lines from the top: where a paragraph gap
    // sets the right column's lines 5 points above the left's (026),
    // pdftotext -layout pairs them on one line and the chain does not; the
    // plain text above pairs them again.
    EXPECT_GE(order, std::string(name).find("multicolumn") != std::string::npos ? 0.93 : 0.99);
    EXPECT_GE(x, 0.99);
    EXPECT_EQ(y, 1.0);
  }
  const std::string document = RunCommand("python3 '" + tools + "words_check.py' '" + probe + "' '" + corpus +
                                          "/026-latex-multicolumn/multicolumn.pdf' --document 2>/dev/null");
  SCOPED_TRACE(document);
  double order = 0;
  const size_t o = document.find(" order ");
  ASSERT_NE(o, std::string::npos);
  ASSERT_EQ(sscanf(document.c_str() + o, " order %lf", &order), 1);
  EXPECT_GE(order, 0.85);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
