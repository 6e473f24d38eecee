/*
 * Strokes one line near the bottom edge of each quadrilateral, either into a form stored as the
 * appearance or straight to a renderer when there is none. LineOf places the line for both ways:
 * CreateAppStm writes it relative to the corner of Rect, BuildLook in page space. The setters for
 * colour and opacity bring the stored appearance up to date first and store the new value last, so
 * whatever they rebuild must be given the new value as an argument.
 */
#include "pdf/dal/annotations/Underline.h"

#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/MarkupAppearanceUpdates.h"
#include "pdf/dal/annotations/OpacityGraphicsState.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace UnderlineDetail {

// The line of one quadrilateral P1..P4, half the width bw above the bottom
// edge along the sides.
void LineOf(const KOB::Point<UserSpace>& p1, const KOB::Point<UserSpace>& p2, const KOB::Point<UserSpace>& p3,
          const KOB::Point<UserSpace>& p4, double bw, double a[2], double b[2]) {
  // The offset is a fraction t of the left side P1-P4, and the right end moves by the same
  // fraction of P2-P3. With P1 (0,0), P2 (100,0), P3 (100,20), P4 (0,20) and bw 2, side is 20 and
  // t 0.05, so the line runs from (0,1) to (100,1). A side of length 0 gives t 0, which avoids the
  // division and leaves the line on the bottom edge.
  const double side = std::hypot(p4.x - p1.x, p4.y - p1.y);
  const double t = side != 0 && bw != 0 ? 0.5 * bw / side : 0;
  a[0] = p1.x + (p4.x - p1.x) * t;
  a[1] = p1.y + (p4.y - p1.y) * t;
  b[0] = p2.x + (p3.x - p2.x) * t;
  b[1] = p2.y + (p3.y - p2.y) * t;
}

} // namespace UnderlineDetail


Underline::Underline(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : TextMarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  // The base lets the subtypes 8 to 11 through; this narrows them to the one kind handled here.
  RequireSubtype(9);
}

Underline::Underline(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                     const std::vector<PointUS>& quadPoints, const std::vector<std::pair<double, double>>& pairs,
                     const std::wstring& name)
    : TextMarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                           ADP::Dictionary_Annotation::Subtype::Underline, quadPoints, 0.8, name) {
  const ColorRGB blue(0, 0, 255);
  // The base constructor has to run first: CreateAppStm reads Rect, and the opacity passed on is
  // the 0.8 stored there.
  m_annotation->AP.New();
  m_annotation->AP->N_Form =
      CreateAppStm(quadPoints, pairs, GetBorderLineWidth(), GetBorderDashPattern(), blue, GetOpacity(), N);
}

FormPtrADP Underline::CreateAppStm(const std::vector<PointUS>& quadPoints,
                                   const std::vector<std::pair<double, double>>&, UserSpace::Unit lineWidth,
                                   const LineDashPattern& dash, const ColorRGB& color, double opacity,
                                   Appearance) const {
  MarkupAppearanceUpdates::CheckStrokeArguments(quadPoints, lineWidth, dash, color, opacity);
  // Form content is measured from the lower-left corner of Rect, so that corner is taken off each
  // point: with Rect starting at (100,700), a line starting at (100,701) is written from (0,1).
  const double* rect = m_annotation->Rect;
  const double bw = GetBorderLineWidth();
  ADP::Content::Operators marks;
  // Four points make one line; the bound i + 3 leaves out an incomplete last group and cannot wrap
  // for an empty list.
  for (size_t i = 0; i + 3 < quadPoints.size(); i += 4) {
    double a[2], b[2];
    UnderlineDetail::LineOf(quadPoints[i], quadPoints[i + 1], quadPoints[i + 2], quadPoints[i + 3], bw, a, b);
    marks.push_back(new ADP::Content::Operator_m(a[0] - rect[0], a[1] - rect[1]));
    marks.push_back(new ADP::Content::Operator_l(b[0] - rect[0], b[1] - rect[1]));
  }
  return MarkupAppearanceUpdates::NewStrokedForm(*m_core, rect, lineWidth, dash, color, bw, marks);
}

