// The rendering intent in force when a shape is painted converts its colour,
// whether the colour was set before or after the intent changed.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

const char* const kResources =
    "<< /ColorSpace << /L [/Lab << /WhitePoint [0.9505 1 1.089] /Range [-100 100 -100 100] >>] "
    "/CR [/CalRGB << /WhitePoint [0.9505 1 1.089] /Gamma [2.2 2.2 2.2] >>] >> "
    "/ExtGState << /A << /RI /AbsoluteColorimetric >> /P << /RI /Perceptual >> >> >>";

std::vector<uint8_t> Pixels(const std::string& content, DAL::Rendering::PageImage::Format format) {
  std::string path;
  OpenDocument(OnePage(content, kResources, {}, 40, 40), path, 0);
  return RenderFile(path, 1, 72, format).GetPixels();
}

// A Lab colour whose CMYK differs between the absolute and the relative
// intent; each case sets the intent before or after the colour, by ri or by
// gs, and must paint what the intent set first paints.
TEST(IntentAtPaintingRender, TheIntentInForceWhenPaintingConvertsTheColour) {
  const auto cmyk = DAL::Rendering::PageImage::CMYK;
  const std::string colour = "/L cs 60 50 -40 sc /L CS 60 50 -40 SC ";
  const std::vector<uint8_t> relative = Pixels(colour + "0 0 40 40 re f", cmyk);
  const std::vector<uint8_t> absolute = Pixels("/AbsoluteColorimetric ri " + colour + "0 0 40 40 re f", cmyk);
  ASSERT_NE(absolute, relative) << "the two intents must give two colours here";
  const struct {
    const char* name;
    std::string content;
    const std::vector<uint8_t>& expected;
  } cases[] = {
      {"ri after the fill colour", colour + "/AbsoluteColorimetric ri 0 0 40 40 re f", absolute},
      {"gs after the fill colour", colour + "/A gs 0 0 40 40 re f", absolute},
      {"ri after the stroke colour", colour + "/AbsoluteColorimetric ri 40 w 0 20 m 40 20 l S", absolute},
      {"back to relative after the colour",
       "/AbsoluteColorimetric ri " + colour + "/RelativeColorimetric ri 0 0 40 40 re f", relative},
      {"restored by Q after the colour", colour + "q /AbsoluteColorimetric ri Q 0 0 40 40 re f", relative},
      {"a colour set under the absolute intent painted under perceptual",
       "/AbsoluteColorimetric ri " + colour + "/P gs 0 0 40 40 re f", relative},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Pixels(c.content, cmyk), c.expected);
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
