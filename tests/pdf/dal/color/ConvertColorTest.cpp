// Colour value conversion against Little CMS run directly on the same
// profiles: device, CIE-based, ICC, Indexed, Separation and DeviceN colours,
// single and in runs, forward and back.
#include "tests/pdf/dal/color/ColorTestSupport.h"
#include "tests/pdf/dal/fonts/FontTestSupport.h"

#include "pdf/adp/Warnings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace Brevanteclor;
using namespace Brevanteclor::MUZ;
using namespace Brevanteclor::MUZ::ColorTestSupport;

namespace {

// Bridges two scales: Little CMS's double CMYK format counts ink in percent, 0 to 100, while the
// colour service takes and gives 0 to 1. References multiply by 100 on the way in and by 0.01 on
// the way out, so an ink of 0.6 goes in as 60 and comes back as 0.6. RGB and gray need no factor.
std::vector<double> Scaled(std::vector<double> values, double factor) {
  for (double& v : values)
    v *= factor;
  return values;
}

// Little CMS can give slightly negative values or values above 1 in its double formats, and the
// service's results are expected to stay within 0 to 1. For CMYK output this has to come after
// Scaled: limiting first would cut an ink of 60 to 1, which the factor would then make 0.01 in
// place of 0.6.
std::vector<double> Limited(std::vector<double> values) {
  for (double& v : values)
    v = std::min(1.0, std::max(0.0, v));
  return values;
}

// The size check ends only this helper, not the test that called it, and keeps the loop from
// reading past the shorter vector. A tolerance of 1e-9 is far below any visible difference, so
// both sides have to do the same profile arithmetic; merely similar colours fail.
void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected, const std::string& what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (size_t i = 0; i < actual.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-9) << what << " component " << i;
}

// Builds the reference for DeviceRGB from whichever RGB space the library is currently set to, so
// the expectations follow that setting and are not tied to sRGB. Any setting other than sRGB and
// adobeRGB takes the second set of primaries and a gamma of 1.8. The caller owns the handle and
// has to close it.
cmsHPROFILE DeviceRGBProfile() {
  const DAL::ColorSpace rgb = DAL::GetDeviceRGBCS();
  if (rgb == DAL::sRGB)
    return cmsCreate_sRGBProfile();
  cmsCIExyY white;
  cmsWhitePointFromTemp(&white, 6504);
  cmsCIExyYTRIPLE primaries = rgb == DAL::adobeRGB ? cmsCIExyYTRIPLE{{0.64, 0.33, 0.297361}, {0.21, 0.71, 0.627355}, {0.15, 0.06, 0.075285}}
                                                    : cmsCIExyYTRIPLE{{0.625, 0.34, 0.244634}, {0.28, 0.595, 0.672034}, {0.155, 0.07, 0.083332}};
  // 563 / 256 is 2.19921875, not a plain 2.2; at a tolerance of 1e-9 that difference would show.
  // One curve serves all three channels and can be freed once the profile is made, because the
  // profile keeps its own copy.
  cmsToneCurve* curve = cmsBuildGamma(nullptr, rgb == DAL::adobeRGB ? 563.0 / 256 : 1.8);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE p = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(curve);
  return p;
}

// Turns XYZ into the chromaticity form that Little CMS takes for white points and primaries. For
// (0.9505, 1, 1.089) the sum is 3.0395, which gives x = 0.3127, y = 0.3290 and Y = 1. The sum must
// not be zero, so black has no such form.
cmsCIExyY xyY(double X, double Y, double Z) { return cmsCIExyY{X / (X + Y + Z), Y / (X + Y + Z), Y}; }

} // namespace

