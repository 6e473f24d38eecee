#include "tests/engine/PdfInputTestSupport.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/Geometry.h"
#include "engine/PDF2Text.h"
#include "engine/fonts/CommonFonts.h"
#include "engine/fonts/FontChoice.h"
#include "engine/fonts/FontTracker.h"
#include "engine/input/AsyncPageDrawer.h"
#include "engine/input/Font.h"
#include "engine/input/ImageConverter.h"
#include "engine/input/ImageTransforms.h"
#include "engine/input/OCR.h"
#include "engine/options/G9Options.h"
#include "engine/pdf/ContentInfo.h"
#include "engine/pdf/Font.h"
#include "engine/pdf/FontCodeFacts.h"
#include "engine/pdf/MCStack.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/CleanGlyphText.h"
#include "engine/tokens/ControlToken.h"
#include "engine/tokens/VGPictureToken.h"
#include "fuzz/FuzzTokenizeBodies.h"
#include "pdf/adp/Array2.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_InteractiveForm_Field.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/ContentOperator.h"
#include "pdf/cos/Object.h"
#include "tests/tools/AbortingMonitor.h"

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <thread>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using namespace PdfInputTest;
using TestTools::AbortingMonitor;

// ---- text showing: positions in drawing space (y downwards from the page top) ----

struct TextCase {
  const char* name;
  std::string content;
  std::u16string text;
  std::vector<double> xs;
  std::vector<double> ys;
  std::string resources{};
  std::map<int, std::string> more{};
};

std::string ImageXObject(int width, int height);

std::string Form(const std::string& resources, const std::string& content) {
  return PdfObjects::Stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << " + resources + " >>",
                            content);
}

TEST(EnginePdfText, PositionsByTextState) {
  Engine engine;
  const std::string bt = "BT /F1 10 Tf 100 700 Td ";
  const std::vector<TextCase> cases = {
      {"TJ spacing", bt + "[(AB) -250 (C)] TJ ET", u"ABC", {100, 106, 114.5}, {92, 92, 92}},
      {"leading numbers move left when positive", bt + "[-500 (A) 1000 (B)] TJ ET", u"AB", {105, 101}, {92, 92}},
      {"Tc", "BT /F1 10 Tf 2 Tc 100 700 Td (ABC) Tj ET", u"ABC", {100, 108, 116}, {92, 92, 92}},
      // A number in a TJ array moves by itself: character spacing belongs to
      // the glyphs, also where the number leads the array or follows an
      // empty string.
      {"numbers carry no Tc", "BT /F1 10 Tf 2 Tc 100 700 Td [-500 (A) () -500 (B)] TJ ET", u"AB", {105, 118}, {92, 92}},
      {"Tw on the blank only", "BT /F1 10 Tf 5 Tw 100 700 Td (A B) Tj ET", u"A B", {100, 106, 117}, {92, 92, 92}},
      {"Tz", "BT /F1 10 Tf 50 Tz 100 700 Td (ABC) Tj ET", u"ABC", {100, 103, 106}, {92, 92, 92}},
      {"Ts", "BT /F1 10 Tf 3 Ts 100 700 Td (A) Tj ET", u"A", {100}, {89}},
      {"Tm scale", "BT /F1 1 Tf 10 0 0 10 100 700 Tm (AB) Tj ET", u"AB", {100, 106}, {92, 92}},
      {"TL and T*", "BT /F1 10 Tf 12 TL 100 700 Td (A) Tj T* (B) Tj ET", u"AB", {100, 100}, {92, 104}},
      {"quote operators",
       "BT /F1 10 Tf 12 TL 100 700 Td (A) Tj (B) ' 1 2 (C) \" ET",
       u"ABC",
       {100, 100, 100},
       {92, 104, 116}},
      {"cm", "1 0 0 1 50 -100 cm BT /F1 10 Tf 100 700 Td (A) Tj ET", u"A", {150}, {192}},
      {"ActualText",
       "/Span << /ActualText (XY) >> BDC " + bt + "(abc) Tj ET EMC",
       u"XYc",
       {100, 106, 112},
       {92, 92, 92}},
      {"ActualText in UTF-16",
       "/Span << /ActualText <FEFF00DF> >> BDC " + bt + "(s) Tj ET EMC",
       u"\u00DF",
       {100},
       {92}},
      {"ActualText shares the box among the units of a surrogate pair",
       "/Span << /ActualText <FEFFD83DDE00> >> BDC " + bt + "(ab) Tj ET EMC",
       u"\U0001F600b",
       {100, 103, 106},
       {92, 92, 92}},
      {"operators given extra operands are skipped: no text, no spacing, no pen move",
       bt + "(XYZ) (AB) Tj 7 1 2 Tc (CD) Tj ET",
       u"CD",
       {100, 106},
       {92, 92}},
      {"do-not-convert tag", "/WRT::DoNotConvert BMC " + bt + "(A) Tj ET EMC " + bt + "(B) Tj ET", u"B", {100}, {92}},
      {"invisible text converted by tag",
       "/WRT::ConvertInvisibleText BMC 3 Tr " + bt + "(A) Tj ET EMC",
       u"A",
       {100},
       {92}},
      {"rotated text reads bottom-up", "BT /F1 10 Tf 0 1 -1 0 200 300 Tm (AB) Tj ET", u"AB", {200, 200}, {492, 486}},
      {"clip outside the text", "0 0 50 50 re W n " + bt + "(A) Tj ET", u"", {}, {}},
      {"clip around the text", "90 690 50 50 re W n " + bt + "(A) Tj ET", u"A", {100}, {92}},
      {"clip restored by Q", "q 0 0 50 50 re W n Q " + bt + "(A) Tj ET", u"A", {100}, {92}},
      // A glyph shows when at least 30 % of its box (100-106 across, 700-710
      // up) lies inside the clip on each axis: at, just inside and just
      // outside the clip's edges, and well inside.
      {"clip leaves 28 % across", "104.3 0 500 792 re W n " + bt + "(A) Tj ET", u"", {}, {}},
      {"clip leaves 32 % across", "104.1 0 500 792 re W n " + bt + "(A) Tj ET", u"A", {100}, {92}},
      {"clip edge on the box's edge", "100 700 6 10 re W n " + bt + "(A) Tj ET", u"A", {100}, {92}},
      {"clip a hundredth beyond the box", "99.99 699.99 6.02 10.02 re W n " + bt + "(A) Tj ET", u"A", {100}, {92}},
      {"clip a hundredth inside the box", "100.01 700.01 5.98 9.98 re W n " + bt + "(A) Tj ET", u"A", {100}, {92}},
      {"clip leaves 29 % up", "0 0 612 702.9 re W n " + bt + "(A) Tj ET", u"", {}, {}},
      {"clip leaves 31 % up", "0 0 612 703.1 re W n " + bt + "(A) Tj ET", u"A", {100}, {92}},
      {"clip ends left of the box", "0 0 99 792 re W n " + bt + "(A) Tj ET", u"", {}, {}},
      {"clip far around the box", "50 650 100 100 re W n " + bt + "(A) Tj ET", u"A", {100}, {92}},
      {"text clip adds no clip",
       "BT /F1 10 Tf 7 Tr 300 300 Td (X) Tj ET " + bt + "(A) Tj ET",
       u"XA",
       {300, 100},
       {492, 92}},
      {"unknown font draws nothing", "BT /F9 10 Tf 100 700 Td (A) Tj /F1 10 Tf (B) Tj ET", u"B", {100}, {92}},
      {"unbalanced Q in nested forms",
       "q 1 0 0 1 10 0 cm /Fm1 Do " + bt + "(A) Tj ET Q",
       u"A",
       {110},
       {92},
       "/XObject << /Fm1 10 0 R >>",
       {{10, Form("/XObject << /Fm2 11 0 R >>", "Q Q 3 0 0 3 0 0 cm /Fm2 Do")}, {11, Form("", "Q 5 0 0 5 0 0 cm")}}},
      {"form text in the form's space",
       "/Fm1 Do",
       u"A",
       {120},
       {92},
       "/XObject << /Fm1 10 0 R >>",
       {{10, PdfObjects::Stream("/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Matrix [1 0 0 1 20 0] "
                                "/Resources << /Font << /F1 5 0 R >> >>",
                                bt + "(A) Tj ET")}}},
      {"self-invoking form",
       "/Fm1 Do",
       u"A",
       {100},
       {92},
       "/XObject << /Fm1 10 0 R >>",
       {{10, Form("/Font << /F1 5 0 R >> /XObject << /Fm1 10 0 R >>", bt + "(A) Tj ET /Fm1 Do")}}},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Open(OnePage(c.content, "", c.resources, c.more));
    Drawn d = DrawPage(*doc, 1, NoTurn());
    EXPECT_EQ(d.Text(), c.text);
    ASSERT_EQ(d.chars.size(), c.xs.size());
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_NEAR(d.chars[i].x(), c.xs[i], 0.01) << i;
      EXPECT_NEAR(d.chars[i].y(), c.ys[i], 0.01) << i;
    }
  }
}

// An underscore drawn over a letter, or a letter over an underscore, is
// kept as the character below it in the bold variant of its own font; the
// other characters keep theirs.
TEST(EnginePdfText, AnUnderscoreOverprintingACharacterMakesItBold) {
  Engine engine;
  const struct {
    const char* name;
    std::string content;
  } cases[] = {
      {"underscore over a letter", "BT /F1 10 Tf 100 700 Td (ab) Tj ET BT /F1 10 Tf 105.56 700 Td (_) Tj ET"},
      {"letter over an underscore", "BT /F1 10 Tf 100 700 Td (a_) Tj ET BT /F1 10 Tf 105.56 700 Td (b) Tj ET"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Open(OnePage(c.content));
    Drawn d = DrawPage(*doc, 1, NoTurn());
    const TextToken* word = nullptr;
    for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next)
      if (t->GetKind() == Token::Text && !t->empty && t->AsText().GetText().size() == 2)
        word = &t->AsText();
    ASSERT_TRUE(word);
    const auto& trackers = d.tokenizer->GetFontTrackers();
    const auto& ids = word->GetFontIDs();
    ASSERT_EQ(ids.size(), 2u);
    ASSERT_TRUE(trackers->Get(ids[0]) && trackers->Get(ids[1]));
    EXPECT_FALSE(trackers->Get(ids[0])->IsBold());
    EXPECT_TRUE(trackers->Get(ids[1])->IsBold());
    EXPECT_EQ(trackers->Get(ids[1])->GetName(), trackers->Get(ids[0])->GetName());
    EXPECT_EQ(trackers->Get(ids[1])->GetSize(), trackers->Get(ids[0])->GetSize());
  }
}

// A rectangle clip keeps a glyph when at least three tenths of its box's
// width and height lie inside: glyphs well inside, across each edge by a
// little and by much, and just outside, under the same rectangle drawn in
// either direction.
TEST(EnginePdfText, GlyphsAtTheEdgesOfARectangleClip) {
  Engine engine;
  const struct {
    double x, y;
    char letter;
  } glyphs[] = {{150, 700, 'A'}, {90, 700, 'B'},   {96.5, 700, 'C'}, {98, 700, 'D'}, {101, 700, 'E'},
                {195, 700, 'F'}, {197.5, 700, 'G'}, {199, 700, 'H'}, {200.5, 700, 'I'}, {150, 655, 'J'},
                {150, 648, 'K'}, {150, 646, 'L'},  {150, 744, 'M'}, {150, 748, 'N'}, {150, 752, 'O'}};
  std::string text;
  for (const auto& g : glyphs)
    text += "BT /F1 10 Tf " + std::to_string(g.x) + " " + std::to_string(g.y) + " Td (" + g.letter + ") Tj ET ";
  for (const char* clip : {"100 650 100 100 re W n ", "200 750 -100 -100 re W n "}) {
    SCOPED_TRACE(clip);
    auto doc = Open(OnePage(std::string(clip) + text));
    EXPECT_EQ(DrawPage(*doc, 1, NoTurn()).Text(), u"ACDEFGJKLM");
  }
}

TEST(EnginePdfText, InvisibleTextAndOptions) {
  Engine engine;
  const std::string page = OnePage("BT /F1 10 Tf 3 Tr 100 700 Td (A) Tj 0 Tr (B) Tj ET 0 0 50 50 re W n BT /F1 10 "
                                   "Tf 100 700 Td (C) Tj ET");
  auto doc = Open(page);
  Options options = NoTurn();
  EXPECT_EQ(DrawPage(*doc, 1, options).Text(), u"B");
  options.SetConvertInvisibleText(true);
  EXPECT_EQ(DrawPage(*doc, 1, options).Text(), u"AB");
  // Without clipping the text outside the clip is kept.
  options.SetUseClippingPath(false);
  Drawn d = DrawPage(*doc, 1, options);
  EXPECT_EQ(d.Text(), u"ABC");
  // B still starts where A's advance ended.
  EXPECT_NEAR(d.chars[1].x(), 106, 0.01);
  // Text off: nothing, and no characters at all.
  DrawParams none = TextParams();
  none.text = false;
  EXPECT_EQ(DrawPage(*doc, 1, options, none).Text(), u"");
}

// The engine fonts of a drawing's glyphs, each once, in the order met.
std::vector<std::shared_ptr<PDF::Font>> FontsOf(const std::vector<GlyphList::Glyph>& glyphs) {
  std::vector<std::shared_ptr<PDF::Font>> fonts;
  for (const auto& g : glyphs) {
    auto f = std::dynamic_pointer_cast<PDF::Font>(g.font);
    if (f && std::find(fonts.begin(), fonts.end(), f) == fonts.end())
      fonts.push_back(f);
  }
  return fonts;
}

// A drawing builds one engine font per font dictionary, whatever names the
// page gives it; another drawing, of this page or another, builds its own.
TEST(EnginePdfText, FontsOfADrawing) {
  Engine engine;
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R 6 0 R] /Count 2 >>";
  pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << /F1 "
                   "5 0 R >> >> >>";
  pdf.objects[4] = PdfObjects::Stream("", "BT /F1 10 Tf 100 700 Td (Ab) Tj ET");
  pdf.objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>";
  pdf.objects[6] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 7 0 R /Resources << /Font << /A "
                   "5 0 R /B 8 0 R /C 5 0 R >> >> >>";
  pdf.objects[7] = PdfObjects::Stream("", "BT /A 10 Tf 100 700 Td (Cd) Tj /B 12 Tf (Ef) Tj /C 10 Tf (Gh) Tj ET");
  pdf.objects[8] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold /Encoding /WinAnsiEncoding >>";
  auto doc = Open(pdf.Build());
  const Options options = NoTurn();
  const Drawn first = DrawPage(*doc, 1, options);
  EXPECT_EQ(first.Text(), u"Ab");
  ASSERT_EQ(first.chars.size(), 2u);
  const std::shared_ptr<WRT::Font> courier = first.chars[0].font;
  ASSERT_TRUE(courier);
  EXPECT_EQ(first.chars[1].font, courier);
  EXPECT_EQ(courier->name, L"Courier");
  const Drawn second = DrawPage(*doc, 2, options);
  EXPECT_EQ(second.Text(), u"CdEfGh");
  ASSERT_EQ(second.chars.size(), 6u);
  // /A and /C name one dictionary: one font; the first page's is not reused.
  EXPECT_EQ(second.chars[4].font, second.chars[0].font);
  EXPECT_NE(second.chars[0].font, courier);
  EXPECT_EQ(second.chars[0].font->name, L"Courier");
  EXPECT_EQ(second.chars[2].font->name, L"Helvetica-Bold");
  // Drawn again: the same text from fonts of its own.
  const Drawn again = DrawPage(*doc, 1, options);
  EXPECT_EQ(again.Text(), u"Ab");
  EXPECT_NE(again.chars[0].font, courier);
}

// Plain tokens may measure their glyphs by the font's box: the glyph stands on
// the box's bottom and is the box high. Full tokens, and the text-matrix
// choice, go by the text size alone.
TEST(EnginePdfText, GlyphBoxOfTheOptionForPlainTokens) {
  Engine engine;
  auto doc = Open(OnePageOfFont("BT /F1 10 Tf 100 700 Td (A) Tj ET",
                                "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"));
  struct Case {
    Options::GlyphMetricsSource4TokenInfo source;
    bool plain;
    bool byBox;
  };
  const Case cases[] = {
      {Options::textMatrix, true, false}, {Options::fontAny, true, true},
      {Options::fontAccurateOnly, true, true}, {Options::fontAny, false, false},
      {Options::fontAccurateOnly, false, false},
  };
  std::shared_ptr<PDF::Font> font;
  for (const Case& c : cases) {
    Options options = NoTurn();
    options.SetGlyphMetricsSource4TokenInfo(c.source);
    DrawParams params = TextParams();
    params.plainTokens = c.plain;
    const Drawn d = DrawPage(*doc, 1, options, params);
    ASSERT_EQ(d.Text(), u"A") << c.source << c.plain;
    ASSERT_FALSE(FontsOf(d.chars).empty());
    font = FontsOf(d.chars).back();
    double bottom = 0, top = 1;
    if (c.byBox) {
      const MUZ::RectAltTS box = font->GetBoundingBox(options);
      if (box.x1 < box.x2 && box.y1 < box.y2) {
        bottom = box.y1;
        top = box.y2;
      }
    }
    EXPECT_NEAR(d.chars[0].y(), 92 - bottom * 10, 0.01) << c.source << c.plain;
    EXPECT_NEAR(d.chars[0].height(), (top - bottom) * 10, 0.01) << c.source << c.plain;
  }
  // The box is read under a choice of its source; reading no box is no choice.
  Options none;
  none.SetGlyphMetricsSource4TokenInfo(Options::textMatrix);
  EXPECT_EQ(ThrownCode([&] { font->GetBoundingBox(none); }), "WRT::wrongParam");
  // Helvetica's box reaches below the base line and above the em.
  Options any;
  any.SetGlyphMetricsSource4TokenInfo(Options::fontAny);
  const MUZ::RectAltTS box = font->GetBoundingBox(any);
  EXPECT_LT(box.y1, 0);
  EXPECT_GT(box.y2, 0.5);
}

