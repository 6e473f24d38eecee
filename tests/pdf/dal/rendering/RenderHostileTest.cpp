// Hostile content ends in a clear error or a picture, with memory bounded:
// deep and doubling form nesting, huge images, giant dash arrays, a million
// tiny tiles, broken fonts, pages too large to draw.
#include "pdf/adp/Warnings.h"
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Renders page 1 of bytes at dpi; the error code ("" when it drew).
std::string RenderCode(const std::string& bytes, double dpi = 72) {
  std::string path;
  DAL::Document::Ptr document = OpenDocument(bytes, path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  DAL::Rendering::PageImage image;
  return CodeOf([&]() { image.Render(*document->GetPage(1), dpi, DAL::Rendering::PageImage::RGB); });
}

// Forms 10 ... 10 + depth - 1, each drawing the next calls times.
std::vector<std::string> FormChain(int depth, int calls) {
  std::vector<std::string> forms;
  for (int i = 0; i < depth; ++i) {
    std::string content = "0 0 1 rg 0 0 5 5 re f";
    std::string resources = "<< >>";
    if (i + 1 < depth) {
      content = "";
      for (int c = 0; c < calls; ++c)
        content += "/X Do ";
      resources = "<< /XObject << /X " + std::to_string(11 + i) + " 0 R >> >>";
    }
    forms.push_back(
        PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources " + resources, content));
  }
  return forms;
}

TEST(RenderHostile, DeepAndDoublingFormNestingEndsInAnError) {
  const std::string page = "/X Do";
  const std::string resources = "<< /XObject << /X 10 0 R >> >>";
  // A chain deeper than the nesting limit.
  EXPECT_EQ(RenderCode(OnePage(page, resources, FormChain(200, 1))), Code(ERR_PDF_SYNTAX));
  // Within the limit the chain draws.
  EXPECT_EQ(RenderCode(OnePage(page, resources, FormChain(20, 1))), "");
  // Each level drawing the next twice would take 2^30 runs.
  EXPECT_EQ(RenderCode(OnePage(page, resources, FormChain(30, 2))), Code(ERR_PDF_STRUCTURE));
  // A form that draws itself is drawn once.
  EXPECT_EQ(RenderCode(OnePage(page, resources,
                               {PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Resources "
                                                   "<< /XObject << /X 10 0 R >> >>",
                                                   "0 0 1 rg 0 0 5 5 re f /X Do")})),
            "");
}

TEST(RenderHostile, HugeImagesAndShortDataStayBounded) {
  const uint64_t before = PeakRSS();
  const std::string page = "q 200 0 0 200 0 0 cm /Im Do Q";
  const std::string resources = "<< /XObject << /Im 10 0 R >> >>";
  // Four billion pixels announced, ten bytes given.
  EXPECT_EQ(RenderCode(OnePage(page, resources,
                               {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 65535 /Height 65535 "
                                                   "/ColorSpace /DeviceRGB /BitsPerComponent 8",
                                                   "0123456789")})),
            "");
  // A stencil mask of the same size, and an image of no size at all.
  EXPECT_EQ(RenderCode(OnePage("0 g " + page, resources,
                               {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 100000 /Height 100000 "
                                                   "/ImageMask true",
                                                   "ab")})),
            "");
  // A picture of no size draws nothing and says nothing; an inline image
  // whose depth no image has is left out with a warning naming the damage;
  // the page itself draws.
  std::vector<std::string> warnings;
  const ADP::WarningSink previous =
      ADP::SetWarningSink([&warnings](const std::string& text) { warnings.push_back(text); });
  EXPECT_EQ(RenderCode(OnePage(page, resources,
                               {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 0 /Height 5 "
                                                   "/ColorSpace /DeviceGray /BitsPerComponent 8",
                                                   "ab")})),
            "");
  EXPECT_EQ(RenderCode(OnePage("q 100 0 0 100 0 0 cm BI /W 2 /H 2 /CS /G /BPC 3 ID abcd EI Q")), "");
  ADP::SetWarningSink(previous);
  ASSERT_EQ(warnings.size(), 1u);
  for (const std::string& warning : warnings)
    EXPECT_NE(warning.find(Code(ERR_PDF_RESOURCE_DAMAGED)), std::string::npos) << warning;
  EXPECT_LT(PeakRSS() - std::min(before, PeakRSS()), 512ull << 20);
}

