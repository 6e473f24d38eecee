// Resource-name look-ups, private resource copies, default colour spaces,
// colour-space mapping and the token colour predicates.
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/dal/Colors.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/ResourceNames.h"
#include "pdf/dal/TokenColors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace DocumentTestSupport;

// One page whose resources are object 10: fonts F1, F2 and F10 (F2 and F10
// the same object 20), graphics states G1 and G2, colour spaces under the
// default keys.
std::string ResourceDocument(const std::string& colorSpaces) {
  // The argument is pasted as it stands between the brackets of /ColorSpace, so it must be whole
  // key and value pairs in PDF syntax; an empty string leaves an empty dictionary there.
  PdfBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources 10 0 R >>");
  b.Add(10, "<< /Font << /F1 21 0 R /F2 20 0 R /F10 20 0 R >> /ExtGState << /G1 30 0 R /G2 31 0 R >> "
            "/ColorSpace << " +
                colorSpaces + " >> /ProcSet [/PDF /Text] >>");
  b.Add(20, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
  b.Add(21, "<< /Type /Font /Subtype /Type1 /BaseFont /Courier >>");
  // No resource entry points at this font. It is in the file so that a look-up by object can be
  // given a real font that the resources do not hold.
  b.Add(22, "<< /Type /Font /Subtype /Type1 /BaseFont /Symbol >>");
  b.Add(30, "<< /Type /ExtGState /LW 2 >>");
  b.Add(31, "<< /Type /ExtGState /LW 3 >>");
  return b.Build();
}

// Returns the first page's own handle, not a copy, so a change made through it would reach the
// document. The document must have at least one page.
ADP::Dictionary_ResourcePtr Resources(const DAL::Document& document) {
  return document.GetPages().front()->GetDictionary()->Resources;
}

TEST(DalResourceNames, NamesAndObjectsMapBothWays) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(ResourceDocument(""), path);
  const ADP::Dictionary_ResourcePtr resources = Resources(*document);
  ASSERT_TRUE(resources);

  // Found through F2, this handle is asked back for its name below and answers F10: at the second
  // character '1' sorts before '2'. A name found from an object need not be the name that led to
  // it.
  const ADP::Dictionary_FontPtr helvetica = DAL::MapFontNameToFont(resources, "F2");
  EXPECT_EQ(helvetica->BaseFont, "Helvetica");
  EXPECT_EQ(DAL::MapFontNameToFont(resources, "F1")->BaseFont, "Courier");
  // Held under F2 and F10: the smaller name in byte order.
  EXPECT_EQ(DAL::MapFontToFontName(resources, helvetica), "F10");
  const ADP::Dictionary_GraphicsStateParameterPtr state = DAL::MapGSNameToGS(resources, "G2");
  EXPECT_EQ(DAL::MapGSToGSName(resources, state), "G2");

  // A font of the document that the resources do not hold.
  ADP::Dictionary_FontPtr symbol(document->GetCore()->GetDocument(), RefTo(22), true);
  // The calls capture the local handles by reference, so the table must be run before this test's
  // scope ends. CodeOf turns what a call throws into its code, and gives an empty string when
  // nothing is thrown.
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* code;
  };
  // The codes keep two failures apart: resources that lack the name or object count as a corrupted
  // stream, while an empty resource handle is a wrong parameter. Copying an empty handle has a
  // third code of its own.
  const std::vector<Case> cases = {
      {"name differs in case", [&] { DAL::MapFontNameToFont(resources, "f1"); }, "MUZ::ERR_PDF_STREAM_CORRUPTED"},
      {"no such state", [&] { DAL::MapGSNameToGS(resources, "G3"); }, "MUZ::ERR_PDF_STREAM_CORRUPTED"},
      {"font not held", [&] { DAL::MapFontToFontName(resources, symbol); }, "MUZ::ERR_PDF_STREAM_CORRUPTED"},
      {"empty resources", [&] { DAL::MapFontNameToFont({}, "F1"); }, "MUZ::ERR_WRONG_PARAM"},
      {"empty resources, by object", [&] { DAL::MapGSToGSName({}, state); }, "MUZ::ERR_WRONG_PARAM"},
      {"copy of nothing", [&] { DAL::CopyResources({}); }, "MUZ::ERR_MM_GENERAL_FAILURE"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CodeOf(c.call), c.code) << c.name;
}

