// Image conversion: the same-space copy, the colour-table and transform
// paths, Indexed, Separation and DeviceN images, short sources and the
// errors of each, against the colour conversion of single colours.
#include "tests/pdf/dal/color/ColorTestSupport.h"

#include "pdf/dal/color/ImageSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

namespace {

typedef std::vector<uint8_t> Bytes;

// A whole image of width x height converted to out at 8 (or 16) bits.
Bytes Convert(DAL::Colors& colors, const ADP::ColorSpacePtr& cs, uint32_t width, uint32_t height, uint8_t bpc,
              const Bytes& src, DAL::ColorSpace out, std::vector<double> decode = {},
              DAL::BitsPerComponent outBpc = DAL::BPC_8, DAL::ColorTableHolder* table = nullptr) {
  const uint32_t n = DAL::Colors::GetCompNum(cs);
  const uint64_t srcStride = DAL::GetRowBytes(width, n, bpc);
  const uint64_t outStride = DAL::GetRowBytes(width, DAL::Colors::GetCompNum(out), outBpc);
  Bytes result(outStride * height, 0xEE);
  DAL::ColorTableHolder local;
  colors.ConvertWholeImage(width, height, cs, false, decode, bpc, static_cast<int32_t>(srcStride), src.data(),
                           src.size(), out, false, outBpc, static_cast<int32_t>(outStride), result.data(),
                           result.size(), {}, {}, table ? *table : local);
  return result;
}

// The 8-bit samples ConvertColor gives for one colour.
Bytes Expected(DAL::Colors& colors, const ADP::ColorSpacePtr& cs, const std::vector<double>& in, DAL::ColorSpace out) {
  std::vector<double> values;
  colors.ConvertColor(cs, in, out, values, {}, {});
  Bytes bytes;
  for (double v : values)
    bytes.push_back(static_cast<uint8_t>(std::floor(std::min(1.0, std::max(0.0, v)) * 255 + 0.5)));
  return bytes;
}

void ExpectWithin(const Bytes& actual, const Bytes& expected, int tolerance, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i)
    ASSERT_LE(std::abs(int(actual[i]) - int(expected[i])), tolerance) << what << " byte " << i;
}

} // namespace

TEST(DalConvertImage, DevicePathsAgreeWithColourConversion) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  const ADP::ColorSpacePtr gray = Space(ADP::ColorSpace::DeviceGray);
  const ADP::ColorSpacePtr rgb = Space(ADP::ColorSpace::DeviceRGB);
  const ADP::ColorSpacePtr cmyk = Space(ADP::ColorSpace::DeviceCMYK);
  const DAL::ColorSpace deviceGray = DAL::GetDeviceGrayCS();

  // Same-space copy of a 1-bit gray image, with and without an inverting Decode.
  const Bytes bits = {0x80};
  EXPECT_EQ(Convert(colors, gray, 2, 1, 1, bits, deviceGray), (Bytes{255, 0}));
  EXPECT_EQ(Convert(colors, gray, 2, 1, 1, bits, deviceGray, {1, 0}), (Bytes{0, 255}));
  EXPECT_EQ(Convert(colors, gray, 2, 1, 1, bits, deviceGray, {0, 1}), (Bytes{255, 0}));
  EXPECT_EQ(Convert(colors, gray, 1, 1, 8, {128}, deviceGray, {}, DAL::BPC_16), (Bytes{0x80, 0x80}));

  // Table path: 8-bit gray to sRGB, built once in the holder.
  Bytes ramp(256);
  for (int i = 0; i < 256; ++i)
    ramp[i] = static_cast<uint8_t>(i);
  DAL::ColorTableHolder table;
  const Bytes viaTable = Convert(colors, gray, 256, 1, 8, ramp, DAL::sRGB, {}, DAL::BPC_8, &table);
  ASSERT_TRUE(table);
  const unsigned char* built = table.get();
  EXPECT_EQ(Convert(colors, gray, 256, 1, 8, ramp, DAL::sRGB, {}, DAL::BPC_8, &table), viaTable);
  EXPECT_EQ(table.get(), built);
  // ... and the transform path at 16 bits gives the same colours.
  const Bytes wide = Convert(colors, gray, 256, 1, 8, ramp, DAL::sRGB, {}, DAL::BPC_16);
  for (int i = 0; i < 256; ++i) {
    const Bytes expected = Expected(colors, gray, {i / 255.0}, DAL::sRGB);
    ExpectWithin(Bytes(viaTable.begin() + 3 * i, viaTable.begin() + 3 * i + 3), expected, 0, "gray table");
    for (int k = 0; k < 3; ++k)
      EXPECT_LE(std::abs(wide[6 * i + 2 * k] - expected[k]), 1) << i;
  }

  // Transform path: 8-bit RGB to CMYK and to gray.
  Bytes pixels;
  std::vector<std::vector<double>> colours;
  for (int r = 0; r < 256; r += 51)
    for (int g = 0; g < 256; g += 85)
      for (int b = 0; b < 256; b += 127) {
        pixels.insert(pixels.end(), {uint8_t(r), uint8_t(g), uint8_t(b)});
        colours.push_back({r / 255.0, g / 255.0, b / 255.0});
      }
  const uint32_t count = static_cast<uint32_t>(colours.size());
  for (DAL::ColorSpace out : {DAL::CMYK, DAL::gsGamma_2_2, DAL::adobeRGB}) {
    const Bytes converted = Convert(colors, rgb, count, 1, 8, pixels, out);
    const size_t m = DAL::Colors::GetCompNum(out);
    for (uint32_t i = 0; i < count; ++i)
      ExpectWithin(Bytes(converted.begin() + m * i, converted.begin() + m * (i + 1)),
                   Expected(colors, rgb, colours[i], out), 1, "RGB pixel " + std::to_string(i));
  }

  // CMYK: 2 bits is 256 codes (table path), 4 bits the transform path; both agree.
  const Bytes cmyk2 = {0x1B, 0xE4}; // pixel (0,1,2,3), pixel (3,2,1,0)
  const Bytes out2 = Convert(colors, cmyk, 2, 1, 2, cmyk2, DAL::sRGB);
  ExpectWithin(Bytes(out2.begin(), out2.begin() + 3), Expected(colors, cmyk, {0, 1 / 3.0, 2 / 3.0, 1}, DAL::sRGB), 1,
               "2-bit CMYK");
  const Bytes cmyk4 = {0x05, 0xAF}; // pixel (0, 5, 10, 15)
  ExpectWithin(Convert(colors, cmyk, 1, 1, 4, cmyk4, DAL::sRGB),
               Expected(colors, cmyk, {0, 5 / 15.0, 10 / 15.0, 1}, DAL::sRGB), 1, "4-bit CMYK");
  // An inverting Decode on CMYK maps through (100, 0).
  ExpectWithin(Convert(colors, cmyk, 1, 1, 4, cmyk4, DAL::sRGB, {1, 0, 1, 0, 1, 0, 1, 0}),
               Expected(colors, cmyk, {1, 10 / 15.0, 5 / 15.0, 0}, DAL::sRGB), 1, "inverted CMYK");
}

