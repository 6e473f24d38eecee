#include "tests/engine/EngineTestSupport.h"

#include "common/StringConversions.h"
#include "engine/page/Page.h"

#include <clocale>
#include <fstream>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;


// One selected page holding the given tokens: (text, row, column), row r
// at y = 20 r, column c at x = 10 + 100 (c - 1), glyphs 6 points wide. The
// layout finds rows and cells from these places.
std::shared_ptr<GivenTokensPage> AddTextPage(TestDocument& doc,
                                         const std::vector<std::tuple<std::u16string, int, int>>& tokens) {
  auto page = doc.AddPage(600, 800, 0);
  for (const auto& t : tokens) {
    const double x = 10 + 100.0 * (std::get<2>(t) - 1);
    const double y = 20.0 * std::get<1>(t);
    page->AddText(std::get<0>(t), UnrotatedRect(x, y, x + 6.0 * static_cast<double>(std::get<0>(t).size()), y + 12),
                  std::get<1>(t), std::get<2>(t));
  }
  page->Select();
  return page;
}

std::wstring InMemory(TestDocument& doc) {
  std::wstring out;
  doc.ConvertToTXT(out, nullptr, nullptr);
  return out;
}

TEST(EnginePlainText, RefusedWithoutSelection) {
  TestDocument doc;
  doc.AddPage();
  std::wstring out;
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToTXT(out, nullptr, nullptr); }), "WRT::operationNotAvailable");
}

TEST(EnginePlainText, PagesRowsAndColumns) {
  TestDocument doc;
  AddTextPage(doc, {});
  EXPECT_EQ(InMemory(doc), L"\n");
  TestDocument three;
  AddTextPage(three, {{u"Hello", 1, 1}, {u"World", 2, 1}});
  AddTextPage(three, {});
  AddTextPage(three, {{u"Third", 1, 1}});
  EXPECT_EQ(InMemory(three), L"Hello\nWorld\n\nThird\n");
  // Cells start at their place on a grid of the page's median character
  // width (6 points) from the leftmost text: 100 points are 17 characters,
  // 200 points 33.
  TestDocument columns;
  AddTextPage(columns, {{u"abcd", 1, 1}, {u"X", 1, 3}, {u"mid", 2, 2}});
  EXPECT_EQ(InMemory(columns), L"abcd" + std::wstring(29, L' ') + L"X\n" + std::wstring(17, L' ') + L"mid\n");
  // Only the selected area counts.
  TestDocument partial;
  auto page = AddTextPage(partial, {{u"in", 1, 1}, {u"out", 2, 1}});
  page->SetSelections({UnrotatedRect(0, 0, 600, 30)});
  EXPECT_EQ(InMemory(partial), L"in\n");
  // The in-memory form appends.
  std::wstring out = L"before|";
  partial.ConvertToTXT(out, nullptr, nullptr);
  partial.ConvertToTXT(out, nullptr, nullptr);
  EXPECT_EQ(out, L"before|in\nin\n");
  Options crlf;
  crlf.SetConv2TextNewLineFormat(Options::crLF);
  three.SetOptions(crlf);
  EXPECT_EQ(InMemory(three), L"Hello\r\nWorld\r\n\r\nThird\r\n");
}

TEST(EnginePlainText, LinesJoinNearbyRowsAndCellsStayApart) {
  // Side-by-side columns set 4 points apart (under half a line of 12) share
  // one line, read from the left; a row 30 points lower starts the next.
  // Two cells that touch keep a blank between them.
  TestDocument doc;
  auto page = doc.AddPage(600, 800, 0);
  page->AddText(u"right", UnrotatedRect(300, 96, 330, 108), 1, 2);
  page->AddText(u"left", UnrotatedRect(10, 100, 34, 112), 1, 1);
  page->AddText(u"next", UnrotatedRect(10, 130, 34, 142), 2, 1);
  page->AddText(u"touching", UnrotatedRect(34, 130, 82, 142), 2, 2);
  page->Select();
  const std::wstring out = InMemory(doc);
  // 290 points at 6 points a character: column 48.
  EXPECT_EQ(out, L"left" + std::wstring(44, L' ') + L"right\nnext touching\n");
}

