// Text block line edits: the operators new lines become, vertical
// alignment, the normalisation of a block's text operators and inserted
// lines, each checked on the operators written and where the text is drawn.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_TL.h"
#include "pdf/adp/content/Operator_T_star.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/dal/text/TextBlock.h"

#include <gtest/gtest.h>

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

// Where each line of the first block starts on the page, and its text.
struct Drawn {
  std::u16string text;
  double x, y;
};
std::vector<Drawn> Lines(const Opened& o, size_t block = 0) {
  std::vector<Drawn> out;
  const auto blocks = DAL::TextBlock::List(o.core, o.content);
  for (const auto& line : blocks.at(block)->GetLineTokens()) {
    Drawn d{u"", 0, 0};
    for (const auto& token : line)
      d.text += token->GetText();
    const MatrixOC2US m = line.front()->GetTransMtxF();
    const RectAltUTS box = line.front()->GetBoundingRectOUTS();
    d.x = m.e + box.x1;
    d.y = m.f;
    out.push_back(d);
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
  const DAL::TextBlock::OldLines lines = block.GetLines();
  const char16_t* texts[] = {u"abc", u"de"};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(block.GetText(i), texts[i]);
    DAL::TextObject::OldChars chars;
    block.GetChars(i, chars);
    ASSERT_EQ(chars.size(), block.GetCharsNum(i));
    ASSERT_FALSE(chars.empty());
    // The characters' boxes make up the line's box, in the block's space.
    double x0 = chars[0].x0, y0 = chars[0].y0, x1 = chars[0].x1, y1 = chars[0].y1;
    for (const auto& c : chars) {
      x0 = std::min(x0, c.x0), y0 = std::min(y0, c.y0), x1 = std::max(x1, c.x1), y1 = std::max(y1, c.y1);
      EXPECT_LT(c.x0, c.x1);
    }
    EXPECT_NEAR(x0, lines[i].x0, 1e-9);
    EXPECT_NEAR(y0, lines[i].y0, 1e-9);
    EXPECT_NEAR(x1, lines[i].x1, 1e-9);
    EXPECT_NEAR(y1, lines[i].y1, 1e-9);
  }
  DAL::TextObject::OldChars second;
  block.GetChars(1, second);
  EXPECT_NEAR(second[0].x0, 0, 1e-9); // the second line starts where the first does, 12 below
  EXPECT_LT(second[0].y1, 0);
  EXPECT_EQ(CodeOf([&] { block.GetCharsNum(2); }), "MUZ::ERR_WRONG_PARAM");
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

TEST(TextBlockLines, VerticalAlignmentRefusesOtherOperatorsBeforeWriting) {
  Opened o = Open("BT /F1 10 Tf (a) Tj 0 -20 Td 2 Tz (b) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.blocks.size(), 1u);
  const std::string before = Written(o.content->GetOperators());
  EXPECT_EQ(CodeOf([&] { o.blocks[0]->AlignVer(1.5); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(Written(o.content->GetOperators()), before);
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
  o.blocks[0]->AddChars(0, 2, u"X");
  EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf Tm [(abXcd)] ET");
  o.blocks[0]->RemoveChars(0, 2, 1);
  EXPECT_EQ(Written(o.content->GetOperators()), "BT Tf Tm [(abcd)] ET");
  const std::vector<Drawn> lines = Lines(o);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, u"abcd");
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
       {{u"a", 50, 250}, {u"x", 50, 236}, {u"b", 50, 222}}},
      {"after the last line",
       2,
       "BT Tf 14 TL Tm [(a)] T* [(b)] T* [(x)] ET",
       {{u"a", 50, 250}, {u"b", 50, 236}, {u"x", 50, 222}}},
      {"before the first line",
       0,
       "BT Tf 14 TL Tm T* [(x)] 0 -10 Td [(a)] T* [(b)] ET",
       {{u"x", 50, 236}, {u"a", 50, 226}, {u"b", 50, 212}}},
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
  EXPECT_EQ(CodeOf([&] { o.blocks[0]->AddLines(1, {Line("x", 1e9)}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(Written(o.content->GetOperators()), before);
}

} // namespace TextBlockLinesTestDetail
} // namespace MUZ
} // namespace Brevanteclor
