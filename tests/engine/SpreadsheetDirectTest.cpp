// The direct converters: tokens straight into cells at their layout rows and
// columns, without the cell grid builder.
#include "common/FileSystem.h"
#include "common/StringConversions.h"
#include "engine/ConversionPages.h"
#include "engine/DocInfo.h"
#include "engine/File.h"
#include "engine/options/Options.h"
#include "engine/writers/spreadsheet/CMiniExcel.h"
#include "engine/writers/spreadsheet/PDF2Spreadsheet.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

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

void DirectAddRow(GivenTokensPage& page, int32_t row, const std::vector<std::u16string>& cells) {
  for (size_t c = 0; c < cells.size(); ++c) {
    const double x = 72 + 150.0 * c, y = 80 + 20.0 * row;
    page.AddText(cells[c], UnrotatedRect(x, y, x + 8.0 * cells[c].size(), y + 10), row, static_cast<int32_t>(c + 1));
  }
}

ConversionPages DirectPages(const TestDocument& doc) {
  DocSelections selections;
  doc.GetSelections(selections);
  ConversionPages pages;
  DocSelectionsToConversionPages(&doc, selections, pages);
  return pages;
}

TEST(SpreadsheetDirect, CellTextsGuardFormulasAndReadDecimalCommas) {
  EngineTest::StartedEngine engine;
  // Tab-delimited, so that the texts' commas reach the file as they are.
  Options tabbed;
  tabbed.SetDSVDelimiter(L"\t");
  TestDocument doc(tabbed);
  const Options& options = doc.GetOptions();
  struct Case {
    const char16_t* in;
    const char16_t* out;
  } cases[] = {{u"=SUM(A1)", u"'=SUM(A1)"}, {u"1 234,5", u"1234.5"}, {u"12,5", u"12.5"},
               {u"1,234", u"1,234"},       {u"abc", u"abc"},         {u"=", u"'="},
               // A blank that does not group thousands stays.
               {u"12 34,5", u"12 34.5"}};
  // One case a row, each text alone in column 1: the file's lines are the
  // cell texts as the delimited converter writes them.
  auto page = doc.AddPage();
  int32_t at = 0;
  for (const Case& c : cases)
    DirectAddRow(*page, at++, {c.in});
  doc.Select();
  const std::string dir = MakeScratchDir("direct_cells");
  PDF2Spreadsheet writer(DocInfo(), DirectPages(doc), options, PDF2Spreadsheet::ConvertToDSV,
                         WidePath(dir + "/cells.csv"), nullptr);
  std::vector<std::string> lines;
  {
    const std::string text = ReadBytes(dir + "/cells.csv");
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
      lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
  }
  ASSERT_EQ(lines.size(), std::size(cases)) << ReadBytes(dir + "/cells.csv");
  for (size_t k = 0; k < lines.size(); ++k)
    EXPECT_EQ(lines[k], KOB::U16ToU8Sys(cases[k].out)) << KOB::U16ToU8Sys(cases[k].in);

  // Excel 2.1 cells: numbers once their signs and grouping are dropped.
  CMiniExcel store(false);
  struct Number {
    const char16_t* in;
    bool number;
    double value;
  } numbers[] = {{u"(45)", true, -45}, {u"1,234", true, 1234}, {u"$1,234.50", true, 1234.5},
                 // Without European numbers a decimal comma is no number of
                 // its own: the converter's cell text made it a point first.
                 {u"12,5", false, 0}, {u"12.5", true, 12.5}, {u"abc", false, 0}};
  int32_t row = 1;
  for (const Number& n : numbers) {
    writer.Excel21Cell(store, row, 2, n.in);
    const excelCell& cell = store.GetCell(static_cast<uint32_t>(row), 1);
    EXPECT_EQ(cell.kind, n.number ? int(excelCell::number) : int(excelCell::text)) << row;
    if (n.number)
      EXPECT_DOUBLE_EQ(cell.numberValue, n.value) << row;
    else
      EXPECT_EQ(cell.textValue, n.in);
    ++row;
  }
}

} // namespace

