// Hostile files: small hand-made PDFs whose cross-reference information, stream
// lengths or object nesting are built to make a reader loop, recurse, or
// allocate without bound. Each must end in a repair or a "MUZ::ERR_" error
// within a second. Each case runs in a child process with a capped address
// space, so that a crash, a hang or a huge allocation fails only its own case.
#include "common/Errors.h"
#include "pdf/cos/Document.h"
#include "pdf/cos/Object.h"
#include "pdf/io/ConstStringBuffer.h"
#include "tests/pdf/cos/file/DocumentProbe.h"
#include "tests/pdf/cos/file/FileFixtures.h"
#include "tests/pdf/cos/file/SuiteLibrary.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace HostileInputTest {

namespace FF = FileFixtures;
namespace DP = DocumentProbe;

// ---- building small files by hand ----

// A file under construction: objects are appended with their offsets noted,
// so that tables and cross-reference streams can point at them.
class HandMade {
public:
  explicit HandMade(const std::string& version = "1.4") : bytes("%PDF-" + version + "\n%\xE2\xE3\xCF\xD3\n") {}

  size_t Object(uint64_t number, const std::string& body) {
    const size_t at = bytes.size();
    offsets[number] = at;
    bytes += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
    return at;
  }
  size_t Stream(uint64_t number, const std::string& dictionary, const std::string& data) {
    return Object(number, dictionary + "\nstream\n" + data + "\nendstream");
  }
  size_t Raw(const std::string& text) {
    const size_t at = bytes.size();
    bytes += text;
    return at;
  }
  // A classic table for objects 0..size-1 (objects not added are free).
  std::string Table(uint64_t size) const {
    std::string table = "xref\n0 " + std::to_string(size) + "\n";
    for (uint64_t n = 0; n < size; ++n) {
      const auto found = offsets.find(n);
      char entry[24];
      if (found == offsets.end())
        std::snprintf(entry, sizeof entry, "%010u %05u f \n", 0u, n == 0 ? 65535u : 0u);
      else
        std::snprintf(entry, sizeof entry, "%010llu 00000 n \n", static_cast<unsigned long long>(found->second));
      table += entry;
    }
    return table;
  }
  // The table, a trailer with extra entries, startxref and %%EOF.
  std::string Finish(uint64_t size, const std::string& trailerExtra) {
    const size_t at = Raw(Table(size));
    Raw("trailer\n<< /Size " + std::to_string(size) + " /Root 1 0 R" + trailerExtra + " >>\nstartxref\n" +
        std::to_string(at) + "\n%%EOF\n");
    return bytes;
  }

  std::string bytes;
  std::map<uint64_t, size_t> offsets;
};

// Catalog 1, page tree 2, page 3 and its content stream 4.
void AddPage(HandMade& file, const std::string& catalogExtra = "") {
  file.Object(1, "<< /Type /Catalog /Pages 2 0 R" + catalogExtra + " >>");
  file.Object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
  file.Object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>");
  file.Stream(4, "<< /Length 10 >>", "0 0 m 9 9");
}

std::string Padded(uint64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%010llu", static_cast<unsigned long long>(value));
  return text;
}

// Big-endian field of a cross-reference stream.
std::string Field(uint64_t value, int width) {
  std::string out;
  for (int i = width - 1; i >= 0; --i)
    out += static_cast<char>(i >= 8 ? 0 : (value >> (8 * i)) & 0xFF);
  return out;
}

struct XEntry {
  int type;
  uint64_t second;
  uint64_t third;
};

// Rows for every object added to the file (type 1), object 0 free, and extra
// rows appended as given.
std::vector<XEntry> DirectRows(const HandMade& file, uint64_t size) {
  std::vector<XEntry> rows;
  for (uint64_t n = 0; n < size; ++n) {
    const auto found = file.offsets.find(n);
    if (found == file.offsets.end())
      rows.push_back({0, 0, n == 0 ? 65535u : 0u});
    else
      rows.push_back({1, found->second, 0});
  }
  return rows;
}

