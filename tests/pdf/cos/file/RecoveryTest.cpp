// Recovery at the level of one object: an object that is not where a table
// that loaded says is found by the repair scan (run once, kept), without
// touching the entries that read; saves of such a document; streams whose end
// must be looked for; object streams that contain themselves or point past
// their data; a damaged object that fails alone; an object number reused after
// it named a cross-reference stream; an /Info shared with another structure.
#include "pdf/cos/Object.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <cstdio>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace RecoveryTestDetail {

using COS::Object;
using COS::ObjID;
using DocumentTestSupport::ClassicBuilder;
using DocumentTestSupport::CodeOf;
using DocumentTestSupport::Open;
using DocumentTestSupport::OpenCode;
using DocumentTestSupport::Opened;
using DocumentTestSupport::StreamBuilder;
namespace FF = FileFixtures;
namespace DP = DocumentProbe;

typedef DocumentTestSupport::LibraryTest RecoveryTest;

const std::string kCatalog = "<< /Type /Catalog /Pages 2 0 R >>";
const std::string kPages = "<< /Type /Pages /Kids [] /Count 0 >>";

// A classic table over the builder's objects in which the given objects'
// entries hold other offsets.
std::string TableWith(const ClassicBuilder& b, const std::map<COS::ObjNo, int64_t>& offsets) {
  COS::ObjNo max = b.offsets.rbegin()->first;
  std::string table = "xref\n0 " + std::to_string(max + 1) + "\n" + ClassicBuilder::Entry(0, 65535, 'f');
  for (COS::ObjNo n = 1; n <= max; ++n) {
    const auto forced = offsets.find(n);
    const auto at = b.offsets.find(n);
    table += forced != offsets.end() ? ClassicBuilder::Entry(forced->second, 0, 'n')
             : at != b.offsets.end() ? ClassicBuilder::Entry(at->second, 0, 'n')
                                     : ClassicBuilder::Entry(0, 0, 'f');
  }
  return table + "trailer\n";
}

// Objects whose entries point into a neighbour, beyond the file and at
// another object are read where they are; an entry that reads is never
// replaced, even where the file holds a later header of its number.
TEST_F(RecoveryTest, ObjectsAwayFromTheirEntriesAreFoundByTheScan) {
  ClassicBuilder b;
  b.Add(1, kCatalog).Add(2, kPages).Add(3, "(three)").Add(4, "(four)").Add(5, "(five)").Add(6, "(six)");
  // Text that looks like a later copy of object 6 (inside a comment the
  // table never points at).
  b.Add(7, "(seven)\n% 6 0 obj\n(not six)\n");
  b.Build();
  const std::string bytes = b.Build(TableWith(b, {{3, b.offsets[2] + 3}, {4, 999999999}, {5, b.offsets[7]}}));
  const Opened o = Open(bytes);
  EXPECT_FALSE(o->WasRepaired());
  EXPECT_FALSE(o->UsedRecovery()); // nothing read yet
  EXPECT_EQ(o->GetObject(ObjID(6, 0))->text, "six");
  EXPECT_FALSE(o->UsedRecovery());
  EXPECT_EQ(o->GetObject(ObjID(3, 0))->text, "three");
  EXPECT_TRUE(o->UsedRecovery());
  EXPECT_EQ(o->GetObject(ObjID(4, 0))->text, "four");
  EXPECT_EQ(o->GetObject(ObjID(5, 0))->text, "five");
  EXPECT_EQ(o->GetObject(ObjID(6, 0))->text, "six");
  EXPECT_EQ(o->GetObject(ObjID(7, 0))->text, "seven");
  EXPECT_EQ(o->GetRecoveredEntries().size(), 3u);
  // The table itself is as loaded until a save takes the entries over.
  EXPECT_EQ(o->CRTGetEntry(4).Pos, 999999999);
  // Strict reading looks nowhere else.
  const Opened strict = Open(bytes, true);
  EXPECT_EQ(CodeOf([&] { strict->GetObject(ObjID(3, 0)); }), "MUZ::ERR_PDF_STRUCTURE");
  EXPECT_FALSE(strict->UsedRecovery());
}

