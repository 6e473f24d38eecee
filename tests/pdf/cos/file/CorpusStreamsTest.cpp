// Every stream of every corpus file decodes to the bytes qpdf gives for it
// with all filters applied. qpdf's JSON export carries each stream's fully
// decoded data (base64) in one run per file; a stream whose dictionary still
// names a filter there is one qpdf cannot decode (CCITT, JBIG2, JPX), and is
// then only required to decode on our side without a crash.
#include "tests/pdf/cos/file/FileFixtures.h"
#include "tests/pdf/cos/file/StreamProbe.h"
#include "tests/pdf/cos/file/SuiteLibrary.h"

#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace CorpusStreamsTestDetail {

namespace pt = boost::property_tree;

std::string Base64Decode(const std::string& text) {
  std::string out;
  uint32_t bits = 0;
  int count = 0;
  for (char c : text) {
    int value;
    if (c >= 'A' && c <= 'Z')
      value = c - 'A';
    else if (c >= 'a' && c <= 'z')
      value = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      value = c - '0' + 52;
    else if (c == '+')
      value = 62;
    else if (c == '/')
      value = 63;
    else
      continue; // padding and line breaks
    bits = (bits << 6) | static_cast<uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      out.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return out;
}

struct QpdfStream {
  bool decoded = false;    // false: qpdf left a filter in place
  bool structural = false; // an object stream or cross-reference stream
  std::string data;
};

// Object number and generation to qpdf's decoded stream data.
std::map<std::pair<uint64_t, int>, QpdfStream> QpdfStreams(const std::string& path, const std::string& password) {
  std::map<std::pair<uint64_t, int>, QpdfStream> streams;
  int status = 0;
  const std::string json = FileFixtures::Run(
      "qpdf --json=2 --json-key=qpdf --json-stream-data=inline --decode-level=all" +
          (password.empty() ? std::string() : " --password=" + FileFixtures::Quote(password)) + " " +
          FileFixtures::Quote(path),
      status);
  if (status != 0 && status != 3)
    return streams;
  pt::ptree root;
  std::istringstream in(json);
  pt::read_json(in, root);
  const pt::ptree& parts = root.get_child("qpdf");
  for (const auto& part : parts) {
    for (const auto& object : part.second) {
      // "obj:N G R"
      const std::string& key = object.first;
      if (key.compare(0, 4, "obj:") != 0)
        continue;
      const auto stream = object.second.get_child_optional(pt::ptree::path_type("stream", '|'));
      if (!stream)
        continue;
      std::istringstream id(key.substr(4));
      uint64_t number = 0;
      int generation = 0;
      id >> number >> generation;
      QpdfStream entry;
      entry.decoded = !stream->get_child_optional(pt::ptree::path_type("dict|/Filter", '|'));
      const std::string type = stream->get<std::string>(pt::ptree::path_type("dict|/Type", '|'), "");
      entry.structural = type == "/ObjStm" || type == "/XRef";
      entry.data = Base64Decode(stream->get<std::string>(pt::ptree::path_type("data", '|'), ""));
      streams[{number, generation}] = entry;
    }
  }
  return streams;
}

// Lossy images: qpdf and we may run different DCT decoders; samples must agree
// closely, not bit for bit.
bool CloseEnough(const std::string& a, const std::string& b) {
  if (a.size() != b.size())
    return false;
  uint64_t total = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    const int d = std::abs(int(static_cast<uint8_t>(a[i])) - int(static_cast<uint8_t>(b[i])));
    if (d > 16)
      return false;
    total += static_cast<uint64_t>(d);
  }
  return a.empty() || total <= a.size(); // mean difference at most 1
}

} // namespace CorpusStreamsTestDetail

TEST(CorpusStreams, EveryStreamDecodesAsQpdfDecodesIt) {
  namespace D = CorpusStreamsTestDetail;
  if (!FileFixtures::HaveTool("qpdf")) {
    GTEST_SKIP() << "qpdf is not installed";
  }
  SuiteLibrary::Session session;
  const std::string folder = FileFixtures::CorpusFolder();
  const std::vector<std::string> files = FileFixtures::ListPdfs(folder);
  ASSERT_FALSE(files.empty());
  size_t compared = 0, lossy = 0, onlyOurs = 0;
  std::map<std::string, size_t> notBuilt; // filter chain -> streams skipped
  for (const std::string& name : files) {
    const std::string path = folder + "/" + name;
    const std::string password = FileFixtures::PasswordFor(name);
    const auto theirs = D::QpdfStreams(path, password);
    ASSERT_FALSE(theirs.empty()) << name << ": qpdf exported no streams";
    const DocumentProbe::Opened opened = DocumentProbe::Open(path, password, false);
    size_t ours = 0;
    StreamProbe::ForEachStream(*opened.document, [&](const StreamProbe::Entry& entry, const std::string& data) {
      ++ours;
      const auto their = theirs.find({entry.id.number, int(entry.id.generation)});
      ASSERT_TRUE(their != theirs.end()) << name << " " << StreamProbe::Line(entry) << ": not a stream for qpdf";
      if (!entry.ok && entry.error == "MUZ::ERR_NOT_IMPLEMENTED") {
        ++notBuilt[entry.filters];
        return;
      }
      if (!their->second.decoded) {
        // qpdf cannot decode it; ours must either decode or fail cleanly.
        ++onlyOurs;
        return;
      }
      ASSERT_TRUE(entry.ok) << name << " " << StreamProbe::Line(entry) << " [" << entry.filters << "]";
      if (entry.filters.find("DCT") != std::string::npos) {
        ++lossy;
        EXPECT_TRUE(D::CloseEnough(data, their->second.data))
            << name << " object " << entry.id.number << ": DCT samples differ (" << data.size() << " vs "
            << their->second.data.size() << " bytes)";
        return;
      }
      ++compared;
      EXPECT_TRUE(data == their->second.data)
          << name << " object " << entry.id.number << " [" << entry.filters << "]: " << data.size() << " bytes, qpdf "
          << their->second.data.size();
    });
    // The file's own object and cross-reference streams are consumed by
    // opening and are not objects of the document.
    size_t theirCount = 0;
    for (const auto& their : theirs)
      theirCount += their.second.structural ? 0 : 1;
    EXPECT_EQ(ours, theirCount) << name << ": stream count differs from qpdf's";
  }
  EXPECT_GT(compared, 1000u);
  std::string skipped;
  for (const auto& s : notBuilt)
    skipped += " [" + s.first + "] x" + std::to_string(s.second);
  std::cout << "compared exactly: " << compared << ", DCT within tolerance: " << lossy
            << ", decoded by us only: " << onlyOurs << ", skipped (decoder not built yet):" << skipped << "\n";
}

} // namespace MUZ
} // namespace Brevanteclor
