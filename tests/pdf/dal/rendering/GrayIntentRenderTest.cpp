// Gray under each rendering intent: a page whose graphics state, ri operator
// and image dictionary name the intent paints a gray ramp, a gray image and
// gray text. Gray is the display's own white and black at every intent, so
// every pixel stays neutral and the page is drawn as both peers draw it (a
// gray profile whose white differs from the output's turned white cyan
// under the absolute intent).
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Eleven gray steps from black to white, one byte each, as hex.
std::string RampHex() {
  std::string hex;
  for (int i = 0; i <= 10; ++i) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned>(i * 255 / 10));
    hex += digits;
  }
  return hex + ">";
}

std::string GrayPage(const std::string& intent) {
  std::string content = "/GS gs /" + intent + " ri 0.5 g 0 0 220 200 re f 1 g 10 150 95 40 re f ";
  for (int i = 0; i <= 10; ++i)
    content += std::to_string(i / 10.0) + " g " + std::to_string(10 + i * 18) + " 100 18 40 re f ";
  content += "q 200 0 0 30 10 60 cm /Im Do Q 0.2 g BT /F1 24 Tf 20 20 Td (Gray text) Tj ET 1 g BT /F1 16 Tf 112 "
             "163 Td (White text) Tj ET";
  const std::string resources = "<< /ExtGState << /GS 10 0 R >> /XObject << /Im 11 0 R >> /Font << /F1 12 0 R >> >>";
  return OnePage(content, resources,
                 {"<< /Type /ExtGState /RI /" + intent + " >>",
                  PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 11 /Height 1 /ColorSpace /DeviceGray "
                                     "/BitsPerComponent 8 /Intent /" +
                                         intent + " /Filter /ASCIIHexDecode",
                                     RampHex()),
                  "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"},
                 220, 200);
}

TEST(GrayIntentRender, GrayIsNeutralAndDrawnAsThePeersDrawItUnderEveryIntent) {
  for (const char* intent : {"AbsoluteColorimetric", "RelativeColorimetric", "Saturation", "Perceptual"}) {
    SCOPED_TRACE(intent);
    std::string path;
    OpenDocument(GrayPage(intent), path, 0);
    const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
    const std::vector<uint8_t>& pixels = image.GetPixels();
    ASSERT_EQ(pixels.size(), static_cast<size_t>(image.GetWidth()) * image.GetHeight() * 3);
    size_t tinted = 0, whites = 0;
    int worst = 0;
    for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
      const int spread = std::max({std::abs(pixels[i] - pixels[i + 1]), std::abs(pixels[i + 1] - pixels[i + 2]),
                                   std::abs(pixels[i] - pixels[i + 2])});
      if (spread > 1)
        ++tinted;
      worst = std::max(worst, spread);
      if (pixels[i] == 255 && pixels[i + 1] == 255 && pixels[i + 2] == 255)
        ++whites;
    }
    EXPECT_EQ(tinted, 0u) << "pixels off neutral, the worst by " << worst;
    // The white band is there, pure white, in every intent.
    EXPECT_GT(whites, static_cast<size_t>(80 * 30)) << "pure white pixels";
    for (int dpi : {72, 150}) {
      const PeerFigures figures = CompareWithPeers(path, 1, dpi);
      ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << intent << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
