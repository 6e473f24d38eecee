// The strokes of a page share one stroker: each must paint what it paints
// alone, whatever the strokes before it set (caps, joins, miter limit, width,
// curves flattened at another scale, closed or open paths).
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

// The 120 x 160 pixels of a 120 x 160 point page at 72 dpi, rows from the top.
std::string StrokePixels(const std::string& content) {
  std::string path;
  OpenDocument(OnePage(content, "<< >>", {}, 120, 160), path, 0);
  const std::string image = RenderFile(path, 1, 72).ToNetpbm();
  return image.substr(image.size() - 120 * 160 * 3);
}

TEST(StrokeSequenceRender, EachStrokePaintsWhatItPaintsAlone) {
  // Four strokes in bands of 40 points, from the top of the page down.
  const std::vector<std::string> strokes = {
      "q 0 0 1 RG 6 w 1 J 1 j 10 130 m 40 155 80 125 110 150 c S Q",
      "q 1 0 0 RG 3 w 0 J 0 j 1.5 M 10 85 m 60 115 l 70 85 l 110 110 l S Q",
      "q 0 0.5 0 RG 4 w 2 J 2 j 2 0 0 0.5 0 0 cm 10 100 m 50 140 l 20 140 l h S Q",
      "q 0 g 0.5 w 0 J 0 j [4 2] 0 d 10 10 m 110 30 l S Q",
  };
  std::string all;
  for (const std::string& s : strokes)
    all += s + " ";
  const std::string together = StrokePixels(all);
  for (size_t i = 0; i < strokes.size(); ++i) {
    SCOPED_TRACE(strokes[i]);
    const std::string alone = StrokePixels(strokes[i]);
    const size_t band = 40 * 120 * 3;
    EXPECT_TRUE(together.substr(i * band, band) == alone.substr(i * band, band));
    EXPECT_NE(alone.substr(i * band, band), std::string(band, '\xFF')) << "the stroke must paint in its band";
  }
  // In the other order, every stroke after another of other settings.
  std::string reversed;
  for (size_t i = strokes.size(); i-- > 0;)
    reversed += strokes[i] + " ";
  EXPECT_TRUE(StrokePixels(reversed) == together);
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