struct Excel21CellProbe {
  static void SetFile(PDF2Spreadsheet& converter, std::shared_ptr<File> file) {
    converter.m_excel21File = std::move(file);
  }
};

namespace {

// At the first cell past row 65,534 the cells so far are saved into the
// output file and it is closed; the cell is still stored, and the next
// such cell's save into the closed file ends the conversion.
TEST(SpreadsheetDirect, Excel21CellsPastTheLastRowCloseTheFileWithTheCellsSoFar) {
  EngineTest::StartedEngine engine;
  TestDocument doc;
  DirectAddRow(*doc.AddPage(), 0, {u"a"});
  doc.Select();
  const std::string dir = MakeScratchDir("direct_row_limit");
  PDF2Spreadsheet writer(DocInfo(), DirectPages(doc), doc.GetOptions(), PDF2Spreadsheet::ConvertToDSV,
                         WidePath(dir + "/t.csv"), nullptr);
  auto file = std::make_shared<File>(WidePath(dir + "/t.xls"), true, false, true, true);
  Excel21CellProbe::SetFile(writer, file);
  CMiniExcel store(false);
  writer.Excel21Cell(store, 0, 1, u"first");
  writer.Excel21Cell(store, 65534, 2, u"7");
  EXPECT_EQ(ReadBytes(dir + "/t.xls"), "") << "nothing written below the limit";
  writer.Excel21Cell(store, 65535, 1, u"over");
  EXPECT_EQ(store.GetCell(65535, 0).kind, int(excelCell::text));
  const std::string book = ReadBytes(dir + "/t.xls");
  // BOF, the number at (65534, 1), the text at (0, 0), EOF.
  EXPECT_EQ(book, std::string("\x09\x00\x04\x00\x02\x00\x10\x00"
                              "\x03\x00\x0F\x00\xFE\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x1C\x40"
                              "\x04\x00\x0D\x00\x00\x00\x00\x00\x00\x00\x00\x05"
                              "first"
                              "\x0A\x00\x00\x00",
                              8 + 19 + 17 + 4));
  EXPECT_EQ(ThrownCode([&] { writer.Excel21Cell(store, 65536, 1, u"x"); }), "WRT::operationNotAvailable");
  EXPECT_EQ(ReadBytes(dir + "/t.xls"), book);

  // Rows that jump past the limit: the first one still saves what came
  // before it, and the closing save into the closed file fails as a write.
  CMiniExcel jump(false);
  auto second = std::make_shared<File>(WidePath(dir + "/j.xls"), true, false, true, true);
  Excel21CellProbe::SetFile(writer, second);
  writer.Excel21Cell(jump, 3, 1, u"kept");
  writer.Excel21Cell(jump, 70000, 1, u"far");
  EXPECT_EQ(jump.GetCell(70000, 0).kind, int(excelCell::text));
  EXPECT_NE(ReadBytes(dir + "/j.xls").find("kept"), std::string::npos);
  EXPECT_EQ(ThrownCode([&] { jump.SaveToExcel21(second); }), "WRT::operationNotAvailable");
}

// The SpreadsheetML variant: every token a String cell at its column, a row
// element per row that holds cells, an empty row after each page.
TEST(SpreadsheetDirect, SpreadsheetMLRowsAndStringCells) {
  EngineTest::StartedEngine engine;
  TestDocument doc;
  auto first = doc.AddPage();
  DirectAddRow(*first, 0, {u"a&b", u"1234.50"});
  DirectAddRow(*first, 2, {u"<x>"});
  DirectAddRow(*doc.AddPage(), 0, {u"next"});
  doc.Select();
  const std::string dir = MakeScratchDir("direct_sheetml");
  const std::string xml = dir + "/t.xml";
  PDF2Spreadsheet(DocInfo(), DirectPages(doc), doc.GetOptions(), PDF2Spreadsheet::ConvertToMSExcel2003XML,
                  WidePath(xml), nullptr);
  auto cell = [](int column, const std::string& text) {
    return "<Cell ss:Index=\"" + std::to_string(column) + "\"><Data ss:Type=\"String\">" + text + "</Data></Cell>";
  };
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<?mso-application progid=\"Excel.Sheet\"?>\n<Workbook\n"
      "\txmlns=\"urn:schemas-microsoft-com:office:spreadsheet\"\n"
      "\txmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\">\n<Worksheet ss:Name=\"Sheet1\">\n<Table>\n"
      "<Row></Row>\n<Row>\n" +
      cell(1, "a&amp;b") + cell(2, "1234.50") + "\n</Row>\n\n<Row>\n" + cell(1, "&lt;x&gt;") +
      "\n</Row><Row>\n\n</Row>\n\n<Row>\n" + cell(1, "next") + "\n</Row><Row>\n\n</Row>\n\n</Table>\n</Worksheet>\n"
      "</Workbook>\n";
  EXPECT_EQ(ReadBytes(xml), expected);
}

TEST(SpreadsheetDirect, PagesFollowFiveRowsApartIntoNewFilesOnly) {
  EngineTest::StartedEngine engine;
  TestDocument doc;
  auto first = doc.AddPage();
  DirectAddRow(*first, 0, {u"Name", u"=SUM(A1)"});
  DirectAddRow(*first, 2, {u"pear", u"12,5"});
  DirectAddRow(*doc.AddPage(), 0, {u"next", u"7"});
  doc.Select();
  const ConversionPages pages = DirectPages(doc);
  const std::string dir = MakeScratchDir("direct_files");
  const std::string csv = dir + "/t.csv";
  PDF2Spreadsheet(DocInfo(), pages, doc.GetOptions(), PDF2Spreadsheet::ConvertToDSV, WidePath(csv), nullptr);
  const std::string text = ReadBytes(csv);
  EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF") << "no byte-order mark";
  EXPECT_NE(text.find("'=SUM(A1)"), std::string::npos) << text;
  EXPECT_NE(text.find("pear,12.5"), std::string::npos) << text;
  // The second page's offset is the first one's largest row plus 5 plus 1:
  // its first row lands six rows below the first page's last one.
  const size_t pear = text.find("pear"), next = text.find("next");
  ASSERT_NE(next, std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin() + static_cast<long>(pear), text.begin() + static_cast<long>(next), '\n'), 6)
      << text;

