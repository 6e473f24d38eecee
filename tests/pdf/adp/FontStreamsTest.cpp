// The streams a font carries (embedded CMaps, ToUnicode maps, font programs)
// and the encoding dictionary: /Type tests of class and creator, required
// keys, the writing mode, the two forms of /UseCMap, and writing back (an
// unchanged stream keeps its filter, bytes and every entry; an edit changes
// its key only). Then the font dictionary and descriptor holding them.
#include "pdf/adp/Array_Font_Encoding_Differences.h"
#include "pdf/adp/Dictionary_CID_SystemInfo.h"
#include "pdf/adp/Dictionary_Encoding.h"
#include "pdf/adp/Dictionary_Font.h"
#include "pdf/adp/Dictionary_FontDescriptor.h"
#include "pdf/adp/Integer.h"
#include "pdf/adp/Name.h"
#include "pdf/adp/Stream_CMap.h"
#include "pdf/adp/Stream_FontFile.h"
#include "pdf/adp/Stream_Font_ToUnicode.h"
#include "pdf/adp/Stream_Metadata.h"
#include "pdf/adp/Warnings.h"
#include "tests/pdf/adp/StreamsTestSupport.h"

namespace Brevanteclor {
namespace MUZ {
namespace FontStreamsTestDetail {

using namespace AdpTestSupport;
using namespace StreamsTestSupport;
using AccessTestSupport::DocumentWith;
using AccessTestSupport::Parse;
using AccessTestSupport::Text;
using ADP::Stream_CMap;
using ADP::Stream_Font_ToUnicode;
using ADP::Stream_FontFile;

const char* const kSystemInfo = "/CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) /Supplement 0 >>";

std::string CMapBody(const std::string& entries) {
  return StreamBody(entries, "begincmap endcmap");
}

// Silences the warnings of refused values for the length of a test and counts them.
struct WarningCounter {
  int count = 0;
  ADP::WarningSink previous;
  WarningCounter() {
    previous = ADP::SetWarningSink([this](const std::string&) { ++count; });
  }
  ~WarningCounter() { ADP::SetWarningSink(previous); }
};

TEST(CMapStreamRead, TypeRequiredKeysAndWritingMode) {
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  const std::string damaged = Code(ERR_PDF_OBJECT_DAMAGED);
  const std::string sys = kSystemInfo;
  struct Case {
    std::string body;
    std::string code;
    Stream_CMap::WritingMode mode;
    bool keptRaw; // the value under /WMode was refused and kept
  };
  const Case cases[] = {
      {CMapBody("/Type /CMap /CMapName /Custom " + sys), "", Stream_CMap::Horizontal, false},
      {CMapBody("/Type /CMap /CMapName /Custom " + sys + " /WMode 1"), "", Stream_CMap::Vertical, false},
      {CMapBody("/Type /CMap /CMapName /Custom " + sys + " /WMode 0"), "", Stream_CMap::Horizontal, false},
      // By the low 8 bits: 0 and 1 are taken, anything else is kept as read.
      {CMapBody("/Type /CMap /CMapName /Custom " + sys + " /WMode 2"), "", Stream_CMap::Horizontal, true},
      {CMapBody("/Type /CMap /CMapName /Custom " + sys + " /WMode 257"), "", Stream_CMap::Vertical, false}, // its low 8 bits
      {CMapBody("/Type /CMap /CMapName /Custom " + sys + " /WMode /Vertical"), "", Stream_CMap::Horizontal, true},
      {CMapBody("/Type /CMap /CMapName /Custom " + sys + " /WMode 1.0"), "", Stream_CMap::Vertical, false},
      {CMapBody("/CMapName /Custom " + sys), damaged, Stream_CMap::Horizontal, false},
      // The /Type is told before the keys the CMap cannot go without.
      {CMapBody(sys), damaged, Stream_CMap::Horizontal, false},
      {CMapBody("/Type /Font"), syntax, Stream_CMap::Horizontal, false},
      {CMapBody("/Type /Font /CMapName /Custom " + sys), syntax, Stream_CMap::Horizontal, false},
      {CMapBody("/Type /CMap " + sys), syntax, Stream_CMap::Horizontal, false},
      {CMapBody("/Type /CMap /CMapName (Custom) " + sys), syntax, Stream_CMap::Horizontal, false},
      {CMapBody("/Type /CMap /CMapName /Custom"), syntax, Stream_CMap::Horizontal, false},
      {"<< /Type /CMap /CMapName /Custom " + sys + " >>", syntax, Stream_CMap::Horizontal, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    WarningCounter warnings;
    std::unique_ptr<ADP::Document> doc = DocumentWith({{5, c.body}});
    EXPECT_EQ(c.code, LoadCode<Stream_CMap>(*doc, 5));
    if (!c.code.empty())
      continue;
    ADP::Stream_CMapPtr cmap(*doc, RefTo(5), false);
    EXPECT_EQ("Custom", cmap->CMapName);
    EXPECT_FALSE(cmap->CIDSystemInfo.IsEmpty());
    EXPECT_EQ(c.mode, cmap->WMode);
    EXPECT_EQ(c.keptRaw, cmap->Unmodelled.GetEntries().Contains("WMode"));
    EXPECT_EQ(c.keptRaw ? 1 : 0, warnings.count);
    EXPECT_EQ("begincmap endcmap", cmap->GetData());
    // Unchanged: every entry as read.
    EXPECT_EQ(SortedEntriesOf(Stored(*doc, 5)), SortedEntriesOf(cmap->SaveSerialize()));
  }
  // The keys a CMap cannot go without are refused with the code alone.
  for (const std::string& body : {CMapBody("/Type /CMap " + sys), CMapBody("/Type /CMap /CMapName /Custom")}) {
    std::unique_ptr<ADP::Document> doc = DocumentWith({{5, body}});
    EXPECT_EQ(syntax, BuildCodeAndData<Stream_CMap>(*doc, 5)) << body;
  }
}

TEST(CMapStreamRead, UseCMapByNameOrStreamAndTheCreatorTest) {
  const std::string sys = kSystemInfo;
  std::unique_ptr<ADP::Document> doc =
      DocumentWith({{5, CMapBody("/Type /CMap /CMapName /A " + sys + " /UseCMap /Identity-H")},
                    {6, CMapBody("/Type /CMap /CMapName /B " + sys + " /UseCMap 5 0 R")},
                    {7, CMapBody("/CMapName /C " + sys)}, // no /Type: no CMap for a checked pointer
                    {8, CMapBody("/Type /CMap /CMapName /D " + sys + " /UseCMap 7 0 R")},
                    {9, CMapBody("/Type /CMap " + sys)}});
  ADP::Stream_CMapPtr byName(*doc, RefTo(5), false);
  EXPECT_EQ("Identity-H", byName->UseCMap_Name->text);
  EXPECT_TRUE(byName->UseCMap_Stream.IsEmpty());
  ADP::Stream_CMapPtr byStream(*doc, RefTo(6), false);
  EXPECT_TRUE(byStream->UseCMap_Name.IsEmpty());
  EXPECT_EQ("A", byStream->UseCMap_Stream->CMapName);
  {
    WarningCounter warnings;
    ADP::Stream_CMapPtr refused(*doc, RefTo(8), false);
    EXPECT_TRUE(refused->UseCMap_Name.IsEmpty() && refused->UseCMap_Stream.IsEmpty());
    EXPECT_TRUE(refused->Unmodelled.GetEntries().Contains("UseCMap")); // kept as read
    EXPECT_EQ(SortedEntriesOf(Stored(*doc, 8)), SortedEntriesOf(refused->SaveSerialize()));
  }
  // The checked creator reads the dictionary only: /Type must be /CMap; the
  // missing /CMapName of 9 shows on first use.
  EXPECT_TRUE(ADP::Stream_CMapPtr(*doc, RefTo(7), true).IsEmpty());
  ADP::Stream_CMapPtr bound(*doc, RefTo(9), true);
  EXPECT_FALSE(bound.IsEmpty());
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { (void)bound->CMapName; }));
  EXPECT_TRUE(ADP::Stream_CMapPtr(*doc, RefTo(3), true).IsEmpty()); // no such object
}

TEST(CMapStreamWrite, EditsChangeTheirKeyOnlyAndNewCMapsAreComplete) {
  const std::string flate = Deflate("begincmap 1 begincodespacerange <00> <FF> endcodespacerange endcmap");
  std::unique_ptr<ADP::Document> doc = DocumentWith(
      {{5, StreamBody(std::string("/Type /CMap /CMapName /Custom ") + kSystemInfo +
                          " /WMode 0 /Private (kept) /Filter /FlateDecode",
                      flate)}});
  ADP::Stream_CMapPtr cmap(*doc, RefTo(5), false);
  EXPECT_EQ(SortedEntriesOf(Stored(*doc, 5)), SortedEntriesOf(cmap->SaveSerialize()));
  EXPECT_EQ(flate, cmap->SaveSerialize()->text); // stored bytes, not re-encoded

  cmap->WMode = Stream_CMap::Vertical;
  const COS::ObjectPtr vertical = cmap->SaveSerialize();
  EXPECT_EQ("1", Text(vertical->dictionary.Get("WMode")));
  EXPECT_EQ("(kept)", Text(vertical->dictionary.Get("Private")));
  EXPECT_EQ("/FlateDecode", Text(vertical->dictionary.Get("Filter")));
  EXPECT_EQ(flate, vertical->text);
  cmap->WMode = Stream_CMap::Horizontal; // back as read: the key as read returns
  EXPECT_EQ("0", Text(cmap->SaveSerialize()->dictionary.Get("WMode")));

  cmap->SetData("begincmap endcmap");
  const COS::ObjectPtr newData = cmap->SaveSerialize();
  EXPECT_EQ("begincmap endcmap", newData->text);
  EXPECT_FALSE(newData->dictionary.Contains("Filter"));
  EXPECT_EQ("(kept)", Text(newData->dictionary.Get("Private")));

  Stream_CMap fresh;
  EXPECT_EQ("stream<< /Type /CMap /CMapName / >>", EntriesOf(fresh.SaveSerialize()));
  fresh.CMapName = "Mine-H";
  fresh.WMode = Stream_CMap::Vertical;
  fresh.UseCMap_Name = ADP::Memory::SwapablePtr<ADP::Name>(*doc, Parse("/Identity-H"), false);
  EXPECT_EQ("stream<< /Type /CMap /CMapName /Mine-H /WMode 1 /UseCMap /Identity-H >>",
            EntriesOf(fresh.SaveSerialize()));
  // A mode of neither kind writes no /WMode, like the default.
  fresh.WMode = static_cast<Stream_CMap::WritingMode>(7);
  EXPECT_EQ("stream<< /Type /CMap /CMapName /Mine-H /UseCMap /Identity-H >>", EntriesOf(fresh.SaveSerialize()));
}

TEST(ToUnicodeStream, TypeMayBeAbsentAndStaysSo) {
  const std::string syntax = Code(ERR_PDF_SYNTAX);
  std::unique_ptr<ADP::Document> doc =
      DocumentWith({{5, StreamBody("/Private 1", "beginbfchar endbfchar")},
                    {6, StreamBody("/Type /CMap /UseCMap 5 0 R", "x")},
                    {7, StreamBody("/Type /Font", "x")},
                    {8, StreamBody("/UseCMap /Identity-H", "x")},
                    {9, "<< /Type /CMap >>"}});
  ADP::Stream_Font_ToUnicodePtr plain(*doc, RefTo(5), false);
  EXPECT_EQ("beginbfchar endbfchar", plain->GetData());
  // Read without /Type: written without it (an unedited font changes nothing).
  EXPECT_EQ("stream<< /Private 1 >>", EntriesOf(plain->SaveSerialize()));
  ADP::Stream_Font_ToUnicodePtr extending(*doc, RefTo(6), false);
  EXPECT_EQ("beginbfchar endbfchar", extending->UseCMap->GetData());
  EXPECT_EQ(syntax, LoadCode<Stream_Font_ToUnicode>(*doc, 7));
  EXPECT_EQ(syntax, LoadCode<Stream_Font_ToUnicode>(*doc, 9));
  EXPECT_TRUE(ADP::Stream_Font_ToUnicodePtr(*doc, RefTo(7), true).IsEmpty());
  EXPECT_FALSE(ADP::Stream_Font_ToUnicodePtr(*doc, RefTo(5), true).IsEmpty());
  {
    WarningCounter warnings;
    ADP::Stream_Font_ToUnicodePtr named(*doc, RefTo(8), false);
    EXPECT_TRUE(named->UseCMap.IsEmpty()); // only a stream is taken; the name is kept
    EXPECT_EQ("stream<< /UseCMap /Identity-H >>", EntriesOf(named->SaveSerialize()));
  }
  EXPECT_EQ("stream<< /Type /CMap >>", EntriesOf(Stream_Font_ToUnicode().SaveSerialize()));
}

TEST(FontProgramStream, AnyStreamWithItsLengthsAndMetadata) {
  std::unique_ptr<ADP::Document> doc = DocumentWith(
      {{5, StreamBody("/Length1 10 /Length2 20 /Length3 0 /Metadata 6 0 R", "%!PS-AdobeFont")},
       {6, StreamBody("/Type /Metadata /Subtype /XML", "<x:xmpmeta/>")},
       {7, StreamBody("/Type /XObject /Subtype /Type1C", "cff")},
       {8, StreamBody("/Metadata 9 0 R", "ttf")},
       {9, StreamBody("/Type /Metadata", "<x/>")}});
  ADP::Stream_FontFilePtr type1(*doc, RefTo(5), false);
  EXPECT_EQ(10, type1->Length1->value);
  EXPECT_EQ(20, type1->Length2->value);
  EXPECT_EQ(0, type1->Length3->value);
  EXPECT_EQ("<x:xmpmeta/>", type1->Metadata->GetData());
  // Any /Type: an ordinary entry kept as read.
  ADP::Stream_FontFilePtr compact(*doc, RefTo(7), false);
  EXPECT_EQ("Type1C", compact->Subtype->text);
  EXPECT_EQ("stream<< /Subtype /Type1C /Type /XObject >>", EntriesOf(compact->SaveSerialize()));
  EXPECT_FALSE(ADP::Stream_FontFilePtr(*doc, RefTo(7), true).IsEmpty());
  // /Metadata is bound unread: one that is no metadata stream (no /Subtype
  // /XML) fails only when it is used, and is written back as the reference.
  ADP::Stream_FontFilePtr trueType(*doc, RefTo(8), false);
  ASSERT_FALSE(trueType->Metadata.IsEmpty());
  EXPECT_FALSE(trueType->Metadata.IsLoaded());
  EXPECT_EQ("stream<< /Metadata 9 0 R >>", EntriesOf(trueType->SaveSerialize()));
  EXPECT_NE("", CodeOf([&] { (void)trueType->Metadata->GetData(); }));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { Stream_FontFile(*doc, Parse("<< /Length1 3 >>")); }));
}

