// Text tokens: the text state in effect at a TJ, character edits on its
// items, state setters that stay confined to the token, and text that keeps
// its place. Edited pages are saved and read back with pdftotext and
// pdftoppm.
#include "tests/pdf/dal/DocumentTestSupport.h"
#include "tests/pdf/dal/text/TextTestSupport.h"

#include "pdf/adp/Warnings.h"
#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Tr.h"
#include "pdf/adp/content/Operator_Tz.h"
#include "pdf/dal/text/TextBlock.h"
#include "pdf/dal/text/TextToken.h"
#include "pdf/io/StringBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace TextTokenTestDetail {

using namespace DocumentTestSupport;
namespace C = ADP::Content;

const char* const kFonts = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica "
                           "/Encoding /WinAnsiEncoding >> "
                           "/F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding >> "
                           "/F3 << /Type /Font /Subtype /Type1 /BaseFont /Symbol >> >> >>";

std::string Page(const std::string& content) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, std::string("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources ") + kFonts +
               " >>");
  b.Add(4, PdfBuilder::Stream("", content));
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

// A TJ's items as a PDF array's inside: strings in parentheses, adjustments
// as the TJ numbers.
std::string Items(const DAL::TextToken& token) {
  std::string out;
  for (const auto& item : static_cast<const C::Operator_TJ*>(*token.GetAnchor())->items) {
    if (!out.empty())
      out += ' ';
    if (item.isAdjustment) {
      char number[32];
      std::snprintf(number, sizeof number, "%g", -1000 * item.adjTS);
      out += number;
    } else {
      out += "(" + item.str + ")";
    }
  }
  return out;
}

// The content's operator keywords in order (placeholders left out).
std::string Keywords(const DAL::Content& content) {
  static const std::map<C::OperatorType, const char*> names = {
      {C::OP_BT, "BT"}, {C::OP_ET, "ET"}, {C::OP_Tc, "Tc"}, {C::OP_Tw, "Tw"}, {C::OP_Tz, "Tz"}, {C::OP_TL, "TL"},
      {C::OP_Tf, "Tf"}, {C::OP_Tr, "Tr"}, {C::OP_Ts, "Ts"}, {C::OP_Td, "Td"}, {C::OP_Tm, "Tm"}, {C::OP_T_star, "T*"},
      {C::OP_TJ, "TJ"}, {C::OP_q, "q"},   {C::OP_Q, "Q"},   {C::OP_rg, "rg"}, {C::OP_RG, "RG"}, {C::OP_G, "G"},
      {C::OP_g, "g"},   {C::OP_cs, "cs"}, {C::OP_sc, "sc"}, {C::OP_w, "w"},   {C::OP_re, "re"}, {C::OP_f, "f"},
      {C::OP_S, "S"},   {C::OP_Do, "Do"}};
  std::string out;
  for (const C::Operator* op : content.GetOperators()) {
    if (op->GetType() == C::OP_Null)
      continue;
    const auto found = names.find(op->GetType());
    out += std::string(out.empty() ? "" : " ") + (found == names.end() ? "?" : found->second);
  }
  return out;
}

// A character whose text lies beyond the basic plane (two UTF-16 units in
// the font's map) is one character of one wide unit, and the token's text
// gives back both units.
TEST(TextToken, TextBeyondTheBasicPlaneIsOneCharacter) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources "
           "<< /Font << /F1 5 0 R >> >> >>");
  b.Add(4, PdfBuilder::Stream("", "BT /F1 12 Tf 10 10 Td (AB) Tj ET"));
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /ToUnicode 6 0 R >>");
  b.Add(6, PdfBuilder::Stream("", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                  "1 begincodespacerange <00> <FF> endcodespacerange\n"
                                  "2 beginbfchar <41> <D83DDE00> <42> <0042> endbfchar\n"
                                  "endcmap CMapName currentdict /CMap defineresource pop end end\n"));
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::Ptr core = document->GetCore();
  DAL::Core::AutoLock lock(core);
  const auto tokens = DAL::TextToken::List(core, core->GetContent(core->GetPages()[0]));
  ASSERT_EQ(tokens.size(), 1u);
  DAL::TextObject::OldChars chars;
  tokens[0]->GetChars(chars);
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0].text, std::wstring(1, static_cast<wchar_t>(0x1F600)));
  EXPECT_EQ(chars[0].codes, "A");
  EXPECT_EQ(chars[1].text, L"B");
  EXPECT_EQ(tokens[0]->GetText(), std::wstring(1, static_cast<wchar_t>(0x1F600)) + L"B");
  // The block reading the same text agrees.
  const auto blocks = DAL::TextBlock::List(core, core->GetContent(core->GetPages()[0]));
  ASSERT_EQ(blocks.size(), 1u);
  DAL::TextBlock::OldLines lines;
  blocks[0]->GetLines(lines);
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].chars.size(), 2u);
  EXPECT_EQ(lines[0].chars[0].text, chars[0].text);
  EXPECT_EQ(blocks[0]->GetText(0), chars[0].text + L"B");
}

