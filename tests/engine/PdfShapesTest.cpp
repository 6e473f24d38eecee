#include "tests/engine/PdfInputTestSupport.h"

#include "engine/tokens/VGPictureToken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <fstream>
#include <set>

namespace Brevanteclor {
namespace WRT {
namespace {

using namespace PdfInputTest;

// The page's shape records in the order they were made.
std::vector<Shape> Made(const Tokenizer& t) {
  return std::vector<Shape>(t.shapes->rbegin(), t.shapes->rend());
}

// The drawing with its document, which must not outlive the engine.
struct ShapesDrawn : Drawn {
  std::shared_ptr<PDF::Document> doc;
};

ShapesDrawn DrawShapes(const std::string& content, const Options& options = NoTurn(), bool plain = false) {
  ShapesDrawn d;
  d.doc = Open(OnePage(content), options);
  DrawParams params;
  params.linesToRTF = true;
  params.plainTokens = plain;
  static_cast<Drawn&>(d) = DrawPage(*d.doc, 1, options, params);
  return d;
}

// A pattern fill that the background picture draws (shading tiling) leaves
// no shape of its own; other fills, and pattern fills without tiling, do.
TEST(EnginePdfShapes, PatternFillsDrawnInTheBackgroundMakeNoShape) {
  Engine engine;
  struct Case {
    const char* content;
    bool shadingTiling;
    size_t polygons;
  } cases[] = {
      {"/Pattern cs 100 100 50 50 re f", true, 0},
      {"/Pattern cs 100 100 50 50 re f", false, 1},
      {"0 0 1 rg 100 100 50 50 re f", true, 1},
      {"0 0 1 rg 100 100 50 50 re f", false, 1},
  };
  for (const Case& c : cases) {
    const Options options = NoTurn();
    auto doc = Open(OnePage(c.content), options);
    DrawParams params;
    params.linesToRTF = true;
    params.shadingTiling = c.shadingTiling;
    Drawn d = DrawPage(*doc, 1, options, params);
    size_t polygons = 0;
    for (const Shape& shape : Made(*d.tokenizer))
      polygons += shape.Kind == Shape::Polygon ? 1 : 0;
    EXPECT_EQ(polygons, c.polygons) << c.content << " tiling " << c.shadingTiling;
  }
}

TEST(EnginePdfShapes, StrokedLinesCutAtTheClip) {
  Engine engine;
  // Page space y runs down from 792: the clip spans x 100..200.
  const std::string content = "100 100 100 100 re W n 1 0 0 RG 50 150 m 250 150 l S";
  ShapesDrawn d = DrawShapes(content);
  std::vector<Shape> shapes = Made(*d.tokenizer);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].Kind, Shape::Line);
  EXPECT_EQ(std::min(shapes[0].X1, shapes[0].X2), 2000);
  EXPECT_EQ(std::max(shapes[0].X1, shapes[0].X2), 4000);
  EXPECT_EQ(shapes[0].Y1, (792 - 150) * 20);
  EXPECT_EQ(shapes[0].Color, 0x0000FF);
  EXPECT_EQ(d.tokenizer->shapesTop, (792 - 150) * 20);
  EXPECT_EQ(&*d.tokenizer->shapesBegin, &d.tokenizer->shapes->back());
  Options noClip = NoTurn();
  noClip.SetUseClippingPath(false);
  ShapesDrawn whole = DrawShapes(content, noClip);
  shapes = Made(*whole.tokenizer);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(std::max(shapes[0].X1, shapes[0].X2), 5000);
}

TEST(EnginePdfShapes, StrokesCutByClipShapes) {
  Engine engine;
  struct Case {
    std::string what;
    std::string clip;
    std::string line;
    std::vector<std::pair<double, double>> pieces; // x ranges in page units
  };
  const std::vector<Case> cases = {
      {"triangle", "100 100 m 300 100 l 200 300 l h", "50 150 m 350 150 l", {{125, 275}}},
      {"one end inside", "100 100 100 100 re", "150 150 m 350 150 l", {{150, 200}}},
      {"both ends inside", "100 100 100 100 re", "120 150 m 180 150 l", {{120, 180}}},
      {"outside", "100 100 100 100 re", "50 50 m 350 50 l", {}},
      {"a U: two pieces", "100 100 m 300 100 l 300 300 l 250 300 l 250 150 l 150 150 l 150 300 l 100 300 l h",
       "50 200 m 350 200 l", {{100, 150}, {250, 300}}},
      {"two rectangles: their box", "100 100 50 50 re 200 100 50 50 re", "50 125 m 350 125 l", {{100, 250}}},
  };
  for (const Case& c : cases) {
    ShapesDrawn d = DrawShapes(c.clip + " W n " + c.line + " S");
    std::vector<std::pair<double, double>> got;
    for (const Shape& s : Made(*d.tokenizer))
      if (s.Kind == Shape::Line)
        got.emplace_back(std::min(s.X1, s.X2) / 20.0, std::max(s.X1, s.X2) / 20.0);
    std::sort(got.begin(), got.end());
    ASSERT_EQ(got.size(), c.pieces.size()) << c.what;
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].first, c.pieces[i].first, 0.06) << c.what;
      EXPECT_NEAR(got[i].second, c.pieces[i].second, 0.06) << c.what;
    }
  }
}

