#include "engine/input/ImageConverter.h"
#include "engine/pdf/Image.h"
#include "engine/tokens/BitmapToken.h"
#include "tests/engine/PdfInputTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace PdfInputTest;

template <class F> std::string TokenTestSupportError(F f) {
  try {
    f();
  } catch (const KOB::Errors& e) {
    return e.back().GetCode();
  }
  return std::string();
}

// 12 by 12 RGB samples: red first, the rest blue.
std::string Samples() {
  std::string data;
  for (int i = 0; i < 144; ++i)
    data += i == 0 ? std::string("\xFF\x00\x00", 3) : std::string("\x00\x00\xFF", 3);
  return data;
}

std::vector<std::shared_ptr<PDF::Image>> Images(const Tokenizer& t) {
  std::vector<std::shared_ptr<PDF::Image>> r;
  for (const Token* k = t.tokens; k; k = k->next)
    if (k->GetKind() == Token::Bitmap)
      r.push_back(std::dynamic_pointer_cast<PDF::Image>(k->AsBitmap().image));
  return r;
}

TEST(EnginePdfImages, XObjectAndInlinePixelsDecode) {
  Engine engine;
  const std::string image = PdfObjects::Stream(
      "/Type /XObject /Subtype /Image /Width 12 /Height 12 /ColorSpace /DeviceRGB /BitsPerComponent 8", Samples());
  auto doc = Open(OnePage("q 120 0 0 120 10 10 cm /Im1 Do Q q 120 0 0 120 200 200 cm BI /W 12 /H 12 /CS /RGB /BPC 8 "
                          "ID " + Samples() + " EI Q",
                          "", "/XObject << /Im1 10 0 R >>", {{10, image}}));
  Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  const auto images = Images(*d.tokenizer);
  ASSERT_EQ(images.size(), 2u);
  for (const auto& i : images) {
    ASSERT_TRUE(i);
    std::shared_ptr<ImageConverter> pixels;
    i->CreateImageConverter(pixels, 0, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, KOB::RightAnglesDegs(), 72, sRGB);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->GetWidth(), 12u);
    EXPECT_EQ(pixels->GetHeight(), 12u);
    EXPECT_EQ(pixels->GetBitsPerPixel(), 24u);
    ASSERT_EQ(pixels->GetPixels().size(), 12u * 12u * 3u);
    EXPECT_EQ(pixels->GetPixels()[0], 0xFF);
    EXPECT_EQ(pixels->GetPixels()[2], 0x00);
    EXPECT_EQ(pixels->GetPixels()[5], 0xFF);
  }
}

// One image object per XObject, whatever names and forms reach it; another
// object with the same samples is an image of its own.
TEST(EnginePdfImages, OneImagePerXObject) {
  Engine engine;
  const std::string image = PdfObjects::Stream(
      "/Type /XObject /Subtype /Image /Width 12 /Height 12 /ColorSpace /DeviceRGB /BitsPerComponent 8", Samples());
  const std::string form = PdfObjects::Stream("/Type /XObject /Subtype /Form /BBox [0 0 1 1] /Resources << /XObject "
                                              "<< /Inner 10 0 R >> >>",
                                              "/Inner Do");
  auto doc = Open(OnePage("q 120 0 0 120 10 10 cm /Im1 Do Q q 120 0 0 120 200 10 cm /Im2 Do Q "
                          "q 120 0 0 120 10 200 cm /Fm1 Do Q q 120 0 0 120 200 200 cm /Other Do Q",
                          "", "/XObject << /Im1 10 0 R /Im2 10 0 R /Fm1 11 0 R /Other 12 0 R >>",
                          {{10, image}, {11, form}, {12, image}}));
  Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  const auto images = Images(*d.tokenizer);
  ASSERT_EQ(images.size(), 4u);
  // The three uses of object 10 share one image; object 12 has its own.
  std::map<const PDF::Image*, int> uses;
  for (const auto& i : images) {
    ASSERT_TRUE(i);
    ++uses[i.get()];
  }
  std::multiset<int> counts;
  for (const auto& u : uses)
    counts.insert(u.second);
  EXPECT_EQ(counts, (std::multiset<int>{1, 3}));
}

