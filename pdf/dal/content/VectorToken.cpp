/*
 * Reads and edits one path of a content as subpaths, points and lines, working directly on the
 * operators that end with the token's painting operator. Subpath and Vertices walk that stretch of
 * the list anew on each call, so there is no second copy of the geometry to keep in step. Points
 * given in user space are mapped back through the inverted placement to the numbers the operators
 * hold. AddPoint, DeletePoint and the line edits start in EditVertices, which checks the index and
 * writes a re out as lines. Since a subpath can be closed by an h or by the painting operator
 * itself, these edits have a branch for each.
 */
#include "pdf/dal/content/VectorToken.h"

#include "pdf/Raise.h"
#include "pdf/adp/content/Operator_B.h"
#include "pdf/adp/content/Operator_B_star.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_W.h"
#include "pdf/adp/content/Operator_W_star.h"
#include "pdf/adp/content/Operator_b.h"
#include "pdf/adp/content/Operator_b_star.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_f_star.h"
#include "pdf/adp/content/Operator_h.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_n.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/adp/content/Operator_v.h"
#include "pdf/adp/content/Operator_y.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace VectorTokenDetail {
namespace C = ADP::Content;

// Relies on the numeric order of the operator codes: the test is a range from OP_S to OP_n with
// code 43 taken out, so reordering the enum would change what counts as painting. IsConstruction
// below depends on the order in the same way.
bool IsPainting(C::OperatorType t) { return t >= C::OP_S && t <= C::OP_n && t != 43; }
bool IsConstruction(C::OperatorType t) { return t >= C::OP_m && t <= C::OP_re; }
bool IsClip(C::OperatorType t) { return t == C::OP_W || t == C::OP_W_star; }

// What a painting operator does, split into parts that can be changed one at a time.
// SetStrokeMode, SetFillMode and DropClosing take an operator apart with ModesOf, change one part
// and build the new operator with Painting.
struct Modes {
  bool stroke;
  FillMode fill;
  bool closes;
};

// Also the guard for its callers: a placeholder or any operator that does not paint ends in
// ERR_INCONSISTENCY, with the type code as data.
Modes ModesOf(C::OperatorType t) {
  switch (t) {
  case C::OP_S: return {true, FillMode::None, false};
  case C::OP_s: return {true, FillMode::None, true};
  case C::OP_f: return {false, FillMode::NonZeroWinding, false};
  case C::OP_f_star: return {false, FillMode::EvenOdd, false};
  case C::OP_B: return {true, FillMode::NonZeroWinding, false};
  case C::OP_B_star: return {true, FillMode::EvenOdd, false};
  case C::OP_b: return {true, FillMode::NonZeroWinding, true};
  case C::OP_b_star: return {true, FillMode::EvenOdd, true};
  case C::OP_n: return {false, FillMode::None, false};
  default: MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>(t)));
  }
}

// The painting operator for the modes (closing kept where it is asked).
C::Operator* Painting(bool stroke, FillMode fill, bool closes) {
  // closes has no effect without a stroke: PDF has no closing form of f, f* or n, and a fill
  // treats open subpaths as closed anyway.
  if (!stroke)
    return fill == FillMode::None      ? static_cast<C::Operator*>(new C::Operator_n())
           : fill == FillMode::EvenOdd ? static_cast<C::Operator*>(new C::Operator_f_star())
                                       : new C::Operator_f();
  if (fill == FillMode::None)
    return closes ? static_cast<C::Operator*>(new C::Operator_s()) : new C::Operator_S();
  if (fill == FillMode::EvenOdd)
    return closes ? static_cast<C::Operator*>(new C::Operator_b_star()) : new C::Operator_B_star();
  return closes ? static_cast<C::Operator*>(new C::Operator_b()) : new C::Operator_B();
}

typedef KOB::Point<ContentSpace> PC;

PC Mid(const PC& a, const PC& b) { return PC((a.x + b.x) / 2, (a.y + b.y) / 2); }

// How far the direction turns at b, from a->b to b->c, in radians (at most pi).
double Turn(const PC& a, const PC& b, const PC& c) {
  // The raw difference of two atan2 results can reach two pi, so large values are folded back.
  // Directions of 170 and -170 degrees differ by 340 degrees, which becomes a turn of 20.
  double turn = std::fabs(std::atan2(b.y - a.y, b.x - a.x) - std::atan2(c.y - b.y, c.x - b.x));
  if (turn >= 3.14159265358979)
    turn = 6.28318530717958 - turn;
  return turn;
}

// The points of the cubic p1..p4 at depth d, as the path's box collects them.
void Flatten(const PC& p1, const PC& p2, const PC& p3, const PC& p4, int d, std::vector<PC>& out) {
  // The start point is added before the depth test, so a call that stops at depth 3 still leaves
  // its start in out. Entered at depth 1, a curve is split at depths 1 and 2 and so yields at most
  // four pieces.
  out.push_back(p1);
  if (d > 2)
    return;
  // Splits the cubic at its middle by repeated midpoints. For (0,0) (0,4) (4,4) (4,0) this gives
  // p12 (0,2), p23 (2,4), p34 (4,2), then p123 (1,3) and p234 (3,3), and p1234 (2,3), the point on
  // the curve that both halves share.
  const PC p12 = Mid(p1, p2), p23 = Mid(p2, p3), p34 = Mid(p3, p4);
  const PC p123 = Mid(p12, p23), p234 = Mid(p23, p34), p1234 = Mid(p123, p234);
  if (d >= 1) {
    const double dx = p4.x - p1.x, dy = p4.y - p1.y;
    // d2 and d3 are cross products: the distance of p2 or p3 from the line p1-p4, multiplied by
    // the length of p1-p4. Comparing their squares with limit * q therefore compares the distance
    // itself with the root of limit, 0.0005, without a square root or a division.
    const double d2 = std::fabs((p2.x - p4.x) * dy - (p2.y - p4.y) * dx);
    const double d3 = std::fabs((p3.x - p4.x) * dy - (p3.y - p4.y) * dx);
    const double q = dx * dx + dy * dy;
    const double limit = 2.5e-7;
    // With both products small the control points say little about the shape, for instance when p1
    // and p4 coincide and both are 0. The distance between the curve's middle and the middle of
    // p1-p4 is tested instead.
    if (d2 <= 10 && d3 <= 10) {
      const PC middle = Mid(p1, p4);
      const double mx = p1234.x - middle.x, my = p1234.y - middle.y;
      if (mx * mx + my * my <= limit) {
        out.push_back(p1234);
        return;
      }
    } else if (d2 <= 10) {
      if (d3 * d3 <= limit * q && Turn(p2, p3, p4) < 15) {
        out.push_back(p2);
        out.push_back(p3);
        return;
      }
    } else if (d3 <= 10) {
      if (d2 * d2 <= limit * q && Turn(p1, p2, p3) < 15) {
        out.push_back(p2);
        out.push_back(p3);
        return;
      }
    } else if ((d2 + d3) * (d2 + d3) <= limit * q && Turn(p1, p2, p3) + Turn(p2, p3, p4) < 15) {
      out.push_back(p1234);
      return;
    }
  }
  Flatten(p1, p12, p123, p1234, d + 1, out);
  Flatten(p1234, p234, p34, p4, d + 1, out);
  out.push_back(p4);
}

