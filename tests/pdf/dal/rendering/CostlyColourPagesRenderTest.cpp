// Pages whose colour work costs the most (many ICC images with soft masks, a
// function-based shading, calculator and sampled tint transforms, Separation
// and DeviceN images and fills, a blank page), made by
// tests/tools/make_costly_colour_pages.py and drawn as both peers draw them;
// and the faster roads those pages take kept honest on small pages of their
// own: a grid that must not blur a shading's sharp edges or its domain's
// border, tint images converted value by value through their Decode, the
// kept ICC profiles and calculator programs never mistaken for one another.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

const char* const kSrgbProfile = "/usr/share/color/icc/ghostscript/srgb.icc";
const char* const kWideProfile = "/usr/share/color/icc/ghostscript/a98.icc";

std::string GeneratedPages() {
  const std::string dir = WorkDir("costly-colour-pages");
  const std::string command = "/usr/bin/python3 '" TOVI_SOURCE_DIR "/tests/tools/make_costly_colour_pages.py' '" +
                              dir + "'";
  return Run(command) == 0 ? dir : std::string();
}

// Objects 10, 11 and 12 of a page: an 8 x 4 RGB image of samples, the same
// samples under a soft mask, and that mask (8-bit gray).
std::vector<std::string> EightByFourImages(const std::string& samples, const std::string& mask) {
  return {PdfBuilder::Stream(
              "/Type /XObject /Subtype /Image /Width 8 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceRGB", samples),
          PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 8 /Height 4 "
                             "/BitsPerComponent 8 /ColorSpace /DeviceRGB /SMask 12 0 R",
                             samples),
          PdfBuilder::Stream(
              "/Type /XObject /Subtype /Image /Width 8 /Height 4 /BitsPerComponent 8 /ColorSpace /DeviceGray", mask)};
}

TEST(CostlyColourPagesRender, EachPageIsDrawnAsBothPeersDraw) {
  ASSERT_TRUE(std::filesystem::exists(kSrgbProfile)) << "ghostscript's sRGB profile is needed";
  const std::string dir = GeneratedPages();
  ASSERT_FALSE(dir.empty()) << "the page generator failed";
  for (const char* name : {"icc-images", "function-shading", "calculator-tint-image", "separation-image",
                           "devicen-fills", "blank"})
    for (int dpi : {72, 96}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(dpi) + " dpi");
      const EachPeer figures = CompareWithEachPeer(dir + "/" + name + ".pdf", dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << figures.Describe();
    }
}