// Each row pairs a typed space with an expected result computed directly through Little CMS, or
// written out where no profile should take part. One loop then converts every row alone and as a
// run of two, and the end of the test goes the other way, from output spaces into typed ones. The
// profile handles have to stay open until then, as those last references still use them.
TEST(DalConvertColor, AgreesWithLittleCMS) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  cmsHPROFILE srgb = SRGB();
  cmsHPROFILE cmyk = CMYKProfile();
  cmsHPROFILE deviceRGB = DeviceRGBProfile();
  cmsHPROFILE deviceGray = DeviceGrayProfile();
  cmsHPROFILE gray18 = Gray(1.8);

  // The matrix holds the XYZ of red, then green, then blue, and the three add up to the white
  // point: X is 0.4497 + 0.3163 + 0.1845 = 0.9505. That is why a profile built only from the white
  // and the chromaticities of the primaries describes the same space. The gammas differ per
  // channel so that swapped channels would show.
  ADP::ColorSpacePtr calRGB = Space(ADP::ColorSpace::CalRGB);
  calRGB->whitePoint = {{0.9505, 1, 1.089}};
  calRGB->gamma = {{1.8, 2.0, 2.2}};
  calRGB->matrix = {{0.4497, 0.2446, 0.0252, 0.3163, 0.6720, 0.1412, 0.1845, 0.0833, 0.9227}};
  cmsToneCurve* curves[3] = {cmsBuildGamma(nullptr, 1.8), cmsBuildGamma(nullptr, 2.0), cmsBuildGamma(nullptr, 2.2)};
  const cmsCIExyY white = xyY(0.9505, 1, 1.089);
  const cmsCIExyYTRIPLE primaries = {xyY(0.4497, 0.2446, 0.0252), xyY(0.3163, 0.6720, 0.1412),
                                     xyY(0.1845, 0.0833, 0.9227)};
  cmsHPROFILE calRGBProfile = cmsCreateRGBProfile(&white, &primaries, curves);
  for (cmsToneCurve* c : curves)
    cmsFreeToneCurve(c);
  // A gray space has one curve, so only the first gamma is set. The reference shares the white of
  // the CalRGB case above and has to be built while that variable holds the same numbers as this
  // white point.
  ADP::ColorSpacePtr calGray = Space(ADP::ColorSpace::CalGray);
  calGray->whitePoint = {{0.9505, 1, 1.089}};
  calGray->gamma[0] = 2.2;
  cmsToneCurve* grayCurve = cmsBuildGamma(nullptr, 2.2);
  cmsHPROFILE calGrayProfile = cmsCreateGrayProfile(&white, grayCurve);
  cmsFreeToneCurve(grayCurve);
  // No range is set here, so the space's own default applies. The row that leaves the range below
  // expects a = 200 and b = -300 to act as 100 and -100, while its reference still receives L =
  // 120.
  ADP::ColorSpacePtr lab = Space(ADP::ColorSpace::Lab);
  lab->whitePoint = {{0.9642, 1, 0.8249}};
  const cmsCIExyY d50 = xyY(0.9642, 1, 0.8249);
  cmsHPROFILE labProfile = cmsCreateLab4Profile(&d50);

  const std::string srgbBytes = ProfileBytes(cmsCreate_sRGBProfile());
  const std::string grayBytes = ProfileBytes(Gray(2.2));
  const ADP::ColorSpacePtr iccRGB = ICCSpace(srgbBytes, 3);
  const ADP::ColorSpacePtr iccGray = ICCSpace(grayBytes, 1);
  const ADP::ColorSpacePtr iccCMYK = ICCSpace(CMYKProfileBytes(), 4);
  // The reference reads the same bytes (a saved profile is quantised).
  cmsHPROFILE srgbFile = cmsOpenProfileFromMem(srgbBytes.data(), static_cast<cmsUInt32Number>(srgbBytes.size()));
  cmsHPROFILE gray22 = cmsOpenProfileFromMem(grayBytes.data(), static_cast<cmsUInt32Number>(grayBytes.size()));

  // The input is in the units of the typed space, such as 0 to 100 for the L of Lab or an index
  // for Indexed, and the expected values are in those of the output. The length of the expected
  // vector also serves as the component count of the output when the loop sizes its run.
  struct Case {
    std::string name;
    ADP::ColorSpacePtr space;
    std::vector<double> in;
    DAL::ColorSpace out;
    std::vector<double> expected;
  };
  const std::vector<double> rgbIn = {0.8, 0.3, 0.1};
  const std::vector<double> cmykIn = {0.1, 0.6, 0.2, 0.05};
  // Rows that stay in their own space expect the input itself, which a trip through a profile and
  // back would not promise. The gray one asks the library for its current gray space, so it holds
  // under either setting. The row that leaves the ICC range expects each component to be limited
  // before the transform: (1.5, -1, 0.5) has to convert as (1, 0, 0.5).
  std::vector<Case> cases = {
      {"DeviceRGB to CMYK", Space(ADP::ColorSpace::DeviceRGB), rgbIn, DAL::CMYK,
       Limited(Scaled(Lcms(deviceRGB, TYPE_RGB_DBL, rgbIn, cmyk, TYPE_CMYK_DBL, 4), 0.01))},
      {"DeviceRGB to gray 1.8", Space(ADP::ColorSpace::DeviceRGB), rgbIn, DAL::gsGamma_1_8,
       Limited(Lcms(deviceRGB, TYPE_RGB_DBL, rgbIn, gray18, TYPE_GRAY_DBL, 1))},
      {"DeviceCMYK to sRGB", Space(ADP::ColorSpace::DeviceCMYK), cmykIn, DAL::sRGB,
       Limited(Lcms(cmyk, TYPE_CMYK_DBL, Scaled(cmykIn, 100), srgb, TYPE_RGB_DBL, 3))},
      {"DeviceCMYK to CMYK", Space(ADP::ColorSpace::DeviceCMYK), cmykIn, DAL::CMYK, cmykIn},
      {"DeviceGray to sRGB", Space(ADP::ColorSpace::DeviceGray), {0.4}, DAL::sRGB,
       Limited(Lcms(deviceGray, TYPE_GRAY_DBL, {0.4}, srgb, TYPE_RGB_DBL, 3))},
      {"DeviceGray to its own space", Space(ADP::ColorSpace::DeviceGray), {0.4}, DAL::GetDeviceGrayCS(), {0.4}},
      {"CalRGB to sRGB", calRGB, rgbIn, DAL::sRGB,
       Limited(Lcms(calRGBProfile, TYPE_RGB_DBL, rgbIn, srgb, TYPE_RGB_DBL, 3))},
      {"CalGray to CMYK", calGray, {0.3}, DAL::CMYK,
       Limited(Scaled(Lcms(calGrayProfile, TYPE_GRAY_DBL, {0.3}, cmyk, TYPE_CMYK_DBL, 4), 0.01))},
      {"Lab to sRGB", lab, {60, 20, -30}, DAL::sRGB,
       Limited(Lcms(labProfile, TYPE_Lab_DBL, {60, 20, -30}, srgb, TYPE_RGB_DBL, 3))},
      {"Lab clamped to its range", lab, {120, 200, -300}, DAL::sRGB,
       Limited(Lcms(labProfile, TYPE_Lab_DBL, {120, 100, -100}, srgb, TYPE_RGB_DBL, 3))},
      {"ICC RGB to CMYK", iccRGB, rgbIn, DAL::CMYK,
       Limited(Scaled(Lcms(srgbFile, TYPE_RGB_DBL, rgbIn, cmyk, TYPE_CMYK_DBL, 4), 0.01))},
      {"ICC gray to sRGB", iccGray, {0.7}, DAL::sRGB,
       Limited(Lcms(gray22, TYPE_GRAY_DBL, {0.7}, srgb, TYPE_RGB_DBL, 3))},
      {"ICC CMYK to sRGB", iccCMYK, cmykIn, DAL::sRGB,
       Limited(Lcms(cmyk, TYPE_CMYK_DBL, Scaled(cmykIn, 100), srgb, TYPE_RGB_DBL, 3))},
      {"ICC clamped to its range", iccRGB, {1.5, -1, 0.5}, DAL::CMYK,
       Limited(Scaled(Lcms(srgbFile, TYPE_RGB_DBL, {1, 0, 0.5}, cmyk, TYPE_CMYK_DBL, 4), 0.01))},
  };

  ADP::ColorSpacePtr indexed = Space(ADP::ColorSpace::Indexed);
  indexed->indexedBase = Space(ADP::ColorSpace::DeviceRGB);
  indexed->hiVal = 2;
  // The explicit length matters because the table contains zero bytes; without it the string would
  // end at the first of them. Three entries of three components make the 9 bytes that a highest
  // index of 2 calls for.
  indexed->lookupString = std::string("\xff\x00\x00\x00\x80\x00\x10\x20\x30", 9);
  const std::vector<double> entry2 = {0x10 / 255.0, 0x20 / 255.0, 0x30 / 255.0};
  // A fractional index is multiplied by the component count before its fraction is dropped: 1.5 *
  // 3 = 4.5, so reading starts at byte 4 and runs across the border between two entries.
  // Truncating the index first would start at byte 3, and rounding it up to 2 would start at byte
  // 6.
  const std::vector<double> entry15 = {0x80 / 255.0, 0.0, 0x10 / 255.0}; // bytes 4, 5, 6
  cases.push_back({"Indexed entry 2", indexed, {2}, DAL::CMYK,
                   Limited(Scaled(Lcms(deviceRGB, TYPE_RGB_DBL, entry2, cmyk, TYPE_CMYK_DBL, 4), 0.01))});
  cases.push_back({"Indexed index 1.5", indexed, {1.5}, DAL::CMYK,
                   Limited(Scaled(Lcms(deviceRGB, TYPE_RGB_DBL, entry15, cmyk, TYPE_CMYK_DBL, 4), 0.01))});
  // An index above the highest one is limited to it, so 7 has to give the colour of entry 2 and
  // not an error.
  cases.push_back({"Indexed index beyond hival", indexed, {7}, DAL::CMYK,
                   Limited(Scaled(Lcms(deviceRGB, TYPE_RGB_DBL, entry2, cmyk, TYPE_CMYK_DBL, 4), 0.01))});

  ADP::ColorSpacePtr separation = Space(ADP::ColorSpace::Separation);
  separation->colorant = "Orange";
  separation->separationAlternate = Space(ADP::ColorSpace::DeviceCMYK);
  // With an exponent of 1 the function is a straight line from C0 to C1, so a tint of 0.6 gives
  // (0, 0.3, 0.6, 0). The reference row writes that as 0, 30, 60, 0 percent.
  separation->separationTintTransform = Exponential({0, 0, 0, 0}, {0, 0.5, 1, 0}, 1);
  cases.push_back({"Separation through its tint transform", separation, {0.6}, DAL::sRGB,
                   Limited(Lcms(cmyk, TYPE_CMYK_DBL, {0, 30, 60, 0}, srgb, TYPE_RGB_DBL, 3))});
  // The tint goes to every component of the output directly. In CMYK 0.25 is the amount of each
  // ink, while in RGB and gray it becomes 1 - 0.25 = 0.75. These exact values leave no room for a
  // profile between the tint and the result.
  ADP::ColorSpacePtr all = Space(ADP::ColorSpace::Separation);
  all->colorant = "All";
  all->separationAlternate = Space(ADP::ColorSpace::DeviceCMYK);
  all->separationTintTransform = Exponential({0, 0, 0, 0}, {1, 1, 1, 1}, 1);
  cases.push_back({"All to sRGB", all, {0.25}, DAL::sRGB, {0.75, 0.75, 0.75}});
  cases.push_back({"All to CMYK", all, {0.25}, DAL::CMYK, {0.25, 0.25, 0.25, 0.25}});
  cases.push_back({"All to gray", all, {0.25}, DAL::gsGamma_1_8, {0.75}});
  // A colorant of this name leaves no mark whatever its tint: no ink in CMYK, full white in RGB.
  // Neither an alternate nor a tint transform is set, so the conversion has to decide from the
  // name before it needs them.
  ADP::ColorSpacePtr noneSep = Space(ADP::ColorSpace::Separation);
  noneSep->colorant = "None";
  cases.push_back({"None to CMYK", noneSep, {0.7}, DAL::CMYK, {0, 0, 0, 0}});
  cases.push_back({"None to Adobe RGB", noneSep, {0.7}, DAL::adobeRGB, {1, 1, 1}});

  ADP::ColorSpacePtr process = Space(ADP::ColorSpace::DeviceN);
  process->colorants = {"Cyan", "Black"};
  process->deviceNAlternate = Space(ADP::ColorSpace::DeviceCMYK);
  // The program throws its operands away and answers with full ink in all four channels. The
  // expected colour is 20 percent cyan and 70 percent black instead, so the test passes only if
  // colorants that name process inks go straight to their channels without this transform.
  process->deviceNTintTransform = PostScript("{ pop pop 1 1 1 1 }", {0, 1, 0, 1}, {0, 1, 0, 1, 0, 1, 0, 1});
  cases.push_back({"DeviceN process colorants", process, {0.2, 0.7}, DAL::sRGB,
                   Limited(Lcms(cmyk, TYPE_CMYK_DBL, {20, 0, 0, 70}, srgb, TYPE_RGB_DBL, 3))});
  ADP::ColorSpacePtr spot = Space(ADP::ColorSpace::DeviceN);
  spot->colorants = {"None", "Gold"};
  spot->deviceNAlternate = Space(ADP::ColorSpace::DeviceRGB);
  // The value of the None colorant is still handed to the program, which expects two operands.
  // From 0.9 0.8, exch and pop leave 0.8, dup and 0.5 mul add 0.4, and the final 0 completes the
  // RGB colour (0.8, 0.4, 0). Leaving out the first operand would upset the stack.
  spot->deviceNTintTransform = PostScript("{ exch pop dup 0.5 mul 0 }", {0, 1, 0, 1}, {0, 1, 0, 1, 0, 1});
  cases.push_back({"DeviceN spot through its tint transform", spot, {0.9, 0.8}, DAL::CMYK,
                   Limited(Scaled(Lcms(deviceRGB, TYPE_RGB_DBL, {0.8, 0.4, 0}, cmyk, TYPE_CMYK_DBL, 4), 0.01))});
  // When no colorant marks the page the result is white, and again there is no alternate or tint
  // transform to fall back on.
  ADP::ColorSpacePtr allNone = Space(ADP::ColorSpace::DeviceN);
  allNone->colorants = {"None", "None"};
  cases.push_back({"DeviceN all None", allNone, {0.9, 0.8}, DAL::sRGB, {1, 1, 1}});

  for (const Case& c : cases) {
    std::vector<double> result;
    ASSERT_EQ(CodeOf([&] { colors.ConvertColor(c.space, c.in, c.out, result, {}, {}); }), "") << c.name;
    ExpectNear(result, c.expected, c.name);
    // The same colour twice in one run gives the same values twice.
    std::vector<double> run(c.in);
    run.insert(run.end(), c.in.begin(), c.in.end());
    // The buffer is one value longer than two colours need and is filled with -7, which no colour
    // here can produce. For RGB to CMYK that is 6 values in, 8 out and 9 slots. The last slot must
    // still be -7 afterwards: a larger buffer is accepted, but only the part that the colours need
    // may be written.
    std::vector<double> runResult(2 * c.expected.size() + 1, -7);
    colors.ConvertColor(c.space, run.data(), static_cast<uint32_t>(run.size()), c.out, runResult.data(),
                        static_cast<uint32_t>(runResult.size()), {}, {});
    for (size_t i = 0; i < 2 * c.expected.size(); ++i)
      EXPECT_NEAR(runResult[i], c.expected[i % c.expected.size()], 1e-9) << c.name << " run value " << i;
    EXPECT_EQ(runResult.back(), -7) << c.name;
  }

  // Back from an output space into typed spaces.
  std::vector<double> back;
  colors.ConvertColor(DAL::sRGB, rgbIn, Space(ADP::ColorSpace::DeviceCMYK), back, {}, {});
  ExpectNear(back, Limited(Scaled(Lcms(srgb, TYPE_RGB_DBL, rgbIn, cmyk, TYPE_CMYK_DBL, 4), 0.01)), "sRGB to DeviceCMYK");
  colors.ConvertColor(DAL::CMYK, cmykIn, iccRGB, back, {}, {});
  ExpectNear(back, Limited(Lcms(cmyk, TYPE_CMYK_DBL, Scaled(cmykIn, 100), srgbFile, TYPE_RGB_DBL, 3)),
             "CMYK to ICC RGB");
  // The reference is left unlimited here, unlike its neighbours, because Lab values are not in 0
  // to 1: L reaches 100 and both a and b can be negative.
  colors.ConvertColor(DAL::sRGB, rgbIn, lab, back, {}, {});
  ExpectNear(back, Lcms(srgb, TYPE_RGB_DBL, rgbIn, labProfile, TYPE_Lab_DBL, 3), "sRGB to Lab");
  colors.ConvertColor(DAL::CMYK, cmykIn, Space(ADP::ColorSpace::DeviceCMYK), back, {}, {});
  ExpectNear(back, cmykIn, "CMYK to DeviceCMYK");
  colors.ConvertColor(DAL::sRGB, rgbIn, calRGB, back, {}, {});
  ExpectNear(back, Limited(Lcms(srgb, TYPE_RGB_DBL, rgbIn, calRGBProfile, TYPE_RGB_DBL, 3)), "sRGB to CalRGB");
  colors.ConvertColor(DAL::CMYK, cmykIn, calGray, back, {}, {});
  ExpectNear(back, Limited(Lcms(cmyk, TYPE_CMYK_DBL, Scaled(cmykIn, 100), calGrayProfile, TYPE_GRAY_DBL, 1)),
             "CMYK to CalGray");

  for (cmsHPROFILE p : {srgb, cmyk, deviceRGB, deviceGray, gray18, calRGBProfile, calGrayProfile, labProfile, gray22, srgbFile})
    cmsCloseProfile(p);
}