// A font is symbolic when its descriptor lacks the Nonsymbolic flag, and a
// ZapfDingbats font always; a "Symbol" name alone does not make it so.
TEST(EnginePdfText, SymbolicByTheDescriptorOrAZapfDingbatsName) {
  Engine engine;
  struct Case {
    const char* baseFont;
    const char* descriptor; // the FontDescriptor entry, or empty for none
    bool symbolic;
  };
  const Case cases[] = {
      {"Helvetica", "", false},
      {"Symbol", "", false},
      {"ZapfDingbats", "", true},
      {"ABCDEF+ZapfDingbats", "/Flags 32", true},
      {"Helvetica", "/Flags 32", false},
      {"Helvetica", "/Flags 34", false},
      {"Helvetica", "/Flags 4", true},
      {"Helvetica", "/Flags 0", true},
      {"Symbol", "/Flags 32", false},
  };
  for (const Case& c : cases) {
    std::string font = std::string("<< /Type /Font /Subtype /Type1 /BaseFont /") + c.baseFont;
    std::map<int, std::string> more;
    if (*c.descriptor) {
      font += " /FontDescriptor 6 0 R";
      more[6] = std::string("<< /Type /FontDescriptor /FontName /") + c.baseFont + " " + c.descriptor +
                " /FontBBox [0 0 1000 1000] /ItalicAngle 0 /Ascent 800 /Descent -200 /CapHeight 700 /StemV 80 >>";
    }
    auto doc = Open(OnePageOfFont("BT /F1 10 Tf 100 700 Td (a) Tj ET", font + " >>", more));
    const Drawn d = DrawPage(*doc, 1, NoTurn());
    ASSERT_EQ(FontsOf(d.chars).size(), 1u) << c.baseFont << " " << c.descriptor;
    EXPECT_EQ(FontsOf(d.chars)[0]->symbolic, c.symbolic) << c.baseFont << " " << c.descriptor;
  }
}

// Two Type 1 fonts known to name a hyphen and a division sign by glyphs that
// give no such text: their glyphs read as those characters, and only theirs.
TEST(EnginePdfText, KnownMisnamedGlyphs) {
  struct Case {
    const char* subtype;
    const char* baseFont;
    const char* glyph;
    std::u16string expected; // empty: the text must hold neither character
  } cases[] = {
      {"Type1", "DENBOP+Calibri", "g882", u"-"},
      {"MMType1", "DENBOP+Calibri", "g882", u"-"},
      {"Type1", "ABCDEF+MathematicalPi-One", "H11004", u"\u00F7"},
      {"Type1", "MathematicalPi-One", "H11004", u"\u00F7"},
      {"TrueType", "DENBOP+Calibri", "g882", u""},
      {"Type1", "XYZABC+Calibri", "g882", u""},
      {"Type1", "DENBOP+Calibri", "g883", u""},
      {"Type1", "DENBOP+Calibri", "H11004", u""},
      {"Type1", "ABCDEF+MathematicalPi-One", "g882", u""},
  };
  for (const Case& c : cases) {
    Engine engine;
    PdfObjects pdf;
    pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
    pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << "
                     "/F1 5 0 R >> >> >>";
    pdf.objects[4] = PdfObjects::Stream("", "BT /F1 10 Tf 100 700 Td (a) Tj ET");
    pdf.objects[5] = std::string("<< /Type /Font /Subtype /") + c.subtype + " /BaseFont /" + c.baseFont +
                     " /FirstChar 97 /LastChar 97 /Widths [500] /Encoding << /Type /Encoding /Differences [97 /" +
                     c.glyph + "] >> >>";
    auto doc = Open(pdf.Build());
    const std::u16string text = DrawPage(*doc, 1, NoTurn()).Text();
    if (c.expected.empty()) {
      EXPECT_EQ(text.find(u'-'), std::u16string::npos) << c.subtype << " " << c.baseFont << " " << c.glyph;
      EXPECT_EQ(text.find(u'\u00F7'), std::u16string::npos) << c.subtype << " " << c.baseFont << " " << c.glyph;
    } else {
      EXPECT_EQ(text, c.expected) << c.subtype << " " << c.baseFont << " " << c.glyph;
    }
  }
}

// A document font's substitute is chosen on the first ask, not when the font
// loads: drawing text without font trackers scans no installed fonts; a
// writer's trackers ask, and the scan runs once for every later ask.
// A simple font remembers what its codes give (advance and normalised text)
// across pages and drawings: the remembered answers are the font's own, a
// change of the options that normalise texts is not answered from texts made
// under other options, and a font of longer codes remembers nothing.
TEST(EnginePdfText, FontCodesRememberedAsTheFontAnswers) {
  Engine engine;
  // A: a control character, B: a ligature, C: a text of seven units (longer
  // than what is remembered), D: a no-break space, E: plain.
  const std::string toUnicode = PdfObjects::Stream(
      "", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /T def 1 begincodespacerange "
          "<00> <FF> endcodespacerange 5 beginbfchar <41> <0001> <42> <FB01> <43> <00780079007A0075007600770071> "
          "<44> <00A0> <45> <0045> endbfchar endcmap CMapName currentdict /CMap defineresource pop end end");
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /FirstChar 65 /LastChar 69 /Widths "
                           "[100 200 300 400 500] /ToUnicode 11 0 R >>";
  const std::string page = OnePage("BT /F2 10 Tf 100 700 Td (ABCDEA) Tj ET", "", "/Font << /F2 10 0 R >>",
                                   {{10, font}, {11, toUnicode}});
  std::vector<Options> sets;
  for (int i = 0; i < 4; ++i) {
    Options o = NoTurn();
    o.SetShowInvalidUnicodeChars((i & 1) != 0);
    o.SetUnicodeExpandLigatures((i & 2) != 0);
    sets.push_back(o);
  }
  // Each set of options drawn alone on a document of its own.
  std::vector<std::u16string> alone;
  for (const Options& o : sets)
    alone.push_back(DrawPage(*Open(page), 1, o).Text());
  EXPECT_NE(alone[0], alone[1]);
  EXPECT_NE(alone[0], alone[2]);
  // One document drawn under each set in turn, twice over: the same texts.
  auto doc = Open(page);
  std::vector<GlyphList::Glyph> glyphs;
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < sets.size(); ++i) {
      const Drawn d = DrawPage(*doc, 1, sets[i]);
      EXPECT_EQ(d.Text(), alone[i]) << round << " " << i;
      glyphs.insert(glyphs.end(), d.chars.begin(), d.chars.end());
    }
  std::shared_ptr<PDF::Font> drawn;
  for (const auto& f : FontsOf(glyphs))
    if (f->GetDictionary()->SubtypeValue == MUZ::ADP::Dictionary_Font::Type1 && f->GetCodeFacts() &&
        f->GetCharWidth_("A") == 0.1)
      drawn = f;
  ASSERT_NE(drawn, nullptr);
  PDF::FontCodeFacts& facts = *drawn->GetCodeFacts();
  for (const Options& o : sets)
    for (int c = 0; c < 256; ++c) {
      const std::string code(1, static_cast<char>(c));
      EXPECT_EQ(facts.Width(static_cast<unsigned char>(c)), drawn->GetCharWidth_(code)) << c;
      std::u16string expected = drawn->GetUnicodeValue(code), remembered;
      CleanGlyphText(expected, o);
      facts.Text(static_cast<unsigned char>(c), o, remembered);
      EXPECT_EQ(remembered, expected) << c;
    }
  // Two-byte codes: nothing remembered.
  auto vertical = Open(OnePage("BT /F2 10 Tf 300 700 Td <0001> Tj ET", "", "/Font << /F2 10 0 R >>",
                               {{10, "<< /Type /Font /Subtype /Type0 /BaseFont /Vert /Encoding /Identity-H "
                                     "/DescendantFonts [11 0 R] /ToUnicode 12 0 R >>"},
                               {12, PdfObjects::Stream("", "/CIDInit /ProcSet findresource begin 12 dict begin "
                                                           "begincmap /CMapName /U def 1 begincodespacerange <0000> "
                                                           "<FFFF> endcodespacerange 1 beginbfchar <0001> <0041> "
                                                           "endbfchar endcmap CMapName currentdict /CMap "
                                                           "defineresource pop end end")},
                                {11, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Vert /CIDSystemInfo << "
                                     "/Registry (Adobe) /Ordering (Identity) /Supplement 0 >> /DW 1000 >>"}}));
  const Drawn verticalDrawn = DrawPage(*vertical, 1, NoTurn());
  bool sawType0 = false;
  for (const auto& f : FontsOf(verticalDrawn.chars))
    if (f->GetDictionary()->SubtypeValue == MUZ::ADP::Dictionary_Font::Type0) {
      sawType0 = true;
      EXPECT_EQ(f->GetCodeFacts(), nullptr);
    }
  EXPECT_TRUE(sawType0);
}

TEST(EnginePdfText, SubstituteChosenOnTheFirstAsk) {
  const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::ifstream in(dejaVu, std::ios::binary);
  if (!in)
    GTEST_SKIP() << "fonts-dejavu-core not installed";
  const std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::wstring dejaVuPath(dejaVu.begin(), dejaVu.end());
  std::atomic<int> scans{0};
  SystemFontSource source;
  source.scan = [&scans, dejaVuPath](std::vector<std::pair<std::string, std::wstring>>& out) {
    ++scans;
    out = {{"ArialMT", L"/f/arial.ttf"}, {"DejaVuSans", dejaVuPath}};
  };
  source.find = [](const std::string&, std::wstring&, int, int, int, bool) { return false; };
  SetSystemFontSource(source);
  {
    Engine engine;
    PdfObjects pdf;
    pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
    pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
    pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font << "
                     "/F1 5 0 R >> >> >>";
    pdf.objects[4] = PdfObjects::Stream("", "BT /F1 10 Tf 100 700 Td (Ab) Tj ET");
    pdf.objects[5] = "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans-Bold /Encoding /WinAnsiEncoding "
                     "/FontDescriptor 6 0 R >>";
    pdf.objects[6] = "<< /Type /FontDescriptor /FontName /DejaVuSans-Bold /Flags 32 /FontFile2 7 0 R >>";
    pdf.objects[7] = PdfObjects::Stream("/Length1 " + std::to_string(program.size()), program);
    auto doc = Open(pdf.Build());
    const Options options = NoTurn();
    auto draw = std::static_pointer_cast<PDF::Draw>(doc->GetPDFPage(1)->CreateDraw());
    draw->SetKeepChars(true);
    draw->DrawAndTokenize(options, nullptr, TextParams(), nullptr);
    ASSERT_EQ(FontsOf(draw->GetDrawnChars()).size(), 1u);
    EXPECT_EQ(FontsOf(draw->GetDrawnChars())[0]->name, L"DejaVuSans-Bold");
    EXPECT_EQ(scans.load(), 0) << "loading and drawing choose no substitute";
    // A writer's drawing asks through its trackers.
    const Drawn d = DrawPage(*doc, 1, options);
    EXPECT_EQ(d.Text(), u"Ab");
    EXPECT_EQ(scans.load(), 1);
    const std::shared_ptr<PDF::Font> font = FontsOf(d.chars).at(0);
    const WRT::Font::Substitute& chosen = font->GetSubstitute();
    EXPECT_EQ(chosen.matchText1[0], L"Deja Vu Sans");
    EXPECT_EQ(chosen.matchText3[0], dejaVuPath);
    EXPECT_TRUE(chosen.bold) << "a bold name over a family that is not bold";
    EXPECT_EQ(&font->GetSubstitute(), &chosen);
    EXPECT_EQ(scans.load(), 1);
  }
  SetSystemFontSource(SystemFontSource());
}

// A document font also carries the family its Unicode-range characters are
// written in: the Unicode font where the machine has one, else the choice by
// the descriptor's flags. A tracker asked for the Unicode font takes that
// family, never an empty name.
TEST(EnginePdfText, TheUnicodeFamilyIsChosenWithTheSubstitute) {
  const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  std::ifstream in(dejaVu, std::ios::binary);
  if (!in)
    GTEST_SKIP() << "fonts-dejavu-core not installed";
  const std::string program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::wstring dejaVuPath(dejaVu.begin(), dejaVu.end());
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::wstring>> installed;
    std::wstring unicodeFamily; // empty: the flags' choice without the Unicode font
  };
  const std::vector<Case> cases = {
      {"with the Unicode font",
       {{"ArialMT", L"/f/arial.ttf"}, {"ArialUnicodeMS", L"/f/arialuni.ttf"}, {"DejaVuSans", dejaVuPath}},
       L"Arial Unicode MS"},
      {"without it", {{"ArialMT", L"/f/arial.ttf"}, {"DejaVuSans", dejaVuPath}}, L""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SystemFontSource source;
    source.scan = [&c](std::vector<std::pair<std::string, std::wstring>>& out) { out = c.installed; };
    source.find = [](const std::string&, std::wstring&, int, int, int, bool) { return false; };
    SetSystemFontSource(source);
    {
      Engine engine;
      PdfObjects pdf;
      pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
      pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
      pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font "
                       "<< /F1 5 0 R >> >> >>";
      pdf.objects[4] = PdfObjects::Stream("", "BT /F1 10 Tf 100 700 Td (Ab) Tj ET");
      pdf.objects[5] = "<< /Type /Font /Subtype /TrueType /BaseFont /DejaVuSans-Bold /Encoding /WinAnsiEncoding "
                       "/FontDescriptor 6 0 R >>";
      pdf.objects[6] = "<< /Type /FontDescriptor /FontName /DejaVuSans-Bold /Flags 32 /FontFile2 7 0 R >>";
      pdf.objects[7] = PdfObjects::Stream("/Length1 " + std::to_string(program.size()), program);
      auto doc = Open(pdf.Build());
      const Drawn d = DrawPage(*doc, 1, NoTurn());
      ASSERT_EQ(d.Text(), u"Ab");
      ASSERT_EQ(FontsOf(d.chars).size(), 1u);
      const std::shared_ptr<PDF::Font> font = FontsOf(d.chars)[0];
      const WRT::Font::Substitute& chosen = font->GetSubstitute();
      EXPECT_EQ(chosen.matchText1[0], L"Deja Vu Sans");
      std::wstring byFlags, face, file;
      FontEnum_GetBestMatch(font.get(), false, byFlags, face, file);
      ASSERT_FALSE(byFlags.empty());
      EXPECT_EQ(chosen.matchText1[1], c.unicodeFamily.empty() ? byFlags : c.unicodeFamily);
      FontTrackers trackers;
      const FontID plain = trackers.GetFontID(font, 0, false, 10);
      const FontID unicode = trackers.GetFontID(font, 0, true, 10);
      ASSERT_NE(trackers.Get(unicode), nullptr);
      EXPECT_EQ(trackers.Get(unicode)->GetName(), chosen.matchText1[1]);
      EXPECT_EQ(trackers.Get(unicode)->GetFilePath(), chosen.matchText3[0]) << "face and file stay the substitute's";
      ASSERT_NE(trackers.Get(plain), nullptr);
      EXPECT_EQ(trackers.Get(plain)->GetName(), chosen.matchText1[0]);
    }
    SetSystemFontSource(SystemFontSource());
  }
}

// A page of many fonts keeps one engine font per font dictionary for the
// whole drawing: a dictionary met again, however many others came between,
// gives the font built the first time, and the text is drawn whole.
TEST(EnginePdfText, ManyFontsEachBuiltOnce) {
  Engine engine;
  const size_t count = 300;
  PdfObjects pdf;
  std::string fonts, content = "BT 100 700 Td";
  for (size_t i = 0; i < count; ++i) {
    const int object = 10 + static_cast<int>(i);
    fonts += " /G" + std::to_string(i) + " " + std::to_string(object) + " 0 R";
    content += " /G" + std::to_string(i) + " 1 Tf (x) Tj";
    pdf.objects[object] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>";
  }
  content += " /G0 1 Tf (x) Tj /G" + std::to_string(count - 1) + " 1 Tf (x) Tj ET";
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R /Resources << /Font <<" +
                   fonts + " >> >> >>";
  pdf.objects[4] = PdfObjects::Stream("", content);
  auto doc = Open(pdf.Build());
  const Drawn d = DrawPage(*doc, 1, NoTurn());
  EXPECT_EQ(d.Text(), std::u16string(count + 2, u'x'));
  ASSERT_EQ(d.chars.size(), count + 2);
  EXPECT_EQ(FontsOf(d.chars).size(), count) << "one font per dictionary";
  EXPECT_EQ(d.chars[count].font, d.chars[0].font) << "the first font is still held";
  EXPECT_EQ(d.chars[count + 1].font, d.chars[count - 1].font) << "and the last";
}

TEST(EnginePdfText, GlyphGeometryAndWidths) {
  Engine engine;
  auto doc = Open(OnePage("BT /F1 20 Tf 100 700 Td (Ab) Tj ET"));
  Drawn d = DrawPage(*doc, 1, NoTurn());
  ASSERT_EQ(d.chars.size(), 2u);
  const GlyphList::Glyph& a = d.chars[0];
  EXPECT_NEAR(a.width(), 12, 1e-6);
  EXPECT_EQ(a.rotation, 0);
  // The operator number of the TJ: BT, Tf, Td, TJ.
  EXPECT_EQ(a.paintOrder, 4);
  // The quad's top-left lies above the baseline, its bottom-left below or on it.
  EXPECT_LT(a.outline[1], 92);
  EXPECT_GE(a.outline[5], 92 - 1e-6);
  EXPECT_NEAR(a.outline[0], 100, 1e-6);
  EXPECT_NEAR(a.outline[2], 112, 1e-6);
  ASSERT_TRUE(a.font);
  EXPECT_EQ(a.font->name, L"Courier");
}

TEST(EnginePdfText, RotatedPageAndAutomaticTurn) {
  Engine engine;
  // Rotate 90: the page is displayed 792 wide, and user (x, y) lands on (y, x).
  auto doc = Open(OnePage("BT /F1 10 Tf 100 700 Td (AB) Tj ET", "/Rotate 90"));
  auto page = doc->GetPDFPage(1);
  EXPECT_EQ(page->GetRect(), RectAlt(0, 0, 792, 612));
  Drawn d = DrawPage(*doc, 1, NoTurn());
  ASSERT_EQ(d.chars.size(), 2u);
  EXPECT_NEAR(d.chars[0].x(), 700, 0.01);
  EXPECT_NEAR(d.chars[0].y(), 100, 0.01);
  EXPECT_EQ(d.chars[0].rotation, 90);
  EXPECT_NEAR(d.chars[1].y(), 106, 0.01);
  // With automatic turning the page whose text all reads top-down turns once
  // (back to upright text) and its orientation is then settled.
  auto turned = Open(OnePage("BT /F1 10 Tf 100 700 Td (ABCDEFGH) Tj ET", "/Rotate 90"));
  Drawn t = DrawPage(*turned, 1, Options());
  EXPECT_EQ(turned->GetPDFPage(1)->GetRotation().degrees, 0);
  EXPECT_NE(turned->GetPDFPage(1)->GetRotation(), turned->GetPDFPage(1)->GetBaseRotation());
  ASSERT_EQ(t.chars.size(), 8u);
  EXPECT_EQ(t.chars[0].rotation, 0);
  EXPECT_TRUE(turned->GetPDFPage(1)->IsRotationDetermined());
  EXPECT_EQ(t.tokenizer->directionCounts[0], 8);
  // New content: the turn the drawing chose is undone, to be found again.
  turned->GetPDFPage(1)->OnContentChanged();
  EXPECT_EQ(turned->GetPDFPage(1)->GetRotation(), turned->GetPDFPage(1)->GetBaseRotation());
  EXPECT_FALSE(turned->GetPDFPage(1)->IsRotationDetermined());
  // An upright page never turns.
  auto upright = Open(OnePage("BT /F1 10 Tf 100 700 Td (ABCDEFGH) Tj ET"));
  DrawPage(*upright, 1, Options());
  EXPECT_EQ(upright->GetPDFPage(1)->GetRotation().degrees, 0);
}