// A type 1 shading over a 200 x 100 page: red up to x = 0.5 of its domain,
// blue from there (a step in the function), the domain ending at
// y = 0.75, so that the page's top quarter stays white. Every pixel but
// the column and row where the edges fall is one of the three colours
// exactly, whatever cells of the grid the edges cross (as the function
// worked out at every pixel gives).
TEST(CostlyColourPagesRender, FunctionShadingKeepsSharpEdgesAndTheDomainBorder) {
  for (int variant = 0; variant < 2; ++variant) {
    SCOPED_TRACE(variant == 0 ? "one calculator function" : "an array of three");
    std::vector<std::string> extra;
    std::string function;
    if (variant == 0) {
      extra = {PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]",
                                  "{ pop 0.5 lt { 1 0 0 } { 0 0 1 } ifelse }")};
      function = "10 0 R";
    } else {
      // Red, green and blue each of x and y.
      extra = {PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1]", "{ pop 0.5 lt { 1 } { 0 } ifelse }"),
               PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1]", "{ pop pop 0 }"),
               PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1]", "{ pop 0.5 lt { 0 } { 1 } ifelse }")};
      function = "[10 0 R 11 0 R 12 0 R]";
    }
    const std::string shading = "<< /ShadingType 1 /ColorSpace /DeviceRGB /Domain [0 1 0 0.75] "
                                "/Matrix [200 0 0 100 0 0] /Function " +
                                function + " >>";
    std::string path;
    OpenDocument(OnePage("/Sh0 sh", "<< /Shading << /Sh0 " + std::to_string(10 + extra.size()) + " 0 R >> >>",
                         [&] {
                           std::vector<std::string> all = extra;
                           all.push_back(shading);
                           return all;
                         }(),
                         200, 100),
                 path, 0);
    for (int dpi : {72, 150}) {
      SCOPED_TRACE(dpi);
      const DAL::Rendering::PageImage image = RenderFile(path, 1, dpi);
      const int w = static_cast<int>(image.GetWidth()), h = static_cast<int>(image.GetHeight());
      const int edgeX = w / 2, edgeY = h / 4;
      int wrong = 0;
      // The last row and column may hold pixels whose centres lie past the
      // page (and the domain): they are not counted.
      for (int y = 0; y + 1 < h; ++y)
        for (int x = 0; x + 1 < w; ++x) {
          if (x == edgeX || x == edgeX - 1 || y == edgeY || y == edgeY - 1)
            continue;
          const uint8_t* p = image.GetPixels().data() + (static_cast<size_t>(y) * w + x) * 3;
          const uint32_t rgb = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
          const uint32_t expected = y < edgeY ? 0xFFFFFFu : x < edgeX ? 0xFF0000u : 0x0000FFu;
          wrong += rgb != expected;
        }
      EXPECT_EQ(0, wrong);
    }
  }
}

// A smooth shading drawn through the grid stays within one colour level of
// the function at every pixel: r = x, g = y, b = x * y over the page.
TEST(CostlyColourPagesRender, SmoothFunctionShadingIsWithinOneLevelOfTheFunction) {
  std::string path;
  OpenDocument(OnePage("/Sh0 sh", "<< /Shading << /Sh0 11 0 R >> >>",
                       {PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]",
                                           "{ 2 copy mul }"),
                        "<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [200 0 0 200 0 0] /Function 10 0 R >>"}),
               path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 150);
  const int w = static_cast<int>(image.GetWidth()), h = static_cast<int>(image.GetHeight());
  // The page is 416 2/3 pixels across and high: the last column and row
  // show the function over the page's share of each pixel, the white
  // background over the rest.
  const double pageSide = 200 * 150 / 72.0;
  ASSERT_EQ(w, 417);
  ASSERT_EQ(h, 417);
  int worst = 0, worstAtEdge = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double u = (x + 0.5) / w, v = 1.0 - (y + 0.5) / h;
      const double share = std::min(1.0, pageSide - x) * std::min(1.0, pageSide - y);
      const double expected[3] = {u, v, u * v};
      const uint8_t* p = image.GetPixels().data() + (static_cast<size_t>(y) * w + x) * 3;
      int& into = share < 1 ? worstAtEdge : worst;
      for (int c = 0; c < 3; ++c)
        into = std::max(into, std::abs(int(p[c]) - int((expected[c] * share + 1 - share) * 255 + 0.5)));
    }
  EXPECT_LE(worst, 1);
  EXPECT_LE(worstAtEdge, 2);
}

