// Small generated pages, one drawing feature each, drawn by us and by the
// peers (pdftoppm, mutool draw) and compared with the pixel-distance rule.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Generates one small page per drawing feature and compares our drawing of it with both peers' at
// two resolutions. Features() returns the table: each entry carries a content stream, the resource
// dictionary through which it names things, and the extra objects those resources point to.
// OnePage makes a PDF of the three and OpenDocument leaves it at a path that the comparison reads.
// Object numbers tie the parts together, so an entry's resources and the order of its extras must
// change as one. A separate test counts the pixels of our own drawing and needs no peer.
struct Feature {
  std::string name;
  std::string content;
  // A name used in the content, such as /F1 or /Im1, must be defined here. 10 0 R means the first
  // element of extra, 11 0 R the second.
  std::string resources;
  std::vector<std::string> extra; // objects 10, 11, ...
};

// Each point of the star is joined to the next but one, so the lines cross and the pentagon in the
// middle is wound round twice. The nonzero rule (f) fills it, the even-odd rule (f*, W*) leaves it
// a hole. The path is closed but not painted: the caller appends the operator.
const char* const kStar = "100 180 m 147 35 l 24 125 l 176 125 l 53 35 l h";
// Fits only entries whose first extra object is the font, since /F1 points to object 10. The entry
// text-with-pattern has its pattern there and the font at 11, so it spells out its own resources.
const std::string kHelvetica = "<< /Font << /F1 10 0 R >> >>";
const std::string kHelveticaFont = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>";

// A thick blue corner and, below it, a thin red line. Nothing resets the setup after the first S,
// so the red line gets the same caps and dashes. With [20 10] 0 d its 140 points carry dashes at x
// 30-50, 60-80, 90-110, 120-140 and 150-170; with [12] 6 d it starts half way through a dash, so 6
// points are painted before the first gap of 12.
std::string Stroke(const std::string& setup) {
  return "0 0 1 RG 14 w " + setup + " 30 40 m 100 170 l 170 40 l S 0.2 w 1 0 0 RG 30 20 m 170 20 l S";
}

// Modes 4 to 7 also add the glyphs to the clip, which takes hold at ET, and the green bar painted
// afterwards shows it. In modes 0 to 3 the whole bar appears; in 4 to 7 only the part inside the
// letters does, which is the tail of the g, hanging from the baseline at 70 to below 60. Mode 3
// paints no text, so the bar stands alone.
std::string TextMode(int mode) {
  return "BT /F1 70 Tf 2 w 1 0 0 rg 0 0 1 RG 15 70 Td " + std::to_string(mode) +
         " Tr (Ag) Tj ET 0 0.6 0 rg 0 0 200 60 re f";
}

// /G1 is set after the first rectangle, so only the second one blends. The two overlap at x 70 to
// 130 and y 40 to 160, where Multiply, for one, gives 0.2 * 0.9 = 0.18, 0.4 * 0.8 = 0.32 and 0.9 *
// 0.1 = 0.09. The rest of the second rectangle lies on the bare page. The resources must define
// /G1 with the blend mode.
std::string BlendPage(const std::string& mode) {
  return "0.2 0.4 0.9 rg 20 20 110 160 re f /G1 gs 0.9 0.8 0.1 rg 70 40 110 120 re f";
}