TEST(EnginePdfText, NegativeSizesTurnTheWholeGlyph) {
  Engine engine;
  // A negative size turns each glyph half a circle: on a page turned 180
  // degrees the text reads upright, left to right, as a reader shows it; on an
  // upright page it reads upside down. Either way no glyph is lost.
  struct Case {
    const char* content;
    const char* page;
    int rotation;
    double firstX, secondX;
  };
  const std::vector<Case> cases = {
      {"BT /F1 -10 Tf 500 700 Td (AB) Tj ET", "/Rotate 180", 0, 112, 118},
      {"BT /F1 -10 Tf 500 700 Td (AB) Tj ET", "", 180, 500, 494},
      {"BT /F1 10 Tf 500 700 Td (AB) Tj ET", "/Rotate 180", 180, 112, 106},
      {"BT /F1 10 Tf 100 700 Td (AB) Tj ET", "", 0, 100, 106},
      {"BT -10 0 0 -10 500 700 Tm /F1 1 Tf (AB) Tj ET", "/Rotate 180", 0, 112, 118},
      {"BT -1 0 0 -1 500 700 Tm /F1 -10 Tf (AB) Tj ET", "", 0, 500, 506},
  };
  for (const Case& c : cases) {
    auto doc = Open(OnePage(c.content, c.page));
    Drawn d = DrawPage(*doc, 1, NoTurn());
    ASSERT_EQ(d.chars.size(), 2u) << c.content << c.page;
    EXPECT_EQ(d.Text(), u"AB") << c.content << c.page;
    EXPECT_EQ(d.chars[0].rotation, c.rotation) << c.content << c.page;
    EXPECT_NEAR(d.chars[0].x(), c.firstX, 0.01) << c.content << c.page;
    EXPECT_NEAR(d.chars[1].x(), c.secondX, 0.01) << c.content << c.page;
  }
}

TEST(EnginePdfText, VerticalFontAdvancesDownwards) {
  Engine engine;
  const std::string toUnicode = PdfObjects::Stream(
      "", "/CIDInit /ProcSet findresource begin 12 dict begin begincmap /CMapName /T def 1 begincodespacerange "
          "<0000> <FFFF> endcodespacerange 1 beginbfrange <0001> <0003> <0041> endbfrange endcmap CMapName currentdict "
          "/CMap defineresource pop end end");
  auto doc = Open(OnePage("BT /F2 10 Tf 300 700 Td <000100020003> Tj ET", "", "/Font << /F2 10 0 R >>",
                          {{10, "<< /Type /Font /Subtype /Type0 /BaseFont /Vert /Encoding /Identity-V "
                                "/DescendantFonts [11 0 R] /ToUnicode 12 0 R >>"},
                           {11, "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Vert /CIDSystemInfo << /Registry "
                                "(Adobe) /Ordering (Identity) /Supplement 0 >> /DW 1000 >>"},
                           {12, toUnicode}}));
  Drawn d = DrawPage(*doc, 1, NoTurn());
  EXPECT_EQ(d.Text(), u"ABC");
  ASSERT_EQ(d.chars.size(), 3u);
  // Each glyph one em below the one before, on the same column.
  EXPECT_NEAR(d.chars[1].y() - d.chars[0].y(), 10, 0.01);
  EXPECT_NEAR(d.chars[2].y() - d.chars[1].y(), 10, 0.01);
  EXPECT_NEAR(d.chars[0].x(), d.chars[2].x(), 0.01);
  EXPECT_NEAR(d.chars[0].x(), 295, 0.01);
  // The records read down the column: their line runs top-down (90 degrees)
  // from the cell's top-left corner, one advance long and one em across, the
  // glyph's top towards the right.
  for (const auto& g : d.chars) {
    EXPECT_EQ(g.rotation, 90);
    EXPECT_NEAR(g.width(), 10, 0.01);
    EXPECT_NEAR(g.height(), 10, 0.01);
  }
  EXPECT_NEAR(d.chars[0].y(), 92, 0.01);
  const double quad[6] = {305, 92, 305, 102, 295, 92};
  for (int i = 0; i < 6; ++i)
    EXPECT_NEAR(d.chars[0].outline[i], quad[i], 0.01) << i;
  // One token of the three, as a row of horizontal text is one.
  size_t texts = 0;
  for (Token* t = d.tokenizer->tokens; t; t = t->next)
    if (t->GetKind() == Token::Text) {
      ++texts;
      EXPECT_EQ(t->AsText().GetText(), u"ABC");
    }
  EXPECT_EQ(texts, 1u);
}

// ---- images, paths, links ----

std::string ImageXObject(int width, int height) {
  return PdfObjects::Stream("/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                                std::to_string(height) + " /ColorSpace /DeviceGray /BitsPerComponent 8",
                            std::string(static_cast<size_t>(width) * height, '\x80'));
}

TEST(EnginePdfImages, BitmapTokensPlacedAndTurned) {
  Engine engine;
  struct ImageCase {
    const char* name;
    std::string content;
    int size;
    size_t tokens;
    RectAlt rect;
    uint16_t degrees;
  };
  const std::vector<ImageCase> cases = {
      {"upright", "q 100 0 0 50 300 400 cm /Im1 Do Q", 20, 1, RectAlt(300, 342, 400, 392), 0},
      {"quarter turn", "q 0 50 -100 0 300 400 cm /Im1 Do Q", 20, 1, RectAlt(200, 342, 300, 392), 270},
      {"too small for a token", "q 100 0 0 50 300 400 cm /Im1 Do Q", 5, 0, RectAlt(), 0},
      {"outside the page", "q 100 0 0 50 -300 400 cm /Im1 Do Q", 20, 0, RectAlt(), 0},
      {"cut by the page edge", "q 100 0 0 50 550 400 cm /Im1 Do Q", 20, 1, RectAlt(550, 342, 612, 392), 0},
      {"cut by a clip", "q 300 380 50 100 re W n 100 0 0 50 300 400 cm /Im1 Do Q", 20, 1, RectAlt(300, 342, 350, 392),
       0},
      {"drawn whatever the text render mode", "BT 7 Tr ET q 100 0 0 50 300 400 cm /Im1 Do Q", 20, 1,
       RectAlt(300, 342, 400, 392), 0},
      {"kept out by the tag", "/WRT::DoNotConvert BMC q 100 0 0 50 300 400 cm /Im1 Do Q EMC", 20, 0, RectAlt(), 0},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Open(OnePage(c.content, "", "/XObject << /Im1 10 0 R >>", {{10, ImageXObject(c.size, c.size)}}));
    Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
    std::vector<const BitmapToken*> bitmaps;
    for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next)
      if (t->GetKind() == Token::Bitmap)
        bitmaps.push_back(&t->AsBitmap());
    ASSERT_EQ(bitmaps.size(), c.tokens);
    if (c.tokens == 0)
      continue;
    const BitmapToken& b = *bitmaps[0];
    EXPECT_NEAR(b.rect.x1, c.rect.x1, 0.01);
    EXPECT_NEAR(b.rect.y1, c.rect.y1, 0.01);
    EXPECT_NEAR(b.rect.x2, c.rect.x2, 0.01);
    EXPECT_NEAR(b.rect.y2, c.rect.y2, 0.01);
    if (std::string(c.name) == "cut by a clip") {
      // Half the image's width and all of its height remain.
      EXPECT_NEAR(b.crop.x, 0, 1e-6);
      EXPECT_NEAR(b.crop.width, 0.5, 1e-6);
      EXPECT_NEAR(b.crop.height, 1, 1e-6);
    }
    EXPECT_EQ(b.orientation.degrees, c.degrees);
    EXPECT_EQ(b.image->GetWidth(), static_cast<uint32_t>(c.size));
    EXPECT_FALSE(b.empty);
  }
}

// A bitmap token's pixels are the image's own samples: a soft mask or a
// stencil mask of the image is not in them. Where such a mask hides part of
// the image, only the page's background picture shows it as drawn.
TEST(EnginePdfImages, MaskedImagesNeedThePagePicture) {
  Engine engine;
  const std::string samples(400, '\x80');
  const std::string clear(400, '\0');
  const std::string gray = "/Type /XObject /Subtype /Image /Width 20 /Height 20 /ColorSpace /DeviceGray "
                           "/BitsPerComponent 8";
  struct Case {
    const char* what;
    std::string entries;
    bool needsPicture;
  };
  const std::vector<Case> cases = {
      {"plain", "", false},
      {"soft mask", " /SMask 11 0 R", true},
      {"stencil mask", " /Mask 12 0 R", true},
  };
  std::vector<uint8_t> plainPixels;
  for (const Case& c : cases) {
    auto doc = Open(OnePage("q 100 0 0 100 300 400 cm /Im1 Do Q", "", "/XObject << /Im1 10 0 R >>",
                            {{10, PdfObjects::Stream(gray + c.entries, samples)},
                             {11, PdfObjects::Stream(gray, clear)},
                             {12, PdfObjects::Stream("/Type /XObject /Subtype /Image /Width 20 /Height 20 "
                                                     "/ImageMask true",
                                                     std::string(60, '\xFF'))}}));
    Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
    const BitmapToken* bitmap = nullptr;
    for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next)
      if (t->GetKind() == Token::Bitmap)
        bitmap = &t->AsBitmap();
    ASSERT_NE(bitmap, nullptr) << c.what;
    std::shared_ptr<ImageConverter> pixels;
    bitmap->image->CreateImageConverter(pixels, 0, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false,
                                        KOB::RightAnglesDegs(), 72, sRGB);
    ASSERT_TRUE(pixels) << c.what;
    // The same pixels as the unmasked image: nothing of the mask is in them.
    if (plainPixels.empty())
      plainPixels = pixels->GetPixels();
    EXPECT_EQ(pixels->GetPixels(), plainPixels) << c.what;
    EXPECT_EQ(d.tokenizer->needsBackgroundImage, c.needsPicture) << c.what;
  }
}

// Samples that end before the image does: the rows past the end show the
// last complete row again, not black.
TEST(EnginePdfImages, RowsPastShortSamplesRepeatTheLastCompleteRow) {
  Engine engine;
  const std::string samples = std::string(20, '\x0A') + std::string(20, '\xC8') + std::string(10, '\x50');
  auto doc = Open(OnePage("q 100 0 0 100 300 400 cm /Im1 Do Q", "", "/XObject << /Im1 10 0 R >>",
                          {{10, PdfObjects::Stream("/Type /XObject /Subtype /Image /Width 20 /Height 4 "
                                                   "/ColorSpace /DeviceGray /BitsPerComponent 8",
                                                   samples)}}));
  Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  const BitmapToken* bitmap = nullptr;
  for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next)
    if (t->GetKind() == Token::Bitmap)
      bitmap = &t->AsBitmap();
  ASSERT_NE(bitmap, nullptr);
  std::shared_ptr<ImageConverter> pixels;
  bitmap->image->CreateImageConverter(pixels, 0, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, KOB::RightAnglesDegs(),
                                      72, sRGB);
  ASSERT_TRUE(pixels);
  ASSERT_EQ(pixels->GetWidth(), 20u);
  ASSERT_EQ(pixels->GetHeight(), 4u);
  const std::vector<uint8_t>& rgb = pixels->GetPixels();
  ASSERT_GE(rgb.size(), 20u * 4u * 3u);
  const std::vector<uint8_t> first(rgb.begin(), rgb.begin() + 60), second(rgb.begin() + 60, rgb.begin() + 120);
  EXPECT_NE(first, second);
  EXPECT_GT(second[0], 0x80); // a light row, as the samples give it
  for (size_t y = 2; y < 4; ++y)
    EXPECT_EQ(std::vector<uint8_t>(rgb.begin() + y * 60, rgb.begin() + (y + 1) * 60), second) << "row " << y;
}

TEST(EnginePdfImages, ClipOutlinesOverImages) {
  Engine engine;
  const std::string image = "100 0 0 50 300 400 cm /Im1 Do Q";
  auto draw = [&](const std::string& clip, const Options& options) {
    auto doc = Open(OnePage("q " + clip + " " + image, "", "/XObject << /Im1 10 0 R >>", {{10, ImageXObject(20, 20)}}));
    Drawn d = DrawPage(*doc, 1, options, DrawParams());
    const BitmapToken* bitmap = nullptr;
    for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next)
      if (t->GetKind() == Token::Bitmap)
        bitmap = &t->AsBitmap();
    return std::make_pair(d, bitmap);
  };
  // A diamond inside the image: one outline path of four corners, each box
  // corner reached from its nearest vertex and back.
  const std::string diamond = "350 400 m 380 425 l 350 450 l 320 425 l h W n";
  auto shaped = draw(diamond, NoTurn());
  ASSERT_NE(shaped.second, nullptr);
  EXPECT_TRUE(shaped.second->hasOutline);
  EXPECT_EQ(shaped.second->outlineId, 0);
  const std::vector<ClipPoint> lines(shaped.first.tokenizer->lines->rbegin(),
                                           shaped.first.tokenizer->lines->rend());
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[0].x, 1200); // the far corner of the 60 by 50 box
  EXPECT_EQ(lines[0].y, 1000);
  for (const ClipPoint& l : lines) {
    EXPECT_EQ(l.pointCount, 8);
    EXPECT_EQ(l.outlineId, 0);
    EXPECT_EQ(l.pathIndex, 0);
    EXPECT_GE(l.x, 0);
    EXPECT_LE(l.x, 1200);
  }
  ASSERT_FALSE(shaped.first.tokenizer->linesBegin.IsEnd());
  EXPECT_EQ(&*shaped.first.tokenizer->linesBegin, &shaped.first.tokenizer->lines->back());
  EXPECT_TRUE(shaped.first.tokenizer->needsBackgroundImage);
  // A diamond with a diamond hole: the hole is spliced into one path.
  auto holed =
      draw("350 402 m 395 425 l 350 448 l 305 425 l h 350 415 m 360 425 l 350 435 l 340 425 l h W* n", NoTurn());
  ASSERT_NE(holed.second, nullptr);
  EXPECT_TRUE(holed.second->hasOutline);
  ASSERT_FALSE(holed.first.tokenizer->lines->empty());
  // Four outer and four hole corners, the hole's entry and the outer exit
  // again, each box corner reached and left.
  EXPECT_EQ(holed.first.tokenizer->lines->front().pointCount, 14);
  for (const ClipPoint& l : *holed.first.tokenizer->lines)
    EXPECT_EQ(l.pathIndex, 0);
  // A plain rectangle, or clipping off: no outline.
  for (bool rectangle : {true, false}) {
    Options options = NoTurn();
    options.SetUseClippingPath(rectangle);
    auto plain = draw(rectangle ? "300 380 50 100 re W n" : diamond, options);
    ASSERT_NE(plain.second, nullptr);
    EXPECT_FALSE(plain.second->hasOutline);
    EXPECT_EQ(plain.second->outlineId, -1);
    EXPECT_TRUE(plain.first.tokenizer->lines->empty());
  }
}

TEST(EnginePdfImages, InlineImageAndCounts) {
  Engine engine;
  std::string samples(16 * 16, '\x40');
  auto doc = Open(OnePage("q 64 0 0 64 100 100 cm BI /W 16 /H 16 /CS /G /BPC 8 ID " + samples + " EI Q"));
  Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  ASSERT_TRUE(d.tokenizer->GetFirstContentToken());
  EXPECT_EQ(d.tokenizer->GetFirstContentToken()->GetKind(), Token::Bitmap);
  EXPECT_EQ(d.tokenizer->imageCount, 1);
  EXPECT_EQ(d.tokenizer->firstImageOperator, d.tokenizer->lastImageOperator);
  EXPECT_TRUE(d.tokenizer->hasBackgroundContent);
  // An inline image naming a colour space the resources lack is skipped as
  // an operator the drawer cannot use; the page draws on.
  auto unnamed = Open(OnePage("q 64 0 0 64 100 100 cm BI /W 16 /H 16 /CS /Nope /BPC 8 ID " + samples +
                              " EI Q BT /F1 10 Tf 100 700 Td (A) Tj ET"));
  Drawn u = DrawPage(*unnamed, 1, NoTurn(), DrawParams());
  int bitmaps = 0, texts = 0;
  for (Token* t = u.tokenizer->GetFirstContentToken(); t; t = t->next) {
    bitmaps += t->GetKind() == Token::Bitmap;
    texts += t->GetKind() == Token::Text && !t->empty;
  }
  EXPECT_EQ(bitmaps, 0);
  EXPECT_EQ(texts, 1);
  // An image object is no content of the page's own.
  auto xobject = Open(OnePage("q 64 0 0 64 100 100 cm /Im1 Do Q", "", "/XObject << /Im1 10 0 R >>",
                              {{10, PdfObjects::Stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 "
                                                       "/ColorSpace /DeviceGray /BitsPerComponent 8",
                                                       samples)}}));
  Drawn x = DrawPage(*xobject, 1, NoTurn(), DrawParams());
  EXPECT_EQ(x.tokenizer->imageCount, 1);
  EXPECT_FALSE(x.tokenizer->hasBackgroundContent);
}