bool Underline::UpdateAppStm(FormPtrADP form, const ColorRGB& color) {
  return MarkupAppearanceUpdates::UpdateColour(*m_core, std::move(form), color, true);
}

bool Underline::UpdateAppStm(FormPtrADP form, double opacity) {
  return MarkupAppearanceUpdates::UpdateOpacity(*m_core, std::move(form), opacity, true, "Normal");
}

void Underline::SetColor(const ColorRGB& color) {
  AnnotationGeometry::CheckKind(*this, 9);
  if (color.unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  // An unset current colour never counts as equal, so a first colour is stored even when the
  // appearance already shows it.
  const ColorRGB current = GetColor();
  if (!current.unset && current == color)
    return;
  // GetColor still returns the old colour here, because Annotation::SetColor runs only after the
  // refresh. The rebuild therefore gets the new colour as an argument.
  MarkupAppearanceUpdates::Refresh(
      m_annotation, [this] { Modify(); }, [&](const FormPtrADP& form) { return UpdateAppStm(form, color); },
      [&] {
        return CreateAppStm(GetQuadPoints(), {}, GetBorderLineWidth(), GetBorderDashPattern(), color, GetOpacity(),
                            N);
      },
      false);
  Annotation::SetColor(color);
}

void Underline::SetOpacity(double opacity) {
  AnnotationGeometry::CheckKind(*this, 9);
  if (GetOpacity() == opacity)
    return;
  // Same order as in SetColor: the stored opacity is still the old one, so both the update and the
  // rebuild are handed the new value.
  MarkupAppearanceUpdates::Refresh(
      m_annotation, [this] { Modify(); }, [&](const FormPtrADP& form) { return UpdateAppStm(form, opacity); },
      [&] {
        return CreateAppStm(GetQuadPoints(), {}, GetBorderLineWidth(), GetBorderDashPattern(), GetColor(), opacity,
                            N);
      },
      false);
  MarkupAnnotation::SetOpacity(opacity);
}

bool Underline::BuildLook(ADP::Content::Operators& operators) const {
  Check();
  const ColorRGB color = GetColor();
  // Only grey (1 component) and RGB (3) can be drawn. The test comes before the first append, so a
  // false result leaves the caller's list untouched.
  const size_t components = color.GetComponents().size();
  if (components != 1 && components != 3)
    return false;
  // The line for the width 1, drawn with the renderer's own width, solid.
  AnnotationGeometry::AppendStrokeColour(operators, color);
  const std::vector<PointUS> points = GetQuadPoints();
  for (size_t i = 0; i + 3 < points.size(); i += 4) {
    double a[2], b[2];
    UnderlineDetail::LineOf(points[i], points[i + 1], points[i + 2], points[i + 3], 1, a, b);
    operators.push_back(new ADP::Content::Operator_m(a[0], a[1]));
    operators.push_back(new ADP::Content::Operator_l(b[0], b[1]));
  }
  // A single S strokes all the lines gathered so far, since each m only opens a further subpath of
  // the same path.
  operators.push_back(new ADP::Content::Operator_S());
  return true;
}

bool Underline::RenderMissing(Rendering::Renderer& renderer, Appearance, const RectAltUS&,
                              const KOB::RightAnglesDegs& rotation) const {
  Check();
  // The same test as in BuildLook, made here so that a colour that cannot be drawn is an error
  // carrying the component count; past it, BuildLook does not return false and its result needs no
  // check.
  const size_t components = GetColor().GetComponents().size();
  if (components != 1 && components != 3)
    MUZ_THROW(ERR_INCONSISTENCY, components);
  ADP::Content::Operators operators;
  BuildLook(operators);
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
