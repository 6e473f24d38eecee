#pragma once
// Small PDF files built in memory for the tests of the file-level document:
// objects are given as texts, and the builder lays them out and writes a
// classic cross-reference table or a cross-reference stream (with optional
// object streams) with the right offsets, so that each test shows exactly the
// bytes it opens. Damage is made by editing the built text.
#include "common/ErrorNames.h"
#include "common/Errors.h"
#include "common/ProgressMonitor.h"
#include "pdf/ErrorNames.h"
#include "pdf/cos/Document.h"
#include "pdf/io/StringBuffer.h"
#include "tests/common/StopMonitor.h"
#include "tests/pdf/cos/file/SuiteLibrary.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace DocumentTestSupport {

using COS::Document;
using COS::ObjID;
using COS::ObjNo;

// Code text of the newest record when f raises KOB::Errors, "" when it returns.
inline std::string CodeOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const KOB::Errors& errors) {
    return errors.empty() ? std::string("<empty list>") : errors.back().GetCode();
  }
  return std::string();
}

inline std::string Code(ErrorCode code) { return GetErrorName(code); }

// Starts the object layer once for every suite that uses these helpers.
class LibraryTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() { session = new SuiteLibrary::Session(); }
  static void TearDownTestSuite() {
    delete session;
    session = nullptr;
  }
  static SuiteLibrary::Session* session;
};
inline SuiteLibrary::Session* LibraryTest::session = nullptr;

// The bytes of a file and a stream over them, owned together.
struct Bytes {
  explicit Bytes(const std::string& b) : text(b), stream(text) {}
  std::string text;
  IO::StringBuffer stream;
};

struct Opened {
  std::shared_ptr<Bytes> bytes;
  Document::Ptr doc;
  Document* operator->() const { return doc.get(); }
};

inline IO::Stream::Ptr StreamOver(const std::string& bytes) {
  auto holder = std::make_shared<Bytes>(bytes);
  return IO::Stream::Ptr(holder, &holder->stream);
}

inline Opened Open(const std::string& bytes, bool strict = false, COS::SecurityHandler::Ptr handler = nullptr,
                   KOB::ProgressMonitor* monitor = nullptr, const COS::Options& options = COS::Options(),
                   size_t maxUndoSteps = 0) {
  Opened o;
  o.bytes = std::make_shared<Bytes>(bytes);
  IO::Stream::Ptr stream(o.bytes, &o.bytes->stream);
  o.doc = std::make_shared<Document>(stream, strict, handler, maxUndoSteps, options, monitor);
  return o;
}

// Code of the failure to open bytes ("" when it opens).
inline std::string OpenCode(const std::string& bytes, bool strict = false, COS::SecurityHandler::Ptr handler = nullptr,
                            KOB::ProgressMonitor* monitor = nullptr) {
  return CodeOf([&] { Open(bytes, strict, handler, monitor); });
}

// Lays out objects and writes a classic table. Objects are "number body"
// pairs with generation 0 unless given; the body is what stands between
// "obj" and "endobj".
struct ClassicBuilder {
  struct Item {
    ObjNo number;
    uint16_t generation;
    std::string body;
  };
  std::string header = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
  std::vector<Item> objects;
  std::string trailer = "/Root 1 0 R";
  // Offsets of the objects after Build, by number.
  std::map<ObjNo, int64_t> offsets;
  int64_t xrefOffset = 0;

  ClassicBuilder& Add(ObjNo number, const std::string& body, uint16_t generation = 0) {
    objects.push_back({number, generation, body});
    return *this;
  }

  // The objects and, unless tableText is given, a table of one subsection
  // 0..max with free entries in the gaps. tableText replaces everything from
  // "xref" up to and including "trailer" when not empty.
  std::string Build(const std::string& tableText = std::string()) {
    std::string out = header;
    ObjNo max = 0;
    std::map<ObjNo, uint16_t> generations;
    for (const Item& item : objects) {
      offsets[item.number] = static_cast<int64_t>(out.size());
      generations[item.number] = item.generation;
      out += std::to_string(item.number) + " " + std::to_string(item.generation) + " obj\n" + item.body + "\nendobj\n";
      if (item.number > max)
        max = item.number;
    }
    xrefOffset = static_cast<int64_t>(out.size());
    if (!tableText.empty()) {
      out += tableText;
    } else {
      out += "xref\n0 " + std::to_string(max + 1) + "\n";
      out += Entry(0, 65535, 'f');
      for (ObjNo n = 1; n <= max; ++n) {
        auto it = offsets.find(n);
        out += it == offsets.end() ? Entry(0, 0, 'f') : Entry(it->second, generations[n], 'n');
      }
      out += "trailer\n";
    }
    out += "<< /Size " + std::to_string(max + 1) + " " + trailer + " >>\nstartxref\n" + std::to_string(xrefOffset) +
           "\n%%EOF\n";
    return out;
  }

  static std::string Entry(int64_t offset, int generation, char kind) {
    char line[32];
    snprintf(line, sizeof line, "%010lld %05d %c\r\n", static_cast<long long>(offset), generation, kind);
    return line;
  }
};

