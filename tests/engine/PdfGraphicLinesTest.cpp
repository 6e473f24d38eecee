#include "engine/fonts/FontTrackers.h"
#include "engine/input/Draw.h"
#include "engine/input/StandInPage.h"
#include "engine/options/Options.h"
#include "engine/tokens/Tokenizer.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

namespace Brevanteclor {
namespace WRT {
namespace {

typedef Draw::PathPointType PT;

// A drawing device whose tokenizer takes the painted paths directly.
class LineDraw : public Draw {
public:
  explicit LineDraw(const Options& options = Options()) : Draw(std::make_shared<StandInPage>(600, 800, 0)) {
    tokenizer = std::make_shared<Tokenizer>(false, page, options, std::make_shared<FontTrackers>(), DrawParams());
  }
  Tokenizer& T() { return *tokenizer; }

  // Sub-paths of points; closed ones end with a closing point.
  struct Path {
    std::vector<PointD> points;
    std::vector<PT> types;
    Path& Move(double x, double y) { return Add(x, y, Draw::MoveTo); }
    Path& Line(double x, double y) { return Add(x, y, Draw::LineTo); }
    Path& Close(double x, double y) { return Add(x, y, Draw::ClosePoint); }
    Path& Add(double x, double y, PT t) {
      points.push_back({x, y});
      types.push_back(t);
      return *this;
    }
    Path& Rect(double x, double y, double w, double h) {
      return Move(x, y).Line(x + w, y).Line(x + w, y + h).Close(x, y + h);
    }
  };

