/*
 * Draws text highlights as filled quadrilaterals and keeps the stored drawing in step with the
 * annotation's keys. There are two paths to a picture. One writes a form XObject with coordinates
 * relative to Rect and an opacity graphics state, used at creation and as the fallback when a
 * colour or opacity change has to rebuild the normal appearance. The other builds operators in
 * page space straight from the colour and quad points, for annotations drawn from their keys.
 * Setters refresh the appearance first and store the new value last.
 */
#include "pdf/dal/annotations/Highlight.h"

#include "pdf/dal/annotations/AnnotationGeometry.h"
#include "pdf/dal/annotations/MarkupAppearanceUpdates.h"
#include "pdf/dal/annotations/OpacityGraphicsState.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_Appearance.h"
#include "pdf/adp/Dictionary_GraphicsStateParameter.h"
#include "pdf/adp/Dictionary_Resource.h"
#include "pdf/adp/Document.h"
#include "pdf/adp/Stream_XObject_Form.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_gs.h"
#include "pdf/adp/content/Operator_h.h"
#include "pdf/adp/content/Operator_l.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operators.h"
#include "pdf/dal/rendering/AppearanceRenderOptions.h"
#include "pdf/dal/rendering/Renderer.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

namespace HighlightDetail {

// A highlight multiplies with the page: the application's tool makes them
// opaque, and a normally blended opaque highlight covers the words it marks.
const char* const Blend = "Multiply";

} // namespace HighlightDetail


Highlight::Highlight(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : TextMarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(8);
}

Highlight::Highlight(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                     const std::vector<PointUS>& quadPoints, const std::vector<std::pair<double, double>>& pairs,
                     const std::wstring& name)
    : TextMarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                           ADP::Dictionary_Annotation::Subtype::Highlight, quadPoints, 0.2, name) {
  const ColorRGB yellow(255, 255, 0);
  m_annotation->AP.New();
  // CreateAppStm reads Rect and GetOpacity reads the opacity from the annotation, so the base
  // constructor must have stored both by now.
  m_annotation->AP->N_Form = CreateAppStm(quadPoints, pairs, yellow, GetOpacity(), N);
}

