// Calibrated spaces whose white is not the connection space's (D65 here)
// drawn under the absolute colorimetric intent: their grays stay neutral, as
// mutool draws them and as CalRGB and Lab grays already were, in RGB and in
// CMYK output; a white is drawn white. The page stays right by the pixel
// rule against both peers.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

const char* const kD65 = "/WhitePoint [0.9505 1 1.089]";

// Six 80 x 80 squares on a 300 x 200 page: CalGray, CalRGB and Lab with a
// D65 white, mid gray below and white above, all under the absolute intent.
std::string CalibratedPage() {
  const std::string content = "/AbsoluteColorimetric ri "
                              "/CG cs 0.5 sc 10 10 80 80 re f /CG cs 1 sc 10 110 80 80 re f "
                              "/CR cs 0.5 0.5 0.5 sc 110 10 80 80 re f /CR cs 1 1 1 sc 110 110 80 80 re f "
                              "/L cs 50 0 0 sc 210 10 80 80 re f /L cs 100 0 0 sc 210 110 80 80 re f";
  const std::string resources =
      std::string("<< /ColorSpace << /CG [/CalGray << ") + kD65 + " /Gamma 2.2 >>] /CR [/CalRGB << " + kD65 +
      " /Gamma [2.2 2.2 2.2] /Matrix [0.4124 0.2126 0.0193 0.3576 0.7152 0.1192 0.1805 0.0722 0.9505] >>] "
      "/L [/Lab << " +
      kD65 + " /Range [-100 100 -100 100] >>] >> >>";
  return OnePage(content, resources, {}, 300, 200);
}

// The image's pixel at the centre of a square, x and y in points from the
// page's top left (72 dpi).
const uint8_t* At(const DAL::Rendering::PageImage& image, int x, int y, int channels) {
  return image.GetPixels().data() + (static_cast<size_t>(y) * image.GetWidth() + x) * channels;
}

TEST(CalibratedAbsoluteIntentRender, GraysStayNeutralAndWhiteStaysWhite) {
  std::string path;
  OpenDocument(CalibratedPage(), path, 0);
  const DAL::Rendering::PageImage rgb = RenderFile(path, 1, 72);
  const DAL::Rendering::PageImage cmyk = RenderFile(path, 1, 72, DAL::Rendering::PageImage::CMYK);
  const struct {
    const char* name;
    int x;
  } spaces[] = {{"CalGray", 50}, {"CalRGB", 150}, {"Lab", 250}};
  // The CMYK of CalRGB's mid gray: the neutral the other spaces must give.
  const uint8_t* neutral = At(cmyk, 150, 150, 4);
  for (const auto& space : spaces) {
    SCOPED_TRACE(space.name);
    const uint8_t* gray = At(rgb, space.x, 150, 3);
    const uint8_t* white = At(rgb, space.x, 50, 3);
    EXPECT_LE(std::max({gray[0], gray[1], gray[2]}) - std::min({gray[0], gray[1], gray[2]}), 2)
        << int(gray[0]) << " " << int(gray[1]) << " " << int(gray[2]);
    for (int c = 0; c < 3; ++c)
      EXPECT_GE(white[c], 253) << c;
    if (space.x != 250) { // the Lab gray is a darker one (L* 50)
      EXPECT_NEAR(gray[0], 128, 3);
      const uint8_t* ink = At(cmyk, space.x, 150, 4);
      for (int c = 0; c < 4; ++c)
        EXPECT_NEAR(ink[c], neutral[c], 2) << c;
    }
    const uint8_t* paper = At(cmyk, space.x, 50, 4);
    for (int c = 0; c < 4; ++c)
      EXPECT_LE(paper[c], 2) << c;
  }
}

TEST(CalibratedAbsoluteIntentRender, DrawnAsBothPeersDraw) {
  std::string path;
  OpenDocument(CalibratedPage(), path, 0);
  const EachPeer figures = CompareWithEachPeer(path, 72, false, false);
  ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
  EXPECT_TRUE(figures.Right()) << figures.Describe();
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
