/*
 * Draws a line across each marked quadrilateral, either into a form stored as the normal
 * appearance or directly from the annotation's keys. In both cases the points come in the order
 * that GetQuadPoints returns, where p0 to p3 is one side edge and p1 to p2 the opposite one, and
 * the line joins a point on each. Stored forms use coordinates relative to Rect, while the direct
 * drawing stays in user space. The setters check their argument, refresh the streams, and then let
 * a base class store the value.
 */
#include "pdf/dal/annotations/StrikeOut.h"

#include "pdf/dal/annotations/MarkupAppearanceUpdates.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/content/Operator_S.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {




StrikeOut::StrikeOut(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : TextMarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(11);
}

// The base constructor has to finish first: it checks the points and sets Rect, which CreateAppStm
// takes as the origin of the form.
StrikeOut::StrikeOut(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                     const std::vector<PointUS>& quadPoints, const std::vector<std::pair<double, double>>& pairs,
                     const std::wstring& name)
    : TextMarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                           ADP::Dictionary_Annotation::Subtype::StrikeOut, quadPoints, 0.8, name) {
  const ColorRGB black(0, 0, 0);
  m_annotation->AP.New();
  m_annotation->AP->N_Form =
      CreateAppStm(quadPoints, pairs, GetBorderLineWidth(), GetBorderDashPattern(), black, GetOpacity(), N);
}

FormPtrADP StrikeOut::CreateAppStm(const std::vector<PointUS>& quadPoints,
                                   const std::vector<std::pair<double, double>>& pairs, UserSpace::Unit lineWidth,
                                   const LineDashPattern& dash, const ColorRGB& color, double opacity,
                                   Appearance) const {
  // Points come in fours, so 6 points are refused because 6 % 4 is 2. The loop below relies on
  // this to cover every point.
  if (quadPoints.empty() || quadPoints.size() % 4 != 0)
    MUZ_THROW(ERR_WRONG_PARAM, quadPoints.size());
  if (!pairs.empty() && pairs.size() != quadPoints.size() / 4)
    MUZ_THROW(ERR_WRONG_PARAM, pairs.size(), quadPoints.size() / 4);
  MarkupAppearanceUpdates::CheckStrokeArguments(quadPoints, lineWidth, dash, color, opacity);
  const double* rect = m_annotation->Rect;
  ADP::Content::Operators marks;
  for (size_t i = 0; i + 3 < quadPoints.size(); i += 4) {
    // Moves the points into the form's own space: with Rect starting at (100, 200), the point
    // (110, 205) becomes (10, 5).
    const PointUS p0(quadPoints[i].x - rect[0], quadPoints[i].y - rect[1]);
    const PointUS p1(quadPoints[i + 1].x - rect[0], quadPoints[i + 1].y - rect[1]);
    const PointUS p2(quadPoints[i + 2].x - rect[0], quadPoints[i + 2].y - rect[1]);
    const PointUS p3(quadPoints[i + 3].x - rect[0], quadPoints[i + 3].y - rect[1]);
    // 0.5 is the middle, and it stays in force when there are no pairs, the side edge has no
    // length, the two numbers are equal, or the second is not finite. The first number serves only
    // for that comparison. A pair of (0, 0.8) gives t = 0.4, so on a quadrilateral from y = 0 to y
    // = 10 the line lies at y = 4.
    double t = 0.5;
    const size_t q = i / 4;
    if (!pairs.empty() && std::hypot(p3.x - p0.x, p3.y - p0.y) != 0 && pairs[q].first != pairs[q].second &&
        std::isfinite(pairs[q].second))
      t = pairs[q].second / 2;
    // The same fraction is taken along both side edges, so the line follows a slanted or rotated
    // quadrilateral instead of staying horizontal.
    marks.push_back(new ADP::Content::Operator_m(p0.x + t * (p3.x - p0.x), p0.y + t * (p3.y - p0.y)));
    marks.push_back(new ADP::Content::Operator_l(p1.x + t * (p2.x - p1.x), p1.y + t * (p2.y - p1.y)));
  }
  // marks holds only move and line operators up to here. Width, dash and colour are passed along
  // separately.
  return MarkupAppearanceUpdates::NewStrokedForm(*m_core, rect, lineWidth, dash, color, GetBorderLineWidth(), marks);
}