// Whether the edge a-b crosses the segment p-r: each pair strictly on
// opposite sides of the other's line.
bool Crosses(const PC& a, const PC& b, const PC& p, const PC& r) {
  // The sign tells on which side of the line from-to the point lies. For (0,0) to (2,0) the point
  // (1,1) gives 2 and (1,-1) gives -2; a point on the line gives 0, which makes the product 0 and
  // so is no crossing.
  const auto side = [](const PC& from, const PC& to, const PC& at) {
    return (to.x - from.x) * (at.y - from.y) - (to.y - from.y) * (at.x - from.x);
  };
  return side(p, r, a) * side(p, r, b) < 0 && side(a, b, p) * side(a, b, r) < 0;
}

} // namespace VectorTokenDetail

using namespace VectorTokenDetail;

// A view onto a path that is already in the list; nothing is edited. Token's constructor has
// refused the list's end and an empty node by the time the body runs, so the operator can be read
// here.
VectorToken::VectorToken(Core::Ptr core, Content::Ptr content, const OpIt& it)
    : PathToken(Token::Vector, core, content, it) {
  if (!IsPainting((*it)->GetType()))
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int>((*it)->GetType())));
}

// Writes a new path in front of a painting operator that must already stand at it. That operator
// decides how the path is stroked and filled; only the construction operators and the placement
// are added here.
VectorToken::VectorToken(Core::Ptr core, Content::Ptr content, const OpIt& it, const PathOC& path, DAL::FillMode,
                         bool, const MatrixOC2US& matrix)
    : PathToken(Token::Vector, core, content, it) {
  if (!IsPainting((*it)->GetType()))
    MUZ_THROW(ERR_INCONSISTENCY, std::to_string(static_cast<int>((*it)->GetType())));
  // Tested before the first insert, so a matrix without an inverse is refused while the list is
  // still untouched.
  const double det = matrix.a * matrix.d - matrix.b * matrix.c;
  if (det == 0 || !std::isfinite(det) || !matrix.IsFinite())
    MUZ_THROW(ERR_WRONG_PARAM);
  Content& c = *GetContent();
  // An empty path still gets one m, so that the token has a subpath 0 to work on. DeleteSubpath
  // keeps the same rule by refusing to remove the last one.
  if (path.empty())
    c.InsertOperator(it, new C::Operator_m(0, 0));
  // Each operator is inserted directly before the painting operator, after those inserted earlier,
  // so the list ends up in the order of path. A move or a line has its point in p3, like the end
  // of a curve.
  for (const PathElement& e : path) {
    switch (e.kind) {
    case PathElement::ClosePath: c.InsertOperator(it, new C::Operator_h()); break;
    case PathElement::MoveTo: c.InsertOperator(it, new C::Operator_m(e.p3.x, e.p3.y)); break;
    case PathElement::LineTo: c.InsertOperator(it, new C::Operator_l(e.p3.x, e.p3.y)); break;
    case PathElement::CurveTo:
      c.InsertOperator(it, new C::Operator_c(e.p1.x, e.p1.y, e.p2.x, e.p2.y, e.p3.x, e.p3.y));
      break;
    default: MUZ_THROW(ERR_WRONG_PARAM, std::to_string(e.kind));
    }
  }
  // The reset has to come first: it sets the placement to identity and would undo the matrix if it
  // came second.
  ResetPropertiesToDefaults();
  SetTransMtxF(matrix);
}

// Finds the start by walking back from the painting operator. In "RG, placeholder, m, placeholder,
// l, S" the walk passes l, the placeholder, m and the outer placeholder, stops at RG and returns
// the m. A painting operator with no path before it is returned itself.
OpIt VectorToken::GetTokenFirstOpIt() const {
  const OpIt anchor = GetOpIt();
  if (!*anchor || !IsPainting((*anchor)->GetType()))
    MUZ_THROW(ERR_INCONSISTENCY);
  C::Operators& ops = GetContent()->GetOperators();
  OpIt first = anchor;
  // Back over the path's operators and the placeholders edits left in it;
  // placeholders before the path's first operator are not part of it.
  OpIt at = anchor;
  // at moves over placeholders as well, but first follows only real path operators; that is what
  // keeps leading placeholders out of the result.
  while (at != ops.begin()) {
    const OpIt before = std::prev(at);
    const C::OperatorType t = (*before)->GetType();
    if (!IsConstruction(t) && !IsClip(t) && t != C::OP_Null)
      break;
    at = before;
    if (t != C::OP_Null)
      first = at;
  }
  return first;
}

bool VectorToken::GetStrokeMode() const {
  CheckNotNull();
  return ModesOf((*GetOpIt())->GetType()).stroke;
}

FillMode VectorToken::GetFillMode() const {
  CheckNotNull();
  return ModesOf((*GetOpIt())->GetType()).fill;
}

void VectorToken::SetStrokeMode(bool stroke) {
  CheckNotNull();
  const Modes m = ModesOf((*GetOpIt())->GetType());
  // Returning early matters for more than speed: a rebuilt operator would lose its closing, so
  // setting the stroke of an s that already strokes has to leave it an s.
  if (m.stroke == stroke)
    return;
  // Turning the stroke off drops the closing with it; on again, no closing.
  GetContent()->ReplaceOperator(GetOpIt(), Painting(stroke, m.fill, false));
}