// A matrix grown past the range of doubles places nothing: a token there
// would carry non-finite coordinates into every writer.
TEST(EnginePdfImages, AnOverflowingMatrixMakesNoToken) {
  Engine engine;
  const std::string image = PdfObjects::Stream(
      "/Type /XObject /Subtype /Image /Width 12 /Height 12 /ColorSpace /DeviceRGB /BitsPerComponent 8", Samples());
  std::string grow;
  for (int i = 0; i < 20; ++i)
    grow += "100000000000000000000 0 0 100000000000000000000 0 0 cm ";
  auto doc = Open(OnePage("q " + grow + "/Im1 Do Q q 120 0 0 120 10 10 cm /Im1 Do Q", "",
                          "/XObject << /Im1 10 0 R >>", {{10, image}}));
  Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  size_t bitmaps = 0;
  for (const Token* k = d.tokenizer->tokens; k; k = k->next) {
    if (k->GetKind() != Token::Bitmap)
      continue;
    ++bitmaps;
    const BitmapToken& b = k->AsBitmap();
    EXPECT_TRUE(std::isfinite(b.rect.x1) && std::isfinite(b.rect.y1) && std::isfinite(b.rect.x2) &&
                std::isfinite(b.rect.y2));
  }
  // Only the image under the plain matrix.
  EXPECT_EQ(bitmaps, 1u);
}

// An image hides the filled rectangles drawn before it under it: those
// drawn after it, or beside it, stay as they were.
TEST(EnginePdfImages, AnImageHidesTheFilledRectanglesUnderIt) {
  Engine engine;
  const std::string image = PdfObjects::Stream(
      "/Type /XObject /Subtype /Image /Width 12 /Height 12 /ColorSpace /DeviceRGB /BitsPerComponent 8", Samples());
  auto doc = Open(OnePage("0 0 1 rg 100 500 200 100 re f 400 100 100 50 re f q 120 0 0 120 150 480 cm /Im1 Do Q "
                          "1 0 0 rg 120 490 150 60 re f",
                          "", "/XObject << /Im1 10 0 R >>", {{10, image}}));
  Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  std::vector<std::pair<int, int32_t>> states;
  for (const FilledRect& r : d.tokenizer->rects)
    states.emplace_back(r.rect.x, r.state);
  std::sort(states.begin(), states.end());
  EXPECT_EQ(states, (std::vector<std::pair<int, int32_t>>{{100, -2}, {120, -1}, {400, -1}}));
}

