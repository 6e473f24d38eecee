#include "app/Annotations/Caret/CaretAnnotationViewItem.h"

#include "app/Annotations/Caret/CaretAnnotationPrediction.h"
#include "app/Views/BasicPageItem.h"

#include <QCursor>
#include <QGraphicsSceneMouseEvent>
#include <QLineF>
#include <QPainter>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

CaretAnnotationViewItem::CaretAnnotationViewItem(const CaretAnnotationPtr& caret, QGraphicsItem* pageItem,
                                                 QGraphicsItem* parent)
    : MarkupAnnotationViewItem(caret, pageItem, parent), m_caret(caret) {
  SetItemAcceptHoverEvents(true);
  setFlag(QGraphicsItem::ItemIsFocusable);
  m_preview = new CaretAnnotationPrediction(caret, this);
  AttachPrediction(m_preview);
  m_preview->SetVisible(false);
}

void CaretAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) {
  // The picture of the pointer's state fills the item's rectangle, then
  // the base draws the frame.
  const QImage& image = backgroundImages[m_state];
  painter->drawImage(QRectF(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height())), image,
                     QRectF(0, 0, image.width(), image.height()));
  AnnotationViewItem::paint(painter, option, widget);
}

QPointF CaretAnnotationViewItem::OutlineCorner() const {
  return mapToParent(m_preview->mapToParent(m_preview->boundingRect().topLeft()));
}

void CaretAnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    m_pressPoint = OutlineCorner();
    if (IsSelected())
      setCursor(Qt::SizeAllCursor);
  }
  AnnotationViewItem::mousePressEvent(event);
}

void CaretAnnotationViewItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  if (!IsSelected() || event->buttons() != Qt::LeftButton)
    return;
  emit HideAnnotationToolTip();
  m_preview->SetVisible(true);
  const QPointF d = event->pos() - event->lastPos();
  QGraphicsItem* pageItem = GetPageItem();
  const QRectF r = pageItem ? m_preview->mapRectToItem(pageItem, m_preview->boundingRect())
                            : m_preview->mapRectToScene(m_preview->boundingRect());
  const QRectF page = pageItem ? pageItem->boundingRect() : r;
  // Each edge leading the movement stops at the page's edge.
  auto shift = [](qreal step, qreal low, qreal high, qreal pageLow, qreal pageHigh) {
    const qreal edge = step >= 0 ? high : low;
    return std::max(std::min(edge + step, pageHigh), pageLow) - edge;
  };
  m_preview->setTransform(QTransform::fromTranslate(0, shift(d.y(), r.top(), r.bottom(), page.top(), page.bottom())),
                          true);
  m_preview->setTransform(QTransform::fromTranslate(shift(d.x(), r.left(), r.right(), page.left(), page.right()), 0),
                          true);
  m_preview->update();
  event->accept();
}

void CaretAnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  m_preview->SetVisible(false);
  if (IsSelected() && event->button() == Qt::LeftButton) {
    const QPointF end = OutlineCorner();
    if (QLineF(m_pressPoint, end).length() >= 1.0) {
      const QPointF offset = BasicPageItem::PixelsToPoints(end) - BasicPageItem::PixelsToPoints(m_pressPoint);
      // Undoes the drag's translation: the outline lies on the caret again.
      m_preview->SetBoundingRect(mapRectToItem(m_preview, GetRect()));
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