// Unlike SetStrokeMode this keeps the closing: an s filled by the nonzero rule becomes a b, and
// taking the fill away again gives back the s. With no stroke and no fill the path ends in n.
void VectorToken::SetFillMode(FillMode mode) {
  CheckNotNull();
  if (mode != FillMode::None && mode != FillMode::NonZeroWinding && mode != FillMode::EvenOdd)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int>(mode)));
  const Modes m = ModesOf((*GetOpIt())->GetType());
  if (m.fill == mode)
    return;
  GetContent()->ReplaceOperator(GetOpIt(), Painting(m.stroke, mode, m.closes));
}

// Looks at the single node before the painting operator, which is where SetClipMode puts the W or
// W*. A placeholder there, such as a deleted W leaves behind, reads as no clipping.
FillMode VectorToken::GetClipMode() const {
  CheckNotNull();
  const OpIt anchor = GetOpIt();
  if (anchor == GetContent()->GetOperators().begin())
    return FillMode::None;
  const C::OperatorType t = (*std::prev(anchor))->GetType();
  return t == C::OP_W ? FillMode::NonZeroWinding : t == C::OP_W_star ? FillMode::EvenOdd : FillMode::None;
}

void VectorToken::SetClipMode(FillMode mode) {
  CheckNotNull();
  if (mode != FillMode::None && mode != FillMode::NonZeroWinding && mode != FillMode::EvenOdd)
    MUZ_THROW(ERR_WRONG_PARAM, std::to_string(static_cast<int>(mode)));
  const FillMode now = GetClipMode();
  if (now == mode)
    return;
  Content& c = *GetContent();
  const OpIt anchor = GetOpIt();
  // A clip operator has to stand between the path and its painting operator, so a new one goes
  // directly before the anchor. An existing one is replaced in place or deleted, which keeps a
  // path from getting two.
  if (now == FillMode::None)
    c.InsertOperator(anchor, mode == FillMode::NonZeroWinding ? static_cast<C::Operator*>(new C::Operator_W())
                                                              : new C::Operator_W_star());
  else if (mode == FillMode::None)
    c.DeleteOperator(std::prev(anchor));
  else
    c.ReplaceOperator(std::prev(anchor), mode == FillMode::NonZeroWinding
                                             ? static_cast<C::Operator*>(new C::Operator_W())
                                             : new C::Operator_W_star());
}

// Searches the content's whole list, not just this token's path, so the result may belong to
// another path. The search starts after it; when nothing is found it keeps its value and
// ERR_OUT_OF_RANGE is raised.
void VectorToken::FindNextPathBeginOperator(OpIt& it) const {
  CheckNotNull();
  const C::Operators& ops = GetContent()->GetOperators();
  if (it == ops.end())
    MUZ_THROW(ERR_OUT_OF_RANGE);
  for (OpIt at = std::next(it); at != ops.end(); ++at) {
    const C::OperatorType t = (*at)->GetType();
    if (t == C::OP_m || t == C::OP_re) {
      it = at;
      return;
    }
  }
  MUZ_THROW(ERR_OUT_OF_RANGE);
}

void VectorToken::FindPrevPathBeginOperator(OpIt& it) const {
  CheckNotNull();
  const C::Operators& ops = GetContent()->GetOperators();
  // Steps back before it looks, so the operator at it is not considered and the list's end is a
  // valid place to start.
  for (OpIt at = it; at != ops.begin();) {
    --at;
    const C::OperatorType t = (*at)->GetType();
    if (t == C::OP_m || t == C::OP_re) {
      it = at;
      return;
    }
  }
  MUZ_THROW(ERR_OUT_OF_RANGE);
}

// A subpath begins at an m or a re, so "m l l re S" has two. The index that the other methods take
// is the position in this count.
size_t VectorToken::GetSubpathsNum() const {
  CheckNotNull();
  size_t count = 0;
  for (OpIt it = GetTokenFirstOpIt(); it != GetOpIt(); ++it) {
    const C::OperatorType t = (*it)->GetType();
    count += t == C::OP_m || t == C::OP_re;
  }
  return count;
}

OpIt VectorToken::Subpath(size_t index) const {
  size_t count = 0;
  for (OpIt it = GetTokenFirstOpIt(); it != GetOpIt(); ++it) {
    const C::OperatorType t = (*it)->GetType();
    if (t == C::OP_m || t == C::OP_re) {
      if (count == index)
        return it;
      ++count;
    }
  }
  MUZ_THROW(ERR_OUT_OF_RANGE);
}

// The m goes in front of the whole path: the new subpath gets index 0 and the indexes of those
// already there go up by one.
void VectorToken::AddSubpath(const PointUS& point) {
  CheckNotNull();
  const MatrixOC2US m = GetTransMtxF();
  const auto inverse = m.GetInverted();
  const auto p = inverse.Transform(point);
  GetContent()->InsertOperator(GetTokenFirstOpIt(), new C::Operator_m(p.x, p.y));
}

void VectorToken::DeleteSubpath(size_t index) {
  CheckNotNull();
  // Taking the last subpath away would leave a painting operator without a path; Delete is the
  // operation for that.
  if (GetSubpathsNum() <= 1)
    MUZ_THROW(ERR_OUT_OF_RANGE);
  OpIt it = Subpath(index);
  Content& c = *GetContent();
  if ((*it)->GetType() == C::OP_re) {
    c.DeleteOperator(it);
    return;
  }
  // Deletes from the m up to the next m, re or painting operator. In "m l l m l S" subpath 0 loses
  // its first three operators. The test for construction operators keeps a W or W* and passes over
  // placeholders, and the token's own painting operator is sure to end the loop.
  for (;;) {
    const OpIt next = std::next(it);
    if (IsConstruction((*it)->GetType()))
      c.DeleteOperator(it);
    const C::OperatorType t = (*next)->GetType();
    if (t == C::OP_m || t == C::OP_re || IsPainting(t))
      break;
    it = next;
  }
}

// Closed means closed by an operator: a re, an h, or a closing painting operator reached before
// another subpath begins. An f does not count, although filling joins the ends, so "m l l f" is
// reported as open.
bool VectorToken::IsSubpathClosed(size_t index) const {
  CheckNotNull();
  OpIt it = Subpath(index);
  if ((*it)->GetType() == C::OP_re)
    return true;
  for (++it;; ++it) {
    const C::OperatorType t = (*it)->GetType();
    if (t == C::OP_h || t == C::OP_s || t == C::OP_b || t == C::OP_b_star)
      return true;
    if (t == C::OP_m || t == C::OP_re || IsPainting(t))
      return false;
  }
}

