// Cross-reference streams: the binary entries as the loader reads them (one
// stream loaded into an open document), the checks of their dictionary,
// hostile sizes and widths, and chains that mix them with classic tables,
// hybrid files included.
#include "tests/pdf/cos/file/DocumentTestSupport.h"

#include "pdf/cos/Object.h"

#include <zlib.h>

#include <chrono>

namespace Brevanteclor {
namespace MUZ {
namespace XRefStreamTest {

using namespace DocumentTestSupport;
using COS::CRTEntry;
using COS::Object;

// Adds nothing to LibraryTest; it exists so that the tests below run under a suite name of their
// own.
class XRefStreamTest : public LibraryTest {};

// Bytes from hex digits; blanks are ignored.
std::string Hex(const std::string& digits) {
  // Digits pair up across blanks, so "0 0" is one byte. A lone last digit is dropped, and a pair
  // that does not start as a number makes std::stoi throw. The result may hold zero bytes, so
  // callers must go by size().
  std::string out, pair;
  for (char c : digits) {
    if (c == ' ')
      continue;
    pair += c;
    if (pair.size() == 2) {
      out += static_cast<char>(std::stoi(pair, nullptr, 16));
      pair.clear();
    }
  }
  return out;
}

// A classic file holding the catalog (1), the information dictionary (49)
// and, as object 50, a cross-reference stream with the given dictionary
// entries and data, which the table does not chain to: the tests load it by
// hand with CRTLoadCRTStream. The table lists only 0, 1, 49 and 50, so the
// stream's entries for other numbers are new.
struct Loaded {
  Opened opened;
  // Byte offset of object 50, the value the tests pass to CRTLoadCRTStream.
  int64_t pos = 0;
};

// The file is built twice: the first Build fills b.offsets, the second writes the same objects
// with a table made from those offsets. /Length counts the data as given, so for a filtered stream
// the caller passes bytes that are already packed.
Loaded WithStream(const std::string& entries, const std::string& data, bool strict = false) {
  ClassicBuilder b;
  b.header = "%PDF-1.5\n";
  b.Add(1, "<< /Type /Catalog >>").Add(49, "<< >>");
  b.trailer = "/Root 1 0 R /Info 49 0 R";
  b.Add(50, "<< " + entries + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream");
  b.Build();
  // Two subsections, 0 to 1 and 49 to 50. The gap between them is what lets a test stream add
  // numbers such as 2 or 20 as new entries.
  const std::string table =
      "xref\n0 2\n" + ClassicBuilder::Entry(0, 65535, 'f') + ClassicBuilder::Entry(b.offsets[1], 0, 'n') + "49 2\n" +
      ClassicBuilder::Entry(b.offsets[49], 0, 'n') + ClassicBuilder::Entry(b.offsets[50], 0, 'n') + "trailer\n";
  Loaded l;
  l.opened = Open(b.Build(table), strict);
  l.pos = b.offsets[50];
  return l;
}

// /W [1 2 1] makes entries of 4 bytes, and without /Index the numbers run from 0 to /Size - 1,
// here 0 to 3. Entry 2 reads as type 1, offset 0x000F = 15, generation 0; entry 3 as type 2,
// object stream 5, index 3.
TEST_F(XRefStreamTest, EntriesOfTheThreeTypes) {
  // Object 0 is skipped, 1 is already in the table and keeps its entry.
  Loaded l = WithStream("/Type /XRef /Size 4 /W [1 2 1]", Hex("00 0000 FF  01 0009 00  01 000F 00  02 0005 03"));
  // A copy, not a reference: a reference would show the entry after the load and the comparison
  // below would prove nothing.
  const CRTEntry before = l.opened->CRTGetEntry(1);
  // -1 is the answer for a stream without /Prev.
  EXPECT_EQ(l.opened->CRTLoadCRTStream(l.pos, nullptr), -1);
  EXPECT_EQ(l.opened->CRTGetEntry(1), before);
  // The table's 65535 must survive; the stream gives 0xFF for object 0.
  EXPECT_EQ(l.opened->CRTGetEntry(0).ID.generation, 65535);
  const CRTEntry& two = l.opened->CRTGetEntry(2);
  EXPECT_TRUE(two.IsInUse());
  EXPECT_EQ(two.Pos, 15);
  EXPECT_EQ(two.Container, 0u);
  const CRTEntry& three = l.opened->CRTGetEntry(3);
  EXPECT_TRUE(three.IsInUse());
  EXPECT_EQ(three.Container, 5u);
  EXPECT_EQ(three.Index, 3u);
  EXPECT_EQ(three.ID.generation, 0);
  EXPECT_TRUE(l.opened->GetFormat().CRTStreams);
  EXPECT_FALSE(l.opened->GetFormat().FlateCRTStreams);
  // Loading marks the stream's own object as internal, though the classic table lists it like any
  // other.
  EXPECT_TRUE(l.opened->IsInternalObjNo(50));
}

TEST_F(XRefStreamTest, FieldWidthsAndSubsections) {
  // Each case names the whole set of entries it should add. With /W [0 2 1] the missing type
  // counts as 1, so "0011 02" is in use at 17 with generation 2. A free entry is expected at
  // position 0 whatever its second field says: "00 04 0007" drops the 4 and keeps generation 7. In
  // the 9-byte field the leading FF is shifted out and 0xAB remains.
  struct Case {
    const char* what;
    std::string entries;
    std::string data;
    std::vector<std::tuple<ObjNo, bool, int64_t, uint16_t>> expected; // number, in use, position, generation
  } cases[] = {
      // The base table holds 0, 1 and 50: the cases list numbers from 2 on.
      {"no type field: every entry in use",
       "/Size 4 /W [0 2 1] /Index [2 2]",
       Hex("0011 02  0012 00"),
       {{2, true, 0x11, 2}, {3, true, 0x12, 0}}},
      {"/Index picks the numbers",
       "/Size 30 /W [1 1 0] /Index [10 2 20 1]",
       Hex("01 05  01 06  00 07"),
       {{10, true, 5, 0}, {11, true, 6, 0}, {20, false, 0, 0}}},
      {"a free entry keeps its generation",
       "/Size 4 /W [1 1 2] /Index [2 2]",
       Hex("00 04 0007  01 09 0000"),
       {{2, false, 0, 7}, {3, true, 9, 0}}},
      {"a field of 9 bytes keeps its last 8",
       "/Size 3 /W [1 9 1] /Index [2 1]",
       Hex("01 FF00000000000000AB 00"),
       {{2, true, static_cast<int64_t>(0xAB), 0}}},
      {"/Index [0 0] lists nothing", "/Size 2 /W [1 1 1] /Index [0 0]", "", {}},
      {"a longer stream than needed",
       "/Size 3 /W [1 1 1] /Index [2 1]",
       Hex("01 07 00  01 08 00  01 09 00"),
       {{2, true, 7, 0}}},
  };
  for (const Case& c : cases) {
    // A new document for each case, since an entry loaded once would win over a later case's entry
    // for the same number.
    Loaded l = WithStream(c.entries, c.data);
    const size_t before = l.opened->GetCRT().size();
    EXPECT_EQ(CodeOf([&] { l.opened->CRTLoadCRTStream(l.pos, nullptr); }), "") << c.what;
    // The growth of the table catches entries beyond the expected ones, for instance if the
    // surplus bytes of the last case were read as objects 3 and 4. For /Index [0 0] it is the only
    // check on the entries.
    EXPECT_EQ(l.opened->GetCRT().size(), before + c.expected.size()) << c.what;
    for (const auto& e : c.expected) {
      const CRTEntry& entry = l.opened->CRTGetEntry(std::get<0>(e));
      EXPECT_EQ(entry.IsInUse(), std::get<1>(e)) << c.what << " " << std::get<0>(e);
      EXPECT_EQ(entry.Pos, std::get<2>(e)) << c.what << " " << std::get<0>(e);
      EXPECT_EQ(entry.ID.generation, std::get<3>(e)) << c.what << " " << std::get<0>(e);
    }
  }
}

// Offset 0 cannot hold an object, as the file header is there. Lenient mode turns the entry into a
// free one and marks it changed; strict mode refuses the stream.
TEST_F(XRefStreamTest, InUseEntryAtOffsetZero) {
  // /W [1 0 1]: the offset field is absent and so 0.
  const std::string entries = "/Type /XRef /Size 3 /W [1 0 1] /Index [2 1]";
  Loaded lenient = WithStream(entries, Hex("01 00"));
  lenient.opened->CRTLoadCRTStream(lenient.pos, nullptr);
  const CRTEntry& two = lenient.opened->CRTGetEntry(2);
  EXPECT_FALSE(two.IsInUse());
  EXPECT_TRUE(two.IsChanged());
  Loaded strict = WithStream(entries, Hex("01 00"), true);
  EXPECT_EQ(CodeOf([&] { strict.opened->CRTLoadCRTStream(strict.pos, nullptr); }), Code(ERR_PDF_SYNTAX));
}

TEST_F(XRefStreamTest, DictionaryChecks) {
  // Two entries of 4 bytes, 8 in all, which is exactly what /Size 2 with /W [1 2 1] needs. The
  // case that is one byte short cuts this to 7.
  const std::string one = Hex("00 0000 00  01 0009 00");
  struct Case {
    const char* what;
    std::string entries;
    std::string data;
    bool strict;
    // Expected error code; empty when the load must succeed.
    std::string code;
  } cases[] = {
      {"no /Type, lenient", "/Size 2 /W [1 2 1]", one, false, ""},
      {"no /Type, strict", "/Size 2 /W [1 2 1]", one, true, Code(ERR_PDF_SYNTAX)},
      {"/Type /ObjStm, strict", "/Type /ObjStm /Size 2 /W [1 2 1]", one, true, Code(ERR_PDF_SYNTAX)},
      {"no /Size", "/W [1 2 1]", one, false, Code(ERR_PDF_SYNTAX)},
      {"/Size a name", "/Size /2 /W [1 2 1]", one, false, Code(ERR_PDF_SYNTAX)},
      {"no /W", "/Size 2", one, false, Code(ERR_PDF_SYNTAX)},
      {"/W [1 2]", "/Size 2 /W [1 2]", one, false, Code(ERR_PDF_SYNTAX)},
      {"/W with a name", "/Size 2 /W [1 /2 1]", one, false, Code(ERR_PDF_SYNTAX)},
      {"/W a dictionary", "/Size 2 /W << >>", one, false, Code(ERR_PDF_SYNTAX)},
      {"/Index [5]", "/Size 2 /W [1 2 1] /Index [5]", one, false, Code(ERR_PDF_SYNTAX)},
      {"/Index []", "/Size 2 /W [1 2 1] /Index []", one, false, Code(ERR_PDF_SYNTAX)},
      {"/Index [0 1 2]", "/Size 2 /W [1 2 1] /Index [0 1 2]", one, false, Code(ERR_PDF_SYNTAX)},
      {"/Index with a name", "/Size 2 /W [1 2 1] /Index [0 /2]", one, false, Code(ERR_PDF_SYNTAX)},
      {"/Index a number", "/Size 2 /W [1 2 1] /Index 0", one, false, Code(ERR_PDF_SYNTAX)},
      {"an entry of type 3", "/Size 2 /W [1 2 1]", Hex("00 0000 00  03 0009 00"), false, Code(ERR_PDF_SYNTAX)},
      {"an object stream numbered 0", "/Size 2 /W [1 2 1]", Hex("00 0000 00  02 0000 00"), false, Code(ERR_PDF_SYNTAX)},
      // Hostile sizes and widths: errors at once, never a loop or an allocation
      // of what the numbers say.
      {"a huge /Size", "/Size 99999999999 /W [1 2 1]", one, false, Code(ERR_PDF_SYNTAX)},
      {"a huge /Index count", "/Size 2 /W [1 2 1] /Index [0 4294967295]", one, false, Code(ERR_PDF_SYNTAX)},
      // A count is taken by its low 32 bits: 2^32 lists nothing, 2^32 + 2 the two entries.
      {"an /Index count of 2^32", "/Size 2 /W [1 2 1] /Index [0 4294967296]", one, false, ""},
      {"an /Index count of 2^32 + 2", "/Size 2 /W [1 2 1] /Index [0 4294967298]", one, false, ""},
      {"a negative /Index count", "/Size 2 /W [1 2 1] /Index [0 -1]", one, false, Code(ERR_PDF_SYNTAX)},
      {"object numbers beyond the maximum", "/Size 2 /W [1 2 1] /Index [9999999999 2]", one, false,
       Code(ERR_PDF_SYNTAX)},
      {"entries of no bytes", "/Size 99999999 /W [0 0 0]", "", false, Code(ERR_PDF_SYNTAX)},
      {"an over-wide field", "/Size 2 /W [1 4000000000 1]", one, false, Code(ERR_PDF_SYNTAX)},
      {"a negative width", "/Size 2 /W [1 -2 1]", one, false, Code(ERR_PDF_SYNTAX)},
      {"one byte short", "/Size 2 /W [1 2 1]", one.substr(0, 7), false, Code(ERR_PDF_SYNTAX)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded l = WithStream(c.entries, c.data, c.strict);
    // Declared outside the lambda because CodeOf hands back only the code, while the checks below
    // need the error records themselves.
    KOB::Errors caught;
    EXPECT_EQ(CodeOf([&] {
                try {
                  l.opened->CRTLoadCRTStream(l.pos, nullptr);
                } catch (const KOB::Errors& errors) {
                  caught = errors;
                  // Rethrown so that CodeOf still sees the failure; without this a refused stream
                  // would look like a successful load.
                  throw;
                }
              }),
              c.code);
    // The refusal is the loader's own, with no data.
    if (!caught.empty()) {
      EXPECT_EQ(caught.back().GetData1(), L"");
      EXPECT_NE(std::string(caught.back().GetFunction()).find("CRTLoadCRTStream"), std::string::npos)
          << caught.back().GetFunction();
    }
  }
}

// Positions that do not lead to a stream object give a structure error, unlike the syntax errors
// for a bad dictionary. The first one tried is the end of the file, one past its last byte.
TEST_F(XRefStreamTest, HeaderAndKindChecks) {
  Loaded l = WithStream("/Type /XRef /Size 2 /W [1 2 1]", Hex("00 0000 00  01 0009 00"));
  const int64_t size = static_cast<int64_t>(l.opened.bytes->text.size());
  EXPECT_EQ(CodeOf([&] { l.opened->CRTLoadCRTStream(size, nullptr); }), Code(ERR_PDF_STRUCTURE));
  // One byte further on, the header "50 0 obj" reads as "0 0 obj", which names object 0.
  EXPECT_EQ(CodeOf([&] { l.opened->CRTLoadCRTStream(l.pos + 1, nullptr); }), Code(ERR_PDF_STRUCTURE));
  // The catalog is an object, but not a stream.
  const int64_t catalog = l.opened->CRTGetEntry(1).Pos;
  EXPECT_EQ(CodeOf([&] { l.opened->CRTLoadCRTStream(catalog, nullptr); }), Code(ERR_PDF_STRUCTURE));
}

TEST_F(XRefStreamTest, PrevAndFilters) {
  const std::string data = Hex("00 0000 00  01 0009 00");
  Loaded prev = WithStream("/Type /XRef /Size 2 /W [1 2 1] /Prev 1234", data);
  // The loader only returns /Prev and leaves following it to the caller, so 1234 need not be the
  // start of a section.
  EXPECT_EQ(prev.opened->CRTLoadCRTStream(prev.pos, nullptr), 1234);

  // compressBound gives the worst-case size; compress2 then stores the real one in length, and
  // packed must shrink to it or /Length would count unused bytes.
  uLongf length = compressBound(data.size());
  std::string packed(length, '\0');
  ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(&packed[0]), &length, reinterpret_cast<const Bytef*>(data.data()),
                      data.size(), 9),
            Z_OK);
  packed.resize(length);
  // /Size 3 asks for 12 bytes, but the data unpacks to 8, so the length check must apply to the
  // decoded bytes.
  Loaded flate = WithStream("/Type /XRef /Size 3 /W [1 2 1] /Filter /FlateDecode", packed);
  EXPECT_FALSE(flate.opened->GetFormat().FlateCRTStreams);
  // Two entries were packed, /Size says 3: one short of what is listed.
  EXPECT_EQ(CodeOf([&] { flate.opened->CRTLoadCRTStream(flate.pos, nullptr); }), Code(ERR_PDF_SYNTAX));
  // The same packed bytes with the right /Size load, and only then is the Flate flag set: opening
  // the file alone left it false above.
  Loaded good = WithStream("/Type /XRef /Size 2 /W [1 2 1] /Filter /FlateDecode", packed);
  EXPECT_EQ(CodeOf([&] { good.opened->CRTLoadCRTStream(good.pos, nullptr); }), "");
  EXPECT_TRUE(good.opened->GetFormat().FlateCRTStreams);
}

TEST_F(XRefStreamTest, FilesWithStreamsOpen) {
  StreamBuilder b;
  b.header = "%PDF-1.4\n"; // a cross-reference stream makes it 1.5
  b.Add(1, "<< /Type /Catalog >>").Add(2, "<< /Producer (x) >>");
  // Object 3 is stored inside object stream 10; the cross-reference stream itself becomes object
  // 11.
  b.Pack(10, {{3, "(three)"}});
  b.trailer = "/Root 1 0 R /Info 2 0 R /ID [<00112233445566778899AABBCCDDEEFF> <00112233445566778899AABBCCDDEEFF>]";
  for (bool strict : {false, true}) {
    Opened o = Open(b.Build(), strict);
    EXPECT_EQ(o->GetFormat().Version, PDF_1_5);
    EXPECT_TRUE(o->GetFormat().CRTStreams);
    EXPECT_EQ(o->GetLastXRefPos(), b.xrefOffset);
    // Both containers count as internal, the object stream as well as the cross-reference stream.
    EXPECT_EQ(o->GetInternalObjNos(), (std::vector<ObjNo>{10, 11}));
    std::string id0, id1;
    o->GetID(id0, id1);
    // 32 hex digits give 16 bytes.
    EXPECT_EQ(id0.size(), 16u);
    EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(3, 0))->text, "three");
  }
}

// The intact stream lists objects 0 to 3 at 1 + 4 + 2 = 7 bytes each, hence the /Length 28 that
// one case replaces. The edits lie behind the start of the stream's object, so startxref still
// points at it and the loader really meets the damage.
TEST_F(XRefStreamTest, DamagedStreamsAreRepairedInLenientMode) {
  StreamBuilder b;
  b.Add(1, "<< /Type /Catalog >>").Add(2, "(two)");
  const std::string good = b.Build();
  struct Case {
    const char* what;
    std::string from, to;
  } cases[] = {
      {"a huge /Size", "/Size 4 ", "/Size 9999999999 "},
      {"an over-wide /W", "/W [1 4 2]", "/W [1 4 9999]"},
      {"/W of no bytes", "/W [1 4 2]", "/W [0 0 0] "},
      {"a /Prev to itself", "/Type /XRef", "/Prev " + std::to_string(b.xrefOffset) + " /Type /XRef"},
      {"a /Length to itself", "/Length 28", "/Length 3 0 R"},
  };
  for (const Case& c : cases) {
    std::string bytes = good;
    const size_t at = bytes.find(c.from);
    // Stops the test if the builder no longer writes the text to be replaced; replace at npos
    // would throw instead.
    ASSERT_NE(at, std::string::npos) << c.what;
    bytes.replace(at, c.from.size(), c.to);
    EXPECT_EQ(OpenCode(bytes), "") << c.what;
  }
  // Strict mode reports them.
  std::string huge = good;
  huge.replace(huge.find("/Size 4 "), 8, "/Size 9999999999 ");
  EXPECT_EQ(OpenCode(huge, true), Code(ERR_PDF_SYNTAX));
}

TEST_F(XRefStreamTest, ChainsMixClassicTablesAndStreams) {
  // An older cross-reference stream section, then a classic update.
  StreamBuilder s;
  s.Add(1, "<< /Type /Catalog >>").Add(2, "(two)");
  s.Pack(10, {{3, "(three)"}});
  std::string bytes = s.Build();
  const int64_t older = s.xrefOffset;
  const int64_t four = static_cast<int64_t>(bytes.size());
  bytes += "4 0 obj\n(four)\nendobj\n2 0 obj\n(two again)\nendobj\n";
  // "4 0 obj\n", "(four)\n" and "endobj\n" take 8 + 7 + 7 = 22 bytes, so object 2's new version
  // starts there. Changing the text above means changing this number.
  const int64_t twoAgain = four + 22;
  const int64_t table = static_cast<int64_t>(bytes.size());
  bytes += "xref\n2 1\n" + ClassicBuilder::Entry(twoAgain, 0, 'n') + "4 1\n" + ClassicBuilder::Entry(four, 0, 'n') +
           "trailer\n<< /Size 12 /Root 1 0 R /Prev " + std::to_string(older) + " >>\nstartxref\n" +
           std::to_string(table) + "\n%%EOF\n";
  Opened o = Open(bytes);
  // A repair could find the same objects by other means, so the texts below prove the chain was
  // followed only if none took place.
  EXPECT_FALSE(o->WasRepaired());
  // Sections are read from the newest back and the first entry for a number wins: 2 comes from the
  // table, 3 from the older stream.
  EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(2, 0))->text, "two again");
  EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(3, 0))->text, "three");
  EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(4, 0))->text, "four");
  EXPECT_TRUE(o->GetFormat().CRTStreams);

  // An older classic table, then a cross-reference stream update.
  ClassicBuilder c;
  c.header = "%PDF-1.5\n";
  c.Add(1, "<< /Type /Catalog >>").Add(2, "(two)");
  std::string classic = c.Build();
  const int64_t five = static_cast<int64_t>(classic.size());
  classic += "5 0 obj\n(five)\nendobj\n";
  const int64_t xref = static_cast<int64_t>(classic.size());
  // Three entries of 7 bytes for objects 0, 5 and 6: type, 4-byte offset with the high byte first,
  // 2-byte generation. The upper two offset bytes are written as zero, which holds while the file
  // stays below 65536 bytes. Object 6 is the stream itself, listed at its own offset.
  const std::string data = Hex("00 00000000 FFFF") + Hex("01") + std::string(1, '\0') + std::string(1, '\0') +
                           std::string(1, static_cast<char>(five >> 8)) + std::string(1, static_cast<char>(five)) +
                           Hex("0000") + Hex("01") + std::string(1, '\0') + std::string(1, '\0') +
                           std::string(1, static_cast<char>(xref >> 8)) + std::string(1, static_cast<char>(xref)) +
                           Hex("0000");
  // The stream's dictionary also serves as the trailer, so /Root and /Prev stand here. /Index [0 1
  // 5 2] means one number from 0 and two from 5.
  classic += "6 0 obj\n<< /Type /XRef /Size 7 /W [1 4 2] /Index [0 1 5 2] /Root 1 0 R /Prev " +
             std::to_string(c.xrefOffset) + " /Length " + std::to_string(data.size()) + " >>\nstream\n" + data +
             "\nendstream\nendobj\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  Opened d = Open(classic);
  EXPECT_FALSE(d->WasRepaired());
  EXPECT_EQ(d->ReadIndirectObjectOrDefault(ObjID(5, 0))->text, "five");
  EXPECT_EQ(d->ReadIndirectObjectOrDefault(ObjID(2, 0))->text, "two");
  EXPECT_TRUE(d->IsInternalObjNo(6));
}

