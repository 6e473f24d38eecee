// Colour spaces read from their PDF forms and written back: every family,
// the forms real files use, and the refusals that keep a malformed space from
// being built or written in a shape that means something else.
#include "AdpTestSupport.h"

#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_CS_DeviceN_Attributes.h"
#include "pdf/adp/Function.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/Reader.h"
#include "pdf/cos/Writer.h"

#include <cmath>
#include <set>

namespace Brevanteclor {
namespace MUZ {
namespace ColorSpaceTestDetail {

using namespace AdpTestSupport;
using ADP::ColorSpace;

// One object parsed from its PDF text ("5 0 R" inside arrays and
// dictionaries is a Reference).
COS::ObjectPtr Parse(const std::string& text) {
  COS::Reader reader(StreamOver(text), nullptr, PDF_1_7, false);
  return reader.Read(false, true);
}

// The PDF text of an object as the library's writer prints it.
std::string Text(const COS::Object& object) {
  std::string out;
  auto stream = std::make_shared<IO::StringBuffer>(out);
  {
    COS::Writer writer(stream, PDF_1_7);
    writer.Write(object, nullptr);
  }
  while (!out.empty() && (out.back() == ' ' || out.back() == '\n' || out.back() == '\r'))
    out.pop_back();
  return out;
}

// The canonical text of a colour space written in PDF syntax.
std::string Canonical(const std::string& text) { return Text(*Parse(text)); }

// A file whose objects 10.. are the given bodies, for spaces that refer to
// other objects.
struct Fixture {
  std::unique_ptr<ADP::Document> document;

  explicit Fixture(const std::vector<std::pair<COS::ObjNo, std::string>>& objects = {}) {
    PdfBuilder builder = PdfBuilder::WithCatalog();
    for (const auto& object : objects)
      builder.Add(object.first, object.second);
    document = OpenTyped(builder.Build());
  }

