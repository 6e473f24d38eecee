#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

GeometricalShapeAnnotationPrediction::GeometricalShapeAnnotationPrediction(QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent) {}

void GeometricalShapeAnnotationPrediction::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
  update();
}

void GeometricalShapeAnnotationPrediction::SetShape(const QPainterPath& shape) {
  prepareGeometryChange();
  m_shape = shape;
  update();
}

void GeometricalShapeAnnotationPrediction::TranslateShape(const QPointF& shift) {
  if (m_shape.isEmpty())
    return;
  prepareGeometryChange();
  m_shape.translate(-shift);
}

QPainterPath GeometricalShapeAnnotationPrediction::GetOutline() const {
  QPainterPath path;
  path.addRect(m_rect);
  path.addPath(m_shape);
  return path;
}

void GeometricalShapeAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  DrawOutline(painter);
}

} // namespace Vyk
} // namespace Brevanteclor
