#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

PolygonAnnotationViewItem::PolygonAnnotationViewItem(const std::shared_ptr<PolygonAnnotation>& annotation,
                                                     QGraphicsItem* pageItem, double pixelsPerPoint)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_model(annotation) {
  AttachPrediction(new PolygonAnnotationPrediction(annotation, this));
}

QVector<QVector<PointAUS>> PolygonAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = true;
  return {m_model->GetPolygon()};
}

} // namespace Vyk
} // namespace Brevanteclor