TEST(EnginePdfShapes, StrokedFrameHasFourSides) {
  Engine engine;
  ShapesDrawn d = DrawShapes("10 10 m 110 10 l 110 60 l h S");
  const std::vector<Shape> shapes = Made(*d.tokenizer);
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[2].X1, 2200);
  EXPECT_EQ(shapes[2].X2, 200);  // the closing side back to the start
  // A frame drawn back to its start and then closed: its closing side has
  // no length, and is a record all the same.
  ShapesDrawn back = DrawShapes("10 10 m 110 10 l 110 60 l 10 10 l h S");
  const std::vector<Shape> sides = Made(*back.tokenizer);
  ASSERT_EQ(sides.size(), 4u);
  EXPECT_EQ(sides[3].X1, 200);
  EXPECT_EQ(sides[3].X2, 200);
  EXPECT_EQ(sides[3].Y1, sides[3].Y2);
}

TEST(EnginePdfShapes, FilledSquaresArePolygons) {
  Engine engine;
  ShapesDrawn d = DrawShapes("0 0 1 rg 10 10 50 50 re 100 10 50 50 re f");
  const std::vector<Shape> shapes = Made(*d.tokenizer);
  ASSERT_EQ(shapes.size(), 12u);  // two polygons of four corners, each closed again at its start
  for (size_t p : {0u, 6u}) {
    EXPECT_EQ(shapes[p].Kind, Shape::Polygon);
    EXPECT_EQ(shapes[p].Color, 5);
    EXPECT_EQ(shapes[p].X2 - shapes[p].X1, 1000);
    for (size_t v = 1; v < 5; ++v)
      EXPECT_EQ(shapes[p + v].Kind, Shape::Vertex);
    EXPECT_EQ(shapes[p + 5].Kind, Shape::LastVertex);
    EXPECT_EQ(shapes[p + 5].X1, shapes[p + 1].X1);
    EXPECT_EQ(shapes[p + 5].Color, 0xFF0000);
  }
}

TEST(EnginePdfShapes, HairlineFillsGetAVisibleHeight) {
  Engine engine;
  const std::string content = "10 100 500 0.5 re f";
  std::vector<Shape> shapes = Made(*DrawShapes(content).tokenizer);
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes[0].Y2 - shapes[0].Y1, 20);
  shapes = Made(*DrawShapes(content, NoTurn(), true).tokenizer);
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes[0].Y2 - shapes[0].Y1, 10);
}

