// Annotations and widgets drawn over the page when the file stores no
// appearance (or, for widgets, when the form asks for new ones): lines and
// paths show whole whatever their rectangle, /CA makes shapes translucent,
// free text is filled with /C and written in its /DA font and colour, and
// widgets are drawn from their fields. Each page is checked against both
// peers at 72 and 150 dpi, and the document is left unchanged.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Page 3 (200 by 200) listing annotations 10, 11, ...; objects from 50 on
// follow them; catalog holds extra catalog entries.
std::string AnnotatedPage(const std::vector<std::string>& annots, const std::string& catalog = std::string(),
                          const std::vector<std::string>& extra = {}) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R " + catalog + " >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  std::string list;
  for (size_t i = 0; i < annots.size(); ++i)
    list += std::to_string(10 + i) + " 0 R ";
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << >> /Annots [" + list +
               "] >>");
  b.Add(4, PdfBuilder::Stream("", ""));
  for (size_t i = 0; i < annots.size(); ++i)
    b.Add(static_cast<COS::ObjNo>(10 + i), annots[i]);
  for (size_t i = 0; i < extra.size(); ++i)
    b.Add(static_cast<COS::ObjNo>(50 + i), extra[i]);
  return b.Build();
}

// A form over the widgets 10, 11, ... with Helvetica and ZapfDingbats.
std::string FormPage(const std::vector<std::string>& widgets, bool needAppearances,
                     const std::vector<std::string>& more = {}) {
  std::string fields;
  for (size_t i = 0; i < widgets.size(); ++i)
    fields += std::to_string(10 + i) + " 0 R ";
  std::vector<std::string> extra = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
                                    "<< /Type /Font /Subtype /Type1 /BaseFont /ZapfDingbats >>"};
  extra.insert(extra.end(), more.begin(), more.end());
  return AnnotatedPage(widgets,
                       "/AcroForm << /Fields [" + fields +
                           "] /DR << /Font << /Helv 50 0 R /ZaDb 51 0 R >> >> /DA (/Helv 0 Tf 0 g)" +
                           (needAppearances ? " /NeedAppearances true" : "") + " >>",
                       extra);
}

const char* const kWidget = "/Type /Annot /Subtype /Widget /P 3 0 R ";

struct MadeUpCase {
  const char* name;
  std::string document;
};

