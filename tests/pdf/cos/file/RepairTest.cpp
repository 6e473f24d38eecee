// The repair scan that rebuilds the cross-reference table of a damaged file:
// which object headers it takes, which trailer values, the objects of object
// streams, the catalog found by its /Type, cancellation, hostile inputs, and
// damaged copies of every corpus file (made in the test) that open through it
// with every object readable.
#include "common/ErrorNames.h"
#include "pdf/cos/Object.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/DocumentTestSupport.h"
#include "tests/pdf/cos/file/FileFixtures.h"

#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace RepairTestDetail {

using COS::CRTEntry;
using COS::Object;
using COS::ObjID;
using DocumentTestSupport::ClassicBuilder;
using DocumentTestSupport::CodeOf;
using DocumentTestSupport::Open;
using DocumentTestSupport::Opened;
using DocumentTestSupport::StreamBuilder;
namespace FF = FileFixtures;
namespace DP = DocumentProbe;

typedef DocumentTestSupport::LibraryTest RepairTest;

const std::string kStructure = "MUZ::ERR_PDF_STRUCTURE";

// The file without its "startxref": opening goes straight to the repair.
std::string WithoutStartxref(std::string bytes) {
  const size_t at = bytes.rfind("startxref");
  if (at != std::string::npos)
    bytes.replace(at, 9, "startxrez");
  return bytes;
}

// A file of the header and the given text, which holds the objects and
// whatever else a case needs; no cross-reference section.
std::string Raw(const std::string& body) { return "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n" + body; }

const std::string kCatalogAndPages = "1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj\n"
                                     "2 0 obj\n<< /Type /Pages /Kids [] /Count 0 >>\nendobj\n";

int64_t Offset(const std::string& bytes, const std::string& text, size_t from = 0) {
  const size_t at = bytes.find(text, from);
  return at == std::string::npos ? -1 : static_cast<int64_t>(at);
}

// Whether the table holds an in-use entry with this number for an object
// of the file (numbers the opening allocates, as for a missing information
// dictionary, have no place in the file yet).
bool Holds(const Opened& o, COS::ObjNo number) {
  for (const CRTEntry& e : o->GetCRT())
    if (e.ID.number == number)
      return e.IsInUse() && (e.Pos != 0 || e.Container != 0);
  return false;
}

// Reads every object the document lists; the codes of those that fail.
std::string UnreadableObjects(const COS::Document& document) {
  std::vector<ObjID> ids;
  document.GetExistingIndirectObjects(ids, 0, 0);
  std::string failures;
  for (const ObjID& id : ids) {
    try {
      document.GetObject(id);
    } catch (const KOB::Errors& errors) {
      failures += " " + std::to_string(id.number) + ":" + errors.back().GetCode();
    }
  }
  return failures;
}

// The object numbers of a page tree node's /Kids.
std::string DescribeKids(const Object& node) {
  const COS::ConstObjectPtr kids = node.dictionary.Get("Kids");
  std::string out;
  if (kids)
    for (const COS::ObjectPtr& kid : kids->array)
      out += (out.empty() ? "" : " ") + std::to_string(kid->id.number);
  return out;
}

// ---- the headers the scan takes ----

