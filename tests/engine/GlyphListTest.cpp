#include "tests/engine/EngineTestSupport.h"

#include "engine/input/Font.h"
#include "engine/input/GlyphList.h"
#include "engine/options/Options.h"
#include "engine/page/GlyphGapGrid.h"
#include "engine/tokens/Tokenizer.h"

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

void Add(GlyphList& list, char16_t code, double x, double y, double width = 8, double height = 10, int rotation = 0,
         const std::shared_ptr<Font>& font = nullptr) {
  const GlyphList::Box box = {x, y, width, height};
  const GlyphList::Outline outline = {0, 0, 0, 0, 0, 0};
  list.AddGlyph(code, box, rotation, outline, 0, 0, font);
}

std::u16string Codes(const GlyphList& list) {
  std::u16string out;
  for (const auto& g : list.GetGlyphs())
    out += static_cast<char16_t>(g.code);
  return out;
}

TEST(EngineGlyphList, CharactersOfALine) {
  GlyphList list;
  Add(list, u'a', 0, 10);
  Add(list, u'b', 10, 10);
  Add(list, u'd', 30, 10);
  Add(list, u'c', 20, 10);
  list.SortLineGlyphs();
  EXPECT_EQ(Codes(list), u"abcd");
  // Drawn last, left of the reference (the line's second character): before it.
  GlyphList late;
  Add(late, u'x', 0, 10);
  Add(late, u'c', 30, 10);
  Add(late, u'd', 40, 10);
  Add(late, u'b', 15, 10);
  late.SortLineGlyphs();
  EXPECT_EQ(Codes(late), u"xbcd");
  // The very first glyph never becomes the reference.
  GlyphList two;
  Add(two, u'b', 10, 10);
  Add(two, u'a', 0, 10);
  two.SortLineGlyphs();
  EXPECT_EQ(Codes(two), u"ba");
  // A character drawn right after the reference overlaps itself and stays.
  GlyphList stays;
  Add(stays, u'x', 100, 10);
  Add(stays, u'r', 50, 10);
  Add(stays, u'q', 40, 10);
  stays.SortLineGlyphs();
  EXPECT_EQ(Codes(stays), u"xrq");
}

TEST(EngineGlyphList, Lines) {
  GlyphList three;
  Add(three, u'1', 0, 10);
  Add(three, u'3', 0, 50);
  Add(three, u'2', 0, 30);
  three.SortLines();
  EXPECT_EQ(Codes(three), u"123");
  GlyphList secondFirst;
  Add(secondFirst, u'2', 0, 30);
  Add(secondFirst, u'1', 0, 10);
  Add(secondFirst, u'3', 0, 50);
  secondFirst.SortLines();
  EXPECT_EQ(Codes(secondFirst), u"213");
  // A stray character of line 2, drawn after line 3, left of line 2's characters.
  GlyphList stray;
  Add(stray, u'A', 0, 10);
  Add(stray, u'c', 20, 30);
  Add(stray, u'd', 30, 30);
  Add(stray, u'E', 0, 50);
  Add(stray, u'b', 10, 30);
  stray.SortLines();
  EXPECT_EQ(Codes(stray), u"AbcdE");
  GlyphList turned;
  Add(turned, u'1', 0, 10);
  Add(turned, u'3', 0, 50, 8, 10, 90);
  Add(turned, u'2', 0, 30);
  turned.SortLines();
  EXPECT_EQ(Codes(turned), u"132");
}

TEST(EngineGlyphList, GapsAndTheTokenizer) {
  Options options;
  options.SetNumOfSpacesForGlyphGap(1);
  GlyphList list;
  Add(list, u'a', 10, 20);
  Add(list, u' ', 18, 20);
  Add(list, u' ', 26, 20);
  Add(list, u'b', 34, 20);
  const GlyphList::Rect page = {0, 0, 100, 100};
  list.MarkGlyphGaps(options, page, true);
  ASSERT_TRUE(list.GetGrid());
  // Every blank is marked as a blank; the widths get nothing added.
  EXPECT_EQ(list.GetGrid()->GetCell(19, 20), 4);
  EXPECT_EQ(list.GetGrid()->GetCell(35, 20), 1);
  EXPECT_EQ(list.GetGrid()->GetCell(43, 20), 1);
  EXPECT_EQ(list.GetGrid()->GetCell(44, 20), 0);
  EXPECT_EQ(list.GetGrid()->GetLastRowsForGap(), 5);
  Tokenizer tokenizer{KOB::SimpleMatrix<UnrotatedSpace, Space>()};
  list.EmitToTokenizer(tokenizer);
  const auto& chars = tokenizer.GetAddedChars();
  ASSERT_EQ(chars.size(), 4u);
  const std::pair<uint16_t, uint16_t> expected[] = {{u' ', u'b'}, {u' ', u'b'}, {u'b', 0}, {0, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(chars[i].nextCode, expected[i].first) << i;
    EXPECT_EQ(chars[i].afterNextCode, expected[i].second) << i;
  }
  // Wide gaps: a blank counts only before another blank, unless the font is monospaced.
  Options wide;
  GlyphList mono;
  auto courier = std::make_shared<Font>();
  courier->name = L"Courier";
  Add(mono, u' ', 10, 20, 8, 10, 0, courier);
  Add(mono, u'x', 18, 20);
  Add(mono, u' ', 30, 20);
  Add(mono, u'y', 40, 20);
  mono.MarkGlyphGaps(wide, page, false);
  EXPECT_EQ(mono.GetGrid()->GetCell(11, 20), 4);
  EXPECT_EQ(mono.GetGrid()->GetCell(31, 20), 1);
  EXPECT_EQ(mono.GetGrid()->GetLastRowsForGap(), 15);
}

TEST(EngineGlyphList, HostilePages) {
  // A million glyphs of one line drawn from right to left.
  const int n = 1000000;
  GlyphList backwards;
  for (int i = n - 1; i >= 0; --i)
    Add(backwards, static_cast<char16_t>(u'a' + i % 26), i * 2.0, 10, 1, 10);
  backwards.Normalize();
  ASSERT_EQ(backwards.GetGlyphs().size(), static_cast<size_t>(n));
  // The first glyph never moves; the second (the first reference) keeps the
  // third, drawn right after it, behind it; every later one goes in front.
  std::vector<double> xs;
  for (const auto& g : backwards.GetGlyphs())
    xs.push_back(g.x);
  EXPECT_EQ(xs[0], (n - 1) * 2.0);
  bool ascending = true;
  for (int i = 1; i + 3 < n; ++i)
    ascending = ascending && xs[i] == 2.0 * (i - 1);
  EXPECT_TRUE(ascending);
  EXPECT_EQ(xs[n - 2], (n - 2) * 2.0);
  EXPECT_EQ(xs[n - 1], (n - 3) * 2.0);
  // A page of blanks: the look-ahead of the tokenizer's feed is one pass.
  GlyphList blanks;
  for (int i = 0; i < n; ++i)
    Add(blanks, u' ', i % 500, 10 + (i / 500) % 700, 1, 10);
  Add(blanks, u'z', 0, 0);
  Tokenizer tokenizer{KOB::SimpleMatrix<UnrotatedSpace, Space>()};
  blanks.EmitToTokenizer(tokenizer);
  EXPECT_EQ(tokenizer.GetAddedChars().front().afterNextCode, u'z');
  // A page rectangle of absurd size: the grid is clamped.
  const GlyphList::Rect huge = {0, 0, 1e12, 1e12};
  blanks.MarkGlyphGaps(Options(), huge, false);
  EXPECT_EQ(blanks.GetGrid()->GetWidth(), 14400);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
