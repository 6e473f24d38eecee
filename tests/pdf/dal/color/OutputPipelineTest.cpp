// RGB output profiles that carry their output direction as a stored table
// convert exactly as the same profiles without it, where Little CMS builds
// that direction from the colorants and tone curves at every transform:
// every source family, intent, format and black point setting, over all
// 8-bit codes or long runs of 16-bit codes and doubles. And the profiles
// the table must not touch are left as they are, the colour service's
// outputs among them: their transforms go through a copy.
#include "tests/pdf/dal/color/ColorTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

namespace {

cmsHPROFILE GammaRGB(double gamma, const cmsCIExyYTRIPLE& primaries) {
  cmsCIExyY white;
  cmsWhitePointFromTemp(&white, 6504);
  cmsToneCurve* curve = cmsBuildGamma(nullptr, gamma);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(curve);
  return profile;
}

// The output profiles of the colour service, made as it makes them.
cmsHPROFILE MakeOutput(int which) {
  switch (which) {
  case 0: return cmsCreate_sRGBProfile();
  case 1: return GammaRGB(563.0 / 256.0, {{0.64, 0.33, 0.297361}, {0.21, 0.71, 0.627355}, {0.15, 0.06, 0.075285}});
  default: return GammaRGB(1.8, {{0.625, 0.34, 0.244634}, {0.28, 0.595, 0.672034}, {0.155, 0.07, 0.083332}});
  }
}

struct Format {
  const char* name;
  int bytes;      // per channel: 1, 2 or 8 (doubles)
  uint32_t flags; // besides the black point setting
};

uint32_t FormatOf(cmsHPROFILE profile, int bytes) {
  const cmsColorSpaceSignature space = cmsGetColorSpace(profile);
  const uint32_t model = space == cmsSigCmykData   ? PT_CMYK
                         : space == cmsSigLabData  ? PT_Lab
                         : space == cmsSigGrayData ? PT_GRAY
                                                   : PT_RGB;
  const uint32_t channels = space == cmsSigCmykData ? 4 : space == cmsSigGrayData ? 1 : 3;
  if (bytes == 8)
    return FLOAT_SH(1) | COLORSPACE_SH(model) | CHANNELS_SH(channels) | BYTES_SH(0);
  return COLORSPACE_SH(model) | CHANNELS_SH(channels) | BYTES_SH(bytes);
}

// Inputs: every 8-bit code of one channel with the others swept alongside,
// long runs of random 16-bit codes, doubles across each space's units.
std::vector<unsigned char> Inputs(cmsHPROFILE profile, int bytes, size_t pixels, std::mt19937& random) {
  const cmsColorSpaceSignature space = cmsGetColorSpace(profile);
  const int channels = space == cmsSigCmykData ? 4 : space == cmsSigGrayData ? 1 : 3;
  std::vector<unsigned char> in(pixels * channels * bytes);
  for (size_t p = 0; p < pixels; ++p)
    for (int c = 0; c < channels; ++c) {
      unsigned char* at = &in[(p * channels + c) * bytes];
      if (bytes == 1) {
        at[0] = static_cast<unsigned char>(c == 0 ? p : (p * (7 + 2 * c) + (p >> 8) * 37) & 0xff);
      } else if (bytes == 2) {
        const uint16_t code = static_cast<uint16_t>(random());
        std::memcpy(at, &code, 2);
      } else {
        double value = std::uniform_real_distribution<double>(0, 1)(random);
        if (space == cmsSigCmykData)
          value *= 100;
        else if (space == cmsSigLabData)
          value = c == 0 ? value * 100 : value * 256 - 128;
        std::memcpy(at, &value, 8);
      }
    }
  return in;
}

TEST(DalOutputPipeline, ConvertsAsTheProfileWithoutIt) {
  cmsCIExyY d65;
  cmsWhitePointFromTemp(&d65, 6504);
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  const std::string cmykBytes = CMYKProfileBytes();
  ASSERT_FALSE(cmykBytes.empty());
  struct Source {
    const char* name;
    cmsHPROFILE profile;
  };
  const Source sources[] = {
      {"CMYK", cmsOpenProfileFromMem(cmykBytes.data(), static_cast<cmsUInt32Number>(cmykBytes.size()))},
      {"Lab D50", cmsCreateLab4Profile(nullptr)},
      {"Lab D65", cmsCreateLab4Profile(&d65)},
      {"sRGB", cmsCreate_sRGBProfile()},
      {"gray 2.2", cmsCreateGrayProfile(cmsD50_xyY(), gamma)},
  };
  cmsFreeToneCurve(gamma);
  const Format formats[] = {{"doubles", 8, cmsFLAGS_NOCACHE},
                            {"16-bit exact", 2, cmsFLAGS_NOOPTIMIZE | cmsFLAGS_NOCACHE},
                            {"16-bit precalculated", 2, cmsFLAGS_HIGHRESPRECALC},
                            {"16-bit", 2, 0},
                            {"8-bit", 1, 0}};
  std::mt19937 random(7);
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    cmsHPROFILE plain = MakeOutput(which), stored = MakeOutput(which);
    ASSERT_TRUE(plain && stored);
    ASSERT_TRUE(DAL::StoreOutputPipeline(stored));
    EXPECT_TRUE(cmsIsTag(stored, cmsSigBToA0Tag));
    EXPECT_TRUE(cmsIsMatrixShaper(stored));
    for (const Source& source : sources) {
      SCOPED_TRACE(source.name);
      ASSERT_TRUE(source.profile);
      for (const Format& format : formats)
        for (uint32_t intent = 0; intent < 4; ++intent)
          for (uint32_t bpc : {0u, uint32_t(cmsFLAGS_BLACKPOINTCOMPENSATION)}) {
            SCOPED_TRACE(testing::Message() << format.name << ", intent " << intent << ", flags " << bpc);
            const uint32_t in = FormatOf(source.profile, format.bytes), out = FormatOf(plain, format.bytes);
            cmsHTRANSFORM reference = cmsCreateTransform(source.profile, in, plain, out, intent, format.flags | bpc);
            cmsHTRANSFORM tested = cmsCreateTransform(source.profile, in, stored, out, intent, format.flags | bpc);
            ASSERT_TRUE(reference && tested);
            const size_t pixels = format.bytes == 1 ? 65536 : 20000;
            const std::vector<unsigned char> input = Inputs(source.profile, format.bytes, pixels, random);
            std::vector<unsigned char> expected(pixels * 3 * format.bytes), got(expected.size(), 0xA5);
            cmsDoTransform(reference, input.data(), expected.data(), static_cast<cmsUInt32Number>(pixels));
            cmsDoTransform(tested, input.data(), got.data(), static_cast<cmsUInt32Number>(pixels));
            size_t differing = 0;
            for (size_t i = 0; i < expected.size(); i += format.bytes)
              differing += std::memcmp(&expected[i], &got[i], format.bytes) != 0;
            EXPECT_EQ(differing, 0u);
            cmsDeleteTransform(reference);
            cmsDeleteTransform(tested);
          }
    }
    // The stored profile as a source reads its colorants and curves as before.
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    cmsHTRANSFORM reference = cmsCreateTransform(plain, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    cmsHTRANSFORM tested = cmsCreateTransform(stored, TYPE_RGB_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    ASSERT_TRUE(reference && tested);
    const std::vector<unsigned char> codes = Inputs(plain, 1, 65536, random);
    std::vector<double> expected(65536 * 3), got(65536 * 3);
    cmsDoTransform(reference, codes.data(), expected.data(), 65536);
    cmsDoTransform(tested, codes.data(), got.data(), 65536);
    EXPECT_EQ(expected, got);
    cmsDeleteTransform(reference);
    cmsDeleteTransform(tested);
    cmsCloseProfile(lab);
    cmsCloseProfile(plain);
    cmsCloseProfile(stored);
  }
  for (const Source& source : sources)
    cmsCloseProfile(source.profile);
}

// A reversal made once and copied evaluates as a fresh one: the first call
// and the later ones (copies of the kept curve), parametric curves of each
// kind met here and a tabulated one, at every 16-bit code and in between.
TEST(DalOutputPipeline, KeptReversalsEvaluateAsFreshOnes) {
  const double srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  const double gamma18[1] = {1.8};
  const double gamma22[1] = {563.0 / 256.0};
  const uint16_t table[5] = {0, 9000, 21000, 44000, 65535};
  struct Case {
    const char* name;
    cmsToneCurve* curve;
  };
  const Case cases[] = {{"sRGB", cmsBuildParametricToneCurve(nullptr, 4, srgb)},
                        {"gamma 1.8", cmsBuildParametricToneCurve(nullptr, 1, gamma18)},
                        {"gamma 563/256", cmsBuildParametricToneCurve(nullptr, 1, gamma22)},
                        {"a table", cmsBuildTabulatedToneCurve16(nullptr, 5, table)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.curve);
    cmsToneCurve* fresh = cmsReverseToneCurve(c.curve);
    ASSERT_TRUE(fresh);
    for (int call = 0; call < 3; ++call) {
      cmsToneCurve* kept = static_cast<cmsToneCurve*>(DAL::ReverseToneCurve(c.curve));
      ASSERT_TRUE(kept);
      size_t differing = 0;
      for (uint32_t code = 0; code <= 0xffff; ++code) {
        const float at = code / 65535.0f;
        differing += cmsEvalToneCurveFloat(kept, at) != cmsEvalToneCurveFloat(fresh, at);
        differing +=
            cmsEvalToneCurveFloat(kept, at + 0.3f / 65535.0f) != cmsEvalToneCurveFloat(fresh, at + 0.3f / 65535.0f);
        differing += cmsEvalToneCurve16(kept, static_cast<uint16_t>(code)) !=
                     cmsEvalToneCurve16(fresh, static_cast<uint16_t>(code));
      }
      EXPECT_EQ(differing, 0u) << "call " << call;
      cmsFreeToneCurve(kept);
    }
    cmsFreeToneCurve(fresh);
    cmsFreeToneCurve(c.curve);
  }
  EXPECT_EQ(DAL::ReverseToneCurve(nullptr), nullptr);
}

TEST(DalOutputPipeline, LeavesOtherProfilesAlone) {
  const std::string cmykBytes = CMYKProfileBytes();
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  struct Case {
    const char* name;
    cmsHPROFILE profile;
  };
  const Case cases[] = {
      {"CMYK", cmsOpenProfileFromMem(cmykBytes.data(), static_cast<cmsUInt32Number>(cmykBytes.size()))},
      {"Lab", cmsCreateLab4Profile(nullptr)},
      {"gray", cmsCreateGrayProfile(cmsD50_xyY(), gamma)},
  };
  cmsFreeToneCurve(gamma);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.profile);
    const bool had = cmsIsTag(c.profile, cmsSigBToA0Tag);
    EXPECT_FALSE(DAL::StoreOutputPipeline(c.profile));
    EXPECT_EQ(cmsIsTag(c.profile, cmsSigBToA0Tag) != 0, had);
    cmsCloseProfile(c.profile);
  }
  EXPECT_FALSE(DAL::StoreOutputPipeline(nullptr));
  // A profile that has its table already keeps it: a second call changes nothing.
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  ASSERT_TRUE(DAL::StoreOutputPipeline(srgb));
  const void* first = cmsReadTag(srgb, cmsSigBToA0Tag);
  EXPECT_FALSE(DAL::StoreOutputPipeline(srgb));
  EXPECT_EQ(cmsReadTag(srgb, cmsSigBToA0Tag), first);
  cmsCloseProfile(srgb);
}

