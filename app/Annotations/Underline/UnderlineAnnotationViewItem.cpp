#include "app/Annotations/Underline/UnderlineAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

UnderlineAnnotationViewItem::UnderlineAnnotationViewItem(const UnderlineAnnotationPtr& annotation,
                                                         QGraphicsItem* pageItem, QGraphicsItem* parent)
    : MarkupAnnotationViewItem(annotation, pageItem, parent), m_underline(annotation) {}

QRectF UnderlineAnnotationViewItem::boundingRect() const { return MarkupAnnotationViewItem::boundingRect(); }

void UnderlineAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // The library's picture of the mark, then the frame.
  PaintAppearance(painter);
  PaintFrame(painter);
}

void UnderlineAnnotationViewItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  MarkupAnnotationViewItem::hoverEnterEvent(event);
}

void UnderlineAnnotationViewItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  MarkupAnnotationViewItem::hoverLeaveEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
