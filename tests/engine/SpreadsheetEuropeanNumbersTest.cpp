// Amounts written the European way ("1.234,56") become numbers of their
// value in the sheets when EuropNumbers is on; the delimited text keeps them
// as printed, and without the option they stay text.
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

// A two-column list of labels and amounts in Helvetica.
std::string EuropeanAmountsPdf() {
  const char* rows[][2] = {{"Rent", "1.234,56"}, {"Fees", "12,50"}, {"Tax", "2.000"}, {"Total", "3.247,06"}};
  std::string content = "BT /F1 11 Tf\n";
  int y = 700;
  for (const auto& row : rows) {
    content += "1 0 0 1 72 " + std::to_string(y) + " Tm (" + row[0] + ") Tj\n";
    content += "1 0 0 1 300 " + std::to_string(y) + " Tm (" + row[1] + ") Tj\n";
    y -= 16;
  }
  content += "ET\n";
  PdfObjects pdf;
  pdf.objects[1] = "<< /Type /Catalog /Pages 2 0 R >>";
  pdf.objects[2] = "<< /Type /Pages /Kids [3 0 R] /Count 1 >>";
  pdf.objects[3] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R "
                   "/Resources << /Font << /F1 5 0 R >> >> >>";
  pdf.objects[4] = PdfObjects::Stream("", content);
  pdf.objects[5] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  return pdf.Build();
}

// The numeric cell values of a workbook, one a line: XLSX <v> of cells
// without a string type, ODS office:value.
const char* const kNumbersScript =
    "import re,sys,zipfile\n"
    "z=zipfile.ZipFile(sys.argv[1])\n"
    "if sys.argv[1].endswith('.ods'):\n"
    "  for v in re.findall(r'office:value=\"([^\"]*)\"', z.read('content.xml').decode()): print(v)\n"
    "else:\n"
    "  for a,v in re.findall(r'<c ([^>]*)><v>([^<]*)</v>', z.read('xl/worksheets/sheet1.xml').decode()):\n"
    "    if 't=\"s\"' not in a and 't=\"str\"' not in a: print(v)\n";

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

TEST(SpreadsheetEuropeanNumbers, SheetsTakeTheAmountsByValue) {
  const std::string dir = MakeScratchDir("european-numbers");
  const std::string pdf = dir + "/amounts.pdf";
  {
    std::ofstream file(pdf, std::ios::binary);
    file << EuropeanAmountsPdf();
  }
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

} // namespace
} // namespace WRT
} // namespace Brevanteclor
