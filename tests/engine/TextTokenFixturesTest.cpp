// Small PDFs of the cases text-token building must get right, read by
// `wrtprobe txt` and by pdftotext: the characters (white space aside) agree.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PdfInputTestSupport.h"

#include <fstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using PdfInputTest::PdfObjects;

// A page with Courier as /F1 (WinAnsi) and as /F2 with the ligatures fi and
// fl at 128 and 129.
std::string FixturePdf(const std::string& content) {
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                   "/Resources << /Font << /F1 5 0 R /F2 6 0 R >> >> >>";
  pdf.objects[4] = PdfObjects::Stream("", content);
  std::string widths;
  for (int c = 32; c <= 255; ++c)
    widths += " 600";
  pdf.objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding /FirstChar 32 "
                   "/LastChar 255 /Widths [" + widths + "] >>";
  pdf.objects[6] = "<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding << /BaseEncoding /WinAnsiEncoding "
                   "/Differences [128 /fi /fl] >> /FirstChar 32 /LastChar 255 /Widths [" + widths + "] >>";
  return pdf.Build();
}

// Text without white space, the dashes and ligatures spelt as the engine writes them.
std::string Squeeze(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f')
      continue;
    // U+FEFF (the byte order mark the text writer starts with).
    if (utf8.compare(i, 3, "\xEF\xBB\xBF") == 0) {
      i += 2;
      continue;
    }
    if (utf8.compare(i, 3, "\xEF\xAC\x81") == 0) {
      out += "fi";
      i += 2;
      continue;
    }
    if (utf8.compare(i, 3, "\xEF\xAC\x82") == 0) {
      out += "fl";
      i += 2;
      continue;
    }
    // pdftotext writes an accent over its letter as a combining mark: the
    // precomposed letter, as the engine composes it.
    if (utf8.compare(i, 3, "e\xCC\x81") == 0) {
      out += "\xC3\xA9";
      i += 2;
      continue;
    }
    out += static_cast<char>(c);
  }
  return out;
}

TEST(EngineTextTokenFixtures, AgreeWithPdftotext) {
  const std::string probe = TOVI_BIN_DIR "/wrtprobe";
  if (RunCommand("command -v pdftotext >/dev/null && echo yes") != "yes\n")
    GTEST_SKIP() << "pdftotext not installed";
  std::string twoColumns = "BT /F1 10 Tf 12 TL 72 700 Td";
  for (int i = 0; i < 6; ++i)
    twoColumns += " (left line " + std::to_string(i) + " of text) Tj T*";
  twoColumns += " ET BT /F1 10 Tf 12 TL 330 700 Td";
  for (int i = 0; i < 6; ++i)
    twoColumns += " (right line " + std::to_string(i) + " here) Tj T*";
  twoColumns += " ET";
  const struct {
    const char* name;
    std::string content;
    std::string expected;
  } cases[] = {
      {"fake bold",
       "BT /F1 12 Tf 1 0 0 1 72 700 Tm (Bold words) Tj ET BT /F1 12 Tf 1 0 0 1 72.4 700 Tm (Bold words) Tj ET "
       "BT /F1 12 Tf 1 0 0 1 72 680 Tm (plain) Tj ET",
       "Boldwordsplain"},
      {"ligatures", "BT /F2 12 Tf 72 700 Td (\x80nd the \x81oor) Tj ET", "findthefloor"},
      {"accents", "BT /F1 12 Tf 1 0 0 1 72 700 Tm (cafe) Tj 1 0 0 1 93.6 700 Tm (\xB4) Tj ET", "caf\xC3\xA9"},
      {"leaders", "BT /F1 10 Tf 72 700 Td (Chapter 1 ............ 5) Tj 0 -12 Td (Chapter 2 ............ 9) Tj ET",
       "Chapter1............5Chapter2............9"},
      {"numbers with parentheses and currencies",
       "BT /F1 10 Tf 72 700 Td (\\(1,234.00\\)   $56.78   -12%   EUR 3,50   \\(7\\)) Tj 0 -12 Td "
       "(Total $ 1,000   100$   \x80 20) Tj ET",
       "(1,234.00)$56.78-12%EUR3,50(7)Total$1,000100$\xE2\x82\xAC" "20"},
      {"two columns", twoColumns, ""},
  };
  const std::string dir = MakeScratchDir("text-fixtures");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir + "/fixture.pdf";
    {
      std::ofstream out(path, std::ios::binary);
      out << FixturePdf(c.content);
    }
    const std::string ours = Squeeze(RunCommand("'" + probe + "' txt '" + path + "' 2>/dev/null"));
    const std::string peer = Squeeze(RunCommand("pdftotext -layout -enc UTF-8 '" + path + "' - 2>/dev/null"));
    EXPECT_EQ(ours, peer);
    if (!c.expected.empty()) {
      EXPECT_EQ(ours, c.expected);
    }
  }
}

// The words (split at white space) of a text.
std::vector<std::string> Words(const std::string& utf8) {
  std::vector<std::string> out;
  std::string word;
  for (char c : utf8 + " ") {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f') {
      if (!word.empty())
        out.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!out.empty() && out.front().compare(0, 3, "\xEF\xBB\xBF") == 0)
    out.front().erase(0, 3);
  return out;
}

// Words set apart only by kerning (no blank drawn): the gaps become spaces
// as pdftotext finds them, also between letters of one font size whose
// gaps are a third of it.
TEST(EngineTextTokenFixtures, KernedWordGapsAgreeWithPdftotext) {
  const std::string probe = TOVI_BIN_DIR "/wrtprobe";
  if (RunCommand("command -v pdftotext >/dev/null && echo yes") != "yes\n")
    GTEST_SKIP() << "pdftotext not installed";
  const std::string content = "BT /F1 10 Tf 72 700 Td [(Kerned)-300(words)-300(apart)] TJ 0 -14 Td "
                              "[(one)-350(two)-400(three)-450(four)] TJ ET";
  const std::string dir = MakeScratchDir("text-fixtures-kerning");
  const std::string path = dir + "/kerned.pdf";
  {
    std::ofstream out(path, std::ios::binary);
    out << FixturePdf(content);
  }
  const std::vector<std::string> ours = Words(RunCommand("'" + probe + "' txt '" + path + "' 2>/dev/null"));
  const std::vector<std::string> peer = Words(RunCommand("pdftotext -layout -enc UTF-8 '" + path + "' - 2>/dev/null"));
  EXPECT_EQ(ours, peer);
  EXPECT_EQ(ours, (std::vector<std::string>{"Kerned", "words", "apart", "one", "two", "three", "four"}));
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