TEST(RenderHostile, GiantDashArraysAndTinyTilesDraw) {
  std::string dashes = "[";
  for (int i = 0; i < 100000; ++i)
    dashes += "0.001 ";
  dashes += "] 0 d";
  EXPECT_EQ(RenderCode(OnePage("1 w " + dashes + " 0 0 m 200 200 l 0 200 l 200 0 l S")), "");
  EXPECT_EQ(RenderCode(OnePage("1 w [0.0001 0.0001] 0 d 0 0 m 200 200 l S 0 w [1e-9] 0 d 0 0 m 200 0 l S")), "");
  // A million tiles of a hundredth of a point.
  EXPECT_EQ(RenderCode(OnePage("/Pattern cs /P scn 0 0 200 200 re f", "<< /Pattern << /P 10 0 R >> >>",
                               {PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 "
                                                   "/BBox [0 0 0.01 0.01] /XStep 0.01 /YStep 0.01 /Resources << >>",
                                                   "0 0 0.005 0.005 re f")})),
            "");
  // Steps of zero draw nothing, and a pattern that uses itself stops.
  EXPECT_EQ(RenderCode(OnePage("/Pattern cs /P scn 0 0 200 200 re f", "<< /Pattern << /P 10 0 R >> >>",
                               {PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 "
                                                   "/BBox [0 0 10 10] /XStep 0 /YStep 10 /Resources << >>",
                                                   "0 0 5 5 re f")})),
            "");
  EXPECT_NE(RenderCode(OnePage("/Pattern cs /P scn 0 0 200 200 re f", "<< /Pattern << /P 10 0 R >> >>",
                               {PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 "
                                                   "/BBox [0 0 10 10] /XStep 10 /YStep 10 /Resources "
                                                   "<< /Pattern << /P 10 0 R >> >>",
                                                   "/Pattern cs /P scn 0 0 5 5 re f")})),
            "<other exception>");
}

TEST(RenderHostile, BrokenFontsHugeCoordinatesAndHugePages) {
  // A font program of garbage falls back to a substitute.
  EXPECT_EQ(RenderCode(OnePage("BT /F 20 Tf 10 100 Td (Hello) Tj ET", "<< /Font << /F 10 0 R >> >>",
                               {"<< /Type /Font /Subtype /TrueType /BaseFont /Broken /FirstChar 32 /LastChar 126 "
                                "/FontDescriptor 11 0 R >>",
                                "<< /Type /FontDescriptor /FontName /Broken /Flags 32 /FontFile2 12 0 R >>",
                                PdfBuilder::Stream("", std::string(300, '\x7f'))})),
            "");
  // A Type 3 glyph that shows itself.
  EXPECT_NE(RenderCode(OnePage("BT /T 20 Tf 10 100 Td (a) Tj ET", "<< /Font << /T 10 0 R >> >>",
                               {"<< /Type /Font /Subtype /Type3 /FontBBox [0 0 1 1] /FontMatrix [1 0 0 1 0 0] "
                                "/FirstChar 97 /LastChar 97 /Widths [1] /Encoding << /Differences [97 /a] >> "
                                "/CharProcs << /a 11 0 R >> /Resources << /Font << /T 10 0 R >> >> >>",
                                PdfBuilder::Stream("", "1 0 d0 BT /T 1 Tf (a) Tj ET")})),
            "<other exception>");
  // Coordinates far beyond the device.
  EXPECT_EQ(RenderCode(OnePage("1e30 0 0 1e30 0 0 cm 0 0 m 1e10 1 l 1 1e10 l f 0 0 1 1 re W n 0 0 1 1 re f")), "");
  // Pages too large to draw are refused before anything is allocated.
  EXPECT_EQ(RenderCode(OnePage("0 0 1 1 re f", "<< >>", {}, 10000000, 10000000), 150), Code(ERR_WRONG_PARAM));
  // Unbalanced and excessive saves.
  std::string saves;
  for (int i = 0; i < 10000; ++i)
    saves += "q ";
  EXPECT_EQ(RenderCode(OnePage(saves)), Code(ERR_PDF_SYNTAX));
}