// A long run of Lab colours and the same colours in runs of a few, the
// short runs between longer ones: the same values, limits included.
TEST(DalConvertColor, LabRunsGiveTheValuesOfTheirColoursWhateverTheirLength) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  ADP::ColorSpacePtr lab = Space(ADP::ColorSpace::Lab);
  lab->whitePoint = {{0.9505, 1, 1.089}};
  // The two ranges differ, and the second is not symmetric, so mixing up a with b or a minimum
  // with a maximum changes the values.
  lab->range = {{-50, 50, -40, 60}};
  const size_t count = 20000;
  std::vector<double> in;
  // L covers 0 to 100, a covers -78 to 78 and b covers -65 to 65, so a and b pass both ends of
  // their ranges and limiting is exercised too. The three periods are different primes whose
  // product is far above 20000, so no input triple occurs twice and a result copied from another
  // colour can be noticed.
  for (size_t i = 0; i < count; ++i)
    in.insert(in.end(), {double(i % 101), double(i % 157) - 78, double(i % 131) - 65});
  const struct {
    const char* name;
    DAL::ColorSpace out;
    uint32_t m;
  } outputs[] = {{"sRGB", DAL::sRGB, 3}, {"CMYK", DAL::CMYK, 4}, {"gray", DAL::gsGamma_1_8, 1}};
  for (const auto& o : outputs) {
    SCOPED_TRACE(o.name);
    std::vector<double> whole(count * o.m, -7), pieces(count * o.m, -7);
    colors.ConvertColor(lab, in.data(), static_cast<uint32_t>(in.size()), o.out, whole.data(),
                        static_cast<uint32_t>(whole.size()), {}, {});
    // One pass through these lengths covers 2313 colours. Eight passes reach 18504, the next three
    // pieces reach 18812, and the following piece is cut from 2000 to the 1188 colours that are
    // left. The mix puts single colours and short runs directly after long ones.
    const size_t sizes[] = {7, 300, 1, 2000, 5};
    size_t first = 0;
    for (size_t k = 0; first < count; ++k) {
      const size_t n = std::min(sizes[k % 5], count - first);
      // Positions are counted in colours, so the input moves by 3 values for each and the output
      // by the component count of the output space, which is 3, 4 or 1.
      colors.ConvertColor(lab, in.data() + 3 * first, static_cast<uint32_t>(3 * n), o.out,
                          pieces.data() + o.m * first, static_cast<uint32_t>(o.m * n), {}, {});
      first += n;
    }
    size_t differing = 0;
    // The comparison is exact, with no tolerance, since splitting a run must not change the
    // arithmetic. The counter rises only on a difference, and although only the first five are
    // reported in detail, all of them are counted for the check below.
    for (size_t i = 0; i < whole.size(); ++i)
      if (whole[i] != pieces[i] && differing++ < 5)
        ADD_FAILURE() << "colour " << i / o.m << " value " << i % o.m << ": " << pieces[i] << " in pieces, "
                      << whole[i] << " in one run";
    EXPECT_EQ(differing, 0u);
    // Equality alone would also hold if both calls had left the same slots unwritten. Finding no
    // -7 in the long run rules that out.
    EXPECT_EQ(std::count(whole.begin(), whole.end(), -7.0), 0);
  }
}

