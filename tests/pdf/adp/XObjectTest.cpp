// Form, image and PostScript external objects and the dictionaries they hold
// (group attributes, alternate images, OPI, reference targets): the kind
// tests of constructor and creator, which read the stream dictionary only;
// what is written back unchanged (every entry as read, the stored bytes with
// their filters) and after an edit of one key; what new objects write; and
// optional values that fail, kept as read with a warning.
#include "pdf/adp/Array.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/ByteString.h"
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_AlternateImage.h"
#include "pdf/adp/Dictionary_FileSpecification.h"
#include "pdf/adp/Dictionary_GroupAttributes.h"
#include "pdf/adp/Dictionary_OC_Group.h"
#include "pdf/adp/Dictionary_OC_Membership.h"
#include "pdf/adp/Dictionary_OPI_1_3.h"
#include "pdf/adp/Dictionary_OPI_2_0.h"
#include "pdf/adp/Dictionary_OPI_Version.h"
#include "pdf/adp/Dictionary_Page.h"
#include "pdf/adp/Dictionary_Reference.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/Rectangle.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_Metadata.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/Stream_XObject_Image.h"
#include "pdf/adp/Stream_XObject_PostScript.h"
#include "pdf/adp/String.h"
#include "pdf/adp/TextString.h"
#include "pdf/adp/Warnings.h"
#include "pdf/cos/Object.h"
#include "pdf/cos/filter/StreamFilterChain.h"
#include "tests/pdf/adp/AccessTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace XObjectTestDetail {

using namespace AdpTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Dictionary_GroupAttributes;
using ADP::Stream_XObject_Form;
using ADP::Stream_XObject_Image;
using ADP::Stream_XObject_PostScript;

// Tests form, image and PostScript external objects, and the dictionaries around them, by building
// small documents, reading object 3 or a parsed text through a typed class, and comparing what is
// serialised. DocumentWithStream supplies the document, Stored fetches an object with its data
// still filtered, and ExpectAsStored compares a written object with it. Tests that meet refused
// values first create an XObjectWarnings, which redirects the global warning sink into a list and
// puts the old sink back when it goes out of scope. It is declared ahead of the document, so it is
// destroyed after it and the sink stays valid for as long as the document lives.
struct XObjectWarnings {
  XObjectWarnings() {
    // The lambda holds this, so the sink may be in place only while the object exists; the
    // destructor ends that by restoring the previous one.
    previous = ADP::SetWarningSink([this](const std::string& text) { texts.push_back(text); });
  }
  ~XObjectWarnings() { ADP::SetWarningSink(previous); }
  std::vector<std::string> texts;
  ADP::WarningSink previous;
};

std::string StreamBody(const std::string& entries, const std::string& data = "q Q") {
  return PdfBuilder::Stream(entries, data);
}

// The object as stored (stream data still filtered).
COS::ObjectPtr Stored(ADP::Document& doc, COS::ObjNo number) {
  // Read undecoded, so /Filter and the filtered bytes are both still there to compare with.
  COS::ObjectPtr stored;
  const KOB::Errors errors = doc.GetCOSObjectUndecoded(*RefTo(number), stored);
  EXPECT_TRUE(errors.empty());
  return stored;
}

// The written stream holds every entry of the stored one but /Length, with
// the same values, and the stored bytes (the order of the entries aside).
void ExpectAsStored(ADP::Document& doc, COS::ObjNo number, const COS::ConstObjectPtr& written) {
  COS::Object expected(*Stored(doc, number));
  expected.dictionary.Erase("Length");
  // Text prints the dictionary of a stream but not its data, so a failure that shows two equal
  // texts points to different stream bytes.
  EXPECT_TRUE(written->IsEqual(expected)) << Text(written) << "\n" << Text(expected);
}

// A document whose object 3 is the stream of entries given, and a few
// objects its keys may refer to: 20 an OCG, 21 an OCMD, 22 a group
// dictionary without /S, 23 an image, 24 a form, 25 an integer, 26 a
// metadata stream.
std::unique_ptr<ADP::Document> DocumentWithStream(const std::string& entries, const std::string& data = "q Q") {
  // Objects 98 and 99 are not defined here; tests use those numbers for references without a
  // target.
  return DocumentWith({{3, StreamBody(entries, data)},
                       {20, "<< /Type /OCG /Name (Layer) >>"},
                       {21, "<< /Type /OCMD /OCGs [20 0 R] >>"},
                       {22, "<< /Type /Group /CS /DeviceRGB >>"},
                       {23, StreamBody("/Type /XObject /Subtype /Image /Width 1 /Height 1 /BitsPerComponent 8 "
                                       "/ColorSpace /DeviceGray",
                                       "A")},
                       {24, StreamBody("/Subtype /Form /BBox [0 0 1 1]")},
                       {25, "7"},
                       {26, StreamBody("/Type /Metadata /Subtype /XML", "<x/>")}});
}

// ---- form external objects ----

TEST(FormXObject, TypeAndSubtypeTestsReadTheDictionaryOnly) {
  // An empty code in a row stands for a constructor that succeeds.
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  struct Case {
    const char* entries;
    std::string code; // of the constructor
    bool bound;       // by the creator, with the reference checked
  };
  // A form may lack /Type, /Subtype or both, as the first row does. An entry that is present must
  // fit, though: /Subtype 5 is refused and not treated as missing.
  const Case cases[] = {
      {"/BBox [0 0 1 1]", "", true},
      {"/Type /XObject /Subtype /Form /BBox [0 0 1 1]", "", true},
      {"/Type /Xobject /BBox [0 0 1 1]", "", true},
      {"/Type /XObject /Subtype /Image /Width 1 /Height 1", syntax, false},
      {"/Type /Image /Subtype /Form", syntax, false},
      {"/Subtype 5", syntax, false},
      // The data is never decoded to decide: a damaged filter does not matter.
      {"/Subtype /Form /Filter /FlateDecode", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto doc = DocumentWithStream(c.entries, "not deflated");
    EXPECT_EQ(c.code, CodeOf([&] { Stream_XObject_Form form(*doc, Stored(*doc, 3)); }));
    // The creator must reach the same decision as the constructor, for a checked reference and for
    // the object given directly, but it answers a wrong kind with an empty pointer and not with an
    // error.
    EXPECT_EQ(c.bound, !ADP::Stream_XObject_FormPtr(*doc, RefTo(3), true).IsEmpty());
    EXPECT_EQ(c.bound, !ADP::Stream_XObject_FormPtr(*doc, Stored(*doc, 3), false).IsEmpty());
  }
  // Not a stream at all.
  auto doc = DocumentWithStream("/BBox [0 0 1 1]");
  // A plain dictionary is refused whatever its entries say: the constructor throws, and the
  // creator on the next line stays empty.
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Stream_XObject_Form form(*doc, Parse("<< /BBox [0 0 1 1] >>")); }));
  EXPECT_TRUE(ADP::Stream_XObject_FormPtr(*doc, Parse("<< /Subtype /Form >>"), false).IsEmpty());
}

