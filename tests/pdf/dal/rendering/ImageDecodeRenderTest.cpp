// Images whose Decode array inverts their samples, in an ICC-based RGB space
// (red draws cyan, blue yellow), an indexed space (the indices swap) and a
// Separation space (the tints swap): both peers apply the Decode array in
// every family, as they do for the device spaces. Read without it, each
// image would keep its stored colours.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// A 2 x 1 image drawn over 180 x 80 points at (10, 10) of a 200 x 100 page.
std::string ImagePage(const std::string& entries, const std::string& samples, const std::vector<std::string>& more) {
  std::vector<std::string> objects = {
      PdfBuilder::Stream("/Type /XObject /Subtype /Image /Width 2 /Height 1 " + entries, samples)};
  objects.insert(objects.end(), more.begin(), more.end());
  return OnePage("q 180 0 0 80 10 10 cm /Im1 Do Q", "<< /XObject << /Im1 10 0 R >> >>", objects, 200, 100);
}

TEST(ImageDecodeRender, TheDecodeArrayAppliesInEveryFamilyAsBothPeersApplyIt) {
  std::ifstream in("/usr/share/color/icc/ghostscript/srgb.icc", std::ios::binary);
  if (!in)
    GTEST_SKIP() << "Ghostscript's sRGB profile is not installed";
  const std::string profile((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const struct {
    const char* name;
    std::string document;
    uint32_t left, right;
  } cases[] = {
      {"ICCBased", ImagePage("/BitsPerComponent 8 /ColorSpace [/ICCBased 11 0 R] /Decode [1 0 1 0 1 0]",
                             std::string("\xff\x00\x00\x00\x00\xff", 6), {PdfBuilder::Stream("/N 3", profile)}),
       0x00FFFFu, 0xFFFF00u},
      {"Indexed", ImagePage("/BitsPerComponent 1 /ColorSpace [/Indexed /DeviceRGB 1 <FF00000000FF>] /Decode [1 0]",
                            std::string("\x40", 1), {}),
       0x0000FFu, 0xFF0000u},
      {"Separation", ImagePage("/BitsPerComponent 8 /ColorSpace [/Separation /Spot /DeviceRGB << /FunctionType 2 "
                               "/Domain [0 1] /C0 [1 1 1] /C1 [1 0 0] /N 1 >>] /Decode [1 0]",
                               std::string("\xff\x00", 2), {}),
       0xFFFFFFu, 0xFF0000u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(c.document, path, 0);
    EXPECT_EQ(DrawnPixelAt(path, 50, 50, false), c.left);
    EXPECT_EQ(DrawnPixelAt(path, 150, 50, false), c.right);
    ExpectRightAgainstEachPeer(path, {72});
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