// An incremental save of a document whose reads used the recovery writes a
// table of every object, with no /Prev into the damaged one: the saved file
// reads in strict mode, and qpdf finds nothing wrong with it.
TEST_F(RecoveryTest, AnIncrementalSaveAfterRecoveryWritesAFullTable) {
  ClassicBuilder b;
  b.Add(1, kCatalog).Add(2, kPages).Add(3, "<< /Producer (p) >>").Add(4, "(four)").Add(5, "(five)");
  b.trailer += " /Info 3 0 R";
  b.Build();
  FF::PrivateFolder folder("tovi-recovery");
  const std::string source = folder.Path("damaged.pdf");
  FF::WriteFile(source, b.Build(TableWith(b, {{4, b.offsets[3] + 2}, {5, b.offsets[2] + 1}})));
  // Object 4 read (and found elsewhere) before the save, or no object read:
  // the save's own check finds the entries that point at no header.
  for (bool readFirst : {true, false}) {
    SCOPED_TRACE(readFirst);
    const std::string target = folder.Path("saved.pdf");
    DP::SaveIncremental(source, target, "", [readFirst](COS::Document& d) {
      if (readFirst) {
        EXPECT_EQ(d.GetObject(ObjID(4, 0))->text, "four");
      }
      DP::ChangeInfo(d, "incremental");
    });
    const std::string saved = FF::ReadFile(target);
    const size_t last = saved.rfind("trailer");
    ASSERT_NE(last, std::string::npos);
    EXPECT_EQ(saved.find("/Prev", last), std::string::npos);
    const Opened strict = Open(saved, true);
    EXPECT_EQ(strict->GetObject(ObjID(4, 0))->text, "four");
    EXPECT_EQ(strict->GetObject(ObjID(5, 0))->text, "five");
    EXPECT_EQ(strict->GetObject(ObjID(3, 0))->dictionary.Get("TovProbe")->text, "incremental");
    if (FF::HaveTool("qpdf")) {
      EXPECT_EQ(FF::QpdfCheck(target, ""), 0);
    }
  }
  // An intact file keeps its sections: the update appends with /Prev.
  const std::string intact = folder.Path("intact.pdf");
  FF::WriteFile(intact, b.Build());
  DP::SaveIncremental(intact, folder.Path("intact-saved.pdf"), "",
                      [](COS::Document& d) { DP::ChangeInfo(d, "incremental"); });
  const std::string saved = FF::ReadFile(folder.Path("intact-saved.pdf"));
  EXPECT_NE(saved.find("/Prev", saved.rfind("trailer")), std::string::npos);
}

// The end of stream data where /Length does not lead to "endstream":
// missing, negative, indirect and unreadable, or wrong; "endobj" without
// "endstream"; white space after the "stream" keyword.
TEST_F(RecoveryTest, StreamDataEndsWhereTheFileSays) {
  struct Case {
    const char* name;
    std::string object;
    std::string data;
  } cases[] = {
      {"missing", "<< >>\nstream\nabc\nendstream", "abc"},
      {"negative", "<< /Length -4 >>\nstream\nabc\nendstream", "abc"},
      {"indirect, no such object", "<< /Length 99 0 R >>\nstream\nabc\nendstream", "abc"},
      {"too long", "<< /Length 500 >>\nstream\nabc\nendstream", "abc"},
      {"too short", "<< /Length 1 >>\nstream\nabc\nendstream", "abc"},
      {"right, no endstream", "<< /Length 3 >>\nstream\nabc\n", "abc"},
      {"wrong, no endstream", "<< /Length 30 >>\nstream\nabc\n", "abc"},
      {"lone CR", "<< /Length 3 >>\nstream\rabc\nendstream", "abc"},
      {"spaces, then CR LF", "<< /Length 3 >>\nstream   \r\nabc\nendstream", "abc"},
      {"spaces, then LF", "<< /Length 3 >>\nstream  \nabc\nendstream", "abc"},
  };
  for (const Case& c : cases) {
    ClassicBuilder b;
    b.Add(1, kCatalog).Add(2, kPages).Add(3, c.object).Add(4, "(after)");
    const Opened o = Open(b.Build());
    COS::ObjectPtr stream;
    ASSERT_EQ(CodeOf([&] { stream = o->GetObject(ObjID(3, 0)); }), "") << c.name;
    EXPECT_EQ(stream->type, Object::Type::Stream) << c.name;
    EXPECT_EQ(stream->text, c.data) << c.name;
    EXPECT_EQ(o->GetObject(ObjID(4, 0))->text, "after") << c.name;
  }
}

