#include "app/Annotations/Caret/CaretAnnotationViewItem.h"

#include "app/Annotations/Caret/CaretAnnotationPrediction.h"

#include <QCursor>

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

CaretAnnotationViewItem::CaretAnnotationViewItem(const CaretAnnotationPtr& caret, QGraphicsItem* pageItem,
                                                 QGraphicsItem* parent)
    : MarkupAnnotationViewItem(caret, pageItem, parent), m_caret(caret) {
  AttachPrediction(new CaretAnnotationPrediction(caret, this));
}

void CaretAnnotationViewItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // The picture of the pointer's state fills the item's rectangle, then
  // the frame.
  const QImage& image = backgroundImages[m_state];
  painter->drawImage(QRectF(qRound(rect.x()), qRound(rect.y()), qRound(rect.width()), qRound(rect.height())), image,
                     QRectF(0, 0, image.width(), image.height()));
  PaintFrame(painter);
}

void CaretAnnotationViewItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (event->button() == Qt::LeftButton && IsSelected() && !PressesGoToPage())
    setCursor(Qt::SizeAllCursor);
  AnnotationViewItem::mousePressEvent(event);
}

void CaretAnnotationViewItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  // A caret not yet chosen, or a press of several buttons, is no move: the
  // small mark is too easily caught by a stray drag.
  if (!IsSelected() || event->buttons() != Qt::LeftButton)
    return;
  AnnotationViewItem::mouseMoveEvent(event);
}

void CaretAnnotationViewItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  setCursor(Qt::ArrowCursor);
  AnnotationViewItem::mouseReleaseEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