TEST_F(RepairTest, HeaderFormsThatCountAndThatDoNot) {
  struct Case {
    const char* name;
    std::string text; // stands before the catalog and pages
    bool found;       // object 12 is in the table afterwards
  };
  const Case cases[] = {
      {"line end before, << after", "\n12 0 obj<< /A 1 >>\nendobj\n", true},
      {"[ after", "\n12 0 obj[1 2]\nendobj\n", true},
      {"/ after", "\n12 0 obj/Name\nendobj\n", true},
      {"( after", "\n12 0 obj(text)\nendobj\n", false},
      {"digit after", "\n12 0 obj5\nendobj\n", false},
      {"no blank before obj", "\n12 0obj << >>\nendobj\n", false},
      {"two blanks between the numbers", "\n12  0 obj << >>\nendobj\n", true},
      {"line end between the numbers", "\n12\n0 obj << >>\nendobj\n", true},
      {"other bytes end the number", "\nx12 0 obj << >>\nendobj\n", true},
      {"generation above 65535", "\n12 70000 obj << >>\nendobj\n", false},
      {"number 0", "\n0 0 obj << >>\nendobj\n", false},
      {"a keyword instead of a value", "\n12 0 obj endobj\n", false},
      {"a value that does not parse", "\n12 0 obj << /A ]\n", false},
  };
  for (const Case& c : cases) {
    const std::string bytes = Raw(c.text + kCatalogAndPages + "trailer\n<< /Root 1 0 R >>\n");
    Opened o;
    const std::string code = CodeOf([&] { o = Open(bytes); });
    ASSERT_EQ(code, "") << c.name;
    EXPECT_TRUE(o->WasRepaired()) << c.name;
    EXPECT_EQ(Holds(o, 12), c.found) << c.name;
    EXPECT_EQ(UnreadableObjects(*o.doc), "") << c.name;
  }
}

// The walk back from "obj" ends at the byte before the object number: digits
// that run up to the start of the file have none, and make no header.
TEST_F(RepairTest, AHeaderAtTheVeryStartOfTheFileIsNoMatch) {
  for (const std::string& before : {std::string(), std::string("\n")}) {
    const std::string bytes =
        before + "12 0 obj << /A 1 >>\nendobj\n" + Raw(kCatalogAndPages + "trailer\n<< /Root 1 0 R >>\n");
    const Opened o = Open(bytes);
    EXPECT_TRUE(o->WasRepaired());
    EXPECT_EQ(Holds(o, 12), !before.empty()) << "bytes before: " << before.size();
  }
}

TEST_F(RepairTest, TheLastHeaderOfANumberWinsAndEveryEntryIsChanged) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>").Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  b.Add(7, "(first)").Add(7, "(second)", 1);
  const std::string bytes = WithoutStartxref(b.Build());
  const Opened o = Open(bytes);
  ASSERT_TRUE(o->WasRepaired());
  EXPECT_EQ(o->GetLastXRefPos(), -1);
  const CRTEntry& seven = o->CRTGetEntry(7);
  EXPECT_EQ(seven.ID.generation, 1);
  EXPECT_EQ(seven.Pos, b.offsets[7]);
  EXPECT_EQ(o->GetObject(ObjID(7, 1))->text, "second");
  for (const CRTEntry& e : o->GetCRT()) {
    EXPECT_TRUE(e.IsChanged()) << e.ID.number;
  }
}

// Text that looks like object headers inside the data of a stream whose end
// is certain belongs to that data (an embedded PDF file, a PostScript
// resource), and does not replace the file's own objects.
TEST_F(RepairTest, HeadersInsideStreamDataAreNotTaken) {
  const std::string embedded = "%PDF-1.4\n3 0 obj\n(impostor)\nendobj\n9 0 obj\n(only in the data)\nendobj\n";
  struct Case {
    const char* name;
    std::string length; // the /Length entry
    std::string tail;   // objects after the stream
  };
  const Case cases[] = {
      {"direct /Length", std::to_string(embedded.size()), ""},
      {"indirect /Length", "5 0 R", "5 0 obj\n" + std::to_string(embedded.size()) + "\nendobj\n"},
  };
  for (const Case& c : cases) {
    const std::string bytes =
        Raw(kCatalogAndPages + "3 0 obj\n(real)\nendobj\n4 0 obj\n<< /Length " + c.length + " >>\nstream\n" + embedded +
            "\nendstream\nendobj\n" + c.tail + "trailer\n<< /Root 1 0 R >>\n");
    const Opened o = Open(bytes);
    EXPECT_EQ(o->GetObject(ObjID(3, 0))->text, "real") << c.name;
    EXPECT_FALSE(Holds(o, 9)) << c.name;
    EXPECT_EQ(o->GetObject(ObjID(4, 0))->text, embedded) << c.name;
  }
}