bool StrikeOut::UpdateAppStm(FormPtrADP form, const ColorRGB& color) {
  return MarkupAppearanceUpdates::UpdateColour(*m_core, std::move(form), color, true);
}

bool StrikeOut::UpdateAppStm(FormPtrADP form, double opacity) {
  return MarkupAppearanceUpdates::UpdateOpacity(*m_core, std::move(form), opacity, false, "Normal");
}

// Unlike a sticky note, a strike-out cannot have its colour removed here: an unset colour is
// refused before anything is modified.
void StrikeOut::SetColor(const ColorRGB& color) {
  AnnotationGeometry::CheckKind(*this, 11);
  if (color.unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  const ColorRGB current = GetColor();
  if (!current.unset && current == color)
    return;
  MarkupAppearanceUpdates::Refresh(
      m_annotation, [this] { Modify(); }, [&](const FormPtrADP& form) { return UpdateAppStm(form, color); },
      [&] {
        // Built with no pairs, so a look that has to be rebuilt puts its lines at the middle of
        // each quadrilateral.
        return CreateAppStm(GetQuadPoints(), {}, GetBorderLineWidth(), GetBorderDashPattern(), color, GetOpacity(),
                            N);
      },
      true);
  Annotation::SetColor(color);
}

void StrikeOut::SetOpacity(double opacity) {
  AnnotationGeometry::CheckKind(*this, 11);
  // Checked before the comparison and the refresh, so a value out of range, or NaN, leaves the
  // streams and the dictionary untouched.
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  if (GetOpacity() == opacity)
    return;
  MarkupAppearanceUpdates::Refresh(
      m_annotation, [this] { Modify(); }, [&](const FormPtrADP& form) { return UpdateAppStm(form, opacity); },
      [&] {
        return CreateAppStm(GetQuadPoints(), {}, GetBorderLineWidth(), GetBorderDashPattern(), GetColor(), opacity,
                            N);
      },
      true);
  MarkupAnnotation::SetOpacity(opacity);
}

// Ignores the look and the rectangle asked for, since the quadrilaterals already say where to
// draw. Without a colour it returns before ops or clip is touched.
bool StrikeOut::BuildLook(ADP::Content::Operators& ops, RectAltUS& clip, Appearance, const RectAltUS&) const {
  Check();
  const ColorRGB color = GetColor();
  if (color.unset)
    return false;
  clip = GetRect();
  AnnotationGeometry::AppendStrokeColour(ops, color);
  const std::vector<PointUS> quads = GetQuadPoints();
  for (size_t i = 0; i + 3 < quads.size(); i += 4) {
    const PointUS &p0 = quads[i], &p1 = quads[i + 1], &p2 = quads[i + 2], &p3 = quads[i + 3];
    // The midpoints of the two side edges, the same line as t = 0.5 in CreateAppStm, but without
    // subtracting Rect because the operators run in user space.
    ops.push_back(new ADP::Content::Operator_m((p0.x + p3.x) / 2, (p0.y + p3.y) / 2));
    ops.push_back(new ADP::Content::Operator_l((p1.x + p2.x) / 2, (p1.y + p2.y) / 2));
  }
  // One stroke paints all the lines gathered so far as separate subpaths of a single path.
  ops.push_back(new ADP::Content::Operator_S());
  return true;
}

// A missing colour is an error here, whereas BuildLook alone would answer false.
bool StrikeOut::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                              const KOB::RightAnglesDegs& rotation) const {
  Check();
  // Drawn in the annotation's colour: one it lacks cannot be drawn.
  if (GetColor().unset)
    MUZ_THROW(ERR_INCONSISTENCY, 0);
  ADP::Content::Operators operators;
  RectAltUS clip;
  if (!BuildLook(operators, clip, appearance, area))
    return false;
  // The area passed on is the annotation's own rectangle, not the parameter, to match the user
  // space coordinates of the operators.
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
