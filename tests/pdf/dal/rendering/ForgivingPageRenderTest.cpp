// Pages that real writers get slightly wrong, each of which both peers still
// draw: a stray operand, an unusable resource, an inline image without its
// end mark, masks and patterns the simple path left out, knockout groups.
// Each page is drawn by us and compared with pdftoppm and with mutool draw,
// each on its own, by the pixel-distance rule.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

struct ForgivingCase {
  std::string name;
  std::string content;
  std::string resources;
  std::vector<std::string> extra; // objects 10, 11, ...
};

const std::string kHelvetica = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> >>";

std::vector<ForgivingCase> Cases() {
  return {
      // A sign or a point standing alone is the number zero.
      {"lone-point-operands", "1 0 0 rg . 0 . rg 10 10 100 100 re f", "<< >>", {}},
      {"lone-sign-in-kerning",
       "BT /F1 30 Tf 20 100 Td [(A)-(B)] TJ ET 0 0 1 rg 50 50 m 150 50 l 150 - l h f 0 1 0 rg 20 20 m + 60 l 60 20 l f",
       kHelvetica,
       {}},
  };
}

TEST(ForgivingPages, EachPageIsDrawnRightAgainstEachPeer) {
  for (const ForgivingCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string path;
    OpenDocument(OnePage(c.content, c.resources, c.extra), path, 0);
    for (int dpi : {72, 144}) {
      const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      EXPECT_TRUE(figures.Right()) << c.name << " at " << dpi << " dpi: " << figures.Describe();
    }
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