TEST(DalConvertImage, AlphaAndSixteenBitSamples) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  const ADP::ColorSpacePtr rgb = Space(ADP::ColorSpace::DeviceRGB);
  const ADP::ColorSpacePtr cmyk = Space(ADP::ColorSpace::DeviceCMYK);
  DAL::ColorTableHolder table;
  // Alpha travels beside the colour through the transform, unchanged.
  const Bytes rgba = {200, 100, 50, 17, 0, 255, 128, 240};
  Bytes cmyka(10, 0xEE);
  colors.ConvertImage(2, 1, 0, 2, 0, 1, rgb, true, {}, 8, 8, rgba.data(), rgba.size(), DAL::CMYK, true, DAL::BPC_8, 10,
                      cmyka.data(), cmyka.size(), {}, {}, table);
  EXPECT_EQ(cmyka[4], 17);
  EXPECT_EQ(cmyka[9], 240);
  ExpectWithin(Bytes(cmyka.begin(), cmyka.begin() + 4),
               Expected(colors, rgb, {200 / 255.0, 100 / 255.0, 50 / 255.0}, DAL::CMYK), 1, "RGB with alpha");
  const Bytes cmykAlpha = {0, 255, 255, 0, 99};
  Bytes rgbAlpha(4, 0xEE);
  colors.ConvertImage(1, 1, 0, 1, 0, 1, cmyk, true, {}, 8, 5, cmykAlpha.data(), cmykAlpha.size(), DAL::sRGB, true,
                      DAL::BPC_8, 4, rgbAlpha.data(), rgbAlpha.size(), {}, {}, table);
  EXPECT_EQ(rgbAlpha[3], 99);
  ExpectWithin(Bytes(rgbAlpha.begin(), rgbAlpha.begin() + 3), Expected(colors, cmyk, {0, 1, 1, 0}, DAL::sRGB), 1,
               "CMYK with alpha");
  // Same-space copies carry the alpha sample as one more sample.
  Bytes copied(8, 0xEE);
  colors.ConvertImage(2, 1, 0, 2, 0, 1, rgb, true, {}, 8, 8, rgba.data(), rgba.size(), DAL::GetDeviceRGBCS(), true,
                      DAL::BPC_8, 8, copied.data(), copied.size(), {}, {}, table);
  EXPECT_EQ(copied, rgba);

  // 16-bit samples agree with single colours, at 8 and 16 bits out.
  const Bytes deep = {0xC8, 0x00, 0x64, 0x00, 0x32, 0x80};
  const std::vector<double> colour = {0xC800 / 65535.0, 0x6400 / 65535.0, 0x3280 / 65535.0};
  ExpectWithin(Convert(colors, rgb, 1, 1, 16, deep, DAL::adobeRGB), Expected(colors, rgb, colour, DAL::adobeRGB), 1,
               "16-bit RGB");
  const Bytes wide = Convert(colors, rgb, 1, 1, 16, deep, DAL::CMYK, {}, DAL::BPC_16);
  std::vector<double> values;
  colors.ConvertColor(rgb, colour, DAL::CMYK, values, {}, {});
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR((wide[2 * k] << 8 | wide[2 * k + 1]) / 65535.0, values[k], 2.0 / 255) << k;
}

