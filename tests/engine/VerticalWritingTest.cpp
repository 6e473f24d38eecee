// Japanese set vertically (a Type 0 font over Identity-V, columns read
// top-down and right to left), read by `wrtprobe txt` and `wrtprobe search`
// beside pdftotext and mutool: each column is one line of text, never a row
// of one character from each column.
#include "tests/engine/EngineTestSupport.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;

const char kFont[] = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

// The lines of a text, each without its blanks (and the byte-order mark the
// text export starts with); empty lines left out.
std::vector<std::string> Lines(const std::string& utf8) {
  std::vector<std::string> out;
  std::istringstream in(utf8);
  std::string line;
  while (std::getline(in, line)) {
    std::string kept;
    for (size_t i = 0; i < line.size(); ++i) {
      if (line.compare(i, 3, "\xEF\xBB\xBF") == 0) {
        i += 2;
        continue;
      }
      const char c = line[i];
      if (c != ' ' && c != '\t' && c != '\r' && c != '\f')
        kept += c;
    }
    if (!kept.empty())
      out.push_back(kept);
  }
  return out;
}

std::vector<std::string> Words(const std::string& utf8) {
  std::vector<std::string> out;
  std::istringstream in(utf8);
  std::string word;
  while (in >> word) {
    if (word.compare(0, 3, "\xEF\xBB\xBF") == 0)
      word.erase(0, 3);
    if (!word.empty())
      out.push_back(word);
  }
  std::sort(out.begin(), out.end());
  return out;
}

struct Box {
  double x1, y1, x2, y2;
};

double Overlap(const Box& a, const Box& b) {
  const double ix = std::max(0.0, std::min(a.x2, b.x2) - std::max(a.x1, b.x1));
  const double iy = std::max(0.0, std::min(a.y2, b.y2) - std::max(a.y1, b.y1));
  const double i = ix * iy;
  const double u = (a.x2 - a.x1) * (a.y2 - a.y1) + (b.x2 - b.x1) * (b.y2 - b.y1) - i;
  return u > 0 ? i / u : 0;
}

// The rects of `wrtprobe search` lines.
std::vector<Box> Hits(const std::string& out) {
  std::vector<Box> hits;
  const std::regex hit(R"re(\{"page":1,"rect":\[([-\d.e]+),([-\d.e]+),([-\d.e]+),([-\d.e]+)\]\})re");
  for (auto it = std::sregex_iterator(out.begin(), out.end(), hit); it != std::sregex_iterator(); ++it)
    hits.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  return hits;
}

