// Packed image samples: reading, writing, decode mapping, depth changes,
// region and size checks, and the colour tables of small-depth images.
#include "tests/pdf/dal/color/ColorTestSupport.h"

#include "pdf/dal/color/ImageSamples.h"
#include "pdf/dal/color/ProfileHolder.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

namespace {

typedef std::vector<uint8_t> Bytes;

// One row of w samples of comps components rescaled to dstBpc.
Bytes IntToInt(const Bytes& src, uint32_t width, uint8_t comps, uint8_t srcBpc, uint8_t dstBpc,
               std::vector<double> decode = {}, uint32_t x = 0, uint32_t w = 0) {
  w = w ? w : width;
  Bytes dst(DAL::GetRowBytes(w, comps, dstBpc), 0xEE);
  DAL::SamplesIntToInt(width, 1, x, w, 0, 1, comps, decode, srcBpc, static_cast<int32_t>(src.size()), src.data(),
                       src.size(), dstBpc, static_cast<int32_t>(dst.size()), dst.data(), dst.size());
  return dst;
}

std::vector<double> IntToDouble(const Bytes& src, uint32_t width, uint32_t comps, uint8_t bpc,
                                std::vector<double> decode = {}, std::vector<double> range = {}, uint32_t x = 0,
                                uint32_t w = 0) {
  w = w ? w : width - x;
  std::vector<double> dst(size_t(w) * comps);
  DAL::SamplesIntToDouble(width, 1, x, w, 0, 1, comps, decode, range, bpc, 0, src.data(), src.size(), dst.data(),
                          dst.size());
  return dst;
}

Bytes DoubleToInt(const std::vector<double>& src, uint32_t comps, uint8_t bpc, std::vector<double> decode = {}) {
  const uint32_t width = static_cast<uint32_t>(src.size() / comps);
  Bytes dst(DAL::GetRowBytes(width, comps, bpc), 0xEE);
  DAL::SamplesDoubleToInt(width, 1, comps, decode, src.data(), bpc, 0, dst.data(), dst.size());
  return dst;
}

} // namespace

