// Template mode of the spreadsheet converter: tokens placed by the tables'
// column lines and types, the range's header and footer bands, rows of the
// row lines joined into one cell per column, and the database road with its
// writer thread.
#include "common/Library.h"
#include "common/StringConversions.h"
#include "engine/options/Options.h"
#include "engine/page/Page.h"
#include "engine/templates/CSData.h"
#include "engine/templates/Section.h"
#include "engine/templates/TableStructure.h"
#include "engine/writers/spreadsheet/AsyncDBWriter.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/tools/ThreadBlocked.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <thread>

namespace Brevanteclor {
namespace WRT {
namespace {

using EngineTest::MakeScratchDir;
using EngineTest::RunCommand;
using EngineTest::TestDocument;
using EngineTest::ThrownCode;
using EngineTest::WidePath;

struct Cell {
  std::u16string text;
  double x, y;
};

// A page of 10-point texts, the page selected whole, template mode on with
// one table over the page bound to the structure "Items", and column lines
// at the given x (line 0 stays at 0) of the given types.
void TemplateAddCells(GivenTokensPage& page, const std::vector<Cell>& cells) {
  for (const Cell& c : cells)
    page.AddText(c.text, UnrotatedRect(c.x, c.y, c.x + 6.0 * c.text.size(), c.y + 10), 0, 0);
}

void TemplateColumns(TestDocument& doc, const std::vector<std::pair<double, VertLine::Type>>& lines,
                     const std::vector<std::wstring>& names, VertLine::Type first = VertLine::automatic) {
  for (PageNo p = 1; p <= doc.GetPagesNum(); ++p)
    doc.GetPage(p)->Select();
  doc.CreateCSStructs(Document::forecastConsecutivePages, true);
  const std::shared_ptr<Page> page = doc.GetPage(1);
  page->SetTSName(0, L"Items");
  page->SetColTypeRaw(0, 0, first);
  for (const auto& l : lines)
    page->AddVLRaw(0, l.first, l.second);
  for (size_t i = 0; i < names.size(); ++i)
    page->SetColNameRaw(0, i, names[i]);
}

const std::vector<Cell> kGrid = {
    {u"Item", 72, 100}, {u"Qty", 250, 100}, {u"Note", 400, 100}, {u"apple", 72, 120},  {u"3", 250, 120},
    {u"red", 400, 120}, {u"pear", 72, 140}, {u"12", 250, 140},   {u"green", 400, 140},
};

std::string TemplateDSV(TestDocument& doc) {
  Options options = doc.GetOptions();
  options.SetDSVDelimiter(L",");
  doc.SetOptions(options);
  KOB::U8String out;
  doc.ConvertToDSV(out, nullptr);
  return std::string(out.begin(), out.end());
}

TEST(SpreadsheetTemplate, ColumnsFromTheLinesAndSkippedColumnsDropped) {
  struct Case {
    VertLine::Type second;
    const char* expected;
  };
  const Case cases[] = {
      {VertLine::automatic, "Item,Qty,Note\napple,3,red\npear,12,green"},
      // The skipped column's tokens go; the column after it moves left.
      {VertLine::skipped, "Item,Note\napple,red\npear,green"},
  };
  for (const Case& c : cases) {
    TestDocument doc;
    TemplateAddCells(*doc.AddPage(), kGrid);
    TemplateColumns(doc, {{200, c.second}, {350, VertLine::text}}, {});
    EXPECT_EQ(TemplateDSV(doc), c.expected) << c.second;
  }
}

TEST(SpreadsheetTemplate, HeaderAndFooterBandsAreCut) {
  struct Case {
    bool useHeader, keepFirstHeader, useFooter, keepLastFooter;
    const char* expected;
  };
  // Two pages of the grid, one empty row between them; the header band
  // holds the first row, the footer band the last.
  const Case cases[] = {
      {false, false, false, false, "Item,Qty\napple,3\npear,12\n\nItem,Qty\napple,3\npear,12"},
      {true, false, false, false, "apple,3\npear,12\n\napple,3\npear,12"},
      {true, true, false, false, "Item,Qty\napple,3\npear,12\n\napple,3\npear,12"},
      {false, false, true, false, "Item,Qty\napple,3\n\nItem,Qty\napple,3"},
      {false, false, true, true, "Item,Qty\napple,3\n\nItem,Qty\napple,3\npear,12"},
  };
  std::vector<Cell> two = {kGrid[0], kGrid[1], kGrid[3], kGrid[4], kGrid[6], kGrid[7]};
  for (const Case& c : cases) {
    TestDocument doc;
    TemplateAddCells(*doc.AddPage(), two);
    TemplateAddCells(*doc.AddPage(), two);
    TemplateColumns(doc, {{200, VertLine::automatic}}, {});
    const std::shared_ptr<Page> page = doc.GetPage(1);
    page->SetUseHeader(c.useHeader);
    page->SetKeepFirstHeader(c.keepFirstHeader);
    page->SetUseFooter(c.useFooter);
    page->SetKeepLastFooter(c.keepLastFooter);
    page->SetHeaderPos(105);
    page->SetFooterPos(135);
    EXPECT_EQ(TemplateDSV(doc), c.expected) << c.useHeader << c.keepFirstHeader << c.useFooter << c.keepLastFooter;
  }
}

// Custom row lines: every line is the page's own, in this order.
void TemplateRowLines(Page& page, const std::vector<double>& ys) {
  page.EnableCustHorLines({}, nullptr);
  while (page.GetHLsNum(nullptr) > 0)
    page.DeleteHorLine(0);
  for (double y : ys)
    page.AddHorLine(y);
}

TEST(SpreadsheetTemplate, RowLinesJoinTheTextLinesOfACell) {
  struct Case {
    std::vector<double> lines;
    bool keepEmpty;
    const char* expected;
  };
  const std::vector<Cell> cells = {
      {u"Big", 72, 100}, {u"apple", 72, 115}, {u"3", 250, 115}, {u"pear", 72, 165}, {u"12", 250, 165}};
  const Case cases[] = {
      // Two text lines between the same pair of row lines are one cell.
      {{95, 132, 180}, true, "\"Big\napple\",3\npear,12"},
      // An empty band between two lines keeps its row, unless asked not to.
      {{95, 132, 150, 180}, true, "\"Big\napple\",3\n\npear,12"},
      {{95, 132, 150, 180}, false, "\"Big\napple\",3\npear,12"},
      // A line between the two text lines parts them.
      {{95, 111, 132, 180}, true, "Big\napple,3\npear,12"},
  };
  for (const Case& c : cases) {
    TestDocument doc;
    TemplateAddCells(*doc.AddPage(), cells);
    TemplateColumns(doc, {{200, VertLine::automatic}}, {});
    TemplateRowLines(*doc.GetPage(1), c.lines);
    Options options = doc.GetOptions();
    options.SetKeepEmptyHLRowsExcel(c.keepEmpty);
    doc.SetOptions(options);
    EXPECT_EQ(TemplateDSV(doc), c.expected) << c.lines.size() << c.keepEmpty;
  }
}

// A row made of row lines holds a hundred columns: a token in the 101st
// ends the conversion.
TEST(SpreadsheetTemplate, RowLinesHoldAHundredColumns) {
  for (const bool beyond : {false, true}) {
    TestDocument doc;
    TemplateAddCells(*doc.AddPage(), {{u"a", 1, 100}, {u"z", beyond ? 510.0 : 496.0, 100}});
    std::vector<std::pair<double, VertLine::Type>> lines;
    for (int i = 1; i <= 100; ++i)
      lines.push_back({5.0 * i, VertLine::automatic});
    lines.push_back({600, VertLine::automatic});
    TemplateColumns(doc, lines, {});
    TemplateRowLines(*doc.GetPage(1), {95, 132});
    if (beyond) {
      EXPECT_EQ(ThrownCode([&] { TemplateDSV(doc); }), "WRT::outDocCannotFitData");
    } else {
      const std::string dsv = TemplateDSV(doc);
      EXPECT_EQ(dsv, "a" + std::string(99, ',') + "z") << dsv;
    }
  }
}

TEST(SpreadsheetTemplate, WorkbookCellsOfRowLinesReadBackByOpenpyxl) {
  // The workbook writers write numbers in the library's "C" locale.
  ASSERT_TRUE(KOB::Initialize().empty());
  TestDocument doc;
  TemplateAddCells(*doc.AddPage(), {{u"Big", 72, 100},
                                    {u"apple", 72, 115},
                                    {u"1,234.5", 250, 115},
                                    {u"pear", 72, 145},
                                    {u"12", 250, 145},
                                    {u"007", 400, 145}});
  TemplateColumns(doc, {{200, VertLine::automatic}, {350, VertLine::text}}, {});
  TemplateRowLines(*doc.GetPage(1), {95, 135, 170});
  const std::string dir = MakeScratchDir("template_xlsx");
  const std::string failure = ThrownCode([&] { doc.ConvertToXLSX(WidePath(dir + "/t.xlsx"), nullptr); });
  ASSERT_EQ(failure, "");
  const std::string script = "import openpyxl\n"
                             "ws = openpyxl.load_workbook('" +
                             dir +
                             "/t.xlsx').active\n"
                             "for row in ws.iter_rows(values_only=True):\n"
                             "    print(repr(row))\n";
  EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\""),
            "('Big\\napple', 1234.5, None)\n('pear', 12.0, '007')\n");
  EXPECT_TRUE(KOB::UnInitialize().empty());
}

// Rows made of row lines put several text lines in one cell: the workbook's
// cells then wrap, so that the lines show; rows of the token rows do not.
TEST(SpreadsheetTemplate, RowLineCellsOfAWorkbookWrapTheirLines) {
  ASSERT_TRUE(KOB::Initialize().empty());
  for (const bool rowLines : {false, true}) {
    TestDocument doc;
    TemplateAddCells(*doc.AddPage(), {{u"Big", 72, 100}, {u"apple", 72, 115}, {u"3", 250, 115}});
    TemplateColumns(doc, {{200, VertLine::automatic}}, {});
    if (rowLines)
      TemplateRowLines(*doc.GetPage(1), {95, 135});
    const std::string dir = MakeScratchDir("template_wrap");
    ASSERT_EQ(ThrownCode([&] { doc.ConvertToXLSX(WidePath(dir + "/t.xlsx"), nullptr); }), "");
    const std::string script = "import openpyxl\n"
                               "ws = openpyxl.load_workbook('" +
                               dir +
                               "/t.xlsx').active\n"
                               "print(repr(ws['A1'].value), bool(ws['A1'].alignment.wrap_text))\n";
    EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\""),
              rowLines ? "'Big\\napple' True\n" : "'Big' False\n");
  }
  EXPECT_TRUE(KOB::UnInitialize().empty());
}

