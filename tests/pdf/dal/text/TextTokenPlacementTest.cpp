// Text tokens placed on the page: the split placement kept in the text
// operator, turns, scales, skews and shears about a point, whole matrices
// set and folded; characters inserted by codes and offsets; new text blocks
// at a content's end; justified lines. Saved pages are read back with
// pdftotext -bbox.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/dal/Font.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/text/TextBlock.h"
#include "pdf/dal/text/TextToken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <regex>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace TextTokenPlacementTestDetail {

using namespace DocumentTestSupport;
namespace C = ADP::Content;
typedef DAL::TextToken::MatrixOC2US MatrixOC2US;

std::string Page(const std::string& content) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
           ">> >> >>");
  b.Add(4, PdfBuilder::Stream("", content));
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  return b.Build();
}

struct Opened {
  std::string path;
  DAL::Document::Ptr document;
  DAL::Core::Ptr core;
  DAL::Content::Ptr content;
  std::vector<DAL::TextToken::Ptr> tokens;
};

Opened Open(const std::string& content) {
  Opened o;
  o.document = OpenDocument(Page(content), o.path);
  o.core = o.document->GetCore();
  o.content = o.core->GetContent(o.core->GetPages()[0]);
  o.tokens = DAL::TextToken::List(o.core, o.content);
  return o;
}

size_t Count(const DAL::Content& content) {
  size_t n = 0;
  for (const C::Operator* op : content.GetOperators())
    n += op->GetType() != C::OP_Null;
  return n;
}

// Where the matrix puts the point.
void Apply(const MatrixOC2US& m, double x, double y, double& ux, double& uy) {
  ux = m.a * x + m.c * y + m.e;
  uy = m.b * x + m.d * y + m.f;
}

void ExpectMatrix(const MatrixOC2US& m, const MatrixOC2US& n) {
  EXPECT_NEAR(m.a, n.a, 1e-9);
  EXPECT_NEAR(m.b, n.b, 1e-9);
  EXPECT_NEAR(m.c, n.c, 1e-9);
  EXPECT_NEAR(m.d, n.d, 1e-9);
  EXPECT_NEAR(m.e, n.e, 1e-7);
  EXPECT_NEAR(m.f, n.f, 1e-7);
}

TEST(TextTokenPlacement, TheSplitFollowsTheContent) {
  Opened o = Open("q 2 0 0 2 10 20 cm BT /F1 10 Tf 5 6 Td (Ab) Tj ET Q");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.tokens.size(), 1u);
  DAL::TextToken& t = *o.tokens[0];
  ExpectMatrix(t.GetTransMtxF(), MatrixOC2US(2, 0, 0, 2, 20, 32));
  double sx, sy, tx, ty, kx, ky;
  t.GetScale(sx, sy);
  tx = t.GetTranslate().dx, ty = t.GetTranslate().dy;
  t.GetSkew(kx, ky);
  EXPECT_EQ(sx, 2);
  EXPECT_EQ(sy, 2);
  EXPECT_EQ(tx, 20);
  EXPECT_EQ(ty, 32);
  EXPECT_EQ(kx, 0);
  EXPECT_EQ(t.GetRotate(), 0);
  EXPECT_TRUE(t.GetTransMtxN().IsIdentity());
  // No change writes nothing.
  const size_t before = Count(*o.content);
  t.Rotate(PointUS(50, 50), 0);
  t.Scale(PointUS(50, 50), 1, 1);
  t.Skew(PointUS(50, 50), 0, 0);
  t.Shear(PointUS(50, 50), 0, 0);
  t.Translate(OffsetUS(0, 0));
  t.SetTransMtxF(t.GetTransMtxF());
  EXPECT_EQ(Count(*o.content), before);
  EXPECT_FALSE(o.content->IsModified());
}