// Stripes as narrow as the grid's cells (a period of 4 or 8 device pixels,
// so that every corner of a cell has the same colour) are drawn as the
// function gives them, not blended flat.
TEST(CostlyColourPagesRender, StripesAsNarrowAsTheGridAreKept) {
  for (int periods : {25, 50}) {
    SCOPED_TRACE(periods);
    std::string path;
    // r = g = b = 0.5 + 0.5 sin(360 * periods * x) over 200 points: a period
    // of 8 (25) or 4 (50) pixels at 72 dpi.
    OpenDocument(OnePage("/Sh0 sh", "<< /Shading << /Sh0 11 0 R >> >>",
                         {PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]",
                                             "{ pop " + std::to_string(360 * periods) +
                                                 " mul sin 0.5 mul 0.5 add dup dup }"),
                          "<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [200 0 0 200 0 0] /Function 10 0 R >>"}),
                 path, 0);
    const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
    const int w = static_cast<int>(image.GetWidth()), h = static_cast<int>(image.GetHeight());
    int worst = 0;
    for (int y = 0; y < h; y += 7)
      for (int x = 0; x < w; ++x) {
        const double u = (x + 0.5) / w;
        const double expected = 0.5 + 0.5 * std::sin(2 * M_PI * periods * u);
        const uint8_t* p = image.GetPixels().data() + (static_cast<size_t>(y) * w + x) * 3;
        worst = std::max(worst, std::abs(int(p[0]) - int(expected * 255 + 0.5)));
      }
    EXPECT_LE(worst, 2);
  }
}

// Tint images of few bits convert each value met once: a 4-bit two-ink
// image whose Decode turns the first ink round, and a 1-bit Separation
// image, drawn as the peers draw them and with the colours the tint
// transform gives.
TEST(CostlyColourPagesRender, FewBitTintImagesKeepTheirDecodeAndColours) {
  // Pixels (a, b): (0, 15), (15, 0), (8, 8), (15, 15); the colour is the
  // decoded first ink as gray.
  const std::string deviceN = PdfBuilder::Stream(
      "/Type /XObject /Subtype /Image /Width 4 /Height 1 /BitsPerComponent 4 /Decode [1 0 0 1] /ColorSpace "
      "[/DeviceN [/A /B] /DeviceRGB 12 0 R]",
      std::string("\x0f\xf0\x88\xff", 4));
  const std::string separation =
      PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 4 /Height 1 /BitsPerComponent 1 /ColorSpace "
                         "[/Separation /Spot /DeviceRGB << /FunctionType 2 /Domain [0 1] /C0 [1 1 1] /C1 [0 0.5 1] "
                         "/N 1 >>]",
                         std::string("\xa0", 1));
  const std::string gray = PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]",
                                              "{ pop dup dup }");
  std::string path;
  OpenDocument(OnePage("q 200 0 0 100 0 100 cm /Im0 Do Q q 200 0 0 100 0 0 cm /Im1 Do Q",
                       "<< /XObject << /Im0 10 0 R /Im1 11 0 R >> >>", {deviceN, separation, gray}),
               path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  // Decoded first ink: 1 - 0, 1 - 1, 1 - 8/15, 1 - 1.
  const int level = static_cast<int>((1 - 8.0 / 15) * 255 + 0.5);
  const uint32_t middle = (uint32_t(level) << 16) | (uint32_t(level) << 8) | uint32_t(level);
  const uint32_t top[4] = {0xFFFFFFu, 0x000000u, middle, 0x000000u};
  const uint32_t bottom[4] = {0x0080FFu, 0xFFFFFFu, 0x0080FFu, 0xFFFFFFu};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const uint32_t up = PixelOf(image, 25 + 50 * i, 50), down = PixelOf(image, 25 + 50 * i, 150);
    EXPECT_LE(std::abs(int(up & 0xFF) - int(top[i] & 0xFF)), 1) << std::hex << up;
    EXPECT_EQ(up & 0xFF, (up >> 16) & 0xFF) << std::hex << up;
    EXPECT_LE(std::abs(int(down >> 8 & 0xFF) - int(bottom[i] >> 8 & 0xFF)), 1) << std::hex << down;
    EXPECT_EQ(down >> 16 & 0xFF, bottom[i] >> 16 & 0xFF) << std::hex << down;
  }
  for (int dpi : {72, 150}) {
    const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
    ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
    EXPECT_TRUE(figures.Right()) << dpi << " dpi: " << figures.Describe();
  }
}

