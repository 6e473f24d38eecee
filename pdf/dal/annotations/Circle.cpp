/*
 * Draws an ellipse inside the annotation's rectangle and gives access to its curve points. The key
 * accessors hand over to BoxedShapeKeys with subtype 5 and a callback for Modify, so the shared
 * code decides when the dictionary is marked. BuildLook turns the keys into operators, and
 * RenderMissing sends these to the renderer. GetBezierPoints and SetBezierPoints work instead on
 * the active appearance stream, reading or rewriting its first path, and throw when there is no
 * such stream. GetRect and SetRect deal in the outer rectangle, cloud margin included, while /Rect
 * holds the inner one.
 */
#include "pdf/dal/annotations/Circle.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/RectangleDiff.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/OperatorStreams.h"
#include "pdf/adp/content/Operator_b.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/adp/memory/AutoLockPtr.h"
#include "pdf/cos/Compression.h"
#include "pdf/dal/annotations/BoxedShapeKeys.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"
#include "pdf/io/ConstStringBuffer.h"
#include "pdf/io/StringBuffer.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

using namespace AnnotationGeometry;

Circle::Circle(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(5);
}

Circle::Circle(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
               const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       ADP::Dictionary_Annotation::Subtype::Circle, rect, 1.0, name) {}

InnerIndent Circle::GetInnerIndent() const { return BoxedShapeKeys::GetInnerIndent(*this, 5); }

void Circle::SetInnerIndent(const InnerIndent& indent) {
  // The callback runs only after the indent has passed its checks, so a refused indent leaves the
  // dictionary unmarked.
  BoxedShapeKeys::SetInnerIndent(*this, 5, indent, [this] { Modify(); });
}

Annotation::ColorRGB Circle::GetInteriorColor() const { return BoxedShapeKeys::GetInteriorColor(*this, 5); }

void Circle::SetInteriorColor(const ColorRGB& color) {
  BoxedShapeKeys::SetInteriorColor(*this, 5, color, [this] { Modify(); });
}

enum ADP::Dictionary_BorderEffect::S Circle::GetBorderEffect() const {
  return BoxedShapeKeys::GetBorderEffect(*this, 5);
}

void Circle::SetBorderEffect(enum ADP::Dictionary_BorderEffect::S style) {
  BoxedShapeKeys::SetBorderEffect(*this, 5, style, [this] { Modify(); });
}

double Circle::GetBorderEffectIntensity() const { return BoxedShapeKeys::GetBorderEffectIntensity(*this, 5); }

void Circle::SetBorderEffectIntensity(double intensity) {
  BoxedShapeKeys::SetBorderEffectIntensity(*this, 5, intensity, [this] { Modify(); });
}

// With a cloudy border of intensity 1 and width 2 the margin is 1 * 2 * 7 = 14, so a stored 100
// 100 200 200 is reported as 86 86 214 214. Code that needs the stored rectangle calls
// Annotation::GetRect.
RectAltUS Circle::GetRect() const { return BoxedShapeKeys::GetRect(*this, 5); }

void Circle::SetRect(const RectAltUS& rect) {
  // The margin is taken from the border keys as they are at this call, so when border and
  // rectangle both change, the border goes first.
  BoxedShapeKeys::SetRect(*this, 5, rect, [this] { Modify(); });
}