// The boxes of mutool's vertical-writing lines whose text is `text`.
std::vector<Box> MutoolLines(const std::string& path, const std::string& codes) {
  const std::string stext = RunCommand("mutool draw -F stext -o - '" + path + "' 2>/dev/null");
  std::vector<Box> out;
  const std::regex line(R"re(<line bbox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)" wmode="1"[^>]*>([\s\S]*?)</line>)re");
  const std::regex ch(R"re(c="([^"]*)")re");
  for (auto it = std::sregex_iterator(stext.begin(), stext.end(), line); it != std::sregex_iterator(); ++it) {
    const std::string chars = (*it)[5];
    std::string text;
    for (auto c = std::sregex_iterator(chars.begin(), chars.end(), ch); c != std::sregex_iterator(); ++c)
      text += (*c)[1];
    if (text == codes)
      out.push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
  }
  return out;
}

class VerticalWriting : public ::testing::Test {
protected:
  void SetUp() override {
    if (RunCommand("command -v pdftotext >/dev/null && command -v mutool >/dev/null && echo yes") != "yes\n")
      GTEST_SKIP() << "pdftotext or mutool not installed";
    if (!Exists(kFont))
      GTEST_SKIP() << "fonts-droid-fallback not installed";
    dir = MakeScratchDir("vertical-writing");
  }

  std::string Fixture(const std::string& name, const std::string& args) {
    const std::string path = dir + "/" + name + ".pdf";
    int status = 0;
    RunCommand("/usr/bin/python3 '" TOVI_SOURCE_DIR "/tests/tools/make_vertical_fixture.py' '" + path + "' " + args,
               &status);
    EXPECT_EQ(status, 0) << name;
    return path;
  }

  std::string Ours(const std::string& path) { return RunCommand("'" + probe + "' txt '" + path + "' 2>/dev/null"); }
  std::string Peer(const std::string& path) { return RunCommand("pdftotext -enc UTF-8 '" + path + "' - 2>/dev/null"); }

  std::string dir;
  const std::string probe = TOVI_BIN_DIR "/wrtprobe";
};

// Pages written only vertically: the text export gives pdftotext's (and
// mutool's) lines, in their order (the rightmost column first).
TEST_F(VerticalWriting, ColumnsReadAsLinesLikePdftotext) {
  const struct {
    const char* name;
    const char* args;
    std::vector<std::string> lines;
  } cases[] = {
      {"two-columns", "", {"日本語", "あいうえお"}},
      {"one-column", "日本語を読む", {"日本語を読む"}},
      {"three-columns", "縦書き 日本語 テキスト", {"縦書き", "日本語", "テキスト"}},
  };
  for (const auto& c : cases) {
    const std::string path = Fixture(c.name, c.args);
    const std::vector<std::string> peer = Lines(Peer(path));
    EXPECT_EQ(peer, c.lines) << c.name;
    EXPECT_EQ(Lines(RunCommand("mutool draw -F txt -o - '" + path + "' 2>/dev/null")), c.lines) << c.name;
    EXPECT_EQ(Lines(Ours(path)), peer) << c.name;
  }
}

// A page mostly written across (so never turned) with two columns set
// vertically above the rows: each column is a line of its own, the rightmost
// first, before the rows, as pdftotext reads them.
TEST_F(VerticalWriting, ColumnsAmongRowsStayWhole) {
  const std::string path = Fixture("mixed", "--rows 4");
  const std::string ours = Ours(path);
  EXPECT_EQ(Words(ours), Words(Peer(path)));
  EXPECT_EQ(Lines(ours), Lines(Peer(path)));
  const std::vector<std::string> lines = Lines(ours);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "日本語");
  EXPECT_EQ(lines[1], "あいうえお");
}

// The search finds a column's text as one hit, where mutool puts the line,
// and as often as pdftotext's text holds it.
TEST_F(VerticalWriting, SearchFindsTheColumn) {
  const struct {
    const char* name;
    const char* args;
    const char* query;
    // mutool's text of the column (character references).
    const char* column;
  } cases[] = {
      {"two-columns", "", "日本語", "&#x65e5;&#x672c;&#x8a9e;"},
      {"two-columns", "", "いうえ", ""},
      {"mixed", "--rows 4", "日本語", "&#x65e5;&#x672c;&#x8a9e;"},
  };
  for (const auto& c : cases) {
    const std::string path = Fixture(c.name, c.args);
    const std::vector<Box> hits = Hits(RunCommand("'" + probe + "' search '" + path + "' '" + c.query + "'"));
    // pdftotext's count of the query in its text.
    const std::string peer = Peer(path);
    size_t expected = 0;
    for (size_t at = peer.find(c.query); at != std::string::npos; at = peer.find(c.query, at + 1))
      ++expected;
    EXPECT_GT(expected, 0u) << c.name << " " << c.query;
    EXPECT_EQ(hits.size(), expected) << c.name << " " << c.query;
    if (!*c.column)
      continue;
    const std::vector<Box> lines = MutoolLines(path, c.column);
    ASSERT_EQ(lines.size(), 1u) << c.name;
    const bool found = std::any_of(hits.begin(), hits.end(), [&](const Box& h) { return Overlap(h, lines[0]) > 0.6; });
    EXPECT_TRUE(found) << c.name << ": no hit over mutool's line at " << lines[0].x1 << "," << lines[0].y1;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
