#include "tests/engine/PdfInputTestSupport.h"

#include <gtest/gtest.h>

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

TEST(EnginePdfShapes, StrokedLinesCutAtTheClip) {
  Engine engine;
  // Page space y runs down from 792: the clip spans x 100..200.
  const std::string content = "100 100 100 100 re W n 1 0 0 RG 50 150 m 250 150 l S";
  ShapesDrawn d = DrawShapes(content);
  std::vector<Shape> shapes = Made(*d.tokenizer);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(shapes[0].kind, Shape::line);
  EXPECT_EQ(std::min(shapes[0].x1, shapes[0].x2), 2000);
  EXPECT_EQ(std::max(shapes[0].x1, shapes[0].x2), 4000);
  EXPECT_EQ(shapes[0].y1, (792 - 150) * 20);
  EXPECT_EQ(shapes[0].colorOrCount, 0x0000FF);
  EXPECT_EQ(d.tokenizer->shapesTop, (792 - 150) * 20);
  EXPECT_EQ(&*d.tokenizer->shapesBegin, &d.tokenizer->shapes->back());
  Options noClip = NoTurn();
  noClip.SetUseClippingPath(false);
  ShapesDrawn whole = DrawShapes(content, noClip);
  shapes = Made(*whole.tokenizer);
  ASSERT_EQ(shapes.size(), 1u);
  EXPECT_EQ(std::max(shapes[0].x1, shapes[0].x2), 5000);
}

TEST(EnginePdfShapes, StrokedFrameHasFourSides) {
  Engine engine;
  ShapesDrawn d = DrawShapes("10 10 m 110 10 l 110 60 l h S");
  const std::vector<Shape> shapes = Made(*d.tokenizer);
  ASSERT_EQ(shapes.size(), 3u);
  EXPECT_EQ(shapes[2].x1, 2200);
  EXPECT_EQ(shapes[2].x2, 200);  // the closing side back to the start
}

TEST(EnginePdfShapes, FilledSquaresArePolygons) {
  Engine engine;
  ShapesDrawn d = DrawShapes("0 0 1 rg 10 10 50 50 re 100 10 50 50 re f");
  const std::vector<Shape> shapes = Made(*d.tokenizer);
  ASSERT_EQ(shapes.size(), 12u);  // two polygons of four corners, each closed again at its start
  for (size_t p : {0u, 6u}) {
    EXPECT_EQ(shapes[p].kind, Shape::polygon);
    EXPECT_EQ(shapes[p].colorOrCount, 5);
    EXPECT_EQ(shapes[p].x2 - shapes[p].x1, 1000);
    for (size_t v = 1; v < 5; ++v)
      EXPECT_EQ(shapes[p + v].kind, Shape::vertex);
    EXPECT_EQ(shapes[p + 5].kind, Shape::lastVertex);
    EXPECT_EQ(shapes[p + 5].x1, shapes[p + 1].x1);
    EXPECT_EQ(shapes[p + 5].colorOrCount, 0xFF0000);
  }
}

TEST(EnginePdfShapes, HairlineFillsGetAVisibleHeight) {
  Engine engine;
  const std::string content = "10 100 500 0.5 re f";
  std::vector<Shape> shapes = Made(*DrawShapes(content).tokenizer);
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes[0].y2 - shapes[0].y1, 20);
  shapes = Made(*DrawShapes(content, NoTurn(), true).tokenizer);
  ASSERT_FALSE(shapes.empty());
  EXPECT_EQ(shapes[0].y2 - shapes[0].y1, 10);
}

TEST(EnginePdfShapes, NoShapesUnlessAsked) {
  Engine engine;
  auto doc = Open(OnePage("10 10 m 100 10 l S"));
  Drawn d = DrawPage(*doc, 1, NoTurn(), DrawParams());
  EXPECT_TRUE(d.tokenizer->shapes->empty());
  EXPECT_EQ(d.tokenizer->shapesTop, -1);
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