TEST(DalImageSamples, RowSizesDepthsAndClipping) {
  EXPECT_EQ(DAL::GetRowBytes(101, 3, 1), 38u);
  EXPECT_EQ(DAL::GetRowBytes(7, 1, 1), 1u);
  EXPECT_EQ(DAL::GetRowBytes(9, 1, 1), 2u);
  EXPECT_EQ(DAL::GetRowBytes(1, 1, 16), 2u);
  EXPECT_EQ(DAL::GetBPC(8), DAL::BPC_8);
  EXPECT_EQ(DAL::GetBPC(16), DAL::BPC_16);
  EXPECT_EQ(CodeOf([] { DAL::GetBPC(4); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([] { DAL::GetBPC(-8); }, 1), "-8");
  EXPECT_EQ(DAL::Clip(5, 0, 1), 1);
  EXPECT_EQ(DAL::Clip(-5, 0, 1), 0);
  EXPECT_TRUE(std::isnan(DAL::Clip(std::nan(""), 0, 1)));
  EXPECT_EQ(CodeOf([] { DAL::Clip(0.5, 1, 0); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(DalImageSamples, ReadingAndWriting) {
  EXPECT_EQ(IntToDouble({0xA0}, 3, 1, 1), (std::vector<double>{1, 0, 1}));
  EXPECT_EQ(IntToDouble({0x12, 0x34}, 4, 1, 4), (std::vector<double>{1 / 15.0, 2 / 15.0, 3 / 15.0, 4 / 15.0}));
  EXPECT_EQ(IntToDouble({0x01, 0x02}, 1, 1, 16), (std::vector<double>{258 / 65535.0}));
  EXPECT_EQ(IntToDouble({0xFF, 0x00}, 2, 1, 8, {1, 0}), (std::vector<double>{0, 1}));
  EXPECT_EQ(IntToDouble({51}, 1, 1, 8), (std::vector<double>{0.2}));
  EXPECT_EQ(IntToDouble({230}, 1, 1, 8, {}, {0.25, 0.75}), (std::vector<double>{0.75}));
  EXPECT_EQ(CodeOf([] { IntToDouble({230}, 1, 1, 8, {}, {1, 0}); }), "MUZ::ERR_WRONG_PARAM");
  {
    // A reversed pair of the second component stops the row at its first
    // sample: the first component's value before it is written.
    const Bytes two = {51, 102};
    std::vector<double> dst(2, -1);
    EXPECT_EQ(CodeOf([&] {
                DAL::SamplesIntToDouble(1, 1, 0, 1, 0, 1, 2, {}, {0, 1, 1, 0}, 8, 0, two.data(), two.size(),
                                        dst.data(), dst.size());
              }),
              "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(dst, (std::vector<double>{0.2, -1}));
  }
  // x = 2 on a 1-bit row starts at bit 2.
  EXPECT_EQ(IntToDouble({0x20}, 8, 1, 1, {}, {}, 2, 2), (std::vector<double>{1, 0}));

  EXPECT_EQ(DoubleToInt({1 / 15.0, 2 / 15.0, 3 / 15.0}, 1, 4), (Bytes{0x12, 0x30}));
  EXPECT_EQ(DoubleToInt({-0.2, 1.3, 0.5}, 1, 8), (Bytes{0, 255, 128}));
  EXPECT_EQ(DoubleToInt({1.0}, 1, 16), (Bytes{0xFF, 0xFF}));
  EXPECT_EQ(DoubleToInt({100.4}, 1, 8, {0, 100}), (Bytes{255}));

  EXPECT_EQ(IntToInt({0xF7}, 2, 1, 4, 8), (Bytes{255, 119}));
  EXPECT_EQ(IntToInt({128}, 1, 1, 8, 4), (Bytes{0x80}));
  EXPECT_EQ(IntToInt({127, 128}, 2, 1, 8, 1), (Bytes{0x40}));
  EXPECT_EQ(IntToInt({10, 200}, 2, 1, 8, 8, {255, 0}), (Bytes{245, 55}));
  EXPECT_EQ(IntToInt({255}, 1, 1, 8, 16), (Bytes{0xFF, 0xFF}));
  Bytes exact(1);
  const Bytes twoBits = {0xC0};
  DAL::SamplesIntExactlyToInt8(1, 1, 0, 1, 0, 1, 1, {}, 2, 1, twoBits.data(), 1, 8, 1, exact.data(), 1);
  EXPECT_EQ(exact[0], 3);
}

// A value that is not a number (a NaN colour, or a decode pair of no width,
// which divides by zero) has no integer sample: converting it as it stands
// would be undefined, and whatever the machine gave would be written. It is
// written as 0, next to its neighbours as usual.
TEST(DalImageSamples, ValuesThatAreNoNumberAreWrittenAsZero) {
  const double nan = std::nan("");
  struct Case {
    const char* name;
    std::vector<double> values;
    uint8_t bpc;
    std::vector<double> decode;
    Bytes expected;
  };
  const Case cases[] = {
      {"NaN at 8 bits", {nan, 0.5}, 8, {}, {0, 128}},
      {"NaN at 16 bits", {1.0, nan}, 16, {}, {0xFF, 0xFF, 0, 0}},
      {"NaN at 4 bits", {nan, 1.0}, 4, {}, {0x0F}},
      {"decode of no width", {0.5, 0.5}, 8, {0.5, 0.5}, {0, 0}},
      {"NaN through a decode", {nan, 51}, 8, {0, 255}, {0, 51}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DoubleToInt(c.values, 1, c.bpc, c.decode), c.expected);
  }
  EXPECT_EQ(IntToInt({10, 200}, 2, 1, 8, 8, {nan, 255}), (Bytes{0, 0}));
}

TEST(DalImageSamples, RegionsAndSizes) {
  const Bytes src = {1, 2, 3, 4, 5, 6};
  Bytes dst(6);
  const auto call = [&](uint32_t width, uint32_t height, uint32_t x, uint32_t w, uint32_t y, uint32_t h,
                        int32_t srcStride, size_t srcSize, const uint8_t* source, size_t dstSize) {
    DAL::SamplesIntToInt(width, height, x, w, y, h, 1, {}, 8, srcStride, source, srcSize, 8, 2, dst.data(), dstSize);
  };
  struct Case {
    std::string name;
    std::function<void()> run;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"x + w beyond the width", [&] { call(2, 3, 1, 2, 0, 1, 2, 6, src.data(), 6); }, "MUZ::ERR_SMALL_BUFFER"},
      {"width 0 before a null source", [&] { call(0, 3, 0, 1, 0, 1, 2, 6, nullptr, 6); }, "MUZ::ERR_SMALL_BUFFER"},
      {"source shorter than the region", [&] { call(2, 3, 0, 2, 0, 3, 2, 5, src.data(), 6); }, "MUZ::ERR_SMALL_BUFFER"},
      {"destination too small", [&] { call(2, 3, 0, 2, 0, 3, 2, 6, src.data(), 5); }, "MUZ::ERR_SMALL_BUFFER"},
      {"stride below the row", [&] { call(4, 1, 0, 2, 0, 1, 3, 6, src.data(), 6); }, "MUZ::ERR_SMALL_BUFFER"},
      // h whole strides are asked for, the last row's spare bytes too.
      {"destination short of h strides",
       [&] { DAL::SamplesIntToInt(2, 3, 0, 2, 0, 2, 1, {}, 8, 2, src.data(), 6, 8, 3, dst.data(), 5); },
       "MUZ::ERR_SMALL_BUFFER"},
      // Without a stride the one row written at dst must still fit there.
      {"no stride and a destination short of a row",
       [&] { DAL::SamplesIntToInt(2, 3, 0, 2, 0, 1, 1, {}, 8, 2, src.data(), 6, 8, 0, dst.data(), 1); },
       "MUZ::ERR_SMALL_BUFFER"},
      {"null destination",
       [&] { DAL::SamplesIntToInt(2, 3, 0, 2, 0, 1, 1, {}, 8, 2, src.data(), 6, 8, 2, nullptr, 6); },
       "MUZ::ERR_WRONG_PARAM"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CodeOf(c.run), c.code) << c.name;
  EXPECT_EQ(DataOf([&] { call(2, 3, 0, 2, 0, 3, 2, 6, src.data(), 5); }, 1), "5");
  // Exactly h strides are enough.
  dst.assign(6, 0);
  DAL::SamplesIntToInt(2, 3, 0, 2, 0, 2, 1, {}, 8, 2, src.data(), 6, 8, 3, dst.data(), 6);
  EXPECT_EQ(dst, (Bytes{1, 2, 0, 3, 4, 0}));
  // A stride of 0 takes every row at the pointer, whatever y is.
  call(2, 5, 0, 2, 2, 3, 0, 2, src.data(), 6);
  EXPECT_EQ(dst, (Bytes{1, 2, 1, 2, 1, 2}));
  // h = 1 at the last row reads only that row.
  dst.assign(6, 0);
  call(2, 3, 0, 2, 2, 1, 2, 6, src.data(), 2);
  EXPECT_EQ(dst, (Bytes{5, 6, 0, 0, 0, 0}));
}

TEST(DalImageSamples, ColourTablesAreBuiltOnce) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  DAL::ProfileHolder gray(DeviceGrayProfile());
  DAL::ProfileHolder srgb(cmsCreate_sRGBProfile());
  DAL::ProfileHolder cmyk(CMYKProfile());
  const ADP::ColorSpacePtr graySpace = Space(ADP::ColorSpace::DeviceGray);
  DAL::ColorTableHolder table;
  const Bytes bits = {0x80};
  Bytes out(6);
  DAL::SamplesIntToIntByTable1(2, 1, 0, 2, 0, 1, graySpace, {}, {}, 1, 1, bits.data(), 1, DAL::sRGB, 8, 6, out.data(),
                               table, gray, srgb, {});
  ASSERT_TRUE(table);
  EXPECT_EQ(out, (Bytes{255, 255, 255, 0, 0, 0}));
  // The table is used as it is: a second call does not look at the profiles.
  const unsigned char* built = table.get();
  DAL::ProfileHolder none;
  DAL::SamplesIntToIntByTable1(2, 1, 0, 2, 0, 1, graySpace, {}, {}, 1, 1, bits.data(), 1, DAL::sRGB, 8, 6, out.data(),
                               table, none, none, {});
  EXPECT_EQ(table.get(), built);
  EXPECT_EQ(out, (Bytes{255, 255, 255, 0, 0, 0}));
  // An output decode of the wrong size fails the build and leaves the holder empty.
  DAL::ColorTableHolder failed;
  EXPECT_EQ(CodeOf([&] {
              DAL::SamplesIntToIntByTable1(2, 1, 0, 2, 0, 1, graySpace, {}, {}, 1, 1, bits.data(), 1, DAL::sRGB, 8, 6,
                                           out.data(), failed, gray, srgb, {0, 1});
            }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_FALSE(failed);
  // Four 1-bit components: pixel (1, 0, 1, 1) is entry 11 of 16.
  const ADP::ColorSpacePtr cmykSpace = Space(ADP::ColorSpace::DeviceCMYK);
  DAL::ColorTableHolder cmykTable;
  const Bytes pixel = {0xB0};
  Bytes rgb(3);
  DAL::SamplesIntToIntByTable4(1, 1, 0, 1, 0, 1, cmykSpace, {0, 100, 0, 100, 0, 100, 0, 100}, {}, 1, 1, pixel.data(), 1,
                               DAL::sRGB, 8, 3, rgb.data(), cmykTable, cmyk, srgb, {});
  std::vector<double> expected;
  colors.ConvertColor(cmykSpace, {1, 0, 1, 1}, DAL::sRGB, expected, {}, {});
  for (int k = 0; k < 3; ++k)
    EXPECT_NEAR(rgb[k], expected[k] * 255, 0.5001) << k;
  for (int k = 0; k < 3; ++k)
    EXPECT_EQ(cmykTable[11 * 3 + k], rgb[k]);
}

// A region of several rows comes out as one packed band of w pixels per
// row; an output stride of another number of pixels fails in the unpacking
// of the region, and a worker handed a colour space of another component
// count is refused rather than reading past its band.
TEST(DalImageSamples, TableWorkersWriteOnePackedBand) {
  const auto core = NewCore();
  DAL::ProfileHolder gray(DeviceGrayProfile());
  DAL::ProfileHolder srgb(cmsCreate_sRGBProfile());
  const ADP::ColorSpacePtr graySpace = Space(ADP::ColorSpace::DeviceGray);
  // 1-bit rows of 4 pixels, 2 bytes apart: 1010, 0110, 1111; region x 1, w 2.
  const Bytes bits = {0xA0, 0x00, 0x60, 0x00, 0xF0, 0x00};
  DAL::ColorTableHolder table;
  Bytes out(2 * 3 * 3, 0xEE);
  DAL::SamplesIntToIntByTable1(4, 3, 1, 2, 0, 3, graySpace, {}, {}, 1, 2, bits.data(), bits.size(), DAL::sRGB, 8, 6,
                               out.data(), table, gray, srgb, {});
  const Bytes expected = {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  EXPECT_EQ(out, expected);
  struct Case {
    std::string name;
    std::function<void()> run;
    std::string code;
  };
  const std::vector<Case> cases = {
      {"output stride of one pixel fewer",
       [&] {
         DAL::SamplesIntToIntByTable1(4, 3, 1, 2, 0, 3, graySpace, {}, {}, 1, 2, bits.data(), bits.size(), DAL::sRGB,
                                      8, 3, out.data(), table, gray, srgb, {});
       },
       "MUZ::ERR_SMALL_BUFFER"},
      {"output stride of one pixel more",
       [&] {
         DAL::SamplesIntToIntByTable1(4, 3, 1, 2, 0, 3, graySpace, {}, {}, 1, 2, bits.data(), bits.size(), DAL::sRGB,
                                      8, 9, out.data(), table, gray, srgb, {});
       },
       "MUZ::ERR_SMALL_BUFFER"},
      {"three-component worker on a gray space",
       [&] {
         DAL::ColorTableHolder other;
         DAL::SamplesIntToIntByTable3(4, 3, 1, 2, 0, 3, graySpace, {}, {}, 1, 2, bits.data(), bits.size(), DAL::sRGB,
                                      8, 6, out.data(), other, gray, srgb, {});
       },
       "MUZ::ERR_WRONG_PARAM"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CodeOf(c.run), c.code) << c.name;
}

// A worker builds and indexes its table by the component counts, depths
// and profiles it is given; each call below is refused before anything is
// built or written: an output depth below 8 packs the band, so that its
// bytes index past a two-entry table; a 16-bit or an 8-bit four-component
// source asks for a table of 2^48 or 2^32 entries; a profile of more
// channels than its colour space makes the transform read or write past the
// table's buffers.
TEST(DalImageSamples, TableWorkersRefuseDepthsAndProfilesTheirTablesCannotHold) {
  const auto core = NewCore();
  DAL::ProfileHolder gray(DeviceGrayProfile());
  DAL::ProfileHolder srgb(cmsCreate_sRGBProfile());
  DAL::ProfileHolder cmyk(CMYKProfile());
  const ADP::ColorSpacePtr graySpace = Space(ADP::ColorSpace::DeviceGray);
  const ADP::ColorSpacePtr rgbSpace = Space(ADP::ColorSpace::DeviceRGB);
  const ADP::ColorSpacePtr cmykSpace = Space(ADP::ColorSpace::DeviceCMYK);
  const Bytes ones = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  struct Case {
    std::string name;
    std::function<void(DAL::ColorTableHolder&, Bytes&)> run;
  };
  const std::vector<Case> cases = {
      {"output depth 4",
       [&](DAL::ColorTableHolder& table, Bytes& out) {
         DAL::SamplesIntToIntByTable1(8, 1, 0, 8, 0, 1, graySpace, {}, {}, 1, 1, ones.data(), 1, DAL::sRGB, 4, 24,
                                      out.data(), table, gray, srgb, {});
       }},
      {"16-bit three-component source",
       [&](DAL::ColorTableHolder& table, Bytes& out) {
         DAL::SamplesIntToIntByTable3(1, 1, 0, 1, 0, 1, rgbSpace, {}, {}, 16, 6, ones.data(), 6, DAL::sRGB, 8, 3,
                                      out.data(), table, srgb, srgb, {});
       }},
      {"8-bit four-component source",
       [&](DAL::ColorTableHolder& table, Bytes& out) {
         DAL::SamplesIntToIntByTable4(1, 1, 0, 1, 0, 1, cmykSpace, {}, {}, 8, 4, ones.data(), 4, DAL::sRGB, 8, 3,
                                      out.data(), table, cmyk, srgb, {});
       }},
      {"four-channel source profile for a gray source",
       [&](DAL::ColorTableHolder& table, Bytes& out) {
         DAL::SamplesIntToIntByTable1(8, 1, 0, 8, 0, 1, graySpace, {}, {}, 1, 1, ones.data(), 1, DAL::sRGB, 8, 24,
                                      out.data(), table, cmyk, srgb, {});
       }},
      {"four-channel output profile for an RGB output",
       [&](DAL::ColorTableHolder& table, Bytes& out) {
         DAL::SamplesIntToIntByTable1(8, 1, 0, 8, 0, 1, graySpace, {}, {}, 1, 1, ones.data(), 1, DAL::sRGB, 8, 24,
                                      out.data(), table, gray, cmyk, {});
       }},
  };
  for (const Case& c : cases) {
    DAL::ColorTableHolder table;
    Bytes out(24, 0xEE);
    EXPECT_EQ(CodeOf([&] { c.run(table, out); }), "MUZ::ERR_WRONG_PARAM") << c.name;
    EXPECT_FALSE(table) << c.name;
    EXPECT_EQ(out, Bytes(24, 0xEE)) << c.name;
  }
}

TEST(DalImageSamples, IndicesThroughPalettes) {
  const Bytes palette = {10, 11, 20, 21, 30, 31, 40, 41};
  const Bytes src = {0x1B}; // 2-bit indices 0, 1, 2, 3
  Bytes out(8);
  DAL::SamplesIndexToInt(4, 1, 0, 4, 0, 1, 2, 1, src.data(), 1, palette.data(), 4, 2, 8, 8, out.data(), 8);
  EXPECT_EQ(out, palette);
  // Indices beyond the palette take its last entry.
  DAL::SamplesIndexToInt(4, 1, 0, 4, 0, 1, 2, 1, src.data(), 1, palette.data(), 2, 2, 8, 8, out.data(), 8);
  EXPECT_EQ(out, (Bytes{10, 11, 20, 21, 20, 21, 20, 21}));
  // 16-bit entries keep both bytes in order.
  Bytes wide(4);
  DAL::SamplesIndexToInt(1, 1, 0, 1, 0, 1, 8, 1, Bytes{1}.data(), 1, palette.data(), 2, 1, 16, 2, wide.data(), 4);
  EXPECT_EQ(wide[0], 20);
  EXPECT_EQ(wide[1], 21);
  EXPECT_EQ(CodeOf([&] {
              DAL::SamplesIndexToInt(1, 1, 0, 1, 0, 1, 16, 2, src.data(), 2, palette.data(), 4, 2, 8, 2, out.data(), 8);
            }),
            "MUZ::ERR_SMALL_BUFFER");
  EXPECT_EQ(DataOf(
                [&] {
                  DAL::SamplesIndexToInt(1, 1, 0, 1, 0, 1, 16, 2, src.data(), 2, palette.data(), 4, 2, 8, 2, out.data(),
                                         8);
                },
                1),
            "16");
}

// The index copy's checks in their order, each naming what failed; an
// output stride whose rows do not all fit is refused though the last row
// alone would.
TEST(DalImageSamples, IndexChecksInTheirOrder) {
  const Bytes palette = {10, 11, 20, 21};
  const Bytes src(8, 0);
  Bytes out(16, 0xEE);
  const struct {
    const char* what;
    uint8_t bpc;
    int32_t srcStride;
    const uint8_t* palette;
    uint8_t outComps, outBpc;
    int32_t outStride;
    size_t outSize;
    const char* data;
  } cases[] = {
      {"depth 3", 3, 4, palette.data(), 2, 8, 4, 8, "3"},
      {"source stride under the row", 8, 3, palette.data(), 2, 8, 4, 8, "3"},
      {"no palette", 8, 4, nullptr, 2, 8, 4, 8, ""},
      {"output depth 4", 8, 4, palette.data(), 2, 4, 4, 8, "4"},
      {"no output components", 8, 4, palette.data(), 0, 8, 4, 8, ""},
      {"output stride under the row", 8, 4, palette.data(), 2, 8, -3, 8, "-3"},
      {"rows beyond the output", 8, 4, palette.data(), 2, 8, 6, 10, "10"},
  };
  for (const auto& c : cases) {
    const auto run = [&] {
      DAL::SamplesIndexToInt(4, 2, 0, 2, 0, 2, c.bpc, c.srcStride, src.data(), src.size(), c.palette, 2, c.outComps,
                             c.outBpc, c.outStride, out.data(), c.outSize);
    };
    EXPECT_EQ(CodeOf(run), "MUZ::ERR_SMALL_BUFFER") << c.what;
    EXPECT_EQ(DataOf(run, 1), c.data) << c.what;
    EXPECT_EQ(out, Bytes(16, 0xEE)) << c.what;
  }
  // Every row fitting whole is enough; a zero stride writes one place.
  DAL::SamplesIndexToInt(4, 2, 0, 2, 0, 2, 8, 4, src.data(), src.size(), palette.data(), 2, 2, 8, 6, out.data(), 12);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 10), (Bytes{10, 11, 10, 11, 0xEE, 0xEE, 10, 11, 10, 11}));
  Bytes once(4, 0xEE);
  DAL::SamplesIndexToInt(4, 2, 0, 2, 0, 2, 8, 0, src.data(), src.size(), palette.data(), 2, 2, 8, 0, once.data(), 4);
  EXPECT_EQ(once, (Bytes{10, 11, 10, 11}));
}

// Rows of every depth up to 8 bits widened to bytes, from an offset within
// the row and over several rows: each byte is its sample (exactly) or the
// sample rescaled to 0..255; through a colour table, each pixel its entry.
TEST(DalImageSamples, WideningRowsAndTableLookupsMatchSampleBySample) {
  const auto core = NewCore();
  DAL::ProfileHolder gray(DeviceGrayProfile());
  DAL::ProfileHolder srgb(cmsCreate_sRGBProfile());
  const ADP::ColorSpacePtr graySpace = Space(ADP::ColorSpace::DeviceGray);
  const uint32_t width = 29, height = 3, x = 5, w = 21;
  for (uint8_t bpc : {1, 2, 4, 8})
    for (uint8_t comps : {1, 3}) {
      SCOPED_TRACE(std::to_string(bpc) + " bits, " + std::to_string(comps) + " components");
      const uint32_t stride = static_cast<uint32_t>(DAL::GetRowBytes(width, comps, bpc)) + 2;
      Bytes src(size_t(stride) * height);
      for (size_t i = 0; i < src.size(); ++i)
        src[i] = static_cast<uint8_t>(i * 37 + 11);
      const uint32_t max = (1u << bpc) - 1;
      auto sample = [&](uint32_t row, uint32_t index) {
        const uint64_t bit = uint64_t(index) * bpc;
        return (src[row * stride + bit / 8] >> (8 - bpc - bit % 8)) & max;
      };
      Bytes exact(size_t(w) * comps * height), rescaled(exact.size());
      DAL::SamplesIntExactlyToInt8(width, height, x, w, 0, height, comps, {}, bpc, stride, src.data(), src.size(), 8,
                                   w * comps, exact.data(), exact.size());
      DAL::SamplesIntToInt(width, height, x, w, 0, height, comps, {}, bpc, stride, src.data(), src.size(), 8, w * comps,
                           rescaled.data(), rescaled.size());
      int wrong = 0;
      for (uint32_t r = 0; r < height; ++r)
        for (uint32_t i = 0; i < w * comps; ++i) {
          const uint32_t s = sample(r, x * comps + i);
          wrong += exact[r * w * comps + i] != s;
          wrong += rescaled[r * w * comps + i] != s * 255 / max;
        }
      EXPECT_EQ(wrong, 0);
      if (comps != 1)
        continue;
      for (DAL::ColorSpace out : {DAL::sRGB, DAL::gsGamma_2_2}) {
        const uint32_t outComps = out == DAL::sRGB ? 3 : 1;
        DAL::ColorTableHolder table;
        Bytes looked(size_t(w) * outComps * height);
        DAL::SamplesIntToIntByTable1(width, height, x, w, 0, height, graySpace, {}, {}, bpc, stride, src.data(),
                                     src.size(), out, 8, w * outComps, looked.data(), table, gray,
                                     out == DAL::sRGB ? srgb : gray, {});
        ASSERT_TRUE(table);
        int off = 0;
        for (uint32_t r = 0; r < height; ++r)
          for (uint32_t p = 0; p < w; ++p)
            for (uint32_t k = 0; k < outComps; ++k)
              off += looked[(r * w + p) * outComps + k] != table[sample(r, x + p) * outComps + k];
        EXPECT_EQ(off, 0) << outComps;
      }
    }
}

// Every 16-bit code, converted many at a time from any start and for any
// count (the ones left over after the vector steps too), is its nearest
// byte, halves up; nothing past the count is written.
TEST(DalImageSamples, SixteenBitCodesToBytesAreTheNearestByte) {
  std::vector<uint16_t> codes(65536 + 16);
  for (size_t i = 0; i < codes.size(); ++i)
    codes[i] = static_cast<uint16_t>(i * 40503u);
  for (size_t start : {size_t(0), size_t(1), size_t(7)})
    for (size_t count : {size_t(65536), size_t(9), size_t(8), size_t(7), size_t(1), size_t(0)}) {
      SCOPED_TRACE(testing::Message() << "from " << start << ", " << count);
      Bytes bytes(count + 4, 0xEE);
      DAL::SixteenBitToBytes(codes.data() + start, count, bytes.data());
      size_t wrong = 0;
      for (size_t i = 0; i < count; ++i) {
        const uint32_t code = codes[start + i];
        const uint32_t nearest = static_cast<uint32_t>(std::floor(code * 255.0 / 65535.0 + 0.5));
        if (bytes[i] != nearest && ++wrong <= 5)
          ADD_FAILURE() << "code " << code << ": " << int(bytes[i]) << " not " << nearest;
      }
      EXPECT_EQ(wrong, 0u);
      for (size_t i = count; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], 0xEE) << i;
    }
}
