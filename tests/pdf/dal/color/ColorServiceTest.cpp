// The colour service and its profiles: output spaces, component counts,
// initial colours, the typed spaces that stand for output spaces, and the
// transform functions against Little CMS itself.
#include "tests/pdf/dal/color/ColorTestSupport.h"

#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/color/ProfileHolder.h"

#include <gtest/gtest.h>

#include <boost/noncopyable.hpp>

#include <filesystem>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

TEST(DalColorService, ComponentCountsAndInitialColours) {
  // The document core owns its one service; nobody copies it.
  static_assert(std::is_base_of<boost::noncopyable, DAL::Colors>::value &&
                    !std::is_copy_constructible<DAL::Colors>::value && !std::is_copy_assignable<DAL::Colors>::value,
                "the colour service is not copied");
  for (int bad : {0, 7})
    EXPECT_EQ(CodeOf([&] { DAL::Colors::GetCompNum(static_cast<DAL::ColorSpace>(bad)); }), "MUZ::ERR_INCONSISTENCY");
  EXPECT_EQ(DataOf([] { DAL::Colors::GetCompNum(static_cast<DAL::ColorSpace>(7)); }, 1), "7");
  double none[5] = {9, 9, 9, 9, 9};
  DAL::GetNone(DAL::CMYK, none, 5);
  for (double v : none)
    EXPECT_EQ(v, 0.0);
  DAL::GetNone(DAL::sRGB, none, 0);
  EXPECT_EQ(none[0], 0.0);
  EXPECT_EQ(DAL::GetNone(DAL::adobeRGB), 1.0);

  struct Case {
    ADP::ColorSpace::Type type;
    uint8_t components;
    std::vector<double> initial;
  };
  const std::vector<Case> cases = {{ADP::ColorSpace::DeviceGray, 1, {0}},
                                   {ADP::ColorSpace::DeviceRGB, 3, {0, 0, 0}},
                                   {ADP::ColorSpace::DeviceCMYK, 4, {0, 0, 0, 1}},
                                   {ADP::ColorSpace::CalGray, 1, {0}},
                                   {ADP::ColorSpace::CalRGB, 3, {0, 0, 0}},
                                   {ADP::ColorSpace::Lab, 3, {0, 0, 0}},
                                   {ADP::ColorSpace::Indexed, 1, {0}},
                                   {ADP::ColorSpace::Separation, 1, {1}},
                                   {ADP::ColorSpace::DeviceN, 0, {}}};
  for (const Case& c : cases) {
    const ADP::ColorSpacePtr space = Space(c.type);
    EXPECT_EQ(DAL::Colors::GetCompNum(space), c.components) << c.type;
    std::vector<double> color = {5, 5};
    DAL::Colors::GetDefaultColor(space, color);
    EXPECT_EQ(color, c.initial) << c.type;
  }
  ADP::ColorSpacePtr lab = Space(ADP::ColorSpace::Lab);
  lab->range = {{10, 20, -30, -5}};
  std::vector<double> color;
  DAL::Colors::GetDefaultColor(lab, color);
  EXPECT_EQ(color, (std::vector<double>{0, 10, -5}));
  const ADP::ColorSpacePtr icc = ICCSpace("x", 3, {}, {0.2, 1, -1, -0.5, -1, 1});
  EXPECT_EQ(DAL::Colors::GetCompNum(icc), 3);
  // The count is the profile stream's N, whatever its alternate.
  EXPECT_EQ(DAL::Colors::GetCompNum(ICCSpace("x", 0, Space(ADP::ColorSpace::DeviceRGB))), 0);
  DAL::Colors::GetDefaultColor(icc, color);
  EXPECT_EQ(color, (std::vector<double>{0.2, -0.5, 0}));
  ADP::ColorSpacePtr deviceN = Space(ADP::ColorSpace::DeviceN);
  deviceN->colorants = {"Cyan", "Spot"};
  DAL::Colors::GetDefaultColor(deviceN, color);
  EXPECT_EQ(color, (std::vector<double>{1, 1}));

  const ADP::ColorSpacePtr pattern = Space(ADP::ColorSpace::Pattern);
  EXPECT_EQ(CodeOf([&] { DAL::Colors::GetCompNum(pattern); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::Colors::GetDefaultColor(pattern, color); }), "MUZ::ERR_NOT_IMPLEMENTED");
  EXPECT_TRUE(color.empty());
  EXPECT_EQ(CodeOf([] { DAL::Colors::GetCompNum(ADP::ColorSpacePtr()); }), "MUZ::ERR_MM_GENERAL_FAILURE");
  EXPECT_EQ(CodeOf([&] { DAL::Colors::GetDefaultColor(ADP::ColorSpacePtr(), color); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::Colors::GetCompNum(Space(ADP::ColorSpace::ICCBased)); }),
            "MUZ::ERR_MM_GENERAL_FAILURE");

  std::vector<uint32_t> indices = {7};
  EXPECT_TRUE(DAL::GetCMYKColorantIndices({"Magenta", "Black"}, indices));
  EXPECT_EQ(indices, (std::vector<uint32_t>{1, 3}));
  EXPECT_FALSE(DAL::GetCMYKColorantIndices({"Cyan", "Gold"}, indices));
  EXPECT_TRUE(indices.empty());
  EXPECT_FALSE(DAL::GetCMYKColorantIndices({"cyan"}, indices));
  EXPECT_TRUE(DAL::GetCMYKColorantIndices({}, indices));
  EXPECT_TRUE(DAL::IsAllNone({"None", "None"}));
  EXPECT_FALSE(DAL::IsAllNone({"None", "Cyan"}));
}

