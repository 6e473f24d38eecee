// A tiling pattern whose cell is large beside the painted area is drawn by
// interpreting its content once for every tile the area reaches, through
// the area's coverage: state the content leaves carries over to the next
// tile and is gone after the pattern, each tile is cut to the cell's box, an
// uncoloured cell paints in the colour given with the pattern, a coloured
// cell that sets no colour paints in the colour before the pattern, and the
// cell's text shows only inside the area.
#include "tests/pdf/dal/rendering/RenderTestSupport.h"

#include "pdf/dal/rendering/Renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace {

using namespace RenderTestSupport;

struct Pixel {
  int x, y;        // points from the page's lower left (72 dpi: one pixel each)
  uint32_t colour; // 0xRRGGBB
};

struct TilesCase {
  const char* what;
  const char* page;      // the page's content
  const char* resources; // the page's resources
  const char* pattern;   // the pattern's dictionary entries beside the usual ones
  const char* cell;      // the pattern's content
  std::vector<Pixel> expected;
};

// Cells of 100 points; the painted area 80..120 reaches tiles 0..2 each way,
// tile (1, 1) lying at 100..200.
const char* const kArea = "80 80 40 40 re f";

uint32_t At(const DAL::Rendering::PageImage& image, int x, int y) {
  const uint8_t* p = image.GetPixels().data() + (static_cast<size_t>(200 - 1 - y) * image.GetWidth() + x) * 3;
  return (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
}

TEST(TilingPatternTiles, EachTileRunsTheCellsContent) {
  const std::string area = kArea;
  const std::string withPattern = "/Pattern cs /P1 scn " + area;
  const TilesCase cases[] = {
      // The first tile (0, 0) sets a clip to its own corner 0..10, outside
      // the area; every later tile meets it, so nothing of the cell shows,
      // and after the pattern the clip is gone.
      {"a clip set without q carries over",
       "/Pattern cs /P1 scn 80 80 40 40 re f 0 0 1 rg 150 150 20 20 re f",
       "<< /Pattern << /P1 10 0 R >> >>",
       "/BBox [0 0 100 100] /Resources << >>",
       "0 0 10 10 re W n 1 0 0 rg 0 0 100 100 re f",
       {{105, 105, 0xFFFFFF}, {85, 85, 0xFFFFFF}, {160, 160, 0x0000FF}}},
      // States pushed and never popped go; the page's matrix and stroke
      // colour return.
      {"states left pushed are discarded",
       "0 1 0 RG 2 w /Pattern cs /P1 scn 80 80 40 40 re f 150 10 m 150 190 l S",
       "<< /Pattern << /P1 10 0 R >> >>",
       "/BBox [0 0 100 100] /Resources << >>",
       "q 1 0 0 RG 0.5 0 0 0.5 0 0 cm 1 0 0 rg 0 0 200 200 re f q",
       {{150, 100, 0x00FF00}, {105, 105, 0xFF0000}, {85, 85, 0xFF0000}}},
      // The box is smaller than the step: each tile is cut to it, as the
      // peers cut it (the tile at 0..100 shows 0..10, the one at 100..200
      // shows 100..110).
      {"each tile is cut to the cell's box",
       withPattern.c_str(),
       "<< /Pattern << /P1 10 0 R >> >>",
       "/BBox [0 0 10 10] /Resources << >>",
       "1 0 0 rg 0 0 100 100 re f",
       {{105, 105, 0xFF0000}, {85, 85, 0xFFFFFF}, {115, 115, 0xFFFFFF}}},
      // Its own colours are not the cell's to set.
      {"an uncoloured cell paints in the pattern's colour",
       "/CS0 cs 1 0 0 /P1 scn 80 80 40 40 re f",
       "<< /Pattern << /P1 10 0 R >> /ColorSpace << /CS0 [/Pattern /DeviceRGB] >> >>",
       "/BBox [0 0 100 100] /Resources << >>",
       "0 0 1 rg 0 0 100 100 re f",
       {{105, 105, 0xFF0000}, {85, 85, 0xFF0000}}},
      {"a coloured cell that sets no colour keeps the one before",
       "0 0 1 rg /Pattern cs /P1 scn 80 80 40 40 re f",
       "<< /Pattern << /P1 10 0 R >> >>",
       "/BBox [0 0 100 100] /Resources << >>",
       "0 0 100 100 re f",
       {{105, 105, 0x0000FF}, {85, 85, 0x0000FF}}},
  };
  for (const TilesCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string pattern =
        PdfBuilder::Stream(std::string("/Type /Pattern /PatternType 1 /PaintType ") +
                               (std::string(c.resources).find("CS0") != std::string::npos ? "2" : "1") +
                               " /TilingType 1 /XStep 100 /YStep 100 " + c.pattern,
                           c.cell);
    std::string path;
    OpenDocument(OnePage(c.page, c.resources, {pattern}), path, 0);
    const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
    for (const Pixel& p : c.expected) {
      SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
      EXPECT_EQ(At(image, p.x, p.y), p.colour);
    }
  }
}

// Paints of a pattern whose cell is red all over (steps of 100, the whole
// page of 200 x 200 points): where the pattern's area is, which outline it
// takes (fill, stroke or both, each side with its own paint), and when the
// outline goes to the rasteriser as any other.
TEST(TilingPatternTiles, TheAreaIsTheOutlineOfThePatternsSide) {
  struct Case {
    const char* what;
    const char* page;
    std::vector<Pixel> expected;
  };
  const Case cases[] = {
      {"B: the pattern inside, then the stroke over its edge",
       "/Pattern cs /P1 scn 0 0 1 RG 10 w 50 50 100 100 re B",
       {{100, 100, 0xFF0000}, {50, 100, 0x0000FF}, {20, 20, 0xFFFFFF}}},
      {"B*: the hole stays unpainted, the stroke has no gaps",
       "/Pattern cs /P1 scn 0 0 1 RG 4 w 40 40 120 120 re 80 80 40 40 re B*",
       {{60, 60, 0xFF0000}, {100, 100, 0xFFFFFF}, {40, 100, 0x0000FF}, {80, 100, 0x0000FF}}},
      {"a Pattern fill without a pattern paints no fill; the stroke is painted",
       "/Pattern cs 0 0 1 RG 10 w 50 50 100 100 re B",
       {{100, 100, 0xFFFFFF}, {50, 100, 0x0000FF}}},
      {"B: a solid fill, then the pattern along the stroke outline only",
       "0 0 1 rg /Pattern CS /P1 SCN 20 w 50 50 100 100 re B",
       {{100, 100, 0x0000FF}, {50, 100, 0xFF0000}, {20, 20, 0xFFFFFF}}},
      {"f*: the holes are not painted",
       "/Pattern cs /P1 scn 40 40 120 120 re 80 80 40 40 re f*",
       {{60, 60, 0xFF0000}, {100, 100, 0xFFFFFF}}},
      {"a pattern left over under a colour space no longer Pattern is not painted",
       "/Pattern cs /P1 scn 0 0 1 rg 50 50 100 100 re f",
       {{100, 100, 0x0000FF}, {20, 20, 0xFFFFFF}}},
      {"an area wholly outside the clip shows nothing",
       "10 10 20 20 re W n /Pattern cs /P1 scn 100 100 50 50 re f",
       {{120, 120, 0xFFFFFF}, {15, 15, 0xFFFFFF}}},
      {"the clip asked for with the pattern's path applies after the pattern",
       "/Pattern cs /P1 scn 50 50 100 100 re W f 0 0 1 rg 0 0 200 200 re f",
       {{100, 100, 0x0000FF}, {20, 20, 0xFFFFFF}}},
      {"a cell painting with a pattern of its own: the inner pattern fills the cell's path",
       "/Pattern cs /P2 scn 50 50 100 100 re f",
       {{100, 100, 0x00FF00}, {60, 60, 0x00FF00}, {20, 20, 0xFFFFFF}}},
      {"a stroke's dot and its line both take the pattern",
       "/Pattern CS /P1 SCN 1 J 20 w 40 40 m 40 40 l 80 140 m 160 140 l S",
       {{40, 40, 0xFF0000}, {120, 140, 0xFF0000}, {40, 140, 0xFFFFFF}, {100, 90, 0xFFFFFF}}},
      {"B: a shading inside, then the pattern along the stroke outline only",
       "/Pattern cs /S1 scn /Pattern CS /P1 SCN 20 w 50 50 100 100 re B",
       {{100, 100, 0x0000FF}, {50, 100, 0xFF0000}, {20, 20, 0xFFFFFF}}},
  };
  const std::string tiling = "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /XStep 100 /YStep 100 "
                             "/BBox [0 0 100 100] ";
  const std::string red = PdfBuilder::Stream(tiling + "/Resources << >>", "1 0 0 rg 0 0 100 100 re f");
  const std::string green = PdfBuilder::Stream(tiling + "/Resources << >>", "0 1 0 rg 0 0 100 100 re f");
  const std::string outer =
      PdfBuilder::Stream(tiling + "/Resources << /Pattern << /Q 11 0 R >> >>", "/Pattern cs /Q scn 0 0 100 100 re f");
  const std::string shading = "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 200 0] "
                              "/Function << /FunctionType 2 /Domain [0 1] /C0 [0 0 1] /C1 [0 0 1] /N 1 >> >> >>";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path;
    OpenDocument(OnePage(c.page, "<< /Pattern << /P1 10 0 R /P2 12 0 R /S1 13 0 R >> >>", {red, green, outer, shading}),
                 path, 0);
    const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
    for (const Pixel& p : c.expected) {
      SCOPED_TRACE(std::to_string(p.x) + ", " + std::to_string(p.y));
      EXPECT_EQ(At(image, p.x, p.y), p.colour);
    }
  }
}

