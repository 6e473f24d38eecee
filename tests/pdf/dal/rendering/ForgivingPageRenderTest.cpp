// Pages that real writers get slightly wrong, each of which both peers still
// draw: a stray operand, an unusable resource, an inline image without its
// end mark, masks and patterns the simple path left out, knockout groups.
// Each page is drawn by us and compared with pdftoppm and with mutool draw,
// each on its own, by the pixel-distance rule.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include "pdf/cos/Document.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

struct ForgivingCase {
  std::string name;
  std::string content;
  std::string resources;
  std::vector<std::string> extra; // objects 10, 11, ...
};

std::string FromHex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  return bytes;
}

// A 2 x 2 picture: red, green / blue, yellow.
const std::string kPictureA85 = "rr<$!rr<$!s8W*!";
// The same picture with a darker first pixel, whose ASCII85 text holds "EI"
// (a blank after it, which the decoder skips).
const std::string kPictureA85WithMarker = "GUEI krr<$!s8W*!";
const std::string kPictureFlate = FromHex("789cfbcfc0c0f01f84ffff6700001cef04fc");
// A 16 x 16 frame as a CCITT group 4 mask (black where painted).
const std::string kFrameG4 = FromHex("26a0bff2e7fffffff8ff001001");

std::string InlinePicture(const std::string& filter, const std::string& data) {
  return "q 100 0 0 100 20 20 cm BI /W 2 /H 2 /CS /RGB /BPC 8 " + filter + " ID " + data +
         "EI Q 0 1 0 rg 150 150 30 30 re f";
}

// A Type 3 font whose glyph "a" is an inline CCITT mask ending right at EI.
std::vector<std::string> MaskGlyphFont() {
  const std::string proc = "1000 0 0 0 1000 1000 d1 q 1000 0 0 1000 0 0 cm BI /IM true /W 16 /H 16 /F /CCF "
                           "/DP << /K -1 /Columns 16 >> ID " +
                           kFrameG4 + "EI Q";
  return {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1000 1000] /FontMatrix [0.001 0 0 0.001 0 0] "
          "/CharProcs << /a 11 0 R >> /Encoding << /Differences [97 /a] >> /FirstChar 97 /LastChar 97 "
          "/Widths [1000] >>",
          PdfBuilder::Stream("", proc)};
}

std::string Repeated(const std::string& unit, int times) {
  std::string out;
  for (int i = 0; i < times; ++i)
    out += unit;
  return out;
}

// A 16 x 16 checker of 4-pixel bands, one bit a pixel.
std::string Checker() {
  std::string rows;
  for (int y = 0; y < 16; ++y)
    rows += (y / 4) % 2 == 0 ? FromHex("f00f") : FromHex("0ff0");
  return rows;
}

const std::string kAxialPattern =
    "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] /Function "
    "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >>";

std::string StencilImage() {
  return PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /ImageMask true", Checker());
}

// Blue samples masked by a 1-bit image that does not say it is a stencil.
std::vector<std::string> ImageWithGrayMask() {
  return {"null",
          PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceRGB "
                             "/BitsPerComponent 8 /Mask 12 0 R",
                             Repeated(FromHex("0000ff"), 256)),
          PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceGray "
                             "/BitsPerComponent 1",
                             Checker())};
}

// A 4 x 4 picture of red and blue whose red is keyed out.
std::vector<std::string> ImageWithColourKey() {
  std::string samples;
  for (int i = 0; i < 16; ++i)
    samples += (i % 4 + i / 4) % 3 == 0 ? FromHex("ff0000") : FromHex("0000ff");
  return {"null", PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 4 /Height 4 /ColorSpace /DeviceRGB "
                                     "/BitsPerComponent 8 /Mask [250 255 0 5 0 5]",
                                     samples)};
}

// A yellow page and a knockout group of a blue square and, over part of it,
// a second square painted with the given state and colour.
ForgivingCase KnockoutGroup(const std::string& name, const std::string& state, const std::string& color) {
  return {name,
          "1 1 0 rg 0 0 200 200 re f /X1 Do",
          "<< /XObject << /X1 10 0 R >> >>",
          {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /K true >> "
                              "/Resources << /ExtGState << /M << /BM /Multiply >> /Z << /ca 0 >> >> >>",
                              "0 0 1 rg 20 20 100 100 re f " + state + " gs " + color + " rg 60 60 100 100 re f")}};
}

