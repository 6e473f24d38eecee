// Text that real files draw in ways the converters once lost comes back in
// every output format, as pdftotext reads it: a scan's invisible text layer
// (drawn over its picture or under it), Thai vowel and tone marks drawn
// as advance-less glyphs over their letters, and the values text and choice
// fields show. Invisible text on a page without a picture stays out, as
// before. A Symbol font's private-use codes (which pdftotext passes on, and
// which no other font draws) become the characters they stand for. Urdu
// from a simple TrueType font whose glyphs have no telling names (no
// /Encoding, or /Differences of its own) reads through its ToUnicode map,
// whose codes are written two bytes wide. A page's body held as the value
// of a large read-only field keeps its lines apart. Words under a
// translucent fill (a dialog's dimmed veil over a page) stay.
#include "tests/engine/EngineTestSupport.h"

#include <algorithm>
#include <cctype>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

const char* const kKeptFormats[] = {"txt", "docx", "html", "odt", "rtf", "pptx", "xlsx", "ods", "dsv", "table"};

std::string KeptProbe() { return std::string(TOVI_BIN_DIR) + "/wrtprobe"; }

// The file's text with every blank and line break taken out: words of one
// line may stand in separate runs or cells.
std::string KeptBlankless(std::string s) {
  s.erase(std::remove_if(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); }), s.end());
  return s;
}

// The text one format gives for the fixture, or "<failed>".
std::string KeptConvertedText(const std::string& dir, const std::string& pdf, const std::string& format) {
  const std::string out = dir + "/" + pdf.substr(pdf.rfind('/') + 1) + "." + format;
  int status = -1;
  if (format == "txt")
    RunCommand("'" + KeptProbe() + "' txt '" + pdf + "' > '" + out + "' 2>/dev/null", &status);
  else
    RunCommand("'" + KeptProbe() + "' convert '" + pdf + "' --to " + format + " --out '" + out + "' >/dev/null 2>&1",
               &status);
  if (status != 0 || !Exists(out))
    return "<failed>";
  return RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/converted_text.py' '" + out +
                    "' 2>/dev/null");
}

TEST(KeptText, EveryFormatKeepsWhatPdftotextReads) {
  const std::string dir = MakeScratchDir("kept-text");
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_lost_text_fixtures.py' '" + dir +
             "'");
  struct KeptCase {
    const char* fixture;
    std::vector<std::string> words;
    bool kept;
    // What pdftotext reads for the words, when it reads them otherwise.
    std::vector<std::string> peerWords{};
  };
  const std::vector<std::string> scanWords = {"Invoice", "2026", "145.00", "Searchable", "scanned"};
  const std::vector<std::string> urduWords = {"\u06cc\u06c1\u0627\u0631\u062f\u0648\u06c1\u06d2",
                                              "\u067e\u0627\u06a9\u0633\u062a\u0627\u0646", "Urduok"};
  const KeptCase cases[] = {
      {"scan.pdf", scanWords, true},
      {"scan-under.pdf", scanWords, true},
      {"hidden.pdf", scanWords, false},
      // "ที่มี" and "กินน้ำ" with every mark on its letter (not "ทม", "กนนำ").
      {"thai.pdf", {"\u0e17\u0e35\u0e48\u0e21\u0e35", "\u0e01\u0e34\u0e19\u0e19\u0e49\u0e33", "Thaiok"}, true},
      {"symbol.pdf", {"a+b=c", "Symbolsok"}, true, {"a\uf02bb\uf03dc", "Symbolsok"}},
      {"fields.pdf", {"AliceExample", "OptionTwo", "Formpagetext"}, true},
      // "یہ اردو ہے" and "پاکستان" (not the codes' Latin letters), in
      // reading order as pdftotext reads them, not as drawn ("ناتسکاپ").
      {"urdu.pdf", urduWords, true},
      {"urdu-names.pdf", urduWords, true},
      // Words a translucent fill dims are still there to read; an opaque
      // fill over them hides them, as before.
      {"veiled.pdf", {"HydrogenHeliumLithium", "Pickacolour"}, true},
      {"covered.pdf", {"HydrogenHeliumLithium"}, false},
  };
  for (const KeptCase& c : cases) {
    const std::string pdf = dir + "/" + c.fixture;
    ASSERT_TRUE(Exists(pdf)) << pdf;
    if (c.kept) {
      // The peer reads the fixture as meant.
      const std::string peer = KeptBlankless(RunCommand("pdftotext '" + pdf + "' - 2>/dev/null"));
      for (const std::string& word : c.peerWords.empty() ? c.words : c.peerWords)
        ASSERT_NE(peer.find(word), std::string::npos) << c.fixture << ": " << word << " in\n" << peer;
    }
    for (const char* format : kKeptFormats) {
      SCOPED_TRACE(std::string(c.fixture) + " as " + format);
      const std::string text = KeptConvertedText(dir, pdf, format);
      ASSERT_NE(text, "<failed>");
      const std::string flat = KeptBlankless(text);
      for (const std::string& word : c.words) {
        EXPECT_EQ(flat.find(word) != std::string::npos, c.kept) << word << " in\n" << text;
      }
      // No private-use Symbol code is left for a reader to show as a box.
      if (std::string(c.fixture) == "symbol.pdf") {
        EXPECT_EQ(text.find("\uf02b"), std::string::npos) << text;
      }
    }
  }
}

