/*
 * Checks the tokenizer's lookup and geometry helpers on hand-placed tokens, without parsing a
 * document. The tests write the tokenizer's tables, rules and token fields directly, call one
 * helper, and compare its return value or the fields it leaves behind. Coordinates are small round
 * numbers so that expected bounds can be worked out from a token's start and its step per
 * character. Several tests change a token or line between calls, so the order of the checks within
 * a test matters.
 */
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace TokenTestSupport;

TEST(TokenizerQueries, ColumnParagraphIndices) {
  auto tz = MakeTokenizer({});
  // The outer index is the paragraph, the inner one the column, and each pair is position then
  // width: paragraph 0, column 1 is {20, 5}.
  tz->colPars = {{{10, 5}, {20, 5}, {30, 5}}, {{0, 1}}};
  EXPECT_EQ(tz->GetColParColNum(0), 3u);
  EXPECT_EQ(tz->GetColParColPos(0, 1), 20);
  EXPECT_EQ(tz->GetColParColWidth(1, 0), 1);
  // The error text carries the index that failed: the paragraph 2 here, the column 5 in the next
  // check.
  EXPECT_EQ(ErrorOf([&] { tz->GetColParColPos(2, 0); }), "WRT::wrongParam|2|");
  EXPECT_EQ(ErrorOf([&] { tz->GetColParColPos(0, 5); }), "WRT::wrongParam|5|");
  EXPECT_EQ(ErrorOf([&] { tz->GetColParColNum(2); }), "WRT::wrongParam|2|");
  tz->tableRows.resize(1);
  tz->tableRows[0].Columns = {{100, 50}, {200, 30}};
  std::vector<int> starts, ends;
  // Columns hold start and width, while the output is start and end: {100, 50} gives 100 and 150,
  // {200, 30} gives 200 and 230.
  tz->GetRowColumns(0, starts, ends);
  EXPECT_EQ(starts, (std::vector<int>{100, 200}));
  EXPECT_EQ(ends, (std::vector<int>{150, 230}));
}

TEST(TokenizerQueries, BlockBounds) {
  TextToken* a = MakeText(u"ab", 10, 5);
  a->paragraph = 2;
  a->row = 1;
  a->column = 3;
  TextToken* b = MakeText(u"cd", 40, 5, 120);
  b->paragraph = 2;
  b->row = 2;
  b->column = 1;
  TextToken* other = MakeText(u"x", 0, 5, 300);
  other->paragraph = 3;
  TextToken* outside = MakeText(u"y", 0, 5, 320);
  outside->paragraph = 2;
  outside->column = 5000; // past the per-column arrays: skipped there
  auto tz = MakeTokenizer({a, b, other, outside});
  // Token a spans 10..20 and b spans 40..50, which gives left 10 and right 50. The token outside
  // shares paragraph 2, yet its start at 0 and its line at 320 do not widen the bounds.
  tz->CalcBlockBounds(a, false);
  EXPECT_EQ(tz->boundsRows, 2);
  EXPECT_EQ(tz->boundsMaxColumn, 3);
  EXPECT_EQ(tz->boundsLeft, 10);
  EXPECT_EQ(tz->boundsRight, 50);
  EXPECT_EQ(tz->boundsTop, 90);
  EXPECT_EQ(tz->boundsBottom, 120);
  EXPECT_EQ(tz->columnLeft[3], 10);
  EXPECT_EQ(tz->columnRight[1], 50);
  // No token stands in column 2, so it keeps its inverted start limits, which a real left or right
  // edge would replace.
  EXPECT_EQ(tz->columnLeft[2], 100000);
  EXPECT_EQ(tz->columnRight[2], -100000);
  // The earlier result is not accumulated: the row count falls from 2 back to 1.
  tz->CalcBlockBounds(outside, true);
  EXPECT_EQ(tz->boundsRows, 1);
  EXPECT_EQ(tz->boundsLeft, 0);
}

TEST(TokenizerQueries, TableIndex) {
  auto page = EngineTest::DocumentPage(600, 800, 0, 1, true);
  TextToken* t = MakeText(u"ab", 10, 5, 350);
  auto tz = MakeTokenizer({t});
  EXPECT_EQ(Tokenizer::GetTableIndex(page, t, false), -1); // no template data
  auto cs = std::make_shared<CSData>();
  for (double y : {100.0, 300.0, 500.0})
    cs->GetTables().push_back(std::make_shared<Section>(y, y + 50));
  page->SetCSData(cs);
  // The token's 350 is the end of the second section, 300..350, hence index 1.
  EXPECT_EQ(Tokenizer::GetTableIndex(page, t, false), 1);
  t->lineY = 50;
  // With the flag set, a line outside all the sections still gets an index: 50 lies above the
  // first and gives 0, 700 lies below the last and gives 2.
  EXPECT_EQ(Tokenizer::GetTableIndex(page, t, true), 0);
  t->lineY = 700;
  EXPECT_EQ(Tokenizer::GetTableIndex(page, t, true), 2);
  t->selected = false;
  EXPECT_EQ(Tokenizer::GetTableIndex(page, t, false), -1);
}

