/*
 * Turns quadrilaterals into zig-zag line work, delivered in two ways. CreateAppStm works relative
 * to the first corner of the Rect and returns a form, while BuildLook writes operators in user
 * space that RenderMissing passes straight to the renderer. Both get their points from ZigZag, so
 * the shape has one source. The setters first bring the appearance up to date through
 * MarkupAppearanceUpdates, with UpdateAppStm and CreateAppStm as callbacks, and store the new key
 * last.
 */
#include "pdf/dal/annotations/Squiggly.h"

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

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace SquigglyDetail {

// A period is four steps long, so a width of 0.01 still gives a period of 4 x 0.25 = 1 unit.
const double MinimumStep = 0.25;
const size_t MaximumSteps = 10000;

} // namespace SquigglyDetail


Squiggly::Squiggly(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : TextMarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(10);
}

Squiggly::Squiggly(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const std::vector<PointUS>& quadPoints,
                   const std::vector<std::pair<double, double>>& pairs, const std::wstring& name)
    : TextMarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                           ADP::Dictionary_Annotation::Subtype::Squiggly, quadPoints, 0.8, name) {
  // The red goes into the stream only. The base constructor has already filled the Rect, which
  // CreateAppStm subtracts from every point.
  const ColorRGB red(255, 0, 0);
  m_annotation->AP.New();
  m_annotation->AP->N_Form =
      CreateAppStm(quadPoints, pairs, GetBorderLineWidth(), GetBorderDashPattern(), red, GetOpacity(), N);
}

std::vector<TextMarkupAnnotation::PointUS> Squiggly::ZigZag(const PointUS& p0, const PointUS& p1, const PointUS& p3,
                                                            double width) {
  std::vector<PointUS> points;
  const double ex = p1.x - p0.x, ey = p1.y - p0.y, rx = p3.x - p0.x, ry = p3.y - p0.y;
  const double length = std::hypot(ex, ey), height = std::hypot(rx, ry);
  // Both lengths are divisors below. The negated comparisons also catch NaN, and an empty result
  // makes the callers draw nothing for this quadrilateral.
  if (!(length > 0) || !(height > 0) || !std::isfinite(length) || !std::isfinite(height))
    return points;
  // A width of 0 or one that is not finite counts as 1; a negative one counts by its size.
  double s = width == 0 || !std::isfinite(width) ? 1.0 : std::fabs(width);
  // Bounded work whatever the width read from a file.
  s = std::max(s, SquigglyDetail::MinimumStep);
  double period = 4 * s;
  // A long edge gets a longer period instead of more points: 50,000 units with s = 1 would need
  // 12,500 periods, so the period grows from 4 to 5. The height of the teeth still comes from s
  // and does not change.
  if (length / period > static_cast<double>(SquigglyDetail::MaximumSteps))
    period = length / static_cast<double>(SquigglyDetail::MaximumSteps);
  // (ux, uy) is one step s across the text towards P3, (ax, ay) one period along it. Both follow
  // the edges, so turned text gets a turned zig-zag.
  const double ux = s * rx / height, uy = s * ry / height;
  const double ax = period * ex / length, ay = period * ey / length;
  points.emplace_back(p0.x + 2 * ux, p0.y + 2 * uy);
  // Each pass adds a low point at height s and a high one at 2s. With length 10 and s = 1 the
  // period is 4: the passes put the high points at 0, 4 and 8, and the loop ends because 10 is not
  // above 12. The limit on k holds even if rounding keeps that test true.
  for (size_t k = 0; k < SquigglyDetail::MaximumSteps; ++k) {
    const double kk = static_cast<double>(k);
    points.emplace_back(p0.x + (kk - 0.5) * ax + ux, p0.y + (kk - 0.5) * ay + uy);
    points.emplace_back(p0.x + kk * ax + 2 * ux, p0.y + kk * ay + 2 * uy);
    if (!(length > period * (kk + 1)))
      break;
  }
  return points;
}

