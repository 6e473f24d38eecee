// Points, lines and control points of vector tokens: what each index reads,
// the operators each point and line edit writes (rectangles written out as
// lines, closed subpaths opened, subpaths split), refused edits that leave
// the content as it was, undo, and pdftoppm pixels that change only inside
// the path's old and new boxes.
#include "tests/pdf/dal/content/ContentSupport.h"
#include "pdf/adp/content/Operator.h"
#include "tests/pdf/dal/DocumentTestSupport.h"

#include "pdf/dal/content/VectorToken.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace VectorTokenPointsTestDetail {

using AdpTestSupport::CodeOf;
using ContentSupport::EditPage;
using DocumentTestSupport::QpdfCheck;
// A point in content space, with the numbers as they stand in the operators. Methods ending in C
// take and return these, while those without it use PointUS, in user space after the cm.
typedef KOB::Point<ContentSpace> PC;

// The token on the n-th painting operator of the page.
DAL::VectorToken::Ptr PathAt(const EditPage& page, size_t n) {
  // Walks the operators and counts only those that paint, n included, from 0. The decrement stands
  // last in the condition, so the operators ruled out before it do not use up n.
  auto& ops = page.content->GetOperators();
  for (auto it = ops.begin(); it != ops.end(); ++it) {
    const auto t = (*it)->GetType();
    if (t >= ADP::Content::OP_S && t <= ADP::Content::OP_n && t != 43 && n-- == 0)
      return std::make_shared<DAL::VectorToken>(page.Core(), page.content, it);
  }
  // The page has fewer painting operators than asked for. The table tests assert that the token is
  // there before they use it.
  return nullptr;
}

// Compares exactly: content-space points are the numbers of the operators, or small whole sums of
// them for a rectangle, with no rounding in between.
void ExpectPoint(const PC& p, double x, double y) {
  EXPECT_EQ(p.x, x);
  EXPECT_EQ(p.y, y);
}

