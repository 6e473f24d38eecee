#include "engine/input/ImageConverter.h"
#include "engine/input/ImageTransforms.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

// The code of the error f throws, without its data.
template <class F> std::string ThrownCodeOf(F f) {
  try {
    f();
  } catch (const KOB::Errors& e) {
    return e.back().GetCode();
  }
  return std::string();
}

// The code and first datum of the error f throws (empty when none).
template <class F> std::pair<std::string, std::wstring> ThrownCodeAndDatumOf(F f) {
  try {
    f();
  } catch (const KOB::Errors& e) {
    return {e.back().GetCode(), e.back().GetData(0)};
  }
  return {};
}

// A 3 x 2 grey picture: row 0 is 10 20 30, row 1 is 40 50 60.
const std::vector<uint8_t> kGrey = {10, 20, 30, 40, 50, 60};

// Memory whose last byte is followed by an unreadable page: a read one byte
// past the end faults.
class GuardedBytes {
public:
  explicit GuardedBytes(size_t size) : m_page(static_cast<size_t>(sysconf(_SC_PAGESIZE))) {
    m_pages = (size + m_page - 1) / m_page + 1;
    void* at = mmap(nullptr, m_pages * m_page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED)
      return;
    m_base = static_cast<uint8_t*>(at);
    if (mprotect(m_base + (m_pages - 1) * m_page, m_page, PROT_NONE) != 0)
      return;
    m_data = m_base + (m_pages - 1) * m_page - size;
  }
  ~GuardedBytes() {
    if (m_base)
      munmap(m_base, m_pages * m_page);
  }
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  uint8_t* data() const { return m_data; }

private:
  size_t m_page;
  size_t m_pages = 0;
  uint8_t* m_base = nullptr;
  uint8_t* m_data = nullptr;
};

