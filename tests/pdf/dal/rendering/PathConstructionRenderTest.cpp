// Which path operators build the current path in each state of the path
// (none, open, clip pending, inside a text object), and where a curve begins
// after a close, drawn by us and by the peers (pdftoppm, mutool draw).
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
