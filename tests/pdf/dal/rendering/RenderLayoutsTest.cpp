// Pixel values in the output layouts, constant alpha and blend modes in each,
// and the renderer's side of the colour service (colours and functions).
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/adp/Function.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/rendering/ColorConversion.h"
#include "pdf/dal/rendering/PixelFormat.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
using DAL::Rendering::PageImage;

// The pixel at (x, y) of an image, top-down, as its channel values.
std::vector<int> Pixel(const PageImage& image, uint32_t x, uint32_t y) {
  std::vector<int> out;
  const uint8_t* p = image.GetPixels().data() + (static_cast<size_t>(y) * image.GetWidth() + x) * image.GetChannels();
  for (int c = 0; c < image.GetChannels(); ++c)
    out.push_back(p[c]);
  return out;
}

PageImage Draw(const std::string& content, PageImage::Format format, const std::string& resources = "<< >>") {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(content, resources), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  PageImage image;
  image.Render(*document->GetPage(1), 72, format);
  return image;
}

// A DeviceRGB colour as the colour service gives it in an output space.
std::vector<int> ServiceRGB(std::vector<double> rgb, DAL::ColorSpace output) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage("", "<< >>"), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::ColorConversion colors(output);
  colors.Attach(&document->GetCore()->GetColors());
  ADP::ColorSpacePtr space;
  space.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  uint8_t out[4] = {0, 0, 0, 0};
  EXPECT_TRUE(colors.Convert(space, rgb, out));
  return std::vector<int>(out, out + colors.OutputColors());
}

TEST(RenderLayouts, RedFillInEveryFormat) {
  // The red square covers the left half; (150, 100) stays blank.
  const std::string content = "1 0 0 rg 0 0 100 200 re f";
  struct Case {
    PageImage::Format format;
    std::vector<int> inside, outside;
  };
  // Gray and CMYK pixels come from the colour service's profiles.
  const Case cases[] = {{PageImage::Gray, ServiceRGB({1, 0, 0}, DAL::GetDeviceGrayCS()), {255}},
                        {PageImage::RGB, {255, 0, 0}, {255, 255, 255}},
                        {PageImage::CMYK, ServiceRGB({1, 0, 0}, DAL::ColorSpaceCMYK), {0, 0, 0, 0}},
                        {PageImage::RGBA, {255, 0, 0, 255}, {255, 255, 255, 0}}};
  for (const Case& c : cases) {
    const PageImage image = Draw(content, c.format);
    EXPECT_EQ(Pixel(image, 50, 100), c.inside) << c.format;
    EXPECT_EQ(Pixel(image, 150, 100), c.outside) << c.format;
  }
}

TEST(RenderLayouts, TextFromGlyphImagesIsTheSameInkInEveryLayout) {
  // Small upright black text is drawn from glyph images: the same coverage
  // reaches a gray, an RGB and a CMYK output (K the complement of gray
  // within a rounding step), the fill opacity halves it, and a clip keeps
  // the left part exactly as it was and nothing of the rest.
  const std::string font = "/Font << /H << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >>";
  const std::string resources = "<< " + font + " /ExtGState << /A << /ca 0.5 >> >> >>";
  const std::string text = "BT /H 14 Tf 10 150 Td (Hamburgefonstiv) Tj ET";
  const PageImage gray = Draw(text, PageImage::Gray, resources);
  const PageImage rgb = Draw(text, PageImage::RGB, resources);
  const PageImage cmyk = Draw(text, PageImage::CMYK, resources);
  const PageImage half = Draw("/A gs " + text, PageImage::Gray, resources);
  const PageImage clipped = Draw("0 0 60 200 re W n " + text, PageImage::Gray, resources);
  uint64_t ink = 0, partial = 0;
  for (uint32_t y = 0; y < gray.GetHeight(); ++y)
    for (uint32_t x = 0; x < gray.GetWidth(); ++x) {
      const int g = Pixel(gray, x, y)[0];
      ink += g < 128;
      partial += g > 0 && g < 255;
      const std::vector<int> c = Pixel(rgb, x, y);
      ASSERT_EQ(c, (std::vector<int>{g, g, g})) << x << ", " << y;
      const std::vector<int> k = Pixel(cmyk, x, y);
      ASSERT_EQ(k[0] + k[1] + k[2], 0) << x << ", " << y;
      ASSERT_NEAR(k[3], 255 - g, 1) << x << ", " << y;
      ASSERT_NEAR(255 - Pixel(half, x, y)[0], (255 - g) / 2.0, 1) << x << ", " << y;
      ASSERT_EQ(Pixel(clipped, x, y)[0], x < 60 ? g : 255) << x << ", " << y;
    }
  EXPECT_GT(ink, 300u);
  EXPECT_GT(partial, 100u); // the edges are anti-aliased
}