// Steps below zero lay the cells from the other side, as both peers lay
// them: the range of tiles is the one of the step's size with its bounds
// the other way round (taken as they come, it would hold no tile at all).
TEST(TilingPatternTiles, NegativeStepsDrawAsThePeers) {
  const std::string pattern =
      PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /XStep -40 /YStep -30 "
                         "/BBox [0 0 20 20] /Resources << >>",
                         "1 0 0 rg 0 0 20 20 re f 0 0 1 rg 5 5 10 5 re f");
  std::string path;
  OpenDocument(OnePage("/Pattern cs /P1 scn 10 10 180 180 re f", "<< /Pattern << /P1 10 0 R >> >>", {pattern}), path,
               0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  EXPECT_EQ(At(image, 82, 62), 0xFF0000u);
  const PeerFigures figures = CompareWithPeers(path, 1, 96);
  ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
  EXPECT_TRUE(figures.Right()) << figures.Describe();
}

// The colour given with an uncoloured pattern belongs to the graphics
// state, as both peers take it: Q gives back the one from before q, and a
// stroke's colour is not the fill's.
TEST(TilingPatternTiles, AnUncolouredPatternsColourIsTheStates) {
  const std::string pattern =
      PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 2 /TilingType 1 /XStep 100 /YStep 100 "
                         "/BBox [0 0 100 100] /Resources << >>",
                         "0 0 100 100 re f");
  std::string path;
  OpenDocument(OnePage("/CS0 cs /CS0 CS 1 0 0 /P1 scn 0 0 1 /P1 SCN q 0 1 0 /P1 scn Q 50 50 100 100 re f "
                       "20 w 30 30 m 170 30 l S",
                       "<< /Pattern << /P1 10 0 R >> /ColorSpace << /CS0 [/Pattern /DeviceRGB] >> >>", {pattern}),
               path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  EXPECT_EQ(At(image, 100, 100), 0xFF0000u);
  EXPECT_EQ(At(image, 100, 30), 0x0000FFu);
  const PeerFigures figures = CompareWithPeers(path, 1, 96);
  ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
  EXPECT_TRUE(figures.Right()) << figures.Describe();
}

