// Colour profile and metadata streams: /N (eight bits, never narrowed)
// read from the dictionary alone, /Range of exactly 2 x N numbers,
// the metadata /Type and /Subtype rules, writing back unchanged and edited
// streams, and the classes that hold them (output intents, the catalog).
#include "pdf/adp/ColorSpace.h"
#include "pdf/adp/Dictionary_Catalog.h"
#include "pdf/adp/Dictionary_PDF_X_OutputIntent.h"
#include "pdf/adp/Stream.h"
#include "pdf/adp/Stream_ICC_Profile.h"
#include "pdf/adp/Stream_Metadata.h"
#include "pdf/adp/Warnings.h"
#include "tests/pdf/adp/StreamsTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace ProfileAndMetadataStreamsTestDetail {

using namespace AdpTestSupport;
using namespace StreamsTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Stream_ICC_Profile;
using ADP::Stream_Metadata;

struct QuietWarnings {
  ADP::WarningSink previous = ADP::SetWarningSink([](const std::string&) {});
  ~QuietWarnings() { ADP::SetWarningSink(previous); }
};

// The 128-byte header of a profile whose data colour space is space.
std::string ProfileHeader(const char* space) {
  std::string header(128, '\0');
  header.replace(4, 4, "test");
  header.replace(12, 4, "mntr");
  header.replace(16, 4, space);
  header.replace(20, 4, "XYZ ");
  header.replace(36, 4, "acsp");
  return header;
}

TEST(ICCProfileRead, ComponentCountAndRange) {
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  struct Case {
    const char* entries;
    std::string code;
    int n;
    size_t range;   // numbers held
    bool rangeKept; // refused and kept as read
  };
  const Case cases[] = {
      {"/N 3", "", 3, 0, false},
      {"/N 1 /Alternate /DeviceGray", "", 1, 0, false},
      {"/N 4 /Range [0 1 0 1 0 1 0 1]", "", 4, 8, false},
      {"/N 3 /Range [0 100 -128 127 -128 127]", "", 3, 6, false},
      {"/N 4 /Range [0 1 0 1 0 1]", "", 4, 0, true},
      {"/N 3 /Range [0 1 0 /x 0 1]", "", 3, 0, true},
      {"/N 3.0", "", 3, 0, false}, // an integral real is the integer
      {"", Code(ERR_PDF_STRUCTURE), 0, 0, false},
      // Any count of eight bits, as it stands; a larger one is never narrowed.
      {"/N 2", "", 2, 0, false},
      {"/N 0", "", 0, 0, false},
      {"/N 255", "", 255, 0, false},
      {"/N 259", syntax, 0, 0, false},
      {"/N -1", syntax, 0, 0, false},
      {"/N /RGB", syntax, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    QuietWarnings quiet;
    std::unique_ptr<ADP::Document> doc = DocumentWith({{5, StreamBody(c.entries, "profile")}});
    EXPECT_EQ(c.code, LoadCode<Stream_ICC_Profile>(*doc, 5));
    // Refused with the code alone.
    EXPECT_EQ(c.code, BuildCodeAndData<Stream_ICC_Profile>(*doc, 5));
    if (!c.code.empty())
      continue;
    ADP::Stream_ICC_ProfilePtr profile(*doc, RefTo(5), false);
    EXPECT_EQ(c.n, profile->N);
    EXPECT_EQ(c.range, profile->Range.size());
    EXPECT_EQ(c.rangeKept, profile->Unmodelled.GetEntries().Contains("Range"));
    EXPECT_EQ(2u * c.n, profile->GetRange().size());
    EXPECT_EQ(SortedEntriesOf(Stored(*doc, 5)), SortedEntriesOf(profile->SaveSerialize()));
  }
  std::unique_ptr<ADP::Document> doc = DocumentWith({});
  EXPECT_EQ(syntax, CodeOf([&] { Stream_ICC_Profile(*doc, Parse("<< /N 3 >>")); }));
  EXPECT_EQ(Code(ERR_WRONG_PARAM), CodeOf([&] { Stream_ICC_Profile(*doc, nullptr); }));
}

// The profile stream is built from its dictionary alone: a header naming
// another component count than /N (or no header at all) neither decodes the
// data nor refuses the profile; /N is as read.
TEST(ICCProfileRead, TheHeaderIsNotReadForN) {
  struct Case {
    std::string data;
    int n;
  };
  std::string noSignature = ProfileHeader("RGB ");
  noSignature.replace(36, 4, "xxxx");
  const Case cases[] = {{ProfileHeader("GRAY"), 1},
                        {ProfileHeader("RGB "), 1},
                        {ProfileHeader("CMYK"), 3},
                        {ProfileHeader("2CLR"), 3},
                        {"short", 4},
                        {noSignature, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.n) + " " + std::to_string(c.data.size()));
    std::unique_ptr<ADP::Document> doc =
        DocumentWith({{5, StreamBody("/N " + std::to_string(c.n) + " /Filter /FlateDecode", Deflate(c.data))}});
    EXPECT_EQ("", BuildCodeAndData<Stream_ICC_Profile>(*doc, 5));
    ADP::Stream_ICC_ProfilePtr profile(*doc, RefTo(5), false);
    EXPECT_FALSE(profile->GetStreamPart().IsDecoded());
    EXPECT_EQ(c.n, profile->N);
    EXPECT_EQ(std::to_string(c.n), Text(profile->SaveSerialize()->dictionary.Get("N")));
    EXPECT_EQ(c.data, profile->GetData());
  }
}

