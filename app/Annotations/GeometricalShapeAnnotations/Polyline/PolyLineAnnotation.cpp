#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/PolyLine.h"

namespace Brevanteclor {
namespace Vyk {

QVector<PointAUS> PolyLineAnnotation::GetPolyLine() const {
  PdfDocument::NativeAccess lock(GetDocument());
  return KindHelpers::ToAUS(GetPdfPage(), KindHelpers::As<MUZ::DAL::PolyLine>(GetDALAnnotation())->GetPoints());
}

void PolyLineAnnotation::SetPolyLine(const QVector<PointAUS>& points) {
  if (GetPolyLine() == points)
    return;
  PdfDocument::NativeAccess lock(GetDocument());
  KindHelpers::As<MUZ::DAL::PolyLine>(GetDALAnnotation())->SetPoints(KindHelpers::ToUS(GetPdfPage(), points));
}

void PolyLineAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  SetPolyLine(KindHelpers::Shifted(GetPolyLine(), offset));
  // The rectangle goes along: readers fit the appearance into it.
  MoveRect(offset);
}

} // namespace Vyk
} // namespace Brevanteclor
