// Text in the shapes real pages draw it and readers have lost (made by
// tests/tools/make_text_draw_fixtures.py): Type 3 glyphs of every kind,
// fonts whose cmaps, names or declared kinds disagree with their programs,
// fonts that embed nothing, text through clips, groups and odd text or
// graphics states. Each page is drawn beside pdftoppm and mutool draw.
#include "tests/pdf/dal/rendering/RenderBothPeersSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

std::string TextFixture(const std::string& name) {
  return std::string(TOVI_SOURCE_DIR) + "/tests/pdf/dal/rendering/files/" + name + ".pdf";
}

enum class Judged {
  Both,    // right against each peer
  Mutool,  // the peers disagree and pdftoppm is wrong: right against mutool, nearer it
  Poppler, // the peers disagree and mutool is wrong: right against pdftoppm, nearer it
  Nearer,  // the peers disagree and neither is the one answer: near the nearer
  Control, // drawn as a control page that names the face plainly
};

struct TextCase {
  const char* file;
  Judged judged;
  std::vector<int> dpis;
  const char* control = nullptr;
};

const TextCase kTextCases[] = {
    // Type 3: d0 and d1 glyphs without resources; other font matrices
    // (mirrored glyphs run backwards); masks drawn from the font's own
    // resources, from the page's and inline; a coloured image; a pattern
    // colour through shape-only glyphs; glyphs filling the page.
    {"t3-d0-d1", Judged::Both, {72, 96}},
    {"t3-fontmatrix-tenth", Judged::Both, {96}},
    {"t3-fontmatrix-mirrored", Judged::Both, {72, 96, 150}},
    {"t3-image-masks-own-resources", Judged::Both, {72, 96, 150}},
    {"t3-image-mask-page-resources", Judged::Both, {72, 96, 150}},
    {"t3-d0-colour-image", Judged::Both, {72, 96, 150}},
    // pdftoppm fills the glyphs' whole box with the pattern.
    {"t3-pattern-colour", Judged::Mutool, {72, 96, 150}},
    {"t3-d0-pattern-colour", Judged::Mutool, {72, 150}},
    {"t3-four-capitals-page", Judged::Both, {72, 96, 150}},
    // TrueType: symbolic with a (3,0) cmap at 0xF020 or at 0x20; only a
    // (1,0) cmap; no cmap but post names; a symbolic flag over Latin; a
    // non-symbolic flag over a (3,0) cmap only.
    {"tt-symbolic-30-f0xx", Judged::Both, {72, 150}},
    {"tt-symbolic-30-low", Judged::Both, {72, 150}},
    {"tt-nonsymbolic-30-f0xx", Judged::Both, {72, 150}},
    {"tt-nonsymbolic-10", Judged::Both, {72, 150}},
    {"tt-no-cmap-post-names", Judged::Both, {72, 150}},
    {"tt-symbolic-flag-latin", Judged::Both, {72, 150}},
    {"type1-symbolic-flag-latin", Judged::Both, {72, 150}},
    {"type1-symbolic-flag-latin-winansi", Judged::Both, {72, 150}},
    // Differences naming glyphs the program lacks (uni0041, g66, a67,
    // cid00004, uni0062 over standard names): only /A draws.
    {"type1-differences-absent-names", Judged::Both, {72, 150}},
    {"cff-differences-absent-names", Judged::Both, {72, 150}},
    {"type1-fontfile3-opentype", Judged::Both, {72, 150}},
    {"truetype-holding-type1c", Judged::Both, {72, 150}},
    {"type1-holding-truetype", Judged::Both, {72, 150}},
    {"widths-shorter-than-range", Judged::Both, {72, 150}},
    {"cid-cidtogidmap-identity", Judged::Both, {72, 150}},
    {"cid-cidtogidmap-stream", Judged::Both, {72, 150}},
    {"cid-cidtogidmap-missing", Judged::Both, {72, 150}},
    {"cid-cff-identity", Judged::Both, {72, 150}},
    // Fonts that embed nothing. The peers draw Arial with their Helvetica;
    // we draw it with its metric twin: a style or prefix in the name must
    // reach the same face as the plain name. Without a /BaseFont pdftoppm
    // draws nothing and mutool a serif face.
    {"nonembedded-helvetica-bold", Judged::Both, {72, 150}},
    {"nonembedded-arial-comma-bold", Judged::Control, {72}, "nonembedded-arial-boldmt"},
    {"nonembedded-subset-prefix", Judged::Control, {72}, "nonembedded-arial-boldmt"},
    {"nonembedded-no-basefont", Judged::Nearer, {72}},
    // Text as a clip with a stripe painted through it after ET.
    {"render-mode-4-clip", Judged::Both, {72, 150}},
    {"render-mode-5-clip", Judged::Both, {72, 150}},
    {"render-mode-6-clip", Judged::Both, {72, 150}},
    {"render-mode-7-clip", Judged::Both, {72, 150}},
    {"render-mode-3-then-0", Judged::Both, {72, 150}},
    {"tz-huge-negative", Judged::Both, {72, 150}},
    {"tc-negative-huge", Judged::Both, {72, 150}},
    {"tm-zero-and-mirrored", Judged::Both, {72, 150}},
    // mutool clips everything to the empty path; pdftoppm, as we do, draws
    // the text: a clip made of no path is no clip.
    {"empty-path-clip", Judged::Poppler, {72, 150}},
    {"bx-ex-unknown-operators", Judged::Both, {72, 150}},
    {"heading-gs-ca0", Judged::Both, {72, 150}},
    {"heading-gs-smask-none", Judged::Both, {72, 150}},
    {"heading-band-transparency-form", Judged::Both, {72, 150}},
    {"text-form-bbox-clips", Judged::Both, {72, 150}},
    {"text-isolated-group-bbox", Judged::Both, {72, 150}},
    {"text-knockout-group-bbox", Judged::Both, {72, 150}},
    // A page of four capitals: a large size by Tf, by Tm, and a negative
    // size (the glyphs turned over).
    {"capitals-large-tf", Judged::Both, {72, 150}},
    {"capitals-large-tm", Judged::Both, {72, 150}},
    {"capitals-negative-size", Judged::Both, {72, 150}},
    // A heading as a clip with a gradient through it; filled and stroked
    // in white on a band; two clipping shows with a filled one between
    // them in one BT (mutool loses the clip there and draws nothing).
    {"heading-clip-shading", Judged::Both, {72, 150}},
    {"heading-fill-stroke-on-band", Judged::Both, {72, 150}},
    {"heading-clip-then-fill", Judged::Poppler, {72, 150}},
    // White text under overprint on a CMYK band: mutool simulates the
    // overprint (and mixes CMYK otherwise); we draw it as pdftoppm does.
    {"heading-white-overprint-band", Judged::Poppler, {72, 150}},
};

