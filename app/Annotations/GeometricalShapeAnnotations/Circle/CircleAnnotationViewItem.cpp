#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Circle/CirclePredictionItem.h"

namespace Brevanteclor {
namespace Vyk {

CircleAnnotationViewItem::CircleAnnotationViewItem(const std::shared_ptr<CircleAnnotation>& annotation,
                                                   QGraphicsItem* pageItem, QGraphicsItem* parent)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, parent), m_model(annotation) {
  m_penThickness = TruncatedThickness(annotation->GetBorderLineWidth());
  m_borderDashPattern = annotation->GetBorderDashPattern();
  m_fillColor = annotation->GetInteriorColor();
  m_circlePrediction = new CirclePredictionItem(annotation, pageItem, parent);
  WirePrediction(m_circlePrediction);
}

void CircleAnnotationViewItem::LayOutShape() { LayEllipse(m_model->GetInnerRect()); }

void CircleAnnotationViewItem::SetInnerRect(const RectAUS& rect) {
  prepareGeometryChange();
  LayEllipse(rect);
  update();
}

void CircleAnnotationViewItem::LayEllipse(const RectAUS& inner) {
  m_circlePrediction->SetEllipse(inner.width <= 0 || inner.height <= 0 ? QRectF() : MapRectFromUserSpace(inner));
}

} // namespace Vyk
} // namespace Brevanteclor
