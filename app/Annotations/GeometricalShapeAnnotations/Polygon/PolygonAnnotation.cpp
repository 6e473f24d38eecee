#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Polygon.h"

namespace Brevanteclor {
namespace Vyk {

QVector<PointAUS> PolygonAnnotation::GetPolygon() const {
  PdfDocument::NativeAccess lock(GetDocument());
  return KindHelpers::ToAUS(GetPdfPage(), KindHelpers::As<MUZ::DAL::Polygon>(GetDALAnnotation())->GetPoints());
}

void PolygonAnnotation::SetPolygon(const QVector<PointAUS>& points) {
  if (GetPolygon() == points)
    return;
  PdfDocument::NativeAccess lock(GetDocument());
  KindHelpers::As<MUZ::DAL::Polygon>(GetDALAnnotation())->SetPoints(KindHelpers::ToUS(GetPdfPage(), points));
}

void PolygonAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  SetPolygon(KindHelpers::Shifted(GetPolygon(), offset));
  // The rectangle goes along: readers fit the appearance into it.
  MoveRect(offset);
}

} // namespace Vyk
} // namespace Brevanteclor