void VectorToken::CloseSubpath(size_t index) {
  CheckNotNull();
  OpIt it = Subpath(index);
  if ((*it)->GetType() == C::OP_re)
    return;
  Content& c = *GetContent();
  for (++it;; ++it) {
    const C::OperatorType t = (*it)->GetType();
    // Under f and f* nothing is inserted, because the fill joins the ends by itself and there is
    // no stroke to show the missing line.
    if (t == C::OP_h || t == C::OP_s || t == C::OP_f || t == C::OP_f_star || t == C::OP_b || t == C::OP_b_star)
      return;
    // Reaching the painting operator means this is the last subpath, so the closing can move into
    // the operator: S becomes s, B becomes b and B* becomes b*. An earlier subpath gets an h of
    // its own below.
    if (t == C::OP_S || t == C::OP_B || t == C::OP_B_star) {
      c.ReplaceOperator(it, t == C::OP_S ? static_cast<C::Operator*>(new C::Operator_s())
                            : t == C::OP_B ? static_cast<C::Operator*>(new C::Operator_b())
                                           : new C::Operator_b_star());
      return;
    }
    if (t == C::OP_m || t == C::OP_re || t == C::OP_n) {
      OpIt at = it;
      // The h is part of the path and must come before the clip operator: "m l l W n" becomes "m l
      // l h W n".
      if (t == C::OP_n && IsClip((*std::prev(at))->GetType()))
        --at;
      c.InsertOperator(at, new C::Operator_h());
      return;
    }
  }
}

// Writes out what a re stands for: "10 20 30 40 re" becomes "10 20 m 40 20 l 40 60 l 10 60 l h".
// The corners keep their order, so point and line numbers stay valid. The inserts go before the
// re, whose node is turned into the h last, and it is moved to the new m so that it still marks
// the subpath's beginning.
void VectorToken::ReplaceRectangleWithLines(OpIt& it) {
  CheckNotNull();
  if (!*it || (*it)->GetType() != C::OP_re)
    MUZ_THROW(ERR_OUT_OF_RANGE);
  const auto* re = static_cast<const C::Operator_re*>(*it);
  const double x = re->x, y = re->y, w = re->width, h = re->height;
  Content& c = *GetContent();
  const OpIt m = c.InsertOperator(it, new C::Operator_m(x, y));
  c.InsertOperator(it, new C::Operator_l(x + w, y));
  c.InsertOperator(it, new C::Operator_l(x + w, y + h));
  c.InsertOperator(it, new C::Operator_l(x, y + h));
  c.ReplaceOperator(it, new C::Operator_h());
  it = m;
}

// Lists the subpath's points in order. Vertex 0 is the m; each later vertex holds the segment
// operator that ends there, along with its control points, so line k is described by vertex k + 1.
// The closing line has no vertex, and closer is set only when the subpath is closed.
std::vector<VectorToken::Vertex> VectorToken::Vertices(size_t index, bool& closed, OpIt* closer) const {
  typedef KOB::Point<ContentSpace> PC;
  OpIt it = Subpath(index);
  std::vector<Vertex> out;
  if ((*it)->GetType() == C::OP_re) {
    // All four corners share the re as their operator. An edit of one corner therefore needs
    // ReplaceRectangleWithLines first and the vertices read again.
    const auto* re = static_cast<const C::Operator_re*>(*it);
    for (const PC& p : {PC(re->x, re->y), PC(re->x + re->width, re->y), PC(re->x + re->width, re->y + re->height),
                        PC(re->x, re->y + re->height)}) {
      Vertex v;
      v.op = it;
      v.at = p;
      out.push_back(v);
    }
    closed = true;
    if (closer)
      *closer = it;
    return out;
  }
  Vertex start;
  start.op = it;
  start.at = PC(static_cast<const C::Operator_m*>(*it)->x, static_cast<const C::Operator_m*>(*it)->y);
  out.push_back(start);
  closed = false;
  for (++it;; ++it) {
    const C::Operator* op = *it;
    const C::OperatorType t = op->GetType();
    if (t == C::OP_h || t == C::OP_s || t == C::OP_b || t == C::OP_b_star) {
      closed = true;
      if (closer)
        *closer = it;
      break;
    }
    if (t == C::OP_m || t == C::OP_re || IsPainting(t))
      break;
    Vertex v;
    v.op = it;
    if (t == C::OP_l) {
      v.at = PC(static_cast<const C::Operator_l*>(op)->x, static_cast<const C::Operator_l*>(op)->y);
    } else if (t == C::OP_c) {
      const auto* c = static_cast<const C::Operator_c*>(op);
      v.at = PC(c->x3, c->y3), v.first = PC(c->x1, c->y1), v.second = PC(c->x2, c->y2), v.curve = true;
    } else if (t == C::OP_v) {
      const auto* c = static_cast<const C::Operator_v*>(op);
      // A v stores no first control point: it is the current point, which is the end of the vertex
      // before. The operator before it, placeholders aside, must be one that sets a current point;
      // otherwise the vertex is marked and GetControlPointsC refuses it.
      v.at = PC(c->x3, c->y3), v.first = out.back().at, v.second = PC(c->x2, c->y2), v.curve = true;
      OpIt before = std::prev(it);
      while ((*before)->GetType() == C::OP_Null)
        --before;
      const C::OperatorType b = (*before)->GetType();
      v.noCurrentPoint = b != C::OP_m && b != C::OP_l && b != C::OP_c && b != C::OP_v && b != C::OP_y;
    } else if (t == C::OP_y) {
      const auto* c = static_cast<const C::Operator_y*>(op);
      // A y stores no second control point: it coincides with the end point.
      v.at = PC(c->x3, c->y3), v.first = PC(c->x1, c->y1), v.second = v.at, v.curve = true;
    } else {
      // Placeholders and clip operators inside the stretch add no point.
      continue;
    }
    out.push_back(v);
  }
  return out;
}

size_t VectorToken::GetLinesNum(size_t index) const {
  CheckNotNull();
  bool closed = false;
  const size_t points = Vertices(index, closed).size();
  // The closing line counts as a line: "m l l h" has three points and three lines, "m l l S" three
  // points and two lines. There is at least the point of the m, so the subtraction cannot wrap.
  return closed ? points : points - 1;
}

