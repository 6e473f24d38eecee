// Type 3 glyph procedures: text a procedure shows is drawn once, in the
// glyph's space, and a glyph declared with d1 paints its fills and strokes
// in the colour of the text that shows it. Checked against both peers.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Font 10 (glyphs a and b, procedures 12 and 13) and Helvetica 11.
std::string Type3Page(const std::string& content, const std::string& a, const std::string& b,
                      const std::string& glyphResources) {
  return OnePage(content, "<< /Font << /T3 10 0 R /F1 11 0 R >> >>",
                 {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
                  "/FirstChar 97 /LastChar 98 /Widths [1000 1000] /Encoding << /Differences [97 /a /b] >> /CharProcs "
                  "<< /a 12 0 R /b 13 0 R >> /Resources " +
                      glyphResources + " >>",
                  "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>", PdfBuilder::Stream("", a),
                  PdfBuilder::Stream("", b)});
}

TEST(Type3GlyphRender, GlyphProceduresDrawAsBothPeersDraw) {
  const struct {
    const char* name;
    std::string document;
  } cases[] = {
      {"text-inside-glyphs",
       Type3Page("BT /T3 60 Tf 20 100 Td 1 0 0 rg (ab) Tj ET BT /T3 30 Tf 20 30 Td 0 0 1 rg (ba) Tj ET",
                 "1000 0 d0 BT /F1 900 Tf 50 100 Td (X) Tj ET",
                 "1000 0 d0 0 0.6 0 rg 100 100 800 800 re f BT /F1 600 Tf 1 1 1 rg 200 300 Td (o) Tj ET",
                 "<< /Font << /F1 11 0 R >> >>")},
      {"shape-glyphs-in-the-text-colour",
       Type3Page("BT /T3 60 Tf 20 100 Td 1 0 0 rg (ab) Tj ET BT /T3 40 Tf 20 30 Td 0 0 1 rg 0 1 0 RG (ba) Tj ET",
                 "1000 0 0 0 1000 1000 d1 0 1 0 rg 1 0 1 RG 80 w 150 150 600 600 re S",
                 "1000 0 0 0 1000 1000 d1 0 1 1 rg 1 1 0 RG 60 w 100 100 m 900 500 l 100 900 l b", "<< >>")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(c.document, path, 0);
    for (int dpi : {72, 150}) {
      const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

TEST(Type3GlyphRender, AGlyphGivingOnlyItsShapeDrawsNoColourImage) {
  // Glyph a (d1) and glyph b (d0) each draw the same red picture.
  const std::string picture = "q 800 0 0 800 100 100 cm /Im Do Q";
  const std::string document = OnePage(
      "BT /T3 80 Tf 10 60 Td 0 0 1 rg (ab) Tj ET", "<< /Font << /T3 10 0 R >> >>",
      {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
       "/FirstChar 97 /LastChar 98 /Widths [1000 1000] /Encoding << /Differences [97 /a /b] >> /CharProcs "
       "<< /a 11 0 R /b 12 0 R >> /Resources << /XObject << /Im 13 0 R >> >> >>",
       PdfBuilder::Stream("", "1000 0 0 0 1000 1000 d1 " + picture), PdfBuilder::Stream("", "1000 0 d0 " + picture),
       PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB "
                          "/BitsPerComponent 8",
                          std::string("\xFF\x00\x00", 3))});
  std::string path;
  OpenDocument(document, path, 0);
  // The peers disagree here (pdftoppm leaves the shape glyph empty, mutool
  // paints the picture's square in the text colour): the shape glyph draws
  // nothing of a colour image, the coloured glyph draws its picture.
  EXPECT_EQ(DrawnPixelAt(path, 50, 100, false), 0xFFFFFFu);
  EXPECT_EQ(DrawnPixelAt(path, 130, 100, false), 0xFF0000u);
}

TEST(Type3GlyphRender, TextInsideAGlyphIsNotPaintedAgainOutsideIt) {
  // One glyph a (a 900-unit X in Helvetica) at 60 points: nothing beyond the
  // glyph's 60-point cell, where a second painting in the outer text's space
  // would land.
  std::string path;
  OpenDocument(Type3Page("BT /T3 60 Tf 20 100 Td 1 0 0 rg (a) Tj ET", "1000 0 d0 BT /F1 900 Tf 50 100 Td (X) Tj ET",
                         "1000 0 d0", "<< /Font << /F1 11 0 R >> >>"),
               path, 0);
  const DAL::Rendering::PageImage image = Drawn(path, false);
  for (int y = 0; y < 200; y += 2)
    for (int x = 0; x < 200; x += 2) {
      const bool inCell = x >= 18 && x <= 82 && y >= 38 && y <= 102;
      if (!inCell) {
        ASSERT_EQ(0xFFFFFFu, PixelOf(image, x, y)) << x << "," << y;
      }
    }
  EXPECT_NE(0xFFFFFFu, PixelOf(image, 41, 75));
}

TEST(Type3GlyphRender, ShapeGlyphsStrokeInTheTextColour) {
  std::string path;
  OpenDocument(Type3Page("BT /T3 100 Tf 50 50 Td 0 0 1 rg 0 1 0 RG (a) Tj ET",
                         "1000 0 0 0 1000 1000 d1 0 1 0 rg 1 0 1 RG 80 w 150 150 600 600 re S", "1000 0 d0", "<< >>"),
               path, 0);
  // The square's left edge (x 65 points, half-way up) is stroked in blue.
  EXPECT_EQ(0x0000FFu, DrawnPixelAt(path, 65, 100, false));
}

// A negative width moves the pen back: both peers draw the second glyph
// left of the first. The font is still built, and its glyphs drawn.
TEST(Type3GlyphRender, ANegativeWidthMovesThePenBackAsBothPeersDo) {
  const std::string square = "1000 0 0 0 750 750 d1 0 0 750 750 re f";
  std::string path;
  OpenDocument(OnePage("BT /T3 20 Tf 100 40 Td (ab) Tj ET", "<< /Font << /T3 10 0 R >> >>",
                       {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 750 750] /FontMatrix [0.001 0 0 0.001 0 0] "
                        "/FirstChar 97 /LastChar 98 /Widths [-1000 1000] /Encoding << /Differences [97 /a /b] >> "
                        "/CharProcs << /a 11 0 R /b 11 0 R >> >>",
                        PdfBuilder::Stream("", square)},
                       200, 100),
               path, 0);
  EXPECT_EQ(DrawnPixelAt(path, 85, 55, false), 0x000000u) << "the second square, 20 points left of the first";
  EXPECT_EQ(DrawnPixelAt(path, 105, 55, false), 0x000000u);
  ExpectRightAgainstEachPeer(path, {72});
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
