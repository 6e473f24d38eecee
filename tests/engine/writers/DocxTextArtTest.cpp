// Turned words in a DOCX read back by LibreOffice: they stay words where
// the page has them.
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

struct TextArtWordBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// The first box of each word pdftotext finds on page 1 of a PDF.
std::map<std::string, TextArtWordBox> TextArtWords(const std::string& pdf) {
  const std::string xml = RunCommand("pdftotext -bbox -f 1 -l 1 '" + pdf + "' - 2>/dev/null");
  static const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  std::map<std::string, TextArtWordBox> words;
  for (std::sregex_iterator it(xml.begin(), xml.end(), word), end; it != end; ++it)
    words.emplace((*it)[5].str(), TextArtWordBox{std::stod((*it)[1].str()), std::stod((*it)[2].str()),
                                                 std::stod((*it)[3].str()), std::stod((*it)[4].str())});
  return words;
}

TEST(DocxTextArt, TurnedWordsStayWordsWhereThePageHasThemInLibreOffice) {
  // A page of three turned words (30, 90 and 45 degrees). Written as VML
  // text art (a text path shape) LibreOffice draws none of them; as VML
  // text boxes it sets the 30-degree word level and breaks the upright
  // "Margin" into single letters. As drawing text boxes every word is
  // there as text, the upright one where the page has it.
  const std::string dir = MakeScratchDir("docx-text-art-turned");
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_doc_fixture.py' '" + dir +
                 "/turned.pdf' --turned 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' convert '" + dir + "/turned.pdf' --to docx --out '" + dir +
                 "/turned.docx' 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  RunCommand("cd '" + dir + "' && soffice -env:UserInstallation=file://" + dir +
             "/profile --headless --convert-to pdf --outdir lo turned.docx >/dev/null 2>&1");
  const auto source = TextArtWords(dir + "/turned.pdf");
  const auto back = TextArtWords(dir + "/lo/turned.pdf");
  for (const char* w : {"Confidential", "Margin", "{a}\\b"})
    EXPECT_EQ(back.count(w), 1u) << w;
  ASSERT_EQ(source.count("Margin"), 1u);
  if (back.count("Margin")) {
    const TextArtWordBox& s = source.at("Margin");
    const TextArtWordBox& b = back.at("Margin");
    EXPECT_NEAR((b.left + b.right) / 2, (s.left + s.right) / 2, 4.0);
    EXPECT_NEAR((b.top + b.bottom) / 2, (s.top + s.bottom) / 2, 4.0);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