size_t VectorToken::GetPointsNum(size_t index) const {
  CheckNotNull();
  bool closed = false;
  return Vertices(index, closed).size();
}

KOB::Point<ContentSpace> VectorToken::GetPointC(size_t index, size_t point) const {
  CheckNotNull();
  bool closed = false;
  const std::vector<Vertex> vertices = Vertices(index, closed);
  if (point >= vertices.size())
    MUZ_THROW(ERR_OUT_OF_RANGE);
  return vertices[point].at;
}

PointUS VectorToken::GetPoint(size_t index, size_t point) const {
  const KOB::Point<ContentSpace> p = GetPointC(index, point);
  return GetTransMtxF().Transform(KOB::Point<ObjectContextSpace>(p.x, p.y));
}

// Returns false, with both points at (0, 0), for a straight line. That includes the closing line,
// whose number plus one lies past the last vertex.
bool VectorToken::GetControlPointsC(size_t index, size_t line, KOB::Point<ContentSpace>& first,
                                    KOB::Point<ContentSpace>& second) const {
  first = KOB::Point<ContentSpace>(0, 0);
  second = KOB::Point<ContentSpace>(0, 0);
  CheckNotNull();
  bool closed = false;
  const std::vector<Vertex> vertices = Vertices(index, closed);
  const size_t lines = closed ? vertices.size() : vertices.size() - 1;
  if (line >= lines)
    MUZ_THROW(ERR_OUT_OF_RANGE);
  if (line + 1 >= vertices.size() || !vertices[line + 1].curve)
    return false;
  if (vertices[line + 1].noCurrentPoint)
    MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  first = vertices[line + 1].first;
  second = vertices[line + 1].second;
  return true;
}

void VectorToken::SetPoint(size_t index, size_t point, const PointUS& to) {
  CheckNotNull();
  const KOB::Point<ContentSpace> p = ToContent(to);
  if (point >= GetPointsNum(index))
    MUZ_THROW(ERR_OUT_OF_RANGE);
  OpIt first = Subpath(index);
  // A re cannot express one corner moved by itself, so it becomes lines first. The vertices are
  // read afterwards because their operators are new ones; the point number, checked above, still
  // fits the four corners.
  if ((*first)->GetType() == C::OP_re)
    ReplaceRectangleWithLines(first);
  bool closed = false;
  const std::vector<Vertex> vertices = Vertices(index, closed);
  const OpIt op = vertices[point].op;
  Content& c = *GetContent();
  // The undo record is taken before the fields change, so that it holds the old numbers. MoveEnd
  // keeps the same order.
  c.BackupOperator(op, Content::Modified);
  C::Operator* o = *op;
  switch (o->GetType()) {
  case C::OP_m: static_cast<C::Operator_m*>(o)->x = p.x, static_cast<C::Operator_m*>(o)->y = p.y; break;
  case C::OP_l: static_cast<C::Operator_l*>(o)->x = p.x, static_cast<C::Operator_l*>(o)->y = p.y; break;
  case C::OP_c: static_cast<C::Operator_c*>(o)->x3 = p.x, static_cast<C::Operator_c*>(o)->y3 = p.y; break;
  case C::OP_v: static_cast<C::Operator_v*>(o)->x3 = p.x, static_cast<C::Operator_v*>(o)->y3 = p.y; break;
  // A y uses its end as second control point, so that control point moves along. In the same way a
  // v that starts at the moved point gets a new first control point.
  case C::OP_y: static_cast<C::Operator_y*>(o)->x3 = p.x, static_cast<C::Operator_y*>(o)->y3 = p.y; break;
  default: MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  }
}

// For a straight line the result is false and both points are the image of (0, 0) under the
// placement, not points on the line.
bool VectorToken::GetControlPoints(size_t index, size_t line, PointUS& first, PointUS& second) const {
  KOB::Point<ContentSpace> a, b;
  const bool curve = GetControlPointsC(index, line, a, b);
  const MatrixOC2US m = GetTransMtxF();
  first = m.Transform(KOB::Point<ObjectContextSpace>(a.x, a.y));
  second = m.Transform(KOB::Point<ObjectContextSpace>(b.x, b.y));
  return curve;
}

KOB::Point<ContentSpace> VectorToken::GetLineBeginC(size_t index, size_t line) const {
  if (line >= GetLinesNum(index))
    MUZ_THROW(ERR_OUT_OF_RANGE);
  return GetPointC(index, line);
}

KOB::Point<ContentSpace> VectorToken::GetLineEndC(size_t index, size_t line) const {
  if (line >= GetLinesNum(index))
    MUZ_THROW(ERR_OUT_OF_RANGE);
  return GetPointC(index, line + 1);
}

PointUS VectorToken::GetLineBegin(size_t index, size_t line) const {
  const KOB::Point<ContentSpace> p = GetLineBeginC(index, line);
  return GetTransMtxF().Transform(KOB::Point<ObjectContextSpace>(p.x, p.y));
}

PointUS VectorToken::GetLineEnd(size_t index, size_t line) const {
  const KOB::Point<ContentSpace> p = GetLineEndC(index, line);
  return GetTransMtxF().Transform(KOB::Point<ObjectContextSpace>(p.x, p.y));
}

namespace VectorTokenDetail {
typedef KOB::Point<ContentSpace> PC;

bool IsSegment(C::OperatorType t) { return t == C::OP_l || t == C::OP_c || t == C::OP_v || t == C::OP_y; }

// Records op for undo and moves its end point (an m: its point).
void MoveEnd(Content& content, const OpIt& op, const PC& p) {
  content.BackupOperator(op, Content::Modified);
  C::Operator* o = *op;
  switch (o->GetType()) {
  case C::OP_m: static_cast<C::Operator_m*>(o)->x = p.x, static_cast<C::Operator_m*>(o)->y = p.y; break;
  case C::OP_l: static_cast<C::Operator_l*>(o)->x = p.x, static_cast<C::Operator_l*>(o)->y = p.y; break;
  case C::OP_c: static_cast<C::Operator_c*>(o)->x3 = p.x, static_cast<C::Operator_c*>(o)->y3 = p.y; break;
  case C::OP_v: static_cast<C::Operator_v*>(o)->x3 = p.x, static_cast<C::Operator_v*>(o)->y3 = p.y; break;
  case C::OP_y: static_cast<C::Operator_y*>(o)->x3 = p.x, static_cast<C::Operator_y*>(o)->y3 = p.y; break;
  default: MUZ_THROW(ERR_PDF_STREAM_CORRUPTED);
  }
}

C::Operator* NewCurve(const PC& a, const PC& b, const PC& end) { return new C::Operator_c(a.x, a.y, b.x, b.y, end.x, end.y); }

// Numbers that are no numbers would be written into the content as they are.
bool Finite(const PC& p) { return std::isfinite(p.x) && std::isfinite(p.y); }
} // namespace VectorTokenDetail