TEST(DalConvertImage, CIEAndICCImages) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  ADP::ColorSpacePtr lab = Space(ADP::ColorSpace::Lab);
  lab->whitePoint = {{0.9642, 1, 0.8249}};
  const Bytes labPixel = {128, 200, 50};
  ExpectWithin(Convert(colors, lab, 1, 1, 8, labPixel, DAL::sRGB),
               Expected(colors, lab, {128 * 100 / 255.0, -100 + 200 * 200 / 255.0, -100 + 50 * 200 / 255.0}, DAL::sRGB),
               1, "Lab");
  // A Lab image whose range is reversed fails every row, each one reported.
  ADP::ColorSpacePtr reversed = Space(ADP::ColorSpace::Lab);
  reversed->range = {{10, -10, -100, 100}};
  try {
    Convert(colors, reversed, 1, 3, 8, Bytes(9, 100), DAL::sRGB);
    ADD_FAILURE() << "no error";
  } catch (const KOB::Errors& errors) {
    ASSERT_EQ(errors.size(), 3u);
    for (const KOB::Error& e : errors)
      EXPECT_EQ(e.GetCode(), "MUZ::ERR_WRONG_PARAM");
  }

  // ICC CMYK images: the same profile as DeviceCMYK, with their Decode applied.
  const ADP::ColorSpacePtr iccCMYK = ICCSpace(CMYKProfileBytes(), 4);
  const ADP::ColorSpacePtr cmyk = Space(ADP::ColorSpace::DeviceCMYK);
  const Bytes pixels = {10, 200, 30, 40, 250, 0, 128, 64};
  EXPECT_EQ(Convert(colors, iccCMYK, 2, 1, 8, pixels, DAL::sRGB), Convert(colors, cmyk, 2, 1, 8, pixels, DAL::sRGB));
  const std::vector<double> invert = {1, 0, 1, 0, 1, 0, 1, 0};
  EXPECT_EQ(Convert(colors, iccCMYK, 2, 1, 8, pixels, DAL::sRGB, invert),
            Convert(colors, cmyk, 2, 1, 8, pixels, DAL::sRGB, invert));
  // Bytes that are no profile: the device space of N, or an error for N 2.
  const ADP::ColorSpacePtr broken = ICCSpace("no profile", 3);
  const Bytes rgb = {1, 2, 3, 200, 100, 50};
  EXPECT_EQ(Convert(colors, broken, 2, 1, 8, rgb, DAL::CMYK),
            Convert(colors, Space(ADP::ColorSpace::DeviceRGB), 2, 1, 8, rgb, DAL::CMYK));
  const ADP::ColorSpacePtr two = ICCSpace("no profile", 2);
  EXPECT_EQ(CodeOf([&] { Convert(colors, two, 1, 1, 8, {1, 2}, DAL::sRGB); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { Convert(colors, two, 1, 1, 8, {1, 2}, DAL::sRGB); }, 1), "2");
}