TEST(EncodingDictionary, MembersDifferencesAndWritingBack) {
  std::unique_ptr<ADP::Document> doc = DocumentWith({{5, "[65 /A /B 97 /a]"}, {6, "[(bad)]"}});
  struct Case {
    const char* text;
    const char* base;      // "" when empty
    size_t differences;    // names held
    bool differencesKept;  // /Differences refused and kept as read
    const char* written;   // after changing nothing
  };
  const Case cases[] = {
      {"<< /BaseEncoding /WinAnsiEncoding /Differences [32 /space 39 /quotesingle] >>", "WinAnsiEncoding", 2, false,
       "<< /BaseEncoding /WinAnsiEncoding /Differences [32 /space 39 /quotesingle] >>"},
      {"<< /Type /Encoding /Differences 5 0 R >>", "", 3, false, "<< /Type /Encoding /Differences 5 0 R >>"},
      {"<< /Differences [97 /a 65 /A] >>", "", 2, false, "<< /Differences [97 /a 65 /A] >>"},
      {"<< /BaseEncoding (WinAnsi) /Private 1 >>", "", 0, false, "<< /BaseEncoding (WinAnsi) /Private 1 >>"},
      {"<< /Differences [65 /A (bad)] >>", "", 0, true, "<< /Differences [65 /A (bad)] >>"},
      {"<< /Differences 7 >>", "", 0, true, "<< /Differences 7 >>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WarningCounter warnings;
    ADP::Dictionary_Encoding encoding(*doc, Parse(c.text));
    EXPECT_EQ(c.base, encoding.BaseEncoding.IsEmpty() ? std::string() : encoding.BaseEncoding->text);
    EXPECT_EQ(c.differences, encoding.Differences.IsEmpty() ? 0u : encoding.Differences->differences.size());
    EXPECT_EQ(c.differencesKept, encoding.Unmodelled.GetEntries().Contains("Differences"));
    EXPECT_EQ(c.written, Text(encoding.SaveSerialize()));
  }
  // A referenced array that fails shows on first use, not when the font reads.
  ADP::Dictionary_Encoding lazy(*doc, Parse("<< /Differences 6 0 R >>"));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { (void)lazy.Differences->differences; }));
  // Edits: the map is written in run form, ascending; /Type only when set.
  ADP::Dictionary_Encoding edited(*doc, Parse("<< /Differences [97 /a 65 /A] /Private 2 >>"));
  edited.Differences->differences[66] = "B";
  EXPECT_EQ("<< /Differences [65 /A /B 97 /a] /Private 2 >>", Text(edited.SaveSerialize()));
  EXPECT_EQ("<< >>", Text(ADP::Dictionary_Encoding().SaveSerialize()));
  EXPECT_EQ(Code(ERR_PDF_SYNTAX), CodeOf([&] { ADP::Dictionary_Encoding(*doc, Parse("[1]")); }));
}

