#include "app/Annotations/StrikeOut/StrikeOutAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

StrikeOutAnnotationViewItem::StrikeOutAnnotationViewItem(const StrikeOutAnnotationPtr& annotation,
                                                         QGraphicsItem* pageItem, QGraphicsItem* parent)
    : MarkupAnnotationViewItem(annotation, pageItem, parent), m_strikeOut(annotation) {}

QRectF StrikeOutAnnotationViewItem::boundingRect() const { return MarkupAnnotationViewItem::boundingRect(); }

void StrikeOutAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // The library's picture of the mark, then the frame.
  PaintAppearance(painter);
  PaintFrame(painter);
}

void StrikeOutAnnotationViewItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  MarkupAnnotationViewItem::hoverEnterEvent(event);
}

void StrikeOutAnnotationViewItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  MarkupAnnotationViewItem::hoverLeaveEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