TEST(DalConvertImage, IndexedSeparationAndDeviceNImages) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  ADP::ColorSpacePtr indexed = Space(ADP::ColorSpace::Indexed);
  indexed->indexedBase = Space(ADP::ColorSpace::DeviceRGB);
  indexed->hiVal = 1;
  indexed->lookupString = std::string("\xff\x00\x00\x00\x00\xff", 6);
  const Bytes red = Expected(colors, indexed, {0}, DAL::sRGB);
  const Bytes blue = Expected(colors, indexed, {1}, DAL::sRGB);
  if (DAL::GetDeviceRGBCS() == DAL::sRGB) {
    EXPECT_EQ(red, (Bytes{255, 0, 0}));
    EXPECT_EQ(blue, (Bytes{0, 0, 255}));
  }
  const Bytes index = {0x40}; // 0, 1, 0, 0
  Bytes expected = red;
  expected.insert(expected.end(), blue.begin(), blue.end());
  expected.insert(expected.end(), red.begin(), red.end());
  expected.insert(expected.end(), red.begin(), red.end());
  EXPECT_EQ(Convert(colors, indexed, 4, 1, 1, index, DAL::sRGB), expected);
  // The Decode array applies to the indices too.
  Bytes inverted = blue;
  inverted.insert(inverted.end(), red.begin(), red.end());
  inverted.insert(inverted.end(), blue.begin(), blue.end());
  inverted.insert(inverted.end(), blue.begin(), blue.end());
  EXPECT_EQ(Convert(colors, indexed, 4, 1, 1, index, DAL::sRGB, {1, 0}), inverted);
  // Indices beyond hival take the last entry; a table shorter than hival
  // asks fails, naming the entries.
  EXPECT_EQ(Convert(colors, indexed, 1, 1, 8, {9}, DAL::sRGB), blue);
  indexed->lookupString = std::string("\xff\x00\x00\x00\x00", 5);
  EXPECT_EQ(CodeOf([&] { Convert(colors, indexed, 1, 1, 8, {1}, DAL::sRGB); }), "MUZ::ERR_PDF_STRUCTURE");
  EXPECT_EQ(DataOf([&] { Convert(colors, indexed, 1, 1, 8, {1}, DAL::sRGB); }, 1), "2");
  indexed->lookupString = std::string("\xff\x00\x00\x00\x00\xff", 6);
  // Palettes at 16 bits; 16-bit indices are refused.
  EXPECT_EQ(Convert(colors, indexed, 1, 1, 8, {0}, DAL::sRGB, {}, DAL::BPC_16).size(), 6u);
  EXPECT_EQ(CodeOf([&] { Convert(colors, indexed, 1, 1, 16, {0, 0}, DAL::sRGB); }), "MUZ::ERR_SMALL_BUFFER");
  EXPECT_EQ(DataOf([&] { Convert(colors, indexed, 1, 1, 16, {0, 0}, DAL::sRGB); }, 1), "16");

  ADP::ColorSpacePtr all = Space(ADP::ColorSpace::Separation);
  all->colorant = "All";
  EXPECT_EQ(Convert(colors, all, 2, 1, 8, {255, 0}, DAL::gsGamma_1_8), (Bytes{0, 255}));
  EXPECT_EQ(Convert(colors, all, 1, 1, 8, {255}, DAL::CMYK), (Bytes{255, 255, 255, 255}));
  ADP::ColorSpacePtr none = Space(ADP::ColorSpace::Separation);
  none->colorant = "None";
  EXPECT_EQ(Convert(colors, none, 2, 1, 8, {255, 7}, DAL::sRGB), Bytes(6, 255));
  EXPECT_EQ(Convert(colors, none, 2, 1, 8, {255, 7}, DAL::CMYK), Bytes(8, 0));

  // A spot colour through its tint transform, in full precision: a 1-bit
  // tint of 1 gives exactly the alternate colour of tint 1.
  ADP::ColorSpacePtr spot = Space(ADP::ColorSpace::Separation);
  spot->colorant = "Orange";
  spot->separationAlternate = Space(ADP::ColorSpace::DeviceCMYK);
  spot->separationTintTransform = Exponential({0, 0, 0, 0}, {0, 0.53, 0.97, 0}, 1);
  Bytes fullAndNone = Expected(colors, spot, {1}, DAL::sRGB);
  const Bytes noTint = Expected(colors, spot, {0}, DAL::sRGB);
  fullAndNone.insert(fullAndNone.end(), noTint.begin(), noTint.end());
  EXPECT_EQ(Convert(colors, spot, 2, 1, 1, {0x80}, DAL::sRGB), fullAndNone);
  Bytes tints(17);
  for (int i = 0; i < 17; ++i)
    tints[i] = static_cast<uint8_t>(i * 15);
  const Bytes row = Convert(colors, spot, 17, 1, 8, tints, DAL::sRGB);
  for (int i = 0; i < 17; ++i)
    ExpectWithin(Bytes(row.begin() + 3 * i, row.begin() + 3 * i + 3),
                 Expected(colors, spot, {i * 15 / 255.0}, DAL::sRGB), 1, "tint " + std::to_string(i));
  // The Decode array applies to tints.
  ExpectWithin(Convert(colors, spot, 1, 1, 8, {0}, DAL::sRGB, {1, 0}), Expected(colors, spot, {1}, DAL::sRGB), 1,
               "decoded tint");
  // A region from x = 5 equals the same pixels at the start of a row.
  const Bytes shifted = Convert(colors, spot, 17, 1, 8, tints, DAL::sRGB);
  Bytes part(12 * 3);
  DAL::ColorTableHolder table;
  colors.ConvertImage(17, 1, 5, 12, 0, 1, spot, false, {}, 8, 17, tints.data(), tints.size(), DAL::sRGB, false,
                      DAL::BPC_8, 36, part.data(), part.size(), {}, {}, table);
  EXPECT_EQ(part, Bytes(shifted.begin() + 15, shifted.end()));
  // A Lab alternate keeps its a* and b* outside 0..1.
  ADP::ColorSpacePtr labSpot = Space(ADP::ColorSpace::Separation);
  labSpot->colorant = "Teal";
  labSpot->separationAlternate = Space(ADP::ColorSpace::Lab);
  labSpot->separationTintTransform = Exponential({100, 0, 0}, {50, -60, -20}, 1);
  ExpectWithin(Convert(colors, labSpot, 1, 1, 8, {255}, DAL::sRGB),
               Expected(colors, Space(ADP::ColorSpace::Lab), {50, -60, -20}, DAL::sRGB), 1, "Lab alternate");
  // A tint transform of the wrong shape fails before any row.
  ADP::ColorSpacePtr badTint = Space(ADP::ColorSpace::Separation);
  badTint->colorant = "Spot";
  badTint->separationAlternate = Space(ADP::ColorSpace::DeviceCMYK);
  badTint->separationTintTransform = Exponential({0, 0}, {1, 1}, 1);
  try {
    Convert(colors, badTint, 1, 2, 8, {1, 2}, DAL::sRGB);
    ADD_FAILURE() << "a tint transform of two outputs for a CMYK alternate converted";
  } catch (const KOB::Errors& errors) {
    ASSERT_EQ(errors.size(), 1u) << "one error, not one a row";
    EXPECT_EQ(errors.back().GetCode(), "MUZ::ERR_PDF_STRUCTURE");
  }
  // Rows that fail are gathered, every row attempted: a source stride one
  // byte below the packed row fails each of three rows, at 1 bit and at 8.
  const struct {
    uint8_t bpc;
    uint32_t width;
  } narrow[] = {{1, 40}, {8, 4}};
  for (const auto& c : narrow) {
    SCOPED_TRACE(int(c.bpc));
    const Bytes samples(16, 0x80);
    Bytes rows(3 * 4 * 3);
    DAL::ColorTableHolder holder;
    const int32_t stride = static_cast<int32_t>(DAL::GetRowBytes(c.width, 1, c.bpc)) - 1;
    try {
      colors.ConvertImage(c.width, 3, 0, 4, 0, 3, spot, false, {}, c.bpc, stride, samples.data(), samples.size(),
                          DAL::sRGB, false, DAL::BPC_8, 12, rows.data(), rows.size(), {}, {}, holder);
      ADD_FAILURE() << "rows narrower than their pixels converted";
    } catch (const KOB::Errors& errors) {
      ASSERT_EQ(errors.size(), 3u);
      for (const auto& error : errors)
        EXPECT_EQ(error.GetCode(), "MUZ::ERR_SMALL_BUFFER");
    }
  }

  ADP::ColorSpacePtr process = Space(ADP::ColorSpace::DeviceN);
  process->colorants = {"Black", "Cyan"};
  process->deviceNAlternate = Space(ADP::ColorSpace::DeviceCMYK);
  process->deviceNTintTransform = PostScript("{ pop pop 1 1 1 1 }", {0, 1, 0, 1}, {0, 1, 0, 1, 0, 1, 0, 1});
  EXPECT_EQ(Convert(colors, process, 1, 1, 8, {51, 204}, DAL::CMYK), (Bytes{204, 0, 0, 51}));
  ADP::ColorSpacePtr allNone = Space(ADP::ColorSpace::DeviceN);
  allNone->colorants = {"None", "None"};
  allNone->deviceNAlternate = Space(ADP::ColorSpace::DeviceGray);
  EXPECT_EQ(Convert(colors, allNone, 1, 1, 8, {51, 204}, DAL::sRGB), Bytes(3, 255));
  // Names that paint nothing do not read the source: rows narrower than
  // their pixels fill all the same.
  Bytes painted(4 * 2, 0xEE);
  DAL::ColorTableHolder noTable;
  const Bytes one = {51, 204};
  colors.ConvertImage(1, 2, 0, 1, 0, 2, allNone, false, {}, 8, 1, one.data(), one.size(), DAL::CMYK, false,
                      DAL::BPC_8, 4, painted.data(), 8, {}, {}, noTable);
  EXPECT_EQ(painted, Bytes(8, 0));
  Bytes nothing(4 * 2, 0xEE);
  colors.ConvertImage(2, 2, 0, 1, 0, 2, none, false, {}, 8, 1, one.data(), one.size(), DAL::CMYK, false, DAL::BPC_8,
                      4, nothing.data(), 8, {}, {}, noTable);
  EXPECT_EQ(nothing, Bytes(8, 0)) << "Separation None";
}