  const std::string xls = dir + "/t.xls";
  PDF2Spreadsheet(DocInfo(), pages, doc.GetOptions(), PDF2Spreadsheet::ConvertToMSExcel21, WidePath(xls), nullptr);
  const std::string book = ReadBytes(xls);
  ASSERT_GT(book.size(), 4u);
  EXPECT_EQ(book.substr(0, 4), std::string("\x09\x00\x04\x00", 4)) << "a BIFF2 BOF first";
  EXPECT_NE(book.find("'=SUM(A1)"), std::string::npos);

  // Refusals: a folder at the path, no page, no path; no stray file. An
  // existing file is replaced by the complete new one.
  EXPECT_EQ(ThrownCode([&] {
              PDF2Spreadsheet(DocInfo(), pages, doc.GetOptions(), PDF2Spreadsheet::ConvertToDSV, WidePath(dir), nullptr);
            }),
            "WRT::fileSave");
  EXPECT_EQ(ThrownCode([&] {
              PDF2Spreadsheet(DocInfo(), pages, doc.GetOptions(), PDF2Spreadsheet::ConvertToMSExcel21, WidePath(dir),
                              nullptr);
            }),
            "WRT::fileSave");
  EXPECT_EQ(ThrownCode([&] {
              PDF2Spreadsheet(DocInfo(), pages, doc.GetOptions(), PDF2Spreadsheet::ConvertToMSExcel2003XML,
                              WidePath(dir), nullptr);
            }),
            "WRT::fileSave");
  {
    const std::string before = ReadBytes(csv);
    KOB::FileRemove(WidePath(csv));
    KOB::FileWriteContent(WidePath(csv), std::string("old"));
    PDF2Spreadsheet(DocInfo(), pages, doc.GetOptions(), PDF2Spreadsheet::ConvertToDSV, WidePath(csv), nullptr);
    EXPECT_EQ(ReadBytes(csv), before);
  }
  EXPECT_EQ(ThrownCode([&] {
              PDF2Spreadsheet(DocInfo(), ConversionPages(), doc.GetOptions(), PDF2Spreadsheet::ConvertToMSExcel21,
                              WidePath(dir + "/n.xls"), nullptr);
            }),
            "WRT::operationNotAvailable");
  EXPECT_EQ(ThrownCode([&] {
              PDF2Spreadsheet(DocInfo(), pages, doc.GetOptions(), PDF2Spreadsheet::ConvertToDSV, std::wstring(),
                              nullptr);
            }),
            "WRT::wrongParam");
  EngineTest::RecordingMonitor monitor;
  monitor.abortAtPoll = 1;
  const std::string code = ThrownCode([&] {
    PDF2Spreadsheet(DocInfo(), pages, doc.GetOptions(), PDF2Spreadsheet::ConvertToMSExcel21,
                    WidePath(dir + "/a.xls"), &monitor);
  });
  EXPECT_NE(code.find("aborted"), std::string::npos) << code;
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "t.csv\nt.xls\n");
}