TEST(EnginePdfPaths, VectorFactsAndPictures) {
  Engine engine;
  // A ruling line and a filled box.
  auto doc = Open(OnePage("2 w 100 100 m 500 100 l S 200 200 50 20 re f"));
  auto pictures = [](const Drawn& d) {
    int count = 0;
    for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next)
      if (t->GetKind() == Token::VGPicture) {
        ++count;
        EXPECT_GT(t->AsVGPicture().Path.total_vertices(), 0u);
      }
    return count;
  };
  Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  EXPECT_GT(d.tokenizer->pathPointCount, 0);
  // The paths' boxes pushed out by 3 and the line width (2) on every side.
  EXPECT_EQ(d.tokenizer->vectorMinX, 95);
  EXPECT_EQ(d.tokenizer->vectorMaxX, 505);
  EXPECT_EQ(d.tokenizer->vectorMinY, 567);
  EXPECT_EQ(d.tokenizer->vectorMaxY, 697);
  EXPECT_EQ(pictures(d), 0);
  // Asked for pictures, the drawing makes them in place of the facts. A
  // picture shows the path's area inside the clip: the line has none.
  DrawParams params;
  params.vectorPictures = true;
  Drawn pictured = DrawPage(*doc, 1, NoTurn(), params);
  EXPECT_EQ(pictures(pictured), 1);
  EXPECT_EQ(pictured.tokenizer->pathPointCount, 0);
  EXPECT_EQ(pictured.tokenizer->vectorMinX, -1);
  EXPECT_EQ(pictured.tokenizer->vectorMaxX, -1);
  // A painting that also sets the clip is analysed, and makes no picture.
  auto clipping = Open(OnePage("200 200 50 20 re W f"));
  Drawn clipped = DrawPage(*clipping, 1, NoTurn(), params);
  EXPECT_EQ(pictures(clipped), 0);
  EXPECT_EQ(clipped.tokenizer->vectorMinX, 196);
  EXPECT_EQ(clipped.tokenizer->vectorMaxX, 254);
}

// A path is the content's, in user space, and lands on the page through the
// matrix it is painted under: a quarter disc of radius 1 drawn 100 times
// larger is the same picture, as finely divided, as the same disc drawn of
// radius 100; and a fill counts for the page's vector facts with its area
// inside the clip, as it is drawn.
TEST(EnginePdfPaths, PathsLandOnThePageThroughTheirMatrix) {
  Engine engine;
  DrawParams params;
  params.vectorPictures = true;
  auto picture = [&](const std::string& content) {
    auto doc = Open(OnePage(content));
    Drawn d = DrawPage(*doc, 1, NoTurn(), params);
    std::vector<PointD> vertices;
    for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next)
      if (t->GetKind() == Token::VGPicture) {
        agg::path_storage& path = t->AsVGPicture().Path;
        for (unsigned i = 0; i < path.total_vertices(); ++i) {
          double x = 0, y = 0;
          if (agg::is_vertex(path.vertex(i, &x, &y)))
            vertices.push_back({x, y});
        }
      }
    return vertices;
  };
  const std::vector<PointD> plain = picture("300 400 m 355 400 400 445 400 500 c 300 500 l h f");
  const std::vector<PointD> scaled =
      picture("q 100 0 0 100 300 400 cm 0 0 m 0.55 0 1 0.45 1 1 c 0 1 l h f Q");
  // Finely divided: a curve of 100 points takes many pieces.
  ASSERT_GT(plain.size(), 12u);
  ASSERT_EQ(scaled.size(), plain.size());
  for (size_t i = 0; i < plain.size(); ++i) {
    EXPECT_NEAR(scaled[i].x, plain[i].x, 0.02) << i;
    EXPECT_NEAR(scaled[i].y, plain[i].y, 0.02) << i;
  }
  // Three squares inside a square: filled non-zero they are one plain
  // square, even-odd a square with holes, which needs the page picture; cut
  // to a strip beside the holes it is plain again.
  const std::string squares = "100 100 200 200 re 120 120 20 20 re 160 160 20 20 re 200 200 20 20 re ";
  struct Case {
    const char* what;
    std::string content;
    bool needsPicture;
  };
  const std::vector<Case> cases = {
      {"non-zero", squares + "f", false},
      {"even-odd", squares + "f*", true},
      {"even-odd beside the clip", "100 100 15 200 re W n " + squares + "f*", false},
  };
  for (const Case& c : cases) {
    auto doc = Open(OnePage(c.content));
    Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
    EXPECT_EQ(d.tokenizer->needsBackgroundImage, c.needsPicture) << c.what;
    EXPECT_GT(d.tokenizer->pathPointCount, 0) << c.what;
  }
}

// The colour a fill is drawn in after cs: device families by their names and
// abbreviations, CalCMYK as CMYK, the resources' entries, and DeviceGray (its
// initial black) for a name the resources lack; a Pattern space gives mid-grey.
TEST(EnginePdfPaths, FillColourSpacesByName) {
  struct Case {
    const char* content;
    int32_t fill; // -1: the RGB bytes are all bright (white)
  } cases[] = {
      {"1 0 0 rg /Nope cs", 0x000000},
      {"1 0 0 rg /DeviceGray cs", 0x000000},
      {"/DeviceRGB cs 0 0 1 sc", 0x0000FF},
      {"/RGB cs 0 1 0 sc", 0x00FF00},
      {"/CalCMYK cs 0 0 0 0 sc", -1},
      {"/CMYK cs 0 0 0 0 sc", -1},
      {"/Mine cs 1 0 0 sc", 0xFF0000},
      {"0 0 1 rg /Pattern cs", 0x808080},
  };
  for (const Case& c : cases) {
    Engine engine;
    auto doc = Open(OnePage(std::string(c.content) + " 200 200 50 20 re f", "", "/ColorSpace << /Mine /DeviceRGB >>"));
    DrawParams params;
    params.vectorPictures = true;
    Drawn d = DrawPage(*doc, 1, NoTurn(), params);
    int pictures = 0;
    for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next) {
      if (t->GetKind() != Token::VGPicture)
        continue;
      ++pictures;
      const int32_t fill = t->AsVGPicture().GetFillColor();
      if (c.fill >= 0)
        EXPECT_EQ(fill, c.fill) << c.content << std::hex << " " << fill;
      else
        EXPECT_TRUE((fill >> 24) == 0 && (fill & 0xFF) >= 0xF0 && ((fill >> 8) & 0xFF) >= 0xF0 &&
                    ((fill >> 16) & 0xFF) >= 0xF0)
            << c.content << std::hex << " " << fill;
    }
    EXPECT_EQ(pictures, 1) << c.content;
  }
}

// A picture's colours are 0xRRGGBB; the one the operator does not paint with
// reads white, so a white fill and no fill look alike.
TEST(EnginePdfPaths, PictureColoursOfFillsAndStrokes) {
  const struct {
    const char* content;
    int32_t fill, stroke;
  } cases[] = {
      {"0 0 1 rg 1 0 0 RG 200 200 50 20 re f", 0x0000FF, 0xFFFFFF},
      {"0 0 1 rg 1 0 0 RG 200 200 50 20 re S", 0xFFFFFF, 0xFF0000},
      {"0 0 1 rg 1 0 0 RG 200 200 50 20 re B", 0x0000FF, 0xFF0000},
      {"1 1 1 rg 1 0 0 RG 200 200 50 20 re f", 0xFFFFFF, 0xFFFFFF},
  };
  for (const auto& c : cases) {
    Engine engine;
    auto doc = Open(OnePage(c.content));
    DrawParams params;
    params.vectorPictures = true;
    Drawn d = DrawPage(*doc, 1, NoTurn(), params);
    int pictures = 0;
    for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next) {
      if (t->GetKind() != Token::VGPicture)
        continue;
      ++pictures;
      EXPECT_EQ(t->AsVGPicture().GetFillColor(), c.fill) << c.content;
      EXPECT_EQ(t->AsVGPicture().GetStrokeColor(), c.stroke) << c.content;
    }
    EXPECT_EQ(pictures, 1) << c.content;
  }
}

TEST(EnginePdfPaths, RulesOfATable) {
  Engine engine;
  // Two stroked rules (the second drawn in two touching pieces), a thin filled
  // bar standing upright, a filled box, a thick stroke and a diagonal.
  auto doc = Open(OnePage("1 0 0 RG 1 w 100 700 m 300 700 l S 100 600 m 200 600 l S 201 600.5 m 300 600.5 l S 0 0 1 rg "
                          "99 590 2 120 re f 400 400 50 50 re f 6 w 100 500 m 300 500 l S 1 w 100 100 m 200 200 l S"));
  Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  const auto& h = d.tokenizer->hLines;
  ASSERT_EQ(h.size(), 2u);
  EXPECT_NEAR(h[0].pos, 92, 1e-6);
  EXPECT_NEAR(h[0].from, 100, 1e-6);
  EXPECT_NEAR(h[0].to, 300, 1e-6);
  EXPECT_EQ(h[0].color, 0x0000FF); // red, as 0x00BBGGRR
  EXPECT_NEAR(h[1].from, 100, 1e-6);
  EXPECT_NEAR(h[1].to, 300, 1e-6);
  ASSERT_EQ(d.tokenizer->vLines.size(), 1u);
  // The bar's two upright sides merge into the line the first of them started.
  EXPECT_NEAR(d.tokenizer->vLines[0].pos, 100, 1.0 + 1e-6);
  EXPECT_NEAR(d.tokenizer->vLines[0].from, 82, 1e-6);
  EXPECT_EQ(d.tokenizer->vLines[0].color, 0xFF0000);
  ASSERT_EQ(d.tokenizer->rects.size(), 1u);
  EXPECT_EQ(d.tokenizer->rects[0].rect.x, 400);
  EXPECT_EQ(d.tokenizer->rects[0].rect.y, 342);
  EXPECT_EQ(d.tokenizer->rects[0].state, -1);
  // A stroked frame: four rules, its closing side included.
  auto frame = Open(OnePage("10 10 100 50 re S"));
  Drawn f = DrawPage(*frame, 1, NoTurn(), DrawParams());
  EXPECT_EQ(f.tokenizer->hLines.size(), 2u);
  EXPECT_EQ(f.tokenizer->vLines.size(), 2u);
}

// Of a parameter set the drawer takes the alphas (the colour's top byte, the
// colour itself kept) and leaves the line style to the renderer.
TEST(EnginePdfPaths, ParameterSetsGiveAlphasOnly) {
  Engine engine;
  const std::string sets = "/ExtGState << /Half << /ca 0.5 /CA 0.5 >> /Full << /ca 1 >> /Over << /ca 1.5 >> "
                           "/Thick << /LW 6 >> >>";
  auto doc = Open(OnePage("1 0 0 rg /Half gs BT /F1 10 Tf 100 700 Td (A) Tj ET 0 0 1 rg BT /F1 10 Tf 120 700 Td (B) "
                          "Tj ET /Full gs BT /F1 10 Tf 140 700 Td (C) Tj ET /Over gs BT /F1 10 Tf 160 700 Td (D) Tj ET "
                          "/Nope gs BT /F1 10 Tf 180 700 Td (E) Tj ET",
                          "", sets));
  Drawn d = DrawPage(*doc, 1, NoTurn());
  ASSERT_EQ(d.Text(), u"ABCDE");
  const uint32_t expected[] = {0x7FFF0000u, 0x7F0000FFu, 0xFF0000FFu, 0xFF0000FFu, 0xFF0000FFu};
  for (size_t i = 0; i < 5; ++i)
    EXPECT_EQ(static_cast<uint32_t>(d.chars[i].color), expected[i]) << i;
  // A width set by a parameter set does not make the stroke thick: it stays
  // a rule, where the same width from w leaves it out.
  auto thick = Open(OnePage("/Thick gs 100 500 m 300 500 l S", "", sets));
  EXPECT_EQ(DrawPage(*thick, 1, NoTurn(), DrawParams()).tokenizer->hLines.size(), 1u);
  auto wide = Open(OnePage("6 w 100 500 m 300 500 l S", "", sets));
  EXPECT_TRUE(DrawPage(*wide, 1, NoTurn(), DrawParams()).tokenizer->hLines.empty());
  // A parameter set without a name changes nothing and costs the page nothing.
  auto unnamed = Open(OnePage("/ gs BT /F1 10 Tf 100 700 Td (A) Tj ET", "", sets));
  EXPECT_EQ(DrawPage(*unnamed, 1, NoTurn()).Text(), u"A");
}

TEST(EnginePdfPage, LinksKeepWebAndMailTargetsOnly) {
  Engine engine;
  auto doc = Open(OnePage("", "/Annots [10 0 R 11 0 R 12 0 R]", "",
                          {{10, "<< /Type /Annot /Subtype /Link /Rect [100 100 200 120] /A << /S /URI /URI "
                                "(http://example.com/) >> >>"},
                           {11, "<< /Type /Annot /Subtype /Link /Rect [100 200 200 220] /A << /S /URI /URI "
                                "(javascript:alert\\(1\\)) >> >>"},
                           {12, "<< /Type /Annot /Subtype /Link /Rect [10 10 20 20] /A << /S /URI /URI "
                                "(mailto:someone@example.com) >> >>"}}));
  Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  ASSERT_EQ(d.tokenizer->links.size(), 2u);
  EXPECT_EQ(d.tokenizer->links[0].url, L"http://example.com/");
  EXPECT_NEAR(d.tokenizer->links[0].x0, 100, 1e-9);
  EXPECT_NEAR(d.tokenizer->links[0].y0, 672, 1e-9);
  EXPECT_NEAR(d.tokenizer->links[0].y1, 692, 1e-9);
  EXPECT_EQ(d.tokenizer->links[1].url, L"mailto:someone@example.com");
  // Plain tokens collect no links.
  DrawParams plain;
  plain.plainTokens = true;
  EXPECT_TRUE(DrawPage(*doc, 1, NoTurn(), plain).tokenizer->links.empty());
}

// ---- the PDF page ----

TEST(EnginePdfPage, BoxesRotationsAndSpaces) {
  Engine engine;
  struct BoxCase {
    const char* entries;
    double w, h;
    uint16_t rotation;
  };
  const std::vector<BoxCase> cases = {
      {"/CropBox [10 20 300 400]", 290, 380, 0},
      {"/CropBox [-100 -100 300 400]", 400, 500, 0}, // as written, past the media box
      {"/CropBox [300 400 -100 -100]", 400, 500, 0}, // corners in any order
      {"/CropBox [10 20 10 400]", 612, 792, 0},      // measures nothing: the media box
      {"/Rotate -90", 792, 612, 270},
      {"/Rotate 450", 792, 612, 90},
      {"/Rotate 45", 612, 792, 0},
      {"/UserUnit 2", 1224, 1584, 0},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.entries);
    auto doc = Open(OnePage("", c.entries));
    auto page = doc->GetPDFPage(1);
    EXPECT_NEAR(page->GetRect().GetWidth(), c.w, 1e-9);
    EXPECT_NEAR(page->GetRect().GetHeight(), c.h, 1e-9);
    EXPECT_EQ(page->GetRotation().degrees, c.rotation);
  }
  // Scale 1.5 and UserUnit 2 multiply sizes and transforms by 3.
  Options scaled;
  scaled.SetScale(1.5);
  auto doc = Open(OnePage("", "/UserUnit 2"), scaled);
  auto page = doc->GetPDFPage(1);
  EXPECT_NEAR(page->GetRect().GetWidth(), 1836, 1e-9);
  const auto m = page->GetUserToSpaceMatrix();
  EXPECT_EQ(m.Transform(MUZ::RectAltUS(0, 0, 10, 10)), RectAlt(0, 2346, 30, 2376));
  // The page measures with the option as it stands, not as it stood when the
  // page was made: Scale 2 with UserUnit 2 multiplies by 4.
  Options doubled;
  doubled.SetScale(2);
  doc->SetOptions(doubled);
  EXPECT_NEAR(page->GetSize().width, 2448, 1e-9);
  EXPECT_NEAR(page->GetUnrotatedSize().height, 3168, 1e-9);
  EXPECT_NEAR(page->GetOriginalSize().width, 2448, 1e-9);
  EXPECT_EQ(page->GetUserToSpaceMatrix().Transform(MUZ::RectAltUS(0, 0, 10, 10)), RectAlt(0, 3128, 40, 3168));
  EXPECT_EQ(page->GetUserToUnrotatedSpaceMatrix().Transform(MUZ::RectAltUS(0, 0, 10, 10)),
            UnrotatedRect(0, 3128, 40, 3168));
  // Options converted from an older set may carry a Scale that is no number:
  // the page then measures at Scale 1 rather than sizing anything by it.
  G9::Options older;
  older.Scale = std::numeric_limits<double>::quiet_NaN();
  Options converted;
  converted = older;
  ASSERT_TRUE(std::isnan(converted.GetScale()));
  doc->SetOptions(converted);
  EXPECT_NEAR(page->GetSize().width, 1224, 1e-9);
  EXPECT_EQ(page->GetUserToSpaceMatrix().Transform(MUZ::RectAltUS(0, 0, 10, 10)), RectAlt(0, 1564, 20, 1584));
  EXPECT_EQ(CodeOf([&] {
              try {
                page->UpdateNo(-1);
              } catch (const KOB::Errors& e) {
                return e;
              }
              return KOB::Errors();
            }()),
            "WRT::wrongParam");
  EXPECT_EQ(page->GetNo(), 1u);
}

// Opening reads each page's geometry, its own or inherited from the tree,
// without loading the page: its resources and content wait for its drawing,
// which still finds them.
TEST(EnginePdfPage, OpeningReadsTheGeometryWithoutLoadingThePages) {
  Engine engine;
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R 6 0 R 7 0 R 8 0 R] /Count 4 /MediaBox [0 0 400 300] /Rotate 90 >>";
  const std::string resources = "/Resources << /Font << /F1 5 0 R >> >>";
  pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /Contents 4 0 R " + resources + " >>";
  pdf.objects[4] = PdfObjects::Stream("", "BT /F1 10 Tf 60 60 Td (Geometry) Tj ET");
  pdf.objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";
  pdf.objects[6] = "<< /Type /Page /Parent 2 0 R /CropBox [50 50 250 150] /Rotate 0 /Contents 4 0 R " + resources +
                   " >>";
  // A bad box of its own leaves the inherited one; a bad entry elsewhere
  // costs nothing at opening.
  pdf.objects[7] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10] /Annots 12 /UserUnit 2 /Contents 4 0 R " +
                   resources + " >>";
  pdf.objects[8] = "<< /Type /Page /Parent 2 0 R /MediaBox 9 0 R /Contents 4 0 R " + resources + " >>";
  pdf.objects[9] = "[0 0 100 50]";
  auto doc = Open(pdf.Build());
  ASSERT_EQ(doc->GetPagesNum(), 4u);
  struct Expected {
    double w, h;
    uint16_t rotation;
  };
  const Expected expected[] = {{300, 400, 90}, {200, 100, 0}, {600, 800, 90}, {50, 100, 90}};
  for (PageNo n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    auto page = doc->GetPDFPage(n);
    EXPECT_FALSE(page->GetPageADP().IsLoaded());
    EXPECT_NEAR(page->GetRect().GetWidth(), expected[n - 1].w, 1e-9);
    EXPECT_NEAR(page->GetRect().GetHeight(), expected[n - 1].h, 1e-9);
    EXPECT_EQ(page->GetRotation().degrees, expected[n - 1].rotation);
    // The same geometry as the page read whole gives.
    ASSERT_TRUE(page->GetPageADP()->Parent);
    ASSERT_TRUE(page->GetPageADP().IsLoaded());
    PDF::Page whole(page->GetCore(), page->GetPageADP(), doc.get(), n);
    EXPECT_EQ(whole.GetRotation().degrees, expected[n - 1].rotation);
    EXPECT_NEAR(whole.GetRect().GetWidth(), expected[n - 1].w, 1e-9);
    EXPECT_NEAR(whole.GetRect().GetHeight(), expected[n - 1].h, 1e-9);
    page->GetCore()->GetDocument().Unload(page->GetPageADP());
  }
  EXPECT_EQ(DrawPage(*doc, 2, Options()).Text(), u"Geometry");
}

