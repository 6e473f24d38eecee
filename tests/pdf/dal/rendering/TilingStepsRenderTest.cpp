// Tiling patterns whose steps and cells fall between device pixels (made by
// tests/tools/make_text_draw_fixtures.py): steps equal to the cell's box,
// larger, fractional, under a matrix that puts every edge between pixels,
// and large cells. Cells are laid edge to edge: no seam may show where the
// peers show none, and cells of one colour make one flat colour.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

std::string TilingFixture(const std::string& name) {
  return std::string(TOVI_SOURCE_DIR) + "/tests/pdf/dal/rendering/files/" + name + ".pdf";
}

struct TilingCase {
  const char* file;
  std::vector<int> rightAgainstEach; // dpis judged against each peer
  std::vector<int> nearTheNearer;    // dpis where the peers' own antialiasing differs more
};

const TilingCase kTilingCases[] = {
    {"tiling-step-equals-bbox", {72, 96, 150}, {}},
    {"tiling-step-larger-than-bbox", {72, 150}, {96}},
    {"tiling-step-fractional", {72, 96, 150}, {}},
    {"tiling-step-between-pixels", {72, 96}, {150}},
    {"tiling-large-steps", {72, 96, 150}, {}},
};

TEST(TilingSteps, DrawnAsThePeersDrawThem) {
  for (const TilingCase& c : kTilingCases) {
    const std::string path = TilingFixture(c.file);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    for (int dpi : c.rightAgainstEach) {
      SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(dpi) + " dpi");
      const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << figures.Describe();
    }
    for (int dpi : c.nearTheNearer) {
      SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(dpi) + " dpi");
      const PeerFigures figures = CompareWithPeers(path, 1, dpi);
      ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << figures.Describe();
    }
  }
}

// Cells of one colour filling their box: inside the painted area every
// pixel has that colour, whatever the steps' place between pixels (both
// peers leave light lines at some of the cells' edges here).
TEST(TilingSteps, CellsOfOneColourMakeOneFlatColour) {
  for (const char* file : {"tiling-flat-cells-between-pixels", "tiling-flat-large-cells", "tiling-step-equals-bbox"}) {
    for (int dpi : {72, 96, 150}) {
      SCOPED_TRACE(std::string(file) + " at " + std::to_string(dpi) + " dpi");
      const DAL::Rendering::PageImage image = RenderFile(TilingFixture(file), 1, dpi);
      const double scale = dpi / 72.0;
      // The area is 10..290 by 10..190 points; the inner squares of the
      // two-colour cell lie inside 8..20 of each 40-point cell, so a band
      // along its lower edge (cell rows 0..6 and 22..38) is one colour too.
      std::set<uint32_t> colours;
      size_t looked = 0;
      const int x0 = static_cast<int>(20 * scale) + 2, x1 = static_cast<int>(280 * scale) - 2;
      const int y0 = static_cast<int>(20 * scale) + 2, y1 = static_cast<int>(180 * scale) - 2;
      const bool flat = std::string(file).find("flat") != std::string::npos;
      for (int y = y0; y < y1; ++y) {
        if (!flat) {
          // Points up from the page's foot, within the 40-point cell.
          const double up = std::fmod((image.GetHeight() - 0.5 - y) / scale, 40.0);
          if (up > 6 && up < 22)
            continue;
        }
        for (int x = x0; x < x1; ++x) {
          if (!flat) {
            const double across = std::fmod((x + 0.5) / scale, 40.0);
            if (across > 6 && across < 22)
              continue;
          }
          const uint8_t* p = image.GetPixels().data() + (static_cast<size_t>(y) * image.GetWidth() + x) * 3;
          colours.insert((uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]);
          ++looked;
        }
      }
      EXPECT_GT(looked, static_cast<size_t>(x1 - x0) * static_cast<size_t>(y1 - y0) / 4);
      ASSERT_EQ(colours.size(), 1u);
      EXPECT_EQ(*colours.begin(), 0x3366CCu);
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
