// The content editor: which operators make tokens, new text, images and
// paths at the end of the content, scaling the whole content, image tokens,
// Bates number blocks; through pages made in the tests.
#include "tests/pdf/dal/content/ContentSupport.h"

#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/content/DrawingOperator.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/dal/Page.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/content/ContentEditor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace ContentEditorTestDetail {

namespace C = ADP::Content;
using ContentSupport::EditPage;
namespace AT = AdpTestSupport;

struct Edited : EditPage {
  DAL::ContentEditor::Ptr editor;
  explicit Edited(const std::string& text, bool textBlocks = false) : EditPage(text, "", textBlocks) {
    editor = document->GetPages()[0]->GetContentEditor();
  }
  // The kinds of the tokens in order: T text, I image, V path, B block.
  std::string Kinds() const {
    std::vector<DAL::Token::Ptr> tokens{nullptr};
    editor->GetTokens(tokens);
    std::string kinds;
    for (const DAL::Token::Ptr& token : tokens)
      kinds += "TVIB"[token->GetType()];
    return kinds;
  }
};

const char* const kInline = "BI /W 1 /H 1 /CS /G /BPC 8 ID \x80 EI";

// An editor needs both its core and its content: without a content every
// query would read through a null pointer, so neither is accepted.
TEST(ContentEditor, ANullCoreOrContentIsRefused) {
  EditPage page("0 0 m 10 0 l S");
  EXPECT_EQ(AT::CodeOf([&] { DAL::ContentEditor(nullptr, page.content); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { DAL::ContentEditor(page.Core(), nullptr); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { DAL::ContentEditor(nullptr, nullptr); }), "MUZ::ERR_WRONG_PARAM");
  std::vector<DAL::Token::Ptr> tokens;
  DAL::ContentEditor(page.Core(), page.content).GetTokens(tokens);
  EXPECT_EQ(tokens.size(), 1u);
}

// A list position that holds no operator fails every walk over it, and
// Scale refuses a first position without one rather than read through it.
TEST(ContentEditor, APositionWithoutAnOperatorFails) {
  for (const bool blocks : {false, true}) {
    Edited page("0 0 m 10 0 l S BT /F1 10 Tf (A) Tj ET /Im1 Do", blocks);
    const DAL::Content::iterator first = page.At(0);
    delete *first;
    *first = nullptr;
    std::vector<DAL::Token::Ptr> tokens;
    std::vector<DAL::TextToken::Ptr> texts;
    std::vector<DAL::ImageToken::Ptr> images;
    std::vector<DAL::VectorToken::Ptr> paths;
    std::vector<DAL::TextBlock::Ptr> textBlocks;
    EXPECT_EQ(AT::CodeOf([&] { page.editor->GetTokens(tokens); }), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(AT::CodeOf([&] { page.editor->GetImageTokens(images); }), "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(AT::CodeOf([&] { page.editor->GetVectorTokens(paths); }), "MUZ::ERR_INCONSISTENCY");
    // Each walks only in its own mode, and returns at once, empty, in the other.
    EXPECT_EQ(AT::CodeOf([&] { page.editor->GetTextTokens(texts); }), blocks ? "" : "MUZ::ERR_INCONSISTENCY");
    EXPECT_EQ(AT::CodeOf([&] { page.editor->GetTextBlocks(textBlocks); }), blocks ? "MUZ::ERR_INCONSISTENCY" : "");
    EXPECT_EQ(AT::CodeOf([&] { page.editor->Scale(2); }), "MUZ::ERR_INCONSISTENCY");
    EXPECT_FALSE(page.content->IsModified());
    *first = new C::Operator_n();
  }
}

TEST(ContentEditor, WhichOperatorsMakeTokens) {
  const struct {
    std::string content;
    const char* kinds;
  } cases[] = {
      {"", ""},
      {"BT (A) Tj ET BT /F1 10 Tf (B) Tj ET BT (C) Tj ET", "TT"}, // before any font none, then every one
      {"/F1 10 Tf BT (A) Tj ET", ""},                             // a Tf outside BT ... ET does not count
      {"/Fm1 Do /Im1 Do /Im9 Do", "I"},                           // a form and a missing name make nothing
      {std::string(kInline), "I"},
      {"BT /F1 10 Tf (A) Tj ET /MUZ::BatesNumber BMC BT (B) Tj ET /Im1 Do EMC BT (C) Tj ET", "TIT"},
      {"/MUZ::BatesNumber BMC /P <<>> BDC EMC BT /F1 10 Tf (B) Tj ET EMC", ""}, // BDC nests inside a block
      {"/Other BMC EMC EMC BT /F1 9 Tf (A) Tj ET", "T"},                        // a stray EMC at depth 0
      // Paths in content order with text and images; a clip alone is one.
      {"0 0 m 10 0 l S BT /F1 10 Tf (A) Tj ET /Im1 Do 0 0 10 10 re W n 5 5 m 6 6 l 7 5 l b*", "VTIVV"},
      {"1 0 0 RG 0 0 m 10 10 l 2 w S f", "VV"}, // a painting operator without a path of its own
      {"/MUZ::BatesNumber BMC BT /F1 10 Tf (B) Tj ET 0 0 5 5 re f EMC", "V"}, // listed inside a Bates block
      {"BT /F1 10 Tf (A) (B) Tj 1 2 3 Tj ET", ""}, // extra operands: unrecognised operators, no token
  };
  for (const auto& c : cases) {
    Edited page(c.content);
    EXPECT_EQ(page.Kinds(), c.kinds) << c.content;
  }
  Edited page("BT /F1 10 Tf (A) Tj ET /Im1 Do");
  std::vector<DAL::TextToken::Ptr> text;
  page.editor->GetTextTokens(text);
  EXPECT_EQ(text.size(), 1u);
  std::vector<DAL::ImageToken::Ptr> images;
  page.editor->GetImageTokens(images);
  ASSERT_EQ(images.size(), 1u);
  std::vector<DAL::TextBlock::Ptr> blocks;
  page.editor->GetTextBlocks(blocks);
  EXPECT_TRUE(blocks.empty()) << "not in text-block mode";
  EXPECT_EQ(images[0]->GetBoundingRectF(), RectAltUS(0, 0, 1, 1));

  // Vector tokens alone: each spans its path's operators, in order.
  Edited paths("q 0 0 m 10 0 l 10 10 l S Q BT /F1 10 Tf (A) Tj ET 0 0 10 10 re W n 1 0 0 rg 20 20 5 5 re f");
  std::vector<DAL::VectorToken::Ptr> vectors{nullptr};
  paths.editor->GetVectorTokens(vectors);
  ASSERT_EQ(vectors.size(), 3u);
  EXPECT_EQ((*vectors[0]->GetTokenFirstOpIt())->GetType(), C::OP_m);
  EXPECT_EQ((*vectors[0]->GetTokenLastOpIt())->GetType(), C::OP_S);
  EXPECT_EQ((*vectors[1]->GetTokenFirstOpIt())->GetType(), C::OP_re);
  EXPECT_EQ(vectors[1]->GetClipMode(), DAL::FillMode::NonZeroWinding);
  EXPECT_EQ(vectors[2]->GetFillMode(), DAL::FillMode::NonZeroWinding);
  EXPECT_EQ(vectors[2]->GetBoundingRectF(), RectAltUS(20, 20, 25, 25));
  std::vector<DAL::Token::Ptr> all;
  paths.editor->GetTokens(all);
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0]->GetTokenLastOpIt(), vectors[0]->GetTokenLastOpIt());
  EXPECT_EQ(all[2]->GetTokenLastOpIt(), vectors[1]->GetTokenLastOpIt());
  EXPECT_EQ(all[3]->GetTokenLastOpIt(), vectors[2]->GetTokenLastOpIt());
}

// Text-block mode: text is listed as the blocks of its text objects, in
// content order with images and paths; Bates text stays out.
TEST(ContentEditor, TextBlockModeListsBlocks) {
  const struct {
    std::string content;
    const char* kinds;
  } cases[] = {
      {"BT /F1 10 Tf 20 100 Td (A) Tj (B) Tj T* (C) Tj ET 0 0 5 5 re f BT (D) Tj ET /Im1 Do", "BVBI"},
      {"BT (A) Tj /F1 10 Tf (B) Tj ET", "B"}, // the font comes inside the text object
      {"BT (A) Tj ET BT /F1 10 Tf ET", ""},   // no text after a font
      {"/MUZ::BatesNumber BMC BT /F1 10 Tf (B) Tj ET EMC BT (C) Tj ET", "B"},
      {"BT /F1 10 Tf /P <</MCID 0>> BDC (A) Tj EMC ET /MUZ::BatesNumber BMC BT (B) Tj ET EMC", "B"},
      {"BT /F1 10 Tf (A) Tj", "B"}, // a text object the content leaves open
      {"BT /F1 10 Tf ET (B) Tj", "B"}, // a font once known holds after ET, as for text tokens
  };
  for (const auto& c : cases) {
    Edited page(c.content, true);
    EXPECT_EQ(page.Kinds(), c.kinds) << c.content;
  }
  Edited page("BT /F1 10 Tf 1 0 0 1 20 100 Tm (Top) Tj 0 -12 Td (Next) Tj ET 0 0 5 5 re f "
              "BT /F1 10 Tf 1 0 0 1 20 50 Tm (Low) Tj ET",
              true);
  std::vector<DAL::Token::Ptr> tokens;
  page.editor->GetTokens(tokens);
  ASSERT_EQ(tokens.size(), 3u);
  std::vector<DAL::TextBlock::Ptr> blocks;
  page.editor->GetTextBlocks(blocks);
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(blocks[0]->GetTokenFirstOpIt(), tokens[0]->GetTokenFirstOpIt());
  EXPECT_EQ(blocks[1]->GetTokenFirstOpIt(), tokens[2]->GetTokenFirstOpIt());
  std::vector<DAL::TextToken::Ptr> single;
  page.editor->GetTextTokens(single);
  EXPECT_TRUE(single.empty());
  const DAL::TextBlock& block = *blocks[0];
  EXPECT_EQ(block.GetLinesNum(), 2u);
  EXPECT_EQ(block.GetText(0), L"Top");
  EXPECT_EQ(block.GetText(1), L"Next");
  // A block is its text operators: from its first to its last TJ.
  EXPECT_EQ((*block.GetTokenFirstOpIt())->GetType(), C::OP_TJ);
  EXPECT_EQ((*block.GetTokenLastOpIt())->GetType(), C::OP_TJ);
  EXPECT_NE(block.GetTokenLastOpIt(), block.GetTokenFirstOpIt());
  // The box holds both lines: from the second baseline's descent to the
  // first one's ascent, in user space.
  const RectAltUS box = block.GetBoundingRectF();
  EXPECT_NEAR(box.x1, 20, 0.5);
  EXPECT_LT(box.y1, 88);
  EXPECT_GT(box.y2, 106);
  EXPECT_GT(box.x2, 35);
  EXPECT_TRUE(block.IsInside(PointUS(25, 90)));
  EXPECT_FALSE(block.IsInside(PointUS(25, 55)));
  EXPECT_EQ(block.GetTranslate().dx, 20);
  EXPECT_EQ(block.GetTranslate().dy, 100);
  // A block of several operators moves as one and stays one block.
  page.document->TakeSnapshot();
  blocks[0]->Translate(OffsetUS(5, 5));
  EXPECT_EQ(block.GetTranslate().dx, 25);
  EXPECT_EQ(block.GetTranslate().dy, 105);
  EXPECT_EQ(block.GetLinesNum(), 2u);
  EXPECT_EQ(block.GetText(1), L"Next");
  EXPECT_EQ(page.Kinds(), "BVB");
  page.document->Undo(true);
  blocks.clear();
  page.editor->GetTextBlocks(blocks);
  ASSERT_EQ(blocks.size(), 2u);
  // Deleting takes the block's own operators out; the text object around
  // it, its state and its placement stay.
  page.document->TakeSnapshot();
  blocks[0]->Delete();
  EXPECT_TRUE(blocks[0]->IsNull());
  EXPECT_EQ(AT::CodeOf([&] { blocks[0]->GetText(0); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(page.Text(),
            "BT /F1 10 Tf 1 0 0 1 20 100 Tm ET 0 0 5 5 re f BT /F1 10 Tf 1 0 0 1 20 50 Tm [ (Low) ] TJ ET");
  EXPECT_EQ(page.Kinds(), "VB");
  EXPECT_EQ(blocks[1]->GetText(0), L"Low");
  page.document->Undo(true);
  EXPECT_EQ(page.Kinds(), "BVB");
}

// Text in a font the resources lack cannot be measured: listed as a block it
// would make every question about the page's blocks fail. It is left out, and
// the rest of the page's text is still listed and measured.
TEST(ContentEditor, TextInAFontTheResourcesLackIsNoBlock) {
  Edited page("BT /F9 10 Tf 20 100 Td (A) Tj ET BT /F1 10 Tf 20 50 Td (B) Tj ET", true);
  std::vector<DAL::TextBlock::Ptr> blocks;
  page.editor->GetTextBlocks(blocks);
  for (const DAL::TextBlock::Ptr& block : blocks)
    EXPECT_EQ(AT::CodeOf([&] { block->GetBoundingRectF(); }), "");
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0]->GetText(0), L"B");
  EXPECT_EQ(page.Kinds(), "B");
}

// New text blocks go at the end in text-block mode only; the checks come
// before anything is written.
TEST(ContentEditor, AddedTextBlocks) {
  Edited page("0 g", true);
  Edited off("0 g");
  const DAL::Font::Ptr font = page.document->AddStandardFont(DAL::StandardFontHelvetica);
  const DAL::Font::Ptr foreign = off.document->AddStandardFont(DAL::StandardFontHelvetica);
  const MatrixOC2US at(1, 0, 0, 1, 20, 30);
  EXPECT_EQ(AT::CodeOf([&] { off.editor->AddTextBlock(nullptr, foreign, 10, at); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddTextBlock(nullptr, nullptr, 10, at); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddTextBlock(nullptr, foreign, 10, at); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddTextBlock(nullptr, font, -2, at); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddTextBlock(nullptr, font, 10, MatrixOC2US(0, 0, 0, 0, 1, 1)); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(page.Text(), "0 g");
  EXPECT_EQ(off.Text(), "0 g");
  EXPECT_FALSE(page.content->IsModified());
  page.document->TakeSnapshot();
  const DAL::TextBlock::Ptr block = page.editor->AddTextBlock(nullptr, font, 12, at);
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddTextBlock(block, font, 12, at); }), "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_TRUE(block->AddChars(0, 0, std::wstring(L"Added")));
  EXPECT_EQ(block->GetText(0), L"Added");
  EXPECT_EQ(page.Kinds(), "B");
  std::vector<DAL::TextBlock::Ptr> blocks;
  page.editor->GetTextBlocks(blocks);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_EQ(blocks[0]->GetTokenFirstOpIt(), block->GetTokenFirstOpIt());
  EXPECT_NEAR(block->GetBoundingRectF().x1, 20, 0.5);
  page.document->Undo(true);
  EXPECT_EQ(page.Text(), "0 g");
  EXPECT_EQ(page.Kinds(), "");
}

// The block's font program is not loaded before the block is written: a
// font whose program does not load fails the block's constructor with the
// font's own error, and what was appended by then stays, an empty text
// object that one undo step takes away.
TEST(ContentEditor, ABlockInAFontThatDoesNotLoadFailsAfterItsOperatorsAreWritten) {
  EditPage page("0 g", "", true,
                {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [0.001 0 0 0.001 0 0] "
                 "/CharProcs << >> /Encoding << /Differences [65 /A] >> /FirstChar 65 /LastChar 65 /Widths [500] >>"});
  const DAL::ContentEditor::Ptr editor = page.document->GetPages()[0]->GetContentEditor();
  const auto font = std::make_shared<DAL::Font>(page.Core(), FontTestSupport::FontOf(page.document, 2));
  page.document->TakeSnapshot();
  EXPECT_EQ(AT::CodeOf([&] { editor->AddTextBlock(nullptr, font, 12, MatrixOC2US(1, 0, 0, 1, 20, 30)); }),
            "MUZ::ERR_PDF_RESOURCE_DAMAGED");
  EXPECT_EQ(page.Text(), "q 0 g Q BT /F2 12 Tf [ ] TJ ET");
  page.document->Undo(true);
  EXPECT_EQ(page.Text(), "0 g");
}

// A path element list of a triangle, closed.
DAL::PathOC Triangle(double size) {
  DAL::PathOC path(4);
  path[0].kind = DAL::PathElement::MoveTo;
  path[1].kind = DAL::PathElement::LineTo;
  path[1].p3 = PointUS(size, 0);
  path[2].kind = DAL::PathElement::LineTo;
  path[2].p3 = PointUS(0, size);
  path[3].kind = DAL::PathElement::ClosePath;
  return path;
}

TEST(ContentEditor, AddedPathsArePaintedAsAsked) {
  const struct {
    DAL::FillMode fill;
    bool stroke;
    const char* painting;
  } cases[] = {{DAL::FillMode::None, false, "n"},           {DAL::FillMode::None, true, "S"},
               {DAL::FillMode::NonZeroWinding, false, "f"}, {DAL::FillMode::NonZeroWinding, true, "B"},
               {DAL::FillMode::EvenOdd, false, "f*"},       {DAL::FillMode::EvenOdd, true, "B*"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.painting);
    Edited page("0 0 1 rg 3 w");
    page.document->TakeSnapshot();
    const DAL::VectorToken::Ptr made =
        page.editor->AddVectorToken(nullptr, Triangle(10), c.fill, c.stroke, MatrixOC2US(1, 0, 0, 1, 30, 40));
    const std::string text = page.Text();
    EXPECT_NE(text.find("0 0 m 10 0 l 0 10 l h " + std::string(c.painting)), std::string::npos) << text;
    EXPECT_EQ(made->GetStrokeMode(), c.stroke);
    EXPECT_EQ(made->GetFillMode(), c.fill);
    EXPECT_EQ(made->GetLineWidth(), 1) << "drawn with the default line state";
    EXPECT_EQ(made->GetBoundingRectF(), RectAltUS(30, 40, 40, 50));
    EXPECT_EQ(page.Kinds(), "V");
    page.document->Undo(true);
    EXPECT_EQ(page.Text(), "0 0 1 rg 3 w");
    EXPECT_TRUE(made->IsNull());
  }
  // An empty path is one point at the origin of the token's space.
  Edited page("");
  page.editor->AddVectorToken(nullptr, DAL::PathOC(), DAL::FillMode::None, true, MatrixOC2US());
  EXPECT_EQ(page.Text(), "0 0 m S");
  // The new path starts from the default graphics state: what the content
  // leaves set (a clip, a state, an open q) is closed off before it.
  const struct {
    const char* content;
    const char* written;
  } states[] = {
      {"q 1 0 0 rg Q", "q 1 0 0 rg Q 0 0 m S"},                     // nothing left set: as it is
      {"0 0 5 5 re W n", "q 0 0 5 5 re W n Q 0 0 m S"},             // a clip
      {"/A gs", "q /A gs Q 0 0 m S"},                               // a transparency
      {"q 2 0 0 2 0 0 cm q", "q q 2 0 0 2 0 0 cm q Q Q Q 0 0 m S"}, // two q left open
  };
  for (const auto& c : states) {
    Edited state(c.content);
    state.editor->AddVectorToken(nullptr, DAL::PathOC(), DAL::FillMode::None, true, MatrixOC2US());
    EXPECT_EQ(state.Text(), c.written);
  }
}

TEST(ContentEditor, RefusedPathsChangeNothing) {
  Edited page("0 0 m 5 5 l S");
  const std::string before = page.Text();
  std::vector<DAL::VectorToken::Ptr> existing;
  page.editor->GetVectorTokens(existing);
  ASSERT_EQ(existing.size(), 1u);
  const MatrixOC2US at(1, 0, 0, 1, 0, 0);
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddVectorToken(existing[0], Triangle(5), DAL::FillMode::None, true, at); }),
            "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_EQ(AT::CodeOf([&] {
              page.editor->AddVectorToken(nullptr, Triangle(5), DAL::FillMode::None, true,
                                          MatrixOC2US(1, 2, 2, 4, 0, 0));
            }),
            "MUZ::ERR_WRONG_PARAM");
  try {
    page.editor->AddVectorToken(nullptr, Triangle(5), static_cast<DAL::FillMode>(3), false, at);
    ADD_FAILURE();
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(AT::CodeOf(errors), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(errors.back().GetData(0), L"3");
  }
  DAL::PathOC bad = Triangle(5);
  bad[2].kind = 7;
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddVectorToken(nullptr, bad, DAL::FillMode::NonZeroWinding, false, at); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(page.Text(), before);
  EXPECT_FALSE(page.content->IsModified());
}