TEST_F(XRefStreamTest, HybridFileKeepsTheTablesEntries) {
  // The classic table lists 1, 2 and 3 (3 stored directly); the stream named
  // by /XRefStm lists 3 and 4 inside object stream 10. Readers that know
  // cross-reference streams take 4 from the stream, and 3 stays the table's.
  StreamBuilder s;
  s.Add(1, "<< /Type /Catalog >>").Add(2, "<< >>").Add(3, "(direct three)");
  s.Pack(10, {{3, "(packed three)"}, {4, "(packed four)"}});
  s.trailer = "";
  std::string bytes = s.Build();
  // The stream section becomes the supplement: cut its startxref tail.
  bytes = bytes.substr(0, bytes.rfind("startxref"));
  const int64_t table = static_cast<int64_t>(bytes.size());
  // The table covers 0 to 3 and omits 4, so 4 can be found only through /XRefStm.
  bytes += "xref\n0 4\n" + ClassicBuilder::Entry(0, 65535, 'f') + ClassicBuilder::Entry(s.offsets[1], 0, 'n') +
           ClassicBuilder::Entry(s.offsets[2], 0, 'n') + ClassicBuilder::Entry(s.offsets[3], 0, 'n') +
           "trailer\n<< /Size 12 /Root 1 0 R /Info 2 0 R /XRefStm " + std::to_string(s.xrefOffset) +
           " >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  Opened o = Open(bytes);
  EXPECT_FALSE(o->WasRepaired());
  EXPECT_TRUE(o->IsHybridXRef());
  EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(3, 0))->text, "direct three");
  EXPECT_EQ(o->ReadIndirectObjectOrDefault(ObjID(4, 0))->text, "packed four");
  // The last section is the table startxref names, not the supplementary stream.
  EXPECT_EQ(o->GetLastXRefPos(), table);
}

} // namespace XRefStreamTest
} // namespace MUZ
} // namespace Brevanteclor