// The page rendered by pdftoppm at 72 dpi in gray: 612 x 792 samples.
std::string RenderedGray(const std::string& name, const std::string& bytes) {
  const std::string dir = EngineTest::MakeScratchDir(name);
  {
    std::ofstream out(dir + "/page.pdf", std::ios::binary);
    out << bytes;
  }
  int status = 0;
  EngineTest::RunCommand("pdftoppm -r 72 -gray -singlefile " + dir + "/page.pdf " + dir + "/page", &status);
  if (status != 0)
    return std::string();
  const std::string pgm = EngineTest::ReadBytes(dir + "/page.pgm");
  const size_t at = pgm.find("255\n");
  if (at == std::string::npos || pgm.size() != at + 4 + 612u * 792u)
    return std::string();
  return pgm.substr(at + 4);
}

TEST(EnginePdfShapes, EachSegmentHasItsOwnWidth) {
  Engine engine;
  // Stretched twice along x: the 3-unit stroke is 3 points high along the
  // horizontal segment and 6 wide along the vertical one (with half a point
  // added above 2, the writers' rounding).
  const std::string content = "q 2 0 0 1 0 0 cm 0 0 1 RG 3 w 50 600 m 150 600 l 150 700 l S Q";
  ShapesDrawn d = DrawShapes(content);
  std::vector<Shape> shapes = Made(*d.tokenizer);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_EQ(shapes[0].Y1, shapes[0].Y2);
  EXPECT_NEAR(shapes[0].Width, 3.5, 1e-6);
  EXPECT_EQ(shapes[1].X1, shapes[1].X2);
  EXPECT_NEAR(shapes[1].Width, 6.5, 1e-6);
  // pdftoppm paints the same thicknesses: rows across the horizontal
  // segment, columns across the vertical one.
  const std::string gray = RenderedGray("segment-widths", OnePage(content));
  ASSERT_FALSE(gray.empty());
  auto dark = [&](int x, int y) { return static_cast<uint8_t>(gray[static_cast<size_t>(y) * 612 + x]) < 128; };
  int high = 0, wide = 0;
  for (int y = 792 - 620; y < 792 - 580; ++y)
    high += dark(200, y);
  for (int x = 280; x < 320; ++x)
    wide += dark(x, 792 - 650);
  EXPECT_NEAR(high, shapes[0].Width - 0.5, 1.0);
  EXPECT_NEAR(wide, shapes[1].Width - 0.5, 1.0);
  // An even scale keeps one width: the page's, for every segment.
  shapes = Made(*DrawShapes("2 w 50 600 m 150 600 l 150 700 l S").tokenizer);
  ASSERT_EQ(shapes.size(), 2u);
  EXPECT_NEAR(shapes[0].Width, 2, 1e-6);
  EXPECT_NEAR(shapes[1].Width, 2, 1e-6);
}

TEST(EnginePdfShapes, StrokePointsAtAUsedRuleAreDropped) {
  Engine engine;
  ShapesDrawn d = DrawShapes("10 10 m 20 10 l S");
  Tokenizer& t = *d.tokenizer;
  t.usedHLines.push_back({7, -1, 300});
  t.usedHLines.push_back({7, 100, -1});
  t.usedHLines.push_back({8, 50, 50}); // another operator's
  std::vector<PointD> points = {{0, 0}, {50, 0}, {99, 0}, {150, 0}, {150, 299}, {200, 400}, {200, 400.1}};
  std::vector<Draw::PathPointType> types = {Draw::MoveTo, Draw::LineTo, Draw::LineTo, Draw::LineTo,
                                            Draw::LineTo, Draw::LineTo, Draw::LineTo};
  PDF::Draw::DropPointsAtUsedLines(points, types, t, 7);
  // (99, 0) lies at the rule's x, (150, 299) at its y: the points after them
  // start sub-paths; (200, 400.1) repeats its predecessor.
  const std::vector<PointD> keptPoints = {{0, 0}, {50, 0}, {150, 0}, {200, 400}};
  const std::vector<Draw::PathPointType> keptTypes = {Draw::MoveTo, Draw::LineTo, Draw::MoveTo, Draw::MoveTo};
  ASSERT_EQ(points.size(), keptPoints.size());
  for (size_t i = 0; i < points.size(); ++i) {
    EXPECT_EQ(points[i].x, keptPoints[i].x) << i;
    EXPECT_EQ(points[i].y, keptPoints[i].y) << i;
  }
  EXPECT_EQ(types, keptTypes);
  // Records of no known place drop nothing.
  t.usedHLines = {{7, -1, -1}};
  points = {{0, 0}, {99, 0}};
  types = {Draw::MoveTo, Draw::LineTo};
  PDF::Draw::DropPointsAtUsedLines(points, types, t, 7);
  EXPECT_EQ(points.size(), 2u);
}

