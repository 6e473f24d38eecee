// What device colours stand for (the Default colour spaces of resources and
// catalogue), the rendering intents colours are converted with, and the
// render options that change how text and images are
// drawn: glyph bitmaps, curve flattening and image preparation.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
using DAL::Rendering::RectAltUS;
using DAL::Rendering::Renderer;

// The page of content drawn at 72 dpi into RGB with options.
std::vector<uint8_t> DrawWith(const std::string& pdf, const Renderer::Options& options) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(pdf, path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Page::Ptr page = document->GetPage(1);
  std::vector<uint8_t> buffer(200 * 200 * 3);
  Renderer renderer(buffer.data(), 200, 200, DAL::ColorSpaceSRGB, {}, false, -600, RectAltUS(0, 0, 200, 200));
  renderer.Render(document->GetCore(), RectAltUS(0, 0, 200, 200), KOB::RightAnglesDegs(), Renderer::NoAdjustment,
                  page->GetContent()->GetOperators(), page->GetDictionary()->Resources, options, nullptr, nullptr);
  return buffer;
}

std::vector<int> At(const std::vector<uint8_t>& rgb, uint32_t x, uint32_t y) {
  const uint8_t* p = rgb.data() + (static_cast<size_t>(y) * 200 + x) * 3;
  return {p[0], p[1], p[2]};
}

// A page whose object 11 is a three-colorant space in which every colour is
// green, named as DefaultRGB by the resources (defaults) or the catalogue.
std::string GreenFunctionPage(const std::string& content, const std::string& defaults, bool inCatalog = false) {
  PdfBuilder b;
  b.Add(1, inCatalog ? "<< /Type /Catalog /Pages 2 0 R /DefaultRGB 11 0 R >>" : "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /ColorSpace << " +
               defaults + " >> /XObject << /Im 10 0 R >> >> >>");
  b.Add(4, PdfBuilder::Stream("", content));
  // A 1 x 1 red DeviceRGB image.
  b.Add(10, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB "
                               "/BitsPerComponent 8",
                               std::string("\xFF\x00\x00", 3)));
  b.Add(11, "[/DeviceN [/A /B /C] /DeviceRGB 12 0 R]");
  b.Add(12, PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1 0 1] /Range [0 1 0 1 0 1]",
                               "{ pop pop pop 0 1 0 }"));
  return b.Build();
}

// A page that sets no colour paints in the initial colour of the space that
// stands for the output's device space: the resources' Default before the
// catalogue's, a device space named there standing for itself.
TEST(RenderDefaultSpaces, TheInitialColourIsThatOfTheDefaultSpace) {
  const std::vector<int> black = {0, 0, 0}, green = {0, 255, 0};
  const struct {
    const char* defaults;
    bool inCatalog;
    std::vector<int> expected;
  } cases[] = {
      {"", false, black},
      {"/DefaultRGB 11 0 R", false, green},
      {"", true, green},
      {"/DefaultRGB /DeviceRGB", true, black},
      {"/DefaultRGB 99 0 R", false, black}, // a reference to nothing names no Default
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.defaults) + (c.inCatalog ? " with the catalogue's" : ""));
    const std::vector<uint8_t> rgb =
        DrawWith(GreenFunctionPage("0 0 200 200 re f", c.defaults, c.inCatalog), Renderer::Options());
    EXPECT_EQ(At(rgb, 100, 100), c.expected);
  }
}

