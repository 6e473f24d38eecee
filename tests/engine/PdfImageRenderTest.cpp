// Pixels of image tokens as the writers ask for them: the crop, masks in
// their colour, the output colour model, inline images whose colour space the
// resources name, and the resolution limit.
#include "engine/input/ImageConverter.h"
#include "engine/input/ImageTransforms.h"
#include "engine/pdf/Image.h"
#include "engine/tokens/BitmapToken.h"
#include "engine/tokens/ControlToken.h"
#include "pdf/adp/content/Operator_BI_ID_EI.h"
#include "tests/engine/PdfInputTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

#include <fstream>
#include <limits>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace PdfInputTest;

// A crop: x, y, width, height as fractions of the image.
typedef KOB::Rect<UnknownSpaceD> Crop;

template <class F> std::string ErrorOf(F f) {
  try {
    f();
  } catch (const KOB::Errors& e) {
    return e.back().GetCode();
  }
  return std::string();
}

std::vector<const BitmapToken*> Bitmaps(const Tokenizer& t) {
  std::vector<const BitmapToken*> r;
  for (const Token* k = t.tokens; k; k = k->next)
    if (k->GetKind() == Token::Bitmap)
      r.push_back(&k->AsBitmap());
  return r;
}

// Held RGB pixels: pixel i has the value i in every component.
std::shared_ptr<PDF::Image> HeldImage(uint32_t width, uint32_t height) {
  std::string data(static_cast<size_t>(width) * height * 3, '\0');
  for (size_t i = 0; i < data.size(); ++i)
    data[i] = static_cast<char>((i / 3) & 0xFF);
  return std::make_shared<PDF::Image>(reinterpret_cast<const uint8_t*>(data.data()), data.size(), width, height, 8);
}

TEST(EngineImageConverter, CropAndScale) {
  const std::vector<uint8_t> gray = {10, 20, 30, 40, 50, 60};
  ImageConverter image(gray.data(), 3, 2, 8, 3, false, KOB::RightAnglesDegs(), false);
  image.Crop(BitmapRect{0, 0, 3, 2}); // the whole image: nothing changes
  EXPECT_EQ(image.GetPixels(), gray);
  struct Bad {
    uint32_t x, y, w, h;
  } bad[] = {{0, 0, 0, 1}, {0, 0, 4, 1}, {2, 0, 2, 1}, {0, 1, 1, 2}, {0xFFFFFFFFu, 0, 1, 1}};
  for (const Bad& b : bad)
    EXPECT_EQ(ErrorOf([&] { image.Crop(BitmapRect{b.x, b.y, b.w, b.h}); }), "WRT::wrongParam") << b.x << " " << b.w;
  image.Crop(BitmapRect{1, 0, 2, 2});
  EXPECT_EQ(image.GetPixels(), (std::vector<uint8_t>{20, 30, 50, 60}));
  // Halving averages the pixels each new one covers.
  image.Scale(0.5);
  EXPECT_EQ(image.GetWidth(), 1u);
  EXPECT_EQ(image.GetHeight(), 1u);
  EXPECT_EQ(image.GetPixels(), (std::vector<uint8_t>{40}));
  // Depths other than grey, colour and colour with opacity: the
  // constructor refuses them as a wrong argument, naming the depth; loading
  // one over an image is not done and leaves the image as it was.
  const std::vector<uint8_t> wide(64 * 8);
  for (uint32_t bits : {0u, 1u, 4u, 16u, 48u, 64u}) {
    std::wstring datum;
    try {
      ImageConverter(wide.data(), 4, 8, bits, 64, false, KOB::RightAnglesDegs(), false);
    } catch (const KOB::Errors& e) {
      EXPECT_EQ(e.back().GetCode(), "WRT::wrongParam") << bits;
      datum = e.back().GetData1();
    }
    EXPECT_EQ(datum, std::to_wstring(bits));
    ImageConverter kept(gray.data(), 3, 2, 8, 3, false, KOB::RightAnglesDegs(), false);
    datum.clear();
    try {
      kept.Load(wide.data(), 4, 8, bits, 64, false, KOB::RightAnglesDegs(), false);
    } catch (const KOB::Errors& e) {
      EXPECT_EQ(e.back().GetCode(), "WRT::notImplemented") << bits;
      datum = e.back().GetData1();
    }
    EXPECT_EQ(datum, std::to_wstring(bits));
    EXPECT_EQ(kept.GetWidth(), 3u) << bits;
    EXPECT_EQ(kept.GetBitsPerPixel(), 8u) << bits;
    EXPECT_EQ(kept.GetPixels(), gray) << bits;
  }
  EXPECT_EQ(ErrorOf([] { ImageConverter(nullptr, 2, 2, 8, 2, false, KOB::RightAnglesDegs(), false); }),
            "WRT::wrongParam");
  const std::vector<uint8_t> few(12);
  EXPECT_EQ(ErrorOf([&] { ImageConverter(few.data(), 4, 3, 8, 3, false, KOB::RightAnglesDegs(), false); }),
            "WRT::wrongParam");
}