TEST(VectorTokenPoints, LinesPointsAndControlPointsAreRead) {
  {
    EditPage page("0 0 m 10 0 l 10 10 l S");
    DAL::Core::AutoLock lock(page.Core());
    auto t = PathAt(page, 0);
    // An open subpath has one line fewer than points: m and two l give three points and two lines.
    // Line j runs from point j to point j + 1.
    EXPECT_EQ(t->GetLinesNum(0), 2u);
    EXPECT_EQ(t->GetPointsNum(0), 3u);
    ExpectPoint(t->GetPointC(0, 2), 10, 10);
    ExpectPoint(t->GetLineBeginC(0, 1), 10, 0);
    ExpectPoint(t->GetLineEndC(0, 1), 10, 10);
    // The outputs start at (7, 7) so that a call which leaves them alone cannot pass. For a
    // straight line the answer is false and both points are set to zero.
    PC a(7, 7), b(7, 7);
    EXPECT_FALSE(t->GetControlPointsC(0, 0, a, b));
    ExpectPoint(a, 0, 0);
    ExpectPoint(b, 0, 0);
    // The outputs are cleared before the index is checked.
    a = b = PC(7, 7);
    EXPECT_EQ(CodeOf([&] { t->GetControlPointsC(0, 2, a, b); }), "MUZ::ERR_OUT_OF_RANGE");
    ExpectPoint(a, 0, 0);
    ExpectPoint(b, 0, 0);
    EXPECT_EQ(CodeOf([&] { t->GetLineBeginC(0, 2); }), "MUZ::ERR_OUT_OF_RANGE");
    EXPECT_EQ(CodeOf([&] { t->GetLineEndC(1, 0); }), "MUZ::ERR_OUT_OF_RANGE");
  }
  {
    EditPage page("0 0 m 10 0 l 10 10 l h f");
    DAL::Core::AutoLock lock(page.Core());
    auto t = PathAt(page, 0);
    // The h adds a line from (10, 10) back to (0, 0) but no point, so a closed subpath has as many
    // lines as points.
    EXPECT_EQ(t->GetLinesNum(0), 3u);
    EXPECT_EQ(t->GetPointsNum(0), 3u);
    ExpectPoint(t->GetLineBeginC(0, 2), 10, 10);
    // The closing line's end is point 0, not readable as an end.
    EXPECT_EQ(CodeOf([&] { t->GetLineEndC(0, 2); }), "MUZ::ERR_OUT_OF_RANGE");
    EXPECT_EQ(CodeOf([&] { t->GetPointC(0, 3); }), "MUZ::ERR_OUT_OF_RANGE");
  }
  {
    EditPage page("10 20 30 40 re f");
    DAL::Core::AutoLock lock(page.Core());
    auto t = PathAt(page, 0);
    EXPECT_EQ(t->GetLinesNum(0), 4u);
    EXPECT_EQ(t->GetPointsNum(0), 4u);
    // The corners follow the order in which re draws: from (x, y) along the width first, then up,
    // then back. With 10 20 30 40 that gives 10 + 30 = 40 and 20 + 40 = 60.
    const double corners[4][2] = {{10, 20}, {40, 20}, {40, 60}, {10, 60}};
    for (size_t j = 0; j < 4; ++j) {
      ExpectPoint(t->GetPointC(0, j), corners[j][0], corners[j][1]);
      PC a, b;
      EXPECT_FALSE(t->GetControlPointsC(0, j, a, b));
    }
  }
  {
    // v takes its first control point from the current point, y its second
    // from its own end.
    EditPage page("0 0 m 5 5 10 0 v S 0 0 m 5 5 10 0 y S");
    DAL::Core::AutoLock lock(page.Core());
    PC a, b;
    // The v names only 5 5 and its end 10 0, so the first control point is the current point (0,
    // 0) left by the m.
    ASSERT_TRUE(PathAt(page, 0)->GetControlPointsC(0, 0, a, b));
    ExpectPoint(a, 0, 0);
    ExpectPoint(b, 5, 5);
    ASSERT_TRUE(PathAt(page, 1)->GetControlPointsC(0, 0, a, b));
    ExpectPoint(a, 5, 5);
    ExpectPoint(b, 10, 0);
  }
  {
    // A v right after a clipping operator has no end point before it to
    // take its first control point from; the walk to its point steps over
    // the clipping operator.
    EditPage page("0 0 m W 5 5 10 0 v n");
    DAL::Core::AutoLock lock(page.Core());
    auto t = PathAt(page, 0);
    // Point 1 is still the end of the v although a W stands between it and the m, so reading a
    // point works where reading the control points fails.
    ExpectPoint(t->GetPointC(0, 1), 10, 0);
    PC a, b;
    EXPECT_EQ(CodeOf([&] { t->GetControlPointsC(0, 0, a, b); }), "MUZ::ERR_PDF_STREAM_CORRUPTED");
  }
  {
    // User space: through the placement.
    EditPage page("q 2 0 0 3 100 50 cm 0 0 m 10 0 l 1 2 3 4 10 10 c S Q");
    DAL::Core::AutoLock lock(page.Core());
    auto t = PathAt(page, 0);
    // The cm maps (x, y) to (2x + 100, 3y + 50). The line begins at (10, 0), which gives (120,
    // 50), and ends at (10, 10), which gives (120, 80). The control points (1, 2) and (3, 4)
    // become (102, 56) and (106, 62).
    const PointUS begin = t->GetLineBegin(0, 1), end = t->GetLineEnd(0, 1);
    EXPECT_DOUBLE_EQ(begin.x, 120);
    EXPECT_DOUBLE_EQ(begin.y, 50);
    EXPECT_DOUBLE_EQ(end.x, 120);
    EXPECT_DOUBLE_EQ(end.y, 80);
    PointUS a, b;
    ASSERT_TRUE(t->GetControlPoints(0, 1, a, b));
    EXPECT_DOUBLE_EQ(a.x, 102);
    EXPECT_DOUBLE_EQ(a.y, 56);
    EXPECT_DOUBLE_EQ(b.x, 106);
    EXPECT_DOUBLE_EQ(b.y, 62);
    EXPECT_FALSE(t->GetControlPoints(0, 0, a, b));
  }
}

TEST(VectorTokenPoints, BoxesFollowTheDrawnCurveAndPathBeginsAreFound) {
  EditPage page("0 0 m 0 100 100 100 100 0 c S -20 -10 m -5 -30 l S 0 0 m 50 0 l 60 80 0 80 y S");
  DAL::Core::AutoLock lock(page.Core());
  // The curve's top is at 75; its control points at 100 are not drawn.
  EXPECT_EQ(PathAt(page, 0)->GetBoundingRectO(), RectAltOC(0, 0, 100, 75));
  // Both ends have negative coordinates, so a box that started out from the origin instead of from
  // the first point would reach up to 0 and fail here.
  EXPECT_EQ(PathAt(page, 1)->GetBoundingRectO(), RectAltOC(-20, -30, -5, -10));
  const RectAltOC y = PathAt(page, 2)->GetBoundingRectO();
  // The y curve bulges past its start towards its control point at 60: the
  // box reaches the furthest of the points of its flattened halves.
  EXPECT_DOUBLE_EQ(y.x2, 50.72265625);
  EXPECT_DOUBLE_EQ(y.y2, 80);
  auto t = PathAt(page, 1);
  // The operators are numbered over the whole page: the paths begin at the m operators 0, 3 and 6.
  // Both searches move the iterator they are given.
  DAL::OpIt it = page.At(4); // the second path's l
  t->FindPrevPathBeginOperator(it);
  EXPECT_EQ(it, page.At(3));
  // The iterator stands on the m at 3 and moves on to the one at 6, so the search leaves out the
  // operator it starts from.
  t->FindNextPathBeginOperator(it);
  EXPECT_EQ(it, page.At(6));
  it = page.At(0);
  // The same holds backwards: although operator 0 is itself an m, nothing lies before it. The
  // search throws and does not leave the iterator somewhere in between.
  EXPECT_EQ(CodeOf([&] { t->FindPrevPathBeginOperator(it); }), "MUZ::ERR_OUT_OF_RANGE");
  EXPECT_EQ(it, page.At(0));
  it = page.At(7);
  EXPECT_EQ(CodeOf([&] { t->FindNextPathBeginOperator(it); }), "MUZ::ERR_OUT_OF_RANGE");
}

