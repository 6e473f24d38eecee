#include "app/AcroForms/FileSelectItemIndicator.h"
#include "app/Common/DebugMessages.h"

#include <QCursor>
#include <QDebug>
#include <QPainter>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::FileSelectItemIndicator::FileSelectItemIndicator(
    TextEditFormFieldMainViewItem* owner, QGraphicsItem* parent, qreal x, qreal y, qreal width, qreal height)
    : QGraphicsItem(parent), m_owner(owner) {
  SetRect(x, y, width, height);
  setCursor(Qt::PointingHandCursor);
  setAcceptHoverEvents(true);
  setFlag(ItemIsFocusable, true);
  setFlag(ItemIsSelectable, true);
}

void AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::FileSelectItemIndicator::SetRect(qreal x, qreal y,
                                                                                                     qreal width,
                                                                                                     qreal height) {
  prepareGeometryChange();
  m_rect = QRectF(0, 0, std::max<qreal>(width, 0), std::max<qreal>(height, 0));
  setPos(x, y);
}

QRectF AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::FileSelectItemIndicator::boundingRect() const {
  return m_rect;
}

void AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::FileSelectItemIndicator::paint(
    QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  if (m_rect.isEmpty())
    return;
  const QTransform& t = painter->worldTransform();
  const qreal scale = std::max<qreal>(std::hypot(t.m11(), t.m12()), 1e-6);
  const qreal w = m_rect.width(), h = m_rect.height();
  painter->fillRect(m_rect, QColor(205, 232, 255));
  // One device pixel wide at any zoom.
  painter->setPen(QPen(Qt::black, 1 / scale));
  painter->drawLine(QPointF(w / 2, 1), QPointF(w / 2, h - 1));
  painter->drawLine(QPointF(1, h / 2), QPointF(w - 1, h / 2));
}

void AcroFormFieldItem::AcroFormFieldMainViewTextBoxBackgroundItem::FileSelectItemIndicator::mousePressEvent(
    QGraphicsSceneMouseEvent* event) {
  VYK_DEBUG << "INDICATOR MOUSE PRESS";
  QGraphicsItem::mousePressEvent(event);
}

} // namespace Vyk
} // namespace Brevanteclor