  void Paint(const Path& p, bool fill, int zOrder, double width = 0.5, int32_t color = 0x123456) {
    const PointD corners[4] = {{clip[0], clip[3]}, {clip[2], clip[3]}, {clip[2], clip[1]}, {clip[0], clip[1]}};
    const int n = static_cast<int>(p.points.size());
    AddVGHL(p.points, p.types, n, corners, width, color, zOrder, fill);
    AddVGVL(p.points, p.types, n, width, color, zOrder, fill);
  }
  double clip[4] = {0, 0, 600, 800};

protected:
  std::shared_ptr<ImageConverter> DrawThePage(PageTokenizationType, const Options&, std::shared_ptr<FontTrackers>,
                                              const DrawParams&, const Draw2ndPassParams&,
                                              ProgressMonitor*) override {
    return nullptr;
  }
};

void ExpectLine(const GraphicLine& l, double from, double to, double pos, int32_t zOrder) {
  EXPECT_NEAR(l.from, from, 1e-4);
  EXPECT_NEAR(l.to, to, 1e-4);
  EXPECT_NEAR(l.pos, pos, 1e-4);
  EXPECT_EQ(l.zOrder, zOrder);
  EXPECT_EQ(l.aux, -1.0);
}

TEST(EngineGraphicLines, StrokedRuleAndDashes) {
  LineDraw d;
  d.Paint(LineDraw::Path().Move(100, 50).Line(200, 50), false, 7);
  ASSERT_EQ(d.T().hLines.size(), 1u);
  ASSERT_EQ(d.T().extraHLines.size(), 1u);
  ExpectLine(d.T().hLines[0], 100, 200, 50, 7);
  ExpectLine(d.T().extraHLines[0], 100, 200, 50, 7);
  EXPECT_EQ(d.T().hLines[0].color, 0x123456);
  EXPECT_TRUE(d.T().vLines.empty());

  // Ten dashes of 10 in one path: with gaps of 1 one piece each list, with
  // gaps of 2 the per-operator list keeps them apart (its allowance is strict).
  for (double gap : {1.0, 2.0}) {
    LineDraw dashes;
    LineDraw::Path p;
    for (int i = 0; i < 10; ++i)
      p.Move(100 + i * (10 + gap), 300).Line(110 + i * (10 + gap), 300);
    dashes.Paint(p, false, 3);
    ASSERT_EQ(dashes.T().hLines.size(), 1u) << gap;
    ExpectLine(dashes.T().hLines[0], 100, 110 + 9 * (10 + gap), 300, 3);
    EXPECT_EQ(dashes.T().extraHLines.size(), gap == 1.0 ? 1u : 10u);
  }

  // Dashes of 4 start nothing, but extend a line already there.
  LineDraw shorts;
  LineDraw::Path dots;
  for (int i = 0; i < 5; ++i)
    dots.Move(101 + i * 5, 400).Line(105 + i * 5, 400);
  shorts.Paint(dots, false, 1);
  EXPECT_TRUE(shorts.T().hLines.empty());
  EXPECT_TRUE(shorts.T().extraHLines.empty());
  shorts.Paint(LineDraw::Path().Move(0, 400).Line(100, 400), false, 2);
  shorts.Paint(dots, false, 3);
  ASSERT_EQ(shorts.T().hLines.size(), 1u);
  EXPECT_NEAR(shorts.T().hLines[0].to, 125, 1e-4);
  EXPECT_EQ(shorts.T().extraHLines.size(), 1u);
}

TEST(EngineGraphicLines, ThickShortStrokeIsAnUprightBar) {
  LineDraw d;
  d.Paint(LineDraw::Path().Move(100, 200).Line(104, 200), false, 5, 6.0);
  EXPECT_TRUE(d.T().hLines.empty());
  ASSERT_EQ(d.T().vLines.size(), 1u);
  ExpectLine(d.T().vLines[0], 197, 203, 102, -1);
  // Too long for its width, or not flat: no bar.
  LineDraw l;
  l.Paint(LineDraw::Path().Move(100, 200).Line(110, 200), false, 5, 6.0);
  l.Paint(LineDraw::Path().Move(100, 200).Line(101, 205), false, 6, 6.0);
  EXPECT_TRUE(l.T().vLines.empty());
  EXPECT_TRUE(l.T().hLines.empty());
}

TEST(EngineGraphicLines, RectanglesStrokedAndFilled) {
  // A stroked frame: its four sides, merged lines without an operator
  // (the run is not flat), per-operator pieces with it.
  LineDraw frame;
  frame.Paint(LineDraw::Path().Rect(100, 100, 200, 50), false, 9);
  ASSERT_EQ(frame.T().hLines.size(), 2u);
  ASSERT_EQ(frame.T().vLines.size(), 2u);
  for (const GraphicLine& l : frame.T().hLines)
    EXPECT_EQ(l.zOrder, -1);
  for (const GraphicLine& l : frame.T().vLines)
    EXPECT_EQ(l.zOrder, -1);
  ASSERT_EQ(frame.T().extraHLines.size(), 2u);
  ASSERT_EQ(frame.T().extraVLines.size(), 2u);
  EXPECT_EQ(frame.T().extraHLines[1].zOrder, 9);
  EXPECT_EQ(frame.T().extraVLines[1].zOrder, 9);
  EXPECT_TRUE(frame.T().rects.empty());

  // A thin filled bar is a rule with its operator and no rectangle.
  LineDraw bar;
  bar.Paint(LineDraw::Path().Rect(100, 100, 200, 2), true, 4);
  ASSERT_EQ(bar.T().hLines.size(), 1u);
  ExpectLine(bar.T().hLines[0], 100, 300, 100, 4);
  EXPECT_TRUE(bar.T().rects.empty());
  EXPECT_TRUE(bar.T().vLines.empty());

  // A stroked rule and a thin bar along it are one line.
  LineDraw both;
  both.Paint(LineDraw::Path().Move(100, 100).Line(300, 100), false, 1);
  both.Paint(LineDraw::Path().Rect(100, 99, 200, 2), true, 2);
  EXPECT_EQ(both.T().hLines.size(), 1u);
}

TEST(EngineGraphicLines, FilledRectangleRecordsAndErases) {
  Options options;
  LineDraw d(options);
  // A line from above to below and one wholly inside, then the fill.
  d.Paint(LineDraw::Path().Move(100, 0).Line(100, 200), false, 1);
  d.Paint(LineDraw::Path().Move(200, 80).Line(200, 120), false, 2);
  ASSERT_EQ(d.T().vLines.size(), 2u);
  d.Paint(LineDraw::Path().Rect(50, 75, 200, 50), true, 3, 1, 0xAA);
  ASSERT_EQ(d.T().rects.size(), 1u);
  const FilledRect& r = d.T().rects[0];
  EXPECT_EQ(r.x, 50);
  EXPECT_EQ(r.y, 75);
  EXPECT_EQ(r.width, 200);
  EXPECT_EQ(r.height, 50);
  EXPECT_EQ(r.zOrder, 3);
  EXPECT_EQ(r.state, -1);
  ASSERT_EQ(d.T().vLines.size(), 2u);
  ExpectLine(d.T().vLines[0], 0, 75, 100, -1);
  ExpectLine(d.T().vLines[1], 125, 200, 100, -1);
  EXPECT_EQ(d.T().vLines[1].color, 0xAA);
  // The per-operator list loses only the piece lying within the fill.
  ASSERT_EQ(d.T().extraVLines.size(), 1u);
  EXPECT_NEAR(d.T().extraVLines[0].pos, 100, 1e-4);
  // Its left and right sides become lines only when asked.
  EXPECT_TRUE(d.T().hLines.empty());
  options.SetUseFilledRectBorders(true);
  LineDraw borders(options);
  borders.Paint(LineDraw::Path().Rect(50, 75, 200, 50), true, 3);
  ASSERT_EQ(borders.T().vLines.size(), 2u);
  EXPECT_NEAR(borders.T().vLines[0].pos, 250, 1e-4);
  EXPECT_NEAR(borders.T().vLines[1].pos, 50, 1e-4);
  EXPECT_EQ(borders.T().extraVLines[0].zOrder, -1);
  options.SetUseFilledRects(false);
  LineDraw none(options);
  none.Paint(LineDraw::Path().Rect(50, 75, 200, 50), true, 3);
  EXPECT_TRUE(none.T().rects.empty());
  // A fill that is no box (a corner too far from the box's) records nothing.
  LineDraw skew;
  skew.Paint(LineDraw::Path().Move(50, 75).Line(250, 75).Line(240, 125).Close(50, 125), true, 3);
  EXPECT_TRUE(skew.T().rects.empty());
}

TEST(EngineGraphicLines, PiecesCutAtTheClipBox) {
  LineDraw d;
  d.clip[0] = 100;
  d.clip[1] = 100;
  d.clip[2] = 200;
  d.clip[3] = 200;
  d.Paint(LineDraw::Path().Move(50, 150).Line(150, 150), false, 1);  // start outside
  d.Paint(LineDraw::Path().Move(120, 160).Line(300, 160), false, 2); // end outside
  d.Paint(LineDraw::Path().Move(50, 170).Line(300, 170), false, 3);  // across both sides
  d.Paint(LineDraw::Path().Move(50, 50).Line(300, 50), false, 4);    // wholly outside
  ASSERT_EQ(d.T().hLines.size(), 3u);
  ExpectLine(d.T().hLines[0], 100, 150, 150, 1);
  ExpectLine(d.T().hLines[1], 120, 200, 160, 2);
  ExpectLine(d.T().hLines[2], 100, 200, 170, 3);
}

TEST(EngineGraphicLines, LimitsAndWrongArguments) {
  LineDraw d;
  LineDraw::Path many;
  many.Move(0, 10);
  for (int i = 1; i < 5001; ++i)
    many.Line(i * 0.1, 10);
  d.Paint(many, false, 1);
  EXPECT_TRUE(d.T().hLines.empty());
  LineDraw::Path one = LineDraw::Path().Move(0, 10);
  d.Paint(one, false, 1);
  EXPECT_TRUE(d.T().hLines.empty());

  const PointD corners[4] = {{0, 100}, {100, 100}, {100, 0}, {0, 0}};
  LineDraw::Path p = LineDraw::Path().Move(0, 10).Line(50, 10);
  EXPECT_EQ(EngineTest::ThrownCode([&] { d.AddVGHL(p.points, p.types, 3, corners, 1, 0, 1, false); }),
            "WRT::wrongParam");
  EXPECT_EQ(EngineTest::ThrownCode([&] { d.AddVGHL(p.points, p.types, 2, nullptr, 1, 0, 1, false); }),
            "WRT::wrongParam");
  std::vector<PT> shortTypes(1, Draw::MoveTo);
  EXPECT_EQ(EngineTest::ThrownCode([&] { d.AddVGVL(p.points, shortTypes, 2, 1, 0, 1, false); }), "WRT::wrongParam");
  EXPECT_EQ(EngineTest::ThrownCode([&] { d.AddVGVL(p.points, p.types, 3, 1, 0, 1, false); }), "WRT::wrongParam");
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