// A stream that never ends, or whose end cannot be told from an object that
// follows, cannot be read and is not listed; everything else still reads.
TEST_F(RepairTest, CutOffStreamsAreLeftOut) {
  const std::string bytes =
      Raw(kCatalogAndPages + "trailer\n<< /Root 1 0 R >>\n" + "3 0 obj\n<< /Length 9 0 R >>\nstream\nabc\nendobj\n" +
          "4 0 obj\n(after)\nendobj\n" + "5 0 obj\n<< /Length 100 >>\nstream\ncut off here");
  const Opened o = Open(bytes);
  EXPECT_FALSE(Holds(o, 3));
  EXPECT_TRUE(Holds(o, 4));
  EXPECT_FALSE(Holds(o, 5));
  EXPECT_EQ(UnreadableObjects(*o.doc), "");
}

// ---- trailers ----

TEST_F(RepairTest, TrailerTextInsideAStringIsSkipped) {
  const std::string bytes = Raw(kCatalogAndPages + "3 0 obj\n<< /Title (x) >>\nendobj\n" +
                                "trailer\n<< /Root 1 0 R /Info 3 0 R >>\n" + "4 0 obj\n(see the\ntrailer)\nendobj\n");
  const Opened o = Open(bytes);
  EXPECT_EQ(o->GetRootObjID(), ObjID(1, 0));
  EXPECT_EQ(o->GetInfoObjID(), ObjID(3, 0));
}

// Each value comes from the newest trailer that has it: the last trailer of a
// linearized file names no catalog, the first-page trailer does.
TEST_F(RepairTest, TrailerValuesComeFromTheNewestTrailerThatHasThem) {
  const std::string id = "<00112233445566778899AABBCCDDEEFF>";
  const std::string bytes = Raw("trailer\n<< /Root 1 0 R /Info 3 0 R /ID [" + id + id + "] /Size 5 >>\n" +
                                kCatalogAndPages + "3 0 obj\n<< /Producer (p) >>\nendobj\n" +
                                "trailer\n<< /Size 5 /Root 7 0 R >>\n" + "trailer\n<< /Size 5 >>\n");
  const Opened o = Open(bytes);
  // /Root 7 0 R names nothing the file holds: the catalog is looked for.
  EXPECT_EQ(o->GetRootObjID(), ObjID(1, 0));
  EXPECT_EQ(o->GetInfoObjID(), ObjID(3, 0));
  std::string id0, id1;
  o->GetID(id0, id1);
  EXPECT_EQ(id0.size(), 16u);
  EXPECT_EQ(static_cast<unsigned char>(id0[15]), 0xFF);
}

// A trailer read before the chain broke keeps its values: the scan's trailer
// changes none of them.
TEST_F(RepairTest, ValuesOfATrailerReadBeforeTheFailureStay) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>").Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  b.Add(3, "<< /Type /Catalog /Pages 2 0 R /Marker true >>");
  // The newest trailer reads well; its /Prev leads nowhere, so the chain breaks
  // after it. Bytes appended after the end hold a trailer naming another catalog.
  b.trailer = "/Root 1 0 R /Prev 999999";
  const std::string bytes = b.Build() + "trailer\n<< /Root 3 0 R >>\n";
  const Opened o = Open(bytes);
  EXPECT_TRUE(o->WasRepaired());
  EXPECT_EQ(o->GetRootObjID(), ObjID(1, 0));
}

