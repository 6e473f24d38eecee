// Delimiter-separated text of a selection, end to end through the engine
// document: pages of given tokens placed into rows and columns, the copy as
// table into memory, files replaced only whole and never lingering, and the peers'
// reading of real PDF tables (tests/tools/sheets_check.py).
#include "common/FileSystem.h"
#include "engine/options/Options.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

using EngineTest::Exists;
using EngineTest::MakeScratchDir;
using EngineTest::ReadBytes;
using EngineTest::RunCommand;
using EngineTest::TestDocument;
using EngineTest::ThrownCode;
using EngineTest::WidePath;

// Three rows of three cells, 10-point boxes well apart.
void DsvAddGrid(GivenTokensPage& page, const std::vector<std::vector<std::u16string>>& cells) {
  for (size_t r = 0; r < cells.size(); ++r)
    for (size_t c = 0; c < cells[r].size(); ++c) {
      const double x = 72 + 150.0 * c, y = 100 + 20.0 * r;
      page.AddText(cells[r][c], UnrotatedRect(x, y, x + 8.0 * cells[r][c].size(), y + 10), static_cast<int32_t>(r + 1),
                   static_cast<int32_t>(c + 1));
    }
}

std::string DsvText(const KOB::U8String& s) { return std::string(s.begin(), s.end()); }

TEST(SpreadsheetDSV, DotsOfATableCellStayInTheCell) {
  // Dots that stand in a table cell are the cell's text: a lone dot, dots
  // set apart, a leader at either end of a text and a table's "not
  // available" all reach the cells as the page writes them.
  TestDocument doc;
  DsvAddGrid(*doc.AddPage(), {{u"Income ..........", u"1234"},
                              {u"..........", u"56"},
                              {u"Tax", u"."},
                              {u"\u2026\u2026\u2026", u"\u00B7\u00B7\u00B7\u00B7 Fees"},
                              {u"and so on...", u"7"},
                              {u". . .", u"..."}});
  doc.Select();
  KOB::U8String out;
  doc.ConvertToDSV(out, nullptr);
  EXPECT_EQ(DsvText(out), "Income ..........,1234\n..........,56\nTax,.\n\u2026\u2026\u2026,\u00B7\u00B7\u00B7\u00B7 Fees\n"
                          "and so on...,7\n. . .,...");
}

TEST(SpreadsheetDSV, CopyAsTableOfAGrid) {
  TestDocument doc;
  DsvAddGrid(*doc.AddPage(), {{u"Name", u"Qty", u"Price"}, {u"apple", u"3", u"1.25"}, {u"=pear", u"12", u"0.5"}});
  doc.Select();
  Options options = doc.GetOptions();
  options.SetDSVDelimiter(L"\t");
  doc.SetOptions(options);
  KOB::U8String out(reinterpret_cast<const unsigned char*>("stale"));
  doc.ConvertToDSV(out, nullptr);
  EXPECT_EQ(DsvText(out), "Name\tQty\tPrice\napple\t3\t1.25\n=pear\t12\t0.5");
}

TEST(SpreadsheetDSV, FilesReplaceOnlyWhenCompleteAndNeverLinger) {
  TestDocument doc;
  auto page = doc.AddPage();
  DsvAddGrid(*page, {{u"a,b", u"1,234"}, {u"say \"x\"", u"7"}});
  doc.Select();
  const std::string dir = MakeScratchDir("dsv_files");
  const std::string target = dir + "/t.csv";
  doc.ConvertToDSV(WidePath(target), nullptr);
  EXPECT_EQ(ReadBytes(target), "\xEF\xBB\xBF\"a,b\",1234\n\"say \"\"x\"\"\",7");
  // An existing target is replaced by a complete new file only: a failed
  // drawing leaves it as it was; a folder is refused before drawing.
  page->SetFailDrawing(true);
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToDSV(WidePath(target), nullptr); }), "WRT::pdfSyntax");
  EXPECT_EQ(ReadBytes(target), "\xEF\xBB\xBF\"a,b\",1234\n\"say \"\"x\"\"\",7");
  page->SetFailDrawing(false);
  KOB::FileRemove(WidePath(target));
  KOB::FileWriteContent(WidePath(target), std::string("old"));
  doc.ConvertToDSV(WidePath(target), nullptr);
  EXPECT_EQ(ReadBytes(target), "\xEF\xBB\xBF\"a,b\",1234\n\"say \"\"x\"\"\",7");
  const unsigned draws = page->GetDrawCount();
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToDSV(WidePath(dir), nullptr); }), "WRT::fileSave");
  EXPECT_EQ(page->GetDrawCount(), draws);
  // A drawing that fails leaves no file and the caller's text unchanged.
  page->SetFailDrawing(true);
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToDSV(WidePath(dir + "/u.csv"), nullptr); }), "WRT::pdfSyntax");
  KOB::U8String out;
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToDSV(out, nullptr); }), "WRT::pdfSyntax");
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "t.csv\n");
}

TEST(SpreadsheetDSV, AbortLeavesNothing) {
  TestDocument doc;
  for (int i = 0; i < 3; ++i)
    DsvAddGrid(*doc.AddPage(), {{u"x", u"y"}});
  doc.Select();
  const std::string dir = MakeScratchDir("dsv_abort");
  EngineTest::RecordingMonitor monitor;
  monitor.abortAtPoll = 1;
  const std::string code = ThrownCode([&] { doc.ConvertToDSV(WidePath(dir + "/a.csv"), &monitor); });
  EXPECT_NE(code.find("aborted"), std::string::npos) << code;
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "");
}

TEST(SpreadsheetDSV, Excel21RefusesAPageThatStartsPastItsRows) {
  // With 65001 empty rows between pages, the second page still starts inside
  // an Excel 2.1 sheet and the third would not: it is refused even when it
  // holds nothing, and the half-written file goes with it.
  struct Case {
    int pages;
    std::string code;
  } cases[] = {{2, ""}, {3, "WRT::outDocCannotFitData"}};
  for (const Case& c : cases) {
    TestDocument doc;
    for (int i = 0; i < c.pages; ++i) {
      auto page = doc.AddPage();
      if (i < 2)
        DsvAddGrid(*page, {{u"x"}});
    }
    doc.Select();
    Options options = doc.GetOptions();
    options.SetNumOfRowsBetweenPagesExcel(65001);
    doc.SetOptions(options);
    const std::string dir = MakeScratchDir("xls_rows_" + std::to_string(c.pages));
    const std::string path = dir + "/rows.xls";
    EXPECT_EQ(ThrownCode([&] { doc.ConvertToMSExcel21(WidePath(path), nullptr); }), c.code) << c.pages;
    EXPECT_EQ(Exists(path), c.code.empty()) << c.pages;
  }
}

TEST(SpreadsheetDSV, PeersReadTablesFromPDF) {
  const std::string probe = std::string(TOVI_BIN_DIR) + "/wrtprobe";
  ASSERT_TRUE(Exists(probe));
  int status = 0;
  const std::string out =
      RunCommand("/usr/bin/python3 '" TOVI_SOURCE_DIR "/tests/tools/sheets_check.py' '" + probe + "' 2>&1", &status);
  EXPECT_EQ(status, 0) << out;
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
