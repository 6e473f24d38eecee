#include "app/Annotations/AnnotationViewPrediciton.h"

#include "app/Common/UIHelpers.h"

#include <QPainter>
#include <QPen>

namespace Brevanteclor {
namespace Vyk {

AnnotationViewPrediciton::AnnotationViewPrediciton(QGraphicsItem* parent) : QGraphicsObject(parent) {
  setVisible(false);
  setAcceptedMouseButtons(Qt::NoButton);
  setZValue(2);
}

void AnnotationViewPrediciton::SetSize(qreal, qreal) {}

void AnnotationViewPrediciton::SetBoundingRect(const QRectF&) {}

qreal AnnotationViewPrediciton::GetPenWidth() const { return UIScaled(1); }

void AnnotationViewPrediciton::ShowPlaced(const QTransform& placement) {
  setTransform(placement);
  update();
  SetVisible(true);
}

void AnnotationViewPrediciton::Rest() {
  SetVisible(false);
  setTransform(QTransform());
}

void AnnotationViewPrediciton::DrawOutline(QPainter* painter) const {
  QPen pen(Qt::blue, GetPenWidth(), Qt::DashLine);
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(GetOutline());
}

QRectF AnnotationViewPrediciton::OutlineBounds() const {
  // The cosmetic pen reaches at most a pixel beyond the path at zoom 1.
  return GetOutline().boundingRect().adjusted(-2, -2, 2, 2);
}

} // namespace Vyk
} // namespace Brevanteclor
