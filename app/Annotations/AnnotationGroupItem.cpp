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
    : QObject(nullptr), QGraphicsItemGroup(parent), pageItem(pageItem) {
  setFlag(QGraphicsItem::ItemIsSelectable);
  setSelected(true);
  setFlag(QGraphicsItem::ItemIsFocusable);
  setAcceptHoverEvents(true);
  setFocus(Qt::OtherFocusReason);
  prediction = new AnnotationGroupPrediction(this);
  SetPredictionsVisible(prediction, false);
}

void AnnotationGroupItem::AddItem(AnnotationViewItem* item) {
  // The preview first: a shape's preview, beside its item, would otherwise
  // follow the item's step into the group.
  if (AnnotationViewPrediciton* own = item->GetPrediction())
    prediction->addToGroup(own);
  addToGroup(item);
}

void AnnotationGroupItem::RemoveItem(AnnotationViewItem* item) {
  // Taking out what is not a member would move it under the group's parent
  // by the group's transform: the controller takes out whatever it drops.
  if (!item || item->parentItem() != this)
    return;
  AnnotationViewPrediciton* own = item->GetPrediction();
  if (own && own->parentItem() == prediction)
    prediction->removeFromGroup(own);
  removeFromGroup(item);
  // A member whose preview was dropped has none to put back.
  if (own) {
    // Back on its item, whatever the group's drag left behind: its box
    // reaches past the item (pen and handles), so it is not measured by it.
    // A shape's preview goes back beside its item, an icon's into it.
    const bool sibling = item->IsPredictionSibling();
    own->setParentItem(sibling ? item->parentItem() : item);
    own->setPos(sibling ? item->pos() : QPointF(0, 0));
    own->setTransform(QTransform());
    own->SetVisible(false);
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
    pressScenePos = event->scenePos();
  event->accept();
}

void AnnotationGroupItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (event->buttons() != Qt::LeftButton)
    return;
  SetPredictionsVisible(prediction, true);
  setCursor(Qt::SizeAllCursor);
  // The step in the group's own units, so that the outline follows the
  // pointer at any zoom.
  const QPointF d = mapFromScene(event->scenePos()) - mapFromScene(event->lastScenePos());
  const QRectF r = prediction->mapRectToItem(pageItem, prediction->boundingRect());
  const QRectF page = pageItem->boundingRect();
  qreal dx = 0, dy = 0;
  // Each step goes whole while the leading edge is still inside the page.
  if ((r.top() > page.top() && d.y() < 0) || (page.bottom() > r.bottom() && d.y() > 0))
    dy = d.y();
  if ((r.left() > page.left() && d.x() < 0) || (page.right() > r.right() && d.x() > 0))
    dx = d.x();
  prediction->setTransform(QTransform::fromTranslate(dx, dy), true);
  prediction->update();
  event->accept();
}

void AnnotationGroupItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() != Qt::LeftButton)
    return;
  releaseScenePos = event->scenePos();
  if (event->modifiers() == Qt::ControlModifier && QLineF(pressScenePos, releaseScenePos).length() < 1.0) {
    if (auto* item = dynamic_cast<AnnotationViewItem*>(ItemAt(event->pos()))) {
      emit ItemClickedWithCtrlOn(item);
      event->accept();
    }
    return;
  }
  const QPointF moved = pressScenePos - releaseScenePos;
  if (std::fabs(moved.x()) < 1e-12 && std::fabs(moved.y()) < 1e-12)
    return;
  SetPredictionsVisible(prediction, false);
  const QList<AnnotationViewItem*> items = GetItems();
  if (items.isEmpty())
    return;
  // How far the outlines went, as the first member measures it: by the
  // drag's own translation, not by an outline's box, which reaches past its
  // item (pen and handles) and would read a drag where none was made.
  const QPointF shift = prediction->transform().map(QPointF(0, 0));
  prediction->setTransform(QTransform());
  AnnotationViewItem* first = items.first();
  const QPointF d = first->mapFromItem(this, shift) - first->mapFromItem(this, QPointF(0, 0));
  emit GroupMoved(this, first->MapOffsetToUserSpace(d));
  event->accept();
}

} // namespace Vyk
} // namespace Brevanteclor