TEST(EngineImageConverter, ScaledSizesRoundAndStayBounded) {
  struct Case {
    uint32_t width, height;
    double factor;
    uint32_t newWidth, newHeight;
  } cases[] = {
      {2000, 1000, 0.5, 1000, 500}, {3, 3, 2.0 / 3, 2, 2}, {5, 1, 0.3, 2, 1},
      {100, 10, 0.001, 1, 1},       {3, 2, 2, 6, 4},       {7, 7, 1, 7, 7},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> pixels(static_cast<size_t>(c.width) * c.height * 3, 0x80);
    ImageConverter image(pixels.data(), c.width, c.height, 24, c.width * 3, false, KOB::RightAnglesDegs(), false);
    image.Scale(c.factor);
    EXPECT_EQ(image.GetWidth(), c.newWidth) << c.width << " x " << c.factor;
    EXPECT_EQ(image.GetHeight(), c.newHeight) << c.height << " x " << c.factor;
    EXPECT_EQ(image.GetPixels().size(), static_cast<size_t>(c.newWidth) * c.newHeight * 3);
    EXPECT_EQ(image.GetPixels().front(), 0x80);
  }
  std::vector<uint8_t> pixels(100 * 100 * 3);
  ImageConverter image(pixels.data(), 100, 100, 24, 300, false, KOB::RightAnglesDegs(), false);
  // Past the pixel cap, or no number at all.
  for (double f : {1e6, 1e300, std::numeric_limits<double>::infinity(), std::nan("")})
    EXPECT_EQ(ErrorOf([&] { image.Scale(f); }), "WRT::wrongParam") << f;
  EXPECT_EQ(image.GetWidth(), 100u);
  // A factor of 0 or below asks for no pixels: the sides stop at 1.
  for (double f : {0.0, -1.0, -std::numeric_limits<double>::infinity()}) {
    ImageConverter small(pixels.data(), 100, 100, 24, 300, false, KOB::RightAnglesDegs(), false);
    small.Scale(f);
    EXPECT_EQ(small.GetWidth(), 1u) << f;
    EXPECT_EQ(small.GetHeight(), 1u) << f;
  }
}

