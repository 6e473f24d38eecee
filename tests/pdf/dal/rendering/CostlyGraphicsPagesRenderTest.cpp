// Pages whose graphics once cost us far more than the peers' whole drawing:
// thousands of thin bars, each after a colour of its own; one shading painted
// in many places; transparency groups whose box is the page and whose content
// is small, nested, knocked out and masked; stencil masks reduced many times
// over. Each must be drawn right against pdftoppm and against mutool draw.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

std::string Bars() {
  // Bars a fifth of a point wide in colours that change from one to the
  // next, each set before its bar and the black one after it, as TikZ
  // writes them.
  std::string content;
  char line[200];
  for (int i = 0; i < 600; ++i) {
    const double x = 10 + i * 0.2, r = (i % 50) / 49.0, g = (i % 7) / 6.0 * r;
    std::snprintf(line, sizeof line, "q %.4f %.4f 0 rg %.5f 20 m %.5f 20 m %.5f 120 l %.5f 120 l %.5f 20 l h f 0 g Q\n",
                  r, g, x, x, x, x + 0.2, x + 0.2);
    content += line;
  }
  return content;
}

std::string ShadedBalls() {
  // The cells lie on whole pixels at 72 and 96 dpi (the page is 201 points
  // high) and their colours change gently: the edges of a clip and where a
  // pixel samples a steep gradient are not what this page is about.
  std::string content;
  char line[200];
  for (int i = 0; i < 40; ++i) {
    std::snprintf(line, sizeof line, "q 1 0 0 1 %d %d cm /Ball Do Q\n", 12 + (i % 8) * 24, 12 + (i / 8) * 30);
    content += line;
  }
  return content;
}

std::string Ball() {
  return PdfBuilder::Stream(
      "/Type /XObject /Subtype /Form /BBox [0 0 21 21] /Resources << /Shading << /S << /ShadingType 2 "
      "/ColorSpace /DeviceRGB /Coords [2 4 18 16] /Extend [true true] /Function << /FunctionType 3 /Domain [0 1] "
      "/Bounds [0.5] /Encode [0 1 0 1] /Functions [<< /FunctionType 2 /Domain [0 1] /C0 [0.95 0.5 0.4] /C1 [0.85 0.3 0.2] "
      "/N 1 >> << /FunctionType 2 /Domain [0 1] /C0 [0.85 0.3 0.2] /C1 [0.7 0.2 0.1] /N 1 >>] >> >> >> >>",
      "0 0 21 21 re W n /S sh");
}

std::string Form(const std::string& group, const std::string& content, const std::string& resources = "<< >>") {
  return PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 200 200] /Group << /S /Transparency " + group +
                                " >> /Resources " + resources,
                            content);
}

// A stencil mask of 31 x 29 samples in hexadecimal: a ring.
std::string RingMask() {
  std::string hex;
  char byte[4];
  for (int y = 0; y < 29; ++y) {
    for (int b = 0; b < 4; ++b) {
      unsigned value = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = b * 8 + bit;
        const double dx = x - 15, dy = y - 14, d2 = dx * dx + dy * dy;
        const bool paint = x < 31 && d2 < 196 && d2 > 64;
        value |= (paint ? 0u : 1u) << (7 - bit);
      }
      std::snprintf(byte, sizeof byte, "%02X", value);
      hex += byte;
    }
  }
  return hex + ">";
}

std::string Masks() {
  std::string content = "0 0 0.6 rg\n";
  char line[120];
  const std::string mask = RingMask();
  for (int i = 0; i < 60; ++i) {
    const double size = 4 + (i % 6) * 1.7;
    std::snprintf(line, sizeof line, "q %.2f 0 0 %.2f %d %d cm BI /W 31 /H 29 /IM true /BPC 1 /F /AHx ID\n", size,
                  size, 10 + (i % 10) * 18, 10 + (i / 10) * 30);
    content += line + mask + "\nEI Q\n";
  }
  return content;
}

TEST(CostlyGraphicsPagesRender, DrawnAsBothPeersDrawThem) {
  const std::string groups =
      "<< /ExtGState << /Half << /ca 0.5 /CA 0.5 >> /Mask << /SMask << /S /Luminosity /G 13 0 R >> >> >> "
      "/XObject << /Small 10 0 R /Nested 11 0 R /Knock 12 0 R >> >>";
  const std::vector<std::string> groupObjects = {
      Form("", "1 0 0 rg 30 30 40 25 re f"),
      Form("/I true", "0 0 1 rg 90 30 30 30 re f /Half gs /Small Do", "<< /ExtGState << /Half << /ca 0.5 >> >> "
                                                                      "/XObject << /Small 10 0 R >> >>"),
      Form("/K true", "0 0.6 0 rg 30 120 50 40 re f /Half gs 0 0 0 rg 55 130 50 40 re f",
           "<< /ExtGState << /Half << /ca 0.5 >> >> >>"),
      Form("", "1 g 120 120 40 40 re f 0.5 g 140 140 40 40 re f"),
  };
  const struct {
    const char* name;
    std::string content, resources;
    std::vector<std::string> extra;
  } cases[] = {
      {"thin bars", Bars(), "<< >>", {}},
      {"one shading in forty places", ShadedBalls(), "<< /XObject << /Ball 10 0 R >> >>", {Ball()}},
      {"groups of small content in page-sized boxes",
       "/Half gs /Small Do /Nested Do /Knock Do q /Mask gs 0.8 0.4 0 rg 100 100 90 90 re f Q", groups,
       groupObjects},
      {"stencil masks reduced", Masks(), "<< >>", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(OnePage(c.content, c.resources, c.extra, 200, 201), path, 0);
    for (int dpi : {72, 96}) {
      const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