// ---- content analysis ----

TEST(EnginePdfContent, FlagsWithoutDrawing) {
  Engine engine;
  struct FlagCase {
    const char* name;
    std::string content;
    std::string resources;
    std::map<int, std::string> more;
    uint8_t flags;
  };
  const std::vector<FlagCase> cases = {
      {"empty page", "", "", {}, 0x01},
      {"text", "BT /F1 10 Tf (A) Tj ET", "", {}, 0x03},
      {"blanks only", "BT /F1 10 Tf (   ) Tj ET", "", {}, 0x01},
      {"invisible text", "BT 3 Tr /F1 10 Tf (A) Tj ET", "", {}, 0x01},
      {"render mode restored by Q", "q 3 Tr Q BT /F1 10 Tf (A) Tj ET", "", {}, 0x03},
      {"text only with extra operands", "BT /F1 10 Tf (One ) (Two) Tj ET", "", {}, 0x01},
      {"extra operands in a path", "0 0 10 10 re 5 f", "", {}, 0x01},
      {"painted path", "0 0 10 10 re f", "", {}, 0x09},
      {"clip only", "0 0 10 10 re W n", "", {}, 0x01},
      {"kept out", "/WRT::DoNotConvert BMC 0 0 10 10 re f EMC", "", {}, 0x01},
      // A BMC without its tag still opens a sequence: its EMC does not end
      // the one outside it.
      {"kept out past a broken sequence", "/WRT::DoNotConvert BMC BMC EMC 0 0 10 10 re f EMC", "", {}, 0x01},
      {"a broken sequence ends alone", "/WRT::DoNotConvert BMC BMC EMC EMC 0 0 10 10 re f", "", {}, 0x09},
      {"image in a form",
       "/Fm1 Do",
       "/XObject << /Fm1 10 0 R >>",
       {{10, Form("/XObject << /Im1 11 0 R /Fm1 10 0 R >>", "/Fm1 Do /Im1 Do")}, {11, ImageXObject(2, 2)}},
       0x05},
      {"shading declared",
       "",
       "/Shading << /Sh1 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 1 1] "
       "/Function << /FunctionType 2 /Domain [0 1] /N 1 >> >> >>",
       {},
       0x11},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Open(OnePage(c.content, "", c.resources, c.more));
    EXPECT_EQ(doc->GetPDFPage(1)->GetContentInfo(nullptr).flags, c.flags);
  }
  auto fields = Open(OnePage("", "/Annots [10 0 R]", "",
                             {{10, "<< /Type /Annot /Subtype /Widget /FT /Tx /T (a) /Rect [0 0 10 10] >>"}}));
  auto page = fields->GetPDFPage(1);
  // Not analysed yet: the engine page's own answer is that nothing is known.
  EXPECT_EQ(ThrownCode([&] { page->WRT::Page::GetContentInfo(nullptr); }), "WRT::inconsistency");
  EXPECT_TRUE(page->GetContentInfo(nullptr).HasForm());
  // The analysis is the engine page's cache, which its own answer gives back.
  EXPECT_EQ(page->WRT::Page::GetContentInfo(nullptr).flags, 0x21);
  page->OnContentChanged();
  EXPECT_EQ(ThrownCode([&] { page->WRT::Page::GetContentInfo(nullptr); }), "WRT::inconsistency");
  EXPECT_EQ(page->GetContentInfo(nullptr).flags, 0x21);
  // A plain annotation is no form field.
  auto link =
      Open(OnePage("", "/Annots [10 0 R]", "",
                   {{10, "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /A << /S /URI /URI (http://a.b) >> >>"}}));
  EXPECT_EQ(link->GetPDFPage(1)->GetContentInfo(nullptr).flags, 0x01);
  // Resources inherited from the page tree count as the page's own: the page
  // draws the image its parent node lists, and the flags say so.
  PdfObjects inherited;
  inherited.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  inherited.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 /Resources << /XObject << /Im1 5 0 R >> >> >>";
  inherited.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R >>";
  inherited.objects[4] = PdfObjects::Stream("", "q 100 0 0 100 50 50 cm /Im1 Do Q");
  inherited.objects[5] = ImageXObject(2, 2);
  auto child = Open(inherited.Build());
  EXPECT_EQ(child->GetPDFPage(1)->GetContentInfo(nullptr).flags, 0x05);
  EXPECT_EQ(DrawPage(*child, 1, NoTurn(), DrawParams()).tokenizer->imageCount, 1);
  ContentInfo none;
  EXPECT_EQ(ThrownCode([&] { none.HasText(); }), "WRT::notInitialized");
  none.flags = 2;
  EXPECT_EQ(ThrownCode([&] { none.HasText(); }), "WRT::inconsistency");
}

// The content flags a page gets without drawing agree with what drawing it
// finds, on every file of the corpus: text, images and painted paths.
// Every PDF of the corpus, sorted.
std::vector<std::string> CorpusPdfs() {
  std::vector<std::string> files;
  const std::string corpus = TOVI_CORPUS_DIR "/sample-files";
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus, error))
    if (entry.is_regular_file() && entry.path().extension() == ".pdf")
      files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

TEST(EnginePdfContentFlags, AgreeWithDrawingOnTheCorpus) {
  Engine engine;
  const std::vector<std::string> files = CorpusPdfs();
  if (files.empty())
    GTEST_SKIP() << "corpus not found";
  int pages = 0, texts = 0, bitmaps = 0, vectors = 0;
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    std::shared_ptr<PDF::Document> doc;
    try {
      doc = Open(EngineTest::ReadBytes(file));
    } catch (const KOB::Errors&) {
      continue; // a file that needs a password
    }
    const PageNo count = static_cast<PageNo>(doc->GetPagesNum());
    for (PageNo n = 1; n <= count && n <= 40; ++n) {
      SCOPED_TRACE(n);
      std::shared_ptr<PDF::Page> page = doc->GetPDFPage(n);
      ASSERT_TRUE(page);
      // Before any drawing the raw content is read; afterwards the parsed one.
      const ContentInfo before = page->GetContentInfo(nullptr);
      // Widgets are drawn as pictures of their own, which the flags leave out.
      DrawParams params;
      params.formFieldMode = 0;
      const Drawn d = DrawPage(*doc, n, NoTurn(), params);
      page->OnContentChanged();
      const ContentInfo after = page->GetContentInfo(nullptr);
      EXPECT_EQ(before.flags, after.flags);
      bool text = false;
      for (const GlyphList::Glyph& g : d.chars)
        text = text || (g.code != u' ' && g.code != 0);
      // The flags read the shown bytes: text the drawing cannot show (drawn
      // outside a 4-point page, or in a file whose fonts are lost) still
      // counts. Drawn text always has the flag.
      const bool unshowable = file.find("/007-imagemagick-images/") != std::string::npos ||
                              file.find("/017-unreadable-meta-data/") != std::string::npos;
      if (text || !unshowable) {
        EXPECT_EQ(before.HasText(), text);
      }
      EXPECT_EQ(before.HasBitmap(), d.tokenizer->imageCount > 0);
      EXPECT_EQ(before.HasVG(), d.tokenizer->pathPointCount > 0);
      ++pages;
      texts += before.HasText();
      bitmaps += before.HasBitmap();
      vectors += before.HasVG();
    }
  }
  // The corpus holds each kind of content.
  EXPECT_GT(pages, 30);
  EXPECT_GT(texts, 0);
  EXPECT_GT(bitmaps, 0);
  EXPECT_GT(vectors, 0);
  std::cout << pages << " pages: " << texts << " with text, " << bitmaps << " with images, " << vectors
            << " with paths\n";
}

TEST(EnginePdfPage, RenderRegions) {
  Engine engine;
  auto doc = Open(OnePage("1 0 0 rg 0 742 100 50 re f"));
  auto page = doc->GetPDFPage(1);
  uint32_t w = 0, h = 0, row = 0;
  // The page's top-left 100 by 50 points at 2 samples a point: all red.
  auto rgb = page->Render(RectAlt(0, 0, 100, 50), KOB::SPP(2), sRGB, w, h, row, nullptr);
  EXPECT_EQ(w, 200u);
  EXPECT_EQ(h, 100u);
  EXPECT_EQ(row, 600u);
  ASSERT_TRUE(rgb);
  EXPECT_EQ(rgb[0], 255);
  EXPECT_EQ(rgb[1], 0);
  EXPECT_EQ(rgb[59999], 0);
  auto gray = page->Render(RectAlt(0, 0, 100, 50), KOB::SPP(2), gsGamma_2_2, w, h, row, nullptr);
  EXPECT_EQ(row, 200u);
  // The library's colour space of each model: the two grays and the three RGB spaces differ.
  auto gray18 = page->Render(RectAlt(0, 0, 100, 50), KOB::SPP(2), gsGamma_1_8, w, h, row, nullptr);
  auto adobe = page->Render(RectAlt(0, 0, 100, 50), KOB::SPP(2), adobeRGB, w, h, row, nullptr);
  auto apple = page->Render(RectAlt(0, 0, 100, 50), KOB::SPP(2), appleRGB, w, h, row, nullptr);
  EXPECT_NE(gray18[0], gray[0]);
  EXPECT_LT(adobe[0], rgb[0]);
  EXPECT_LT(apple[0], rgb[0]);
  EXPECT_NE(adobe[0], apple[0]);
  // The caller's monitor follows the drawing.
  EngineTest::RecordingMonitor monitor;
  page->Render(RectAlt(0, 0, 100, 50), KOB::SPP(2), sRGB, w, h, row, &monitor);
  EXPECT_FALSE(monitor.positions.empty());
  EXPECT_EQ(ThrownCode([&] { page->Render(RectAlt(5, 0, 5, 50), KOB::SPP(2), sRGB, w, h, row, nullptr); }),
            "WRT::wrongParam");
  const ColorModelSpace unknown = static_cast<ColorModelSpace>(99);
  EXPECT_EQ(ThrownCode([&] { page->Render(RectAlt(0, 0, 10, 10), KOB::SPP(2), unknown, w, h, row, nullptr); }),
            "WRT::inconsistency");
  // A stroke far thinner than a sample still darkens the samples it crosses
  // as a line of the thinnest visible width.
  auto thin = Open(OnePage("0.01 w 0 0 0 RG 0 742.5 m 100 742.5 l S"));
  auto line = thin->GetPDFPage(1)->Render(RectAlt(0, 40, 100, 60), KOB::SPP(1), gsGamma_2_2, w, h, row, nullptr);
  ASSERT_EQ(h, 20u);
  unsigned char darkest = 255;
  for (uint32_t y = 0; y < h; ++y)
    darkest = std::min(darkest, line[static_cast<size_t>(y) * row + 50]);
  EXPECT_LT(darkest, 128);
  // A 14400-point page at 600 dpi: refused before any allocation.
  auto huge = Open(OnePage("", "/MediaBox [0 0 14400 14400]"));
  EXPECT_EQ(ThrownCode([&] {
              huge->GetPDFPage(1)->Render(RectAlt(0, 0, 14400, 14400), KOB::SPP(600.0 / 72), sRGB, w, h, row, nullptr);
            }),
            "WRT::wrongParam");
}

// ---- the drawing device ----

// A standard exception met while a page is drawn (here from the caller's
// monitor) ends the drawing with a common error built from it, naming the
// drawing; any other exception is "WRT::unknown".
TEST(EngineDraw, ForeignExceptionsBecomeCommonErrors) {
  Engine engine;
  struct ThrowingMonitor : EngineTest::RecordingMonitor {
    int kind = 0;
    bool Show(int64_t&, int64_t&) override {
      if (kind == 0)
        throw std::length_error("too long");
      throw 7;
    }
  };
  auto doc = Open(OnePage("BT /F1 10 Tf 100 700 Td (ABC) Tj ET"));
  const Options options = NoTurn();
  for (int kind : {0, 1}) {
    ThrowingMonitor monitor;
    monitor.kind = kind;
    std::string code, function;
    try {
      Draw::DrawAndTokenize(doc->GetPDFPage(1)->CreateDraw(), options, TextParams(), &monitor);
    } catch (const KOB::Errors& errors) {
      ASSERT_FALSE(errors.empty());
      code = errors.back().GetCode();
      function = errors.back().GetFunction() ? errors.back().GetFunction() : "";
    }
    EXPECT_EQ(code, kind == 0 ? "std::length_error" : "WRT::unknown");
    if (kind == 0) {
      EXPECT_NE(function.find("DrawThePage"), std::string::npos) << function;
    }
  }
}

TEST(EngineDraw, DrawingWithoutAFontListMakesOneOfItsOwn) {
  Engine engine;
  auto doc = Open(OnePage("BT /F1 10 Tf 100 700 Td (ABC) Tj ET"));
  const Options options = NoTurn();
  auto first = Draw::DrawAndTokenize(doc->GetPDFPage(1)->CreateDraw(), options, TextParams(), nullptr);
  auto second = Draw::DrawAndTokenize(doc->GetPDFPage(1)->CreateDraw(), options, TextParams(), nullptr);
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(first->GetFontTrackers() && second->GetFontTrackers());
  // Each drawing collects its fonts apart from any other.
  EXPECT_NE(first->GetFontTrackers(), second->GetFontTrackers());
  EXPECT_GT(first->GetTokensCount(), 0u);
  EXPECT_EQ(first->GetFontTrackers()->GetMaxFontID(), second->GetFontTrackers()->GetMaxFontID());
  EXPECT_GT(first->GetFontTrackers()->GetMaxFontID(), 0u);
  EXPECT_EQ(ThrownCode([&] { Draw::DrawAndTokenize(nullptr, options, TextParams(), nullptr); }), "WRT::wrongParam");
}

// The background picture is drawn in the library's colour space of the
// output model, as the page's own picture is, and the caller's monitor
// follows the rendering as well as the drawing around it.
TEST(EngineDraw, BackgroundTakesTheModelsColourSpaceAndTheMonitor) {
  Engine engine;
  // A mid grey box: the two grays and the RGB spaces give it other samples.
  auto doc = Open(OnePage("0.5 g 0 0 612 792 re f"));
  for (const ColorModelSpace model : {gsGamma_1_8, gsGamma_2_2, sRGB, adobeRGB}) {
    SCOPED_TRACE(static_cast<int>(model));
    Options options = NoTurn();
    options.SetOutputColorModelSpace(model);
    auto draw = doc->GetPDFPage(1)->CreateDraw();
    draw->DrawAndTokenize(options, std::make_shared<FontTrackers>(), TextParams(), nullptr);
    EngineTest::RecordingMonitor monitor;
    auto background = draw->Draw2ndPass(true, Draw2ndPassParams(), 0, 0, 0, 0, &monitor);
    ASSERT_TRUE(background);
    uint32_t w = 0, h = 0, row = 0;
    const double spp = options.GetImageSPI() / 72.0;
    auto page = doc->GetPDFPage(1)->Render(RectAlt(0, 0, 612, 792), KOB::SPP(spp), model, w, h, row, nullptr);
    ASSERT_EQ(background->GetWidth(), w);
    EXPECT_EQ(background->GetPixels()[0], page[0]);
    // The drawer's reporter and the renderer's.
    EXPECT_EQ(monitor.shows, 2);
    EXPECT_EQ(monitor.ends, 2);
  }
}

TEST(EngineDraw, SecondDrawingAddsNoTokensAndBackgroundIsCut) {
  Engine engine;
  auto doc = Open(OnePage("BT /F1 10 Tf 100 700 Td (ABC) Tj ET 0 0 1 rg 10 10 100 100 re f"));
  auto draw = doc->GetPDFPage(1)->CreateDraw();
  Options options = NoTurn();
  options.SetImageSPI(144);
  auto trackers = std::make_shared<FontTrackers>();
  auto first = draw->DrawAndTokenize(options, trackers, TextParams(), nullptr);
  const size_t count = first->GetTokensCount();
  EXPECT_GT(count, 0u);
  auto second = draw->DrawAndTokenize(options, trackers, TextParams(), nullptr);
  EXPECT_EQ(first, second);
  EXPECT_EQ(second->GetTokensCount(), count);
  // The background at 144 samples per inch, cut 10 pt left and 20 pt top.
  Draw2ndPassParams pass;
  auto whole = draw->Draw2ndPass(true, pass, 0, 0, 0, 0, nullptr);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->GetWidth(), 1224u);
  EXPECT_EQ(whole->GetHeight(), 1584u);
  // The blue box is in the picture; the text is not (text is off in the second pass).
  const auto& px = whole->GetPixels();
  const size_t blue = (static_cast<size_t>(1584 - 100) * 1224 + 100) * 3;
  EXPECT_EQ(px[blue + 2], 255);
  EXPECT_EQ(px[blue], 0);
  auto cut = draw->Draw2ndPass(true, pass, 10, 0, 20, 0, nullptr);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->GetWidth(), 1224u - 20);
  EXPECT_EQ(cut->GetHeight(), 1584u - 40);
  EXPECT_EQ(ThrownCode([&] { draw->Draw2ndPass(true, pass, 700, 0, 0, 0, nullptr); }), "WRT::wrongParam");
  pass.renderBackground = false;
  EXPECT_FALSE(draw->Draw2ndPass(true, pass, 0, 0, 0, 0, nullptr));
  EXPECT_EQ(first->GetTokensCount(), count);
  // A fresh drawer cannot make a second pass.
  EXPECT_EQ(ThrownCode([&] { doc->GetPDFPage(1)->CreateDraw()->Draw2ndPass(true, pass, 0, 0, 0, 0, nullptr); }),
            "WRT::inconsistency");
}

