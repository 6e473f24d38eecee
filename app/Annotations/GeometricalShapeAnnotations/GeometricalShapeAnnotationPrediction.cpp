#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"

#include "app/Annotations/AnnotationViewItem.h"
#include "app/Common/UIHelpers.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

GeometricalShapeAnnotationPrediction::GeometricalShapeAnnotationPrediction(QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent) {}

void GeometricalShapeAnnotationPrediction::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
  update();
}

void GeometricalShapeAnnotationPrediction::SetShape(const QPainterPath& shape) {
  prepareGeometryChange();
  m_shape = shape;
  update();
}

void GeometricalShapeAnnotationPrediction::TranslateShape(const QPointF& shift) {
  if (m_shape.isEmpty())
    return;
  prepareGeometryChange();
  m_shape.translate(-shift);
}

QPainterPath GeometricalShapeAnnotationPrediction::GetOutline() const {
  QPainterPath path;
  path.addRect(m_rect);
  path.addPath(m_shape);
  return path;
}

void GeometricalShapeAnnotationPrediction::SetVisible(bool visible) {
  m_shown = visible;
  AnnotationViewPrediciton::SetVisible(visible);
}

void GeometricalShapeAnnotationPrediction::ShowPlaced(const QTransform& placement) {
  SetPlacement(placement);
  m_carried = true;
  setVisible(true);
  update();
}

void GeometricalShapeAnnotationPrediction::Rest() {
  setTransform(QTransform());
  m_carried = false;
  setVisible(m_shown);
  update();
}

void GeometricalShapeAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // The frame and handles of the selected shape; the kind's outline where a
  // drag carries it.
  if (m_carried)
    DrawOutline(painter);
  if (m_shown)
    DrawFrameAndHandles(painter);
}

QRectF GeometricalShapeAnnotationPrediction::boundingRect() const {
  const qreal h = GetHandleSize();
  return OutlineBounds().united(m_rect.adjusted(-2 * h, -2 * h, 2 * h, 2 * h));
}

qreal GeometricalShapeAnnotationPrediction::GetHandleSize() const {
  // The item's handles and these are one size: the same on screen at any zoom.
  if (auto* item = dynamic_cast<const AnnotationViewItem*>(parentItem()))
    return item->GetHandleSize();
  return UIScaledF(6.0);
}

QVector<QRectF> GeometricalShapeAnnotationPrediction::GetHandleRects() const {
  const qreal h = GetHandleSize();
  const QSizeF side(h, h);
  const QPointF half(h / 2, h / 2);
  return {QRectF(m_rect.topLeft() - half, side), QRectF(m_rect.topRight() - half, side),
          QRectF(m_rect.bottomLeft() - half, side), QRectF(m_rect.bottomRight() - half, side)};
}

void GeometricalShapeAnnotationPrediction::DrawFrameAndHandles(QPainter* painter) const {
  QPen pen(m_deleteHover ? Qt::red : Qt::blue, GetPenWidth(), Qt::SolidLine, Qt::RoundCap);
  pen.setCosmetic(true);
  painter->save();
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  if (transform().isIdentity()) {
    painter->drawRect(m_rect);
    // The handles stay blue under the delete tool.
    for (const QRectF& handle : GetHandleRects())
      painter->fillRect(handle, Qt::blue);
  } else {
    // Carried by a drag that may stretch the frame: the frame goes where the
    // drag puts it, the handles keep their size and turn on its corners.
    const QTransform carried = OwnTurn() * transform();
    bool invertible = false;
    const QTransform back = carried.inverted(&invertible);
    if (invertible) {
      painter->setWorldTransform(back * painter->worldTransform());
      painter->drawPolygon(carried.map(QPolygonF(m_rect)));
      const qreal h = GetHandleSize();
      painter->setPen(Qt::NoPen);
      painter->setBrush(Qt::blue);
      for (const QPointF& corner : {m_rect.topLeft(), m_rect.topRight(), m_rect.bottomLeft(), m_rect.bottomRight()}) {
        QTransform square;
        const QPointF at = carried.map(corner);
        square.translate(at.x(), at.y());
        square.rotate(rotation());
        painter->drawPolygon(square.map(QPolygonF(QRectF(-h / 2, -h / 2, h, h))));
      }
    }
  }
  painter->restore();
}

void GeometricalShapeAnnotationPrediction::SetDeleteHover(bool on) {
  if (m_deleteHover == on)
    return;
  m_deleteHover = on;
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