// A document of an empty catalog (object 1) and page tree (object 2) beside
// the given objects, opened: for the filters, which read indirect parameter
// values through their document.
inline Opened OpenWithObjects(const std::map<ObjNo, std::string>& bodies) {
  ClassicBuilder b;
  b.Add(1, "<< /Type /Catalog /Pages 2 0 R >>").Add(2, "<< /Type /Pages /Kids [] /Count 0 >>");
  for (const auto& body : bodies)
    b.Add(body.first, body.second);
  return Open(b.Build());
}

// Lays out objects directly in the file and in object streams, and ends with
// an uncompressed cross-reference stream (/W [1 4 2]) as the given object.
struct StreamBuilder {
  std::string header = "%PDF-1.5\n%\xE2\xE3\xCF\xD3\n";
  struct Direct {
    ObjNo number;
    std::string body;
  };
  struct Packed {
    ObjNo container;
    std::vector<std::pair<ObjNo, std::string>> members;
    std::string extra; // more entries of the container's dictionary
  };
  std::vector<Direct> direct;
  std::vector<Packed> packed;
  ObjNo xrefNumber = 0;                // 0: one above the highest number
  std::string trailer = "/Root 1 0 R"; // more entries of the stream's dictionary
  std::map<ObjNo, int64_t> offsets;    // direct objects and containers
  int64_t xrefOffset = 0;
  // Entries written as given (type, field 2, field 3), whatever the layout says.
  struct Forced {
    int type;
    uint64_t f2;
    uint16_t f3;
  };
  std::map<ObjNo, Forced> forced;

  StreamBuilder& Add(ObjNo number, const std::string& body) {
    direct.push_back({number, body});
    return *this;
  }
  StreamBuilder& Pack(ObjNo container, const std::vector<std::pair<ObjNo, std::string>>& members,
                      const std::string& extra = std::string()) {
    packed.push_back({container, members, extra});
    return *this;
  }

  // The object stream's data for a container: pairs, then the members.
  static std::string ObjStmData(const std::vector<std::pair<ObjNo, std::string>>& members, int64_t& first) {
    std::string pairs, bodies;
    for (const auto& m : members) {
      pairs += std::to_string(m.first) + " " + std::to_string(bodies.size()) + " ";
      bodies += m.second + "\n";
    }
    pairs += "\n";
    first = static_cast<int64_t>(pairs.size());
    return pairs + bodies;
  }

  std::string Build() {
    std::string out = header;
    struct Row {
      int type;
      uint64_t f2;
      uint16_t f3;
    };
    std::map<ObjNo, Row> rows;
    ObjNo max = 0;
    for (const Direct& d : direct) {
      offsets[d.number] = static_cast<int64_t>(out.size());
      out += std::to_string(d.number) + " 0 obj\n" + d.body + "\nendobj\n";
      rows[d.number] = {1, static_cast<uint64_t>(offsets[d.number]), 0};
      max = std::max(max, d.number);
    }
    for (const Packed& p : packed) {
      int64_t first = 0;
      const std::string data = ObjStmData(p.members, first);
      offsets[p.container] = static_cast<int64_t>(out.size());
      out += std::to_string(p.container) + " 0 obj\n<< /Type /ObjStm /N " + std::to_string(p.members.size()) +
             " /First " + std::to_string(first) + " /Length " + std::to_string(data.size()) + " " + p.extra +
             " >>\nstream\n" + data + "\nendstream\nendobj\n";
      rows[p.container] = {1, static_cast<uint64_t>(offsets[p.container]), 0};
      max = std::max(max, p.container);
      for (size_t k = 0; k < p.members.size(); ++k) {
        rows[p.members[k].first] = {2, p.container, static_cast<uint16_t>(k)};
        max = std::max(max, p.members[k].first);
      }
    }
    for (const auto& f : forced) {
      rows[f.first] = {f.second.type, f.second.f2, f.second.f3};
      max = std::max(max, f.first);
    }
    const ObjNo xref = xrefNumber ? xrefNumber : max + 1;
    max = std::max(max, xref);
    xrefOffset = static_cast<int64_t>(out.size());
    rows[xref] = {1, static_cast<uint64_t>(xrefOffset), 0};
    std::string data;
    for (ObjNo n = 0; n <= max; ++n) {
      Row r = n == 0 ? Row{0, 0, 65535} : Row{0, 0, 0};
      auto it = rows.find(n);
      if (it != rows.end())
        r = it->second;
      data += static_cast<char>(r.type);
      for (int shift = 24; shift >= 0; shift -= 8)
        data += static_cast<char>((r.f2 >> shift) & 0xFF);
      data += static_cast<char>(r.f3 >> 8);
      data += static_cast<char>(r.f3 & 0xFF);
    }
    out += std::to_string(xref) + " 0 obj\n<< /Type /XRef /Size " + std::to_string(max + 1) + " /W [1 4 2] /Length " +
           std::to_string(data.size()) + " " + trailer + " >>\nstream\n" + data + "\nendstream\nendobj\nstartxref\n" +
           std::to_string(xrefOffset) + "\n%%EOF\n";
    return out;
  }
};

using TestSupport::StopMonitor;

inline COS::ObjectPtr Name(const std::string& text) { return std::make_shared<COS::Object>(text, true); }

} // namespace DocumentTestSupport
} // namespace MUZ
} // namespace Brevanteclor