TEST(RenderDefaultSpaces, DeviceColoursAndImagesTakeTheDefaultSpace) {
  // Left: a red rg fill; middle: red through cs /DeviceRGB; right: a red
  // image.
  const std::string content = "1 0 0 rg 0 0 60 200 re f /DeviceRGB cs 1 0 0 sc 70 0 60 200 re f "
                              "q 60 0 0 200 140 0 cm /Im Do Q";
  const std::vector<int> red = {255, 0, 0}, green = {0, 255, 0};
  struct Case {
    std::string defaults;
    bool inCatalog;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"", false, red},                                     // none: device colours
      {"/DefaultRGB 11 0 R", false, green},                 // the resources' DefaultRGB
      {"", true, green},                                    // the catalogue's
      {"/DefaultRGB [/Indexed /DeviceRGB 0 <00FF00>]", true, green}, // unusable here: the catalogue's
      {"/DefaultRGB [/Indexed /DeviceRGB 0 <00FF00>]", false, red},  // unusable, none behind it
      {"/DefaultGray 11 0 R", false, red},                  // three components cannot stand for gray
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.defaults + (c.inCatalog ? " with the catalogue's" : ""));
    const std::vector<uint8_t> rgb = DrawWith(GreenFunctionPage(content, c.defaults, c.inCatalog), Renderer::Options());
    for (uint32_t x : {30u, 100u, 170u})
      EXPECT_EQ(At(rgb, x, 100), c.expected) << "at " << x;
  }
}

TEST(RenderDefaultSpaces, ShadingsPaintedBySh) {
  // A red-to-blue DeviceRGB shading: painted by sh it takes the DefaultRGB
  // (green everywhere); as a pattern colour it stays as it is.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /Shading << /Sh 10 "
           "0 R >> /Pattern << /P << /PatternType 2 /Shading 10 0 R >> >> /ColorSpace << /DefaultRGB 11 0 R >> >> >>");
  b.Add(4, PdfBuilder::Stream("", "q 0 100 200 100 re W n /Sh sh Q /Pattern cs /P scn 0 0 200 100 re f"));
  b.Add(10, "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] /Function << /FunctionType 2 /Domain [0 1] "
            "/C0 [1 0 0] /C1 [0 0 1] /N 1 >> /Extend [true true] >>");
  b.Add(11, "[/DeviceN [/A /B /C] /DeviceRGB 12 0 R]");
  b.Add(12, PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1 0 1] /Range [0 1 0 1 0 1]", "{ pop pop pop 0 1 0 }"));
  const std::vector<uint8_t> rgb = DrawWith(b.Build(), Renderer::Options());
  EXPECT_EQ(At(rgb, 10, 50), (std::vector<int>{0, 255, 0}));
  EXPECT_EQ(At(rgb, 190, 50), (std::vector<int>{0, 255, 0}));
  EXPECT_GT(At(rgb, 10, 150)[0], 200);
  EXPECT_GT(At(rgb, 190, 150)[2], 200);
}

// Painted as stored or prepared, a device image is one of the Default space.
TEST(RenderDefaultSpaces, ImagesTakeTheDefaultSpaceWithAndWithoutPreparation) {
  for (bool prepare : {false, true}) {
    Renderer::Options options;
    options.prepareImages = prepare;
    const std::vector<uint8_t> rgb =
        DrawWith(GreenFunctionPage("1 0 0 rg 0 0 60 200 re f q 60 0 0 200 140 0 cm /Im Do Q", "/DefaultRGB 11 0 R"),
                 options);
    EXPECT_EQ(At(rgb, 30, 100), (std::vector<int>{0, 255, 0})) << prepare;
    EXPECT_EQ(At(rgb, 170, 100), (std::vector<int>{0, 255, 0})) << prepare;
  }
}

