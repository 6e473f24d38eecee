// Lines drawn one glyph (or one word) at a time, each in a text object of
// its own, in reading order (right-to-left lines from their right end),
// touching, apart or overlapping by up to a tenth of the size or by 40 to 60
// per cent of a glyph's width (as joined Arabic letters do), some drawn
// twice over themselves for a heavier stroke: the plain text keeps every
// line's words as pdftotext reads them, with and without -layout; the DOCX
// keeps them too, in reading order, with the direction of each line.
#include "tests/engine/EngineTestSupport.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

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
      {"marks without advance", "--ltr 'ที่มี กินน้ำ' --whole-words --rtl 'שָׁלוֹם עולם' --ltr 'ที่มี กินน้ำ'"},
      {"one word at a time", "--whole-words --rtl 'ا ذدب ةتث' --rtl 'שלום עולם' --ltr 'Hello big world' --size 10 "
                             "--overlap 0.2 --rtl 'بيت المقدس' --rtl 'שלום עולם'"},
      // Glyphs 0.6 of the size wide: 40, 50 and 60 per cent of their width.
      {"overlapping by 40 per cent, blanks whole",
       "--size 18 --overlap 4.32 --whole-blanks --rtl 'ا ذدب ةتث' --ltr 'Hello world' --rtl 'שלום עולם'"},
      {"overlapping by half, blanks too (the words run together)",
       "--size 18 --overlap 5.4 --rtl 'بيت المقدس' --rtl 'שלום עולם' --ltr 'Hello world'"},
      {"overlapping by half, blanks whole",
       "--size 12 --overlap 3.6 --whole-blanks --rtl 'ا ذدب ةتث' --rtl 'בית המקדש' --rtl 'بيت المقدس'"},
      {"small, overlapping by half under a Latin line",
       "--size 10 --overlap 3 --whole-blanks --ltr 'Hello world' --rtl 'بيت المقدس' --rtl 'שלום עולם'"},
      {"overlapping by 60 per cent, letters repeated",
       "--size 14 --overlap 5.04 --whole-blanks --rtl 'سلام علیکم' --rtl 'ببب تتت'"},
      {"overlapping by half, blanks drawn",
       "--size 12 --overlap 3.6 --whole-blanks --drawn-blanks --rtl 'بيت المقدس' --rtl 'שלום עולם'"},
      {"overlapping by half, one word at a time",
       "--size 12 --overlap 3.6 --whole-blanks --whole-words --rtl 'بيت المقدس' --rtl 'שלום עולם' --ltr 'Hello world'"},
      {"overlapping by 60 per cent, one word at a time",
       "--size 12 --overlap 4.32 --whole-blanks --whole-words --rtl 'ا ذدب ةتث' --rtl 'שלום עולם'"},
      // A heavier stroke made by drawing each glyph (or word) again a little
      // to the right: one letter, however the letters overlap.
      {"drawn twice", "--size 12 --bold 0.3 --rtl 'بيت المقدس' --rtl 'שלום עולם' --ltr 'Hello world'"},
      {"drawn twice, overlapping by half",
       "--size 12 --bold 0.3 --overlap 3.6 --whole-blanks --rtl 'بيت المقدس' --rtl 'שלום עולם' --ltr 'Hello world'"},
      {"drawn twice, overlapping by 60 per cent",
       "--size 12 --bold 0.5 --overlap 4.32 --whole-blanks --rtl 'ا ذدب ةتث' --rtl 'שלום עולם'"},
      {"letters repeated, drawn twice, overlapping by 40 per cent",
       "--size 12 --bold 0.6 --overlap 2.88 --whole-blanks --rtl 'ببب تتت' --rtl 'ללל ששש'"},
      {"the page drawn again, overlapping by half",
       "--again 0.3 --size 12 --overlap 3.6 --whole-blanks --rtl 'بيت المقدس' --rtl 'שלום עולם' --ltr 'Hello world'"},
      {"the page drawn again, overlapping by 60 per cent, letters repeated",
       "--again 0.3 --size 12 --overlap 4.32 --whole-blanks --rtl 'ا ذدب ةتث' --rtl 'ببب تتت'"},
      {"drawn twice, overlapping by half, one word at a time",
       "--size 12 --bold 0.3 --overlap 3.6 --whole-blanks --whole-words --rtl 'بيت المقدس' --rtl 'שלום עולם' "
       "--ltr 'Hello world'"},
  };
  const std::string dir = MakeScratchDir("glyph-run-words");
  int k = 0;
  for (const GlyphRunCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pdf = dir + "/run" + std::to_string(k++) + ".pdf";
    RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_glyph_run_fixture.py' '" + pdf +
               "' " + c.lines);
    ASSERT_TRUE(Exists(pdf));
    int status = -1;
    const std::vector<std::vector<std::string>> ours =
        WordsOfLines(RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' txt '" + pdf + "'", &status));
    ASSERT_EQ(status, 0);
    for (const char* layout : {"", "-layout "}) {
      SCOPED_TRACE(layout);
      const std::vector<std::vector<std::string>> peer =
          WordsOfLines(RunCommand(std::string("pdftotext ") + layout + "-enc UTF-8 '" + pdf + "' -"));
      ASSERT_FALSE(peer.empty());
      EXPECT_EQ(ours, peer);
    }
  }
}

