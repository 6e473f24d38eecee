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

// Pages agree with pdfinfo -box, pdfimages -list and qpdf --json: corpus
// files with images (inline, CMYK, several per page), forms, links, turned
// pages and a password (the script agrees on every corpus file; these keep
// the run short).
TEST(EngineWrtprobe, PagesAgreeWithPeersOnTheCorpus) {
  const std::string corpus = TOVI_CORPUS_DIR "/sample-files";
  if (!Exists(corpus))
    GTEST_SKIP() << "corpus not found";
  const std::string check = std::string(TOVI_SOURCE_DIR) + "/tests/tools/wrt_pages_check.py";
  int checked = 0;
  for (const char* name :
       {"/003-pdflatex-image/pdflatex-image.pdf", "/007-imagemagick-images/imagemagick-images.pdf",
        "/008-reportlab-inline-image/inline-image.pdf", "/010-pdflatex-forms/pdflatex-forms.pdf",
        "/012-libreoffice-form/libreoffice-form.pdf", "/015-arabic/habibi-rotated.pdf",
        "/016-libre-office-link/libre-office-link.pdf", "/023-cmyk-image/cmyk-image.pdf",
        "/005-libreoffice-writer-password/libreoffice-writer-password.pdf"}) {
    const std::string file = corpus + name;
    const std::string password = file.find("password") != std::string::npos ? " openpassword" : "";
    int status = -1;
    const std::string out =
        RunCommand("python3 '" + check + "' '" + kProbe + "' '" + file + "'" + password + " 2>/dev/null", &status);
    EXPECT_EQ(status, 0) << out;
    ++checked;
  }
  EXPECT_EQ(checked, 9);
}

// The characters drawn equal pdftotext's, in order, white space aside; and
// their x extents and baselines those of mutool's characters.
TEST(EngineWrtprobe, CharsAgreeWithPeers) {
  const std::string corpus = TOVI_CORPUS_DIR "/sample-files";
  if (!Exists(corpus))
    GTEST_SKIP() << "corpus not found";
  const std::string check = std::string(TOVI_SOURCE_DIR) + "/tests/tools/chars_check.py";
  for (const char* name : {"/001-trivial/minimal-document.pdf", "/004-pdflatex-4-pages/pdflatex-4-pages.pdf",
                           "/016-libre-office-link/libre-office-link.pdf"}) {
    int status = -1;
    const std::string out = RunCommand("python3 '" + check + "' '" + kProbe + "' '" + corpus + name +
                                           "' --geometry 2>/dev/null | head -1",
                                       &status);
    SCOPED_TRACE(out);
    // "FILE: share (same of length) x good/matched baseline good/matched"
    double share = 0;
    long same = 0, length = 0, xGood = 0, xAll = 0, yGood = 0, yAll = 0;
    const size_t colon = out.rfind(".pdf: ");
    ASSERT_NE(colon, std::string::npos);
    ASSERT_EQ(sscanf(out.c_str() + colon + 6, "%lf (%ld of %ld) x %ld/%ld baseline %ld/%ld", &share, &same, &length,
                     &xGood, &xAll, &yGood, &yAll),
              7);
    EXPECT_EQ(same, length);
    EXPECT_GT(length, 20);
    EXPECT_EQ(yGood, yAll);
    EXPECT_GE(static_cast<double>(xGood), 0.99 * static_cast<double>(xAll));
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