// The text's words as readers split them: at blanks and line breaks (and
// at a delimited file's quotes).
std::vector<std::string> KeptWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (unsigned char c : text) {
    if (std::isspace(c) || c == '"') {
      if (!word.empty())
        words.push_back(word);
      word.clear();
    } else {
      word += static_cast<char>(c);
    }
  }
  if (!word.empty())
    words.push_back(word);
  return words;
}

// A page whose body is the value of one large read-only multi-line field
// (its lines broken by carriage returns), with a look of its own or none,
// and whose own text is only its footer: every format keeps the body's
// words, each line's words apart from the next line's, and the footer.
TEST(KeptText, BodyInsideAReadOnlyFieldKeepsItsLines) {
  const std::string dir = MakeScratchDir("kept-text-field-body");
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_lost_text_fixtures.py' '" + dir +
             "'");
  const std::vector<std::string> expected = {"Statement", "of",   "account", "Opening", "balance", "1,250.00",
                                             "Closing",   "balance", "980.40", "Footer",  "page",    "one"};
  for (const char* fixture : {"readonly-body.pdf", "readonly-body-value.pdf"}) {
    const std::string pdf = dir + "/" + fixture;
    ASSERT_TRUE(Exists(pdf)) << pdf;
    // The peer reads the body's lines apart.
    ASSERT_EQ(KeptWords(RunCommand("pdftotext '" + pdf + "' - 2>/dev/null")), expected) << fixture;
    for (const char* format : kKeptFormats) {
      SCOPED_TRACE(std::string(fixture) + " as " + format);
      const std::string text = KeptConvertedText(dir, pdf, format);
      ASSERT_NE(text, "<failed>");
      // The spreadsheets add their row numbers and cells of their own:
      // the words must stand in this order among them.
      const std::vector<std::string> words = KeptWords(text);
      size_t at = 0;
      for (const std::string& word : words)
        if (at < expected.size() && word == expected[at])
          ++at;
      EXPECT_EQ(at, expected.size()) << "stopped before " << (at < expected.size() ? expected[at] : "") << " in\n"
                                     << text;
    }
  }
}

// Codes, dates and amounts drawn in pieces (TJ offsets inside a code, a
// date glyph by glyph and one from its end, an amount whose first figure
// reaches into the last of the amount before) stay whole and in order in
// every format; the spreadsheets hold the amounts as numbers.
TEST(KeptText, FiguresDrawnInPiecesStayWhole) {
  const std::string dir = MakeScratchDir("kept-text-figures");
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_lost_text_fixtures.py' '" + dir +
             "'");
  const std::string pdf = dir + "/figures.pdf";
  ASSERT_TRUE(Exists(pdf));
  for (const char* format : kKeptFormats) {
    SCOPED_TRACE(format);
    const std::string f = format;
    const bool sheet = f == "xlsx" || f == "ods";
    // A workbook's number cells hold ten decimals.
    const std::vector<std::string> amounts = f == "xlsx"  ? std::vector<std::string>{"1234.0000000000", "-5678.0000000000"}
                                             : sheet      ? std::vector<std::string>{"1234", "-5678"}
                                             : f == "dsv" ? std::vector<std::string>{"1234", "(5678)"}
                                                          : std::vector<std::string>{"1,234", "(5,678)"};
    std::vector<std::string> expected = {"09-10-11", "2024-09-11", "31-12-2023"};
    expected.insert(expected.end(), amounts.begin(), amounts.end());
    const std::string text = KeptConvertedText(dir, pdf, format);
    ASSERT_NE(text, "<failed>");
    // The words between the figures (labels, a delimited file's commas,
    // a sheet's row numbers) may stand around them.
    std::vector<std::string> words;
    for (std::string word : KeptWords(text)) {
      std::string piece;
      for (char c : word + ",") {
        if (c == ',' && f == "dsv") {
          if (!piece.empty())
            words.push_back(piece);
          piece.clear();
        } else {
          piece += c;
        }
      }
      if (f != "dsv")
        words.push_back(word);
    }
    size_t at = 0;
    for (const std::string& word : words)
      if (at < expected.size() && word == expected[at])
        ++at;
    EXPECT_EQ(at, expected.size()) << "stopped before " << (at < expected.size() ? expected[at] : "") << " in\n"
                                   << text;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
