// An image in an ICC-based RGB space with an inverting Decode array: both
// peers invert its samples (red draws cyan, blue draws yellow), as they
// do for images in the device spaces. Read without its Decode, the image
// would keep its stored colours.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

TEST(ICCImageDecodeRender, TheDecodeArrayAppliesAsBothPeersApplyIt) {
  std::ifstream in("/usr/share/color/icc/ghostscript/srgb.icc", std::ios::binary);
  if (!in)
    GTEST_SKIP() << "Ghostscript's sRGB profile is not installed";
  const std::string profile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string samples("\xff\x00\x00\x00\x00\xff", 6); // red, blue
  std::string path;
  OpenDocument(OnePage("q 180 0 0 80 10 10 cm /Im1 Do Q", "<< /XObject << /Im1 10 0 R >> >>",
                       {PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 /BitsPerComponent 8 "
                                           "/ColorSpace [/ICCBased 11 0 R] /Decode [1 0 1 0 1 0]",
                                           samples),
                        PdfBuilder::Stream("/N 3", profile)},
                       200, 100),
               path, 0);
  EXPECT_EQ(DrawnPixelAt(path, 50, 50, false), 0x00FFFFu);
  EXPECT_EQ(DrawnPixelAt(path, 150, 50, false), 0xFFFF00u);
  ExpectRightAgainstEachPeer(path, {72});
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