TEST(TextToken, TextStateInEffectSkipsNestedStretches) {
  Opened o = Open("BT /F1 12 Tf 2 Tc 3 Tw 80 Tz 14 TL 1 Tr 2 Ts 10 10 Td (a) Tj ET "
                  "q BT /F2 9 Tf 5 Tc (b) Tj ET Q BT (c) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.tokens.size(), 3u);
  const DAL::TextToken& a = *o.tokens[0];
  EXPECT_EQ(TextTestSupport::FontNameOf(*o.content, a), "F1");
  EXPECT_EQ(a.GetTffs().size, 12);
  EXPECT_EQ(a.GetTc(), 2);
  EXPECT_EQ(a.GetTw(), 3);
  EXPECT_DOUBLE_EQ(a.GetHorScaling(), 0.8);
  EXPECT_EQ(a.GetTl(), 14);
  EXPECT_EQ(a.GetTmode(), 1);
  EXPECT_EQ(a.GetTextRise(), 2);
  EXPECT_EQ(TextTestSupport::FontNameOf(*o.content, *o.tokens[1]), "F2");
  EXPECT_EQ(o.tokens[1]->GetTc(), 5);
  // After Q the state before q holds again.
  EXPECT_EQ(TextTestSupport::FontNameOf(*o.content, *o.tokens[2]), "F1");
  EXPECT_EQ(o.tokens[2]->GetTc(), 2);
  EXPECT_EQ(o.tokens[2]->GetText(), L"c");
}

TEST(TextToken, ListSkipsTextWithoutFontAndRejectsOtherAnchors) {
  Opened o = Open("BT (x) Tj ET BT /F1 10 Tf (y) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.tokens.size(), 1u);
  EXPECT_EQ(o.tokens[0]->GetText(), L"y");
  EXPECT_EQ(CodeOf([&]() { DAL::TextToken(o.core, o.content, o.content->GetOperators().begin()); }),
            "MUZ::ERR_WRONG_PARAM");
}

struct ItemCase {
  const char* name;
  const char* items; // of the one TJ
  std::function<void(DAL::TextToken&)> edit;
  const char* expected; // items after, or the error code
};

// A token made for new text on an empty TJ just inserted: at the end of the
// content it gets a text object of its own; inside a text object it gets its
// font and size there without changing the text after it. Refused
// arguments are checked in order.
TEST(TextToken, NewTextGetsItsFontSizeAndPlace) {
  const MatrixOC2US placement(2, 0, 0, 2, 30, 40);
  const struct {
    std::string content;
    bool atEnd;
    const char* keywords;
  } cases[] = {
      {"BT /F2 9 Tf 5 5 Td (A) Tj ET", true, "BT Tf Td TJ ET BT Tf Tm TJ ET"},
      {"BT /F2 9 Tf 5 5 Td (A) Tj ET", false, "BT Tf Td TJ Tm Tf TJ ET"},
      {"BT 5 5 Td ET", false, "BT Td Tf Tm TJ ET"},
  };
  for (const auto& c : cases) {
    Opened o = Open(c.content);
    const DAL::Font::Ptr font = o.document->AddStandardFont(DAL::StandardFontHelvetica);
    C::Operators& ops = o.content->GetOperators();
    const auto before = c.atEnd ? ops.end() : std::prev(ops.end());
    const auto tj = o.content->InsertOperator(before, new C::Operator_TJ());
    const MatrixOC2US firstBefore = o.tokens.empty() ? MatrixOC2US() : o.tokens[0]->GetTransMtxF();
    DAL::TextToken token(o.core, o.content, tj, font, 12, placement);
    EXPECT_EQ(Keywords(*o.content), c.keywords) << c.content << " " << c.atEnd;
    EXPECT_EQ(token.GetCharsNum(), 0u);
    ASSERT_TRUE(token.GetTffs().font);
    EXPECT_EQ(token.GetTffs().font->BaseFont, "Helvetica");
    EXPECT_EQ(token.GetFontSize(), 12);
    const MatrixOC2US placed = token.GetTransMtxF();
    for (const auto& [got, want] : {std::pair{placed.a, 2.0}, {placed.d, 2.0}, {placed.e, 30.0}, {placed.f, 40.0}})
      EXPECT_NEAR(got, want, 1e-9) << c.content;
    if (!o.tokens.empty()) {
      EXPECT_EQ(o.tokens[0]->GetTffs().font->BaseFont, "Times-Roman") << "the text before keeps its font";
      EXPECT_EQ(o.tokens[0]->GetTransMtxF().e, firstBefore.e);
    }
    token.SetText(L"Ab");
    EXPECT_EQ(token.GetCharsNum(), 2u);
  }

  Opened o = Open("BT /F1 10 Tf (A) Tj ET");
  Opened other = Open("");
  const DAL::Font::Ptr font = o.document->AddStandardFont(DAL::StandardFontHelvetica);
  const DAL::Font::Ptr foreign = other.document->AddStandardFont(DAL::StandardFontHelvetica);
  const auto tj = o.content->InsertOperator(o.content->GetOperators().end(), new C::Operator_TJ());
  const size_t operators = o.content->GetOperators().size();
  const struct {
    DAL::Font::Ptr font;
    double size;
    MatrixOC2US placement;
    const char* code;
    std::wstring data;
  } refused[] = {
      {nullptr, 0, MatrixOC2US(1, 1, 1, 1, 0, 0), "MUZ::ERR_WRONG_PARAM", L""},
      {foreign, 0, placement, "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION", L""},
      {font, 0, MatrixOC2US(1, 1, 1, 1, 0, 0), "MUZ::ERR_WRONG_PARAM", L"0"},
      {font, -1.5, placement, "MUZ::ERR_WRONG_PARAM", L"-1.5"},
      {font, 12, MatrixOC2US(1, 1, 1, 1, 0, 0), "MUZ::ERR_WRONG_PARAM", L""},
  };
  for (const auto& r : refused) {
    std::string code;
    std::wstring data;
    try {
      DAL::TextToken(o.core, o.content, tj, r.font, r.size, r.placement);
    } catch (const KOB::Errors& errors) {
      code = errors.back().GetCode();
      data = errors.back().GetData1();
    }
    EXPECT_EQ(code, r.code);
    EXPECT_EQ(data, r.data) << r.code;
  }
  EXPECT_EQ(o.content->GetOperators().size(), operators) << "a refused token writes nothing";
  EXPECT_EQ(
      CodeOf([&]() { DAL::TextToken(o.core, o.content, o.content->GetOperators().begin(), font, 12, placement); }),
      "MUZ::ERR_WRONG_PARAM");
}

TEST(TextToken, CharacterEditsOnItems) {
  const ItemCase cases[] = {
      {"count", "(AB) -200 (CD)", [](DAL::TextToken& t) { EXPECT_EQ(t.GetCharsNum(), 4u); }, "(AB) -200 (CD)"},
      {"add inside", "(AB) -200 (CD)", [](DAL::TextToken& t) { t.AddChars(2, u"X"); }, "(ABX) -200 (CD)"},
      {"add first", "(AB) -200 (CD)", [](DAL::TextToken& t) { t.AddChars(0, u"X"); }, "(XAB) -200 (CD)"},
      {"add last", "(AB) -200 (CD)", [](DAL::TextToken& t) { t.AddChars(4, u"X"); }, "(AB) -200 (CDX)"},
      {"add beyond", "(AB) -200 (CD)", [](DAL::TextToken& t) { t.AddChars(5, u"X"); }, "MUZ::ERR_WRONG_PARAM"},
      {"add empty", "(AB)", [](DAL::TextToken& t) { EXPECT_FALSE(t.AddChars(0, u"")); }, "(AB)"},
      {"add to nothing", "-300", [](DAL::TextToken& t) { t.AddChars(0, u"Z"); }, "(Z) -300"},
      {"remove across", "(AB) -200 (CD)", [](DAL::TextToken& t) { t.RemoveChars(1, 2); }, "(A) -200 (D)"},
      {"remove first", "(AB) -200 (CD)", [](DAL::TextToken& t) { t.RemoveChars(0, 2); }, "-200 (CD)"},
      {"remove too many", "(AB) -200 (CD)", [](DAL::TextToken& t) { t.RemoveChars(3, 2); }, "MUZ::ERR_WRONG_PARAM"},
      {"remove none", "(AB)", [](DAL::TextToken& t) { t.RemoveChars(7, 0); }, "(AB)"},
      {"offset", "(ABC)", [](DAL::TextToken& t) { t.OffsetChar(1, 5); }, "(A) -500 (BC)"},
      {"offset beyond", "(ABC)", [](DAL::TextToken& t) { t.OffsetChar(3, 5); }, "MUZ::ERR_WRONG_PARAM"},
      {"set text", "(X) -300 (Y)", [](DAL::TextToken& t) { t.SetText(L"AB"); }, "(AB)"},
      {"set empty text", "(X) -300 (Y)", [](DAL::TextToken& t) { t.SetText(L""); }, "(X) -300 (Y)"},
      {"set text the font cannot show", "(XY)", [](DAL::TextToken& t) { t.SetText(L"A\u4E2D"); },
       "MUZ::ERR_CANNOT_MAP_CHARACTER"},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    Opened o = Open(std::string("BT /F1 10 Tf 10 10 Td [") + c.items + "] TJ ET");
    DAL::Core::AutoLock lock(o.core);
    ASSERT_EQ(o.tokens.size(), 1u);
    const std::string before = Items(*o.tokens[0]);
    const std::string code = CodeOf([&]() { c.edit(*o.tokens[0]); });
    if (std::string(c.expected).rfind("MUZ::", 0) == 0) {
      EXPECT_EQ(code, c.expected);
      EXPECT_EQ(Items(*o.tokens[0]), before); // a refused edit changes nothing
    } else {
      EXPECT_EQ(code, "");
      EXPECT_EQ(Items(*o.tokens[0]), c.expected);
    }
  }
}

TEST(TextToken, OptimizingItemsDropsEmptiesAndMergesNeighbours) {
  std::vector<C::Operator_TJ::Item> items = {
      C::Operator_TJ::Item(std::string()),          C::Operator_TJ::Item(TextSpace::Unit(0)),
      C::Operator_TJ::Item(std::string("A")),       C::Operator_TJ::Item(TextSpace::Unit(-0.125)),
      C::Operator_TJ::Item(TextSpace::Unit(-0.25)), C::Operator_TJ::Item(std::string("B")),
      C::Operator_TJ::Item(std::string("C")),       C::Operator_TJ::Item(TextSpace::Unit(0.5)),
      C::Operator_TJ::Item(TextSpace::Unit(-0.5))};
  DAL::OptimizeTJItems(items);
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0].str, "A");
  EXPECT_DOUBLE_EQ(items[1].adjTS, -0.375);
  EXPECT_EQ(items[2].str, "BC");
}