std::vector<MadeUpCase> MadeUpCases() {
  const std::string w = kWidget;
  return {
      {"line-in-a-tiny-rect",
       AnnotatedPage({"<< /Type /Annot /Subtype /Line /Rect [0 0 1 1] /L [20 20 180 180] /C [1 0 "
                      "0] /BS << /W 5 >> >>"})},
      {"polyline-in-a-tiny-rect",
       AnnotatedPage({"<< /Type /Annot /Subtype /PolyLine /Rect [0 0 1 1] /Vertices [20 20 100 "
                      "180 180 20] /C [0 0 1] /BS << /W 4 >> >>"})},
      // Without /IC here: both peers fill a polygon with it, where its
      // interior colour belongs to the line endings (see
      // ShapesShowWholeAndTranslucent).
      {"polygon-in-a-tiny-rect",
       AnnotatedPage({"<< /Type /Annot /Subtype /Polygon /Rect [0 0 1 1] /Vertices [20 20 100 "
                      "180 180 20] /C [0 0 1] /BS << /W 4 >> >>"})},
      {"translucent-shapes",
       AnnotatedPage({"<< /Type /Annot /Subtype /Square /Rect [10 10 90 90] /C [1 0 0] /IC [0 0 1] /CA 0.4 /BS << /W 4 "
                      ">> >>",
                      "<< /Type /Annot /Subtype /Circle /Rect [110 10 190 90] /C [1 0 0] /IC [0 0 1] /CA 0.4 /BS << /W "
                      "4 >> >>",
                      "<< /Type /Annot /Subtype /Line /Rect [0 100 200 200] /L [10 110 190 190] /C [0 0.5 0] /CA 0.4 "
                      "/BS << /W 6 >> >>",
                      "<< /Type /Annot /Subtype /PolyLine /Rect [0 100 200 200] /Vertices [10 190 100 110 190 190] /C "
                      "[0 0 1] /CA 0.4 /BS << /W 6 >> >>",
                      "<< /Type /Annot /Subtype /Polygon /Rect [40 120 160 180] /Vertices [50 130 150 130 100 175] /C "
                      "[1 0 1] /CA 0.4 /BS << /W 3 >> >>"})},
      // Neither a border colour nor an interior colour: no ink at all, not
      // a shape filled in black.
      {"shapes-without-colours",
       AnnotatedPage({"<< /Type /Annot /Subtype /Square /Rect [10 10 90 90] /BS << /W 4 >> >>",
                      "<< /Type /Annot /Subtype /Circle /Rect [110 10 190 90] /BS << /W 4 >> >>"})},
      {"stored-appearance-ignores-ca",
       AnnotatedPage(
           {"<< /Type /Annot /Subtype /Square /Rect [10 10 90 90] /C [1 0 0] /CA 0.4 /AP << /N 50 0 R >> >>"}, "",
           {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 80 80]", "0 0 1 rg 0 0 80 80 re f")})},
      {"free-text-ascii", AnnotatedPage({"<< /Type /Annot /Subtype /FreeText /Rect [20 100 180 160] /C [1 1 0] /DA "
                                         "(/Helv 14 Tf 0 0 1 rg) /Contents (Hello world) >>"})},
      {"free-text-utf16", AnnotatedPage({"<< /Type /Annot /Subtype /FreeText /Rect [20 100 180 160] /C [0.8 1 0.8] /DA "
                                         "(0 0.5 0 rg /Helv 16 Tf) /Contents <FEFF00480065006C006C006F00200057> >>"})},
      {"text-fields-without-appearance",
       FormPage({"<< " + w +
                     "/FT /Tx /T (name) /Rect [20 150 180 175] /V (Hello field) /DA (/Helv 12 Tf 0 0 1 rg) /MK << /BG "
                     "[1 1 0.8] /BC [1 0 0] >> >>",
                 "<< " + w +
                     "/FT /Tx /T (accents) /Rect [20 110 180 135] /V <FEFF00C900E900F1> /DA (/Helv 14 Tf 0 0.5 0 rg) "
                     "/MK << /BC [0 0 1] >> >>"},
                false)},
      // Text taller than its field stays inside the field's box.
      {"text-taller-than-its-field",
       FormPage(
           {"<< " + w + "/FT /Tx /Ff 4096 /T (tall) /Rect [20 150 180 158] /V (Bob Bob) /DA (/Helv 16 Tf 0 0 1 rg) >>"},
           false)},
      {"check-boxes-without-appearance",
       FormPage({"<< " + w +
                     "/FT /Btn /T (cb) /Rect [20 150 45 175] /V /Yes /AS /Yes /DA (/ZaDb 0 Tf 0 0 1 rg) /MK << /CA (4) "
                     "/BG [0.9 0.9 1] /BC [0 0 0] >> >>",
                 "<< " + w +
                     "/FT /Btn /T (cb2) /Rect [60 150 85 175] /V /Off /AS /Off /DA (/ZaDb 0 Tf 0 g) /MK << /CA (8) /BG "
                     "[1 0.9 0.9] /BC [1 0 0] >> >>",
                 "<< " + w +
                     "/FT /Btn /T (cb3) /Rect [100 150 125 175] /V /Yes /AS /Yes /DA (/ZaDb 0 Tf 1 0 0 rg) /MK << /CA "
                     "(l) /BC [0 0.5 0] >> >>"},
                false)},
      {"choice-without-appearance",
       FormPage({"<< " + w +
                 "/FT /Ch /Ff 131072 /T (combo) /Rect [20 150 180 175] /Opt [(Apple) (Banana)] /V (Banana) /DA (/Helv "
                 "12 Tf 0 0 0.6 rg) /MK << /BG [0.9 1 0.9] /BC [0 0 0] >> >>"},
                false)},
      // A line without a colour is stroked in black and its closed ending
      // filled; one of a negative width cannot size its ending and is left
      // off the page.
      {"lines-without-colour-or-with-a-negative-width",
       AnnotatedPage({"<< /Type /Annot /Subtype /Line /Rect [10 40 190 60] /L [20 50 170 50] /IC [0 0 1] /LE [/None "
                      "/Square] /BS << /W 3 >> >>",
                      "<< /Type /Annot /Subtype /Line /Rect [10 140 190 160] /L [20 150 170 150] /C [1 0 0] /IC [0 0 "
                      "1] /LE [/None /Square] /BS << /W -3 >> >>"})},
  };
}

TEST(MadeUpAppearanceRender, AnnotationsWithoutAppearancesAreDrawnAsBothPeersDraw) {
  for (const MadeUpCase& c : MadeUpCases()) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(c.document, path, 0);
    for (int dpi : {72, 150}) {
      const EachPeer figures = CompareWithEachPeer(path, dpi, true, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
    // Drawing builds its streams for the occasion and stores nothing.
    DAL::Document::Ptr document = OpenDocumentFile(path, 10);
    {
      DAL::Core::AutoLock lock(document->GetCore());
      DAL::Rendering::PageImage image;
      image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::RGB, nullptr, true);
    }
    EXPECT_FALSE(document->IsModified());
  }
}

TEST(MadeUpAppearanceRender, ShapesShowWholeAndTranslucent) {
  std::string path;
  OpenDocument(MadeUpCases()[0].document, path, 0);
  // The line's middle lies far outside its one-point rectangle.
  EXPECT_EQ(0xFF0000u, DrawnPixelAt(path, 100, 100, true));
  OpenDocument(MadeUpCases()[3].document, path, 0);
  // Blue at 0.4 over white, inside the square.
  const uint32_t inside = DrawnPixelAt(path, 50, 150, true);
  EXPECT_NEAR(153, static_cast<int>(inside >> 16), 6);
  EXPECT_NEAR(255, static_cast<int>(inside & 0xFF), 6);
  OpenDocument(MadeUpCases()[4].document, path, 0);
  EXPECT_EQ(0xFFFFFFu, DrawnPixelAt(path, 50, 150, true));
  EXPECT_EQ(0xFFFFFFu, DrawnPixelAt(path, 150, 150, true));
  OpenDocument(MadeUpCases()[5].document, path, 0);
  EXPECT_EQ(0x0000FFu, DrawnPixelAt(path, 50, 150, true));
  // A polygon's interior colour fills its closed endings, never the outline
  // itself: inside it the page stays white, its side is drawn.
  OpenDocument(AnnotatedPage({"<< /Type /Annot /Subtype /Polygon /Rect [0 0 1 1] /Vertices [20 20 100 180 180 20] "
                              "/C [0 0 1] /IC [1 1 0] /BS << /W 4 >> >>"}),
               path, 0);
  EXPECT_EQ(0xFFFFFFu, DrawnPixelAt(path, 100, 80, true));
  EXPECT_EQ(0x0000FFu, DrawnPixelAt(path, 100, 20, true));
}

// A page is not drawn again over its annotations: a highlight drawn from its
// keys multiplies with the page, so the words it marks stay dark under it.
TEST(MadeUpAppearanceRender, AHighlightWithoutAppearanceLeavesTheWordsItMarksReadable) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Annots [10 0 R] >>");
  b.Add(4, PdfBuilder::Stream("", "0 g 20 20 40 20 re f"));
  b.Add(10, "<< /Type /Annot /Subtype /Highlight /Rect [10 10 100 50] /C [1 1 0] "
            "/QuadPoints [10 50 100 50 10 10 100 10] >>");
  std::string path;
  OpenDocument(b.Build(), path, 0);
  // Rows count from the top of the 200-point page.
  const uint32_t marked = DrawnPixelAt(path, 30, 170, true);
  EXPECT_LT(marked >> 16, 0x40u) << std::hex << marked;
  EXPECT_LT((marked >> 8) & 0xFF, 0x40u) << std::hex << marked;
  EXPECT_EQ(0xFFFF00u, DrawnPixelAt(path, 80, 170, true));
  EXPECT_EQ(0xFFFFFFu, DrawnPixelAt(path, 120, 170, true));
}

TEST(MadeUpAppearanceRender, FormsAskingForNewAppearancesShowTheFieldValue) {
  // The stored stream still shows an old value; pdftoppm draws the field's
  // (mutool keeps the stored stream, so it is not the reference here).
  const std::string document = FormPage(
      {std::string("<< ") + kWidget +
       "/FT /Tx /T (name) /Rect [20 150 180 175] /V (New value) /DA (/Helv 12 Tf 0 0 1 rg) /AP << /N 52 0 R >> >>"},
      true,
      {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 160 25] /Resources << /Font << /Helv 50 0 R >> >>",
                          "/Tx BMC BT /Helv 12 Tf 0 g 2 8 Td (Old value) Tj ET EMC")});
  std::string path;
  OpenDocument(document, path, 0);
  for (int dpi : {72, 150}) {
    const EachPeer figures = CompareWithEachPeer(path, dpi, true, false);
    ASSERT_TRUE(figures.ran);
    // Under 1% of the page from pdftoppm, and the new value, not the old one:
    // far nearer pdftoppm than mutool.
    EXPECT_LT(figures.oursPoppler.PageShare(), 1.0) << dpi << " dpi: " << figures.Describe();
    EXPECT_LT(figures.oursPoppler.differing * 3 / 2, figures.oursMupdf.differing)
        << dpi << " dpi: " << figures.Describe();
  }
  DAL::Document::Ptr opened = OpenDocumentFile(path, 10);
  {
    DAL::Core::AutoLock lock(opened->GetCore());
    DAL::Rendering::PageImage image;
    image.Render(*opened->GetPage(1), 72, DAL::Rendering::PageImage::RGB, nullptr, true);
  }
  EXPECT_FALSE(opened->IsModified());
}

