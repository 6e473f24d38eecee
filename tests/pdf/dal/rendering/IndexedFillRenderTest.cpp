// A fill in an indexed colour space at an index past the highest one. Both
// peers paint it (mutool in the last entry, pdftoppm black); failing the
// colour would leave the page's blue showing through instead.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// Blue page, one 80 x 80 square at (10, 10) in the indexed space S.
std::string IndexedPage(const std::string& space, const std::string& index) {
  return OnePage("0 0 1 rg 0 0 100 100 re f /S cs " + index + " sc 10 10 80 80 re f",
                 "<< /ColorSpace << /S " + space + " >> >>", {}, 100, 100);
}

TEST(IndexedFillRender, AnIndexPastTheHighestTakesTheLastEntry) {
  std::string path;
  // Two red-and-green entries: index 7 is drawn as the last one, green, as
  // mutool draws it (pdftoppm draws black; neither leaves the fill out).
  OpenDocument(IndexedPage("[/Indexed /DeviceRGB 1 <FF000000FF00>]", "7"), path, 0);
  EXPECT_EQ(DrawnPixelAt(path, 50, 50, false), 0x00FF00u);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
