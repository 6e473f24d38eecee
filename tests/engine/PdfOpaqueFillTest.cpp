// Text drawn before an opaque fill and lying under it is not the page's text:
// the characters kept agree with what a renderer shows.
#include "tests/engine/PdfInputTestSupport.h"

#include "engine/tokens/TextToken.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace PdfInputTest;

// The characters the text tokens of a tokenising drawing keep, blanks left out.
std::u16string ListedText(PDF::Document& doc, const Options& options) {
  auto draw = std::static_pointer_cast<PDF::Draw>(doc.GetPDFPage(1)->CreateDraw());
  const auto tokenizer = draw->DrawAndTokenize(options, std::make_shared<FontTrackers>(), TextParams(), nullptr);
  std::u16string text;
  for (Token* t = tokenizer->GetFirstContentToken(); t; t = t->next)
    if (t->GetKind() == Token::Text && !t->empty)
      for (char16_t c : t->AsText().GetText())
        if (c != u' ')
          text += c;
  return text;
}

std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Sorted letters, for comparisons that do not depend on reading order.
std::u16string Letters(std::u16string s) {
  std::sort(s.begin(), s.end());
  return s;
}

// Text under a white box painted later, text over a box painted before it,
// and text half under a box.
const char* const kCovered = "BT /F1 20 Tf 100 700 Td (HIDDEN) Tj ET "
                             "1 g 90 690 100 30 re f 0 g "
                             "1 g 90 590 100 30 re f 0 g "
                             "BT /F1 20 Tf 100 600 Td (SHOWN) Tj ET "
                             "BT /F1 20 Tf 100 500 Td (ABCDEF) Tj ET "
                             "1 g 90 490 46 30 re f 0 g";

TEST(EnginePdfOpaqueFills, TextUnderALaterFillIsHidden) {
  Engine engine;
  auto doc = Open(OnePage(kCovered));
  Options options = NoTurn();
  // Courier at 20 points: 12 points a glyph, so A and B (centres at 106 and
  // 118) lie under the box reaching to 136, C (130) too, D (142) does not.
  EXPECT_EQ(Letters(ListedText(*doc, options)), Letters(U("SHOWNDEF")));
  const Drawn d = DrawPage(*doc, 1, options);
  EXPECT_EQ(d.tokenizer->opaqueFills.size(), 3u);
  // Without the z-order every character stays.
  options.SetUseZOrder(false);
  EXPECT_EQ(Letters(ListedText(*doc, options)), Letters(U("HIDDENSHOWNABCDEF")));
}

// A character beyond the basic plane is hidden or kept whole: its second
// unit goes with its first, whichever of the two centres a fill covers.
TEST(EnginePdfOpaqueFills, PairsOfUnitsAreHiddenOrKeptWhole) {
  Engine engine;
  // Courier at 10 points: the character takes the place of "a" (100..106),
  // its first unit over 100..103 (centre 101.5), its second over 103..106
  // (centre 104.5); "b" follows over 106..112 (centre 109).
  const std::string pair = "/Span << /ActualText <FEFFD83DDE00> >> BDC BT /F1 10 Tf 100 700 Td (ab) Tj ET EMC ";
  const struct {
    const char* what;
    std::string content;
    std::u16string kept;
  } cases[] = {
      {"no fill", pair, u"\U0001F600b"},
      {"a fill hiding other text", pair + "BT /F1 20 Tf 100 500 Td (HIDDEN) Tj ET 1 g 90 490 130 30 re f 0 g",
       u"\U0001F600b"},
      {"a fill over the first unit", pair + "1 g 90 690 12 30 re f 0 g", u"b"},
      {"a fill over the second unit and b", pair + "1 g 103.5 690 16 30 re f 0 g", u"\U0001F600"},
  };
  for (const auto& c : cases) {
    auto doc = Open(OnePage(c.content));
    EXPECT_EQ(ListedText(*doc, NoTurn()), c.kept) << c.what;
  }
}