// The searches for the end of data are bounded by the file: thousands of
// streams without an end keyword read in any order take one pass over it.
TEST_F(RecoveryTest, StreamsWithoutAnEndAreRefusedInOnePass) {
  // Laid out by hand: no object ends ("endobj"), and neither the table nor
  // the trailer holds an end keyword.
  const int count = 4000;
  std::string bytes = "%PDF-1.4\n";
  std::vector<size_t> offsets;
  for (int i = 0; i < count + 2; ++i) {
    offsets.push_back(bytes.size());
    const std::string body = i == 0   ? kCatalog
                             : i == 1 ? kPages
                                      : "<< /Length 999999 >>\nstream\n" + std::string(200, 'x');
    bytes += std::to_string(i + 1) + " 0 obj\n" + body + "\n";
  }
  const size_t xref = bytes.size();
  bytes += "xref\n0 " + std::to_string(count + 3) + "\n" + ClassicBuilder::Entry(0, 65535, 'f');
  for (size_t offset : offsets)
    bytes += ClassicBuilder::Entry(static_cast<int64_t>(offset), 0, 'n');
  bytes += "trailer\n<< /Size " + std::to_string(count + 3) + " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) +
           "\n%%EOF\n";
  const Opened o = Open(bytes);
  EXPECT_FALSE(o->WasRepaired());
  const auto start = std::chrono::steady_clock::now();
  for (int i = count - 1; i >= 0; --i)
    EXPECT_EQ(CodeOf([&] { o->GetObject(ObjID(static_cast<COS::ObjNo>(3 + i), 0)); }), "MUZ::ERR_PDF_STRUCTURE");
  std::printf("[ seconds  ] %.3f\n", std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
}

// A dictionary that is never closed runs into the end of the data and reads
// as null, alone; the objects after it read, and a full save writes it as null.
TEST_F(RecoveryTest, AnUnbalancedDictionaryFailsItsObjectAlone) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /Extra 3 0 R >>").Add(2, kPages).Add(3, "<< /A 1 /B [1 2]");
  b.Add(4, "<< /C (four) >>");
  FF::PrivateFolder folder("tovi-recovery");
  const std::string source = folder.Path("unbalanced.pdf");
  FF::WriteFile(source, b.Build());
  const DP::Opened o = DP::Open(source, "", false);
  EXPECT_EQ(o.document->GetObject(ObjID(3, 0))->type, Object::Type::Null);
  EXPECT_EQ(o.document->GetObject(ObjID(4, 0))->dictionary.Get("C")->text, "four");
  const std::string target = folder.Path("saved.pdf");
  DP::SaveFull(o, target);
  const Opened saved = Open(FF::ReadFile(target), true);
  EXPECT_EQ(saved->GetObject(ObjID(3, 0))->type, Object::Type::Null);
  EXPECT_EQ(saved->GetObject(ObjID(4, 0))->dictionary.Get("C")->text, "four");
  if (FF::HaveTool("qpdf")) {
    EXPECT_EQ(FF::QpdfCheck(target, ""), 0);
  }
}