TEST(EngineBitmapTokens, CreateImageLimitsTheResolution) {
  // 2000 x 1000 pixels over 100 x 50 units: 20 pixels a unit.
  auto image = HeldImage(2000, 1000);
  const BitmapToken token(RectAlt(10, 20, 110, 70).ToRect(), false, KOB::RightAnglesDegs(), 1, image, 0xFF000000,
                          Crop(0, 0, 1, 1), false, -1);
  struct Case {
    bool limited;
    double limit;
    uint32_t width, height;
  } cases[] = {{true, 10, 1000, 500},
               {true, 30, 2000, 1000},
               {false, 10, 2000, 1000},
               {true, 20, 2000, 1000},
               {true, 0.001, 1, 1},
               {true, 0.3, 30, 15},
               // A ratio that is no number scales nothing.
               {true, std::nan(""), 2000, 1000}};
  for (const Case& c : cases) {
    std::shared_ptr<ImageConverter> pixels = BitmapToken::CreateImage(token, c.limited, KOB::SPP(c.limit), sRGB, 72);
    ASSERT_TRUE(pixels) << c.limit;
    EXPECT_EQ(pixels->GetWidth(), c.width) << c.limit;
    EXPECT_EQ(pixels->GetHeight(), c.height) << c.limit;
  }
  // The width counts to the visible end: a token whose visible end was
  // moved in to half its width has 40 pixels a unit across.
  BitmapToken narrowed = token;
  EXPECT_EQ(narrowed.textEnd, narrowed.right);
  narrowed.textEnd = 60;
  std::shared_ptr<ImageConverter> scaled = BitmapToken::CreateImage(narrowed, true, KOB::SPP(20), sRGB, 72);
  ASSERT_TRUE(scaled);
  EXPECT_EQ(scaled->GetWidth(), 1000u);
  EXPECT_EQ(scaled->GetHeight(), 500u);
  // The crop: the right half's pixels, of (uint32)(0.5 x 2000.5) columns.
  const BitmapToken half(RectAlt(10, 20, 60, 70).ToRect(), false, KOB::RightAnglesDegs(), 1, image, 0xFF000000,
                         Crop(0.5, 0, 0.5, 1), false, -1);
  std::shared_ptr<ImageConverter> right = BitmapToken::CreateImage(half, false, KOB::SPP(1), sRGB, 72);
  ASSERT_TRUE(right);
  EXPECT_EQ(right->GetWidth(), 1000u);
  EXPECT_EQ(right->GetPixels()[0], static_cast<uint8_t>(1000 & 0xFF));
  // Gray output weighs the components.
  std::shared_ptr<ImageConverter> gray = BitmapToken::CreateImage(half, false, KOB::SPP(1), gsGamma_2_2, 72);
  ASSERT_TRUE(gray);
  EXPECT_EQ(gray->GetBitsPerPixel(), 8u);
  EXPECT_EQ(gray->GetPixels()[0], static_cast<uint8_t>(1000 & 0xFF));
  // A mode that names no model (the word-processing writer asks with -1)
  // gives the sRGB picture; taken as a model it would fail the conversion.
  std::shared_ptr<ImageConverter> unnamed = BitmapToken::CreateImage(half, false, KOB::SPP(1), -1, 72);
  ASSERT_TRUE(unnamed);
  EXPECT_EQ(unnamed->GetBitsPerPixel(), 24u);
  EXPECT_EQ(unnamed->GetPixels(), right->GetPixels());
  // No image: nothing to show.
  const BitmapToken none(RectAlt(0, 0, 10, 10).ToRect(), false, KOB::RightAnglesDegs(), 1, nullptr, 0, Crop(0, 0, 1, 1),
                         false, -1);
  EXPECT_FALSE(BitmapToken::CreateImage(none, true, KOB::SPP(10), sRGB, 72));
}

TEST(EngineBitmapTokens, OnlyACropInsideTheImageIsKept) {
  const Crop whole(0, 0, 1, 1);
  const struct {
    Crop given;
    bool kept;
  } cases[] = {{Crop(0, 0, 1, 1.005), true},    {Crop(0, 0, 1, 1.02), false},       {Crop(-0.005, 0, 1, 1), true},
               {Crop(-0.02, 0, 0.5, 1), false}, {Crop(0.25, 0.5, 0.5, 0.25), true}, {Crop(0, 0, 0, 1), false},
               {Crop(0, 0, 1, 0), false},       {Crop(1, 0, 0.005, 1), false},      {Crop(0, 1, 1, 0.005), false}};
  for (const auto& c : cases) {
    const BitmapToken token(RectAlt(0, 0, 10, 10).ToRect(), false, KOB::RightAnglesDegs(), 1, nullptr, 0, c.given,
                            false, -1);
    EXPECT_EQ(token.crop, c.kept ? c.given : whole)
        << c.given.x << " " << c.given.y << " " << c.given.width << " " << c.given.height;
  }
}

