#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotation.h"

#include "app/Annotations/AnnotationKindHelpers.h"
#include "pdf/dal/annotations/Polygon.h"

namespace Brevanteclor {
namespace Vyk {

QVector<PointAUS> PolygonAnnotation::GetPolygon() const {
  std::vector<KindHelpers::PointUS> stored;
  {
    PdfDocument::NativeAccess lock(GetDocument());
    stored = KindHelpers::As<MUZ::DAL::Polygon>(GetDALAnnotation())->GetPoints();
  }
  // A ring closed in the file shows as its open vertex list.
  if (stored.size() >= 2 && stored.back().x == stored.front().x && stored.back().y == stored.front().y)
    stored.pop_back();
  return KindHelpers::ToAUS(GetPdfPage(), stored);
}

void PolygonAnnotation::SetPolygon(const QVector<PointAUS>& points) {
  if (GetPolygon() == points)
    return;
  std::vector<KindHelpers::PointUS> stored = KindHelpers::ToUS(GetPdfPage(), points);
  // The file always holds a closed ring, whatever list the caller had.
  if (stored.size() >= 2 && (stored.back().x != stored.front().x || stored.back().y != stored.front().y))
    stored.push_back(stored.front());
  PdfDocument::NativeAccess lock(GetDocument());
  KindHelpers::As<MUZ::DAL::Polygon>(GetDALAnnotation())->SetPoints(stored);
}

void PolygonAnnotation::Move(const OffsetAUS& offset) {
  if (offset.dx == 0 && offset.dy == 0)
    return;
  // Every point is read before anything is written. The rectangle moves
  // first: the new drawing is stored over it, and readers fit it there.
  const QVector<PointAUS> moved = KindHelpers::Shifted(GetPolygon(), offset);
  MoveRect(offset);
  SetPolygon(moved);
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