// With extra rows, a page whose rows step down by more than 20 points below
// the top 100 leaves one more row after it per step, and one more besides;
// the next page then starts below them.
TEST(SpreadsheetTemplate, ExtraRowsFollowAPageOfWideRowSteps) {
  struct Case {
    bool extra;
    const char* expected;
  };
  const Case cases[] = {{false, "a\nb\n\nc"}, {true, "a\nb\n\n\n\nc"}};
  for (const Case& c : cases) {
    TestDocument doc;
    TemplateAddCells(*doc.AddPage(), {{u"a", 72, 110}, {u"b", 72, 150}});
    TemplateAddCells(*doc.AddPage(), {{u"c", 72, 110}});
    TemplateColumns(doc, {}, {});
    Options options = doc.GetOptions();
    options.SetExtraRowsExcel(c.extra);
    doc.SetOptions(options);
    EXPECT_EQ(TemplateDSV(doc), c.expected) << c.extra;
  }
}

// Unfolded, a table keeps to the 255 rows of the oldest sheets: the tokens
// of the rows past them are dropped.
TEST(SpreadsheetTemplate, AnUnfoldedTableEndsAtRow255) {
  for (const bool unfold : {false, true}) {
    TestDocument doc;
    std::vector<Cell> cells;
    for (int r = 1; r <= 300; ++r)
      cells.push_back({u"r" + KOB::WStrToU16(std::to_wstring(r)), 72, 20.0 + 12 * r});
    TemplateAddCells(*doc.AddPage(612, 3700), cells);
    TemplateColumns(doc, {}, {});
    Options options = doc.GetOptions();
    options.SetExcelTableUnfold(unfold);
    doc.SetOptions(options);
    const std::string dsv = TemplateDSV(doc);
    const size_t lines = static_cast<size_t>(std::count(dsv.begin(), dsv.end(), '\n')) + 1;
    EXPECT_EQ(lines, unfold ? 255u : 300u) << unfold;
    EXPECT_EQ(dsv.substr(dsv.rfind('\n') + 1), unfold ? "r255" : "r300") << unfold;
  }
}