// One edit on the first path of a small page. The whole content is compared afterwards, so an
// operator changed outside the edited line shows up as well.
struct Edit {
  const char* name;
  const char* content;
  std::function<void(DAL::VectorToken&)> apply;
  const char* expected; // the content afterwards
};

// Given in user space. Most pages here have no cm, so it is written as 5 5. Under 2 0 0 2 0 0 cm a
// point is halved on its way into the content, as (8, 6) becomes 4 3.
const PointUS kP(5, 5);

// A rectangle is first written out as m, three l and h, and then edited like any closed subpath.
// Adding point 2 to 10 20 30 40 re puts 5 5 l in front of 40 60 l, while deleting point 3 drops 10
// 60 l and keeps the h.
TEST(VectorTokenPoints, EditsWriteTheOperatorsOfTheirCase) {
  // Moving one end of a line must not drag its neighbour along, so the subpath is split there: the
  // next line starts with an m at the old point. A subpath that loses or changes a line can no
  // longer be closed by h, s, b or b*, which would draw a line back to the wrong start. The
  // closing line is then written as an l to point 0, and s, b and b* become S, B and B*. Moving or
  // deleting a point keeps the lines joined and the h in place.
  const Edit edits[] = {
      {"add point 0", "0 0 m 10 0 l S", [](DAL::VectorToken& t) { t.AddPoint(0, 0, kP); }, "5 5 m 0 0 l 10 0 l S"},
      {"add point 1", "0 0 m 10 0 l S", [](DAL::VectorToken& t) { t.AddPoint(0, 1, kP); }, "0 0 m 5 5 l 10 0 l S"},
      {"add point before a curve", "0 0 m 1 1 2 2 10 0 c S", [](DAL::VectorToken& t) { t.AddPoint(0, 1, kP); },
       "0 0 m 5 5 l 1 1 2 2 10 0 c S"},
      {"add point to a rectangle", "10 20 30 40 re f", [](DAL::VectorToken& t) { t.AddPoint(0, 2, kP); },
       "10 20 m 40 20 l 5 5 l 40 60 l 10 60 l h f"},
      {"delete point 0", "0 0 m 10 0 l 10 10 l S", [](DAL::VectorToken& t) { t.DeletePoint(0, 0); },
       "10 0 m 10 10 l S"},
      {"delete point 1", "0 0 m 10 0 l 10 10 l S", [](DAL::VectorToken& t) { t.DeletePoint(0, 1); },
       "0 0 m 10 10 l S"},
      {"delete a curve's point", "0 0 m 1 1 2 2 10 0 c 10 10 l S", [](DAL::VectorToken& t) { t.DeletePoint(0, 1); },
       "0 0 m 10 10 l S"},
      {"delete a closed subpath's point 0", "0 0 m 10 0 l 10 10 l h f",
       [](DAL::VectorToken& t) { t.DeletePoint(0, 0); }, "10 0 m 10 10 l h f"},
      {"delete a rectangle's corner", "10 20 30 40 re f", [](DAL::VectorToken& t) { t.DeletePoint(0, 3); },
       "10 20 m 40 20 l 40 60 l h f"},
      {"delete the first line", "0 0 m 10 0 l 20 0 l S", [](DAL::VectorToken& t) { t.DeleteLine(0, 0); },
       "10 0 m 20 0 l S"},
      {"delete a middle line", "0 0 m 10 0 l 20 0 l 30 0 l S", [](DAL::VectorToken& t) { t.DeleteLine(0, 1); },
       "0 0 m 10 0 l 20 0 m 30 0 l S"},
      // A clipping operator inside the path is stepped over by every walk:
      // line 1 is still the one from (10, 0) to (20, 0).
      {"delete a middle line past a clipping operator", "0 0 m W 10 0 l 20 0 l 30 0 l n",
       [](DAL::VectorToken& t) { t.DeleteLine(0, 1); }, "0 0 m W 10 0 l 20 0 m 30 0 l n"},
      {"delete the last line", "0 0 m 10 0 l 20 0 l S", [](DAL::VectorToken& t) { t.DeleteLine(0, 1); },
       "0 0 m 10 0 l S"},
      {"delete a closing h", "0 0 m 10 0 l 10 10 l h S", [](DAL::VectorToken& t) { t.DeleteLine(0, 2); },
       "0 0 m 10 0 l 10 10 l S"},
      {"delete a closing s", "0 0 m 10 0 l 10 10 l s", [](DAL::VectorToken& t) { t.DeleteLine(0, 2); },
       "0 0 m 10 0 l 10 10 l S"},
      {"delete line 0 of a closed subpath", "0 0 m 10 0 l 10 10 l h f",
       [](DAL::VectorToken& t) { t.DeleteLine(0, 0); }, "10 0 m 10 10 l 0 0 l f"},
      {"delete a middle line of a closed subpath", "0 0 m 10 0 l 10 10 l h S",
       [](DAL::VectorToken& t) { t.DeleteLine(0, 1); }, "0 0 m 10 0 l 10 10 m 0 0 l S"},
      {"delete a middle line under b", "0 0 m 10 0 l 10 10 l b", [](DAL::VectorToken& t) { t.DeleteLine(0, 1); },
       "0 0 m 10 0 l 10 10 m 0 0 l B"},
      {"end of the only line", "0 0 m 10 0 l S", [](DAL::VectorToken& t) { t.SetLineEnd(0, 0, kP); },
       "0 0 m 5 5 l S"},
      {"end of a first line splits", "0 0 m 10 0 l 20 0 l S", [](DAL::VectorToken& t) { t.SetLineEnd(0, 0, kP); },
       "0 0 m 5 5 l 10 0 m 20 0 l S"},
      {"end of a closing h", "0 0 m 10 0 l 10 10 l h S", [](DAL::VectorToken& t) { t.SetLineEnd(0, 2, kP); },
       "0 0 m 10 0 l 10 10 l 5 5 l S"},
      // An s right after the replaced h would close the subpath again and
      // draw a line from the moved end back to point 0: it strokes as S.
      {"end of a closing h before an s", "0 0 m 10 0 l 10 10 l h s",
       [](DAL::VectorToken& t) { t.SetLineEnd(0, 2, kP); }, "0 0 m 10 0 l 10 10 l 5 5 l S"},
      {"end of a closing b*", "0 0 m 10 0 l 10 10 l W b*", [](DAL::VectorToken& t) { t.SetLineEnd(0, 2, kP); },
       "0 0 m 10 0 l 10 10 l 5 5 l W B*"},
      {"end of a rectangle's side", "10 20 30 40 re f", [](DAL::VectorToken& t) { t.SetLineEnd(0, 0, kP); },
       "10 20 m 5 5 l 40 20 m 40 60 l 10 60 l 10 20 l f"},
      {"begin of line 0", "0 0 m 10 0 l 20 0 l S", [](DAL::VectorToken& t) { t.SetLineBegin(0, 0, kP); },
       "5 5 m 10 0 l 20 0 l S"},
      {"begin of a later line splits", "0 0 m 10 0 l 20 0 l S", [](DAL::VectorToken& t) { t.SetLineBegin(0, 1, kP); },
       "0 0 m 10 0 l 5 5 m 20 0 l S"},
      {"begin of a closing h", "0 0 m 10 0 l 10 10 l h S", [](DAL::VectorToken& t) { t.SetLineBegin(0, 2, kP); },
       "0 0 m 10 0 l 10 10 l 5 5 m 0 0 l S"},
      {"begin of a closing b under W", "0 0 m 10 0 l 10 10 l W b",
       [](DAL::VectorToken& t) { t.SetLineBegin(0, 2, kP); }, "0 0 m 10 0 l 10 10 l 5 5 m 0 0 l W B"},
      {"begin of line 0 of a closed subpath", "0 0 m 10 0 l 10 10 l h f",
       [](DAL::VectorToken& t) { t.SetLineBegin(0, 0, kP); }, "5 5 m 10 0 l 10 10 l 0 0 l f"},
      {"curve over a closing h", "0 0 m 10 0 l 10 10 l h S",
       [](DAL::VectorToken& t) { t.SetControlPointsC(0, 2, PC(1, 2), PC(3, 4)); }, "0 0 m 10 0 l 10 10 l 1 2 3 4 0 0 c S"},
      {"curve over a closing h before an s", "0 0 m 10 0 l 10 10 l h s",
       [](DAL::VectorToken& t) { t.SetControlPointsC(0, 2, PC(1, 2), PC(3, 4)); }, "0 0 m 10 0 l 10 10 l 1 2 3 4 0 0 c S"},
      {"curve over a closing b under W", "0 0 m 10 0 l 10 10 l W b",
       [](DAL::VectorToken& t) { t.SetControlPointsC(0, 2, PC(1, 2), PC(3, 4)); },
       "0 0 m 10 0 l 10 10 l 1 2 3 4 0 0 c W B"},
      {"curve over a line", "0 0 m 10 0 l S", [](DAL::VectorToken& t) { t.SetControlPointsC(0, 0, PC(1, 2), PC(3, 4)); },
       "0 0 m 1 2 3 4 10 0 c S"},
      {"curve over a curve", "0 0 m 1 1 2 2 10 0 c S",
       [](DAL::VectorToken& t) { t.SetControlPointsC(0, 0, PC(1, 2), PC(3, 4)); }, "0 0 m 1 2 3 4 10 0 c S"},
      {"curve over a v", "0 0 m 5 5 10 0 v S", [](DAL::VectorToken& t) { t.SetControlPointsC(0, 0, PC(1, 2), PC(3, 4)); },
       "0 0 m 1 2 3 4 10 0 c S"},
      {"curve over a rectangle's side", "10 20 30 40 re f",
       [](DAL::VectorToken& t) { t.SetControlPointsC(0, 1, PC(1, 2), PC(3, 4)); }, "10 20 m 40 20 l 1 2 3 4 40 60 c 10 60 l h f"},
      {"curve in user space", "q 2 0 0 2 0 0 cm 0 0 m 10 0 l S Q",
       [](DAL::VectorToken& t) { t.SetControlPoints(0, 0, PointUS(2, 4), PointUS(6, 8)); },
       "q 2 0 0 2 0 0 cm 0 0 m 1 2 3 4 10 0 c S Q"},
      {"user-space point through the placement", "q 2 0 0 2 0 0 cm 0 0 m 10 0 l S Q",
       [](DAL::VectorToken& t) { t.AddPoint(0, 1, PointUS(8, 6)); }, "q 2 0 0 2 0 0 cm 0 0 m 4 3 l 10 0 l S Q"},
      {"second subpath", "0 0 m 10 0 l 20 20 m 30 20 l 30 30 l S",
       [](DAL::VectorToken& t) { t.DeleteLine(1, 0); }, "0 0 m 10 0 l 30 20 m 30 30 l S"},
  };
  for (const Edit& e : edits) {
    SCOPED_TRACE(e.name);
    EditPage page(e.content);
    DAL::Core::AutoLock lock(page.Core());
    // The edits go to the first path of the page. For the case with two subpaths, the subpath
    // index inside the edit picks the second one.
    auto t = PathAt(page, 0);
    ASSERT_TRUE(t);
    // CodeOf gives an empty string when nothing is thrown, so an edit that fails reports its error
    // code here and not just a text that differs.
    EXPECT_EQ(CodeOf([&] { e.apply(*t); }), "");
    EXPECT_EQ(page.Text(), e.expected);
    EXPECT_TRUE(page.content->IsModified());
  }
}

