// The full forecast's driver (input checks, many pages, abort while drawing)
// and the copy-table road of wrtprobe tables on generated fixtures, the
// corpus and hostile pages.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GivenTokensPage.h"
#include "tests/engine/TokenTestSupport.h"

#include "engine/FullForecast.h"
#include "engine/fonts/FontTrackers.h"
#include "engine/forecast/ForecastStructCalc.h"
#include "engine/input/Draw.h"
#include "engine/options/Options.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"

#include "common/StringConversions.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using namespace TokenTestSupport;

const std::string kProbe = TOVI_BIN_DIR "/wrtprobe";
const std::string kTools = TOVI_SOURCE_DIR "/tests/tools";

struct Pages {
  TestDocument doc;
  ConversionPages list;
  explicit Pages(size_t n, bool text = true) {
    for (size_t i = 0; i < n; ++i) {
      auto page = doc.AddPage();
      if (text) {
        page->AddText(u"Item", UnrotatedRect(72, 700, 100, 710), 1, 1);
        page->AddText(u"12.50", UnrotatedRect(300, 700, 330, 710), 1, 2);
      }
      list.push_back({page, Selections(1, page->GetUnrotatedRect())});
    }
  }
  unsigned Draws() const {
    unsigned d = 0;
    for (const ConversionPage& p : list)
      d += static_cast<const GivenTokensPage&>(*p.page).GetDrawCount();
    return d;
  }
};

TEST(FullForecastDriver, RefusedInputsAndSearchesThatDoNothing) {
  StartedEngine engine;
  Options options;
  {
    FullForecast f(options);
    EXPECT_EQ(ErrorOf([&] { f.Forecast({}, true, nullptr, false, true, nullptr); }).substr(0, 15), "WRT::wrongParam");
  }
  {
    // A search over more than 500 pages: nothing is drawn or written.
    Pages pages(501);
    TableSearchTarget target;
    target.PageNo = 1;
    target.Top = 0;
    target.Bottom = 100;
    FullForecast f(options);
    EXPECT_EQ(ErrorOf([&] { f.Forecast(pages.list, true, nullptr, false, true, &target); }), "");
    EXPECT_FALSE(f.WholeRange);
    EXPECT_EQ(pages.Draws(), 0u);
    for (const ConversionPage& p : pages.list)
      EXPECT_EQ(p.page->GetCSData(), nullptr);
  }
  {
    // A target section bound to a named structure.
    Pages pages(2);
    auto data = std::make_shared<CSData>();
    pages.list[0].page->SetCSData(data);
    pages.list[0].page->AddTableRaw(50, 150);
    pages.list[0].page->SetTSNameRaw(0, L"Invoice");
    TableSearchTarget target;
    target.PageNo = 1;
    target.Top = 50;
    target.Bottom = 150;
    FullForecast f(options);
    EXPECT_EQ(ErrorOf([&] { f.Forecast(pages.list, true, nullptr, false, true, &target); }), "");
    // Nothing written: the searched page keeps its data as it was, the
    // other page gets none.
    EXPECT_EQ(pages.list[0].page->GetCSData(), data);
    EXPECT_EQ(data->GetTables().size(), 1u);
    EXPECT_EQ(pages.list[1].page->GetCSData(), nullptr);
  }
}