// An Excel 2.1 cell takes no more text than its 254 characters: a text line
// that would pass them stays out of the cell a row line joins; a newer
// workbook keeps it.
TEST(SpreadsheetTemplate, AnExcel21CellStopsTakingLinesAt254Characters) {
  ASSERT_TRUE(KOB::Initialize().empty());
  const std::u16string head(200, u'A'), tail = u"tail" + std::u16string(56, u'Z');
  for (const bool old : {true, false}) {
    TestDocument doc;
    TemplateAddCells(*doc.AddPage(1400, 792), {{head, 20, 100}, {tail, 20, 115}});
    TemplateColumns(doc, {}, {});
    TemplateRowLines(*doc.GetPage(1), {95, 135});
    const std::string dir = MakeScratchDir("template_cap");
    const std::string file = dir + (old ? "/t.xls" : "/t.xlsx");
    ASSERT_EQ(ThrownCode([&] {
                if (old)
                  doc.ConvertToMSExcel21(WidePath(file), nullptr);
                else
                  doc.ConvertToXLSX(WidePath(file), nullptr);
              }),
              "");
    if (old) {
      std::ifstream in(file, std::ios::binary);
      const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      EXPECT_NE(bytes.find(std::string(200, 'A') + "\n"), std::string::npos);
      EXPECT_EQ(bytes.find("tailZZ"), std::string::npos);
    } else {
      const std::string script = "import openpyxl\n"
                                 "ws = openpyxl.load_workbook('" +
                                 file +
                                 "').active\n"
                                 "v = ws['A1'].value\n"
                                 "print(len(v), v.endswith('\\ntail' + 'Z' * 56))\n";
      EXPECT_EQ(RunCommand("/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\""), "261 True\n");
    }
  }
  EXPECT_TRUE(KOB::UnInitialize().empty());
}

