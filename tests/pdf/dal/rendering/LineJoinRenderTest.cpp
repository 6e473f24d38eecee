// Miter joins: a join whose miter would pass the miter limit is drawn as a
// bevel, so a sharp corner leaves no spike beyond the line's end.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

TEST(LineJoinRender, MitersPastTheLimitBecomeBevelsAsBothPeersDraw) {
  const struct {
    const char* name;
    const char* content;
  } cases[] = {
      {"sharp-default-limit", "5 w 0 j 50 50 m 50 200 l 60 50 l S"},
      {"sharp-in-page", "8 w 0 j 50 20 m 50 150 l 60 20 l S"},
      {"limit-two", "6 w 0 j 2 M 20 20 m 100 100 l 180 20 l S 20 120 m 100 190 l 110 120 l S"},
      {"within-limit", "6 w 0 j 20 20 m 100 150 l 180 20 l S"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(OnePage(c.content, "<< >>", {}, 200, 240), path, 0);
    for (int dpi : {72, 150}) {
      const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
  // Nothing of the sharp corner above its vertex (y 150, 90 points from the
  // top of the 240-point page).
  std::string path;
  OpenDocument(OnePage("8 w 0 j 50 20 m 50 150 l 60 20 l S", "<< >>", {}, 200, 240), path, 0);
  for (int y = 60; y < 86; ++y)
    EXPECT_EQ(0xFFFFFFu, DrawnPixelAt(path, 51, y, false)) << "row " << y;
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