TEST(MadeUpAppearanceRender, AStoredLookNamingAFontNobodyHasDrawsWhatFollowsTheText) {
  // The widget's stored look names a font that neither its resources nor
  // the standard short names give, then draws its border: the text shows
  // nothing and the border is drawn, as both peers draw it.
  const std::string document = FormPage(
      {std::string("<< ") + kWidget + "/FT /Tx /T (name) /Rect [20 150 180 175] /V ( ) /AP << /N 52 0 R >> >>"},
      false,
      {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 160 25]",
                          "/Tx BMC BT /Xyz 12 Tf 0 g 2 8 Td ( ) Tj ET EMC 0 0 1 RG 4 w 2 2 156 21 re S")});
  std::string path;
  OpenDocument(document, path, 0);
  for (int dpi : {72, 150}) {
    const EachPeer figures = CompareWithEachPeer(path, dpi, true, false);
    ASSERT_TRUE(figures.ran);
    EXPECT_TRUE(figures.Right()) << dpi << " dpi: " << figures.Describe();
  }
}

TEST(MadeUpAppearanceRender, ButtonsOfFormsAskingForNewAppearancesKeepTheirStoredStateLooks) {
  // As a word processor writes them: the /MK caption is a code of no font the
  // form can draw ("8" in a two-glyph subset), and the stored state looks draw
  // the tick and the dot themselves. Redrawing from the caption showed a
  // missing glyph; the stored look of the state is what mutool shows.
  const std::string w = kWidget;
  const std::string document = FormPage(
      {"<< " + w +
           "/FT /Btn /T (agree) /Rect [20 150 45 175] /V /Yes /AS /Yes /DA (/Helv 0 Tf 0 g) /MK << /CA (8) >> "
           "/AP << /N << /Yes 52 0 R /Off 53 0 R >> >> >>",
       "<< " + w +
           "/FT /Btn /Ff 49152 /T (choice) /Rect [60 150 85 175] /V /1 /AS /1 /DA (/Helv 0 Tf 0 g) /MK << /CA (l) >> "
           "/AP << /N << /1 54 0 R /Off 53 0 R >> >> >>"},
      true,
      {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 25 25]", "0 0 1 rg 3 3 19 19 re f"),
       PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 25 25]", ""),
       PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 25 25]", "1 0 0 rg 3 3 19 19 re f")});
  std::string path;
  OpenDocument(document, path, 0);
  for (int dpi : {72, 150}) {
    const EachPeer figures = CompareWithEachPeer(path, dpi, true, false);
    ASSERT_TRUE(figures.ran);
    // By the pixel rule against mutool (pdftoppm draws neither button).
    EXPECT_TRUE(figures.oursMupdf.sameSize);
    EXPECT_LT(figures.oursMupdf.PageShare(), 1.0) << dpi << " dpi: " << figures.Describe();
    EXPECT_LT(figures.oursMupdf.InkShare(), 5.0) << dpi << " dpi: " << figures.Describe();
  }
  // Near the corners of the stored squares, where a caption glyph drawn in
  // the middle never reaches.
  EXPECT_EQ(0x0000FFu, DrawnPixelAt(path, 24, 29, true));
  EXPECT_EQ(0xFF0000u, DrawnPixelAt(path, 64, 29, true));
}