// Everything an uncoloured cell paints takes the colour given with the
// pattern, as both peers paint it: also a stroke while the state's stroke
// colour is itself a pattern.
TEST(TilingPatternTiles, AnUncolouredCellPaintsOnlyInThePatternsColour) {
  const std::string tiling = "/Type /Pattern /PatternType 1 /TilingType 1 /XStep 100 /YStep 100 "
                             "/BBox [0 0 100 100] /Resources << >> /PaintType ";
  const std::string uncoloured = PdfBuilder::Stream(tiling + "2", "10 w 0 50 m 100 50 l S");
  const std::string green = PdfBuilder::Stream(tiling + "1", "0 1 0 rg 0 0 100 100 re f");
  std::string path;
  OpenDocument(OnePage("/Pattern CS /P2 SCN /CS0 cs 1 0 0 /P1 scn 0 0 200 200 re f",
                       "<< /Pattern << /P1 10 0 R /P2 11 0 R >> /ColorSpace << /CS0 [/Pattern /DeviceRGB] >> >>",
                       {uncoloured, green}),
               path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  EXPECT_EQ(At(image, 30, 50), 0xFF0000u);
  EXPECT_EQ(At(image, 130, 150), 0xFF0000u);
  EXPECT_EQ(At(image, 30, 80), 0xFFFFFFu);
  const PeerFigures figures = CompareWithPeers(path, 1, 96);
  ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
  EXPECT_TRUE(figures.Right()) << figures.Describe();
}

// A cell that fills and strokes one path paints both in the colour given
// with an uncoloured pattern, whether its tiles run one by one (cells of 100
// points) or its cell is drawn once and laid over the area (cells of 10):
// neither the state's Pattern stroke space nor the Pattern fill space of the
// cell drawn once puts a pattern's paint in place of that colour.
TEST(TilingPatternTiles, AnUncolouredCellFillsAndStrokesInThePatternsColour) {
  struct Case {
    const char* what;
    const char* step;    // the cell's box and step
    const char* cell;    // the cell's content
    std::vector<Pixel> expected;
  };
  const Case cases[] = {
      {"tiles one by one", "100", "10 w 20 20 60 60 re B",
       {{50, 50, 0xFF0000u}, {20, 50, 0xFF0000u}, {150, 150, 0xFF0000u}, {10, 10, 0xFFFFFFu}, {90, 50, 0xFFFFFFu}}},
      {"cell drawn once", "10", "2 w 2 2 6 6 re B",
       {{55, 55, 0xFF0000u}, {52, 55, 0xFF0000u}, {155, 145, 0xFF0000u}, {50, 55, 0xFFFFFFu}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string tiling = std::string("/Type /Pattern /PatternType 1 /TilingType 1 /XStep ") + c.step +
                               " /YStep " + c.step + " /BBox [0 0 " + c.step + " " + c.step +
                               "] /Resources << >> /PaintType ";
    const std::string uncoloured = PdfBuilder::Stream(tiling + "2", c.cell);
    const std::string green = PdfBuilder::Stream(tiling + "1", "0 1 0 rg 0 0 100 100 re f");
    std::string path;
    OpenDocument(OnePage("/Pattern CS /P2 SCN /CS0 cs 1 0 0 /P1 scn 0 0 200 200 re f",
                         "<< /Pattern << /P1 10 0 R /P2 11 0 R >> /ColorSpace << /CS0 [/Pattern /DeviceRGB] >> >>",
                         {uncoloured, green}),
                 path, 0);
    const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
    for (const Pixel& pixel : c.expected)
      EXPECT_EQ(At(image, pixel.x, pixel.y), pixel.colour) << pixel.x << ", " << pixel.y;
  }
}

// A cell that fills with a tiling pattern of its own under the even-odd
// rule leaves the hole of its path unpainted, also in the first tile (where
// the inner cell is drawn for the first time), while the outer area is
// filled under the non-zero rule.
TEST(TilingPatternTiles, ACellsOwnPatternFillKeepsItsRule) {
  const std::string outer =
      PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /XStep 100 /YStep 100 "
                         "/BBox [0 0 100 100] /Resources << /Pattern << /P2 11 0 R >> >>",
                         "/Pattern cs /P2 scn 10 10 80 80 re 30 30 40 40 re f*");
  const std::string inner =
      PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /XStep 10 /YStep 10 "
                         "/BBox [0 0 10 10] /Resources << >>",
                         "1 0 0 rg 0 0 10 10 re f");
  std::string path;
  OpenDocument(OnePage("/Pattern cs /P1 scn 0 0 200 200 re f", "<< /Pattern << /P1 10 0 R >> >>", {outer, inner}),
               path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  for (const Pixel& pixel : {Pixel{20, 20, 0xFF0000u}, Pixel{50, 50, 0xFFFFFFu}, Pixel{120, 120, 0xFF0000u},
                             Pixel{150, 150, 0xFFFFFFu}, Pixel{5, 5, 0xFFFFFFu}})
    EXPECT_EQ(At(image, pixel.x, pixel.y), pixel.colour) << pixel.x << ", " << pixel.y;
}

// An error inside the cells ends the render call and leaves the mask as it
// found it; the next render call of the same renderer starts unmasked.
TEST(TilingPatternTiles, AFailedCellEndsTheCallAndTheNextCallIsUnmasked) {
  std::string cell;
  for (int k = 0; k < 4200; ++k)
    cell += "q ";
  const std::string pattern =
      PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /XStep 1000 /YStep 1000 "
                         "/BBox [0 0 1000 1000] /Resources << >>",
                         cell);
  std::string failingPath, bluePath;
  DAL::Document::Ptr failing = OpenDocument(
      OnePage("/Pattern cs /P1 scn 10 10 30 30 re f", "<< /Pattern << /P1 10 0 R >> >>", {pattern}), failingPath, 0);
  DAL::Document::Ptr blue = OpenDocument(OnePage("0 0 1 rg 0 0 200 200 re f"), bluePath, 0);
  std::vector<uint8_t> pixels(200 * 200 * 3);
  DAL::Rendering::Renderer renderer(pixels.data(), 200, 200, DAL::ColorSpaceSRGB, {}, false, 0,
                                    DAL::Rendering::RectAltUS(0, 0, 200, 200));
  auto render = [&](const DAL::Document::Ptr& document) {
    DAL::Core::AutoLock lock(document->GetCore());
    const DAL::Page::Ptr page = document->GetPage(1);
    return CodeOf([&]() {
      renderer.Render(document->GetCore(), DAL::Rendering::RectAltUS(0, 0, 200, 200), KOB::RightAnglesDegs(),
                      DAL::Rendering::Renderer::NoAdjustment, page->GetContent()->GetOperators(),
                      page->GetDictionary()->Resources, DAL::Rendering::Renderer::Options(), nullptr, nullptr);
    });
  };
  EXPECT_EQ(render(failing), Code(ERR_PDF_SYNTAX));
  EXPECT_EQ(render(blue), "");
  size_t notBlue = 0;
  for (size_t i = 0; i < pixels.size(); i += 3)
    notBlue += !(pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 255);
  EXPECT_EQ(notBlue, 0u);
}

// On a target with alpha, the solid stroke of a pattern-filled path takes
// the stroke alpha that gs set after the stroke colour was chosen.
TEST(TilingPatternTiles, TheSolidSideTakesTheAlphaInForce) {
  const std::string pattern =
      PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /XStep 100 /YStep 100 "
                         "/BBox [0 0 100 100] /Resources << >>",
                         "1 0 0 rg 0 0 100 100 re f");
  std::string path;
  OpenDocument(OnePage("0 0 1 RG /G gs 20 w /Pattern cs /P1 scn 50 50 100 100 re B",
                       "<< /Pattern << /P1 10 0 R >> /ExtGState << /G << /CA 0.5 >> >> >>", {pattern}),
               path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72, DAL::Rendering::PageImage::RGBA);
  auto pixel = [&](int x, int y) {
    const uint8_t* p = image.GetPixels().data() + (static_cast<size_t>(200 - 1 - y) * image.GetWidth() + x) * 4;
    return std::vector<int>{p[0], p[1], p[2], p[3]};
  };
  // Inside: the pattern, opaque; outside the fill on the stroke: blue at
  // half alpha; on the stroke over the pattern: blue half over red.
  EXPECT_EQ(pixel(100, 100), (std::vector<int>{255, 0, 0, 255}));
  // (Alpha 0.5 x 255 + 0.5, truncated.)
  EXPECT_EQ(pixel(44, 100), (std::vector<int>{0, 0, 255, 128}));
  const std::vector<int> over = pixel(55, 100);
  EXPECT_EQ(over[3], 255);
  EXPECT_NEAR(over[0], 128, 2);
  EXPECT_NEAR(over[2], 128, 2);
}