// Objects the table lists but the file does not hold (no header where the
// entry points, none anywhere else, or a container that is not in the file),
// and values that run into the end of their data, read as null with a
// warning; strict mode keeps the error. Objects that read stay as they were,
// and a full save writes null for the lost ones and passes qpdf's check.
TEST_F(RecoveryTest, ListedButLostObjectsReadAsNull) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R /Lost 3 0 R /Packed 4 0 R /Cut 6 0 R >>").Add(2, kPages);
  b.Add(3, "<< /A 1 >>").Add(5, "(five)").Add(6, "<< /B [1 2 (open");
  std::string bytes = b.Build();
  // Object 3's header goes; object 4's entry points where no object starts.
  bytes.replace(static_cast<size_t>(b.offsets[3]), 7, "       ");
  const std::string entry4 = ClassicBuilder::Entry(0, 0, 'f');
  const std::string table =
      "xref\n0 10\n" + ClassicBuilder::Entry(0, 65535, 'f') + ClassicBuilder::Entry(b.offsets[1], 0, 'n') +
      ClassicBuilder::Entry(b.offsets[2], 0, 'n') + ClassicBuilder::Entry(b.offsets[3], 0, 'n') +
      ClassicBuilder::Entry(b.offsets[3] + 200, 0, 'n') + ClassicBuilder::Entry(b.offsets[5], 0, 'n') +
      ClassicBuilder::Entry(b.offsets[6], 0, 'n') + entry4 + entry4 + entry4;
  const size_t xref = bytes.find("xref\n");
  bytes = bytes.substr(0, xref) + table + bytes.substr(bytes.find("trailer", xref));
  size_t at = bytes.rfind("/Size ");
  bytes.replace(at, bytes.find(' ', at + 6) - at, "/Size 10");
  FF::PrivateFolder folder("tovi-recovery");
  const std::string source = folder.Path("lost.pdf");
  FF::WriteFile(source, bytes);

  const DP::Opened o = DP::Open(source, "", false);
  EXPECT_FALSE(o.document->WasRepaired());
  EXPECT_EQ(o.document->GetObject(ObjID(3, 0))->type, Object::Type::Null);
  EXPECT_EQ(o.document->GetObject(ObjID(6, 0))->type, Object::Type::Null);
  EXPECT_EQ(o.document->GetObject(ObjID(5, 0))->text, "five");
  EXPECT_EQ(o.document->GetObject(ObjID(2, 0))->dictionary.Get("Type")->text, "Pages");
  // Object 4 points 200 bytes on from object 3, into nothing of its own.
  EXPECT_EQ(o.document->GetObject(ObjID(4, 0))->type, Object::Type::Null);
  ASSERT_GE(o.document->GetWarnings().size(), 3u);
  EXPECT_NE(o.document->GetWarnings()[0].find("object 3 0"), std::string::npos) << o.document->GetWarnings()[0];
  // Reading the lost objects again tells nothing new: each text once, in the order first met.
  const std::vector<std::string> first = o.document->GetWarnings();
  EXPECT_EQ(o.document->GetObject(ObjID(6, 0))->type, Object::Type::Null);
  EXPECT_EQ(o.document->GetObject(ObjID(3, 0))->type, Object::Type::Null);
  EXPECT_EQ(o.document->GetWarnings(), first);
  // Strict mode keeps the errors.
  const Opened strict = Open(bytes, true);
  EXPECT_EQ(CodeOf([&] { strict->GetObject(ObjID(3, 0)); }), "MUZ::ERR_PDF_STRUCTURE");
  // Object 6's open string runs to the end of the file: a read past its end.
  EXPECT_EQ(CodeOf([&] { strict->GetObject(ObjID(6, 0)); }), "MUZ::ERR_WRONG_PARAM");

  const std::string target = folder.Path("saved.pdf");
  DP::SaveFull(o, target);
  const Opened saved = Open(FF::ReadFile(target), true);
  for (COS::ObjNo n : {3u, 4u, 6u})
    EXPECT_EQ(saved->GetObject(ObjID(n, 0))->type, Object::Type::Null) << n;
  EXPECT_EQ(saved->GetObject(ObjID(5, 0))->text, "five");
  if (FF::HaveTool("qpdf")) {
    EXPECT_EQ(FF::QpdfCheck(target, ""), 0);
  }
}

// An /Encrypt naming an object the file does not hold: the encryption
// dictionary cannot be read, and the open fails in either mode.
TEST_F(RecoveryTest, EncryptNamingALostObjectFailsTheOpen) {
  for (bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "listed" : "not listed");
    ClassicBuilder b;
    b.trailer = "/Root 1 0 R /Encrypt 3 0 R";
    b.Add(1, kCatalog).Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
    if (listed)
      b.Add(3, "<< /Filter /Standard /V 1 /R 2 /O <00> /U <00> /P -4 >>");
    std::string bytes = b.Build();
    if (listed)
      bytes.replace(static_cast<size_t>(b.offsets[3]), 7, "       ");
    EXPECT_NE(OpenCode(bytes), "");
    EXPECT_NE(OpenCode(bytes, true), "");
  }
}