// Two images of the same samples, one in an sRGB profile and one in a
// wide-gamut profile, on one page: each is drawn as it is drawn alone,
// whichever comes first, so that the opened profiles and their transforms
// kept for the document are never taken for each other.
TEST(CostlyColourPagesRender, KeptProfilesAreNeverMistakenForEachOther) {
  if (!std::filesystem::exists(kSrgbProfile) || !std::filesystem::exists(kWideProfile))
    GTEST_SKIP() << "ghostscript's ICC profiles are needed";
  std::string samples;
  for (int i = 0; i < 16; ++i)
    samples += std::string{char(i * 16), char(255 - i * 16), char(i * 8 + 40)};
  auto image = [&](int profile) {
    return PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 16 /Height 1 /BitsPerComponent 8 "
                              "/ColorSpace [/ICCBased " +
                                  std::to_string(profile) + " 0 R]",
                              samples);
  };
  const std::string srgb = PdfBuilder::Stream("/N 3 /Alternate /DeviceRGB", ReadFile(kSrgbProfile));
  const std::string wide = PdfBuilder::Stream("/N 3 /Alternate /DeviceRGB", ReadFile(kWideProfile));
  // Objects: 10 sRGB profile, 11 wide profile, 12 image in sRGB, 13 in wide.
  const std::vector<std::string> objects = {srgb, wide, image(10), image(11)};
  auto page = [&](const std::string& content) {
    std::string path;
    OpenDocument(OnePage(content, "<< /XObject << /A 12 0 R /B 13 0 R >> >>", objects, 160, 40), path, 0);
    return RenderFile(path, 1, 72);
  };
  const DAL::Rendering::PageImage both = page("q 160 0 0 20 0 20 cm /A Do Q q 160 0 0 20 0 0 cm /B Do Q");
  const DAL::Rendering::PageImage swapped = page("q 160 0 0 20 0 0 cm /B Do Q q 160 0 0 20 0 20 cm /A Do Q");
  const DAL::Rendering::PageImage aloneA = page("q 160 0 0 20 0 20 cm /A Do Q");
  const DAL::Rendering::PageImage aloneB = page("q 160 0 0 20 0 0 cm /B Do Q");
  int differ = 0;
  for (int i = 0; i < 16; ++i) {
    const int x = 5 + 10 * i;
    EXPECT_EQ(PixelOf(aloneA, x, 10), PixelOf(both, x, 10)) << i;
    EXPECT_EQ(PixelOf(aloneB, x, 30), PixelOf(both, x, 30)) << i;
    EXPECT_EQ(PixelOf(both, x, 10), PixelOf(swapped, x, 10)) << i;
    EXPECT_EQ(PixelOf(both, x, 30), PixelOf(swapped, x, 30)) << i;
    differ += PixelOf(both, x, 10) != PixelOf(both, x, 30);
  }
  // The wide-gamut profile gives other colours for most of the samples; the
  // sRGB ones on the sRGB page are their own bytes.
  EXPECT_GE(differ, 8);
  for (int i = 0; i < 16; ++i) {
    const uint32_t own = (uint32_t(uint8_t(samples[3 * i])) << 16) | (uint32_t(uint8_t(samples[3 * i + 1])) << 8) |
                         uint8_t(samples[3 * i + 2]);
    EXPECT_EQ(PixelOf(aloneA, 5 + 10 * i, 10), own) << i;
  }
}

