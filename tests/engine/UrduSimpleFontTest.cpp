// Urdu set as office and page-layout programs set it: joined letter forms of
// a simple TrueType subset with codes of its own, in the order the glyphs
// stand on the page, whose text only the ToUnicode map tells. Whatever the
// subset's charmap, the font's encoding, the first code or the way the map
// is written, the plain text and the DOCX read the letters in reading order,
// as pdftotext reads them; the glyph of two letters (lam and alef) gives
// both.
#include "tests/engine/EngineTestSupport.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

std::vector<std::string> UrduWords(const std::vector<std::vector<std::string>>& lines) {
  std::vector<std::string> words;
  for (const auto& row : lines)
    words.insert(words.end(), row.begin(), row.end());
  return words;
}

TEST(UrduSimpleFont, ToUnicodeGivesTheTextWhateverTheFontsOwnCodesSay) {
  // Lam and alef ("\u0644\u0627") are one glyph in the last line only:
  // pdftotext gives that glyph's two letters the wrong way round, so it is
  // compared with the text given.
  const char* const lines[] = {
      "پاکستان گاڑی ڈاکٹر",          "اردو میں کتاب", "بچپن جج ثمر", "سبز چمک گنگ", "بتی ٹکٹ پتنگ",
      "کچن گجر ثبت بیج سیب میز ژاژ", "ٹوپی لال"};
  const size_t ligatureLine = 6;
  const struct {
    const char* what;
    const char* options;
  } cases[] = {
      {"symbol charmap, no encoding", "--cmap symbol --encoding none --tounicode chars"},
      {"symbol charmap, codes two bytes wide", "--cmap symbol --encoding none --tounicode chars-wide"},
      {"Mac charmap, ranges", "--cmap mac --encoding none --tounicode ranges"},
      {"code values as Unicode, unknown names", "--cmap codes --encoding differences --tounicode chars"},
      {"code values as Unicode, the program's names, wide codes in a narrow codespace",
       "--cmap codes --encoding names --tounicode chars-widecodes"},
      {"symbol charmap, unknown names, narrow codes in a wide codespace",
       "--cmap symbol --encoding differences --tounicode chars-widespace"},
      {"Mac charmap, WinAnsi names, codes from 128", "--cmap mac --encoding winansi --tounicode chars --first 128"},
      {"symbol charmap, WinAnsi names, codes from 33, no codespace",
       "--cmap symbol --encoding winansi --tounicode ranges-nospace --first 33"},
      {"code values as Unicode, no encoding, codes from 33 (Latin letters)",
       "--cmap codes --encoding none --tounicode chars --first 33"},
      {"symbol charmap, the program's names, wide ranges from 128",
       "--cmap symbol --encoding names --tounicode ranges-wide --first 128"},
  };
  std::string args;
  for (const char* line : lines)
    args += std::string(" '") + line + "'";
  std::vector<std::vector<std::string>> given;
  for (const char* line : lines)
    given.push_back(WordsOfLines(line).front());
  const std::string dir = MakeScratchDir("urdu-simple-font");
  // Each paragraph's text as python-docx reads it.
  const std::string script = dir + "/read.py";
  {
    std::ofstream py(script);
    py << "import sys, docx\n"
          "for p in docx.Document(sys.argv[1]).paragraphs:\n"
          "    sys.stdout.write(p.text + '\\n')\n";
  }
  int k = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pdf = dir + "/urdu" + std::to_string(k) + ".pdf";
    const std::string out = dir + "/urdu" + std::to_string(k++) + ".docx";
    RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_urdu_fixture.py' '" + pdf +
               "' " + c.options + args);
    ASSERT_TRUE(Exists(pdf));
    int status = -1;
    const std::vector<std::vector<std::string>> ours =
        WordsOfLines(RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' txt '" + pdf + "'", &status));
    ASSERT_EQ(status, 0);
    EXPECT_EQ(ours, given);
    for (const char* layout : {"", "-layout "}) {
      SCOPED_TRACE(layout);
      std::vector<std::vector<std::string>> peer =
          WordsOfLines(RunCommand(std::string("pdftotext ") + layout + "-enc UTF-8 '" + pdf + "' -"));
      ASSERT_EQ(peer.size(), given.size());
      peer[ligatureLine] = given[ligatureLine];
      EXPECT_EQ(ours, peer);
    }
    RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + pdf + "' --to docx --out '" + out +
                   "' >/dev/null 2>&1",
               &status);
    ASSERT_EQ(status, 0);
    // The writer may set lines in one paragraph: the words in their order.
    EXPECT_EQ(UrduWords(WordsOfLines(RunCommand("/usr/bin/python3 '" + script + "' '" + out + "'"))), UrduWords(given));
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