// An image's own /Intent is not read: it converts under the state's intent.
TEST(RenderIntents, ColoursFollowTheRenderingIntentOfRiAndGs) {
  // A saturated CMYK green, converted to RGB through the CMYK profile,
  // whose perceptual table differs from its colorimetric one.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R /Resources << /ExtGState << "
           "/P << /RI /Perceptual >> /R << /RI /RelativeColorimetric >> >> /XObject << /Im 10 0 R /ImP 11 0 R >> >> "
           ">>");
  const std::string image = "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceCMYK "
                            "/BitsPerComponent 8";
  const std::string green("\xD9\x00\xFF\x00", 4);
  b.Add(10, PdfBuilder::Stream(image, green));
  b.Add(11, PdfBuilder::Stream(image + " /Intent /Perceptual", green));
  // Columns: plain; ri Perceptual; gs Perceptual; gs Perceptual then
  // ri RelativeColorimetric; image; image naming a Perceptual intent of its
  // own; image drawn under gs Perceptual.
  b.Add(4, PdfBuilder::Stream(
               "", "0.85 0 1 0 k 0 0 20 200 re f q /Perceptual ri 20 0 20 200 re f Q q /P gs 40 0 20 200 re f Q "
                   "q /P gs /RelativeColorimetric ri 60 0 20 200 re f Q q 20 0 0 200 80 0 cm /Im Do Q "
                   "q 20 0 0 200 100 0 cm /ImP Do Q q /P gs 20 0 0 200 120 0 cm /Im Do Q"));
  const std::vector<uint8_t> rgb = DrawWith(b.Build(), Renderer::Options());
  const std::vector<int> relative = At(rgb, 10, 100), perceptual = At(rgb, 30, 100);
  EXPECT_NE(relative, perceptual);
  EXPECT_EQ(At(rgb, 50, 100), perceptual);
  EXPECT_EQ(At(rgb, 70, 100), relative);
  // Images convert by their own road (whole rows at 8 bits), so they are
  // compared with each other.
  const std::vector<int> imageRelative = At(rgb, 90, 100), imagePerceptual = At(rgb, 130, 100);
  EXPECT_NE(imageRelative, imagePerceptual);
  EXPECT_EQ(At(rgb, 110, 100), imageRelative);
  for (int c = 0; c < 3; ++c) {
    EXPECT_NEAR(imageRelative[c], relative[c], 12);
    EXPECT_NEAR(imagePerceptual[c], perceptual[c], 12);
  }
}

TEST(RenderOptions, ImagesWithoutPreparationShowEverySample) {
  // 40 columns alternating black and white over 20 pixels: prepared, pairs
  // are averaged to gray; unprepared, each pixel shows one sample.
  std::string samples;
  for (int i = 0; i < 40; ++i)
    samples += (i % 2) ? '\xFF' : '\x00';
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R "
           "/Resources << /XObject << /Im 10 0 R >> >> >>");
  b.Add(4, PdfBuilder::Stream("", "q 20 0 0 20 0 0 cm /Im Do Q"));
  b.Add(10, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 40 /Height 1 /ColorSpace /DeviceGray "
                               "/BitsPerComponent 8",
                               samples));
  Renderer::Options options;
  const std::vector<uint8_t> prepared = DrawWith(b.Build(), options);
  options.prepareImages = false;
  const std::vector<uint8_t> plain = DrawWith(b.Build(), options);
  for (uint32_t x = 2; x < 18; ++x) {
    EXPECT_NEAR(At(prepared, x, 190)[0], 128, 2) << x;
    EXPECT_TRUE(At(plain, x, 190)[0] < 8 || At(plain, x, 190)[0] > 247) << x;
  }
}

TEST(RenderOptions, TextLooksTheSameFromBitmapsAndFromOutlines) {
  const std::string pdf =
      OnePage("BT /H 14 Tf 10 150 Td (Hamburgefonstiv 0123) Tj /H 30 Tf 0 -60 Td (Quartz) Tj ET",
              "<< /Font << /H << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>");
  Renderer::Options options;
  const std::vector<uint8_t> bitmaps = DrawWith(pdf, options);
  options.glyphBitmaps = false;
  const std::vector<uint8_t> outlines = DrawWith(pdf, options);
  options.glyphBitmaps = true;
  options.curveApproximationScale = 0.05; // curves cut into a few chords
  const std::vector<uint8_t> coarse = DrawWith(pdf, options);
  uint64_t ink = 0, differing = 0, coarseDiffering = 0;
  for (size_t i = 0; i < bitmaps.size(); ++i) {
    ink += bitmaps[i] < 128;
    differing += std::abs(bitmaps[i] - outlines[i]) > 32;
    coarseDiffering += std::abs(bitmaps[i] - coarse[i]) > 32;
  }
  ASSERT_GT(ink, 1000u);
  // The same outlines either way: at most edge pixels differ a little.
  EXPECT_LT(differing, ink / 20);
  // A coarse flattening changes the round letters' edges.
  EXPECT_GT(coarseDiffering, 0u);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
