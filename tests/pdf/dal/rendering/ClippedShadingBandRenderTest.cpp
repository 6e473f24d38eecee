// A rule drawn as a gradient under a clip rectangle under two pixels high
// (as beamer themes draw the coloured line under a slide's title): the
// shading fills every row the rectangle touches, as both peers paint it,
// not two rows faded by the rectangle's shares of them. Bands at whole and
// at split rows, drawn both ways up, and a band standing upright; and as a
// control, a rectangle wide both ways on whole pixels, which the thin band's
// rule leaves alone.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

TEST(ClippedShadingBandRender, AThinClipRectangleShowsTheShadingInFullColour) {
  const std::string shading = "<< /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 180 0] /Function "
                              "<< /FunctionType 2 /Domain [0 1] /C0 [0 0.67 0.6] /C1 [0.6 0.87 0.84] /N 1 >> "
                              "/Extend [true true] >>";
  struct Case {
    const char* name;
    const char* clip;
    std::initializer_list<int> dpis;
  } cases[] = {
      {"a band across two rows", "10 50.4 180 0.976 re", {72, 96}},
      {"a band drawn downwards", "10 51.376 180 -0.976 re", {72, 96}},
      {"a band on whole rows", "10 50 180 1 re", {72, 96}},
      {"a band standing upright", "100.3 10 1.4 80 re", {72, 96}},
      {"a rectangle wide both ways", "10 20 150 60 re", {72}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(OnePage(std::string("q ") + c.clip + " W n /S sh Q", "<< /Shading << /S 10 0 R >> >>", {shading},
                         200, 100),
                 path, 0);
    for (int dpi : c.dpis)
      ExpectRightAgainstEachPeer(path, {dpi});
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