TEST(VectorTokenPoints, EditedSubpathsCountTheirLinesAgain) {
  EditPage page("0 0 m 10 0 l 10 10 l h S");
  DAL::Core::AutoLock lock(page.Core());
  auto t = PathAt(page, 0);
  // The curve takes the place of the h and ends at (0, 0) as an operator of its own. The subpath
  // is now open, still with three lines but with that end as a fourth point. The token must count
  // anew, since the numbers for the closed subpath were 3 and 3.
  t->SetControlPointsC(0, 2, PC(1, 2), PC(3, 4));
  EXPECT_FALSE(t->IsSubpathClosed(0));
  EXPECT_EQ(t->GetLinesNum(0), 3u);
  EXPECT_EQ(t->GetPointsNum(0), 4u);
  PC a, b;
  ASSERT_TRUE(t->GetControlPointsC(0, 2, a, b));
  ExpectPoint(a, 1, 2);
  // A split adds a subpath; later subpath indexes move up.
  EditPage split("0 0 m 10 0 l 20 0 l 30 0 l S 50 50 m 60 50 l S");
  DAL::Core::AutoLock lock2(split.Core());
  auto s = PathAt(split, 0);
  // Removing the line from (10, 0) to (20, 0) turns its end into the m of a new subpath, so the
  // points (20, 0) and (30, 0) are now read with subpath index 1.
  s->DeleteLine(0, 1);
  EXPECT_EQ(s->GetSubpathsNum(), 2u);
  ExpectPoint(s->GetPointC(1, 0), 20, 0);
  ExpectPoint(s->GetPointC(1, 1), 30, 0);
  // The split adds a subpath inside the first path only. The second path still begins behind the
  // S.
  EXPECT_EQ(PathAt(split, 1)->GetSubpathsNum(), 1u); // the next path keeps its own
}

