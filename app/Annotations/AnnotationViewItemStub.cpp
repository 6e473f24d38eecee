#include "app/Annotations/AnnotationViewItemStub.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AnnotationViewItem::AnnotationViewItem(const AnnotationPtr& annotation, QGraphicsItem* pageItem, double scale)
    : QGraphicsObject(pageItem), m_annotation(annotation), m_pageNo(annotation->GetPageNo()),
      m_scale(scale > 0 ? scale : 1.0) {
  setFlag(QGraphicsItem::ItemIsFocusable);
  SetBoundingRect(annotation->GetBoundingRect());
}

RectAUS AnnotationViewItem::GetPageRect() const {
  return RectAUS::Make(pos().x() / m_scale, pos().y() / m_scale, m_rect.width() / m_scale, m_rect.height() / m_scale);
}

void AnnotationViewItem::SetBoundingRect(const RectAUS& rect) {
  const QRectF pixels(rect.x * m_scale, rect.y * m_scale, rect.width * m_scale, rect.height * m_scale);
  if (qFuzzyCompare(m_rect.width() + 1, pixels.width() + 1) &&
      qFuzzyCompare(m_rect.height() + 1, pixels.height() + 1) && std::fabs(pos().x() - pixels.x()) <= 1e-12 &&
      std::fabs(pos().y() - pixels.y()) <= 1e-12)
    return;
  prepareGeometryChange();
  m_rect = QRectF(0, 0, pixels.width(), pixels.height());
  update();
  setPos(pixels.topLeft());
}

void AnnotationViewItem::SetSelected(bool selected) {
  m_selected = selected;
  update();
}

void AnnotationViewItem::UpdateBackgroundImages() {
  ++m_repaints;
  update();
}

void AnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->setPen(QPen(m_selected ? QColor(48, 191, 191) : QColor(128, 128, 128), 1, Qt::DashLine));
  painter->drawRect(m_rect);
}

void AnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  m_pressPos = event->scenePos();
  m_pressItemPos = pos();
  m_dragging = false;
  emit Clicked(this, event);
  event->accept();
}

void AnnotationViewItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  m_dragging = true;
  setPos(m_pressItemPos + (event->scenePos() - m_pressPos));
}

void AnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (!m_dragging)
    return;
  m_dragging = false;
  const QPointF moved = event->scenePos() - m_pressPos;
  if (moved.isNull())
    return;
  emit ItemMoved(m_pageNo, this, OffsetAUS(moved.x() / m_scale, moved.y() / m_scale));
}

void AnnotationViewItem::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Delete)
    emit DeleteRequested(this);
}

} // namespace Vyk
} // namespace Brevanteclor
