// Text drawn with the document's font programs: glyphs of different faces
// never share a cache entry, text below one pixel is not enlarged, and
// fonts of vertical writing stack their glyphs downwards.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/helpers/Fonts.h"
#include "pdf/dal/rendering/GlyphCache.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;
using DAL::Rendering::PageImage;

const char* const kTwoFonts = "<< /Font << /H << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> "
                              "/C << /Type /Font /Subtype /Type1 /BaseFont /Courier >> >> >>";

// The gray image of a page, and its ink: the sum of darkness over all pixels
// (255 for one black pixel).
PageImage DrawGray(const std::string& content, const std::string& resources,
                   std::shared_ptr<DAL::Rendering::GlyphCache> cache = nullptr) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(OnePage(content, resources), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  PageImage image;
  image.Render(*document->GetPage(1), 72, PageImage::Gray, cache);
  return image;
}

uint64_t Ink(const PageImage& image, uint32_t x0, uint32_t x1) {
  uint64_t ink = 0;
  for (uint32_t y = 0; y < image.GetHeight(); ++y)
    for (uint32_t x = x0; x < x1 && x < image.GetWidth(); ++x)
      ink += 255 - image.GetPixels()[static_cast<size_t>(y) * image.GetWidth() + x];
  return ink;
}

TEST(RenderText, GlyphsOfTwoFacesAtOneSizeAreTheirOwn) {
  // The same code at the same size and subpixel place in two fonts, the
  // second after the first filled the cache: the shapes differ.
  const PageImage both = DrawGray("BT /H 40 Tf 10 100 Td (W) Tj /C 40 Tf 100 0 Td (W) Tj ET", kTwoFonts);
  const PageImage helvetica = DrawGray("BT /H 40 Tf 10 100 Td (W) Tj ET", kTwoFonts);
  const PageImage courier = DrawGray("BT /C 40 Tf 110 100 Td (W) Tj ET", kTwoFonts);
  ASSERT_GT(Ink(helvetica, 0, 100), 0u);
  ASSERT_GT(Ink(courier, 100, 200), 0u);
  EXPECT_EQ(Ink(both, 0, 100), Ink(helvetica, 0, 100));
  EXPECT_EQ(Ink(both, 100, 200), Ink(courier, 100, 200));
  EXPECT_NE(Ink(helvetica, 0, 100), Ink(courier, 100, 200));
  // A cache shared by two pages keeps them apart too.
  auto cache = std::make_shared<DAL::Rendering::GlyphCache>();
  DrawGray("BT /H 40 Tf 10 100 Td (W) Tj ET", kTwoFonts, cache);
  const PageImage shared = DrawGray("BT /C 40 Tf 110 100 Td (W) Tj ET", kTwoFonts, cache);
  EXPECT_EQ(Ink(shared, 100, 200), Ink(courier, 100, 200));
}

// A new current font (by Tf, by gs or restored by Q) drops the glyphs made
// at the glyph engine's face and signature; the same font keeps them.
TEST(RenderText, ANewCurrentFontDropsTheGlyphsOfTheEnginesSignature) {
  const std::string resources = "<< /Font << /H 10 0 R /C 11 0 R >> /ExtGState << /GH << /Font [10 0 R 30] >> "
                                "/GC << /Font [11 0 R 30] >> >> >>";
  const std::vector<std::string> fonts = {"<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
                                          "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>"};
  auto glyphsAfter = [&](const std::string& content) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OnePage(content, resources, fonts), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    auto cache = std::make_shared<DAL::Rendering::GlyphCache>();
    PageImage image;
    image.Render(*document->GetPage(1), 72, PageImage::Gray, cache);
    return cache->Glyphs();
  };
  const size_t made = glyphsAfter("BT /H 40 Tf 10 100 Td (W) Tj ET");
  ASSERT_GT(made, 0u);
  const struct {
    const char* content;
    bool kept;
  } cases[] = {
      {"BT /H 40 Tf 10 100 Td (W) Tj /H 20 Tf ET", true},
      {"BT /H 40 Tf 10 100 Td (W) Tj /C 40 Tf ET", false},
      {"BT /H 40 Tf 10 100 Td (W) Tj ET /GH gs", true},
      {"BT /H 40 Tf 10 100 Td (W) Tj ET /GC gs", false},
      {"BT /H 40 Tf ET q BT 10 100 Td (W) Tj ET Q", true},
      {"q BT /H 40 Tf 10 100 Td (W) Tj ET Q", false},
      {"BT /H 40 Tf ET q /C 40 Tf BT 10 100 Td (W) Tj ET Q", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    if (c.kept)
      EXPECT_EQ(glyphsAfter(c.content), made);
    else
      EXPECT_LT(glyphsAfter(c.content), made);
  }
}