TEST(DalResourceNames, CopySharesTheObjectsButNotTheMaps) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(ResourceDocument(""), path);
  const ADP::Dictionary_ResourcePtr resources = Resources(*document);
  ADP::Dictionary_ResourcePtr copy = DAL::CopyResources(resources);
  // The copy is a direct object, not one of the file's numbered objects, and its handle must
  // differ from the original's although the entries checked below agree.
  EXPECT_TRUE(copy.IsDirect());
  EXPECT_FALSE(copy == resources);
  ASSERT_EQ(copy->Font.items.size(), 3u);
  for (const auto& entry : resources->Font.items)
    EXPECT_TRUE(copy->Font.items.at(entry.first) == entry.second) << entry.first;
  EXPECT_EQ(copy->ExtGState.items.size(), 2u);
  EXPECT_EQ(copy->ProcSet, (std::vector<std::string>{"PDF", "Text"}));
  // Taking F1 out of the copy shows that the maps are separate: with a shared map the original
  // would drop from three fonts to two and its look-up of F1 would throw.
  copy->Font.items.erase("F1");
  EXPECT_EQ(resources->Font.items.size(), 3u);
  EXPECT_EQ(DAL::MapFontNameToFont(resources, "F1")->BaseFont, "Courier");
}

// The search goes from the page's resources to the catalog and then to the device space. An entry
// that cannot serve is passed over without an error, and the next place is asked.
TEST(DalResourceNames, DefaultColourSpacesSkipUnusableEntries) {
  struct Case {
    const char* name;
    std::string resourceSpaces;
    std::string catalogEntry; // added to the catalog
    // Picks both the finder that is called and the key that is looked up in the resources, so the
    // order of the keys array must match these numbers.
    int which;                // 0 gray, 1 RGB, 2 CMYK
    ADP::ColorSpace::Type expected;
    // True when the space found is the very entry of the resources. The type alone could not tell
    // a CalRGB of the catalog from one of the page.
    bool fromResources;
  };
  const std::string icc1 = "[/ICCBased 40 0 R]";
  // The component count is not the only test: Lab has three components as RGB does and is still
  // refused. The one-component profile serves for gray, but for RGB it has one where three are
  // needed, so the catalog's CalRGB is taken and fromResources is false.
  const std::vector<Case> cases = {
      {"nothing anywhere: device gray", "", "", 0, ADP::ColorSpace::DeviceGray, false},
      {"Lab for RGB is passed over", "/DefaultRGB [/Lab << /WhitePoint [0.95 1 1.09] >>]", "", 1,
       ADP::ColorSpace::DeviceRGB, false},
      {"one-component ICC for gray is taken", "/DefaultGray " + icc1, "", 0, ADP::ColorSpace::ICCBased, true},
      {"CalRGB for RGB is taken", "/DefaultRGB [/CalRGB << /WhitePoint [0.95 1 1.09] >>]", "", 1,
       ADP::ColorSpace::CalRGB, true},
      {"gray ICC for RGB: wrong count, catalog's used", "/DefaultRGB " + icc1,
       "/DefaultRGB [/CalRGB << /WhitePoint [0.9 1 1] >>]", 1, ADP::ColorSpace::CalRGB, false},
      {"Indexed for CMYK is passed over", "/DefaultCMYK [/Indexed /DeviceCMYK 1 <0000000000000000>]", "", 2,
       ADP::ColorSpace::DeviceCMYK, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdfBuilder b;
    b.Add(1, "<< /Type /Catalog /Pages 2 0 R " + c.catalogEntry + " >>");
    b.Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
    b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Resources << /ColorSpace << " + c.resourceSpaces +
                 " >> >> >>");
    // An ICC profile header is 128 bytes long. Only the colour space at offset 16 and the file
    // signature at offset 36 are filled in; each replaces four bytes by four, so the length stays
    // 128.
    const std::string profile(128, '\0');
    std::string header = profile;
    header.replace(16, 4, "GRAY");
    header.replace(36, 4, "acsp");
    // /N must agree with the GRAY in the header, which has one component. The object is added in
    // each case, also where nothing refers to it.
    b.Add(40, PdfBuilder::Stream("/N 1", header));
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(b.Build(), path);
    const ADP::Dictionary_ResourcePtr resources = Resources(*document);
    DAL::Core& core = *document->GetCore();
    const ADP::ColorSpacePtr found = c.which == 0   ? DAL::FindDefaultGray(resources, core)
                                     : c.which == 1 ? DAL::FindDefaultRGB(resources, core)
                                                    : DAL::FindDefaultCMYK(resources, core);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->type, c.expected);
    const char* keys[] = {"DefaultGray", "DefaultRGB", "DefaultCMYK"};
    ASSERT_TRUE(resources);
    const auto entry = resources->ColorSpace.items.find(keys[c.which]);
    // The end check comes first, so a missing key is never dereferenced. In the wrong-count case
    // the key is present but its handle is not the one found, which also gives false.
    EXPECT_EQ(entry != resources->ColorSpace.items.end() && entry->second == found, c.fromResources);
    // Without resources the catalog and the fallback still answer.
    EXPECT_TRUE(DAL::FindDefaultGray({}, core));
  }
}

