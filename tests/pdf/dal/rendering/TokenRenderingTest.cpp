// An image token drawn alone leaves the rest of the page out; the content
// drawn through its editor shows everything.
#include "tests/pdf/dal/content/ContentSupport.h"

#include "pdf/dal/Page.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/content/VectorToken.h"
#include "pdf/dal/rendering/Renderer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace TokenRenderingTestDetail {

namespace R = DAL::Rendering;

struct Pixels {
  std::vector<uint8_t> rgb = std::vector<uint8_t>(200 * 200 * 3, 0);
  // Red at user-space point (x, y) of a 200 by 200 page, rows from the top.
  int At(int x, int y) const { return rgb[static_cast<size_t>((199 - y) * 200 + x) * 3]; }
};

TEST(TokenRendering, AnImageTokenAloneAndTheWholeContent) {
  ContentSupport::EditPage page("0 g 0 0 200 200 re f q 100 0 0 100 50 50 cm /Im1 Do Q");
  const DAL::ContentEditor::Ptr editor = page.document->GetPages()[0]->GetContentEditor();
  std::vector<DAL::ImageToken::Ptr> images;
  editor->GetImageTokens(images);
  ASSERT_EQ(images.size(), 1u);
  const RectAltUS area(0, 0, 200, 200);
  Pixels alone;
  images[0]->Render(alone.rgb.data(), 200, 200, DAL::ColorSpace(3), {1, 1, 1}, false, 600, area,
                    KOB::RightAnglesDegs());
  EXPECT_EQ(alone.At(20, 20), 255) << "the page's fill is not drawn";
  EXPECT_LT(alone.At(60, 60), 200) << "a dark sample of the image";
  Pixels whole;
  editor->Render(whole.rgb.data(), 200, 200, DAL::ColorSpace(3), {1, 1, 1}, false, 600, area, area,
                 KOB::RightAnglesDegs(), R::Renderer::NoAdjustment, R::Renderer::Options(), nullptr, nullptr);
  EXPECT_EQ(whole.At(20, 20), 0);
  // The image itself looks the same either way.
  for (int xy : {60, 100, 140})
    EXPECT_EQ(whole.At(xy, xy), alone.At(xy, xy)) << xy;
  images[0]->Delete();
  EXPECT_THROW(images[0]->Render(alone.rgb.data(), 200, 200, DAL::ColorSpace(3), {1, 1, 1}, false, 600, area,
                                 KOB::RightAnglesDegs()),
               KOB::Errors);
}

// A path drawn alone: under its placement, in the colour and line width in
// effect at it, its clip-and-fill filled; nothing else of the page drawn.
TEST(TokenRendering, APathAloneInTheColoursAndLineStateInEffect) {
  ContentSupport::EditPage page("0 g 0 0 200 200 re f 1 0 0 rg q 2 0 0 2 0 0 cm 10 10 20 20 re W f Q "
                                "0 0 1 RG 8 w 100 150 m 190 150 l S");
  const DAL::ContentEditor::Ptr editor = page.document->GetPages()[0]->GetContentEditor();
  std::vector<DAL::VectorToken::Ptr> paths;
  editor->GetVectorTokens(paths);
  ASSERT_EQ(paths.size(), 3u);
  const RectAltUS area(0, 0, 200, 200);
  // The buffer's first row is the page's bottom (a positive stride).
  const auto channel = [](const Pixels& p, int x, int y, int c) {
    return p.rgb[static_cast<size_t>(y * 200 + x) * 3 + static_cast<size_t>(c)];
  };
  Pixels square;
  paths[1]->Render(square.rgb.data(), 200, 200, DAL::ColorSpace(3), {0, 0, 1}, false, 600, area,
                   KOB::RightAnglesDegs());
  EXPECT_EQ(channel(square, 40, 50, 0), 255) << "the square, twice its size, in red";
  EXPECT_EQ(channel(square, 10, 10, 0), 0) << "the page's black fill is not drawn";
  EXPECT_EQ(channel(square, 10, 10, 2), 255);
  EXPECT_EQ(channel(square, 70, 50, 0), 0);
  Pixels line;
  paths[2]->Render(line.rgb.data(), 200, 200, DAL::ColorSpace(3), {0, 0, 0}, false, 600, area,
                   KOB::RightAnglesDegs());
  EXPECT_EQ(channel(line, 150, 150, 2), 255);
  EXPECT_EQ(channel(line, 150, 153, 2), 255) << "eight units wide";
  EXPECT_EQ(channel(line, 150, 158, 2), 0);
  EXPECT_EQ(channel(line, 150, 150, 0), 0) << "blue, not the fill's red";
}

// The page hands every argument to its content editor: a rotated, cropped
// drawing with a shrinking adjustment comes out as the editor's own, and the
// red left half of the page lands where the turn puts it.
TEST(TokenRendering, ThePageDrawsThroughItsContentEditor) {
  ContentSupport::EditPage page("1 0 0 rg 0 0 100 200 re f");
  const DAL::Page::Ptr handle = page.document->GetPages()[0];
  const RectAltUS area(0, 0, 200, 200);
  const RectAltUS rect(10.4, 0, 200, 190.6);
  const KOB::RightAnglesDegs quarter(90, true);
  Pixels fromPage, fromEditor;
  handle->Render(fromPage.rgb.data(), 200, 200, DAL::ColorSpace(3), {0, 0, 1}, false, 600, area, rect, quarter,
                 R::Renderer::ShrinkToPixels, R::Renderer::Options(), nullptr, nullptr);
  handle->GetContentEditor()->Render(fromEditor.rgb.data(), 200, 200, DAL::ColorSpace(3), {0, 0, 1}, false, 600,
                                     area, rect, quarter, R::Renderer::ShrinkToPixels, R::Renderer::Options(),
                                     nullptr, nullptr);
  EXPECT_TRUE(fromPage.rgb == fromEditor.rgb);
  int red = 0;
  for (size_t i = 0; i < fromPage.rgb.size(); i += 3)
    red += fromPage.rgb[i] == 255 && fromPage.rgb[i + 2] == 0;
  EXPECT_GT(red, 5000);
  EXPECT_LT(red, 200 * 200 - 5000);
}

} // namespace TokenRenderingTestDetail
} // namespace MUZ
} // namespace Brevanteclor
