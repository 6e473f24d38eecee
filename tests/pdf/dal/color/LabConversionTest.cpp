// Lab into RGB by formula against Little CMS's own transform on the same
// profiles: colours across the whole space, the far side of the output's
// gamut included, within a rounding; and the outputs and intents the formula
// leaves to Little CMS.
#include "tests/pdf/dal/color/ColorTestSupport.h"

#include "pdf/dal/color/LabConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

namespace {

// Checks a direct Lab to RGB formula against Little CMS and against itself. Into yields the
// formula for an output profile, or nothing where Little CMS has to do the work. The formula then
// converts doubles with ToRGB, floats with ToBytes, and 8-bit image codes with CodesToBytes, which
// first needs TermsOf to turn a table of decoded values into terms. Conversions of whole runs must
// equal those of single colours exactly, while agreement with Little CMS is held to small
// tolerances. Each output profile is passed to Forget before it is closed.
struct Output {
  const char* name;
  cmsHPROFILE profile;
};

TEST(DalLabConversion, AgreesWithLittleCMSAcrossTheSpace) {
  cmsCIExyY white;
  const cmsCIEXYZ d65 = {0.9505, 1, 1.089};
  cmsXYZ2xyY(&white, &d65);
  cmsHPROFILE lab = cmsCreateLab4Profile(&white);
  cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  // All three channels share one curve, so it is freed once, after the profile has been built from
  // it.
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsCIExyY d65xyY;
  cmsWhitePointFromTemp(&d65xyY, 6504);
  const Output outputs[] = {{"sRGB", cmsCreate_sRGBProfile()},
                            {"a gamma 2.2 wide gamut", cmsCreateRGBProfile(&d65xyY, &primaries, curves)}};
  cmsFreeToneCurve(gamma);
  for (const Output& output : outputs) {
    SCOPED_TRACE(output.name);
    const auto formula = DAL::LabConversion::Into(output.profile);
    ASSERT_TRUE(formula);
    cmsHTRANSFORM reference =
        cmsCreateTransform(lab, TYPE_Lab_DBL, output.profile, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_TRUE(reference);
    // count goes up per channel, not per colour: 41 x 33 x 33 colours give 133947 values, so at
    // most 133 of them may be off by one.
    int worst = 0, offByOne = 0, count = 0;
    double worstValue = 0;
    // Steps of 2.5 and 8 are exact in binary. The loops therefore reach 100 and 128 exactly, and
    // the floats given to ToBytes equal the doubles given to ToRGB.
    for (double l = 0; l <= 100; l += 2.5)
      for (double a = -128; a <= 128; a += 8)
        for (double b = -128; b <= 128; b += 8) {
          const double in[3] = {l, a, b};
          double expected[3], values[3];
          cmsDoTransform(reference, in, expected, 1);
          formula->ToRGB(in, 1, values);
          const float inFloat[3] = {float(l), float(a), float(b)};
          uint8_t bytes[3];
          formula->ToBytes(inFloat, 1, bytes);
          for (int k = 0; k < 3; ++k) {
            // In doubles Little CMS can return values outside 0 to 1 for colours beyond the gamut,
            // while the formula's results are limited. The reference is limited too before the two
            // are compared.
            const double limited = std::min(1.0, std::max(0.0, expected[k]));
            worstValue = std::max(worstValue, std::fabs(values[k] - limited));
            // Rounds to the nearest byte, halves upward: 0.5 x 255 + 0.5 = 128, which gives 128.
            const int difference = std::abs(int(bytes[k]) - int(std::floor(limited * 255 + 0.5)));
            worst = std::max(worst, difference);
            offByOne += difference == 1;
            ++count;
          }
        }
    cmsDeleteTransform(reference);
    EXPECT_LE(worstValue, 2e-4);
    EXPECT_LE(worst, 1);
    // Off by one only where the exact value lies on a rounding's edge.
    EXPECT_LE(offByOne, count / 1000);
    DAL::LabConversion::Forget(output.profile);
    cmsCloseProfile(output.profile);
  }
  cmsCloseProfile(lab);
}

TEST(DalLabConversion, NaNBecomesBlackAndRunsConvertColourByColour) {
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  const auto formula = DAL::LabConversion::Into(srgb);
  ASSERT_TRUE(formula);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // White, black, a colour past every gamut, NaN.
  const double in[12] = {100, 0, 0, 0, 0, 0, 50, 127, -127, nan, nan, nan};
  double out[12];
  // One run of four colours, so colour n lies at out[3 * n]: white at 0, black at 3, the colour
  // past the gamut at 6, NaN at 9.
  formula->ToRGB(in, 4, out);
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(out[k], 1.0, 1e-3) << k;
    EXPECT_NEAR(out[3 + k], 0.0, 1e-6) << k;
    // For the colour past the gamut only the limits are checked, not a particular result.
    EXPECT_GE(out[6 + k], 0.0) << k;
    EXPECT_LE(out[6 + k], 1.0) << k;
    // An exact comparison, which a NaN passed through would fail because NaN equals nothing.
    EXPECT_EQ(out[9 + k], 0.0) << k;
  }
  DAL::LabConversion::Forget(srgb);
  cmsCloseProfile(srgb);
}

TEST(DalLabConversion, CodesGiveTheBytesOfTheirDecodedValues) {
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  const auto formula = DAL::LabConversion::Into(srgb);
  ASSERT_TRUE(formula);
  // from and to are the values that codes 0 and 255 decode to, per channel. In the inverted case L
  // runs from 90 down to 10, so code 51 decodes to 90 - 51 x 80 / 255 = 74.
  struct Decoding {
    const char* name;
    float from[3], to[3];
  };
  // The usual ranges, an inverted one and values past the output's gamut.
  const Decoding decodings[] = {{"usual", {0, -100, -100}, {100, 100, 100}},
                                {"inverted, narrow", {90, 40, 20}, {10, -60, -30}},
                                {"past the gamut", {-20, -400, 300}, {140, 400, -300}}};
  for (const Decoding& d : decodings) {
    SCOPED_TRACE(d.name);
    // One table for all channels: the value of code v in channel k is at k * 256 + v, the layout
    // that TermsOf is given.
    std::vector<float> decoded(3 * 256);
    for (int k = 0; k < 3; ++k)
      for (int v = 0; v < 256; ++v)
        decoded[k * 256 + v] = d.from[k] + v * (d.to[k] - d.from[k]) / 255.0f;
    DAL::LabConversion::CodeTerms terms;
    DAL::LabConversion::TermsOf(decoded.data(), terms);
    std::vector<uint8_t> codes;
    std::vector<float> values;
    // L takes all 256 codes, while a and b are thinned to 52 and 37, which still makes 492544
    // colours per decoding.
    for (int l = 0; l < 256; ++l)
      for (int a = 0; a < 256; a += 5)
        for (int b = 0; b < 256; b += 7) {
          const int code[3] = {l, a, b};
          for (int k = 0; k < 3; ++k) {
            codes.push_back(static_cast<uint8_t>(code[k]));
            // The floats come from the same table as the terms, so both paths start from identical
            // values and their bytes can be required to match exactly.
            values.push_back(decoded[k * 256 + code[k]]);
          }
        }
    const size_t count = codes.size() / 3;
    std::vector<uint8_t> fromCodes(codes.size()), fromValues(codes.size());
    formula->CodesToBytes(codes.data(), count, terms, fromCodes.data());
    formula->ToBytes(values.data(), count, fromValues.data());
    size_t differing = 0;
    // The counter rises only on a difference. The first five are printed and the rest just
    // counted. Dividing by 3 and multiplying back finds the colour's first code: byte 7 belongs to
    // the colour at 6, channel 1.
    for (size_t i = 0; i < fromCodes.size(); ++i)
      if (fromCodes[i] != fromValues[i] && differing++ < 5)
        ADD_FAILURE() << "codes " << int(codes[i / 3 * 3]) << " " << int(codes[i / 3 * 3 + 1]) << " "
                      << int(codes[i / 3 * 3 + 2]) << " channel " << i % 3 << ": " << int(fromCodes[i]) << ", "
                      << int(fromValues[i]);
    EXPECT_EQ(differing, 0u);
  }
  DAL::LabConversion::Forget(srgb);
  cmsCloseProfile(srgb);
}

TEST(DalLabConversion, OtherOutputsAndIntentsStayWithLittleCMS) {
  cmsHPROFILE cmyk = CMYKProfile();
  cmsHPROFILE gray = Gray(2.2);
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  ASSERT_TRUE(cmyk);
  EXPECT_FALSE(DAL::LabConversion::Into(cmyk));
  EXPECT_FALSE(DAL::LabConversion::Into(gray));
  EXPECT_FALSE(DAL::LabConversion::Into(nullptr));
  {
    // Absolute colorimetric adapts the Lab space's white: not the formula's.
    DAL::Colors::IntentScope absolute(0);
    EXPECT_FALSE(DAL::LabConversion::Into(srgb));
  }
  // The scope above has ended, so the same profile gets its formula again: the refusal depended on
  // the intent and did not stick to the profile.
  EXPECT_TRUE(DAL::LabConversion::Into(srgb));
  for (cmsHPROFILE p : {cmyk, gray, srgb}) {
    DAL::LabConversion::Forget(p);
    cmsCloseProfile(p);
  }
}

// Runs are converted several colours at a time: every colour of a run must
// come out as it does alone, bit for bit, across the space, at the edges of
// the output's gamut and of the tone tables (0, 1, just below 1), for NaN and
// infinities, and for runs whose length leaves a remainder.
TEST(DalLabConversion, RunsGiveWhatEachColourGivesAlone) {
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  const auto formula = DAL::LabConversion::Into(srgb);
  ASSERT_TRUE(formula);
  const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
  // Twelve special colours lead the list, so even the run of five below contains a NaN.
  std::vector<double> lab = {100, 0, 0, 0, 0, 0, 99.9999, 0, 0, 0.0001, 0, 0, nan, 0, 0, 50, nan, 0, inf, 0, 0,
                             -inf, 0, 0, 50, inf, -inf, 50, 127, -127, -20, -400, 300, 140, 400, -300};
  for (double l = -5; l <= 105; l += 3.7)
    for (double a = -130; a <= 130; a += 11.3)
      for (double b = -130; b <= 130; b += 13.1) {
        lab.push_back(l);
        lab.push_back(a);
        lab.push_back(b);
      }
  const size_t count = lab.size() / 3;
  // Four consecutive lengths leave every remainder of a division by 4, and the run of five is a
  // short one with a remainder.
  for (size_t length : {count, count - 1, count - 2, count - 3, size_t(5)}) {
    SCOPED_TRACE(length);
    std::vector<double> run(3 * length);
    formula->ToRGB(lab.data(), length, run.data());
    for (size_t p = 0; p < length; ++p) {
      double alone[3];
      formula->ToRGB(lab.data() + 3 * p, 1, alone);
      // Compares the bits, since == would fail for two equal NaNs and would let 0 and -0 pass as
      // the same.
      for (int c = 0; c < 3; ++c)
        ASSERT_EQ(std::memcmp(&run[3 * p + c], &alone[c], sizeof(double)), 0)
            << "colour " << p << " channel " << c << ": " << run[3 * p + c] << ", " << alone[c];
    }
  }
  // Image codes through every decoding's terms, against codes one by one.
  std::vector<float> decoded(3 * 256);
  // L decodes to -20 through 120, a and b to -400 through 400, so many codes lie far outside the
  // output's gamut.
  for (int k = 0; k < 3; ++k)
    for (int v = 0; v < 256; ++v)
      decoded[k * 256 + v] = k == 0 ? -20 + v * 140 / 255.0f : -400 + v * 800 / 255.0f;
  DAL::LabConversion::CodeTerms terms;
  DAL::LabConversion::TermsOf(decoded.data(), terms);
  std::vector<uint8_t> codes;
  for (int l = 0; l < 256; l += 3)
    for (int a = 0; a < 256; a += 7)
      for (int b = 0; b < 256; b += 5) {
        codes.push_back(static_cast<uint8_t>(l));
        codes.push_back(static_cast<uint8_t>(a));
        codes.push_back(static_cast<uint8_t>(b));
      }
  const size_t pixels = codes.size() / 3;
  // There are 86 x 37 x 52 = 165464 colours, a multiple of 4, so these lengths leave the
  // remainders 0, 3, 1 and 2.
  for (size_t length : {pixels, pixels - 1, pixels - 3, size_t(2)}) {
    SCOPED_TRACE(length);
    std::vector<uint8_t> run(3 * length);
    formula->CodesToBytes(codes.data(), length, terms, run.data());
    size_t differing = 0;
    for (size_t p = 0; p < length; ++p) {
      uint8_t alone[3];
      // The same terms serve the run and the single colours, so a difference can only come from
      // how the run is split up.
      formula->CodesToBytes(codes.data() + 3 * p, 1, terms, alone);
      for (int c = 0; c < 3; ++c)
        if (run[3 * p + c] != alone[c] && differing++ < 5)
          ADD_FAILURE() << "codes " << int(codes[3 * p]) << " " << int(codes[3 * p + 1]) << " "
                        << int(codes[3 * p + 2]) << " channel " << c << ": " << int(run[3 * p + c]) << ", "
                        << int(alone[c]);
    }
    EXPECT_EQ(differing, 0u);
  }
  DAL::LabConversion::Forget(srgb);
  cmsCloseProfile(srgb);
}

} // namespace