// The painting operator that starts a pattern's paint has not finished
// while the cells run: their own gs takes effect all the same.
TEST(TilingPatternTiles, TheCellsGsTakesEffect) {
  const std::string pattern =
      PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /XStep 100 /YStep 100 "
                         "/BBox [0 0 100 100] /Resources << /ExtGState << /G << /ca 0.5 >> >> >>",
                         "/G gs 1 0 0 rg 0 0 100 100 re f");
  std::string path;
  OpenDocument(OnePage("/Pattern cs /P1 scn 50 50 100 100 re f", "<< /Pattern << /P1 10 0 R >> >>", {pattern}), path,
               0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  const uint32_t inside = At(image, 100, 100);
  EXPECT_EQ(inside >> 16, 0xFFu);
  // Half of the white below shows through the red.
  EXPECT_NEAR(static_cast<int>((inside >> 8) & 0xFF), 128, 2);
  EXPECT_NEAR(static_cast<int>(inside & 0xFF), 128, 2);
  EXPECT_EQ(At(image, 20, 20), 0xFFFFFFu);
}

// A path filled with a tiling pattern, and clipped with W, is painted and
// then clips what follows, wherever it lies: on the page the blue page
// drawn after it shows inside its box alone, wholly off the page nowhere.
TEST(TilingPatternTiles, APatternFilledClipPathClipsOnAndOffThePage) {
  const std::string pattern =
      PdfBuilder::Stream("/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /XStep 10 /YStep 10 "
                         "/BBox [0 0 10 10] /Resources << >>",
                         "1 0 0 rg 0 0 10 10 re f");
  struct Case {
    const char* box;
    uint32_t inside; // the pixel at (160, 160)
  };
  for (const Case& c : {Case{"150 150 20 20", 0x0000FFu}, Case{"-500 -500 20 20", 0xFFFFFFu}}) {
    SCOPED_TRACE(c.box);
    std::string path;
    OpenDocument(OnePage(std::string("/Pattern cs /P1 scn ") + c.box + " re W f 0 0 1 rg 0 0 200 200 re f",
                         "<< /Pattern << /P1 10 0 R >> >>", {pattern}),
                 path, 0);
    const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
    EXPECT_EQ(At(image, 160, 160), c.inside);
    EXPECT_EQ(At(image, 50, 50), 0xFFFFFFu);
  }
}

