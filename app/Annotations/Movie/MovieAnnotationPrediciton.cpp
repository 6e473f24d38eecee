#include "app/Annotations/Movie/MovieAnnotationPrediciton.h"

namespace Brevanteclor {
namespace Vyk {

MovieAnnotationPrediciton::MovieAnnotationPrediciton(const MovieAnnotationPtr& annotation, QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {}

void MovieAnnotationPrediciton::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
  update();
}

QPainterPath MovieAnnotationPrediciton::GetOutline() const {
  QPainterPath path;
  path.addRect(m_rect);
  return path;
}

void MovieAnnotationPrediciton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  DrawOutline(painter);
}

} // namespace Vyk
} // namespace Brevanteclor