FormPtrADP Squiggly::CreateAppStm(const std::vector<PointUS>& quadPoints,
                                  const std::vector<std::pair<double, double>>&, UserSpace::Unit lineWidth,
                                  const LineDashPattern& dash, const ColorRGB& color, double opacity,
                                  Appearance) const {
  MarkupAppearanceUpdates::CheckStrokeArguments(quadPoints, lineWidth, dash, color, opacity);
  const double* rect = m_annotation->Rect;
  // The size of the teeth follows the annotation's own border width, not the lineWidth argument,
  // which goes to the argument check and the stroked form.
  const double bw = GetBorderLineWidth();
  ADP::Content::Operators marks;
  // Written as i + 3 < size because size() - 3 would wrap around for fewer than three points. An
  // incomplete last group is left out.
  for (size_t i = 0; i + 3 < quadPoints.size(); i += 4) {
    const PointUS p0(quadPoints[i].x - rect[0], quadPoints[i].y - rect[1]);
    const PointUS p1(quadPoints[i + 1].x - rect[0], quadPoints[i + 1].y - rect[1]);
    const PointUS p3(quadPoints[i + 3].x - rect[0], quadPoints[i + 3].y - rect[1]);
    const std::vector<PointUS> zig = ZigZag(p0, p1, p3, bw);
    for (size_t k = 0; k < zig.size(); ++k) {
      if (k == 0)
        marks.push_back(new ADP::Content::Operator_m(zig[k].x, zig[k].y));
      else
        marks.push_back(new ADP::Content::Operator_l(zig[k].x, zig[k].y));
    }
  }
  return MarkupAppearanceUpdates::NewStrokedForm(*m_core, rect, lineWidth, dash, color, bw, marks);
}

bool Squiggly::UpdateAppStm(FormPtrADP form, const ColorRGB& color) {
  return MarkupAppearanceUpdates::UpdateColour(*m_core, std::move(form), color, true);
}

bool Squiggly::UpdateAppStm(FormPtrADP form, double opacity) {
  return MarkupAppearanceUpdates::UpdateOpacity(*m_core, std::move(form), opacity, false, "Normal");
}

void Squiggly::SetColor(const ColorRGB& color) {
  AnnotationGeometry::CheckKind(*this, 10);
  if (color.unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  const ColorRGB current = GetColor();
  // An equal colour leaves the streams and the dictionary untouched.
  if (!current.unset && current == color)
    return;
  // GetColor still returns the old value while this runs, so both callbacks are given the new
  // colour directly. C is written only after Refresh has returned, so an exception in it leaves C
  // as it was.
  MarkupAppearanceUpdates::Refresh(
      m_annotation, [this] { Modify(); }, [&](const FormPtrADP& form) { return UpdateAppStm(form, color); },
      [&] {
        return CreateAppStm(GetQuadPoints(), {}, GetBorderLineWidth(), GetBorderDashPattern(), color, GetOpacity(),
                            N);
      },
      true);
  Annotation::SetColor(color);
}

void Squiggly::SetOpacity(double opacity) {
  AnnotationGeometry::CheckKind(*this, 10);
  // Written as a negation so that NaN is refused too.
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

bool Squiggly::BuildLook(ADP::Content::Operators& ops, RectAltUS& clip, Appearance, const RectAltUS&) const {
  Check();
  const ColorRGB color = GetColor();
  // Returns before anything is appended, so the caller's operators stay as they were.
  if (color.unset)
    return false;
  clip = GetRect();
  AnnotationGeometry::AppendStrokeColour(ops, color);
  const std::vector<PointUS> quads = GetQuadPoints();
  for (size_t i = 0; i + 3 < quads.size(); i += 4) {
    // The width is fixed at 1 here, and the points stay in user space, with no Rect corner
    // subtracted.
    const std::vector<PointUS> zig = ZigZag(quads[i], quads[i + 1], quads[i + 3], 1.0);
    for (size_t k = 0; k < zig.size(); ++k) {
      if (k == 0)
        ops.push_back(new ADP::Content::Operator_m(zig[k].x, zig[k].y));
      else
        ops.push_back(new ADP::Content::Operator_l(zig[k].x, zig[k].y));
    }
  }
  // Each zig-zag starts with its own move, so this one stroke paints them all without joining one
  // quadrilateral to the next.
  ops.push_back(new ADP::Content::Operator_S());
  return true;
}

bool Squiggly::RenderMissing(Rendering::Renderer& renderer, Appearance appearance, const RectAltUS& area,
                             const KOB::RightAnglesDegs& rotation) const {
  Check();
  // Drawn in the annotation's colour: one it lacks cannot be drawn.
  if (GetColor().unset)
    MUZ_THROW(ERR_INCONSISTENCY, 0);
  ADP::Content::Operators operators;
  RectAltUS clip;
  if (!BuildLook(operators, clip, appearance, area))
    return false;
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