const std::string kHelvetica = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

std::vector<ForgivingCase> Cases() {
  return {
      // A sign or a point standing alone is the number zero.
      {"lone-point-operands", "1 0 0 rg . 0 . rg 10 10 100 100 re f", "<< >>", {}},
      {"lone-sign-in-kerning",
       "BT /F1 30 Tf 20 100 Td [(A)-(B)] TJ ET 0 0 1 rg 50 50 m 150 50 l 150 - l h f 0 1 0 rg 20 20 m + 60 l 60 20 l f",
       kHelvetica,
       {}},
      // A font dictionary given inline without its /Type is still the font.
      {"inline-font-without-type", "BT /F1 40 Tf 20 90 Td (Tovi) Tj ET",
       "<< /Font << /F1 << /Subtype /Type1 /BaseFont /Helvetica >> >> >>",
       {}},
      // One unusable resource leaves its own part out; the rest draws.
      {"form-without-stream",
       "/X1 Do 1 0 0 rg 10 10 50 50 re f",
       "<< /XObject << /X1 10 0 R >> >>",
       {"<< /Type /XObject /Subtype /Form /BBox [0 0 100 100] >>"}},
      {"colour-family-by-reference",
       "/C0 cs /P0 scn 10 10 80 80 re f /C1 cs 0 0 1 sc 100 10 80 80 re f 0 1 0 rg 100 100 50 50 re f",
       "<< /ColorSpace << /C0 [10 0 R] /C1 [12 0 R] >> /Pattern << /P0 11 0 R >> >>",
       {"/Pattern",
        "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Function "
        "<< /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >>",
        "/DeviceRGB"}},
      {"colour-profile-unreadable",
       "/C0 cs 0 0 1 sc 10 10 80 80 re f /C0 cs 1 0 0 0 sc 100 10 80 80 re f 0 1 0 rg 100 100 50 50 re f",
       "<< /ColorSpace << /C0 [/ICCBased 10 0 R] >> >>",
       {"<< /N 3 >>"}},
      // Inline images whose data end is found without the data's own help.
      {"inline-ascii85-without-end-mark", InlinePicture("/F /A85", kPictureA85 + "\n"), "<< >>", {}},
      {"inline-full-filter-beside-abbreviation",
       InlinePicture("/F /AHx /Filter /ASCII85Decode", kPictureA85 + "\n"),
       "<< >>",
       {}},
      // Both filter keys given: the full one says what the data is, so an
      // "EI" framed by blanks inside ASCII85 data does not end it.
      {"inline-full-filter-decides-where-data-ends",
       InlinePicture("/F /AHx /Filter /ASCII85Decode", kPictureA85WithMarker + "~>\n"),
       "<< >>",
       {}},
      // ... and the full width gives the data's length, so samples that read
      // "EI" inside it are samples.
      {"inline-full-width-decides-where-data-ends",
       "q 100 0 0 100 20 20 cm BI /W 1 /Width 2 /H 2 /CS /RGB /BPC 8 ID " + FromHex("ff000000ff004549ffffff00") +
           "\nEI Q 0 1 0 rg 150 150 30 30 re f",
       "<< >>",
       {}},
      {"inline-marker-right-after-data", InlinePicture("/F /Fl", kPictureFlate), "<< >>", {}},
      {"inline-mask-in-glyph", "0 0 1 rg BT /T3 60 Tf 20 100 Td (aaa) Tj ET 1 0 0 rg 20 20 40 40 re f",
       "<< /Font << /T3 10 0 R >> >>", MaskGlyphFont()},
      // W given before its path clips by the path that follows.
      {"clip-before-path", "0 0 1 rg W 40 40 100 100 re n 0 0 200 200 re f", "<< >>", {}},
      {"clip-before-path-after-state",
       "0 0 1 rg W* q 0.5 0 0 0.5 0 0 cm 40 40 200 200 re 80 80 120 120 re f Q "
       "0 1 0 rg 0 0 200 30 re f",
       "<< >>",
       {}},
      // A stencil mask painted with a pattern shows the pattern through it.
      {"stencil-mask-with-shading-pattern",
       "/Pattern cs /P0 scn q 160 0 0 160 20 20 cm /Im1 Do Q",
       "<< /Pattern << /P0 10 0 R >> /XObject << /Im1 11 0 R >> >>",
       {kAxialPattern, StencilImage()}},
      {"stencil-mask-with-tiling-pattern",
       "/Pattern cs /P0 scn q 160 0 0 160 20 20 cm /Im1 Do Q",
       "<< /Pattern << /P0 10 0 R >> /XObject << /Im1 11 0 R >> >>",
       {PdfBuilder::Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 20 20] /XStep 20 /YStep 20 "
                           "/Resources << >>",
                           "1 0 0 rg 0 0 10 10 re f 0 0 1 rg 10 10 10 10 re f"),
        StencilImage()}},
      // Masks the image dictionary gives in other forms.
      {"mask-image-without-stencil-flag", "1 1 0 rg 0 0 200 200 re f q 160 0 0 160 20 20 cm /Im1 Do Q",
       "<< /XObject << /Im1 11 0 R >> >>", ImageWithGrayMask()},
      {"colour-key-mask", "0 1 0 rg 0 0 200 200 re f q 160 0 0 160 20 20 cm /Im1 Do Q",
       "<< /XObject << /Im1 11 0 R >> >>", ImageWithColourKey()},
      // A shading pattern's box clips what it fills.
      {"shading-pattern-box",
       "/Pattern cs /P0 scn 10 10 180 180 re f",
       "<< /Pattern << /P0 10 0 R >> >>",
       {"<< /PatternType 2 /Shading << /ShadingType 2 /BBox [50 50 150 150] /ColorSpace /DeviceRGB /Coords [0 0 "
        "200 0] /Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >>"}},
      // Operators given while a path is open, a clip pending or a text
      // object open, or text shown outside one: each does its work.
      {"form-inside-text-object",
       "BT /F1 20 Tf 20 150 Td (A) Tj /X1 Do ET",
       "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> /XObject << /X1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", "0 0 1 rg 20 20 100 100 re f")}},
      {"save-and-restore-inside-text-object", "BT q 1 0 0 rg Q ET 20 20 160 160 re f", "<< >>", {}},
      {"colour-with-a-clip-pending", "0 0 100 200 re W 1 0 0 rg n 20 20 160 160 re f", "<< >>", {}},
      {"graphics-state-inside-a-path",
       "1 0 0 rg 20 20 160 160 re /G1 gs f",
       "<< /ExtGState << /G1 << /ca 0.3 >> >> >>",
       {}},
      {"font-inside-a-path", "BT /F1 20 Tf ET 0 0 m /F1 60 Tf n BT 20 100 Td (A) Tj ET", kHelvetica, {}},
      {"shading-inside-a-path",
       "q 20 20 100 100 re W n 10 10 m /S1 sh n Q",
       "<< /Shading << /S1 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] /Function << /FunctionType 2 "
       "/Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >> >>",
       {}},
      {"form-inside-a-path",
       "10 10 m /X1 Do n",
       "<< /XObject << /X1 10 0 R >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", "0 0 1 rg 20 20 100 100 re f")}},
      {"text-state-inside-a-path", "0 0 m 20 Tc 10 Tw 7 Tr n BT /F1 30 Tf 20 100 Td (A B) Tj ET", kHelvetica, {}},
      {"text-spacing-inside-a-path", "0 0 m 250 Tz 40 TL 15 Ts n BT /F1 30 Tf 20 150 Td (AB) Tj T* (AB) Tj ET",
       kHelvetica, {}},
      {"text-object-begun-inside-a-path", "0 0 m BT n /F1 30 Tf 20 100 Td (AB) Tj ET", kHelvetica, {}},
      {"text-position-outside-text-object", "/F1 30 Tf 20 100 Td (AB) Tj", kHelvetica, {}},
      {"text-matrix-outside-text-object", "/F1 30 Tf 1 0 0 1 20 100 Tm (AB) Tj", kHelvetica, {}},
      {"next-line-outside-text-object", "/F1 30 Tf 30 TL 20 150 Td T* (AB) Tj", kHelvetica, {}},
      {"negative-line-width", "0 0 1 RG -5 w 20 100 m 180 100 l S", "<< >>", {}},
      {"text-outside-text-object", "0 0 1 rg /F1 40 Tf (AB) Tj", kHelvetica, {}},
      {"shading-inside-text-object",
       "q 20 20 100 100 re W n BT /S1 sh ET Q",
       "<< /Shading << /S1 << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] /Function << /FunctionType 2 "
       "/Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >> >> >> >>",
       {}},
      // What a graphics state dictionary leaves out stays as it was; of a
      // blend mode array the first mode known counts.
      {"soft-mask-kept-by-a-later-state", "/M1 gs /G2 gs 0 0 1 rg 0 0 200 200 re f",
       "<< /ExtGState << /M1 << /SMask << /S /Luminosity /G 10 0 R >> >> /G2 << /CA 1 >> >> >>",
       {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency /CS "
                           "/DeviceGray >>",
                           "1 g 0 0 100 200 re f")}},
      {"blend-mode-array-in-its-order", "1 1 0 rg 0 0 200 200 re f /B1 gs 0 1 1 rg 20 20 160 160 re f",
       "<< /ExtGState << /B1 << /BM [/Multiply /Normal] >> >> >>",
       {}},
      // An uncoloured pattern whose cell sets colours of its own.
      {"uncoloured-pattern-cell-with-colours", "/Cs1 cs 0 0.6 0 /P1 scn 20 20 160 160 re f",
       "<< /Pattern << /P1 10 0 R >> /ColorSpace << /Cs1 [/Pattern /DeviceRGB] >> >>",
       {PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 16 16] "
                           "/XStep 16 /YStep 16 /Resources << >>",
                           "1 0 0 rg 0 0 8 8 re f 0 0 1 RG 2 w 8 8 m 16 16 l S")}},
      // A colour given with more or fewer numbers than its space takes.
      {"colour-count-unlike-its-space", "/S0 cs 1 0 0 sc 10 10 80 80 re f /S0 cs 0.2 0.8 sc 100 10 80 80 re f "
       "0.5 g 0 0 1 sc 10 100 80 80 re f",
       "<< /ColorSpace << /S0 [/Separation /Gold /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] "
       "/C1 [0 0.2 1 0] /N 1 >>] >> >>",
       {}},
      // Knockout groups: each object meets the group's backdrop alone.
      KnockoutGroup("knockout-multiply", "/M", "0 1 1"),
      KnockoutGroup("knockout-no-opacity", "/Z", "1 0 0"),
  };
}

