#include "app/Annotations/PopUp/PopUpAnnotationViewItemPrediction.h"

namespace Brevanteclor {
namespace Vyk {

PopUpAnnotationViewItemPrediction::PopUpAnnotationViewItemPrediction(QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent) {}

void PopUpAnnotationViewItemPrediction::SetSize(qreal width, qreal height) {
  prepareGeometryChange();
  m_rect.setSize(QSizeF(width, height));
  update();
}

void PopUpAnnotationViewItemPrediction::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
  update();
}

QPainterPath PopUpAnnotationViewItemPrediction::GetOutline() const {
  QPainterPath path;
  path.addRect(m_rect);
  return path;
}

void PopUpAnnotationViewItemPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  DrawOutline(painter);
}

} // namespace Vyk
} // namespace Brevanteclor