// The rows of a workbook as openpyxl reads them, one line a row.
std::string WorkbookRows(const std::string& path) {
  const std::string script = "import openpyxl\n"
                             "ws = openpyxl.load_workbook('" +
                             path +
                             "').active\n"
                             "for row in ws.iter_rows(values_only=True):\n"
                             "    print(repr(row))\n";
  return RunCommand("/usr/bin/python3 -c \"$(cat <<'PY'\n" + script + "PY\n)\"");
}

// European amounts reach the workbook cells in the notation the sheets read,
// as in the automatic placement; a cell that a row buffer joins of several
// text lines keeps the page's own texts, and delimited text keeps them all.
TEST(SpreadsheetTemplate, EuropeanAmountsAreSwappedForTheWorkbookCells) {
  ASSERT_TRUE(KOB::Initialize().empty());
  struct Case {
    bool rowLines;
    const char* workbook;
    const char* dsv;
  };
  const Case cases[] = {
      {false, "('apple', 1234.5)\n('pear', 7.25)\n('fig', 2.5)\n(None, 3.5)\n",
       "apple,\"1.234,5\"\npear,\"7,25\"\nfig,\"2,5\"\n,\"3,5\""},
      {true, "('apple', 1234.5)\n('pear', 7.25)\n('fig', '2,5\\n3,5')\n",
       "apple,\"1.234,5\"\npear,\"7,25\"\nfig,\"2,5\n3,5\""},
  };
  for (const Case& c : cases) {
    TestDocument doc;
    TemplateAddCells(*doc.AddPage(), {{u"apple", 72, 100},
                                      {u"1.234,5", 250, 100},
                                      {u"pear", 72, 130},
                                      {u"7,25", 250, 130},
                                      {u"fig", 72, 160},
                                      {u"2,5", 250, 160},
                                      {u"3,5", 250, 175}});
    TemplateColumns(doc, {{200, VertLine::automatic}}, {});
    if (c.rowLines)
      TemplateRowLines(*doc.GetPage(1), {95, 125, 155, 190});
    Options options = doc.GetOptions();
    options.SetEuropNumbers(true);
    doc.SetOptions(options);
    const std::string dir = MakeScratchDir("template_europ");
    ASSERT_EQ(ThrownCode([&] { doc.ConvertToXLSX(WidePath(dir + "/t.xlsx"), nullptr); }), "");
    EXPECT_EQ(WorkbookRows(dir + "/t.xlsx"), c.workbook) << c.rowLines;
    EXPECT_EQ(TemplateDSV(doc), c.dsv) << c.rowLines;
  }
  EXPECT_TRUE(KOB::UnInitialize().empty());
}

