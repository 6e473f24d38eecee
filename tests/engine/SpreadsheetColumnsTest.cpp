// Column operations on laid-out tokens: rotated text marked, overlapping
// neighbour columns split at their gap, lone first-column tokens aligned,
// tokens split at ruling lines, column sets compared, cell references.
#include "engine/options/Options.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/Tokenizer.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

// A selected text token over left..right of the row and column; characters
// stand evenly over its width.
TextToken* ColumnsText(Tokenizer& tk, const std::u16string& text, float left, float right, int32_t row,
                       int32_t column) {
  // The token starts with no width at left; its edges and sizes are set after the characters are
  // in, so the tests get exactly the box they asked for.
  std::unique_ptr<TextToken> t(new TextToken(false, left, 110, left, 100));
  // The text must not be empty, since its length divides the width. Four characters over 50..100
  // step by 12.5.
  const float step = (right - left) / static_cast<float>(text.size());
  for (size_t i = 0; i < text.size(); ++i)
    t->AddCharBack(text[i], 0, left + step * static_cast<float>(i), GlyphGeometry(), false);
  t->left = left;
  t->right = t->textEnd = right;
  t->SetTop(100);
  t->SetBottom(110);
  t->fontSize = 10;
  t->avgCharWidth = step;
  t->empty = false;
  t->selected = true;
  t->row = row;
  t->column = column;
  // Taken before the move empties t. The tokenizer owns the token from then on, so the pointer
  // must not outlive it.
  TextToken* raw = t.get();
  tk.Add(std::move(t));
  return raw;
}

std::unique_ptr<Tokenizer> ColumnsTokenizer() {
  return std::make_unique<Tokenizer>(KOB::SimpleMatrix<UnrotatedSpace, Space>());
}

struct ColumnsHost {
  Options options;
  ConversionPages none;
  PDF2Spreadsheet writer{none, options, PDF2Spreadsheet::CSCalcParams(), false, false, nullptr};
};

TEST(SpreadsheetColumns, RotatedTextTokensAreMarked) {
  struct Case {
    int rotation;
    bool rotated;
  };
  // Whole turns do not count: 450 leaves 90 and is rotated, while 720 and -360 leave 0 and are
  // not.
  const Case cases[] = {{90, true}, {270, true}, {-90, true}, {0, false}, {360, false}, {720, false}, {-360, false}, {450, true}};
  for (const Case& c : cases) {
    auto tk = ColumnsTokenizer();
    TextToken* t = ColumnsText(*tk, u"ab", 10, 20, 1, 1);
    t->rotation = c.rotation;
    t->selected = false;
    EXPECT_EQ(PDF2Spreadsheet::MarkRotatedTextTokens(tk->tokens, true), c.rotated) << c.rotation;
    EXPECT_EQ(t->selected, c.rotated) << c.rotation;
    if (c.rotated) {
      // The second argument is the value written to selected; the result tells whether rotated
      // text was found, so clearing returns true too.
      EXPECT_TRUE(PDF2Spreadsheet::MarkRotatedTextTokens(tk->tokens, false));
      EXPECT_FALSE(t->selected);
    }
  }
  // Bitmap tokens are never text, whatever their rotation.
  auto tk = ColumnsTokenizer();
  BitmapToken* b = new BitmapToken(RectAlt(10, 100, 20, 110).ToRect(), false, KOB::RightAnglesDegs(), 0, nullptr, 0,
                                   KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, -1);
  b->rotation = 90;
  tk->AddBitmapToken(b);
  EXPECT_FALSE(PDF2Spreadsheet::MarkRotatedTextTokens(tk->tokens, true));
  EXPECT_FALSE(b->selected);
  EXPECT_FALSE(PDF2Spreadsheet::MarkRotatedTextTokens(nullptr, true));
}

TEST(SpreadsheetColumns, OverlappingColumnsSplitAtTheirCleanGap) {
  // As labelled, column 1 (a, c, e) runs over 50..180 and column 2 (b, d, f) over 60..180, so the
  // two overlap. No token covers 100..130, and that gap decides which side each token belongs to.
  auto tk = ColumnsTokenizer();
  TextToken* a = ColumnsText(*tk, u"aaaa", 50, 100, 1, 1);
  TextToken* b = ColumnsText(*tk, u"bbbb", 130, 180, 1, 2);
  TextToken* c = ColumnsText(*tk, u"cc", 50, 70, 2, 1);
  // Left of the gap but its row already holds column 1: stays.
  TextToken* d = ColumnsText(*tk, u"dd", 75, 95, 2, 2);
  // Right of the gap: column 2.
  TextToken* e = ColumnsText(*tk, u"eeee", 140, 180, 3, 1);
  // Left of the gap, alone in its row: column 1.
  TextToken* f = ColumnsText(*tk, u"ff", 60, 90, 4, 2);
  PDF2Spreadsheet::SeparateOverlappingColumns(tk->tokens);
  EXPECT_EQ(a->column, 1);
  EXPECT_EQ(b->column, 2);
  EXPECT_EQ(c->column, 1);
  EXPECT_EQ(d->column, 2);
  EXPECT_EQ(e->column, 2);
  EXPECT_EQ(f->column, 1);
}