// The same, with the cross-reference stream (object 5, appended next by
// FinishWithXRefStream) listed at the offset it is about to get.
std::vector<XEntry> RowsWithXRef(HandMade& file, uint64_t size) {
  file.offsets[5] = file.bytes.size();
  return DirectRows(file, size);
}

std::string XRefData(const std::vector<XEntry>& rows, int w1, int w2, int w3) {
  std::string data;
  for (const XEntry& row : rows)
    data += Field(static_cast<uint64_t>(row.type), w1) + Field(row.second, w2) + Field(row.third, w3);
  return data;
}

// Appends a cross-reference stream object with the dictionary entries given
// (besides /Type, /Length and /Root) and the data, then startxref.
std::string FinishWithXRefStream(HandMade& file, uint64_t number, const std::string& entries, const std::string& data) {
  const size_t at = file.Stream(
      number, "<< /Type /XRef /Root 1 0 R /Length " + std::to_string(data.size()) + " " + entries + " >>", data);
  file.Raw("startxref\n" + std::to_string(at) + "\n%%EOF\n");
  return file.bytes;
}

std::string Deflated(const std::string& data) {
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::string out(size, '\0');
  compress(reinterpret_cast<Bytef*>(&out[0]), &size, reinterpret_cast<const Bytef*>(data.data()),
           static_cast<uLong>(data.size()));
  out.resize(size);
  return out;
}

std::string Repeat(const std::string& text, size_t times) {
  std::string out;
  out.reserve(text.size() * times);
  for (size_t i = 0; i < times; ++i)
    out += text;
  return out;
}

// ---- the cases ----

struct HostileCase {
  std::string name;
  std::string breaks; // what it breaks, in one line
  std::function<std::string()> make;
  std::string mustContain; // part of the outcome that must be there ("" for none)
};

