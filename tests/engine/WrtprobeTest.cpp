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

// Letters only: the engine's line and blank layout is the layout work's.
std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '\n' && c != '\r' && c != '\t' && c != '\f')
      out += c;
  return out;
}

TEST(EngineWrtprobe, TextAndSearchOnAPdf) {
  if (!Exists(kTrivial))
    GTEST_SKIP() << "corpus not found";
  int status = -1;
  // The PDF input draws the page's text: the letters of pdftotext's, in
  // order, in the chosen encoding with CR LF line ends.
  const std::string text = RunCommand("'" + kProbe + "' txt '" + kTrivial + "' --encoding utf16LE --crlf", &status);
  EXPECT_EQ(status, 0);
  ASSERT_GE(text.size(), 2u);
  EXPECT_EQ(text.substr(0, 2), "\xFF\xFE");
  std::string narrow;
  for (size_t i = 2; i + 1 < text.size(); i += 2) {
    EXPECT_EQ(text[i + 1], '\0');
    narrow += text[i];
  }
  EXPECT_NE(narrow.find("Lorem ipsum dolor sit amet, consetetur\r\n"), std::string::npos) << narrow;
  const std::string peer = RunCommand("pdftotext -raw -cropbox '" + kTrivial + "' - 2>/dev/null", &status);
  EXPECT_EQ(WithoutBlanks(narrow), WithoutBlanks(peer));
  // Four whole-word hits of "Lorem", each on a line of its own glyphs.
  const std::string hits = RunCommand("'" + kProbe + "' search '" + kTrivial + "' Lorem --words", &status);
  EXPECT_EQ(status, 0);
  std::istringstream lines(hits);
  std::string line;
  int n = 0;
  while (std::getline(lines, line)) {
    EXPECT_EQ(line.find("{\"page\":1,\"rect\":["), 0u) << line;
    ++n;
  }
  EXPECT_EQ(n, 4);
  EXPECT_EQ(RunCommand("'" + kProbe + "' search '" + kTrivial + "' Loremipsum --words", &status), "");
  RunCommand("'" + kProbe + "' txt '" + kTrivial + "' --pages 3-1 2>/dev/null", &status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  RunCommand("'" + kProbe + "' search /nonexistent.pdf x 2>/dev/null", &status);
  EXPECT_EQ(WEXITSTATUS(status), 1);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
