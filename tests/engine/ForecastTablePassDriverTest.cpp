// The sequential forecast with raised table tops settles each band run's
// tables with the multi-page table pass: checked on a generated six-page
// ledger report against the word boxes pdftotext gives.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PdfInputTestSupport.h"

#include "engine/ConversionPages.h"
#include "engine/Document.h"
#include "engine/FullForecast.h"
#include "engine/forecast/ForecastPassObserver.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace Brevanteclor {
namespace WRT {
namespace TablePassDriverTest {

using namespace EngineTest;

const std::string kTools = TOVI_SOURCE_DIR "/tests/tools";

struct Box {
  double top = 0, bottom = 0;
};

// Per page, the box of the first word of the ledger's header ("Item") and
// of its Total row, from pdftotext -bbox.
std::map<int, std::pair<Box, Box>> LedgerRows(const std::string& pdf) {
  const std::string html = RunCommand("pdftotext -bbox '" + pdf + "' -");
  std::map<int, std::pair<Box, Box>> out;
  std::istringstream in(html);
  int page = 0;
  const std::regex word("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (std::string line; std::getline(in, line);) {
    if (line.find("<page ") != std::string::npos)
      ++page;
    std::smatch m;
    if (!std::regex_search(line, m, word))
      continue;
    const Box b{std::stod(m[2]), std::stod(m[4])};
    if (m[5] == "Item" && !out.count(page))
      out[page].first = b;
    else if (m[5] == "Total")
      out[page].second = b;
  }
  return out;
}

struct Range {
  int page, first, bottom, set;
};

// Records the tables each run of pages settles on.
struct RecordedRuns : ForecastPassObserver {
  std::vector<std::vector<TableSegment>> runs;
  void TablesForecast(size_t, size_t, const std::vector<TableSegment>& tables) override { runs.push_back(tables); }
  std::string Text() const {
    std::string out;
    for (const auto& run : runs) {
      for (const TableSegment& t : run)
        out += " " + std::to_string(t.PageNo) + ":" + std::to_string(t.FirstLineY) + "-" + std::to_string(t.Bottom) +
               "/" + std::to_string(t.ColSet);
      out += "\n";
    }
    return out;
  }
};

TEST(ForecastTablePassDriver, EveryLedgerOfARecurringReportIsOneTableOfOneColumnSet) {
  if (!Exists("/usr/bin/ps2pdf") || !Exists("/usr/bin/pdftotext"))
    GTEST_SKIP() << "ghostscript or poppler-utils missing";
  StartedEngine engine;
  const std::string dir = MakeScratchDir("forecast-table-pass");
  const std::string pdf = dir + "/report.pdf";
  int status = -1;
  RunCommand("python3 '" + kTools + "/make_report_fixture.py' '" + pdf + "' 6", &status);
  ASSERT_EQ(status, 0);
  const auto rows = LedgerRows(pdf);
  ASSERT_EQ(rows.size(), 6u);
  std::ifstream file(pdf, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  Options options;
  auto doc = PdfInputTest::Open(bytes.str(), options);
  for (PageNo n = 1; n <= doc->GetPagesNum(); ++n)
    doc->GetPage(n)->Select();
  DocSelections selections;
  doc->GetSelections(selections);
  ConversionPages pages;
  DocSelectionsToConversionPages(doc.get(), selections, pages);
  RecordedRuns recorded;
  FullForecast forecast(options);
  forecast.Observer = &recorded;
  forecast.Forecast(pages, false, nullptr, true, false, nullptr);

  std::vector<Range> ranges;
  const std::string calls = recorded.Text();
  for (const auto& run : recorded.runs)
    for (const TableSegment& t : run)
      ranges.push_back({t.PageNo, t.FirstLineY, t.Bottom, t.ColSet});
  ASSERT_FALSE(ranges.empty()) << calls;
  // On every page one range runs from the header line to the Total row
  // (line positions are whole points near the words' boxes), and all six
  // carry one column set: the ledger's layout recurs.
  int ledgerSet = -1;
  for (const auto& p : rows) {
    const Box& head = p.second.first;
    const Box& total = p.second.second;
    int hits = 0;
    for (const Range& r : ranges) {
      if (r.page != p.first || r.first < head.top - 1 || r.first > head.bottom + 2 || r.bottom < total.top - 1 ||
          r.bottom > total.bottom + 2)
        continue;
      ++hits;
      if (ledgerSet < 0)
        ledgerSet = r.set;
      EXPECT_EQ(r.set, ledgerSet) << "page " << p.first << "\n" << calls;
    }
    EXPECT_EQ(hits, 1) << "page " << p.first << " header " << head.top << " total " << total.bottom << "\n" << calls;
  }
  // Each page is still written with its own ledger section.
  for (const ConversionPage& p : pages)
    ASSERT_NE(p.page->GetCSData(), nullptr);
  RunCommand("rm -rf '" + dir + "'");
}

// A long corpus document through the same road: the pass runs and its
// ranges stand in page and top order on pages of the document.
TEST(ForecastTablePassDriver, ACorpusBookRunsThroughThePass) {
  const std::string path = TOVI_CORPUS_DIR "/sample-files/009-pdflatex-geotopo/GeoTopo-komprimiert.pdf";
  if (!Exists(path))
    GTEST_SKIP() << "corpus file missing";
  StartedEngine engine;
  std::ifstream file(path, std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  Options options;
  auto doc = PdfInputTest::Open(bytes.str(), options);
  const int n = static_cast<int>(doc->GetPagesNum());
  for (PageNo p = 1; p <= doc->GetPagesNum(); ++p)
    doc->GetPage(p)->Select();
  DocSelections selections;
  doc->GetSelections(selections);
  ConversionPages pages;
  DocSelectionsToConversionPages(doc.get(), selections, pages);
  RecordedRuns recorded;
  FullForecast forecast(options);
  forecast.Observer = &recorded;
  forecast.Forecast(pages, false, nullptr, true, false, nullptr);
  int passes = 0;
  for (const auto& run : recorded.runs) {
    ++passes;
    int lastPage = 0, lastFirst = -1;
    for (const TableSegment& t : run) {
      EXPECT_TRUE(t.PageNo >= 1 && t.PageNo <= n) << recorded.Text();
      EXPECT_LE(t.FirstLineY, t.Bottom) << recorded.Text();
      EXPECT_TRUE(t.PageNo > lastPage || (t.PageNo == lastPage && t.FirstLineY > lastFirst)) << recorded.Text();
      lastPage = t.PageNo;
      lastFirst = t.FirstLineY;
    }
  }
  EXPECT_GT(passes, 0);
}

// Hostile pages through the raised-tops road end in a result: 100,000
// glyphs in 1,000 lines, and 300 one-digit columns.
TEST(ForecastTablePassDriver, HostilePagesEndInAResult) {
  if (!Exists("/usr/bin/ps2pdf"))
    GTEST_SKIP() << "ghostscript missing";
  const std::string probe = TOVI_BIN_DIR "/wrtprobe";
  const std::string dir = MakeScratchDir("forecast-table-pass-hostile");
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"glyphs", "/Helvetica findfont 1 scalefont setfont 0 1 999 { /l exch def 10 790 l 0.75 mul sub moveto "
                 "(123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 123456789 "
                 "123456789 ) show } for showpage"},
      {"columns", "/Helvetica findfont 2 scalefont setfont 0 1 299 { /i exch def 0 1 3 { /r exch def "
                  "i 2 mul 1 add 700 r 10 mul sub moveto (7) show } for } for showpage"},
  };
  for (const auto& c : cases) {
    const std::string ps = dir + "/" + c.first + ".ps", pdf = dir + "/" + c.first + ".pdf";
    std::ofstream(ps) << "%!PS\n" << c.second << "\n";
    int status = -1;
    RunCommand("ps2pdf '" + ps + "' '" + pdf + "'", &status);
    ASSERT_EQ(status, 0) << c.first;
    const std::string out =
        RunCommand("timeout 120 '" + probe + "' tables '" + pdf + "' --forecast similar --raise-tops", &status);
    EXPECT_EQ(status, 0) << c.first << ": " << out;
    EXPECT_EQ(out.find("{\"page\":1,\"range\":[1,1]"), 0u) << c.first << ": " << out.substr(0, 300);
  }
  RunCommand("rm -rf '" + dir + "'");
}

} // namespace TablePassDriverTest
} // namespace WRT
} // namespace Brevanteclor