bool Circle::BuildLook(ADP::Content::Operators& ops, RectAltUS& clip, Appearance, const RectAltUS&,
                       bool ownPicture) const {
  Check();
  const ColorRGB stroke = GetColor();
  // This getter also checks the subtype, so a dictionary of another kind throws here before any
  // operator is added.
  const ColorRGB fill = GetInteriorColor();
  // Neither an outline nor a fill: nothing to draw.
  if (stroke.unset && fill.unset)
    return false;
  const double w = GetBorderLineWidth();
  const RectAltUS r = Grow(Annotation::GetRect(), BoxedShapeKeys::CloudMargin(*this, 5));
  clip = r;
  // The stroke lies inside the rectangle.
  double x0 = r.x1 + w / 2, x1 = r.x2 - w / 2, y0 = r.y1 + w / 2, y1 = r.y2 - w / 2;
  // A border wider than the rectangle crosses the edges over: 10 wide with w = 12 gives x0 = 6 and
  // x1 = 4. Either axis failing collapses both, so the ellipse shrinks to a point at the origin
  // instead of turning inside out.
  if (x0 > x1 || y0 > y1)
    x0 = x1 = y0 = y1 = 0;
  AppendStyle(ops, stroke, fill, w, GetBorderDashPattern());
  // The share of a half axis that lies between a corner of the box and the nearest control point.
  // For an ellipse from 0 to 100, dx is 100 * k * 0.5, about 22.4, so the control points on the
  // lower edge are at 22.4 and 77.6.
  const double k = 0.44771525016920644;
  auto ellipse = [&ops, k](double x0, double y0, double x1, double y1) {
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const double dx = (x1 - x0) * k * 0.5, dy = (y1 - y0) * k * 0.5;
    // The path starts at the middle of the left side and runs through bottom, right and top back
    // to its start: one m and four c, which GetBezierPoints reads as 13 points.
    ops.push_back(new ADP::Content::Operator_m(x0, cy));
    ops.push_back(new ADP::Content::Operator_c(x0, y0 + dy, x0 + dx, y0, cx, y0));
    ops.push_back(new ADP::Content::Operator_c(x1 - dx, y0, x1, y0 + dy, x1, cy));
    ops.push_back(new ADP::Content::Operator_c(x1, y1 - dy, x1 - dx, y1, cx, y1));
    ops.push_back(new ADP::Content::Operator_c(x0 + dx, y1, x0, y1 - dy, x0, cy));
  };
  // Translucent on a page: the fill stops at the border's inner edge, so that no band
  // is painted twice.
  if (!ownPicture && !stroke.unset && !fill.unset && StoredOpacity() < 1 && x1 - x0 > w && y1 - y0 > w) {
    // For a rectangle from 0 to 100 with w = 4 the outline runs from 2 to 98 and covers 0 to 4, so
    // the fill starts at 4. The width test in the condition keeps this inner ellipse from having
    // no size or a negative one.
    ellipse(x0 + w / 2, y0 + w / 2, x1 - w / 2, y1 - w / 2);
    ops.push_back(new ADP::Content::Operator_f());
    ellipse(x0, y0, x1, y1);
    // This operator closes the path before stroking it, so the start point gets a proper join.
    ops.push_back(new ADP::Content::Operator_s());
    return true;
  }
  ellipse(x0, y0, x1, y1);
  if (stroke.unset)
    ops.push_back(new ADP::Content::Operator_f());
  else if (fill.unset)
    ops.push_back(new ADP::Content::Operator_s());
  else
    ops.push_back(new ADP::Content::Operator_b());
  return true;
}

std::vector<Circle::PointUS> Circle::GetBezierPoints() const {
  CheckKind(*this, 5);
  const FormPtrADP form = FindActiveAppearanceStream();
  if (form.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const ADP::Memory::AutoLockPtr pin(form);
  ADP::Content::Operators ops;
  const std::string data = form->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), m_core->GetDocument().GetFormat().Version,
                              false, ops);
  std::vector<PointUS> points;
  // Operators ahead of the first m, such as colours and line width, are passed over, and so are
  // null entries. A stream without an m yields an empty list, not an error.
  auto it = ops.begin();
  while (it != ops.end() && (!*it || (*it)->GetType() != ADP::Content::OP_m))
    ++it;
  if (it == ops.end())
    return points;
  const auto* m = static_cast<const ADP::Content::Operator_m*>(*it);
  points.emplace_back(m->x, m->y);
  for (++it; it != ops.end(); ++it) {
    if (!*it)
      MUZ_THROW(ERR_INCONSISTENCY);
    const ADP::Content::OperatorType type = (*it)->GetType();
    if (type == ADP::Content::OP_c) {
      const auto* c = static_cast<const ADP::Content::Operator_c*>(*it);
      points.emplace_back(c->x1, c->y1);
      points.emplace_back(c->x2, c->y2);
      points.emplace_back(c->x3, c->y3);
    } else if (type == ADP::Content::OP_h || IsPaintingOperator(type)) {
      // A path ends at its closing or at the operator that paints it.
      break;
    } else {
      // Only curves may follow the start point. A straight segment cannot be given as three Bezier
      // points here, so it is refused rather than left out, which would shift the points after it.
      MUZ_THROW(ERR_PDF_STRUCTURE);
    }
  }
  return points;
}