TEST(EnginePdfOpaqueFills, HiddenTextIsWhatARendererDoesNotShow) {
  Engine engine;
  const std::string dir = EngineTest::MakeScratchDir("opaque-fills");
  const std::string pdf = dir + "/covered.pdf";
  {
    std::ofstream out(pdf, std::ios::binary);
    out << OnePage(kCovered);
  }
  int status = 0;
  EngineTest::RunCommand("pdftoppm -r 72 -gray -singlefile " + pdf + " " + dir + "/page", &status);
  ASSERT_EQ(status, 0);
  const std::string pgm = EngineTest::ReadBytes(dir + "/page.pgm");
  // "P5\n612 792\n255\n" and the samples.
  const size_t at = pgm.find("255\n");
  ASSERT_NE(at, std::string::npos);
  const size_t samples = at + 4;
  ASSERT_EQ(pgm.size(), samples + 612u * 792u);
  auto darkIn = [&](int x1, int x2, int baseline) {
    int dark = 0;
    for (int y = 792 - baseline - 14; y < 792 - baseline; ++y)
      for (int x = x1; x < x2; ++x)
        dark += static_cast<uint8_t>(pgm[samples + static_cast<size_t>(y) * 612 + static_cast<size_t>(x)]) < 128;
    return dark;
  };
  EXPECT_EQ(darkIn(100, 172, 700), 0);  // HIDDEN
  EXPECT_GT(darkIn(100, 160, 600), 20); // SHOWN
  EXPECT_EQ(darkIn(100, 136, 500), 0);  // ABC
  EXPECT_GT(darkIn(137, 172, 500), 20); // DEF
  auto doc = Open(EngineTest::ReadBytes(pdf));
  EXPECT_EQ(Letters(ListedText(*doc, NoTurn())), Letters(U("SHOWNDEF")));
}

TEST(EnginePdfOpaqueFills, LongOutlinesAreThinnedBeforeRecording) {
  Engine engine;
  // The box 90..190 x 690..720 outlined by n points evenly along its edges,
  // every other one pushed out by half a unit (points in a straight row
  // would be merged by the clipping).
  auto outline = [](int n) {
    std::string s;
    for (int k = 0; k < n; ++k) {
      double d = 260.0 * k / n, x, y, nx, ny;
      if (d < 100) {
        x = 90 + d, y = 690, nx = 0, ny = -1;
      } else if (d < 130) {
        x = 190, y = 690 + (d - 100), nx = 1, ny = 0;
      } else if (d < 230) {
        x = 190 - (d - 130), y = 720, nx = 0, ny = 1;
      } else {
        x = 90, y = 720 - (d - 230), nx = -1, ny = 0;
      }
      const double push = k % 2 ? 0.5 : 0;
      s += std::to_string(x + push * nx) + " " + std::to_string(y + push * ny) + (k == 0 ? " m " : " l ");
    }
    return s;
  };
  struct Case {
    int points;
    bool recorded;
  } cases[] = {{8, true}, {20, true}, {21, false}, {24, false}};
  for (const Case& c : cases) {
    const std::string content = "BT /F1 20 Tf 100 700 Td (HIDDEN) Tj ET 1 g " + outline(c.points) + "f";
    auto doc = Open(OnePage(content));
    const Drawn d = DrawPage(*doc, 1, NoTurn());
    EXPECT_EQ(d.tokenizer->opaqueFills.size(), c.recorded ? 1u : 0u) << c.points;
    EXPECT_EQ(ListedText(*doc, NoTurn()).empty(), c.recorded) << c.points;
  }
}

TEST(EnginePdfOpaqueFills, ManyGlyphsUnderManyFillsStayBounded) {
  Engine engine;
  // Thousands of characters, then thousands of small opaque boxes beside them:
  // the hiding walk is capped and the drawing ends.
  std::string content = "BT /F1 4 Tf ";
  for (int row = 0; row < 60; ++row)
    content += "1 0 0 1 10 " + std::to_string(20 + row * 12) + " Tm (" + std::string(120, 'x') + ") Tj ";
  content += "ET 1 g ";
  for (int k = 0; k < 3000; ++k)
    content += std::to_string(10 + (k % 50) * 11) + " " + std::to_string(5 + (k / 50) * 12) + " 8 8 re f ";
  auto doc = Open(OnePage(content));
  const Drawn d = DrawPage(*doc, 1, NoTurn());
  EXPECT_EQ(d.tokenizer->opaqueFills.size(), 0u); // 8 x 8 boxes are too small to record
  std::string big = content;
  for (int k = 0; k < 2000; ++k)
    big += std::to_string(600 + k % 5) + " 10 14 14 re f ";
  auto doc2 = Open(OnePage(big));
  const Drawn d2 = DrawPage(*doc2, 1, NoTurn());
  EXPECT_EQ(d2.tokenizer->opaqueFills.size(), 2000u);
  EXPECT_EQ(ListedText(*doc2, NoTurn()).size(), 60u * 120u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
