#include "tests/engine/EngineTestSupport.h"

#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

const std::string kProbe = TOVI_BIN_DIR "/wrtprobe";
const std::string kTrivial = TOVI_CORPUS_DIR "/sample-files/001-trivial/minimal-document.pdf";

TEST(EngineWrtprobe, FontsTable) {
  int status = -1;
  const std::string out = RunCommand("'" + kProbe + "' fonts", &status);
  ASSERT_EQ(status, 0);
  std::istringstream lines(out);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.find("{\"type\":" + std::to_string(n) + ",\"name\":"), 0u) << line;
    ++n;
  }
  EXPECT_EQ(n, 21);
  EXPECT_NE(out.find("\"file\":\"/usr/share/fonts/truetype/liberation/LiberationMono-BoldItalic.ttf\""),
            std::string::npos);
}

TEST(EngineWrtprobe, TextAndSearchOnAPdf) {
  if (!Exists(kTrivial))
    GTEST_SKIP() << "corpus not found";
  int status = -1;
  // The pages have no text until the PDF input draws them: one line break,
  // in the chosen encoding.
  const std::string text = RunCommand("'" + kProbe + "' txt '" + kTrivial + "' --encoding utf16LE --crlf", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(text, std::string("\xFF\xFE\r\0\n\0", 6));
  EXPECT_EQ(RunCommand("'" + kProbe + "' search '" + kTrivial + "' the --words", &status), "");
  EXPECT_EQ(status, 0);
  RunCommand("'" + kProbe + "' txt '" + kTrivial + "' --pages 3-1 2>/dev/null", &status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  RunCommand("'" + kProbe + "' search /nonexistent.pdf x 2>/dev/null", &status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