// Which road a tint image takes is read from its colorant names alone: the
// tint transform's colour shows it was evaluated, and samples of 16 bits
// reach the same colours as those of 8.
TEST(DalConvertImage, TintRoadsByColorantNamesAndDepth) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  const struct {
    std::vector<std::string> names;
    Bytes expected;
  } cases[] = {
      {{"Black", "Cyan"}, {204, 0, 0, 51}},        // process colorants only: no evaluation
      {{"Black", "Orange"}, {51, 102, 153, 204}},  // one spot colour: the transform's colour
      {{"None", "Orange"}, {51, 102, 153, 204}},   // not all None: the transform
      {{"None", "None"}, {0, 0, 0, 0}},            // nothing painted
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.names[0] + "," + c.names[1]);
    ADP::ColorSpacePtr space = Space(ADP::ColorSpace::DeviceN);
    space->colorants = c.names;
    space->deviceNAlternate = Space(ADP::ColorSpace::DeviceCMYK);
    space->deviceNTintTransform =
        PostScript("{ pop pop 0.2 0.4 0.6 0.8 }", {0, 1, 0, 1}, {0, 1, 0, 1, 0, 1, 0, 1});
    EXPECT_EQ(Convert(colors, space, 1, 1, 8, {51, 204}, DAL::CMYK), c.expected);
  }

  ADP::ColorSpacePtr spot = Space(ADP::ColorSpace::Separation);
  spot->colorant = "Orange";
  spot->separationAlternate = Space(ADP::ColorSpace::DeviceCMYK);
  spot->separationTintTransform = Exponential({0, 0, 0, 0}, {0, 0.53, 0.97, 0}, 1);
  const Bytes eight = Convert(colors, spot, 3, 1, 8, {255, 0, 128}, DAL::sRGB);
  const Bytes sixteen = Convert(colors, spot, 3, 1, 16, {0xFF, 0xFF, 0, 0, 0x80, 0x80}, DAL::sRGB);
  ExpectWithin(sixteen, eight, 1, "16-bit tints");
  const Bytes wide = Convert(colors, spot, 3, 1, 16, {0xFF, 0xFF, 0, 0, 0x80, 0x80}, DAL::sRGB, {}, DAL::BPC_16);
  ASSERT_EQ(wide.size(), 18u);
  for (size_t i = 0; i < eight.size(); ++i)
    EXPECT_LE(std::abs(int(wide[2 * i]) - int(eight[i])), 1) << "high byte of sample " << i;
}