// No "trailer" at all: the newest cross-reference stream dictionary stands in
// for it, and the objects of the object streams are found again.
TEST_F(RepairTest, ObjectStreamsAndCrossReferenceStreamsWithoutATrailer) {
  const std::string id = "<0123456789ABCDEF0123456789ABCDEF>";
  StreamBuilder b;
  b.Add(4, "<< /Producer (direct) >>");
  b.Pack(10, {{1, "<< /Type /Catalog /Pages 2 0 R >>"},
              {2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>"},
              {3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 10 10] >>"}});
  b.trailer = "/Root 1 0 R /Info 4 0 R /ID [" + id + id + "]";
  const std::string bytes = WithoutStartxref(b.Build());
  const Opened o = Open(bytes);
  ASSERT_TRUE(o->WasRepaired());
  EXPECT_EQ(o->GetRootObjID(), ObjID(1, 0));
  EXPECT_EQ(o->GetInfoObjID(), ObjID(4, 0));
  std::string id0, id1;
  o->GetID(id0, id1);
  EXPECT_EQ(id0.size(), 16u);
  EXPECT_EQ(o->CRTGetEntry(3).Container, 10u);
  EXPECT_EQ(o->CRTGetEntry(3).Index, 2u);
  EXPECT_EQ(o->GetObject(ObjID(3, 0))->dictionary.Get("Type")->text, "Page");
  // The object stream and the old cross-reference stream are file structure.
  std::vector<ObjID> ids;
  o->GetExistingIndirectObjects(ids, 0, 0);
  EXPECT_EQ(ids.size(), 4u);
  EXPECT_TRUE(o->GetFormat().CRTStreams);
  EXPECT_EQ(UnreadableObjects(*o.doc), "");
}

TEST_F(RepairTest, TheCatalogIsFoundByItsTypeWhenNoTrailerNamesOne) {
  struct Case {
    const char* name;
    std::string bytes;
    ObjID root;
  };
  StreamBuilder packed;
  packed.Pack(10, {{5, "<< /Type /Pages /Kids [] /Count 0 >>"}, {6, "<< /Type /Catalog /Pages 5 0 R >>"}});
  std::string packedBytes = packed.Build();
  // Without its cross-reference stream, nothing names the catalog.
  packedBytes.erase(static_cast<size_t>(packed.xrefOffset));
  const Case cases[] = {
      {"no trailer at all", Raw(kCatalogAndPages), ObjID(1, 0)},
      {"a trailer without /Root", Raw(kCatalogAndPages + "trailer\n<< /Size 3 >>\n"), ObjID(1, 0)},
      {"the newest of two catalogs",
       Raw(kCatalogAndPages + "3 0 obj\n<< /Type /Catalog /Pages 2 0 R /Newer true >>\nendobj\n"), ObjID(3, 0)},
      {"a catalog inside an object stream", packedBytes, ObjID(6, 0)},
      // A /Root that is no dictionary names no catalog: the scan's stands.
      {"a /Root that is a string", Raw(kCatalogAndPages + "trailer\n<< /Size 3 /Root (1 0 R) >>\n"), ObjID(1, 0)},
      {"a /Root that is an array", Raw(kCatalogAndPages + "trailer\n<< /Size 3 /Root [1 0 R] >>\n"), ObjID(1, 0)},
      {"a /Root naming the page tree", Raw(kCatalogAndPages + "trailer\n<< /Size 3 /Root 2 0 R >>\n"), ObjID(1, 0)},
  };
  for (const Case& c : cases) {
    Opened o;
    ASSERT_EQ(CodeOf([&] { o = Open(c.bytes); }), "") << c.name;
    EXPECT_EQ(o->GetRootObjID(), c.root) << c.name;
  }
  EXPECT_EQ(DocumentTestSupport::OpenCode(Raw("1 0 obj\n<< /Type /Font >>\nendobj\n")), kStructure);
  EXPECT_EQ(DocumentTestSupport::OpenCode(Raw("nothing that is an object")), kStructure);
}

// A file cut short has lost its catalog (many writers put it last), or its
// page tree root too: they are made under new numbers, read like any object
// until a save writes them, and a save writes them.
TEST_F(RepairTest, ACatalogAndPageTreeAreMadeForWhatWasCutOff) {
  const std::string pages = "3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 5 5] >>\nendobj\n"
                            "4 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 5 5] >>\nendobj\n";
  const std::string tree = "2 0 obj\n<< /Type /Pages /Kids [3 0 R 4 0 R] /Count 2 >>\nendobj\n";
  struct Case {
    const char* name;
    std::string bytes;
    bool treeMade;
  };
  const Case cases[] = {
      {"catalog cut off", Raw(pages + tree + "5 0 obj\n<< /Type /Catal"), false},
      {"page tree and catalog cut off", Raw(pages + "2 0 obj\n<< /Type /Pages /Kids [3 0 R 4"), true},
  };
  for (const Case& c : cases) {
    DocumentTestSupport::Bytes file(c.bytes);
    IO::Stream::Ptr stream(std::shared_ptr<void>(), &file.stream);
    auto document = std::make_shared<COS::Document>(stream, false, nullptr, 0, COS::Options(), nullptr);
    const ObjID root = document->GetRootObjID();
    EXPECT_GT(root.number, 4u) << c.name;
    const COS::ObjectPtr catalog = document->GetRepairMadeObject(root);
    ASSERT_TRUE(catalog) << c.name;
    EXPECT_EQ(catalog->dictionary.Get("Type")->text, "Catalog") << c.name;
    const COS::ObjectPtr pagesRef = catalog->dictionary.Get("Pages");
    ASSERT_TRUE(pagesRef && pagesRef->type == Object::Type::Reference) << c.name;
    if (c.treeMade) {
      const COS::ObjectPtr made = document->GetRepairMadeObject(pagesRef->id);
      ASSERT_TRUE(made) << c.name;
      EXPECT_EQ(DescribeKids(*made), "3 4") << c.name;
      EXPECT_EQ(made->dictionary.Get("Count")->text, "2") << c.name;
    } else {
      EXPECT_EQ(pagesRef->id, ObjID(2, 0)) << c.name;
      EXPECT_FALSE(document->GetRepairMadeObject(ObjID(2, 0))) << c.name;
    }
    EXPECT_EQ(document->GetObject(root)->dictionary.Get("Type")->text, "Catalog") << c.name;

    // Saved, the file holds them and opens without the repair.
    document->WriteRepairMadeObjects();
    EXPECT_FALSE(document->GetRepairMadeObject(root)) << c.name;
    document->Finalize(nullptr);
    document.reset();
    const Opened again = Open(file.text);
    EXPECT_FALSE(again->WasRepaired()) << c.name;
    EXPECT_EQ(again->GetRootObjID(), root) << c.name;
    const COS::ObjectPtr saved = again->GetObject(root);
    EXPECT_EQ(saved->dictionary.Get("Pages")->id, pagesRef->id) << c.name;
    EXPECT_EQ(DescribeKids(*again->GetObject(pagesRef->id)), "3 4") << c.name;
  }
}

// The objects the repair made read like any other object of the document.
TEST_F(RepairTest, MadeObjectsReadThroughTheDocument) {
  const Opened o = Open(Raw("3 0 obj\n<< /Type /Page /Parent 2 0 R /MediaBox [0 0 5 5] >>\nendobj\n"
                            "2 0 obj\n<< /Type /Pages /Kids [3 0 R 4"));
  const COS::ObjectPtr catalog = o->GetObject(o->GetRootObjID());
  const COS::ObjectPtr pages = catalog->dictionary.Get("Pages");
  ASSERT_TRUE(pages && pages->type == Object::Type::Reference)
      << "reading an object must answer GetRepairMadeObject first";
  EXPECT_EQ(DescribeKids(*o->GetObject(pages->id)), "3");
  EXPECT_EQ(UnreadableObjects(*o.doc), "");
}

// An object both stored directly and in an object stream: the copy that
// stands later in the file is the newer one.
TEST_F(RepairTest, TheNewerOfADirectAndAPackedCopyWins) {
  for (bool directLater : {false, true}) {
    StreamBuilder b;
    if (!directLater)
      b.Add(5, "(direct)");
    b.Pack(10,
           {{1, "<< /Type /Catalog /Pages 2 0 R >>"}, {2, "<< /Type /Pages /Kids [] /Count 0 >>"}, {5, "(packed)"}});
    std::string bytes = WithoutStartxref(b.Build());
    if (directLater)
      bytes += "5 0 obj\n(direct)\nendobj\n";
    const Opened o = Open(bytes);
    EXPECT_EQ(o->GetObject(ObjID(5, 0))->text, directLater ? "direct" : "packed");
  }
}

// ---- cancellation ----

TEST_F(RepairTest, CancellingStopsTheRepairWithAborted) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>").Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  const std::string noStartxref = WithoutStartxref(b.Build());
  std::string badOffset = b.Build();
  badOffset.replace(badOffset.rfind(std::to_string(b.xrefOffset)), std::to_string(b.xrefOffset).size(), "7");
  const std::string aborted = KOB::GetErrorName(KOB::aborted);
  for (const std::string& bytes : {noStartxref, badOffset}) {
    DocumentTestSupport::StopMonitor stop(1);
    EXPECT_EQ(DocumentTestSupport::OpenCode(bytes, false, nullptr, &stop), aborted);
    DocumentTestSupport::StopMonitor never(-1);
    EXPECT_EQ(DocumentTestSupport::OpenCode(bytes, false, nullptr, &never), "");
    EXPECT_GT(never.questions.load(), 0);
  }
}

// Reports of one reporter each, in the order they were shown.
class RecordingMonitor : public KOB::ProgressMonitor {
public:
  struct Report {
    int64_t min, max;
    std::vector<int64_t> values;
  };
  bool Show(int64_t& min, int64_t& max) override {
    reports.push_back(Report{min, max, {}});
    open.push_back(reports.size() - 1);
    return true;
  }
  void SetProgress(int64_t value) override { reports[open.back()].values.push_back(value); }
  void End() override { open.pop_back(); }
  bool IsAborted() override { return false; }

  std::vector<Report> reports;
  std::vector<size_t> open;
};

// The repair reports over the file less its last five bytes; its progress is
// 0 before the first header and, after each header, where reading its two
// numbers ended.
TEST_F(RepairTest, ProgressStandsWhereTheLastHeaderWasRead) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>").Add(2, "<< /Type /Pages /Kids [] /Count 0 >>").Add(13, "(x)");
  const std::string bytes = WithoutStartxref(b.Build());
  const int64_t size = static_cast<int64_t>(bytes.size());
  RecordingMonitor monitor;
  ASSERT_EQ(DocumentTestSupport::OpenCode(bytes, false, nullptr, &monitor), "");
  std::vector<int64_t> expected = {0};
  for (const char* header : {"\n1 0 obj", "\n2 0 obj", "\n13 0 obj"})
    expected.push_back(static_cast<int64_t>(bytes.find(header) + std::strlen(header) - 4));
  int repairs = 0;
  for (const RecordingMonitor::Report& report : monitor.reports) {
    if (report.min != 0 || report.max != size - 5)
      continue;
    ++repairs;
    EXPECT_EQ(report.values, expected);
  }
  EXPECT_EQ(repairs, 1);
}

// A cancel while the intact table loads ends the opening; it is no damage
// for the repair to take over (which would then open the file).
// A cancelled report during the table load is damage like any other: the
// repair scan starts, and its own reports end the open while the monitor
// still asks to stop.
TEST_F(RepairTest, CancellingTheTableLoadEndsInTheRepairsReports) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>").Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  for (COS::ObjNo n = 3; n < 400; ++n)
    b.Add(n, "(filler)");
  const std::string bytes = b.Build();
  DocumentTestSupport::StopMonitor stop(1);
  EXPECT_EQ(DocumentTestSupport::OpenCode(bytes, false, nullptr, &stop), KOB::GetErrorName(KOB::aborted));
  EXPECT_EQ(stop.questions.load(), 2);            // the table's report, then the repair's first
  DocumentTestSupport::StopMonitor once(1, true); // asks to stop at its first question only
  EXPECT_EQ(DocumentTestSupport::OpenCode(bytes, false, nullptr, &once), "");
  EXPECT_GT(once.questions.load(), 1);
}