// A /Root reference to an object the file does not hold fails the open
// (from 1.4 on the catalog is read for its version); a /Pages reference to a
// missing object leaves the rest readable.
TEST_F(RecoveryTest, RootOrPagesNamingAMissingObject) {
  const std::string pages = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  const std::string page = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>";
  ClassicBuilder root;
  root.trailer = "/Root 9 0 R";
  root.Add(1, kCatalog).Add(2, pages).Add(3, page);
  EXPECT_NE(OpenCode(root.Build()), "");
  EXPECT_NE(OpenCode(root.Build(), true), "");

  // The catalog's header is gone.
  ClassicBuilder lost;
  lost.Add(1, kCatalog).Add(2, pages).Add(3, page);
  std::string bytes = lost.Build();
  bytes.replace(static_cast<size_t>(lost.offsets[1]), 7, "       ");
  EXPECT_NE(OpenCode(bytes), "");

  Opened o;
  // A /Root that reads opens as it is, without a warning.
  ClassicBuilder intact;
  intact.Add(1, kCatalog).Add(2, pages).Add(3, page);
  o = Open(intact.Build());
  EXPECT_FALSE(o->WasRepaired());
  EXPECT_TRUE(o->GetWarnings().empty());

  // The catalog names page tree 5, which is not in the file.
  ClassicBuilder tree;
  tree.Add(1, "<< /Type /Catalog /Pages 5 0 R >>").Add(2, pages).Add(3, page);
  o = Open(tree.Build());
  EXPECT_EQ(o->GetRootObjID(), ObjID(1, 0));
  EXPECT_EQ(o->GetObject(ObjID(2, 0))->dictionary.Get("Count")->ToInt(), 1);
}

// A packed object whose container is not in the file, and the last member
// of an object stream cut by the end of the stream's data: null, while a
// member that is whole before the end reads.
TEST_F(RecoveryTest, PackedObjectsLostOrCutShort) {
  StreamBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>").Add(2, kPages);
  b.Pack(10, {{3, "(three)"}, {4, "[1 2 3 4 5 6 7 8 9]"}});
  std::string bytes = b.Build();
  // The last member loses its end: "[1 2 3 4" and blanks to the end of the data.
  const size_t member = bytes.find("[1 2 3 4 5 6 7 8 9]");
  ASSERT_NE(member, std::string::npos);
  bytes.replace(member + 8, 11, std::string(11, ' '));
  Opened o = Open(bytes);
  EXPECT_EQ(o->GetObject(ObjID(3, 0))->text, "three");
  EXPECT_EQ(o->GetObject(ObjID(4, 0))->type, Object::Type::Null);
  EXPECT_FALSE(o->GetWarnings().empty());
  EXPECT_EQ(OpenCode(bytes, true), "");
  Opened strict = Open(bytes, true);
  EXPECT_EQ(CodeOf([&] { strict->GetObject(ObjID(4, 0)); }), "MUZ::ERR_PDF_SYNTAX");

  // The container's header gone from the file: its members are lost.
  std::string lost = b.Build();
  const size_t container = lost.find("10 0 obj");
  ASSERT_NE(container, std::string::npos);
  lost.replace(container, 8, "        ");
  o = Open(lost);
  EXPECT_EQ(o->GetObject(ObjID(3, 0))->type, Object::Type::Null);
  EXPECT_EQ(o->GetObject(ObjID(2, 0))->dictionary.Get("Type")->text, "Pages");
}