TEST(EngineBitmapTokens, AssignTakesTheOtherPictureAndRefusesAnotherKind) {
  auto image = HeldImage(4, 4);
  const BitmapToken source(RectAlt(1, 2, 11, 22).ToRect(), true, KOB::RightAnglesDegs(90, true), 5, image,
                           static_cast<int>(0x80102030u), Crop(0.25, 0, 0.5, 1), true, 3);
  BitmapToken target(RectAlt(0, 0, 5, 5).ToRect(), false, KOB::RightAnglesDegs(), 1, nullptr, 0, Crop(0, 0, 1, 1),
                     false, -1);
  target.Assign(source);
  EXPECT_EQ(target.image, image); // shared, not copied
  EXPECT_EQ(target.color, 0x80102030u);
  EXPECT_EQ(target.orientation.degrees, source.orientation.degrees);
  EXPECT_TRUE(target.flip);
  EXPECT_EQ(target.crop, Crop(0.25, 0, 0.5, 1));
  EXPECT_EQ(target.outlineId, 3);
  EXPECT_TRUE(target.hasOutline);
  EXPECT_EQ(target.order, 5);
  EXPECT_EQ(target.left, 1.0f);
  // Another kind: its base values are taken, then the cast refuses before
  // any picture field changes.
  const ControlToken field(RectAlt(7, 8, 9, 10).ToRect(), 9, 2, 1, 4, {L"x", L"y"});
  EXPECT_EQ(ErrorOf([&] { target.Assign(field); }), "WRT::operationNotAvailable");
  EXPECT_EQ(target.order, 9);
  EXPECT_EQ(target.left, 7.0f);
  EXPECT_EQ(target.image, image);
  EXPECT_EQ(target.crop, Crop(0.25, 0, 0.5, 1));
  EXPECT_EQ(target.outlineId, 3);
  ControlToken other(RectAlt(0, 0, 1, 1).ToRect(), 0, 0, 0, 0, {});
  other.Assign(field);
  EXPECT_EQ(other.controlKind, 2);
  EXPECT_EQ(other.flags, 1);
  EXPECT_EQ(other.group, 4);
  EXPECT_EQ(other.texts, (std::vector<std::wstring>{L"x", L"y"}));
  EXPECT_EQ(ErrorOf([&] { other.Assign(source); }), "WRT::operationNotAvailable");
  EXPECT_EQ(other.order, 5);
  EXPECT_EQ(other.controlKind, 2);
  EXPECT_EQ(other.texts, (std::vector<std::wstring>{L"x", L"y"}));
}