TEST(EnginePlainText, UnpairedSurrogateBecomesAReplacementCharacter) {
  // A lone half of a surrogate pair has no wide character: converting the
  // token's text as it is fails, and with it the whole copy; the export
  // writes U+FFFD in its place and goes on.
  const std::u16string lone = std::u16string(u"a") + char16_t(0xD800) + u"b";
  ASSERT_THROW(KOB::U16ToWStr(lone), KOB::Errors);
  TestDocument doc;
  AddTextPage(doc, {{lone, 1, 1}, {u"next", 2, 1}});
  EXPECT_EQ(InMemory(doc), L"a\xFFFD" L"b\nnext\n");
}

TEST(EnginePlainText, PiecesOfAWordDrawnOutOfOrderStayOneWord) {
  // Lines whose letters the page draws one by one out of reading order,
  // tightly set: the pieces the layout makes of a word touch and are
  // written without blanks between them, as pdftotext reads the words;
  // words a blank apart stay apart.
  const std::string dir = MakeScratchDir("plain_text_kerned");
  const std::string pdf = dir + "/kerned.pdf";
  int status = -1;
  RunCommand("/usr/bin/python3 '" + std::string(TOVI_SOURCE_DIR) + "/tests/tools/make_kerned_fixture.py' '" + pdf +
                 "' 2>&1",
             &status);
  ASSERT_EQ(status, 0);
  auto words = [](const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      std::istringstream w(line);
      std::string joined;
      for (std::string word; w >> word;)
        joined += (joined.empty() ? "" : " ") + word;
      if (!joined.empty())
        lines.push_back(joined);
    }
    return lines;
  };
  const std::vector<std::string> peer = words(RunCommand("pdftotext -layout '" + pdf + "' -"));
  ASSERT_EQ(peer.size(), 4u);
  std::string ours = RunCommand("'" + std::string(TOVI_BIN_DIR) + "/wrtprobe' txt '" + pdf + "' --encoding utf8",
                                &status);
  ASSERT_EQ(status, 0);
  if (ours.rfind("\xEF\xBB\xBF", 0) == 0)
    ours.erase(0, 3);
  const std::vector<std::string> mine = words(ours);
  ASSERT_EQ(mine.size(), 4u) << ours;
  EXPECT_EQ(mine[0], "00-01-02-03");
  EXPECT_EQ(mine[0], peer[0]);
  EXPECT_EQ(mine[1], peer[1]);
  EXPECT_EQ(mine[3], "2024-05-17 and 1-2-3");
  EXPECT_EQ(mine[3], peer[3]);
}

TEST(EnginePlainText, EncodingsAndLineBreaks) {
  struct Case {
    Options::Conv2TextFileEncoding encoding;
    Options::Conv2TextNewLineFormat newLine;
    std::string bytes;
  };
  const Case cases[] = {
      {Options::utf16LE, Options::lf, std::string("\xFF\xFE" "A\0\n\0", 6)},
      {Options::utf16BE, Options::lf, std::string("\xFE\xFF\0A\0\n", 6)},
      {Options::utf8, Options::lf, "\xEF\xBB\xBF" "A\n"},
      {Options::ascii, Options::lf, "A\n"},
      {Options::asciiExtended, Options::lf, "A\n"},
      {Options::utf16LE, Options::crLF, std::string("\xFF\xFE" "A\0\r\0\n\0", 8)},
      {Options::utf16BE, Options::crLF, std::string("\xFE\xFF\0A\0\r\0\n", 8)},
      {Options::utf8, Options::crLF, "\xEF\xBB\xBF" "A\r\n"},
      {Options::ascii, Options::crLF, "A\r\n"},
      {Options::asciiExtended, Options::platformDefault, "A\n"},
  };
  const std::string dir = MakeScratchDir("txt-encodings");
  int n = 0;
  for (const Case& c : cases) {
    TestDocument doc;
    AddTextPage(doc, {{u"A", 1, 1}});
    Options options;
    options.SetConv2TextFileEncoding(c.encoding);
    options.SetConv2TextNewLineFormat(c.newLine);
    doc.SetOptions(options);
    const std::string path = dir + "/out" + std::to_string(n++) + ".txt";
    doc.ConvertToTXT(WidePath(path), nullptr);
    EXPECT_EQ(ReadBytes(path), c.bytes) << path;
  }
}