TEST(DalColorService, TypedSpacesForOutputSpaces) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  const bool device = DAL::GetUseDeviceCS();
  for (int value = 1; value <= 6; ++value) {
    const DAL::ColorSpace cs = static_cast<DAL::ColorSpace>(value);
    const ADP::ColorSpacePtr made = colors.CreateColorSpace(cs);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made.IsDirect());
    EXPECT_TRUE(DAL::Colors::IsEqualCS(cs, made)) << value;
    EXPECT_EQ(DAL::Colors::GetCompNum(made), DAL::Colors::GetCompNum(cs));
    const bool shortcut = device && (value == DAL::GetDeviceGrayCS() || value == DAL::GetDeviceRGBCS() || value == 6);
    if (!shortcut && value == 6) {
      EXPECT_EQ(made->type, ADP::ColorSpace::ICCBased);
      EXPECT_EQ(made->iccProfile->GetData(), CMYKProfileBytes());
      EXPECT_TRUE(made->iccProfile.IsIndirect());
    }
    if (!shortcut && value <= 5) {
      EXPECT_EQ(made->type, value <= 2 ? ADP::ColorSpace::CalGray : ADP::ColorSpace::CalRGB);
      EXPECT_EQ(made->whitePoint, (std::array<double, 3>{{0.9505, 1, 1.089}}));
    }
  }
  ADP::ColorSpacePtr srgb = Space(ADP::ColorSpace::CalRGB);
  srgb->whitePoint = {{0.9505, 1, 1.089}};
  srgb->gamma = {{2.2, 2.2, 2.2}};
  srgb->matrix = {{0.4124564, 0.2126729, 0.0193339, 0.3575761, 0.7151522, 0.119192, 0.1804375, 0.072175, 0.9503041}};
  EXPECT_TRUE(DAL::Colors::IsEqualCS(DAL::sRGB, srgb));
  srgb->gamma[1] = 2.21;
  EXPECT_FALSE(DAL::Colors::IsEqualCS(DAL::sRGB, srgb));
  EXPECT_EQ(DAL::Colors::IsEqualCS(DAL::gsGamma_1_8, Space(ADP::ColorSpace::DeviceGray)),
            device && DAL::GetDeviceGrayCS() == DAL::gsGamma_1_8);
  // A CMYK ICC space with ranges is not the output space; the file is not compared.
  const ADP::ColorSpacePtr ranged = ICCSpace("not read", 4, Space(ADP::ColorSpace::DeviceCMYK), {0, 1, 0, 1, 0, 1, 0, 1});
  EXPECT_FALSE(DAL::Colors::IsEqualCS(DAL::CMYK, ranged));
  const ADP::ColorSpacePtr other = ICCSpace("other bytes", 4, Space(ADP::ColorSpace::DeviceCMYK));
  EXPECT_FALSE(DAL::Colors::IsEqualCS(DAL::CMYK, other));
  EXPECT_EQ(CodeOf([&] { colors.CreateColorSpace(static_cast<DAL::ColorSpace>(9)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { colors.CreateColorSpace(static_cast<DAL::ColorSpace>(9)); }, 1), "9");
  EXPECT_EQ(CodeOf([] { DAL::Colors::IsEqualCS(DAL::sRGB, ADP::ColorSpacePtr()); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(DalColorService, ProfilesAndFormats) {
  // CalGray from its type (linear curve, white point x = y = 1/3): the
  // profile's medium white is the connection space's D50 whatever the
  // space's white, so that its grays stay neutral under the absolute intent.
  DAL::ProfileHolder gray(DAL::CreateProfile_CalGray(Space(ADP::ColorSpace::CalGray)));
  ASSERT_TRUE(gray);
  const cmsCIEXYZ* white = static_cast<const cmsCIEXYZ*>(cmsReadTag(gray.Get(), cmsSigMediaWhitePointTag));
  ASSERT_NE(white, nullptr);
  EXPECT_NEAR(white->X / (white->X + white->Y + white->Z), cmsD50_xyY()->x, 1e-3);
  EXPECT_NEAR(white->Y / (white->X + white->Y + white->Z), cmsD50_xyY()->y, 1e-3);
  EXPECT_EQ(DAL::GetLCMSFormat(gray.Get(), false), TYPE_GRAY_DBL);
  DAL::ProfileHolder rgb(DAL::CreateProfile_CalRGB(Space(ADP::ColorSpace::CalRGB)));
  EXPECT_EQ(DAL::GetLCMSFormat(rgb.Get(), true), TYPE_RGB_DBL | EXTRA_SH(1));
  DAL::ProfileHolder lab(DAL::CreateProfile_CalLab(Space(ADP::ColorSpace::Lab)));
  EXPECT_EQ(DAL::GetLCMSFormat(lab.Get(), false), TYPE_Lab_DBL);
  DAL::ProfileHolder xyz(cmsCreateXYZProfile());
  EXPECT_EQ(CodeOf([&] { DAL::GetLCMSFormat(xyz.Get(), false); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { DAL::GetLCMSFormat(xyz.Get(), false); }, 1), "1482250784");
  EXPECT_EQ(CodeOf([] { DAL::GetLCMSFormat(nullptr, false); }), "MUZ::ERR_WRONG_PARAM");

  DAL::ProfileHolder srgb(cmsCreate_sRGBProfile());
  DAL::ProfileHolder cmyk(DAL::CreateProfile_CMYKISOcoated_v2_bas());
  ASSERT_TRUE(cmyk);
  // Seven RGB values are two pixels; two values none, and that still succeeds.
  const double in[7] = {1, 0, 0, 0, 0, 1, 0.5};
  double out[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
  DAL::GetColorArray(7, srgb.Get(), in, cmyk.Get(), out);
  std::vector<double> reference = Lcms(srgb.Get(), TYPE_RGB_DBL, {1, 0, 0}, cmyk.Get(), TYPE_CMYK_DBL, 4);
  for (int k = 0; k < 4; ++k)
    EXPECT_NEAR(out[k], std::min(1.0, std::max(0.0, reference[k] / 100)), 1e-9);
  EXPECT_GE(out[7], 0.0);
  DAL::GetColorArray(2, srgb.Get(), in, cmyk.Get(), out);
  // GetColors leaves CMYK in percent.
  double raw[4];
  DAL::GetColors(1, srgb.Get(), in, cmyk.Get(), raw);
  EXPECT_NEAR(raw[0], reference[0], 1e-9);
  std::vector<double> result(5, 9);
  DAL::GetRGBColor(cmyk.Get(), std::vector<double>{0, 0, 0, 100}.data(), srgb.Get(), result);
  ASSERT_EQ(result.size(), 3u);
  EXPECT_LT(result[0], 0.3);
  DAL::GetLABColor(srgb.Get(), std::vector<double>{0.5, 0.5, 0.5}.data(), lab.Get(), result);
  EXPECT_NEAR(result[0], 53.39, 0.5); // L* of mid gray, not limited to 1
  result.clear();
  EXPECT_EQ(CodeOf([&] { DAL::GetIccColor(srgb.Get(), in, cmyk.Get(), result, 0); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_TRUE(result.empty());
  DAL::GetIccColor(srgb.Get(), in, cmyk.Get(), result, 4);
  EXPECT_NEAR(result[1], reference[1] / 100, 1e-9);
  // The gray output format refuses an RGB target profile.
  EXPECT_EQ(CodeOf([&] { DAL::GetGrayColor(srgb.Get(), in, srgb.Get(), result); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::GetColors(1, nullptr, in, srgb.Get(), raw); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(DalColorService, MissingOrDamagedCMYKProfile) {
  const std::string path = Environment::Folder() + "/ICCs/ISOcoated_v2_bas.ICC";
  const std::string saved = ReadFile(path);
  std::remove(path.c_str());
  // Where the tests' resource folders include the build's data folder, the
  // shipped profile there answers instead: missing means not found, or found there.
  const bool shipped = std::filesystem::exists(std::string(TOVI_BIN_DIR) + "/../res/ICCs/ISOcoated_v2_bas.ICC");
  // A profile found there is the caller's to close.
  for (const std::string& code : {CodeOf([] { cmsCloseProfile(DAL::CreateProfile_CMYKISOcoated_v2_bas()); }),
                                  CodeOf([] { NewCore()->GetColors(); })})
    EXPECT_TRUE(code == "KOB::externalResourceNotFound" || (shipped && code.empty())) << code;
  WriteFile(path, "");
  EXPECT_EQ(CodeOf([] { DAL::CreateProfile_CMYKISOcoated_v2_bas(); }), "MUZ::ERR_WRONG_PARAM");
  WriteFile(path, "this is text, not a colour profile");
  EXPECT_EQ(CodeOf([] { DAL::CreateProfile_CMYKISOcoated_v2_bas(); }), "MUZ::ERR_RESOURCE_DAMAGED");
  // An RGB profile under the CMYK name is no CMYK output profile either.
  WriteFile(path, ProfileBytes(cmsCreate_sRGBProfile()));
  EXPECT_EQ(CodeOf([] { DAL::CreateProfile_CMYKISOcoated_v2_bas(); }), "MUZ::ERR_RESOURCE_DAMAGED");
  WriteFile(path, saved);
  EXPECT_EQ(CodeOf([] { NewCore()->GetColors(); }), "");
}

// Colours converted one at a time, more of them than a thread keeps, each
// asked again between others through another target, give what Little CMS
// gives each: a kept result never answers for another colour or target.
TEST(DalColorService, SingleColoursAskedAgainGiveWhatLittleCMSGives) {
  DAL::ProfileHolder srgb(cmsCreate_sRGBProfile());
  DAL::ProfileHolder cmyk(DAL::CreateProfile_CMYKISOcoated_v2_bas());
  DAL::ProfileHolder lab(DAL::CreateProfile_CalLab(Space(ADP::ColorSpace::Lab)));
  ASSERT_TRUE(cmyk);
  const int kColours = 40;
  std::vector<std::vector<double>> inputs, rgbWanted, labWanted;
  for (int i = 0; i < kColours; ++i) {
    inputs.push_back({i * 2.5, 100 - i * 2.5, double((i * 7) % 100), double(i % 3) * 10});
    std::vector<double> rgb = Lcms(cmyk.Get(), TYPE_CMYK_DBL, inputs.back(), srgb.Get(), TYPE_RGB_DBL, 3);
    for (double& v : rgb)
      v = std::min(1.0, std::max(0.0, v));
    rgbWanted.push_back(rgb);
    labWanted.push_back(Lcms(cmyk.Get(), TYPE_CMYK_DBL, inputs.back(), lab.Get(), TYPE_Lab_DBL, 3));
  }
  std::vector<double> result;
  for (int round = 0; round < 3; ++round)
    for (int step = 0; step < kColours; ++step) {
      // Forwards, backwards, then two at a time from both ends.
      const int i = round == 0 ? step : round == 1 ? kColours - 1 - step : (step % 2 ? step / 2 : kColours - 1 - step / 2);
      DAL::GetRGBColor(cmyk.Get(), inputs[i].data(), srgb.Get(), result);
      ASSERT_EQ(result.size(), 3u);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(result[k], rgbWanted[i][k], 1e-9) << "round " << round << " colour " << i;
      DAL::GetLABColor(cmyk.Get(), inputs[i].data(), lab.Get(), result);
      ASSERT_EQ(result.size(), 3u);
      for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(result[k], labWanted[i][k], 1e-9) << "round " << round << " colour " << i;
    }
}

// Each document's service holds profiles of its own and closes them with
// itself; what a closed service converted leaves nothing behind that a later
// service, whose profiles may land where the old ones were, would pick up.
TEST(DalColorService, EachServiceOwnsItsProfilesAndClosesThem) {
  const std::vector<double> cmyk{0.1, 0.7, 0.3, 0.05};
  std::vector<double> firstRGB, firstGray;
  void* firstCMYK = nullptr;
  {
    auto first = NewCore();
    DAL::Colors& colors = first->GetColors();
    firstCMYK = colors.GetOutputProfile(DAL::ColorSpaceCMYK);
    ASSERT_TRUE(colors.ConvertColor(Space(ADP::ColorSpace::DeviceCMYK), cmyk, DAL::ColorSpaceSRGB, firstRGB, {}, {}));
    ASSERT_TRUE(colors.ConvertColor(Space(ADP::ColorSpace::DeviceCMYK), cmyk, DAL::ColorSpaceGray22, firstGray, {}, {}));
    auto second = NewCore();
    // Two open documents never share a profile object.
    EXPECT_NE(second->GetColors().GetOutputProfile(DAL::ColorSpaceCMYK), firstCMYK);
    for (DAL::ColorSpace cs : {DAL::ColorSpaceGray18, DAL::ColorSpaceGray22, DAL::ColorSpaceSRGB,
                               DAL::ColorSpaceAdobeRGB, DAL::ColorSpaceAppleRGB})
      EXPECT_NE(second->GetColors().GetOutputProfile(cs), colors.GetOutputProfile(cs)) << cs;
  }
  for (int round = 0; round < 3; ++round) {
    auto later = NewCore();
    std::vector<double> rgb, g;
    ASSERT_TRUE(later->GetColors().ConvertColor(Space(ADP::ColorSpace::DeviceCMYK), cmyk, DAL::ColorSpaceSRGB, rgb, {}, {}));
    ASSERT_TRUE(later->GetColors().ConvertColor(Space(ADP::ColorSpace::DeviceCMYK), cmyk, DAL::ColorSpaceGray22, g, {}, {}));
    ASSERT_EQ(rgb.size(), 3u);
    ASSERT_EQ(g.size(), 1u);
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(rgb[k], firstRGB[k], 1e-9) << round;
    EXPECT_NEAR(g[0], firstGray[0], 1e-9) << round;
  }
}