TEST(ICCProfileWrite, UnchangedEditedAndNew) {
  const std::string data = ProfileHeader("RGB ");
  const std::string flate = Deflate(data);
  std::unique_ptr<ADP::Document> doc =
      DocumentWith({{5, StreamBody("/N 3 /Alternate /DeviceRGB /Private (p) /Filter /FlateDecode", flate)},
                    {6, StreamBody("/Type /Metadata /Subtype /XML", "<x/>")}});
  ADP::Stream_ICC_ProfilePtr profile(*doc, RefTo(5), false);
  const COS::ObjectPtr unchanged = profile->SaveSerialize();
  EXPECT_EQ(SortedEntriesOf(Stored(*doc, 5)), SortedEntriesOf(unchanged));
  EXPECT_EQ(flate, unchanged->text);

  profile->Range = {0, 1, 0, 1, 0, 0.5};
  profile->Metadata = ADP::Stream_MetadataPtr(*doc, RefTo(6), true);
  const COS::ObjectPtr edited = profile->SaveSerialize();
  EXPECT_EQ("[0 1 0 1 0 0.5]", Text(edited->dictionary.Get("Range")));
  EXPECT_EQ("6 0 R", Text(edited->dictionary.Get("Metadata")));
  EXPECT_EQ("(p)", Text(edited->dictionary.Get("Private")));
  EXPECT_EQ(flate, edited->text);

  Stream_ICC_Profile fresh;
  EXPECT_EQ("stream<< /N 0 >>", EntriesOf(fresh.SaveSerialize())); // N not set yet
  fresh.N = 4;
  fresh.SetData(ProfileHeader("CMYK"));
  fresh.Alternate = ADP::ColorSpacePtr(*doc, Parse("/DeviceCMYK"), false);
  EXPECT_EQ("stream<< /N 4 /Alternate /DeviceCMYK >>", EntriesOf(fresh.SaveSerialize()));
  fresh.N = 2;
  EXPECT_EQ("stream<< /N 2 /Alternate /DeviceCMYK >>", EntriesOf(fresh.SaveSerialize()));
  EXPECT_EQ(ProfileHeader("CMYK"), fresh.GetData()); // the header names 4: N stays as its creator set it
}