// Grey pixels of pdftoppm's drawing of a saved file at 72 dpi (empty when
// it cannot draw), and the page's width.
std::string Gray(const std::string& pdf, int& width) {
  std::string pixels;
  width = 0;
  if (AT::Run("pdftoppm -gray -r 72 -singlefile '" + pdf + "' '" + pdf + ".g'") == 0) {
    const std::string data = AT::ReadFile(pdf + ".g.pgm");
    int h = 0, max = 0, used = 0;
    if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &width, &h, &max, &used) == 3)
      pixels = data.substr(static_cast<size_t>(used) + 1);
  }
  return pixels;
}

// A path added through the editor, saved, is drawn by pdftoppm where its
// placement puts it and nowhere else.
TEST(ContentEditor, AddedPathIsDrawnWhereItIsPlaced) {
  if (AT::Run("pdftoppm -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm not installed";
  // The content ends under a clip that leaves the triangle's place out.
  Edited page("0.5 g 0 0 40 40 re f 1 0 0 RG 5 w 0 0 40 40 re W n");
  int width = 0;
  const std::string base = Gray(page.path, width);
  ASSERT_FALSE(base.empty());
  {
    DAL::Core::AutoLock lock(page.Core());
    page.document->TakeSnapshot();
    // A 60 x 60 triangle turned and placed at (100, 80), filled black.
    page.editor->AddVectorToken(nullptr, Triangle(60), DAL::FillMode::NonZeroWinding, false,
                                MatrixOC2US(0, 1, -1, 0, 100, 80));
    page.document->Save(nullptr);
  }
  ASSERT_TRUE(DocumentTestSupport::QpdfCheck(page.path));
  const std::string after = Gray(page.path, width);
  ASSERT_EQ(after.size(), base.size());
  const int height = static_cast<int>(base.size()) / width;
  size_t outside = 0, dark = 0;
  for (size_t i = 0; i < base.size(); ++i) {
    // Pixel centre in user space (y up).
    const double x = static_cast<double>(i % width) + 0.5, y = height - static_cast<double>(i / width) - 0.5;
    // The triangle: (100, 80), (100, 140), (40, 80).
    const bool inTriangle = x <= 100 && y >= 80 && (100 - x) + (y - 80) <= 60;
    const bool edge = (x > 98 && x < 102) || (y > 78 && y < 82) || std::fabs((100 - x) + (y - 80) - 60) < 3;
    if (edge)
      continue;
    const int changed = std::abs(int(uint8_t(base[i])) - int(uint8_t(after[i])));
    if (inTriangle)
      dark += uint8_t(after[i]) < 30;
    else
      outside += changed > 8;
  }
  EXPECT_EQ(outside, 0u);
  EXPECT_GT(dark, 1200u); // 1800 pixels fill the triangle, some 400 of them by its edges
}

// A block added after content that ends under a clip is drawn where it is
// placed: were it written under that clip, none of it would show.
TEST(ContentEditor, AddedBlockIsDrawnOutsideTheClipTheContentLeaves) {
  if (AT::Run("pdftoppm -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm not installed";
  Edited page("0.5 g 0 0 40 40 re f 0 0 40 40 re W n", true);
  int width = 0;
  const std::string base = Gray(page.path, width);
  ASSERT_FALSE(base.empty());
  {
    DAL::Core::AutoLock lock(page.Core());
    const DAL::Font::Ptr font = page.document->AddStandardFont(DAL::StandardFontHelvetica);
    const DAL::TextBlock::Ptr block = page.editor->AddTextBlock(nullptr, font, 40, MatrixOC2US(1, 0, 0, 1, 60, 100));
    ASSERT_TRUE(block->AddChars(0, 0, std::wstring(L"HH")));
    page.document->Save(nullptr);
  }
  ASSERT_TRUE(DocumentTestSupport::QpdfCheck(page.path));
  const std::string after = Gray(page.path, width);
  ASSERT_EQ(after.size(), base.size());
  const int height = static_cast<int>(base.size()) / width;
  size_t dark = 0, changedOutside = 0;
  for (size_t i = 0; i < base.size(); ++i) {
    const double x = static_cast<double>(i % width) + 0.5, y = height - static_cast<double>(i / width) - 0.5;
    // Two capital H of size 40 from (60, 100): some 58 wide, 29 high.
    const bool inText = x > 58 && x < 122 && y > 98 && y < 132;
    if (inText)
      dark += uint8_t(after[i]) < 60;
    else
      changedOutside += std::abs(int(uint8_t(base[i])) - int(uint8_t(after[i]))) > 8;
  }
  EXPECT_GT(dark, 300u);
  EXPECT_EQ(changedOutside, 0u);
}

TEST(ContentEditor, AddedTextAndImagesGoAtTheEnd) {
  Edited page("0 g");
  const DAL::Font::Ptr font = page.document->AddStandardFont(DAL::StandardFontHelvetica);
  page.document->TakeSnapshot();
  const DAL::TextToken::Ptr text = page.editor->AddTextToken(nullptr, font, 12, MatrixOC2US(1, 0, 0, 1, 20, 30));
  text->SetText(L"Added");
  EXPECT_EQ(text->GetText(), L"Added");
  const std::string name = DAL::MapFontToFontName(page.content->GetResources(), font->GetFontADP());
  EXPECT_EQ(page.Text(), "0 g BT /" + name + " 12 Tf 1 0 0 1 20 30 Tm [ (Added) ] TJ ET");

  // An XObject image is named in the resources, a sampled one goes inline.
  const auto xobject = page.content->GetResources()->XObject.items1.at("Im1");
  const DAL::ImageToken::Ptr image = page.editor->AddImageToken(
      nullptr, std::make_shared<DAL::Image>(page.Core(), xobject), MatrixOC2US(10, 0, 0, 20, 5, 5));
  EXPECT_EQ(image->GetBoundingRectF(), RectAltUS(5, 5, 15, 25));
  ADP::ColorSpacePtr gray(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
  const DAL::ImageToken::Ptr samples = page.editor->AddImageToken(
      nullptr, std::make_shared<DAL::Image>(page.Core(), 1, 1, 8, gray, std::vector<double>(), std::string(1, '\x40')),
      MatrixOC2US(2, 0, 0, 2, 0, 0));
  EXPECT_EQ((*samples->GetTokenFirstOpIt())->GetType(), C::OP_BI_ID_EI);
  EXPECT_EQ(samples->GetImage()->GetData(), std::string(1, '\x40'));
  EXPECT_EQ(page.Kinds(), "TII");

  page.document->Undo(true);
  EXPECT_EQ(page.Text(), "0 g");
  EXPECT_TRUE(text->IsNull());
  EXPECT_TRUE(samples->IsNull());
  page.document->Redo();
  EXPECT_EQ(samples->GetImage()->GetData(), std::string(1, '\x40'));
  page.document->Save(nullptr);
  EXPECT_TRUE(DocumentTestSupport::QpdfCheck(page.path));
}

// A standard font given by value, not yet in the document, gets its
// dictionary and a resource name when the text is written.
TEST(ContentEditor, AddedTextInAStandardFontGivenByValue) {
  Edited page("0 g");
  const DAL::Font::Ptr courier = std::make_shared<DAL::Font>(page.Core(), DAL::StandardFontCourier);
  ASSERT_FALSE(courier->GetFontADP());
  const DAL::TextToken::Ptr text = page.editor->AddTextToken(nullptr, courier, 10, MatrixOC2US(1, 0, 0, 1, 5, 6));
  text->SetText(L"Mono");
  EXPECT_EQ(text->GetText(), L"Mono");
  ASSERT_TRUE(text->GetTffs().font);
  EXPECT_EQ(text->GetTffs().font->BaseFont, "Courier");
  const std::string name = DAL::MapFontToFontName(page.content->GetResources(), text->GetTffs().font);
  EXPECT_EQ(page.Text(), "0 g BT /" + name + " 10 Tf 1 0 0 1 5 6 Tm [ (Mono) ] TJ ET");
  EXPECT_EQ(page.Kinds(), "T");
}

// A content may end under a matrix it never restores; an image added after
// it still lands where its own matrix says, as the content draws it, whether
// it is named in the resources or goes inline.
TEST(ContentEditor, AnImageAddedAfterAnOpenMatrixLandsWhereItsMatrixSays) {
  for (bool samples : {false, true}) {
    SCOPED_TRACE(samples ? "inline" : "XObject");
    Edited page("2 0 0 2 0 0 cm 0 0 m 1 1 l S");
    ADP::ColorSpacePtr gray(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
    const DAL::Image::Ptr image =
        samples ? std::make_shared<DAL::Image>(page.Core(), 1, 1, 8, gray, std::vector<double>(), std::string(1, '\x40'))
                : std::make_shared<DAL::Image>(page.Core(), page.content->GetResources()->XObject.items1.at("Im1"));
    const DAL::ImageToken::Ptr token = page.editor->AddImageToken(nullptr, image, MatrixOC2US(10, 0, 0, 20, 5, 5));
    EXPECT_EQ(token->GetBoundingRectF(), RectAltUS(5, 5, 15, 25));
    // Placed again from the operators before it, as a reader places it.
    page.content->CalcCTMCache(token->GetTokenFirstOpIt());
    EXPECT_EQ(token->GetBoundingRectF(), RectAltUS(5, 5, 15, 25)) << page.Text();
  }
}

TEST(ContentEditor, RefusedAdditionsChangeNothing) {
  Edited page("BT /F1 10 Tf (A) Tj ET");
  Edited other("0 g");
  const DAL::Font::Ptr font = page.document->AddStandardFont(DAL::StandardFontHelvetica);
  const DAL::Font::Ptr foreign = other.document->AddStandardFont(DAL::StandardFontHelvetica);
  const MatrixOC2US at(1, 0, 0, 1, 0, 0);
  const std::string before = page.Text();
  std::vector<DAL::TextToken::Ptr> existing;
  page.editor->GetTextTokens(existing);
  ASSERT_EQ(existing.size(), 1u);
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddTextToken(existing[0], font, 10, at); }), "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddTextToken(nullptr, nullptr, 10, at); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddTextToken(nullptr, foreign, 10, at); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  try {
    page.editor->AddTextToken(nullptr, font, 0, at);
    ADD_FAILURE();
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(AT::CodeOf(errors), "MUZ::ERR_WRONG_PARAM");
  }
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddTextToken(nullptr, font, 10, MatrixOC2US(1, 2, 2, 4, 0, 0)); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddImageToken(nullptr, nullptr, at); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(AT::CodeOf([&] { page.editor->AddBatesNumberToken(font, -1, at); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(page.Text(), before);
  EXPECT_FALSE(page.content->IsModified());

  // Text-block mode: text comes as blocks, single text tokens are refused.
  FontTestSupport::FontDocument spec;
  spec.content = "BT /F1 10 Tf (A) Tj ET";
  spec.fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
  std::string path;
  spec.Open(path);
  DAL::Core::Settings settings;
  settings.textBlocks = true;
  const auto blocks =
      std::make_shared<DAL::Document>(DocumentTestSupport::FileStream(path), nullptr, settings, nullptr);
  const auto editor = blocks->GetPages()[0]->GetContentEditor();
  std::vector<DAL::TextToken::Ptr> text;
  editor->GetTextTokens(text);
  EXPECT_TRUE(text.empty());
  std::vector<DAL::TextBlock::Ptr> lines;
  editor->GetTextBlocks(lines);
  EXPECT_EQ(lines.size(), 1u);
  const DAL::Font::Ptr own = blocks->AddStandardFont(DAL::StandardFontHelvetica);
  EXPECT_EQ(AT::CodeOf([&] { editor->AddTextToken(nullptr, own, 10, at); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
}

TEST(ContentEditor, ScaleGrowsTheDrawingAboutTheOrigin) {
  Edited page("1 0 0 1 10 20 cm /Im1 Do");
  std::vector<DAL::ImageToken::Ptr> images;
  page.editor->GetImageTokens(images);
  ASSERT_EQ(images.size(), 1u);
  page.document->TakeSnapshot();
  page.editor->Scale(1);
  EXPECT_FALSE(page.content->HasBackups());
  page.editor->Scale(2);
  EXPECT_EQ(page.Text(), "2 0 0 2 20 40 cm /Im1 Do");
  EXPECT_EQ(images[0]->GetBoundingRectF(), RectAltUS(20, 40, 22, 42)) << "the placement follows";
  Edited plain("/Im1 Do");
  plain.editor->Scale(3);
  EXPECT_EQ(plain.Text(), "3 0 0 3 0 0 cm /Im1 Do");
  Edited empty("");
  empty.editor->Scale(2);
  EXPECT_EQ(empty.Text(), "");
  EXPECT_EQ(AT::CodeOf([&] { page.editor->Scale(0); }), "MUZ::ERR_WRONG_PARAM");
  page.document->Undo(true);
  EXPECT_EQ(page.Text(), "1 0 0 1 10 20 cm /Im1 Do");
  EXPECT_EQ(images[0]->GetBoundingRectF(), RectAltUS(10, 20, 11, 21));
}

TEST(ContentEditor, ImageTokensReadReplaceHitTestAndDelete) {
  Edited page(std::string("q 10 0 0 10 5 5 cm /Im1 Do Q q 4 0 0 4 50 50 cm ") + kInline + " Q /Fm1 Do");
  std::vector<DAL::ImageToken::Ptr> images;
  page.editor->GetImageTokens(images);
  ASSERT_EQ(images.size(), 2u);
  const DAL::ImageToken::Ptr xobject = images[0], inlined = images[1];
  EXPECT_EQ(xobject->GetImage()->GetWidth(), 2u);
  EXPECT_EQ(inlined->GetImage()->GetData(), "\x80");
  EXPECT_TRUE(xobject->IsInside(PointUS(5, 5))) << "the border counts";
  EXPECT_TRUE(xobject->IsInside(PointUS(15, 15)));
  EXPECT_FALSE(xobject->IsInside(PointUS(15.01, 10)));
  // A token over a form's Do can be made; it has no image.
  DAL::ImageToken form(page.Core(), page.content, std::prev(page.content->GetOperators().end()));
  EXPECT_EQ(AT::CodeOf([&] { form.GetImage(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(AT::CodeOf([&] { DAL::ImageToken(page.Core(), page.content, page.At(0)); }), "MUZ::ERR_WRONG_PARAM");

  page.document->TakeSnapshot();
  // The inline image becomes the XObject, in the same place and size.
  inlined->SetImage(xobject->GetImage());
  EXPECT_EQ((*inlined->GetTokenFirstOpIt())->GetType(), C::OP_Do);
  EXPECT_EQ(inlined->GetBoundingRectF(), RectAltUS(50, 50, 54, 54));
  EXPECT_EQ(page.Text(), "q 10 0 0 10 5 5 cm /Im1 Do Q q 4 0 0 4 50 50 cm /Im1 Do Q /Fm1 Do");
  xobject->Delete();
  EXPECT_TRUE(xobject->IsNull());
  EXPECT_EQ(AT::CodeOf([&] { xobject->GetImage(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(AT::CodeOf([&] { xobject->IsInside(PointUS(6, 6)); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  page.document->Undo(true);
  EXPECT_FALSE(xobject->IsNull());
  EXPECT_TRUE(xobject->IsInside(PointUS(6, 6)));
  EXPECT_EQ((*inlined->GetTokenFirstOpIt())->GetType(), C::OP_BI_ID_EI);
}

TEST(ContentEditor, ImageMasksAndColourSpacesByName) {
  Edited page("BI /W 1 /H 1 /IM true ID \x80 EI BI /W 1 /H 1 /CS /CS9 /BPC 8 ID \x80 EI");
  std::vector<DAL::ImageToken::Ptr> images;
  page.editor->GetImageTokens(images);
  ASSERT_EQ(images.size(), 2u);
  EXPECT_EQ(AT::CodeOf([&] { images[0]->GetImage(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(AT::CodeOf([&] { images[1]->GetImage(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  // An operator that holds a colour space of its own uses it, whatever name
  // it also carries.
  auto& both = static_cast<C::Operator_BI_ID_EI&>(**images[1]->GetTokenFirstOpIt());
  both.colorSpace = ADP::ColorSpacePtr(new ADP::ColorSpace(ADP::ColorSpace::DeviceGray));
  const DAL::Image::Ptr image = images[1]->GetImage();
  ASSERT_TRUE(image);
  EXPECT_EQ(image->GetColorSpaceADP()->type, ADP::ColorSpace::DeviceGray);
}

TEST(ContentEditor, BatesNumberBlocks) {
  Edited page("0 g");
  const DAL::Font::Ptr font = page.document->AddStandardFont(DAL::StandardFontHelvetica);
  EXPECT_FALSE(page.editor->GetBatesNumberToken());
  page.editor->DeleteBatesNumberToken();
  EXPECT_EQ(page.Text(), "0 g");
  const DAL::TextToken::Ptr stamp = page.editor->AddBatesNumberToken(font, 10, MatrixOC2US(1, 0, 0, 1, 5, 5));
  const DAL::TextToken::Ptr found = page.editor->GetBatesNumberToken();
  ASSERT_TRUE(found);
  EXPECT_EQ(found->GetTokenFirstOpIt(), stamp->GetTokenFirstOpIt());
  EXPECT_EQ(page.Kinds(), "") << "the stamp's text is no token";
  // One text object in the block, its font, size and matrix set inside it.
  EXPECT_EQ(page.Text(), "q 0 g Q q /MUZ::BatesNumber BMC BT /F0 10 Tf 1 0 0 1 5 5 Tm [ ] TJ ET EMC Q");
  const size_t count = page.content->GetOperators().size();
  page.editor->DeleteBatesNumberToken();
  EXPECT_EQ(page.content->GetOperators().size(), count) << "placeholders keep the list's length";
  EXPECT_EQ(page.Text(), "q 0 g Q");
  EXPECT_FALSE(page.editor->GetBatesNumberToken());
  EXPECT_TRUE(stamp->IsNull());

  // A block at the very start; a content ending inside an open block.
  Edited first("/MUZ::BatesNumber BMC BT /F1 5 Tf (1) Tj ET EMC Q");
  ASSERT_TRUE(first.editor->GetBatesNumberToken());
  first.editor->DeleteBatesNumberToken();
  EXPECT_EQ(first.Text(), "Q");
  // A BDC ... EMC inside a block does not end it.
  Edited nested("BT /F1 5 Tf (A) Tj ET q /MUZ::BatesNumber BMC /P <<>> BDC EMC BT /F1 5 Tf (2) Tj ET EMC Q");
  const DAL::TextToken::Ptr inner = nested.editor->GetBatesNumberToken();
  ASSERT_TRUE(inner);
  EXPECT_EQ(inner->GetText(), L"2");
  nested.editor->DeleteBatesNumberToken();
  EXPECT_EQ(nested.Text(), "BT /F1 5 Tf [ (A) ] TJ ET");
  Edited open("/MUZ::BatesNumber BMC BT /F1 5 Tf (1) Tj ET");
  EXPECT_FALSE(open.editor->GetBatesNumberToken());
  open.editor->DeleteBatesNumberToken();
  EXPECT_EQ(open.Text(), "/MUZ::BatesNumber BMC BT /F1 5 Tf [ (1) ] TJ ET");
}

} // namespace ContentEditorTestDetail
} // namespace MUZ
} // namespace Brevanteclor

namespace Brevanteclor {
namespace MUZ {
namespace ContentEditorTestDetail {

std::string Written(const DAL::Core::Ptr& core, const DAL::Content& content) {
  std::string bytes;
  ADP::Content::WriteOperators(const_cast<DAL::Content&>(content).GetOperators(),
                               core->GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(bytes));
  // A placeholder writes nothing but may leave a separator: white space is
  // compared as one space.
  std::string out;
  for (char c : bytes) {
    const bool space = c == ' ' || c == '\n' || c == '\r';
    if (space && (out.empty() || out.back() == ' '))
      continue;
    out += space ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ')
    out.pop_back();
  return out;
}

// Real pages: every token lists, in content order, each path once (every
// painting operator of the list), images have boxes, and scaling the whole
// content moves every image box with it and undoes to the same content.
TEST(ContentEditor, CorpusPagesListScaleAndUndo) {
  size_t pages = 0, images = 0, texts = 0, paths = 0, blocks = 0;
  for (const std::string& file : AT::CorpusFiles()) {
    DAL::Document::Ptr document;
    try {
      document = DocumentTestSupport::OpenDocumentFile(file);
    } catch (const KOB::Errors&) {
      continue; // encrypted or damaged beyond opening: the open tests cover those
    }
    const size_t count = std::min<size_t>(document->GetPagesCount(), 3);
    for (uint32_t n = 1; n <= count; ++n) {
      const DAL::Page::Ptr page = document->GetPage(n);
      const DAL::ContentEditor::Ptr editor = page->GetContentEditor();
      const DAL::Content::Ptr content = page->GetContent();
      std::vector<DAL::Token::Ptr> tokens;
      std::vector<DAL::ImageToken::Ptr> imageTokens;
      std::vector<DAL::VectorToken::Ptr> vectorTokens;
      try {
        editor->GetTokens(tokens);
        editor->GetImageTokens(imageTokens);
        editor->GetVectorTokens(vectorTokens);
      } catch (const KOB::Errors& errors) {
        ADD_FAILURE() << file << " page " << n << ": " << AT::CodeOf(errors);
        continue;
      }
      ++pages;
      // Positions of the operators, and the painting operators among them.
      std::map<const C::Operator*, size_t> position;
      size_t painting = 0;
      for (C::Operator* op : content->GetOperators()) {
        position.emplace(op, position.size());
        const C::OperatorType t = op->GetType();
        painting += t >= C::OP_S && t <= C::OP_n ? 1 : 0;
      }
      EXPECT_EQ(vectorTokens.size(), painting) << file << " page " << n;
      paths += vectorTokens.size();
      size_t last = 0, v = 0;
      for (size_t i = 0; i < tokens.size(); ++i) {
        // A path is painted by its last operator; other tokens are their first.
        const size_t at = position.at(*(tokens[i]->GetType() == DAL::Token::Vector ? tokens[i]->GetTokenLastOpIt()
                                                                                    : tokens[i]->GetTokenFirstOpIt()));
        const size_t first = position.at(*tokens[i]->GetTokenFirstOpIt());
        EXPECT_TRUE(i == 0 || first > last) << file << " page " << n << " token " << i;
        last = position.at(*tokens[i]->GetTokenLastOpIt());
        EXPECT_LE(first, at);
        if (tokens[i]->GetType() == DAL::Token::TextBlock) {
          // A block's box holds each of its lines' boxes.
          const auto& block = static_cast<const DAL::TextBlock&>(*tokens[i]);
          const RectAltOC box = block.GetBoundingRectO();
          DAL::TextBlock::OldLines lines;
          block.GetLines(lines);
          for (const DAL::TextBlock::OldLine& line : lines)
            if (!line.rect.IsEmpty() && !line.chars.empty()) {
              EXPECT_TRUE(line.rect.x1 >= box.x1 - 1e-9 && line.rect.x2 <= box.x2 + 1e-9 &&
                          line.rect.y1 >= box.y1 - 1e-9 && line.rect.y2 <= box.y2 + 1e-9)
                  << file << " page " << n;
            }
          ++blocks;
        }
        if (tokens[i]->GetType() != DAL::Token::Vector)
          continue;
        ASSERT_LT(v, vectorTokens.size()) << file << " page " << n;
        EXPECT_EQ(tokens[i]->GetTokenLastOpIt(), vectorTokens[v++]->GetTokenLastOpIt()) << file << " page " << n;
      }
      EXPECT_EQ(v, vectorTokens.size()) << file << " page " << n;
      std::vector<RectAltUS> boxes;
      for (const DAL::ImageToken::Ptr& image : imageTokens) {
        boxes.push_back(image->GetBoundingRectF());
        EXPECT_FALSE(boxes.back().IsEmpty()) << file << " page " << n;
      }
      for (const DAL::Token::Ptr& token : tokens)
        texts += token->GetType() == DAL::Token::Text || token->GetType() == DAL::Token::TextBlock ? 1 : 0;
      images += imageTokens.size();
      const std::string before = Written(document->GetCore(), *content);
      document->TakeSnapshot();
      editor->Scale(2);
      for (size_t i = 0; i < imageTokens.size(); ++i) {
        const RectAltUS scaled = imageTokens[i]->GetBoundingRectF();
        EXPECT_NEAR(scaled.x1, boxes[i].x1 * 2, 1e-6 * (1 + std::fabs(boxes[i].x1))) << file << " page " << n;
        EXPECT_NEAR(scaled.y2, boxes[i].y2 * 2, 1e-6 * (1 + std::fabs(boxes[i].y2))) << file << " page " << n;
      }
      document->Undo(true);
      EXPECT_EQ(Written(document->GetCore(), *content), before) << file << " page " << n;
      for (size_t i = 0; i < imageTokens.size(); ++i)
        EXPECT_EQ(imageTokens[i]->GetBoundingRectF(), boxes[i]) << file << " page " << n;
    }
  }
  EXPECT_GT(pages, 20u);
  EXPECT_GT(images, 0u);
  EXPECT_GT(texts, 100u);
  EXPECT_GT(paths, 100u);
  EXPECT_GT(blocks, 20u); // the files open in text-block mode
}

} // namespace ContentEditorTestDetail
} // namespace MUZ
} // namespace Brevanteclor