// A space missing the member its road needs fails with the accessor's own
// error, and nothing is written.
TEST(DalConvertImage, MissingBaseTintOrAlternateFailsInItsAccessor) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  ADP::ColorSpacePtr indexed = Space(ADP::ColorSpace::Indexed);
  indexed->hiVal = 0;
  indexed->lookupString = std::string("\x10", 1);
  ADP::ColorSpacePtr noTint = Space(ADP::ColorSpace::Separation);
  noTint->colorant = "Spot";
  noTint->separationAlternate = Space(ADP::ColorSpace::DeviceGray);
  ADP::ColorSpacePtr noAlternate = Space(ADP::ColorSpace::Separation);
  noAlternate->colorant = "Spot";
  noAlternate->separationTintTransform = Exponential({0}, {1}, 1);
  ADP::ColorSpacePtr deviceN = Space(ADP::ColorSpace::DeviceN);
  deviceN->colorants = {"None"};
  const struct {
    const char* what;
    ADP::ColorSpacePtr space;
    const char* code;
  } cases[] = {
      {"Indexed without a base", indexed, "MUZ::ERR_MM_GENERAL_FAILURE"},
      {"Separation without a tint transform", noTint, "MUZ::ERR_WRONG_PARAM"},
      {"Separation without an alternate", noAlternate, "MUZ::ERR_MM_GENERAL_FAILURE"},
      {"DeviceN without an alternate", deviceN, "MUZ::ERR_MM_GENERAL_FAILURE"},
  };
  for (const auto& c : cases) {
    Bytes out(3, 0xEE);
    DAL::ColorTableHolder table;
    const Bytes src = {0};
    EXPECT_EQ(CodeOf([&] {
                colors.ConvertImage(1, 1, 0, 1, 0, 1, c.space, false, {}, 8, 1, src.data(), src.size(), DAL::sRGB,
                                    false, DAL::BPC_8, 3, out.data(), out.size(), {}, {}, table);
              }),
              c.code)
        << c.what;
    EXPECT_EQ(out, Bytes(3, 0xEE)) << c.what;
  }
}

TEST(DalConvertImage, ChecksAndShortSources) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  const ADP::ColorSpacePtr gray = Space(ADP::ColorSpace::DeviceGray);
  Bytes src(16, 100), out(64);
  DAL::ColorTableHolder table;
  const auto call = [&](uint32_t width, uint32_t height, uint32_t x, uint32_t w, std::vector<double> decode,
                        const uint8_t* source, DAL::BitsPerComponent outBpc, size_t outSize) {
    colors.ConvertImage(width, height, x, w, 0, height, gray, false, decode, 8, static_cast<int32_t>(width), source,
                        src.size(), DAL::sRGB, false, outBpc, static_cast<int32_t>(w * 3 * (outBpc / 8)), out.data(),
                        outSize, {}, {}, table);
  };
  struct Case {
    std::string name;
    std::function<void()> run;
    std::string code;
    std::string data;
  };
  const std::vector<Case> cases = {
      {"decode of three values",
       [&] {
         call(4, 2, 0, 4, {0, 1, 0}, src.data(), DAL::BPC_8, 64);
       },
       "MUZ::ERR_WRONG_PARAM", "3"},
      {"width 0", [&] { call(0, 2, 0, 0, {}, src.data(), DAL::BPC_8, 64); }, "MUZ::ERR_WRONG_PARAM", ""},
      {"null source", [&] { call(4, 2, 0, 4, {}, nullptr, DAL::BPC_8, 64); }, "MUZ::ERR_WRONG_PARAM", ""},
      {"x + w beyond the width", [&] { call(4, 2, 1, 4, {}, src.data(), DAL::BPC_8, 64); }, "MUZ::ERR_WRONG_PARAM", ""},
      {"output one byte short", [&] { call(4, 2, 0, 4, {}, src.data(), DAL::BPC_8, 23); }, "MUZ::ERR_SMALL_BUFFER",
       "23"},
      {"12-bit output", [&] { call(4, 2, 0, 4, {}, src.data(), static_cast<DAL::BitsPerComponent>(12), 64); },
       "MUZ::ERR_WRONG_PARAM", "12"},
      {"empty space",
       [&] {
         colors.ConvertImage(1, 1, 0, 1, 0, 1, ADP::ColorSpacePtr(), false, {}, 8, 1, src.data(), 1, DAL::sRGB, false,
                             DAL::BPC_8, 3, out.data(), 3, {}, {}, table);
       },
       "MUZ::ERR_WRONG_PARAM", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodeOf(c.run), c.code) << c.name;
    EXPECT_EQ(DataOf(c.run, 1), c.data) << c.name;
  }
  // A source stride below the packed row fails in the sample functions,
  // with their error, at either output depth.
  const auto narrowStride = [&](DAL::BitsPerComponent outBpc) {
    colors.ConvertImage(4, 3, 0, 4, 0, 3, gray, false, {}, 8, 3, src.data(), src.size(), DAL::sRGB, false, outBpc,
                        static_cast<int32_t>(4 * 3 * (outBpc / 8)), out.data(), out.size(), {}, {}, table);
  };
  for (const DAL::BitsPerComponent depth : {DAL::BPC_8, DAL::BPC_16})
    EXPECT_EQ(CodeOf([&] { narrowStride(depth); }), "MUZ::ERR_SMALL_BUFFER") << depth;
  // A source shorter than its rows reads zeros where bytes are missing.
  const ADP::ColorSpacePtr rgb = Space(ADP::ColorSpace::DeviceRGB);
  const Bytes shortRGB = {10, 20, 30, 40};
  Bytes result(2 * 2 * 3, 0xEE);
  colors.ConvertWholeImage(2, 2, rgb, false, {}, 8, 6, shortRGB.data(), shortRGB.size(), DAL::GetDeviceRGBCS(), false,
                           DAL::BPC_8, 6, result.data(), result.size(), {}, {}, table);
  EXPECT_EQ(result, (Bytes{10, 20, 30, 40, 0, 0, 0, 0, 0, 0, 0, 0}));
  // The last row alone reads only that row.
  Bytes last(3);
  const Bytes rows = {1, 2, 3, 4, 5, 6};
  colors.ConvertImage(1, 2, 0, 1, 1, 1, rgb, false, {}, 8, 3, rows.data(), rows.size(), DAL::GetDeviceRGBCS(), false,
                      DAL::BPC_8, 3, last.data(), last.size(), {}, {}, table);
  EXPECT_EQ(last, (Bytes{4, 5, 6}));
}

