#include "pdf/dal/annotations/Square.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_Annotation.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/RectangleDiff.h"
#include "pdf/adp/content/Operator_b.h"
#include "pdf/adp/content/Operator_c.h"
#include "pdf/adp/content/Operator_f.h"
#include "pdf/adp/content/Operator_m.h"
#include "pdf/adp/content/Operator_re.h"
#include "pdf/adp/content/Operator_s.h"
#include "pdf/adp/content/Operators.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

using namespace AnnotationGeometry;

Square::Square(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)) {
  RequireSubtype(4);
}

Square::Square(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page, const RectAltUS& rect,
               const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page), 4, rect, 1.0, name) {}

InnerIndent Square::GetInnerIndent() const {
  CheckKind(*this, 4);
  const InnerIndent indent = ReadInnerIndent(m_annotation->square.RD);
  CheckInnerIndent(indent, m_annotation->Rect);
  return indent;
}

void Square::SetInnerIndent(const InnerIndent& indent) {
  CheckKind(*this, 4);
  CheckInnerIndent(indent, m_annotation->Rect);
  if (!indent.IsAbsent() && (indent.left < 0 || indent.top < 0 || indent.right < 0 || indent.bottom < 0))
    MUZ_THROW(ERR_WRONG_PARAM);
  Modify();
  WriteInnerIndent(m_annotation->square.RD, indent);
  StoreGeneratedAppearance(*this, m_annotation, *m_core);
  SetModificationDate();
}

Annotation::ColorRGB Square::GetInteriorColor() const {
  CheckKind(*this, 4);
  return ReadColour(m_annotation->square.IC);
}

void Square::SetInteriorColor(const ColorRGB& color) {
  CheckKind(*this, 4);
  if (!ColourDiffers(m_annotation->square.IC, color))
    return;
  Modify();
  m_annotation->square.IC = color.GetComponents();
  SetModificationDate();
}

int32_t Square::GetBorderEffect() const {
  CheckKind(*this, 4);
  return BorderEffectStyle(m_annotation->square.BE);
}

void Square::SetBorderEffect(int32_t style) {
  CheckKind(*this, 4);
  Modify();
  PrepareBorderEffect(m_annotation->square.BE);
  m_annotation->square.BE->S = static_cast<enum ADP::Dictionary_BorderEffect::S>(style);
  SetModificationDate();
}

double Square::GetBorderEffectIntensity() const {
  CheckKind(*this, 4);
  return m_annotation->square.BE->I;
}

void Square::SetBorderEffectIntensity(double intensity) {
  CheckKind(*this, 4);
  if (!(intensity >= 0) || !std::isfinite(intensity))
    MUZ_THROW(ERR_WRONG_PARAM, intensity);
  Modify();
  PrepareBorderEffect(m_annotation->square.BE);
  m_annotation->square.BE->I = intensity;
  SetModificationDate();
}

double Square::CloudMargin() const {
  const auto& be = m_annotation->square.BE;
  const int32_t style = BorderEffectStyle(be);
  return style == 1 ? Margin(GetBorderLineWidth(), false, style, be->I) : 0.0;
}

RectAltUS Square::GetRect() const {
  CheckKind(*this, 4);
  return Grow(Annotation::GetRect(), CloudMargin());
}

void Square::SetRect(const RectAltUS& rect) {
  CheckKind(*this, 4);
  const double margin = CloudMargin();
  if (!(rect.x2 - rect.x1 >= 2 * margin) || !(rect.y2 - rect.y1 >= 2 * margin))
    MUZ_THROW(ERR_WRONG_PARAM);
  Annotation::SetRect(RectAltUS(rect.x1 + margin, rect.y1 + margin, rect.x2 - margin, rect.y2 - margin));
}

bool Square::BuildMissingAppearance(ADP::Content::Operators& ops, RectAltUS& clip, Appearance, const RectAltUS&) const {
  Check();
  const ColorRGB stroke = GetColor();
  const ColorRGB fill = ReadColour(m_annotation->square.IC);
  // Neither an outline nor a fill: nothing to draw.
  if (stroke.unset && fill.unset)
    return false;
  const double w = GetBorderLineWidth();
  const RectAltUS r = Grow(Annotation::GetRect(), CloudMargin());
  clip = r;
  // The stroke lies inside the rectangle.
  double x0 = r.x1 + w / 2, x1 = r.x2 - w / 2, y0 = r.y1 + w / 2, y1 = r.y2 - w / 2;
  if (x0 > x1 || y0 > y1)
    x0 = x1 = y0 = y1 = 0;
  AppendStyle(ops, stroke, fill, w, GetBorderDashPattern());
  ops.push_back(new ADP::Content::Operator_re(x0, y0, x1 - x0, y1 - y0));
  if (stroke.unset)
    ops.push_back(new ADP::Content::Operator_f());
  else if (fill.unset)
    ops.push_back(new ADP::Content::Operator_s());
  else
    ops.push_back(new ADP::Content::Operator_b());
  return true;
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