TEST(FormXObject, UnchangedFormsAreWrittenBackAsRead) {
  // Each read and written back untouched: nothing is added (no /Type, no
  // /BBox of zeros, no identity /Matrix), nothing refused is lost, and the
  // data keeps its filter and bytes.
  const std::string deflated = Deflate("0 0 m 1 1 l S");
  const struct {
    std::string entries;
    std::string data;
  } cases[] = {
      {"/BBox [0 0 10 10]", "q Q"},
      {"/Type /Xobject /Subtype /Form /FormType 1 /BBox [100 100 0 0] /Matrix [1 0 0 1 0 0]", "q Q"},
      {"/Subtype /Form", "q Q"},                                     // no /BBox
      {"/Subtype /Form /BBox [0 0 1]", "q Q"},                       // malformed /BBox
      {"/Subtype /Form /BBox [0 0 /One 1]", "q Q"},                  // malformed /BBox
      {"/Subtype /Form /BBox [0 0 1 1] /Matrix [2 0 0 2 0]", "q Q"}, // malformed /Matrix
      {"/Subtype /Form /BBox [0 0 1 1] /Group 22 0 R /OC 20 0 R /Metadata 26 0 R /Name /Fm0", "q Q"},
      {"/Subtype /Form /BBox [0 0 1 1] /Group << /S /Luminosity >> /Private (x)", "q Q"},
      {"/Subtype /Form /BBox [0 0 1 1] /Filter /FlateDecode", deflated},
      {"/Subtype /Form /BBox [0 0 1 1] /OPI << /2.0 << /Type /OPI /Version 2 /Inks /full_color >> >> /Ref << /F "
       "(other.pdf) /Page 3 >>",
       "q Q"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    // Warnings from the malformed rows are collected and not checked here; this test looks at the
    // written object alone.
    XObjectWarnings warnings;
    auto doc = DocumentWithStream(c.entries, c.data);
    Stream_XObject_Form form(*doc, Stored(*doc, 3));
    ExpectAsStored(*doc, 3, form.SaveSerialize());
  }
}

// The box is held with the smaller coordinates first, so [-5 7 3 -2] becomes -5, -2, 3, 7. A box
// or matrix with a wrong count or a value that is no number is not taken in part: [2 0 0 2 10] has
// five numbers and leaves the identity matrix, and [0 0 1] leaves a box of zeros.
TEST(FormXObject, BoxAndMatrixAsHeld) {
  struct Case {
    const char* entries;
    double box[4];
    double matrix[6];
  };
  const Case cases[] = {
      {"/BBox [100 100 0 0]", {0, 0, 100, 100}, {1, 0, 0, 1, 0, 0}},
      {"/BBox [-5 7 3 -2] /Matrix [2 0 0 2 10 10]", {-5, -2, 3, 7}, {2, 0, 0, 2, 10, 10}},
      {"/BBox [0 0 1]", {0, 0, 0, 0}, {1, 0, 0, 1, 0, 0}},
      {"/Matrix [2 0 0 2 10]", {0, 0, 0, 0}, {1, 0, 0, 1, 0, 0}},
      {"/Matrix [2 0 0 2 10 /F]", {0, 0, 0, 0}, {1, 0, 0, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    XObjectWarnings warnings;
    auto doc = DocumentWithStream(std::string("/Subtype /Form ") + c.entries);
    Stream_XObject_Form form(*doc, Stored(*doc, 3));
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(c.box[i], form.BBox[i]) << i;
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(c.matrix[i], form.Matrix[i]) << i;
  }
}

// Follows one form through two edits. The first changes a single matrix element and must leave the
// other entries and the data as read; the second changes the box and the data, and only then may
// those two differ from what was stored.
TEST(FormXObject, EditingOneKeyChangesThatKeyOnly) {
  XObjectWarnings warnings;
  const std::string deflated = Deflate("0 0 m 1 1 l S");
  auto doc = DocumentWithStream("/Type /Xobject /BBox [10 10 0 0] /Zeta (private) /Matrix [1 0 0 1 0 0] /Filter "
                                "/FlateDecode /Resources << /ProcSet [/PDF] >> /Group << /S /Luminosity >>",
                                deflated);
  Stream_XObject_Form form(*doc, Stored(*doc, 3));
  EXPECT_TRUE(form.Group.IsEmpty()); // a direct group that fails: dropped, kept as read
  ASSERT_FALSE(warnings.texts.empty());
  // Each warning has to name /Group, so the reversed box and the unknown /Zeta must pass without
  // one.
  for (const std::string& text : warnings.texts)
    EXPECT_NE(std::string::npos, text.find("/Group")) << text;
  form.Matrix[4] = 5;
  const COS::ObjectPtr written = form.SaveSerialize();
  EXPECT_EQ("[1 0 0 1 5 0]", Text(written->dictionary.Get("Matrix")));
  EXPECT_EQ("/Xobject", Text(written->dictionary.Get("Type")));
  // The box is held as 0 0 10 10, but it was not edited, so the order that was read is written.
  EXPECT_EQ("[10 10 0 0]", Text(written->dictionary.Get("BBox")));
  EXPECT_EQ("(private)", Text(written->dictionary.Get("Zeta")));
  EXPECT_EQ("<< /S /Luminosity >>", Text(written->dictionary.Get("Group")));
  EXPECT_EQ("<< /ProcSet [/PDF] >>", Text(written->dictionary.Get("Resources")));
  // The source has no /Subtype, and an edit elsewhere must not add it; only a form made by the
  // program writes one on its own.
  EXPECT_FALSE(written->dictionary.Contains("Subtype"));
  // The data still as stored, with its filter.
  EXPECT_EQ("/FlateDecode", Text(written->dictionary.Get("Filter")));
  // The written text is the deflated data byte for byte, while GetData on the next line returns
  // the decoded content.
  EXPECT_EQ(deflated, written->text);
  EXPECT_EQ("0 0 m 1 1 l S", form.GetData());

  // A box set by the program is written normalised; new data replaces the
  // stored bytes and their filter.
  form.BBox[0] = 1;
  form.SetData("q 1 0 0 1 0 0 cm Q");
  const COS::ObjectPtr again = form.SaveSerialize();
  EXPECT_EQ("[1 0 10 10]", Text(again->dictionary.Get("BBox")));
  // The filter has to go together with the old bytes: the new data is not deflated, and a
  // /FlateDecode left behind would make it unreadable.
  EXPECT_FALSE(again->dictionary.Contains("Filter"));
  EXPECT_EQ("q 1 0 0 1 0 0 cm Q", again->text);
}

// A form whose box is missing or malformed holds four zeros, but these must not get into the file
// because some other key was edited. Setting Name forces a changed dictionary, and /BBox must
// still be absent or [0 0 1] as stored. Once the program sets two corners, [0 0 5 5] is written.
TEST(FormXObject, MissingBoxIsWrittenOnlyOnceSet) {
  XObjectWarnings warnings;
  for (const char* entries : {"/Subtype /Form", "/Subtype /Form /BBox [0 0 1]"}) {
    SCOPED_TRACE(entries);
    auto doc = DocumentWithStream(entries);
    Stream_XObject_Form form(*doc, Stored(*doc, 3));
    form.Name = ADP::Memory::SwapablePtr<ADP::Name>(*doc, Parse("/Fm1"), false);
    const COS::ObjectPtr written = form.SaveSerialize();
    const COS::ConstObjectPtr stored = Stored(*doc, 3);
    // Text accepts a missing entry too, so for the row without /BBox this compares absence with
    // absence.
    EXPECT_EQ(Text(stored->dictionary.Get("BBox")), Text(written->dictionary.Get("BBox")));
    form.BBox[2] = form.BBox[3] = 5;
    EXPECT_EQ("[0 0 5 5]", Text(form.SaveSerialize()->dictionary.Get("BBox")));
  }
}

TEST(FormXObject, NewFormsWriteTypeSubtypeAndBox) {
  Stream_XObject_Form form;
  // With nothing read to preserve, a new form writes /Type, /Subtype and /BBox even while the box
  // is all zeros. /Matrix is left out as long as it is the identity.
  EXPECT_EQ("stream<< /Type /XObject /Subtype /Form /BBox [0 0 0 0] >>", Text(form.SaveSerialize()));
  form.BBox[2] = 612;
  form.BBox[3] = 792;
  // Together these four values make a rotation by 90 degrees; any matrix other than the identity
  // has to appear in the output.
  form.Matrix[0] = 0;
  form.Matrix[1] = 1;
  form.Matrix[2] = -1;
  form.Matrix[3] = 0;
  form.SetData("0 0 m 10 10 l S");
  const COS::ObjectPtr written = form.SaveSerialize();
  EXPECT_EQ("stream<< /Type /XObject /Subtype /Form /BBox [0 0 612 792] /Matrix [0 1 -1 0 0 0] >>", Text(written));
  EXPECT_EQ("0 0 m 10 10 l S", written->text);
}

TEST(FormXObject, MembersTakeTheirKinds) {
  XObjectWarnings warnings;
  auto doc = DocumentWithStream("/Subtype /Form /BBox [0 0 1 1] /OC 21 0 R /Group 22 0 R /Metadata 26 0 R "
                                "/StructParents 4 /LastModified (D:20240101000000Z) /Resources 25 0 R");
  Stream_XObject_Form form(*doc, Stored(*doc, 3));
  EXPECT_TRUE(form.OC_Group.IsEmpty());
  // /OC has two members, chosen by the kind of the target: object 21 is an OCMD, so OC_Membership
  // is bound and OC_Group stays empty. Both stand for the same key, which is why the output is
  // checked for a single /OC.
  ASSERT_FALSE(form.OC_Membership.IsEmpty());
  EXPECT_EQ(21u, form.OC_Membership.GetObjID().number);
  EXPECT_EQ(4, form.StructParents->value);
  EXPECT_FALSE(form.LastModified.IsEmpty());
  EXPECT_FALSE(form.Metadata.IsEmpty());
  // The group held by reference has no /S: the form reads, the group fails
  // when it is used.
  ASSERT_FALSE(form.Group.IsEmpty());
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { (void)form.Group->S; }));
  // /OC written once, as the reference.
  form.StructParents.Reset();
  const COS::ObjectPtr written = form.SaveSerialize();
  EXPECT_EQ("21 0 R", Text(written->dictionary.Get("OC")));
  EXPECT_FALSE(written->dictionary.Contains("StructParents"));
  // Object 25 is the integer 7 and no resource dictionary, yet the reference is written as it was
  // read.
  EXPECT_EQ("25 0 R", Text(written->dictionary.Get("Resources")));
}

// ---- group attributes ----

TEST(GroupAttributes, OnlyTransparencyGroupsAreRead) {
  auto doc = DocumentWithStream("/BBox [0 0 1 1]");
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  struct Case {
    const char* text;
    std::string code;
    bool bound; // by the creator, direct
  };
  // /S is required and must be the name Transparency, whereas /Type may be missing but must be
  // /Group when it is there.
  const Case cases[] = {
      {"<< /S /Transparency >>", "", true},
      {"<< /Type /Group /S /Transparency /CS /DeviceRGB /I true /K false >>", "", true},
      {"<< /Type /Group >>", syntax, false},
      {"<< /S /Luminosity >>", syntax, false},
      {"<< /S 1 >>", syntax, false},
      {"<< /Type /Pattern /S /Transparency >>", syntax, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.code, CodeAndDataOf([&] { Dictionary_GroupAttributes group(*doc, Parse(c.text)); }));
    if (c.code.empty()) {
      // Parse is called again, so the creator gets an object of its own and not one that the
      // constructor has already used.
      EXPECT_TRUE(c.bound == !ADP::Dictionary_GroupAttributesPtr(*doc, Parse(c.text), false).IsEmpty());
    }
  }
  // The creator leaves another /Type out without an error.
  EXPECT_TRUE(
      ADP::Dictionary_GroupAttributesPtr(*doc, Parse("<< /Type /Pattern /S /Transparency >>"), false).IsEmpty());
}

TEST(GroupAttributes, WrittenBackAndNew) {
  auto doc = DocumentWithStream("/BBox [0 0 1 1]");
  const char* const texts[] = {
      "<< /S /Transparency /CS /DeviceRGB /K true >>",
      "<< /Type /Group /S /Transparency /CS [/CalRGB << /WhitePoint [0.95 1 1.09] >>] /I true /X 1 >>",
  };
  for (const char* text : texts) {
    Dictionary_GroupAttributes group(*doc, Parse(text));
    EXPECT_EQ(Dictionary_GroupAttributes::S::Transparency, group.S);
    EXPECT_FALSE(group.CS.IsEmpty());
    // Comparing text is stricter than IsEqual because the order of entries counts. An unchanged
    // group must keep its order and its unknown /X.
    EXPECT_EQ(text, Text(group.SaveSerialize()));
  }
  Dictionary_GroupAttributes group(*doc, Parse(texts[0]));
  group.I = ADP::Memory::SwapablePtr<ADP::Boolean>(*doc, Parse("true"), false);
  // The new /I is written between /CS and /K, at its place among the modelled keys, and not at the
  // end.
  EXPECT_EQ("<< /S /Transparency /CS /DeviceRGB /I true /K true >>", Text(group.SaveSerialize()));

  Dictionary_GroupAttributes fresh;
  // S has no value until it is set, so a new group writes /Type alone and gains /S only after the
  // assignment.
  EXPECT_EQ("<< /Type /Group >>", Text(fresh.SaveSerialize()));
  fresh.S = Dictionary_GroupAttributes::S::Transparency;
  EXPECT_EQ("<< /Type /Group /S /Transparency >>", Text(fresh.SaveSerialize()));
}

// ---- image external objects ----

const char* const GrayImage = "/Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray "
                              "/BitsPerComponent 8";

// Kind and content are judged in two stages. The creator looks at /Type and /Subtype only, while
// the constructor also reads the sizes and flags. A row with an error code and bound set is
// therefore an image by kind whose constructor fails: with /Width 2 alone the pointer is bound,
// and building the object gives ERR_PDF_RESOURCE_DAMAGED. A missing size and a malformed one have
// different codes.
TEST(ImageXObject, KindAndSizeChecks) {
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  struct Case {
    const char* entries;
    std::string code;
    bool bound; // by the creator (direct and checked reference alike)
  };
  const Case cases[] = {
      {"/Subtype /Image /Width 2 /Height 2", "", true},
      {"/Type /Xobject /Subtype /Image /Width 2 /Height 2", "", true},
      {"/Type /Image /Subtype /Image /Width 2 /Height 2", syntax, false},
      // No /Subtype: no image, told before the size.
      {"/Type /XObject /Width 2 /Height 2", Code(ERR_PDF_OBJECT_DAMAGED), false},
      {"/Width 2 /Height 2", Code(ERR_PDF_OBJECT_DAMAGED), false},
      {"/Type /XObject /Width 2", Code(ERR_PDF_OBJECT_DAMAGED), false},
      {"/Subtype /Form /Width 2 /Height 2", syntax, false},
      {"/Subtype /Image /Width 2", Code(ERR_PDF_RESOURCE_DAMAGED), true},
      {"/Subtype /Image /Height 2", Code(ERR_PDF_RESOURCE_DAMAGED), true},
      // Sizes are never narrowed: 2^32 is not taken as 0, -1 not as 2^32-1.
      {"/Subtype /Image /Width 4294967296 /Height 2", syntax, true},
      {"/Subtype /Image /Width -1 /Height 2", syntax, true},
      {"/Subtype /Image /Width 4294967295 /Height 1", "", true},
      {"/Subtype /Image /Width /W /Height 2", syntax, true},
      {"/Subtype /Image /Width 0 /Height 2", "", true},
      {"/Subtype /Image /Width 2 /Height 2 /ImageMask 1", syntax, true},
      {"/Subtype /Image /Width 2 /Height 2 /Interpolate /Yes", syntax, true},
      // The data is never decoded to decide.
      {"/Subtype /Image /Width 2 /Height 2 /Filter /FlateDecode", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto doc = DocumentWithStream(c.entries, "not deflated");
    EXPECT_EQ(c.code, CodeOf([&] { Stream_XObject_Image image(*doc, Stored(*doc, 3)); }));
    // The check of the reference must not go beyond the kind, or damaged images would be left out
    // silently instead of failing with their own error.
    EXPECT_EQ(c.bound, !ADP::Stream_XObject_ImagePtr(*doc, RefTo(3), true).IsEmpty());
  }
  auto doc = DocumentWithStream("/Subtype /Image /Width 4294967295 /Height 3");
  Stream_XObject_Image image(*doc, Stored(*doc, 3));
  // 4294967295 is the largest unsigned 32-bit value and must arrive whole; one more is refused in
  // the table above.
  EXPECT_EQ(4294967295u, image.Width);
  EXPECT_EQ(3u, image.Height);
}

// Any depth of eight bits is taken as it stands (the renderer refuses the
// ones it cannot draw); a larger or negative one is never narrowed.
TEST(ImageXObject, BitDepthsBeyondEightBitsAreKeptAsRead) {
  // A refused value leaves the default depth of 1. The row with 264 is chosen because 264 is 256 +
  // 8: cut to eight bits it would pass for an ordinary depth of 8.
  struct Case {
    const char* value;
    int depth;
    bool refused;
  };
  const Case cases[] = {
      {"8", 8, false},  {"16", 16, false}, {"1", 1, false},     {"3", 3, false},
      {"255", 255, false}, {"264", 1, true}, {"-8", 1, true},   {"/Eight", 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    XObjectWarnings warnings;
    auto doc = DocumentWithStream(std::string("/Subtype /Image /Width 1 /Height 1 /BitsPerComponent ") + c.value);
    Stream_XObject_Image image(*doc, Stored(*doc, 3));
    EXPECT_EQ(c.depth, image.BitsPerComponent);
    // A refused depth gives exactly one warning, an accepted one none.
    EXPECT_EQ(c.refused ? 1u : 0u, warnings.texts.size());
    // Setting Interpolate makes this a changed image, so the next line tests that a refused depth
    // is written as read and not as the 1 held in its place.
    image.Interpolate = true;
    EXPECT_EQ(c.value, Text(image.SaveSerialize()->dictionary.Get("BitsPerComponent")));
  }
}

// The rows mix values that the members take with ones they refuse, such as /Mask 24 0 R, which
// leads to a form, /SMask 99 0 R, which leads nowhere, and /ColorSpace 25 0 R, which leads to an
// integer. Since nothing is edited, all of them must come back, and no default may be added.
TEST(ImageXObject, UnchangedImagesAreWrittenBackAsRead) {
  const std::string deflated = Deflate("ABCD");
  const struct {
    std::string entries;
    std::string data;
  } cases[] = {
      {GrayImage, "ABCD"},
      // A stencil mask without /BitsPerComponent gains none.
      {"/Subtype /Image /Width 2 /Height 2 /ImageMask true /Decode [1 0]", "AB"},
      {"/Type /Xobject /Subtype /Image /Width 2 /Height 2 /ImageMask false /Interpolate false /BitsPerComponent 8 "
       "/ColorSpace /DeviceGray",
       "ABCD"},
      {std::string(GrayImage) + " /Mask [0 10] /Decode [] /Private 1", "ABCD"},
      {std::string(GrayImage) + " /Mask 24 0 R /SMask 99 0 R", "ABCD"},
      {std::string(GrayImage) + " /Mask 23 0 R /OC 20 0 R /Metadata 26 0 R /ID (id) /Name /Im0", "ABCD"},
      {std::string(GrayImage) + " /Decode [0 /One] /Intent /Perceptual", "ABCD"},
      {std::string(GrayImage) + " /Filter /FlateDecode", deflated},
      {std::string(GrayImage) + " /Alternates [<< /Image 23 0 R /DefaultForPrinting true >> 3]", "ABCD"},
      {std::string(GrayImage) + " /Matte [0.5] /SMaskInData 1 /StructParent 2", "ABCD"},
      {"/Subtype /Image /Width 2 /Height 2 /ColorSpace 25 0 R /BitsPerComponent 8", "ABCD"},
      // An image without /Type gains none.
      {"/Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8", "ABCD"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entries);
    XObjectWarnings warnings;
    auto doc = DocumentWithStream(c.entries, c.data);
    Stream_XObject_Image image(*doc, Stored(*doc, 3));
    ExpectAsStored(*doc, 3, image.SaveSerialize());
  }
}

TEST(ImageXObject, MembersAsRead) {
  XObjectWarnings warnings;
  auto doc = DocumentWithStream(std::string(GrayImage) + " /Mask [0 10] /Decode [1 0] /ImageMask false /OC 21 0 R "
                                                         "/Alternates [<< /Image 23 0 R >> << >> 3] /SMask 23 0 R");
  Stream_XObject_Image image(*doc, Stored(*doc, 3));
  EXPECT_EQ(2u, image.Width);
  EXPECT_EQ(8, image.BitsPerComponent);
  EXPECT_TRUE(image.Mask.IsEmpty()); // the colour-key array is no image
  // The order 1, 0 is kept as it stands; unlike a box, the decode array is not sorted.
  EXPECT_EQ((std::vector<double>{1, 0}), image.Decode);
  EXPECT_FALSE(image.ImageMask);
  EXPECT_TRUE(image.OC_Group.IsEmpty());
  EXPECT_FALSE(image.OC_Membership.IsEmpty());
  ASSERT_FALSE(image.Alternates.IsEmpty());
  ASSERT_EQ(3u, image.Alternates->size());
  EXPECT_FALSE((*image.Alternates)[0].IsEmpty());
  // The empty dictionary still counts as an alternate image. The number 3 does not, but it keeps
  // an empty element in the list, so the indices match those of the array that was read.
  EXPECT_FALSE((*image.Alternates)[1].IsEmpty());
  EXPECT_TRUE((*image.Alternates)[2].IsEmpty());
  EXPECT_FALSE(image.SMask.IsEmpty());
  EXPECT_FALSE(image.ColorSpace.IsEmpty());

  // Edited: the rest stays as read, the colour-key mask included; an
  // emptied alternate is written as null, the refused one as read.
  image.Decode.clear();
  // The element is changed in place inside the array that Alternates points to, so the pointer is
  // marked as modified before the reset.
  image.Alternates.MarkModified();
  (*image.Alternates)[0].Reset();
  const COS::ObjectPtr written = image.SaveSerialize();
  // An empty list stands for no /Decode at all; no empty array is written.
  EXPECT_FALSE(written->dictionary.Contains("Decode"));
  EXPECT_EQ("[0 10]", Text(written->dictionary.Get("Mask")));
  // Three elements in three states: the reset one becomes null so that the others keep their
  // positions, the untouched dictionary stays, and the refused 3 returns as read.
  EXPECT_EQ("[null << >> 3]", Text(written->dictionary.Get("Alternates")));
  EXPECT_EQ("21 0 R", Text(written->dictionary.Get("OC")));
}

TEST(ImageXObject, MaskReferencesBindOnlyImages) {
  struct Case {
    const char* mask;
    bool bound;
  };
  // Object 23 is an image, 24 a form and 25 an integer, and the last row is a colour-key array.
  // Only the first can fill Mask, but each value must be written again after another key has
  // changed.
  const Case cases[] = {{"23 0 R", true}, {"24 0 R", false}, {"25 0 R", false}, {"[0 1]", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mask);
    XObjectWarnings warnings;
    auto doc = DocumentWithStream(std::string(GrayImage) + " /Mask " + c.mask, "ABCD");
    Stream_XObject_Image image(*doc, Stored(*doc, 3));
    EXPECT_EQ(c.bound, !image.Mask.IsEmpty());
    image.Interpolate = true;
    EXPECT_EQ(c.mask, Text(image.SaveSerialize()->dictionary.Get("Mask")));
  }
}

TEST(ImageXObject, ImagesWithoutSizeAreNotWritten) {
  Stream_XObject_Image image;
  // Writing needs a width and a height above zero. With Width at 10 and Height still 0 it is
  // refused again, and only the second assignment lets it pass, with the default depth of 1.
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { image.SaveSerialize(); }));
  image.Width = 10;
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { image.SaveSerialize(); }));
  image.Height = 20;
  EXPECT_EQ("stream<< /Type /XObject /Subtype /Image /Width 10 /Height 20 /BitsPerComponent 1 >>",
            Text(image.SaveSerialize()));

  auto doc = DocumentWithStream("/Subtype /Image /Width 0 /Height 2");
  Stream_XObject_Image empty(*doc, Stored(*doc, 3));
  EXPECT_EQ(0u, empty.Width);
  // Reading and writing differ here: a width of 0 is accepted when the image is read, but it
  // cannot be serialised, even unchanged.
  EXPECT_EQ(Code(ERR_INCONSISTENCY), CodeOf([&] { empty.SaveSerialize(); }));
}

