#include "app/Annotations/AnnotationGroupItem.h"

#include "app/Annotations/AnnotationGroupPrediction.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/AnnotationViewPrediciton.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AnnotationGroupItem::AnnotationGroupItem(QGraphicsItem* pageItem, QGraphicsItem* parent)
    : QObject(nullptr), QGraphicsItemGroup(parent), m_pageItem(pageItem) {
  setFlag(QGraphicsItem::ItemIsSelectable);
  setSelected(true);
  setFlag(QGraphicsItem::ItemIsFocusable);
  setAcceptHoverEvents(true);
  setFocus(Qt::OtherFocusReason);
  m_prediction = new AnnotationGroupPrediction(this);
  SetPredictionsVisible(m_prediction, false);
}

void AnnotationGroupItem::AddItem(AnnotationViewItem* item) {
  if (!item)
    return;
  addToGroup(item);
  if (AnnotationViewPrediciton* prediction = item->GetPrediction())
    m_prediction->addToGroup(prediction);
}

void AnnotationGroupItem::RemoveItem(AnnotationViewItem* item) {
  if (!item || item->parentItem() != this)
    return;
  AnnotationViewPrediciton* prediction = item->GetPrediction();
  if (prediction && prediction->parentItem() == m_prediction)
    m_prediction->removeFromGroup(prediction);
  removeFromGroup(item);
  if (prediction) {
    // Back on its item, whatever the group's drag left behind.
    prediction->setParentItem(item);
    prediction->setPos(0, 0);
    prediction->setTransform(QTransform());
    prediction->SetVisible(false);
  }
}

QList<AnnotationViewItem*> AnnotationGroupItem::GetItems() const {
  QList<AnnotationViewItem*> items;
  for (QGraphicsItem* child : childItems())
    if (auto* item = dynamic_cast<AnnotationViewItem*>(child))
      items.append(item);
  return items;
}

QGraphicsItem* AnnotationGroupItem::ItemAt(const QPointF& point) const {
  for (AnnotationViewItem* item : GetItems())
    if (item->GetFramePath().contains(item->mapFromItem(this, point)))
      return item;
  return nullptr;
}

QPainterPath AnnotationGroupItem::shape() const {
  QPainterPath path;
  for (AnnotationViewItem* item : GetItems())
    path = path.united(item->mapToItem(this, item->GetFramePath()));
  return path;
}

void AnnotationGroupItem::paint(QPainter*, const QStyleOptionGraphicsItem*, QWidget*) {}

void AnnotationGroupItem::keyPressEvent(QKeyEvent* event) { emit KeyPressed(event); }

void AnnotationGroupItem::hoverMoveEvent(QGraphicsSceneHoverEvent*) { setCursor(Qt::ArrowCursor); }

void AnnotationGroupItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  // The pointer's place, not the group's: the group itself never moves.
  if (event->button() == Qt::LeftButton)
    m_pressScenePos = event->scenePos();
  event->accept();
}

void AnnotationGroupItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (event->buttons() != Qt::LeftButton)
    return;
  SetPredictionsVisible(m_prediction, true);
  setCursor(Qt::SizeAllCursor);
  // The step in the group's own units, so that the outline follows the
  // pointer at any zoom.
  const QPointF d = mapFromScene(event->scenePos()) - mapFromScene(event->lastScenePos());
  const QRectF r = m_pageItem ? m_prediction->mapRectToItem(m_pageItem, m_prediction->boundingRect())
                              : m_prediction->mapRectToScene(m_prediction->boundingRect());
  const QRectF page = m_pageItem ? m_pageItem->boundingRect() : QRectF(r).adjusted(-1e9, -1e9, 1e9, 1e9);
  qreal dx = 0, dy = 0;
  // Each step goes whole while the leading edge is still inside the page.
  if ((r.top() > page.top() && d.y() < 0) || (page.bottom() > r.bottom() && d.y() > 0))
    dy = d.y();
  if ((r.left() > page.left() && d.x() < 0) || (page.right() > r.right() && d.x() > 0))
    dx = d.x();
  m_prediction->setTransform(QTransform::fromTranslate(dx, dy), true);
  m_prediction->update();
  event->accept();
}

void AnnotationGroupItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  releaseScenePos = event->scenePos();
  if (event->modifiers() == Qt::ControlModifier && QLineF(m_pressScenePos, releaseScenePos).length() < 1.0) {
    if (auto* item = dynamic_cast<AnnotationViewItem*>(ItemAt(event->pos()))) {
      emit ItemClickedWithCtrlOn(item);
      event->accept();
    }
    return;
  }
  const QPointF moved = m_pressScenePos - releaseScenePos;
  if (std::fabs(moved.x()) < 1e-12 && std::fabs(moved.y()) < 1e-12)
    return;
  SetPredictionsVisible(m_prediction, false);
  const QList<AnnotationViewItem*> items = GetItems();
  // How far the outlines went, as the first member measures it.
  const QPointF shift = m_prediction->transform().map(QPointF(0, 0));
  m_prediction->setTransform(QTransform());
  if (items.isEmpty())
    return;
  AnnotationViewItem* first = items.first();
  const QPointF d = first->mapFromItem(this, shift) - first->mapFromItem(this, QPointF(0, 0));
  emit GroupMoved(this, first->MapOffsetToUserSpace(d));
  event->accept();
}

} // namespace Vyk
} // namespace Brevanteclor