TEST(ImageTransforms, LoadingTurnsAndFlipsThePictureAsShown) {
  struct Case {
    const char* what;
    bool bottomUp;
    uint16_t degrees;
    uint32_t width, height;
    std::vector<uint8_t> pixels;
  };
  const Case cases[] = {
      {"as stored", false, 0, 3, 2, kGrey},
      {"bottom up: the rows in reverse", true, 0, 3, 2, {40, 50, 60, 10, 20, 30}},
      {"a quarter turn: the bottom left comes to the top left", false, 90, 2, 3, {40, 10, 50, 20, 60, 30}},
      {"half a turn", false, 180, 3, 2, {60, 50, 40, 30, 20, 10}},
      {"three quarters: the top right comes to the top left", false, 270, 2, 3, {30, 60, 20, 50, 10, 40}},
      {"bottom up and a quarter turn", true, 90, 2, 3, {10, 40, 20, 50, 30, 60}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Packed rows, and rows 5 bytes apart (the gap never read): one image.
    for (uint32_t stride : {3u, 5u}) {
      std::vector<uint8_t> buffer(static_cast<size_t>(stride) * 2, 0xEE);
      for (size_t r = 0; r < 2; ++r)
        for (size_t x = 0; x < 3; ++x)
          buffer[r * stride + x] = kGrey[r * 3 + x];
      ImageConverter image(buffer.data(), 3, 2, 8, stride, c.bottomUp, KOB::RightAnglesDegs(c.degrees, true), false);
      EXPECT_EQ(image.GetWidth(), c.width);
      EXPECT_EQ(image.GetHeight(), c.height);
      std::vector<uint8_t> packed;
      for (uint32_t r = 0; r < image.GetHeight(); ++r)
        for (uint32_t x = 0; x < image.GetWidth(); ++x)
          packed.push_back(image.GetPixels()[static_cast<size_t>(r) * image.GetWidth() + x]);
      EXPECT_EQ(packed, c.pixels) << stride;
    }
  }
  // Blue, green, red sources come out red, green, blue; grey stays.
  const std::vector<uint8_t> bgr = {1, 2, 3, 4, 5, 6};
  ImageConverter swapped(bgr.data(), 2, 1, 24, 6, false, KOB::RightAnglesDegs(), true);
  EXPECT_EQ(swapped.GetPixels(), (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
  ImageConverter grey(kGrey.data(), 3, 2, 8, 3, false, KOB::RightAnglesDegs(), true);
  EXPECT_EQ(grey.GetPixels(), kGrey);
}

TEST(ImageTransforms, LoadingReadsNothingPastTheLastRowsPixels) {
  // Rows 5 pixels apart of which 3 are the picture; the caller's buffer ends
  // right after the last row's third pixel, where the next page faults.
  static_assert(std::has_virtual_destructor<ImageConverter>::value, "the converter is a base");
  for (uint32_t bits : {8u, 24u, 32u})
    for (bool bottomUp : {false, true})
      for (uint16_t degrees : {0, 90, 180, 270}) {
        SCOPED_TRACE(std::to_string(bits) + " bits, " + std::to_string(degrees) + (bottomUp ? " bottom up" : ""));
        const uint32_t bytes = bits / 8, stride = 5 * bytes;
        const size_t size = stride + 3 * bytes;
        GuardedBytes buffer(size);
        ASSERT_NE(buffer.data(), nullptr);
        for (size_t i = 0; i < size; ++i)
          buffer.data()[i] = static_cast<uint8_t>(i);
        ImageConverter image(buffer.data(), 3, 2, bits, stride, bottomUp, KOB::RightAnglesDegs(degrees, true), false);
        // The same picture as a packed copy gives.
        std::vector<uint8_t> packed;
        for (size_t r = 0; r < 2; ++r)
          packed.insert(packed.end(), buffer.data() + r * stride, buffer.data() + r * stride + 3 * bytes);
        const ImageConverter same(packed.data(), 3, 2, bits, 3 * bytes, bottomUp, KOB::RightAnglesDegs(degrees, true),
                                  false);
        EXPECT_EQ(image.GetPixels(), same.GetPixels());
        EXPECT_EQ(image.GetAlpha(), same.GetAlpha());
        EXPECT_EQ(image.GetPixels().size(), 6u * (bits == 8 ? 1 : 3));
        EXPECT_EQ(image.GetAlpha().size(), bits == 32 ? 6u : 0u);
      }
}

TEST(ImageTransforms, TransformsRefuseInTheOrderOfTheirChecks) {
  using Result = std::pair<std::string, std::wstring>;
  const Result wrong{"WRT::wrongParam", L""};
  // Sixteen-bit pixels: the depth is refused before the rectangle is looked at.
  std::vector<uint8_t> deep(4);
  uint32_t dw = 2, dh = 1;
  EXPECT_EQ(ThrownCodeAndDatumOf([&] {
              Crop(deep, dw, dh, 16, BitmapRect{0, 0, 0, 1});
            }),
            Result("WRT::notImplemented", L"16"));
  EXPECT_EQ(ThrownCodeAndDatumOf([&] {
              Crop(deep, dw, dh, 16, BitmapRect{5, 0, 1, 1});
            }),
            Result("WRT::notImplemented", L"16"));
  // The wrong arguments carry no data, the member's and the free forms'.
  ImageConverter image(kGrey.data(), 3, 2, 8, 3, false, KOB::RightAnglesDegs(), false);
  EXPECT_EQ(ThrownCodeAndDatumOf([&] { image.Crop(BitmapRect{0, 0, 3, 0}); }), wrong);
  EXPECT_EQ(ThrownCodeAndDatumOf([&] { image.Crop(BitmapRect{1, 0, 3, 1}); }), wrong);
  EXPECT_EQ(ThrownCodeAndDatumOf([&] { image.Crop(BitmapRect{0, 0xFFFFFFFFu, 1, 2}); }), wrong);
  EXPECT_EQ(image.GetPixels(), kGrey);
  std::vector<uint8_t> pixels = kGrey;
  uint32_t w = 3, h = 2;
  EXPECT_EQ(ThrownCodeAndDatumOf([&] { Crop(pixels, w, h, 8, BitmapRect{2, 0, 2, 1}); }), wrong);
  EXPECT_EQ(ThrownCodeAndDatumOf([&] { BicubicInterpolator(pixels, w, h, 0, 4, 8); }), wrong);
  EXPECT_EQ(ThrownCodeAndDatumOf([&] { BicubicInterpolator(pixels, w, h, 4, 4, 16); }),
            Result("WRT::notImplemented", L"16"));
  uint32_t none = 0;
  EXPECT_EQ(ThrownCodeAndDatumOf([&] { Rotate(pixels, none, h, 8, KOB::RightAnglesDegs(90, true)); }), wrong);
  EXPECT_EQ(ThrownCodeAndDatumOf([&] { FlipY(pixels, 3, 0, 8); }), wrong);
  EXPECT_EQ(pixels, kGrey);
}

TEST(ImageTransforms, FlipRotateAndCropOfTheHolder) {
  ImageConverter image(kGrey.data(), 3, 2, 8, 3, false, KOB::RightAnglesDegs(), false);
  image.Rotate(KOB::RightAnglesDegs());
  image.Crop(BitmapRect{0, 0, 3, 2});
  EXPECT_EQ(image.GetPixels(), kGrey);
  image.FlipY();
  EXPECT_EQ(image.GetPixels(), (std::vector<uint8_t>{40, 50, 60, 10, 20, 30}));
  image.Rotate(KOB::RightAnglesDegs(90, true));
  EXPECT_EQ(image.GetWidth(), 2u);
  EXPECT_EQ(image.GetPixels(), (std::vector<uint8_t>{10, 40, 20, 50, 30, 60}));
  EXPECT_EQ(ThrownCodeOf([&] { image.Crop(BitmapRect{1, 0, 2, 1}); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCodeOf([&] { image.Crop(BitmapRect{0, 0, 0, 1}); }), "WRT::wrongParam");
  image.Crop(BitmapRect{1, 1, 1, 2});
  EXPECT_EQ(image.GetPixels(), (std::vector<uint8_t>{50, 60}));
  // The free forms check their input the same way; an empty buffer is left alone.
  std::vector<uint8_t> none;
  uint32_t w = 0, h = 0;
  FlipY(none, 0, 0, 8);
  Rotate(none, w, h, 32, KOB::RightAnglesDegs(90, true));
  std::vector<uint8_t> pixels = kGrey;
  w = 3, h = 2;
  EXPECT_EQ(ThrownCodeOf([&] { Crop(pixels, w, h, 8, BitmapRect{0xFFFFFFFFu, 0, 2, 1}); }), "WRT::wrongParam");
  EXPECT_EQ(ThrownCodeOf([&] { Rotate(pixels, w, h, 16, KOB::RightAnglesDegs(90, true)); }), "WRT::notImplemented");
  EXPECT_EQ(ThrownCodeOf([&] { FlipY(pixels, 4, 2, 8); }), "WRT::wrongParam");
  EXPECT_EQ(pixels, kGrey);
}

TEST(ImageTransforms, BicubicResamplingKeepsEdgesAndClampsOvershoot) {
  // A uniform picture stays uniform, in both directions.
  std::vector<uint8_t> uniform(4 * 3 * 3, 77);
  uint32_t w = 4, h = 3;
  BicubicInterpolator(uniform, w, h, 9, 7, 24);
  EXPECT_EQ(w, 9u);
  EXPECT_EQ(h, 7u);
  EXPECT_EQ(uniform, std::vector<uint8_t>(9 * 7 * 3, 77));
  // Only the width changes: each row starts and ends with its source's.
  std::vector<uint8_t> rows = {0, 0, 255, 255, 9, 30, 200, 90};
  w = 4, h = 2;
  BicubicInterpolator(rows, w, h, 10, 2, 8);
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows[0], 0);
  EXPECT_EQ(rows[9], 255);
  EXPECT_EQ(rows[10], 9);
  EXPECT_EQ(rows[19], 90);
  // The step's overshoot is clamped: the first row rises without a wrap.
  for (size_t i = 1; i < 10; ++i)
    EXPECT_GE(rows[i], rows[i - 1]) << i;
  // The same size changes nothing; a side of 0 is refused.
  std::vector<uint8_t> same = kGrey;
  w = 3, h = 2;
  BicubicInterpolator(same, w, h, 3, 2, 8);
  EXPECT_EQ(same, kGrey);
  EXPECT_EQ(ThrownCodeOf([&] { BicubicInterpolator(same, w, h, 0, 2, 8); }), "WRT::wrongParam");
  // One pixel wide stays defined.
  BicubicInterpolator(same, w, h, 1, 1, 8);
  EXPECT_EQ(same.size(), 1u);
}

TEST(ImageTransforms, ConstructionRefusesInTheOrderOfItsChecks) {
  const uint8_t bytes[16] = {};
  struct Case {
    const char* name;
    const uint8_t* pixels;
    uint32_t width, height, bits, stride;
    std::wstring datum;
  } cases[] = {
      {"no buffer", nullptr, 1, 1, 8, 1, L""},
      {"no width", bytes, 0, 1, 8, 1, L""},
      {"no height", bytes, 1, 0, 8, 1, L""},
      {"16 bits", bytes, 1, 1, 16, 2, L"16"},
      {"grey rows too short", bytes, 4, 1, 8, 3, L"3"},
      {"colour rows too short", bytes, 2, 1, 24, 5, L"5"},
      {"colour and opacity rows too short", bytes, 2, 1, 32, 7, L"7"},
  };
  for (const Case& c : cases) {
    try {
      ImageConverter image(c.pixels, c.width, c.height, c.bits, c.stride, false, KOB::RightAnglesDegs(), false);
      ADD_FAILURE() << c.name;
    } catch (const KOB::Errors& e) {
      EXPECT_EQ(e.back().GetCode(), "WRT::wrongParam") << c.name;
      EXPECT_EQ(e.back().GetData(0), c.datum) << c.name;
    }
  }
}

TEST(ImageTransforms, ScalingSamplesTheCubicOnCornerAlignedGrids) {
  // Two pixels, black and white, doubled (two rows of four): the cubic's
  // samples at a third and two thirds of the way (corners aligned), not two
  // copies of each.
  const std::vector<uint8_t> edge = {0, 255};
  ImageConverter image(edge.data(), 2, 1, 8, 2, false, KOB::RightAnglesDegs(), false);
  image.Scale(2);
  EXPECT_EQ(image.GetPixels(), (std::vector<uint8_t>{0, 76, 179, 255, 0, 76, 179, 255}));
  // Halved again: the grid's corners are the source's corners, so the two
  // pixels are the first and last columns, whatever lies between.
  image.Scale(0.5);
  EXPECT_EQ(image.GetPixels(), (std::vector<uint8_t>{0, 255}));
  // Shrinking to one pixel samples the middle, not the mean: of 0, 80, 160,
  // 240 the cubic halfway between 80 and 160 is (-0 + 9 x 80 + 9 x 160 - 240)
  // / 16 = 120 (the mean is 120 too; 0, 0, 0, 240 tells them apart: -15 -> 0).
  const std::vector<uint8_t> even = {0, 80, 160, 240}, step = {0, 0, 0, 240};
  ImageConverter ramp(even.data(), 4, 1, 8, 4, false, KOB::RightAnglesDegs(), false);
  ramp.Scale(0.25);
  EXPECT_EQ(ramp.GetPixels(), (std::vector<uint8_t>{120}));
  ImageConverter edge2(step.data(), 4, 1, 8, 4, false, KOB::RightAnglesDegs(), false);
  edge2.Scale(0.25);
  EXPECT_EQ(edge2.GetPixels(), (std::vector<uint8_t>{0}));
}

TEST(ImageTransforms, ScalingSamplesOnePatchInBothDirections) {
  // Grey 10 x + 40 y on 4 x 4, to 7 x 7: the grid steps half a pixel both
  // ways. Inside, the patch gives the ramp itself; at (0.5, 0.5) the edge
  // repeats, so each direction's cubic runs over 0, 0, 10, 20 and 0, 0, 40,
  // 80: 70 / 16 + 280 / 16 = 21.875, rounded 22.
  std::vector<uint8_t> ramp(16);
  for (uint32_t y = 0; y < 4; ++y)
    for (uint32_t x = 0; x < 4; ++x)
      ramp[y * 4 + x] = static_cast<uint8_t>(10 * x + 40 * y);
  ImageConverter image(ramp.data(), 4, 4, 8, 4, false, KOB::RightAnglesDegs(), false);
  image.Scale(1.75);
  ASSERT_EQ(image.GetWidth(), 7u);
  ASSERT_EQ(image.GetHeight(), 7u);
  const auto at = [&](uint32_t x, uint32_t y) { return static_cast<int>(image.GetPixels()[y * 7 + x]); };
  EXPECT_EQ(at(0, 0), 0);
  EXPECT_EQ(at(1, 1), 22);
  EXPECT_EQ(at(3, 3), 75);
  EXPECT_EQ(at(3, 2), 55);
  EXPECT_EQ(at(6, 6), 150);
  EXPECT_EQ(at(6, 0), 30);
  EXPECT_EQ(at(0, 6), 120);
}

TEST(ImageTransforms, ThirtyTwoBitSourcesKeepTheirOpacityThroughEveryStep) {
  // Two pixels of colour and opacity, rows 10 bytes apart: colour as 24
  // bits, opacity in its own plane, both turned, swapped, cut and scaled
  // alike.
  const std::vector<uint8_t> rgba = {1, 2, 3, 200, 4, 5, 6, 100, 0xEE, 0xEE};
  ImageConverter plain(rgba.data(), 2, 1, 32, 10, false, KOB::RightAnglesDegs(), false);
  EXPECT_EQ(plain.GetBitsPerPixel(), 24u);
  EXPECT_EQ(plain.GetPixels(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(plain.GetAlpha(), (std::vector<uint8_t>{200, 100}));
  ImageConverter turned(rgba.data(), 2, 1, 32, 10, false, KOB::RightAnglesDegs(270, true), true);
  EXPECT_EQ(turned.GetWidth(), 1u);
  EXPECT_EQ(turned.GetPixels(), (std::vector<uint8_t>{6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(turned.GetAlpha(), (std::vector<uint8_t>{100, 200}));
  turned.FlipY();
  EXPECT_EQ(turned.GetAlpha(), (std::vector<uint8_t>{200, 100}));
  turned.Crop(BitmapRect{0, 1, 1, 1});
  EXPECT_EQ(turned.GetPixels(), (std::vector<uint8_t>{6, 5, 4}));
  EXPECT_EQ(turned.GetAlpha(), (std::vector<uint8_t>{100}));
  plain.Scale(2);
  EXPECT_EQ(plain.GetAlpha().size(), 4u * 2u);
  EXPECT_EQ(plain.GetAlpha().front(), 200);
  EXPECT_EQ(plain.GetAlpha().back(), 100);
  plain.Scale(0.25);
  EXPECT_EQ(plain.GetAlpha(), (std::vector<uint8_t>{150}));
  // BMP carries the opacity as each pixel's fourth byte; PNG as an alpha
  // channel (colour type 6).
  ImageConverter two(rgba.data(), 2, 1, 32, 10, false, KOB::RightAnglesDegs(), false);
  uint8_t* out = nullptr;
  size_t size = 0;
  two.EncodeBMP(&out, size);
  std::unique_ptr<uint8_t[]> bmp(out);
  ASSERT_EQ(size, 54u + 8u);
  EXPECT_EQ(std::vector<uint8_t>(bmp.get() + 54, bmp.get() + 62), (std::vector<uint8_t>{3, 2, 1, 200, 6, 5, 4, 100}));
  two.EncodePNG(&out, size);
  std::unique_ptr<uint8_t[]> png(out);
  ASSERT_GT(size, 26u);
  EXPECT_EQ(png[25], 6);
  // TIFF as an extra sample of unassociated opacity.
  const std::string tiff = MakeScratchDir("image_alpha") + "/two.tif";
  two.SaveTIFF(WidePath(tiff));
  EXPECT_NE(RunCommand("tiffinfo '" + tiff + "' 2>&1").find("Extra Samples: 1<unassoc-alpha>"), std::string::npos);
}

TEST(ImageTransforms, APNGOfRowsWithATailShowsOnlyThePixels) {
  // Two grey rows of two pixels, four bytes apart: the tail bytes (0xEE) are
  // no pixels, in a saved file or in memory.
  const std::vector<uint8_t> rows = {10, 20, 0xEE, 0xEE, 30, 40, 0xEE, 0xEE};
  ImageConverter padded(rows.data(), 2, 2, 8, 4, false, KOB::RightAnglesDegs(), false);
  const std::string dir = MakeScratchDir("image_png_tail");
  padded.SavePNG(WidePath(dir + "/saved.png"));
  uint8_t* out = nullptr;
  size_t size = 0;
  padded.EncodePNG(&out, size);
  std::unique_ptr<uint8_t[]> memory(out);
  {
    std::ofstream file(dir + "/memory.png", std::ios::binary);
    file.write(reinterpret_cast<const char*>(memory.get()), static_cast<std::streamsize>(size));
  }
  for (const char* name : {"/saved.png", "/memory.png"})
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"import sys; from PIL import Image; "
                         "print(list(Image.open(sys.argv[1]).getdata()))\" '" + dir + name + "'"),
              "[10, 20, 30, 40]\n")
        << name;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