TEST(EngineBitmapTokens, TheCropOfATurnedOrFlippedPictureIsWhatThePageShows) {
  // The token's crop is the part of the picture the page shows, while the
  // image cuts its samples before it flips and turns them: handed on as it
  // stands, the left half of a picture turned a quarter would cut the
  // samples' left half, which the page shows as its top or bottom.
  auto image = HeldImage(6, 4);
  const struct {
    int degrees;
    bool flip;
  } turns[] = {{0, false}, {90, false}, {180, false}, {270, false}, {0, true}, {90, true}, {270, true}};
  const Crop crops[] = {Crop(0, 0, 0.5, 1), Crop(0.5, 0, 0.5, 1), Crop(0, 0, 1, 0.5), Crop(0, 0.5, 1, 0.5)};
  for (const auto& turn : turns) {
    const KOB::RightAnglesDegs degrees(static_cast<uint16_t>(turn.degrees), true);
    const BitmapToken whole(RectAlt(0, 0, 60, 60).ToRect(), turn.flip, degrees, 1, image, 0xFF000000, Crop(0, 0, 1, 1),
                            false, -1);
    std::shared_ptr<ImageConverter> all = BitmapToken::CreateImage(whole, false, KOB::SPP(1), sRGB, 72);
    ASSERT_TRUE(all);
    for (const Crop& crop : crops) {
      const BitmapToken part(RectAlt(0, 0, 60, 60).ToRect(), turn.flip, degrees, 1, image, 0xFF000000, crop, false, -1);
      std::shared_ptr<ImageConverter> cut = BitmapToken::CreateImage(part, false, KOB::SPP(1), sRGB, 72);
      ASSERT_TRUE(cut) << turn.degrees << " " << turn.flip;
      const uint32_t x0 = static_cast<uint32_t>(crop.x * all->GetWidth());
      const uint32_t y0 = static_cast<uint32_t>(crop.y * all->GetHeight());
      ASSERT_EQ(cut->GetWidth(), all->GetWidth() / 2 + (crop.width == 1 ? all->GetWidth() / 2 : 0))
          << turn.degrees << " " << turn.flip;
      ASSERT_EQ(cut->GetHeight(), all->GetHeight() / 2 + (crop.height == 1 ? all->GetHeight() / 2 : 0))
          << turn.degrees << " " << turn.flip;
      for (uint32_t y = 0; y < cut->GetHeight(); ++y)
        for (uint32_t x = 0; x < cut->GetWidth(); ++x)
          EXPECT_EQ(cut->GetPixels()[(y * cut->GetWidth() + x) * 3],
                    all->GetPixels()[((y0 + y) * all->GetWidth() + x0 + x) * 3])
              << turn.degrees << " " << turn.flip << " at " << x << "," << y;
    }
  }
}

TEST(EngineBitmapTokens, CropsPastTheSamplesAreClamped) {
  auto image = HeldImage(12, 12);
  std::shared_ptr<ImageConverter> result;
  struct Case {
    Crop crop;
    uint32_t width, height;
  } cases[] = {
      {Crop(0, 0, 1, 1), 12, 12},     {Crop(0.9, 0, 0.5, 1), 1, 12}, {Crop(0, 0, 0.01, 1), 0, 0},
      {Crop(-5, -5, 10, 10), 12, 12}, {Crop(1, 1, 1, 1), 0, 0},
  };
  for (const Case& c : cases) {
    image->CreateImageConverter(result, 0, c.crop, false, KOB::RightAnglesDegs(), 72, sRGB);
    if (c.width == 0) {
      EXPECT_FALSE(result) << c.crop.x;
      continue;
    }
    ASSERT_TRUE(result) << c.crop.x;
    EXPECT_EQ(result->GetWidth(), c.width) << c.crop.x;
    EXPECT_EQ(result->GetHeight(), c.height) << c.crop.x;
  }
}

// An inline stencil mask of the document behind doc.
std::shared_ptr<PDF::Image> InlineMask(const PDF::Document& doc, uint32_t width, uint32_t height,
                                       const std::string& bits, std::vector<double> decode = {}) {
  MUZ::ADP::Content::Operator_BI_ID_EI op;
  op.width = width;
  op.height = height;
  op.imageMask = true;
  op.data = bits;
  op.decode = std::move(decode);
  return std::make_shared<PDF::Image>(doc.GetDocumentMUZ()->GetCore(), MUZ::ADP::ColorSpacePtr(), op);
}