TEST(SpreadsheetColumns, OverlappingColumnsWithoutAGapOrWithIgnoredTokensStay) {
  struct Case {
    const char* name;
    float left, right;
    int32_t column;
    int32_t expected;
  };
  // The last token of each case is added to a clean two-column page whose
  // row 2 holds one token of column 1 between 100 and 128.
  const Case cases[] = {
      {"a token spanning both sides leaves no gap", 60, 170, 2, 2},
      {"column 250 is past the slots", 60, 90, 250, 250},
      {"a left below 0 is ignored", -5, 90, 2, 2},
      {"a width of 1 point is ignored", 60, 61, 2, 2},
  };
  for (const Case& k : cases) {
    auto tk = ColumnsTokenizer();
    ColumnsText(*tk, u"aaaa", 50, 100, 1, 1);
    ColumnsText(*tk, u"bbbb", 130, 180, 1, 2);
    // Narrows the free stretch between the columns from 100..130 to 128..130; the first case's
    // token, 60..170, covers that too.
    TextToken* wide = ColumnsText(*tk, u"cc", 100, 128, 2, 1);
    TextToken* t = ColumnsText(*tk, u"xy", k.left, k.right, 3, k.column);
    PDF2Spreadsheet::SeparateOverlappingColumns(tk->tokens);
    // The last three tokens end left of the gap and stand alone in row 3, so by the rule of the
    // test before they would go to column 1. Keeping their own column shows they were passed over.
    EXPECT_EQ(t->column, k.expected) << k.name;
    EXPECT_EQ(wide->column, 1) << k.name;
  }
}

TEST(SpreadsheetColumns, ALoneFirstColumnTokenTakesTheColumnAfterItsMatch) {
  struct Case {
    const char* name;
    float left;
    int32_t expected;
  };
  // Row 1: x 50..80 (column 1), y 100..130 (2), z 150..180 (3).
  const Case cases[] = {
      {"within a font size of y's left", 104, 3},
      {"within a font size of x, the row's first", 55, 2},
      {"near none of the row", 200, 1},
  };
  for (const Case& k : cases) {
    auto tk = ColumnsTokenizer();
    ColumnsText(*tk, u"xx", 50, 80, 1, 1);
    ColumnsText(*tk, u"yy", 100, 130, 1, 2);
    ColumnsText(*tk, u"zz", 150, 180, 1, 3);
    // The font size is 10. A left of 104 is 4 from y's 100, and y's column 2 gives 3; 55 is 5 from
    // x's 50, which gives 2; 200 is 50 from z, the closest.
    TextToken* t = ColumnsText(*tk, u"tt", k.left, k.left + 20, 2, 1);
    PDF2Spreadsheet::AlignSingleTokenRows(tk->tokens);
    EXPECT_EQ(t->column, k.expected) << k.name;
  }
  // Not alone in its row, or not right under the row above: unchanged.
  for (int variant = 0; variant < 2; ++variant) {
    auto tk = ColumnsTokenizer();
    ColumnsText(*tk, u"xx", 50, 80, 1, 1);
    ColumnsText(*tk, u"yy", 100, 130, 1, 2);
    ColumnsText(*tk, u"zz", 150, 180, 1, 3);
    // A left of 104 moved the token to column 3 above, so here only the rows decide: variant 0
    // puts uu beside it, variant 1 leaves row 2 empty.
    TextToken* t = ColumnsText(*tk, u"tt", 104, 124, variant == 0 ? 2 : 3, 1);
    if (variant == 0)
      ColumnsText(*tk, u"uu", 300, 320, 2, 4);
    PDF2Spreadsheet::AlignSingleTokenRows(tk->tokens);
    EXPECT_EQ(t->column, 1) << variant;
  }
}