// A translucent border over a fill is one colour across its whole width:
// the fill stops at the border's inner edge, so the inner half of the band
// is not the border over the fill, darker than the outer half.
TEST(MadeUpAppearanceRender, ATranslucentBorderIsOneShadeAcrossItsWidth) {
  struct Case {
    const char* name;
    const char* subtype;
    int left; // the page x of Rect's left edge
  };
  const Case cases[] = {{"square", "Square", 10}, {"circle", "Circle", 110}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int x = c.left;
    std::string path;
    OpenDocument(AnnotatedPage({std::string("<< /Type /Annot /Subtype /") + c.subtype + " /Rect [" +
                                std::to_string(x) + " 10 " + std::to_string(x + 80) +
                                " 90] /C [1 0 0] /IC [0 0 1] /CA 0.4 /BS << /W 4 >> >>"}),
                 path, 0);
    const DAL::Rendering::PageImage image = Drawn(path, true);
    // Row 150 is y 49 to 50, the middle of the left side; the band runs
    // from x to x + 4.
    const uint32_t outer = PixelOf(image, x, 150), inner = PixelOf(image, x + 3, 150);
    const uint32_t inside = PixelOf(image, x + 40, 150);
    for (int shift : {16, 8, 0}) {
      // Red at 0.4 over white on both halves of the band.
      EXPECT_NEAR(static_cast<int>((outer >> shift) & 0xFF), static_cast<int>((inner >> shift) & 0xFF), 6)
          << std::hex << outer << " " << inner;
    }
    EXPECT_NEAR(255, static_cast<int>(inner >> 16), 6);
    EXPECT_NEAR(153, static_cast<int>(inner & 0xFF), 6);
    // Blue at 0.4 over white inside.
    EXPECT_NEAR(153, static_cast<int>(inside >> 16), 6);
    EXPECT_NEAR(255, static_cast<int>(inside & 0xFF), 6);
  }
}