TEST(EnginePdfShapes, VectorPicturesAreCutAtTheClip) {
  Engine engine;
  struct Case {
    std::string what;
    std::string content;
    int pictures;
    RectAlt box;
  } cases[] = {
      {"box half outside the clip", "100 100 100 100 re W n 0 0 1 rg 150 150 200 20 re f", 1,
       RectAlt(150, 792 - 170, 200, 792 - 150)},
      {"box outside the clip", "100 100 100 100 re W n 0 0 1 rg 300 300 50 50 re f", 0, RectAlt()},
      {"stroked line: no area", "1 w 100 100 m 300 100 l S", 0, RectAlt()},
      {"stroked frame", "1 w 100 100 50 50 re S", 1, RectAlt(100, 792 - 150, 150, 792 - 100)},
      {"circle-ish clip", "100 100 m 200 100 l 150 200 l h W n 0 0 1 rg 100 100 100 100 re f", 1,
       RectAlt(100, 792 - 200, 200, 792 - 100)},
  };
  for (const Case& c : cases) {
    auto doc = Open(OnePage(c.content));
    DrawParams params;
    params.vectorPictures = true;
    Drawn d = DrawPage(*doc, 1, NoTurn(), params);
    std::vector<const VGPictureToken*> pictures;
    for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next)
      if (t->GetKind() == Token::VGPicture)
        pictures.push_back(&t->AsVGPicture());
    ASSERT_EQ(static_cast<int>(pictures.size()), c.pictures) << c.what;
    if (c.pictures == 0)
      continue;
    const RectAlt r = pictures[0]->GetRect();
    EXPECT_NEAR(r.x1, c.box.x1, 0.02) << c.what;
    EXPECT_NEAR(r.y1, c.box.y1, 0.02) << c.what;
    EXPECT_NEAR(r.x2, c.box.x2, 0.02) << c.what;
    EXPECT_NEAR(r.y2, c.box.y2, 0.02) << c.what;
    // Every vertex lies inside the box, each polygon closed.
    int closes = 0;
    const agg::path_storage& path = pictures[0]->Path;
    for (unsigned i = 0; i < path.total_vertices(); ++i) {
      double x = 0, y = 0;
      const unsigned command = path.vertex(i, &x, &y);
      if (command == (agg::path_cmd_end_poly | agg::path_flags_close)) {
        ++closes;
        continue;
      }
      EXPECT_GE(x, r.x1 - 1e-9);
      EXPECT_LE(x, r.x2 + 1e-9);
    }
    EXPECT_GE(closes, 1) << c.what;
  }
}

TEST(EnginePdfShapes, HostilePathsStayBounded) {
  Engine engine;
  // A zigzag of 150,000 points crossing itself everywhere (cutting it would
  // take the square of its points), as a clip and filled and stroked as a
  // picture; strokes under matrices far past any page.
  std::string zigzag = "10 10 m ";
  for (int i = 0; i < 150000; ++i)
    zigzag += std::to_string(10 + (i % 600)) + (i % 2 ? " 700 l " : " 10 l ");
  const auto start = std::chrono::steady_clock::now();
  // Used as a clip, then filled and stroked under it.
  auto doc = Open(OnePage(zigzag + "W n " + zigzag + "B"));
  DrawParams params;
  params.vectorPictures = true;
  params.linesToRTF = true;
  Drawn d = DrawPage(*doc, 1, NoTurn(), params);
  int pictures = 0;
  for (Token* t = d.tokenizer->GetFirstContentToken(); t; t = t->next)
    pictures += t->GetKind() == Token::VGPicture;
  EXPECT_EQ(pictures, 1);
  // Analysed as shapes rather than pictured.
  params.vectorPictures = false;
  Drawn shaped = DrawPage(*doc, 1, NoTurn(), params);
  EXPECT_FALSE(shaped.tokenizer->shapes->empty());
  for (const char* matrix : {"1e300 0 0 1e-300 0 0 cm", "0 1e200 1e200 0 0 0 cm", "1e-300 0 0 1e-300 5 5 cm"}) {
    ShapesDrawn hostile = DrawShapes(std::string("q ") + matrix + " 3 w 50 600 m 150 600 l 150 700 l S Q");
    for (const Shape& shape : Made(*hostile.tokenizer))
      EXPECT_TRUE(std::isfinite(shape.Width)) << matrix;
  }
  std::cout << "hostile paths: "
            << std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() << " s\n";
}

