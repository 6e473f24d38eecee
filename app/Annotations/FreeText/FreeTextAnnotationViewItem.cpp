#include "app/Annotations/FreeText/FreeTextAnnotationViewItem.h"

#include "app/Annotations/FreeText/FreeTextAnnotationViewItemPrediction.h"
#include "app/Views/BasicPageItem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

namespace {

// The outline's top-left corner, carried by the drag so far, in the
// coordinates of the item's parent.
QPointF OutlineCorner(const QGraphicsItem* item, const QGraphicsItem* outline) {
  return item->mapToParent(outline->mapToParent(outline->boundingRect().topLeft()));
}

// The shift along one axis that moves the edge leading the step by it, but
// no further than the page's edges.
qreal ShiftWithinPage(qreal step, qreal low, qreal high, qreal pageLow, qreal pageHigh) {
  const qreal edge = step >= 0 ? high : low;
  return std::max(std::min(edge + step, pageHigh), pageLow) - edge;
}

} // namespace

FreeTextAnnotationViewItem::FreeTextAnnotationViewItem(const FreeTextAnnotationPtr& freeText, QGraphicsItem* pageItem,
                                                       QGraphicsItem* parent)
    : MarkupAnnotationViewItem(freeText, pageItem, parent), pressPoint(0, 0), freeTextAnnotation(freeText) {
  SetItemAcceptHoverEvents(true);
  setFlag(QGraphicsItem::ItemIsFocusable);
  AttachPrediction(new FreeTextAnnotationViewItemPrediction(freeText, this));
  prediction->SetVisible(false);
}

void FreeTextAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const QImage& image = backgroundImages[m_state];
  painter->drawImage(QRectF(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height())), image,
                     QRectF(0, 0, image.width(), image.height()));
  // The base's frame alone: its appearance half would draw the picture twice.
  PaintFrame(painter);
}

QPainterPath FreeTextAnnotationViewItem::shape() const {
  QPainterPath path;
  path.addRect(rect);
  return path;
}

void FreeTextAnnotationViewItem::hoverMoveEvent(QGraphicsSceneHoverEvent*) { setCursor(Qt::ArrowCursor); }

void FreeTextAnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    pressPoint = OutlineCorner(this, prediction);
    if (IsSelected())
      setCursor(Qt::SizeAllCursor);
  }
  AnnotationViewItem::mousePressEvent(event);
}

void FreeTextAnnotationViewItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (!IsSelected() || event->buttons() != Qt::LeftButton)
    return;
  QGraphicsItem* pageItem = GetPageItem();
  emit HideAnnotationToolTip();
  prediction->SetVisible(true);
  const QPointF d = event->pos() - event->lastPos();
  const QRectF r = prediction->mapRectToItem(pageItem, prediction->boundingRect());
  const QRectF page = pageItem->boundingRect();
  prediction->setTransform(
      QTransform::fromTranslate(0, ShiftWithinPage(d.y(), r.top(), r.bottom(), page.top(), page.bottom())), true);
  prediction->setTransform(
      QTransform::fromTranslate(ShiftWithinPage(d.x(), r.left(), r.right(), page.left(), page.right()), 0), true);
  prediction->update();
  event->accept();
}

void FreeTextAnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  prediction->SetVisible(false);
  if (IsSelected() && event->button() == Qt::LeftButton) {
    const QPointF end = OutlineCorner(this, prediction);
    if (QLineF(pressPoint, end).length() >= 1.0) {
      const QPointF offset = BasicPageItem::PixelsToPoints(end) - BasicPageItem::PixelsToPoints(pressPoint);
      prediction->SetBoundingRect(mapRectToItem(prediction, rect));
      // The controller shows annotations on the view's page items only.
      const quint32 page = static_cast<const BasicPageItem*>(GetPageItem())->GetPageNo();
      emit ItemMoved(page, this, OffsetAUS(offset.x(), offset.y()));
    }
  }
  setCursor(Qt::ArrowCursor);
  AnnotationViewItem::mouseReleaseEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
