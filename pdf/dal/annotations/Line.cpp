/*
 * Reads and edits the keys of a line annotation and draws the line with its two endings from them.
 * BuildLook is the core of the drawing: it sets the style, strokes the segment and calls
 * CreateLEOps once for each end, and RenderMissing passes the result to the renderer. Setters
 * check their input before they touch the key, and those for coordinates and endings also
 * regenerate the stored look, after the new values are in place. GetRect and SetRect convert
 * between the stored rectangle and the larger one that includes the endings, using the margin from
 * EndingMargin.
 */
#include "pdf/dal/annotations/Line.h"

#include "pdf/Raise.h"
#include "pdf/adp/Boolean.h"
#include "pdf/adp/Number.h"
#include "pdf/adp/content/Operator_Q.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_b.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_cm.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_q.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

using namespace AnnotationGeometry;

namespace LineDetail {

typedef ADP::Dictionary_Annotation::LineEndingStyle LE;

bool LineFinite(double v) { return std::isfinite(v); }

// Edits the number in place only when it is direct; otherwise the annotation gets a new direct
// number of its own.
void LineSetNumber(ADP::Memory::SwapablePtr<ADP::Number>& member, double value) {
  // An indirect number may be shared with other objects of the file.
  if (member.IsEmpty() || member.IsIndirect())
    member = ADP::Memory::SwapablePtr<ADP::Number>(new ADP::Number(value));
  else
    member->SetDouble(value);
}

// A look the keys cannot draw (a negative width under an ending) is not
// stored: the line is then without an appearance and draws through
// RenderMissing, and the new keys are kept.
void LineStoreLook(const Annotation& line, AnnotationPtrADP& dictionary, Core& core) {
  // Must run after the new keys are stored, as the look is made from them. A KOB::Errors failure
  // ends here, so the calling setter still goes on to stamp the modification date.
  try {
    StoreGeneratedAppearance(line, dictionary, core);
  } catch (const KOB::Errors&) {
    dictionary->AP = ADP::Memory::SwapablePtr<ADP::Dictionary_Appearance>();
  }
}

} // namespace LineDetail


Line::Line(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(3);
}

Line::Line(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
           const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::Line, rect, 1.0, name) {
  // /L keeps the typed dictionary's 0 0 0 0 until the caller places the line.
}