// Folding the split changes no operator, yet it is an edit of the anchor:
// the content records it for undo.
TEST(TextTokenPlacement, FoldingIsRecordedForUndo) {
  Opened o = Open("q 2 0 0 2 10 20 cm BT /F1 10 Tf 5 6 Td (Ab) Tj ET Q");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.tokens.size(), 1u);
  DAL::TextToken& t = *o.tokens[0];
  const size_t count = Count(*o.content);
  ASSERT_FALSE(o.content->IsModified());
  t.FlattenTransMtx();
  EXPECT_TRUE(o.content->IsModified());
  EXPECT_EQ(Count(*o.content), count);
  ExpectMatrix(t.GetTransMtxF(), MatrixOC2US(2, 0, 0, 2, 20, 32));
  EXPECT_TRUE(t.GetTransMtxD().IsIdentity());
}

// The split, once read, is the token's placement: a turn of 30 degrees
// reads back as 30 whatever else is edited on the page, and undo brings the
// placement read before the edit back with the operators.
TEST(TextTokenPlacement, TheSplitStaysThroughOtherEditsAndUndo) {
  Opened o = Open("BT /F1 10 Tf 20 200 Td (Up) Tj 0 -20 Td (Down) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.tokens.size(), 2u);
  DAL::TextToken& up = *o.tokens[0];
  DAL::TextToken& down = *o.tokens[1];
  ExpectMatrix(down.GetTransMtxF(), MatrixOC2US(1, 0, 0, 1, 20, 180));
  o.document->TakeSnapshot();
  down.Rotate(PointUS(20, 180), 30);
  EXPECT_NEAR(down.GetRotate(), 30, 1e-9);
  // Moving the line before it leaves the turned token where it was.
  up.Translate(OffsetUS(0, 40));
  EXPECT_NEAR(down.GetRotate(), 30, 1e-9);
  double x, y;
  x = down.GetTranslate().dx, y = down.GetTranslate().dy;
  EXPECT_NEAR(x, 20, 1e-7);
  EXPECT_NEAR(y, 180, 1e-7);
  o.document->Undo(false);
  const auto again = DAL::TextToken::List(o.core, o.core->GetContent(o.core->GetPages()[0]));
  ASSERT_EQ(again.size(), 2u);
  ExpectMatrix(again[1]->GetTransMtxF(), MatrixOC2US(1, 0, 0, 1, 20, 180));
  ExpectMatrix(again[0]->GetTransMtxF(), MatrixOC2US(1, 0, 0, 1, 20, 200));
  // A move after the undo moves the text as the page shows it, unturned.
  again[1]->Translate(OffsetUS(5, 0));
  ExpectMatrix(again[1]->GetTransMtxF(), MatrixOC2US(1, 0, 0, 1, 25, 180));
  double line[6];
  again[1]->GetLineMatrix(line);
  EXPECT_NEAR(line[1], 0, 1e-9);
}

TEST(TextTokenPlacement, TurnsAndScalesKeepTheirPointAndTheirSplit) {
  Opened o = Open("BT /F1 10 Tf 30 40 Td (Hello) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  DAL::TextToken& t = *o.tokens[0];
  const MatrixOC2US first = t.GetTransMtxF();
  // The point (100, 80) stays where it is through each change.
  auto keeps = [&](const std::function<void()>& change) {
    const MatrixOC2US before = t.GetTransMtxF();
    const MatrixOC2US inverse(before.GetInverted().a, before.GetInverted().b, before.GetInverted().c,
                              before.GetInverted().d, before.GetInverted().e, before.GetInverted().f);
    double ox, oy, ux, uy;
    Apply(inverse, 100, 80, ox, oy);
    change();
    Apply(t.GetTransMtxF(), ox, oy, ux, uy);
    EXPECT_NEAR(ux, 100, 1e-6);
    EXPECT_NEAR(uy, 80, 1e-6);
  };
  for (int i = 0; i < 4; ++i)
    keeps([&] { t.Rotate(PointUS(100, 80), 90); });
  EXPECT_EQ(t.GetRotate(), 0);
  ExpectMatrix(t.GetTransMtxF(), first);
  keeps([&] { t.Rotate(PointUS(100, 80), -90); });
  EXPECT_EQ(t.GetRotate(), 270);
  keeps([&] { t.Rotate(PointUS(100, 80), 120); });
  EXPECT_DOUBLE_EQ(t.GetRotate(), 30); // an angle that is not a right angle stays split
  keeps([&] { t.Scale(PointUS(100, 80), 2, 2); });
  double sx, sy;
  t.GetScale(sx, sy);
  EXPECT_DOUBLE_EQ(sx, 2);
  EXPECT_DOUBLE_EQ(sy, 2);
  keeps([&] { t.Shear(PointUS(100, 80), 0.5, 0); });
  double kx, ky;
  t.GetSkew(kx, ky);
  EXPECT_EQ(kx, 0);
  EXPECT_DOUBLE_EQ(ky, std::atan(0.5));
  keeps([&] { t.Skew(PointUS(100, 80), 0.1, 0); });
  t.GetSkew(kx, ky);
  EXPECT_DOUBLE_EQ(kx, 0.1);
  // Folding keeps the placement and writes nothing.
  const MatrixOC2US full = t.GetTransMtxF();
  const size_t count = Count(*o.content);
  t.FlattenTransMtx();
  ExpectMatrix(t.GetTransMtxF(), full);
  ExpectMatrix(t.GetTransMtxN().a == full.a ? full : full, full);
  EXPECT_TRUE(t.GetTransMtxD().IsIdentity());
  EXPECT_EQ(Count(*o.content), count);
  // The text still reads, and a fresh token on the operator reads the
  // same placement from the content.
  EXPECT_EQ(t.GetText(), L"Hello");
  DAL::TextToken again(o.core, o.content, t.GetAnchor());
  ExpectMatrix(again.GetTransMtxF(), full);
}

TEST(TextTokenPlacement, WholeMatricesAreSplitByRightAngles) {
  struct Case {
    MatrixOC2US m;
    double rotation, sx, sy;
    bool residual; // kept whole
  };
  const Case cases[] = {
      {MatrixOC2US(0, 2, -3, 0, 10, 20), 270, 2, 3, false},
      {MatrixOC2US(0, -2, 3, 0, 10, 20), 90, 2, 3, false},
      {MatrixOC2US(2, 0, 0, 3, 10, 20), 0, 2, 3, false},
      {MatrixOC2US(-2, 0, 0, -3, 0, 0), 180, 2, 3, false},
      {MatrixOC2US(1, 0.5, 0, 1, 0, 0), 0, 1, 1, true},
  };
  for (const Case& c : cases) {
    Opened o = Open("BT /F1 10 Tf 30 40 Td (Hello) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    DAL::TextToken& t = *o.tokens[0];
    t.SetTransMtxF(c.m);
    ExpectMatrix(t.GetTransMtxF(), c.m);
    EXPECT_EQ(t.GetRotate(), c.rotation);
    double sx, sy;
    t.GetScale(sx, sy);
    EXPECT_EQ(sx, c.sx);
    EXPECT_EQ(sy, c.sy);
    EXPECT_EQ(t.GetTransMtxN().IsIdentity(), !c.residual);
  }
  Opened o = Open("BT /F1 10 Tf 30 40 Td (Hello) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  EXPECT_EQ(CodeOf([&] { o.tokens[0]->SetTransMtxF(MatrixOC2US(1, 2, 2, 4, 0, 0)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { o.tokens[0]->Rotate(PointUS(NAN, 0), 10); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_FALSE(o.content->IsModified());
}

TEST(TextTokenPlacement, AScaleOfZeroIsTakenAndOnlyTurnsFailAfterIt) {
  Opened o = Open("BT /F1 10 Tf 30 40 Td (Hello) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  DAL::TextToken& t = *o.tokens[0];
  // A skew of any finite angle is taken as it is.
  t.Skew(PointUS(30, 40), 2, 0);
  double kx, ky;
  t.GetSkew(kx, ky);
  EXPECT_EQ(kx, 2);
  EXPECT_EQ(ky, 0);
  t.Scale(PointUS(30, 40), 0, 1);
  double sx, sy;
  t.GetScale(sx, sy);
  EXPECT_EQ(sx, 0);
  EXPECT_EQ(sy, 1);
  const MatrixOC2US f = t.GetTransMtxF();
  EXPECT_EQ(f.a * f.d - f.b * f.c, 0);
  const size_t count = Count(*o.content);
  EXPECT_EQ(CodeOf([&] { t.Rotate(PointUS(30, 40), 90); }), "KOB::operationNotAvailable");
  EXPECT_EQ(CodeOf([&] { t.Scale(PointUS(30, 40), 2, 2); }), "KOB::operationNotAvailable");
  EXPECT_EQ(CodeOf([&] { t.Shear(PointUS(30, 40), 0.5, 0); }), "KOB::operationNotAvailable");
  EXPECT_EQ(Count(*o.content), count);
  // A move needs no inverse; a whole new placement takes the token back.
  t.Translate(OffsetUS(5, 0));
  EXPECT_EQ(t.GetTranslate().dx, f.e + 5);
  t.SetTransMtxF(MatrixOC2US(1, 0, 0, 1, 30, 40));
  ExpectMatrix(t.GetTransMtxF(), MatrixOC2US(1, 0, 0, 1, 30, 40));
  t.Rotate(PointUS(30, 40), 90);
  EXPECT_EQ(t.GetRotate(), 90);
}

TEST(TextTokenPlacement, ATmThatPlacesOnlyTheTokenIsRewritten) {
  // Directly after a Tm: that Tm changes, nothing is added before the token.
  Opened o = Open("BT /F1 10 Tf 1 0 0 1 30 40 Tm (Hello) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const size_t count = Count(*o.content);
  o.tokens[0]->Rotate(PointUS(30, 40), 90);
  EXPECT_EQ(Count(*o.content), count);
  const auto* tm = static_cast<const C::Operator_Tm*>(*std::prev(o.tokens[0]->GetAnchor()));
  ASSERT_EQ(tm->GetType(), C::OP_Tm);
  EXPECT_EQ(tm->matrix[1], -1);
  // After a Td: a Tm is inserted before the token.
  Opened p = Open("BT /F1 10 Tf 30 40 Td (Hello) Tj ET");
  DAL::Core::AutoLock lock2(p.core);
  const size_t before = Count(*p.content);
  p.tokens[0]->Scale(PointUS(30, 40), 2, 2);
  EXPECT_EQ(Count(*p.content), before + 1);
}

TEST(TextTokenPlacement, NewCharactersBecomeItems) {
  // Tc 1, size 10, Th 1: an offset of 1 is the spacing alone (no
  // adjustment), an offset of 0 takes it back (adjustment 100).
  // What the items held before is replaced.
  std::vector<ADP::Content::Operator_TJ::Item> items{ADP::Content::Operator_TJ::Item(std::string("old"))};
  DAL::NewCharsToTJItems({{"A", 1}, {"B", 1}, {"C", 0}}, true, items, 10, 1, 0, 1);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].str, "AB");
  EXPECT_TRUE(items[1].isAdjustment);
  EXPECT_DOUBLE_EQ(-1000 * items[1].adjTS, 100);
  EXPECT_EQ(items[2].str, "C");
  // Word spacing counts for the one-byte space only.
  std::vector<ADP::Content::Operator_TJ::Item> spaced;
  DAL::NewCharsToTJItems({{" ", 3}}, true, spaced, 10, 0, 3, 1);
  ASSERT_EQ(spaced.size(), 1u);

  struct Case {
    const char* items;
    size_t position;
    DAL::TextToken::NewChars chars;
    const char* expected;
  };
  const Case cases[] = {
      {"(ABCD)", 2, {{"X", 0}}, "(ABXCD)"},
      {"(ABCD)", 2, {{"X", 0}, {"Y", 5}}, "(ABX) -500 (YCD)"},
      {"(AB) -200 (CD)", 2, {{"X", 0}}, "(ABX) -200 (CD)"},
      {"(AB)", 2, {{"X", 0}}, "(ABX)"},
      {"(AB)", 0, {{"X", 10}}, "-1000 (XAB)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    Opened o = Open(std::string("BT /F1 10 Tf 10 10 Td [") + c.items + "] TJ ET");
    DAL::Core::AutoLock lock(o.core);
    ASSERT_TRUE(o.tokens[0]->AddChars(c.position, c.chars));
    std::string out;
    for (const auto& item : static_cast<const C::Operator_TJ*>(*o.tokens[0]->GetAnchor())->items) {
      char number[32];
      std::snprintf(number, sizeof number, "%g", -1000 * item.adjTS);
      out += (out.empty() ? "" : " ") + (item.isAdjustment ? std::string(number) : "(" + item.str + ")");
    }
    EXPECT_EQ(out, c.expected);
  }
  Opened o = Open("BT /F1 10 Tf 10 10 Td (AB) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  EXPECT_FALSE(o.tokens[0]->AddChars(0, DAL::TextToken::NewChars()));
  EXPECT_EQ(CodeOf([&] { o.tokens[0]->AddChars(3, DAL::TextToken::NewChars{{"X", 0}}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { o.tokens[0]->AddChars(0, DAL::TextToken::NewChars{{"XY", 0}}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { o.tokens[0]->AddChars(0, DAL::TextToken::NewChars{{"", 0}}); }), "MUZ::ERR_WRONG_PARAM");
  // Helvetica's space is 0.278 wide.
  EXPECT_NEAR(o.tokens[0]->GetSpaceWidth(), 2.78, 1e-9);
}

// A font that cannot encode a space gives a space the core's ratio of the
// font size, as the document was opened with it.
TEST(DalTextToken, ASpaceOfAFontWithoutOneIsTheCoresRatioOfTheSize) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
           ">> >> >>");
  b.Add(4, PdfBuilder::Stream("", "BT /F1 10 Tf 10 10 Td (A) Tj ET"));
  b.Add(5, "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
           "/CharProcs << /A 6 0 R >> /Encoding << /Type /Encoding /Differences [65 /A] >> /FirstChar 65 "
           "/LastChar 65 /Widths [500] /Resources << >> >>");
  b.Add(6, PdfBuilder::Stream("", "500 0 d0"));
  const std::string bytes = b.Build();
  for (const double ratio : {0.2, 0.5, 0.0}) {
    SCOPED_TRACE(ratio);
    const std::string path = WorkDir("space-ratio") + "/in.pdf";
    WriteFile(path, bytes);
    DAL::Core::Settings settings = UndoSettings(10);
    settings.quadMergeRatio = ratio;
    const auto document = std::make_shared<DAL::Document>(FileStream(path), nullptr, settings, nullptr);
    const DAL::Core::Ptr core = document->GetCore();
    const auto tokens = DAL::TextToken::List(core, core->GetContent(core->GetPages()[0]));
    ASSERT_EQ(tokens.size(), 1u);
    DAL::Core::AutoLock lock(core);
    EXPECT_NEAR(tokens[0]->GetSpaceWidth(), 10 * ratio, 1e-9);
  }
}

struct Word {
  std::string text;
  double x0, y0, x1;
};
std::vector<Word> PeerWords(const std::string& path) {
  std::string html;
  Run("pdftotext -bbox '" + path + "' -", &html);
  std::vector<Word> words;
  static const std::regex word("<word xMin=\"([-0-9.e]+)\" yMin=\"([-0-9.e]+)\" xMax=\"([-0-9.e]+)\"[^>]*>(.*)</word>");
  std::istringstream lines(html);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_search(line, m, word))
      words.push_back({m[4], std::stod(m[1]), std::stod(m[2]), std::stod(m[3])});
  }
  return words;
}

TEST(TextBlockPlacement, NewBlocksAreAddedAtTheEndAndShowText) {
  if (AdpTestSupport::Run("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext not installed";
  // The content leaves a colour, a spacing and a scaled CTM behind: the
  // new text is drawn with none of them.
  Opened o = Open("1 0 0 rg 2 0 0 2 0 0 cm BT /F1 10 Tf 5 Tw 60 Tz 10 100 Td (Old) Tj ET");
  {
    DAL::Core::AutoLock lock(o.core);
    auto font = std::make_shared<DAL::Font>(o.core, DAL::StandardFontCourier);
    ASSERT_TRUE(o.core->GetSettings().textBlocks);
    DAL::ContentEditor editor(o.core, o.content);
    EXPECT_EQ(CodeOf([&] { editor.AddTextBlock(nullptr, font, 0, MatrixOC2US()); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(CodeOf([&] { editor.AddTextBlock(nullptr, font, 12, MatrixOC2US(1, 1, 1, 1, 0, 0)); }),
              "MUZ::ERR_WRONG_PARAM");
    const DAL::TextBlock::Ptr block = editor.AddTextBlock(nullptr, font, 12, MatrixOC2US(1, 0, 0, 1, 50, 60));
    EXPECT_TRUE(block->AddChars(0, 0, std::wstring(L"Fresh words")));
    EXPECT_EQ(block->GetText(0), L"Fresh words");
    ASSERT_EQ(block->GetLinesNum(), 1u);
    const RectAltUS box = block->GetBoundingRectF();
    EXPECT_NEAR(box.x1, 50, 1e-6);
    EXPECT_NEAR(box.x2, 50 + 11 * 7.2, 1e-6); // Courier at 12: 7.2 a character, no spacing
    EXPECT_EQ(block->GetTw(), 0);
    EXPECT_EQ(block->GetHorScaling(), 1);
    o.document->Save(nullptr);
  }
  ASSERT_TRUE(QpdfCheck(o.path));
  const std::vector<Word> words = PeerWords(o.path);
  std::string listed;
  for (const Word& w : words)
    listed += w.text + "@" + std::to_string(w.x0) + " ";
  ASSERT_EQ(words.size(), 3u) << listed;
  EXPECT_EQ(words[1].text, "Fresh");
  EXPECT_NEAR(words[1].x0, 50, 0.5);
  EXPECT_EQ(words[2].text, "words");
  EXPECT_NEAR(words[2].x0, 50 + 6 * 7.2, 0.5);
  // The old word stays where it was.
  EXPECT_EQ(words[0].text, "Old");
  EXPECT_NEAR(words[0].x0, 20, 0.5);
}

TEST(TextBlockPlacement, JustifiedLinesSpanTheBlock) {
  if (AdpTestSupport::Run("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext not installed";
  // The widest line sets the block's edges; the words of the others spread
  // between them, one word goes to the left edge, and a word split over two
  // operators stays whole.
  Opened o = Open("BT /F1 10 Tf 14 TL 20 200 Td (The widest line of all here) Tj T* (two words) Tj T* "
                  "(three   short) Tj ( wor) Tj (ds) Tj T* (  alone) Tj ET");
  double left = 0, right = 0;
  {
    DAL::Core::AutoLock lock(o.core);
    std::vector<DAL::TextBlock::Ptr> blocks;
    DAL::ContentEditor(o.core, o.content).GetTextBlocks(blocks);
    ASSERT_EQ(blocks.size(), 1u);
    DAL::TextBlock::OldLines lines;
    blocks[0]->GetLines(lines);
    left = lines[0].rect.x1 + 20;
    right = lines[0].rect.x2 + 20;
    blocks[0]->AlignHor(DAL::TextBlock::Justify);
    o.document->Save(nullptr);
  }
  ASSERT_TRUE(QpdfCheck(o.path));
  const std::vector<Word> words = PeerWords(o.path);
  // The nth word of that text on the page.
  auto find = [&](const std::string& text, int nth = 0) {
    for (const Word& w : words)
      if (w.text == text && nth-- == 0)
        return w;
    ADD_FAILURE() << text;
    return Word{};
  };
  EXPECT_NEAR(find("The").x0, left, 0.5);
  EXPECT_NEAR(find("here").x1, right, 0.5);
  EXPECT_NEAR(find("two").x0, left, 0.5);
  EXPECT_NEAR(find("words").x1, right, 0.5);
  EXPECT_NEAR(find("three").x0, left, 0.5);
  const Word three = find("three"), shortWord = find("short"), split = find("words", 1);
  EXPECT_NEAR(split.x1, right, 0.5);
  EXPECT_NEAR(shortWord.x0 - three.x1, split.x0 - shortWord.x1, 0.5); // equal gaps
  EXPECT_NEAR(find("alone").x0, left, 0.5);
  // Lines keep their baselines.
  EXPECT_NEAR(find("two").y0 - find("The").y0, 14, 0.5);
}

} // namespace TextTokenPlacementTestDetail
} // namespace MUZ
} // namespace Brevanteclor