// A page drawn without its vectors gets no shape from a fill or a stroke.
TEST(EnginePdfShapes, NoShapesWithoutVectors) {
  Engine engine;
  struct Case {
    const char* content;
    bool vectors;
    bool shapes;
  } cases[] = {
      {"0 0 1 rg 100 100 50 50 re f", true, true},
      {"0 0 1 rg 100 100 50 50 re f", false, false},
      {"2 w 10 10 m 100 10 l 100 80 l S", true, true},
      {"2 w 10 10 m 100 10 l 100 80 l S", false, false},
  };
  for (const Case& c : cases) {
    const Options options = NoTurn();
    auto doc = Open(OnePage(c.content), options);
    DrawParams params;
    params.linesToRTF = true;
    params.vectors = c.vectors;
    Drawn d = DrawPage(*doc, 1, options, params);
    EXPECT_EQ(!d.tokenizer->shapes->empty(), c.shapes) << c.content << " vectors " << c.vectors;
  }
}

TEST(EnginePdfShapes, NoShapesUnlessAsked) {
  Engine engine;
  auto doc = Open(OnePage("10 10 m 100 10 l S"));
  Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  EXPECT_TRUE(d.tokenizer->shapes->empty());
  EXPECT_EQ(d.tokenizer->shapesTop, -1);
}

// The background drawing walks the page again over final tokens: the shapes
// and opaque areas of the first drawing stand, and none is made twice.
TEST(EnginePdfShapes, TheBackgroundDrawingAddsNoSecondRecords) {
  Engine engine;
  ShapesDrawn d = DrawShapes("0 0 1 RG 100 100 m 200 100 l S 1 0 0 rg 100 300 80 80 re f");
  const size_t shapes = d.tokenizer->shapes->size();
  const size_t opaque = d.tokenizer->opaqueFills.size();
  ASSERT_GT(shapes, 0u);
  ASSERT_EQ(opaque, 1u);
  ASSERT_TRUE(d.tokenizer->IsComplete());
  d.draw->Draw2ndPass(false, Draw2ndPassParams(), 0, 0, 0, 0, nullptr);
  EXPECT_EQ(d.tokenizer->shapes->size(), shapes);
  EXPECT_EQ(d.tokenizer->opaqueFills.size(), opaque);
}

// A fill that lets the page show through asks for the background picture;
// an opaque one of the same colour does not.
TEST(EnginePdfShapes, TranslucentFillsNeedTheBackgroundPicture) {
  Engine engine;
  const struct {
    const char* alpha;
    bool needed;
  } cases[] = {{"0.5", true}, {"1", false}};
  for (const auto& c : cases) {
    const Options options = NoTurn();
    auto doc = Open(OnePage("/G0 gs 1 0 0 rg 100 100 50 50 re f", "",
                            std::string("/ExtGState << /G0 << /ca ") + c.alpha + " >> >>"),
                    options);
    DrawParams params;
    Drawn d = DrawPage(*doc, 1, options, params);
    EXPECT_EQ(d.tokenizer->needsBackgroundImage, c.needed) << "alpha " << c.alpha;
  }
}