// A glyph of the cell's text shows inside the area only, like the rest of
// the cell: the letter I of 40 points standing at (100, 100), about 104..107
// across and up to 128, under the triangle 80, 80 - 120, 120 - 80, 120
// whose long side runs up through the stem.
TEST(TilingPatternTiles, TheCellsTextShowsOnlyInsideTheArea) {
  const std::string pattern = PdfBuilder::Stream(
      "/Type /Pattern /PatternType 1 /PaintType 1 /TilingType 1 /XStep 100 /YStep 100 /BBox [0 0 100 100] "
      "/Resources << /Font << /F1 11 0 R >> >>",
      "BT /F1 40 Tf 0 0 Td (I) Tj ET");
  const std::string font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  std::string path;
  OpenDocument(
      OnePage("/Pattern cs /P1 scn 80 80 m 120 120 l 80 120 l f", "<< /Pattern << /P1 10 0 R >> >>", {pattern, font}),
      path, 0);
  const DAL::Rendering::PageImage image = RenderFile(path, 1, 72);
  EXPECT_EQ(At(image, 105, 114), 0x000000u);
  EXPECT_EQ(At(image, 105, 101), 0xFFFFFFu);
  EXPECT_EQ(At(image, 105, 124), 0xFFFFFFu);
}

// Small boxes filled with hatching of a 600-point step, each showing the
// cell at a placement or in a colour of its own (through a form placed
// anew, a pattern of its own, or the colour given with an uncoloured
// pattern): drawn tile by tile, as the peers draw them.
TEST(TilingPatternTiles, LargeCellsInSmallBoxesDrawAsThePeers) {
  std::string hatch = "0.6 w\n";
  for (int k = 0; k < 1400; k += 6)
    hatch += std::to_string(k - 800) + " 0 m " + std::to_string(k) + " 800 l S\n";
  const std::string tiling = "/Type /Pattern /PatternType 1 /TilingType 1 /BBox [0 0 600 600] /XStep 600 /YStep 600 "
                             "/Resources << >> /PaintType ";
  std::vector<std::string> objects = {
      PdfBuilder::Stream(tiling + "2", hatch),
      PdfBuilder::Stream("/Type /XObject /Subtype /Form /BBox [0 0 30 30] /Resources << /Pattern << /P 12 0 R >> >>",
                         "/Pattern cs /P scn 0 0 30 30 re f"),
      PdfBuilder::Stream(tiling + "1", "0.2 0.3 0.8 RG " + hatch)};
  std::string content, names;
  for (int k = 0; k < 8; ++k) {
    const std::string y = std::to_string(20 + k * 40);
    content += "q 1 0 0 1 20 " + y + " cm /X0 Do Q\n";
    content += "/CS0 cs " + std::to_string(k / 8.0) + " 0.2 " + std::to_string(1 - k / 8.0) + " /U scn 80 " + y +
               " 30 30 re f\n";
    content += "/Pattern cs /P" + std::to_string(k) + " scn 140 " + y + " 30 30 re f\n";
    names += " /P" + std::to_string(k) + " " + std::to_string(13 + k) + " 0 R";
    objects.push_back(PdfBuilder::Stream(tiling + "1", "0.7 0.1 0.1 RG " + hatch));
  }
  const std::string resources = "<< /XObject << /X0 11 0 R >> /ColorSpace << /CS0 [/Pattern /DeviceRGB] >> "
                                "/Pattern << /U 10 0 R" +
                                names + " >> >>";
  std::string path;
  OpenDocument(OnePage(content, resources, objects, 200, 350), path, 0);
  const PeerFigures figures = CompareWithPeers(path, 1, 96);
  ASSERT_TRUE(figures.peersRan) << "pdftoppm and mutool must be installed";
  EXPECT_TRUE(figures.Right()) << figures.Describe();
}

} // namespace
} // namespace MUZ
} // namespace Brevanteclor
