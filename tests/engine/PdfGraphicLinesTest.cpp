#include "engine/fonts/FontTrackers.h"
#include "engine/input/Draw.h"
#include "tests/engine/GivenTokensPage.h"
#include "engine/options/Options.h"
#include "engine/tokens/Tokenizer.h"
#include "tests/engine/EngineTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace Brevanteclor {
namespace WRT {
namespace {

typedef Draw::PathPointType PT;

// A drawing device whose tokenizer takes the painted paths directly.
class LineDraw : public Draw {
public:
  explicit LineDraw(const Options& options = Options(), const DrawParams& params = DrawParams())
      : Draw(EngineTest::DocumentPage(600, 800, 0)) {
    tokenizer = std::make_shared<Tokenizer>(false, page, options, std::make_shared<FontTrackers>(), params);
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
    AddVGHL(p.points, p.types, n, corners, KOB::Points(width), color, zOrder, fill);
    AddVGVL(p.points, p.types, n, KOB::Points(width), color, zOrder, fill);
  }
  double clip[4] = {0, 0, 600, 800};

  // As the painter hands a path on: its box pushed out by 3 + width.
  void Record(const Path& p, bool fill, bool opaque, bool extent, int zOrder, bool countPoints = false,
              double width = 1) {
    int minX = -999, minY = -999, maxX = -999, maxY = -999;
    for (const PointD& q : p.points) {
      maxX = std::max(maxX, static_cast<int>(q.x + 3 + width));
      maxY = std::max(maxY, static_cast<int>(q.y + 3 + width));
      minX = minX == -999 ? static_cast<int>(q.x - 3 - width) : std::min(minX, static_cast<int>(q.x - 3 - width));
      minY = minY == -999 ? static_cast<int>(q.y - 3 - width) : std::min(minY, static_cast<int>(q.y - 3 - width));
    }
    AGG::path_storage box;
    box.move_to(clip[0], clip[1]);
    box.line_to(clip[2], clip[1]);
    box.line_to(clip[2], clip[3]);
    box.line_to(clip[0], clip[3]);
    box.close_polygon();
    ClipCurve curve(box);
    PointD lastPoint;
    AddPath(p.points, p.types, boost::scoped_array<double>(), static_cast<int>(p.points.size()), lastPoint, curve,
            maxX, minY, minX, maxY, width, 0x123456, zOrder, opaque, countPoints, countPoints, fill, extent);
  }
  void SplitBackground() { secondPass.splitBackground = true; }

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
  EXPECT_EQ(r.rect.x, 50);
  EXPECT_EQ(r.rect.y, 75);
  EXPECT_EQ(r.rect.width, 200);
  EXPECT_EQ(r.rect.height, 50);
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
  // Within 1.0 of a corner is a distance: 0.9 off along one side is still a
  // box, 0.9 off along both (1.27 away) is none.
  LineDraw nearly;
  nearly.Paint(LineDraw::Path().Move(50, 75).Line(250, 75).Line(249.1, 125).Close(50, 125), true, 3);
  EXPECT_EQ(nearly.T().rects.size(), 1u);
  LineDraw off;
  off.Paint(LineDraw::Path().Move(50, 75).Line(250, 75).Line(249.1, 124.1).Close(50, 125), true, 3);
  EXPECT_TRUE(off.T().rects.empty());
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
  // A piece that only touches the box at a corner shows nothing: it neither
  // starts a line nor stretches the rule beside it to the corner.
  d.Paint(LineDraw::Path().Move(102, 199).Line(150, 199), false, 5);
  d.Paint(LineDraw::Path().Move(90, 190).Line(110, 210), false, 6);
  ASSERT_EQ(d.T().hLines.size(), 4u);
  ExpectLine(d.T().hLines[3], 102, 150, 199, 5);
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
  EXPECT_EQ(EngineTest::ThrownCode([&] { d.AddVGHL(p.points, p.types, 3, corners, KOB::Points(1), 0, 1, false); }),
            "WRT::wrongParam");
  EXPECT_EQ(EngineTest::ThrownCode([&] { d.AddVGHL(p.points, p.types, 2, nullptr, KOB::Points(1), 0, 1, false); }),
            "WRT::wrongParam");
  std::vector<PT> shortTypes(1, Draw::MoveTo);
  EXPECT_EQ(EngineTest::ThrownCode([&] { d.AddVGVL(p.points, shortTypes, 2, KOB::Points(1), 0, 1, false); }),
            "WRT::wrongParam");
  EXPECT_EQ(EngineTest::ThrownCode([&] { d.AddVGVL(p.points, p.types, 3, KOB::Points(1), 0, 1, false); }),
            "WRT::wrongParam");
}

TEST(EngineAddPath, OpaqueFills) {
  struct Case {
    std::string what;
    LineDraw::Path path;
    bool recorded;
  };
  LineDraw::Path many;
  many.Move(100, 100);
  for (int i = 1; i < 21; ++i)
    many.Line(100 + i, 100);
  many.Line(120, 120).Close(100, 120);
  LineDraw::Path tooMany = many;
  for (int i = 0; i < 14; ++i)
    tooMany.Line(100, 119 - i);
  // 36 points: one past what an opaque fill may have.
  LineDraw::Path oneTooMany = many;
  for (int i = 0; i < 13; ++i)
    oneTooMany.Line(100, 119 - i);
  const std::vector<Case> cases = {
      {"square", LineDraw::Path().Rect(100, 100, 20, 20), true},
      {"three points", LineDraw::Path().Move(100, 100).Line(120, 100).Close(120, 120), false},
      {"diagonal band", LineDraw::Path().Move(100, 100).Line(103, 100).Line(120, 117).Line(120, 120).Close(117, 120),
       false},
      {"small", LineDraw::Path().Rect(100, 100, 5, 20), false},
      {"23 points", many, false},
      {"36 points", oneTooMany, false},
      {"37 points", tooMany, false},
  };
  for (const Case& c : cases) {
    LineDraw d;
    d.Record(c.path, true, true, false, 7);
    EXPECT_EQ(d.T().opaqueFills.size(), c.recorded ? 1u : 0u) << c.what;
    EXPECT_EQ(d.T().opaqueFillPolygons.size(), c.recorded ? 1u : 0u) << c.what;
    EXPECT_EQ(d.T().maxOpaqueFillZ, c.recorded ? 7 : 0) << c.what;
  }
  LineDraw d;
  d.Record(LineDraw::Path().Rect(100, 100, 20, 20), true, true, false, 9);
  d.Record(LineDraw::Path().Rect(200, 100, 30, 20), true, true, false, 4);
  ASSERT_EQ(d.T().opaqueFills.size(), 2u);
  EXPECT_EQ(d.T().opaqueFills.front().zOrder, 4);
  EXPECT_EQ(d.T().opaqueFills.front().minX, 200);
  EXPECT_EQ(d.T().opaqueFills.front().maxX, 230);
  EXPECT_EQ(d.T().minOpaqueFillZ, 4);
  EXPECT_EQ(d.T().maxOpaqueFillZ, 9);
  EXPECT_EQ(d.T().opaqueFillPolygons.front().polygon.size(), 4u);
  // Outside the clip: nothing; zOrder 0: nothing.
  LineDraw outside;
  outside.clip[2] = 50;
  outside.clip[3] = 50;
  outside.Record(LineDraw::Path().Rect(100, 100, 20, 20), true, true, false, 9);
  outside.Record(LineDraw::Path().Rect(10, 10, 20, 20), true, true, false, 0);
  EXPECT_TRUE(outside.T().opaqueFills.empty());
  // A page painting endless opaque boxes stops recording them at a fixed
  // number instead of growing without bound.
  LineDraw flood;
  const LineDraw::Path square = LineDraw::Path().Rect(100, 100, 20, 20);
  for (int k = 1; k <= 100001; ++k)
    flood.Record(square, true, true, false, k);
  EXPECT_EQ(flood.T().opaqueFills.size(), 100000u);
  EXPECT_EQ(flood.T().opaqueFillPolygons.size(), 100000u);
  EXPECT_EQ(flood.T().maxOpaqueFillZ, 100000);
}

TEST(EngineAddPath, ExtentAndCounts) {
  LineDraw d;
  d.Record(LineDraw::Path().Move(10, 10), false, false, true, 1, true);
  EXPECT_EQ(d.T().pathPointCount, 0);
  EXPECT_EQ(d.T().vectorMinX, -1);
  d.Record(LineDraw::Path().Move(100, 50).Line(300, 50), false, false, true, 2);
  EXPECT_EQ(d.T().vectorMinX, 96);
  EXPECT_EQ(d.T().vectorMaxX, 304);
  EXPECT_EQ(d.T().vectorMinY, 46);
  EXPECT_EQ(d.T().vectorMaxY, 54);
  d.Record(LineDraw::Path().Rect(50, 200, 20, 20), true, false, true, 3, true);
  EXPECT_EQ(d.T().vectorMinX, 46);
  EXPECT_EQ(d.T().vectorMaxY, 224);
  EXPECT_EQ(d.T().pathPointCount, 8); // counted before the test and once it passed
  EXPECT_FALSE(d.T().needsBackgroundImage);
  // Beyond the clip: only the early count.
  LineDraw outside;
  outside.clip[2] = 50;
  outside.clip[3] = 50;
  outside.Record(LineDraw::Path().Rect(100, 100, 20, 20), true, false, true, 3, true);
  EXPECT_EQ(outside.T().pathPointCount, 4);
  EXPECT_EQ(outside.T().vectorMinX, -1);
  EXPECT_EQ(outside.T().vectorMaxX, -1);
  // The extent right edge is cut at the clip's.
  LineDraw cut;
  cut.clip[2] = 200;
  cut.Record(LineDraw::Path().Move(100, 50).Line(300, 50), false, false, true, 2);
  EXPECT_EQ(cut.T().vectorMaxX, 200);
  // Split backgrounds record the boxes, merged where they touch.
  LineDraw split;
  split.SplitBackground();
  split.Record(LineDraw::Path().Rect(50, 200, 20, 20), true, false, true, 3);
  split.Record(LineDraw::Path().Rect(60, 210, 20, 20), true, false, true, 4);
  split.Record(LineDraw::Path().Rect(300, 300, 20, 20), true, false, true, 5);
  EXPECT_EQ(split.T().backgroundAreas.size(), 2u);
}

TEST(EngineAddPath, ComplexFillsNeedABackground) {
  struct Case {
    std::string what;
    LineDraw::Path path;
    bool complex;
  };
  auto squares = [](int inner) {
    LineDraw::Path p = LineDraw::Path().Rect(100, 100, 200, 200);
    for (int i = 0; i < inner; ++i)
      p.Rect(110 + i * 60, 150, 40, 40);
    return p;
  };
  auto circle = [](int n) {
    LineDraw::Path p;
    for (int i = 0; i < n; ++i) {
      const double a = i * 6.283185307179586 / n;
      p.Add(300 + 100 * std::cos(a), 300 + 100 * std::sin(a), i == 0 ? Draw::MoveTo : Draw::LineTo);
    }
    p.types.back() = Draw::ClosePoint;
    return p;
  };
  const std::vector<Case> cases = {
      {"figure eight", LineDraw::Path().Move(100, 100).Line(200, 200).Line(200, 100).Close(100, 200), true},
      {"square", LineDraw::Path().Rect(100, 100, 100, 100), false},
      {"squares touching at a corner",
       LineDraw::Path().Move(100, 100).Line(150, 100).Line(150, 150).Line(200, 150).Line(200, 200).Line(150, 200)
           .Line(150, 150).Close(100, 150),
       false},
      {"two inside", squares(2), false},
      {"three inside", squares(3), true},
      {"enclosed start", LineDraw::Path().Rect(150, 150, 10, 10).Rect(100, 100, 200, 200), true},
      {"a 600-point circle", circle(600), false},
      {"a 5000-point circle", circle(5000), false},
      // Past the crossing-test budget the fill goes to the background
      // untested rather than stalling the page.
      {"a 200000-point circle", circle(200000), true},
  };
  for (const Case& c : cases) {
    LineDraw d;
    d.Record(c.path, true, false, true, 1);
    EXPECT_EQ(d.T().needsBackgroundImage, c.complex) << c.what;
    // Strokes are never complex.
    LineDraw s;
    s.Record(c.path, false, false, true, 1);
    EXPECT_FALSE(s.T().needsBackgroundImage) << c.what;
  }
}

TEST(EngineAddPath, WrongArguments) {
  LineDraw d;
  const LineDraw::Path p = LineDraw::Path().Move(0, 10).Line(50, 10);
  AGG::path_storage none;
  Draw::ClipCurve clip(none);
  PointD lastPoint;
  const boost::scoped_array<double> widths;
  // The error names the check that refused (its line) and the points given.
  auto refusal = [&](const std::vector<PT>& types, int count) -> std::optional<KOB::Error> {
    try {
      d.AddPath(p.points, types, widths, count, lastPoint, clip, 60, 0, 0, 20, 1, 0, 1, false, false, false, false,
                true);
    } catch (const KOB::Errors& errors) {
      return errors.back();
    }
    return std::nullopt;
  };
  const std::optional<KOB::Error> tooFew = refusal(p.types, 3);
  ASSERT_TRUE(tooFew);
  EXPECT_EQ(tooFew->GetCode(), "WRT::wrongParam");
  EXPECT_EQ(tooFew->GetLine(), 500);
  EXPECT_EQ(tooFew->GetData1(), L"2");
  const std::optional<KOB::Error> unlike = refusal(std::vector<PT>(1, Draw::MoveTo), 2);
  ASSERT_TRUE(unlike);
  EXPECT_EQ(unlike->GetCode(), "WRT::wrongParam");
  EXPECT_EQ(unlike->GetLine(), 504);
  EXPECT_EQ(unlike->GetData1(), L"2");
}

// Shape output is AddPath's third duty: the records of strokes and fills,
// cut at the clip it reads from its vertex source.
class ShapeDraw : public LineDraw {
public:
  explicit ShapeDraw(bool vectors = true) : LineDraw(Options(), Params(vectors)) {}
  static DrawParams Params(bool vectors) {
    DrawParams params;
    params.vectors = vectors;
    params.linesToRTF = true;
    return params;
  }
  // Paints with the clip given as a path whose curves the converter flattens.
  PointD Shapes(const Path& p, bool fill, AGG::path_storage& clipPath, const boost::scoped_array<double>& widths) {
    ClipCurve curve(clipPath);
    PointD lastPoint{-1, -1};
    int minX = 100000, minY = 100000, maxX = -100000, maxY = -100000;
    for (const PointD& q : p.points) {
      minX = std::min(minX, static_cast<int>(q.x - 3.5));
      minY = std::min(minY, static_cast<int>(q.y - 3.5));
      maxX = std::max(maxX, static_cast<int>(q.x + 3.5));
      maxY = std::max(maxY, static_cast<int>(q.y + 3.5));
    }
    AddPath(p.points, p.types, widths, static_cast<int>(p.points.size()), lastPoint, curve, maxX, minY, minX, maxY,
            0.5, 0x112233, 5, false, false, false, fill, false);
    return lastPoint;
  }
  std::vector<Shape> InOrder() const { return std::vector<Shape>(tokenizer->shapes->rbegin(), tokenizer->shapes->rend()); }
};

AGG::path_storage RectClip(double x1, double y1, double x2, double y2) {
  AGG::path_storage clip;
  clip.move_to(x1, y1);
  clip.line_to(x2, y1);
  clip.line_to(x2, y2);
  clip.line_to(x1, y2);
  clip.close_polygon();
  return clip;
}

TEST(EngineAddPath, StrokeShapesFromTheClipSource) {
  // A line crossing the right edge of a rectangular clip is cut there.
  {
    ShapeDraw d;
    AGG::path_storage clip = RectClip(0, 0, 200, 400);
    d.Shapes(LineDraw::Path().Move(100, 50).Line(300, 50), false, clip, boost::scoped_array<double>());
    const std::vector<Shape> shapes = d.InOrder();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].Kind, Shape::Line);
    EXPECT_EQ(shapes[0].X1, 2000);
    EXPECT_EQ(shapes[0].X2, 4000);
    EXPECT_EQ(shapes[0].Y1, 1000);
    EXPECT_EQ(shapes[0].Color, 0x332211u);
    EXPECT_EQ(shapes[0].Z, 5);
    EXPECT_DOUBLE_EQ(shapes[0].Width, 0.5);
  }
  // A clip of two sub-paths (a curve among them) cuts at its box instead:
  // the second sub-path widens the box to 500.
  {
    ShapeDraw d;
    AGG::path_storage clip = RectClip(0, 0, 200, 400);
    clip.move_to(400, 0);
    clip.curve4(450, 100, 500, 100, 500, 200);
    clip.close_polygon();
    d.Shapes(LineDraw::Path().Move(100, 50).Line(700, 50), false, clip, boost::scoped_array<double>());
    const std::vector<Shape> shapes = d.InOrder();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0].X2, 10000);
  }
  // A closed rectangle gives four lines, each with its own width where one
  // was given; lastPoint ends at the start of the last sub-path.
  {
    ShapeDraw d;
    AGG::path_storage clip = RectClip(0, 0, 600, 800);
    LineDraw::Path p = LineDraw::Path().Rect(100, 100, 50, 50).Move(300, 300).Line(320, 300);
    boost::scoped_array<double> widths(new double[p.points.size()]);
    for (size_t i = 0; i < p.points.size(); ++i)
      widths[i] = i == 1 ? 3.0 : -1.0;
    const PointD last = d.Shapes(p, false, clip, widths);
    EXPECT_EQ(last.x, 300);
    EXPECT_EQ(last.y, 300);
    const std::vector<Shape> shapes = d.InOrder();
    ASSERT_EQ(shapes.size(), 5u);
    EXPECT_DOUBLE_EQ(shapes[0].Width, 0.5);
    EXPECT_DOUBLE_EQ(shapes[1].Width, 3.0);
    EXPECT_EQ(shapes[3].X2, 2000); // the closing segment back to the start
    EXPECT_EQ(shapes[3].Y2, 2000);
  }
  // Strokes are refused without vector output; fills are not.
  {
    ShapeDraw d(false);
    AGG::path_storage clip = RectClip(0, 0, 600, 800);
    d.Shapes(LineDraw::Path().Move(100, 50).Line(300, 50), false, clip, boost::scoped_array<double>());
    EXPECT_TRUE(d.InOrder().empty());
    d.Shapes(LineDraw::Path().Rect(100, 100, 50, 50), true, clip, boost::scoped_array<double>());
    const std::vector<Shape> shapes = d.InOrder();
    ASSERT_FALSE(shapes.empty());
    EXPECT_EQ(shapes[0].Kind, Shape::Polygon);
    EXPECT_EQ(shapes[0].Color, 5u); // four vertices and the one closing it
  }
}

TEST(EngineAddPath, ShapesOutsideTheClipAreNotWritten) {
  ShapeDraw d;
  AGG::path_storage clip = RectClip(0, 0, 50, 50);
  d.Shapes(LineDraw::Path().Move(200, 300).Line(400, 300), false, clip, boost::scoped_array<double>());
  d.Shapes(LineDraw::Path().Rect(200, 200, 50, 50), true, clip, boost::scoped_array<double>());
  EXPECT_TRUE(d.InOrder().empty());
}

} // namespace
} // namespace WRT
} // namespace Brevanteclor
