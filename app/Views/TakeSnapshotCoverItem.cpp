/*
 * Catches presses over the rectangle last set and reports each as a whole-number point in item
 * coordinates.
 */
#include "app/Views/TakeSnapshotCoverItem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

TakeSnapshotCoverItem::TakeSnapshotCoverItem(QGraphicsItem* parent) : QGraphicsObject(parent) {
  setCursor(Qt::CrossCursor);
  setZValue(2);
}

void TakeSnapshotCoverItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->fillRect(m_rect, Qt::transparent);
}

void TakeSnapshotCoverItem::SetBoundingRect(const QRectF& rect) {
  // Must come before the change: the scene still needs the old bounds to update its index.
  prepareGeometryChange();
  m_rect = rect;
}

void TakeSnapshotCoverItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  setCursor(Qt::CrossCursor);
  // Accepting makes this item the mouse grabber, so the release comes here too.
  event->accept();
  // Halves round upward.
  const QPointF p = event->pos();
  // 2.5 gives 3 and -2.5 gives -2, where std::lround would give -3.
  emit MousePressed(QPoint(int(std::floor(p.x() + 0.5)), int(std::floor(p.y() + 0.5))));
}

void TakeSnapshotCoverItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  setCursor(Qt::CrossCursor);
  event->accept();
}

} // namespace Vyk
} // namespace Brevanteclor
