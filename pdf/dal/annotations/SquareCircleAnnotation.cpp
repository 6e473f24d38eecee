/*
 * Serves square and circle annotations with one set of accessors for inner indent, interior
 * colour, border effect and rectangle. Keys picks the part of the dictionary by m_subtype, which
 * the constructors set, and the getters and setters check the kind before they use it. The stored
 * Rect leaves out the cloud margin: GetRect adds it and SetRect takes it off.
 */
#include "pdf/dal/annotations/SquareCircleAnnotation.h"

#include "pdf/Raise.h"
#include "pdf/adp/Dictionary_BorderEffect.h"
#include "pdf/adp/RectangleDiff.h"

#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {

using namespace AnnotationGeometry;

SquareCircleAnnotation::SquareCircleAnnotation(AnnotationPtrADP annotation, PagePtrADP page, Core::Ptr core,
                                               int32_t subtype)
    : MarkupAnnotation(std::move(annotation), std::move(page), std::move(core)), m_subtype(subtype) {
  RequireSubtype(subtype);
}

SquareCircleAnnotation::SquareCircleAnnotation(Core::Ptr core, AnnotationPtrADP annotation, PagePtrADP page,
                                               int32_t subtype, const RectAltUS& rect, const std::wstring& name)
    : MarkupAnnotation(std::move(core), std::move(annotation), std::move(page),
                       static_cast<enum ADP::Dictionary_Annotation::Subtype>(subtype), rect, 1.0, name),
      m_subtype(subtype) {}

// Any subtype other than 4 leads to the circle's keys.
ADP::Dictionary_Annotation::SquareCircle& SquareCircleAnnotation::Keys() {
  return m_subtype == 4 ? m_annotation->square : m_annotation->circle;
}

const ADP::Dictionary_Annotation::SquareCircle& SquareCircleAnnotation::Keys() const {
  return m_subtype == 4 ? m_annotation->square : m_annotation->circle;
}

InnerIndent SquareCircleAnnotation::GetInnerIndent() const {
  CheckKind(*this, m_subtype);
  const InnerIndent indent = ReadInnerIndent(Keys().RD);
  CheckInnerIndent(indent, m_annotation->Rect);
  return indent;
}

void SquareCircleAnnotation::SetInnerIndent(const InnerIndent& indent) {
  CheckKind(*this, m_subtype);
  CheckInnerIndent(indent, m_annotation->Rect);
  // An absent indent skips the sign test, since its sides are -1. Both tests come before Modify,
  // so a refused indent changes nothing.
  if (!indent.IsAbsent() && (indent.left < 0 || indent.top < 0 || indent.right < 0 || indent.bottom < 0))
    MUZ_THROW(ERR_WRONG_PARAM);
  Modify();
  WriteInnerIndent(Keys().RD, indent);
  // Has to follow the writing of RD: it is handed the annotation and not the indent, so it can
  // find the new inset only there.
  StoreGeneratedAppearance(*this, m_annotation, *m_core);
  SetModificationDate();
}

Annotation::ColorRGB SquareCircleAnnotation::GetInteriorColor() const {
  CheckKind(*this, m_subtype);
  return ReadColour(Keys().IC);
}

void SquareCircleAnnotation::SetInteriorColor(const ColorRGB& color) {
  CheckKind(*this, m_subtype);
  if (!ColourDiffers(Keys().IC, color))
    return;
  Modify();
  Keys().IC = color.GetComponents();
  SetModificationDate();
}

int32_t SquareCircleAnnotation::GetBorderEffect() const {
  CheckKind(*this, m_subtype);
  return BorderEffectStyle(Keys().BE);
}

void SquareCircleAnnotation::SetBorderEffect(int32_t style) {
  CheckKind(*this, m_subtype);
  Modify();
  // BE may be absent, so it is prepared before the next line goes through the pointer.
  PrepareBorderEffect(Keys().BE);
  Keys().BE->S = static_cast<enum ADP::Dictionary_BorderEffect::S>(style);
  SetModificationDate();
}

double SquareCircleAnnotation::GetBorderEffectIntensity() const {
  CheckKind(*this, m_subtype);
  return Keys().BE->I;
}

void SquareCircleAnnotation::SetBorderEffectIntensity(double intensity) {
  CheckKind(*this, m_subtype);
  // The negated comparison catches NaN; isfinite catches positive infinity, which passes the first
  // test.
  if (!(intensity >= 0) || !std::isfinite(intensity))
    MUZ_THROW(ERR_WRONG_PARAM, intensity);
  Modify();
  PrepareBorderEffect(Keys().BE);
  Keys().BE->I = intensity;
  SetModificationDate();
}

double SquareCircleAnnotation::CloudMargin() const {
  const auto& be = Keys().BE;
  const int32_t style = BorderEffectStyle(be);
  // The intensity is read for style 1 only; any other style gives a margin of 0.
  return style == 1 ? Margin(GetBorderLineWidth(), false, style, be->I) : 0.0;
}

RectAltUS SquareCircleAnnotation::GetRect() const {
  CheckKind(*this, m_subtype);
  return Grow(Annotation::GetRect(), CloudMargin());
}

void SquareCircleAnnotation::SetRect(const RectAltUS& rect) {
  CheckKind(*this, m_subtype);
  const double margin = CloudMargin();
  // Negated so that NaN is refused too. With a margin of 5 a width of 8 is refused, while a side
  // from 0 to 100 is stored as 5 to 95, which GetRect grows back to 0 to 100.
  if (!(rect.x2 - rect.x1 >= 2 * margin) || !(rect.y2 - rect.y1 >= 2 * margin))
    MUZ_THROW(ERR_WRONG_PARAM);
  Annotation::SetRect(RectAltUS(rect.x1 + margin, rect.y1 + margin, rect.x2 - margin, rect.y2 - margin));
}

} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
