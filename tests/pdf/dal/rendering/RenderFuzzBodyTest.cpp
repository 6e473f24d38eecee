// The page-rendering fuzz body, run on real files and on damaged copies of
// them: it draws what it can and refuses the rest with KOB::Errors only.
#include "fuzz/FuzzRenderBodies.h"
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

size_t RunBody(const std::string& bytes) {
  return FuzzRenderBodies::RenderPages(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

TEST(RenderFuzzBody, DrawsRealFilesAndSurvivesTheirTruncationsAndFlips) {
  const char* files[] = {"003-pdflatex-image/pdflatex-image.pdf", "008-reportlab-inline-image/inline-image.pdf",
                         "011-google-doc-document/google-doc-document.pdf", "023-cmyk-image/cmyk-image.pdf"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const std::string bytes = ReadFile(std::string(TOVI_CORPUS_DIR) + "/sample-files/" + file);
    EXPECT_GT(RunBody(bytes), 0u);
    // Cut short and with bytes flipped through the middle: no other exception, no crash.
    for (size_t cut : {bytes.size() / 2, bytes.size() * 9 / 10})
      EXPECT_NO_THROW(RunBody(bytes.substr(0, cut)));
    std::string flipped = bytes;
    for (size_t at = flipped.size() / 3; at < flipped.size() * 2 / 3; at += 97)
      flipped[at] = static_cast<char>(flipped[at] ^ 0x5A);
    EXPECT_NO_THROW(RunBody(flipped));
  }
}

// Inputs that once failed the fuzz target (tests/regressions/RenderPage):
// each draws again, as the target draws it. A short Indexed image over a CMYK
// base took over a minute (a colour transform made for every missing row);
// a colour-key range of 1e29 was cast to an integer as it stood.
TEST(RenderFuzzBody, EveryInputThatOnceFailedNowEndsCleanly) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(TOVI_SOURCE_DIR) / "tests" / "regressions" / "RenderPage";
  ASSERT_TRUE(fs::is_directory(folder)) << folder;
  size_t replayed = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file())
      continue;
    SCOPED_TRACE(entry.path().string());
    EXPECT_NO_THROW(RunBody(ReadFile(entry.path().string())));
    ++replayed;
  }
  EXPECT_GT(replayed, 0u);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