TEST(FullForecastDriver, PagesDrawnOnTheCallingThread) {
  // Pages past the drawing window are drawn one at a time, in order; the
  // caller's device slot holds the device of the page drawn last.
  StartedEngine engine;
  Options options;
  Pages pages(2);
  FullForecast f(options);
  auto trackers = std::make_shared<FontTrackers>();
  std::shared_ptr<Draw> device;
  FullForecast::PageList drawn;
  FullForecast::TokenizerList tokenizers;
  EXPECT_FALSE(f.DrawPageNow(1, pages.list, trackers, device, drawn, tokenizers, nullptr));
  EXPECT_EQ(device, nullptr);
  EXPECT_EQ(pages.Draws(), 0u);

  ASSERT_TRUE(f.DrawPageNow(0, pages.list, trackers, device, drawn, tokenizers, nullptr));
  ASSERT_NE(device, nullptr);
  ASSERT_EQ(drawn.size(), 1u);
  ASSERT_EQ(tokenizers.size(), 1u);
  EXPECT_EQ(drawn[0], pages.list[0].page);
  EXPECT_EQ(pages.Draws(), 1u);
  // Prepared for the table passes: the reading-order list holds the text.
  ASSERT_NE(tokenizers[0]->sequentialTokens, nullptr);

  // A page already drawn is not drawn again and leaves the slot alone.
  const std::shared_ptr<Draw> first = device;
  EXPECT_TRUE(f.DrawPageNow(0, pages.list, trackers, device, drawn, tokenizers, nullptr));
  EXPECT_EQ(device, first);
  EXPECT_EQ(pages.Draws(), 1u);

  ASSERT_TRUE(f.DrawPageNow(1, pages.list, trackers, device, drawn, tokenizers, nullptr));
  EXPECT_NE(device, first);
  EXPECT_EQ(drawn.size(), 2u);
  EXPECT_EQ(tokenizers.size(), 2u);
  EXPECT_EQ(pages.Draws(), 2u);
  EXPECT_FALSE(f.DrawPageNow(2, pages.list, trackers, device, drawn, tokenizers, nullptr));
}