TEST(RenderLayouts, ConstantAlphaAppliesWithAndWithoutAnAlphaByte) {
  const std::string resources = "<< /ExtGState << /A << /ca 0.5 >> >> >>";
  const std::string content = "/A gs 0 0 1 rg 0 0 200 200 re f";
  EXPECT_EQ(Pixel(Draw(content, PageImage::RGB, resources), 100, 100), (std::vector<int>{127, 127, 255}));
  EXPECT_EQ(Pixel(Draw(content, PageImage::RGBA, resources), 100, 100), (std::vector<int>{0, 0, 255, 128}));
  // The inks move by the weight 128 of 256: (255 x 128) >> 8 = 127.
  EXPECT_EQ(Pixel(Draw("/A gs 1 1 0 0 k 0 0 200 200 re f", PageImage::CMYK, resources), 100, 100),
            (std::vector<int>{127, 127, 0, 0}));
  // A blend mode acts on every paint, also outside groups; CMYK blends on
  // complemented values (Multiply darkens in both models).
  const std::string multiply = "<< /ExtGState << /M << /BM [/Unknown /Multiply] >> >> >>";
  const std::string twoFills = "0 1 1 rg 0 0 200 200 re f /M gs 1 1 0 rg 0 0 200 200 re f";
  EXPECT_EQ(Pixel(Draw(twoFills, PageImage::RGB, multiply), 100, 100), (std::vector<int>{0, 255, 0}));
  const std::string twoInks = "1 0 0 0 k 0 0 200 200 re f /M gs 0 0 1 0 k 0 0 200 200 re f";
  EXPECT_EQ(Pixel(Draw(twoInks, PageImage::CMYK, multiply), 100, 100), (std::vector<int>{255, 0, 255, 0}));
}

