#include "app/Annotations/Squiggly/SquigglyAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

SquigglyAnnotationViewItem::SquigglyAnnotationViewItem(const SquigglyAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                                       QGraphicsItem* parent)
    : MarkupAnnotationViewItem(annotation, pageItem, parent), m_squiggly(annotation) {}

QRectF SquigglyAnnotationViewItem::boundingRect() const { return MarkupAnnotationViewItem::boundingRect(); }

void SquigglyAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // The library's picture of the mark, then the frame.
  PaintAppearance(painter);
  PaintFrame(painter);
}

void SquigglyAnnotationViewItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  MarkupAnnotationViewItem::hoverEnterEvent(event);
}

void SquigglyAnnotationViewItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  MarkupAnnotationViewItem::hoverLeaveEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