TEST(RenderText, TextBelowOnePixelIsNotEnlarged) {
  // Forty capitals of a tenth of a point: each covers far less than a pixel.
  const std::string tiny = "BT /H 0.1 Tf 10 100 Td (HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH) Tj ET";
  const std::string small = "BT /H 1 Tf 10 100 Td (HHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH) Tj ET";
  const uint64_t tinyInk = Ink(DrawGray(tiny, kTwoFonts), 0, 200);
  const uint64_t smallInk = Ink(DrawGray(small, kTwoFonts), 0, 200);
  EXPECT_GT(smallInk, 0u);
  // Ink grows with the area: a hundredth, give or take the rounding of
  // coverage at this size.
  EXPECT_LT(tinyInk * 20, smallInk);
}

// A composite font over DejaVu Sans with the vertical Identity encoding
// (CIDs are glyph indices), objects 10 to 12, with the vertical metrics
// given (w2) or the defaults.
std::vector<std::string> VerticalFont(const std::string& w2) {
  const std::string program = ReadFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  return {"<< /Type /Font /Subtype /Type0 /BaseFont /DejaVuSans /Encoding /Identity-V /DescendantFonts [11 0 R] >>",
          "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /DejaVuSans /CIDSystemInfo << /Registry (Adobe) "
          "/Ordering (Identity) /Supplement 0 >> /FontDescriptor 12 0 R /CIDToGIDMap /Identity /DW 1000 " +
              w2 + " >>",
          "<< /Type /FontDescriptor /FontName /DejaVuSans /Flags 32 /FontBBox [-1021 -463 1793 1232] /ItalicAngle 0 "
          "/Ascent 928 /Descent -236 /CapHeight 700 /StemV 80 /FontFile2 13 0 R >>",
          PdfBuilder::Stream("/Length1 " + std::to_string(program.size()), program)};
}

TEST(RenderText, VerticalWritingStacksGlyphsDownwardsLikeThePeers) {
  struct Case {
    std::string name, content, w2;
  };
  const Case cases[] = {
      {"default metrics", "BT /V 24 Tf 100 180 Td <0024002500260027> Tj ET", ""},
      {"W2, character spacing and a TJ adjustment", "BT /V 20 Tf 4 Tc 60 190 Td [<00240025> 500 <00260027>] TJ ET",
       "/W2 [36 [-800 400 800] 37 39 -1200 300 900]"},
      {"horizontal scaling narrows the glyphs only", "BT /V 24 Tf 50 Tz 140 180 Td <002400250026> Tj ET", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> extra = VerticalFont(c.w2);
    std::string path;
    OpenDocument(OnePage(c.content, "<< /Font << /V 10 0 R >> >>", extra), path, 0);
    // Ink runs down the page: taller than wide.
    const PageImage image = RenderFile(path, 1, 72, PageImage::Gray);
    uint32_t top = image.GetHeight(), bottom = 0, left = image.GetWidth(), right = 0;
    for (uint32_t y = 0; y < image.GetHeight(); ++y)
      for (uint32_t x = 0; x < image.GetWidth(); ++x)
        if (image.GetPixels()[static_cast<size_t>(y) * image.GetWidth() + x] < 128) {
          top = std::min(top, y), bottom = std::max(bottom, y);
          left = std::min(left, x), right = std::max(right, x);
        }
    ASSERT_LT(top, bottom);
    EXPECT_GT(bottom - top, 2 * (right - left));
    for (int dpi : {72, 150}) {
      const PeerFigures figures = CompareWithPeers(path, 1, dpi);
      ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
