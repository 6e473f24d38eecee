#include "app/Annotations/AnnotationViewPrediciton.h"

#include "app/Common/UIHelpers.h"

#include <QPainter>
#include <QPen>

namespace Brevanteclor {
namespace Vyk {

AnnotationViewPrediciton::AnnotationViewPrediciton(QGraphicsItem* parent) : QGraphicsItem(parent) {
  setVisible(false);
  setAcceptedMouseButtons(Qt::NoButton);
  setZValue(2);
}

void AnnotationViewPrediciton::SetPath(const QPainterPath& path) {
  prepareGeometryChange();
  m_path = path;
  update();
}

QRectF AnnotationViewPrediciton::boundingRect() const {
  // The cosmetic pen reaches at most a pixel beyond the path at zoom 1.
  return m_path.boundingRect().adjusted(-2, -2, 2, 2);
}

void AnnotationViewPrediciton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  QPen pen(Qt::blue, UIScaled(1), Qt::DashLine);
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(m_path);
}

} // namespace Vyk
} // namespace Brevanteclor
