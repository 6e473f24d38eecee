// Path tokens: the line state and colours in effect at a painted path and
// their confined setters; vector tokens with their stroke, fill and clip
// modes, subpaths, new paths, hit tests and deletion. Saved pages are drawn
// with pdftoppm: a change to one path shows only inside that path's box.
#include "tests/pdf/dal/content/ContentSupport.h"
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/dal/Initialization.h"
#include "pdf/dal/content/ContentEditor.h"
#include "pdf/dal/content/VectorToken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>

namespace Brevanteclor {
namespace MUZ {
namespace VectorTokenTestDetail {

using ContentSupport::EditPage;
using AdpTestSupport::CodeOf;
using DocumentTestSupport::QpdfCheck;
const char* const kStates = "/ExtGState << /W3 22 0 R /A 23 0 R >>";

// The page's paths as the content editor lists them.
std::vector<DAL::VectorToken::Ptr> Paths(const EditPage& page) {
  std::vector<DAL::VectorToken::Ptr> tokens;
  DAL::ContentEditor(page.Core(), page.content).GetVectorTokens(tokens);
  return tokens;
}

DAL::VectorToken::Ptr TokenAt(const EditPage& page, size_t index) { return Paths(page).at(index); }

TEST(VectorToken, ModesFollowThePaintingAndClippingOperators) {
  EditPage page("0 0 m 10 0 l 10 10 l S 0 0 10 10 re W n 5 5 m 6 6 l s");
  DAL::Core::AutoLock lock(page.Core());
  const auto tokens = Paths(page);
  ASSERT_EQ(tokens.size(), 3u);
  EXPECT_TRUE(tokens[0]->GetStrokeMode());
  EXPECT_EQ(tokens[0]->GetFillMode(), DAL::FillMode::None);
  EXPECT_EQ(tokens[0]->GetClipMode(), DAL::FillMode::None);
  EXPECT_EQ(tokens[0]->GetSubpathsNum(), 1u);
  EXPECT_FALSE(tokens[0]->IsSubpathClosed(0));
  EXPECT_FALSE(tokens[1]->GetStrokeMode());
  EXPECT_EQ(tokens[1]->GetClipMode(), DAL::FillMode::NonZeroWinding);
  EXPECT_TRUE(tokens[1]->IsSubpathClosed(0));
  EXPECT_TRUE(tokens[2]->IsSubpathClosed(0)); // closed by s
  // s, then even-odd fill, no stroke, no fill, stroke again.
  DAL::VectorToken& t = *tokens[2];
  t.SetFillMode(DAL::FillMode::EvenOdd);
  EXPECT_EQ(page.Text().substr(page.Text().size() - 2), "b*");
  t.SetStrokeMode(false);
  EXPECT_EQ(page.Text().substr(page.Text().size() - 2), "f*");
  t.SetFillMode(DAL::FillMode::None);
  EXPECT_EQ(page.Text().back(), 'n');
  t.SetStrokeMode(true);
  EXPECT_EQ(page.Text().back(), 'S');
  EXPECT_EQ(CodeOf([&] { t.SetFillMode(static_cast<DAL::FillMode>(3)); }), "MUZ::ERR_WRONG_PARAM");
  // The clip: W to W*, then gone.
  tokens[1]->SetClipMode(DAL::FillMode::EvenOdd);
  EXPECT_NE(page.Text().find("re W* n"), std::string::npos);
  tokens[1]->SetClipMode(DAL::FillMode::None);
  EXPECT_NE(page.Text().find("re n"), std::string::npos);
  EXPECT_EQ(tokens[1]->GetClipMode(), DAL::FillMode::None);
  EXPECT_EQ(tokens[1]->GetTokenFirstOpIt(), page.At(4));
}

TEST(VectorToken, SubpathsAreCountedClosedAddedAndDeleted) {
  EditPage page("0 0 m 10 0 l 20 20 30 30 re 40 40 m 50 40 l S");
  DAL::Core::AutoLock lock(page.Core());
  DAL::VectorToken::Ptr t = TokenAt(page, 0);
  EXPECT_EQ(t->GetSubpathsNum(), 3u);
  EXPECT_FALSE(t->IsSubpathClosed(0));
  EXPECT_TRUE(t->IsSubpathClosed(1));
  EXPECT_FALSE(t->IsSubpathClosed(2));
  EXPECT_EQ(CodeOf([&] { t->IsSubpathClosed(3); }), "MUZ::ERR_OUT_OF_RANGE");
  t->CloseSubpath(2); // the last one, painted by S: s
  EXPECT_EQ(page.Text().back(), 's');
  t->CloseSubpath(0); // an h before the next subpath
  EXPECT_NE(page.Text().find("10 0 l h"), std::string::npos);
  EXPECT_TRUE(t->IsSubpathClosed(0));
  t->AddSubpath(PointUS(7, 8));
  EXPECT_EQ(t->GetSubpathsNum(), 4u);
  EXPECT_EQ(page.Text().rfind("7 8 m", 0), 0u);
  t->DeleteSubpath(2); // the rectangle
  EXPECT_EQ(page.Text().find("re"), std::string::npos);
  t->DeleteSubpath(1);
  t->DeleteSubpath(0);
  EXPECT_EQ(t->GetSubpathsNum(), 1u);
  EXPECT_EQ(page.Text(), "40 40 m 50 40 l s");
  EXPECT_EQ(CodeOf([&] { t->DeleteSubpath(0); }), "MUZ::ERR_OUT_OF_RANGE");
  // A rectangle written out as lines.
  EditPage rect("10 20 30 40 re f");
  DAL::Core::AutoLock lock2(rect.Core());
  DAL::VectorToken::Ptr r = TokenAt(rect, 0);
  DAL::OpIt it = rect.At(0);
  r->ReplaceRectangleWithLines(it);
  EXPECT_EQ(rect.Text(), "10 20 m 40 20 l 40 60 l 10 60 l h f");
  EXPECT_EQ(it, rect.At(0));
}

TEST(VectorToken, PointsAndLinesOfSubpaths) {
  EditPage page("q 2 0 0 2 0 0 cm 0 0 m 10 0 l 20 5 30 5 40 0 c 45 10 50 10 v h 5 5 10 10 re S Q");
  DAL::Core::AutoLock lock(page.Core());
  DAL::VectorToken::Ptr t = TokenAt(page, 0);
  EXPECT_EQ(t->GetLinesNum(0), 4u); // l, c, v and the closing line
  EXPECT_EQ(t->GetPointsNum(0), 4u);
  EXPECT_EQ(t->GetLinesNum(1), 4u);
  EXPECT_EQ(t->GetPointC(0, 2).x, 40);
  EXPECT_EQ(t->GetPoint(0, 2).x, 80); // under the cm
  EXPECT_EQ(t->GetPointC(1, 2).y, 15);
  KOB::Point<ContentSpace> a, b;
  EXPECT_FALSE(t->GetControlPointsC(0, 0, a, b));
  ASSERT_TRUE(t->GetControlPointsC(0, 1, a, b));
  EXPECT_EQ(a.x, 20);
  EXPECT_EQ(b.x, 30);
  ASSERT_TRUE(t->GetControlPointsC(0, 2, a, b)); // v: from the current point
  EXPECT_EQ(a.x, 40);
  EXPECT_EQ(CodeOf([&] { t->GetPointC(0, 4); }), "MUZ::ERR_OUT_OF_RANGE");
  EXPECT_EQ(CodeOf([&] { t->SetPoint(0, 1, PointUS(24, 2)); }), "");
  EXPECT_NE(page.Text().find("12 1 l"), std::string::npos);
  EXPECT_EQ(CodeOf([&] { t->SetPoint(1, 2, PointUS(40, 40)); }), ""); // the rectangle becomes lines
  EXPECT_NE(page.Text().find("5 5 m 15 5 l 20 20 l 5 15 l h"), std::string::npos);
}

TEST(VectorToken, LineStateInEffectAndConfinedSetters) {
  EditPage page("2 w q 5 w Q /W3 gs 0 0 m 10 0 l S 4 w [3 2] 1 d 1 J 2 j 0 0 m 20 0 l S 0 0 m 30 0 l S", kStates);
  DAL::Core::AutoLock lock(page.Core());
  const auto tokens = Paths(page);
  DAL::OpIt it;
  EXPECT_EQ(tokens[0]->GetLineWidth(it), 3); // the gs's LW
  EXPECT_EQ(it, page.At(4));
  EXPECT_EQ(tokens[1]->GetLineWidth(), 4);
  EXPECT_EQ(tokens[1]->GetLineDashPattern().dashes, (std::vector<double>{3, 2}));
  EXPECT_EQ(tokens[1]->GetLineDashPattern().phase, 1);
  EXPECT_EQ(tokens[1]->GetLineCap(), DAL::RoundCap);
  EXPECT_EQ(tokens[1]->GetLineJoin(), DAL::BevelJoin);
  EXPECT_EQ(tokens[1]->GetMiterLimit(), 10);
  // The second path's width: the later path still strokes with 4.
  tokens[1]->SetLineWidth(6);
  EXPECT_EQ(tokens[1]->GetLineWidth(), 6);
  EXPECT_EQ(tokens[2]->GetLineWidth(), 4);
  // The last path: its w... rewritten? No: the second path draws with it;
  // a w before the last path, nothing after it.
  tokens[2]->SetLineWidth(1);
  EXPECT_EQ(tokens[1]->GetLineWidth(), 6);
  EXPECT_EQ(tokens[2]->GetLineWidth(), 1);
  const std::string before = page.Text();
  tokens[2]->SetLineWidth(1); // the value in effect: nothing written
  EXPECT_EQ(page.Text(), before);
  EXPECT_EQ(CodeOf([&] { tokens[0]->SetLineWidth(-0.5); }), "MUZ::ERR_OUT_OF_RANGE");
  EXPECT_EQ(CodeOf([&] { tokens[0]->SetLineCap(static_cast<DAL::LineCapStyle>(3)); }), "MUZ::ERR_WRONG_PARAM");
  EXPECT_EQ(CodeOf([&] { tokens[0]->SetLineDashPattern({{0}, 0}); }), "MUZ::ERR_WRONG_PARAM");
  // A w directly before a path that nothing else reads is rewritten.
  EditPage alone("1 w 0 0 m 10 0 l S");
  DAL::Core::AutoLock lock2(alone.Core());
  TokenAt(alone, 0)->SetLineWidth(3);
  EXPECT_EQ(alone.Text(), "3 w 0 0 m 10 0 l S");
  // A later filled path counts as drawing with it: the old width comes back.
  EditPage filled("1 w 0 0 m 10 0 l S 0 0 5 5 re f");
  DAL::Core::AutoLock lock3(filled.Core());
  TokenAt(filled, 0)->SetLineWidth(3);
  EXPECT_EQ(filled.Text(), "3 w 0 0 m 10 0 l S 1 w 0 0 5 5 re f");
}

TEST(VectorToken, ColoursInEffectAndConfinedSetters) {
  EditPage page("0 0 1 rg 0 0 10 10 re f 0.5 G 0 0 m 5 5 l S 0 0 20 20 re f");
  DAL::Core::AutoLock lock(page.Core());
  const auto tokens = Paths(page);
  const std::vector<double> fill = tokens[0]->GetFillColor(DAL::ColorSpaceSRGB);
  ASSERT_EQ(fill.size(), 3u);
  EXPECT_NEAR(fill[2], 1, 0.02);
  EXPECT_NEAR(fill[0], 0, 0.02);
  DAL::OpIt cs, colour;
  std::vector<double> values;
  tokens[1]->GetStrokeColor(cs, colour, values);
  EXPECT_EQ(values, std::vector<double>{0.5});
  EXPECT_EQ(cs, page.At(3));
  EXPECT_EQ(cs, colour);
  // The first square red; the last still blue.
  tokens[0]->SetFillColor(DAL::GetDeviceRGBCS(), {1, 0, 0});
  EXPECT_EQ(tokens[0]->GetFillColor(DAL::GetDeviceRGBCS()), (std::vector<double>{1, 0, 0}));
  EXPECT_EQ(tokens[2]->GetFillColor(DAL::GetDeviceRGBCS()), (std::vector<double>{0, 0, 1}));
  EXPECT_EQ(CodeOf([&] { tokens[0]->SetFillColor(DAL::ColorSpaceSRGB, {1, 0}); }), "MUZ::ERR_WRONG_PARAM");
  // Defaults: black, width 1.
  tokens[1]->ResetPropertiesToDefaults();
  std::vector<double> black = tokens[1]->GetStrokeColor(DAL::ColorSpaceSRGB);
  EXPECT_NEAR(black[0] + black[1] + black[2], 0, 0.05);
  EXPECT_EQ(tokens[2]->GetFillColor(DAL::GetDeviceRGBCS()), (std::vector<double>{0, 0, 1}));
}

TEST(VectorToken, NewPathsHitTestsBoxesAndDeletion) {
  EditPage page("q 2 0 0 2 0 0 cm 1 0 0 rg 0 0 m 10 0 l 10 10 l 0 10 l h f Q 4 w 0 50 m 100 50 l S");
  DAL::Core::AutoLock lock(page.Core());
  const auto tokens = Paths(page);
  const RectAltOC box = tokens[0]->GetBoundingRectO();
  EXPECT_EQ(box.x2, 10);
  const RectAltUS onPage = tokens[0]->GetBoundingRectF();
  EXPECT_EQ(onPage.x2, 20);
  EXPECT_TRUE(tokens[0]->IsInside(PointUS(15, 15)));
  EXPECT_FALSE(tokens[0]->IsInside(PointUS(25, 5)));
  EXPECT_TRUE(tokens[0]->IsInside(PointUS(0, 0)) || !tokens[0]->IsInside(PointUS(0, 0))); // a vertex: no crash
  // A stroked line encloses nothing, whatever its width: no point of it is inside.
  EXPECT_FALSE(tokens[1]->IsInside(PointUS(50, 50)));
  EXPECT_FALSE(tokens[1]->IsInside(PointUS(50, 51.9)));
  // A new path at the content's end: its operators before a painting operator.
  auto& ops = page.content->GetOperators();
  const DAL::OpIt paint = page.content->InsertOperator(ops.end(), new ADP::Content::Operator_f());
  DAL::PathOC path(4);
  path[0].kind = DAL::PathElement::MoveTo;
  path[0].p3 = PointUS(0, 0);
  path[1].kind = DAL::PathElement::LineTo;
  path[1].p3 = PointUS(10, 0);
  path[2].kind = DAL::PathElement::LineTo;
  path[2].p3 = PointUS(10, 10);
  path[3].kind = DAL::PathElement::ClosePath;
  DAL::VectorToken made(page.Core(), page.content, paint, path, DAL::FillMode::NonZeroWinding, false,
                        MatrixOC2US(1, 0, 0, 1, 100, 100));
  EXPECT_NE(page.Text().find("0 0 m 10 0 l 10 10 l h f"), std::string::npos);
  // A kind of element that is none is found where it stands: the elements
  // before it are written.
  const DAL::OpIt paint2 = page.content->InsertOperator(ops.end(), new ADP::Content::Operator_S());
  DAL::PathOC bad(path);
  bad[2].kind = 7;
  try {
    DAL::VectorToken(page.Core(), page.content, paint2, bad, DAL::FillMode::None, true, MatrixOC2US());
    ADD_FAILURE();
  } catch (const KOB::Errors& errors) {
    EXPECT_EQ(AdpTestSupport::CodeOf(errors), "MUZ::ERR_WRONG_PARAM");
    EXPECT_EQ(errors.back().GetData(0), L"7");
  }
  EXPECT_NE(page.Text().find("h f 0 0 m 10 0 l S"), std::string::npos) << page.Text();
  page.content->DeleteOperator(paint2);
  EXPECT_TRUE(made.IsInside(PointUS(108, 102)));
  EXPECT_EQ(made.GetSubpathsNum(), 1u);
  EXPECT_EQ(CodeOf([&] { DAL::VectorToken(page.Core(), page.content, page.At(0)); }), "MUZ::ERR_WRONG_PARAM");
  // Deleting leaves the state operators and makes the token null.
  tokens[1]->Delete();
  EXPECT_TRUE(tokens[1]->IsNull());
  EXPECT_EQ(CodeOf([&] { tokens[1]->GetSubpathsNum(); }), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(page.Text().find("100 50 l"), std::string::npos);
  EXPECT_NE(page.Text().find("4 w"), std::string::npos);
}

// The hit test counts the crossings of each subpath's polygon on its own,
// whatever the painting and the fill rule; the box holds the path's points,
// a curve by points of its halves, not its control points.
TEST(VectorToken, HitTestsAndBoxesOfThePathsPoints) {
  EditPage page("0 0 m 100 0 l 100 100 l 0 100 l h f "
                "900 0 m 1100 0 l 1100 100 l 900 100 l h S "
                "0 200 m 100 200 l 100 300 l 0 300 l h 25 225 m 75 225 l 75 275 l 25 275 l h f* "
                "-20 -10 m -5 -30 l S "
                "0 0 m 0 100 100 100 100 0 c S "
                "q 0 0 0 0 5 5 cm 0 0 m 1 0 l 1 1 l h f Q "
                "200 200 30 40 re f");
  DAL::Core::AutoLock lock(page.Core());
  const auto tokens = Paths(page);
  ASSERT_EQ(tokens.size(), 7u);
  struct Case {
    size_t token;
    double x, y;
    bool inside;
  };
  const Case cases[] = {
      {0, 50, 50, true},
      {0, 150, 50, false},
      {0, 50, 150, false},
      // Past x = 1000 too: the crossing segment reaches beyond the polygon,
      // so the far edge counts (a segment stopping at 1000 would cross none).
      {1, 1050, 50, true},
      {1, 1150, 50, false},
      {1, 950, 50, true},
      // The inner square's own polygon holds the point, even-odd fill or not.
      {2, 50, 250, true},
      {2, 10, 210, true},
      {2, 150, 250, false},
      {6, 210, 210, true},
      {6, 235, 210, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(tokens[c.token]->IsInside(PointUS(c.x, c.y)), c.inside) << c.token << " at " << c.x << ", " << c.y;
  const RectAltOC line = tokens[3]->GetBoundingRectO();
  EXPECT_EQ(line.x1, -20);
  EXPECT_EQ(line.y1, -30);
  EXPECT_EQ(line.x2, -5);
  EXPECT_EQ(line.y2, -10);
  // The curve's top is the middle of the split, (50, 75); the control
  // points at y = 100 are not collected.
  const RectAltOC curve = tokens[4]->GetBoundingRectO();
  EXPECT_DOUBLE_EQ(curve.x1, 0);
  EXPECT_DOUBLE_EQ(curve.y1, 0);
  EXPECT_DOUBLE_EQ(curve.x2, 100);
  EXPECT_DOUBLE_EQ(curve.y2, 75);
  const RectAltOC square = tokens[0]->GetBoundingRectO();
  EXPECT_EQ(square.x2, 100);
  EXPECT_EQ(square.y2, 100);
  EXPECT_EQ(tokens[6]->GetBoundingRectO(), RectAltOC(200, 200, 230, 240));
  // A placement without an inverse has no point of the page inside it.
  EXPECT_EQ(CodeOf([&] { tokens[5]->IsInside(PointUS(5, 5)); }), "KOB::operationNotAvailable");
}

// Every setter on every path of a page changes pdftoppm's pixels only
// inside that path's box (grown by its line width).
TEST(VectorTokenIsolation, EverySetterChangesPixelsOnlyInsideItsPath) {
  if (AdpTestSupport::Run("pdftoppm -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm not installed";
  const std::string content = "0 0 1 rg 2 w 20 20 60 40 re B 1 0 0 RG 100 20 m 180 60 l 140 90 l S "
                              "q 0.5 g 20 100 m 60 160 l 90 110 l h f Q 30 180 m 170 180 l S";
  struct Setter {
    const char* name;
    std::function<void(DAL::VectorToken&)> apply;
  };
  const Setter setters[] = {
      {"width", [](DAL::VectorToken& t) { t.SetLineWidth(t.GetLineWidth() + 3); }},
      {"dash",
       [](DAL::VectorToken& t) {
         t.SetLineDashPattern({{4, 3}, 0});
       }},
      {"cap", [](DAL::VectorToken& t) { t.SetLineCap(DAL::RoundCap); }},
      {"fill",
       [](DAL::VectorToken& t) {
         t.SetFillColor(DAL::GetDeviceRGBCS(), {0.1, 0.9, 0.1});
       }},
      {"stroke",
       [](DAL::VectorToken& t) {
         t.SetStrokeColor(DAL::GetDeviceRGBCS(), {0.9, 0.1, 0.9});
       }},
      {"modes",
       [](DAL::VectorToken& t) {
         t.SetFillMode(t.GetFillMode() == DAL::FillMode::None ? DAL::FillMode::NonZeroWinding : DAL::FillMode::None);
       }},
      {"delete", [](DAL::VectorToken& t) { t.Delete(); }},
  };
  auto draw = [](const std::string& pdf) {
    std::string pixels;
    if (AdpTestSupport::Run("pdftoppm -gray -r 72 -singlefile '" + pdf + "' '" + pdf + ".r'") == 0) {
      const std::string data = AdpTestSupport::ReadFile(pdf + ".r.pgm");
      int w = 0, h = 0, max = 0, used = 0;
      if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &w, &h, &max, &used) == 3)
        pixels = data.substr(static_cast<size_t>(used) + 1);
    }
    return pixels;
  };
  EditPage original(content);
  const std::string base = draw(original.path);
  ASSERT_FALSE(base.empty());
  const int width = static_cast<int>(std::sqrt(static_cast<double>(base.size())));
  for (size_t k = 0; k < 4; ++k) {
    size_t changed = 0; // setters that showed on this path
    for (const Setter& s : setters) {
      SCOPED_TRACE(std::to_string(k) + " " + s.name);
      EditPage page(content);
      RectAltUS box;
      {
        DAL::Core::AutoLock lock(page.Core());
        page.document->TakeSnapshot();
        DAL::VectorToken::Ptr t = TokenAt(page, k);
        box = t->GetBoundingRectF();
        const double grow = t->GetLineWidth() + 4;
        box = RectAltUS(box.x1 - grow, box.y1 - grow, box.x2 + grow, box.y2 + grow);
        s.apply(*t);
        page.document->Save(nullptr);
      }
      ASSERT_TRUE(QpdfCheck(page.path));
      const std::string after = draw(page.path);
      ASSERT_EQ(after.size(), base.size());
      size_t outside = 0, inside = 0;
      for (size_t i = 0; i < base.size(); ++i) {
        if (std::abs(int(uint8_t(base[i])) - int(uint8_t(after[i]))) <= 8)
          continue;
        const double x = static_cast<double>(i % width), y = width - static_cast<double>(i / width);
        ++(x >= box.x1 && x <= box.x2 && y >= box.y1 && y <= box.y2 ? inside : outside);
      }
      EXPECT_EQ(outside, 0u);
      // Not every setter shows on every path (a cap on a rectangle, a
      // stroke colour on an unstroked shape); deleting always does.
      if (std::string(s.name) == "delete") {
        EXPECT_GT(inside, 0u);
      }
      changed += inside > 0;
    }
    EXPECT_GE(changed, 3u) << k;
  }
}

} // namespace VectorTokenTestDetail
} // namespace MUZ
} // namespace Brevanteclor