// Each edit has to check its indexes and numbers before it writes. For a rectangle this matters
// most: had the re been written out as lines before the check, the content would be changed
// although the edit was refused.
TEST(VectorTokenPoints, RefusedEditsLeaveTheContentAsItWas) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Refusal {
    const char* name;
    const char* content;
    std::function<void(DAL::VectorToken&)> apply;
    const char* code;
  };
  // AddPoint inserts in front of an existing point, so an index equal to the number of points is
  // out of range. The placement 1 1 2 2 0 0 has the determinant 1 * 2 - 1 * 2 = 0 and cannot be
  // inverted. That error also wins over a NaN in the point, because the point goes through the
  // inverse before its numbers are looked at.
  const Refusal refusals[] = {
      {"add after the last point", "0 0 m 10 0 l S", [](DAL::VectorToken& t) { t.AddPoint(0, 2, kP); },
       "MUZ::ERR_OUT_OF_RANGE"},
      {"add in a missing subpath", "0 0 m 10 0 l S", [](DAL::VectorToken& t) { t.AddPoint(1, 0, kP); },
       "MUZ::ERR_OUT_OF_RANGE"},
      {"add to a rectangle past its corners", "10 20 30 40 re f", [](DAL::VectorToken& t) { t.AddPoint(0, 4, kP); },
       "MUZ::ERR_OUT_OF_RANGE"},
      {"delete the point of a lone m", "0 0 m S", [](DAL::VectorToken& t) { t.DeletePoint(0, 0); },
       "MUZ::ERR_OUT_OF_RANGE"},
      {"delete past a rectangle's corners", "10 20 30 40 re f", [](DAL::VectorToken& t) { t.DeletePoint(0, 4); },
       "MUZ::ERR_OUT_OF_RANGE"},
      {"delete past the closed points", "0 0 m 10 0 l 10 10 l h f", [](DAL::VectorToken& t) { t.DeletePoint(0, 3); },
       "MUZ::ERR_OUT_OF_RANGE"},
      {"delete a line not there", "0 0 m 10 0 l 20 0 l S", [](DAL::VectorToken& t) { t.DeleteLine(0, 2); },
       "MUZ::ERR_OUT_OF_RANGE"},
      {"delete a line of a lone m", "0 0 m S", [](DAL::VectorToken& t) { t.DeleteLine(0, 0); },
       "MUZ::ERR_OUT_OF_RANGE"},
      {"begin past a rectangle's sides", "10 20 30 40 re f", [](DAL::VectorToken& t) { t.SetLineBegin(0, 4, kP); },
       "MUZ::ERR_OUT_OF_RANGE"},
      {"end past the closing line", "0 0 m 10 0 l 10 10 l h f", [](DAL::VectorToken& t) { t.SetLineEnd(0, 3, kP); },
       "MUZ::ERR_OUT_OF_RANGE"},
      {"control points past a rectangle's sides", "10 20 30 40 re f",
       [](DAL::VectorToken& t) { t.SetControlPointsC(0, 4, PC(1, 1), PC(2, 2)); }, "MUZ::ERR_OUT_OF_RANGE"},
      {"control points not a number", "0 0 m 10 0 l S",
       [nan](DAL::VectorToken& t) { t.SetControlPointsC(0, 0, PC(nan, 1), PC(2, 2)); }, "MUZ::ERR_WRONG_PARAM"},
      {"point not a number", "10 20 30 40 re f", [nan](DAL::VectorToken& t) { t.AddPoint(0, 1, PointUS(1, nan)); },
       "MUZ::ERR_WRONG_PARAM"},
      {"move to a point not a number", "0 0 m 10 0 l S", [nan](DAL::VectorToken& t) { t.SetPoint(0, 1, PointUS(nan, 1)); },
       "MUZ::ERR_WRONG_PARAM"},
      {"move past the closed points", "10 20 30 40 re f", [](DAL::VectorToken& t) { t.SetPoint(0, 4, kP); },
       "MUZ::ERR_OUT_OF_RANGE"},
      // A placement without an inverse takes no user-space point.
      {"flattened placement", "q 1 1 2 2 0 0 cm 10 20 30 40 re f Q",
       [](DAL::VectorToken& t) { t.SetLineEnd(0, 1, kP); }, "KOB::operationNotAvailable"},
      {"flattened placement, control points", "q 1 1 2 2 0 0 cm 0 0 m 10 0 l S Q",
       [](DAL::VectorToken& t) { t.SetControlPoints(0, 0, kP, kP); }, "KOB::operationNotAvailable"},
      {"flattened placement, a point not a number", "q 1 1 2 2 0 0 cm 0 0 m 10 0 l S Q",
       [nan](DAL::VectorToken& t) { t.AddPoint(0, 1, PointUS(nan, 0)); }, "KOB::operationNotAvailable"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    EditPage page(r.content);
    DAL::Core::AutoLock lock(page.Core());
    auto t = PathAt(page, 0);
    ASSERT_TRUE(t);
    const std::string before = page.Text();
    EXPECT_EQ(CodeOf([&] { r.apply(*t); }), r.code);
    EXPECT_EQ(page.Text(), before);
    // The text alone would not show an edit that wrote something and took it back, but the
    // modified flag would.
    EXPECT_FALSE(page.content->IsModified());
  }
  // A deleted path refuses every edit.
  EditPage page("0 0 m 10 0 l 20 0 l S 0 0 m 5 5 l S");
  DAL::Core::AutoLock lock(page.Core());
  auto t = PathAt(page, 0);
  t->Delete();
  const std::string before = page.Text();
  // One read is among the calls, so a deleted path refuses to be read by index as well. Index 0
  // was valid for each of them before the delete, so the indexes are not the reason for the
  // refusal.
  const std::function<void()> calls[] = {
      [&] { t->AddPoint(0, 0, kP); },     [&] { t->DeletePoint(0, 0); },  [&] { t->DeleteLine(0, 0); },
      [&] { t->SetLineBegin(0, 0, kP); }, [&] { t->SetLineEnd(0, 0, kP); },
      [&] { t->SetControlPointsC(0, 0, PC(1, 1), PC(2, 2)); }, [&] { t->GetLineEndC(0, 0); }};
  for (const auto& call : calls)
    EXPECT_EQ(CodeOf(call), "MUZ::ERR_OBJECT_NOT_FOUND");
  EXPECT_EQ(page.Text(), before);
}

