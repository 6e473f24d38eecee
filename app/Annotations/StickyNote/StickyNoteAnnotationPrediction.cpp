#include "app/Annotations/StickyNote/StickyNoteAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

StickyNoteAnnotationPrediction::StickyNoteAnnotationPrediction(const StickyNoteAnnotationPtr& annotation,
                                                               QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {}

void StickyNoteAnnotationPrediction::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
  update();
}

QPainterPath StickyNoteAnnotationPrediction::GetOutline() const {
  QPainterPath path;
  path.addRect(m_rect);
  return path;
}

void StickyNoteAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  DrawOutline(painter);
}

} // namespace Vyk
} // namespace Brevanteclor
