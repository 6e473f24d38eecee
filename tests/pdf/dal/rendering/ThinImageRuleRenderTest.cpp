// Table rules drawn as one-sample images stretched to a fraction of a pixel
// (as some typesetting tools draw them): each must come out as whole pixels
// of full colour, not a pale smear, wherever it falls between pixels. The
// same holds for a rule drawn as a one-sample stencil mask in the black
// fill colour.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

struct Rule {
  double x, y, width, height; // points, from the bottom left of a 200 x 120 page
};

// Vertical and horizontal rules of a few widths under a pixel, at offsets
// that straddle a pixel boundary or sit inside one pixel, and a rule drawn
// flipped (a negative height) as tables often place them.
const Rule kRules[] = {
    {10.7, 20, 0.56, 80},  {20.2, 20, 0.42, 80},  {30.9, 20, 0.3, 80},  {40.45, 20, 0.05, 80},  {50.8, 100, 0.42, -80},
    {60, 10.7, 130, 0.56}, {60, 30.2, 130, 0.42}, {60, 50.9, 130, 0.3}, {60, 70.45, 130, 0.05}, {60, 90.8, 130, 0.42},
};

// The one black sample each rule stretches: a gray image, or a stencil
// mask whose sample 0 paints the fill colour.
const char* const kRuleImages[] = {
    "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ColorSpace /DeviceGray /BitsPerComponent 8",
    "/Type /XObject /Subtype /Image /Width 1 /Height 1 /ImageMask true /BitsPerComponent 1",
};

std::string RulesPage(const char* imageDictionary) {
  std::string content;
  for (const Rule& r : kRules)
    content += "q " + std::to_string(r.width) + " 0 0 " + std::to_string(r.height) + " " + std::to_string(r.x) + " " +
               std::to_string(r.y) + " cm /Im0 Do Q\n";
  const std::string image = PdfBuilder::Stream(imageDictionary, std::string(1, '\0'));
  return OnePage(content, "<< /XObject << /Im0 10 0 R >> >>", {image}, 200, 120);
}

TEST(ThinImageRuleRender, EachRuleIsFullColourAcrossThePixelsItTouches) {
  for (const char* kind : kRuleImages) {
    SCOPED_TRACE(kind);
    std::string path;
    OpenDocument(RulesPage(kind), path, 0);
    const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
    ASSERT_EQ(image.GetWidth(), 200u);
    ASSERT_EQ(image.GetHeight(), 120u);
    auto gray = [&](int x, int y) { return int(image.GetPixels()[(static_cast<size_t>(y) * 200 + x) * 3]); };
    for (const Rule& r : kRules) {
      SCOPED_TRACE("rule at " + std::to_string(r.x) + ", " + std::to_string(r.y));
      const bool vertical = r.width < 1;
      const double from = vertical ? r.x : 120 - r.y - std::max(r.height, 0.0);
      const double extent = vertical ? r.width : std::fabs(r.height);
      // The pixels the rule touches (one at least), across it at its middle.
      const int first = static_cast<int>(std::floor(from + 0.01));
      const int last = std::max(first, static_cast<int>(std::ceil(from + extent - 0.01)) - 1);
      const int along = vertical ? 60 : 120;
      for (int p = first - 1; p <= last + 1; ++p) {
        const int value = vertical ? gray(p, along) : gray(along, p);
        if (p < first || p > last)
          EXPECT_EQ(value, 255) << "pixel " << p << " beside the rule";
        else
          EXPECT_EQ(value, 0) << "pixel " << p << " of the rule";
      }
    }
  }
}

TEST(ThinImageRuleRender, RulesAreDrawnAsBothPeersDraw) {
  for (const char* kind : kRuleImages) {
    SCOPED_TRACE(kind);
    std::string path;
    OpenDocument(RulesPage(kind), path, 0);
    ExpectRightAgainstEachPeer(path, {72, 96});
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