TEST(TokenizerQueries, VerticalLineTests) {
  Options options;
  options.SetCustVLineHitTokenRate(10);
  auto tz = MakeTokenizer({});
  tz->Options = options;
  EXPECT_EQ(tz->GetVLineHitTolerance(30, 0, 100), 10);
  EXPECT_EQ(tz->GetVLineHitTolerance(60, 0, 100), 5);
  TextToken* a = MakeText(u"ab", 10, 5);
  a->row = 1;
  a->column = 1;
  TextToken* b = MakeText(u"cd", 40, 5);
  b->row = 1;
  b->column = 1;
  auto tz2 = MakeTokenizer({a, b});
  EXPECT_FALSE(tz2->IsTokenCutByLine(10, a, nullptr)); // at the left edge: not inside
  EXPECT_TRUE(tz2->IsTokenCutByLine(15, a, nullptr));
  EXPECT_FALSE(tz2->IsTokenCutByLine(45, b, nullptr)); // inside a cell already begun
  b->column = 2;
  // Only the column changed. In column 1 token b continued the cell that a began; in column 2 it
  // begins its own, so the same line at 45 now cuts it.
  EXPECT_TRUE(tz2->IsTokenCutByLine(45, b, nullptr));
  // A number is split only when the boundary leaves more than a font size of it.
  TextToken* n = MakeText(u"12345", 0, 10);
  auto tz3 = MakeTokenizer({n});
  // The number spans 0..50: a boundary at 30 leaves 20, more than the font size of 10, while 45
  // leaves only 5.
  EXPECT_TRUE(tz3->IsSplitByBoundary(n, -100, 30));
  EXPECT_FALSE(tz3->IsSplitByBoundary(n, -100, 45));
  EXPECT_FALSE(tz3->IsSplitByBoundary(n, -100, 50));
  TextToken* w = MakeText(u"words", 100, 10);
  auto tz4 = MakeTokenizer({w});
  EXPECT_TRUE(tz4->IsSplitByBoundary(w, 0, 105));
  // The word spans 100..150, so 20 remains past 130. That much would split a number, but it does
  // not split a word.
  EXPECT_FALSE(tz4->IsSplitByBoundary(w, 0, 130));
}

TEST(TokenizerQueries, SmallSearches) {
  // The first argument is the step; a step of zero yields 0 instead of dividing by it.
  EXPECT_EQ(Tokenizer::FloorToMultiple(0, 17), 0);
  EXPECT_EQ(Tokenizer::FloorToMultiple(5, 17), 15);
  std::vector<TableSegment> refs(3);
  refs[0].ColSet = 1;
  refs[1].ColSet = 2;
  refs[2].ColSet = 3;
  std::vector<int> values = {10, 11, 12, 13};
  int row = 2;
  // The row is passed by reference and comes back as -1. The entry at index 2, value 12, leaves
  // the values, and refs loses one element too.
  Tokenizer::ShiftRowIndices(row, refs, values);
  ASSERT_EQ(refs.size(), 2u);
  EXPECT_EQ(refs[0].ColSet, 1);
  EXPECT_EQ(refs[1].ColSet, 2);
  EXPECT_EQ(values, (std::vector<int>{10, 11, 13}));
  EXPECT_EQ(row, -1);

  TextToken* a = MakeText(u"12  34", 0, 5);
  TextToken* b = MakeText(u"12  ab", 0, 5, 130);
  auto tz = MakeTokenizer({a, b});
  const size_t none = std::numeric_limits<size_t>::max();
  // The result is a character index, 4 being the '3' of "34". Index 0 is a possible position, so
  // failure is reported as the largest size_t.
  EXPECT_EQ(tz->FindSecondNumber(a, false, 2), 4u);
  EXPECT_EQ(tz->FindSecondNumber(b, false, 2), none);
  EXPECT_EQ(tz->FindSecondNumber(a, false, 0), none);

  a->lineY = 100;
  b->lineY = 130;
  // The upper limit is included and the lower is not: b at 130 is found in 100..130 but not in
  // 130..200.
  EXPECT_EQ(Tokenizer::FindTokenInLineRange(a, 100, 130), b);
  EXPECT_EQ(Tokenizer::FindTokenInLineRange(a, 130, 200), nullptr);
  // Starting from a also takes in b. The largest lines come first, and the unused third slot stays
  // -1.
  tz->TrackLineMaxima(a);
  EXPECT_EQ(tz->topLines, (std::array<int, 3>{{130, 100, -1}}));

  TextToken* left = MakeText(u"l", 0, 5);
  TextToken* far = MakeText(u"far", 80, 5);
  TextToken* near = MakeText(u"near", 20, 5);
  TextToken* below = MakeText(u"low", 10, 5, 200);
  auto tz2 = MakeTokenizer({left, far, near, below});
  // The list holds far before near, so the nearest start must win, not the first found. The token
  // below starts closer still, at 10, but stands on another line.
  EXPECT_EQ(Tokenizer::FindRightNeighbour(left, left), near);

  EXPECT_EQ(Tokenizer::CountMatchingColumns({0, 100, 200}, {50, 150, 250}, {10, 110, 210}, {40, 140, 240}), 3);
  // The column 0..50 holds two candidates, 10..20 and 30..40, and so does not count; only 100..150
  // has a single partner.
  EXPECT_EQ(Tokenizer::CountMatchingColumns({0, 100}, {50, 150}, {10, 30, 110}, {20, 40, 140}), 1);
  EXPECT_EQ(Tokenizer::CountMatchingColumns({0}, {50}, {}, {}), 0);
}