// A stroke that became an underline (no known place) is text decoration:
// it makes no shape record, yet it still covers its part of the page. The
// page's drawing is walked again over tokens not yet final, once with the
// stroke used and once without.
TEST(EnginePdfShapes, UsedStrokesMakeNoShapeButCountForTheExtent) {
  Engine engine;
  for (bool used : {false, true}) {
    ShapesDrawn d = DrawShapes("0 0 1 RG 100 100 m 200 100 l S");
    Tokenizer& t = *d.tokenizer;
    ASSERT_FALSE(t.shapes->empty());
    t.complete = false;
    t.shapes->clear();
    t.vectorMinX = t.vectorMaxX = t.vectorMinY = t.vectorMaxY = -1;
    // Every operator of the page is the underline's own.
    for (int id = 0; used && id < 16; ++id)
      t.usedHLines.push_back({id, -1, -1});
    d.draw->Draw2ndPass(false, Draw2ndPassParams(), 0, 0, 0, 0, nullptr);
    EXPECT_EQ(t.shapes->empty(), used) << "used " << used;
    EXPECT_GE(t.vectorMaxX, 200) << "used " << used;
    EXPECT_LE(t.vectorMinX, 100) << "used " << used;
    EXPECT_GE(t.vectorMinX, 0) << "used " << used;
  }
}

