// Text drawn with the document's font programs: glyphs of different faces
// never share a cache entry, and text below one pixel is not enlarged.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/rendering/GlyphCache.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