// Images drawn at their own size take the sample under each pixel, upright
// and mirrored, with and without a soft mask, up to the image's edges.
TEST(CostlyColourPagesRender, UnsmoothedImagesTakeTheSampleUnderEachPixel) {
  const int w = 8, h = 4;
  std::string samples, mask;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      samples += std::string{char(x * 30 + 10), char(y * 60 + 20), char((x * 7 + y * 50) % 256)};
      mask += char(x < 4 ? 255 : 0);
    }
  const std::vector<std::string> images = EightByFourImages(samples, mask);
  std::string path;
  // Upright at (10, 10), mirrored at (30, 10), masked at (50, 10); page 80 x 20.
  OpenDocument(OnePage("q 8 0 0 4 10 6 cm /A Do Q q -8 0 0 4 38 6 cm /A Do Q q 8 0 0 4 50 6 cm /B Do Q",
                       "<< /XObject << /A 10 0 R /B 11 0 R >> >>", images, 80, 20),
               path, 0);
  const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
  auto sample = [&](int x, int y) {
    const size_t at = static_cast<size_t>(y * w + x) * 3;
    return (uint32_t(uint8_t(samples[at])) << 16) | (uint32_t(uint8_t(samples[at + 1])) << 8) |
           uint8_t(samples[at + 2]);
  };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      SCOPED_TRACE(testing::Message() << "sample " << x << ", " << y);
      // Page row 10 is the image's top row (the page is 20 high, the image 6..10 up).
      EXPECT_EQ(PixelOf(page, 10 + x, 10 + y), sample(x, y));
      EXPECT_EQ(PixelOf(page, 37 - x, 10 + y), sample(x, y));
      EXPECT_EQ(PixelOf(page, 50 + x, 10 + y), x < 4 ? sample(x, y) : 0xFFFFFFu);
    }
  // Nothing beside the images.
  EXPECT_EQ(PixelOf(page, 9, 11), 0xFFFFFFu);
  EXPECT_EQ(PixelOf(page, 18, 11), 0xFFFFFFu);
  EXPECT_EQ(PixelOf(page, 10, 9), 0xFFFFFFu);
  EXPECT_EQ(PixelOf(page, 10, 14), 0xFFFFFFu);
}

// Images enlarged a little are blended between their sample centres: an
// 8 x 4 image shown at 12 x 6 pixels, alone and under a soft mask that
// covers it fully, takes at every pixel the two-way blend of the four
// samples about the pixel's centre (the sample rows blended across once
// for all the device rows that read them must give the bytes the blend
// at each pixel gives).
TEST(CostlyColourPagesRender, EnlargedImagesBlendTheFourSamplesAboutEachPixel) {
  const int w = 8, h = 4;
  std::string samples;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      samples += std::string{char(x * 31 + 3), char(y * 70 + 10), char((x * 53 + y * 97) % 256)};
  const std::vector<std::string> images = EightByFourImages(samples, std::string(w * h, char(255)));
  std::string path;
  // Plain at x 0..12, masked at x 20..32, both at y 0..6 from the top of a
  // page 40 x 6.
  OpenDocument(OnePage("q 12 0 0 6 0 0 cm /A Do Q q 12 0 0 6 20 0 cm /B Do Q",
                       "<< /XObject << /A 10 0 R /B 11 0 R >> >>", images, 40, 6),
               path, 0);
  const DAL::Rendering::PageImage page = RenderFile(path, 1, 72);
  auto at = [&](int x, int y, int k) {
    return static_cast<int>(static_cast<uint8_t>(samples[static_cast<size_t>((y * w + x) * 3 + k)]));
  };
  int wrong = 0;
  for (int py = 0; py < 6; ++py)
    for (int px = 0; px < 12; ++px) {
      const double fx = (px + 0.5) / 12 * w - 0.5, fy = (py + 0.5) / 6 * h - 0.5;
      const double x0 = std::floor(fx), y0 = std::floor(fy);
      const double wx = fx - x0, wy = fy - y0;
      const int cx0 = static_cast<int>(std::clamp(x0, 0.0, w - 1.0)), cx1 = static_cast<int>(std::clamp(x0 + 1, 0.0, w - 1.0));
      const int cy0 = static_cast<int>(std::clamp(y0, 0.0, h - 1.0)), cy1 = static_cast<int>(std::clamp(y0 + 1, 0.0, h - 1.0));
      int expected[3];
      for (int k = 0; k < 3; ++k) {
        const double top = at(cx0, cy0, k) + (at(cx1, cy0, k) - at(cx0, cy0, k)) * wx;
        const double bottom = at(cx0, cy1, k) + (at(cx1, cy1, k) - at(cx0, cy1, k)) * wx;
        expected[k] = static_cast<int>(std::clamp(top + (bottom - top) * wy + 0.5, 0.0, 255.0));
      }
      // The renderer steps along the span from its first pixel, so a
      // weight of one half may round either way: one level either side.
      for (int offset : {0, 20}) {
        const uint32_t drawn = PixelOf(page, px + offset, py);
        bool near = true;
        for (int k = 0; k < 3; ++k)
          near = near && std::abs(static_cast<int>(drawn >> (16 - 8 * k) & 0xFF) - expected[k]) <= 1;
        if (!near && ++wrong <= 5)
          ADD_FAILURE() << "pixel " << px + offset << ", " << py << ": " << std::hex << drawn << " not "
                        << expected[0] << " " << expected[1] << " " << expected[2];
      }
    }
  EXPECT_EQ(0, wrong);
}

