// Every corpus file rewritten in full after every object reachable from the
// catalog was built and marked modified through its typed class: the saved
// file is at most 1% larger than the original. Streams nobody changed keep
// their stored bytes and filters, so a rewrite never inflates them by
// decoding or re-encoding.
//
// Every save stamps the information dictionary's /Producer and the
// catalog's /Version; on a file of two kilobytes those entries alone are
// 3%, so they are allowed on top of the 1%. So is the blank that the
// written form puts after every value and bracket, which compact producers
// leave out: at most a quarter more of the bytes outside stream data. Nothing
// else is: a rewrite through the typed classes must also stay within 1% of the
// file layer's own rewrite of the untouched document.
#include "pdf/adp/DocumentWalk.h"
#include "pdf/Base.h"
#include "pdf/cos/StandardSecurityHandler.h"
#include "tests/pdf/adp/AdpTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Brevanteclor {
namespace MUZ {
namespace CorpusSaveSizeTestDetail {

using namespace AdpTestSupport;

// Bytes of a file outside the data of its streams.
uintmax_t SyntaxBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  uintmax_t data = 0;
  for (size_t at = bytes.find("stream"); at != std::string::npos; at = bytes.find("stream", at)) {
    if (at >= 3 && bytes.compare(at - 3, 3, "end") == 0) {
      at += 6;
      continue;
    }
    const size_t end = bytes.find("endstream", at + 6);
    if (end == std::string::npos)
      break;
    data += end - (at + 6);
    at = end + 9;
  }
  return bytes.size() - data;
}

class CorpusSaveSize : public ::testing::TestWithParam<std::string> {
protected:
  // Size of the full rewrite of the source, through the typed classes when
  // typed is set.
  uintmax_t SavedSize(bool typed) {
    const std::string source = GetParam();
    const std::string password = source.find("password") != std::string::npos ? "openpassword" : std::string();
    COS::SecurityHandler::Ptr handler;
    if (!password.empty())
      handler = std::make_shared<COS::StandardSecurityHandler>(password);
    const std::string saved = WorkDir("save-size") + (typed ? "/typed.pdf" : "/plain.pdf");
    std::unique_ptr<ADP::Document> document = OpenTypedFile(source, 10, handler, true);
    if (typed) {
      ADP::DocumentWalk walk(*document, true);
      walk.Run();
      EXPECT_GT(walk.GetBuilt(), 0u);
    }
    document->SetFullSave();
    document->SaveToFile(Wide(saved), nullptr);
    return std::filesystem::file_size(saved);
  }
};

TEST_P(CorpusSaveSize, FullRewriteThroughTypedClassesGrowsAtMostOnePercent) {
  const uintmax_t original = std::filesystem::file_size(GetParam());
  const uintmax_t plain = SavedSize(false);
  const uintmax_t typed = SavedSize(true);
  const std::string sizes = "original " + std::to_string(original) + " bytes, file layer's rewrite " +
                            std::to_string(plain) + ", through the typed classes " + std::to_string(typed);
  EXPECT_LE(typed * 100, plain * 101) << sizes;
  const uintmax_t stamps = std::string("/Producer()/Version/1.7").size() + GetLibraryInfo().size();
  const uintmax_t blanks = SyntaxBytes(GetParam()) / 4;
  EXPECT_LE(typed * 100, original * 101 + (stamps + blanks) * 100) << sizes << ", blanks allowed " << blanks;
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusSaveSize, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           std::string name = std::filesystem::path(info.param).stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c)))
                               c = '_';
                           return name + "_" + std::to_string(info.index);
                         });

} // namespace CorpusSaveSizeTestDetail
} // namespace MUZ
} // namespace Brevanteclor
