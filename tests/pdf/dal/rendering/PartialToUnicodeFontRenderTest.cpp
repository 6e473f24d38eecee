// A Type 1 font whose ToUnicode map names only a few of its codes, as TeX
// pages write them: the font is built once with every other code's text from
// its glyph names, the page is drawn as both peers draw it, and the text
// reads through the map where it names a code and through the names elsewhere.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/dal/InheritedAttributes.h"
#include "pdf/dal/helpers/Fonts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// A Type 1 program of fonts-urw-base35 and its metrics.
const std::string kFolder = "/usr/share/fonts/type1/urw-base35/";
const std::string kProgram = kFolder + "NimbusRoman-Regular.t1", kMetrics = kFolder + "NimbusRoman-Regular.afm";

// The /Widths of codes 32 to 126 from the metrics file (standard encoding).
std::string Widths() {
  std::map<int, int> widths;
  std::istringstream lines(AdpTestSupport::ReadFile(kMetrics));
  std::string line;
  while (std::getline(lines, line)) {
    int code = -1, width = 0;
    if (std::sscanf(line.c_str(), "C %d ; WX %d", &code, &width) == 2 && code >= 32 && code <= 126)
      widths[code] = width;
  }
  std::string text = "[";
  for (int code = 32; code <= 126; ++code)
    text += std::to_string(widths.count(code) ? widths[code] : 0) + " ";
  return text + "]";
}

// Codes A, f and the fi ligature's code are named by the map (A as Greek
// capital alpha, to tell the map from the glyph name); nothing else is.
std::string Page() {
  const std::string program = AdpTestSupport::ReadFile(kProgram);
  const std::string toUnicode = "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                "1 begincodespacerange <00> <FF> endcodespacerange\n"
                                "2 beginbfchar <41> <0391> <66> <0066> endbfchar\n"
                                "endcmap CMapName currentdict /CMap defineresource pop end end\n";
  return OnePage("BT /F1 24 Tf 10 60 Td (ABC fox) Tj 0 -30 Td (Quick) Tj ET",
                 "<< /Font << /F1 10 0 R >> >>",
                 {"<< /Type /Font /Subtype /Type1 /BaseFont /NimbusRoman-Regular /FirstChar 32 /LastChar 126 "
                  "/Widths " + Widths() + " /FontDescriptor 11 0 R /ToUnicode 13 0 R >>",
                  "<< /Type /FontDescriptor /FontName /NimbusRoman-Regular /Flags 34 /FontBBox [-168 -281 1000 "
                  "924] /ItalicAngle 0 /Ascent 683 /Descent -217 /CapHeight 662 /StemV 84 /FontFile 12 0 R >>",
                  PdfBuilder::Stream("/Length1 " + std::to_string(program.size()) + " /Length2 0 /Length3 0",
                                     program),
                  PdfBuilder::Stream("", toUnicode)},
                 200, 100);
}

TEST(PartialToUnicodeFont, DrawnAsBothPeersDrawAndReadThroughMapAndNames) {
  ASSERT_TRUE(std::filesystem::exists(kProgram)) << "fonts-urw-base35 is needed";
  std::string path;
  OpenDocument(Page(), path, 0);
  for (int dpi : {72, 96}) {
    SCOPED_TRACE(std::to_string(dpi) + " dpi");
    const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
    ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
    EXPECT_TRUE(figures.Right()) << figures.Describe();
  }
  DAL::Document::Ptr document = OpenDocumentFile(path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const auto resources = DAL::GetInheritedResources(document->GetCore()->GetPages()[0]);
  const auto font = document->GetCore()->GetFonts().CacheFont(resources->Font.items.at("F1"));
  EXPECT_EQ(font->GetU16Codes("ABC fox"), u"\u0391BC fox");
  EXPECT_EQ(font->GetU16Codes("Quick"), u"Quick");
  // Codes the map leaves out and the font's encoding has no glyph for keep
  // their code as text, as before.
  EXPECT_EQ(font->GetU16Codes("\x7F"), u"\x7F");
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