TEST(EngineBitmapTokens, HugeImagesAreRefusedBeforeAllocating) {
  Engine engine;
  // 70,000 x 70,000 samples claimed by a few bytes: 14.7 GB of RGB pixels.
  auto blank = Open(OnePage(""));
  auto mask = InlineMask(*blank, 70000, 70000, "\xFF");
  std::shared_ptr<ImageConverter> result;
  EXPECT_EQ(ErrorOf([&] {
              mask->CreateImageConverter(result, 0, Crop(0, 0, 1, 1), false, KOB::RightAnglesDegs(), 72, sRGB);
            }),
            "WRT::wrongParam");
  EXPECT_FALSE(result);
  // A small crop of it is fine: the missing samples read as unset.
  mask->CreateImageConverter(result, 0, Crop(0, 0, 0.001, 0.001), false, KOB::RightAnglesDegs(), 72, sRGB);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetWidth(), 70u);
  EXPECT_EQ(result->GetPixels().back(), 255);
  // Through the token the same refusal.
  const BitmapToken token(RectAlt(0, 0, 100, 100).ToRect(), false, KOB::RightAnglesDegs(), 1, mask, 0, Crop(0, 0, 1, 1),
                          false, -1);
  EXPECT_EQ(ErrorOf([&] { BitmapToken::CreateImage(token, true, KOB::SPP(10), sRGB, 72); }), "WRT::wrongParam");
  // An image XObject whose size its data cannot fill shows nothing.
  const std::string image = PdfObjects::Stream(
      "/Type /XObject /Subtype /Image /Width 60000 /Height 60000 /ColorSpace /DeviceRGB /BitsPerComponent 8", "abc");
  auto doc = Open(OnePage("q 120 0 0 120 10 10 cm /Im1 Do Q", "", "/XObject << /Im1 10 0 R >>", {{10, image}}));
  const Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  const auto tokens = Bitmaps(*d.tokenizer);
  ASSERT_EQ(tokens.size(), 1u);
  std::shared_ptr<ImageConverter> pixels;
  const std::string code =
      ErrorOf([&] { pixels = BitmapToken::CreateImage(*tokens[0], false, KOB::SPP(1), sRGB, 72); });
  EXPECT_TRUE(code.empty() || code == "WRT::wrongParam") << code;
  EXPECT_FALSE(pixels);
}

// An 8 x 2 stencil mask: the first row's left half set, the second row's right half.
const std::string kMaskBits("\xF0\x0F", 2);

TEST(EngineBitmapTokens, MasksPaintTheirColour) {
  Engine engine;
  for (const char* decode : {"", "/D [1 0]"}) {
    auto doc = Open(OnePage(std::string("1 0 0 rg q 80 0 0 20 100 100 cm BI /W 8 /H 2 /IM true ") + decode +
                            " ID " + kMaskBits + " EI Q"));
    const Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
    // A mask of at most 10 x 10 samples makes no token; draw it ourselves.
    EXPECT_TRUE(Bitmaps(*d.tokenizer).empty());
    auto image = InlineMask(*doc, 8, 2, kMaskBits, *decode ? std::vector<double>{1, 0} : std::vector<double>{});
    std::shared_ptr<ImageConverter> result;
    image->CreateImageConverter(result, 0xFF0000, Crop(0, 0, 1, 1), false, KOB::RightAnglesDegs(), 72, sRGB);
    ASSERT_TRUE(result);
    ASSERT_EQ(result->GetPixels().size(), 8u * 2u * 3u);
    // Default decode paints the unset samples (0 marks paint), [1 0] the set ones.
    const bool paintsSet = *decode != 0;
    for (int i = 0; i < 16; ++i) {
      const bool set = (static_cast<uint8_t>(kMaskBits[i / 8]) >> (7 - i % 8)) & 1;
      const uint8_t* px = &result->GetPixels()[static_cast<size_t>(i) * 3];
      if (set == paintsSet)
        EXPECT_EQ((std::vector<uint8_t>{px[0], px[1], px[2]}), (std::vector<uint8_t>{0xFF, 0, 0})) << i;
      else
        EXPECT_EQ((std::vector<uint8_t>{px[0], px[1], px[2]}), (std::vector<uint8_t>{255, 255, 255})) << i;
    }
  }
  // Short data: the missing samples stay white, nothing is read past the end.
  auto blank = Open(OnePage(""));
  auto shortMask = InlineMask(*blank, 64, 64, std::string("\x00", 1));
  std::shared_ptr<ImageConverter> result;
  shortMask->CreateImageConverter(result, 0x000000, Crop(0, 0, 1, 1), false, KOB::RightAnglesDegs(), 72, gsGamma_2_2);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->GetPixels()[0], 0);
  EXPECT_EQ(result->GetPixels()[8], 255);
  EXPECT_EQ(result->GetPixels().back(), 255);
}