KOB::Point<ContentSpace> VectorToken::ToContent(const PointUS& point) const {
  // The placement is inverted first: one without an inverse refuses every
  // point ("KOB::operationNotAvailable").
  const auto inverse = GetTransMtxF().GetInverted();
  if (!std::isfinite(point.x) || !std::isfinite(point.y))
    MUZ_THROW(ERR_WRONG_PARAM);
  const auto p = inverse.Transform(point);
  // A finite point can still overflow in the transform when the placement is almost singular, so
  // the result is tested as well as the input.
  const PC q(p.x, p.y);
  // Nothing that the content writer could not write back as a number.
  if (!Finite(q))
    MUZ_THROW(ERR_WRONG_PARAM);
  return q;
}

// Common start of the point and line edits. item counts points when point is true and lines
// otherwise; needLine also refuses a subpath that has no line at all. The range is checked before
// the re is rewritten, so a wrong number leaves the list as it was. lines stays right after the
// rewrite, as a rectangle has four lines in either form.
std::vector<VectorToken::Vertex> VectorToken::EditVertices(size_t index, size_t item, bool point, bool needLine,
                                                           bool& closed, OpIt& closer, size_t& lines) {
  CheckNotNull();
  OpIt first = Subpath(index);
  std::vector<Vertex> v = Vertices(index, closed, &closer);
  lines = closed ? v.size() : v.size() - 1;
  if (item >= (point ? v.size() : lines) || (needLine && lines == 0))
    MUZ_THROW(ERR_OUT_OF_RANGE);
  if ((*first)->GetType() == C::OP_re) {
    ReplaceRectangleWithLines(first);
    v = Vertices(index, closed, &closer);
  }
  return v;
}

// Gives the place where a segment can be added at the end of the path: before the W or W* if there
// is one, otherwise before the painting operator. In "m l W n" that is the W, with placeholders in
// between ignored.
OpIt VectorToken::BeforePainting() const {
  const OpIt anchor = GetOpIt();
  const C::Operators& ops = GetContent()->GetOperators();
  for (OpIt at = anchor; at != ops.begin();) {
    --at;
    const C::OperatorType t = (*at)->GetType();
    if (t == C::OP_Null)
      continue;
    return IsClip(t) ? at : anchor;
  }
  return anchor;
}

void VectorToken::DropClosing() {
  const Modes m = ModesOf((*GetOpIt())->GetType());
  if (m.closes)
    GetContent()->ReplaceOperator(GetOpIt(), Painting(m.stroke, m.fill, false));
}

namespace VectorTokenDetail {
bool IsClosingPainting(C::OperatorType t) { return t == C::OP_s || t == C::OP_b || t == C::OP_b_star; }
} // namespace VectorTokenDetail

// A closing painting operator acts on the last subpath. If just placeholders or clip operators lie
// between at and it, at belongs to that subpath and the closing has to go; if another segment or
// subpath follows, it must stay.
void VectorToken::DropClosingAfter(const OpIt& at) {
  OpIt next = std::next(at);
  while (next != GetOpIt() && ((*next)->GetType() == C::OP_Null || IsClip((*next)->GetType())))
    ++next;
  if (next == GetOpIt())
    DropClosing();
}

// Replaces the closing with a written line back to the start: "0 0 m 10 0 l 10 10 l h" ends in "0
// 0 l" instead of h. One point is added while the number of lines stays the same, so line numbers
// computed before the call remain valid; vertices do not.
void VectorToken::OpenSubpath(size_t index) {
  bool closed = false;
  OpIt closer;
  OpIt first = Subpath(index);
  if ((*first)->GetType() == C::OP_re)
    ReplaceRectangleWithLines(first);
  const std::vector<Vertex> v = Vertices(index, closed, &closer);
  if (!closed)
    return;
  const PC start = v[0].at;
  Content& c = *GetContent();
  if ((*closer)->GetType() == C::OP_h) {
    c.ReplaceOperator(closer, new C::Operator_l(start.x, start.y));
    // An s, b or b* right after the h would close the subpath again.
    DropClosingAfter(closer);
    return;
  }
  // A subpath closed by the painting operator is the last one, so its line belongs at the very end
  // of the path.
  c.InsertOperator(BeforePainting(), new C::Operator_l(start.x, start.y));
  DropClosing();
}

void VectorToken::AddPoint(size_t index, size_t point, const PointUS& to) {
  CheckNotNull();
  const PC p = ToContent(to);
  bool closed = false;
  OpIt closer;
  size_t lines = 0;
  const std::vector<Vertex> v = EditVertices(index, point, true, false, closed, closer, lines);
  Content& c = *GetContent();
  // The new point takes the number given and the old one moves up. Adding (5,5) to "0 0 m 10 0 l"
  // as point 1 gives "0 0 m 5 5 l 10 0 l". As point 0 it gives "5 5 m 0 0 l 10 0 l": the m must
  // stay first, so it takes the new point and an l restores the old start.
  if (point == 0) {
    const PC old = v[0].at;
    MoveEnd(c, v[0].op, p);
    c.InsertOperator(std::next(v[0].op), new C::Operator_l(old.x, old.y));
    return;
  }
  c.InsertOperator(v[point].op, new C::Operator_l(p.x, p.y));
}

void VectorToken::DeletePoint(size_t index, size_t point) {
  CheckNotNull();
  bool closed = false;
  OpIt closer;
  size_t lines = 0;
  const std::vector<Vertex> v = EditVertices(index, point, true, true, closed, closer, lines);
  Content& c = *GetContent();
  // Removing the segment that ends at the point is enough, because the next segment then starts
  // from the point before.
  if (point > 0) {
    c.DeleteOperator(v[point].op);
    return;
  }
  // Point 0: the m takes the end of the segment right after it.
  OpIt next = std::next(v[0].op);
  while (next != GetOpIt() && (*next)->GetType() == C::OP_Null)
    ++next;
  // Nothing is changed unless the operator after the m is the segment of point 1. In "m h", for
  // instance, there is one line but no second point to move to.
  if (v.size() < 2 || v[1].op != next || !IsSegment((*next)->GetType()))
    return;
  MoveEnd(c, v[0].op, v[1].at);
  c.DeleteOperator(next);
}