// The colour service's RGB outputs stay as built; the transforms made into
// them go through a copy carrying the table and convert as into a profile
// without it, every intent, 8-bit codes and doubles, from the outside in.
TEST(DalOutputPipeline, TransformsIntoTheServiceOutputsAsIntoPlainProfiles) {
  const auto core = NewCore();
  const std::string cmykBytes = CMYKProfileBytes();
  cmsHPROFILE cmyk = cmsOpenProfileFromMem(cmykBytes.data(), static_cast<cmsUInt32Number>(cmykBytes.size()));
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  ASSERT_TRUE(cmyk && lab);
  std::mt19937 random(11);
  const DAL::ColorSpace spaces[] = {DAL::ColorSpaceSRGB, DAL::ColorSpaceAdobeRGB, DAL::ColorSpaceAppleRGB};
  for (int which = 0; which < 3; ++which) {
    SCOPED_TRACE(which);
    void* output = core->GetColors().GetOutputProfile(spaces[which]);
    ASSERT_TRUE(output);
    cmsHPROFILE plain = MakeOutput(which);
    for (int32_t intent = 0; intent < 4; ++intent) {
      const DAL::Colors::IntentScope scope(intent);
      for (cmsHPROFILE source : {cmyk, lab})
        for (int bytes : {1, 8}) {
          SCOPED_TRACE(testing::Message()
                       << "intent " << intent << ", " << bytes << " bytes, " << (source == cmyk ? "CMYK" : "Lab"));
          const uint32_t in = FormatOf(source, bytes), out = FormatOf(plain, bytes);
          const uint32_t flags = source == cmyk ? cmsFLAGS_BLACKPOINTCOMPENSATION : 0;
          const std::shared_ptr<void> tested = DAL::KeptTransform(source, in, output, out, cmsFLAGS_NOCACHE);
          cmsHTRANSFORM reference =
              cmsCreateTransform(source, in, plain, out, DAL::CurrentLCMSIntent(), flags | cmsFLAGS_NOCACHE);
          ASSERT_TRUE(tested && reference);
          const size_t pixels = bytes == 1 ? 65536 : 20000;
          const std::vector<unsigned char> input = Inputs(source, bytes, pixels, random);
          std::vector<unsigned char> expected(pixels * 3 * bytes), got(expected.size(), 0xA5);
          cmsDoTransform(reference, input.data(), expected.data(), static_cast<cmsUInt32Number>(pixels));
          cmsDoTransform(tested.get(), input.data(), got.data(), static_cast<cmsUInt32Number>(pixels));
          EXPECT_TRUE(expected == got);
          cmsDeleteTransform(reference);
        }
    }
    EXPECT_FALSE(cmsIsTag(output, cmsSigBToA0Tag));
    cmsCloseProfile(plain);
  }
  for (cmsHPROFILE p : {cmyk, lab}) {
    DAL::ForgetTransformsOf(p);
    cmsCloseProfile(p);
  }
}

} // namespace