// ---- hostile input ----

TEST_F(RepairTest, HostileFilesEndInARepairOrAClearError) {
  struct Case {
    const char* name;
    std::function<std::string()> make;
  };
  const Case cases[] = {
      {"200,000 dictionaries that never end",
       [] {
         std::string s;
         for (int i = 1; i <= 200000; ++i)
           s += std::to_string(i) + " 0 obj << /A [ ";
         return Raw(s);
       }},
      {"100,000 streams without endstream",
       [] {
         std::string s;
         for (int i = 1; i <= 100000; ++i)
           s += std::to_string(i) + " 0 obj << /Length 9 0 R >> stream\nxx\n";
         return Raw(s);
       }},
      {"10 MB of digits before 0 obj", [] { return Raw(std::string(10000000, '7') + " 0 obj << >>\n"); }},
      {"10 MB of blanks inside a header", [] { return Raw("1" + std::string(10000000, ' ') + "0 obj << >>\n"); }},
      {"50,000 trailers of unterminated arrays",
       [] {
         std::string s = kCatalogAndPages;
         for (int i = 0; i < 50000; ++i)
           s += "trailer\n<< /Root [ [ [ ";
         return Raw(s);
       }},
      {"a string of header text 5 MB long",
       [] {
         std::string s = kCatalogAndPages + "3 0 obj\n(";
         while (s.size() < 5000000)
           s += " 4 0 obj << ";
         return Raw(s + ")\nendobj\n");
       }},
  };
  for (const Case& c : cases) {
    const std::string bytes = c.make();
    const auto start = std::chrono::steady_clock::now();
    std::string outcome;
    try {
      const Opened o = Open(bytes);
      outcome = "opened" + UnreadableObjects(*o.doc);
    } catch (const KOB::Errors& errors) {
      outcome = errors.back().GetCode();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ seconds  ] %.3f\n", seconds); // a hang is caught by the suite's time limit
    EXPECT_TRUE(outcome.rfind("opened", 0) == 0 || outcome.rfind("MUZ::ERR_", 0) == 0) << c.name << ": " << outcome;
  }
}