TEST(TokenizerQueries, Underlines) {
  Fonts fonts;
  const FontID black = fonts.Id(10, 0);
  TextToken* t = MakeText(u"abcd", 10, 10, 100, 10, black); // glyphs at 10..50
  auto tz = MakeTokenizer({t}, fonts.trackers);
  GraphicLine line;
  line.from = 18;
  line.to = 42;
  line.pos = 101;
  line.zOrder = 4;
  line.color = 0x0000FF; // red: no match for black text
  tz->hLines = {line};
  tz->ApplyUnderlines(t);
  EXPECT_TRUE(tz->usedHLines.empty());
  EXPECT_EQ(t->GetFontIDs()[1], black);
  tz->hLines[0].color = 0;
  // The copy is taken from the local line, which is still red; only the element in hLines was set
  // to black.
  GraphicLine extra = line;
  extra.zOrder = 9;
  extra.pos = 102;
  tz->extraHLines = {extra};
  tz->ApplyUnderlines(t);
  const FontID underlined = fonts.trackers->GetUnderlineFontID(black);
  EXPECT_EQ(t->GetFontIDs(), (FontIDs{black, underlined, underlined, black}));
  ASSERT_EQ(tz->usedHLines.size(), 2u);
  EXPECT_EQ(tz->usedHLines[0].id, 4);
  EXPECT_EQ(tz->usedHLines[1].id, 9);
  // The characters no longer share one font, so the token has no uniform font ID.
  EXPECT_EQ(t->uniformFontID, 0u);
}

TEST(TokenizerQueries, StrikeOutsAndTheirBoundWithUnderlines) {
  // Token bottom 100, font size 10, glyph midpoints 15, 25, 35, 45.
  struct Case {
    const char* what;
    bool strikeOption;
    double pos, from, to;
    int expected; // 0 unchanged, 1 struck out, 2 underlined
  };
  const Case cases[] = {
      {"through the middle", true, 95, 18, 42, 1},
      {"through the middle without the option", false, 95, 18, 42, 0},
      {"at the shared bound", true, 99, 18, 42, 1},
      {"at the shared bound without the option", false, 99, 18, 42, 2},
      {"at the shared bound covering no glyph", true, 99, 16, 24, 0},
      {"too high for a strike-out", true, 91, 18, 42, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fonts fonts;
    const FontID black = fonts.Id(10, 0);
    TextToken* t = MakeText(u"abcd", 10, 10, 100, 10, black);
    auto tz = MakeTokenizer({t}, fonts.trackers);
    tz->Options.SetStrikeInRTF(c.strikeOption);
    GraphicLine line;
    line.from = c.from;
    line.to = c.to;
    line.pos = c.pos;
    line.zOrder = 4;
    line.color = 0;
    tz->hLines = {line};
    tz->ApplyUnderlines(t);
    const FontID changed = c.expected == 1   ? fonts.trackers->GetStrikeOutFontID(black)
                           : c.expected == 2 ? fonts.trackers->GetUnderlineFontID(black)
                                             : black;
    EXPECT_EQ(t->GetFontIDs(), (FontIDs{black, changed, changed, black}));
    // A line counts as used only if it changed a glyph's font.
    EXPECT_EQ(tz->usedHLines.size(), c.expected ? 1u : 0u);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