TEST(RenderHostile, AShapeReachingFarBeyondThePageIsDrawnWhereItCrossesIt) {
  // Wedges whose point lies 9.5 million pixels away: coordinates that far
  // still reach the rasteriser (far ones are pulled in only past 10
  // million), and their sub-pixel steps no longer fit 32-bit integers.
  const struct {
    const char* content;
    bool middlePainted;
  } cases[] = {
      {"0 0 1 rg 0 0 m 9500000 100 l 0 200 l h f", true},
      {"0 0 1 rg 0 0 m -9500000 100 l 0 200 l h f", false},
      {"0 0 1 rg 200 0 m -9500000 100 l 200 200 l h f", true},
  };
  for (const auto& c : cases) {
    std::string path;
    DAL::Document::Ptr document = OpenDocument(OnePage(c.content), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    DAL::Rendering::PageImage image;
    image.Render(*document->GetPage(1), 72, DAL::Rendering::PageImage::RGB);
    const uint8_t* middle = image.GetPixels().data() + (100 * image.GetWidth() + 100) * 3;
    EXPECT_EQ(middle[0] == 0 && middle[2] == 255, c.middlePainted) << c.content;
    EXPECT_EQ(middle[0] == 255 && middle[1] == 255, !c.middlePainted) << c.content;
  }
}

TEST(RenderHostile, OddTransparencyOverprintTransferAndVerticalEntriesDraw) {
  struct Case {
    std::string name, content, resources;
    std::vector<std::string> extra;
  };
  const std::string group = "/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency ";
  const Case cases[] = {
      {"transfer array of non-functions",
       "/G gs 1 0 0 rg 0 0 50 50 re f",
       "<< /ExtGState << /G << /TR [1 2 3 4] /TR2 /Nonsense >> >> >>",
       {}},
      {"transfer of a two-output function",
       "/G gs 0.5 g 0 0 50 50 re f",
       "<< /ExtGState << /G << /TR << /FunctionType 2 /Domain [0 1] /C0 [0 0] /C1 [1 1] /N 1 >> >> >> >>",
       {}},
      {"overprint mode out of range",
       "/G gs 0 0 0 0 k 0 0 50 50 re f",
       "<< /ExtGState << /G << /OP true /OPM 7 >> >> >>",
       {}},
      {"unknown rendering intent",
       "/G gs /Nonsense ri 1 0 0 rg 0 0 50 50 re f",
       "<< /ExtGState << /G << /RI /Nonsense >> >> >>",
       {}},
      {"group colour space of a pattern",
       "/Fm Do",
       "<< /XObject << /Fm 10 0 R >> >>",
       {PdfBuilder::Stream(group + "/I true /CS /Pattern >>", "1 0 0 rg 0 0 50 50 re f")}},
      {"knockout groups nested deeply",
       "/Fm Do",
       "<< /XObject << /Fm 10 0 R >> >>",
       {PdfBuilder::Stream(group + "/K true >> /Resources << /XObject << /Fm 11 0 R >> >>", "/Fm Do /Fm Do"),
        PdfBuilder::Stream(group + "/K true /I true >> /Resources << /XObject << /Fm 12 0 R >> >>", "/Fm Do"),
        PdfBuilder::Stream(group + "/K true >>", "0 0 1 rg 0 0 1e9 1e9 re f")}},
      {"vertical metrics of huge values",
       "BT /V 12 Tf 10 100 Td <00010002> Tj ET",
       "<< /Font << /V 10 0 R >> >>",
       {"<< /Type /Font /Subtype /Type0 /BaseFont /X /Encoding /Identity-V /DescendantFonts [11 0 R] >>",
        "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /X /CIDSystemInfo << /Registry (Adobe) /Ordering (Identity) "
        "/Supplement 0 >> /W2 [1 [1e300 -1e300 1e300]] /DW2 [1e308 -1e308] >>"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RenderCode(OnePage(c.content, c.resources, c.extra)), "") << c.name;
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