// The page's picture and the conversion's background draw with the same
// renderer settings: lines far thinner than a sample keep the thinnest
// visible width, and image samples are painted as they are, not averaged.
TEST(EngineDraw, PagePictureAndBackgroundDrawAlike) {
  Engine engine;
  std::string alternating;
  for (int i = 0; i < 40; ++i)
    alternating += (i % 2) ? '\xFF' : '\x00';
  const std::string image = PdfObjects::Stream(
      "/Type /XObject /Subtype /Image /Width 40 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8", alternating);
  struct Case {
    const char* what;
    std::string content;
    // Whether the gray samples of the 20 columns at x 2..17, rows (from the
    // top) 385..415, pass.
    std::function<bool(const std::vector<int>& column, int x)> holds;
  };
  const std::vector<Case> cases = {
      {"a line of 0.01 pt darkens the samples it crosses", "0.01 w 0 0 0 RG 0 400.5 m 612 400.5 l S",
       [](const std::vector<int>& column, int) { return *std::min_element(column.begin(), column.end()) < 128; }},
      {"two samples a pixel show one of them, not their mean", "q 20 0 0 30 0 377 cm /Im Do Q",
       [](const std::vector<int>& column, int) { return column[15] < 8 || column[15] > 247; }},
  };
  for (const Case& c : cases) {
    auto doc = Open(OnePage(c.content, "", "/XObject << /Im 10 0 R >>", {{10, image}}));
    // The page's picture in gray at one sample a point.
    uint32_t w = 0, h = 0, row = 0;
    auto gray = doc->GetPDFPage(1)->Render(RectAlt(0, 0, 612, 792), KOB::SPP(1), gsGamma_2_2, w, h, row, nullptr);
    ASSERT_TRUE(gray);
    // The background at 72 samples per inch, red of RGB.
    Options options = NoTurn();
    options.SetImageSPI(72);
    auto draw = doc->GetPDFPage(1)->CreateDraw();
    draw->DrawAndTokenize(options, std::make_shared<FontTrackers>(), DrawParams(), nullptr);
    auto picture = draw->Draw2ndPass(false, Draw2ndPassParams(), 0, 0, 0, 0, nullptr);
    ASSERT_TRUE(picture) << c.what;
    const auto& px = picture->GetPixels();
    for (int x = 2; x < 18; ++x) {
      std::vector<int> page, background;
      for (int y = 385; y <= 415; ++y) {
        page.push_back(gray[static_cast<size_t>(y) * row + x]);
        background.push_back(px[(static_cast<size_t>(y) * 612 + x) * 3]);
      }
      EXPECT_TRUE(c.holds(page, x)) << c.what << ", page picture at " << x;
      EXPECT_TRUE(c.holds(background, x)) << c.what << ", background at " << x;
    }
  }
}

TEST(EngineDraw, BackgroundLeavesOutShapesAndUnderlines) {
  Engine engine;
  // A red stroke (operator 5) and a blue box (operator 8).
  auto doc = Open(OnePage("1 0 0 RG 5 w 100 100 m 300 100 l S 0 0 1 rg 10 10 100 100 re f"));
  Options options = NoTurn();
  options.SetImageSPI(72);
  auto trackers = std::make_shared<FontTrackers>();
  // Pixels at the stroke and inside the box (72 samples per inch: points).
  auto sample = [](const std::shared_ptr<ImageConverter>& picture) {
    const auto& px = picture->GetPixels();
    const size_t stroke = (static_cast<size_t>(792 - 100) * 612 + 200) * 3;
    const size_t box = (static_cast<size_t>(792 - 50) * 612 + 50) * 3;
    return std::make_pair(px[stroke] == 255 && px[stroke + 2] == 0, px[box + 2] == 255 && px[box] == 0);
  };
  for (bool shapes : {false, true}) {
    auto draw = doc->GetPDFPage(1)->CreateDraw();
    DrawParams params;
    params.linesToRTF = shapes;
    auto tokenizer = draw->DrawAndTokenize(options, trackers, params, nullptr);
    auto picture = draw->Draw2ndPass(true, Draw2ndPassParams(), 0, 0, 0, 0, nullptr);
    ASSERT_TRUE(picture);
    // Written as shape records, the paths stay out of the picture.
    EXPECT_EQ(sample(picture).first, !shapes);
    EXPECT_EQ(sample(picture).second, !shapes);
  }
  // A stroke that became an underline stays out; the box stays in.
  auto draw = doc->GetPDFPage(1)->CreateDraw();
  auto tokenizer = draw->DrawAndTokenize(options, trackers, DrawParams(), nullptr);
  Tokenizer::UsedHLine used;
  used.id = 5;
  tokenizer->usedHLines.push_back(used);
  auto picture = draw->Draw2ndPass(true, Draw2ndPassParams(), 0, 0, 0, 0, nullptr);
  ASSERT_TRUE(picture);
  EXPECT_FALSE(sample(picture).first);
  EXPECT_TRUE(sample(picture).second);
}

TEST(EngineDraw, BackgroundAreasAndSegments) {
  Engine engine;
  auto doc = Open(OnePage(""));
  auto draw = doc->GetPDFPage(1)->CreateDraw();
  draw->DrawAndTokenize(NoTurn(), std::make_shared<FontTrackers>(), TextParams(), nullptr);
  draw->AddBackgroundArea(5, 7, 5, 7, 1, false);
  const BackgroundArea& a = draw->GetTokenizer()->backgroundAreas.front();
  EXPECT_EQ(RectAlt(a.x1, a.y1, a.x2, a.y2), RectAlt(4, 6, 6, 8));
  draw->GetTokenizer()->backgroundAreas.clear();
  draw->AddBackgroundArea(0, 0, 10, 10, 1, true);
  draw->AddBackgroundArea(20, 0, 30, 10, 2, true);
  EXPECT_EQ(draw->GetTokenizer()->backgroundAreas.size(), 2u);
  draw->AddBackgroundArea(8, 2, 22, 4, 3, true);
  ASSERT_EQ(draw->GetTokenizer()->backgroundAreas.size(), 1u);
  const BackgroundArea& m = draw->GetTokenizer()->backgroundAreas.front();
  EXPECT_EQ(RectAlt(m.x1, m.y1, m.x2, m.y2), RectAlt(0, 0, 30, 10));
  double at[2] = {0, 0};
  EXPECT_TRUE(IntersectSegments(at, {0, 0, 10, 0}, {10, 0, 10, 10}, 0.01));
  EXPECT_NEAR(at[0], 10, 1e-9);
  EXPECT_NEAR(at[1], 0, 1e-9);
  EXPECT_FALSE(IntersectSegments(nullptr, {0, 0, 10, 0}, {0, 1, 10, 1}, 0.01));
  EXPECT_FALSE(IntersectSegments(nullptr, {0, 0, 10, 0}, {20, -5, 20, 5}, 0.01));
}

TEST(EngineDraw, ImageConverterCrop) {
  std::vector<uint8_t> px(4 * 3);
  for (size_t i = 0; i < px.size(); ++i)
    px[i] = static_cast<uint8_t>(i);
  ImageConverter image(px.data(), 4, 3, 8, 4, false, KOB::RightAnglesDegs(), false);
  EXPECT_EQ(ThrownCode([&] { image.Crop(BitmapRect{3, 0, 2, 1}); }), "WRT::wrongParam"); // past the samples
  EXPECT_EQ(ThrownCode([&] { image.Crop(BitmapRect{0, 0, 0, 1}); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { ImageConverter(px.data(), 4, 3, 8, 3, false, KOB::RightAnglesDegs(), false); }),
            "WRT::wrongParam");
  image.Crop(BitmapRect{1, 1, 2, 2});
  EXPECT_EQ(image.GetPixels(), (std::vector<uint8_t>{5, 6, 9, 10}));
}

// ---- marked content ----

// An untyped operator of a name and its operands.
MUZ::COS::Content::Operator Untyped(const std::string& name, std::vector<MUZ::COS::ObjectPtr> operands) {
  MUZ::COS::Content::Operator op;
  op.name = name;
  op.operands = std::move(operands);
  return op;
}

MUZ::COS::ObjectPtr NameOperand(const std::string& text) {
  return std::make_shared<MUZ::COS::Object>(text, true);
}

TEST(EngineMarkedContent, UntypedSequencesByNameAndOperands) {
  const std::string tag = "WRT::DoNotConvert";
  const struct {
    const char* what;
    MUZ::COS::Content::Operator op;
    size_t entries;
    bool doNotConvert;
  } cases[] = {
      {"the engine's tag", Untyped("BMC", {NameOperand(tag)}), 1, true},
      {"two operands", Untyped("BMC", {NameOperand(tag), NameOperand(tag)}), 1, false},
      {"a string, not a name", Untyped("BMC", {std::make_shared<MUZ::COS::Object>(tag, false)}), 1, false},
      {"no operand", Untyped("BMC", {}), 1, false},
      {"BDC with the tag", Untyped("BDC", {NameOperand(tag)}), 1, false},
      {"another operator", Untyped("Tj", {NameOperand(tag)}), 0, false},
  };
  for (const auto& c : cases) {
    PDF::MCStack stack;
    stack.Begin(c.op);
    EXPECT_EQ(stack.entries.size(), c.entries) << c.what;
    EXPECT_EQ(stack.doNotConvert, c.doNotConvert) << c.what;
    if (c.entries) {
      EXPECT_EQ(stack.entries.back()->tag, c.doNotConvert ? tag : std::string("Stub")) << c.what;
    }
  }
}

TEST(EngineMarkedContent, ReplacementTextOfTheWrongKindIsLeftOutWithAWarning) {
  Engine engine;
  std::vector<std::string> warnings;
  const MUZ::ADP::WarningSink before =
      MUZ::ADP::SetWarningSink([&](const std::string& text) { warnings.push_back(text); });
  auto doc = Open(OnePage("/Span <</ActualText /abc>> BDC BT /F1 10 Tf (A) Tj ET EMC"));
  const uint8_t flags = doc->GetPDFPage(1)->GetContentInfo(nullptr).flags;
  MUZ::ADP::SetWarningSink(before);
  EXPECT_EQ(flags, 0x03);
  EXPECT_NE(std::find(warnings.begin(), warnings.end(), "marked content /ActualText: no text string, left out"),
            warnings.end());
}

TEST(EngineMarkedContent, FormsCannotCloseOuterSequences) {
  PDF::MCStack stack;
  const std::string tag = "WRT::DoNotConvert";
  stack.Begin(Untyped("BMC", {NameOperand(tag)}));
  EXPECT_TRUE(stack.doNotConvert);
  stack.Save();
  stack.EMC(); // inside the form: resets, closes nothing
  EXPECT_FALSE(stack.doNotConvert);
  stack.Begin(Untyped("BDC", {})); // left open by the form
  stack.Restore();
  EXPECT_TRUE(stack.doNotConvert);
  stack.EMC();
  EXPECT_FALSE(stack.doNotConvert);
  EXPECT_TRUE(stack.entries.empty());
  EXPECT_EQ(ThrownCode([&] { stack.Restore(); }), "WRT::inconsistency");
}

// ---- tokens ----

TEST(EngineTokens, KindsCastsAndClones) {
  TextToken text(true, 0, 0, 0, 0);
  TokenTestSupport::SetTokenText(text, u"abc");
  text.row = 3;
  Token other(Token::Control);
  text.next = &other;
  std::unique_ptr<Token> clone(text.Clone());
  EXPECT_EQ(clone->AsText().GetText(), u"abc");
  EXPECT_EQ(clone->row, 3);
  EXPECT_EQ(clone->next, &other);
  try {
    text.AsBitmap();
    ADD_FAILURE();
  } catch (const KOB::Errors& e) {
    EXPECT_EQ(CodeOf(e), "WRT::operationNotAvailable");
    EXPECT_NE(e.ToString(true).find(L"0"), std::wstring::npos);
  }
  BitmapToken bitmap(RectAlt(0, 0, 10, 10).ToRect(), false, KOB::RightAnglesDegs(), 7, nullptr, 0,
                     KOB::Rect<UnknownSpaceD>(0.5, 0, 1.5, 1), false, -1);
  EXPECT_EQ(bitmap.crop, (KOB::Rect<UnknownSpaceD>(0, 0, 1, 1))); // reaching past the image: the whole image
  EXPECT_FALSE(bitmap.empty);
  EXPECT_EQ(bitmap.order, 7);
  // Both picture kinds take the box's edges (its corner and its extent), and
  // show up to their right edge.
  const KOB::Rect<Space> box(2, 3, 10, 5);
  const BitmapToken picture(box, false, KOB::RightAnglesDegs(), 4, nullptr, 0, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1),
                            false, -1);
  const ControlToken field(box, 4, 1, 2, 0, {L"a"});
  for (const Token* t : {static_cast<const Token*>(&picture), static_cast<const Token*>(&field)}) {
    EXPECT_EQ(t->left, 2.0f) << t->kind;
    EXPECT_EQ(t->top, 3.0f) << t->kind;
    EXPECT_EQ(t->right, 12.0f) << t->kind;
    EXPECT_EQ(t->bottom, 8.0f) << t->kind;
    EXPECT_EQ(t->rect, RectAlt(2, 3, 12, 8)) << t->kind;
    EXPECT_EQ(t->textEnd, t->right) << t->kind;
    EXPECT_FALSE(t->empty) << t->kind;
  }
  EXPECT_EQ(field.order, 4);
  EXPECT_EQ(field.controlKind, 1);
  EXPECT_EQ(field.flags, 2);
  EXPECT_EQ(field.group, 0);
  EXPECT_EQ(field.texts, std::vector<std::wstring>{L"a"});
  // A text token's Assign takes the base values of another kind, then refuses.
  TextToken target(true, 0, 0, 0, 0);
  target.next = &other;
  EXPECT_EQ(ThrownCode([&] { target.Assign(bitmap); }), "WRT::operationNotAvailable");
  EXPECT_EQ(target.order, 7);
  EXPECT_EQ(target.next, &other);
  EXPECT_EQ(target.kind, Token::Text);
}