// The font reads each form of /Encoding into its own member, and the
// descriptor its programs; a CMap stream without /Type is no CMap for the
// font (kept as read), though the font still builds.
TEST(FontHoldsItsStreams, EncodingFormsToUnicodeAndPrograms) {
  const std::string sys = kSystemInfo;
  std::unique_ptr<ADP::Document> doc = DocumentWith(
      {{5, "<< /Differences [1 /one] >>"},
       {6, CMapBody("/Type /CMap /CMapName /Custom-H " + sys)},
       {7, CMapBody("/CMapName /NoType " + sys)},
       {8, StreamBody("", "beginbfrange endbfrange")},
       {9, "<< /Type /FontDescriptor /FontName /F /Flags 32 /FontFile2 10 0 R /FontFile3 11 0 R >>"},
       {10, StreamBody("/Length1 3", "ttf")},
       {11, StreamBody("/Subtype /OpenType", "otf")}});
  struct Case {
    const char* text;
    bool dictionary, cmap, name;
  };
  const Case cases[] = {
      {"<< /Type /Font /Subtype /Type1 /BaseFont /F /Encoding 5 0 R /ToUnicode 8 0 R /FontDescriptor 9 0 R >>", true,
       false, false},
      {"<< /Type /Font /Subtype /Type0 /BaseFont /F /Encoding 6 0 R /ToUnicode 8 0 R >>", false, true, false},
      {"<< /Type /Font /Subtype /Type0 /BaseFont /F /Encoding 7 0 R >>", false, false, false},
      {"<< /Type /Font /Subtype /Type0 /BaseFont /F /Encoding /Identity-H >>", false, false, true},
      {"<< /Type /Font /Subtype /Type1 /BaseFont /F /Encoding << /BaseEncoding /MacRomanEncoding >> >>", true, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WarningCounter warnings;
    ADP::Dictionary_Font font(*doc, Parse(c.text));
    EXPECT_EQ(c.dictionary, !font.Encoding_Dictionary.IsEmpty());
    EXPECT_EQ(c.cmap, !font.Encoding_CMap.IsEmpty());
    EXPECT_EQ(c.name, !font.Encoding_Name.empty());
    EXPECT_EQ(Text(Parse(c.text)), Text(font.SaveSerialize()));
  }
  ADP::Dictionary_Font type1(*doc, Parse(cases[0].text));
  EXPECT_EQ("one", type1.Encoding_Dictionary->Differences->differences.at(1));
  EXPECT_EQ("beginbfrange endbfrange", type1.ToUnicode->GetData());
  EXPECT_EQ("ttf", type1.FontDescriptor->FontFile2->GetData());
  EXPECT_EQ(3, type1.FontDescriptor->FontFile2->Length1->value);
  EXPECT_EQ("OpenType", type1.FontDescriptor->FontFile3->Subtype->text);
  ADP::Dictionary_Font type0(*doc, Parse(cases[1].text));
  EXPECT_EQ("Custom-H", type0.Encoding_CMap->CMapName);
}

} // namespace FontStreamsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