// Each shape is laid out in a square of side s = 7 x width whose centre (h, h) stands for the
// line's end, with the line arriving from the left. One matrix then turns the shape by the angle
// from p1 to p2 and puts that centre on p2. A new style therefore only needs its path in these
// local coordinates and the right value of closed.
void Line::CreateLEOps(const PointC& p1, const PointC& p2, LineEndingStyle style, const ColorRGB& stroke,
                       ColorRGB interior, double width, ADP::Content::Operators& ops) {
  typedef LineDetail::LE LE;
  // Comes before the width test, so a line without endings, or one of no length, never fails on a
  // width of 0 or less.
  if ((p1.x == p2.x && p1.y == p2.y) || style == LE::None)
    return;
  // Written as a negation so that NaN is refused as well.
  if (!(width > 0) || !std::isfinite(width))
    MUZ_THROW(ERR_WRONG_PARAM, width);
  // Without a colour to stroke or fill with, an ending draws nothing: the
  // file asks for no ink there.
  if (stroke.unset && interior.unset)
    return;
  const int32_t code = static_cast<int32_t>(style);
  if (code < 0 || code > 9)
    return; // a style this library does not know draws nothing
  const double pi = 3.14159265358979;
  const double s = 7 * width, h = s / 2;
  const double dx = p2.x - p1.x, dy = p2.y - p1.y;
  double theta;
  // A vertical line would divide by zero below. dy cannot be 0 here, since equal points have
  // already returned.
  if (dx == 0) {
    theta = dy > 0 ? 90 : 270;
  } else {
    // atan cannot tell opposite directions apart, so leftward lines get half a turn more: from (0,
    // 0) to (-10, 10) it gives -45, which becomes 135. From (0, 0) to (10, -10) it gives -45 as
    // well, which the loop below brings to 315.
    theta = std::atan(dy / dx) * 180 / pi;
    if (dx < 0)
      theta += 180;
    while (theta < 0)
      theta += 360;
    while (theta >= 360)
      theta -= 360;
  }
  const double c = std::cos(theta * pi / 180), sn = std::sin(theta * pi / 180);
  ADP::Content::Operators shape;
  // The distance of the circle's control points from the corners of its square, measured along the
  // sides: the first curve leaves (0, h) by way of (0, k) and (k, 0) to reach (h, 0).
  const double k = h * 0.44771525016920644;
  // Tells the painting step below whether the shape has an inside that may be filled together with
  // its outline.
  bool closed = true;
  using namespace ADP::Content;
  switch (style) {
  case LE::Square:
    shape.push_back(new Operator_re(0, 0, s, s));
    break;
  case LE::Circle:
    shape.push_back(new Operator_m(0, h));
    shape.push_back(new Operator_c(0, k, k, 0, h, 0));
    shape.push_back(new Operator_c(s - k, 0, s, k, s, h));
    shape.push_back(new Operator_c(s, s - k, s - k, s, h, s));
    shape.push_back(new Operator_c(k, s, 0, s - k, 0, h));
    break;
  case LE::Diamond:
    shape.push_back(new Operator_m(0, h));
    shape.push_back(new Operator_l(h, 0));
    shape.push_back(new Operator_l(s, h));
    shape.push_back(new Operator_l(h, s));
    shape.push_back(new Operator_l(0, h));
    break;
  case LE::OpenArrow:
  case LE::ClosedArrow:
    // The tip is at (h, h), so it lands exactly on the line's end, and the two arms reach back to
    // x = -h, alongside the line.
    shape.push_back(new Operator_m(-h, 0));
    shape.push_back(new Operator_l(h, h));
    shape.push_back(new Operator_l(-h, s));
    if (style == LE::ClosedArrow)
      shape.push_back(new Operator_l(-h, 0));
    closed = style == LE::ClosedArrow;
    break;
  case LE::Butt:
    // A bar through the centre, at right angles to the line.
    shape.push_back(new Operator_m(h, 0));
    shape.push_back(new Operator_l(h, s));
    closed = false;
    break;
  case LE::ROpenArrow:
  case LE::RClosedArrow:
    // The tip again lies on the line's end, but the arms open away from the line, up to x = 3h.
    // That is s beyond the end.
    shape.push_back(new Operator_m(3 * h, 0));
    shape.push_back(new Operator_l(h, h));
    shape.push_back(new Operator_l(3 * h, s));
    if (style == LE::RClosedArrow)
      shape.push_back(new Operator_l(3 * h, 0));
    closed = style == LE::RClosedArrow;
    break;
  case LE::Slash:
    shape.push_back(new Operator_m(s / 4, 0));
    shape.push_back(new Operator_l(3 * s / 4, s));
    closed = false;
    break;
  default:
    return;
  }
  // The q and Q pair keeps the matrix to this ending, so the second ending and whatever follows
  // are drawn in the caller's coordinates.
  ops.push_back(new Operator_q());
  // The translation cancels the movement of the centre caused by the turn. For width 2 and a line
  // from (0, 0) to (100, 0), h is 7 and the angle 0, so the offset is (93, -7) and the centre (7,
  // 7) lands on (100, 0).
  ops.push_back(new Operator_cm(c, sn, -sn, c, p2.x - h * (c - sn), p2.y - h * (sn + c)));
  ops.splice(ops.end(), shape);
  // With only an interior colour the shape is filled without an outline. Open shapes, and closed
  // ones without an interior colour, are only stroked; the rest are closed, filled and stroked in
  // one step.
  if (stroke.unset)
    ops.push_back(new Operator_f());
  else if (!closed || interior.unset)
    ops.push_back(new Operator_S());
  else
    ops.push_back(new Operator_b());
  ops.push_back(new Operator_Q());
}

SegmentUS Line::GetCoordinates() const {
  CheckKind(*this, 3);
  const double* l = m_annotation->line.L;
  return SegmentUS(PointUS(l[0], l[1]), PointUS(l[2], l[3]));
}

void Line::SetCoordinates(const SegmentUS& segment) {
  CheckKind(*this, 3);
  const double v[4] = {segment.start.x, segment.start.y, segment.end.x, segment.end.y};
  // All four values are tested before the first is stored, so a refused segment leaves /L as it
  // was.
  for (double x : v)
    if (!LineDetail::LineFinite(x))
      MUZ_THROW(ERR_WRONG_PARAM);
  double* l = m_annotation->line.L;
  // The same coordinates return early, which keeps the stored look and the modification date.
  if (std::equal(v, v + 4, l))
    return;
  Modify();
  std::copy(v, v + 4, l);
  // Needs the copy above to have been made, or the look would show the old position. /Rect is not
  // set by this method.
  LineDetail::LineStoreLook(*this, m_annotation, *m_core);
  SetModificationDate();
}

void Line::GetLineEnding(LineEndingStyle& start, LineEndingStyle& end) const {
  CheckKind(*this, 3);
  start = m_annotation->line.LE[0];
  end = m_annotation->line.LE[1];
}