std::vector<HostileCase> Cases() {
  std::vector<HostileCase> cases;

  // -- the /Prev chain --
  cases.push_back({"PrevSelfLoop", "the trailer's /Prev names the section it ends",
                   [] {
                     HandMade f;
                     AddPage(f);
                     const size_t at = f.Raw(f.Table(5));
                     f.Raw("trailer\n<< /Size 5 /Root 1 0 R /Prev " + std::to_string(at) + " >>\nstartxref\n" +
                           std::to_string(at) + "\n%%EOF\n");
                     return f.bytes;
                   },
                   ""});
  cases.push_back({"PrevTwoSectionLoop", "two classic sections whose /Prev name each other",
                   [] {
                     HandMade f;
                     AddPage(f);
                     const size_t first = f.Raw(f.Table(5));
                     f.Raw("trailer\n<< /Size 5 /Root 1 0 R /Prev ");
                     const size_t patch = f.Raw(Padded(0)); // the second section's offset, once known
                     f.Raw(" >>\n");
                     const size_t second = f.Raw("xref\n0 1\n0000000000 65535 f \n");
                     f.Raw("trailer\n<< /Size 5 /Root 1 0 R /Prev " + std::to_string(first) + " >>\nstartxref\n" +
                           std::to_string(second) + "\n%%EOF\n");
                     f.bytes.replace(patch, 10, Padded(second));
                     return f.bytes;
                   },
                   ""});
  cases.push_back({"XRefStreamPrevSelfLoop", "a cross-reference stream whose /Prev is its own offset",
                   [] {
                     HandMade f("1.5");
                     AddPage(f);
                     const size_t at = f.bytes.size();
                     const std::string data = XRefData(RowsWithXRef(f, 6), 1, 4, 2);
                     return FinishWithXRefStream(f, 5, "/Size 6 /W [1 4 2] /Prev " + std::to_string(at), data);
                   },
                   ""});
  cases.push_back({"XRefStmPointsAtTable", "a hybrid trailer whose /XRefStm points back at its classic table",
                   [] {
                     HandMade f;
                     AddPage(f);
                     const size_t at = f.Raw(f.Table(5));
                     f.Raw("trailer\n<< /Size 5 /Root 1 0 R /XRefStm " + std::to_string(at) + " >>\nstartxref\n" +
                           std::to_string(at) + "\n%%EOF\n");
                     return f.bytes;
                   },
                   ""});

  // -- stream lengths --
  cases.push_back({"LengthSelfReference", "a content stream whose /Length is a reference to itself",
                   [] {
                     HandMade f;
                     f.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
                     f.Object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
                     f.Object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 200 200] /Contents 4 0 R >>");
                     f.Stream(4, "<< /Length 4 0 R >>", "0 0 m 9 9 l S");
                     return f.Finish(5, "");
                   },
                   ""});
  cases.push_back({"LengthMutualReference", "two streams whose /Length references point at each other",
                   [] {
                     HandMade f;
                     f.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
                     f.Object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
                     f.Object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 9 9] /Contents [4 0 R 5 0 R] >>");
                     f.Stream(4, "<< /Length 5 0 R >>", "0 0 m");
                     f.Stream(5, "<< /Length 4 0 R >>", "9 9 l S");
                     return f.Finish(6, "");
                   },
                   ""});
  cases.push_back({"LengthHuge", "a /Length of 10^14 bytes in a 700-byte file",
                   [] {
                     HandMade f;
                     f.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
                     f.Object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
                     f.Object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 9 9] /Contents 4 0 R >>");
                     f.Stream(4, "<< /Length 100000000000000 >>", "0 0 m 9 9 l S");
                     return f.Finish(5, "");
                   },
                   ""});
  cases.push_back({"LengthNegative", "a negative /Length",
                   [] {
                     HandMade f;
                     f.Object(1, "<< /Type /Catalog /Pages 2 0 R >>");
                     f.Object(2, "<< /Type /Pages /Kids [3 0 R] /Count 1 >>");
                     f.Object(3, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 9 9] /Contents 4 0 R >>");
                     f.Stream(4, "<< /Length -20 >>", "0 0 m 9 9 l S");
                     return f.Finish(5, "");
                   },
                   ""});

  // -- classic table sizes --
  cases.push_back({"TableSizeHuge", "/Size and a subsection count of 9,999,999,999 over five entries",
                   [] {
                     HandMade f;
                     AddPage(f);
                     std::string table = f.Table(5);
                     table.replace(0, 9, "xref\n0 9999999999\n");
                     const size_t at = f.Raw(table);
                     f.Raw("trailer\n<< /Size 9999999999 /Root 1 0 R >>\nstartxref\n" + std::to_string(at) +
                           "\n%%EOF\n");
                     return f.bytes;
                   },
                   ""});
  cases.push_back({"SubsectionCountOverflow", "a subsection count that overflows 64 bits",
                   [] {
                     HandMade f;
                     AddPage(f);
                     std::string table = f.Table(5);
                     table.replace(0, 9, "xref\n0 99999999999999999999\n");
                     const size_t at = f.Raw(table);
                     f.Raw("trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(at) + "\n%%EOF\n");
                     return f.bytes;
                   },
                   ""});
  cases.push_back({"SubsectionPastLastNumber", "a subsection numbering objects past 9,999,999,999",
                   [] {
                     HandMade f;
                     AddPage(f);
                     // "xref\n0 5\n" is 9 bytes, then 20 bytes per entry: objects 1-4 again, numbered
                     // 9,999,999,998 to 10,000,000,001.
                     const std::string table = f.Table(5);
                     const size_t at = f.Raw(table + "9999999998 4\n" + table.substr(9 + 20, 80));
                     f.Raw("trailer\n<< /Size 10000000002 /Root 1 0 R >>\nstartxref\n" + std::to_string(at) +
                           "\n%%EOF\n");
                     return f.bytes;
                   },
                   ""});
  cases.push_back({"EntryOffsetOverflow", "a table entry whose offset overflows 64 bits",
                   [] {
                     HandMade f;
                     AddPage(f);
                     std::string table = f.Table(5);
                     table.replace(9 + 20, 10, "99999999999999999999"); // object 1's offset
                     const size_t at = f.Raw(table);
                     f.Raw("trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + std::to_string(at) + "\n%%EOF\n");
                     return f.bytes;
                   },
                   ""});
  cases.push_back({"StartxrefOverflow", "a startxref value that overflows 64 bits",
                   [] {
                     HandMade f;
                     AddPage(f);
                     f.Raw(f.Table(5));
                     f.Raw("trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n99999999999999999999999\n%%EOF\n");
                     return f.bytes;
                   },
                   ""});

  // -- cross-reference streams --
  cases.push_back({"XRefStreamSizeHuge", "a cross-reference stream with /Size 9,999,999,999 over 6 rows",
                   [] {
                     HandMade f("1.5");
                     AddPage(f);
                     return FinishWithXRefStream(f, 5, "/Size 9999999999 /W [1 4 2]",
                                                 XRefData(RowsWithXRef(f, 6), 1, 4, 2));
                   },
                   ""});
  cases.push_back({"XRefStreamIndexHuge", "an /Index subsection of 4,000,000,000 entries",
                   [] {
                     HandMade f("1.5");
                     AddPage(f);
                     return FinishWithXRefStream(f, 5, "/Size 4000000005 /Index [0 6 6 4000000000] /W [1 4 2]",
                                                 XRefData(RowsWithXRef(f, 6), 1, 4, 2));
                   },
                   ""});
  cases.push_back({"XRefStreamShort", "a cross-reference stream holding 3 of the 8 rows /Size asks for",
                   [] {
                     HandMade f("1.5");
                     AddPage(f);
                     std::vector<XEntry> rows = RowsWithXRef(f, 3);
                     return FinishWithXRefStream(f, 5, "/Size 8 /W [1 4 2]", XRefData(rows, 1, 4, 2));
                   },
                   ""});
  cases.push_back({"XRefStreamNineByteField", "/W [1 9 2]: offsets wider than 64 bits",
                   [] {
                     HandMade f("1.5");
                     AddPage(f);
                     return FinishWithXRefStream(f, 5, "/Size 6 /W [1 9 2]", XRefData(RowsWithXRef(f, 6), 1, 9, 2));
                   },
                   ""});
  cases.push_back({"XRefStreamWidthHuge", "/W [1 2000000000 1]: one row wider than the file",
                   [] {
                     HandMade f("1.5");
                     AddPage(f);
                     return FinishWithXRefStream(f, 5, "/Size 6 /W [1 2000000000 1]",
                                                 XRefData(RowsWithXRef(f, 6), 1, 4, 1));
                   },
                   ""});
  cases.push_back({"XRefStreamWidthNegative", "/W [1 -4 2]",
                   [] {
                     HandMade f("1.5");
                     AddPage(f);
                     return FinishWithXRefStream(f, 5, "/Size 6 /W [1 -4 2]", XRefData(RowsWithXRef(f, 6), 1, 4, 2));
                   },
                   ""});
  cases.push_back({"XRefStreamWidthsMissing", "/W with two widths instead of three",
                   [] {
                     HandMade f("1.5");
                     AddPage(f);
                     return FinishWithXRefStream(f, 5, "/Size 6 /W [1 4]", XRefData(RowsWithXRef(f, 6), 1, 4, 2));
                   },
                   ""});
  cases.push_back({"XRefStreamPredictorColumnsHuge", "a PNG predictor with /Columns 2,000,000,000",
                   [] {
                     HandMade f("1.5");
                     AddPage(f);
                     std::string rows;
                     const std::string data = XRefData(RowsWithXRef(f, 6), 1, 4, 2);
                     for (size_t i = 0; i < data.size(); i += 7)
                       rows += std::string(1, '\0') + data.substr(i, 7);
                     return FinishWithXRefStream(
                         f, 5,
                         "/Size 6 /W [1 4 2] /Filter /FlateDecode /DecodeParms << /Predictor 12 /Columns 2000000000 >>",
                         Deflated(rows));
                   },
                   ""});

  // -- object streams --
  // Object 6 is an object stream holding object 7; the cross-reference stream
  // is object 5.
  // Object 7 (named by the catalog) is listed as member 0 of object stream 6;
  // containerOfSix, when set, is listed as where object 6 itself lives.
  auto withObjectStream = [](const std::string& objStmEntries, const std::string& objStmData, int containerOfSix) {
    HandMade f("1.5");
    AddPage(f, " /Extra 7 0 R");
    f.Stream(6, "<< /Type /ObjStm /Length " + std::to_string(objStmData.size()) + " " + objStmEntries + " >>",
             objStmData);
    std::vector<XEntry> rows = RowsWithXRef(f, 8);
    rows[7] = {2, 6, 0};
    if (containerOfSix != 0)
      rows[6] = {2, static_cast<uint64_t>(containerOfSix), 0};
    return FinishWithXRefStream(f, 5, "/Size 8 /W [1 4 2]", XRefData(rows, 1, 4, 2));
  };
  cases.push_back({"ObjectStreamCountHuge", "an object stream with /N 2,000,000,000 over one object",
                   [withObjectStream] { return withObjectStream("/N 2000000000 /First 4", "7 0 << /A 1 >>", 0); }, ""});
  cases.push_back({"ObjectStreamFirstBeyond", "an object stream whose /First lies past its data",
                   [withObjectStream] { return withObjectStream("/N 1 /First 99999999", "7 0 << /A 1 >>", 0); }, ""});
  cases.push_back({"ObjectStreamInItself", "object stream 6 listed as stored inside object stream 6",
                   [withObjectStream] { return withObjectStream("/N 1 /First 4", "7 0 << /A 1 >>", 6); }, ""});

  // -- nesting --
  cases.push_back({"NestedArrays", "an object of 100,000 nested arrays",
                   [] {
                     HandMade f;
                     AddPage(f, " /Deep 5 0 R");
                     f.Object(5, Repeat("[", 100000) + Repeat("]", 100000));
                     return f.Finish(6, "");
                   },
                   "5:MUZ::ERR_PDF_SYNTAX"});
  cases.push_back({"NestedDictionaries", "an object of 100,000 nested dictionaries",
                   [] {
                     HandMade f;
                     AddPage(f, " /Deep 5 0 R");
                     f.Object(5, Repeat("<< /K ", 100000) + "1" + Repeat(" >>", 100000));
                     return f.Finish(6, "");
                   },
                   "5:MUZ::ERR_PDF_SYNTAX"});
  cases.push_back({"NestedArraysUnclosed", "100,000 arrays opened and never closed before endobj",
                   [] {
                     HandMade f;
                     AddPage(f, " /Deep 5 0 R");
                     f.Object(5, Repeat("[", 100000));
                     return f.Finish(6, "");
                   },
                   "5:MUZ::ERR_PDF_SYNTAX"});
  cases.push_back({"NestedArraysInTrailer", "a trailer holding 100,000 nested arrays",
                   [] {
                     HandMade f;
                     AddPage(f);
                     const size_t at = f.Raw(f.Table(5));
                     f.Raw("trailer\n<< /Size 5 /Root 1 0 R /Deep " + Repeat("[", 100000) + Repeat("]", 100000) +
                           " >>\nstartxref\n" + std::to_string(at) + "\n%%EOF\n");
                     return f.bytes;
                   },
                   ""});
  cases.push_back({"NestedArraysInRepairedTrailer", "no startxref, and the trailer the repair finds nests 100,000 deep",
                   [] {
                     HandMade f;
                     AddPage(f);
                     f.Raw("trailer\n<< /Size 5 /Root 1 0 R /Deep " + Repeat("[", 100000) + Repeat("]", 100000) +
                           " >>\n%%EOF\n");
                     return f.bytes;
                   },
                   ""});

  // -- the repair scan --
  cases.push_back({"RepairHugeObjectNumber", "no table, and object headers numbered past 2^64",
                   [] {
                     HandMade f;
                     AddPage(f);
                     f.Raw("18446744073709551617 0 obj\n<< /A 1 >>\nendobj\n");
                     f.Raw("99999999999 70000 obj\n<< /B 1 >>\nendobj\n");
                     f.Raw("trailer\n<< /Size 5 /Root 1 0 R >>\n%%EOF\n");
                     return f.bytes;
                   },
                   ""});
  return cases;
}

// ---- running a case ----

// Opens the bytes, reads every object and decodes every stream; answers what
// happened: "opened repaired=0|1 failures=<n:code ...>" or "error:<code>",
// then "|seconds".
std::string Probe(const std::string& bytes) {
  const auto start = std::chrono::steady_clock::now();
  std::string outcome;
  try {
    auto stream = std::make_shared<IO::ConstStringBuffer>(bytes);
    const COS::Document::Ptr document = DP::OpenBytes(stream, "");
    outcome = std::string("opened repaired=") + (document->WasRepaired() ? "1" : "0") + " failures=";
    std::vector<COS::ObjID> ids;
    document->GetExistingIndirectObjects(ids, 0, 0);
    for (const COS::ObjID& id : ids) {
      try {
        COS::ObjectPtr object = document->GetObject(id);
        if (object->type == COS::Object::Type::Stream)
          document->DecodeIndirectObject(*object);
      } catch (const KOB::Errors& errors) {
        outcome += std::to_string(id.number) + ":" + DP::CodeOf(errors) + " ";
      }
    }
  } catch (const KOB::Errors& errors) {
    outcome = "error:" + DP::CodeOf(errors);
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return outcome + "|" + std::to_string(seconds);
}

class HostileInput : public ::testing::TestWithParam<HostileCase> {
protected:
  static void SetUpTestSuite() { s_library = std::make_unique<SuiteLibrary::Session>(); }
  static void TearDownTestSuite() { s_library.reset(); }
  static std::unique_ptr<SuiteLibrary::Session> s_library;
};
std::unique_ptr<SuiteLibrary::Session> HostileInput::s_library;

TEST_P(HostileInput, EndsInRepairOrAClearError) {
  const HostileCase& c = GetParam();
  SCOPED_TRACE(c.name + ": " + c.breaks);
  const std::string bytes = c.make();
  // The child may use 1 GiB more than this process: far more than any of
  // these files can justify.
  const FF::ChildOutcome outcome = FF::RunInChild([&bytes] { return Probe(bytes); }, 1ull << 30);
  ASSERT_EQ(outcome.signal, 0) << "the child died of signal " << outcome.signal << " (" << strsignal(outcome.signal)
                               << ")";
  ASSERT_TRUE(outcome.finished) << "ended without an answer: " << outcome.report;
  const size_t bar = outcome.report.rfind('|');
  ASSERT_NE(bar, std::string::npos);
  const std::string result = outcome.report.substr(0, bar);
  const double seconds = std::stod(outcome.report.substr(bar + 1));
  std::printf("[ outcome  ] %s: %s (%.3f s)\n", c.name.c_str(), result.c_str(), seconds);
  std::printf("[ seconds  ] %.3f\n", seconds); // a hang is caught by the suite's time limit
  if (result.compare(0, 6, "error:") == 0) {
    EXPECT_EQ(result.compare(0, 15, "error:MUZ::ERR_"), 0) << result;
    EXPECT_EQ(result.find("ERR_NOT_ENOUGH_MEMORY"), std::string::npos) << "asked for memory it should not: " << result;
  } else {
    ASSERT_EQ(result.compare(0, 7, "opened "), 0) << result;
    // Every failed read ("number:code" items) is a PDF library error, never a
    // memory failure.
    std::istringstream failures(result.substr(result.find("failures=") + 9));
    std::string item;
    while (failures >> item) {
      const std::string code = item.substr(item.find(':') + 1);
      EXPECT_EQ(code.compare(0, 9, "MUZ::ERR_"), 0) << result;
      EXPECT_NE(code, "MUZ::ERR_NOT_ENOUGH_MEMORY") << "asked for memory it should not: " << result;
    }
  }
  if (!c.mustContain.empty()) {
    EXPECT_NE(result.find(c.mustContain), std::string::npos) << result;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, HostileInput, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

} // namespace HostileInputTest
} // namespace MUZ
} // namespace Brevanteclor
