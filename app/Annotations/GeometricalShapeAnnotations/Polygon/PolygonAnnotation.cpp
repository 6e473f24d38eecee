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

QColor PolygonAnnotation::GetInteriorColor() const {
  try {
    return KindHelpers::ReadInteriorColor<MUZ::DAL::Polygon>(*this);
  }
  VYK_KIND_CATCH(return QColor(Qt::transparent))
}

void PolygonAnnotation::SetInteriorColor(const QColor& color) {
  try {
    KindHelpers::WriteInteriorColor<MUZ::DAL::Polygon>(*this, color);
  }
  VYK_KIND_CATCH((void)0)
}

POLY_INTENT PolygonAnnotation::GetIntent() const {
  try {
    std::string intent;
    {
      PdfDocument::NativeAccess lock(GetDocument());
      intent = KindHelpers::As<MUZ::DAL::Polygon>(GetDALAnnotation())->GetIntent();
    }
    if (intent == "PolygonCloud")
      return POLY_INTENT_CLOUD;
    if (intent == "PolygonDimension")
      return POLY_INTENT_DIMENSION;
    return POLY_INTENT_NONE;
  }
  VYK_KIND_CATCH(return POLY_INTENT_NONE)
}

} // namespace Vyk
} // namespace Brevanteclor
