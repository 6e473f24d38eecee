#include "pdf/dal/annotations/BoxedShapeKeys.h"

#include "pdf/Raise.h"
#include "pdf/adp/RectangleDiff.h"

#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace BoxedShapeKeys {

using namespace AnnotationGeometry;

namespace {

// The kind's own keys. A copy of the handle shares the object's record.
ADP::Dictionary_Annotation::SquareCircle& Keys(AnnotationPtrADP dictionary, int32_t subtype) {
  return subtype == 4 ? dictionary->square : dictionary->circle;
}

const ADP::Dictionary_Annotation::SquareCircle& Keys(const Annotation& annotation, int32_t subtype) {
  const ADP::Dictionary_Annotation& dictionary = *annotation.GetDictionary();
  return subtype == 4 ? dictionary.square : dictionary.circle;
}

ADP::Dictionary_Annotation::SquareCircle& Keys(Annotation& annotation, int32_t subtype) {
  return Keys(annotation.GetDictionary(), subtype);
}

} // namespace

InnerIndent GetInnerIndent(const Annotation& annotation, int32_t subtype) {
  CheckKind(annotation, subtype);
  const InnerIndent indent = ReadInnerIndent(Keys(annotation, subtype).RD);
  CheckInnerIndent(indent, annotation.GetDictionary()->Rect);
  return indent;
}

void SetInnerIndent(Annotation& annotation, int32_t subtype, const InnerIndent& indent, const MarkModified& modify) {
  CheckKind(annotation, subtype);
  CheckInnerIndent(indent, annotation.GetDictionary()->Rect);
  // The stored differences cannot be negative: refused before anything is
  // marked, so that a refused indent changes nothing.
  if (!indent.IsAbsent() && (indent.left < 0 || indent.top < 0 || indent.right < 0 || indent.bottom < 0))
    MUZ_THROW(ERR_WRONG_PARAM);
  modify();
  WriteInnerIndent(Keys(annotation, subtype).RD, indent);
  // A new look rather than none: a saved file keeps an appearance that other
  // readers draw as this one does.
  AnnotationPtrADP dictionary = annotation.GetDictionary();
  StoreGeneratedAppearance(annotation, dictionary, *annotation.GetCore());
  annotation.SetModificationDate();
}

Annotation::ColorRGB GetInteriorColor(const Annotation& annotation, int32_t subtype) {
  CheckKind(annotation, subtype);
  return ReadInteriorColour(annotation, Keys(annotation, subtype).IC);
}

void SetInteriorColor(Annotation& annotation, int32_t subtype, const Annotation::ColorRGB& color,
                      const MarkModified& modify) {
  CheckKind(annotation, subtype);
  SetInteriorColour(
      annotation, [&]() -> std::vector<double>& { return Keys(annotation, subtype).IC; }, color, modify);
}

enum ADP::Dictionary_BorderEffect::S GetBorderEffect(const Annotation& annotation, int32_t subtype) {
  CheckKind(annotation, subtype);
  return static_cast<enum ADP::Dictionary_BorderEffect::S>(BorderEffectStyle(Keys(annotation, subtype).BE));
}

void SetBorderEffect(Annotation& annotation, int32_t subtype, enum ADP::Dictionary_BorderEffect::S style,
                     const MarkModified& modify) {
  CheckKind(annotation, subtype);
  SetBorderEffectStyle(
      annotation, [&]() -> BorderEffectPtr& { return Keys(annotation, subtype).BE; }, static_cast<int32_t>(style),
      modify);
}

double GetBorderEffectIntensity(const Annotation& annotation, int32_t subtype) {
  CheckKind(annotation, subtype);
  return Keys(annotation, subtype).BE->I;
}

void SetBorderEffectIntensity(Annotation& annotation, int32_t subtype, double intensity, const MarkModified& modify) {
  CheckKind(annotation, subtype);
  AnnotationGeometry::SetBorderEffectIntensity(
      annotation, [&]() -> BorderEffectPtr& { return Keys(annotation, subtype).BE; }, intensity, modify);
}

double CloudMargin(const Annotation& annotation, int32_t subtype) {
  const auto& be = Keys(annotation, subtype).BE;
  if (BorderEffectStyle(be) != 1)
    return 0.0;
  const double w = annotation.GetBorderLineWidth();
  // A file's negative intensity or width makes the margin negative: the
  // rectangle shown shrinks, down to none. A hostile value moves it by no
  // more than any page could be.
  const double g = be->I * (w == 0 ? 1.0 : w) * 7.0;
  return std::isfinite(g) ? std::max(-1e6, std::min(g, 1e6)) : 0.0;
}

RectAltUS GetRect(const Annotation& annotation, int32_t subtype) {
  CheckKind(annotation, subtype);
  return Grow(annotation.Annotation::GetRect(), CloudMargin(annotation, subtype));
}

void SetRect(Annotation& annotation, int32_t subtype, const RectAltUS& outer, const MarkModified& modify) {
  CheckKind(annotation, subtype);
  if (!std::isfinite(outer.x1) || !std::isfinite(outer.y1) || !std::isfinite(outer.x2) || !std::isfinite(outer.y2))
    MUZ_THROW(ERR_WRONG_PARAM);
  const RectAltUS inner = Shrink(outer, CloudMargin(annotation, subtype));
  // Compared with the stored rectangle itself: the base's setter compares
  // with the grown one and would take an inner rectangle equal to the old
  // grown one for no change.
  AnnotationPtrADP dictionary = annotation.GetDictionary();
  double* r = dictionary->Rect;
  if (r[0] == inner.x1 && r[1] == inner.y1 && r[2] == inner.x2 && r[3] == inner.y2)
    return;
  modify();
  r[0] = inner.x1;
  r[1] = inner.y1;
  r[2] = inner.x2;
  r[3] = inner.y2;
  annotation.SetModificationDate();
}

} // namespace BoxedShapeKeys
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
