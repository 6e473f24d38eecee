/*
 * Takes mouse presses, shows a closed hand until the release and reports both points in its own
 * coordinates. These equal scene coordinates as long as neither the item nor a parent is moved or
 * scaled.
 */
#include "app/Views/HandToolCoverItem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

HandToolCoverItem::HandToolCoverItem(QGraphicsItem* parent) : QGraphicsObject(parent) {
  setCursor(Qt::OpenHandCursor);
  setZValue(0);
}

void HandToolCoverItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->fillRect(m_rect, Qt::transparent);
}

void HandToolCoverItem::SetBoundingRect(const QRectF& rect) {
  // Has to run while m_rect still holds the old bounds, which the scene needs for its bookkeeping.
  prepareGeometryChange();
  m_rect = rect;
}

void HandToolCoverItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  setCursor(Qt::ClosedHandCursor);
  // Accepting the press makes this item the mouse grabber, so the release arrives here too.
  event->accept();
  emit MousePressed(event->pos());
}

void HandToolCoverItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  setCursor(Qt::OpenHandCursor);
  event->accept();
  emit MouseReleased(event->pos());
}

} // namespace Vyk
} // namespace Brevanteclor