FormPtrADP Highlight::CreateAppStm(const std::vector<PointUS>& quadPoints,
                                   const std::vector<std::pair<double, double>>&, const ColorRGB& color,
                                   double opacity, Appearance) const {
  // The three checks run before the form exists, so rejected input adds nothing to the document.
  // Points come in fours: 8 make two quadrilaterals, while 6 or none throw with the count.
  if (quadPoints.empty() || quadPoints.size() % 4 != 0)
    MUZ_THROW(ERR_WRONG_PARAM, quadPoints.size());
  if (color.unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
  if (!(opacity >= 0 && opacity <= 1))
    MUZ_THROW(ERR_WRONG_PARAM, opacity);
  // Points are shifted by the first Rect corner: with Rect starting at (100, 700), a point at
  // (110, 712) is written as (10, 12).
  const double* rect = m_annotation->Rect;
  FormPtrADP form = MarkupAppearanceUpdates::NewForm(*m_core, rect);
  auto gs = OpacityGraphicsState(opacity);
  gs->BM = {HighlightDetail::Blend};
  form->Resources.New();
  // The key must match the name given to the gs operator below, and gs has to come before the fill
  // to affect it.
  form->Resources->ExtGState.items["GS0"] = gs;
  ADP::Content::Operators ops;
  ops.push_back(new ADP::Content::Operator_gs("GS0"));
  MarkupAppearanceUpdates::AppendColour(ops, color, false);
  for (size_t i = 0; i + 3 < quadPoints.size(); i += 4) {
    ops.push_back(new ADP::Content::Operator_m(quadPoints[i].x - rect[0], quadPoints[i].y - rect[1]));
    for (size_t k = 1; k < 4; ++k)
      ops.push_back(new ADP::Content::Operator_l(quadPoints[i + k].x - rect[0], quadPoints[i + k].y - rect[1]));
    ops.push_back(new ADP::Content::Operator_h());
  }
  // One fill for the whole path: where quadrilaterals overlap, the translucent colour is not laid
  // down twice.
  ops.push_back(new ADP::Content::Operator_f());
  MarkupAppearanceUpdates::WriteContent(*m_core, form, ops);
  m_core->GetDocument().AddNewObject(form);
  return form;
}

bool Highlight::UpdateAppStm(FormPtrADP form, const ColorRGB& color) {
  return MarkupAppearanceUpdates::UpdateColour(*m_core, std::move(form), color, false);
}

bool Highlight::UpdateAppStm(FormPtrADP form, double opacity) {
  return MarkupAppearanceUpdates::UpdateOpacity(*m_core, std::move(form), opacity, true, HighlightDetail::Blend);
}

void Highlight::SetColor(const ColorRGB& color) {
  AnnotationGeometry::CheckKind(*this, 8);
  if (color.unset)
    MUZ_THROW(ERR_WRONG_PARAM);
  const ColorRGB current = GetColor();
  // With no colour stored the shortcut is skipped, so a first colour always reaches the
  // appearance.
  if (!current.unset && current == color)
    return;
  // The rebuild is handed the new colour because GetColor still returns the old one here. If the
  // refresh throws, the old colour stays stored and a repeated call is not cut short by the
  // equality test.
  MarkupAppearanceUpdates::Refresh(
      m_annotation, [this] { Modify(); }, [&](const FormPtrADP& form) { return UpdateAppStm(form, color); },
      [&] { return CreateAppStm(GetQuadPoints(), {}, color, GetOpacity(), N); }, false);
  Annotation::SetColor(color);
}

void Highlight::SetOpacity(double opacity) {
  AnnotationGeometry::CheckKind(*this, 8);
  if (GetOpacity() == opacity)
    return;
  // As in SetColor, the new opacity is passed in since the stored one is still old. A rebuild
  // needs a set colour, or CreateAppStm throws.
  MarkupAppearanceUpdates::Refresh(
      m_annotation, [this] { Modify(); }, [&](const FormPtrADP& form) { return UpdateAppStm(form, opacity); },
      [&] { return CreateAppStm(GetQuadPoints(), {}, GetColor(), opacity, N); }, false);
  MarkupAnnotation::SetOpacity(opacity);
}

bool Highlight::BuildLook(ADP::Content::Operators& operators) const {
  Check();
  const ColorRGB color = GetColor();
  const size_t components = color.GetComponents().size();
  // Only gray (1) and RGB (3) are drawn; the test precedes the first append, so a false result
  // leaves the list untouched.
  if (components != 1 && components != 3)
    return false;
  // Every quadrilateral in page space, one path filled once.
  AnnotationGeometry::AppendFillColour(operators, color);
  const std::vector<PointUS> points = GetQuadPoints();
  // Unlike CreateAppStm, leftover points are ignored: 6 points draw one quadrilateral.
  for (size_t i = 0; i + 3 < points.size(); i += 4) {
    operators.push_back(new ADP::Content::Operator_m(points[i].x, points[i].y));
    for (size_t k = 1; k < 4; ++k)
      operators.push_back(new ADP::Content::Operator_l(points[i + k].x, points[i + k].y));
    operators.push_back(new ADP::Content::Operator_h());
  }
  operators.push_back(new ADP::Content::Operator_f());
  return true;
}

bool Highlight::BuildPageLook(ADP::Content::Operators& operators,
                              ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>& resources) const {
  if (!BuildLook(operators))
    return false;
  // The state goes to the front because BuildLook has already appended the colour and path;
  // operators the caller had in the list fall under it as well.
  operators.push_front(new ADP::Content::Operator_gs("GS0"));
  auto gs = OpacityGraphicsState(1);
  gs->BM = {HighlightDetail::Blend};
  resources.New();
  resources->ExtGState.items["GS0"] = gs;
  return true;
}

bool Highlight::RenderMissing(Rendering::Renderer& renderer, Appearance, const RectAltUS&,
                              const KOB::RightAnglesDegs& rotation) const {
  Check();
  const size_t components = GetColor().GetComponents().size();
  if (components != 1 && components != 3)
    MUZ_THROW(ERR_INCONSISTENCY, components);
  ADP::Content::Operators operators;
  // The result can be ignored: the component check above has ruled out the one case that returns
  // false.
  BuildLook(operators);
  // Passes empty resources, which works because BuildLook's operators name none; the GS0 state
  // belongs to BuildPageLook alone.
  renderer.Render(m_core, GetRect(), rotation, Rendering::Renderer::NoAdjustment, operators,
                  ADP::Memory::SwapablePtr<ADP::Dictionary_Resource>(), Rendering::AppearanceRenderOptions(), nullptr,
                  nullptr);
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
