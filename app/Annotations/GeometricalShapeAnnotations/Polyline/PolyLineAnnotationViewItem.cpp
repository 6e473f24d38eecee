#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

PolyLineAnnotationViewItem::PolyLineAnnotationViewItem(const std::shared_ptr<PolyLineAnnotation>& annotation,
                                                       QGraphicsItem* pageItem, QGraphicsItem* parent)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, parent), m_model(annotation) {
  m_borderDashPattern = annotation->GetBorderDashPattern();
  m_fillColor = annotation->GetInteriorColor();
  WirePrediction(new PolyLineAnnotationPrediction(annotation, pageItem, parent));
}

QVector<QVector<PointAUS>> PolyLineAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = false;
  return {m_model->GetPolyLine()};
}

} // namespace Vyk
} // namespace Brevanteclor