TEST(DalResourceNames, ColourSpacesMapOntoOutputSpaces) {
  // Only the type is set, with no white point, tint function or other parameters, so the results
  // below rest on the type and, for Indexed, on the base.
  const auto space = [](ADP::ColorSpace::Type type) {
    ADP::ColorSpacePtr p;
    p.Reset(new ADP::ColorSpace(type));
    return p;
  };
  const auto indexed = [&](ADP::ColorSpace::Type base) {
    ADP::ColorSpacePtr p = space(ADP::ColorSpace::Indexed);
    p->indexedBase = space(base);
    return p;
  };
  struct Case {
    const char* name;
    ADP::ColorSpacePtr cs;
    DAL::ColorSpace out;
    // exact is the return value of GetBestCSMatch, the other two are the predicates. They are
    // independent: Indexed over DeviceRGB matches exactly because the match looks through to the
    // base, yet it is no device space itself and counts as special.
    bool exact, device, special;
  };
  const std::vector<Case> cases = {
      {"DeviceGray", space(ADP::ColorSpace::DeviceGray), DAL::GetDeviceGrayCS(), true, true, false},
      {"DeviceRGB", space(ADP::ColorSpace::DeviceRGB), DAL::GetDeviceRGBCS(), true, true, false},
      {"DeviceCMYK", space(ADP::ColorSpace::DeviceCMYK), DAL::GetDeviceCMYKCS(), true, true, false},
      {"CalGray", space(ADP::ColorSpace::CalGray), DAL::ColorSpaceGray18, false, false, false},
      {"CalRGB", space(ADP::ColorSpace::CalRGB), DAL::ColorSpaceSRGB, false, false, false},
      {"Lab", space(ADP::ColorSpace::Lab), DAL::ColorSpaceSRGB, false, false, false},
      {"Separation", space(ADP::ColorSpace::Separation), DAL::ColorSpaceSRGB, false, false, true},
      {"DeviceN", space(ADP::ColorSpace::DeviceN), DAL::ColorSpaceSRGB, false, false, true},
      {"Indexed over DeviceRGB", indexed(ADP::ColorSpace::DeviceRGB), DAL::GetDeviceRGBCS(), true, false, true},
      {"Indexed over Lab", indexed(ADP::ColorSpace::Lab), DAL::ColorSpaceSRGB, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No row expects ColorSpaceNone, so a match that failed to write its result would show up
    // here.
    DAL::ColorSpace out = DAL::ColorSpaceNone;
    EXPECT_EQ(DAL::GetBestCSMatch(c.cs, out), c.exact);
    EXPECT_EQ(out, c.out);
    EXPECT_EQ(DAL::IsDeviceColorSpace(c.cs), c.device);
    EXPECT_EQ(DAL::IsSpecialColorSpace(c.cs), c.special);
  }
  DAL::ColorSpace out = DAL::ColorSpaceNone;
  EXPECT_EQ(CodeOf([&] { DAL::GetBestCSMatch(space(ADP::ColorSpace::Pattern), out); }),
            "MUZ::ERR_OBJ_NOT_SUPPORTED_OPERATION");
  EXPECT_EQ(CodeOf([&] { DAL::GetBestCSMatch({}, out); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::IsDeviceColorSpace({}); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { DAL::IsSpecialColorSpace({}); }), "MUZ::ERR_WRONG_PARAM");
  // An Indexed space whose base is itself must not loop.
  ADP::ColorSpacePtr loop = space(ADP::ColorSpace::Indexed);
  // The base is followed when matching, so a space that is its own base must end in an error
  // instead of endless recursion.
  loop->indexedBase = loop;
  EXPECT_EQ(CodeOf([&] { DAL::GetBestCSMatch(loop, out); }), "MUZ::ERR_WRONG_PARAM");
  // Takes the self-reference out again before the handle goes out of scope, so that the space no
  // longer holds a handle to itself.
  loop->indexedBase = ADP::ColorSpacePtr();

  // Pairs of an output space's number and its colour model. The numbers 1 to 6 are the whole
  // accepted range; the loop after this one tries the values just outside it.
  const std::vector<std::pair<int, int>> models = {{1, 20}, {2, 20}, {3, 30}, {4, 30}, {5, 30}, {6, 40}};
  for (const auto& m : models) {
    EXPECT_EQ(DAL::GetColorModel(static_cast<DAL::ColorSpace>(m.first)), m.second) << m.first;
    // The component count follows from the model's tens digit, except that 20 means one component:
    // 20 / 10 is 2 and gives 1, while 30 gives 3 and 40 gives 4.
    EXPECT_EQ(DAL::Colors::GetCompNum(static_cast<DAL::ColorSpace>(m.first)), m.second / 10 == 2 ? 1 : m.second / 10)
        << m.first;
  }
  for (int bad : {0, 7, -1}) {
    EXPECT_EQ(CodeOf([&] { DAL::GetColorModel(static_cast<DAL::ColorSpace>(bad)); }), "MUZ::ERR_INCONSISTENCY");
    // The error also carries the refused number as decimal text, so 7 must come back as "7" and -1
    // as "-1".
    EXPECT_EQ(DataOf([&] { DAL::GetColorModel(static_cast<DAL::ColorSpace>(bad)); }, 1), std::to_string(bad));
    EXPECT_EQ(CodeOf([&] { DAL::Colors::GetCompNum(static_cast<DAL::ColorSpace>(bad)); }), "MUZ::ERR_INCONSISTENCY");
  }
}

TEST(DalResourceNames, OutputSpacesBecomeTypedSpaces) {
  // The test environment uses device spaces for gray 2.2, sRGB and CMYK.
  struct Case {
    DAL::ColorSpace in;
    ADP::ColorSpace::Type type;
  };
  // The expected types are worked out from this setting, so the table holds with device spaces on
  // or off. Adobe RGB has no device counterpart and becomes CalRGB either way.
  const bool device = DAL::GetUseDeviceCS();
  // Colour spaces can be made from a core with default settings, with no document opened.
  DAL::Core core{DAL::Core::Settings()};
  const std::vector<Case> cases = {
      {DAL::ColorSpaceCMYK, device ? ADP::ColorSpace::DeviceCMYK : ADP::ColorSpace::ICCBased},
      {DAL::ColorSpaceAdobeRGB, ADP::ColorSpace::CalRGB},
      {DAL::ColorSpaceGray18, DAL::GetDeviceGrayCS() == DAL::ColorSpaceGray18 && device ? ADP::ColorSpace::DeviceGray
                                                                                        : ADP::ColorSpace::CalGray},
      {DAL::GetDeviceRGBCS(), device ? ADP::ColorSpace::DeviceRGB : ADP::ColorSpace::CalRGB},
  };
  for (const Case& c : cases) {
    const ADP::ColorSpacePtr made = core.GetColors().CreateColorSpace(c.in);
    ASSERT_TRUE(made);
    EXPECT_TRUE(made.IsDirect());
    EXPECT_EQ(made->type, c.type) << c.in;
    // The two overloads must agree, since colour values counted for the output space are written
    // for the typed one: three numbers for an RGB space, four for CMYK.
    EXPECT_EQ(DAL::Colors::GetCompNum(made), DAL::Colors::GetCompNum(c.in)) << c.in;
  }
  EXPECT_EQ(CodeOf([&] { core.GetColors().CreateColorSpace(DAL::ColorSpaceNone); }), "MUZ::ERR_WRONG_PARAM");
}

TEST(DalTokenColors, StrokeAndFillAgreement) {
  // NaN compares unequal even to itself, so it shows whether the colours were compared at all: two
  // NaN strokes differ, but with no fill on either side the result is still true.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    bool stroke; // stroke predicate (true) or fill predicate
    int a, b;    // stroke flags or fill modes
    std::vector<double> colorA, colorB;
    bool same;
  };
  // The paint flags or modes decide first: if they differ the answer is false whatever the
  // colours, and if neither side paints it is true. Only when both paint alike are the colours
  // compared, length included, so {0, 0, 0} and {0, 0} differ.
  const std::vector<Case> cases = {
      {"no stroke either: colours ignored", true, 0, 0, {1, 0, 0}, {0}, true},
      {"both stroke, equal", true, 1, 1, {0, 0, 0}, {0, 0, 0}, true},
      {"both stroke, lengths differ", true, 1, 1, {0, 0, 0}, {0, 0}, false},
      {"one strokes", true, 1, 0, {0}, {0}, false},
      {"both stroke, NaN never equal", true, 1, 1, {nan}, {nan}, false},
      {"both stroke, empty colours", true, 1, 1, {}, {}, true},
      {"same fill, colours differ", false, 1, 1, {1, 0, 0}, {1, 0, 0.5}, false},
      {"fill modes differ", false, 0, 1, {1}, {1}, false},
      {"even-odd and non-zero differ", false, 1, 2, {1}, {1}, false},
      {"no fill either", false, 0, 0, {nan}, {1, 2}, true},
      {"same fill, same colour", false, 2, 2, {0.25, 0.5}, {0.25, 0.5}, true},
  };
  for (const Case& c : cases) {
    // The stroke predicate takes plain flags, so the numbers become booleans; for fills the same
    // fields are cast to a fill mode, where 0 is no fill and 1 and 2 are the two filling rules.
    const bool result = c.stroke ? DAL::SameStrokeColor(c.a != 0, c.colorA, c.b != 0, c.colorB)
                                 : DAL::SameFillColor(static_cast<DAL::FillMode>(c.a), c.colorA,
                                                      static_cast<DAL::FillMode>(c.b), c.colorB);
    EXPECT_EQ(result, c.same) << c.name;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
