// Text block line edits: the operators new lines become, vertical
// alignment, the normalisation of a block's text operators and inserted
// lines, each checked on the operators written and where the text is drawn.
#include "tests/pdf/dal/DocumentTestSupport.h"
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_T_star.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/dal/text/TextBlock.h"

#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <cstdio>
#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace TextBlockLinesTestDetail {

using namespace DocumentTestSupport;
namespace C = ADP::Content;

struct Opened {
  std::string path;
  DAL::Document::Ptr document;
  DAL::Core::Ptr core;
  DAL::Content::Ptr content;
  std::vector<DAL::TextBlock::Ptr> blocks;
};

Opened Open(const std::string& content) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources "
           "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> >> "
           ">>");
  b.Add(4, PdfBuilder::Stream("", content));
  Opened o;
  o.document = OpenDocument(b.Build(), o.path);
  o.core = o.document->GetCore();
  o.content = o.core->GetContent(o.core->GetPages()[0]);
  o.blocks = DAL::TextBlock::List(o.core, o.content);
  return o;
}

// An operator as it would be written: keyword and the operands that matter.
std::string Written(const C::Operator& op) {
  char text[96];
  switch (op.GetType()) {
  case C::OP_TL: std::snprintf(text, sizeof text, "%g TL", static_cast<const C::Operator_TL&>(op).leading); return text;
  case C::OP_Td: {
    const auto& td = static_cast<const C::Operator_Td&>(op);
    std::snprintf(text, sizeof text, "%g %g Td", td.tx, td.ty);
    return text;
  }
  case C::OP_T_star: return "T*";
  case C::OP_TJ: {
    std::string out = "[";
    for (const auto& item : static_cast<const C::Operator_TJ&>(op).items) {
      if (out.size() > 1)
        out += ' ';
      if (item.isAdjustment) {
        std::snprintf(text, sizeof text, "%g", -1000 * item.adjTS);
        out += text;
      } else {
        out += "(" + item.str + ")";
      }
    }
    return out + "]";
  }
  case C::OP_BT: return "BT";
  case C::OP_ET: return "ET";
  case C::OP_Tf: return "Tf";
  case C::OP_Tm: return "Tm";
  default: return "?";
  }
}

std::string Written(const C::Operators& ops) {
  std::string out;
  for (const C::Operator* op : ops)
    if (op->GetType() != C::OP_Null)
      out += (out.empty() ? "" : " ") + Written(*op);
  return out;
}

// Where each line of a block starts on the page, and its text.
struct Drawn {
  std::wstring text;
  double x, y;
};
std::vector<Drawn> Lines(const Opened& o, size_t block = 0) {
  std::vector<Drawn> out;
  const auto blocks = DAL::TextBlock::List(o.core, o.content);
  DAL::TextBlock::OldLines lines;
  blocks.at(block)->GetLines(lines);
  const MatrixOC2US m = blocks.at(block)->GetTransMtxF();
  // Every glyph box of a block starts at the same depth below its baseline.
  const double depth = lines.at(0).chars.empty() ? lines[0].rect.y1 : lines[0].chars[0].rect.y1;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].chars.empty())
      continue;
    const DAL::TextObject::OldChar& c = lines[i].chars.front();
    out.push_back({blocks[block]->GetText(i), m.e + m.a * c.rect.x1, m.f + m.d * (c.rect.y1 - depth)});
  }
  return out;
}

DAL::TextBlock::NewLine Line(const std::string& codes, double offsetY) {
  DAL::TextBlock::NewLine line;
  for (char c : codes) {
    DAL::TextObject::NewChar n;
    n.codes = std::string(1, c);
    line.chars.push_back(n);
  }
  line.offsetY = offsetY;
  return line;
}

