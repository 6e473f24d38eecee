// Soft masks whose luminosity group holds a fading shading: axial and radial,
// extended, painted by sh or as a pattern fill, in a group whose box is
// narrower or wider than the fade, a shading with a box of its own, a
// backdrop colour, the mask over a rectangle, an image or another shading,
// under a turned page or a form. Where the fade meets the edge of a box the
// mask must keep what the box holds and the backdrop beyond it, as both
// peers draw it; each against both peers at 72 and 150 dpi.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace SoftMaskShadingRenderDetail {

using namespace RenderTestSupport;

// Gray from white at x 50 to black at x 150, kept on both sides.
const char kAxialFade[] = "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [50 0 150 0] /Function "
                          "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> /Extend [true true]";
// White at the centre to black at radius 50, kept inside and out.
const char kRadialFade[] = "<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [100 100 0 100 100 50] /Function "
                           "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> /Extend [true true]";
// Two circles apart: a cone, with nothing painted outside it.
const char kConeFade[] = "<< /ShadingType 3 /ColorSpace /DeviceGray /Coords [60 100 10 140 100 40] /Function "
                         "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> /Extend [true true]";
// Not extended, with a background for a pattern fill to show outside it.
const char kBackgroundFade[] = "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [50 0 150 0] /Function "
                               "<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> /Background [0.6]";
// In RGB, for a group in RGB.
const char kRgbFade[] = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [50 0 150 0] /Function "
                        "<< /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0 0 0] /N 1 >> /Extend [true true]";
// On the diagonal through two stitched pieces.
const char kStitchedFade[] =
    "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [50 50 150 150] /Function << /FunctionType 3 /Domain [0 1] "
    "/Functions [<< /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0.5] /N 1 >> "
    "<< /FunctionType 2 /Domain [0 1] /C0 [0.5] /C1 [0] /N 1 >>] /Bounds [0.5] /Encode [0 1 0 1] >> "
    "/Extend [true true]";

const char kRedSquare[] = "q /G0 gs 1 0 0 rg 10 10 180 180 re f Q";

struct MaskCase {
  const char* name;
  std::string shading; // the mask's shading dictionary, closed here
  const char* maskContent;
  const char* groupBox;
  const char* content = kRedSquare; // the page's
  const char* maskEntries = "";     // /BC and the like
  const char* formEntries = "";     // /Matrix and the like
  const char* groupSpace = "/DeviceGray";
  const char* pageEntries = "";
};

MaskCase Case(const char* name, const std::string& shading, const char* maskContent, const char* groupBox) {
  MaskCase c;
  c.name = name;
  c.shading = shading + " >>";
  c.maskContent = maskContent;
  c.groupBox = groupBox;
  return c;
}

MaskCase With(MaskCase c, const char* content, const char* maskEntries = "", const char* formEntries = "") {
  c.content = content;
  c.maskEntries = maskEntries;
  c.formEntries = formEntries;
  return c;
}

// Objects: 10 the mask's group, 11 a 2 x 2 picture, 12 a form that sets the
// mask itself. The group holds the shading as /Sh0 and as the pattern /P0.
std::string MaskedPage(const MaskCase& c) {
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  const std::string smask = "<< /Type /Mask /S /Luminosity /G 10 0 R " + std::string(c.maskEntries) + " >>";
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200]" + std::string(c.pageEntries) +
               " /Contents 4 0 R /Resources << /ExtGState << /G0 << /Type /ExtGState /SMask " + smask +
               " >> >> /XObject << /Im0 11 0 R /Fx 12 0 R >> /Shading << /ShB << /ShadingType 2 /ColorSpace "
               "/DeviceRGB /Coords [0 0 0 200] /Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 1] /C1 [0 1 0] "
               "/N 1 >> >> >> >> >>");
  b.Add(4, PdfBuilder::Stream("", c.content));
  b.Add(10, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [" + std::string(c.groupBox) + "]" + c.formEntries +
                                   " /Group << /S /Transparency /CS " + c.groupSpace +
                                   " >> /Resources << /Shading << /Sh0 " + c.shading +
                                   " >> /Pattern << /P0 << /PatternType 2 /Shading " + c.shading + " >> >> >>",
                               c.maskContent));
  b.Add(11, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB "
                               "/BitsPerComponent 8",
                               std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00\xFF\xFF\xFF\x00", 12)));
  b.Add(12, PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources << /ExtGState << /G0 "
                               "<< /SMask " +
                                   smask + " >> >> >>",
                               kRedSquare));
  return b.Build();
}

