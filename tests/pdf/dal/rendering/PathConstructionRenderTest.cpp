// Which path operators build the current path in each state of the path
// (none, open, clip pending, inside a text object), and where a curve begins
// after a close, drawn by us and by the peers (pdftoppm, mutool draw).
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

struct PathCase {
  const char* name;
  std::string content;
};

// A triangle closed with h, then a second subpath that is begun by a curve
// without a move-to: the curve leaves from (20, 20), the closed subpath's
// start.
const std::string kClosedTriangle = "0.1 0.3 0.8 rg 20 20 m 180 20 l 100 80 l h ";

const PathCase kPathCases[] = {
    {"c-after-close", kClosedTriangle + "20 120 20 180 20 180 c 180 180 l 180 120 l f"},
    {"v-after-close", kClosedTriangle + "100 190 20 180 v 180 180 l 180 120 l f"},
    {"y-after-close", kClosedTriangle + "20 120 20 180 y 180 180 l 180 120 l f"},
    {"curve-after-rectangle", "0.8 0.2 0.2 rg 20 20 60 60 re 190 20 190 190 120 190 c 60 190 l f"},
    {"v-after-line", "0.2 0.6 0.2 rg 20 20 m 180 20 l 180 180 20 180 v f"},
    {"lines-without-a-path", "0 0 0 rg 20 20 l 180 20 l 180 180 l h f 10 10 20 20 30 30 c S"},
    {"path-inside-text-object", "0 0 0 rg BT 40 40 120 120 re 10 10 m 190 10 l 100 30 l ET f"},
    {"path-after-clip", "0 0 0 rg 0 0 100 200 re W 100 0 m 200 0 l 200 200 l 100 200 l 100 0 200 20 re f"},
};

TEST(PathConstruction, EachPathStateIsDrawnRightAgainstThePeers) {
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(OnePage(c.content), path, 0);
    for (int dpi : {72, 150}) {
      const PeerFigures figures = CompareWithPeers(path, 1, dpi);
      ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.oursPoppler.sameSize && figures.oursMupdf.sameSize);
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

// Curves are flattened finely for the device, however much the matrix
// enlarges them: the top of a circle 40,000 pixels across, drawn with four
// Bezier arcs in units of a thousand pixels, keeps its edge on the curve in
// every column of the page. Flattened by a tolerance in its own units the
// arc shows as chords pixels away from the curve at the page's sides.
TEST(PathConstruction, CurvesUnderALargeScaleKeepTheirEdgeOnTheCurve) {
  const std::string content = "1000 0 0 1000 0 0 cm 0 g -19.9 -19.9 m -19.9 -8.8543 -10.9457 0.1 0.1 0.1 c "
                              "11.1457 0.1 20.1 -8.8543 20.1 -19.9 c 20.1 -30.9457 11.1457 -39.9 0.1 -39.9 c "
                              "-10.9457 -39.9 -19.9 -30.9457 -19.9 -19.9 c f";
  std::string path;
  OpenDocument(OnePage(content), path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72, DAL::Rendering::PageImage::Gray);
  ASSERT_EQ(image.GetWidth(), 200u);
  ASSERT_EQ(image.GetHeight(), 200u);
  // The height of the curve above the page's bottom at device x, from the
  // two arcs that meet at the top (0.1, 0.1): the first ends there, the
  // second starts there; each is walked finely in t near that end.
  auto curveHeight = [](double x) {
    const double arcs[2][8] = {{-19.9, -19.9, -19.9, -8.8543, -10.9457, 0.1, 0.1, 0.1},
                               {0.1, 0.1, 11.1457, 0.1, 20.1, -8.8543, 20.1, -19.9}};
    const double* a = arcs[x < 100 ? 0 : 1];
    double bestX = 1e300, bestY = 0;
    for (int i = 0; i <= 200000; ++i) {
      const double t = x < 100 ? 1 - i * 1e-7 : i * 1e-7, u = 1 - t;
      const double bx = 1000 * (u * u * u * a[0] + 3 * u * u * t * a[2] + 3 * u * t * t * a[4] + t * t * t * a[6]);
      const double by = 1000 * (u * u * u * a[1] + 3 * u * u * t * a[3] + 3 * u * t * t * a[5] + t * t * t * a[7]);
      if (std::fabs(bx - x) < std::fabs(bestX - x)) {
        bestX = bx;
        bestY = by;
      }
    }
    return bestY;
  };
  const std::vector<uint8_t>& pixels = image.GetPixels();
  for (uint32_t x = 0; x < 200; x += 11) {
    double ink = 0; // filled pixels of the column, counting coverage
    for (uint32_t row = 0; row < 200; ++row)
      ink += (255 - pixels[static_cast<size_t>(row) * 200 + x]) / 255.0;
    EXPECT_NEAR(ink, curveHeight(x + 0.5), 0.5) << "column " << x;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