TEST(TextToken, CharactersCarryTextCodesAndBoxes) {
  // Helvetica: A 667, B 667, space 278; Tc 1 after each character.
  Opened o = Open("BT /F1 10 Tf 1 Tc 10 10 Td (A) Tj [(B) -1000 ( A)] TJ ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.tokens.size(), 2u);
  DAL::TextToken::OldChars chars;
  o.tokens[1]->GetChars(chars);
  ASSERT_EQ(chars.size(), 3u);
  EXPECT_EQ(chars[0].text, L"B");
  EXPECT_EQ(chars[0].codes, "B");
  EXPECT_NEAR(chars[0].rect.x1, 6.67 + 1, 1e-9); // after the earlier TJ of the line
  EXPECT_NEAR(chars[0].rect.x2, 6.67 + 1 + 6.67, 1e-9);
  EXPECT_NEAR(chars[1].rect.x1, 6.67 + 1 + 6.67 + 1 + 10, 1e-9);
  EXPECT_LT(chars[0].rect.y1, 0);
  EXPECT_GT(chars[0].rect.y2, 6);
  double m[6];
  o.tokens[1]->GetLineMatrix(m);
  EXPECT_EQ(m[4], 10);
  EXPECT_EQ(m[5], 10);
}

TEST(TextToken, HitTestsCoverTurnedTextAndItsEdges) {
  // A 45-degree turn: the token's box is a diamond in user space.
  Opened o = Open("q 0.7071 0.7071 -0.7071 0.7071 100 100 cm BT /F1 10 Tf (HH) Tj ET Q");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.tokens.size(), 1u);
  const RectAltUTS box = o.tokens[0]->GetBoundingRectOUTS();
  ASSERT_LT(box.x1, box.x2);
  ASSERT_LT(box.y1, box.y2);
  const auto f = o.tokens[0]->GetTransMtxF();
  auto user = [&](double x, double y) { return PointUS(f.a * x + f.c * y + f.e, f.b * x + f.d * y + f.f); };
  EXPECT_TRUE(o.tokens[0]->IsInside(user((box.x1 + box.x2) / 2, (box.y1 + box.y2) / 2)));
  // The upright box around the diamond does not count.
  EXPECT_FALSE(o.tokens[0]->IsInside(user(box.x1 - 1, box.y1 - 1)));
  EXPECT_FALSE(o.tokens[0]->IsInside(PointUS(1000, 1000)));
  EXPECT_FALSE(o.tokens[0]->IsInside(PointUS(std::nan(""), 0)));

  // Upright text: the box's edges count, a hair beyond them does not.
  Opened upright = Open("BT /F1 10 Tf (H) Tj ET");
  DAL::Core::AutoLock uprightLock(upright.core);
  const RectAltUTS b = upright.tokens.at(0)->GetBoundingRectOUTS();
  EXPECT_TRUE(upright.tokens[0]->IsInside(PointUS(b.x2, b.y2)));
  EXPECT_TRUE(upright.tokens[0]->IsInside(PointUS(b.x1, b.y1)));
  EXPECT_FALSE(upright.tokens[0]->IsInside(PointUS(b.x2 + 1e-9, b.y2)));
}