// A page whose rows come from its row lines, empty bands kept, ends below
// the last row it wrote: the next page starts after it, one empty row
// between, whether its rows come from lines or from the token rows.
TEST(SpreadsheetTemplate, APageAfterRowLineRowsStartsBelowThem) {
  ASSERT_TRUE(KOB::Initialize().empty());
  for (const bool secondByLines : {false, true}) {
    TestDocument doc;
    TemplateAddCells(*doc.AddPage(),
                     {{u"Big", 72, 100}, {u"apple", 72, 115}, {u"3", 250, 115}, {u"pear", 72, 165}, {u"12", 250, 165}});
    TemplateAddCells(*doc.AddPage(), {{u"fig", 72, 100}, {u"5", 250, 100}, {u"kiwi", 72, 120}, {u"7", 250, 120}});
    TemplateColumns(doc, {{200, VertLine::automatic}}, {});
    TemplateRowLines(*doc.GetPage(1), {95, 132, 135, 138, 141, 144, 150, 180});
    if (secondByLines)
      TemplateRowLines(*doc.GetPage(2), {95, 112, 135});
    Options options = doc.GetOptions();
    options.SetKeepEmptyHLRowsExcel(true);
    doc.SetOptions(options);
    const std::string dir = MakeScratchDir("template_pages_after_lines");
    ASSERT_EQ(ThrownCode([&] { doc.ConvertToXLSX(WidePath(dir + "/t.xlsx"), nullptr); }), "");
    std::string expected = "('Big\\napple', 3.0)\n";
    for (int band = 0; band < 5; ++band)
      expected += "(None, None)\n";
    expected += "('pear', 12.0)\n(None, None)\n('fig', 5.0)\n('kiwi', 7.0)\n";
    EXPECT_EQ(WorkbookRows(dir + "/t.xlsx"), expected) << secondByLines;
  }
  EXPECT_TRUE(KOB::UnInitialize().empty());
}