void Circle::SetBezierPoints(const std::vector<PointUS>& points) {
  CheckKind(*this, 5);
  // One start point plus three points for each curve: 1, 4, 7 or 13 points pass, 5 do not. The
  // test for empty comes first because size() - 1 would wrap around at 0.
  if (points.empty() || (points.size() - 1) % 3 != 0)
    MUZ_THROW(ERR_WRONG_PARAM, points.size());
  for (const PointUS& p : points)
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      MUZ_THROW(ERR_WRONG_PARAM);
  // The edits below are made on a parsed copy of the content. The form itself changes only at the
  // final SetData, so a stream that fails to parse stays as it was.
  FormPtrADP form = FindActiveAppearanceStream();
  if (form.IsEmpty())
    MUZ_THROW(ERR_OBJECT_NOT_FOUND);
  const ADP::Memory::AutoLockPtr pin(form);
  ADP::Content::Operators ops;
  const std::string data = form->GetData();
  ADP::Content::ReadOperators(std::make_shared<IO::ConstStringBuffer>(data), m_core->GetDocument().GetFormat().Version,
                              false, ops);
  auto it = ops.begin();
  while (it != ops.end() && (!*it || (*it)->GetType() != ADP::Content::OP_m))
    ++it;
  size_t next = 1;
  if (it == ops.end()) {
    // Without a path the new one goes in front, the stream's own operators
    // after it as they were.
    const auto front = ops.begin();
    // Inserting each time before the same position keeps the new operators in order: m, first
    // curve, second curve. The loop also moves next past the last point, so the loop shared with
    // the other branch then does nothing.
    ops.insert(front, new ADP::Content::Operator_m(points[0].x, points[0].y));
    for (; next + 2 < points.size(); next += 3) {
      const PointUS &a = points[next], &b = points[next + 1], &c = points[next + 2];
      ops.insert(front, new ADP::Content::Operator_c(a.x, a.y, b.x, b.y, c.x, c.y));
    }
  } else {
    // The existing m is overwritten in place, so the colours and line width set before it still
    // apply.
    auto* m = static_cast<ADP::Content::Operator_m*>(*it);
    m->x = points[0].x;
    m->y = points[0].y;
    ++it;
  }
  for (; next + 2 < points.size(); next += 3) {
    const PointUS &a = points[next], &b = points[next + 1], &c = points[next + 2];
    // Existing curves are reused while they last. With one curve in the stream and 7 points given,
    // the first triple overwrites that curve and the second is inserted.
    if (it != ops.end() && *it && (*it)->GetType() == ADP::Content::OP_c) {
      auto* op = static_cast<ADP::Content::Operator_c*>(*it);
      op->x1 = a.x;
      op->y1 = a.y;
      op->x2 = b.x;
      op->y2 = b.y;
      op->x3 = c.x;
      op->y3 = c.y;
      ++it;
    } else {
      // The new curve goes before the operator that ended the run of curves, usually the painting
      // one, so that it belongs to the path being painted. The iterator returned points at the new
      // curve and is moved past it, ready for the next triple.
      it = ops.insert(it, new ADP::Content::Operator_c(a.x, a.y, b.x, b.y, c.x, c.y));
      ++it;
    }
  }
  std::string bytes;
  ADP::Content::WriteOperators(ops, m_core->GetDocument().GetFormat().Version, COS::Compression(),
                               std::make_shared<IO::StringBuffer>(bytes));
  form.MarkModified();
  form->SetData(bytes);
}

bool Circle::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                           const KOB::RightAnglesDegs& rotation) const {
  Check();
  ADP::Content::Operators operators;
  RectAltUS clip;
  // With ownPicture true the split into a separate fill and outline is not used: a circle with
  // both colours is a single path ended by b, whatever its opacity. False comes back when neither
  // colour is set, and nothing is rendered.
  if (!BuildLook(operators, clip, appearance, area, true))
    return false;
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
