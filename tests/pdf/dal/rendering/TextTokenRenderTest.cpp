// One text token drawn alone: its glyphs where the page shows them, in its
// colour and text state, and nothing else of the page. Checked against the
// page as we draw it and against pdftoppm drawing the page with every other
// text made invisible and the graphics left out.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/adp/content/Operator_TJ.h"
#include "pdf/adp/content/Operator_Tc.h"
#include "pdf/dal/rendering/PageRendering.h"
#include "pdf/dal/rendering/RenderingMonitor.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/content/VectorToken.h"
#include "pdf/dal/text/TextBlock.h"
#include "pdf/dal/text/TextToken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace Brevanteclor {
namespace MUZ {
namespace TextTokenRenderTestDetail {

using namespace RenderTestSupport;
namespace C = ADP::Content;

const char* const kResources = "<< /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> >> "
                               "/ExtGState << /H << /ca 0.5 >> >> >>";

// The page: a grey band under the text, a half-transparent blue line of
// three tokens (the second raised) under a moved CTM, a second line, and a
// black bar.
std::string Content(const char* first, const char* second, const char* third, bool graphics) {
  return std::string(graphics ? "0.8 g 0 100 200 60 re f " : "") +
         "q 1 0 0 1 10 0 cm 0 0 1 rg /H gs BT /F1 20 Tf 2 Tc 10 120 Td " + first + " (Alpha) Tj 4 Ts " + second +
         " (Bravo) Tj 0 Ts " + third + " (Char) Tj 0 -40 Td (Delta) Tj ET Q" +
         (graphics ? " 0 0 0 rg 0 0 200 20 re f" : "");
}

std::vector<uint8_t> Draw(const std::function<void(uint8_t*)>& draw) {
  std::vector<uint8_t> pixels(200 * 200 * 3, 0);
  draw(pixels.data());
  return pixels;
}

TEST(TextTokenRendering, OneTokenIsDrawnAloneWhereThePageShowsIt) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(OnePage(Content("", "", "", true), kResources), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Core::Ptr core = document->GetCore();
  const auto tokens = DAL::TextToken::List(core, core->GetContent(core->GetPages()[0]));
  ASSERT_EQ(tokens.size(), 4u);
  const RectAltUS area(0, 0, 200, 200);
  const KOB::RightAnglesDegs upright(0, true);
  const std::vector<uint8_t> page = Draw([&](uint8_t* buffer) {
    DAL::Rendering::RenderPage(*document->GetPage(1), buffer, 200, 200, DAL::ColorSpaceSRGB, {1, 1, 1}, false, -600,
                               area, area, upright, DAL::Rendering::Renderer::NoAdjustment,
                               DAL::Rendering::Renderer::Options(), nullptr, nullptr);
  });
  const std::vector<uint8_t> alone = Draw([&](uint8_t* buffer) {
    tokens[1]->Render(buffer, 200, 200, DAL::ColorSpaceSRGB, {1, 1, 1}, false, -600, area, upright);
  });
  double x0, y0, x1, y1;
  ASSERT_TRUE(tokens[1]->GetBoundingRect(x0, y0, x1, y1));
  size_t ink = 0, outside = 0, differing = 0, inside = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 200; ++x) {
      const size_t i = (static_cast<size_t>(y) * 200 + x) * 3;
      const bool in = x >= x0 - 1 && x <= x1 + 1 && 200 - y >= y0 - 1 && 200 - y <= y1 + 1;
      const bool inked = alone[i] < 250 || alone[i + 1] < 250 || alone[i + 2] < 250;
      if (!inked)
        continue;
      ++ink;
      if (!in) {
        ++outside;
        continue;
      }
      // Half-transparent blue: red and green fall, blue stays.
      EXPECT_GE(alone[i + 2], alone[i]);
      // Inside the band the page is the same glyph over grey: darker there.
      ++inside;
      const bool interior = x > x0 + 2 && x < x1 - 2;
      if (interior && alone[i] < 200 && page[i] > alone[i] + 8)
        ++differing;
    }
  EXPECT_GT(ink, 100u);
  EXPECT_EQ(outside, 0u);
  EXPECT_EQ(differing, 0u);
  // Drawing alone changes nothing in the content.
  EXPECT_FALSE(core->GetContent(core->GetPages()[0])->IsModified());
}

TEST(TextTokenRendering, AgreesWithThePeerDrawingTheTokenAlone) {
  if (AdpTestSupport::Run("pdftoppm -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm not installed";
  const std::string dir = WorkDir("token-alone");
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    std::string path;
    const DAL::Document::Ptr document = OpenDocument(OnePage(Content("", "", "", true), kResources), path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const DAL::Core::Ptr core = document->GetCore();
    const auto tokens = DAL::TextToken::List(core, core->GetContent(core->GetPages()[0]));
    ASSERT_EQ(tokens.size(), 4u);
    const RectAltUS area(0, 0, 200, 200);
    std::vector<uint8_t> alone = Draw([&](uint8_t* buffer) {
      tokens[k]->Render(buffer, 200, 200, DAL::ColorSpaceSRGB, {1, 1, 1}, false, 600, area,
                        KOB::RightAnglesDegs(0, true));
    });
    // The peer's page: every other token invisible (Tr 3), no graphics.
    const char* modes[3] = {"3 Tr", "3 Tr", "3 Tr"};
    modes[k] = "0 Tr";
    std::string expected = Content(modes[0], modes[1], modes[2], false);
    // Delta, after the third token, stays invisible.
    expected.replace(expected.find("(Delta)"), 7, "3 Tr (Delta)");
    const std::string peerPdf = dir + "/peer" + std::to_string(k) + ".pdf";
    WriteFile(peerPdf, OnePage(expected, kResources));
    ASSERT_EQ(AdpTestSupport::Run("pdftoppm -r 72 -singlefile '" + peerPdf + "' '" + dir + "/peer" + std::to_string(k) + "'"), 0);
    PixelDistance::Image ours, peer;
    ours.width = ours.height = 200;
    // Rows bottom first (positive stride): the buffer's first row is the page's bottom.
    ours.rgb.resize(alone.size());
    for (int y = 0; y < 200; ++y)
      std::copy(alone.begin() + (199 - y) * 600, alone.begin() + (200 - y) * 600, ours.rgb.begin() + y * 600);
    ASSERT_TRUE(PixelDistance::Read(dir + "/peer" + std::to_string(k) + ".ppm", peer));
    const PixelDistance::Result result = PixelDistance::Compare(ours, peer);
    ASSERT_TRUE(result.sameSize);
    EXPECT_GT(result.ink, 50u);
    EXPECT_LT(result.PageShare(), 1.0) << PixelDistance::ToJson(result);
    EXPECT_LT(result.InkShare(), 5.0) << PixelDistance::ToJson(result);
  }
}

// A painted path alone, against pdftoppm drawing a page that holds only
// the state it is drawn with and that path: its placement, colours and line
// state; the page's transparency (the gs) is not the path's own and is left
// at the default.
TEST(VectorTokenRendering, OnePathIsDrawnAloneWhereThePageShowsIt) {
  if (AdpTestSupport::Run("pdftoppm -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm not installed";
  const std::string drawn = "q 1 0 0 1 10 5 cm 0 0 1 rg 1 0 0 RG 6 w [8 4] 0 d ";
  const std::string state = drawn + "/H gs ";
  const std::string content = "0.8 g 0 0 200 200 re f " + state + "20 20 80 60 re B 30 150 m 170 120 l S Q";
  const std::string dir = WorkDir("path-alone");
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(OnePage(content, kResources), path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Core::Ptr core = document->GetCore();
  std::vector<DAL::VectorToken::Ptr> tokens;
  DAL::ContentEditor(core, core->GetContent(core->GetPages()[0])).GetVectorTokens(tokens);
  ASSERT_EQ(tokens.size(), 3u);
  const char* alonePaths[2] = {"20 20 80 60 re B", "30 150 m 170 120 l S"};
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    std::vector<uint8_t> alone = Draw([&](uint8_t* buffer) {
      tokens[k + 1]->Render(buffer, 200, 200, DAL::ColorSpaceSRGB, {1, 1, 1}, false, 600, RectAltUS(0, 0, 200, 200),
                            KOB::RightAnglesDegs(0, true));
    });
    const std::string peerPdf = dir + "/peer" + std::to_string(k) + ".pdf";
    WriteFile(peerPdf, OnePage(drawn + alonePaths[k] + " Q", kResources));
    ASSERT_EQ(AdpTestSupport::Run("pdftoppm -r 72 -singlefile '" + peerPdf + "' '" + dir + "/peer" +
                                  std::to_string(k) + "'"),
              0);
    PixelDistance::Image ours, peer;
    ours.width = ours.height = 200;
    ours.rgb.resize(alone.size());
    for (int y = 0; y < 200; ++y)
      std::copy(alone.begin() + (199 - y) * 600, alone.begin() + (200 - y) * 600, ours.rgb.begin() + y * 600);
    ASSERT_TRUE(PixelDistance::Read(dir + "/peer" + std::to_string(k) + ".ppm", peer));
    const PixelDistance::Result result = PixelDistance::Compare(ours, peer);
    EXPECT_GT(result.ink, 200u);
    EXPECT_LT(result.PageShare(), 1.0) << PixelDistance::ToJson(result);
    EXPECT_LT(result.InkShare(), 5.0) << PixelDistance::ToJson(result);
  }
}

// A block draws every line from its anchor through its last text operator;
// a text under a CTM that cannot be inverted cannot be drawn.
TEST(TextTokenRendering, ABlockDrawsAllItsLinesAndASingularPlacementFails) {
  std::string path;
  const DAL::Document::Ptr document = OpenDocument(OnePage("BT /F1 20 Tf 10 150 Td (Alpha) Tj 0 -100 Td (Bravo) Tj ET "
                                                           "q 0 0 0 0 0 0 cm BT /F1 20 Tf 10 100 Td (Char) Tj ET Q",
                                                           kResources),
                                                   path, 0);
  DAL::Core::AutoLock lock(document->GetCore());
  const DAL::Core::Ptr core = document->GetCore();
  const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
  const std::vector<DAL::TextBlock::Ptr> blocks = DAL::TextBlock::List(core, content);
  ASSERT_EQ(blocks.size(), 2u);
  const RectAltUS area(0, 0, 200, 200);
  const std::vector<uint8_t> drawn = Draw([&](uint8_t* buffer) {
    blocks[0]->Render(buffer, 200, 200, DAL::ColorSpaceSRGB, {1, 1, 1}, false, 600, area,
                      KOB::RightAnglesDegs(0, true));
  });
  // With a positive stride the first row is the page's bottom: row y is
  // user-space y. The first line stands on y = 150, the second on y = 50.
  auto inkBetween = [&drawn](int bottom, int top) {
    size_t ink = 0;
    for (int y = bottom; y < top; ++y)
      for (int x = 0; x < 200; ++x)
        ink += drawn[static_cast<size_t>(y * 200 + x) * 3] < 128;
    return ink;
  };
  EXPECT_GT(inkBetween(145, 175), 20u) << "the first line";
  EXPECT_GT(inkBetween(45, 75), 20u) << "the second line";
  EXPECT_EQ(inkBetween(80, 140), 0u) << "nothing between them";
  EXPECT_EQ(inkBetween(0, 45) + inkBetween(175, 200), 0u) << "nothing elsewhere";
  std::vector<uint8_t> pixels(200 * 200 * 3, 0);
  EXPECT_EQ(CodeOf([&] {
              blocks[1]->Render(pixels.data(), 200, 200, DAL::ColorSpaceSRGB, {1, 1, 1}, false, 600, area,
                                KOB::RightAnglesDegs(0, true));
            }),
            "KOB::operationNotAvailable");
}

// A list position without an operator, before the block's line (where the
// graphics states in effect are gathered) or between its lines (what is
// drawn), fails the drawing with the model's error and leaves the buffer as
// it was.
TEST(TextTokenRendering, APositionWithoutAnOperatorFailsTheDrawing) {
  const struct {
    const char* name;
    C::OperatorType type; // the last operator of this type is taken out
  } cases[] = {
      {"before the line", C::OP_m},
      {"between the lines", C::OP_Td},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string path;
    const DAL::Document::Ptr document =
        OpenDocument(OnePage("0 0 m n /H gs 0 0 0 RG 0 0 1 rg 1 w 0 J 0 j 10 M [] 0 d BT 0 Tc 0 Tw 100 Tz 0 TL "
                             "/F1 20 Tf 0 Tr 0 Ts 10 150 Td (Alpha) Tj 0 -100 Td (Bravo) Tj ET",
                             kResources),
                     path, 0);
    DAL::Core::AutoLock lock(document->GetCore());
    const DAL::Core::Ptr core = document->GetCore();
    const DAL::Content::Ptr content = core->GetContent(core->GetPages()[0]);
    const std::vector<DAL::TextBlock::Ptr> blocks = DAL::TextBlock::List(core, content);
    ASSERT_EQ(blocks.size(), 1u);
    auto& ops = content->GetOperators();
    auto at = ops.end();
    for (auto it = ops.begin(); it != ops.end(); ++it)
      if ((*it)->GetType() == c.type)
        at = it;
    ASSERT_TRUE(at != ops.end());
    C::Operator* const taken = *at;
    *at = nullptr;
    const RectAltUS area(0, 0, 200, 200);
    std::vector<uint8_t> pixels(200 * 200 * 3, 7);
    EXPECT_EQ(CodeOf([&] {
                blocks[0]->Render(pixels.data(), 200, 200, DAL::ColorSpaceSRGB, {1, 1, 1}, false, 600, area,
                                  KOB::RightAnglesDegs(0, true));
              }),
              "MUZ::ERR_INCONSISTENCY");
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](uint8_t v) { return v == 7; })) << "nothing drawn";
    *at = taken;
  }
}

TEST(TextTokenRendering, TheMonitorPaintsFromTheWatchedOperatorOn) {
  ADP::Content::Operator_TJ first, watched, later;
  ADP::Content::Operator_Tc state(1);
  DAL::RenderingMonitor monitor(&watched);
  EXPECT_FALSE(monitor.ProcessingOperator(first, true));
  EXPECT_FALSE(monitor.ProcessingOperator(state, true)) << "only text operators paint";
  EXPECT_FALSE(monitor.ProcessingOperator(first, true)) << "not reached before the watched one";
  EXPECT_TRUE(monitor.ProcessingOperator(watched, true));
  EXPECT_TRUE(monitor.ProcessingOperator(later, true));
  EXPECT_TRUE(monitor.ProcessingOperator(first, true)) << "reached stays set";
  EXPECT_FALSE(monitor.ProcessingOperator(state, true));
  EXPECT_EQ(CodeOf([] { DAL::RenderingMonitor none(nullptr); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&state] { DAL::RenderingMonitor notText(&state); }), "MUZ::ERR_WRONG_PARAM");
}

} // namespace TextTokenRenderTestDetail
} // namespace MUZ
} // namespace Brevanteclor