// Profile data that cannot be decoded is an error of the conversion, not a
// profile that is missing: the fallback would draw colours the file never
// asked for.
TEST(DalConvertColor, UndecodableProfileDataIsAnError) {
  FontTestSupport::FontDocument spec;
  spec.content = "";
  spec.resources = "/ColorSpace << /C0 [/ICCBased 20 0 R] >>";
  // The stream claims to be deflated but its bytes are not, so the failure comes from the filter,
  // before anything could be judged as a profile. Bytes that decode well and merely are no profile
  // take the fallback path tested further down.
  spec.extra = {{20, AdpTestSupport::PdfBuilder::Stream("/N 3 /Filter /FlateDecode", "not deflated at all")}};
  std::string file;
  const DAL::Document::Ptr document = spec.Open(file);
  const auto resources = DAL::GetInheritedResources(document->GetCore()->GetPages()[0]);
  const ADP::ColorSpacePtr space = resources->ColorSpace.items.at("C0");
  DAL::Colors& colors = document->GetCore()->GetColors();
  std::vector<double> result;
  // Opening the document and fetching the space happen outside the captured call, so the error
  // code has to come from the conversion itself.
  const std::string code = CodeOf([&] { colors.ConvertColor(space, {0.2, 0.4, 0.6}, DAL::sRGB, result, {}, {}); });
  EXPECT_EQ(code, "MUZ::ERR_PDF_STREAM_CORRUPTED");
}

