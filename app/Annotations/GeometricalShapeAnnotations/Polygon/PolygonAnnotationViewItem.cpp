#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

PolygonAnnotationViewItem::PolygonAnnotationViewItem(const std::shared_ptr<PolygonAnnotation>& annotation,
                                                     QGraphicsItem* pageItem, QGraphicsItem* parent)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, parent), m_model(annotation) {
  m_borderDashPattern = annotation->GetBorderDashPattern();
  m_fillColor = annotation->GetInteriorColor();
  WirePrediction(new PolygonAnnotationPrediction(annotation, pageItem, parent));
}

QVector<QVector<PointAUS>> PolygonAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = true;
  return {m_model->GetPolygon()};
}

} // namespace Vyk
} // namespace Brevanteclor
