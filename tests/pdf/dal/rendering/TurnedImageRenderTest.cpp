// Images turned by a quarter (a landscape photo on a portrait page, a scan
// placed sideways) are sampled a column at a time: the page must be the
// upright page turned, pixel for pixel within rounding, smoothed or not,
// with and without a soft mask, and drawn as both peers draw it.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// width x height samples of RGB (or gray for a mask) that vary smoothly by
// position: the peers reduce noise each in their own way.
std::string Samples(int width, int height, bool gray) {
  std::string data;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      if (gray) {
        data += static_cast<char>(64 + (x * 127 / (width - 1) + y * 64 / (height - 1)));
      } else {
        data += static_cast<char>(x * 255 / (width - 1));
        data += static_cast<char>(y * 255 / (height - 1));
        data += static_cast<char>(255 - (x + y) * 255 / (width + height - 2));
      }
    }
  return data;
}

// A page of pageWidth x pageHeight points holding the image drawn by matrix
// (with a soft mask of its own size when masked).
std::string ImagePage(int width, int height, bool masked, const std::string& matrix, int pageWidth, int pageHeight) {
  std::vector<std::string> extra;
  std::string entries = "/Type /XObject /Subtype /Image /Width " + std::to_string(width) + " /Height " +
                        std::to_string(height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8";
  if (masked)
    entries += " /SMask 11 0 R";
  extra.push_back(PdfBuilder::Stream(entries, Samples(width, height, false)));
  if (masked)
    extra.push_back(PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width " + std::to_string(width) +
                                           " /Height " + std::to_string(height) +
                                           " /ColorSpace /DeviceGray /BitsPerComponent 8",
                                       Samples(width, height, true)));
  return OnePage("q " + matrix + " cm /Im0 Do Q", "<< /XObject << /Im0 10 0 R >> >>", extra, pageWidth, pageHeight);
}

struct Case {
  const char* name;
  int width, height; // samples: fewer than the device pixels smooths, more reduces
  bool masked;
};

const Case kCases[] = {
    {"smoothed", 24, 14, false},
    {"smoothed with a soft mask", 24, 14, true},
    {"reduced", 300, 180, false},
    {"reduced with a soft mask", 300, 180, true},
};

TEST(TurnedImageRender, AQuarterTurnIsTheUprightPageTurned) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string uprightPath, turnedPath;
    // Upright on a 100 x 60 page; turned on a 60 x 100 one, the image's
    // first row along the page's right edge.
    OpenDocument(ImagePage(c.width, c.height, c.masked, "100 0 0 60 0 0", 100, 60), uprightPath, 0);
    OpenDocument(ImagePage(c.width, c.height, c.masked, "0 100 -60 0 60 0", 60, 100), turnedPath, 0);
    const DAL::Rendering::PageImage upright = RenderFile(uprightPath, 1, 72);
    const DAL::Rendering::PageImage turned = RenderFile(turnedPath, 1, 72);
    ASSERT_EQ(upright.GetWidth(), 100u);
    ASSERT_EQ(upright.GetHeight(), 60u);
    ASSERT_EQ(turned.GetWidth(), 60u);
    ASSERT_EQ(turned.GetHeight(), 100u);
    int worst = 0, differing = 0;
    for (uint32_t j = 0; j < 100; ++j)
      for (uint32_t i = 0; i < 60; ++i) {
        // Turned pixel (i, j) shows what upright pixel (99 - j, i) shows.
        const uint8_t* t = turned.GetPixels().data() + (static_cast<size_t>(j) * 60 + i) * 3;
        const uint8_t* u = upright.GetPixels().data() + (static_cast<size_t>(i) * 100 + (99 - j)) * 3;
        for (int k = 0; k < 3; ++k) {
          const int d = std::abs(int(t[k]) - int(u[k]));
          worst = std::max(worst, d);
          differing += d != 0;
        }
      }
    EXPECT_LE(worst, 1) << differing << " values differ";
  }
}

TEST(TurnedImageRender, TurnedImagesAreDrawnAsBothPeersDraw) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(ImagePage(c.width, c.height, c.masked, "0 100 -60 0 60 0", 60, 100), path, 0);
    for (int dpi : {72, 96}) {
      SCOPED_TRACE(std::to_string(dpi) + " dpi");
      const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << figures.Describe();
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