TEST(EngineTokens, TokenizerStore) {
  Tokenizer tokenizer{KOB::SimpleMatrix<UnrotatedSpace, Space>()};
  EXPECT_EQ(ThrownCode([&] { tokenizer.AddBitmapToken(nullptr); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCode([&] { tokenizer.AddControlToken(nullptr); }), "WRT::wrongParam");
  tokenizer.AddControlToken(new ControlToken(RectAlt(0, 0, 5, 5).ToRect(), 1, 1, 0, 0, {}));
  tokenizer.AddBitmapToken(new BitmapToken(RectAlt(0, 0, 5, 5).ToRect(), false, KOB::RightAnglesDegs(), 2, nullptr, 0,
                                           KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, -1));
  EXPECT_EQ(tokenizer.GetTokensCount(), 2u);
  EXPECT_EQ(tokenizer.currentToken->prev, tokenizer.tokens);
  EXPECT_EQ(tokenizer.currentToken->link, nullptr);
  EXPECT_EQ(ThrownCode([] { Tokenizer(false, nullptr, Options(), nullptr, DrawParams()); }), "WRT::wrongParam");
  // Reading-order copies of the selected tokens; removing a page token
  // leaves no copy's link or current token pointing at it.
  tokenizer.MarkSelectedTokens(Selections(1, UnrotatedRect(0, 0, 10, 10)));
  Token* order = tokenizer.SortTokensForSequentialAccess(nullptr, false, 0);
  ASSERT_TRUE(order);
  Token* last = tokenizer.currentToken;
  tokenizer.RemoveToken(&last, true);
  EXPECT_EQ(last, nullptr);
  EXPECT_EQ(tokenizer.GetTokensCount(), 1u);
  EXPECT_EQ(tokenizer.currentToken, tokenizer.tokens);
  for (Token* c = tokenizer.sequentialTokens; c; c = c->next)
    EXPECT_TRUE(c->link == nullptr || c->link == tokenizer.tokens);
  // Text recognition refuses and leaves the tokens as they were: nothing is
  // set aside for a pass that never comes.
  tokenizer.SetPageSize(100, 200);
  bool recognised = false;
  EXPECT_EQ(ThrownCode([&] { tokenizer.SaveTokensAndDoOCR(Selections(), recognised, nullptr); }),
            "WRT::inconsistency");
  EXPECT_EQ(tokenizer.savedTokens, nullptr);
  EXPECT_EQ(tokenizer.GetTokensCount(), 1u);
  EXPECT_EQ(ThrownCode([&] { tokenizer.SaveTokensAndDoR2V(Selections(), nullptr); }), "WRT::inconsistency");
  EXPECT_EQ(tokenizer.savedTokens, nullptr);
  bool done = false;
  EXPECT_EQ(ThrownCode([&] { OCR::Do(nullptr, Selections(), done, nullptr); }), "WRT::inconsistency");
  EXPECT_EQ(ThrownCode([] { R2V::Do(nullptr, Selections(), nullptr); }), "WRT::inconsistency");
  EXPECT_FALSE(OCR::IsAvailable());
  EXPECT_FALSE(R2V::IsAvailable());
}

TEST(EngineTokens, CommitDropsTheWorkingList) {
  Tokenizer tokenizer{KOB::SimpleMatrix<UnrotatedSpace, Space>()};
  tokenizer.AddControlToken(new ControlToken(RectAlt(0, 0, 5, 5).ToRect(), 1, 1, 0, 0, {}));
  tokenizer.SortTokensForSequentialAccess(nullptr, false, 0);
  tokenizer.CommitTokens(false);
  EXPECT_EQ(tokenizer.tokens, nullptr);
  EXPECT_EQ(tokenizer.currentToken, nullptr);
  EXPECT_EQ(tokenizer.sequentialTokens, nullptr);
  EXPECT_EQ(tokenizer.GetTokensCount(), 0u);
  tokenizer.CommitTokens(false);
  EXPECT_EQ(tokenizer.tokens, nullptr);
}

// ---- text runs of the thin per-character pass ----

TEST(EnginePdfText, LongRunsCloseBefore999Characters) {
  Engine engine;
  // 998 characters with a gap after every third: no token beyond 999.
  std::string shown;
  for (int i = 0; i < 998; ++i)
    shown += (i % 3 == 2) ? ") -400 (" : "a";
  auto doc = Open(OnePage("BT /F1 1 Tf 10 700 Td [(" + shown + ")] TJ ET"));
  Drawn d = DrawPage(*doc, 1, NoTurn());
  size_t letters = 0;
  for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next) {
    ASSERT_EQ(t->GetKind(), Token::Text);
    EXPECT_LE(t->AsText().GetText().size(), 999u);
    EXPECT_EQ(t->AsText().glyphGeometries.size(), t->AsText().GetText().size());
    for (char16_t c : t->AsText().GetText())
      letters += c == u'a';
  }
  EXPECT_EQ(letters, d.chars.size());
}

// ---- hostile input ----

TEST(EnginePdfHostile, BoundedAndClean) {
  Engine engine;
  // A page tree whose kids point back at the root, with a huge count.
  {
    PdfObjects pdf;
    pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
    pdf.objects[2] = "<< /Type /Pages /Kids [2 0 R 3 0 R] /Count 4294967295 >>";
    pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 4 0 R >>";
    pdf.objects[4] = PdfObjects::Stream("", "BT ET");
    const std::string bytes = pdf.Build();
    EXPECT_LE(FuzzTokenizeBodies::TokenizePages(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 1u);
  }
  // A 14400-point page: its background at 600 samples per inch is refused.
  {
    auto doc = Open(OnePage("0 0 14400 14400 re f", "/MediaBox [0 0 14400 14400]"));
    auto draw = doc->GetPDFPage(1)->CreateDraw();
    Options options = NoTurn();
    options.SetImageSPI(600);
    draw->DrawAndTokenize(options, std::make_shared<FontTrackers>(), TextParams(), nullptr);
    EXPECT_EQ(ThrownCode([&] { draw->Draw2ndPass(true, Draw2ndPassParams(), 0, 0, 0, 0, nullptr); }),
              "WRT::wrongParam");
  }
  // Forms nested far beyond the cap, and matrices of no size.
  {
    std::map<int, std::string> more;
    for (int i = 0; i < 60; ++i)
      more[10 + i] = Form("/Font << /F1 5 0 R >> /XObject << /Fm " + std::to_string(11 + i) + " 0 R >>",
                          "BT /F1 10 Tf 100 700 Td (A) Tj ET /Fm Do");
    more[70] = Form("", "0 0 0 0 0 0 cm 1e308 0 0 1e308 0 0 cm BT /F1 10 Tf (B) Tj ET");
    auto doc = Open(OnePage("/Fm Do", "", "/XObject << /Fm 10 0 R >>", more));
    Drawn d = DrawPage(*doc, 1, NoTurn());
    EXPECT_EQ(d.Text(), std::u16string(PDF::Draw::kMaxFormDepth, u'A'));
  }
  // Forms that draw forms many times each: the walk stops at its budget.
  {
    std::map<int, std::string> more;
    std::string many;
    for (int i = 0; i < 64; ++i)
      many += "/Fm Do ";
    for (int i = 0; i < 8; ++i)
      more[10 + i] = Form("/XObject << /Fm " + std::to_string(11 + i) + " 0 R >>", i == 7 ? "0 0 1 1 re f" : many);
    auto doc = Open(OnePage("/Fm Do", "", "/XObject << /Fm 10 0 R >>", more));
    Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
    // 64^7 squares asked for; no more drawn than the form-run budget lets
    // through (a square's 4 corners are counted twice), where a walk without
    // the budget would count trillions of points.
    EXPECT_GT(d.tokenizer->pathPointCount, 0);
    EXPECT_LE(d.tokenizer->pathPointCount, static_cast<int64_t>(PDF::Draw::kMaxFormRuns) * 8);
  }
}

TEST(EngineAsyncPageDrawer, FailedPageAmongGoodOnes) {
  Engine engine;
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R 6 0 R 7 0 R] /Count 5 >>";
  for (int p = 3; p <= 7; ++p)
    pdf.objects[p] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents " + std::to_string(p + 10) +
                     " 0 R /Resources << /Font << /F1 8 0 R >> >> >>";
  pdf.objects[8] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";
  for (int p = 3; p <= 7; ++p)
    pdf.objects[p + 10] = PdfObjects::Stream("", "BT /F1 10 Tf 10 50 Td (P" + std::to_string(p) + ") Tj ET");
  // Page 2's content is missing: its drawing fails.
  pdf.objects.erase(14);
  pdf.objects[4] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents 99 0 R /Resources 1e9 >>";
  auto doc = Open(pdf.Build());
  ConversionPages pages;
  for (PageNo n = 1; n <= doc->GetPagesNum(); ++n)
    pages.push_back({doc->GetPage(n), Selections()});
  for (bool threaded : {true, false}) {
    SCOPED_TRACE(threaded);
    Options options = NoTurn();
    options.SetMultithreadedConversion(threaded);
    AsyncPageDrawer drawer(options, TextParams(), std::make_shared<FontTrackers>(), pages, nullptr);
    for (PageNo n = 1; n <= 5; ++n) {
      std::shared_ptr<Tokenizer> tokenizer;
      std::shared_ptr<WRT::Draw> draw;
      try {
        drawer.Draw(doc->GetPage(n), tokenizer, draw);
        ASSERT_TRUE(tokenizer);
        EXPECT_EQ(draw->GetPage(), doc->GetPage(n));
      } catch (const KOB::Errors&) {
        // Only the page without content may fail; the others still come.
        EXPECT_EQ(n, 2u);
      }
    }
    std::shared_ptr<Tokenizer> tokenizer;
    std::shared_ptr<WRT::Draw> draw;
    EXPECT_EQ(ThrownCode([&] { drawer.Draw(doc->GetPage(1), tokenizer, draw); }), "WRT::inconsistency");
  }
  // Destroyed while its worker waits for slots: no hang.
  for (int i = 0; i < 5; ++i) {
    Options options = NoTurn();
    AsyncPageDrawer drawer(options, TextParams(), std::make_shared<FontTrackers>(), pages, nullptr);
  }
  {
    // Out of turn: the pages before are passed over.
    AsyncPageDrawer drawer(NoTurn(), TextParams(), std::make_shared<FontTrackers>(), pages, nullptr);
    std::shared_ptr<Tokenizer> tokenizer;
    std::shared_ptr<WRT::Draw> draw;
    drawer.Draw(doc->GetPage(5), tokenizer, draw);
    EXPECT_TRUE(tokenizer);
  }
}

// A run over many pages keeps nothing of a page once it is drawn: not its
// parsed content, its content stream, its forms (and the forms they draw)
// nor its link annotations; a form two pages share is read again for the
// second. Each page still gives
// its text and its link.
TEST(EngineAsyncPageDrawer, ADrawnPageLeavesNothingOfItsOwnInMemory) {
  Engine engine;
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R 4 0 R 5 0 R] /Count 3 >>";
  pdf.objects[8] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";
  // Drawn by each page's own form.
  pdf.objects[7] = PdfObjects::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << "
                                      "/F1 8 0 R >> >>",
                                      "BT /F1 10 Tf 10 20 Td (Inner) Tj ET");
  pdf.objects[9] = PdfObjects::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << "
                                      "/F1 8 0 R >> >>",
                                      "BT /F1 10 Tf 10 80 Td (Shared) Tj ET");
  for (int p = 3; p <= 5; ++p) {
    const std::string n = std::to_string(p);
    pdf.objects[p] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Contents " + std::to_string(p + 10) +
                     " 0 R /Resources << /Font << /F1 8 0 R >> /XObject << /Fs 9 0 R /Fo " + std::to_string(p + 20) +
                     " 0 R >> >> /Annots [" + std::to_string(p + 30) + " 0 R] >>";
    pdf.objects[p + 10] = PdfObjects::Stream("/Filter /ASCIIHexDecode", "2F466F20446F202F467320446F>"); // /Fo Do /Fs Do
    pdf.objects[p + 20] = PdfObjects::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Font << "
                                             "/F1 8 0 R >> /XObject << /Fn 7 0 R >> >>",
                                             "BT /F1 10 Tf 10 50 Td (Page" + n + ") Tj ET /Fn Do");
    pdf.objects[p + 30] = "<< /Type /Annot /Subtype /Link /Rect [0 0 50 20] /A << /S /URI /URI (https://example.org/" +
                          n + ") >> >>";
  }
  auto doc = Open(pdf.Build());
  ConversionPages pages;
  for (PageNo n = 1; n <= doc->GetPagesNum(); ++n)
    pages.push_back({doc->GetPage(n), Selections()});
  for (bool threaded : {true, false}) {
    SCOPED_TRACE(threaded);
    Options options = NoTurn();
    options.SetMultithreadedConversion(threaded);
    AsyncPageDrawer drawer(options, TextParams(), std::make_shared<FontTrackers>(), pages, nullptr);
    for (PageNo n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      std::shared_ptr<Tokenizer> tokenizer;
      std::shared_ptr<WRT::Draw> draw;
      drawer.Draw(doc->GetPage(n), tokenizer, draw);
      ASSERT_TRUE(tokenizer);
      std::u16string text;
      for (Token* t = tokenizer->GetFirstContentToken(); t; t = t->next)
        if (t->GetKind() == Token::Text)
          text += t->AsText().GetText();
      EXPECT_NE(text.find(u"Page" + std::u16string(1, static_cast<char16_t>(u'0' + n + 2))), std::u16string::npos);
      EXPECT_NE(text.find(u"Shared"), std::u16string::npos);
      EXPECT_NE(text.find(u"Inner"), std::u16string::npos);
      ASSERT_EQ(tokenizer->links.size(), 1u);
      EXPECT_EQ(tokenizer->links[0].url, L"https://example.org/" + std::to_wstring(n + 2));
    }
    const MUZ::DAL::Core::Ptr core = doc->GetDocumentMUZ()->GetCore();
    MUZ::DAL::Core::AutoLock lock(core);
    for (PageNo n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      const auto& page = doc->GetPDFPage(n)->GetPageADP();
      EXPECT_FALSE(core->ContentExists(page));
      EXPECT_FALSE(page->Contents_Stream.IsLoaded());
      ASSERT_TRUE(page->Annots && page->Annots->size() == 1u);
      EXPECT_FALSE((*page->Annots)[0].second.IsLoaded());
      const auto resources = doc->GetPDFPage(n)->GetResourcesADP();
      ASSERT_TRUE(resources);
      EXPECT_FALSE(resources->XObject.items3.at("Fo").IsLoaded());
      EXPECT_FALSE(resources->XObject.items3.at("Fs").IsLoaded());
      EXPECT_FALSE(resources->XObject.items3.at("Fo")->Resources->XObject.items3.at("Fn").IsLoaded());
      // What the look loaded goes again before the next run.
      EXPECT_TRUE(core->GetDocument().Unload(resources->XObject.items3.at("Fo")));
    }
  }
}

// Each text token of a page: its text and the font ids of its characters.
std::vector<std::pair<std::u16string, std::vector<FontID>>> TextTokensOf(Tokenizer& tokenizer) {
  std::vector<std::pair<std::u16string, std::vector<FontID>>> tokens;
  for (Token* t = tokenizer.GetFirstContentToken(); t; t = t->next)
    if (t->GetKind() == Token::Text)
      tokens.emplace_back(t->AsText().GetText(),
                          std::vector<FontID>(t->AsText().GetFontIDs().begin(), t->AsText().GetFontIDs().end()));
  return tokens;
}

// The threaded drawer readies, walks, sorts and completes pages on threads of
// their own: the tokens, and the font ids handed out in the order fonts are
// met, are those of one drawing thread; pages whose content was read before
// (or is read again on a second pass) come out the same too.
TEST(EngineAsyncPageDrawer, ThreadedPagesGiveTheTokensOfOneDrawingThread) {
  Engine engine;
  PdfObjects pdf;
  const int pages = 12;
  std::string kids;
  for (int p = 0; p < pages; ++p)
    kids += std::to_string(100 + p) + " 0 R ";
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
  pdf.objects[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";
  pdf.objects[4] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica-Bold >>";
  pdf.objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Times-Italic >>";
  pdf.objects[6] = Form("/Font << /F3 5 0 R >>", "BT /F3 11 Tf 300 100 Td (inside a form) Tj ET");
  const std::string resources = "<< /Font << /F1 3 0 R /F2 4 0 R /F3 5 0 R >> /XObject << /X1 6 0 R >> >>";
  for (int p = 0; p < pages; ++p) {
    // Fonts and sizes in a page-dependent order, so that the ids depend on
    // the order in which pages are tokenised.
    const std::string a = "/F" + std::to_string(1 + p % 3), b = "/F" + std::to_string(1 + (p + 1) % 3);
    std::string content = "BT " + b + " " + std::to_string(9 + p % 4) + " Tf 40 700 Td (Page " + std::to_string(p + 1) +
                          " heading) Tj ET BT " + a + " 10 Tf 40 650 Td (left column words) Tj 0 -14 Td "
                          "(more words here) Tj ET BT /F2 10 Tf 320 650 Td (right column) Tj ET";
    if (p % 4 == 1)
      content += " q /X1 Do Q";
    pdf.objects[100 + p] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                           std::to_string(200 + p) + " 0 R /Resources " + resources + " >>";
    pdf.objects[200 + p] = PdfObjects::Stream("", content);
  }
  const std::string bytes = pdf.Build();
  for (const Options& base : {NoTurn(), Options()}) {
    std::vector<std::vector<std::pair<std::u16string, std::vector<FontID>>>> expected;
    for (bool threaded : {false, true}) {
      SCOPED_TRACE(threaded);
      auto doc = Open(bytes);
      ConversionPages list;
      for (PageNo n = 1; n <= doc->GetPagesNum(); ++n)
        list.push_back({doc->GetPage(n), Selections()});
      // Page 3 drawn before: its content is in the document's cache.
      DrawPage(*doc, 3, base);
      Options options = base;
      options.SetMultithreadedConversion(threaded);
      for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        AsyncPageDrawer drawer(options, TextParams(), std::make_shared<FontTrackers>(), list, nullptr);
        for (PageNo n = 1; n <= static_cast<PageNo>(pages); ++n) {
          std::shared_ptr<Tokenizer> tokenizer;
          std::shared_ptr<WRT::Draw> draw;
          drawer.Draw(doc->GetPage(n), tokenizer, draw);
          ASSERT_TRUE(tokenizer);
          ASSERT_TRUE(tokenizer->IsComplete());
          EXPECT_FALSE(draw->IsFinishPending());
          const auto tokens = TextTokensOf(*tokenizer);
          if (!threaded && pass == 0) {
            expected.push_back(tokens);
            continue;
          }
          ASSERT_LE(static_cast<size_t>(n), expected.size());
          EXPECT_EQ(tokens, expected[n - 1]) << "page " << n;
        }
      }
    }
    ASSERT_EQ(expected.size(), static_cast<size_t>(pages));
    // The pages really show their text, in fonts of more than one id.
    std::set<FontID> ids;
    for (const auto& page : expected)
      for (const auto& token : page)
        ids.insert(token.second.begin(), token.second.end());
    EXPECT_GE(ids.size(), 3u);
    EXPECT_FALSE(expected[1].empty());
  }
}

// Pages of very different weights, so that several finishers complete a
// light page while an earlier heavy one is still being finished: page p
// holds 2 lines, every third page 300, each line in a font of its own
// order.
std::string PagesOfUnevenWeight(int pages) {
  PdfObjects pdf;
  std::string kids;
  for (int p = 0; p < pages; ++p)
    kids += std::to_string(100 + p) + " 0 R ";
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
  pdf.objects[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";
  pdf.objects[4] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";
  for (int p = 0; p < pages; ++p) {
    const int lines = p % 3 == 0 ? 300 : 2;
    std::string content;
    for (int line = 0; line < lines; ++line)
      content += "BT /F" + std::to_string(1 + (p + line) % 2) + " 2 Tf 20 " + std::to_string(780 - 2.5 * line) +
                 " Td (page " + std::to_string(p + 1) + " line " + std::to_string(line) + " 12.50 x) Tj ET ";
    pdf.objects[100 + p] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                           std::to_string(200 + p) + " 0 R /Resources << /Font << /F1 3 0 R /F2 4 0 R >> >> >>";
    pdf.objects[200 + p] = PdfObjects::Stream("", content);
  }
  return pdf.Build();
}

// Every page of a document of letter-size pages, each selected whole.
ConversionPages WholeLetterPages(PDF::Document& doc) {
  ConversionPages list;
  for (PageNo n = 1; n <= doc.GetPagesNum(); ++n)
    list.push_back({doc.GetPage(n), Selections{UnrotatedRect(0, 0, 612, 792)}});
  return list;
}

// A converter's own work on each page's tokens goes with the page's
// drawing: done once per page, on complete tokens, before the page is
// handed out; the pages come in list order with the tokens (and the work's
// results) of one drawing thread, though several finishers complete them
// out of order.
TEST(EngineAsyncPageDrawer, PageStepsOnSeveralThreadsGiveTheResultsOfOneThread) {
  Engine engine;
  const int pages = 14;
  const std::string bytes = PagesOfUnevenWeight(pages);
  struct Result {
    std::vector<std::pair<std::u16string, std::vector<FontID>>> tokens;
    std::vector<int32_t> rows;
  };
  std::vector<Result> expected;
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded);
    auto doc = Open(bytes);
    const ConversionPages list = WholeLetterPages(*doc);
    Options options = NoTurn();
    options.SetMultithreadedConversion(threaded);
    std::vector<std::atomic<int>> steps(list.size());
    std::atomic<bool> incomplete{false};
    std::vector<std::vector<int32_t>> rows(list.size());
    AsyncPageDrawer drawer(options, TextParams(), std::make_shared<FontTrackers>(), list, nullptr,
                           [&](Tokenizer& tz, size_t i) {
                             ++steps[i];
                             if (!tz.IsComplete())
                               incomplete = true;
                             tz.PrepareForTables(list[i].selections, 0);
                             for (const Token* t = tz.sequentialTokens; t; t = t->next)
                               rows[i].push_back(t->row);
                           });
    EXPECT_TRUE(drawer.HasPageStep());
    for (size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(i);
      std::shared_ptr<Tokenizer> tokenizer;
      std::shared_ptr<WRT::Draw> draw;
      drawer.Draw(list[i].page, tokenizer, draw);
      ASSERT_TRUE(tokenizer);
      // The page's work is done when the page comes.
      ASSERT_EQ(steps[i].load(), 1);
      Result r{TextTokensOf(*tokenizer), rows[i]};
      EXPECT_FALSE(r.rows.empty());
      if (!threaded)
        expected.push_back(r);
      else {
        EXPECT_EQ(r.tokens, expected[i].tokens);
        EXPECT_EQ(r.rows, expected[i].rows);
      }
    }
    EXPECT_FALSE(incomplete.load());
  }
  ASSERT_EQ(expected.size(), static_cast<size_t>(pages));
  EXPECT_GT(expected[0].rows.size(), 100u * expected[1].rows.size());
}