// What the page cuts off an image is cut off its samples on the side where
// the page ends: rows are counted from the image's top, so an image running
// off the page's foot keeps its upper rows, and without the clip path the
// part past the page's edge is still cut rather than squeezed into the rest.
TEST(EnginePdfImages, ThePageCutsTheSamplesOnItsOwnSide) {
  Engine engine;
  const std::string image = PdfObjects::Stream(
      "/Type /XObject /Subtype /Image /Width 12 /Height 12 /ColorSpace /DeviceRGB /BitsPerComponent 8", Samples());
  struct Case {
    const char* what;
    std::string content;
    bool useClip;
    RectAlt rect;
    double x, y, width, height;
  };
  const std::vector<Case> cases = {
      {"off the foot, clip wider than the page", "-100 -100 800 1000 re W n q 100 0 0 100 300 -50 cm /Im1 Do Q", true,
       RectAlt(300, 742, 400, 792), 0, 0, 1, 0.5},
      {"off the right edge, no clip path", "q 100 0 0 100 562 300 cm /Im1 Do Q", false, RectAlt(562, 392, 612, 492), 0,
       0, 0.5, 1},
      {"off the left edge, no clip path", "q 100 0 0 100 -50 300 cm /Im1 Do Q", false, RectAlt(0, 392, 50, 492), 0.5,
       0, 0.5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto doc = Open(OnePage(c.content, "", "/XObject << /Im1 10 0 R >>", {{10, image}}));
    Options options = NoTurn();
    options.SetUseClippingPath(c.useClip);
    Drawn d = DrawPage(*doc, 1, options, DrawParams());
    std::vector<const BitmapToken*> bitmaps;
    for (const Token* k = d.tokenizer->tokens; k; k = k->next)
      if (k->GetKind() == Token::Bitmap)
        bitmaps.push_back(&k->AsBitmap());
    ASSERT_EQ(bitmaps.size(), 1u);
    const BitmapToken& b = *bitmaps[0];
    EXPECT_NEAR(b.rect.x1, c.rect.x1, 0.01);
    EXPECT_NEAR(b.rect.y1, c.rect.y1, 0.01);
    EXPECT_NEAR(b.rect.x2, c.rect.x2, 0.01);
    EXPECT_NEAR(b.rect.y2, c.rect.y2, 0.01);
    EXPECT_NEAR(b.crop.x, c.x, 1e-6);
    EXPECT_NEAR(b.crop.y, c.y, 1e-6);
    EXPECT_NEAR(b.crop.width, c.width, 1e-6);
    EXPECT_NEAR(b.crop.height, c.height, 1e-6);
  }
}

TEST(EnginePdfImages, HeldPixelsAndUndecodable) {
  const uint8_t two[] = {0x10, 0x20};
  // Rendered gray pixels are one byte each: read as RGB rows of three bytes a
  // pixel, the rows would run past the two bytes held.
  auto held = std::make_shared<PDF::Image>(two, 2, 2, 1, 8);
  held->SetPixelComponents(1);
  std::shared_ptr<ImageConverter> gray;
  held->CreateImageConverter(gray, 0, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, KOB::RightAnglesDegs(), 72,
                             gsGamma_2_2);
  ASSERT_TRUE(gray);
  EXPECT_EQ(gray->GetPixels(), (std::vector<uint8_t>{0x10, 0x20}));
  // Held as RGB, the two bytes are not the rows of two pixels: nothing is
  // shown rather than bytes read past them.
  held->SetPixelComponents(3);
  std::shared_ptr<ImageConverter> none;
  held->CreateImageConverter(none, 0, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, KOB::RightAnglesDegs(), 72, sRGB);
  EXPECT_FALSE(none);
  // Rendered pixels are RGB unless told otherwise, and the bytes are copied.
  uint8_t rgb[] = {1, 2, 3, 4, 5, 6};
  auto raw = std::make_shared<PDF::Image>(rgb, sizeof rgb, 2, 1, 8);
  rgb[0] = 9;
  std::shared_ptr<ImageConverter> copied;
  raw->CreateImageConverter(copied, 0, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, KOB::RightAnglesDegs(), 72, sRGB);
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->GetPixels(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  // The caller may pass more bytes than the rows take: the rows are shown,
  // the rest is not read.
  const uint8_t longer[] = {1, 2, 3, 4, 5, 6, 7, 8};
  auto padded = std::make_shared<PDF::Image>(longer, sizeof longer, 2, 1, 8);
  std::shared_ptr<ImageConverter> rows;
  padded->CreateImageConverter(rows, 0, KOB::Rect<UnknownSpaceD>(0, 0, 1, 1), false, KOB::RightAnglesDegs(), 72, sRGB);
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->GetPixels(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(TokenTestSupportError([&] {
                PDF::Image(k == 0 ? nullptr : rgb, k == 1 ? 0 : sizeof rgb, k == 2 ? 0 : 2, k == 3 ? 0 : 1,
                           k == 4 ? 0 : 8);
              }),
              "WRT::wrongParam")
        << k;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