// ---- damaged copies of the corpus ----

// Every corpus file (and qpdf's object-stream variant of some), damaged in
// each way the test knows, opens through the repair; every object it lists
// reads, and, unless the file was cut short, equals the intact file's object.
TEST_F(RepairTest, DamagedCorpusCopiesOpenAndEveryObjectReads) {
  const FF::Damage damages[] = {FF::Damage::StartxrefOffset, FF::Damage::StartxrefBeyondEnd, FF::Damage::XrefCut,
                                FF::Damage::JunkBeforeHeader, FF::Damage::Truncated};
  FF::PrivateFolder folder("tovi-repair");
  std::vector<std::pair<std::string, std::string>> sources; // path, how it was made
  for (const std::string& relative : FF::ListPdfs(FF::CorpusFolder()))
    sources.emplace_back(FF::CorpusFolder() + "/" + relative, relative);
  if (FF::HaveTool("qpdf")) {
    for (const char* relative :
         {"004-pdflatex-4-pages/pdflatex-4-pages.pdf", "012-libreoffice-form/libreoffice-form.pdf",
          "006-pdflatex-outline/pdflatex-outline.pdf"}) {
      const std::string target = folder.Path("objstm-" + std::to_string(sources.size()) + ".pdf");
      std::string command;
      if (FF::MakeWithQpdf(FF::CorpusFolder() + "/" + relative, "", "--object-streams=generate", target, command))
        sources.emplace_back(target, command);
    }
  }
  ASSERT_GT(sources.size(), 10u);

  for (const auto& source : sources) {
    const std::string password = FF::PasswordFor(source.second);
    const std::string intactBytes = FF::ReadFile(source.first);
    const DP::Opened intact = DP::Open(source.first, password, false);
    std::vector<ObjID> ids;
    intact.document->GetExistingIndirectObjects(ids, 0, 0);
    // Whether the catalog lies whole before a cut at size bytes.
    auto catalogBefore = [&](size_t size) {
      const COS::CRTEntry& entry = intact.document->CRTGetObjEntry(intact.document->GetRootObjID());
      const int64_t at = entry.Container == 0 ? entry.Pos : intact.document->CRTGetEntry(entry.Container).Pos;
      const size_t end = intactBytes.find("endobj", static_cast<size_t>(at));
      return end != std::string::npos && end + 6 <= size;
    };
    for (FF::Damage damage : damages) {
      // Cut short, an encrypted file loses its only trailer and with it the
      // file identifier that its keys are made from: nobody can decrypt it.
      if (damage == FF::Damage::Truncated && intact.document->IsEncrypted())
        continue;
      std::string description;
      const std::string bytes = FF::Damaged(intactBytes, damage, description);
      SCOPED_TRACE(source.second + ", " + description);
      const bool truncated = damage == FF::Damage::Truncated;
      COS::Document::Ptr document;
      try {
        document = DP::OpenBytes(DocumentTestSupport::StreamOver(bytes), password);
      } catch (const KOB::Errors& errors) {
        // A file cut before its catalog, page tree and pages (all at the end,
        // in object streams, as pdfTeX writes them) has nothing left to open.
        if (!truncated || catalogBefore(bytes.size())) {
          ADD_FAILURE() << "does not open: " << errors.ToString(true);
        }
        else {
          EXPECT_EQ(errors.back().GetCode(), kStructure);
        }
        continue;
      }
      // Junk before the header too: the offsets count from the first byte.
      EXPECT_TRUE(document->WasRepaired());
      EXPECT_EQ(UnreadableObjects(*document), "");
      if (truncated)
        continue;
      for (const ObjID& id : ids) {
        const COS::ObjectPtr expected = intact.document->GetObject(id);
        COS::ObjectPtr got;
        const std::string code = CodeOf([&] { got = document->GetObject(id); });
        ASSERT_EQ(code, "") << "object " << id.number;
        EXPECT_TRUE(*got == *expected) << "object " << id.number << " differs";
      }
    }
  }
}

