// Plotting tools mark a point as a stroke of no length with round caps (a
// move and a line back to the same place): it must come out as a dot of the
// line width, stretched by the matrix like any pen, while a stroke of no
// length with butt or square caps, or a lone move, paints nothing.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// A 120 x 60 page: dots on the row y = 40 (points from the bottom), things
// that paint nothing on the row y = 15.
const char* const kContent = "0 g 0 G 4 w 1 J\n"
                             "10 40 m 10 40 l S\n"                                // a line back to its start
                             "30 40 m 30 40 l 30 40 l S\n"                        // several of them
                             "50 40 m 50 40 50 40 50 40 c S\n"                    // a curve of no length
                             "70 40 m 70 40 l 90 40 m 90 40 l S\n"                // two in one path
                             "q 1 0 0 3 0 0 cm 110 13.3333 m 110 13.3333 l S Q\n" // a pen stretched upright
                             "10 15 m S\n"                                        // a lone move
                             "0 J 30 15 m 30 15 l S\n"                            // butt caps
                             "2 J 50 15 m 50 15 l S\n";                           // square caps

TEST(RoundDotStrokeRender, RoundCapsOfNoLengthAreDotsAndOthersNothing) {
  std::string path;
  OpenDocument(OnePage(kContent, "<< >>", {}, 120, 60), path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  ASSERT_EQ(image.GetWidth(), 120u);
  ASSERT_EQ(image.GetHeight(), 60u);
  auto gray = [&](int x, int yFromBottom) {
    return int(image.GetPixels()[(static_cast<size_t>(60 - 1 - yFromBottom) * 120 + x) * 3]);
  };
  for (int x : {10, 30, 50, 70, 90}) {
    SCOPED_TRACE("dot at " + std::to_string(x));
    EXPECT_EQ(gray(x, 40), 0);
    EXPECT_EQ(gray(x - 4, 40), 255) << "wider than the line";
    EXPECT_EQ(gray(x, 44), 255) << "taller than the line";
  }
  // The stretched pen: 4 wide and 12 tall around (110, 40).
  EXPECT_EQ(gray(110, 44), 0);
  EXPECT_EQ(gray(110, 36), 0);
  EXPECT_EQ(gray(113, 40), 255);
  for (int x : {10, 30, 50}) {
    SCOPED_TRACE("nothing at " + std::to_string(x));
    for (int dx = -3; dx <= 3; ++dx)
      for (int dy = -3; dy <= 3; ++dy)
        EXPECT_EQ(gray(x + dx, 15 + dy), 255);
  }
}

TEST(RoundDotStrokeRender, DotsAreDrawnAsBothPeersDraw) {
  std::string path;
  OpenDocument(OnePage(kContent, "<< >>", {}, 120, 60), path, 0);
  ExpectRightAgainstEachPeer(path, {72, 96, 150});
}

// Widths of a hostile file (PDF numbers have no exponent: written out):
// the dot covers the page, drawn in a bounded number of steps (under the
// sanitizers, without a division by a zero angle). The peers disagree at
// such widths, each leaving some of them out.
TEST(RoundDotStrokeRender, DotsOfHugeWidthsCoverThePage) {
  for (const char* width : {"1000000000", "100000000000000000000", "340000000000000000000000000000000000000"}) {
    SCOPED_TRACE(width);
    std::string path;
    OpenDocument(OnePage(std::string(width) + " w 1 J 60 30 m 60 30 l S\n", "<< >>", {}, 120, 60), path, 0);
    const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
    ASSERT_EQ(image.GetWidth(), 120u);
    ASSERT_EQ(image.GetHeight(), 60u);
    const auto& pixels = image.GetPixels();
    EXPECT_EQ(*std::max_element(pixels.begin(), pixels.end()), 0);
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