TEST(SpreadsheetTemplate, TheDocumentsBandColumnSetsCutAndJoinTheRowsOfLaterPages) {
  // Page 2 repeats the heading; one of its rows ran together ("pea 12"
  // drawn as one text across the Qty line) where page 1's did not.
  auto make = [](TestDocument& doc) {
    TemplateAddCells(*doc.AddPage(), kGrid);
    TemplateAddCells(*doc.AddPage(), {{u"Item", 72, 100}, {u"Qty", 250, 100}, {u"Note", 400, 100},
                                      {u"ap", 72, 120}, {u"ple", 84, 120}, {u"3", 250, 120}, {u"red", 400, 120},
                                      {u"pea 12", 180, 140}, {u"green", 400, 140}});
    TemplateColumns(doc, {{200, VertLine::automatic}, {350, VertLine::automatic}}, {});
  };
  TestDocument plain;
  make(plain);
  const std::string before = TemplateDSV(plain);
  TestDocument doc;
  make(doc);
  // The heading band of page 1 gave the set; page 2's band applies it.
  TableSegment first, second;
  first.PageNo = 1, first.Top = 90, first.Bottom = 100, first.FirstLineY = 100, first.ColSet = 0;
  second = first;
  second.PageNo = 2;
  ColumnData set;
  set.Lefts = {700, 2000, 3950};
  set.Rights = {1980, 3400, 4800};
  set.Resize(3);
  doc.SetFFResults({first, second}, {set}, {}, {});
  const std::string after = TemplateDSV(doc);
  EXPECT_EQ(before, "Item,Qty,Note\napple,3,red\npear,12,green\n\nItem,Qty,Note\nap ple,3,red\npea 12,,green");
  EXPECT_EQ(after, "Item,Qty,Note\napple,3,red\npear,12,green\n\nItem,Qty,Note\nap ple,3,red\npea,12,green");
}

TEST(SpreadsheetTemplate, PreviewsOfPageRanges) {
  TestDocument doc;
  TemplateAddCells(*doc.AddPage(), kGrid);
  TemplateAddCells(*doc.AddPage(), {{u"fig", 72, 100}, {u"5", 250, 100}});
  TemplateColumns(doc, {{200, VertLine::automatic}, {350, VertLine::skipped}}, {});
  // Every page its own range: the second range gets the same columns.
  doc.GetPage(2)->AddVLRaw(0, 200, VertLine::automatic);
  Preview preview;
  doc.ConvertToStructPreview(preview, nullptr, PageRange{1, 2});
  ASSERT_EQ(preview.size(), 2u);
  EXPECT_EQ(preview[0],
            (std::vector<std::vector<std::wstring>>{{L"Item", L"Qty"}, {L"apple", L"3"}, {L"pear", L"12"}}));
  EXPECT_EQ(preview[1].back(), (std::vector<std::wstring>{L"fig", L"5"}));
  // A range that starts at 0 or runs backwards filters nothing.
  for (const PageRange& everything : {PageRange{0, 5}, PageRange{7, 3}}) {
    doc.ConvertToStructPreview(preview, nullptr, everything);
    EXPECT_EQ(preview.size(), 2u);
  }
  doc.ConvertToStructPreview(preview, nullptr, std::vector<unsigned int>{2});
  ASSERT_EQ(preview.size(), 1u);
  EXPECT_EQ(preview[0].back(), (std::vector<std::wstring>{L"fig", L"5"}));
  Options options = doc.GetOptions();
  options.SetDSVDelimiter(L";");
  doc.SetOptions(options);
  KOB::U8String text;
  doc.ConvertToDSVPreview(text, nullptr, PageRange{2, 2});
  EXPECT_EQ(std::string(text.begin(), text.end()), "fig;5");
}

// Records as the sink saw them, with the thread that handed each over.
class RecordingSink : public DBConversionSink {
public:
  std::vector<DBRecord> records;
  std::vector<std::thread::id> threads;
  // The record (1-based) whose storing fails; 0: none.
  size_t failAt = 0;
  KOB::Errors WriteRecord(const DBRecord& record) override {
    records.push_back(record);
    threads.push_back(std::this_thread::get_id());
    if (records.size() == failAt)
      return KOB::Errors(KOB::ErrorCode("DB::full"), "sink", 1);
    return KOB::Errors();
  }
};

std::string Fields(const DBRecord& r) {
  std::wstring out = r.name + L":";
  for (const auto& f : r.fields)
    out += L" " + f.first + L"=" + f.second;
  return std::string(out.begin(), out.end());
}