// A line on a page: with no colour of its own it is still stroked, in the
// initial black, and its closed endings are filled; a negative width cannot
// size an ending, so that line fails and is left off the page, which the
// other annotations do not feel.
TEST(MadeUpAppearanceRender, ALineIsDrawnFromTheColourAndWidthItCanUse) {
  struct Case {
    const char* name;
    const char* keys;
    uint32_t middle; // the pixel on the line, away from its endings
    uint32_t ending; // the pixel at the middle of the end ending
  };
  const Case cases[] = {
      {"no-colour", "/IC [0 0 1] /LE [/None /Square] /BS << /W 3 >>", 0x000000u, 0x0000FFu},
      {"empty-colour", "/C [] /IC [0 0 1] /LE [/None /Square] /BS << /W 3 >>", 0x000000u, 0x0000FFu},
      {"negative-width", "/C [1 0 0] /IC [0 0 1] /LE [/None /Square] /BS << /W -3 >>", 0xFFFFFFu, 0xFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(AnnotatedPage({std::string("<< /Type /Annot /Subtype /Line /Rect [10 90 190 110] "
                                            "/L [20 100 170 100] ") +
                                c.keys + " >>"}),
                 path, 0);
    const DAL::Rendering::PageImage image = Drawn(path, true);
    EXPECT_EQ(c.middle, PixelOf(image, 95, 100)) << std::hex << PixelOf(image, 95, 100);
    EXPECT_EQ(c.ending, PixelOf(image, 170, 100)) << std::hex << PixelOf(image, 170, 100);
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
