#include "app/Annotations/Sound/SoundAnnotationPrediciton.h"

namespace Brevanteclor {
namespace Vyk {

SoundAnnotationPrediciton::SoundAnnotationPrediciton(const SoundAnnotationPtr& annotation, QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {}

void SoundAnnotationPrediciton::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
  update();
}

QPainterPath SoundAnnotationPrediciton::GetOutline() const {
  QPainterPath path;
  path.addRect(m_rect);
  return path;
}

void SoundAnnotationPrediciton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  DrawOutline(painter);
}

} // namespace Vyk
} // namespace Brevanteclor