TEST(TextBlockLines, LinesOneAtATimeAgreeWithTheWholeReading) {
  Opened o = Open("BT /F1 10 Tf 1 0 0 1 50 250 Tm (ab) Tj 1 Tc (c) Tj 0 -12 Td (de) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.blocks.size(), 1u);
  const DAL::TextBlock& block = *o.blocks[0];
  ASSERT_EQ(block.GetLinesNum(), 2u);
  DAL::TextBlock::OldLines lines;
  block.GetLines(lines);
  const wchar_t* texts[] = {L"abc", L"de"};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(block.GetText(i), texts[i]);
    DAL::TextObject::OldChars chars;
    block.GetChars(i, chars);
    ASSERT_EQ(chars.size(), block.GetCharsNum(i));
    ASSERT_FALSE(chars.empty());
    // The characters' boxes make up the line's box, in the block's space.
    double x0 = chars[0].rect.x1, y0 = chars[0].rect.y1, x1 = chars[0].rect.x2, y1 = chars[0].rect.y2;
    for (const auto& c : chars) {
      x0 = std::min(x0, c.rect.x1), y0 = std::min(y0, c.rect.y1), x1 = std::max(x1, c.rect.x2),
      y1 = std::max(y1, c.rect.y2);
      EXPECT_LT(c.rect.x1, c.rect.x2);
    }
    EXPECT_NEAR(x0, lines[i].rect.x1, 1e-9);
    EXPECT_NEAR(y0, lines[i].rect.y1, 1e-9);
    EXPECT_NEAR(x1, lines[i].rect.x2, 1e-9);
    EXPECT_NEAR(y1, lines[i].rect.y2, 1e-9);
  }
  DAL::TextObject::OldChars second;
  block.GetChars(1, second);
  EXPECT_NEAR(second[0].rect.x1, 0, 1e-9); // the second line starts where the first does, 12 below
  EXPECT_LT(second[0].rect.y2, 0);
  EXPECT_EQ(CodeOf([&] { block.GetCharsNum(2); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { block.GetText(2); }), "MUZ::ERR_WRONG_PARAM");
  DAL::TextObject::OldChars past;
  block.GetChars(2, past);
  EXPECT_TRUE(past.empty());
}

TEST(TextBlockLines, NewLinesBecomeBreaksAndTextOperators) {
  C::Operators ops;
  ops.push_back(new C::Operator_T_star()); // emptied first
  DAL::TextBlock::NewLinesToOps({Line("ab", -14), Line("c", -20)}, true, ops, 10, 0, 0, 1, 14);
  EXPECT_EQ(Written(ops), "T* [(ab)] 0 -20 Td [(c)]");
}

TEST(TextBlockLines, VerticalAlignmentGivesEveryBreakOneLeading) {
  Opened o = Open("BT /F1 10 Tf 20 TL 1 0 0 1 50 250 Tm (a) Tj T* (b) Tj 0 -30 Td (c) Tj 15 -30 Td (d) Tj ET "
                  "BT /F1 10 Tf 1 0 0 1 50 100 Tm (x) Tj T* (y) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.blocks.size(), 2u);
  const std::vector<Drawn> after = Lines(o, 1);
  o.blocks[0]->AlignVer(1.2);
  EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf 12 TL Tm [(a)] T* [(b)] T* [(c)] 15 -12 Td [(d)] 20 TL ET "
                                                "BT Tf Tm [(x)] T* [(y)] ET");
  const std::vector<Drawn> lines = Lines(o);
  ASSERT_EQ(lines.size(), 4u);
  const double ys[] = {250, 238, 226, 214}, xs[] = {50, 50, 50, 65};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(lines[i].y, ys[i], 1e-9) << i;
    EXPECT_NEAR(lines[i].x, xs[i], 1e-9) << i;
  }
  // The next block's T* still reads the old leading.
  const std::vector<Drawn> next = Lines(o, 1);
  ASSERT_EQ(next.size(), after.size());
  for (size_t i = 0; i < next.size(); ++i)
    EXPECT_NEAR(next[i].y, after[i].y, 1e-9) << i;
}