// Twelve images, each in a profile stream of its own whose bytes differ only
// in the header's profile identifier (more streams than the document keeps
// opened profiles): each is drawn as the first, however often the kept
// profiles are replaced under the page.
TEST(CostlyColourPagesRender, ManyProfileStreamsOfOneProfileDrawAlike) {
  if (!std::filesystem::exists(kSrgbProfile))
    GTEST_SKIP() << "ghostscript's sRGB profile is needed";
  const std::string profile = ReadFile(kSrgbProfile);
  ASSERT_GT(profile.size(), 100u);
  std::string samples;
  for (int i = 0; i < 8; ++i)
    samples += std::string{char(i * 32), char(200 - i * 20), char(60 + i * 16)};
  std::vector<std::string> objects;
  std::string content, names;
  const int count = 12;
  for (int i = 0; i < count; ++i) {
    std::string bytes = profile;
    bytes[84] = static_cast<char>(i + 1); // the profile identifier, which nothing reads
    objects.push_back(PdfBuilder::Stream("/N 3 /Alternate /DeviceRGB", bytes));
  }
  for (int i = 0; i < count; ++i) {
    objects.push_back(PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 8 /Height 1 /BitsPerComponent 8 "
                                         "/ColorSpace [/ICCBased " +
                                             std::to_string(10 + i) + " 0 R]",
                                         samples));
    content += "q 80 0 0 10 0 " + std::to_string(10 * i) + " cm /I" + std::to_string(i) + " Do Q ";
    names += "/I" + std::to_string(i) + " " + std::to_string(10 + count + i) + " 0 R ";
  }
  std::string path;
  OpenDocument(OnePage(content, "<< /XObject << " + names + ">> >>", objects, 80, 10 * count), path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  for (int i = 1; i < count; ++i)
    for (int k = 0; k < 8; ++k) {
      const int x = 5 + 10 * k;
      // Image i lies i * 10 points above the page's foot.
      EXPECT_EQ(PixelOf(image, x, 10 * count - 5), PixelOf(image, x, 10 * count - 5 - 10 * i)) << i << " " << k;
    }
  // Not all white: the images are drawn at all.
  EXPECT_NE(0xFFFFFFu, PixelOf(image, 5, 10 * count - 5));
}