void VectorToken::DeleteLine(size_t index, size_t line) {
  CheckNotNull();
  bool closed = false;
  OpIt closer;
  size_t lines = 0;
  std::vector<Vertex> v = EditVertices(index, line, false, false, closed, closer, lines);
  Content& c = *GetContent();
  if (closed) {
    // The closing line is stored nowhere but in the closing, so dropping the h or the closing form
    // of the painting operator removes it and the other lines stay.
    if (line == lines - 1 && line > 0) {
      if ((*closer)->GetType() == C::OP_h)
        c.DeleteOperator(closer);
      else
        DropClosing();
      return;
    }
    // Removing another line splits the subpath or moves its start, and an h would then close to
    // the wrong point. Writing the closing line out first keeps it where it was drawn.
    OpenSubpath(index);
    v = Vertices(index, closed, &closer);
  }
  if (line + 1 >= v.size())
    return;
  const Vertex& segment = v[line + 1];
  if (line == 0) {
    MoveEnd(c, v[0].op, segment.at);
    c.DeleteOperator(segment.op);
  } else if (line == lines - 1) {
    c.DeleteOperator(segment.op);
  } else {
    c.ReplaceOperator(segment.op, new C::Operator_m(segment.at.x, segment.at.y));
  }
}

void VectorToken::SetLineBegin(size_t index, size_t line, const PointUS& to) {
  CheckNotNull();
  const PC p = ToContent(to);
  bool closed = false;
  OpIt closer;
  size_t lines = 0;
  std::vector<Vertex> v = EditVertices(index, line, false, false, closed, closer, lines);
  Content& c = *GetContent();
  if (closed) {
    const PC start = v[0].at;
    if (line == lines - 1 && line > 0) {
      // The closing line becomes a subpath of its own.
      if ((*closer)->GetType() == C::OP_h) {
        // The m is inserted before the h, which then becomes the line itself. A closed triangle A
        // B C ends as "A m B l C l P m A l", so the line keeps its old end and gets the new
        // beginning P.
        c.InsertOperator(closer, new C::Operator_m(p.x, p.y));
        c.ReplaceOperator(closer, new C::Operator_l(start.x, start.y));
        DropClosingAfter(closer);
      } else {
        // The closing is dropped first because it would now act on the new subpath. Both inserts
        // use the same position, which puts the m before the l.
        DropClosing();
        const OpIt at = BeforePainting();
        c.InsertOperator(at, new C::Operator_m(p.x, p.y));
        c.InsertOperator(at, new C::Operator_l(start.x, start.y));
      }
      return;
    }
    OpenSubpath(index);
    v = Vertices(index, closed, &closer);
  }
  if (line == 0)
    MoveEnd(c, v[0].op, p);
  else if (line + 1 < v.size())
    c.InsertOperator(v[line + 1].op, new C::Operator_m(p.x, p.y));
}

void VectorToken::SetLineEnd(size_t index, size_t line, const PointUS& to) {
  CheckNotNull();
  const PC p = ToContent(to);
  bool closed = false;
  OpIt closer;
  size_t lines = 0;
  std::vector<Vertex> v = EditVertices(index, line, false, false, closed, closer, lines);
  Content& c = *GetContent();
  if (closed) {
    if (line == lines - 1) {
      // The closing line ends at the point: an open subpath now.
      if ((*closer)->GetType() == C::OP_h) {
        c.ReplaceOperator(closer, new C::Operator_l(p.x, p.y));
        DropClosingAfter(closer);
      } else {
        DropClosing();
        c.InsertOperator(BeforePainting(), new C::Operator_l(p.x, p.y));
      }
      return;
    }
    OpenSubpath(index);
    v = Vertices(index, closed, &closer);
  }
  if (line + 1 >= v.size())
    return;
  const Vertex segment = v[line + 1];
  MoveEnd(c, segment.op, p);
  if (line != lines - 1)
    c.InsertOperator(std::next(segment.op), new C::Operator_m(segment.at.x, segment.at.y));
}

void VectorToken::SetControlPointsC(size_t index, size_t line, const KOB::Point<ContentSpace>& first,
                                    const KOB::Point<ContentSpace>& second) {
  CheckNotNull();
  if (!Finite(first) || !Finite(second))
    MUZ_THROW(ERR_WRONG_PARAM);
  bool closed = false;
  OpIt closer;
  size_t lines = 0;
  // Checked before the re is written out: the kinds below are all that a
  // walk over segments and closings can reach.
  const std::vector<Vertex> v = EditVertices(index, line, false, false, closed, closer, lines);
  Content& c = *GetContent();
  const PC start = v[0].at;
  if (line + 1 < v.size()) {
    const Vertex& segment = v[line + 1];
    // A c has both control points and is changed in place. An l, v or y lacks fields for one or
    // both, so a c with the same end replaces it.
    if ((*segment.op)->GetType() == C::OP_c) {
      c.BackupOperator(segment.op, Content::Modified);
      auto* curve = static_cast<C::Operator_c*>(*segment.op);
      curve->x1 = first.x, curve->y1 = first.y, curve->x2 = second.x, curve->y2 = second.y;
    } else {
      c.ReplaceOperator(segment.op, NewCurve(first, second, segment.at));
    }
    return;
  }
  // Past the last vertex only the closing line is left, so closer has been set. The curve is
  // written out to the start point and the closing is removed, or a closing line of zero length
  // would follow it.
  const C::OperatorType t = (*closer)->GetType();
  if (t == C::OP_h) {
    c.ReplaceOperator(closer, NewCurve(first, second, start));
    DropClosingAfter(closer);
  } else if (IsClosingPainting(t)) {
    c.InsertOperator(BeforePainting(), NewCurve(first, second, start));
    DropClosing();
  } else {
    MUZ_THROW(ERR_NOT_IMPLEMENTED);
  }
}