// Images of more pixels than a palette go through one kept byte-to-byte
// transform per source and target: each pixel, wherever it sits in the row,
// agrees with the conversion of its colour alone within a level, between
// matrix-shaper profiles (byte curves and matrix) and through colour tables.
TEST(DalConvertImage, LargeEightBitICCImagesMatchSingleColours) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  struct Case {
    const char* name;
    ADP::ColorSpacePtr space;
    DAL::ColorSpace out;
  };
  const std::vector<Case> cases = {
      {"sRGB to RGB", ICCSpace(ProfileBytes(cmsCreate_sRGBProfile()), 3), DAL::sRGB},
      {"sRGB to CMYK", ICCSpace(ProfileBytes(cmsCreate_sRGBProfile()), 3), DAL::CMYK},
      {"CMYK to RGB", ICCSpace(CMYKProfileBytes(), 4), DAL::sRGB},
  };
  const uint32_t width = 37, height = 11; // past the palette's size, rows of odd length
  for (const Case& c : cases) {
    const uint32_t n = DAL::Colors::GetCompNum(c.space);
    Bytes src(size_t(width) * height * n);
    for (size_t i = 0; i < src.size(); ++i)
      src[i] = static_cast<uint8_t>((i * 73 + i / 7 * 29) % 256);
    const Bytes image = Convert(colors, c.space, width, height, 8, src, c.out);
    const uint32_t nOut = DAL::Colors::GetCompNum(c.out);
    ASSERT_EQ(image.size(), size_t(width) * height * nOut) << c.name;
    for (const size_t pixel :
         {size_t(0), size_t(width - 1), size_t(width), size_t(5 * width + 17), size_t(width) * height - 1}) {
      std::vector<double> in;
      for (uint32_t k = 0; k < n; ++k)
        in.push_back(src[pixel * n + k] / 255.0);
      Bytes expected;
      std::vector<double> values;
      colors.ConvertColor(c.space, in, c.out, values, {}, {});
      for (double v : values)
        expected.push_back(static_cast<uint8_t>(std::floor(std::min(1.0, std::max(0.0, v)) * 255 + 0.5)));
      const Bytes actual(image.begin() + pixel * nOut, image.begin() + (pixel + 1) * nOut);
      ExpectWithin(actual, expected, 1, std::string(c.name) + " pixel " + std::to_string(pixel));
    }
  }
}

// An image tagged with a profile of the output's own colorants and curves
// (the sRGB profile, or the one ghostscript installs) keeps its bytes on an
// sRGB output; profiles that differ in curves or primaries still convert,
// and their pixels agree with single colours. Every case runs twice, kept
// and converted ones taking turns: an answer remembered for one profile
// must never be given for another.
TEST(DalConvertImage, ImagesInTheOutputsOwnProfileKeepTheirBytes) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  cmsCIExyY white;
  cmsWhitePointFromTemp(&white, 6504);
  const cmsCIExyYTRIPLE srgbPrimaries = {{0.64, 0.33, 1.0}, {0.30, 0.60, 1.0}, {0.15, 0.06, 1.0}};
  const cmsCIExyYTRIPLE widePrimaries = {{0.64, 0.33, 1.0}, {0.21, 0.71, 1.0}, {0.15, 0.06, 1.0}};
  cmsToneCurve* gamma18 = cmsBuildGamma(nullptr, 1.8);
  cmsToneCurve* gamma22 = cmsBuildGamma(nullptr, 2.2);
  cmsToneCurve* flat[3] = {gamma18, gamma18, gamma18};
  cmsToneCurve* wide[3] = {gamma22, gamma22, gamma22};
  const std::string srgbGamma18 = ProfileBytes(cmsCreateRGBProfile(&white, &srgbPrimaries, flat));
  const std::string wideGamut = ProfileBytes(cmsCreateRGBProfile(&white, &widePrimaries, wide));
  cmsFreeToneCurve(gamma18);
  cmsFreeToneCurve(gamma22);
  struct Case {
    const char* name;
    std::string profile;
    bool kept;
  };
  std::vector<Case> cases = {
      {"sRGB", ProfileBytes(cmsCreate_sRGBProfile()), true},
      {"sRGB primaries, gamma 1.8", srgbGamma18, false},
      {"wide gamut", wideGamut, false},
  };
  const std::string ghostscript = ReadFile("/usr/share/color/icc/ghostscript/srgb.icc");
  if (!ghostscript.empty())
    cases.push_back({"ghostscript's sRGB", ghostscript, true});
  const uint32_t width = 41, height = 9;
  Bytes src(size_t(width) * height * 3);
  for (size_t i = 0; i < src.size(); ++i)
    src[i] = static_cast<uint8_t>((i * 53 + i / 5 * 31) % 256);
  const size_t count = cases.size();
  for (size_t i = 0; i < count; ++i)
    cases.push_back(cases[i]);
  for (const Case& c : cases) {
    const ADP::ColorSpacePtr space = ICCSpace(c.profile, 3);
    const Bytes image = Convert(colors, space, width, height, 8, src, DAL::sRGB);
    ASSERT_EQ(image.size(), src.size()) << c.name;
    if (c.kept) {
      EXPECT_EQ(image, src) << c.name;
      continue;
    }
    EXPECT_NE(image, src) << c.name;
    for (const size_t pixel : {size_t(0), size_t(width + 3), size_t(width) * height - 1}) {
      std::vector<double> in;
      for (uint32_t k = 0; k < 3; ++k)
        in.push_back(src[pixel * 3 + k] / 255.0);
      std::vector<double> values;
      colors.ConvertColor(space, in, DAL::sRGB, values, {}, {});
      Bytes expected;
      for (double v : values)
        expected.push_back(static_cast<uint8_t>(std::floor(std::min(1.0, std::max(0.0, v)) * 255 + 0.5)));
      const Bytes actual(image.begin() + pixel * 3, image.begin() + (pixel + 1) * 3);
      ExpectWithin(actual, expected, 1, std::string(c.name) + " pixel " + std::to_string(pixel));
    }
  }
}