// Fills in two DeviceN spaces whose calculator tint transforms are texts of
// the same length, one after the other and back: each fill has its own
// program's colour (the kept programs are found by their whole text).
TEST(CostlyColourPagesRender, KeptCalculatorProgramsAreFoundByTheirText) {
  const std::string first = PdfBuilder::Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]", "{ dup 0 }");
  const std::string second = PdfBuilder::Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]", "{ 0 dup }");
  std::string path;
  OpenDocument(OnePage("/A cs 1 scn 0 0 50 50 re f /B cs 1 scn 50 0 50 50 re f /A cs 1 scn 100 0 50 50 re f "
                       "/B cs 1 scn 150 0 50 50 re f",
                       "<< /ColorSpace << /A [/DeviceN [/X] /DeviceRGB 10 0 R] /B [/DeviceN [/Y] /DeviceRGB 11 0 R] "
                       ">> >>",
                       {first, second}, 200, 50),
               path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  // { dup 0 } of 1: (1, 1, 0) yellow; { 0 dup } of 1: (1, 0, 0) red.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(i % 2 == 0 ? 0xFFFF00u : 0xFF0000u, PixelOf(image, 25 + 50 * i, 25)) << i;
}

// Calculator functions that run out of operands on one of their roads, so
// that they fail over part of their domain: a type 1 shading failing where
// x > 0.5, and an axial and a radial shading failing where t > 0.5. Both
// peers paint the failing points as zero components (black here), and so
// must we, the rest as the functions give it.
TEST(CostlyColourPagesRender, ShadingsWhoseFunctionsFailInPlacesAreDrawnAsBothPeersDraw) {
  const std::string ofXY = PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]",
                                              "{ 1 index 0.5 gt { pop pop add } { pop dup 0.5 } ifelse }");
  const std::string ofT = PdfBuilder::Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]",
                                             "{ dup 0.5 gt { pop pop 0 0 } { dup 1 exch sub 0.3 } ifelse }");
  std::string path;
  OpenDocument(
      OnePage("q 0 0 200 150 re W n /Sh2 sh Q q 200 150 200 150 re W n /Sh1 sh Q q 0 150 200 150 re W n /Sh0 sh Q",
              "<< /Shading << /Sh0 11 0 R /Sh1 13 0 R /Sh2 14 0 R >> >>",
              {ofXY, "<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [200 0 0 150 0 150] /Function 10 0 R >>", ofT,
               "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [200 150 400 300] /Function 12 0 R "
               "/Extend [true true] >>",
               "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [100 75 0 100 75 75] /Function 12 0 R "
               "/Extend [false true] >>"},
              400, 300),
      path, 0);
  for (int dpi : {72, 96}) {
    SCOPED_TRACE(dpi);
    const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
    ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
    EXPECT_TRUE(figures.Right()) << figures.Describe();
  }
  // The failing half of the type 1 shading is black, the other half the
  // colours the program leaves there: (x, x, 0.5). The axial shading's
  // pixel lies at t = 0.56, clear of the 1/1024 steps of its colour table
  // around t = 0.5.
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  EXPECT_EQ(PixelOf(image, 150, 75), 0x000000u);
  EXPECT_EQ(PixelOf(image, 320, 75), 0x000000u);
  const uint32_t kept = PixelOf(image, 50, 75);
  EXPECT_LE(std::abs(int(kept >> 16) - 64), 1) << std::hex << kept;
  EXPECT_LE(std::abs(int((kept >> 8) & 0xFF) - 64), 1) << std::hex << kept;
  EXPECT_LE(std::abs(int(kept & 0xFF) - 128), 1) << std::hex << kept;
}