TEST(EnginePlainText, NonAsciiText) {
  const std::string dir = MakeScratchDir("txt-unicode");
  const std::u16string text = u"Gr\u00fc\u00dfe \u20ac \u4e2d \U0001D11E";
  auto write = [&](Options::Conv2TextFileEncoding encoding, const std::string& name) {
    TestDocument doc;
    AddTextPage(doc, {{text, 1, 1}, {u"zwei", 2, 1}});
    Options options;
    options.SetConv2TextFileEncoding(encoding);
    doc.SetOptions(options);
    doc.ConvertToTXT(WidePath(dir + "/" + name), nullptr);
    return dir + "/" + name;
  };
  const std::string u8 = write(Options::utf8, "u8.txt"), le = write(Options::utf16LE, "le.txt"),
                    be = write(Options::utf16BE, "be.txt");
  // iconv reads each with its byte-order mark and gives the same UTF-8.
  const std::string fromLE = RunCommand("iconv -f UTF-16 -t UTF-8 '" + le + "'");
  const std::string fromBE = RunCommand("iconv -f UTF-16 -t UTF-8 '" + be + "'");
  const std::string plain = ReadBytes(u8).substr(3);
  EXPECT_EQ(plain, "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xE4\xB8\xAD \xF0\x9D\x84\x9E\nzwei\n");
  EXPECT_EQ(fromLE, plain);
  EXPECT_EQ(fromBE, plain);
  // ascii: one '?' per byte the system encoding needs; asciiExtended: those bytes.
  const char* old = setlocale(LC_CTYPE, nullptr);
  const std::string saved = old ? old : "C";
  if (!setlocale(LC_CTYPE, "de_DE.UTF-8"))
    GTEST_SKIP() << "no de_DE.UTF-8 locale (scripts/install-deps makes it)";
  const std::string ascii = ReadBytes(write(Options::ascii, "ascii.txt"));
  const std::string extended = ReadBytes(write(Options::asciiExtended, "extended.txt"));
  setlocale(LC_CTYPE, saved.c_str());
  EXPECT_EQ(ascii, "Gr????e ??? ??? ????\nzwei\n");
  EXPECT_EQ(extended, plain);
}

TEST(EnginePlainText, ExistingFileIsReplacedOnlyWhenComplete) {
  const std::string dir = MakeScratchDir("txt-existing");
  const std::string path = dir + "/exists.txt";
  std::ofstream(path) << "precious";
  TestDocument doc;
  AddTextPage(doc, {{u"A", 1, 1}});
  // A cancelled export leaves the earlier file as it was, and nothing beside it.
  RecordingMonitor monitor;
  monitor.abortAtPoll = 1;
  TestDocument two;
  AddTextPage(two, {{u"A", 1, 1}});
  AddTextPage(two, {{u"B", 1, 1}});
  EXPECT_EQ(ThrownCode([&] { two.ConvertToTXT(WidePath(path), &monitor); }), "KOB::aborted");
  EXPECT_EQ(ReadBytes(path), "precious");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "exists.txt\n");
  // A finished one takes its place.
  doc.ConvertToTXT(WidePath(path), nullptr);
  EXPECT_NE(ReadBytes(path), "precious");
  EXPECT_NE(ReadBytes(path).find('A'), std::string::npos);
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "exists.txt\n");
  // A folder is never replaced: nothing is written.
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToTXT(WidePath(dir), nullptr); }), "WRT::fileSave");
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "exists.txt\n");
}

TEST(EnginePlainText, CancelledOrFailedExportLeavesNoFile) {
  const std::string dir = MakeScratchDir("txt-cancel");
  TestDocument doc;
  for (int i = 0; i < 3; ++i)
    AddTextPage(doc, {{u"page", 1, 1}});
  RecordingMonitor monitor;
  monitor.abortAtPoll = 1;
  const std::string path = dir + "/cancelled.txt";
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToTXT(WidePath(path), &monitor); }), "KOB::aborted");
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(monitor.shows, monitor.ends);
  auto failing = AddTextPage(doc, {{u"bad", 1, 1}});
  failing->SetFailDrawing(true);
  const std::string failed = dir + "/failed.txt";
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToTXT(WidePath(failed), nullptr); }), "WRT::pdfSyntax");
  EXPECT_FALSE(Exists(failed));
  failing->SetFailDrawing(false);
  const std::string done = dir + "/done.txt";
  doc.ConvertToTXT(WidePath(done), nullptr);
  EXPECT_EQ(ReadBytes(done), "\xEF\xBB\xBF" "page\n\npage\n\npage\n\nbad\n");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
