// The text object's lookups: the operator that sets a text parameter in
// effect at an operator and the value it gives, read off the content's state
// index and, while the content is being edited, by walking back (both must
// agree); the line and matrix walks from the nearest BT or Tm; the anchor's
// placement record and the pinning of the text after a token.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/FixedArray2.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Td.h"
#include "pdf/adp/content/Operator_Tf.h"
#include "pdf/adp/content/Operator_Tm.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/text/TextBlock.h"
#include "pdf/dal/text/TextToken.h"
#include "pdf/io/StringBuffer.h"

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <map>

namespace Brevanteclor {
namespace MUZ {
namespace TextObjectTestDetail {

using namespace DocumentTestSupport;
namespace C = ADP::Content;

std::string Page(const std::string& content) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources "
           "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> "
           "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >> >> "
           "/ExtGState << /GF << /Font [5 0 R 9] >> /GN << /LW 2 >> >> >> >>");
  b.Add(4, PdfBuilder::Stream("", content));
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  return b.Build();
}

struct Opened {
  std::string path;
  DAL::Document::Ptr document;
  DAL::Core::Ptr core;
  DAL::Content::Ptr content;
};

Opened Open(const std::string& content) {
  Opened o;
  o.document = OpenDocument(Page(content), o.path);
  o.core = o.document->GetCore();
  o.content = o.core->GetContent(o.core->GetPages()[0]);
  return o;
}

// The n-th operator of the content (placeholders counted).
DAL::TextObject::OpIt Nth(const DAL::Content& content, size_t n) {
  auto& ops = const_cast<DAL::Content&>(content).GetOperators();
  return std::next(ops.begin(), static_cast<std::ptrdiff_t>(n));
}

size_t IndexOf(const DAL::Content& content, DAL::TextObject::OpIt it) {
  auto& ops = const_cast<DAL::Content&>(content).GetOperators();
  return it == ops.end() ? size_t(-1) : static_cast<size_t>(std::distance(ops.begin(), it));
}

// A token on the n-th TJ of the content, whether or not it has a font.
DAL::TextToken::Ptr TokenOnTJ(const Opened& o, size_t n) {
  auto& ops = o.content->GetOperators();
  for (auto it = ops.begin(); it != ops.end(); ++it)
    if ((*it)->GetType() == C::OP_TJ && n-- == 0)
      return std::make_shared<DAL::TextToken>(o.core, o.content, it);
  return nullptr;
}

const size_t kEnd = size_t(-1);

struct StateCase {
  const char* name;
  const char* content;
  size_t tj; // the token's TJ, counted from 0
  // What is in effect at the token, and which operator (its index in the
  // content, kEnd for none) sets the scaling, leading, rise and font.
  double th, tl, rise, tc, tw;
  int32_t tmode;
  double size;
  size_t thAt, tlAt, riseAt, fontAt;
};

TEST(TextObject, TextStateFoundWhereItIsSetOrInherited) {
  const StateCase cases[] = {
      {"all set in the text object", "BT /F1 12 Tf 50 Tz 14 TL 3 Ts 1 Tc 2 Tw 2 Tr (a) Tj ET", 0, 0.5, 14, 3, 1, 2, 2,
       12, 2, 3, 4, 1},
      {"nothing set but the font: the defaults", "BT /F1 9 Tf (a) Tj ET", 0, 1, 0, 0, 0, 0, 0, 9, kEnd, kEnd, kEnd, 1},
      {"a stretch closed before the text takes its scaling back", "q 50 Tz Q BT /F1 9 Tf (a) Tj ET", 0, 1, 0, 0, 0, 0,
       0, 9, kEnd, kEnd, kEnd, 4},
      {"a q still open at the text keeps what was set before it", "50 Tz q BT /F1 9 Tf (a) Tj ET Q", 0, 0.5, 0, 0, 0, 0,
       0, 9, 0, kEnd, kEnd, 3},
      {"an earlier text object's state counts", "BT /F2 7 Tf 80 Tz 4 Ts (a) Tj ET BT (b) Tj ET", 1, 0.8, 0, 4, 0, 0, 0,
       7, 2, kEnd, 3, 1},
      {"TD sets the leading to minus its ty", "BT /F1 10 Tf 0 -13 TD (a) Tj ET", 0, 1, 13, 0, 0, 0, 0, 10, kEnd, 2,
       kEnd, 1},
      {"a double quote sets word and character spacing", "BT /F1 10 Tf 5 TL 3 1 (a) \" ET", 0, 1, 5, 0, 1, 3, 0, 10,
       kEnd, 2, kEnd, 1},
      {"a later Tf wins", "BT /F1 10 Tf /F2 11 Tf (a) Tj ET", 0, 1, 0, 0, 0, 0, 0, 11, kEnd, kEnd, kEnd, 2},
  };
  for (const StateCase& c : cases) {
    {
      SCOPED_TRACE(c.name);
      Opened o = Open(c.content);
      DAL::Core::AutoLock lock(o.core);
      const DAL::TextToken::Ptr token = TokenOnTJ(o, c.tj);
      ASSERT_TRUE(token);
      const auto anchor = token->GetTokenFirstOpIt();
      EXPECT_DOUBLE_EQ(token->GetHorScaling(), c.th);
      EXPECT_DOUBLE_EQ(token->GetTh(anchor), c.th);
      EXPECT_DOUBLE_EQ(token->GetTl(anchor), c.tl);
      EXPECT_DOUBLE_EQ(token->GetTextRise(), c.rise);
      EXPECT_DOUBLE_EQ(token->GetTc(anchor), c.tc);
      EXPECT_DOUBLE_EQ(token->GetTw(anchor), c.tw);
      EXPECT_EQ(token->GetTmode(anchor), c.tmode);
      EXPECT_DOUBLE_EQ(token->GetFontSize(), c.size);
      EXPECT_EQ(IndexOf(*o.content, token->GetThOpIt(anchor)), c.thAt);
      EXPECT_EQ(IndexOf(*o.content, token->GetTlOpIt(anchor)), c.tlAt);
      EXPECT_EQ(IndexOf(*o.content, token->GetTriseOpIt(anchor)), c.riseAt);
      EXPECT_EQ(IndexOf(*o.content, token->GetTffsOpIt(anchor)), c.fontAt);
      EXPECT_EQ(&*token->GetTf(anchor), &*token->GetTffs().font);
      EXPECT_TRUE(token->GetTf(anchor));
    }
  }
}

TEST(TextObject, ReadersGiveDefaultsAtTheEndAndTheFontRuleAtTheAnchor) {
  Opened o = Open("50 Tz BT (a) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr token = TokenOnTJ(o, 0);
  ASSERT_TRUE(token);
  const auto end = o.content->GetOperators().end();
  EXPECT_EQ(token->OpItToTh(end), 1.0);
  EXPECT_EQ(token->OpItToTl(end), 0);
  EXPECT_EQ(token->OpItToTrise(end), 0);
  EXPECT_EQ(token->OpItToTc(end), 0);
  EXPECT_EQ(token->OpItToTw(end), 0);
  EXPECT_EQ(token->OpItToTmode(end), 0);
  EXPECT_EQ(token->OpItToTfs(end), 0);
  // The content's end stands for after the last operator.
  EXPECT_EQ(token->GetTh(end), 0.5);
  // No font: an error at the anchor, nothing elsewhere.
  EXPECT_EQ(CodeOf([&]() { token->GetTffs(token->GetTokenFirstOpIt()); }), "MUZ::ERR_PDF_SYNTAX");
  EXPECT_FALSE(token->GetTffs(Nth(*o.content, 1)).font);
  EXPECT_EQ(token->GetTfs(Nth(*o.content, 1)), 0);
  token->Delete();
  EXPECT_EQ(CodeOf([&]() { token->GetHorScaling(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
}

TEST(TextObject, TheSizeOfATfNeedsNoFont) {
  // The resources list F1 only: the Tf's size is read all the same, while
  // its font is not there to be read.
  Opened o = Open("BT /F1 10 Tf (a) Tj /Missing 11 Tf (b) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr token = TokenOnTJ(o, 0);
  ASSERT_TRUE(token);
  const auto missing = Nth(*o.content, 3);
  ASSERT_EQ((*missing)->GetType(), ADP::Content::OP_Tf);
  EXPECT_EQ(token->OpItToTfs(missing), 11);
  EXPECT_EQ(token->OpItToTfs(Nth(*o.content, 1)), 10);
  EXPECT_EQ(CodeOf([&]() { token->OpItToTffs(missing); }), "MUZ::ERR_PDF_STREAM_CORRUPTED");
}

// A page whose fonts give the space known widths: F9's space is 0.25 of the
// size, F8 has no code for a space. GE's Font
// entry holds no pair at all, GS's the font 5 at size 9.
Opened OpenSpaced(const std::string& content) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources "
           "<< /Font << /F9 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding "
           "/FirstChar 32 /LastChar 32 /Widths [250] >> "
           "/F8 6 0 R /F7 8 0 R >> /ExtGState << /GE << /Font [] >> /GS << /Font [5 0 R 9] >> >> >> >>");
  b.Add(4, PdfBuilder::Stream("", content));
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  // Its own encoding names code 65 only: every other code shows itself, and
  // its code 32 has no width, so no code gives a space.
  b.Add(6, "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
           "/CharProcs << /A 7 0 R >> /Encoding << /Type /Encoding /Differences [65 /A] >> /FirstChar 65 "
           "/LastChar 65 /Widths [500] /Resources << >> >>");
  b.Add(7, PdfBuilder::Stream("", "500 0 d0"));
  // A Type 3 font whose box is all zeros: no assumption on its glyphs.
  b.Add(8, "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 0 0] /FontMatrix [0.001 0 0 0.001 0 0] "
           "/CharProcs << /A 7 0 R >> /Encoding << /Type /Encoding /Differences [65 /A] >> /FirstChar 65 "
           "/LastChar 65 /Widths [500] /Resources << >> >>");
  Opened o;
  o.document = OpenDocument(b.Build(), o.path);
  o.core = o.document->GetCore();
  o.content = o.core->GetContent(o.core->GetPages()[0]);
  return o;
}

// The text of a token from its anchor (the first TJ) through its last
// operator (the last TJ): a space per space width a gap or a same-line Td
// moves forward, a line feed per line change; the anchor's font, size and
// scaling count for the whole range.
TEST(TextObject, TextGivesSpacesForGapsAndLineFeedsForLines) {
  struct Case {
    const char* name;
    const char* content;
    const wchar_t* text;
  };
  const Case cases[] = {
      {"a gap of eight spaces", "BT /F9 10 Tf [(Hello) -2000 (World)] TJ ET", L"Hello        World"},
      {"a move back joins the words", "BT /F9 10 Tf [(Hello) 2000 (World)] TJ ET", L"HelloWorld"},
      {"a gap under one space", "BT /F9 10 Tf [(Hello) -200 (World)] TJ ET", L"HelloWorld"},
      {"no space code: the ratio of the size", "BT /F8 10 Tf [(Hello) -2000 (World)] TJ ET",
       L"Hello          World"},
      {"the anchor's scaling widens the space", "BT /F9 10 Tf 200 Tz (a) Tj 30 0 Td (b) Tj ET", L"a      b"},
      {"lines by T* and a Td down", "BT /F9 10 Tf 12 TL (One) Tj T* (Two) Tj 0 -12 Td (Three) Tj ET",
       L"One\nTwo\nThree"},
      {"Tds along the line", "BT /F9 10 Tf (One) Tj 30 0 Td (Two) Tj 1 0 Td (Three) Tj ET",
       L"One            TwoThree"},
      {"spacing operators add nothing", "BT /F9 10 Tf (One) Tj 2 Tc 3 Tw 4 TL (Two) Tj ET", L"OneTwo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Opened o = OpenSpaced(c.content);
    DAL::Core::AutoLock lock(o.core);
    std::vector<DAL::TextObject::OpIt> tjs;
    for (auto it = o.content->GetOperators().begin(); it != o.content->GetOperators().end(); ++it)
      if ((*it)->GetType() == C::OP_TJ)
        tjs.push_back(it);
    ASSERT_FALSE(tjs.empty());
    const DAL::TextToken token = tjs.size() == 1 ? DAL::TextToken(o.core, o.content, tjs[0])
                                                 : DAL::TextToken(o.core, o.content, tjs.front(), tjs.back());
    EXPECT_EQ(token.GetText(), c.text);
  }
  // A Tf inside the range is not one of the operators a text is read over.
  Opened o = OpenSpaced("BT /F9 10 Tf (One) Tj /F8 10 Tf (Two) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr first = TokenOnTJ(o, 0), second = TokenOnTJ(o, 1);
  ASSERT_TRUE(first && second);
  const DAL::TextToken both(o.core, o.content, first->GetTokenFirstOpIt(), second->GetTokenFirstOpIt());
  EXPECT_EQ(CodeOf([&]() { both.GetText(); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(DataOf([&]() { both.GetText(); }, 1), "74");
  // A block reads its lines the same way, and a null token reads nothing.
  const std::vector<DAL::TextBlock::Ptr> blocks = DAL::TextBlock::List(o.core, o.content);
  ASSERT_FALSE(blocks.empty());
  EXPECT_EQ(blocks[0]->GetText(), L"One");
  first->Delete();
  EXPECT_EQ(CodeOf([&]() { first->GetText(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
}

// The font an operator sets: a Tf's through the resources, a gs's from its
// Font entry; a Font entry without a pair fails as the model's other bad
// entries do, with a KOB error, not a bare out-of-range exception.
TEST(TextObject, TheFontOfATfOrAGraphicsState) {
  Opened o = OpenSpaced("BT /F9 10 Tf (a) Tj /GS gs (b) Tj /GE gs (c) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr token = TokenOnTJ(o, 0);
  ASSERT_TRUE(token);
  auto& ops = o.content->GetOperators();
  std::vector<DAL::TextObject::OpIt> setters;
  for (auto it = ops.begin(); it != ops.end(); ++it)
    if ((*it)->GetType() == C::OP_Tf || (*it)->GetType() == C::OP_gs)
      setters.push_back(it);
  ASSERT_EQ(setters.size(), 3u);
  EXPECT_EQ(token->OpItToTf(setters[0])->BaseFont, "Helvetica");
  EXPECT_EQ(token->OpItToTf(setters[1])->BaseFont, "Courier");
  EXPECT_FALSE(token->OpItToTf(ops.end()));
  EXPECT_EQ(CodeOf([&]() { token->OpItToTf(setters[2]); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(token->GetTf(TokenOnTJ(o, 1)->GetTokenFirstOpIt())->BaseFont, "Courier");
}

// A program may leave a graphics state's font pair without its size (an edit
// in memory, never a file read: a pair missing a side is dropped when read).
// Reading it is a damaged model's error, not a size of zero made up.
TEST(TextObject, AGraphicsStateFontPairWithoutASizeFails) {
  Opened o = OpenSpaced("BT /F9 10 Tf (a) Tj /GS gs (b) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr first = TokenOnTJ(o, 0), second = TokenOnTJ(o, 1);
  ASSERT_TRUE(first && second);
  auto& pairs = *o.core->GetPages()[0]->Resources->ExtGState.items.at("GS")->Font;
  ASSERT_EQ(pairs.size(), 1u);
  pairs.front().second = ADP::Memory::SwapablePtr<ADP::Number>();
  const auto gs = Nth(*o.content, 3);
  ASSERT_EQ((*gs)->GetType(), C::OP_gs);
  EXPECT_EQ(CodeOf([&]() { first->OpItToTffs(gs); }), "MUZ::ERR_MM_GENERAL_FAILURE");
  EXPECT_EQ(CodeOf([&]() { first->OpItToTfs(gs); }), "MUZ::ERR_MM_GENERAL_FAILURE");
  EXPECT_EQ(CodeOf([&]() { second->GetTffs(second->GetTokenFirstOpIt()); }), "MUZ::ERR_MM_GENERAL_FAILURE");
  // The font side is still there to be read, and the Tf before is untouched.
  EXPECT_EQ(first->OpItToTf(gs)->BaseFont, "Courier");
  EXPECT_EQ(first->GetFontSize(), 10);
}

// A page that sets every text parameter and then draws X1, whose text sets
// only its font, and X2, a form with no resources of its own.
Opened OpenForms(const std::string& form1, const std::string& form2) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources "
           "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> >> "
           "/XObject << /X1 5 0 R /X2 6 0 R >> >> >>");
  b.Add(4, PdfBuilder::Stream("", "BT /F1 12 Tf 50 Tz 14 TL 3 Ts 1 Tc 2 Tw 2 Tr (p) Tj ET /X1 Do /X2 Do"));
  b.Add(5, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 400 300] /Resources << /Font << /F2 "
                              "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >> "
                              ">> >>",
                              form1));
  b.Add(6, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 400 300]", form2));
  Opened o;
  o.document = OpenDocument(b.Build(), o.path);
  o.core = o.document->GetCore();
  o.content = o.core->GetContent(o.core->GetPages()[0]);
  return o;
}

DAL::Content::Ptr FormContent(const Opened& o, const char* name) {
  const ADP::Memory::SwapablePtr<ADP::Stream_XObject_Form> form =
      DAL::GetInheritedResources(o.core->GetPages()[0])->XObject.items3.at(name);
  return o.core->GetContent(form);
}

// The text in a form sees none of the state of the content that draws the
// form: every parameter the page set is at its default there, and a text
// with no font of its own in the form has none.
TEST(TextObject, TextInAFormTakesTheDefaultsWhateverThePageSet) {
  Opened o = OpenForms("q BT /F2 10 Tf (f) Tj ET Q BT (g) Tj ET", "BT (h) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::Content::Ptr form = FormContent(o, "X1");
  Opened inForm = o;
  inForm.content = form;
  const DAL::TextToken::Ptr token = TokenOnTJ(inForm, 0), bare = TokenOnTJ(inForm, 1);
  ASSERT_TRUE(token && bare);
  const auto anchor = token->GetTokenFirstOpIt();
  const auto end = form->GetOperators().end();
  EXPECT_EQ(token->GetThOpIt(anchor), end);
  EXPECT_EQ(token->GetTlOpIt(anchor), end);
  EXPECT_EQ(token->GetTriseOpIt(anchor), end);
  EXPECT_EQ(token->GetTcOpIt(anchor), end);
  EXPECT_EQ(token->GetTwOpIt(anchor), end);
  EXPECT_EQ(token->GetTmodeOpIt(anchor), end);
  EXPECT_DOUBLE_EQ(token->GetHorScaling(), 1);
  EXPECT_DOUBLE_EQ(token->GetTl(anchor), 0);
  EXPECT_DOUBLE_EQ(token->GetTextRise(), 0);
  EXPECT_DOUBLE_EQ(token->GetTc(anchor), 0);
  EXPECT_DOUBLE_EQ(token->GetTw(anchor), 0);
  EXPECT_EQ(token->GetTmode(anchor), C::Operator_Tr::FillText);
  // The form's own font counts, read through the form's resources.
  EXPECT_EQ(IndexOf(*form, token->GetTffsOpIt(anchor)), 2u);
  EXPECT_EQ(token->GetTffs(anchor).font->BaseFont, "Times-Roman");
  EXPECT_EQ(token->GetFontSize(), 10);
  // A text of the form with no Tf in effect (the form's own ended with its
  // Q) has no font, though the page set one before drawing the form.
  EXPECT_EQ(CodeOf([&]() { bare->GetTffsOpIt(bare->GetTokenFirstOpIt()); }), "MUZ::ERR_PDF_SYNTAX");
  // On the page itself the same parameters are found where they are set.
  const DAL::TextToken::Ptr onPage = TokenOnTJ(o, 0);
  ASSERT_TRUE(onPage);
  EXPECT_DOUBLE_EQ(onPage->GetHorScaling(), 0.5);
  EXPECT_DOUBLE_EQ(onPage->GetTc(onPage->GetTokenFirstOpIt()), 1);
}

// A form with no resources of its own has no font to look a Tf's name up
// in, nor a graphics state: reading either is a structure error.
TEST(TextObject, ReadingAFontWithoutResourcesIsAStructureError) {
  Opened o = OpenForms("BT /F2 10 Tf (f) Tj ET", "BT /F1 9 Tf (h) Tj /G0 gs (i) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  Opened inForm = o;
  inForm.content = FormContent(o, "X2");
  ASSERT_FALSE(inForm.content->GetResources());
  const DAL::TextToken::Ptr token = TokenOnTJ(inForm, 0);
  ASSERT_TRUE(token);
  for (const size_t n : {size_t(1), size_t(3)}) {
    const auto setter = Nth(*inForm.content, n);
    SCOPED_TRACE(n);
    ASSERT_TRUE((*setter)->GetType() == C::OP_Tf || (*setter)->GetType() == C::OP_gs);
    EXPECT_EQ(CodeOf([&]() { token->OpItToTffs(setter); }), "MUZ::ERR_PDF_STRUCTURE");
    EXPECT_EQ(CodeOf([&]() { token->OpItToTfs(setter); }), "MUZ::ERR_PDF_STRUCTURE");
    EXPECT_EQ(CodeOf([&]() { token->OpItToTf(setter); }), "MUZ::ERR_PDF_STRUCTURE");
  }
  // The content's end needs no resources: it gives no font.
  EXPECT_FALSE(token->OpItToTffs(inForm.content->GetOperators().end()).font);
}

// A font that gives no box (a Type 3 font's box may be all zeros) measures
// its glyphs without height: the token still has its bounds and its row,
// where a font's refusal to give a box would fail them.
TEST(TextObject, AFontWithoutABoxMeasuresGlyphsWithoutHeight) {
  Opened o = OpenSpaced("BT /F7 10 Tf 20 100 Td (AA) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr token = TokenOnTJ(o, 0);
  ASSERT_TRUE(token);
  RectAltUTS box(1, 1, 1, 1);
  EXPECT_NO_THROW(box = token->GetBoundingRectOUTS());
  EXPECT_EQ(box.y1, box.y2) << "no height";
  EXPECT_NO_THROW(token->IsInside(PointUS(25, 100)));
  EXPECT_EQ(token->GetFontSize(), 10);
}

// A font change encodes each character anew through its Unicode value; a
// code that has none (code 0, ".notdef" in every base list) has no text to
// encode and keeps its code, where reading the string as text first would
// drop it from the content.
TEST(TextObject, AFontChangeKeepsCodesWithoutUnicode) {
  Opened o = Open(std::string("BT /F1 12 Tf 10 100 Td (a") + '\0' + "b) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr token = TokenOnTJ(o, 0);
  ASSERT_TRUE(token);
  DAL::TextObject::Tffs times;
  times.font = o.core->GetPages()[0]->Resources->Font.items.at("F2");
  token->SetTffs(times);
  std::string codes;
  for (const auto& item : static_cast<const C::Operator_TJ*>(*token->GetTokenFirstOpIt())->items)
    if (!item.isAdjustment)
      codes += item.str;
  EXPECT_EQ(codes, std::string("a") + '\0' + "b");
  EXPECT_EQ(token->GetText(), L"ab");
}

// The placement record: every TJ of a block's range that has none gets the
// anchor's (its line matrix times its CTM); a valid record of a later TJ is
// left as it is.
TEST(TextObject, TheBlocksTJsTakeTheAnchorsRecord) {
  Opened o = Open("q 2 0 0 2 0 0 cm BT /F1 10 Tf 14 TL 20 200 Td (One) Tj T* (Two) Tj T* (Three) Tj ET Q");
  DAL::Core::AutoLock lock(o.core);
  std::vector<C::Operator_TJ*> tjs;
  for (C::Operator* op : o.content->GetOperators())
    if (op->GetType() == C::OP_TJ)
      tjs.push_back(static_cast<C::Operator_TJ*>(op));
  ASSERT_EQ(tjs.size(), 3u);
  // The third line's record is filled by a token of its own first.
  const DAL::TextToken::Ptr third = TokenOnTJ(o, 2);
  ASSERT_TRUE(third);
  third->InitTMCTMCache();
  const DecomposedMatrixUTS2US own = tjs[2]->TMCTMCache;
  const std::vector<DAL::TextBlock::Ptr> blocks = DAL::TextBlock::List(o.core, o.content);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_FALSE(tjs[1]->TMCTMCacheInitialized);
  blocks[0]->InitTMCTMCache();
  const DecomposedMatrixUTS2US& anchor = blocks[0]->GetTMCTMCacheRef();
  EXPECT_EQ(anchor.translateX, 40);
  EXPECT_EQ(anchor.translateY, 400);
  EXPECT_EQ(anchor.scaleX, 2);
  EXPECT_TRUE(tjs[1]->TMCTMCacheInitialized);
  EXPECT_TRUE(tjs[1]->TMCTMCache == anchor) << "the second line takes the anchor's";
  EXPECT_TRUE(tjs[2]->TMCTMCache == own) << "a valid record stays";
  EXPECT_EQ(own.translateY, 400 - 2 * 28);
  // The content's end holds no line to start.
  EXPECT_EQ(CodeOf([&]() { third->GetLineFirstOpIt(o.content->GetOperators().end()); }), "MUZ::ERR_PDF_STRUCTURE");
}

// A character is at least one code byte; its text may be empty and its box
// is kept as given, smallest corner first.
// Both kinds of text object stand on a text-showing operator: any other
// anchor is refused with its type code (BT 60, Tf 74).
TEST(TextObject, AnchorsOtherThanTextShowingOperatorsAreRefused) {
  Opened o = Open("BT /F1 12 Tf (a) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  for (const size_t n : {size_t(0), size_t(1)}) {
    const DAL::TextObject::OpIt at = Nth(*o.content, n);
    const std::string code = n == 0 ? "60" : "74";
    SCOPED_TRACE(code);
    EXPECT_EQ(CodeOf([&]() { DAL::TextToken(o.core, o.content, at); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(DataOf([&]() { DAL::TextToken(o.core, o.content, at); }, 1), code);
    EXPECT_EQ(CodeOf([&]() { DAL::TextBlock(o.core, o.content, at); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(DataOf([&]() { DAL::TextBlock(o.core, o.content, at); }, 1), code);
  }
  EXPECT_EQ(CodeOf([&]() { DAL::TextBlock(o.core, o.content, Nth(*o.content, 2)); }), "");
}

TEST(TextObject, CharacterRecordsRefuseEmptyCodes) {
  EXPECT_EQ(CodeOf([]() { DAL::TextObject::OldChar(L"A", "", RectAltOC(0, 0, 1, 1)); }), "MUZ::ERR_WRONG_PARAM");
  const DAL::TextObject::OldChar c(L"", "\x01\x02", RectAltOC(5, 4, 1, 2));
  EXPECT_TRUE(c.text.empty());
  EXPECT_EQ(c.codes, "\x01\x02");
  EXPECT_EQ(c.rect.x1, 1);
  EXPECT_EQ(c.rect.y1, 2);
  EXPECT_EQ(c.rect.x2, 5);
  EXPECT_EQ(c.rect.y2, 4);
}

TEST(TextObject, LineBoundsAndRelativeOperators) {
  // 0 BT, 1 Tf, 2 Tm, 3 TJ, 4 Tc, 5 TJ, 6 Td, 7 TJ, 8 T*, 9 TJ, 10 ET
  Opened o = Open("BT /F1 10 Tf 1 0 0 1 100 200 Tm (a) Tj 1 Tc (b) Tj 0 -14 Td (c) Tj T* (d) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr token = TokenOnTJ(o, 1);
  ASSERT_TRUE(token);
  const DAL::Content& content = *o.content;
  EXPECT_EQ(IndexOf(content, token->GetLineFirstOpIt(Nth(content, 5))), 3u);
  EXPECT_EQ(IndexOf(content, token->GetLineFirstOpIt(Nth(content, 3))), 3u);
  EXPECT_EQ(IndexOf(content, token->GetLineLastOpIt(Nth(content, 3))), 5u);
  EXPECT_EQ(IndexOf(content, token->GetLineLastOpIt(Nth(content, 9))), 9u);
  EXPECT_EQ(IndexOf(content, token->GetLineFirstOpIt(Nth(content, 7))), 7u);
  EXPECT_EQ(IndexOf(content, token->GetTmOpRel(Nth(content, 9))), 2u);
  EXPECT_EQ(IndexOf(content, token->GetTlmOpRel(Nth(content, 9))), 8u);
  EXPECT_EQ(IndexOf(content, token->GetTlmOpRel(Nth(content, 7))), 6u);
  EXPECT_EQ(IndexOf(content, token->GetTmOpRel(Nth(content, 0))), 0u);
  // At the Tm itself the walk has nothing to add: its own matrix.
  EXPECT_EQ(token->CalcTlmRel(Nth(content, 2)).f, 200);
  EXPECT_EQ(token->CalcTmRel(Nth(content, 2)).e, 100);
  Opened bare = Open("(x) Tj BT /F1 10 Tf (y) Tj ET");
  DAL::Core::AutoLock bareLock(bare.core);
  const DAL::TextToken::Ptr outside = TokenOnTJ(bare, 0);
  ASSERT_TRUE(outside);
  EXPECT_EQ(CodeOf([&]() { outside->GetTmOpRel(outside->GetTokenFirstOpIt()); }), "MUZ::ERR_PDF_STRUCTURE");
  EXPECT_EQ(CodeOf([&]() { outside->GetLineFirstOpIt(outside->GetTokenFirstOpIt()); }), "MUZ::ERR_PDF_STRUCTURE");
}

struct MatrixCase {
  const char* name;
  const char* content;
  size_t tj;
  double tlmE, tlmF; // CalcTlmRel at the token's TJ
  double tmE, tmF;   // CalcTmRel
  double offset;     // CalcFirstOpOffset along the line
};

TEST(TextObject, LineAndTextMatricesWalkFromTheNearestTm) {
  // Helvetica's space is 0.278 wide, its "a" 0.556.
  const MatrixCase cases[] = {
      {"a Td discards the advance before it", "BT /F1 10 Tf 1 0 0 1 100 700 Tm (a) Tj 0 -14 Td (b) Tj ET", 1, 100, 686,
       100, 686, 0},
      {"T* moves by the leading", "BT /F1 10 Tf 14 TL 1 0 0 1 100 700 Tm (a) Tj T* (b) Tj ET", 1, 100, 686, 100, 686,
       0},
      {"a TL after the Tm counts", "BT /F1 10 Tf 2 TL 1 0 0 1 100 700 Tm 14 TL (a) Tj T* (b) Tj ET", 1, 100, 686, 100,
       686, 0},
      {"two TJs on a line: the first one's advance", "BT /F1 10 Tf 1 Tc 2 Tw 1 0 0 1 100 700 Tm ( ) Tj (b) Tj ET", 1,
       100, 700, 100 + 2.78 + 1 + 2, 700, 2.78 + 1 + 2},
      {"an adjustment of -500 moves by half the size", "BT /F1 10 Tf 1 0 0 1 100 700 Tm [(a) -500] TJ (b) Tj ET", 1,
       100, 700, 100 + 5.56 + 5, 700, 5.56 + 5},
      {"horizontal scaling applies to the advance", "BT /F1 10 Tf 50 Tz (a) Tj (b) Tj ET", 1, 0, 0, 2.78, 0, 2.78},
      {"a Tf the resources do not list changes nothing", "BT /F1 10 Tf (a) Tj /F9 20 Tf (b) Tj (c) Tj ET", 2, 0, 0,
       11.12, 0, 11.12},
  };
  for (const MatrixCase& c : cases) {
    SCOPED_TRACE(c.name);
    Opened o = Open(c.content);
    DAL::Core::AutoLock lock(o.core);
    const DAL::TextToken::Ptr token = TokenOnTJ(o, c.tj);
    ASSERT_TRUE(token);
    const MatrixUTS2C tlm = token->CalcTlmRel(token->GetTokenFirstOpIt());
    EXPECT_NEAR(tlm.e, c.tlmE, 1e-9);
    EXPECT_NEAR(tlm.f, c.tlmF, 1e-9);
    const MatrixUTS2C tm = token->CalcTmRel(token->GetTokenFirstOpIt());
    EXPECT_NEAR(tm.e, c.tmE, 1e-9);
    EXPECT_NEAR(tm.f, c.tmF, 1e-9);
    EXPECT_NEAR(token->CalcFirstOpOffset().dx, c.offset, 1e-9);
    EXPECT_EQ(token->CalcFirstOpOffset().dy, 0);
  }
}

TEST(TextObject, PlacementRecordIsFilledAndWrittenBackAsATm) {
  Opened o = Open("q 0 1 -1 0 200 300 cm BT /F1 10 Tf (a) Tj ET Q");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr token = TokenOnTJ(o, 0);
  ASSERT_TRUE(token);
  const auto& tj = *static_cast<const C::Operator_TJ*>(*token->GetTokenFirstOpIt());
  EXPECT_FALSE(tj.TMCTMCacheInitialized);
  token->InitTMCTMCache();
  EXPECT_TRUE(tj.TMCTMCacheInitialized);
  const DecomposedMatrixUTS2US& record = static_cast<const DAL::TextToken&>(*token).GetTMCTMCacheRef();
  EXPECT_EQ(record.rotation, 270);
  EXPECT_EQ(record.scaleX, 1);
  EXPECT_EQ(record.scaleY, 1);
  EXPECT_EQ(record.translateX, 200);
  EXPECT_EQ(record.translateY, 300);
  // A change of the record reaches the content through the write-back.
  token->GetTMCTMCacheRef().translateX += 10;
  token->PropagateTMCTMCacheChangesToOps();
  const MatrixOC2US f = token->GetTransMtxF();
  EXPECT_NEAR(f.e, 210, 1e-9);
  EXPECT_NEAR(f.f, 300, 1e-9);
  const auto before = std::prev(token->GetTokenFirstOpIt());
  ASSERT_EQ((*before)->GetType(), C::OP_Tm);
  // The CTM turns content (0, -10) into user (210, 300).
  const auto* written = static_cast<const C::Operator_Tm*>(*before);
  EXPECT_NEAR(written->matrix[4], 0, 1e-9);
  EXPECT_NEAR(written->matrix[5], -10, 1e-9);
}

// The text after a token keeps its place: the rest of the line is pinned
// where it starts now (a Tm, or a Td for a token whose text goes), and the
// next line's Td is corrected by the same step. Under a text matrix scaled
// by 10 ("1 Tf") the Td steps are in the line's own units, a tenth of the
// page distance.
TEST(TextObject, PinningKeepsTheRestOfTheLineInPlace) {
  struct Case {
    const char* content;
    double unit;   // page distance of one text space unit
    double nextTy; // the next line's Td operand
  };
  const Case cases[] = {
      {"BT /F1 10 Tf 1 0 0 1 50 100 Tm (a) Tj (b) Tj 0 -12 Td (c) Tj ET", 1, -12},
      {"BT /F1 1 Tf 10 0 0 10 50 100 Tm (a) Tj (b) Tj 0 -1.2 Td (c) Tj ET", 10, -1.2},
      {"BT /F1 1 Tf 14 TL 10 0 0 10 50 100 Tm (a) Tj (b) Tj T* (c) Tj ET", 10, 0},
  };
  for (const Case& k : cases) {
    for (const bool absolute : {true, false}) {
      SCOPED_TRACE(std::string(k.content) + (absolute ? " absolute" : " relative"));
      Opened o = Open(k.content);
      DAL::Core::AutoLock lock(o.core);
      const DAL::TextToken::Ptr a = TokenOnTJ(o, 0), b = TokenOnTJ(o, 1), c = TokenOnTJ(o, 2);
      ASSERT_TRUE(a && b && c);
      double bx0, by0, bx1, by1, cx0, cy0, cx1, cy1;
      ASSERT_TRUE(b->GetBoundingRect(bx0, by0, bx1, by1));
      ASSERT_TRUE(c->GetBoundingRect(cx0, cy0, cx1, cy1));
      // The relative form serves a token whose text goes: deleting it.
      if (absolute)
        a->ExcludeOpFromLinePar(true);
      else
        a->Delete();
      const auto after = std::next(a->GetTokenFirstOpIt());
      // "a" is 0.556 wide: the rest of the line starts 5.56 page units on.
      if (absolute) {
        ASSERT_EQ((*after)->GetType(), C::OP_Tm);
        const auto* tm = static_cast<const C::Operator_Tm*>(*after);
        EXPECT_NEAR(tm->matrix[0], k.unit, 1e-9);
        EXPECT_NEAR(tm->matrix[4], 55.56, 1e-9);
        EXPECT_NEAR(tm->matrix[5], 100, 1e-9);
      } else {
        ASSERT_EQ((*after)->GetType(), C::OP_Td);
        const auto* td = static_cast<const C::Operator_Td*>(*after);
        EXPECT_NEAR(td->tx, 5.56 / k.unit, 1e-9);
        EXPECT_NEAR(td->ty, 0, 1e-9);
      }
      auto next = std::next(after, 2);
      ASSERT_EQ((*next)->GetType(), C::OP_Td);
      const auto* td = static_cast<const C::Operator_Td*>(*next);
      EXPECT_NEAR(td->tx, -5.56 / k.unit, 1e-9);
      EXPECT_NEAR(td->ty, k.nextTy, 1e-9);
      double x0, y0, x1, y1;
      ASSERT_TRUE(b->GetBoundingRect(x0, y0, x1, y1));
      EXPECT_NEAR(x0, bx0, 1e-9);
      EXPECT_NEAR(x1, bx1, 1e-9);
      EXPECT_NEAR(y0, by0, 1e-9);
      ASSERT_TRUE(c->GetBoundingRect(x0, y0, x1, y1));
      EXPECT_NEAR(x0, cx0, 1e-9);
      EXPECT_NEAR(y0, cy0, 1e-9);
    }
  }
}

TEST(TextObject, FontAndSizeAsOneChange) {
  Opened o = Open("BT /F1 10 Tf (a) Tj (b) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr token = TokenOnTJ(o, 0);
  ASSERT_TRUE(token);
  EXPECT_EQ(CodeOf([&]() { token->SetTffs(DAL::TextObject::Tffs()); }), "MUZ::ERR_WRONG_PARAM");
  DAL::TextObject::Tffs tffs;
  tffs.size = 14;
  token->SetTffs(tffs);
  EXPECT_EQ(token->GetFontSize(), 14);
  EXPECT_EQ(TokenOnTJ(o, 1)->GetFontSize(), 10);
  tffs.font = TokenOnTJ(o, 1)->GetTffs().font;
  tffs.size = 0;
  token->SetTffs(tffs); // the same font, the size kept: nothing moves
  EXPECT_EQ(token->GetFontSize(), 14);
}

// A font is given as a font of the document, to a token and a block alike:
// one refused changes nothing, a standard font the document does not hold
// yet is added first, and the size in effect stays.
TEST(TextObject, FontsAreDocumentFontsAndKeepTheSize) {
  Opened foreignDocument = Open("BT /F1 10 Tf 10 100 Td (ab) Tj ET");
  struct Case {
    const char* name;
    std::function<DAL::Font::ConstPtr(const DAL::Core::Ptr&)> font;
    std::string error; // empty: the font is set
  };
  const Case cases[] = {
      {"empty", [](const DAL::Core::Ptr&) { return DAL::Font::ConstPtr(); }, "MUZ::ERR_WRONG_PARAM"},
      {"another document's",
       [&](const DAL::Core::Ptr&) {
         return std::make_shared<DAL::Font>(foreignDocument.core, DAL::StandardFontCourier);
       },
       "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION"},
      {"standard, not held yet",
       [](const DAL::Core::Ptr& core) { return std::make_shared<DAL::Font>(core, DAL::StandardFontCourier); }, ""},
      {"held by the document",
       [](const DAL::Core::Ptr& core) {
         return std::make_shared<DAL::Font>(core, core->AddStdFontResADP(DAL::StandardFontTimesRoman));
       },
       ""},
  };
  for (const bool block : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(block ? "block, " : "token, ") + c.name);
      Opened o = Open("BT /F1 10 Tf 10 100 Td (ab) Tj ET");
      DAL::Core::AutoLock lock(o.core);
      std::vector<DAL::TextBlock::Ptr> blocks;
      DAL::TextToken::Ptr token;
      if (block) {
        blocks = DAL::TextBlock::List(o.core, o.content);
        ASSERT_EQ(blocks.size(), 1u);
      } else {
        token = TokenOnTJ(o, 0);
        ASSERT_TRUE(token);
      }
      DAL::TextObject& object = block ? static_cast<DAL::TextObject&>(*blocks[0]) : *token;
      const size_t before = o.content->GetOperators().size();
      const ADP::Dictionary_FontPtr helvetica = object.GetTffs().font;
      const DAL::Font::ConstPtr font = c.font(o.core);
      EXPECT_EQ(CodeOf([&] { object.SetFont(font); }), c.error);
      EXPECT_EQ(object.GetFontSize(), 10);
      if (!c.error.empty()) {
        EXPECT_EQ(o.content->GetOperators().size(), before);
        EXPECT_EQ(&*object.GetTffs().font, &*helvetica);
        continue;
      }
      const ADP::Dictionary_FontPtr set = object.GetTffs().font;
      ASSERT_TRUE(set);
      const ADP::Dictionary_FontPtr expected =
          font->GetFontADP() ? font->GetFontADP() : o.core->AddStdFontResADP(DAL::StandardFontCourier);
      EXPECT_EQ(&*set, &*expected);
      EXPECT_TRUE(*object.GetFont() == *std::make_shared<DAL::Font>(o.core, expected));
      EXPECT_EQ(CodeOf([&] { object.SetFontSize(0); }), "MUZ::ERR_WRONG_PARAM");
      object.SetFontSize(-12);
      EXPECT_EQ(object.GetFontSize(), -12);
      EXPECT_EQ(&*object.GetTffs().font, &*expected);
    }
}

// A gs whose ExtGState has a Font entry sets font and size as a Tf does; a
// gs without one sets neither. A new size for text in such a font writes a
// Tf naming the font (added to the resources) and gives the old pair back
// after the token.
TEST(TextObject, FontSetByAGraphicsStateCountsAndIsChangedForTheTokenAlone) {
  Opened o = Open("BT /F1 12 Tf /GF gs /GN gs 10 100 Td (ab) Tj (c) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr t = TokenOnTJ(o, 0), next = TokenOnTJ(o, 1);
  ASSERT_TRUE(t && next);
  EXPECT_EQ(IndexOf(*o.content, t->GetTffsOpIt(t->GetTokenFirstOpIt())), 2u);
  const DAL::TextObject::Tffs tffs = t->GetTffs(t->GetTokenFirstOpIt());
  ASSERT_TRUE(tffs.font);
  EXPECT_EQ(tffs.size, 9);
  EXPECT_EQ(t->GetFontSize(), 9);
  const ADP::Dictionary_FontPtr courier = tffs.font;
  // Courier's 0.6 em at 9.
  DAL::TextToken::OldChars chars;
  t->GetChars(chars);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_NEAR(chars[0].rect.x2 - chars[0].rect.x1, 5.4, 1e-9);
  EXPECT_NEAR(chars[1].rect.x1, 5.4, 1e-9);
  double x0, y0, x1, y1;
  ASSERT_TRUE(next->GetBoundingRect(x0, y0, x1, y1));
  t->SetFontSize(18);
  EXPECT_EQ(t->GetFontSize(), 18);
  EXPECT_EQ(&*t->GetTffs(t->GetTokenFirstOpIt()).font, &*courier);
  EXPECT_EQ(next->GetFontSize(), 9);
  EXPECT_EQ(&*next->GetTffs(next->GetTokenFirstOpIt()).font, &*courier);
  const auto written = std::prev(t->GetTokenFirstOpIt());
  ASSERT_EQ((*written)->GetType(), C::OP_Tf);
  const std::string name = static_cast<const C::Operator_Tf*>(*written)->fontName;
  const auto resources = o.core->GetPages()[0]->Resources;
  ASSERT_EQ(resources->Font.items.count(name), 1u);
  EXPECT_EQ(&*resources->Font.items.at(name), &*courier);
  double a0, b0, a1, b1;
  ASSERT_TRUE(next->GetBoundingRect(a0, b0, a1, b1));
  EXPECT_NEAR(a0, x0, 1e-9);
  EXPECT_NEAR(b0, y0, 1e-9);
  EXPECT_NEAR(a1, x1, 1e-9);
}

// A font change shows every TJ of a block in the new font: each one's codes
// are made anew from its text, so the whole block reads as before, in the
// tokens and in the saved file. F3 swaps the codes of a and b, so the text
// "ab" is written (ba) in it.
TEST(TextObject, AFontChangeRecodesEveryTJOfTheBlock) {
  auto page = [](const std::string& content) {
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources "
             "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >> "
             "/F3 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding << /Type /Encoding "
             "/BaseEncoding /WinAnsiEncoding /Differences [97 /b /a] >> >> >> >> >>");
    b.Add(4, PdfBuilder::Stream("", content));
    return b.Build();
  };
  struct Case {
    const char* name;
    const char* content;
    const char* to;    // the new font's resource name
    double size;       // the new size, 0 to keep it
    bool asBlock;      // set through the block, else through a token from the first TJ to the last
    std::vector<std::wstring> texts;     // of each TJ, before and after
    std::vector<std::string> codes;     // of each TJ's strings after, joined
  };
  const Case cases[] = {
      {"two lines by a Td", "BT /F1 12 Tf 10 100 Td (abc) Tj 0 -14 Td (bad) Tj ET", "F3", 0, true,
       {L"abc", L"bad"}, {"bac", "abd"}},
      {"two TJs on one line", "BT /F1 12 Tf 10 100 Td (ab) Tj ( cab) Tj ET", "F3", 0, true, {L"ab", L" cab"},
       {"ba", " cba"}},
      {"arrays with adjustments over a T*", "BT /F1 12 Tf 14 TL 10 100 Td [(ab) -200 (c)] TJ T* [(c) 100 (ab)] TJ ET",
       "F3", 0, true, {L"abc", L"cab"}, {"bac", "cba"}},
      {"a later TJ that keeps its codes", "BT /F1 12 Tf 10 100 Td (ab) Tj 0 -14 Td (cd) Tj ET", "F3", 0, true,
       {L"ab", L"cd"}, {"ba", "cd"}},
      {"three TJs through a token", "BT /F1 12 Tf 10 100 Td (a) Tj 0 -14 Td (b) Tj 0 -14 Td (ab) Tj ET", "F3", 0,
       false, {L"a", L"b", L"ab"}, {"b", "a", "ba"}},
      {"font and size at once", "BT /F1 12 Tf 10 100 Td (ab) Tj 0 -14 Td (ba) Tj ET", "F3", 24, true,
       {L"ab", L"ba"}, {"ba", "ab"}},
      {"back to the plain font", "BT /F3 12 Tf 10 100 Td (ba) Tj 0 -14 Td (ab) Tj ET", "F1", 0, true,
       {L"ab", L"ba"}, {"ab", "ba"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(page(c.content), path);
    const DAL::Core::Ptr core = document->GetCore();
    DAL::Core::AutoLock lock(core);
    const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
    std::vector<DAL::TextObject::OpIt> tjs;
    for (auto it = content->GetOperators().begin(); it != content->GetOperators().end(); ++it)
      if ((*it)->GetType() == C::OP_TJ)
        tjs.push_back(it);
    ASSERT_EQ(tjs.size(), c.texts.size());
    for (size_t i = 0; i < tjs.size(); ++i)
      EXPECT_EQ(DAL::TextToken(core, content, tjs[i]).GetText(), c.texts[i]) << i;
    DAL::TextObject::Tffs tffs;
    tffs.font = core->GetPages()[0]->Resources->Font.items.at(c.to);
    tffs.size = c.size;
    if (c.asBlock) {
      const std::vector<DAL::TextBlock::Ptr> blocks = DAL::TextBlock::List(core, content);
      ASSERT_EQ(blocks.size(), 1u);
      ASSERT_TRUE(blocks[0]->GetTokenLastOpIt() == tjs.back());
      blocks[0]->SetTffs(tffs);
    } else {
      DAL::TextToken(core, content, tjs.front(), tjs.back()).SetTffs(tffs);
    }
    for (size_t i = 0; i < tjs.size(); ++i) {
      SCOPED_TRACE(i);
      DAL::TextToken token(core, content, tjs[i]);
      EXPECT_EQ(&*token.GetTffs().font, &*tffs.font);
      EXPECT_EQ(token.GetText(), c.texts[i]);
      std::string codes;
      for (const auto& item : static_cast<const C::Operator_TJ*>(*tjs[i])->items)
        if (!item.isAdjustment)
          codes += item.str;
      EXPECT_EQ(codes, c.codes[i]);
    }
    // The saved file holds the new codes and reads as the same text.
    std::string saved;
    document->SaveTo(std::make_shared<IO::StringBuffer>(saved), nullptr);
    const std::string again = WorkDir("recoded") + "/out.pdf";
    WriteFile(again, saved);
    const DAL::Document::Ptr reopened = OpenDocumentFile(again);
    const DAL::Core::Ptr core2 = reopened->GetCore();
    DAL::Core::AutoLock lock2(core2);
    const DAL::Content::Ptr content2 = core2->GetContent(core2->GetPages()[0]);
    const std::vector<DAL::TextToken::Ptr> read = DAL::TextToken::List(core2, content2);
    ASSERT_EQ(read.size(), c.texts.size());
    for (size_t i = 0; i < read.size(); ++i) {
      EXPECT_EQ(read[i]->GetText(), c.texts[i]) << i;
      std::string codes;
      for (const auto& item : static_cast<const C::Operator_TJ*>(*read[i]->GetTokenFirstOpIt())->items)
        if (!item.isAdjustment)
          codes += item.str;
      EXPECT_EQ(codes, c.codes[i]) << i;
    }
  }
}

// A TJ adjustment counts in thousandths of the size: a new size moves the
// text after it by the new size's share already, so the adjustment itself
// stays (scaling it too would double the gap twice over).
TEST(TextObject, ANewSizeKeepsTheAdjustmentsInUnitsOfTheSize) {
  Opened o = Open("BT /F1 10 Tf 10 100 Td [(A) -500 (B)] TJ ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr t = TokenOnTJ(o, 0);
  ASSERT_TRUE(t);
  for (const double size : {20.0, 5.0}) {
    SCOPED_TRACE(size);
    t->SetFontSize(size);
    DAL::TextToken::OldChars chars;
    t->GetChars(chars);
    ASSERT_EQ(chars.size(), 2u);
    EXPECT_NEAR(chars[1].rect.x1 - chars[0].rect.x2, 0.5 * size, 1e-9);
  }
}

// A negative size is a size of PDF (the glyphs turned about the origin): it
// is written as asked, and only a line step inside the token, which cannot be
// scaled by a negative ratio, refuses it, after the new Tf is in place. A
// size of 0 or one that is not a number is refused with nothing changed.
TEST(TextObject, NegativeSizesAreWrittenAndLineStepsRefuseThem) {
  {
    Opened o = Open("BT /F1 10 Tf 10 100 Td [(AB)] TJ ET");
    DAL::Core::AutoLock lock(o.core);
    const DAL::TextToken::Ptr t = TokenOnTJ(o, 0);
    ASSERT_TRUE(t);
    for (const double bad : {0.0, std::nan(""), HUGE_VAL})
      EXPECT_EQ(CodeOf([&] { t->SetFontSize(bad); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(o.content->GetOperators().size(), 5u);
    t->SetFontSize(-12);
    EXPECT_EQ(t->GetFontSize(), -12);
    const auto written = t->GetTffsOpIt(t->GetTokenFirstOpIt());
    ASSERT_EQ((*written)->GetType(), C::OP_Tf);
    EXPECT_EQ(static_cast<const C::Operator_Tf*>(*written)->fontSize, -12);
    DAL::TextToken::OldChars chars;
    EXPECT_EQ(CodeOf([&] { t->GetChars(chars); }), "");
    t->SetFontSize(12);
    EXPECT_EQ(t->GetFontSize(), 12);
  }
  Opened o = Open("BT /F1 10 Tf 10 100 Td [(A)] TJ 0 -12 Td [(B)] TJ ET");
  DAL::Core::AutoLock lock(o.core);
  auto& ops = o.content->GetOperators();
  DAL::TextObject::OpIt first = ops.end(), second = ops.end();
  for (auto it = ops.begin(); it != ops.end(); ++it)
    if ((*it)->GetType() == C::OP_TJ)
      (first == ops.end() ? first : second) = it;
  ASSERT_TRUE(second != ops.end());
  DAL::TextToken both(o.core, o.content, first, second);
  EXPECT_EQ(CodeOf([&] { both.SetFontSize(-10); }), KOB::GetErrorName(KOB::wrongParam));
  const auto written = both.GetTffsOpIt(both.GetTokenFirstOpIt());
  ASSERT_EQ((*written)->GetType(), C::OP_Tf);
  EXPECT_EQ(static_cast<const C::Operator_Tf*>(*written)->fontSize, -10);
}

// The rendering mode seen as stroke, fill and clip, and each view changed
// with the other two kept, for all eight modes.
TEST(TextObject, RenderingModeViewsAndTheirSetters) {
  typedef DAL::FillMode F;
  struct Row {
    bool stroke;
    F fill, clip;
    int32_t strokeOn, strokeOff, fillOn, fillOff, clipOn, clipOff;
  };
  const F N = F::None, W = F::NonZeroWinding;
  const Row rows[8] = {
      {false, W, N, 2, 0, 0, 3, 4, 0}, {true, N, N, 1, 3, 2, 1, 5, 1},  {true, W, N, 2, 0, 2, 1, 6, 2},
      {false, N, N, 1, 3, 0, 3, 7, 3}, {false, W, W, 6, 4, 4, 7, 4, 0}, {true, N, W, 5, 7, 6, 5, 5, 1},
      {true, W, W, 6, 4, 6, 5, 6, 2},  {false, N, W, 5, 7, 4, 7, 7, 3},
  };
  for (int32_t mode = 0; mode < 8; ++mode) {
    SCOPED_TRACE(mode);
    const Row& row = rows[mode];
    const std::string content = "BT /F1 10 Tf " + std::to_string(mode) + " Tr (a) Tj ET";
    {
      Opened o = Open(content);
      DAL::Core::AutoLock lock(o.core);
      const DAL::TextToken::Ptr t = TokenOnTJ(o, 0);
      EXPECT_EQ(t->GetStrokeMode(), row.stroke);
      EXPECT_EQ(t->GetFillMode(), row.fill);
      EXPECT_EQ(t->GetClipMode(), row.clip);
    }
    const std::pair<std::function<void(DAL::TextObject&)>, int32_t> changes[] = {
        {[](DAL::TextObject& t) { t.SetStrokeMode(true); }, row.strokeOn},
        {[](DAL::TextObject& t) { t.SetStrokeMode(false); }, row.strokeOff},
        {[&](DAL::TextObject& t) { t.SetFillMode(W); }, row.fillOn},
        {[&](DAL::TextObject& t) { t.SetFillMode(N); }, row.fillOff},
        {[&](DAL::TextObject& t) { t.SetClipMode(W); }, row.clipOn},
        {[&](DAL::TextObject& t) { t.SetClipMode(N); }, row.clipOff},
    };
    for (const auto& change : changes) {
      Opened o = Open(content);
      DAL::Core::AutoLock lock(o.core);
      const DAL::TextToken::Ptr t = TokenOnTJ(o, 0);
      change.first(*t);
      EXPECT_EQ(t->GetTmode(), change.second);
    }
  }
  Opened o = Open("BT /F1 10 Tf (a) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr t = TokenOnTJ(o, 0);
  EXPECT_EQ(CodeOf([&]() { t->SetFillMode(F::EvenOdd); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&]() { t->SetClipMode(F::EvenOdd); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&]() { t->SetFillMode(static_cast<F>(3)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(t->GetTmode(), 0);
}

} // namespace TextObjectTestDetail
} // namespace MUZ
} // namespace Brevanteclor

namespace Brevanteclor {
namespace MUZ {
namespace TextObjectTestDetail {

std::vector<int> TypesOf(const DAL::Content& content) {
  std::vector<int> types;
  for (const C::Operator* op : const_cast<DAL::Content&>(content).GetOperators())
    types.push_back(op ? static_cast<int>(op->GetType()) : 0);
  return types;
}

// Deleting takes out the range's TJ, Td and T*, leaves Tc, Tw, TL and
// placeholders, and shields what follows: a Td after a one-operator token,
// a Tm after a longer one; the text after stays where it was.
TEST(TextObject, DeleteTakesOutTheTextAndKeepsWhatFollowsInPlace) {
  {
    Opened o = Open("BT /F1 10 Tf 20 100 Td (Ab) Tj (Cd) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    const DAL::TextToken::Ptr first = TokenOnTJ(o, 0), second = TokenOnTJ(o, 1);
    ASSERT_TRUE(first && second);
    const MatrixUTS2C before = second->CalcTmRel(second->GetTokenFirstOpIt());
    first->Delete();
    EXPECT_EQ(TypesOf(*o.content), (std::vector<int>{C::OP_BT, C::OP_Tf, C::OP_Td, C::OP_Null, C::OP_Td, C::OP_TJ,
                                                      C::OP_ET}));
    // The advance of "Ab" in Helvetica at 10: 6.67 + 5.56.
    const auto* td = static_cast<const C::Operator_Td*>(*Nth(*o.content, 4));
    EXPECT_NEAR(td->tx, 12.23, 1e-9);
    EXPECT_EQ(td->ty, 0);
    const DAL::TextToken moved(o.core, o.content, Nth(*o.content, 5));
    const MatrixUTS2C after = moved.CalcTmRel(moved.GetTokenFirstOpIt());
    EXPECT_NEAR(after.e, before.e, 1e-9);
    EXPECT_NEAR(after.f, before.f, 1e-9);
    EXPECT_EQ(CodeOf([&]() { first->GetTransMtxF(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    EXPECT_EQ(CodeOf([&]() { first->Translate(OffsetUS(1, 1)); }), "MUZ::ERR_OBJECT_NOT_FOUND");
    EXPECT_EQ(CodeOf([&]() { first->Delete(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  }
  {
    Opened o = Open("BT /F1 10 Tf 20 100 Td (Ab) Tj 2 Tc 0 -12 Td (Cd) Tj 12 TL T* (Ef) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    const DAL::TextToken::Ptr first = TokenOnTJ(o, 0), second = TokenOnTJ(o, 1), third = TokenOnTJ(o, 2);
    ASSERT_TRUE(first && second && third);
    const MatrixUTS2C before = third->CalcTmRel(third->GetTokenFirstOpIt());
    DAL::TextToken both(o.core, o.content, first->GetTokenFirstOpIt(), second->GetTokenFirstOpIt());
    both.Delete();
    EXPECT_EQ(TypesOf(*o.content),
              (std::vector<int>{C::OP_BT, C::OP_Tf, C::OP_Td, C::OP_Null, C::OP_Tc, C::OP_Null, C::OP_Null, C::OP_Tm,
                                C::OP_TL, C::OP_T_star, C::OP_TJ, C::OP_ET}));
    const DAL::TextToken later(o.core, o.content, Nth(*o.content, 10));
    const MatrixUTS2C after = later.CalcTmRel(later.GetTokenFirstOpIt());
    EXPECT_NEAR(after.e, before.e, 1e-9);
    EXPECT_NEAR(after.f, before.f, 1e-9);
  }
  {
    // A line matrix that cannot be inverted: the Td takes the step as it is.
    Opened o = Open("BT /F1 10 Tf 1 0 0 0 20 100 Tm (Ab) Tj (Cd) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    const DAL::TextToken::Ptr first = TokenOnTJ(o, 0);
    ASSERT_TRUE(first);
    first->Delete();
    ASSERT_EQ(static_cast<int>((*Nth(*o.content, 4))->GetType()), C::OP_Td);
    const auto* td = static_cast<const C::Operator_Td*>(*Nth(*o.content, 4));
    EXPECT_NEAR(td->tx, 12.23, 1e-9);
    EXPECT_EQ(td->ty, 0);
  }
  for (int pass = 0; pass < 2; ++pass) {
    // Another operator inside the range: refused with its type code, the
    // operators before it already gone.
    Opened o = Open("BT /F1 10 Tf (One) Tj /F1 12 Tf (Two) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    const DAL::TextToken::Ptr first = TokenOnTJ(o, 0), second = TokenOnTJ(o, 1);
    ASSERT_TRUE(first && second);
    DAL::TextToken both(o.core, o.content, first->GetTokenFirstOpIt(), second->GetTokenFirstOpIt());
    if (pass == 0)
      EXPECT_EQ(CodeOf([&]() { both.Delete(); }), "MUZ::ERR_INCONSISTENCY");
    else
      EXPECT_EQ(DataOf([&]() { both.Delete(); }, 1), std::to_string(static_cast<int>(C::OP_Tf)));
    EXPECT_EQ(static_cast<int>((*Nth(*o.content, 2))->GetType()), C::OP_Null);
  }
}

// Under a CTM that cannot be inverted no Tm places the token; the shield of
// the text after it is written first and stays.
TEST(TextObject, ASingularCtmStopsThePlacementAfterTheShield) {
  Opened o = Open("q 0 0 0 0 0 0 cm BT /F1 10 Tf 20 100 Td (Ab) Tj (Cd) Tj ET Q");
  DAL::Core::AutoLock lock(o.core);
  const DAL::TextToken::Ptr first = TokenOnTJ(o, 0);
  ASSERT_TRUE(first);
  const size_t count = o.content->GetOperators().size();
  EXPECT_EQ(CodeOf([&]() { first->Translate(OffsetUS(5, 0)); }), "KOB::operationNotAvailable");
  const std::vector<int> types = TypesOf(*o.content);
  ASSERT_EQ(types.size(), count + 1);
  EXPECT_EQ(types[6], C::OP_Tm); // after the token, before (Cd)
  // Text with no BT or Tm before it has no line matrix to write.
  Opened p = Open("/F1 10 Tf (Ab) Tj ET");
  DAL::Core::AutoLock lock2(p.core);
  const DAL::TextToken::Ptr loose = TokenOnTJ(p, 0);
  ASSERT_TRUE(loose);
  EXPECT_EQ(CodeOf([&]() { loose->Translate(OffsetUS(5, 0)); }), "MUZ::ERR_PDF_STRUCTURE");
}

} // namespace TextObjectTestDetail
} // namespace MUZ
} // namespace Brevanteclor