// An output intent carries its profile as a plain stream: its data is not
// read, so a profile whose /N a colour space would refuse still loads. A
// colour space holds the typed profile.
TEST(ICCProfileHolders, OutputIntentAndColourSpace) {
  QuietWarnings quiet;
  std::unique_ptr<ADP::Document> doc =
      DocumentWith({{5, StreamBody("/N 4", "cmyk")}, {6, StreamBody("/N 259", "bad")}});
  ADP::Dictionary_PDF_X_OutputIntent intent(
      *doc, Parse("<< /Type /OutputIntent /S /GTS_PDFX /DestOutputProfile 5 0 R /Private 1 >>"));
  EXPECT_EQ("cmyk", intent.DestOutputProfile->GetData());
  EXPECT_EQ("<< /Type /OutputIntent /S /GTS_PDFX /DestOutputProfile 5 0 R /Private 1 >>", Text(intent.SaveSerialize()));
  ADP::Dictionary_PDF_X_OutputIntent odd(*doc, Parse("<< /DestOutputProfile 6 0 R >>"));
  EXPECT_EQ("", CodeOf([&] { EXPECT_EQ("bad", odd.DestOutputProfile->GetData()); }));
  EXPECT_EQ("<< /DestOutputProfile 6 0 R >>", Text(odd.SaveSerialize()));
  ADP::ColorSpace space(*doc, Parse("[/ICCBased 5 0 R]"));
  EXPECT_EQ(4, space.iccProfile->N);
  EXPECT_EQ("[/ICCBased 5 0 R]", Text(space.SaveSerialize()));
}

TEST(MetadataStream, TypeAndSubtypeRules) {
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  const std::string damaged = Code(ERR_PDF_OBJECT_DAMAGED);
  struct Case {
    const char* entries;
    std::string code;
    bool creator; // a checked pointer binds it
  };
  const Case cases[] = {
      {"/Type /Metadata /Subtype /XML", "", true},
      {"/Subtype /XML /Type /Metadata /Private 1", "", true},
      {"/Type /Metadata", damaged, false},
      {"/Subtype /XML", damaged, false},
      {"/Type /XObject /Subtype /XML", syntax, false},
      {"/Type /Metadata /Subtype /Form", syntax, false},
      {"/Type /Metadata /Subtype (XML)", syntax, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entries);
    std::unique_ptr<ADP::Document> doc = DocumentWith({{5, StreamBody(c.entries, "<?xpacket?>")}});
    EXPECT_EQ(c.code, LoadCode<Stream_Metadata>(*doc, 5));
    EXPECT_EQ(c.creator, !ADP::Stream_MetadataPtr(*doc, RefTo(5), true).IsEmpty());
    if (c.code.empty()) {
      ADP::Stream_MetadataPtr metadata(*doc, RefTo(5), false);
      EXPECT_EQ("<?xpacket?>", metadata->GetData());
      EXPECT_EQ(SortedEntriesOf(Stored(*doc, 5)), SortedEntriesOf(metadata->SaveSerialize()));
    }
  }
  Stream_Metadata fresh;
  fresh.SetData("<x:xmpmeta/>");
  const COS::ObjectPtr written = fresh.SaveSerialize();
  EXPECT_EQ("stream<< /Type /Metadata /Subtype /XML >>", EntriesOf(written));
  EXPECT_EQ("<x:xmpmeta/>", written->text);
}

// The catalog binds its metadata only when it is a metadata stream; any
// other value is kept as read and the catalog still builds.
TEST(MetadataHolders, CatalogKeepsWhatIsNoMetadataStream) {
  QuietWarnings quiet;
  std::unique_ptr<ADP::Document> doc =
      DocumentWith({{5, StreamBody("/Type /Metadata /Subtype /XML", "<x/>")}, {6, StreamBody("/Type /Metadata", "")}});
  struct Case {
    const char* text;
    bool bound;
  };
  const Case cases[] = {
      {"<< /Type /Catalog /Pages 2 0 R /Metadata 5 0 R >>", true},
      {"<< /Type /Catalog /Pages 2 0 R /Metadata 6 0 R >>", false},
      {"<< /Type /Catalog /Pages 2 0 R /Metadata (xml) >>", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ADP::Dictionary_Catalog catalog(*doc, Parse(c.text));
    EXPECT_EQ(c.bound, !catalog.Metadata.IsEmpty());
    EXPECT_EQ(Text(Parse(c.text)), Text(catalog.SaveSerialize()));
  }
  ADP::Dictionary_Catalog catalog(*doc, Parse(cases[0].text));
  EXPECT_EQ("<x/>", catalog.Metadata->GetData());
}

} // namespace ProfileAndMetadataStreamsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