TEST(SpreadsheetTemplate, DatabaseRowsNamedByTheStructure) {
  struct Case {
    VertLine::Type second;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {VertLine::automatic,
       {"Items: Item=Item Qty=Qty Note=Note", "Items: Item=apple Qty=3 Note=red",
        "Items: Item=pear Qty=12 Note=green"}},
      // A skipped column has no field.
      {VertLine::skipped, {"Items: Item=Item Note=Note", "Items: Item=apple Note=red", "Items: Item=pear Note=green"}},
  };
  for (const Case& c : cases) {
    TestDocument doc;
    TemplateAddCells(*doc.AddPage(), kGrid);
    TemplateColumns(doc, {{200, c.second}, {350, VertLine::text}}, {L"Item", L"Qty", L"Note"});
    RecordingSink sink;
    doc.ConvertToDB(&sink, nullptr);
    std::vector<std::string> got;
    for (const DBRecord& r : sink.records)
      got.push_back(Fields(r));
    EXPECT_EQ(got, c.expected);
    for (std::thread::id id : sink.threads)
      EXPECT_NE(id, std::this_thread::get_id());
  }
  TestDocument plain;
  TemplateAddCells(*plain.AddPage(), kGrid);
  RecordingSink sink;
  EXPECT_EQ(ThrownCode([&] { plain.ConvertToDB(&sink, nullptr); }), "WRT::operationNotAvailable");
}

TEST(SpreadsheetTemplate, DatabaseRowsOfRowLinesAndAFailingSink) {
  TestDocument doc;
  TemplateAddCells(*doc.AddPage(), {{u"Big", 72, 100},
                                    {u"apple", 72, 115},
                                    {u"3", 250, 115},
                                    {u"pear", 72, 145},
                                    {u"12", 250, 145},
                                    {u"fig", 72, 175},
                                    {u"5", 250, 175}});
  TemplateColumns(doc, {{200, VertLine::automatic}}, {L"Item", L"Qty"});
  TemplateRowLines(*doc.GetPage(1), {95, 135, 165, 200});
  // No sink: the converter refuses it.
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToDB(nullptr, nullptr); }), "WRT::wrongParam");
  RecordingSink sink;
  doc.ConvertToDB(&sink, nullptr);
  std::vector<std::string> got;
  for (const DBRecord& r : sink.records)
    got.push_back(Fields(r));
  EXPECT_EQ(got, (std::vector<std::string>{"Items: Item=Big\napple Qty=3", "Items: Item=pear Qty=12",
                                           "Items: Item=fig Qty=5"}));
  // The sink's failure on the second record ends the conversion with it; no
  // record follows.
  RecordingSink failing;
  failing.failAt = 2;
  EXPECT_EQ(ThrownCode([&] { doc.ConvertToDB(&failing, nullptr); }), "DB::full");
  EXPECT_EQ(failing.records.size(), 2u);
}

// The row a page ends on is written after the last token: each cell under
// the column line it was placed by, a skipped column between them having no
// field. Counting the lines from the slot and the skipped lines at the head
// of the list only would give the last cell the skipped line and fail.
TEST(SpreadsheetTemplate, TheRowAPageEndsOnKeepsItsColumnsPastASkippedOne) {
  TestDocument doc;
  TemplateAddCells(*doc.AddPage(), {{u"apple", 72, 115},
                                    {u"3", 250, 115},
                                    {u"red", 400, 115},
                                    {u"pear", 72, 145},
                                    {u"12", 250, 145},
                                    {u"green", 400, 145}});
  TemplateColumns(doc, {{200, VertLine::skipped}, {350, VertLine::text}}, {L"Item", L"Qty", L"Note"});
  TemplateRowLines(*doc.GetPage(1), {95, 135, 165});
  RecordingSink sink;
  ASSERT_EQ(ThrownCode([&] { doc.ConvertToDB(&sink, nullptr); }), "");
  std::vector<std::string> got;
  for (const DBRecord& r : sink.records)
    got.push_back(Fields(r));
  EXPECT_EQ(got, (std::vector<std::string>{"Items: Item=apple Note=red", "Items: Item=pear Note=green"}));
  EXPECT_EQ(TemplateDSV(doc), "apple,red\npear,green");
}