TEST(ForgivingPages, EachPageIsDrawnRightAgainstEachPeer) {
  for (const ForgivingCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(OnePage(c.content, c.resources, c.extra), path, 0);
    for (int dpi : {72, 144}) {
      // A page we do not draw at all fails its own case only.
      EachPeer figures;
      try {
        figures = CompareWithEachPeer(path, dpi, false, false);
      } catch (...) {
        ADD_FAILURE() << c.name << " at " << dpi << " dpi: not drawn";
        continue;
      }
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

// Operators that name what the resources do not hold (or a page that has no
// resources) are left out and the rest of the page draws. mutool reports
// such a name as an error of the page, and so ends with a failure status,
// but still draws the rest: its picture is compared all the same.
TEST(ForgivingPages, NamesTheResourcesLackAreLeftOutAndThePageDraws) {
  const std::vector<ForgivingCase> cases = {
      {"extgstate-name-missing", "/G9 gs 0 0 1 rg 10 10 80 80 re f", "<< /ExtGState << /G1 << /CA 1 >> >> >>", {}},
      {"shading-name-missing", "/S9 sh 0 0 1 rg 10 10 80 80 re f", "<< >>", {}},
      {"xobject-name-missing", "/X9 Do 0 0 1 rg 10 10 80 80 re f", "<< >>", {}},
      {"colour-space-name-missing", "/C9 cs 0 0 1 rg 10 10 80 80 re f", "<< >>", {}},
      {"pattern-name-missing", "/Pattern cs /P9 scn 10 10 80 80 re f 0 0 1 rg 100 100 80 80 re f", "<< >>", {}},
      {"names-without-resources", "/G9 gs /S9 sh /X9 Do 0 0 1 rg 10 10 80 80 re f", "null", {}},
  };
  for (const ForgivingCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(OnePage(c.content, c.resources, c.extra), path, 0);
    for (int dpi : {72, 144}) {
      const std::string dir = WorkDir("missingname");
      const std::string ours = dir + "/ours.ppm", poppler = dir + "/poppler", mupdf = dir + "/mupdf.ppm";
      try {
        DAL::Document::Ptr document = OpenDocumentFile(path, 0);
        DAL::Core::AutoLock lock(document->GetCore());
        DAL::Rendering::PageImage image;
        image.Render(*document->GetPage(1), dpi, DAL::Rendering::PageImage::RGB, nullptr, false);
        WriteImage(image, ours);
      } catch (...) {
        ADD_FAILURE() << c.name << " at " << dpi << " dpi: not drawn";
        continue;
      }
      const std::string resolution = std::to_string(dpi);
      ASSERT_EQ(AdpTestSupport::Run("pdftoppm -r " + resolution + " -f 1 -l 1 -singlefile '" + path + "' " + poppler),
                0);
      AdpTestSupport::Run("mutool draw -q -r " + resolution + " -o " + mupdf + " '" + path + "' 1");
      PixelDistance::Image a, b, m;
      ASSERT_TRUE(PixelDistance::Read(ours, a) && PixelDistance::Read(poppler + ".ppm", b) &&
                  PixelDistance::Read(mupdf, m))
          << "pdftoppm and mutool must be installed";
      EachPeer figures;
      figures.ran = true;
      figures.oursPoppler = PixelDistance::Compare(a, b);
      figures.oursMupdf = PixelDistance::Compare(a, m);
      figures.mupdfPoppler = PixelDistance::Compare(m, b);
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

TEST(ForgivingPages, ATilingPatternOfLargeStepsKeepsTheDevicesResolution) {
  // One cell of 180 points a side (1,500 pixels at 600 dpi) dotted with
  // small squares: a cell drawn smaller and stretched blurs and moves them.
  std::string squares;
  for (int x = 0; x < 3000; x += 40)
    for (int y = 0; y < 3000; y += 40)
      squares += std::to_string(x) + " " + std::to_string(y) + " 12 12 re ";
  const std::string cell = PdfBuilder::Stream("/PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 3000 3000] "
                                              "/XStep 3000 /YStep 3000 /Matrix [0.06 0 0 0.06 0 0] /Resources << >>",
                                              "0 0 1 rg " + squares + "f");
  std::string path;
  OpenDocument(OnePage("/Pattern cs /P0 scn 0 0 200 200 re f", "<< /Pattern << /P0 10 0 R >> >>", {cell}), path, 0);
  const EachPeer figures = CompareWithEachPeer(path, 600, false, false);
  ASSERT_TRUE(figures.ran);
  EXPECT_TRUE(figures.Right()) << figures.Describe();
}

// A font descriptor given inline without its /Type still carries the font's
// embedded program: both peers draw the text with it.
TEST(ForgivingPages, AnInlineFontDescriptorWithoutTypeKeepsItsEmbeddedProgram) {
  const std::string program = AdpTestSupport::ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (program.empty())
    GTEST_SKIP() << "fonts-dejavu not installed";
  // Widths of T (84), i (105), o (111) and v (118) in DejaVu Sans; the codes
  // between are not shown.
  std::string widths;
  for (int code = 84; code <= 118; ++code)
    widths += code == 84 ? "611 " : code == 105 ? "278 " : code == 111 ? "612 " : code == 118 ? "592 " : "500 ";
  const std::string font = "<< /Type /Font /Subtype /TrueType /BaseFont /AAAAAA+Unnamed /FirstChar 84 /LastChar 118 "
                           "/Widths [" + widths + "] /Encoding /WinAnsiEncoding /FontDescriptor << /FontName "
                           "/AAAAAA+Unnamed /Flags 32 /FontBBox [-1021 -463 1793 1232] /ItalicAngle 0 /Ascent 928 "
                           "/Descent -236 /CapHeight 729 /StemV 80 /FontFile2 11 0 R >> >>";
  std::string path;
  OpenDocument(OnePage("BT /F1 60 Tf 10 80 Td (Tovi) Tj ET", "<< /Font << /F1 10 0 R >> >>",
                       {font, PdfBuilder::Stream("/Length1 " + std::to_string(program.size()), program)}),
               path, 0);
  for (int dpi : {72, 144}) {
    const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
    ASSERT_TRUE(figures.ran);
    EXPECT_TRUE(figures.Right()) << dpi << " dpi: " << figures.Describe();
  }
}

TEST(ForgivingPages, KnockoutGroupObjectsMeetTheGroupsBackdrop) {
  // Points (from the top left) where the second square lies over the first,
  // and where it lies alone over the page.
  struct Case {
    ForgivingCase page;
    uint32_t over, alone;
  };
  const Case cases[] = {
      // Cyan multiplied with the yellow page is green, over the blue square too.
      {KnockoutGroup("multiply", "/M", "0 1 1"), 0x00FF00, 0x00FF00},
      // Nothing painted knocks the blue square out where it lies over it.
      {KnockoutGroup("no-opacity", "/Z", "1 0 0"), 0xFFFF00, 0xFFFF00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page.name);
    std::string path;
    OpenDocument(OnePage(c.page.content, c.page.resources, c.page.extra), path, 0);
    const DAL::Rendering::PageImage image = Drawn(path, false);
    EXPECT_EQ(PixelOf(image, 70, 120), c.over);
    EXPECT_EQ(PixelOf(image, 140, 60), c.alone);
    EXPECT_EQ(PixelOf(image, 30, 170), 0x0000FFu); // the first square alone
  }
}

TEST(ForgivingPages, PageBoxesMayGiveTheirNumbersByReference) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 0 R 250] /CropBox [0 0 10 0 R 11 0 R] "
           "/Contents 4 0 R /Resources << >> >>");
  b.Add(4, PdfBuilder::Stream("", "1 0 0 rg 20 20 100 100 re f"));
  b.Add(10, "300");
  b.Add(11, "250");
  std::string path;
  {
    DAL::Document::Ptr document = OpenDocument(b.Build(), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Rendering::PageImage image;
    image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::RGB);
    EXPECT_EQ(image.GetWidth(), 300u);
    EXPECT_EQ(image.GetHeight(), 250u);
  }
  const EachPeer figures = CompareWithEachPeer(path, 72, false, false);
  ASSERT_TRUE(figures.ran);
  EXPECT_TRUE(figures.Right()) << figures.Describe();
  // A box beyond any image is refused with a clear error.
  PdfBuilder large;
  large.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  large.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  large.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 5" + std::string(130, '4') +
                   ".28 841.89] /Contents 4 0 R /Resources << >> >>");
  large.Add(4, PdfBuilder::Stream("", "0 g 0 0 10 10 re f"));
  DAL::Document::Ptr huge = OpenDocument(large.Build(), path, 0);
  DAL::Core::AutoLock lock(huge->GetCore());
  DAL::Rendering::PageImage image;
  EXPECT_THROW(image.Render(*huge->GetPage(1), 72, DAL::Rendering::PageImage::RGB), KOB::Errors);
}

TEST(ForgivingPages, WhatAPageCouldNotUseBecomesAWarningOfTheDocument) {
  struct Case {
    std::string name;
    ForgivingCase page;
    std::string warning;
  };
  const std::vector<ForgivingCase> cases = Cases();
  auto find = [&](const std::string& name) {
    for (const ForgivingCase& c : cases)
      if (c.name == name)
        return c;
    return ForgivingCase();
  };
  const Case table[] = {
      {"form", find("form-without-stream"), "form X1 not drawn"},
      {"family", find("colour-family-by-reference"), "colour space C0: family name given by reference"},
      {"profile", find("colour-profile-unreadable"), "colour space without a readable profile"},
      // A group whose colour space has no colour model is drawn in the
      // output's.
      {"group",
       {"group-colour-space-without-model",
        "1 1 0 rg 0 0 200 200 re f /GS gs /X1 Do",
        "<< /ExtGState << /GS << /ca 0.5 >> >> /XObject << /X1 10 0 R >> >>",
        {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] "
                            "/Group << /S /Transparency /CS /Pattern >>",
                            "0 0 1 rg 20 20 100 100 re f")}},
       "group colour space of form X1 not used"},
  };
  for (const Case& c : table) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(c.page.content.empty());
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OnePage(c.page.content, c.page.resources, c.page.extra), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Rendering::PageImage image;
    ASSERT_NO_THROW(image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::RGB));
    bool found = false;
    for (const std::string& text : document->GetCore()->GetDocument().GetCOSDocument().GetWarnings())
      found = found || text.find(c.warning) != std::string::npos;
    EXPECT_TRUE(found) << c.warning;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