// A Tz ends a block: aligning the first leaves the one after it in place.
TEST(TextBlockLines, VerticalAlignmentStopsAtTheBlocksEnd) {
  Opened o = Open("BT /F1 10 Tf (a) Tj 0 -20 Td 2 Tz (b) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.blocks.size(), 2u);
  EXPECT_EQ(o.blocks[0]->GetLinesNum(), 1u);
  const std::vector<Drawn> before = Lines(o, 1);
  o.blocks[0]->AlignVer(1.5);
  const std::vector<Drawn> after = Lines(o, 1);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].text, L"b");
  EXPECT_NEAR(after[0].x, before[0].x, 1e-9);
  EXPECT_NEAR(after[0].y, before[0].y, 1e-9);
}

TEST(TextBlockLines, OptimizingJoinsAndCleansWithoutMovingText) {
  Opened o =
      Open("BT /F1 10 Tf 1 0 0 1 50 250 Tm [(a) 0 (b)] TJ () Tj [(c) -100] TJ 0 -12 Td [(d) 5 -5 (e) -50] TJ ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.blocks.size(), 1u);
  const std::vector<Drawn> before = Lines(o);
  o.blocks[0]->OptimizeOps();
  EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf Tm [(ab) (c)] 0 -12 Td [(de) -50] ET");
  const std::vector<Drawn> lines = Lines(o);
  ASSERT_EQ(lines.size(), before.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].text, before[i].text);
    EXPECT_NEAR(lines[i].x, before[i].x, 1e-9);
    EXPECT_NEAR(lines[i].y, before[i].y, 1e-9);
  }
  // The strings a join brought together merge on the next run.
  o.blocks[0]->OptimizeOps();
  EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf Tm [(abc)] 0 -12 Td [(de) -50] ET");
}

TEST(TextBlockLines, CharacterEditsStartFromNormalisedOperators) {
  Opened o = Open("BT /F1 10 Tf 1 0 0 1 50 250 Tm [(ab) 0] TJ (cd) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.blocks.size(), 1u);
  const std::vector<Drawn> before = Lines(o);
  // The joined operator's strings merge on the next normalisation.
  EXPECT_TRUE(o.blocks[0]->AddChars(0, 2, std::wstring(L"X")));
  EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf Tm [(ab) (Xcd)] ET");
  EXPECT_FALSE(o.blocks[0]->AddChars(0, 2, std::wstring()));
  EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf Tm [(ab) (Xcd)] ET");
  o.blocks[0]->RemoveChars(0, 2, 1);
  EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf Tm [(abcd)] ET");
  const std::vector<Drawn> lines = Lines(o);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, L"abcd");
  EXPECT_NEAR(lines[0].x, before[0].x, 1e-9);
}

struct AddCase {
  const char* name;
  size_t index;
  const char* written;
  std::vector<Drawn> lines;
};