// An output that cannot be opened fails before any page is drawn (the
// conversion shows no progress): the stream variants with "WRT::fileOpen",
// the Excel 2.1 variant with the error of creating its file.
TEST(SpreadsheetDirect, AnOutputThatCannotBeOpenedFailsBeforeAnyPageIsDrawn) {
  EngineTest::StartedEngine engine;
  TestDocument doc;
  DirectAddRow(*doc.AddPage(), 0, {u"a", u"1"});
  DirectAddRow(*doc.AddPage(), 0, {u"b", u"2"});
  doc.Select();
  const ConversionPages pages = DirectPages(doc);
  const std::string dir = MakeScratchDir("direct_unopened");
  const std::wstring path = WidePath(dir + "/missing/t.out");
  struct Case {
    const char* name;
    std::function<void(ProgressMonitor*)> run;
    const char* code;
  } cases[] = {
      {"DSV",
       [&](ProgressMonitor* m) {
         PDF2Spreadsheet(DocInfo(), pages, doc.GetOptions(), PDF2Spreadsheet::ConvertToDSV, path, m);
       },
       "WRT::fileOpen"},
      {"SpreadsheetML",
       [&](ProgressMonitor* m) {
         PDF2Spreadsheet(DocInfo(), pages, doc.GetOptions(), PDF2Spreadsheet::ConvertToMSExcel2003XML, path, m);
       },
       "WRT::fileOpen"},
      {"Excel 2.1",
       [&](ProgressMonitor* m) {
         PDF2Spreadsheet(DocInfo(), pages, doc.GetOptions(), PDF2Spreadsheet::ConvertToMSExcel21, path, m);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    EngineTest::RecordingMonitor monitor;
    const std::string code = ThrownCode([&] { c.run(&monitor); });
    if (c.code)
      EXPECT_EQ(code, c.code) << c.name;
    else
      EXPECT_FALSE(code.empty()) << c.name;
    EXPECT_EQ(monitor.shows, 0) << c.name;
    EXPECT_TRUE(monitor.positions.empty()) << c.name << ": no page is drawn for an output that cannot be written";
  }
  EXPECT_EQ(RunCommand("ls -A '" + dir + "'"), "");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