TEST(TextToken, BoxesFollowTheAdvancesOfTheLine) {
  // Helvetica: A 667, space 278; its box runs from -0.207 to 0.718 of the size
  // (lower and upper edge of the font's bounding box).
  struct Case {
    const char* name;
    const char* content;
    size_t token;
    double x1, x2; // along the line from its start
    bool fontHeight; // as high as the font's vertical extent
  };
  const Case cases[] = {
      {"one glyph", "BT /F1 10 Tf (A) Tj ET", 0, 0, 6.67, true},
      {"after the line's earlier TJ", "BT /F1 10 Tf 1 Tc (A) Tj (A) Tj ET", 1, 7.67, 14.34, true},
      {"an adjustment before the glyph", "BT /F1 10 Tf [-1000 (A)] TJ ET", 0, 10, 16.67, true},
      {"nothing shown: the placeholder", "BT /F1 10 Tf () Tj ET", 0, 0, 0.001, true},
      {"placeholder after the line's text", "BT /F1 10 Tf (AA) Tj [-500] TJ ET", 1, 18.34, 18.341, true},
      {"half the scaling", "BT /F1 10 Tf 50 Tz (AA) Tj ET", 0, 0, 6.67, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Opened o = Open(c.content);
    DAL::Core::AutoLock lock(o.core);
    ASSERT_GT(o.tokens.size(), c.token);
    const RectAltUTS box = o.tokens[c.token]->GetBoundingRectOUTS();
    EXPECT_NEAR(box.x1, c.x1, 1e-6);
    EXPECT_NEAR(box.x2, c.x2, 1e-6);
    if (c.fontHeight) {
      EXPECT_LT(box.y1, 0);
      EXPECT_GT(box.y2, 6);
    }
    const RectAltOC same = o.tokens[c.token]->GetBoundingRectO();
    EXPECT_EQ(same.x1, box.x1);
    EXPECT_EQ(same.y2, box.y2);
  }
}

TEST(TextToken, SettersStayConfinedToTheToken) {
  struct Case {
    const char* name;
    std::function<void(DAL::TextToken&)> set;
    std::function<double(const DAL::TextToken&)> get;
    double value, others;
    const char* keywords; // after the edit
    // "two" starts where "one" now ends instead of where it started.
    bool followsEnd = false;
  };
  const Case cases[] = {
      {"scaling", [](DAL::TextToken& t) { t.SetHorScaling(0.5); },
       [](const DAL::TextToken& t) { return t.GetHorScaling(); }, 0.5, 1, "BT Tf Td Tz TJ Tz TJ Td TJ ET", true},
      {"character spacing", [](DAL::TextToken& t) { t.SetTc(2); }, [](const DAL::TextToken& t) { return t.GetTc(); }, 2,
       0, "BT Tf Td Tc TJ Tc TJ Td TJ ET"},
      {"word spacing", [](DAL::TextToken& t) { t.SetTw(4); }, [](const DAL::TextToken& t) { return t.GetTw(); }, 4, 0,
       "BT Tf Td Tw TJ Tw TJ Td TJ ET"},
      {"rise", [](DAL::TextToken& t) { t.SetTextRise(3); }, [](const DAL::TextToken& t) { return t.GetTextRise(); }, 3,
       0, "BT Tf Td Ts TJ Ts TJ Td TJ ET"},
      {"negative rise", [](DAL::TextToken& t) { t.SetTextRise(-2); },
       [](const DAL::TextToken& t) { return t.GetTextRise(); }, -2, 0, "BT Tf Td Ts TJ Ts TJ Td TJ ET"},
      {"rendering mode", [](DAL::TextToken& t) { t.SetTmode(ADP::Content::Operator_Tr::FillStrokeText); },
       [](const DAL::TextToken& t) { return double(t.GetTmode()); }, 2, 0, "BT Tf Td Tr TJ Tr TJ Td TJ ET"},
      {"size", [](DAL::TextToken& t) { t.SetFontSize(20); }, [](const DAL::TextToken& t) { return t.GetTffs().size; },
       20, 12, "BT Tf Td TJ Tf Td TJ Td TJ ET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Opened o = Open("BT /F1 12 Tf 10 100 Td (one) Tj (two) Tj 0 -20 Td (three) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    ASSERT_EQ(o.tokens.size(), 3u);
    double before[2][4], end[2], ignored[3];
    for (int i = 0; i < 2; ++i)
      ASSERT_TRUE(o.tokens[i + 1]->GetBoundingRect(before[i][0], before[i][1], before[i][2], before[i][3]));
    ASSERT_TRUE(o.tokens[0]->GetBoundingRect(ignored[0], ignored[1], end[0], ignored[2]));
    c.set(*o.tokens[0]);
    ASSERT_TRUE(o.tokens[0]->GetBoundingRect(ignored[0], ignored[1], end[1], ignored[2]));
    EXPECT_EQ(c.get(*o.tokens[0]), c.value);
    EXPECT_EQ(c.get(*o.tokens[1]), c.others);
    EXPECT_EQ(c.get(*o.tokens[2]), c.others);
    // The change of advance does not move "two": an adjustment at the end
    // of "one" gives back its old end, or for a new size a Td after "one"
    // starts the rest of the line where it started (not for rise and mode);
    // a new scaling moves "two" on with the end of "one". "three" starts a
    // line of its own and stays where it was.
    EXPECT_EQ(Keywords(*o.content), c.keywords);
    if (c.followsEnd) {
      EXPECT_LT(end[1], end[0] - 1);
    }
    for (int i = 0; i < 2; ++i) {
      double box[4];
      ASSERT_TRUE(o.tokens[i + 1]->GetBoundingRect(box[0], box[1], box[2], box[3]));
      const double shift = c.followsEnd && i == 0 ? end[1] - end[0] : 0;
      for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(box[k], before[i][k] + (k % 2 == 0 ? shift : 0), 1e-9) << i << " " << k;
    }
  }
  // The operator that sets the value is rewritten when nothing between it
  // and the token reads it, and no restoring operator is needed when
  // nothing after reads it.
  Opened o = Open("BT /F1 12 Tf 3 Tc 10 100 Td (one) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  o.tokens[0]->SetTc(1);
  EXPECT_EQ(o.tokens[0]->GetTc(), 1);
  EXPECT_EQ(Keywords(*o.content), "BT Tf Tc Td TJ ET");
  // Refused values change nothing.
  for (double bad : {std::nan(""), 1e9})
    EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetTc(bad); }), "MUZ::ERR_WRONG_PARAM");
  for (double bad : {0.0, -1.0, std::nan(""), HUGE_VAL})
    EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetHorScaling(bad); }), "MUZ::ERR_WRONG_PARAM");
  // A number with no PDF form is never written.
  for (double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL})
    EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetTextRise(bad); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetTmode(static_cast<ADP::Content::Operator_Tr::TextRenderingMode>(8)); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetFontSize(0); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(Keywords(*o.content), "BT Tf Tc Td TJ ET");
  // The scaling and the rise already in effect write nothing.
  o.tokens[0]->SetHorScaling(1.0);
  o.tokens[0]->SetTextRise(0);
  EXPECT_EQ(Keywords(*o.content), "BT Tf Tc Td TJ ET");
}

// The scalings the content's Tz operators carry, in order.
std::vector<double> Scalings(const DAL::Content& content) {
  std::vector<double> out;
  for (const C::Operator* op : content.GetOperators())
    if (op->GetType() == C::OP_Tz)
      out.push_back(static_cast<const C::Operator_Tz*>(op)->horScaling);
  return out;
}