TEST(EngineBitmapTokens, ImagesOfTheDocumentNeedItsCoreAndTheirColourSpace) {
  Engine engine;
  auto doc = Open(OnePage("", "", "/ColorSpace << /CS1 /DeviceRGB >>"));
  MUZ::ADP::Content::Operator_BI_ID_EI op;
  op.width = 3;
  op.height = 2;
  op.bitsPerComponent = 4;
  op.data = "abc";
  op.decode = {1, 0};
  struct Case {
    std::string what;
    bool withCore;
    std::string name;
    bool withSpace;
    std::string error;
    int line;
  } cases[] = {
      {"no core", false, "", false, "WRT::wrongParam", 70},
      {"named space not found", true, "CS9", false, "WRT::wrongParam", 91},
      {"named space given", true, "CS1", true, "", 0},
      {"the operator's own space", true, "", false, "", 0},
  };
  // The line a refusal names, 0 for none.
  auto lineOf = [](const std::function<void()>& make) {
    try {
      make();
    } catch (const KOB::Errors& e) {
      return e.back().GetLine();
    }
    return 0;
  };
  for (const Case& c : cases) {
    op.colorSpaceName = c.name;
    MUZ::ADP::ColorSpacePtr cs;
    if (c.withSpace)
      cs.Reset(new MUZ::ADP::ColorSpace(MUZ::ADP::ColorSpace::DeviceRGB));
    std::shared_ptr<PDF::Image> image;
    EXPECT_EQ(ErrorOf([&] {
                image = std::make_shared<PDF::Image>(c.withCore ? doc->GetDocumentMUZ()->GetCore() : nullptr, cs, op);
              }),
              c.error)
        << c.what;
    EXPECT_EQ(lineOf([&] { PDF::Image(c.withCore ? doc->GetDocumentMUZ()->GetCore() : nullptr, cs, op); }), c.line)
        << c.what;
    if (!c.error.empty())
      continue;
    ASSERT_TRUE(image) << c.what;
    EXPECT_EQ(image->GetWidth(), 3u) << c.what;
    EXPECT_EQ(image->GetHeight(), 2u) << c.what;
    EXPECT_EQ(image->GetBitsPerComponent(), 4u) << c.what;
    EXPECT_FALSE(image->IsMask()) << c.what;
    EXPECT_EQ(image->GetData(), "abc") << c.what;
  }
  // A mask takes one bit a sample whatever the operator says.
  op.colorSpaceName.clear();
  op.imageMask = true;
  auto mask = std::make_shared<PDF::Image>(doc->GetDocumentMUZ()->GetCore(), MUZ::ADP::ColorSpacePtr(), op);
  EXPECT_EQ(mask->GetBitsPerComponent(), 1u);
  EXPECT_TRUE(mask->IsMask());
  // An image XObject needs the core and the object.
  EXPECT_EQ(ErrorOf([&] { PDF::Image(nullptr, PDF::Image::XObjectADP()); }), "WRT::wrongParam");
  EXPECT_EQ(ErrorOf([&] { PDF::Image(doc->GetDocumentMUZ()->GetCore(), PDF::Image::XObjectADP()); }),
            "WRT::wrongParam");
  EXPECT_EQ(lineOf([&] { PDF::Image(nullptr, PDF::Image::XObjectADP()); }), 41);
  EXPECT_EQ(lineOf([&] { PDF::Image(doc->GetDocumentMUZ()->GetCore(), PDF::Image::XObjectADP()); }), 41);
  // Raw samples need bytes and sizes.
  EXPECT_EQ(lineOf([&] { PDF::Image(nullptr, 3, 1, 1, 8); }), 112);
}