// A 16 x 16 RGB picture and its JPEG form, made with the library's own
// encoder.
std::string Samples(uint32_t width, uint32_t height, uint32_t components) {
  // Samples are interleaved: the component runs fastest, then x, then y. For 16 x 16 with three
  // components the largest value is 15 * 8 + 15 * 4 + 2 * 30 = 240, so no sample passes 255 and
  // wraps round.
  std::string samples;
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      for (uint32_t c = 0; c < components; ++c)
        samples.push_back(static_cast<char>(x * 8 + y * 4 + c * 30));
  return samples;
}

// The samples must be three components of eight bits, width * height * 3 bytes, because the depth
// and /DeviceRGB are fixed in the call. The chain encodes the stream object in place, and its text
// is then the JPEG data.
std::string Jpeg(const std::string& samples, uint32_t width, uint32_t height) {
  COS::Object stream;
  stream.MakeStream(samples);
  const COS::Filter::StreamFilterChain chain{COS::Filter::StreamFilterChain::Settings()};
  EXPECT_TRUE(chain.Apply(stream, COS::Filter::StreamFilterChain::DCT, true, width, height, 8, "DeviceRGB"));
  return stream.text;
}

// A dictionary edit keeps a JPEG image's very bytes; new samples, of a JPEG
// image or of any other, are written decoded, for the document's writer to
// encode without loss.
TEST(ImageXObject, NewSamplesAreWrittenDecoded) {
  const std::string jpeg = Jpeg(Samples(16, 16, 3), 16, 16);
  // FF D8 is the marker that opens a JPEG file. This makes sure the data was really encoded before
  // the tests below rely on it.
  ASSERT_EQ("\xFF\xD8", jpeg.substr(0, 2));
  // Inverting changes every byte, since no whole number equals 255 minus itself, so old samples
  // cannot be mistaken for the new ones.
  std::string inverted = Samples(16, 16, 3);
  for (char& c : inverted)
    c = static_cast<char>(255 - static_cast<unsigned char>(c));
  struct Case {
    std::string entries;
    std::string stored;
    std::string codec;
  };
  const Case cases[] = {
      {"/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
       "/Filter /DCTDecode",
       jpeg, "DCTDecode"},
      {"/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceRGB /BitsPerComponent 8",
       Samples(16, 16, 3), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto doc = DocumentWithStream(c.entries, c.stored);
    Stream_XObject_Image image(*doc, Stored(*doc, 3));
    // The codec is the name of the image filter, and the empty string for samples stored without
    // one.
    EXPECT_EQ(c.codec, image.GetImageCodec());

    image.Interpolate = true;
    COS::ObjectPtr written = image.SaveSerialize();
    // Only the dictionary was edited, so the stored bytes must stay identical; decoding and
    // encoding a JPEG again would alter the picture.
    EXPECT_EQ(c.stored, written->text);
    EXPECT_EQ(c.codec.empty() ? std::string("<none>") : "/" + c.codec, Text(written->dictionary.Get("Filter")));

    image.SetData(inverted);
    written = image.SaveSerialize();
    // After SetData the bytes are plain samples, so /DCTDecode may not stay. /ColorSpace does
    // stay, because the samples are still RGB.
    EXPECT_FALSE(written->dictionary.Contains("Filter"));
    EXPECT_EQ(inverted, written->text);
    EXPECT_EQ("/DeviceRGB", Text(written->dictionary.Get("ColorSpace")));
  }
}

// Takes the same image through files on disk in three steps: save after a dictionary edit, reopen
// and save with new samples, then reopen and compare. The inner blocks close each document before
// the path is opened again, so every step sees only what was really written to the file.
TEST(ImageXObject, NewSamplesOfAJpegImageSavedInADocumentAreKeptExactly) {
  const std::string jpeg = Jpeg(Samples(16, 16, 3), 16, 16);
  const std::string dir = WorkDir("xobject-jpeg");
  const std::string path = dir + "/jpeg.pdf";
  PdfBuilder builder = PdfBuilder::WithCatalog();
  builder.Add(3, PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 16 /Height 16 /ColorSpace /DeviceRGB "
                                    "/BitsPerComponent 8 /Filter /DCTDecode",
                                    jpeg));
  WriteFile(path, builder.Build());
  {
    auto doc = OpenTypedFile(path);
    ADP::Stream_XObject_ImagePtr image(*doc, RefTo(3), true);
    ASSERT_FALSE(image.IsEmpty());
    // Marks the object as changed before the edit through the pointer; the next block checks that
    // the edit reached the file.
    image.MarkModified();
    image->Interpolate = true;
    doc->Save(nullptr);
  }
  const std::string samples = Samples(16, 16, 3);
  {
    auto doc = OpenTypedFile(path);
    const COS::ObjectPtr stored = Stored(*doc, 3);
    // The JPEG bytes survive the save exactly, and the edited entry beside them has arrived.
    EXPECT_EQ(jpeg, stored->text);
    EXPECT_EQ("true", Text(stored->dictionary.Get("Interpolate")));
    ADP::Stream_XObject_ImagePtr image(*doc, RefTo(3), true);
    image.MarkModified();
    image->SetData(samples);
    // A full save is requested for this step, in contrast to the first block, which saves without
    // it.
    doc->SetFullSave();
    doc->Save(nullptr);
  }
  auto doc = OpenTypedFile(path);
  const COS::ObjectPtr stored = Stored(*doc, 3);
  // The writer may pick another filter, but not the lossy one: the samples must be read back
  // exactly, as the comparison of GetData below demands.
  EXPECT_NE("/DCTDecode", Text(stored->dictionary.Get("Filter")));
  EXPECT_EQ("/DeviceRGB", Text(stored->dictionary.Get("ColorSpace")));
  ADP::Stream_XObject_ImagePtr image(*doc, RefTo(3), true);
  EXPECT_EQ(samples, image->GetData());
  EXPECT_EQ("", image->GetImageCodec());
  std::string output;
  // Needs the external qpdf program. Its exit status of 0 is the pass, and its output is shown on
  // failure.
  EXPECT_EQ(0, AdpTestSupport::Run("qpdf --check '" + path + "'", &output)) << output;
}

