#include "app/Annotations/StrikeOut/StrikeOutAnnotationViewItem.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

StrikeOutAnnotationViewItem::StrikeOutAnnotationViewItem(const StrikeOutAnnotationPtr& annotation,
                                                         QGraphicsItem* pageItem, QGraphicsItem* parent)
    : MarkupAnnotationViewItem(annotation, pageItem, parent), m_strikeOut(annotation) {}

QRectF StrikeOutAnnotationViewItem::boundingRect() const {
  // The picture is painted on the rectangle: the rectangle and the band
  // around it that still hits.
  const qreal m = GetMargin();
  return rect.adjusted(-m, -m, m, m);
}

void StrikeOutAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // The picture of the pointer's state fills the item's rectangle, then
  // the frame.
  const QImage& image = backgroundImages[m_state];
  painter->drawImage(QRectF(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height())), image,
                     QRectF(0, 0, image.width(), image.height()));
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