  ColorSpace Read(const std::string& text) { return ColorSpace(*document, Parse(text)); }
  std::string RoundTrip(const std::string& text) { return Text(*Read(text).SaveSerialize()); }
  // The text is parsed first: only the colour space's own errors count.
  std::string ReadCode(const std::string& text) {
    const COS::ObjectPtr object = Parse(text);
    return CodeOf([&] { ColorSpace space(*document, object); });
  }
};

const std::string kSyntax = GetErrorName(ERR_PDF_SYNTAX);
const std::string kWrongParam = GetErrorName(ERR_WRONG_PARAM);
const std::string kInconsistency = GetErrorName(ERR_INCONSISTENCY);

const char* const kICCProfile = "<< /N 3 /Alternate /DeviceRGB /Length 4 >>\nstream\nicc!\nendstream";

TEST(ColorSpaceRead, BareNamesSelectTheirFamilyAndAreWrittenInFull) {
  struct Case {
    const char* text;
    ColorSpace::Type family;
    const char* written;
  };
  const Case cases[] = {
      {"/DeviceGray", ColorSpace::DeviceGray, "/DeviceGray"}, {"/G", ColorSpace::DeviceGray, "/DeviceGray"},
      {"/DeviceRGB", ColorSpace::DeviceRGB, "/DeviceRGB"},    {"/RGB", ColorSpace::DeviceRGB, "/DeviceRGB"},
      {"/DeviceCMYK", ColorSpace::DeviceCMYK, "/DeviceCMYK"}, {"/CMYK", ColorSpace::DeviceCMYK, "/DeviceCMYK"},
      {"/CalCMYK", ColorSpace::DeviceCMYK, "/DeviceCMYK"},    {"/Pattern", ColorSpace::Pattern, "/Pattern"},
  };
  Fixture fixture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ColorSpace space = fixture.Read(c.text);
    EXPECT_EQ(c.family, space.type);
    EXPECT_EQ(Canonical(c.written), Text(*space.SaveSerialize()));
    EXPECT_EQ(ADP::Memory::Swapable::Small, space.GetSwappingPriority());
  }
}

TEST(ColorSpaceRead, NamesOfParameterisedFamiliesAndOtherKindsAreRefused) {
  Fixture fixture;
  for (const char* text : {"/CalGray", "/CalRGB", "/Lab", "/ICCBased", "/Indexed", "/I", "/Separation", "/DeviceN",
                           "/devicergb", "/CS0", "5", "(DeviceRGB)", "<< /N 3 >>", "true", "null"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(kSyntax, fixture.ReadCode(text));
  }
  EXPECT_EQ(kWrongParam, CodeOf([&] { ColorSpace space(*fixture.document, nullptr); }));
}

// Forms read and written back unchanged, among them the ones the corpus
// files use (image spaces of ImageMagick and pdfTeX, PDFKit's pattern space).
TEST(ColorSpaceRead, ArraysRoundTripUnchanged) {
  Fixture fixture({{13, "<< /Length 6 >>\nstream\nabcdef\nendstream"}});
  for (const char* text : {
           "[/ICCBased 62 0 R]",
           "[/Indexed /DeviceGray 255 <e6022de7615480654f9f>]",
           "[/Indexed /DeviceCMYK 255 <f24900c8d42000d1dd4500>]",
           "[/Pattern /DeviceRGB]",
           "[/Pattern]",
           "[/Indexed /DeviceRGB 1 (xxxxxx)]",
           "[/Indexed 12 0 R 1 13 0 R]",
           "[/Indexed [/ICCBased 7 0 R] 3 <00112233445566778899aabb>]",
           "[/CalGray << /WhitePoint [0.9505 1 1.089] >>]",
           "[/CalGray << /WhitePoint [0.9505 1 1.089] /BlackPoint [0.1 0.2 0.3] /Gamma 2.2 >>]",
           "[/CalRGB << /WhitePoint [0.9505 1 1.089] /Gamma [1.8 1.8 1.8] "
           "/Matrix [0.4497 0.2446 0.0252 0.3163 0.672 0.1412 0.1845 0.0833 0.9227] >>]",
           "[/Lab << /WhitePoint [0.9505 1 1.089] /Range [-128 127 -128 127] >>]",
           "[/Separation /Spot /DeviceCMYK 20 0 R]",
           "[/Separation /All /DeviceGray << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >>]",
           "[/DeviceN [/Cyan /Magenta] /DeviceCMYK 20 0 R]",
           "[/DeviceN [/Cyan /Orange] [/ICCBased 7 0 R] 20 0 R 21 0 R]",
           "[/DeviceN [/Spot] /DeviceGray 20 0 R << /Subtype /NChannel /Colorants << /Spot 22 0 R >> >>]",
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(Canonical(text), fixture.RoundTrip(text));
  }
}

TEST(ColorSpaceRead, NormalisedForms) {
  struct Case {
    const char* text;
    ColorSpace::Type family;
    const char* written;
  };
  const Case cases[] = {
      {"[/I /DeviceRGB 1 (xxxxxx)]", ColorSpace::Indexed, "[/Indexed /DeviceRGB 1 (xxxxxx)]"},
      {"[/I /RGB 1 (xxxxxx)]", ColorSpace::Indexed, "[/Indexed /DeviceRGB 1 (xxxxxx)]"},
      // A device family ignores what follows its name.
      {"[/CalCMYK << /WhitePoint [1 1 1] >>]", ColorSpace::DeviceCMYK, "/DeviceCMYK"},
      {"[/DeviceRGB 5 6]", ColorSpace::DeviceRGB, "/DeviceRGB"},
      {"[/G]", ColorSpace::DeviceGray, "/DeviceGray"},
      // An empty array names nothing; DeviceGray is what it holds then.
      {"[]", ColorSpace::DeviceGray, "/DeviceGray"},
      // Values equal to the family's defaults need no key.
      {"[/CalGray << /WhitePoint [1 1 1] /BlackPoint [0 0 0] /Gamma 1 >>]", ColorSpace::CalGray,
       "[/CalGray << /WhitePoint [1 1 1] >>]"},
      {"[/CalRGB << /WhitePoint [1 1 1] /Gamma [1 1 1] /Matrix [1 0 0 0 1 0 0 0 1] >>]", ColorSpace::CalRGB,
       "[/CalRGB << /WhitePoint [1 1 1] >>]"},
      {"[/Lab << /WhitePoint [1 1 1] /Range [-100 100 -100 100] >>]", ColorSpace::Lab,
       "[/Lab << /WhitePoint [1 1 1] >>]"},
      // Keys in the order the family writes them.
      {"[/CalGray << /Gamma 2.2 /WhitePoint [1.0 1.0 1.0] >>]", ColorSpace::CalGray,
       "[/CalGray << /WhitePoint [1 1 1] /Gamma 2.2 >>]"},
  };
  Fixture fixture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ColorSpace space = fixture.Read(c.text);
    EXPECT_EQ(c.family, space.type);
    EXPECT_EQ(Canonical(c.written), Text(*space.SaveSerialize()));
  }
}

TEST(ColorSpaceRead, MalformedArraysAreRefused) {
  Fixture fixture({{12, "42"}});
  for (const char* text : {
           "[/Foo]",
           "[(DeviceRGB)]",
           "[12 0 R]",
           "[/Pattern /DeviceRGB /DeviceGray]",
           "[/Pattern /Foo]",
           "[/ICCBased]",
           "[/ICCBased << /N 3 >>]",
           "[/Indexed /DeviceRGB 1]",
           "[/Indexed 5 1 (xxxxxx)]",
           "[/Indexed /DeviceRGB 256 (xxxxxx)]",
           "[/Indexed /DeviceRGB -1 (xxxxxx)]",
           "[/Indexed /DeviceRGB (1) (xxxxxx)]",
           "[/Indexed /DeviceRGB 1 5]",
           "[/Indexed /DeviceRGB 1 12 0 R]", // a reference to a number
           "[/Indexed /Foo 1 (xxxxxx)]",     // a direct base is built at once
           "[/Separation /Spot /DeviceCMYK]",
           "[/Separation (Spot) /DeviceCMYK 20 0 R]",
           "[/Separation /Spot 5 20 0 R]",
           "[/DeviceN [] /DeviceCMYK 20 0 R]",
           "[/DeviceN [/Cyan (Magenta)] /DeviceCMYK 20 0 R]",
           "[/DeviceN /Cyan /DeviceCMYK 20 0 R]",
           "[/DeviceN [/Cyan] /DeviceCMYK /Identity]",
           "[/CalGray]",
           "[/CalGray 5]",
           "[/CalGray << >>]",
           "[/CalGray << /WhitePoint [0.9505 1.0001 1.089] >>]",
           "[/CalGray << /WhitePoint [0 1 1] >>]",
           "[/CalGray << /WhitePoint [1 1 0] >>]",
           "[/CalGray << /WhitePoint [-1 1 1] >>]",
           "[/CalGray << /WhitePoint [1 1] >>]",
           "[/CalGray << /WhitePoint [1 1 1 1] >>]",
           "[/CalGray << /WhitePoint [1 /One 1] >>]",
           "[/Lab << /WhitePoint 12 0 R >>]", // a reference to a number
           "[/CalRGB 12 0 R]",
           "[/CalRGB 99 0 R]", // no such object
       }) {
    SCOPED_TRACE(text);
    EXPECT_EQ(kSyntax, fixture.ReadCode(text));
  }
}

// Optional CIE entries with a bad value are not used, but they stay in the
// dictionary as read, so that saving a space nobody edited keeps them.
TEST(ColorSpaceRead, RefusedOptionalParametersKeepTheirDefaultsAndAreWrittenBack) {
  struct Case {
    const char* text;
    std::array<double, 3> blackPoint;
    double gamma0;
    std::array<double, 4> range;
  };
  const std::array<double, 3> black0{{0, 0, 0}};
  const std::array<double, 4> range0{{-100, 100, -100, 100}};
  const Case cases[] = {
      {"[/CalGray << /WhitePoint [1 1 1] /BlackPoint [0.1 -0.2 0.3] >>]", black0, 1, range0},
      {"[/CalGray << /WhitePoint [1 1 1] /BlackPoint [0.1 /X 0.3] >>]", black0, 1, range0},
      {"[/CalGray << /WhitePoint [1 1 1] /BlackPoint [0.1 0.2] >>]", black0, 1, range0},
      {"[/CalGray << /WhitePoint [1 1 1] /Gamma -2 >>]", black0, 1, range0},
      {"[/CalGray << /WhitePoint [1 1 1] /Gamma 0 >>]", black0, 1, range0},
      {"[/CalGray << /WhitePoint [1 1 1] /Gamma /Two >>]", black0, 1, range0},
      {"[/CalRGB << /WhitePoint [1 1 1] /Gamma [2.2 0 2.2] >>]", black0, 1, range0},
      {"[/CalRGB << /WhitePoint [1 1 1] /Matrix [1 0 0 0 1 0 0 0] >>]", black0, 1, range0},
      {"[/Lab << /WhitePoint [1 1 1] /Range [10 -10 -100 100] >>]", black0, 1, range0},
      {"[/Lab << /WhitePoint [1 1 1] /Range [-100 100 10 -10] >>]", black0, 1, range0},
      // Keys that no family models come back too, after the modelled ones.
      {"[/CalGray << /Private (x) /WhitePoint [1 1 1] /Gamma 2 >>]", black0, 2, range0},
  };
  Fixture fixture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ColorSpace space = fixture.Read(c.text);
    EXPECT_EQ(c.blackPoint, space.blackPoint);
    EXPECT_EQ(c.gamma0, space.gamma[0]);
    if (space.type == ColorSpace::Lab) {
      EXPECT_EQ(c.range, space.range);
    }
    if (space.type == ColorSpace::CalRGB) {
      EXPECT_EQ((std::array<double, 3>{{1, 1, 1}}), space.gamma);
      EXPECT_EQ((std::array<double, 9>{{1, 0, 0, 0, 1, 0, 0, 0, 1}}), space.matrix);
    }
    const COS::ObjectPtr written = space.SaveSerialize();
    EXPECT_TRUE(written->IsEqual(*Parse(c.text))) << Text(*written);
  }
  // A refused key gives way to a value the user sets.
  ColorSpace space = fixture.Read("[/CalGray << /WhitePoint [1 1 1] /Gamma -2 /Private 1 >>]");
  space.gamma[0] = 1.8;
  EXPECT_EQ(Canonical("[/CalGray << /WhitePoint [1 1 1] /Gamma 1.8 /Private 1 >>]"), Text(*space.SaveSerialize()));
}

TEST(ColorSpaceRead, ParametersValues) {
  Fixture fixture;
  const ColorSpace gray = fixture.Read("[/CalGray << /WhitePoint [0.9505 1 1.089] >>]");
  EXPECT_EQ((std::array<double, 3>{{0.9505, 1, 1.089}}), gray.whitePoint);
  EXPECT_EQ((std::array<double, 3>{{0, 0, 0}}), gray.blackPoint);
  EXPECT_EQ(1, gray.gamma[0]);

  const ColorSpace rgb = fixture.Read("[/CalRGB << /WhitePoint [0.9505 1.0 1.089] /BlackPoint [0.01 0.02 0.03] "
                                      "/Gamma [1.8 2 2.2] /Matrix [1 2 3 4 5 6 7 8 9] >>]");
  EXPECT_EQ((std::array<double, 3>{{0.01, 0.02, 0.03}}), rgb.blackPoint);
  EXPECT_EQ((std::array<double, 3>{{1.8, 2, 2.2}}), rgb.gamma);
  EXPECT_EQ((std::array<double, 9>{{1, 2, 3, 4, 5, 6, 7, 8, 9}}), rgb.matrix);

  const ColorSpace lab = fixture.Read("[/Lab << /WhitePoint [0.9642 1 0.8249] /Range [-128 127 -128 127] >>]");
  EXPECT_EQ((std::array<double, 4>{{-128, 127, -128, 127}}), lab.range);

  const ColorSpace indexed = fixture.Read("[/Indexed [/Indexed /DeviceRGB 0 (abc)] 255 <0001>]");
  EXPECT_EQ(255, indexed.hiVal);
  EXPECT_EQ(std::string("\x00\x01", 2), indexed.lookupString);
  ASSERT_FALSE(indexed.indexedBase.IsEmpty());
  EXPECT_TRUE(indexed.indexedBase.IsDirect());
  EXPECT_EQ(ColorSpace::Indexed, indexed.indexedBase->type);
  EXPECT_EQ("abc", indexed.indexedBase->lookupString);

  const ColorSpace deviceN = fixture.Read("[/DeviceN [/Cyan /Magenta /Spot#20Red] /DeviceCMYK 20 0 R]");
  EXPECT_EQ((std::vector<std::string>{"Cyan", "Magenta", "Spot Red"}), deviceN.colorants);
  EXPECT_EQ(COS::ObjID(20, 0), deviceN.deviceNTintTransform.GetObjID());
  EXPECT_EQ(ColorSpace::DeviceCMYK, deviceN.deviceNAlternate->type);
  EXPECT_TRUE(deviceN.deviceNAttributes.IsEmpty());

  const ColorSpace separation = fixture.Read("[/Separation /Spot /DeviceCMYK 20 0 R]");
  EXPECT_EQ("Spot", separation.colorant);
  EXPECT_FALSE(separation.separationTintTransform.IsLoaded()); // by reference: read on first use
}

// Valid PDF that puts parameters in indirect objects: CIE dictionaries of
// every family, white points and their numbers, a DeviceN tint transform
// given directly, colourant names in an indirect array.
TEST(ColorSpaceRead, IndirectParametersAndDirectTintTransformsAreAccepted) {
  Fixture fixture({{30, "<< /WhitePoint [0.9505 1 1.089] /Gamma 2.2 >>"},
                   {31, "[0.9505 1 1.089]"},
                   {32, "1"},
                   {33, "[/Cyan /Magenta]"},
                   {34, "<< /WhitePoint [0.9642 1 0.8249] /Range [-128 127 -128 127] >>"}});
  for (const char* text : {"[/CalGray 30 0 R]", "[/CalRGB 30 0 R]", "[/Lab 34 0 R]"}) {
    SCOPED_TRACE(text);
    const ColorSpace space = fixture.Read(text);
    EXPECT_EQ(1.0, space.whitePoint[1]);
    // Unchanged, the space keeps its reference.
    EXPECT_EQ(Canonical(text), Text(*space.SaveSerialize()));
  }
  EXPECT_EQ(2.2, fixture.Read("[/CalGray 30 0 R]").gamma[0]);
  EXPECT_EQ(1.0, fixture.Read("[/CalRGB 30 0 R]").gamma[0]) << "Gamma of CalRGB is an array: 2.2 is refused";
  EXPECT_EQ((std::array<double, 3>{{0.9505, 1, 1.089}}),
            fixture.Read("[/CalGray << /WhitePoint 31 0 R >>]").whitePoint);
  EXPECT_EQ((std::array<double, 3>{{0.9505, 1, 1.089}}),
            fixture.Read("[/CalGray << /WhitePoint [0.9505 32 0 R 1.089] >>]").whitePoint);

  // Changed, it is written in full as a direct dictionary.
  ColorSpace changed = fixture.Read("[/CalGray 30 0 R]");
  changed.gamma[0] = 1.8;
  EXPECT_EQ(Canonical("[/CalGray << /WhitePoint [0.9505 1 1.089] /Gamma 1.8 >>]"), Text(*changed.SaveSerialize()));

  const ColorSpace direct = fixture.Read(
      "[/DeviceN [/Cyan] /DeviceCMYK << /FunctionType 2 /Domain [0 1] /C0 [0 0 0 0] /C1 [1 0 0 0] /N 1 >>]");
  ASSERT_FALSE(direct.deviceNTintTransform.IsEmpty());
  EXPECT_TRUE(direct.deviceNTintTransform.IsDirect());
  EXPECT_EQ(2, direct.deviceNTintTransform->FunctionType);

  EXPECT_EQ((std::vector<std::string>{"Cyan", "Magenta"}),
            fixture.Read("[/DeviceN 33 0 R /DeviceCMYK 20 0 R]").colorants);
}

// The CalRGB entry in Fixture's malformed list names object 30 of another
// fixture; here the leniency stays within what valid PDF allows.
TEST(ColorSpaceRead, RefusedIndirectParameters) {
  Fixture fixture({{30, "[1 1 1]"}, {31, "<< /Length 0 >>\nstream\n\nendstream"}});
  for (const char* text : {"[/CalGray 30 0 R]", "[/Lab 31 0 R]", "[/CalRGB 99 0 R]"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(kSyntax, fixture.ReadCode(text));
  }
}

// Elements whose kind no member takes are kept in place; elements past the
// family's layout follow.
TEST(ColorSpaceRead, UnmodelledElementsAreKeptInPlace) {
  struct Case {
    const char* text;
    size_t kept;
  };
  const Case cases[] = {
      {"[/Pattern 5]", 1},
      {"[/Separation /Spot /DeviceCMYK /Identity]", 1},
      {"[/Separation /Spot /DeviceCMYK 20 0 R /Extra]", 1},
      {"[/DeviceN [/Cyan] /DeviceCMYK 20 0 R /NotAttributes]", 1},
      {"[/DeviceN [/Cyan] /DeviceCMYK 20 0 R 21 0 R 7 (more)]", 2},
      {"[/ICCBased 7 0 R /Extra]", 1},
      {"[/Indexed /DeviceRGB 0 (xyz) null]", 1},
      {"[/CalGray << /WhitePoint [1 1 1] >> /Extra]", 1},
  };
  Fixture fixture;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ColorSpace space = fixture.Read(c.text);
    EXPECT_EQ(c.kept, space.UnmodelledElements.size());
    EXPECT_EQ(Canonical(c.text), Text(*space.SaveSerialize()));
  }
  const ColorSpace pattern = fixture.Read("[/Pattern 5]");
  EXPECT_TRUE(pattern.patternBase.IsEmpty());
  const ColorSpace separation = fixture.Read("[/Separation /Spot /DeviceCMYK /Identity]");
  EXPECT_TRUE(separation.separationTintTransform.IsEmpty());
  // The bare Name /Pattern stays a Name until it gets an underlying space.
  ColorSpace bare = fixture.Read("/Pattern");
  bare.patternBase = ADP::ColorSpacePtr(new ColorSpace(ColorSpace::DeviceGray));
  EXPECT_EQ(Canonical("[/Pattern /DeviceGray]"), Text(*bare.SaveSerialize()));
  // A member set anew replaces the element kept for its position.
  ColorSpace edited = fixture.Read("[/Pattern 5]");
  edited.patternBase = ADP::ColorSpacePtr(new ColorSpace(ColorSpace::DeviceRGB));
  EXPECT_EQ(Canonical("[/Pattern /DeviceRGB]"), Text(*edited.SaveSerialize()));
}

TEST(ColorSpaceRead, IndexedLookupByReference) {
  Fixture fixture({{12, "(abcdef)"},
                   {13, "<< /Length 6 >>\nstream\nabcdef\nendstream"},
                   {14, "42"},
                   {15, "[/Indexed 15 0 R 1 (xxxxxx)]"}});
  const ColorSpace fromString = fixture.Read("[/Indexed /DeviceRGB 1 12 0 R]");
  EXPECT_EQ("abcdef", fromString.lookupString);
  EXPECT_TRUE(fromString.lookupStream.IsEmpty());
  EXPECT_EQ(Canonical("[/Indexed /DeviceRGB 1 12 0 R]"), Text(*fromString.SaveSerialize()));
  ColorSpace newTable = fixture.Read("[/Indexed /DeviceRGB 1 12 0 R]");
  newTable.lookupString = "ABCDEF";
  EXPECT_EQ(Canonical("[/Indexed /DeviceRGB 1 (ABCDEF)]"), Text(*newTable.SaveSerialize()));

  const ColorSpace fromStream = fixture.Read("[/Indexed /DeviceRGB 1 13 0 R]");
  EXPECT_TRUE(fromStream.lookupString.empty());
  ASSERT_FALSE(fromStream.lookupStream.IsEmpty());
  EXPECT_EQ(COS::ObjID(13, 0), fromStream.lookupStream.GetObjID());
  EXPECT_EQ("abcdef", fromStream.lookupStream->GetData());
  EXPECT_EQ(Canonical("[/Indexed /DeviceRGB 1 13 0 R]"), Text(*fromStream.SaveSerialize()));

  EXPECT_EQ(kSyntax, fixture.ReadCode("[/Indexed /DeviceRGB 1 14 0 R]"));

  // A base that names the space itself is a shared record, not a recursion.
  ADP::ColorSpacePtr self(*fixture.document, RefTo(15), false);
  EXPECT_EQ(ColorSpace::Indexed, self->type);
  EXPECT_TRUE(self == self->indexedBase);
  EXPECT_EQ(ColorSpace::Indexed, self->indexedBase->indexedBase->type);
  // Indexed over Pattern and over Indexed are not checked here.
  EXPECT_EQ(ColorSpace::Pattern, fixture.Read("[/Indexed /Pattern 0 (x)]").indexedBase->type);
}

TEST(ColorSpacePointer, CreatorFollowsTheKindRules) {
  Fixture fixture({{12, "[/Indexed /DeviceRGB 0 (abc)]"}, {13, "42"}, {14, "/DeviceRGB"}});
  ADP::Document& document = *fixture.document;

  EXPECT_TRUE(ADP::ColorSpacePtr(document, nullptr, true).IsEmpty());
  EXPECT_TRUE(ADP::ColorSpacePtr(document, Parse("42"), false).IsEmpty());
  EXPECT_TRUE(ADP::ColorSpacePtr(document, Parse("<< /N 3 >>"), false).IsEmpty());

  // Unchecked references share the record unread, whatever they name.
  ADP::ColorSpacePtr unchecked(document, RefTo(13), false);
  ASSERT_FALSE(unchecked.IsEmpty());
  EXPECT_FALSE(unchecked.IsLoaded());
  EXPECT_EQ(kSyntax, CodeOf([&] { (void)unchecked->type; }));
  EXPECT_FALSE(unchecked.IsEmpty()); // a failed load keeps the record

  // Checked references take the record only for a Name or an Array.
  EXPECT_TRUE(ADP::ColorSpacePtr(document, RefTo(13), true).IsEmpty());
  EXPECT_TRUE(ADP::ColorSpacePtr(document, RefTo(99), true).IsEmpty());
  ADP::ColorSpacePtr checked(document, RefTo(12), true);
  ASSERT_FALSE(checked.IsEmpty());
  EXPECT_EQ(ColorSpace::Indexed, checked->type);
  EXPECT_EQ(ColorSpace::DeviceRGB, ADP::ColorSpacePtr(document, RefTo(14), true)->type);
  EXPECT_TRUE(checked == ADP::ColorSpacePtr(document, RefTo(12), false));

  // Direct values are built at once in a record of their own.
  ADP::ColorSpacePtr direct(document, Parse("[/Pattern /DeviceGray]"), true);
  ASSERT_TRUE(direct.IsLoaded());
  EXPECT_TRUE(direct.IsDirect());
  EXPECT_EQ(ColorSpace::DeviceGray, direct->patternBase->type);
  EXPECT_EQ(kSyntax, CodeOf([&] { ADP::ColorSpacePtr space(document, Parse("/Unknown"), false); }));
}

TEST(ColorSpaceFamily, DefaultsOfEachFamily) {
  for (int32_t value = ColorSpace::DeviceGray; value <= ColorSpace::DeviceN; ++value) {
    SCOPED_TRACE(value);
    const ColorSpace space(static_cast<ColorSpace::Type>(value));
    EXPECT_EQ(value, space.type);
    EXPECT_EQ((std::array<double, 3>{{1, 1, 1}}), space.whitePoint);
    EXPECT_EQ((std::array<double, 3>{{0, 0, 0}}), space.blackPoint);
    EXPECT_EQ((std::array<double, 3>{{1, 1, 1}}), space.gamma);
    EXPECT_EQ((std::array<double, 9>{{1, 0, 0, 0, 1, 0, 0, 0, 1}}), space.matrix);
    EXPECT_EQ((std::array<double, 4>{{-100, 100, -100, 100}}), space.range);
    EXPECT_TRUE(space.iccProfile.IsEmpty() && space.indexedBase.IsEmpty() && space.patternBase.IsEmpty());
    EXPECT_TRUE(space.separationAlternate.IsEmpty() && space.separationTintTransform.IsEmpty());
    EXPECT_TRUE(space.deviceNAlternate.IsEmpty() && space.deviceNTintTransform.IsEmpty());
    EXPECT_TRUE(space.deviceNAttributes.IsEmpty() && space.lookupStream.IsEmpty());
    EXPECT_TRUE(space.colorant.empty() && space.colorants.empty() && space.lookupString.empty());
    EXPECT_EQ(ADP::Memory::Swapable::Small, space.GetSwappingPriority());
  }
  EXPECT_EQ(kWrongParam, CodeOf([] { ColorSpace space(static_cast<ColorSpace::Type>(11)); }));
  EXPECT_EQ(kWrongParam, CodeOf([] { ColorSpace space(static_cast<ColorSpace::Type>(-1)); }));
  EXPECT_EQ(ColorSpace::DeviceGray, ColorSpace().type);
}

TEST(ColorSpaceWrite, FromFamilyAlone) {
  struct Case {
    ColorSpace::Type family;
    const char* written; // empty: the error code expected instead
    std::string code;
  };
  const Case cases[] = {
      {ColorSpace::DeviceGray, "/DeviceGray", ""},
      {ColorSpace::CalGray, "[/CalGray << /WhitePoint [1 1 1] >>]", ""},
      {ColorSpace::CalRGB, "[/CalRGB << /WhitePoint [1 1 1] >>]", ""},
      {ColorSpace::Lab, "[/Lab << /WhitePoint [1 1 1] >>]", ""},
      {ColorSpace::ICCBased, "[/ICCBased]", ""},
      {ColorSpace::Pattern, "[/Pattern]", ""},
      // Without a base, hiVal and the table would move into the base's place.
      {ColorSpace::Indexed, "", kInconsistency},
      {ColorSpace::DeviceN, "", kWrongParam},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.family);
    const ColorSpace space(c.family);
    if (*c.written) {
      EXPECT_EQ(Canonical(c.written), Text(*space.SaveSerialize()));
    }
    else {
      EXPECT_EQ(c.code, CodeOf([&] { space.SaveSerialize(); }));
    }
  }
}

TEST(ColorSpaceWrite, MembersFilledByTheirUser) {
  // The inline-image reader's way: the family first, then its members.
  ColorSpace indexed(ColorSpace::Indexed);
  indexed.indexedBase = ADP::ColorSpacePtr(new ColorSpace(ColorSpace::DeviceRGB));
  indexed.hiVal = 1;
  indexed.lookupString = std::string("\x00\xff\x10\x20\x30\x40", 6);
  EXPECT_EQ(Canonical("[/Indexed /DeviceRGB 1 <00ff10203040>]"), Text(*indexed.SaveSerialize()));

  ColorSpace lab(ColorSpace::Lab);
  lab.whitePoint = {{0.9642, 1, 0.8249}};
  lab.blackPoint = {{0.5, 0, 0}};
  lab.range = {{-128, 127, -128.5, 127.25}};
  EXPECT_EQ(
      Canonical("[/Lab << /WhitePoint [0.9642 1 0.8249] /BlackPoint [0.5 0 0] /Range [-128 127 -128.5 127.25] >>]"),
      Text(*lab.SaveSerialize()));

  ColorSpace rgb(ColorSpace::CalRGB);
  rgb.gamma = {{2.2, 1, 1}};
  rgb.matrix[8] = 0.5;
  EXPECT_EQ(Canonical("[/CalRGB << /WhitePoint [1 1 1] /Gamma [2.2 1 1] /Matrix [1 0 0 0 1 0 0 0 0.5] >>]"),
            Text(*rgb.SaveSerialize()));

  ColorSpace deviceN(ColorSpace::DeviceN);
  deviceN.colorants = {"Cyan", "Magenta"};
  deviceN.deviceNAlternate = ADP::ColorSpacePtr(new ColorSpace(ColorSpace::DeviceCMYK));
  // Alternate without its tint transform: written as far as it goes.
  EXPECT_EQ(Canonical("[/DeviceN [/Cyan /Magenta] /DeviceCMYK]"), Text(*deviceN.SaveSerialize()));
}

TEST(ColorSpaceWrite, EmptyMembersNeverShiftLaterElements) {
  Fixture fixture;
  // Separation whose alternate was emptied while its tint transform stays.
  ColorSpace separation = fixture.Read("[/Separation /Spot /DeviceCMYK 20 0 R]");
  separation.separationAlternate.Reset();
  EXPECT_EQ(kInconsistency, CodeOf([&] { separation.SaveSerialize(); }));

  ColorSpace deviceN = fixture.Read("[/DeviceN [/Cyan] /DeviceCMYK 20 0 R 21 0 R]");
  deviceN.deviceNTintTransform.Reset();
  EXPECT_EQ(kInconsistency, CodeOf([&] { deviceN.SaveSerialize(); }));
  deviceN.deviceNAttributes.Reset(); // now trailing: left out
  deviceN.deviceNTintTransform = ADP::Memory::SwapablePtr<ADP::Function>(*fixture.document, RefTo(22), false);
  EXPECT_EQ(Canonical("[/DeviceN [/Cyan] /DeviceCMYK 22 0 R]"), Text(*deviceN.SaveSerialize()));

  ColorSpace indexed = fixture.Read("[/Indexed /DeviceRGB 0 (abc)]");
  indexed.indexedBase.Reset();
  EXPECT_EQ(kInconsistency, CodeOf([&] { indexed.SaveSerialize(); }));

  // Kept elements past a gap would move too.
  ColorSpace extra = fixture.Read("[/ICCBased 7 0 R /Extra]");
  extra.iccProfile.Reset();
  EXPECT_EQ(kInconsistency, CodeOf([&] { extra.SaveSerialize(); }));
}

TEST(ColorSpaceWrite, RefusedValues) {
  ColorSpace badType(ColorSpace::DeviceRGB);
  badType.type = static_cast<ColorSpace::Type>(12);
  EXPECT_EQ(kInconsistency, CodeOf([&] { badType.SaveSerialize(); }));

  ColorSpace zeroByte(ColorSpace::Separation);
  zeroByte.colorant = std::string("Sp\0t", 4);
  EXPECT_EQ(kWrongParam, CodeOf([&] { zeroByte.SaveSerialize(); }));
  ColorSpace zeroName(ColorSpace::DeviceN);
  zeroName.colorants = {std::string("a\0", 2)};
  EXPECT_EQ(kWrongParam, CodeOf([&] { zeroName.SaveSerialize(); }));

  // Streams are indirect: an array cannot hold one.
  ColorSpace directProfile(ColorSpace::ICCBased);
  directProfile.iccProfile.New();
  directProfile.iccProfile->N = 3;
  EXPECT_EQ(kWrongParam, CodeOf([&] { directProfile.SaveSerialize(); }));
  ColorSpace directLookup(ColorSpace::Indexed);
  directLookup.indexedBase = ADP::ColorSpacePtr(new ColorSpace(ColorSpace::DeviceGray));
  directLookup.lookupStream.New();
  EXPECT_EQ(kWrongParam, CodeOf([&] { directLookup.SaveSerialize(); }));

  // NaN has no PDF form.
  ColorSpace notANumber(ColorSpace::CalGray);
  notANumber.gamma[0] = std::nan("");
  EXPECT_EQ(kWrongParam, CodeOf([&] { notANumber.SaveSerialize(); }));
}

TEST(ColorSpaceHostile, DeepOrCyclicNestingEndsInAnError) {
  Fixture fixture;
  std::string deep;
  for (int i = 0; i < 200; ++i)
    deep += "[/Pattern ";
  deep += "/DeviceRGB" + std::string(200, ']');
  EXPECT_EQ(kSyntax, fixture.ReadCode(deep));

  std::string fine = "[/Pattern [/Pattern [/Pattern /DeviceRGB]]]";
  EXPECT_EQ(Canonical(fine), fixture.RoundTrip(fine));

  // A program that links a space into itself gets an error, not a stack overflow.
  ADP::ColorSpacePtr cycle(new ColorSpace(ColorSpace::Pattern));
  cycle->patternBase = cycle;
  EXPECT_EQ(kInconsistency, CodeOf([&] { cycle->SaveSerialize(); }));
  cycle->patternBase.Reset(); // break the cycle so the record is freed
}

TEST(ColorSpaceMembers, ProfileFunctionAndAttributes) {
  Fixture fixture({{7, kICCProfile},
                   {8, "<< /Alternate /DeviceCMYK /Length 0 >>\nstream\n\nendstream"},
                   {9, "<< /N 256 /Length 0 >>\nstream\n\nendstream"},
                   {20, "<< /FunctionType 2 /Domain [0 1] /C0 [0] /C1 [1] /N 1 >>"},
                   {21, "<< /Subtype /NChannel /Process << /ColorSpace /DeviceCMYK >> >>"},
                   {22, "<< /Domain [0 1] /C0 [0] >>"},
                   {23, "<< /FunctionType 4 /Domain [0 1] /Range [0 1] /Length 5 >>\nstream\n{ 1 }\nendstream"},
                   {24, "<< /FunctionType 4 /Domain [0 1] /Range [0 1] >>"},
                   {25, "<< /FunctionType 7 /Domain [0 1] >>"}});
  const ColorSpace icc = fixture.Read("[/ICCBased 7 0 R]");
  EXPECT_EQ(3, icc.iccProfile->N);
  EXPECT_EQ(ColorSpace::DeviceRGB, icc.iccProfile->Alternate->type);
  EXPECT_EQ("icc!", icc.iccProfile->GetData());
  // The profile is a bulky object; its colour space is not.
  EXPECT_EQ(ADP::Memory::Swapable::Bulky, icc.iccProfile->GetSwappingPriority());

  const std::string missingN = GetErrorName(ERR_PDF_STRUCTURE);
  EXPECT_EQ(missingN, CodeOf([&] { (void)fixture.Read("[/ICCBased 8 0 R]").iccProfile->N; }));
  EXPECT_EQ(kSyntax, CodeOf([&] { (void)fixture.Read("[/ICCBased 9 0 R]").iccProfile->N; }));

  const ColorSpace deviceN = fixture.Read("[/DeviceN [/Spot] /DeviceGray 20 0 R 21 0 R]");
  EXPECT_EQ(COS::Object::Type::Dictionary, deviceN.deviceNTintTransform->SaveSerialize()->type);
  EXPECT_EQ(2, deviceN.deviceNTintTransform->FunctionType);
  EXPECT_TRUE(deviceN.deviceNAttributes->SaveSerialize()->IsEqual(
      *Parse("<< /Subtype /NChannel /Process << /ColorSpace /DeviceCMYK >> >>")));

  // A function missing a key it needs is a syntax error of the function.
  EXPECT_EQ(kSyntax,
            CodeOf([&] { (void)fixture.Read("[/Separation /S /DeviceGray 22 0 R]").separationTintTransform->FunctionType; }));
  EXPECT_EQ(COS::Object::Type::Stream, fixture.Read("[/Separation /S /DeviceGray 23 0 R]").separationTintTransform->SaveSerialize()->type);
  // Type 4 is a stream, type 7 does not exist.
  EXPECT_EQ(kSyntax,
            CodeOf([&] { (void)fixture.Read("[/Separation /S /DeviceGray 24 0 R]").separationTintTransform->FunctionType; }));
  EXPECT_EQ(kSyntax,
            CodeOf([&] { (void)fixture.Read("[/Separation /S /DeviceGray 25 0 R]").separationTintTransform->FunctionType; }));
  // A direct function is checked when the space is read.
  EXPECT_EQ(kSyntax, fixture.ReadCode("[/Separation /S /DeviceGray << /Domain [0 1] >>]"));

  // Written back: a profile keeps its data, filters and other entries.
  const COS::ObjectPtr profile = icc.iccProfile->SaveSerialize();
  EXPECT_EQ("icc!", profile->text);
  EXPECT_TRUE(profile->dictionary.Get("N")->IsEqual(*Parse("3")));
  EXPECT_TRUE(profile->dictionary.Get("Alternate")->IsEqual(*Parse("/DeviceRGB")));
}

// The classes a colour space holds check their own keys when loaded; what
// they do not model is written back as read.
TEST(ColorSpaceMembers, ChecksAndKeptEntriesOfTheMemberClasses) {
  const std::string flate = Deflate("profile bytes");
  const std::string filtered =
      "<< /N 4 /Filter /FlateDecode /Range [0 1 0 1 0 1 0 1] /Alternate 5 /Private (p) /Length " +
      std::to_string(flate.size()) + " >>\nstream\n" + flate + "\nendstream";
  struct Case {
    const char* body;
    const char* space; // reads object 7 as the member under test
    ErrorCode code;    // ERR_UNKNOWN: loads
  };
  const Case cases[] = {
      {"<< /N 1 /Length 0 >>\nstream\n\nendstream", "[/ICCBased 7 0 R]", ERR_UNKNOWN},
      {"<< /N 0 /Length 0 >>\nstream\n\nendstream", "[/ICCBased 7 0 R]", ERR_UNKNOWN}, // a count taken as it stands
      {"<< /N -3 /Length 0 >>\nstream\n\nendstream", "[/ICCBased 7 0 R]", ERR_PDF_SYNTAX},
      {"<< /N /Three /Length 0 >>\nstream\n\nendstream", "[/ICCBased 7 0 R]", ERR_PDF_SYNTAX},
      {"<< /N 3 >>", "[/ICCBased 7 0 R]", ERR_PDF_SYNTAX}, // a dictionary is no profile
      {"<< /FunctionType 2 /Domain [0 1 2] /N 1 >>", "[/Separation /S /DeviceGray 7 0 R]", ERR_PDF_SYNTAX},
      {"<< /FunctionType 2 /Domain [] /N 1 >>", "[/Separation /S /DeviceGray 7 0 R]", ERR_PDF_SYNTAX},
      {"<< /FunctionType 2 /Domain [0 /One] /N 1 >>", "[/Separation /S /DeviceGray 7 0 R]", ERR_PDF_SYNTAX},
      {"<< /FunctionType 2 /N 1 >>", "[/Separation /S /DeviceGray 7 0 R]", ERR_PDF_SYNTAX},
      {"<< /FunctionType 0 /Domain [0 1] /Length 0 >>\nstream\n\nendstream", "[/Separation /S /DeviceGray 7 0 R]",
       ERR_PDF_SYNTAX},
      {"<< /FunctionType 3 /Domain [0 1] /Length 0 >>\nstream\n\nendstream", "[/Separation /S /DeviceGray 7 0 R]",
       ERR_PDF_SYNTAX},
      // A stitching function needs at least one sub-function.
      {"<< /FunctionType 3 /Domain [0 1] /Functions [] /Bounds [] /Encode [] >>", "[/Separation /S /DeviceGray 7 0 R]",
       ERR_PDF_SYNTAX},
      {"<< /FunctionType 3 /Domain [0 1] /Functions [<< /FunctionType 2 /Domain [0 1] /N 1 >>] /Bounds [] "
       "/Encode [0 1] >>",
       "[/Separation /S /DeviceGray 7 0 R]", ERR_UNKNOWN},
      {"<< /Subtype /DeviceN >>", "[/DeviceN [/S] /DeviceGray 8 0 R 7 0 R]", ERR_UNKNOWN},
      {"<< /Colorants << >> >>", "[/DeviceN [/S] /DeviceGray 8 0 R 7 0 R]", ERR_UNKNOWN},
      // Any subtype name is held as read, and one of the wrong kind is kept as
      // read: the attributes still build.
      {"<< /Subtype /Other >>", "[/DeviceN [/S] /DeviceGray 8 0 R 7 0 R]", ERR_UNKNOWN},
      {"<< /Subtype (NChannel) >>", "[/DeviceN [/S] /DeviceGray 8 0 R 7 0 R]", ERR_UNKNOWN},
      {"[/DeviceN]", "[/DeviceN [/S] /DeviceGray 8 0 R 7 0 R]", ERR_PDF_SYNTAX},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    Fixture fixture({{7, c.body}});
    const ColorSpace space = fixture.Read(c.space);
    const std::string code = CodeOf([&] {
      if (space.type == ColorSpace::ICCBased)
        (void)space.iccProfile->N;
      else if (space.type == ColorSpace::Separation)
        (void)space.separationTintTransform->FunctionType;
      else
        (void)space.deviceNAttributes->Unmodelled;
    });
    EXPECT_EQ(c.code == ERR_UNKNOWN ? std::string() : GetErrorName(c.code), code);
  }

  // A filtered profile comes back with its stored bytes, its filter and every
  // entry it was read with.
  Fixture fixture({{7, filtered}});
  const ColorSpace icc = fixture.Read("[/ICCBased 7 0 R]");
  EXPECT_EQ(4, icc.iccProfile->N);
  EXPECT_TRUE(icc.iccProfile->Alternate.IsEmpty());
  const COS::ObjectPtr written = icc.iccProfile->SaveSerialize();
  EXPECT_EQ(flate, written->text);
  COS::ObjectPtr original;
  ASSERT_TRUE(fixture.document->GetCOSObjectUndecoded(COS::Object(COS::ObjID(7, 0)), original).empty());
  original->dictionary.Erase("Length");
  written->dictionary.Erase("Length");
  EXPECT_TRUE(written->IsEqual(*original)) << Text(*written);
  EXPECT_EQ("profile bytes", icc.iccProfile->GetData());
}

// Every colour space of the corpus files, read through the typed document
// and written back, is the object it was read from.
TEST(ColorSpaceCorpus, EverySpaceRoundTrips) {
  size_t spaces = 0;
  std::set<ColorSpace::Type> families;
  for (const std::string& path : CorpusFiles()) {
    SCOPED_TRACE(path);
    std::unique_ptr<ADP::Document> document;
    try {
      document = OpenTypedFile(path, 10, nullptr, true);
    } catch (const KOB::Errors&) {
      continue; // encrypted files need their password; other tests open them
    }
    std::vector<COS::ObjID> ids;
    document->GetCOSDocument().GetExistingIndirectObjects(ids, 0, SIZE_MAX);
    std::vector<COS::ConstObjectPtr> found;
    std::function<void(const COS::ConstObjectPtr&, unsigned)> walk = [&](const COS::ConstObjectPtr& object,
                                                                         unsigned depth) {
      if (!object || depth > 32)
        return;
      if (object->type == COS::Object::Type::Array)
        for (const COS::ObjectPtr& element : object->array)
          walk(element, depth + 1);
      if (object->type != COS::Object::Type::Dictionary && object->type != COS::Object::Type::Stream)
        return;
      for (const COS::DicItem& item : object->dictionary) {
        if (item.key == "ColorSpace" || item.key == "CS" || item.key == "Alternate") {
          if (item.value->type == COS::Object::Type::Dictionary) { // a resource dictionary
            for (const COS::DicItem& entry : item.value->dictionary)
              found.push_back(entry.value);
            continue;
          }
          found.push_back(item.value);
        }
        walk(item.value, depth + 1);
      }
    };
    for (const COS::ObjID& id : ids) {
      COS::ObjectPtr object;
      if (document->GetCOSObjectUndecoded(COS::Object(id), object).empty())
        walk(object, 0);
    }
    for (const COS::ConstObjectPtr& value : found) {
      ADP::ColorSpacePtr space(*document, value, true);
      if (space.IsEmpty())
        continue; // a reference to something else (a content operand name is no space)
      COS::ConstObjectPtr original = value;
      if (value->type == COS::Object::Type::Reference) {
        COS::ObjectPtr resolved;
        document->GetCOSObjectUndecoded(*value, resolved);
        original = resolved;
      }
      SCOPED_TRACE(Text(*original));
      const COS::ObjectPtr written = space->SaveSerialize();
      // The short inline-image names are written in full; all else is as read.
      if (original->type == COS::Object::Type::Name &&
          (original->text == "RGB" || original->text == "G" || original->text == "CMYK"))
        EXPECT_EQ(space->type, ColorSpace(*document, written).type);
      else {
        EXPECT_TRUE(written->IsEqual(*original)) << Text(*written);
      }
      families.insert(space->type);
      ++spaces;
    }
  }
  // The corpus has device, ICC, indexed and pattern spaces.
  EXPECT_GT(spaces, 50u);
  for (ColorSpace::Type family :
       {ColorSpace::DeviceGray, ColorSpace::DeviceRGB, ColorSpace::ICCBased, ColorSpace::Indexed, ColorSpace::Pattern})
    EXPECT_EQ(1u, families.count(family)) << family;
}

} // namespace ColorSpaceTestDetail
} // namespace MUZ
} // namespace Brevanteclor
