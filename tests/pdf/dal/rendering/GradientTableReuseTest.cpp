// An axial or radial shading painted many times on a page is evaluated once;
// its colours must still be those of each place it is painted: the default
// spaces of the resources that paint it, and the shading itself.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

const char* const kShading = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] /Extend [true true] "
                             "/Function << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0.5 1] /N 1 >> >>";
const char* const kOther = "<< /ShadingType 3 /ColorSpace /DeviceRGB /Coords [50 50 0 50 50 60] /Extend [true true] "
                           "/Function << /FunctionType 2 /Domain [0 1] /C0 [0 1 0] /C1 [1 0 1] /N 2 >> >>";

// The 100 x 100 pixels of a 100-point page at 72 dpi, rows from the top.
std::string Pixels(const std::string& content) {
  std::string path;
  const std::string form = PdfBuilder::Stream(
      "/Type /XObject /Subtype /Form /BBox [0 0 100 100] /Resources << /Shading << /S 10 0 R >> "
      "/ColorSpace << /DefaultRGB [/CalRGB << /WhitePoint [0.9505 1 1.089] /Gamma [1.8 1.8 1.8] >>] >> >>",
      "0 0 100 50 re W n /S sh");
  OpenDocument(OnePage(content, "<< /Shading << /S 10 0 R /T 12 0 R >> /XObject << /F 11 0 R >> >>",
                       {kShading, form, kOther}, 100, 100),
               path, 0);
  const std::string image = RenderFile(path, 1, 72).ToNetpbm();
  return image.substr(image.size() - 100 * 100 * 3);
}

std::string Rows(const std::string& pixels, int from, int to) {
  return pixels.substr(static_cast<size_t>(from) * 300, static_cast<size_t>(to - from) * 300);
}

TEST(GradientTableReuse, EachPaintHasTheColoursOfItsOwnPlace) {
  const std::string top = "q 0 50 100 50 re W n /S sh Q ";
  const std::string alone = Pixels(top), inForm = Pixels("/F Do");
  // The form's default RGB space makes other colours of the same shading.
  ASSERT_NE(Rows(alone, 0, 50), Rows(inForm, 50, 100));
  for (const std::string& content : {top + "/F Do " + top, "/F Do " + top + "/F Do"}) {
    SCOPED_TRACE(content);
    const std::string both = Pixels(content);
    EXPECT_TRUE(Rows(both, 0, 50) == Rows(alone, 0, 50));
    EXPECT_TRUE(Rows(both, 50, 100) == Rows(inForm, 50, 100));
  }
  // Another shading painted between two paints of the first keeps its own
  // colours, and the first its own.
  const std::string other = Pixels("q 0 0 100 50 re W n /T sh Q");
  const std::string mixed = Pixels(top + "q 0 0 100 50 re W n /T sh Q " + top);
  EXPECT_TRUE(Rows(mixed, 0, 50) == Rows(alone, 0, 50));
  EXPECT_TRUE(Rows(mixed, 50, 100) == Rows(other, 50, 100));
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