// On a rectangle an edit changes the content twice, once to write the re out as lines and once for
// the edit itself. A single Undo has to take both back, or the page would be left with the
// rectangle as lines.
TEST(VectorTokenPoints, EditsAreUndoneAsOneStep) {
  const std::function<void(DAL::VectorToken&)> edits[] = {
      [](DAL::VectorToken& t) { t.SetLineBegin(0, 0, kP); },
      [](DAL::VectorToken& t) { t.SetLineEnd(0, 1, kP); },
      [](DAL::VectorToken& t) { t.AddPoint(0, 0, kP); },
      [](DAL::VectorToken& t) { t.DeletePoint(0, 2); },
      [](DAL::VectorToken& t) { t.DeleteLine(0, 3); },
      [](DAL::VectorToken& t) { t.SetControlPointsC(0, 3, PC(1, 1), PC(2, 2)); },
  };
  for (size_t i = 0; i < sizeof(edits) / sizeof(edits[0]); ++i) {
    SCOPED_TRACE(i);
    // The colour before the rectangle and the path after it show that Undo puts the operators back
    // at their old place among others.
    EditPage page("1 0 0 RG 10 20 30 40 re S 0 0 m 10 10 l S");
    const std::string before = page.Text();
    {
      DAL::Core::AutoLock lock(page.Core());
      // Marks the state that Undo returns to, so it has to come before the edit.
      page.document->TakeSnapshot();
      auto t = PathAt(page, 0);
      edits[i](*t);
      // Without this an edit that did nothing would pass the comparison after Undo.
      EXPECT_NE(page.Text(), before);
    }
    page.document->Undo(true);
    EXPECT_EQ(page.Text(), before);
  }
}