// A stroke whose ends lie on two rules that became underlines: taken by the
// corners of its box it borders them and stays out of the picture; taken
// point by point (filled-rectangle borders) one end lies off both rules and
// the stroke is painted.
TEST(EnginePdfShapes, BordersOfUsedRulesByPointsOrByBox) {
  Engine engine;
  auto doc = Open(OnePage("0 0 1 RG 5 w 90 692 m 10 592 l S"));
  for (bool byPoints : {false, true}) {
    Options options = NoTurn();
    options.SetImageSPI(72);
    options.SetUseFilledRectBorders(byPoints);
    auto draw = doc->GetPDFPage(1)->CreateDraw();
    auto tokenizer = draw->DrawAndTokenize(options, std::make_shared<FontTrackers>(), DrawParams(), nullptr);
    Tokenizer::UsedHLine used;
    used.id = 1000;
    tokenizer->usedHLines.push_back(used);
    GraphicLine left, right;
    left.from = 0, left.to = 20, left.pos = 100, left.zOrder = 1000;
    right.from = 80, right.to = 100, right.pos = 200, right.zOrder = 1000;
    tokenizer->extraHLines = {left, right};
    auto picture = draw->Draw2ndPass(true, Draw2ndPassParams(), 0, 0, 0, 0, nullptr);
    ASSERT_TRUE(picture);
    const auto& px = picture->GetPixels();
    const size_t middle = (static_cast<size_t>(150) * 612 + 50) * 3;
    EXPECT_EQ(px[middle + 2] == 255 && px[middle] == 0, byPoints) << "by points " << byPoints;
  }
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor

namespace Brevanteclor {
namespace WRT {
namespace {

// The polygon headers of the page's records, in the order they were made.
std::vector<Shape> Polygons(const Tokenizer& t) {
  std::vector<Shape> out;
  for (const Shape& s : Made(t))
    if (s.Kind == Shape::Polygon)
      out.push_back(s);
  return out;
}

TEST(EnginePdfFillShapes, HolesAreBridgedIntoOneFigure) {
  Engine engine;
  struct Case {
    std::string content;
    std::vector<int32_t> counts; // vertex records of each polygon
  };
  const std::vector<Case> cases = {
      // Outline and hole: 4 + 4 corners, the hole's entry and the outline's
      // exit again, closed at the start.
      {"10 10 100 100 re 40 40 20 20 re f*", {11}},
      // The same with the hole wound the other way and the nonzero rule.
      {"10 10 100 100 re 40 40 m 40 60 l 60 60 l 60 40 l h f", {11}},
      // The hole drawn first: sorted and regrouped behind its outline.
      {"40 40 20 20 re 10 10 100 100 re f*", {11}},
      // Two holes side by side, each bridged to its own outline corner.
      {"10 10 200 100 re 30 30 20 20 re 150 30 20 20 re f*", {17}},
      // Three squares nested: the outline, the ring and the square inside
      // the ring (which even-odd fills again) chained as rings.
      {"10 10 300 300 re 50 50 200 200 re 100 100 100 100 re f*", {18}},
      // A triangle with two holes gains no corners; with four it gains one
      // a hole (more holes than corners).
      {"0 0 m 300 0 l 150 300 l h 60 20 10 10 re 230 20 10 10 re f*", {16}},
      {"0 0 m 300 0 l 150 300 l h 60 20 10 10 re 230 20 10 10 re 145 200 10 10 re 145 60 10 10 re f*", {32}},
      // Separate squares stay apart.
      {"10 10 50 50 re 100 10 50 50 re f", {5, 5}},
  };
  for (const Case& c : cases) {
    ShapesDrawn d = DrawShapes(c.content);
    const std::vector<Shape> made = Made(*d.tokenizer);
    const std::vector<Shape> polygons = Polygons(*d.tokenizer);
    ASSERT_EQ(polygons.size(), c.counts.size()) << c.content;
    for (size_t i = 0; i < polygons.size(); ++i)
      EXPECT_EQ(polygons[i].Color, c.counts[i]) << c.content << " polygon " << i;
    // Each header is followed by its vertices, the last a closing one at the start.
    size_t at = 0;
    for (const Shape& p : polygons) {
      while (made[at].Kind != Shape::Polygon)
        ++at;
      const size_t last = at + static_cast<size_t>(p.Color);
      ASSERT_LT(last, made.size() + 1) << c.content;
      for (size_t v = at + 1; v < last; ++v)
        EXPECT_EQ(made[v].Kind, Shape::Vertex) << c.content;
      EXPECT_EQ(made[last].Kind, Shape::LastVertex) << c.content;
      EXPECT_EQ(made[last].X1, made[at + 1].X1) << c.content;
      EXPECT_EQ(made[last].Y1, made[at + 1].Y1) << c.content;
      at = last + 1;
    }
  }
}

TEST(EnginePdfFillShapes, BridgedFigureVisitsEveryCorner) {
  Engine engine;
  ShapesDrawn d = DrawShapes("10 10 100 100 re 40 40 20 20 re f*");
  std::set<std::pair<int32_t, int32_t>> corners;
  for (const Shape& s : Made(*d.tokenizer))
    if (s.Kind == Shape::Vertex || s.Kind == Shape::LastVertex)
      corners.insert({s.X1, s.Y1});
  const std::set<std::pair<int32_t, int32_t>> expected = {
      {200, (792 - 10) * 20}, {2200, (792 - 10) * 20}, {2200, (792 - 110) * 20}, {200, (792 - 110) * 20},
      {800, (792 - 40) * 20}, {1200, (792 - 40) * 20}, {1200, (792 - 60) * 20}, {800, (792 - 60) * 20}};
  EXPECT_EQ(corners, expected);
  // The bridge joins the hole's corner nearest to an outline corner.
  const std::vector<Shape> made = Made(*d.tokenizer);
  bool bridged = false;
  for (size_t i = 2; i < made.size(); ++i) {
    const Shape& a = made[i - 1];
    const Shape& b = made[i];
    const int64_t dx = a.X1 - b.X1, dy = a.Y1 - b.Y1;
    bridged = bridged || dx * dx + dy * dy == 2LL * 600 * 600;
  }
  EXPECT_TRUE(bridged);
}

TEST(EnginePdfFillShapes, ManySubpathsStayApartQuickly) {
  Engine engine;
  std::string content;
  for (int i = 0; i < 1500; ++i)
    content += std::to_string(10 + (i % 50) * 11) + " " + std::to_string(10 + (i / 50) * 11) + " 5 5 re ";
  content += "f";
  ShapesDrawn d = DrawShapes(content);
  EXPECT_EQ(Polygons(*d.tokenizer).size(), 1500u);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