// Fallbacks are tested by converting the same values through the space that should stand in, then
// comparing for exact equality. That needs no outside reference and proves that the same route was
// taken. The error cases follow as a table of calls with the code and detail each must raise.
TEST(DalConvertColor, FallbacksAndErrors) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  std::vector<double> result, expected;
  // ICC bytes that are no profile: the alternate, else the device space of N.
  const ADP::ColorSpacePtr broken = ICCSpace("no profile here", 3);
  colors.ConvertColor(broken, {0.2, 0.4, 0.6}, DAL::CMYK, result, {}, {});
  colors.ConvertColor(Space(ADP::ColorSpace::DeviceRGB), {0.2, 0.4, 0.6}, DAL::CMYK, expected, {}, {});
  EXPECT_EQ(result, expected);
  const ADP::ColorSpacePtr withAlternate = ICCSpace("no profile here", 1, Space(ADP::ColorSpace::CalGray));
  colors.ConvertColor(withAlternate, {0.5}, DAL::sRGB, result, {}, {});
  colors.ConvertColor(Space(ADP::ColorSpace::CalGray), {0.5}, DAL::sRGB, expected, {}, {});
  EXPECT_EQ(result, expected);
  // A profile whose channels disagree with N is not used either.
  const ADP::ColorSpacePtr mismatch = ICCSpace(ProfileBytes(cmsCreate_sRGBProfile()), 4);
  colors.ConvertColor(mismatch, {0, 0, 0, 1}, DAL::sRGB, result, {}, {});
  colors.ConvertColor(Space(ADP::ColorSpace::DeviceCMYK), {0, 0, 0, 1}, DAL::sRGB, expected, {}, {});
  EXPECT_EQ(result, expected);
  // The vector form hands the alternate the caller's values, the array form
  // the values clamped to the stream's Range.
  const ADP::ColorSpacePtr ranged =
      ICCSpace("no profile here", 1, Space(ADP::ColorSpace::CalGray), std::vector<double>{0, 0.5});
  colors.ConvertColor(ranged, {0.8}, DAL::sRGB, result, {}, {});
  colors.ConvertColor(Space(ADP::ColorSpace::CalGray), {0.8}, DAL::sRGB, expected, {}, {});
  EXPECT_EQ(result, expected) << "vector form: unclamped";
  // Against a range of 0 to 0.5, the first value has to be cut to 0.5 while the second stays at
  // 0.2, so the run shows both limiting and leaving alone.
  const double rangedRun[2] = {0.8, 0.2};
  double rangedOut[6];
  colors.ConvertColor(ranged, rangedRun, 2, DAL::sRGB, rangedOut, 6, {}, {});
  // Each pair holds the position of a colour in the run and the gray it should have been converted
  // from. Multiplying the position by 3 finds its RGB result.
  for (const auto& c : {std::make_pair(0, 0.5), std::make_pair(1, 0.2)}) {
    colors.ConvertColor(Space(ADP::ColorSpace::CalGray), {c.second}, DAL::sRGB, expected, {}, {});
    EXPECT_EQ(std::vector<double>(rangedOut + 3 * c.first, rangedOut + 3 * c.first + 3), expected)
        << "array form: colour " << c.first << " clamped";
  }
  // A Range pair whose minimum lies above its maximum clamps to the maximum.
  const ADP::ColorSpacePtr reversed =
      ICCSpace("no profile here", 1, Space(ADP::ColorSpace::CalGray), std::vector<double>{0.6, 0.3});
  // Raising to the minimum and then cutting to the maximum gives the maximum whenever the two are
  // reversed: 0.8 goes straight to 0.3, and 0.2 rises to 0.6 before it is cut to 0.3. Both colours
  // therefore have to match the gray 0.3.
  colors.ConvertColor(reversed, rangedRun, 2, DAL::sRGB, rangedOut, 6, {}, {});
  colors.ConvertColor(Space(ADP::ColorSpace::CalGray), {0.3}, DAL::sRGB, expected, {}, {});
  EXPECT_EQ(std::vector<double>(rangedOut, rangedOut + 3), expected);
  EXPECT_EQ(std::vector<double>(rangedOut + 3, rangedOut + 6), expected);
  // Back into such a space: its alternate, else the device space of N.
  colors.ConvertColor(DAL::CMYK, {0.1, 0.2, 0.3, 0.4}, ranged, result, {}, {});
  colors.ConvertColor(DAL::CMYK, {0.1, 0.2, 0.3, 0.4}, Space(ADP::ColorSpace::CalGray), expected, {}, {});
  EXPECT_EQ(result, expected);
  colors.ConvertColor(DAL::CMYK, {0.1, 0.2, 0.3, 0.4}, broken, result, {}, {});
  colors.ConvertColor(DAL::CMYK, {0.1, 0.2, 0.3, 0.4}, Space(ADP::ColorSpace::DeviceRGB), expected, {}, {});
  EXPECT_EQ(result, expected);
  // An alternate of another component count is refused with a warning: read
  // with it, a run of RGB values would be a run of three times the grays.
  const ADP::ColorSpacePtr grayAlternate = ICCSpace("no profile here", 3, Space(ADP::ColorSpace::DeviceGray));
  std::vector<std::string> warnings;
  // The sink writes into a local vector by reference, so the previous sink has to be put back
  // before that vector goes out of scope, and before later conversions could add warnings to the
  // count.
  const ADP::WarningSink before = ADP::SetWarningSink([&](const std::string& text) { warnings.push_back(text); });
  colors.ConvertColor(grayAlternate, {0.2, 0.4, 0.6}, DAL::CMYK, result, {}, {});
  const double grayRun[6] = {0.2, 0.4, 0.6, 1, 1, 1};
  double grayRunOut[8];
  colors.ConvertColor(grayAlternate, grayRun, 6, DAL::CMYK, grayRunOut, 8, {}, {});
  ADP::SetWarningSink(before);
  colors.ConvertColor(Space(ADP::ColorSpace::DeviceRGB), {0.2, 0.4, 0.6}, DAL::CMYK, expected, {}, {});
  EXPECT_EQ(result, expected);
  EXPECT_EQ(std::vector<double>(grayRunOut, grayRunOut + 4), expected);
  // Two conversions ran, one with a single colour and one with a run of two, so a count of 2 means
  // one warning per call and not one per colour. Stopping here on a mismatch also protects the
  // access to the first entry.
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_NE(warnings[0].find("alternate"), std::string::npos) << warnings[0];
  // There is no device space with two components, so nothing can stand in and the conversion has
  // to fail, reporting the count as its detail.
  const ADP::ColorSpacePtr twoComponents = ICCSpace("no profile here", 2);
  EXPECT_EQ(CodeOf([&] { colors.ConvertColor(twoComponents, {0.1, 0.2}, DAL::sRGB, result, {}, {}); }),
            "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(DataOf([&] { colors.ConvertColor(twoComponents, {0.1, 0.2}, DAL::sRGB, result, {}, {}); }, 1), "2");

  // The calls capture the locals by reference and run twice each, once for the code and once for
  // the detail, so a call must fail in the same way when repeated.
  struct Case {
    std::string name;
    std::function<void()> call;
    std::string code;
    std::string data;
  };
  const ADP::ColorSpacePtr cmyk = Space(ADP::ColorSpace::DeviceCMYK);
  const ADP::ColorSpacePtr rgb = Space(ADP::ColorSpace::DeviceRGB);
  ADP::ColorSpacePtr badTint = Space(ADP::ColorSpace::Separation);
  badTint->colorant = "Spot";
  badTint->separationAlternate = cmyk;
  // The function has two outputs while its CMYK alternate needs four, and that disagreement is the
  // error under test.
  badTint->separationTintTransform = Exponential({0, 0}, {1, 1}, 1);
  ADP::ColorSpacePtr wide = Space(ADP::ColorSpace::DeviceN);
  wide->colorants = std::vector<std::string>(33, "Spot");
  wide->deviceNAlternate = cmyk;
  // Highest index 2, but a table of two RGB entries.
  ADP::ColorSpacePtr shortTable = Space(ADP::ColorSpace::Indexed);
  shortTable->indexedBase = rgb;
  shortTable->hiVal = 2;
  // Six bytes hold entries 0 and 1 only. Index 2 would start at byte 6, just past the end, and
  // index 1.5 starts at byte 4 and needs byte 6 as its third. Index 9 is limited to 2 and fails
  // likewise, but the error has to name the caller's 9.
  shortTable->lookupString = std::string(6, '\x10');
  // The first index is valid and the second is not, so the run form has to check every entry, and
  // its error names the index that failed.
  const double indices[2] = {1, 2};
  ADP::ColorSpacePtr noBase = Space(ADP::ColorSpace::Indexed);
  noBase->lookupString = std::string(3, '\0');
  ADP::ColorSpacePtr loop = Space(ADP::ColorSpace::Indexed);
  loop->lookupString = std::string(3, '\0');
  // A space that is its own base would be followed without end unless the conversion notices, so
  // an error is expected in place of endless recursion. The reference to itself also keeps its
  // count above zero, which is why the test undoes it at the end.
  loop->indexedBase = loop;
  // Real buffers of 8 stand behind every run case, and only the counts passed along are wrong: 7
  // is no multiple of 3, and 6 RGB values make two CMYK colours, which need 8 results where 5 are
  // offered.
  const double values[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  double out[8];
  const std::vector<Case> cases = {
      {"empty space", [&] { colors.ConvertColor(ADP::ColorSpacePtr(), {0.5}, DAL::sRGB, result, {}, {}); },
       "MUZ::ERR_WRONG_PARAM", ""},
      {"no values", [&] { colors.ConvertColor(rgb, {}, DAL::sRGB, result, {}, {}); }, "MUZ::ERR_WRONG_PARAM", ""},
      {"three values for CMYK", [&] { colors.ConvertColor(cmyk, {0, 0, 0}, DAL::sRGB, result, {}, {}); },
       "MUZ::ERR_WRONG_PARAM", "3"},
      {"invalid output", [&] { colors.ConvertColor(rgb, {0, 0, 0}, static_cast<DAL::ColorSpace>(0), result, {}, {}); },
       "MUZ::ERR_INCONSISTENCY", "0"},
      {"pattern", [&] { colors.ConvertColor(Space(ADP::ColorSpace::Pattern), {0}, DAL::sRGB, result, {}, {}); },
       "MUZ::ERR_WRONG_PARAM", ""},
      {"tint transform outputs", [&] { colors.ConvertColor(badTint, {0.5}, DAL::sRGB, result, {}, {}); },
       "MUZ::ERR_PDF_STRUCTURE", ""},
      {"33 colorants", [&] { colors.ConvertColor(wide, std::vector<double>(33, 0.5), DAL::sRGB, result, {}, {}); },
       "MUZ::ERR_PDF_STRUCTURE", "33"},
      {"Indexed entry past the table", [&] { colors.ConvertColor(shortTable, {2}, DAL::sRGB, result, {}, {}); },
       "MUZ::ERR_PDF_STRUCTURE", "2"},
      {"Indexed entry partly past the table",
       [&] { colors.ConvertColor(shortTable, {1.5}, DAL::sRGB, result, {}, {}); }, "MUZ::ERR_PDF_STRUCTURE", "1.5"},
      {"Indexed entry past the table, limited to hival",
       [&] { colors.ConvertColor(shortTable, {9}, DAL::sRGB, result, {}, {}); }, "MUZ::ERR_PDF_STRUCTURE", "9"},
      {"Indexed run with an entry past the table",
       [&] { colors.ConvertColor(shortTable, indices, 2, DAL::sRGB, out, 8, {}, {}); }, "MUZ::ERR_PDF_STRUCTURE",
       "2"},
      {"Indexed without a base", [&] { colors.ConvertColor(noBase, {0}, DAL::sRGB, result, {}, {}); },
       "MUZ::ERR_MM_GENERAL_FAILURE", ""},
      {"Indexed over itself", [&] { colors.ConvertColor(loop, {0}, DAL::sRGB, result, {}, {}); },
       "MUZ::ERR_PDF_STRUCTURE", ""},
      {"run of 7 RGB values", [&] { colors.ConvertColor(rgb, values, 7, DAL::sRGB, out, 8, {}, {}); },
       "MUZ::ERR_WRONG_PARAM", "7"},
      {"run result too small", [&] { colors.ConvertColor(rgb, values, 6, DAL::CMYK, out, 5, {}, {}); },
       "MUZ::ERR_WRONG_PARAM", "5"},
      {"empty run", [&] { colors.ConvertColor(rgb, values, 0, DAL::CMYK, out, 8, {}, {}); }, "MUZ::ERR_WRONG_PARAM",
       ""},
      {"run without result", [&] { colors.ConvertColor(rgb, values, 3, DAL::CMYK, nullptr, 8, {}, {}); },
       "MUZ::ERR_WRONG_PARAM", ""},
      {"back into Indexed",
       [&] { colors.ConvertColor(DAL::sRGB, {0, 0, 0}, Space(ADP::ColorSpace::Indexed), result, {}, {}); },
       "MUZ::ERR_WRONG_PARAM", "7"},
      {"back with a wrong count", [&] { colors.ConvertColor(DAL::sRGB, {0, 0}, cmyk, result, {}, {}); },
       "MUZ::ERR_WRONG_PARAM", "2"},
      {"tint of no output", [] { DAL::GetTint(static_cast<DAL::ColorSpace>(0), 0.5); }, "MUZ::ERR_INCONSISTENCY", "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CodeOf(c.call), c.code) << c.name;
    EXPECT_EQ(DataOf(c.call, 1), c.data) << c.name;
  }
  loop->indexedBase = ADP::ColorSpacePtr(); // release the cycle
}

// Transforms are kept between conversions: spaces whose profiles are made
// for one conversion and closed after it (CalRGB, CalGray) often get the
// address of the one before, and each must still convert through its own
// profile; the rendering intent is part of what a kept transform is for.
TEST(DalConvertColor, KeptTransformsFollowProfilesAndIntent) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  std::vector<ADP::ColorSpacePtr> spaces;
  // White and primaries are the same in all four spaces and only the gamma differs, so a transform
  // kept from a neighbouring space would still give a plausible colour. Only the comparison of
  // values can reveal it.
  for (double gamma : {1.0, 1.8, 2.2, 3.0}) {
    ADP::ColorSpacePtr space = Space(ADP::ColorSpace::CalRGB);
    space->whitePoint = {{0.9505, 1, 1.089}};
    space->gamma = {{gamma, gamma, gamma}};
    space->matrix = {{0.4124, 0.2126, 0.0193, 0.3576, 0.7152, 0.1192, 0.1805, 0.0722, 0.9505}};
    spaces.push_back(space);
  }
  const std::vector<double> in = {0.3, 0.5, 0.7};
  // Each space alone first, in a core of its own: nothing kept from the others.
  std::vector<std::vector<double>> alone;
  for (const auto& space : spaces) {
    const auto own = NewCore();
    std::vector<double> result;
    own->GetColors().ConvertColor(space, in, DAL::sRGB, result, {}, {});
    alone.push_back(result);
  }
  // Guards the test itself: if two neighbouring spaces gave equal colours, the rounds below would
  // pass even with the wrong transform in use.
  for (size_t i = 1; i < alone.size(); ++i)
    EXPECT_NE(alone[i], alone[i - 1]) << "gamma " << i << " must tell the spaces apart";
  // Then all of them in turn, many times over.
  for (int round = 0; round < 40; ++round)
    for (size_t i = 0; i < spaces.size(); ++i) {
      std::vector<double> result;
      colors.ConvertColor(spaces[i], in, DAL::sRGB, result, {}, {});
      // Exact equality is right here because a reused transform and a fresh one should do
      // identical arithmetic. Forty rounds over four spaces make 160 conversions, which gives
      // profile addresses ample chance to be reused.
      ASSERT_EQ(result, alone[i]) << "space " << i << " round " << round;
    }
  // Another intent is another transform, and the first one's values come back after it.
  const ADP::ColorSpacePtr cmyk = Space(ADP::ColorSpace::DeviceCMYK);
  const std::vector<double> ink = {0.1, 0.6, 0.2, 0.1};
  std::vector<double> relative, absolute, again;
  colors.ConvertColor(cmyk, ink, DAL::sRGB, relative, {}, {});
  {
    // The intent holds as long as this object lives, so the inner block ends it before the third
    // conversion. That one has to match the first again, which shows that neither the intent nor
    // its transform lingers.
    const DAL::Colors::IntentScope scope(0);
    colors.ConvertColor(cmyk, ink, DAL::sRGB, absolute, {}, {});
  }
  colors.ConvertColor(cmyk, ink, DAL::sRGB, again, {}, {});
  EXPECT_NE(relative, absolute);
  EXPECT_EQ(relative, again);
}

// Gray is the display's own white and black at every intent: DeviceGray
// lands on neutral RGB, the same under each intent, and neutral RGB lands
// on the same gray in a gray output. A gray profile whose media white is
// not the RGB profiles' one turns white cyan under the absolute intent.
TEST(DalConvertColor, GrayStaysNeutralUnderEveryIntent) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  const ADP::ColorSpacePtr gray = Space(ADP::ColorSpace::DeviceGray);
  const ADP::ColorSpacePtr rgb = Space(ADP::ColorSpace::DeviceRGB);
  // The order follows the intent numbers 0 to 3, since the loops use the intent as an index. The
  // names appear only in failure messages.
  const char* const names[] = {"absolute", "relative", "saturation", "perceptual"};
  for (DAL::ColorSpace output : {DAL::ColorSpaceSRGB, DAL::ColorSpaceAdobeRGB, DAL::ColorSpaceAppleRGB}) {
    for (double value : {0.0, 0.25, 0.5, 0.75, 1.0}) {
      std::vector<double> reference;
      // Converted before any intent scope exists, so the reference carries the default intent and
      // each of the four explicit ones is measured against it.
      colors.ConvertColor(gray, {value}, output, reference, {}, {});
      ASSERT_EQ(reference.size(), 3u);
      for (int32_t intent = 0; intent <= 3; ++intent) {
        const DAL::Colors::IntentScope scope(intent);
        const std::string what =
            "output " + std::to_string(output) + " " + names[intent] + " gray " + std::to_string(value);
        std::vector<double> result;
        ASSERT_TRUE(colors.ConvertColor(gray, {value}, output, result, {}, {})) << what;
        ASSERT_EQ(result.size(), 3u) << what;
        EXPECT_NEAR(result[0], result[1], 1e-3) << what;
        EXPECT_NEAR(result[2], result[1], 1e-3) << what;
        for (size_t i = 0; i < 3; ++i)
          EXPECT_NEAR(result[i], reference[i], 1e-3) << what;
        // Only the two ends have a value that can be stated in advance, black at 0 and white at 1,
        // and they are held to a tighter 1e-6. The RGB value of a middle gray depends on the tone
        // curves of both spaces, so there the test asks only for neutrality and agreement between
        // intents.
        if (value == 0.0 || value == 1.0) {
          EXPECT_NEAR(result[1], value, 1e-6) << what;
        }
      }
    }
  }
  for (DAL::ColorSpace output : {DAL::ColorSpaceGray18, DAL::ColorSpaceGray22}) {
    for (double value : {0.0, 0.5, 1.0}) {
      std::vector<double> reference;
      // The opposite direction: equal RGB components go to a single gray value. No fixed number is
      // expected, only the same gray under every intent.
      colors.ConvertColor(rgb, {value, value, value}, output, reference, {}, {});
      ASSERT_EQ(reference.size(), 1u);
      for (int32_t intent = 0; intent <= 3; ++intent) {
        const DAL::Colors::IntentScope scope(intent);
        std::vector<double> result;
        ASSERT_TRUE(colors.ConvertColor(rgb, {value, value, value}, output, result, {}, {}));
        ASSERT_EQ(result.size(), 1u);
        EXPECT_NEAR(result[0], reference[0], 1e-3)
            << "output " << output << " " << names[intent] << " rgb " << value;
      }
    }
  }
}