TEST(TextDrawingFixtures, DrawnAsThePeersDrawThem) {
  for (const TextCase& c : kTextCases) {
    const std::string path = TextFixture(c.file);
    ASSERT_TRUE(std::filesystem::exists(path)) << path;
    for (int dpi : c.dpis) {
      SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(dpi) + " dpi");
      if (c.judged == Judged::Control) {
        // The face the plain name gets, pixel for pixel.
        const DAL::Rendering::PageImage mine = RenderFile(path, 1, dpi);
        const DAL::Rendering::PageImage plain = RenderFile(TextFixture(c.control), 1, dpi);
        EXPECT_EQ(mine.GetPixels(), plain.GetPixels());
        continue;
      }
      if (c.judged == Judged::Nearer) {
        const PeerFigures figures = CompareWithPeers(path, 1, dpi);
        ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
        EXPECT_TRUE(figures.Right()) << figures.Describe();
        continue;
      }
      const EachPeer figures = CompareWithEachPeer(path, dpi, false, false);
      ASSERT_TRUE(figures.ran) << "pdftoppm and mutool must be installed";
      switch (c.judged) {
      case Judged::Both: EXPECT_TRUE(figures.Right()) << figures.Describe(); break;
      case Judged::Mutool:
        EXPECT_TRUE(EachPeer::Near(figures.oursMupdf, figures.mupdfPoppler)) << figures.Describe();
        EXPECT_LT(figures.oursMupdf.InkShare(), figures.oursPoppler.InkShare() / 2) << figures.Describe();
        break;
      case Judged::Poppler:
        EXPECT_TRUE(EachPeer::Near(figures.oursPoppler, figures.mupdfPoppler)) << figures.Describe();
        EXPECT_LT(figures.oursPoppler.InkShare(), figures.oursMupdf.InkShare() / 2) << figures.Describe();
        break;
      case Judged::Nearer:
      case Judged::Control: break;
      }
    }
  }
}

// Every page of the table has ink where its text is: a page drawn blank
// would pass the peers' rule wherever a peer draws nothing too.
TEST(TextDrawingFixtures, EveryPageShowsItsText) {
  for (const TextCase& c : kTextCases) {
    const DAL::Rendering::PageImage image = RenderFile(TextFixture(c.file), 1, 72);
    size_t inked = 0;
    for (uint8_t v : image.GetPixels())
      inked += v < 0xC0;
    EXPECT_GT(inked, 100u) << c.file;
  }
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