// The drawer shares out the processors the process may run on (its
// affinity mask, not the machine's count): on one or two of them the pages
// and their steps come out as from one drawing thread, as on all.
TEST(EngineAsyncPageDrawer, FewProcessorsGiveTheTokensOfOneDrawingThread) {
  Engine engine;
  cpu_set_t all;
  CPU_ZERO(&all);
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(AsyncPageDrawer::UsableProcessors(), static_cast<size_t>(CPU_COUNT(&all)));
  std::vector<int> cpus;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &all))
      cpus.push_back(c);
  ASSERT_FALSE(cpus.empty());
  const int pages = 10;
  const std::string bytes = PagesOfUnevenWeight(pages);
  // Each page's tokens and rows after the table preparation.
  struct Result {
    std::vector<std::pair<std::u16string, std::vector<FontID>>> tokens;
    std::vector<int32_t> rows;
    bool operator==(const Result& o) const { return tokens == o.tokens && rows == o.rows; }
  };
  // every: 1 asks for each page, more passes over the pages between.
  const auto drawAll = [&](bool threaded, size_t every = 1) {
    auto doc = Open(bytes);
    const ConversionPages list = WholeLetterPages(*doc);
    Options options = NoTurn();
    options.SetMultithreadedConversion(threaded);
    std::vector<std::vector<int32_t>> rows(list.size());
    AsyncPageDrawer drawer(options, TextParams(), std::make_shared<FontTrackers>(), list, nullptr,
                           [&](Tokenizer& tz, size_t i) {
                             tz.PrepareForTables(list[i].selections, 0);
                             for (const Token* t = tz.sequentialTokens; t; t = t->next)
                               rows[i].push_back(t->row);
                           });
    std::vector<Result> results;
    for (size_t i = every - 1; i < list.size(); i += every) {
      std::shared_ptr<Tokenizer> tokenizer;
      std::shared_ptr<WRT::Draw> draw;
      drawer.Draw(list[i].page, tokenizer, draw);
      if (!tokenizer)
        return std::vector<Result>();
      results.push_back({TextTokensOf(*tokenizer), rows[i]});
      drawer.GiveBack(std::move(tokenizer), std::move(draw));
    }
    return results;
  };
  const std::vector<Result> expected = drawAll(false);
  ASSERT_EQ(expected.size(), static_cast<size_t>(pages));
  EXPECT_FALSE(expected[1].tokens.empty());
  for (size_t count : {size_t(1), size_t(2)}) {
    if (count > cpus.size())
      continue;
    SCOPED_TRACE(count);
    size_t seen = 0;
    std::vector<Result> got, everyThird;
    std::thread runner([&] {
      cpu_set_t few;
      CPU_ZERO(&few);
      for (size_t c = 0; c < count; ++c)
        CPU_SET(cpus[c], &few);
      if (sched_setaffinity(0, sizeof few, &few) != 0)
        return;
      seen = AsyncPageDrawer::UsableProcessors();
      got = drawAll(true);
      // Pages passed over hold up none of those asked for.
      everyThird = drawAll(true, 3);
    });
    runner.join();
    EXPECT_EQ(seen, count);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i)
      EXPECT_TRUE(got[i] == expected[i]) << "page " << i + 1;
    ASSERT_EQ(everyThird.size(), expected.size() / 3);
    for (size_t i = 0; i < everyThird.size(); ++i)
      EXPECT_TRUE(everyThird[i] == expected[3 * i + 2]) << "page " << 3 * i + 3;
  }
}

// Pages given back as soon as they are read are let go of by the drawer
// (by its finishers when threaded) and never disturb the pages still to
// come: these are those of one thread, and nothing given back outlives the
// drawer, whether given back while pages are still walked or after the last
// one was taken.
TEST(EngineAsyncPageDrawer, PagesGivenBackAreLetGoOfAndLeaveTheOthersAsTheyWere) {
  Engine engine;
  const int pages = 14;
  const std::string bytes = PagesOfUnevenWeight(pages);
  std::vector<std::vector<std::pair<std::u16string, std::vector<FontID>>>> expected;
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded);
    auto doc = Open(bytes);
    const ConversionPages list = WholeLetterPages(*doc);
    Options options = NoTurn();
    options.SetMultithreadedConversion(threaded);
    std::vector<std::weak_ptr<Tokenizer>> tokenizers;
    std::vector<std::weak_ptr<WRT::Draw>> draws;
    {
      AsyncPageDrawer drawer(options, TextParams(), std::make_shared<FontTrackers>(), list, nullptr);
      for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        std::shared_ptr<Tokenizer> tokenizer;
        std::shared_ptr<WRT::Draw> draw;
        drawer.Draw(list[i].page, tokenizer, draw);
        ASSERT_TRUE(tokenizer && draw);
        if (!threaded)
          expected.push_back(TextTokensOf(*tokenizer));
        else
          EXPECT_EQ(TextTokensOf(*tokenizer), expected[i]);
        tokenizers.push_back(tokenizer);
        draws.push_back(draw);
        // Given back whole, by halves, or not at all (kept to the end).
        if (i % 3 == 0)
          drawer.GiveBack(std::move(tokenizer), std::move(draw));
        else if (i % 3 == 1)
          drawer.GiveBack(std::move(tokenizer), nullptr);
        // Without threads, a page given back whole is let go of at once.
        if (!threaded && i % 3 == 0) {
          EXPECT_TRUE(tokenizers.back().expired());
          EXPECT_TRUE(draws.back().expired());
        }
      }
      drawer.GiveBack(nullptr, nullptr);
    }
    for (size_t i = 0; i < list.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(tokenizers[i].expired());
      EXPECT_TRUE(draws[i].expired());
    }
  }
}

// A failing step is its page's failure alone: the page raises the step's
// error, the pages around it come with their work done, in either mode; a
// drawer dropped with pages still in its queue joins its threads.
TEST(EngineAsyncPageDrawer, AFailingPageStepFailsItsPageOnly) {
  Engine engine;
  const std::string bytes = PagesOfUnevenWeight(9);
  for (bool threaded : {false, true}) {
    SCOPED_TRACE(threaded);
    auto doc = Open(bytes);
    ConversionPages list;
    for (PageNo n = 1; n <= doc->GetPagesNum(); ++n)
      list.push_back({doc->GetPage(n), Selections()});
    std::vector<long> held;
    for (const ConversionPage& p : list)
      held.push_back(p.page.use_count());
    Options options = NoTurn();
    options.SetMultithreadedConversion(threaded);
    std::vector<std::atomic<int>> steps(list.size());
    auto step = [&](Tokenizer&, size_t i) {
      ++steps[i];
      if (i == 4)
        WRT_THROW(wrongParam);
    };
    {
      AsyncPageDrawer drawer(options, TextParams(), std::make_shared<FontTrackers>(), list, nullptr, step);
      for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        std::shared_ptr<Tokenizer> tokenizer;
        std::shared_ptr<WRT::Draw> draw;
        const std::string code = ThrownCode([&] { drawer.Draw(list[i].page, tokenizer, draw); });
        EXPECT_EQ(code, i == 4 ? "WRT::wrongParam" : "") << code;
        EXPECT_EQ(static_cast<bool>(tokenizer), i != 4);
        EXPECT_EQ(steps[i].load(), 1);
      }
    }
    // Only the first page taken: the drawer goes with the rest in flight.
    for (auto& n : steps)
      n = 0;
    {
      AsyncPageDrawer drawer(options, TextParams(), std::make_shared<FontTrackers>(), list, nullptr, step);
      std::shared_ptr<Tokenizer> tokenizer;
      std::shared_ptr<WRT::Draw> draw;
      drawer.Draw(list[0].page, tokenizer, draw);
      EXPECT_TRUE(tokenizer);
    }
    for (size_t i = 0; i < list.size(); ++i)
      EXPECT_LE(steps[i].load(), 1) << i;
    // The pages are free again: nothing of the drawers holds them.
    for (size_t i = 0; i < list.size(); ++i)
      EXPECT_EQ(list[i].page.use_count(), held[i]) << i;
  }
}

// Each page's text, or the code of the error its drawing raised, for a run
// of the page drawer over list.
std::vector<std::string> DrawnOutcomes(const ConversionPages& list, bool threaded, const Options& base) {
  Options options = base;
  options.SetMultithreadedConversion(threaded);
  AsyncPageDrawer drawer(options, TextParams(), std::make_shared<FontTrackers>(), list, nullptr);
  std::vector<std::string> outcomes;
  for (const ConversionPage& p : list) {
    std::shared_ptr<Tokenizer> tokenizer;
    std::shared_ptr<WRT::Draw> draw;
    try {
      drawer.Draw(p.page, tokenizer, draw);
    } catch (const KOB::Errors& e) {
      outcomes.push_back("error " + ThrownCode([&] { throw e; }));
      continue;
    }
    std::string text;
    for (const auto& token : TextTokensOf(*tokenizer))
      for (char16_t c : token.first)
        text += static_cast<char>(c);
    outcomes.push_back(text);
  }
  return outcomes;
}

// Document pages whose content cannot be read ahead of their drawing (a
// stream that does not inflate, a Contents entry that is no stream): what
// the readying meets is left to the page's drawing, so a threaded run gives
// each page what its drawing alone gives, and the pages around it their text.
TEST(EngineAsyncPageDrawer, FailedPreparationLeavesTheDrawingToThePage) {
  Engine engine;
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [100 0 R 101 0 R 102 0 R 103 0 R] /Count 4 >>";
  pdf.objects[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";
  for (int p = 0; p < 4; ++p)
    pdf.objects[100 + p] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " + std::to_string(200 + p) +
                           " 0 R /Resources << /Font << /F1 3 0 R >> >> >>";
  pdf.objects[200] = PdfObjects::Stream("", "BT /F1 10 Tf 40 700 Td (first) Tj ET");
  pdf.objects[201] = PdfObjects::Stream("/Filter /FlateDecode", "no deflated data");
  pdf.objects[202] = "(no stream)";
  pdf.objects[203] = PdfObjects::Stream("", "BT /F1 10 Tf 40 700 Td (fourth) Tj ET");
  auto doc = Open(pdf.Build());
  ConversionPages list;
  for (PageNo n = 1; n <= doc->GetPagesNum(); ++n)
    list.push_back({doc->GetPage(n), Selections()});
  const std::vector<std::string> alone = DrawnOutcomes(list, false, NoTurn());
  ASSERT_EQ(alone.size(), 4u);
  EXPECT_EQ(alone[0], "first");
  EXPECT_EQ(alone[3], "fourth");
  EXPECT_EQ(DrawnOutcomes(list, true, NoTurn()), alone);
}

// Pages of twenty lines of text each, defined below.
std::string LinesOfText(int pages);

// A page that stands twice in a list, with automatic rotation on: its later
// drawing starts once its earlier one is completed, so each gives the page's
// text and the page's rotation is settled as in a run on one thread.
TEST(EngineAsyncPageDrawer, APageListedTwiceIsDrawnInTurn) {
  Engine engine;
  const std::string bytes = LinesOfText(3);
  Options turning;
  ASSERT_GT(turning.GetPageAutoRotationThreshold(), 0);
  std::vector<std::string> outcomes[2];
  std::vector<bool> settled[2];
  for (const bool threaded : {false, true}) {
    auto doc = Open(bytes);
    ConversionPages list;
    for (PageNo n : {1, 2, 1, 3, 2, 2})
      list.push_back({doc->GetPage(n), Selections()});
    outcomes[threaded] = DrawnOutcomes(list, threaded, turning);
    for (PageNo n = 1; n <= doc->GetPagesNum(); ++n)
      settled[threaded].push_back(doc->GetPage(n)->IsRotationDetermined());
  }
  ASSERT_EQ(outcomes[0].size(), 6u);
  EXPECT_NE(outcomes[0][2].find("page1line0"), std::string::npos) << outcomes[0][2];
  EXPECT_EQ(outcomes[0][2], outcomes[0][0]);
  EXPECT_EQ(outcomes[0][5], outcomes[0][1]);
  EXPECT_EQ(outcomes[1], outcomes[0]);
  EXPECT_EQ(settled[1], settled[0]);
}

// A text conversion cancelled through its monitor, at its start, in the
// middle and near its end: it stops with the cancel's error, every drawing
// thread gone (the pages, drawings and contents they held are all given
// back) and the document free for the next conversion, which gives the
// whole text.
// Pages of twenty lines of text each ("page P line L").
std::string LinesOfText(int pages) {
  PdfObjects pdf;
  std::string kids;
  for (int p = 0; p < pages; ++p)
    kids += std::to_string(100 + p) + " 0 R ";
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
  pdf.objects[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>";
  for (int p = 0; p < pages; ++p) {
    std::string content;
    for (int line = 0; line < 20; ++line)
      content += "BT /F1 10 Tf 40 " + std::to_string(700 - 14 * line) + " Td (page " + std::to_string(p + 1) +
                 " line " + std::to_string(line) + ") Tj ET ";
    pdf.objects[100 + p] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents " +
                           std::to_string(200 + p) + " 0 R /Resources << /Font << /F1 3 0 R >> >> >>";
    pdf.objects[200 + p] = PdfObjects::Stream("", content);
  }
  return pdf.Build();
}

TEST(EngineAsyncPageDrawer, CancelledConversionJoinsItsThreadsAndKeepsNothing) {
  Engine engine;
  auto doc = Open(LinesOfText(24));
  Options options = NoTurn();
  options.SetMultithreadedConversion(true);
  ConversionPages list, none;
  std::vector<long> held;
  for (PageNo n = 1; n <= doc->GetPagesNum(); ++n) {
    list.push_back({doc->GetPage(n), Selections{UnrotatedRect(0, 0, 612, 792)}});
    held.push_back(doc->GetPage(n).use_count());
  }
  auto convert = [&](ProgressMonitor* monitor) {
    std::wstring out;
    PDF2Text(list, none, options, std::wstring(), out, monitor);
    return out;
  };
  AbortingMonitor counting(0);
  const std::wstring whole = convert(&counting);
  ASSERT_NE(whole.find(L"page 24 line 19"), std::wstring::npos);
  const int polls = counting.Polls();
  ASSERT_GT(polls, 6);
  for (int at : {1, polls / 3, polls / 2, polls - 1}) {
    SCOPED_TRACE(at);
    AbortingMonitor monitor(at);
    const std::string code = ThrownCode([&] { convert(&monitor); });
    EXPECT_TRUE(monitor.Aborted());
    EXPECT_NE(code.find("aborted"), std::string::npos) << code;
    // Nothing of the conversion holds a page any more.
    for (PageNo n = 1; n <= doc->GetPagesNum(); ++n)
      EXPECT_EQ(doc->GetPage(n).use_count(), held[n - 1]) << "page " << n;
    EXPECT_EQ(convert(nullptr), whole);
  }
}

// A monitor is the caller's object, made for the caller's thread: the
// drawing threads only ask it whether to stop (while the caller's thread
// reports), every other call comes on the caller's thread. Reporters of a
// page's drawing once reached it from the walking thread as well, and two
// threads adding to one monitor's lists at once corrupted the heap.
class ThreadCheckingMonitor : public ProgressMonitor {
public:
  bool Show(int64_t& min, int64_t& max) override {
    Note();
    min = 0;
    max = 1000;
    return true;
  }
  void SetProgress(int64_t) override { Note(); }
  void End() override { Note(); }
  void SetMessage(Message) override { Note(); }
  bool IsAborted() override {
    if (std::this_thread::get_id() != m_caller)
      ++m_foreignPolls;
    return false;
  }
  int Reports() const { return m_reports.load(); }
  int ForeignReports() const { return m_foreignReports.load(); }
  int ForeignPolls() const { return m_foreignPolls.load(); }

private:
  void Note() {
    ++m_reports;
    if (std::this_thread::get_id() != m_caller)
      ++m_foreignReports;
  }
  const std::thread::id m_caller = std::this_thread::get_id();
  std::atomic<int> m_reports{0};
  std::atomic<int> m_foreignReports{0};
  std::atomic<int> m_foreignPolls{0};
};

TEST(EngineAsyncPageDrawer, TheDrawingThreadsOnlyAskTheCallersMonitorWhetherToStop) {
  Engine engine;
  auto doc = Open(LinesOfText(6));
  ConversionPages list, none;
  for (PageNo n = 1; n <= doc->GetPagesNum(); ++n)
    list.push_back({doc->GetPage(n), Selections{UnrotatedRect(0, 0, 612, 792)}});
  for (bool threaded : {true, false}) {
    SCOPED_TRACE(threaded);
    Options options = NoTurn();
    options.SetMultithreadedConversion(threaded);
    ThreadCheckingMonitor monitor;
    std::wstring out;
    PDF2Text(list, none, options, std::wstring(), out, &monitor);
    EXPECT_NE(out.find(L"page 6 line 19"), std::wstring::npos);
    EXPECT_GT(monitor.Reports(), 0);
    EXPECT_EQ(monitor.ForeignReports(), 0);
    // Drawn apart, a page still asks for a stop at its steps.
    if (threaded) {
      EXPECT_GT(monitor.ForeignPolls(), 0);
    } else {
      EXPECT_EQ(monitor.ForeignPolls(), 0);
    }
  }
}

TEST(EnginePdfCorpus, FuzzBodyOnSeeds) {
  Engine engine;
  const std::string corpus = TOVI_CORPUS_DIR "/sample-files";
  for (const char* name : {"/001-trivial/minimal-document.pdf", "/010-pdflatex-forms/pdflatex-forms.pdf",
                           "/015-arabic/habibi-rotated.pdf", "/017-unreadable-meta-data/unreadablemetadata.pdf"}) {
    if (!Exists(corpus + name))
      GTEST_SKIP() << "corpus not found";
    const std::string bytes = ReadBytes(corpus + name);
    FuzzTokenizeBodies::TokenizePages(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
}

// The detection's drawing marks a document page's rotation determined, and
// turns a page whose text all runs sideways.
TEST(EnginePdfRotation, DetermineRotationSettlesTheDocumentPage) {
  Engine engine;
  const struct {
    const char* name;
    std::string content;
    bool turned;
  } cases[] = {
      {"upright", "BT /F1 10 Tf 100 700 Td (Upright words here) Tj ET", false},
      {"sideways", "BT /F1 10 Tf 0 1 -1 0 300 100 Tm (Sideways words here) Tj ET", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = Open(OnePage(c.content));
    auto page = doc->GetPDFPage(1);
    ASSERT_FALSE(page->IsRotationDetermined());
    page->DetermineRotation(nullptr);
    EXPECT_TRUE(page->IsRotationDetermined());
    EXPECT_EQ(page->GetRotation().degrees != page->GetBaseRotation().degrees, c.turned);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