// Images past a table's worth of pixels convert through a 16-bit transform
// whatever their Decode: every pixel within two levels of its colour
// converted alone (the table's interpolation), the Decode and the ranges
// applied as they are to single colours. Lab images, which keep the exact
// road, are held to the same.
TEST(DalConvertImage, LargeImagesUnderADecodeMatchSingleColours) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  ADP::ColorSpacePtr lab = Space(ADP::ColorSpace::Lab);
  lab->whitePoint = {{0.9505, 1, 1.089}};
  ADP::ColorSpacePtr narrowLab = Space(ADP::ColorSpace::Lab);
  narrowLab->range = {{-40, 60, -20, 90}};
  ADP::ColorSpacePtr calRGB = Space(ADP::ColorSpace::CalRGB);
  calRGB->whitePoint = {{0.9505, 1, 1.089}};
  calRGB->gamma = {{2.2, 1.8, 2.0}};
  calRGB->matrix = {{0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192, 0.1805, 0.0722, 0.9505}};
  struct Case {
    const char* name;
    ADP::ColorSpacePtr space;
    uint8_t bpc;
    std::vector<double> decode; // empty: the family's own
    DAL::ColorSpace out;
  };
  const std::vector<Case> cases = {
      {"Lab", lab, 8, {}, DAL::sRGB},
      {"Lab, narrow ranges", narrowLab, 8, {}, DAL::sRGB},
      {"Lab, a Decode past the ranges", narrowLab, 8, {0, 100, -100, 100, 100, -100}, DAL::sRGB},
      {"Lab, 16 bits", lab, 16, {}, DAL::sRGB},
      {"Lab to CMYK", lab, 8, {}, DAL::CMYK},
      {"CalRGB, inverted", calRGB, 8, {1, 0, 1, 0, 0.2, 0.8}, DAL::sRGB},
      {"ICC CMYK, inverted", ICCSpace(CMYKProfileBytes(), 4), 8, {1, 0, 1, 0, 1, 0, 1, 0}, DAL::sRGB},
      {"ICC sRGB, half range", ICCSpace(ProfileBytes(cmsCreate_sRGBProfile()), 3), 16, {0, 0.5, 0, 1, 0.5, 1},
       DAL::sRGB},
  };
  const uint32_t width = 301, height = 230; // past the table's count, rows of odd length
  for (const Case& c : cases) {
    const uint32_t n = DAL::Colors::GetCompNum(c.space);
    const uint32_t bytesPerSample = c.bpc / 8;
    Bytes src(size_t(width) * height * n * bytesPerSample);
    for (size_t i = 0; i < src.size(); ++i)
      src[i] = static_cast<uint8_t>((i * 73 + i / 7 * 29) % 256);
    const Bytes image = Convert(colors, c.space, width, height, c.bpc, src, c.out, c.decode);
    const uint32_t nOut = DAL::Colors::GetCompNum(c.out);
    ASSERT_EQ(image.size(), size_t(width) * height * nOut) << c.name;
    const double max = c.bpc == 16 ? 65535.0 : 255.0;
    std::vector<double> decode = c.decode;
    if (decode.empty()) {
      if (c.space->type == ADP::ColorSpace::Lab)
        decode = {0, 100, c.space->range[0], c.space->range[1], c.space->range[2], c.space->range[3]};
      else
        for (uint32_t k = 0; k < n; ++k)
          decode.insert(decode.end(), {0.0, 1.0});
    }
    int worst = 0;
    for (size_t pixel = 0; pixel < size_t(width) * height; pixel += 7) {
      std::vector<double> in;
      for (uint32_t k = 0; k < n; ++k) {
        const size_t at = (pixel * n + k) * bytesPerSample;
        const double sample = c.bpc == 16 ? (src[at] << 8 | src[at + 1]) : src[at];
        in.push_back(decode[2 * k] + sample * (decode[2 * k + 1] - decode[2 * k]) / max);
      }
      const Bytes expected = Expected(colors, c.space, in, c.out);
      for (uint32_t k = 0; k < nOut; ++k)
        worst = std::max(worst, std::abs(int(image[pixel * nOut + k]) - int(expected[k])));
    }
    // Inks past the output's gamut, where the black points are scaled, bend
    // between the table's points more than other colours do.
    const int tolerance = n == 4 ? 5 : 2;
    EXPECT_LE(worst, tolerance) << c.name;
  }
}
