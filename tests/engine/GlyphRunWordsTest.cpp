// Lines drawn one glyph (or one word) at a time, each in a text object of
// its own, in reading order (right-to-left lines from their right end),
// touching, apart or overlapping by up to a tenth of the size: the plain
// text keeps every line's words as pdftotext reads them, with and without
// -layout.
#include "tests/engine/EngineTestSupport.h"

#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

typedef std::vector<std::vector<std::string>> GlyphRunLines;

// The words of each line that has any, the byte-order mark and the
// direction marks pdftotext puts around runs left out.
GlyphRunLines GlyphRunWordsOf(std::string text) {
  for (const char* mark : {"\xEF\xBB\xBF", "\xE2\x80\xAA", "\xE2\x80\xAB", "\xE2\x80\xAC", "\xE2\x80\xAD",
                           "\xE2\x80\xAE", "\xE2\x80\x8E", "\xE2\x80\x8F"})
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
      text.erase(at, 3);
  GlyphRunLines lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<std::string> row;
    for (std::string w; words >> w;)
      row.push_back(w);
    if (!row.empty())
      lines.push_back(row);
  }
  return lines;
}

TEST(GlyphRunWords, LinesDrawnGlyphByGlyphKeepTheirWords) {
  struct GlyphRunCase {
    const char* what;
    const char* lines;
  };
  // The first line of each page is the page's first glyph too.
  const GlyphRunCase cases[] = {
      {"right to left, blanks not drawn", "--rtl 'ا ذدب ةتث' --rtl 'שלום עולם' --ltr 'Hello world'"},
      {"right to left, blanks drawn", "--drawn-blanks --rtl 'ا ذدب ةتث' --rtl 'שלום עולם' --rtl 'بيت المقدس'"},
      {"Hebrew first, under a Latin line", "--ltr 'x' --rtl 'שלום עולם' --rtl 'ا ذدب ةتث'"},
      {"overlapping by 0.2", "--size 10 --overlap 0.2 --rtl 'שלום עולם' --ltr 'Hello world' --rtl 'ا ذدب ةتث'"},
      {"overlapping by 0.2, blanks drawn",
       "--size 10 --overlap 0.2 --drawn-blanks --ltr 'Hello world' --rtl 'ا ذدب ةتث' --rtl 'שלום עולם'"},
      {"overlapping by a tenth of the size",
       "--size 18 --overlap 1.8 --rtl 'ا ذدب ةتث' --ltr 'Hello world' --rtl 'שלום עולם'"},
      {"small, overlapping by a tenth of the size",
       "--size 6 --overlap 0.6 --ltr 'Hello world' --rtl 'שלום עולם' --rtl 'بيت المقدس'"},
      {"one word at a time", "--whole-words --rtl 'ا ذدب ةتث' --rtl 'שלום עולם' --ltr 'Hello big world' --size 10 "
                             "--overlap 0.2 --rtl 'بيت المقدس' --rtl 'שלום עולם'"},
  };
  const std::string dir = MakeScratchDir("glyph-run-words");
  int k = 0;
  for (const GlyphRunCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pdf = dir + "/run" + std::to_string(k++) + ".pdf";
    RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_glyph_run_fixture.py' '" +
               pdf + "' " + c.lines);
    ASSERT_TRUE(Exists(pdf));
    int status = -1;
    const GlyphRunLines ours =
        GlyphRunWordsOf(RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' txt '" + pdf + "'", &status));
    ASSERT_EQ(status, 0);
    for (const char* layout : {"", "-layout "}) {
      SCOPED_TRACE(layout);
      const GlyphRunLines peer =
          GlyphRunWordsOf(RunCommand(std::string("pdftotext ") + layout + "-enc UTF-8 '" + pdf + "' -"));
      ASSERT_FALSE(peer.empty());
      EXPECT_EQ(ours, peer);
    }
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