// The fixed entries come first, then one for each text mode and each blend mode; none depends on
// another. Two examples of how the data shows on the page: in image-stencil a 0 bit paints, so the
// row A5 (10100101) colours columns 1, 3, 4 and 6 counted from 0. In soft-mask-luminosity the red
// is full at x 20 to 100, half at 100 to 180, and absent outside the mask's squares.
std::vector<Feature> Features() {
  // The group entries turn on when a shape meets what lies below it. In group-alpha the /ca 0.5
  // applies to the finished group, so the green bar inside it hides the red rather than mixing
  // with it. In group-knockout each shape replaces the earlier ones of its group, so where red and
  // blue overlap only the half-opaque blue lies over the green. With /I true Multiply sees only
  // the group's own shapes; without it, also the blue rectangle on the page.
  std::vector<Feature> features = {
      {"fill", "1 0 0 rg 20 30 120 80 re f 0 0.5 0 rg 60 60 120 120 re f", "<< >>", {}},
      {"fill-nonzero", std::string("0.1 0.3 0.8 rg ") + kStar + " f", "<< >>", {}},
      {"fill-evenodd", std::string("0.1 0.3 0.8 rg ") + kStar + " f*", "<< >>", {}},
      {"curves", "0.8 0.2 0.2 rg 100 20 m 190 20 190 180 100 180 c 10 180 10 20 100 20 c f", "<< >>", {}},
      {"stroke-miter", Stroke("0 j"), "<< >>", {}},
      {"stroke-round-join", Stroke("1 j"), "<< >>", {}},
      {"stroke-bevel", Stroke("2 j"), "<< >>", {}},
      {"stroke-round-cap", Stroke("1 J"), "<< >>", {}},
      {"stroke-square-cap", Stroke("2 J"), "<< >>", {}},
      {"stroke-dash", Stroke("[20 10] 0 d 0 J"), "<< >>", {}},
      {"stroke-dash-phase", Stroke("[12] 6 d 0 J"), "<< >>", {}},
      {"stroke-thin", "0 0 0 RG 0 w 10 10 m 190 150 l S 0.3 w 10 30 m 190 170 l S", "<< >>", {}},
      {"fill-and-stroke", "1 1 0 rg 0 0 1 RG 6 w 40 40 120 120 re B", "<< >>", {}},
      {"clip", "40 40 120 120 re W n 0 0 1 rg 0 0 200 200 re f", "<< >>", {}},
      {"clip-evenodd", std::string(kStar) + " W* n 0.9 0.3 0 rg 0 0 200 200 re f", "<< >>", {}},
      {"clip-nested", "20 20 120 120 re W n 80 80 100 100 re W n 0 0.6 0.6 rg 0 0 200 200 re f", "<< >>", {}},
      {"cmyk-and-gray", "0 1 1 0 k 10 10 90 90 re f 0.5 g 100 100 90 90 re f", "<< >>", {}},
      {"matrix", "q 0.7 0.7 -0.7 0.7 100 10 cm 0.2 0.6 0.2 rg 0 0 100 60 re f Q", "<< >>", {}},
      {"image-inline",
       "q 160 0 0 120 20 40 cm BI /W 4 /H 3 /CS /RGB /BPC 8 /F /AHx ID "
       "FF0000 00FF00 0000FF FFFF00 00FFFF FF00FF 000000 FFFFFF 808080 FF8000 0080FF 80FF00> EI Q",
       "<< >>",
       {}},
      {"image-xobject",
       "q 150 0 0 150 25 25 cm /Im1 Do Q",
       "<< /XObject << /Im1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
                           "/BitsPerComponent 8 /Filter /ASCIIHexDecode",
                           "00 80 C0 FF>")}},
      {"image-stencil",
       "0 0 1 rg q 150 0 0 150 25 25 cm /Im1 Do Q",
       "<< /XObject << /Im1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 8 /Height 2 /ImageMask true "
                           "/Filter /ASCIIHexDecode",
                           "A5 5A>")}},
      {"form",
       "q 1 0 0 1 50 50 cm /Fm1 Do Q",
       "<< /XObject << /Fm1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 60 60]", "0.5 0 0.5 rg 0 0 100 100 re f")}},
      // Glyph metrics in a form are no glyph's: its colours paint.
      {"glyph-metrics-in-a-form",
       "q 1 0 0 1 50 50 cm /Fm1 Do Q",
       "<< /XObject << /Fm1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 60 60]",
                           "0 0 0 0 0 0 d1 1 0 0 rg 0 0 100 100 re f 0 0 1 RG 4 w 5 5 m 50 50 l S")}},
      {"group-alpha",
       "0 0 1 rg 20 20 100 100 re f /G1 gs /Fm1 Do",
       "<< /XObject << /Fm1 10 0 R >> /ExtGState << /G1 << /ca 0.5 >> >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency >>",
                           "1 0 0 rg 60 60 120 120 re f 0 1 0 rg 80 10 40 180 re f")}},
      {"group-knockout",
       "0 1 0 rg 0 80 200 40 re f /Fm1 Do",
       "<< /XObject << /Fm1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /K true >> "
                           "/Resources << /ExtGState << /A << /ca 0.5 >> >> >>",
                           "/A gs 1 0 0 rg 20 20 120 120 re f 0 0 1 rg 60 60 120 120 re f "
                           "1 0.5 0 rg 100 10 50 50 re f")}},
      {"group-knockout-nested",
       "0 1 0 rg 0 80 200 40 re f /Fm1 Do",
       "<< /XObject << /Fm1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /K true >> "
                           "/Resources << /ExtGState << /A << /ca 0.6 >> >> /XObject << /Fm2 11 0 R >> >>",
                           "/A gs 1 0 0 rg 20 20 120 120 re f /Fm2 Do"),
        PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency >> "
                           "/Resources << /ExtGState << /B << /ca 0.5 >> >> >>",
                           "/B gs 0 0 1 rg 60 60 120 120 re f 0 1 1 rg 90 90 100 100 re f")}},
      {"group-non-isolated-blend",
       "0.2 0.4 0.9 rg 20 20 110 160 re f /G gs /Fm1 Do",
       "<< /XObject << /Fm1 10 0 R >> /ExtGState << /G << /ca 0.5 >> >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency >> "
                           "/Resources << /ExtGState << /M << /BM /Multiply >> >> >>",
                           "/M gs 0.9 0.8 0.1 rg 70 40 110 120 re f 0 1 0 rg 10 150 60 40 re f")}},
      {"group-isolated-blend",
       "0.2 0.4 0.9 rg 20 20 110 160 re f /Fm1 Do",
       "<< /XObject << /Fm1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /I true >> "
                           "/Resources << /ExtGState << /M << /BM /Multiply >> >> >>",
                           "/M gs 0.9 0.8 0.1 rg 70 40 110 120 re f 0 1 0 rg 10 150 60 40 re f")}},
      {"constant-alpha",
       "0 0 1 rg 20 20 100 100 re f /G1 gs 1 0 0 rg 60 60 120 120 re f",
       "<< /ExtGState << /G1 << /ca 0.5 >> >> >>",
       {}},
      {"soft-mask-luminosity",
       "/G1 gs 1 0 0 rg 0 0 200 200 re f",
       "<< /ExtGState << /G1 << /SMask << /S /Luminosity /G 10 0 R >> >> >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS "
                           "/DeviceGray >>",
                           "1 g 20 20 80 160 re f 0.5 g 100 20 80 160 re f")}},
      {"soft-mask-alpha",
       "/G1 gs 0 0 1 rg 0 0 200 200 re f",
       "<< /ExtGState << /G1 << /SMask << /S /Alpha /G 10 0 R >> >> >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency >>",
                           "0 g 40 40 120 120 re f")}},
      // A mask group that covers part of the page: outside its box the mask
      // is the backdrop's (here white), inside what the group paints.
      {"soft-mask-box-and-backdrop",
       "/G1 gs 1 0 0 rg 0 0 200 200 re f",
       "<< /ExtGState << /G1 << /SMask << /S /Luminosity /G 10 0 R /BC [1] >> >> >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 60 60] /Matrix [1 0 0 1 70 50] "
                           "/Group << /S /Transparency /CS /DeviceGray >>",
                           "0 g 0 0 60 60 re f 0.5 g 10 10 20 20 re f")}},
      // The box turned with the mask's matrix; the group paints past its
      // box, which still bounds the mask.
      {"soft-mask-turned-box",
       "q 0.7 0.7 -0.7 0.7 100 10 cm /G1 gs 0 0 1 rg -100 -100 300 300 re f Q",
       "<< /ExtGState << /G1 << /SMask << /S /Alpha /G 10 0 R >> >> >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 80 80] /Matrix [1 0 0 1 20 20] "
                           "/Group << /S /Transparency >>",
                           "0 g 0 0 80 80 re f 0.5 g 0 0 40 160 re f")}},
      {"pattern-tiling",
       "/Pattern cs /P1 scn 20 20 160 160 re f",
       "<< /Pattern << /P1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] "
                           "/XStep 20 /YStep 20 /Resources << >>",
                           "1 0 0 rg 0 0 10 10 re f 0 0 1 rg 10 10 10 10 re f")}},
      {"pattern-uncoloured",
       "/Cs1 cs 0 0.6 0 /P1 scn 20 20 160 160 re f",
       "<< /Pattern << /P1 10 0 R >> /ColorSpace << /Cs1 [/Pattern /DeviceRGB] >> >>",
       {PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 16 16] "
                           "/XStep 16 /YStep 16 /Resources << >>",
                           "0 0 8 8 re f")}},
      // One uncoloured pattern in two colours, and one pattern laid again
      // at the same place and at another (a form's matrix moves the
      // pattern's space): each fill shows its own colour and placement.
      {"pattern-uncoloured-two-colours",
       "/Cs1 cs 0.9 0 0 /P1 scn 20 20 70 160 re f 0 0 0.9 /P1 scn 110 20 70 160 re f "
       "0.9 0 0 /P1 scn 95 20 10 160 re f",
       "<< /Pattern << /P1 10 0 R >> /ColorSpace << /Cs1 [/Pattern /DeviceRGB] >> >>",
       {PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 16 16] "
                           "/XStep 16 /YStep 16 /Resources << >>",
                           "0 0 8 8 re f")}},
      {"pattern-reused-placements",
       "/Pattern cs /P1 scn 10 10 80 80 re f 110 10 80 80 re f /X1 Do",
       "<< /Pattern << /P1 10 0 R >> /XObject << /X1 11 0 R >> >>",
       {PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] "
                           "/XStep 20 /YStep 20 /Resources << >>",
                           "1 0 0 rg 0 0 10 10 re f 0 0 1 rg 10 10 10 10 re f"),
        PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 100] /Matrix [1 0 0 1 7 103] "
                           "/Resources << /Pattern << /P1 10 0 R >> >>",
                           "/Pattern cs /P1 scn 3 0 80 80 re f 103 0 80 80 re f")}},
      {"pattern-shading",
       "/Pattern cs /P1 scn 20 20 160 160 re f",
       "<< /Pattern << /P1 10 0 R >> >>",
       {"<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] /Function "
        "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> /Extend [true true] >> >>"}},
      // After a pattern paint a pending clip still applies, and the rest of a
      // text object draws.
      {"pattern-keeps-pending-clip",
       "/Pattern cs /P1 scn 20 20 160 160 re W f 0 0 1 rg 0 0 200 200 re f",
       "<< /Pattern << /P1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] "
                           "/XStep 20 /YStep 20 /Resources << >>",
                           "1 0 0 rg 0 0 10 10 re f")}},
      {"text-with-pattern",
       "BT /F1 70 Tf 10 70 Td /Pattern cs /P1 scn (AB) Tj 0 0 1 rg (c) Tj ET",
       "<< /Pattern << /P1 10 0 R >> /Font << /F1 11 0 R >> >>",
       {PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 8 8] "
                           "/XStep 8 /YStep 8 /Resources << >>",
                           "1 0 0 rg 0 0 4 8 re f"),
        kHelveticaFont}},
      // Glyphs shown to clip keep their clip when the mode goes back before ET.
      {"text-clip-kept-past-a-mode-change", "BT 7 Tr /F1 80 Tf 10 60 Td (HI) Tj 0 Tr ET 0 0 1 rg 0 0 200 200 re f",
       kHelvetica, {kHelveticaFont}},
      {"shading-function-based",
       "/Sh1 sh",
       "<< /Shading << /Sh1 10 0 R >> >>",
       {"<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 1] /Matrix [200 0 0 200 0 0] /Function << "
        "/FunctionType 2 /Domain [0 1] /C0 [0 0 0] /C1 [1 1 1] /N 1 >> >>"}},
      {"shading-radial",
       "/Sh1 sh",
       "<< /Shading << /Sh1 10 0 R >> >>",
       {"<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [100 100 0 100 100 90] /Function << /FunctionType 2 "
        "/Domain [0 1] /C0 [1 1 0] /C1 [0 0.5 0] /N 1 >> /Extend [false true] >>"}},
      // One picture that cannot be decoded leaves its place empty; the rest of
      // the page is drawn.
      {"damaged-image-skipped",
       "0 1 0 rg 10 10 80 80 re f q 120 0 0 120 40 40 cm /Im1 Do Q 0 0 1 rg 110 110 80 80 re f",
       "<< /XObject << /Im1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceRGB "
                           "/BitsPerComponent 8 /Filter /DCTDecode",
                           "this is not a JPEG picture at all, only words")}},
      {"text-type3",
       "BT /T3 40 Tf 20 80 Td 0 0 1 rg (abab) Tj ET",
       "<< /Font << /T3 10 0 R >> >>",
       {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] /FirstChar 97 "
        "/LastChar 98 /Widths [1000 800] /Encoding << /Differences [97 /square /tri] >> /CharProcs << /square 11 0 R "
        "/tri 12 0 R >> /Resources << >> >>",
        PdfBuilder::Stream("", "1000 0 0 0 900 900 d1 0 0 900 900 re f"),
        PdfBuilder::Stream("", "800 0 d0 1 0 0 rg 0 0 m 700 0 l 350 800 l f")}},
  };
  for (int mode = 0; mode <= 7; ++mode)
    features.push_back({"text-mode-" + std::to_string(mode), TextMode(mode), kHelvetica, {kHelveticaFont}});
  // The first twelve work on each colour component by itself, the last four on the hue, saturation
  // and luminosity of the whole colour. The strings go into the file as they stand, so each must
  // be the exact PDF name.
  const char* modes[] = {"Normal",     "Multiply",   "Screen",    "Overlay",   "Darken",     "Lighten",
                         "ColorDodge", "ColorBurn",  "HardLight", "SoftLight", "Difference", "Exclusion",
                         "Hue",        "Saturation", "Color",     "Luminosity"};
  for (const char* mode : modes)
    features.push_back({std::string("blend-") + mode,
                        BlendPage(mode),
                        std::string("<< /ExtGState << /G1 << /BM /") + mode + " >> >> >>",
                        {}});
  return features;
}