std::vector<MaskCase> MaskCases() {
  const char* sh = "/Sh0 sh";
  const char* fill = "/Pattern cs /P0 scn 0 0 200 200 re f";
  const char* underImage = "q /G0 gs 180 0 0 180 10 10 cm /Im0 Do Q";
  std::vector<MaskCase> cases = {
      Case("axial, the box holds the page", kAxialFade, sh, "0 0 200 200"),
      Case("axial, a box narrower than the fade", kAxialFade, sh, "60 20 140 180"),
      Case("axial, a box wider than the page", kAxialFade, sh, "-100 -100 300 300"),
      Case("axial, a box far beyond the page", kAxialFade, sh, "-10000 -10000 10000 10000"),
      Case("axial, the shading's own box", std::string(kAxialFade) + " /BBox [40 40 160 160]", sh, "0 0 200 200"),
      With(Case("axial, white backdrop", kAxialFade, sh, "60 20 140 180"), kRedSquare, "/BC [1]"),
      With(Case("axial, gray backdrop", kAxialFade, sh, "60 20 140 180"), kRedSquare, "/BC [0.5]"),
      Case("axial, clipped in the group", kAxialFade, "20 20 160 160 re W n /Sh0 sh", "0 0 200 200"),
      Case("axial, turned in the group", kAxialFade, "q 0.7071 0.7071 -0.7071 0.7071 100 -41.42 cm /Sh0 sh Q",
           "20 20 180 180"),
      With(Case("axial, the group's matrix", kAxialFade, sh, "0 0 100 100"), kRedSquare, "", " /Matrix [2 0 0 2 0 0]"),
      With(Case("axial, the mask set under cm", kAxialFade, sh, "0 0 100 100"),
           "q 2 0 0 2 0 0 cm /G0 gs 0.5 0 0 0.5 0 0 cm 1 0 0 rg 10 10 180 180 re f Q"),
      Case("radial", kRadialFade, sh, "0 0 200 200"),
      Case("radial, a box inside the fade", kRadialFade, sh, "40 40 160 160"),
      Case("radial, a box wider than the page", kRadialFade, sh, "-50 -50 250 250"),
      With(Case("cone, gray backdrop", kConeFade, sh, "20 20 180 180"), kRedSquare, "/BC [0.7]"),
      Case("axial pattern fill", kAxialFade, fill, "0 0 200 200"),
      Case("axial pattern fill, a narrower box", kAxialFade, fill, "60 20 140 180"),
      Case("axial pattern fill of part of the box", kAxialFade, "/Pattern cs /P0 scn 30 30 140 140 re f",
           "0 0 200 200"),
      Case("pattern fill with a background", kBackgroundFade, fill, "0 0 200 200"),
      Case("radial pattern fill", kRadialFade, fill, "0 0 200 200"),
      With(Case("under a picture", kAxialFade, sh, "0 0 200 200"), underImage),
      With(Case("under a picture, a narrower box", kAxialFade, sh, "60 20 140 180"), underImage),
      With(Case("under a picture larger than the page", kAxialFade, sh, "0 0 200 200"),
           "q /G0 gs 400 0 0 400 -100 -100 cm /Im0 Do Q"),
      With(Case("radial under a picture", kRadialFade, sh, "40 40 160 160"), underImage),
      With(Case("under a shading", kAxialFade, sh, "60 20 140 180"), "q /G0 gs 10 10 180 180 re W n /ShB sh Q"),
      With(Case("set in a form", kAxialFade, sh, "30 30 170 170"), "q /Fx Do Q"),
      Case("stitched, on the diagonal", kStitchedFade, sh, "10 10 190 190"),
  };
  MaskCase rgb = With(Case("an RGB group, white backdrop", kRgbFade, sh, "30 30 170 170"), kRedSquare, "/BC [1 1 1]");
  rgb.groupSpace = "/DeviceRGB";
  cases.push_back(rgb);
  for (const char* box : {"30 30 170 170", "0 0 200 200"}) {
    MaskCase turned = Case("a turned page", kAxialFade, sh, box);
    turned.pageEntries = " /Rotate 90";
    cases.push_back(turned);
  }
  return cases;
}

TEST(SoftMaskShadingRender, EachFadeIsDrawnAsBothPeersDraw) {
  for (const MaskCase& c : MaskCases()) {
    SCOPED_TRACE(std::string(c.name) + " in " + c.groupBox);
    std::string path;
    OpenDocument(MaskedPage(c), path, 0);
    for (int dpi : {72, 150}) {
      const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

// Inside a group box narrower than the fade the red keeps fading (full at
// x 50, none from x 150); beyond the box the backdrop rules: black hides the
// red, white shows all of it.
TEST(SoftMaskShadingRender, TheFadeStopsAtTheBoxAndTheBackdropTakesOver) {
  for (const char* backdrop : {"", "/BC [1]"}) {
    SCOPED_TRACE(*backdrop ? backdrop : "black backdrop");
    std::string path;
    OpenDocument(MaskedPage(With(Case("narrow", kAxialFade, "/Sh0 sh", "60 20 140 180"), kRedSquare, backdrop)), path,
                 0);
    const DAL::Rendering::PageImage image = Drawn(path, false);
    const uint32_t outside = *backdrop ? 0xFF0000u : 0xFFFFFFu;
    EXPECT_EQ(outside, PixelOf(image, 30, 100));
    EXPECT_EQ(outside, PixelOf(image, 170, 100));
    // x 70 and 130: a fifth and four fifths of the way to black.
    const uint32_t nearer = PixelOf(image, 70, 100), farther = PixelOf(image, 130, 100);
    EXPECT_NEAR(static_cast<int>(nearer >> 8 & 0xFF), 255 * 0.2, 6) << std::hex << nearer;
    EXPECT_NEAR(static_cast<int>(farther >> 8 & 0xFF), 255 * 0.8, 6) << std::hex << farther;
  }
}

} // namespace SoftMaskShadingRenderDetail
} // namespace MUZ
} // namespace Brevanteclor