void VectorToken::SetControlPoints(size_t index, size_t line, const PointUS& first, const PointUS& second) {
  CheckNotNull();
  SetControlPointsC(index, line, ToContent(first), ToContent(second));
}

// Collects points that lie on the path and not the control points, so the box follows the curve
// and not its control polygon. Line width does not enter. A token without any subpath gets the box
// (0, 0, 0, 0).
RectAltOC VectorToken::GetBoundingRectO() const {
  CheckNotNull();
  std::vector<PC> points;
  const size_t subpaths = GetSubpathsNum();
  for (size_t i = 0; i < subpaths; ++i) {
    // A lone point has no line to walk. Handling it here also means that a closed subpath has at
    // least two lines below, so lines - 2 cannot wrap.
    if (GetPointsNum(i) == 1) {
      points.push_back(GetPointC(i, 0));
      continue;
    }
    const size_t lines = GetLinesNum(i);
    // A closed subpath's closing line ends at point 0, added already.
    const size_t lastSegment = IsSubpathClosed(i) ? lines - 2 : lines - 1;
    for (size_t k = 0; k < lines; ++k) {
      const PC begin = GetLineBeginC(i, k);
      PC c1, c2;
      if (!GetControlPointsC(i, k, c1, c2)) {
        // Straight lines add just their beginning, since the next line starts at their end. Only
        // the last written segment adds its end too.
        points.push_back(begin);
        if (k == lastSegment)
          points.push_back(GetLineEndC(i, k));
        continue;
      }
      const PC end = GetLineEndC(i, k);
      points.push_back(begin);
      // The first halving is done here and each half enters Flatten at depth 1, so one curve gives
      // at most eight pieces.
      const PC m12 = Mid(begin, c1), m23 = Mid(c1, c2), m34 = Mid(c2, end);
      const PC m123 = Mid(m12, m23), m234 = Mid(m23, m34), m = Mid(m123, m234);
      Flatten(begin, m12, m123, m, 1, points);
      Flatten(m, m234, m34, end, 1, points);
      points.push_back(end);
    }
  }
  if (points.empty())
    return RectAltOC(0, 0, 0, 0);
  RectAltOC box(points[0].x, points[0].y, points[0].x, points[0].y);
  for (const PC& p : points) {
    box.x1 = std::min(box.x1, p.x), box.y1 = std::min(box.y1, p.y);
    box.x2 = std::max(box.x2, p.x), box.y2 = std::max(box.y2, p.y);
  }
  return box;
}

// Counts how many edges a horizontal segment from the point crosses; an odd number for one subpath
// is enough. With a square from (0,0) to (10,10), the point (5,5) crosses one edge and is inside,
// (-5,5) crosses two and is outside. Each subpath is tested as a closed polygon of its points, so
// neither curve control points nor the fill rule has an influence.
bool VectorToken::IsInside(const PointUS& point) const {
  CheckNotNull();
  // "KOB::operationNotAvailable" for a placement without an inverse.
  const auto inverse = GetTransMtxF().GetInverted();
  // A point that is no number lies on no side of any edge.
  if (!std::isfinite(point.x) || !std::isfinite(point.y))
    return false;
  const auto q = inverse.Transform(point);
  const PC p(q.x, q.y);
  const size_t subpaths = GetSubpathsNum();
  for (size_t i = 0; i < subpaths; ++i) {
    const size_t n = GetPointsNum(i);
    std::vector<PC> polygon;
    polygon.reserve(n);
    double right = 1000;
    for (size_t j = 0; j < n; ++j) {
      polygon.push_back(GetPointC(i, j));
      right = std::max(right, polygon.back().x + 1);
    }
    // The test segment runs to x = 1000, or past the polygon where it
    // reaches further: a segment that stops inside it would miss its far
    // edges and call a point inside it outside.
    const PC r(right, p.y);
    size_t crossings = 0;
    for (size_t j = 0; j < n; ++j)
      crossings += Crosses(polygon[j], polygon[(j + 1) % n], p, r) ? 1 : 0;
    if (crossings % 2 == 1)
      return true;
  }
  return false;
}

// Builds a list that draws the path by itself: the placement as one cm, the colours and line
// parameters in force, then the path. The operators are clones, so the content's list stays as it
// is and nothing is recorded for undo.
void VectorToken::GetRenderOperators(C::Operators& out) const {
  CheckNotNull();
  out.clear();
  const OpIt end = GetContent()->GetOperators().end();
  // The list's end stands for a parameter that no operator sets; copy skips it and the default of
  // the graphics state applies.
  OpIt strokeSpace = end, strokeColour = end, fillSpace = end, fillColour = end;
  std::vector<double> values;
  GetStrokeColor(strokeSpace, strokeColour, values);
  GetFillColor(fillSpace, fillColour, values);
  OpIt width = end, cap = end, join = end, miter = end, dash = end;
  GetLineWidth(width);
  GetLineCap(cap);
  GetLineJoin(join);
  GetMiterLimit(miter);
  GetLineDashPattern(dash);
  const MatrixOC2US m = GetTransMtxF();
  if (!m.IsIdentity())
    out.push_back(new C::Operator_cm(m.a, m.b, m.c, m.d, m.e, m.f));
  const auto copy = [&](const OpIt& it) {
    if (it != end)
      out.push_back((*it)->Clone());
  };
  // The colour space goes before the colour, because selecting a space resets the colour to its
  // initial value. One operator can set both, as rg does; the two positions are then equal and it
  // is copied once.
  copy(strokeSpace);
  if (strokeColour != strokeSpace)
    copy(strokeColour);
  copy(fillSpace);
  if (fillColour != fillSpace)
    copy(fillColour);
  for (const OpIt& it : {width, cap, join, miter, dash})
    copy(it);
  for (OpIt it = GetTokenFirstOpIt();; ++it) {
    out.push_back((*it)->Clone());
    if (it == GetOpIt())
      break;
  }
}

void VectorToken::Delete() {
  CheckNotNull();
  Content& c = *GetContent();
  const OpIt anchor = GetOpIt();
  if (anchor == c.GetOperators().end())
    MUZ_THROW(ERR_INCONSISTENCY);
  // Placeholders inside the path are left as they are: there is nothing to
  // delete in them, and the undo record refuses them.
  for (OpIt it = GetTokenFirstOpIt();; ++it) {
    if ((*it)->GetType() != C::OP_Null)
      c.DeleteOperator(it);
    if (it == anchor)
      break;
  }
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
