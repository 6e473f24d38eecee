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

QTransform AnnotationViewPrediciton::OwnTurn() const {
  const QPointF origin = transformOriginPoint();
  QTransform turn;
  turn.translate(origin.x(), origin.y());
  turn.rotate(rotation());
  turn.scale(scale(), scale());
  turn.translate(-origin.x(), -origin.y());
  return turn;
}

QPainterPath AnnotationViewPrediciton::GetPath() const {
  return (OwnTurn() * transform() * QTransform::fromTranslate(pos().x(), pos().y())).map(GetOutline());
}

void AnnotationViewPrediciton::SetPlacement(const QTransform& placement) {
  // The scene turns the preview first, then applies the transform, then
  // moves it to its place: a placement in the item's coordinates goes
  // between the place and its undoing.
  const QTransform place = QTransform::fromTranslate(pos().x(), pos().y());
  setTransform(place * placement * place.inverted());
}

void AnnotationViewPrediciton::ShowPlaced(const QTransform& placement) {
  SetPlacement(placement);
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