void Line::SetLineEnding(LineEndingStyle start, LineEndingStyle end) {
  CheckKind(*this, 3);
  // The stored look already shows these endings (or is the file's own), so
  // there is nothing to redraw and the document stays unmodified.
  if (m_annotation->line.LE[0] == start && m_annotation->line.LE[1] == end)
    return;
  // Values outside the list are kept as given: they are written as None and
  // drawn without an ending.
  Modify();
  m_annotation->line.LE[0] = start;
  m_annotation->line.LE[1] = end;
  LineDetail::LineStoreLook(*this, m_annotation, *m_core);
  SetModificationDate();
}

Annotation::ColorRGB Line::GetInteriorColor() const {
  CheckKind(*this, 3);
  return ReadInteriorColour(*this, m_annotation->line.IC);
}

void Line::SetInteriorColor(const ColorRGB& color) {
  CheckKind(*this, 3);
  // A colour that does not differ from the stored one leaves the document unmodified and the date
  // unchanged.
  if (!ColourDiffers(m_annotation->line.IC, color))
    return;
  Modify();
  m_annotation->line.IC = color.GetComponents();
  SetModificationDate();
}

double Line::GetLeaderLineLength() const {
  CheckKind(*this, 3);
  if (m_annotation->line.LL.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return m_annotation->line.LL->GetDouble();
}

void Line::SetLeaderLineLength(double length) {
  CheckKind(*this, 3);
  // Negative lengths are accepted here, unlike for the extension and the offset, because in PDF
  // the sign chooses the side of the line on which the leader lines stand.
  if (!LineDetail::LineFinite(length))
    MUZ_THROW(ERR_WRONG_PARAM, length);
  Modify();
  LineDetail::LineSetNumber(m_annotation->line.LL, length);
  SetModificationDate();
}

double Line::GetLeaderLineExtensionLength() const {
  CheckKind(*this, 3);
  if (m_annotation->line.LLE.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return m_annotation->line.LLE->GetDouble();
}

void Line::SetLeaderLineExtensionLength(double length) {
  CheckKind(*this, 3);
  // The negated comparison refuses NaN along with negative values; infinity is left to the second
  // test.
  if (!(length >= 0) || !LineDetail::LineFinite(length))
    MUZ_THROW(ERR_WRONG_PARAM, length);
  Modify();
  LineDetail::LineSetNumber(m_annotation->line.LLE, length);
  SetModificationDate();
}

double Line::GetLeaderLineOffsetLength() const {
  CheckKind(*this, 3);
  if (m_annotation->line.LLO.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return m_annotation->line.LLO->GetDouble();
}

void Line::SetLeaderLineOffsetLength(double length) {
  CheckKind(*this, 3);
  if (!(length >= 0) || !LineDetail::LineFinite(length))
    MUZ_THROW(ERR_WRONG_PARAM, length);
  Modify();
  LineDetail::LineSetNumber(m_annotation->line.LLO, length);
  SetModificationDate();
}

bool Line::GetDisplayCaption() const {
  CheckKind(*this, 3);
  if (m_annotation->line.Cap.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  return m_annotation->line.Cap->value;
}

void Line::SetDisplayCaption(bool display) {
  CheckKind(*this, 3);
  Modify();
  ADP::Memory::SwapablePtr<ADP::Boolean>& cap = m_annotation->line.Cap;
  // The same rule as in LineSetNumber: an indirect value may be shared with other objects, so it
  // is replaced and not edited.
  if (cap.IsEmpty() || cap.IsIndirect())
    cap = ADP::Memory::SwapablePtr<ADP::Boolean>(new ADP::Boolean(display));
  else
    cap->value = display;
  SetModificationDate();
}

enum ADP::Dictionary_Annotation::Line::CP Line::GetCaptionPositioning() const {
  CheckKind(*this, 3);
  return m_annotation->line.CP;
}

void Line::SetCaptionPositioning(enum ADP::Dictionary_Annotation::Line::CP position) {
  CheckKind(*this, 3);
  if (m_annotation->line.CP == position)
    return;
  Modify();
  m_annotation->line.CP = position;
  SetModificationDate();
}

double Line::GetCaptionOffset(bool horizontal) const {
  CheckKind(*this, 3);
  const std::vector<double>& co = m_annotation->line.CO;
  if (co.size() != 2)
    MUZ_THROW(ERR_INCONSISTENCY);
  return horizontal ? co[0] : co[1];
}

void Line::SetCaptionOffset(double value, bool horizontal) {
  CheckKind(*this, 3);
  if (!LineDetail::LineFinite(value))
    MUZ_THROW(ERR_WRONG_PARAM, value);
  Modify();
  std::vector<double>& co = m_annotation->line.CO;
  // An absent offset starts as zeros, so setting only the vertical one to 5 stores 0 and 5.
  if (co.empty())
    co = {0, 0};
  if (co.size() != 2)
    MUZ_THROW(ERR_INCONSISTENCY);
  co[horizontal ? 0 : 1] = value;
  SetModificationDate();
}

void Line::SetIntent(const std::string& intent) {
  CheckKind(*this, 3);
  // Tested here because only these intents suit a line; storing the value is left to the base
  // class.
  if (!intent.empty() && intent != "LineArrow" && intent != "LineDimension")
    MUZ_THROW(ERR_WRONG_PARAM, std::wstring(intent.begin(), intent.end()));
  MarkupAnnotation::SetIntent(intent);
}

// The distance by which the endings widen the rectangle: 7 x width, the side of the square
// CreateLEOps draws in, or 0 when neither end has a style. Width 2 gives 14. It reads the line's
// keys without a check of its own, so callers run CheckKind first.
double Line::EndingMargin() const {
  typedef LineDetail::LE LE;
  const LE* le = m_annotation->line.LE;
  if (le[0] == LE::None && le[1] == LE::None)
    return 0;
  const double w = GetBorderLineWidth();
  // A width of 0 counts as 1, as it does in BuildLook, so that the margin matches the size of the
  // endings drawn.
  const double m = 7 * (w == 0 ? 1.0 : w);
  // A file's negative width gives a negative margin: the outer rectangle is
  // the stored one shrunk, down to none. A hostile value moves it by no
  // more than any page could be.
  return std::isfinite(m) ? std::max(-1e6, std::min(m, 1e6)) : 0.0;
}

RectAltUS Line::GetRect() const {
  CheckKind(*this, 3);
  const RectAltUS r = Annotation::GetRect();
  const double margin = EndingMargin();
  // Also taken for a negative margin, in which case the rectangle shrinks.
  if (margin != 0)
    return Grow(r, margin);
  // A line along an axis still gets the width of its stroke.
  double w = GetBorderLineWidth();
  if (w == 0)
    w = 1;
  // A vertical line can have a stored rectangle of no width: with x1 = x2 = 100 and a stroke of 4,
  // d is 2 and the result runs from 98 to 102.
  if (r.x2 - r.x1 < w) {
    const double d = (w - (r.x2 - r.x1)) / 2;
    return RectAltUS(r.x1 - d, r.y1, r.x2 + d, r.y2);
  }
  if (r.y2 - r.y1 < w) {
    const double d = (w - (r.y2 - r.y1)) / 2;
    return RectAltUS(r.x1, r.y1 - d, r.x2, r.y2 + d);
  }
  return r;
}

// The reverse of GetRect for a line with endings: at width 2, a rectangle from 0 to 100 is stored
// as 14 to 86 and read back as 0 to 100. The margin comes from the current width and endings, so
// set those first; changing them later changes what GetRect returns for the same stored rectangle.
void Line::SetRect(const RectAltUS& rect) {
  CheckKind(*this, 3);
  const double margin = EndingMargin();
  Annotation::SetRect(Shrink(rect, margin));
}

// Ignores the appearance and the rectangle it is given, so every state gets the same picture. It
// throws when an ending meets a negative width, which LineStoreLook catches but RenderMissing
// passes on to its caller.
bool Line::BuildLook(ADP::Content::Operators& ops, RectAltUS& clip, Appearance, const RectAltUS&) const {
  Check();
  const ColorRGB stroke = GetColor();
  const ColorRGB fill = GetInteriorColor();
  const double w = GetBorderLineWidth();
  const SegmentUS line = GetCoordinates();
  clip = GetRect();
  // Colours, width and dash must come before the first path operator, and the endings rely on them
  // too, since CreateLEOps sets none of them.
  AppendStyle(ops, stroke, fill, w, GetBorderDashPattern());
  // Without C the line is still stroked, in the initial black.
  ops.push_back(new ADP::Content::Operator_m(line.start.x, line.start.y));
  ops.push_back(new ADP::Content::Operator_l(line.end.x, line.end.y));
  ops.push_back(new ADP::Content::Operator_S());
  // A width of 0 is a hairline, its endings sized as for 1; a negative one
  // cannot size an ending and fails there.
  const double we = w == 0 ? 1 : w;
  const PointC a(line.start.x, line.start.y), b(line.end.x, line.end.y);
  // The points are swapped for the start so that its ending faces outward: on a line from (0, 0)
  // to (100, 0) the start is turned by 180 degrees and the end by 0.
  CreateLEOps(b, a, m_annotation->line.LE[0], stroke, fill, we, ops);
  CreateLEOps(a, b, m_annotation->line.LE[1], stroke, fill, we, ops);
  return true;
}

bool Line::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                         const KOB::RightAnglesDegs& rotation) const {
  Check();
  ADP::Content::Operators operators;
  RectAltUS clip;
  if (!BuildLook(operators, clip, appearance, area))
    return false;
  // The operators name no resources, so an empty dictionary is enough. The area given is the grown
  // rectangle, which leaves room for the endings.
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