TEST(FullForecastDriver, PreparingAPageNotYetDrawnDoesNothing) {
  StartedEngine engine;
  Options options;
  Pages pages(2);
  FullForecast f(options);
  FullForecast::PageList drawn;
  FullForecast::TokenizerList tokenizers;
  struct Case {
    const char* name;
    size_t drawnPages, tokenizers;
    int index;
  };
  const Case cases[] = {
      {"nothing drawn", 0, 0, 0},
      {"drawn, no tokenizer yet", 1, 0, 0},
      {"a tokenizer, the page not listed", 0, 1, 0},
      {"a listed page whose tokenizer is missing", 1, 1, 0},
      {"past the page list", 2, 2, 2},
      {"negative", 1, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    drawn.assign(c.drawnPages, pages.list[0].page);
    tokenizers.assign(c.tokenizers, nullptr);
    f.PreparePage(false, pages.list, c.index, nullptr, drawn, tokenizers, nullptr);
    EXPECT_EQ(drawn.size(), c.drawnPages);
    EXPECT_EQ(tokenizers.size(), c.tokenizers);
    EXPECT_EQ(pages.Draws(), 0u);
  }
  // Asked to draw with no drawer, or a page the list does not hold, it
  // draws and lists nothing rather than reading past what it was given.
  for (int index : {0, 2}) {
    SCOPED_TRACE(index);
    drawn.clear();
    tokenizers.clear();
    f.PreparePage(true, pages.list, index, nullptr, drawn, tokenizers, nullptr);
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(tokenizers.empty());
    EXPECT_EQ(pages.Draws(), 0u);
  }
}

TEST(FullForecastDriver, APreparedPageKeepsItsPageListUncommitted) {
  // The reading-order clones carry their drawing predecessors, which are
  // tokens of the page list: a page list dropped at the end of the
  // preparation would leave those links dangling, and committing takes
  // the clones with it, so the analysis would find no token at all. The
  // forecast therefore never commits: the tokenizer frees both lists when
  // it goes.
  StartedEngine engine;
  Options options;
  Pages pages(1);
  FullForecast f(options);
  auto trackers = std::make_shared<FontTrackers>();
  std::shared_ptr<Draw> device;
  FullForecast::PageList drawn;
  FullForecast::TokenizerList tokenizers;
  ASSERT_TRUE(f.DrawPageNow(0, pages.list, trackers, device, drawn, tokenizers, nullptr));
  ASSERT_EQ(tokenizers.size(), 1u);
  Tokenizer& tz = *tokenizers[0];
  ASSERT_NE(tz.tokens, nullptr);
  ASSERT_NE(tz.sequentialTokens, nullptr);
  std::vector<const Token*> pageList;
  for (const Token* t = tz.tokens; t; t = t->next)
    pageList.push_back(t);
  std::vector<std::u16string> texts;
  bool linksIntoPageList = false;
  for (const Token* c = tz.sequentialTokens; c; c = c->next) {
    EXPECT_EQ(std::find(pageList.begin(), pageList.end(), c), pageList.end());
    if (c->link && std::find(pageList.begin(), pageList.end(), c->link) != pageList.end())
      linksIntoPageList = true;
    if (c->GetKind() == Token::Text)
      texts.push_back(c->AsText().GetText());
  }
  EXPECT_TRUE(linksIntoPageList);
  EXPECT_EQ(texts, (std::vector<std::u16string>{u"Item", u"12.50"}));

  // Committing now leaves neither list.
  tz.CommitTokens(false);
  EXPECT_EQ(tz.tokens, nullptr);
  EXPECT_EQ(tz.sequentialTokens, nullptr);
}

TEST(FullForecastDriver, RangesAndTheDefaultStructure) {
  StartedEngine engine;
  Options options;
  struct Case {
    const char* name;
    size_t pages;
    bool separate, wholeRange;
    bool shared;
  } cases[] = {
      {"single pages", 3, true, true, false},
      // Whole-range chunks are written in runs of pages whose tables go
      // on: pages without tables stand alone.
      {"similar pages, whole range", 3, false, true, false},
      {"similar pages, sequential", 3, false, false, true},
      {"501 pages run sequentially", 501, false, true, true},
  };
  for (const Case& c : cases) {
    Pages pages(c.pages, false);
    FullForecast f(options);
    f.Forecast(pages.list, c.separate, nullptr, false, c.wholeRange, nullptr);
    EXPECT_EQ(f.WholeRange, c.wholeRange && c.pages <= 500) << c.name;
    for (const ConversionPage& p : pages.list)
      ASSERT_NE(p.page->GetCSData(), nullptr) << c.name;
    EXPECT_EQ(pages.list[0].page->GetCSData() == pages.list[1].page->GetCSData(), c.shared) << c.name;
    // No text, so no table rows anywhere: page 1 gets the default
    // structure, whose row is written like any other.
    EXPECT_FALSE(f.NoTableRows) << c.name;
    EXPECT_EQ(pages.list[0].page->GetCSData()->GetTables().size(), 1u) << c.name;
    // Page 1 is drawn once more, in either mode, as the first run's own
    // tokenizer.
    EXPECT_EQ(pages.Draws(), c.pages + 1) << c.name;
  }
  {
    // That second drawing is made on the calling thread, after the window,
    // also when the window is drawn on the drawer's thread.
    Options threaded;
    threaded.SetMultithreadedConversion(true);
    for (bool wholeRange : {true, false}) {
      Pages pages(3);
      FullForecast f(threaded);
      f.Forecast(pages.list, false, nullptr, false, wholeRange, nullptr);
      const auto& page0 = static_cast<const GivenTokensPage&>(*pages.list[0].page);
      EXPECT_EQ(page0.GetDrawCount(), 2u) << wholeRange;
      EXPECT_EQ(page0.GetLastDrawThread(), std::this_thread::get_id()) << wholeRange;
      // The window itself was drawn on the drawer's thread.
      const auto& page1 = static_cast<const GivenTokensPage&>(*pages.list[1].page);
      EXPECT_NE(page1.GetLastDrawThread(), std::this_thread::get_id()) << wholeRange;
    }
  }
  {
    // Pages with a table have table rows. The lines differ from page to
    // page: a line repeated on every page would be a running head.
    Pages pages(2, false);
    for (size_t i = 0; i < pages.list.size(); ++i) {
      auto page = std::static_pointer_cast<GivenTokensPage>(pages.list[i].page);
      for (int line = 0; line < 4; ++line) {
        const double y = 700 - 14 * line;
        const std::u16string n = KOB::WStrToU16(std::to_wstring(10 * (i + 1) + line) + L".50");
        page->AddText(line % 2 ? u"Fees" : u"Item", UnrotatedRect(72, y, 100, y + 10), 1 + line, 1);
        page->AddText(n, UnrotatedRect(300, y, 330, y + 10), 1 + line, 2);
      }
    }
    FullForecast f(options);
    f.Forecast(pages.list, true, nullptr, false, true, nullptr);
    EXPECT_FALSE(f.NoTableRows);
  }
  // A page that already has page-group data keeps it.
  Pages pages(2);
  auto mine = std::make_shared<CSData>();
  pages.list[1].page->SetCSData(mine);
  FullForecast f(options);
  f.Forecast(pages.list, true, nullptr, false, true, nullptr);
  EXPECT_EQ(pages.list[1].page->GetCSData(), mine);
}


TEST(FullForecastDriver, DefaultStructureAtTheFirstTextOnWholePoints) {
  // Raised table tops, and pages whose only line repeats as a running head:
  // no table rows, so the default structure is one column at the first
  // text. Its column starts at the text's left edge and is as wide as the
  // text, each in whole points (truncated), so the table's inner lines
  // stand 2 points outside trunc(left) and trunc(left) + trunc(width).
  StartedEngine engine;
  Options options;
  struct Case {
    double left, right;
    double leftLine, rightLine;
  } cases[] = {
      {72.7, 100.4, 70, 101},  // fractions adding up past a point: not counted
      {72.25, 99.95, 70, 101},
      {90.0, 117.7, 88, 119},  // whole left edge
      {40.9, 61.8, 38, 62},
      {150.5, 151.2, 148, 152}, // narrower than a point: no width
  };
  for (const Case& c : cases) {
    TestDocument doc;
    ConversionPages list;
    for (int i = 0; i < 3; ++i) {
      auto page = doc.AddPage();
      page->AddText(u"Hello", UnrotatedRect(c.left, 40.3, c.right, 50.6), 1, 1);
      list.push_back({page, Selections(1, page->GetUnrotatedRect())});
    }
    FullForecast f(options);
    f.Forecast(list, false, nullptr, true, false, nullptr);
    EXPECT_FALSE(f.NoTableRows) << c.left;
    const std::shared_ptr<CSData> data = list[0].page->GetCSData();
    ASSERT_NE(data, nullptr) << c.left;
    ASSERT_EQ(data->GetTables().size(), 1u) << c.left;
    const std::shared_ptr<TableStructure> ts = data->GetTables()[0]->GetTS();
    ASSERT_NE(ts, nullptr) << c.left;
    ASSERT_EQ(ts->GetCols().size(), 3u) << c.left;
    EXPECT_EQ(ts->GetCols()[1].GetX1(), c.leftLine) << c.left;
    EXPECT_EQ(ts->GetCols()[2].GetX1(), c.rightLine) << c.left;
  }
}

TEST(FullForecastDriver, AbortWhileDrawing) {
  StartedEngine engine;
  Options options;
  for (bool threaded : {false, true}) {
    options.SetMultithreadedConversion(threaded);
    Pages pages(40);
    auto kept = std::make_shared<CSData>();
    pages.list[5].page->SetCSData(kept);
    RecordingMonitor monitor;
    monitor.abortAtPoll = 10;
    FullForecast f(options);
    const std::string error = ErrorOf([&] { f.Forecast(pages.list, false, &monitor, false, true, nullptr); });
    EXPECT_NE(error.find("aborted"), std::string::npos) << error;
    EXPECT_EQ(pages.list[5].page->GetCSData(), kept);
    EXPECT_LT(pages.Draws(), 40u);
  }
}

// What the forecast wrote on each page: its sections' bounds and column
// lines, one line per page.
std::string WrittenSections(const ConversionPages& list) {
  std::ostringstream out;
  for (const ConversionPage& p : list) {
    const auto& data = p.page->GetCSData();
    out << (data ? "" : "none");
    if (data)
      for (const auto& section : data->GetTables()) {
        if (!section)
          continue;
        out << "[" << section->GetRect().Y1 << "," << section->GetRect().Y2;
        if (const auto& ts = section->GetTS())
          for (const VertLine& line : ts->GetCols())
            out << " " << line.GetX1() << ":" << static_cast<int>(line.GetType());
        out << "]";
      }
    out << "\n";
  }
  return out.str();
}

// The pages' table preparation runs with their drawing, on the drawer's
// threads when there are any: sequential and whole-range forecasts write
// on every page what they write with one thread.
TEST(FullForecastDriver, PagesDrawnOnTheDrawersThreadsWriteWhatOneThreadWrites) {
  StartedEngine engine;
  auto fill = [](Pages& pages) {
    for (size_t i = 0; i < pages.list.size(); ++i) {
      auto page = std::static_pointer_cast<GivenTokensPage>(pages.list[i].page);
      // Pages of a table of three columns, of 3 to 17 lines, and a note.
      const int lines = 3 + static_cast<int>((i * 7) % 15);
      for (int line = 0; line < lines; ++line) {
        const double y = 600 - 14 * line;
        const std::u16string a = KOB::WStrToU16(std::to_wstring(100 * (i + 1) + line) + L".25");
        const std::u16string b = KOB::WStrToU16(L"(" + std::to_wstring(3 + line % 9) + L".75)");
        page->AddText(line % 3 ? u"Fees" : u"Interest", UnrotatedRect(72, y, 120, y + 10), 1 + line, 1);
        page->AddText(a, UnrotatedRect(300, y, 340, y + 10), 1 + line, 2);
        page->AddText(b, UnrotatedRect(420, y, 450, y + 10), 1 + line, 3);
      }
      page->AddText(u"Notes follow", UnrotatedRect(72, 700, 150, 710), 100, 4);
    }
  };
  for (bool wholeRange : {false, true}) {
    SCOPED_TRACE(wholeRange);
    std::string single;
    for (bool threaded : {false, true}) {
      SCOPED_TRACE(threaded);
      Options options;
      options.SetMultithreadedConversion(threaded);
      Pages pages(12, false);
      fill(pages);
      FullForecast f(options);
      f.Forecast(pages.list, false, nullptr, false, wholeRange, nullptr);
      EXPECT_FALSE(f.NoTableRows);
      const std::string written = WrittenSections(pages.list);
      if (!threaded)
        single = written;
      else
        EXPECT_EQ(written, single);
    }
    EXPECT_EQ(single.find("none"), std::string::npos) << single;
  }
}

TEST(FullForecastDriver, AThousandColumnRowIsCheckedWithinItsBudget) {
  Options options;
  // 1,000 columns, 200 lines of 50 words.
  std::vector<Token*> chain;
  for (int line = 1; line <= 200; ++line)
    for (int w = 0; w < 50; ++w) {
      TextToken* t = MakeText(u"word", 10.0f + 20.0f * w, 3, 10.0f * line, 8);
      t->row = line;
      t->lineY = 10 * line;
      chain.push_back(t);
    }
  auto tz = std::shared_ptr<Tokenizer>(SequentialOf(chain).release());
  tz->Page = EngineTest::DocumentPage(2000, 2200, 0);
  tz->tableRows.resize(1);
  for (int c = 0; c < 1000; ++c)
    tz->tableRows[0].Columns.push_back({100 + 10 * c, 8});
  ForecastStructCalc calc(tz.get(), options);
  calc.CheckTokensAcrossVertLines(tz, -10000, 10000);
  EXPECT_GE(tz->tableRows[0].Columns.size(), 1u);
  EXPECT_LE(tz->tableRows[0].Columns.size(), 1000u);
  // Whatever was joined covers what it joined: columns stay in order.
  const auto& cols = tz->tableRows[0].Columns;
  for (size_t i = 1; i < cols.size(); ++i)
    EXPECT_LT(cols[i - 1].x, cols[i].x);
}

std::string TempFolder() {
  char pattern[] = "/tmp/forecast-XXXXXX";
  const char* dir = mkdtemp(pattern);
  return dir ? dir : "";
}

TEST(WrtprobeTables, FixturesCorpusAndForecast) {
  if (!Exists("/usr/bin/ps2pdf") || !Exists("/usr/bin/pdftotext"))
    GTEST_SKIP() << "ghostscript or poppler-utils missing";
  const std::string dir = TempFolder();
  ASSERT_FALSE(dir.empty());
  int status = -1;
  RunCommand("python3 '" + kTools + "/make_table_fixtures.py' '" + dir + "'", &status);
  ASSERT_EQ(status, 0);
  // The 24-page report of the template checks, with its own form of truth.
  RunCommand("python3 '" + kTools + "/make_report_fixture.py' '" + dir + "/report24.pdf' 24", &status);
  ASSERT_EQ(status, 0);
  std::string files = "'" + dir + "/amounts.pdf' '" + dir + "/prose.pdf' '" + dir + "/labels.pdf' '" + dir +
                      "/report.pdf' '" + dir + "/ledger.pdf' '" + dir + "/opposite.pdf'";
  // Every corpus page but the password-protected one.
  std::string corpus;
  const std::string list = RunCommand("ls " TOVI_CORPUS_DIR "/sample-files/*/*.pdf 2>/dev/null | grep -v password");
  std::istringstream lines(list);
  for (std::string line; std::getline(lines, line);)
    corpus += " '" + line + "'";
  const std::string out = RunCommand(
      "python3 '" + kTools + "/tables_check.py' '" + kProbe + "' --peer " + files + " --words " + files + corpus +
          " --forecast '" + dir + "/report.pdf'" + " --structures '" + dir + "/amounts.pdf' '" + dir +
          "/report.pdf' '" + dir + "/ledger.pdf' '" + dir + "/opposite.pdf' '" + dir + "/balances.pdf' '" + dir +
          "/headed.pdf' '" + dir + "/labels.pdf' '" + dir + "/prose.pdf' '" + dir + "/report24.pdf'" + " --known '" +
          kTools + "/tables_known.txt'" + " --totals '" + dir + "/amounts.pdf' '" + dir + "/report.pdf'" + " --runs '" +
          dir + "/ledger.pdf' '" + dir + "/headed.pdf'" + " --repeated '" + dir + "/headed.pdf'",
      &status);
  EXPECT_EQ(status, 0) << out;
  EXPECT_EQ(out, "");
  // The JSON of one page: its row structures, and with --tokens each token.
  const std::string one = RunCommand("'" + kProbe + "' tables '" + dir + "/amounts.pdf' --page 1 --tokens", &status);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(one.find("{\"page\":1,\"structures\":["), 0u) << one;
  EXPECT_NE(one.find("\"text\":\"1,234.56\""), std::string::npos) << one;
  RunCommand("'" + kProbe + "' tables '" + dir + "/amounts.pdf' --whole-range 2>/dev/null", &status);
  EXPECT_EQ(WEXITSTATUS(status), 2);
  RunCommand("rm -rf '" + dir + "'");
}

// A PDF of one page with the given content stream and page entries.
void WritePdf(const std::string& path, const std::string& content, const std::string& pageEntries) {
  std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      "<< /Type /Page /Parent 2 0 R " + pageEntries + " /Resources << /Font << /F1 5 0 R >> >> /Contents 4 0 R >>",
      "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content + "\nendstream",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  std::string pdf = "%PDF-1.6\n";
  std::vector<size_t> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (size_t o : offsets) {
    char line[32];
    snprintf(line, sizeof line, "%010zu 00000 n \n", o);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         std::to_string(xref) + "\n%%EOF\n";
  std::ofstream(path, std::ios::binary) << pdf;
}

TEST(WrtprobeTables, HostilePagesEndInAResult) {
  const std::string dir = TempFolder();
  ASSERT_FALSE(dir.empty());
  // 100,000 glyphs: 1,000 lines of 100 digits in columns.
  std::string many = "BT /F1 1 Tf\n";
  for (int line = 0; line < 1000; ++line) {
    many += "1 0 0 1 10 " + std::to_string(790 - 0.75 * line) + " Tm (";
    for (int i = 0; i < 10; ++i)
      many += "123456789 ";
    many += ") Tj\n";
  }
  many += "ET";
  WritePdf(dir + "/glyphs.pdf", many, "/MediaBox [0 0 612 792]");
  // A page 50,000 points tall through UserUnit.
  WritePdf(dir + "/tall.pdf", "BT /F1 10 Tf 72 900 Td (Item) Tj 200 0 Td (12.50) Tj ET",
           "/MediaBox [0 0 12 1000] /UserUnit 50");
  for (const char* file : {"glyphs.pdf", "tall.pdf"}) {
    for (const char* extra :
         {"--tokens", "--forecast similar", "--forecast similar --whole-range", "--forecast single --search 1:0"}) {
      int status = -1;
      const std::string out =
          RunCommand("'" + kProbe + "' tables '" + dir + "/" + file + "' " + extra + " 2>&1", &status);
      // A result, or an error the probe reports: never a crash.
      EXPECT_TRUE(WIFEXITED(status)) << file << " " << extra;
      EXPECT_LE(WEXITSTATUS(status), 1) << file << " " << extra << out.substr(0, 300);
      if (WEXITSTATUS(status) == 0) {
        EXPECT_EQ(out.find("{\"page\":1"), 0u) << file << " " << extra << out.substr(0, 300);
      }
    }
  }
  RunCommand("rm -rf '" + dir + "'");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