TEST(GlyphRunWords, DocxKeepsTheWordsAndTheirDirection) {
  // The paragraphs that read from the right are marked so, with their runs,
  // and the others are not.
  const char* const lines[] = {
      "--rtl 'שלום עולם'",
      "--rtl 'ا ذدب ةتث'",
      "--ltr 'Hello world'",
      "--ltr 'ที่มี กินน้ำ'",
      "--overlap 0.2 --rtl 'שלום עולם'",
      "--overlap 0 --whole-words --rtl 'שָׁלוֹם עולם'",
      "--rtl 'بيت المقدس'",
      // Overlapping by half and by 60 per cent of a glyph's width, drawn
      // twice, one word at a time.
      "--overlap 5.4 --whole-blanks --rtl 'بيت المقدس'",
      "--rtl 'שלום עולם'",
      "--overlap 6.48 --rtl 'ا ذدب ةتث'",
      "--bold 0.4 --overlap 5.4 --rtl 'בית המקדש'",
      "--whole-words --rtl 'سلام علیکم'",
  };
  const std::string dir = MakeScratchDir("glyph-run-docx");
  const std::string pdf = dir + "/lines.pdf", out = dir + "/lines.docx";
  std::string args;
  for (const char* line : lines)
    args += std::string(" ") + line;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_glyph_run_fixture.py' '" + pdf +
             "'" + args);
  ASSERT_TRUE(Exists(pdf));
  int status = -1;
  RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + pdf + "' --to docx --out '" + out +
                 "' >/dev/null 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  // Each paragraph with text as python-docx reads it, after a line telling
  // whether the paragraph reads from the right and whether every run with
  // text is marked right to left ("1 1"), none is ("0 0") or some are.
  const std::string script = dir + "/read.py";
  {
    std::ofstream py(script);
    py << "import sys, docx\n"
          "ns = '{http://schemas.openxmlformats.org/wordprocessingml/2006/main}'\n"
          "for p in docx.Document(sys.argv[1]).paragraphs:\n"
          "    if not p.text.strip():\n"
          "        continue\n"
          "    bidi = p._p.find('.//' + ns + 'bidi') is not None\n"
          "    runs = [r._r.find('.//' + ns + 'rtl') is not None for r in p.runs if r.text.strip()]\n"
          "    marked = '1' if runs and all(runs) else '0' if not any(runs) else 'some'\n"
          "    sys.stdout.write('%d %s\\n%s\\n' % (bidi, marked, p.text))\n";
  }
  std::istringstream read(RunCommand("/usr/bin/python3 '" + script + "' '" + out + "'"));
  std::vector<std::string> marks;
  std::string text;
  for (std::string mark, line; std::getline(read, mark) && std::getline(read, line);) {
    marks.push_back(mark);
    text += line + "\n";
  }
  // The writer may set lines that end alike in one paragraph: the words
  // are held in their order, and each paragraph's direction to its script.
  const auto flat = [](const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> words;
    for (const auto& row : rows)
      words.insert(words.end(), row.begin(), row.end());
    return words;
  };
  EXPECT_EQ(flat(WordsOfLines(text)), flat(WordsOfLines(RunCommand("pdftotext -enc UTF-8 '" + pdf + "' -"))));
  std::istringstream paragraphs(text);
  size_t k = 0, rightToLeft = 0;
  for (std::string paragraph; std::getline(paragraphs, paragraph); ++k) {
    ASSERT_LT(k, marks.size());
    // Hebrew and Arabic letters: UTF-8 lead bytes 0xD6 to 0xDB.
    const bool rtl = std::any_of(paragraph.begin(), paragraph.end(), [](char c) {
      return static_cast<unsigned char>(c) >= 0xD6 && static_cast<unsigned char>(c) <= 0xDB;
    });
    rightToLeft += rtl;
    EXPECT_EQ(marks[k], rtl ? "1 1" : "0 0") << paragraph;
  }
  EXPECT_GE(rightToLeft, 2u);
  EXPECT_GE(k, 4u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