// The RGB pixel pdftoppm paints at (x, y) of a 72-dpi rendering.
std::vector<uint8_t> PeerPixel(const std::string& bytes, int x, int y) {
  const std::string dir = EngineTest::MakeScratchDir("image-render");
  {
    std::ofstream out(dir + "/page.pdf", std::ios::binary);
    out << bytes;
  }
  int status = 0;
  EngineTest::RunCommand("pdftoppm -r 72 -singlefile " + dir + "/page.pdf " + dir + "/page", &status);
  const std::string ppm = EngineTest::ReadBytes(dir + "/page.ppm");
  const size_t at = ppm.find("255\n");
  if (status != 0 || at == std::string::npos || ppm.size() != at + 4 + 612u * 792u * 3u)
    return {};
  const size_t p = at + 4 + (static_cast<size_t>(y) * 612 + static_cast<size_t>(x)) * 3;
  return {static_cast<uint8_t>(ppm[p]), static_cast<uint8_t>(ppm[p + 1]), static_cast<uint8_t>(ppm[p + 2])};
}

TEST(EngineBitmapTokens, InlineImagesWithNamedColourSpaces) {
  Engine engine;
  // 12 x 12 samples: the left half index 0, the right half index 1.
  std::string indexes;
  for (int i = 0; i < 144; ++i)
    indexes += static_cast<char>(i % 12 < 6 ? 0 : 1);
  struct Case {
    std::string what;
    std::string resources;
    std::string inlineSpace;
    std::string samples;
  } cases[] = {
      {"indexed", "/ColorSpace << /CS1 [/Indexed /DeviceRGB 1 <FF000000FF00>] >>", "/CS1", indexes},
      {"calibrated gray", "/ColorSpace << /CS2 [/CalGray << /WhitePoint [0.9505 1 1.089] >>] >>", "/CS2",
       [] {
         std::string s;
         for (int i = 0; i < 144; ++i)
           s += i % 12 < 6 ? '\x20' : '\xE0';
         return s;
       }()},
      {"device by resource name", "/ColorSpace << /CS3 /DeviceRGB >>", "/CS3",
       [] {
         std::string s;
         for (int i = 0; i < 144; ++i)
           s += i % 12 < 6 ? std::string("\x00\x00\xFF", 3) : std::string("\xFF\xFF\x00", 3);
         return s;
       }()},
  };
  for (const Case& c : cases) {
    const std::string bytes = OnePage("q 120 0 0 120 100 500 cm BI /W 12 /H 12 /CS " + c.inlineSpace +
                                          " /BPC 8 ID " + c.samples + " EI Q",
                                      "", c.resources);
    auto doc = Open(bytes);
    const Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
    const auto tokens = Bitmaps(*d.tokenizer);
    ASSERT_EQ(tokens.size(), 1u) << c.what;
    std::shared_ptr<ImageConverter> pixels = BitmapToken::CreateImage(*tokens[0], false, KOB::SPP(1), sRGB, 72);
    ASSERT_TRUE(pixels) << c.what;
    ASSERT_EQ(pixels->GetWidth(), 12u);
    // The left and right halves as pdftoppm paints them (y 792 - 560 lies
    // inside the image, which spans 500..620).
    for (int half = 0; half < 2; ++half) {
      const std::vector<uint8_t> peer = PeerPixel(bytes, half ? 190 : 130, 792 - 560);
      ASSERT_EQ(peer.size(), 3u) << c.what;
      const uint8_t* ours = &pixels->GetPixels()[static_cast<size_t>(6 * 12 + (half ? 9 : 3)) * 3];
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(ours[k], peer[k], 24) << c.what << " half " << half << " component " << k;
    }
  }
  // A name the resources do not hold makes no token and costs nothing else.
  auto doc = Open(OnePage("q 120 0 0 120 100 500 cm BI /W 12 /H 12 /CS /Missing /BPC 8 ID " + indexes +
                          " EI Q BT /F1 12 Tf 100 100 Td (kept) Tj ET"));
  const Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  EXPECT_TRUE(Bitmaps(*d.tokenizer).empty());
  EXPECT_EQ(d.Text(), u"kept");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