TEST(RenderLayouts, NestedContentCannotPopTheCallersStates) {
  // The form's extra Q Q stay inside it: the page's own q ... Q still pairs
  // up, so the red fill after it covers the whole page at the page's scale.
  std::string path;
  const std::string bytes =
      OnePage("q 0 0 100 200 re W n /Fm Do Q 1 0 0 rg 0 0 200 200 re f", "<< /XObject << /Fm 10 0 R >> >>",
              {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200]", "Q Q 0 0 1 rg 0 0 10 10 re f")});
  DAL::Document::Ptr document = OpenDocument(bytes, path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  PageImage image;
  image.Render(*document->GetPage(1), 144, PageImage::RGB);
  EXPECT_EQ(Pixel(image, 100, 200), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(Pixel(image, 300, 100), (std::vector<int>{255, 0, 0}));
}

TEST(RenderLayouts, OptionsSwitchClippingTextAndImagesOff) {
  std::string path;
  const std::string bytes = OnePage(
      "q 0 0 100 200 re W n 1 0 0 rg 0 0 200 200 re f Q BT /F1 80 Tf 0 0 1 rg 110 20 Td (I) Tj ET "
      "q 40 0 0 40 150 150 cm /Im Do Q",
      "<< /Font << /F1 10 0 R >> /XObject << /Im 11 0 R >> >>",
      {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
       PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceRGB "
                          "/BitsPerComponent 8 /Filter /ASCIIHexDecode",
                          "00FF00>")});
  DAL::Document::Ptr document = OpenDocument(bytes, path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Page::Ptr page = document->GetPage(1);
  auto draw = [&](const DAL::Rendering::Renderer::Options& options) {
    std::vector<uint8_t> pixels(200 * 200 * 3);
    DAL::Rendering::Renderer renderer(pixels.data(), 200, 200, DAL::ColorSpaceSRGB, {}, false, -600,
                                      DAL::Rendering::RectAltUS(0, 0, 200, 200));
    renderer.Render(document->GetCore(), DAL::Rendering::RectAltUS(0, 0, 200, 200), KOB::RightAnglesDegs(),
                    DAL::Rendering::Renderer::NoAdjustment, page->GetContent()->GetOperators(),
                    page->GetDictionary()->Resources, options, nullptr, nullptr);
    return pixels;
  };
  auto at = [](const std::vector<uint8_t>& pixels, int x, int y) {
    const uint8_t* p = pixels.data() + (y * 200 + x) * 3;
    return std::vector<int>{p[0], p[1], p[2]};
  };
  const std::vector<uint8_t> all = draw(DAL::Rendering::Renderer::Options());
  EXPECT_EQ(at(all, 150, 100), (std::vector<int>{255, 255, 255})); // clipped away
  EXPECT_EQ(at(all, 170, 30), (std::vector<int>{0, 255, 0}));       // the image
  DAL::Rendering::Renderer::Options options;
  options.applyClipping = false;
  options.processText = false;
  options.processImages = false;
  const std::vector<uint8_t> some = draw(options);
  EXPECT_EQ(at(some, 150, 100), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(at(some, 170, 30), (std::vector<int>{255, 0, 0}));
  int blueText = 0, blueWithout = 0;
  for (int y = 100; y < 190; ++y) {
    blueText += at(all, 118, y) == std::vector<int>{0, 0, 255};
    blueWithout += at(some, 118, y) == std::vector<int>{0, 0, 255};
  }
  EXPECT_GT(blueText, 20);
  EXPECT_EQ(blueWithout, 0);
}

// A form's box clips as re, W and n would: in either corner order, and not
// at all when clipping is switched off.
TEST(RenderLayouts, FormBoxClipsAsItsPathWould) {
  const struct {
    const char* box;
    const char* content;
    bool clipping;
    std::vector<int> left, right;
  } cases[] = {
      {"[0 0 100 200]", "/Fm Do", true, {255, 0, 0}, {255, 255, 255}},
      {"[100 200 0 0]", "/Fm Do", true, {255, 0, 0}, {255, 255, 255}},
      {"[0 0 100 200]", "/Fm Do", false, {255, 0, 0}, {255, 0, 0}},
      // Given inside a path the form still takes its matrix, and the path
      // goes on after it.
      {"[0 0 50 100]", "0 0 m /Fm Do n", true, {255, 0, 0}, {255, 255, 255}},
      {"[0 0 50 100]", "0 0 1 RG 20 w 0 100 m /Fm Do 200 100 l S", true, {0, 0, 255}, {0, 0, 255}},
      {"[0 0 200 200]", "0 0 100 200 re W /Fm Do n 0 0 1 rg 0 0 200 200 re f", true, {0, 0, 255}, {255, 0, 0}},
  };
  for (const auto& c : cases) {
    const bool scaled = std::string(c.content).find(" m /") != std::string::npos;
    std::string path;
    const std::string bytes =
        OnePage(c.content, "<< /XObject << /Fm 10 0 R >> >>",
                {PdfBuilder::Stream(std::string("/Type /XObject /Subtype /Form /BBox ") + c.box +
                                        (scaled ? " /Matrix [2 0 0 2 0 0]" : ""),
                                    "1 0 0 rg 0 0 200 200 re f")});
    DAL::Document::Ptr document = OpenDocument(bytes, path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const DAL::Page::Ptr page = document->GetPage(1);
    std::vector<uint8_t> pixels(200 * 200 * 3);
    DAL::Rendering::Renderer renderer(pixels.data(), 200, 200, DAL::ColorSpaceSRGB, {}, false, -600,
                                      DAL::Rendering::RectAltUS(0, 0, 200, 200));
    DAL::Rendering::Renderer::Options options;
    options.applyClipping = c.clipping;
    renderer.Render(document->GetCore(), DAL::Rendering::RectAltUS(0, 0, 200, 200), KOB::RightAnglesDegs(),
                    DAL::Rendering::Renderer::NoAdjustment, page->GetContent()->GetOperators(),
                    page->GetDictionary()->Resources, options, nullptr, nullptr);
    auto at = [&](int x, int y) {
      const uint8_t* p = pixels.data() + (y * 200 + x) * 3;
      return std::vector<int>{p[0], p[1], p[2]};
    };
    EXPECT_EQ(at(50, 100), c.left) << c.box << " " << c.content;
    EXPECT_EQ(at(150, 100), c.right) << c.box << " " << c.content;
  }
}

TEST(RenderLayouts, PixelFormatCompositesOverTransparentPixelsWithoutDarkFringes) {
  std::vector<uint8_t> pixels(4 * 2, 0);
  DAL::Rendering::PixelFormat format(pixels.data(), 8, 2, 1, 3, true);
  const uint8_t white[3] = {255, 255, 255};
  const uint8_t half[2] = {128, 128};
  format.BlendSpan(0, 0, 2, white, 0, half, DAL::Rendering::BlendNormal);
  // Half-covered white over nothing stays white at half alpha, not gray.
  EXPECT_EQ(std::vector<int>(pixels.begin(), pixels.begin() + 4), (std::vector<int>{255, 255, 255, 128}));
}

TEST(RenderColors, ColoursOfEachFamily) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage("", "<< >>"), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::ColorConversion rgb(DAL::ColorSpaceSRGB);
  rgb.Attach(&document->GetCore()->GetColors());
  auto convert = [&](const ADP::ColorSpacePtr& space, std::vector<double> values) {
    uint8_t out[4] = {0, 0, 0, 0};
    const bool painted = rgb.Convert(space, values, out);
    return painted ? std::vector<int>{out[0], out[1], out[2]} : std::vector<int>{};
  };
  ADP::ColorSpacePtr cmyk;
  cmyk.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceCMYK));
  // Through the CMYK profile: black ink is dark, cyan ink has little red.
  const std::vector<int> black = convert(cmyk, {0, 0, 0, 1});
  ASSERT_EQ(black.size(), 3u);
  for (int v : black)
    EXPECT_LT(v, 90);
  const std::vector<int> cyan = convert(cmyk, {1, 0, 0, 0});
  ASSERT_EQ(cyan.size(), 3u);
  EXPECT_LT(cyan[0], 60);
  EXPECT_GT(cyan[2], 180);
  // Indexed over RGB: entry 1 of a two-colour table.
  ADP::ColorSpacePtr indexed;
  indexed.Reset(new ADP::ColorSpace(ADP::ColorSpace::Indexed));
  indexed->indexedBase.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  indexed->hiVal = 1;
  indexed->lookupString = std::string("\x00\x00\x00\x10\x20\x30", 6);
  EXPECT_EQ(convert(indexed, {1}), (std::vector<int>{16, 32, 48}));
  EXPECT_EQ(convert(indexed, {7}), (std::vector<int>{16, 32, 48})); // clamped to hival
  // Separation through an exponential tint transform into RGB, and None.
  ADP::ColorSpacePtr separation;
  separation.Reset(new ADP::ColorSpace(ADP::ColorSpace::Separation));
  separation->colorant = "Spot";
  separation->separationAlternate.Reset(new ADP::ColorSpace(ADP::ColorSpace::DeviceRGB));
  separation->separationTintTransform.Reset(new ADP::Function(2));
  separation->separationTintTransform->Domain = {0, 1};
  separation->separationTintTransform->C0 = {1, 1, 1};
  separation->separationTintTransform->C1 = {0, 0, 1};
  EXPECT_EQ(convert(separation, {1}), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(convert(separation, {0.5}), (std::vector<int>{128, 128, 255}));
  separation->colorant = "None";
  EXPECT_EQ(convert(separation, {1}), (std::vector<int>{}));
  // Lab white.
  ADP::ColorSpacePtr lab;
  lab.Reset(new ADP::ColorSpace(ADP::ColorSpace::Lab));
  lab->whitePoint = {0.9642, 1.0, 0.8249};
  const std::vector<int> white = convert(lab, {100, 0, 0});
  ASSERT_EQ(white.size(), 3u);
  for (int v : white)
    EXPECT_GE(v, 250);
}

TEST(RenderColors, FunctionsEvaluateAndFailuresAnswerFalse) {
  using ADP::Function;
  ADP::Memory::SwapablePtr<Function> stitch;
  stitch.Reset(new Function(3));
  stitch->Domain = {0, 1};
  stitch->Bounds = {0.5};
  stitch->Encode = {0, 1, 1, 0};
  for (int i = 0; i < 2; ++i) {
    ADP::Memory::SwapablePtr<Function> part;
    part.Reset(new Function(2));
    part->Domain = {0, 1};
    part->C0 = {0};
    part->C1 = {1};
    stitch->Functions.push_back(part);
  }
  std::vector<double> out;
  ASSERT_TRUE(DAL::Rendering::ColorConversion::Evaluate(stitch, {0.25}, out));
  EXPECT_DOUBLE_EQ(out[0], 0.5);
  ASSERT_TRUE(DAL::Rendering::ColorConversion::Evaluate(stitch, {0.75}, out));
  EXPECT_DOUBLE_EQ(out[0], 0.5);
  ASSERT_TRUE(DAL::Rendering::ColorConversion::Evaluate(stitch, {1.0}, out));
  EXPECT_DOUBLE_EQ(out[0], 0.0);
  ADP::Memory::SwapablePtr<Function> sampled;
  sampled.Reset(new Function(0));
  sampled->Domain = {0, 1};
  sampled->Range = {0, 1};
  sampled->Size = {2};
  sampled->BitsPerSample = 8;
  sampled->SetData(std::string("\x00\xff", 2));
  ASSERT_TRUE(DAL::Rendering::ColorConversion::Evaluate(sampled, {0.5}, out));
  EXPECT_NEAR(out[0], 0.5, 1e-9);
  ADP::Memory::SwapablePtr<Function> calculator;
  calculator.Reset(new Function(4));
  calculator->Domain = {0, 1};
  calculator->Range = {0, 1};
  // A calculator function without a program cannot be evaluated.
  EXPECT_FALSE(DAL::Rendering::ColorConversion::Evaluate(calculator, {0.5}, out));
  EXPECT_FALSE(DAL::Rendering::ColorConversion::Evaluate(ADP::FunctionPtr(), {0.5}, out));
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