TEST(TextBlockLines, AddedLinesGoWhereTheIndexSays) {
  const AddCase cases[] = {
      {"between two lines",
       1,
       "BT Tf 14 TL Tm [(a)] T* [(x)] T* [(b)] ET",
       {{L"a", 50, 250}, {L"x", 50, 236}, {L"b", 50, 222}}},
      {"after the last line",
       2,
       "BT Tf 14 TL Tm [(a)] T* [(b)] T* [(x)] ET",
       {{L"a", 50, 250}, {L"b", 50, 236}, {L"x", 50, 222}}},
      {"before the first line",
       0,
       "BT Tf 14 TL Tm T* [(x)] 0 -10 Td [(a)] T* [(b)] ET",
       {{L"x", 50, 236}, {L"a", 50, 226}, {L"b", 50, 212}}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.name);
    Opened o = Open("BT /F1 10 Tf 14 TL 1 0 0 1 50 250 Tm (a) Tj T* (b) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    ASSERT_EQ(o.blocks.size(), 1u);
    o.blocks[0]->AddLines(c.index, {Line("x", -14)});
    EXPECT_EQ(Written(o.content->GetOperators()), c.written);
    const std::vector<Drawn> lines = Lines(o);
    ASSERT_EQ(lines.size(), c.lines.size());
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i].text) << i;
      EXPECT_NEAR(lines[i].x, c.lines[i].x, 1e-9) << i;
      EXPECT_NEAR(lines[i].y, c.lines[i].y, 1e-9) << i;
    }
  }
  Opened o = Open("BT /F1 10 Tf 14 TL (a) Tj T* (b) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const std::string before = Written(o.content->GetOperators());
  EXPECT_EQ(CodeOf([&] { o.blocks[0]->AddLines(3, {Line("x", -14)}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { o.blocks[0]->AddLines(1, {Line("x", std::nan(""))}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(Written(o.content->GetOperators()), before);
}

// Where a block ends and where its lines break: a Td along the line breaks
// none, a Tf between two operators of one text line ends the first block,
// and the second reports its own characters after the first one's advance.
TEST(TextBlockLines, BlocksEndAtStateChangesAndBreakAtLineMoves) {
  Opened o = Open("BT /F1 12 Tf 14 TL (AB) Tj T* (C) Tj 0 -20 Td (D) Tj 50 0 Td (E) Tj ET "
                  "BT /F1 12 Tf (AB) Tj /F1 10 Tf (C) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.blocks.size(), 3u);
  std::vector<std::vector<DAL::TextObject::OpIt>> lineOps;
  std::vector<DAL::TextObject::OpIt> breakOps;
  o.blocks[0]->GetOpIts(lineOps, breakOps);
  ASSERT_EQ(lineOps.size(), 3u);
  EXPECT_EQ(lineOps[0].size(), 1u);
  EXPECT_EQ(lineOps[1].size(), 1u);
  EXPECT_EQ(lineOps[2].size(), 2u);
  ASSERT_EQ(breakOps.size(), 2u);
  EXPECT_EQ(Written(**breakOps[0]), "T*");
  EXPECT_EQ(Written(**breakOps[1]), "0 -20 Td");
  EXPECT_EQ(o.blocks[0]->GetText(2), L"DE");
  DAL::TextObject::OldChars de;
  o.blocks[0]->GetChars(2, de);
  ASSERT_EQ(de.size(), 2u);
  EXPECT_NEAR(de[0].rect.x1, 0, 1e-9);
  EXPECT_NEAR(de[1].rect.x1, 50, 1e-9); // a Td moves from the line start
  EXPECT_EQ((*o.blocks[1]->GetTokenLastOpIt())->GetType(), C::OP_TJ);
  EXPECT_EQ(o.blocks[1]->GetTokenLastOpIt(), o.blocks[1]->GetTokenFirstOpIt());
  DAL::TextObject::OldChars c;
  o.blocks[2]->GetChars(0, c);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_NEAR(c[0].rect.x1, 12 * (0.667 + 0.667), 1e-6);
}

// The lines after removed ones move up and keep their horizontal places:
// a removed Td's move along the line goes to the next break.
TEST(TextBlockLines, RemovedLinesCarryTheirMoveAlongToTheNextBreak) {
  const struct {
    const char* content;
    const char* written;
    double x, y; // where the old third line starts afterwards
  } cases[] = {
      {"BT /F1 10 Tf 14 TL 1 0 0 1 50 250 Tm (a) Tj T* (b) Tj 30 -20 Td (c) Tj ET",
       "BT Tf 14 TL Tm [(a)] 30 -20 Td [(c)] ET", 80, 230},
      {"BT /F1 10 Tf 14 TL 1 0 0 1 50 250 Tm (a) Tj 10 -14 Td (b) Tj T* (c) Tj ET",
       "BT Tf 14 TL Tm [(a)] 10 -14 Td [(c)] ET", 60, 236},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    Opened o = Open(c.content);
    DAL::Core::AutoLock lock(o.core);
    ASSERT_EQ(o.blocks.size(), 1u);
    o.blocks[0]->RemoveLines(1, 1);
    EXPECT_EQ(Written(o.content->GetOperators()), c.written);
    const std::vector<Drawn> lines = Lines(o);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, L"c");
    EXPECT_NEAR(lines[1].x, c.x, 1e-9);
    EXPECT_NEAR(lines[1].y, c.y, 1e-9);
  }
  // The last line: its last operator stays, empty, and keeps the block's end.
  Opened o = Open("BT /F1 10 Tf 14 TL 1 0 0 1 50 250 Tm (a) Tj T* (b) Tj T* (c) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  o.blocks[0]->RemoveLines(2, 1);
  EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf 14 TL Tm [(a)] T* [(b)] [] ET");
  EXPECT_EQ(o.blocks[0]->GetLinesNum(), 2u);
}

// A trailing adjustment of an operator that a Tc keeps apart from the next
// one on its line places that next text: the normalisation of an edit
// elsewhere in the block leaves it, so that text does not move.
TEST(TextBlockLines, EditsKeepTextPlacedAfterASpacingChange) {
  Opened o = Open("BT /F1 10 Tf 14 TL 1 0 0 1 50 250 Tm [(a) -3000] TJ 1 Tc (b) Tj T* (c) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.blocks.size(), 1u);
  DAL::TextObject::OldChars before;
  o.blocks[0]->GetChars(0, before);
  ASSERT_EQ(before.size(), 2u);
  EXPECT_NEAR(before[1].rect.x1, 5.56 + 30, 1e-6);
  EXPECT_TRUE(o.blocks[0]->AddChars(1, 1, std::wstring(L"d")));
  EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf 14 TL Tm [(a) -3000] ? [(b)] T* [(cd)] ET");
  DAL::TextObject::OldChars after;
  o.blocks[0]->GetChars(0, after);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_NEAR(after[1].rect.x1, before[1].rect.x1, 1e-9);
}

// Horizontal alignment re-spaces the words of each line inside the block's
// extent by adjustments in front of the words that move.
TEST(TextBlockLines, AlignedWordsMoveByAdjustments) {
  const double space = 2.78; // Helvetica's space at 10
  {
    // Three spaces between two words become one space's width; the spaces stay.
    Opened o = Open("BT /F1 10 Tf 1 0 0 1 50 250 Tm (ab   cd) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    o.blocks[0]->AlignHor(DAL::TextBlock::Left);
    EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf Tm [(ab   ) 556 (cd)] ET");
    DAL::TextObject::OldChars chars;
    o.blocks[0]->GetChars(0, chars);
    ASSERT_EQ(chars.size(), 7u);
    EXPECT_NEAR(chars[5].rect.x1, chars[1].rect.x2 + space, 1e-9);
  }
  {
    // Right: the last word of every line ends at the block's right edge.
    Opened o = Open("BT /F1 10 Tf 14 TL 1 0 0 1 50 250 Tm (abc) Tj T* (a) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    o.blocks[0]->AlignHor(DAL::TextBlock::Right);
    DAL::TextBlock::OldLines lines;
    o.blocks[0]->GetLines(lines);
    EXPECT_NEAR(lines[0].rect.x2, 16.12, 1e-9);
    EXPECT_NEAR(lines[1].rect.x2, 16.12, 1e-9);
    EXPECT_NEAR(lines[0].rect.x1, 0, 1e-9); // the widest line stays
  }
  {
    // Justify: a line of one word goes to the left edge; a line whose gaps
    // already fit keeps its operators.
    Opened o = Open("BT /F1 10 Tf 14 TL 1 0 0 1 50 250 Tm (ab c) Tj T* (  x) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    o.blocks[0]->AlignHor(DAL::TextBlock::Justify);
    EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf 14 TL Tm [(ab c)] T* [(  ) 556 (x)] ET");
    DAL::TextObject::OldChars x;
    o.blocks[0]->GetChars(1, x);
    ASSERT_EQ(x.size(), 3u);
    EXPECT_NEAR(x[2].rect.x1, 0, 1e-9);
  }
  // A method that is none: refused once the block is normalised.
  Opened o = Open("BT /F1 10 Tf 1 0 0 1 50 250 Tm [(ab) 0] TJ ET");
  DAL::Core::AutoLock lock(o.core);
  EXPECT_EQ(CodeOf([&] { o.blocks[0]->AlignHor(static_cast<DAL::TextBlock::AlignmentMethod>(7)); }),
            "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf Tm [(ab)] ET");
}

// Words set closer than a space (negative character spacing) need more
// room one space apart than the block has: under Right the line then starts
// left of the block's left edge, its last word still ending at the right.
TEST(TextBlockLines, RightAlignedLineWiderThanTheBlockStartsLeftOfIt) {
  const double space = 2.78; // Helvetica's space at 10
  Opened o = Open("BT /F1 10 Tf -1 Tc 1 0 0 1 50 250 Tm (a b) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  DAL::TextObject::OldChars before, after;
  o.blocks[0]->GetChars(0, before);
  ASSERT_EQ(before.size(), 3u);
  ASSERT_LT(before[2].rect.x1 - before[0].rect.x2, space);
  o.blocks[0]->AlignHor(DAL::TextBlock::Right);
  o.blocks[0]->GetChars(0, after);
  ASSERT_EQ(after.size(), 3u);
  EXPECT_NEAR(after[2].rect.x2, before[2].rect.x2, 1e-9);
  EXPECT_NEAR(after[2].rect.x1 - after[0].rect.x2, space, 1e-9);
  EXPECT_LT(after[0].rect.x1, before[0].rect.x1 - 1);
}

// Text before the anchor on its line is measured, not moved, and not drawn
// over: the block's first line goes back no further than its anchor, while
// its other lines go to the block's left edge.
TEST(TextBlockLines, AlignmentKeepsTheFirstLineOffTextBeforeTheBlock) {
  const char* const content = "BT /F1 10 Tf 14 TL 1 0 0 1 50 250 Tm (pre) Tj /F1 10 Tf (ab) Tj T* (  cd) Tj ET";
  const double pre = 14.45; // where "pre" ends and the block begins
  for (DAL::TextBlock::AlignmentMethod method :
       {DAL::TextBlock::Left, DAL::TextBlock::Right, DAL::TextBlock::Center, DAL::TextBlock::Justify}) {
    SCOPED_TRACE(static_cast<int>(method));
    Opened o = Open(content);
    DAL::Core::AutoLock lock(o.core);
    ASSERT_EQ(o.blocks.size(), 2u);
    o.blocks[1]->AlignHor(method);
    DAL::TextObject::OldChars first, second;
    o.blocks[1]->GetChars(0, first);
    o.blocks[1]->GetChars(1, second);
    ASSERT_EQ(first.size(), 2u);
    ASSERT_EQ(second.size(), 4u);
    EXPECT_GE(first[0].rect.x1, pre - 1e-9) << Written(o.content->GetOperators());
    EXPECT_EQ(Written(o.content->GetOperators()).substr(0, 22), "BT Tf 14 TL Tm [(pre)]");
    if (method == DAL::TextBlock::Left) {
      EXPECT_NEAR(first[0].rect.x1, pre, 1e-9);
      EXPECT_NEAR(second[2].rect.x1, 0, 1e-9);
    }
  }
}

// Text after the block keeps its place whatever the block's edit: lines
// removed from the block and characters moved along its last line leave the
// text that follows it where it was.
TEST(TextBlockLines, TextAfterTheBlockStaysThroughItsEdits) {
  {
    Opened o = Open("BT /F1 10 Tf 14 TL 1 0 0 1 50 250 Tm (a) Tj T* (b) Tj T* (c) Tj 2 Tz T* (after) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    ASSERT_EQ(o.blocks.size(), 2u);
    const std::vector<Drawn> before = Lines(o, 1);
    o.blocks[0]->RemoveLines(1, 1);
    const std::vector<Drawn> lines = Lines(o);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].text, L"c");
    EXPECT_NEAR(lines[1].y, 236, 1e-9); // the block's later line moved up
    const std::vector<Drawn> after = Lines(o, 1);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].text, L"after");
    EXPECT_NEAR(after[0].x, before[0].x, 1e-9);
    EXPECT_NEAR(after[0].y, before[0].y, 1e-9);
  }
  {
    Opened o = Open("BT /F1 10 Tf 1 0 0 1 50 250 Tm (abc) Tj 2 Tz (x) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    ASSERT_EQ(o.blocks.size(), 2u);
    const std::vector<Drawn> before = Lines(o, 1);
    DAL::TextObject::OldChars chars;
    o.blocks[0]->GetChars(0, chars);
    const double b = chars[1].rect.x1;
    o.blocks[0]->OffsetChar(0, 1, 5);
    EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf Tm [(a) -500 (bc) 500] ? [(x)] ET");
    o.blocks[0]->GetChars(0, chars);
    EXPECT_NEAR(chars[1].rect.x1, b + 5, 1e-9);
    const std::vector<Drawn> after = Lines(o, 1);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_NEAR(after[0].x, before[0].x, 1e-9);
    o.blocks[0]->OffsetChar(0, 1, 0); // nothing to move
    EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf Tm [(a) -500 (bc) 500] ? [(x)] ET");
    EXPECT_EQ(CodeOf([&] { o.blocks[0]->OffsetChar(0, 3, 1); }), "MUZ::ERR_WRONG_PARAM");
  }
}

// A font that writes vertically: characters go down the line, and the
// alignments, which lay out along the line, leave the block as it is.
TEST(TextBlockLines, VerticalWritingIsReadDownAndNotAligned) {
  const std::string program = AdpTestSupport::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (program.empty())
    GTEST_SKIP() << "fonts-dejavu not installed";
  FontTestSupport::FontDocument spec;
  spec.fonts = {"<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-V "
                "/DescendantFonts [20 0 R] >>"};
  spec.extra = {{20, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /CIDSystemInfo << /Registry "
                     "(Adobe) /Ordering (Identity) /Supplement 0 >> /FontDescriptor 21 0 R /CIDToGIDMap /Identity "
                     "/DW 1000 >>"},
                {21, "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232] "
                     "/ItalicAngle 0 /Ascent 928 /Descent -236 /CapHeight 700 /StemV 80 /FontFile2 22 0 R >>"},
                {22, AdpTestSupport::PdfBuilder::Stream("/Length1 " + std::to_string(program.size()), program)}};
  spec.content = "BT /F1 20 Tf 14 TL 100 180 Td [<00240025> -300 <0026>] TJ 0 -30 Td <0027> Tj ET";
  Opened o;
  o.document = spec.Open(o.path);
  o.core = o.document->GetCore();
  o.content = o.core->GetContent(o.core->GetPages()[0]);
  DAL::Core::AutoLock lock(o.core);
  const std::vector<DAL::TextBlock::Ptr> blocks = DAL::TextBlock::List(o.core, o.content);
  ASSERT_EQ(blocks.size(), 1u);
  DAL::TextObject::OldChars chars;
  blocks[0]->GetChars(0, chars);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_GT(chars[0].rect.y1, chars[1].rect.y1);
  EXPECT_GT(chars[1].rect.y1, chars[2].rect.y1);
  EXPECT_NEAR(chars[0].rect.x1, chars[2].rect.x1, 1e-9); // no move across the line
  const std::string before = Written(o.content->GetOperators());
  blocks[0]->AlignHor(DAL::TextBlock::Justify);
  blocks[0]->AlignVer(2);
  EXPECT_EQ(Written(o.content->GetOperators()), before);
}

} // namespace TextBlockLinesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