// The number of items of each TJ of the content, in order.
std::vector<size_t> TJItemCounts(const DAL::Content& content) {
  std::vector<size_t> out;
  for (const C::Operator* op : content.GetOperators())
    if (op->GetType() == C::OP_TJ)
      out.push_back(static_cast<const C::Operator_TJ*>(op)->items.size());
  return out;
}

// Where the scaling goes: the Tz in effect is rewritten when nothing
// between it and the token draws with it, else a Tz is written before the
// token; the old value is set again after the token only when later text
// draws with it. The text operators themselves are left as they were: the
// text after the token on its line follows the token's new end.
TEST(TextToken, ScalingRewritesOrInsertsTzAndRestoresOnlyForLaterText) {
  struct Case {
    const char* content;
    size_t token;
    double scaling;
    const char* keywords;
    std::vector<double> scalings;
  } cases[] = {
      {"BT /F1 12 Tf 10 100 Td (one) Tj (two) Tj ET", 0, 0.5, "BT Tf Td Tz TJ Tz TJ ET", {0.5, 1.0}},
      {"BT /F1 12 Tf 10 100 Td (one) Tj ET", 0, 0.5, "BT Tf Td Tz TJ ET", {0.5}},
      {"BT /F1 12 Tf 50 Tz 10 100 Td (one) Tj (two) Tj ET", 0, 0.8, "BT Tf Tz Td TJ Tz TJ ET", {0.8, 0.5}},
      {"BT /F1 12 Tf 50 Tz 10 100 Td (one) Tj (two) Tj ET", 1, 0.8, "BT Tf Tz Td TJ Tz TJ ET", {0.5, 0.8}},
      {"BT /F1 12 Tf 50 Tz 10 100 Td (one) Tj ET BT /F1 12 Tf 10 50 Td (two) Tj ET",
       0,
       0.8,
       "BT Tf Tz Td TJ Tz ET BT Tf Td TJ ET",
       {0.8, 0.5}},
      {"q BT /F1 12 Tf 10 100 Td (one) Tj ET Q BT /F1 12 Tf 10 50 Td (two) Tj ET",
       0,
       2,
       "q BT Tf Td Tz TJ ET Q BT Tf Td TJ ET",
       {2.0}},
      {"BT /F1 12 Tf 50 Tz 10 100 Td (one) Tj (two) Tj ET", 0, 0.5, "BT Tf Tz Td TJ TJ ET", {0.5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    Opened o = Open(c.content);
    DAL::Core::AutoLock lock(o.core);
    ASSERT_GT(o.tokens.size(), c.token);
    const std::vector<size_t> items = TJItemCounts(*o.content);
    o.tokens[c.token]->SetHorScaling(c.scaling);
    EXPECT_EQ(Keywords(*o.content), c.keywords);
    EXPECT_EQ(TJItemCounts(*o.content), items);
    EXPECT_EQ(Scalings(*o.content), c.scalings);
    EXPECT_EQ(o.tokens[c.token]->GetHorScaling(), c.scaling);
  }
}

// A rendering mode, or a view of it, that already holds leaves the content
// as it was; a change rewrites the Tr in effect (nothing draws between it
// and the token) and sets the old mode again after the token.
TEST(TextToken, RenderingModeWritesOnlyAChange) {
  typedef C::Operator_Tr M;
  const struct {
    const char* name;
    std::function<void(DAL::TextToken&)> set;
    const char* keywords;
  } cases[] = {
      {"same mode", [](DAL::TextToken& t) { t.SetTmode(M::StrokeText); }, "BT Tf Tr Td TJ TJ ET"},
      {"stroke already on", [](DAL::TextToken& t) { t.SetStrokeMode(true); }, "BT Tf Tr Td TJ TJ ET"},
      {"fill already off", [](DAL::TextToken& t) { t.SetFillMode(DAL::FillMode::None); }, "BT Tf Tr Td TJ TJ ET"},
      {"clip already off", [](DAL::TextToken& t) { t.SetClipMode(DAL::FillMode::None); }, "BT Tf Tr Td TJ TJ ET"},
      {"stroke off", [](DAL::TextToken& t) { t.SetStrokeMode(false); }, "BT Tf Tr Td TJ Tr TJ ET"},
      {"other mode", [](DAL::TextToken& t) { t.SetTmode(M::ClipOnly); }, "BT Tf Tr Td TJ Tr TJ ET"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Opened o = Open("BT /F1 12 Tf 1 Tr 10 100 Td (one) Tj (two) Tj ET");
    DAL::Core::AutoLock lock(o.core);
    c.set(*o.tokens[0]);
    EXPECT_EQ(Keywords(*o.content), c.keywords);
    EXPECT_EQ(o.tokens[1]->GetTmode(), M::StrokeText);
  }
}

// Back to the defaults: the identity matrix (a Tm before the token, and one
// after that keeps the later text in place) and the token's text state too
// (no spacing, scaling 1, filled glyphs, no rise), rewritten in place where
// nothing before the token draws with it; the text after the token keeps
// the state it had.
TEST(TextToken, ResettingToDefaultsClearsTheTextStateOfTheTokenOnly) {
  typedef C::Operator_Tr M;
  const struct {
    const char* content;
    const char* keywords;
    bool later;
  } cases[] = {
      {"BT /F1 12 Tf 2 Tc 3 Tw 50 Tz 1 Tr 4 Ts 10 100 Td (one) Tj (two) Tj ET",
       "BT Tf Tc Tw Tz Tr Ts Td Tm TJ Ts Tr Tz Tw Tc Tm TJ ET", true},
      {"BT /F1 12 Tf 2 Tc 3 Tw 50 Tz 1 Tr 4 Ts 10 100 Td (one) Tj ET", "BT Tf Tc Tw Tz Tr Ts Td Tm TJ ET", false},
      {"BT /F1 12 Tf 10 100 Td (one) Tj (two) Tj ET", "BT Tf Td Tm TJ Tm TJ ET", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    Opened o = Open(c.content);
    DAL::Core::AutoLock lock(o.core);
    o.tokens[0]->ResetPropertiesToDefaults();
    EXPECT_EQ(Keywords(*o.content), c.keywords);
    const DAL::TextToken& token = *o.tokens[0];
    EXPECT_EQ(token.GetTc(), 0);
    EXPECT_EQ(token.GetTw(), 0);
    EXPECT_EQ(token.GetHorScaling(), 1.0);
    EXPECT_EQ(token.GetTmode(), M::FillText);
    EXPECT_EQ(token.GetTextRise(), 0);
    if (!c.later || std::string(c.content).find("Tc") == std::string::npos)
      continue;
    const DAL::TextToken& after = *DAL::TextToken::List(o.core, o.content).at(1);
    EXPECT_EQ(after.GetTc(), 2);
    EXPECT_EQ(after.GetTw(), 3);
    EXPECT_EQ(after.GetHorScaling(), 0.5);
    EXPECT_EQ(after.GetTmode(), M::StrokeText);
    EXPECT_EQ(after.GetTextRise(), 4);
  }
}

TEST(TextToken, ColoursAndLineWidthStayConfinedToTheToken) {
  struct Case {
    const char* name;
    const char* content;
    std::function<void(DAL::TextToken&)> set;
    const char* keywords;
  };
  const Case cases[] = {
      {"fill, later text reads it", "q 0 0 1 rg BT /F1 12 Tf 10 10 Td (a) Tj (b) Tj ET Q 0 0 5 5 re f",
       [](DAL::TextToken& t) { t.SetFillColorRGB(1, 0, 0); }, "q rg BT Tf Td rg TJ rg TJ ET Q re f"},
      {"fill in a colour space, a path reads it", "/DeviceRGB cs 0 1 0 sc BT /F1 12 Tf (a) Tj ET 0 0 5 5 re f",
       [](DAL::TextToken& t) { t.SetFillColorRGB(1, 0, 0); }, "cs sc BT Tf rg TJ cs sc ET re f"},
      {"fill in the initial space", "0.5 sc BT /F1 12 Tf (a) Tj ET /X Do",
       [](DAL::TextToken& t) { t.SetFillColorRGB(1, 0, 0); }, "sc BT Tf rg TJ cs sc ET Do"},
      {"fill, nothing later", "BT /F1 12 Tf (a) Tj ET", [](DAL::TextToken& t) { t.SetFillColorRGB(0, 1, 0); },
       "BT Tf rg TJ ET"},
      {"fill, the default comes back", "BT /F1 12 Tf (a) Tj ET 0 0 5 5 re f",
       [](DAL::TextToken& t) { t.SetFillColorRGB(0, 1, 0); }, "BT Tf rg TJ g ET re f"},
      {"stroke", "BT /F1 12 Tf 1 Tr (a) Tj ET 0 0 5 5 re S", [](DAL::TextToken& t) { t.SetStrokeColorRGB(0, 0, 1); },
       "BT Tf Tr RG TJ G ET re S"},
      {"line width", "2 w BT /F1 12 Tf 1 Tr (a) Tj ET 0 0 5 5 re S", [](DAL::TextToken& t) { t.SetLineWidth(0.5); },
       "w BT Tf Tr w TJ w ET re S"},
      {"line width, reset later", "BT /F1 12 Tf 1 Tr (a) Tj ET 3 w 0 0 5 5 re S",
       [](DAL::TextToken& t) { t.SetLineWidth(0.5); }, "BT Tf Tr w TJ ET w re S"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Opened o = Open(c.content);
    DAL::Core::AutoLock lock(o.core);
    ASSERT_FALSE(o.tokens.empty());
    c.set(*o.tokens[0]);
    EXPECT_EQ(Keywords(*o.content), c.keywords);
  }
  Opened o = Open("BT /F1 12 Tf (a) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetFillColorRGB(1.5, 0, 0); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetStrokeColorRGB(0, std::nan(""), 0); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetLineWidth(-1); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(Keywords(*o.content), "BT Tf TJ ET");
}

TEST(TextToken, FontChangeReencodesOrFailsBeforeWriting) {
  Opened o = Open("BT /F1 12 Tf 10 100 Td (Hi) Tj (there) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  const auto resources = o.core->GetPages()[0]->Resources;
  ASSERT_TRUE(resources);
  // The page's fonts are direct dictionaries, which no document font can
  // stand for: they are given to the token as a font and size record.
  DAL::TextObject::Tffs times, symbol;
  times.font = resources->Font.items.at("F2");
  symbol.font = resources->Font.items.at("F3");
  // Symbol has no Latin letters: nothing is written. A Tf written before the
  // codes were made would leave "Hi" in Latin codes under Symbol, shown as
  // other characters.
  EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetTffs(symbol); }), "MUZ::ERR_CANNOT_MAP_CHARACTER");
  EXPECT_EQ(Keywords(*o.content), "BT Tf Td TJ TJ ET");
  EXPECT_EQ(TextTestSupport::FontNameOf(*o.content, *o.tokens[0]), "F1");
  EXPECT_EQ(o.tokens[0]->GetText(), L"Hi");
  o.tokens[0]->SetTffs(times);
  EXPECT_EQ(TextTestSupport::FontNameOf(*o.content, *o.tokens[0]), "F2");
  EXPECT_EQ(o.tokens[0]->GetText(), L"Hi");
  EXPECT_EQ(TextTestSupport::FontNameOf(*o.content, *o.tokens[1]), "F1");
  // The Tf nothing read before the token is rewritten; "there" gets F1 back
  // and starts where it did.
  EXPECT_EQ(Keywords(*o.content), "BT Tf Td TJ Tf Td TJ ET");
}

TEST(TextToken, DegenerateStateStaysBounded) {
  // Size 0, scaling 0 and huge values: edits that need a size refuse,
  // the others write no unbounded adjustment; reading ends.
  Opened o = Open("BT /F1 0 Tf (abc) Tj (d) Tj ET BT /F1 1e300 Tf 1e300 Tz (ef) Tj (g) Tj ET "
                  "BT /F1 10 Tf 0 Tz (hi) Tj (j) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.tokens.size(), 6u);
  for (size_t i : {0u, 2u, 4u}) {
    SCOPED_TRACE(i);
    DAL::TextToken& t = *o.tokens[i];
    const size_t count = t.GetCharsNum();
    EXPECT_EQ(CodeOf([&]() { t.OffsetChar(1, 5); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(CodeOf([&]() { t.MoveWithLine(5); }), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(CodeOf([&]() { t.RemoveChars(0, 1); }), "");
    EXPECT_EQ(CodeOf([&]() { t.AddChars(0, u"zz"); }), "");
    EXPECT_EQ(CodeOf([&]() { t.SetTc(3); }), "");
    DAL::TextToken::OldChars chars;
    EXPECT_EQ(CodeOf([&]() { t.GetChars(chars); }), "");
    EXPECT_EQ(chars.size(), count + 1); // one removed, two added
    for (const auto& item : static_cast<const C::Operator_TJ*>(*t.GetAnchor())->items)
      if (item.isAdjustment) {
        EXPECT_LE(std::fabs(item.adjTS), 1e7);
      }
    EXPECT_EQ(CodeOf([&]() { t.Delete(); }), "");
  }
  std::string saved;
  EXPECT_EQ(CodeOf([&]() { o.document->SaveTo(std::make_shared<IO::StringBuffer>(saved), nullptr); }), "");
}

// The font in effect as a document font: a new handle each call, equal to
// the others of that dictionary; a direct font dictionary has none.
TEST(TextToken, FontInEffectAsADocumentFont) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 400 300] /Contents 4 0 R /Resources << /Font << "
           "/F1 5 0 R /F2 << /Type /Font /Subtype /Type1 /BaseFont /Times-Roman >> >> >> >>");
  b.Add(4, PdfBuilder::Stream("", "BT /F1 12 Tf 10 100 Td (one) Tj /F2 12 Tf (two) Tj /F1 10 Tf (three) Tj ET"));
  b.Add(5, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
  const DAL::Core::Ptr core = document->GetCore();
  DAL::Core::AutoLock lock(core);
  const auto tokens = DAL::TextToken::List(core, core->GetContent(core->GetPages()[0]));
  ASSERT_EQ(tokens.size(), 3u);
  const DAL::Font::Ptr first = tokens[0]->GetFont();
  const DAL::Font::Ptr third = tokens[2]->GetFont();
  ASSERT_TRUE(first && third);
  EXPECT_NE(first, third);
  EXPECT_TRUE(*first == *third);
  EXPECT_EQ(first->GetFontADP().GetObjID().number, 5u);
  EXPECT_EQ(CodeOf([&]() { tokens[1]->GetFont(); }), "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  document->TakeSnapshot();
  tokens[0]->Delete();
  EXPECT_EQ(CodeOf([&]() { tokens[0]->GetFont(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
}

TEST(TextToken, DeletedTokenIsNullAndUndoBringsItBack) {
  Opened o = Open("BT /F1 12 Tf 10 100 Td (gone) Tj (stays) Tj ET");
  DAL::Core::AutoLock lock(o.core);
  o.document->TakeSnapshot();
  o.tokens[0]->Delete();
  EXPECT_TRUE(o.tokens[0]->IsNull());
  EXPECT_EQ(CodeOf([&]() { o.tokens[0]->GetText(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetTc(1); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  // A deleted token is reported as such before its arguments are looked at.
  EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetFontSize(0); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(CodeOf([&]() { o.tokens[0]->SetFont(DAL::Font::ConstPtr()); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  o.document->Undo(false);
  const auto again = DAL::TextToken::List(o.core, o.core->GetContent(o.core->GetPages()[0]));
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0]->GetText(), L"gone");
}

// A text operator given more operands than it takes is listed as no token
// (it is an unrecognised operator), yet a token made on it reads what other
// readers show (its last operands), so that redaction can take it out; it
// stays as it was read until the token is edited, and undo brings the
// operator as read back.
// The characters' texts of a token, joined.
std::wstring CharsText(const DAL::TextToken& token) {
  DAL::TextObject::OldChars chars;
  token.GetChars(chars);
  std::wstring text;
  for (const DAL::TextObject::OldChar& c : chars)
    text += c.text;
  return text;
}

TEST(TextToken, ExtraOperandsReadWithLastOnesAndKeptUntilEdited) {
  Opened o =
      Open("BT /F1 12 Tf 10 100 Td (One ) (Two ) Tj ( after) Tj ET BT /F1 12 Tf 10 50 Td (x) [(A) -500 (B)] TJ ET");
  DAL::Core::AutoLock lock(o.core);
  ASSERT_EQ(o.tokens.size(), 1u);
  std::vector<C::Operators::iterator> kept;
  for (auto it = o.content->GetOperators().begin(); it != o.content->GetOperators().end(); ++it)
    if ((*it)->GetType() == C::OP_Undocumented)
      kept.push_back(it);
  ASSERT_EQ(kept.size(), 2u);
  DAL::TextToken two(o.core, o.content, kept[0]);
  EXPECT_EQ((*two.GetAnchor())->GetType(), C::OP_Undocumented);
  std::vector<std::string> warnings;
  const ADP::WarningSink before = ADP::SetWarningSink([&](const std::string& text) { warnings.push_back(text); });
  EXPECT_FALSE(two.IsNull());
  EXPECT_EQ(CharsText(two), L"Two ");
  ADP::SetWarningSink(before);
  ASSERT_EQ(warnings.size(), 1u) << "one warning, when the operator is first read";
  EXPECT_NE(warnings[0].find("2 operands"), std::string::npos) << warnings[0];
  EXPECT_EQ(CharsText(DAL::TextToken(o.core, o.content, kept[1])), L"AB");
  // Read as an operator, the text is that of TJ operators only.
  EXPECT_EQ(CodeOf([&]() { two.GetText(); }), "MUZ::ERR_INCONSISTENCY");
  double x0, y0, x1, y1;
  ASSERT_TRUE(two.GetBoundingRect(x0, y0, x1, y1));
  EXPECT_NEAR(x0, 10, 0.01);
  EXPECT_GT(x1, x0 + 20);

  // Reading changed nothing: a save writes the operator as it was read.
  std::string unchanged;
  o.content->ReplaceOperator(o.content->GetOperators().begin(), o.content->GetOperators().front()->Clone());
  o.document->SaveTo(std::make_shared<IO::StringBuffer>(unchanged), nullptr);
  EXPECT_NE(unchanged.find("(One ) (Two ) Tj"), std::string::npos);

  o.document->TakeSnapshot();
  two.SetText(L"Three ");
  EXPECT_EQ((*two.GetAnchor())->GetType(), C::OP_TJ);
  EXPECT_EQ(Items(two).rfind("(Three )", 0), 0u) << Items(two); // and what keeps " after" in place
  EXPECT_EQ(two.GetText(), L"Three ");
  EXPECT_EQ(o.tokens[0]->GetText(), L" after");
  o.document->Undo(false);
  const auto again = DAL::TextToken::List(o.core, o.core->GetContent(o.core->GetPages()[0]));
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0]->GetText(), L" after");
  const C::Operators& undone = o.core->GetContent(o.core->GetPages()[0])->GetOperators();
  EXPECT_EQ(std::count_if(undone.begin(), undone.end(),
                          [](const C::Operator* op) { return op && op->GetType() == C::OP_Undocumented; }),
            2);
}

// pdftotext -bbox words of page 1: text and left edge.
struct Word {
  std::string text;
  double x0, y0;
};
std::vector<Word> PeerWords(const std::string& path) {
  std::string html;
  Run("pdftotext -bbox '" + path + "' -", &html);
  std::vector<Word> words;
  static const std::regex word("<word xMin=\"([-0-9.e]+)\" yMin=\"([-0-9.e]+)\"[^>]*>(.*)</word>");
  std::istringstream lines(html);
  std::string line;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_search(line, m, word))
      words.push_back({m[3], std::stod(m[1]), std::stod(m[2])});
  }
  return words;
}

std::string PeerText(const std::string& path) {
  std::string text;
  Run("pdftotext -layout '" + path + "' -", &text);
  std::string words;
  std::istringstream in(text);
  std::string w;
  while (in >> w)
    words += (words.empty() ? "" : " ") + w;
  return words;
}

TEST(TextToken, SavedEditsReadBackAndOtherTextKeepsItsPlace) {
  if (AdpTestSupport::Run("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext not installed";
  // Three words on one line as three TJ operators, then a second line; the
  // second block is the "1 Tf with a scaled Tm" style.
  const std::string content = "BT /F1 12 Tf 20 250 Td (Alpha ) Tj (Bravo ) Tj (Charlie) Tj 0 -20 Td (Delta) Tj ET "
                              "BT /F1 1 Tf 12 0 0 12 20 150 Tm (Echo ) Tj (Foxtrot ) Tj (Golf) Tj ET";
  struct Case {
    const char* name;
    size_t token;
    std::function<void(DAL::TextToken&)> edit;
    const char* text; // pdftotext's words after
  };
  const Case cases[] = {
      {"replace", 1, [](DAL::TextToken& t) { t.SetText(L"Xylophones "); },
       "Alpha Xylophones Charlie Delta Echo Foxtrot Golf"},
      {"insert", 1, [](DAL::TextToken& t) { t.AddChars(5, u"ish"); }, "Alpha Bravoish Charlie Delta Echo Foxtrot Golf"},
      {"remove", 1, [](DAL::TextToken& t) { t.RemoveChars(0, 2); }, "Alpha avo Charlie Delta Echo Foxtrot Golf"},
      {"delete", 1, [](DAL::TextToken& t) { t.Delete(); }, "Alpha Charlie Delta Echo Foxtrot Golf"},
      {"scaled: replace", 5, [](DAL::TextToken& t) { t.SetText(L"Fox "); }, "Alpha Bravo Charlie Delta Echo Fox Golf"},
      {"scaled: size", 5, [](DAL::TextToken& t) { t.SetFontSize(2); }, "Alpha Bravo Charlie Delta Echo Foxtrot Golf"},
      {"scaled: delete", 5, [](DAL::TextToken& t) { t.Delete(); }, "Alpha Bravo Charlie Delta Echo Golf"},
      // The line's last word: text shown after a scaled word on its line
      // starts where that word now ends.
      {"scaling", 2, [](DAL::TextToken& t) { t.SetHorScaling(0.5); }, "Alpha Bravo Charlie Delta Echo Foxtrot Golf"},
      {"moved within its line", 1, [](DAL::TextToken& t) { t.OffsetChar(0, 30); },
       "Alpha Bravo Charlie Delta Echo Foxtrot Golf"},
  };
  const std::string dir = WorkDir("text-edits");
  const std::string original = dir + "/original.pdf";
  WriteFile(original, Page(content));
  const std::vector<Word> before = PeerWords(original);
  ASSERT_EQ(before.size(), 7u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Opened o = Open(content);
    {
      DAL::Core::AutoLock lock(o.core);
      ASSERT_EQ(o.tokens.size(), 7u);
      o.document->TakeSnapshot();
      c.edit(*o.tokens[c.token]);
      o.document->Save(nullptr);
    }
    ASSERT_TRUE(QpdfCheck(o.path));
    EXPECT_EQ(PeerText(o.path), c.text);
    // Every word of the other tokens stands where it stood.
    const std::string edited = (*std::next(std::begin(before), static_cast<std::ptrdiff_t>(c.token))).text;
    for (const Word& w : PeerWords(o.path)) {
      for (const Word& b : before)
        if (b.text == w.text && b.text != edited) {
          EXPECT_NEAR(w.x0, b.x0, 0.5) << w.text;
          EXPECT_NEAR(w.y0, b.y0, 0.5) << w.text;
        }
    }
  }
}

} // namespace TextTokenTestDetail
} // namespace MUZ
} // namespace Brevanteclor

namespace Brevanteclor {
namespace MUZ {
namespace TextTokenTestDetail {

TEST(TextToken, MovedWordsLeaveTheRestOfTheirLineInPlace) {
  if (AdpTestSupport::Run("pdftotext -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftotext not installed";
  const std::string content = "BT /F1 12 Tf 20 250 Td (Alpha ) Tj (Bravo ) Tj (Charlie) Tj 0 -20 Td (Delta) Tj ET "
                              "BT /F1 1 Tf 12 0 0 12 20 150 Tm (Echo ) Tj (Foxtrot ) Tj (Golf) Tj ET "
                              "q 2 0 0 2 0 0 cm BT /F1 6 Tf 8 TL 10 30 Td (Hotel ) Tj (India) Tj T* (Juliet) Tj ET Q";
  struct Case {
    size_t token;
    double dx, dy; // user space
  };
  const Case cases[] = {{1, 0, -30}, {0, 15, 5}, {2, 40, 0}, {5, 10, 15}, {7, -5, 20}, {8, 3, -3}};
  const std::string dir = WorkDir("text-moves");
  WriteFile(dir + "/original.pdf", Page(content));
  const std::vector<Word> before = PeerWords(dir + "/original.pdf");
  ASSERT_EQ(before.size(), 10u);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    Opened o = Open(content);
    {
      DAL::Core::AutoLock lock(o.core);
      ASSERT_EQ(o.tokens.size(), 10u);
      o.document->TakeSnapshot();
      o.tokens[c.token]->Translate(OffsetUS(c.dx, c.dy));
      o.document->Save(nullptr);
    }
    const std::vector<Word> after = PeerWords(o.path);
    ASSERT_EQ(after.size(), before.size());
    for (const Word& b : before) {
      const bool moved = b.text == before[c.token].text;
      bool found = false;
      for (const Word& a : after)
        if (a.text == b.text) {
          found = true;
          EXPECT_NEAR(a.x0, b.x0 + (moved ? c.dx : 0), 0.5) << b.text;
          EXPECT_NEAR(a.y0, b.y0 - (moved ? c.dy : 0), 0.5) << b.text;
        }
      EXPECT_TRUE(found) << b.text;
    }
  }
}

} // namespace TextTokenTestDetail
} // namespace MUZ
} // namespace Brevanteclor
