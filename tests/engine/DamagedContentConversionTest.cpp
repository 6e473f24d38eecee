// Pages whose content streams do not parse to the end, and pages with more
// forms than the typed model keeps loaded, through the whole conversions:
// the text export and the writers read the rest of the page as the common
// viewers do, and nothing reads an object the swap rule let go.
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/PdfInputTestSupport.h"

#include "common/StringConversions.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace EngineTest;
using PdfInputTest::OnePage;

// The text export of all pages, and every writer run on the same document.
struct Converted {
  std::string text;
  std::string txtError, htmlError, docxError, xlsxError;
};

Converted ConvertAll(const std::string& bytes, const std::string& scratch) {
  Converted c;
  std::shared_ptr<PDF::Document> doc = PdfInputTest::Open(bytes);
  doc->Select();
  const std::wstring dir = WidePath(MakeScratchDir(scratch));
  std::wstring text;
  c.txtError = ThrownCode([&] { doc->ConvertToTXT(text, nullptr, nullptr); });
  c.text = KOB::WStrToU8Sys(text);
  std::vector<std::wstring> files;
  c.htmlError = ThrownCode([&] { doc->ConvertToHTML(dir + L"/out.html", files, nullptr, Document::TextAndGraphics); });
  c.docxError = ThrownCode([&] { doc->ConvertToDOCX(dir + L"/out.docx", nullptr, Document::docxStandard); });
  c.xlsxError = ThrownCode([&] { doc->ConvertToXLSX(dir + L"/out.xlsx", nullptr); });
  return c;
}

struct DamageCase {
  const char* what;
  std::string content; // drawn after the word "Before" and before "After"
  // Whether "After" is read too: damage that takes the rest of the content
  // with it (an open string or image) takes it in the common viewers too.
  bool afterKept;
};

TEST(DamagedContentConversion, TheTextAroundAStretchThatDoesNotParseIsConverted) {
  StartedEngine engine;
  ASSERT_TRUE(engine.ok);
  const std::vector<DamageCase> cases = {
      {"a lone greater-than sign", "> 0 0 10 10 re f", true},
      {"a letter in a hexadecimal string", "BT /F1 12 Tf 20 600 Td <4G4> Tj ET", true},
      {"a dictionary end inside an array", "[1 >> 2] pop", true},
      {"arrays nested past the bound", std::string(600, '[') + std::string(600, ']') + " pop", true},
      {"an inline image without its end", "q 10 0 0 10 0 0 cm BI /W 2 /H 2 /BPC 8 /CS /G ID \x01\x02\x03\x04", false},
      {"a string left open", "(never closed", false},
      {"a hexadecimal string left open", "<4142", false},
  };
  const std::string before = "BT /F1 12 Tf 20 700 Td (Before) Tj ET\n";
  const std::string after = "\nBT /F1 12 Tf 20 650 Td (After) Tj ET\n";
  for (size_t i = 0; i < cases.size(); ++i) {
    const DamageCase& c = cases[i];
    SCOPED_TRACE(c.what);
    const std::string page = OnePage(before + c.content + after);
    const Converted out = ConvertAll(page, "damaged_content_" + std::to_string(i));
    EXPECT_EQ(out.txtError, "");
    EXPECT_NE(out.text.find("Before"), std::string::npos) << out.text;
    EXPECT_EQ(out.text.find("After") != std::string::npos, c.afterKept) << out.text;
    EXPECT_EQ(out.htmlError, "");
    EXPECT_EQ(out.docxError, "");
    EXPECT_EQ(out.xlsxError, "");
  }
}

TEST(DamagedContentConversion, ReadingGoesOnBehindABadTokenInTheMiddleOfAStream) {
  StartedEngine engine;
  ASSERT_TRUE(engine.ok);
  const std::string content = "BT /F1 12 Tf 20 700 Td (Before) Tj ET\n"
                              "BT /F1 12 Tf 20 680 Td <4G4> Tj ET > ]\n"
                              "BT /F1 12 Tf 20 650 Td (After) Tj ET\n";
  const Converted out = ConvertAll(OnePage(content), "damaged_content_middle");
  EXPECT_EQ(out.txtError, "");
  EXPECT_NE(out.text.find("Before"), std::string::npos) << out.text;
  EXPECT_NE(out.text.find("After"), std::string::npos) << out.text;
  EXPECT_EQ(out.htmlError, "");
}

// A page that draws one form whose own resources hold more forms than the
// typed model keeps loaded at once: loading the last ones lets the first
// form go while its resources are still being walked.
TEST(DamagedContentConversion, AFormWithMoreFormsThanStayLoaded) {
  StartedEngine engine;
  ASSERT_TRUE(engine.ok);
  const int inner = 620;
  std::map<int, std::string> more;
  std::string names, draws;
  for (int i = 0; i < inner; ++i) {
    const int number = 20 + i;
    names += "/G" + std::to_string(i) + " " + std::to_string(number) + " 0 R ";
    draws += "/G" + std::to_string(i) + " Do\n";
    more[number] = PdfInputTest::PdfObjects::Stream(
        "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /Font << /F1 5 0 R >> >>",
        "BT /F1 10 Tf " + std::to_string(20 + (i % 50) * 11) + " " + std::to_string(100 + (i / 50) * 12) +
            " Td (x) Tj ET");
  }
  more[10] = PdfInputTest::PdfObjects::Stream(
      "/Type /XObject /Subtype /Form /BBox [0 0 612 792] /Resources << /XObject << " + names + ">> >>", draws);
  const std::string bytes =
      OnePage("BT /F1 12 Tf 20 700 Td (Hello forms) Tj ET\nq /Outer Do Q\n", "", "/XObject << /Outer 10 0 R >>", more);
  const Converted out = ConvertAll(bytes, "many_forms");
  EXPECT_EQ(out.txtError, "");
  EXPECT_NE(out.text.find("Hello forms"), std::string::npos) << out.text;
  size_t xs = 0;
  for (char ch : out.text)
    xs += ch == 'x';
  EXPECT_EQ(xs, static_cast<size_t>(inner));
  EXPECT_EQ(out.htmlError, "");
  EXPECT_EQ(out.docxError, "");
  EXPECT_EQ(out.xlsxError, "");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