// An object stream whose entry says it lies in itself, and a member whose
// offset lies past the data: only what cannot be given fails.
TEST_F(RecoveryTest, ObjectStreamsThatContainThemselvesOrPointPastTheirData) {
  StreamBuilder b;
  b.Add(1, kCatalog).Add(2, kPages);
  b.Pack(10, {{3, "(three)"}, {4, "(four)"}});
  b.forced[10] = StreamBuilder::Forced{2, 10, 0};
  Opened o = Open(b.Build());
  EXPECT_FALSE(o->WasRepaired());
  EXPECT_EQ(o->GetObject(ObjID(3, 0))->text, "three");
  EXPECT_EQ(o->GetObject(ObjID(4, 0))->text, "four");

  StreamBuilder past;
  past.Add(1, kCatalog).Add(2, kPages);
  past.Pack(10, {{3, "(three)"}, {4, "(four)"}});
  std::string bytes = past.Build();
  // "4 8 " becomes "4 98": beyond the data.
  const size_t pair = bytes.find("4 8 ");
  ASSERT_NE(pair, std::string::npos);
  bytes.replace(pair, 4, "4 98");
  o = Open(bytes);
  EXPECT_EQ(o->GetObject(ObjID(3, 0))->text, "three");
  EXPECT_EQ(CodeOf([&] { o->GetObject(ObjID(4, 0)); }), "MUZ::ERR_PDF_STRUCTURE");
}