// A CalGray and a CalRGB of the same D65 white are the same neutral grays:
// under the absolute intent the CalRGB white lands on sRGB white, and so
// must the CalGray one. A gray profile that records the D65 white as its
// medium's (where the RGB profiles record theirs adapted to D50) turns
// CalGray white cyan under that intent.
TEST(DalConvertColor, CalGrayWhiteIsCalRGBWhiteUnderTheAbsoluteIntent) {
  const auto core = NewCore();
  DAL::Colors& colors = core->GetColors();
  ADP::ColorSpacePtr calGray = Space(ADP::ColorSpace::CalGray);
  calGray->whitePoint = {{0.9505, 1, 1.089}};
  calGray->gamma[0] = 2.2;
  ADP::ColorSpacePtr calRGB = Space(ADP::ColorSpace::CalRGB);
  calRGB->whitePoint = {{0.9505, 1, 1.089}};
  calRGB->gamma = {{2.2, 2.2, 2.2}};
  // The columns add up to the white point to within about 0.0002, so equal components always give
  // a multiple of white. With the same gamma, CalGray 0.5 and CalRGB (0.5, 0.5, 0.5) both mean
  // 0.5^2.2, about 0.218, of that white, which is what makes the two spaces comparable.
  calRGB->matrix = {{0.4124564, 0.2126729, 0.0193339, 0.3575761, 0.7151522, 0.119192, 0.1804375, 0.072175, 0.9503041}};
  // Intent 0 is the absolute one, where a recorded media white affects the result; intent 1,
  // relative, maps white to white and serves as the control.
  for (int32_t intent : {0, 1}) {
    const DAL::Colors::IntentScope scope(intent);
    for (double value : {1.0, 0.5}) {
      std::vector<double> fromGray, fromRGB;
      ASSERT_TRUE(colors.ConvertColor(calGray, {value}, DAL::sRGB, fromGray, {}, {}));
      ASSERT_TRUE(colors.ConvertColor(calRGB, {value, value, value}, DAL::sRGB, fromRGB, {}, {}));
      ASSERT_EQ(fromGray.size(), 3u);
      ASSERT_EQ(fromRGB.size(), 3u);
      // The tolerance of 2e-3 leaves room for the rounded matrix and for two differently built
      // profiles, yet a tinted white would lie well outside it.
      for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(fromGray[i], fromRGB[i], 2e-3) << "intent " << intent << " value " << value << " channel " << i;
    }
  }
}