// ---- alternate images ----

TEST(AlternateImage, ReadAndWritten) {
  auto doc = DocumentWithStream(GrayImage, "ABCD");
  ADP::Dictionary_AlternateImage only(*doc, Parse("<< /Image 23 0 R >>"));
  EXPECT_FALSE(only.Image.IsEmpty());
  EXPECT_EQ("<< /Image 23 0 R >>", Text(only.SaveSerialize()));
  ADP::Dictionary_AlternateImage all(*doc, Parse("<< /Image 23 0 R /DefaultForPrinting true /OC 20 0 R >>"));
  EXPECT_TRUE(all.DefaultForPrinting->value);
  // Object 20 is an OCG, so /OC fills OC_Group; an OCMD would go to the other member, as with
  // forms and images.
  EXPECT_FALSE(all.OC_Group.IsEmpty());
  EXPECT_EQ("<< /Image 23 0 R /DefaultForPrinting true /OC 20 0 R >>", Text(all.SaveSerialize()));
  // A new alternate image adds nothing of its own, not even a /Type.
  EXPECT_EQ("<< >>", Text(ADP::Dictionary_AlternateImage().SaveSerialize()));
}

// ---- PostScript external objects ----

TEST(PostScriptXObject, KindTestsAndWriting) {
  struct Case {
    const char* entries;
    std::string code;
    bool bound;
  };
  // Unlike a form, a PostScript object must have a /Subtype: without it the code is
  // ERR_PDF_OBJECT_DAMAGED, as for images, while a wrong /Type or /Subtype gives ERR_PDF_SYNTAX.
  const Case cases[] = {
      {"/Type /Xobject /Subtype /PS", "", true},
      {"/Subtype /PS", "", true},
      {"/Type /XObject", Code(ERR_PDF_OBJECT_DAMAGED), false},
      {"/Type /XObject /Subtype /Form", Code(ERR_PDF_SYNTAX), false},
      {"/Type /PS /Subtype /PS", Code(ERR_PDF_SYNTAX), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    auto doc = DocumentWithStream(c.entries, "showpage");
    EXPECT_EQ(c.code, CodeOf([&] { Stream_XObject_PostScript ps(*doc, Stored(*doc, 3)); }));
    EXPECT_EQ(c.bound, !ADP::Stream_XObject_PostScriptPtr(*doc, RefTo(3), true).IsEmpty());
    if (c.code.empty()) {
      // Built again because the object above lives only inside the lambda; rows that fail have
      // nothing to write and are left out.
      Stream_XObject_PostScript ps(*doc, Stored(*doc, 3));
      ExpectAsStored(*doc, 3, ps.SaveSerialize());
    }
  }
  // An indirect /Level1 stays the same reference when the object is changed.
  auto doc = DocumentWithStream("/Subtype /PS /Level1 24 0 R", "showpage");
  Stream_XObject_PostScript ps(*doc, Stored(*doc, 3));
  ps.SetData("%!PS\nshowpage");
  // New data does not add the missing /Type; only the object made without a source, on the next
  // line, writes it.
  EXPECT_EQ("stream<< /Subtype /PS /Level1 24 0 R >>", Text(ps.SaveSerialize()));
  EXPECT_EQ("stream<< /Type /XObject /Subtype /PS >>", Text(Stream_XObject_PostScript().SaveSerialize()));
}

// ---- resources ----

TEST(XObjectResources, EachEntryGoesToItsClass) {
  XObjectWarnings warnings;
  auto doc = DocumentWith({{23, StreamBody("/Subtype /Image /Width 1 /Height 1", "A")},
                           {24, StreamBody("/Subtype /Form /BBox [0 0 1 1]")},
                           {25, StreamBody("/Type /XObject /Subtype /PS", "showpage")},
                           {26, StreamBody("/Subtype /Image /Width 1", "A")}});
  ADP::Dictionary_Resource resources(*doc, Parse("<< /XObject << /Im 23 0 R /Fm 24 0 R /Ps 25 0 R /Bad 26 0 R "
                                                 "/Direct << /Subtype /Form >> >> >>"));
  // One /XObject dictionary is spread over three maps by the kind of the target: items1 holds
  // images, items2 PostScript objects and items3 forms. Writing joins them again, together with
  // the entries that no map took.
  EXPECT_EQ(1u, resources.XObject.items1.count("Im"));
  EXPECT_EQ(1u, resources.XObject.items2.count("Ps"));
  EXPECT_EQ(1u, resources.XObject.items3.count("Fm"));
  // An image without /Height is an image all the same: it is not taken as a
  // form, and fails when used.
  EXPECT_EQ(1u, resources.XObject.items1.count("Bad"));
  // The entry was sorted by its kind alone. Object 26 is built only by this access, and that is
  // where the missing height is noticed.
  EXPECT_EQ(Code(ERR_PDF_RESOURCE_DAMAGED), CodeOf([&] { (void)resources.XObject.items1.at("Bad")->Width; }));
  // A dictionary is no external object: kept as read.
  EXPECT_EQ(0u, resources.XObject.items3.count("Direct"));
  EXPECT_EQ("<< /XObject << /Im 23 0 R /Fm 24 0 R /Ps 25 0 R /Bad 26 0 R /Direct << /Subtype /Form >> >> >>",
            Text(resources.SaveSerialize()));
  EXPECT_EQ(24u, resources.XObject.items3.at("Fm").GetObjID().number);
  // Reading the last value of the box, 1, shows that the entry leads to the content of object 24
  // and not just to its number.
  EXPECT_EQ(1.0, resources.XObject.items3.at("Fm")->BBox[3]);
}

// ---- holders of forms and images ----

TEST(XObjectHolders, PageGroupAndThumbnail) {
  XObjectWarnings warnings;
  auto doc = DocumentWith({{3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Group << /S /Transparency /CS "
                               "/DeviceRGB /I true >> /Thumb 4 0 R >>"},
                           {4, StreamBody("/Width 2 /Height 2 /ColorSpace /DeviceGray /BitsPerComponent 8", "ABCD")},
                           {5, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Group << /S /Knockout >> >>"}});
  ADP::Dictionary_Page page(*doc, Stored(*doc, 3));
  ASSERT_FALSE(page.Group.IsEmpty());
  EXPECT_EQ(Dictionary_GroupAttributes::S::Transparency, page.Group->S);
  EXPECT_TRUE(page.Group->I->value);
  // A thumbnail is held as a plain stream: its image entries stay as read.
  ASSERT_FALSE(page.Thumb.IsEmpty());
  // Object 4 has neither /Type nor /Subtype and would be refused as an image object, so holding it
  // as a plain stream is what keeps such a thumbnail readable.
  EXPECT_EQ("ABCD", page.Thumb->GetData());
  EXPECT_EQ("2", Text(page.Thumb->SaveSerialize()->dictionary.Get("Width")));
  // A group that is no transparency group: the page still reads, the group
  // is kept as read.
  ADP::Dictionary_Page other(*doc, Stored(*doc, 5));
  // /S /Knockout fails the test for transparency groups. The member is left empty and the page
  // itself must still be built.
  EXPECT_TRUE(other.Group.IsEmpty());
  EXPECT_EQ("<< /S /Knockout >>", Text(other.SaveSerialize()->dictionary.Get("Group")));
}

// ---- OPI ----

TEST(OPI, VersionDictionaryHoldsEitherVersion) {
  XObjectWarnings warnings;
  auto doc = DocumentWithStream("/BBox [0 0 1 1]");
  // The rows cover either version, both together, a reference to the integer in object 25, a
  // reference without a target, a value of the wrong kind and an empty dictionary. Each must be
  // written as the same text.
  const char* const texts[] = {
      "<< /1.3 << /Type /OPI /Version 1.3 /F (pic.tif) >> >>",
      "<< /1.3 << /Version 1.3 >> /2.0 << /Version 2 >> >>",
      "<< /2.0 25 0 R >>",
      "<< /2.0 98 0 R >>",
      "<< /1.3 5 >>", // kept as read, with a warning
      "<< >>",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    ADP::Dictionary_OPI_Version opi(*doc, Parse(text));
    EXPECT_EQ(text, Text(opi.SaveSerialize()));
  }
  ADP::Dictionary_OPI_Version both(*doc, Parse(texts[1]));
  // The members _1_3 and _2_0 hold the keys /1.3 and /2.0. GetDouble also reads the integer 2 of
  // the second dictionary as 2.0.
  EXPECT_EQ(1.3, both._1_3->Version->GetDouble());
  EXPECT_EQ(2.0, both._2_0->Version->GetDouble());
  ADP::Dictionary_OPI_Version number(*doc, Parse("<< /1.3 5 >>"));
  EXPECT_TRUE(number._1_3.IsEmpty());
  EXPECT_EQ("<< >>", Text(ADP::Dictionary_OPI_Version().SaveSerialize()));
}

TEST(OPI, Version13KeysAndTheirKinds) {
  XObjectWarnings warnings;
  auto doc = DocumentWithStream("/BBox [0 0 1 1]");
  const std::string text = "<< /Type /OPI /Version 2.0 /F << /Type /Filespec /F (hi.tif) >> /Size [640 480] /Tint 0.5 "
                           "/CropRect [10 0 0 10] /Overprint true >>";
  ADP::Dictionary_OPI_1_3 opi(*doc, Parse(text));
  EXPECT_EQ("OPI", opi.Type->text);
  EXPECT_EQ(2.0, opi.Version->GetDouble()); // compared with nothing
  EXPECT_FALSE(opi.F.IsEmpty());
  EXPECT_EQ(0.5, opi.Tint->GetDouble());
  // The rectangle [10 0 0 10] is held sorted, with left 0 and right 10, though its written form
  // keeps the order that was read.
  EXPECT_EQ(0, opi.CropRect->left.GetDouble());
  EXPECT_EQ(10, opi.CropRect->right.GetDouble());
  // /Size has no member here, and an entry without a member is kept silently; warnings are for
  // values that a member refuses.
  EXPECT_TRUE(warnings.texts.empty());
  // Unchanged: as read, /Size (no member, written after the members) and the
  // rectangle's order included.
  EXPECT_TRUE(opi.SaveSerialize()->IsEqual(*Parse(text))) << Text(opi.SaveSerialize());
  // Changed: the members in table order, then what no member holds.
  opi.Tint.Reset();
  // The new /ColorType lands between /CropRect and /Overprint, while /Size moves behind the
  // modelled keys. /CropRect was not touched and keeps its reversed order.
  opi.ColorType = ADP::Memory::SwapablePtr<ADP::Name>(*doc, Parse("/Process"), false);
  EXPECT_EQ("<< /Type /OPI /Version 2.0 /F << /Type /Filespec /F (hi.tif) >> /CropRect [10 0 0 10] /ColorType "
            "/Process /Overprint true /Size [640 480] >>",
            Text(opi.SaveSerialize()));

  struct Case {
    const char* text;
    bool fileKept, rectKept;
  };
  // A reference without a target still fills F, because it is taken without looking the target up.
  // Direct values are tested at once: the number 5 is no file specification, and a rectangle with
  // three values or with a name among them is refused as a whole.
  const Case cases[] = {
      {"<< /F (hi.tif) /CropRect [0 0 1] >>", true, false}, // the string form of a file specification
      {"<< /F 98 0 R /CropRect [0 0 1 1] >>", true, true},
      {"<< /F 5 /CropRect [0 0 1 /One] >>", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ADP::Dictionary_OPI_1_3 read(*doc, Parse(c.text));
    EXPECT_EQ(c.fileKept, !read.F.IsEmpty());
    EXPECT_EQ(c.rectKept, !read.CropRect.IsEmpty());
    // Held or refused, both entries must appear in the output as they were read.
    EXPECT_EQ(c.text, Text(read.SaveSerialize()));
  }
}

TEST(OPI, Version20InksByNameOnly) {
  XObjectWarnings warnings;
  auto doc = DocumentWith({{5, "/registration"}, {6, "[/Cyan 0.5]"}});
  struct Case {
    const char* inks;
    bool held;
  };
  // Here a reference is followed while reading: object 5 is a name and is held, object 6 is an
  // array and object 98 does not exist, so both are refused like the direct array.
  const Case cases[] = {
      {"/full_color", true}, {"5 0 R", true}, {"[/monochrome /Black 1]", false}, {"6 0 R", false}, {"98 0 R", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inks);
    const std::string text =
        std::string("<< /Version 2 /MainImage (main.tif) /Inks ") + c.inks + " /IncludedImageDimensions [10 10] >>";
    ADP::Dictionary_OPI_2_0 opi(*doc, Parse(text));
    EXPECT_EQ(c.held, !opi.Inks.IsEmpty());
    EXPECT_EQ("main.tif", opi.MainImage->bytes);
    // Adding this entry makes the dictionary a changed one. It is written between /Inks and
    // /IncludedImageDimensions, and a refused /Inks must keep its place in front of it.
    opi.IncludedImageQuality = ADP::Memory::SwapablePtr<ADP::Number>(*doc, Parse("2"), false);
    EXPECT_EQ(std::string("<< /Version 2 /MainImage (main.tif) /Inks ") + c.inks +
                  " /IncludedImageQuality 2 /IncludedImageDimensions [10 10] >>",
              Text(opi.SaveSerialize()));
  }
}

// ---- reference targets ----

TEST(ReferenceTarget, PageByNumberOrLabel) {
  XObjectWarnings warnings;
  auto doc = DocumentWith({{5, "4"}, {6, "(ix)"}});
  struct Case {
    const char* page;
    bool number, label;
  };
  // The kind of the value, looked up through a reference where there is one, picks the member: 5 0
  // R leads to the number 4 and fills Page_Number, 6 0 R leads to a string and fills Page_Label. A
  // boolean or a missing object fills neither, and the entry is still written as read.
  const Case cases[] = {
      {"3", true, false},     {"(iv)", false, true},  {"5 0 R", true, false},
      {"6 0 R", false, true}, {"true", false, false}, {"98 0 R", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const std::string text =
        std::string("<< /F << /Type /Filespec /F (other.pdf) >> /Page ") + c.page + " /ID [(a) (b)] >>";
    ADP::Dictionary_Reference reference(*doc, Parse(text));
    EXPECT_EQ(c.number, !reference.Page_Number.IsEmpty());
    EXPECT_EQ(c.label, !reference.Page_Label.IsEmpty());
    EXPECT_EQ(text, Text(reference.SaveSerialize()));
  }
  ADP::Dictionary_Reference reference(*doc, Parse("<< /F (other.pdf) /Page 3 /ID 5 0 R >>"));
  EXPECT_FALSE(reference.F.IsEmpty()); // the string form of a file specification
  EXPECT_EQ(3, reference.Page_Number->value);
  // Both members write the key /Page, so the number is cleared before the label is set and the key
  // has a single value.
  reference.Page_Number.Reset();
  reference.Page_Label = ADP::Memory::SwapablePtr<ADP::TextString>(*doc, Parse("(A-1)"), false);
  // /ID 5 0 R leads to an integer and not to an array of strings, yet the reference must survive
  // the change of /Page.
  EXPECT_EQ("<< /F (other.pdf) /Page (A-1) /ID 5 0 R >>", Text(reference.SaveSerialize()));
  EXPECT_EQ("<< >>", Text(ADP::Dictionary_Reference().SaveSerialize()));
}

} // namespace XObjectTestDetail
} // namespace MUZ
} // namespace Brevanteclor
