// What the sheets make of a cell's text: amounts written the European way
// ("1.234,56") become numbers of their value when EuropNumbers is on (the
// delimited text keeps them as printed, and without the option they stay
// text); turned text keeps its turn in a cell only with RotTokensToExcel.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PdfInputTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using PdfInputTest::PdfObjects;

// One page of the content in Helvetica.
std::string CellValuesPdf(const std::string& content) {
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                   "/Resources << /Font << /F1 5 0 R >> >> >>";
  pdf.objects[4] = PdfObjects::Stream("", content);
  pdf.objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  return pdf.Build();
}

// The numeric cell values of a workbook, one a line in their shortest form
// (XLSX holds ten decimals): XLSX <v> of cells without a string type, ODS
// office:value.
const char* const kNumbersScript =
    "import re,sys,zipfile\n"
    "z=zipfile.ZipFile(sys.argv[1])\n"
    "if sys.argv[1].endswith('.ods'):\n"
    "  for v in re.findall(r'office:value=\"([^\"]*)\"', z.read('content.xml').decode()): print('%.15g' % float(v))\n"
    "else:\n"
    "  for a,v in re.findall(r'<c ([^>]*)>\\s*<v>([^<]*)</v>', z.read('xl/worksheets/sheet1.xml').decode()):\n"
    "    if 't=\"s\"' not in a and 't=\"str\"' not in a: print('%.15g' % float(v))\n";

std::string Converted(const std::string& dir, const std::string& pdf, const std::string& format, bool europ) {
  const std::string out = dir + "/amounts-" + (europ ? "europ" : "plain") + "." + format;
  int status = -1;
  RunCommand("'" TOVI_BIN_DIR "/wrtprobe' convert '" + pdf + "' --to " + format + " --out '" + out +
                 "' --option EuropNumbers=" + (europ ? "1" : "0") + " >/dev/null 2>&1",
             &status);
  if (status != 0 || !Exists(out))
    return "<failed>";
  if (format == "dsv")
    return ReadBytes(out);
  const std::string script = dir + "/numbers.py";
  {
    std::ofstream file(script);
    file << kNumbersScript;
  }
  return RunCommand("/usr/bin/python3 '" + script + "' '" + out + "'");
}

std::string WriteCellValuesPdf(const std::string& path, const std::string& content) {
  std::ofstream file(path, std::ios::binary);
  file << CellValuesPdf(content);
  return path;
}

TEST(SpreadsheetCellValues, SheetsTakeEuropeanAmountsByValue) {
  const std::string dir = MakeScratchDir("european-numbers");
  // A two-column list of labels and amounts.
  const char* rows[][2] = {{"Rent", "1.234,56"}, {"Fees", "12,50"}, {"Tax", "2.000"}, {"Total", "3.247,06"}};
  std::string content = "BT /F1 11 Tf\n";
  int y = 700;
  for (const auto& row : rows) {
    content += "1 0 0 1 72 " + std::to_string(y) + " Tm (" + row[0] + ") Tj\n";
    content += "1 0 0 1 300 " + std::to_string(y) + " Tm (" + row[1] + ") Tj\n";
    y -= 16;
  }
  content += "ET\n";
  const std::string pdf = WriteCellValuesPdf(dir + "/amounts.pdf", content);
  struct Case {
    const char* format;
    bool europ;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {"xlsx", true, {"1234.56\n", "12.5\n", "2000\n", "3247.06\n"}, {"1.23456\n"}},
      {"ods", true, {"1234.56\n", "12.5\n", "2000\n", "3247.06\n"}, {"1.23456\n"}},
      // Without the option the amounts are not read the European way.
      {"xlsx", false, {}, {"1234.56\n", "1.23456\n", "3247.06\n", "12.5\n"}},
      // The delimited text keeps the notation the page prints.
      {"dsv", true, {"1.234,56", "3.247,06"}, {"1234.56", "1,234.56"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.format) + (c.europ ? " europ" : " plain"));
    const std::string got = Converted(dir, pdf, c.format, c.europ);
    ASSERT_NE(got, "<failed>");
    for (const std::string& v : c.present)
      EXPECT_NE(got.find(v), std::string::npos) << v << " in:\n" << got;
    for (const std::string& v : c.absent)
      EXPECT_EQ(got.find(v), std::string::npos) << v << " in:\n" << got;
  }
}

TEST(SpreadsheetCellValues, TurnedTextIsTurnedOnlyWithItsOption) {
  const std::string dir = MakeScratchDir("turned-cells");
  const std::string pdf = WriteCellValuesPdf(dir + "/turned.pdf",
                                             "BT /F1 11 Tf 1 0 0 1 72 700 Tm (Name) Tj 1 0 0 1 200 700 Tm (Amount) Tj ET\n"
                                             "BT /F1 11 Tf 1 0 0 1 72 680 Tm (Rent) Tj 1 0 0 1 200 680 Tm (1234) Tj ET\n"
                                             "BT /F1 11 Tf 0 1 -1 0 400 600 Tm (Turned) Tj ET\n");
  const std::string script = dir + "/styles.py";
  {
    std::ofstream file(script);
    file << "import re,sys,zipfile\n"
            "z=zipfile.ZipFile(sys.argv[1])\n"
            "print('rotations', len(re.findall(r'textRotation=', z.read('xl/styles.xml').decode())))\n"
            "print('turned', 'Turned' in z.read('xl/sharedStrings.xml').decode())\n";
  }
  struct Case {
    bool option;
    const char* expected;
  };
  // Without the option the turned word is an upright cell; with it the
  // turned tokens take part in the layout only and leave no cell.
  const Case cases[] = {{false, "rotations 0\nturned True\n"}, {true, "rotations 0\nturned False\n"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.option);
    const std::string out = dir + (c.option ? "/on.xlsx" : "/off.xlsx");
    int status = -1;
    RunCommand("'" TOVI_BIN_DIR "/wrtprobe' convert '" + pdf + "' --to xlsx --out '" + out +
                   "' --option RotTokensToExcel=" + (c.option ? "1" : "0") + " >/dev/null 2>&1",
               &status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(RunCommand("/usr/bin/python3 '" + script + "' '" + out + "'"), c.expected);
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