// Shadings whose calculator programs cannot run at all (one unterminated,
// one naming an operator that does not exist) paint nothing, as both peers
// have it, at any size of page: nothing is asked again point by point.
TEST(CostlyColourPagesRender, ShadingsWhoseProgramsCannotRunPaintNothing) {
  const std::string ofXY = PdfBuilder::Stream("/FunctionType 4 /Domain [0 1 0 1] /Range [0 1 0 1 0 1]",
                                              "{ 1 index 0.5 gt { pop pop add } { pop dup 0.5 } ifelse");
  const std::string ofT = PdfBuilder::Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]",
                                             "{ dup 1 exch sub 0.3 frobnicate }");
  std::string path;
  OpenDocument(OnePage("q 0 0 200 150 re W n /Sh1 sh Q q 0 150 200 150 re W n /Sh0 sh Q 0 0 1 rg 300 100 50 50 re f",
                       "<< /Shading << /Sh0 11 0 R /Sh1 13 0 R >> >>",
                       {ofXY, "<< /ShadingType 1 /ColorSpace /DeviceRGB /Matrix [200 0 0 150 0 150] /Function 10 0 R >>",
                        ofT, "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 150] /Function 12 0 R >>"},
                       400, 300),
               path, 0);
  // mutool ends with a failure status for such a page but writes it: the
  // peers are run here, their pictures read whatever their status.
  const std::string dir = WorkDir("programs-that-cannot-run");
  const std::string ours = dir + "/ours.ppm", poppler = dir + "/poppler", mupdf = dir + "/mupdf.ppm";
  std::filesystem::remove(mupdf);
  WriteImage(RenderFile(path, 1, 72), ours);
  RenderTestSupport::Run("pdftoppm -r 72 -f 1 -l 1 -singlefile '" + path + "' " + poppler + " 2>/dev/null");
  RenderTestSupport::Run("mutool draw -q -r 72 -o " + mupdf + " '" + path + "' 1 2>/dev/null");
  PixelDistance::Image a, b, c;
  ASSERT_TRUE(PixelDistance::Read(ours, a));
  ASSERT_TRUE(PixelDistance::Read(poppler + ".ppm", b) && PixelDistance::Read(mupdf, c))
      << "pdftoppm and mutool must be installed";
  EachPeer figures;
  figures.ran = true;
  figures.oursPoppler = PixelDistance::Compare(a, b);
  figures.oursMupdf = PixelDistance::Compare(a, c);
  figures.mupdfPoppler = PixelDistance::Compare(c, b);
  EXPECT_TRUE(figures.Right()) << figures.Describe();
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 150);
  EXPECT_EQ(PixelOf(image, 100, 100), 0xFFFFFFu);
  EXPECT_EQ(PixelOf(image, 200, 500), 0xFFFFFFu);
  // What follows the shadings is drawn.
  EXPECT_EQ(PixelOf(image, 650, 400), 0x0000FFu);
}

// A Separation image whose tint transform fails for tints above one half:
// those samples are drawn black (as pdftoppm draws them; mutool draws the
// image without its tint transform), the others in the colours the
// transform gives, (t, t, 0.2).
TEST(CostlyColourPagesRender, TintImageWhoseTransformFailsInPlacesKeepsTheOtherSamples) {
  std::string samples(256, '\0');
  for (int i = 0; i < 256; ++i)
    samples[static_cast<size_t>(i)] = static_cast<char>(i);
  std::string path;
  OpenDocument(OnePage("q 160 0 0 160 0 0 cm /Im0 Do Q", "<< /XObject << /Im0 11 0 R >> >>",
                       {PdfBuilder::Stream("/FunctionType 4 /Domain [0 1] /Range [0 1 0 1 0 1]",
                                           "{ dup 0.5 gt { pop pop } { dup 0.2 } ifelse }"),
                        PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /BitsPerComponent 8 "
                                           "/ColorSpace [/Separation /Spot /DeviceRGB 10 0 R]",
                                           samples)},
                       160, 160),
               path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  for (int row = 0; row < 16; ++row)
    for (int column = 0; column < 16; column += 5) {
      SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
      const int v = row * 16 + column;
      const uint32_t pixel = PixelOf(image, 10 * column + 5, 10 * row + 5);
      if (v > 127) {
        EXPECT_EQ(pixel, 0x000000u) << std::hex << pixel;
        continue;
      }
      EXPECT_LE(std::abs(int(pixel >> 16) - v), 1) << std::hex << pixel;
      EXPECT_LE(std::abs(int((pixel >> 8) & 0xFF) - v), 1) << std::hex << pixel;
      EXPECT_LE(std::abs(int(pixel & 0xFF) - 51), 1) << std::hex << pixel;
    }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