TEST(SpreadsheetColumns, TokensCrossedByARulingOverTheirHeightAreSplit) {
  struct Case {
    const char* name;
    double from, to, x;
    bool split;
  };
  // The token stands 100..110 high, "abcdefgh" over 50..90 (5 points a character).
  const Case cases[] = {
      {"a ruling over the whole height", 99.5, 110.5, 70, true},
      {"a ruling short of the top", 102, 120, 70, false},
      {"a ruling inside the first character", 90, 120, 54, false},
      {"a ruling right of the token", 90, 120, 95, false},
  };
  for (const Case& k : cases) {
    ColumnsHost host;
    auto tk = ColumnsTokenizer();
    ColumnsText(*tk, u"abcdefgh", 50, 90, 1, 1);
    GraphicLine line;
    line.from = k.from;
    line.to = k.to;
    line.pos = k.x;
    tk->vLines = {line};
    // The split below is given only the tokens; the rulings are in the tokenizer handed over here,
    // so this call has to come first.
    host.writer.SetCurrentPage(nullptr, tk.get());
    host.writer.SplitTokensAtVerticalLines(tk->tokens);
    ASSERT_TRUE(tk->tokens) << k.name;
    EXPECT_EQ(tk->tokens->next != nullptr, k.split) << k.name;
    if (k.split) {
      // (70 - 50) / 5 puts four characters left of the ruling. A ruling at 54 falls within the
      // first character, 50..55, and has no whole character to its left.
      EXPECT_EQ(tk->tokens->AsText().GetText(), u"abcd") << k.name;
      EXPECT_EQ(tk->tokens->next->AsText().GetText(), u"efgh") << k.name;
    }
  }
  // Without UseVertGraphicLines nothing is split.
  ColumnsHost host;
  // Set after the writer was built, so the check holds only if the writer reads the options when
  // it splits. The ruling below would otherwise cut after "abcd".
  host.options.SetUseVertGraphicLines(false);
  auto tk = ColumnsTokenizer();
  ColumnsText(*tk, u"abcdefgh", 50, 90, 1, 1);
  GraphicLine line;
  line.from = 90;
  line.to = 120;
  line.pos = 70;
  tk->vLines = {line};
  host.writer.SetCurrentPage(nullptr, tk.get());
  host.writer.SplitTokensAtVerticalLines(tk->tokens);
  EXPECT_EQ(tk->tokens->next, nullptr);
}

TEST(SpreadsheetColumns, ColumnSetsMatchByWidthsAndMergedNeighbours) {
  struct Case {
    const char* name;
    std::vector<float> kl, kr, cl, cr;
    bool match;
  };
  // Only widths count, not positions: the first case has 40 and 50 against 41 and 49, the second
  // 40 against 43. In the third, 50..70 and 80..100 merge into 50..100, the current width of 50;
  // in the fourth that width is 10, which neither 20 alone nor 50 merged meets.
  const Case cases[] = {
      {"equal counts, widths within 2", {0, 50}, {40, 100}, {10, 61}, {51, 110}, true},
      {"equal counts, a width 3 off", {0, 50}, {40, 100}, {10, 60}, {53, 110}, false},
      {"the kept set's second and third merged", {0, 50, 80}, {40, 70, 100}, {0, 50}, {40, 100}, true},
      {"no neighbours merge into the width", {0, 50, 80}, {40, 70, 100}, {0, 50}, {40, 60}, false},
  };
  for (const Case& k : cases) {
    // Copies, because the call writes to its arguments: on a match the kept edges and count become
    // those of the current set, otherwise they stay.
    std::vector<float> kl = k.kl, kr = k.kr, cl = k.cl, cr = k.cr;
    int m = static_cast<int>(kl.size()), n = static_cast<int>(cl.size());
    EXPECT_EQ(PDF2Spreadsheet::MatchColumnSets(kl, kr, m, cl, cr, n), k.match) << k.name;
    EXPECT_EQ(kl, k.match ? k.cl : k.kl) << k.name;
    EXPECT_EQ(m, static_cast<int>(k.match ? k.cl.size() : k.kl.size())) << k.name;
    EXPECT_EQ(cl, k.cl) << k.name;
  }
  // An empty current set receives the kept one.
  std::vector<float> kl{0, 50}, kr{40, 100}, cl, cr;
  int m = 2, n = 0;
  // With nothing to compare, the copy runs the other way, from kept to current, and counts as a
  // match.
  EXPECT_TRUE(PDF2Spreadsheet::MatchColumnSets(kl, kr, m, cl, cr, n));
  EXPECT_EQ(n, 2);
  EXPECT_EQ(cr, kr);
  // Counts beyond the edges given are refused.
  int big = 5;
  EXPECT_EQ(EngineTest::ThrownCode([&] { PDF2Spreadsheet::MatchColumnSets(kl, kr, big, cl, cr, n); }),
            "WRT::wrongParam");
}

TEST(SpreadsheetColumns, WideCellReferences) {
  ColumnsHost host;
  // Letters count in base 26 with no zero: 26 is Z, 27 is AA, and 702, 26 * 26 + 26, is the last
  // two-letter column, ZZ. A row below 1 is written as 1.
  const struct {
    int32_t column, row;
    const wchar_t* expected;
  } cases[] = {{1, 1, L"A1"}, {26, 7, L"Z7"}, {27, 10, L"AA10"}, {702, 3, L"ZZ3"}, {3, 0, L"C1"}, {2, -4, L"B1"}};
  for (const auto& c : cases)
    EXPECT_EQ(host.writer.MakeWideCellReference(c.column, c.row), c.expected) << c.column << "," << c.row;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