DBRecord Record(const std::wstring& value) { return DBRecord{L"T", {{L"A", value}, {L"C", L""}}}; }

TEST(SpreadsheetTemplate, WriterThreadDeliversInOrderUntilTheFirstFailure) {
  {
    RecordingSink sink;
    PDF2Spreadsheet::AsyncDBWriter writer(&sink, nullptr);
    for (int i = 1; i <= 5; ++i)
      writer.Write(Record(std::to_wstring(i)));
    writer.Finish();
    ASSERT_EQ(sink.records.size(), 5u);
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(sink.records[static_cast<size_t>(i - 1)].fields.front().second, std::to_wstring(i));
    // A second Finish does nothing.
    writer.Finish();
  }
  {
    RecordingSink sink;
    sink.failAt = 3;
    PDF2Spreadsheet::AsyncDBWriter writer(&sink, nullptr);
    std::string code;
    for (int i = 1; i <= 50 && code.empty(); ++i)
      code = ThrownCode([&] { writer.Write(Record(std::to_wstring(i))); });
    if (code.empty())
      code = ThrownCode([&] { writer.Finish(); });
    EXPECT_EQ(code, "DB::full");
    EXPECT_EQ(sink.records.size(), 3u);
  }
  {
    // Refusals of the caller's thread.
    RecordingSink sink;
    EXPECT_EQ(ThrownCode([] { PDF2Spreadsheet::AsyncDBWriter(nullptr, nullptr); }), "WRT::wrongParam");
    PDF2Spreadsheet::AsyncDBWriter writer(&sink, nullptr);
    EXPECT_EQ(ThrownCode([&] { writer.Write(DBRecord{L"T", {}}); }), "WRT::wrongParam");
    EXPECT_EQ(ThrownCode([&] { writer.Write(Record(L"")); }), "WRT::wrongParam");
    writer.Finish();
    EXPECT_TRUE(sink.records.empty());
  }
  {
    // An abort through the monitor stores "WRT::aborted" and delivers nothing more.
    RecordingSink sink;
    EngineTest::RecordingMonitor monitor;
    monitor.abortAtPoll = 1;
    PDF2Spreadsheet::AsyncDBWriter writer(&sink, &monitor);
    std::string code;
    for (int i = 1; i <= 3 && code.empty(); ++i)
      code = ThrownCode([&] { writer.Write(Record(L"x")); });
    if (code.empty())
      code = ThrownCode([&] { writer.Finish(); });
    EXPECT_EQ(code, "WRT::aborted");
    EXPECT_TRUE(sink.records.empty());
  }
}

// A sink that holds the writer thread until told to go on.
class GatedSink : public DBConversionSink {
public:
  std::atomic<int> calls{0};
  std::atomic<bool> go{false};
  KOB::Errors WriteRecord(const DBRecord&) override {
    ++calls;
    while (!go)
      std::this_thread::yield();
    return KOB::Errors();
  }
};

TEST(SpreadsheetTemplate, DeletingTheWriterDropsWhatIsQueued) {
  GatedSink sink;
  std::thread release;
  std::atomic<bool> joining{false};
  const pid_t owner = TestTools::CurrentThreadId();
  {
    PDF2Spreadsheet::AsyncDBWriter writer(&sink, nullptr);
    for (int i = 0; i < 10; ++i)
      writer.Write(Record(L"x"));
    while (sink.calls == 0)
      std::this_thread::yield();
    // The sink's first call ends only once the destructor below waits for
    // the thread: the only place it sleeps, after it emptied the queue.
    release = std::thread([&] {
      joining = TestTools::WaitUntilBlocked(owner);
      sink.go = true;
    });
  }
  release.join();
  EXPECT_TRUE(joining.load()) << "the destructor never waited for the writer thread";
  EXPECT_EQ(sink.calls, 1);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
