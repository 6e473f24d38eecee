// Type 3 fonts whose glyphs are bitmaps (an inline stencil mask in each
// procedure, as TeX's bitmap fonts are written): a glyph shown many times at
// one size is prepared once and copied, and must draw exactly as a glyph
// drawn for the first time does; procedures are read when first drawn, and
// one that cannot be read leaves the font's other glyphs drawn. Checked
// against both peers.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// The 48 x 64 stencil of glyph kind k (a ring, a stem with a bowl, a
// slanted bar), as a bitmap font's glyph made for a fine printer: drawn
// reduced on the screen.
std::string Bitmap(int k) {
  std::string rows;
  for (int y = 0; y < 64; ++y)
    for (int b = 0; b < 6; ++b) {
      unsigned byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = b * 8 + bit;
        const double dx = x - 24, dy = y - 36, r2 = dx * dx + dy * dy;
        bool on = false;
        if (k == 0)
          on = r2 < 400 && r2 > 150;
        else if (k == 1)
          on = (x >= 6 && x < 14) || (dx * dx / 1.5 + dy * dy < 300 && dx * dx / 1.5 + dy * dy > 120 && x > 10);
        else
          on = std::abs(x - 8 - (63 - y) * 0.5) < 5 || (y > 56 && x > 4 && x < 44);
        byte |= (on ? 1u : 0u) << (7 - bit);
      }
      rows += static_cast<char>(byte);
    }
  return rows;
}

std::string Procedure(int k) {
  return "1000 0 0 0 1000 1000 d1 q 750 0 0 1000 100 0 cm BI /W 48 /H 64 /IM true /BPC 1 /D [1 0] ID " + Bitmap(k) +
         " EI Q";
}

struct Shown {
  int kind;
  double size, x, y;
};

// Glyphs of three kinds at three sizes, on starts a fraction of a point
// apart, so that most repeat an earlier glyph's device size and some fall
// on other pixel roundings.
std::vector<Shown> Glyphs() {
  std::vector<Shown> glyphs;
  const double sizes[] = {9.3, 12, 17.5};
  for (int line = 0; line < 9; ++line)
    for (int i = 0; i < 7; ++i)
      glyphs.push_back({(line + i) % 3, sizes[line % 3], 8 + i * 21.37 + line * 0.29, 180 - line * 19.6});
  return glyphs;
}

std::string Show(const std::string& font, const Shown& g, const std::string& code) {
  char text[160];
  std::snprintf(text, sizeof text, "BT /%s %.2f Tf %.2f %.2f Td 0.1 0.2 0.6 rg <%s> Tj ET\n", font.c_str(), g.size, g.x,
                g.y, code.c_str());
  return text;
}

std::string Hex(int code) {
  char text[4];
  std::snprintf(text, sizeof text, "%02X", code);
  return text;
}

// shared: each kind's one procedure serves every occurrence; otherwise
// every occurrence has a code and a procedure of its own (the same bytes).
std::string BitmapFontPage(bool shared) {
  const std::vector<Shown> glyphs = Glyphs();
  std::string content, charProcs, differences, widths;
  std::vector<std::string> procedures;
  const int codes = shared ? 3 : static_cast<int>(glyphs.size());
  for (int c = 0; c < codes; ++c) {
    const int kind = shared ? c : glyphs[static_cast<size_t>(c)].kind;
    const std::string name = "/g" + std::to_string(c);
    differences += " " + name;
    charProcs += name + " " + std::to_string(12 + c) + " 0 R ";
    widths += " 1000";
    procedures.push_back(PdfBuilder::Stream("", Procedure(kind)));
  }
  for (size_t i = 0; i < glyphs.size(); ++i)
    content += Show("T3", glyphs[i], Hex(1 + (shared ? glyphs[i].kind : static_cast<int>(i))));
  std::vector<std::string> extra = {
      "<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 1 "
      "/LastChar " +
          std::to_string(codes) + " /Widths [" + widths + " ] /Encoding << /Differences [1" + differences +
          "] >> /CharProcs << " + charProcs + ">> >>",
      "<< >>"};
  extra.insert(extra.end(), procedures.begin(), procedures.end());
  return OnePage(content, "<< /Font << /T3 10 0 R >> >>", extra);
}

TEST(Type3BitmapGlyphs, GlyphsShownAgainDrawAsGlyphsShownOnce) {
  for (int k = 0; k < 3; ++k)
    ASSERT_EQ(Bitmap(k).find("EI"), std::string::npos) << "the samples must not hold the end marker";
  std::string sharedPath, ownPath;
  OpenDocument(BitmapFontPage(true), sharedPath, 0);
  OpenDocument(BitmapFontPage(false), ownPath, 0);
  for (double dpi : {72.0, 96.0, 150.0, 203.0}) {
    SCOPED_TRACE(dpi);
    const DAL::Rendering::PageImage shared = RenderFile(sharedPath, 1, dpi);
    const DAL::Rendering::PageImage own = RenderFile(ownPath, 1, dpi);
    ASSERT_EQ(shared.GetWidth(), own.GetWidth());
    ASSERT_EQ(shared.GetPixels().size(), own.GetPixels().size());
    size_t differing = 0, inked = 0;
    for (size_t i = 0; i < shared.GetPixels().size(); ++i) {
      differing += shared.GetPixels()[i] != own.GetPixels()[i];
      inked += shared.GetPixels()[i] != 0xFF;
    }
    EXPECT_EQ(differing, 0u);
    EXPECT_GT(inked, shared.GetPixels().size() / 50) << "the glyphs are drawn";
  }
}

TEST(Type3BitmapGlyphs, BitmapGlyphsDrawAsBothPeersDraw) {
  std::string path;
  OpenDocument(BitmapFontPage(true), path, 0);
  for (int dpi : {72, 150}) {
    const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
    ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
    EXPECT_TRUE(figures.Right()) << dpi << " dpi: " << figures.Describe();
  }
}

TEST(Type3BitmapGlyphs, AProcedureThatCannotBeReadLeavesTheOtherGlyphsDrawn) {
  // Glyph b's procedure is a stream whose filter fails; a and c draw, b
  // draws nothing but still advances.
  const std::string page = OnePage(
      "BT /T3 40 Tf 10 100 Td 0 0 0 rg <010203> Tj ET", "<< /Font << /T3 10 0 R >> >>",
      {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 1 "
       "/LastChar 3 /Widths [1000 1000 1000] /Encoding << /Differences [1 /a /b /c] >> /CharProcs << /a 12 0 R /b 13 "
       "0 R /c 14 0 R >> >>",
       "<< >>", PdfBuilder::Stream("", Procedure(0)),
       PdfBuilder::Stream("/Filter /FlateDecode", "this is no deflate stream at all, it cannot be inflated"),
       PdfBuilder::Stream("", Procedure(1))});
  std::string path;
  OpenDocument(page, path, 0);
  const DAL::Rendering::PageImage image = Drawn(path, false);
  auto inkIn = [&](int x0, int x1) {
    int ink = 0;
    for (int y = 60; y < 100; ++y)
      for (int x = x0; x < x1; ++x)
        ink += PixelOf(image, x, y) != 0xFFFFFFu;
    return ink;
  };
  EXPECT_GT(inkIn(12, 48), 100) << "glyph a";
  EXPECT_EQ(inkIn(54, 86), 0) << "glyph b";
  EXPECT_GT(inkIn(92, 128), 100) << "glyph c, one advance further";
  for (int dpi : {72, 150}) {
    const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
    ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
    EXPECT_TRUE(figures.Right()) << dpi << " dpi: " << figures.Describe();
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