// An encrypted file whose objects sit in object streams: the repair needs the
// keys to read them, so the password is checked during the repair.
TEST_F(RepairTest, EncryptedObjectStreamsNeedThePasswordDuringTheRepair) {
  if (!FF::HaveTool("qpdf")) {
    GTEST_SKIP() << "qpdf is not installed";
  }
  FF::PrivateFolder folder("tovi-repair");
  const std::string target = folder.Path("r4.pdf");
  std::string command;
  ASSERT_TRUE(FF::MakeWithQpdf(FF::CorpusFolder() + "/004-pdflatex-4-pages/pdflatex-4-pages.pdf", "",
                               "--object-streams=generate --encrypt " + std::string(FF::kUserPassword) + " " +
                                   FF::kOwnerPassword + " 128 --use-aes=y --",
                               target, command));
  std::string description;
  const std::string bytes = FF::Damaged(FF::ReadFile(target), FF::Damage::StartxrefBeyondEnd, description);
  SCOPED_TRACE(command + ", then " + description);
  const COS::Document::Ptr document = DP::OpenBytes(DocumentTestSupport::StreamOver(bytes), FF::kUserPassword);
  EXPECT_TRUE(document->WasRepaired());
  EXPECT_TRUE(document->IsEncrypted());
  EXPECT_EQ(UnreadableObjects(*document), "");
  EXPECT_EQ(document->GetObject(document->GetRootObjID())->dictionary.Get("Type")->text, "Catalog");
  EXPECT_EQ(CodeOf([&] { DP::OpenBytes(DocumentTestSupport::StreamOver(bytes), "wrong"); }),
            "MUZ::ERR_PDF_WRONG_PASSWORD");
}

} // namespace RepairTestDetail
} // namespace MUZ
} // namespace Brevanteclor