// Every point edit on every path of a page changes pdftoppm's pixels only
// inside the union of the path's box before and after the edit, grown by
// what the stroke may reach beyond it (half the width, or a miter).
TEST(VectorTokenIsolation, PointEditsChangePixelsOnlyInsideTheOldAndNewBoxes) {
  // Needs the pdftoppm program to draw the pages. Where it cannot be run the test is skipped, not
  // failed.
  if (AdpTestSupport::Run("pdftoppm -v >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "pdftoppm not installed";
  // An open polyline, a rectangle, a closed triangle, a curve with a v, a
  // subpath closed by s; each a good way from the others.
  const std::string content = "1 0 0 RG 2 w 100 20 m 180 60 l 140 90 l S "
                              "0 0 1 rg 20 20 60 40 re B "
                              "q 0.5 g 20 100 m 60 160 l 90 110 l h f Q "
                              "110 110 m 130 170 160 170 180 120 c 170 95 150 100 v S "
                              "0.3 G 30 180 m 170 180 l 100 195 l s";
  // Each edit is given the path's box centre (user space) to place points.
  struct PointEdit {
    const char* name;
    std::function<void(DAL::VectorToken&, const PointUS&)> apply;
  };
  // The new points are placed near the centre of the path's box, mostly a few units off it. Edits
  // of the last line ask for the number of lines first, so the same table fits open, closed and
  // rectangular paths alike. On the closed ones the last line is the closing one.
  const PointEdit edits[] = {
      {"add point 0", [](DAL::VectorToken& t, const PointUS& c) { t.AddPoint(0, 0, PointUS(c.x + 6, c.y - 4)); }},
      {"add point 1", [](DAL::VectorToken& t, const PointUS& c) { t.AddPoint(0, 1, PointUS(c.x - 5, c.y + 3)); }},
      {"delete point 0", [](DAL::VectorToken& t, const PointUS&) { t.DeletePoint(0, 0); }},
      {"delete point 1", [](DAL::VectorToken& t, const PointUS&) { t.DeletePoint(0, 1); }},
      {"move point 1", [](DAL::VectorToken& t, const PointUS& c) { t.SetPoint(0, 1, c); }},
      {"begin of line 0", [](DAL::VectorToken& t, const PointUS& c) { t.SetLineBegin(0, 0, c); }},
      {"begin of the last line",
       [](DAL::VectorToken& t, const PointUS& c) { t.SetLineBegin(0, t.GetLinesNum(0) - 1, c); }},
      {"end of line 0", [](DAL::VectorToken& t, const PointUS& c) { t.SetLineEnd(0, 0, c); }},
      {"end of the last line", [](DAL::VectorToken& t, const PointUS& c) { t.SetLineEnd(0, t.GetLinesNum(0) - 1, c); }},
      {"delete line 0", [](DAL::VectorToken& t, const PointUS&) { t.DeleteLine(0, 0); }},
      {"delete line 1", [](DAL::VectorToken& t, const PointUS&) { t.DeleteLine(0, 1); }},
      {"delete the last line", [](DAL::VectorToken& t, const PointUS&) { t.DeleteLine(0, t.GetLinesNum(0) - 1); }},
      {"curve line 0",
       [](DAL::VectorToken& t, const PointUS& c) {
         t.SetControlPoints(0, 0, PointUS(c.x - 8, c.y + 8), PointUS(c.x + 8, c.y - 8));
       }},
      {"curve the last line",
       [](DAL::VectorToken& t, const PointUS& c) {
         t.SetControlPoints(0, t.GetLinesNum(0) - 1, c, PointUS(c.x + 5, c.y + 5));
       }},
  };
  // Draws a page and returns its grey pixels, one byte each, row by row from the top. At 72 dots
  // per inch one pixel is one unit of user space, so pixel positions compare directly with the
  // boxes. If anything fails the string is empty, which the size checks below catch.
  auto draw = [](const std::string& pdf) {
    std::string pixels;
    if (AdpTestSupport::Run("pdftoppm -gray -r 72 -singlefile '" + pdf + "' '" + pdf + ".r'") == 0) {
      const std::string data = AdpTestSupport::ReadFile(pdf + ".r.pgm");
      int w = 0, h = 0, max = 0, used = 0;
      // %n stores how many characters the header took and is not counted in the result, hence 3
      // for four conversions. One more byte, the single white space after the header, is skipped
      // before the pixels.
      if (std::sscanf(data.c_str(), "P5 %d %d %d%n", &w, &h, &max, &used) == 3)
        pixels = data.substr(static_cast<size_t>(used) + 1);
    }
    return pixels;
  };
  EditPage original(content);
  const std::string base = draw(original.path);
  ASSERT_FALSE(base.empty());
  // The page is taken to be square, so the side is the root of the number of pixels. Both the
  // column and the row of a pixel are worked out from it below, so a page of another shape would
  // put them in the wrong place.
  const int width = static_cast<int>(std::sqrt(static_cast<double>(base.size())));
  for (size_t k = 0; k < 5; ++k) {
    size_t shown = 0; // edits that showed on this path
    for (const PointEdit& e : edits) {
      SCOPED_TRACE(std::to_string(k) + " " + e.name);
      // Each edit starts from a fresh page, so the drawing differs from the base by this one edit
      // alone.
      EditPage page(content);
      RectAltUS before, after;
      {
        DAL::Core::AutoLock lock(page.Core());
        DAL::VectorToken::Ptr t = PathAt(page, k);
        // Taken before the edit, since afterwards the token only knows the new shape. Pixels may
        // change in the old box, where something vanished, as well as in the new one.
        before = t->GetBoundingRectF();
        const PointUS centre((before.x1 + before.x2) / 2, (before.y1 + before.y2) / 2);
        e.apply(*t, centre);
        after = t->GetBoundingRectF();
        // Writes the edited page to its file, which qpdf and pdftoppm then read from disk.
        page.document->Save(nullptr);
      }
      ASSERT_TRUE(QpdfCheck(page.path));
      const std::string drawn = draw(page.path);
      // The pixels are compared index by index, so both drawings must have the same size. A
      // drawing that failed is empty and stops here too.
      ASSERT_EQ(drawn.size(), base.size());
      // 2 w and the default miter limit 10: a miter reaches 10 beyond a
      // vertex at most; a pixel more for rounding.
      const double grow = 12;
      auto in = [grow](const RectAltUS& r, double x, double y) {
        return x >= r.x1 - grow && x <= r.x2 + grow && y >= r.y1 - grow && y <= r.y2 + grow;
      };
      size_t outside = 0, inside = 0;
      for (size_t i = 0; i < base.size(); ++i) {
        // Differences of up to 8 grey levels are taken as rounding in the drawing. The cast to
        // uint8_t comes first because char may be signed: a white pixel of 255 would otherwise
        // count as -1 and lie next to black.
        if (std::abs(int(uint8_t(base[i])) - int(uint8_t(drawn[i]))) <= 8)
          continue;
        // The rows of the image run down from the top while y runs up the page, so the row is
        // subtracted from the height, which equals the width here. Row 0 gives y = width.
        const double x = static_cast<double>(i % width), y = width - static_cast<double>(i / width);
        // Counts the pixel in one of the two sums: inside if it lies in the grown old or new box,
        // outside otherwise.
        ++(in(before, x, y) || in(after, x, y) ? inside : outside);
      }
      EXPECT_EQ(outside, 0u);
      // Adds 1 if the edit changed at least one pixel within the boxes, however many there were.
      shown += inside > 0;
    }
    // At least 10 of the 14 edits must be visible on each path. Without this the check for changes
    // outside would also pass if the edits never reached the drawing.
    EXPECT_GE(shown, 10u) << k;
  }
}

} // namespace VectorTokenPointsTestDetail
} // namespace MUZ
} // namespace Brevanteclor
