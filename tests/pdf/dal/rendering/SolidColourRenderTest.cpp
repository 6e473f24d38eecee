// Solid colours are painted through AGG's solid scanline renderer over the
// output layout's pixel format, so a paint's pixels follow the integer rule
// of the pixel formats: white at alpha 0.5 over black is 127 in every
// layout (a rounding blend would give 128), for a rectangle and for a shape
// the rasteriser sweeps, opaque interiors are the colour itself, and the
// ink layouts blend the inks as stored.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

TEST(SolidColourRender, PaintsFollowThePixelFormatsIntegerRule) {
  const struct {
    const char* name;
    DAL::ColorSpace space;
    std::vector<double> background;
    const char* colour;
    std::vector<int> half, opaque; // a pixel under the half-alpha paint, under the opaque one
  } cases[] = {
      {"gray", DAL::ColorSpaceGray22, {0}, "1 g", {127}, {255}},
      {"RGB", DAL::ColorSpaceSRGB, {0, 0, 0}, "1 1 1 rg", {127, 127, 127}, {255, 255, 255}},
      {"CMYK: no ink over black ink", DAL::ColorSpaceCMYK, {0, 0, 0, 1}, "0 0 0 0 k", {0, 0, 0, 127}, {0, 0, 0, 0}},
  };
  for (const char* shape : {"10 10 80 80 re f", "10 10 m 190 10 l 190 90 l 10 90 l f"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << ", " << shape);
      const std::string content = std::string("q /Half gs ") + c.colour + " " + shape + " Q " + c.colour +
                                  " 10 110 m 190 110 l 190 190 l 10 190 l f";
      std::string path;
      DAL::Document::Ptr document =
          OpenDocument(OnePage(content, "<< /ExtGState << /Half << /ca 0.5 >> >> >>"), path, 0);
      DAL::Core::AutoLock lock(document->GetCore());
      const DAL::Page::Ptr page = document->GetPage(1);
      const int n = static_cast<int>(c.background.size());
      std::vector<uint8_t> pixels(200 * 200 * n);
      DAL::Rendering::Renderer renderer(pixels.data(), 200, 200, c.space, c.background, false, 0,
                                        DAL::Rendering::RectAltUS(0, 0, 200, 200));
      renderer.Render(document->GetCore(), DAL::Rendering::RectAltUS(0, 0, 200, 200), KOB::RightAnglesDegs(),
                      DAL::Rendering::Renderer::NoAdjustment, page->GetContent()->GetOperators(),
                      page->GetDictionary()->Resources, DAL::Rendering::Renderer::Options(), nullptr, nullptr);
      // Stride 0: the first row in memory is the top of the page.
      auto at = [&](int x, int yFromTop) {
        const uint8_t* p = pixels.data() + (yFromTop * 200 + x) * n;
        return std::vector<int>(p, p + n);
      };
      EXPECT_EQ(c.half, at(50, 150));
      EXPECT_EQ(c.opaque, at(50, 50));
      // Outside the paints the background stays.
      std::vector<int> background;
      for (double v : c.background)
        background.push_back(static_cast<int>(v * 255));
      EXPECT_EQ(background, at(2, 2));
    }
  }
}

// Fill and stroke in one operator: the fill under the operator's rule, the
// stroke always non-zero (solid along its whole length, its crossings
// included), the stroke over the fill; the same pixels as the fill and the
// stroke painted apart, with or without a clip.
TEST(SolidColourRender, FillAndStrokeInOneOperatorPaintAsFillThenStroke) {
  auto draw = [](const std::string& content) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OnePage(content), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Rendering::PageImage image;
    image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::RGB);
    return image.GetPixels();
  };
  // Pixel (x, y) from the top left of a 200 x 200 RGB page.
  auto at = [](const std::vector<uint8_t>& pixels, int x, int y) {
    const uint8_t* p = pixels.data() + (y * 200 + x) * 3;
    return std::vector<int>(p, p + 3);
  };
  const std::string star = "100 180 m 147 35 l 24 125 l 176 125 l 53 35 l h ";
  const std::string pen = "0 0 1 rg 1 0 0 RG 6 w ";
  const struct {
    const char* name;
    std::string clip, combined, fill;
    std::vector<int> centre; // inside the inner pentagon
  } cases[] = {
      {"B*", "", "B*", "f*", {255, 255, 255}},
      {"B", "", "B", "f", {0, 0, 255}},
      {"b* under a clip", "30.5 30.5 140 140 re W n ", "b*", "h f*", {255, 255, 255}},
      {"b under a clip", "30.5 30.5 140 140 re W n ", "b", "h f", {0, 0, 255}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> combined = draw("q " + c.clip + pen + star + c.combined + " Q");
    const std::vector<uint8_t> apart = draw("q " + c.clip + pen + star + c.fill + " " + star + "S Q");
    EXPECT_EQ(combined, apart);
    EXPECT_EQ(c.centre, at(combined, 100, 105));
    // The stroke lies over the fill, and is solid where its lines cross.
    EXPECT_EQ((std::vector<int>{255, 0, 0}), at(combined, 100, 75));
    EXPECT_EQ((std::vector<int>{255, 0, 0}), at(combined, 82, 75));
  }
}

std::string GeneratedPages() {
  const std::string dir = WorkDir("costly-solid-pages");
  const std::string command =
      "/usr/bin/python3 '" TOVI_SOURCE_DIR "/tests/tools/make_costly_solid_pages.py' '" + dir + "'";
  return Run(command) == 0 ? dir : std::string();
}

TEST(SolidColourRender, PagesOfManySolidShapesAreDrawnAsBothPeersDraw) {
  const std::string dir = GeneratedPages();
  ASSERT_FALSE(dir.empty()) << "the page generator failed";
  // solid-cmyk.pdf is for timing only: the peers turn DeviceCMYK into RGB
  // by different means (more than half of its pixels apart), so no drawing
  // is near both.
  for (const char* name : {"solid-shapes", "solid-strokes"})
    for (int dpi : {72, 96}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(dpi) + " dpi");
      const EachPeer figures = CompareWithEachPeer(dir + "/" + name + ".pdf", dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << figures.Describe();
    }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
