#include "app/Annotations/Caret/CaretAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

CaretAnnotationPrediction::CaretAnnotationPrediction(const CaretAnnotationPtr& annotation, QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {}

void CaretAnnotationPrediction::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
  update();
}

QPainterPath CaretAnnotationPrediction::GetOutline() const {
  QPainterPath path;
  path.addRect(m_rect);
  return path;
}

void CaretAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  DrawOutline(painter);
}

} // namespace Vyk
} // namespace Brevanteclor