// An object number that an older section gave its cross-reference stream and
// a newer one gives a font is that font: it reads, and a full save keeps the
// page's reference to it.
TEST_F(RecoveryTest, ANumberReusedAfterACrossReferenceStreamIsAnObject) {
  StreamBuilder b;
  b.xrefNumber = 12;
  b.Add(1, kCatalog).Add(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  b.Add(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] /Resources << /Font << /F1 12 0 R >> >> >>");
  std::string bytes = b.Build();
  const int64_t older = b.xrefOffset;
  const size_t font = bytes.size();
  bytes += "12 0 obj\n<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>\nendobj\n";
  const size_t xref = bytes.size();
  bytes += "xref\n0 1\n" + ClassicBuilder::Entry(0, 65535, 'f') + "12 1\n" +
           ClassicBuilder::Entry(static_cast<int64_t>(font), 0, 'n') + "trailer\n<< /Size 13 /Root 1 0 R /Prev " +
           std::to_string(older) + " >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
  FF::PrivateFolder folder("tovi-recovery");
  const std::string source = folder.Path("reused.pdf");
  FF::WriteFile(source, bytes);
  const DP::Opened o = DP::Open(source, "", false);
  EXPECT_EQ(o.document->GetObject(ObjID(12, 0))->dictionary.Get("BaseFont")->text, "Helvetica");
  const std::string target = folder.Path("saved.pdf");
  DP::SaveFull(o, target);
  const Opened saved = Open(FF::ReadFile(target));
  const COS::ObjectPtr page = saved->GetObject(ObjID(3, 0));
  const COS::ConstObjectPtr fonts = page->dictionary.Get("Resources")->dictionary.Get("Font");
  ASSERT_TRUE(fonts && fonts->dictionary.Contains("F1"));
  const COS::ConstObjectPtr f1 = fonts->dictionary.Get("F1");
  ASSERT_EQ(f1->type, Object::Type::Reference);
  EXPECT_EQ(saved->GetObject(f1->id)->dictionary.Get("BaseFont")->text, "Helvetica");
}

// Corpus files whose /Info is one object with the form dictionary (013) or
// the page tree (023): the document gets an information dictionary of its
// own, with the entries found there, and a save stamps that one.
TEST_F(RecoveryTest, AnInfoSharedWithAnotherStructureGetsItsOwn) {
  FF::PrivateFolder folder("tovi-recovery");
  for (const char* relative : {"013-reportlab-overlay/reportlab-overlay.pdf", "023-cmyk-image/cmyk-image.pdf"}) {
    SCOPED_TRACE(relative);
    const DP::Opened o = DP::Open(FF::CorpusFolder() + "/" + relative, "", false);
    const ObjID shared(2, 0);
    EXPECT_NE(o.document->GetInfoObjID(), shared);
    const COS::ObjectPtr before = o.document->GetObject(shared);
    const std::string target = folder.Path("saved.pdf");
    DP::SaveFull(o, target);
    const Opened saved = Open(FF::ReadFile(target));
    EXPECT_TRUE(*saved->GetObject(shared) == *before) << "the shared structure was changed";
    const COS::ObjectPtr info = saved->GetObject(saved->GetInfoObjID());
    ASSERT_TRUE(info->dictionary.Contains("Producer"));
    EXPECT_EQ(info->dictionary.Get("Producer")->text, GetLibraryInfo());
    EXPECT_FALSE(info->dictionary.Contains("Kids"));
    EXPECT_FALSE(info->dictionary.Contains("NeedAppearances"));
    if (FF::HaveTool("qpdf")) {
      EXPECT_EQ(FF::QpdfCheck(target, ""), 0);
    }
  }
  // The information entries the shared object held go across.
  const DP::Opened o = DP::Open(FF::CorpusFolder() + "/013-reportlab-overlay/reportlab-overlay.pdf", "", false);
  EXPECT_EQ(o.document->GetObject(o.document->GetInfoObjID())->dictionary.Get("Producer")->text, "PyPDF2");
}

// cosprobe objects --list: a line per object, then the summary line.
TEST_F(RecoveryTest, CosprobeListsEveryObject) {
  const std::string cosprobe = std::string(TOVI_BIN_DIR) + "/cosprobe";
  if (!std::filesystem::exists(cosprobe)) {
    GTEST_SKIP() << "cosprobe is not built (ninja cosprobe)";
  }
  ClassicBuilder b;
  b.Add(1, kCatalog).Add(2, kPages).Add(3, "<< /A 1 > >>").Add(4, "(four)");
  b.trailer += " /Info 4 0 R";
  b.Build();
  FF::PrivateFolder folder("tovi-recovery");
  const std::string path = folder.Path("list.pdf");
  FF::WriteFile(path, b.Build(TableWith(b, {{4, b.offsets[2] + 1}})));
  int status = 0;
  const std::string out = FF::Run(cosprobe + " objects " + FF::Quote(path) + " --list", status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(out, "1 0 ok\n2 0 ok\n3 0 error MUZ::ERR_PDF_SYNTAX\n4 0 ok\n"
                 "{\"ok\":false,\"version\":\"1.4\",\"objects\":3,\"streams\":0,\"repaired\":false,"
                 "\"encrypted\":false,\"error\":\"MUZ::ERR_PDF_SYNTAX\"}\n");
}

// The usage cosprobe --help prints names every command its Main dispatches
// and says what each does, so a command added later cannot be left out of
// it; without a command the usage is an error.
TEST_F(RecoveryTest, CosprobeUsageListsEveryCommand) {
  const std::string cosprobe = std::string(TOVI_BIN_DIR) + "/cosprobe";
  if (!std::filesystem::exists(cosprobe)) {
    GTEST_SKIP() << "cosprobe is not built (ninja cosprobe)";
  }
  int status = 0;
  const std::string usage = FF::Run("{ " + cosprobe + " --help 2>/dev/null; }", status);
  EXPECT_EQ(status, 0) << usage;
  const std::string bare = FF::Run("{ " + cosprobe + " 2>&1 >/dev/null; }", status);
  EXPECT_EQ(status, 2) << bare;
  EXPECT_EQ(bare.rfind("usage: cosprobe ", 0), 0u) << bare;
  const std::string source = FF::ReadFile(std::string(TOVI_SOURCE_DIR) + "/tests/tools/cosprobe.cpp");
  const std::string mark = "command == \"";
  size_t commands = 0;
  for (size_t at = source.find(mark); at != std::string::npos; at = source.find(mark, at + 1)) {
    const size_t start = at + mark.size();
    const std::string command = source.substr(start, source.find('"', start) - start);
    if (command.empty() || command[0] == '-')
      continue;
    ++commands;
    EXPECT_NE(usage.find("cosprobe " + command + " "), std::string::npos) << command << " is not in the usage";
    EXPECT_NE(usage.find("\n  " + command + " "), std::string::npos) << command << " is not described";
  }
  EXPECT_GE(commands, 17u) << "the dispatch in cosprobe.cpp was not found";
  // The options of the commands that take a list of operations.
  for (const char* option :
       {"--set NAME=VALUE", "--select NAME=I,J", "--sign ", "--add-checkbox", "--watermark", "--movie", "--annots"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

} // namespace RecoveryTestDetail
} // namespace MUZ
} // namespace Brevanteclor