// Here Tj has two strings, rg four numbers and re five, each one too many. The refused re leaves
// no path, so the f after it paints nothing.
TEST(RenderFeatures, OperatorsGivenMoreOperandsThanTheyTakeAreSkipped) {
  // Each such operator is an unrecognised one: no text, colour or path comes
  // of it; the square after them is drawn in the colour in force (black).
  std::string path;
  DAL::Document::Ptr document =
      OpenDocument(OnePage("BT /F1 40 Tf 20 120 Td (One) (Two) Tj ET 9 0 0.6 0 rg 3 20 20 100 50 re f "
                           "150 150 20 20 re f",
                           kHelvetica, {kHelveticaFont}),
                   path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage image;
  // At 72 dpi one point is one pixel, so sizes in points can be counted as pixels. The count and
  // the index below rely on Gray giving one byte per pixel.
  image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::Gray);
  size_t ink = 0;
  for (uint8_t v : image.GetPixels())
    ink += v < 128;
  // The square alone gives 400. Had re used its last four numbers, a rectangle of 100 by 50 would
  // add 5000 dark pixels, and black text would add its own, so the exact count shows that both
  // stayed out.
  EXPECT_EQ(ink, 20u * 20u);
  // The middle of the square is at (160, 160) from the bottom left, which is row 200 - 160 = 40
  // from the top. With a width of 200 that is byte 40 * 200 + 160 = 8160.
  EXPECT_LT(image.GetPixels()[(200 - 160) * image.GetWidth() + 160], 128);
}

TEST(RenderFeatures, EachFeaturePageIsDrawnRightAgainstThePeers) {
  for (const Feature& feature : Features()) {
    SCOPED_TRACE(feature.name);
    std::string path;
    // Called for the file it leaves at path. The document it returns is dropped at the end of the
    // statement, before the comparison reads the file.
    OpenDocument(OnePage(feature.content, feature.resources, feature.extra), path, 0);
    // At 72 dpi whole points fall on pixel edges. At 150 dpi 20 points are 41.67 pixels, so edges
    // cut through pixels.
    for (int dpi : {72, 150}) {
      const PeerFigures figures = CompareWithPeers(path, 1, dpi);
      // A missing peer fails the whole test at once, as no figures would follow for the other
      // pages either. The two checks below let the loop go on, so one run reports every page that
      // differs.
      ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.oursPoppler.sameSize && figures.oursMupdf.sameSize);
      EXPECT_TRUE(figures.Right()) << feature.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
