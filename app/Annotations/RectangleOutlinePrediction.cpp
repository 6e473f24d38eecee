#include "app/Annotations/RectangleOutlinePrediction.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

RectangleOutlinePrediction::RectangleOutlinePrediction(Qt::PenStyle style, QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_style(style) {}

void RectangleOutlinePrediction::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
  update();
}

void RectangleOutlinePrediction::SetSize(qreal width, qreal height) {
  prepareGeometryChange();
  m_rect.setSize(QSizeF(width, height));
  update();
}

QPainterPath RectangleOutlinePrediction::GetOutline() const {
  QPainterPath path;
  path.addRect(m_rect);
  return path;
}

void RectangleOutlinePrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // The cosmetic pen reaches half a pixel beyond the rectangle.
  painter->setClipRect(m_rect.adjusted(-1, -1, 1, 1), Qt::ReplaceClip);
  QPen pen(Qt::blue, GetPenWidth(), m_style, Qt::RoundCap);
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(m_rect);
}

} // namespace Vyk
} // namespace Brevanteclor
