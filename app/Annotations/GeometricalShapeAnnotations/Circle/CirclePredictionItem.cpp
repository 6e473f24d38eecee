#include "app/Annotations/GeometricalShapeAnnotations/Circle/CirclePredictionItem.h"

#include <QPainter>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

CirclePredictionItem::CirclePredictionItem(const std::shared_ptr<CircleAnnotation>& annotation, QGraphicsItem* pageItem,
                                           QGraphicsItem* parent)
    : GeometricalShapeAnnotationPrediction(pageItem, parent), m_annotation(annotation),
      m_dashes(annotation->GetBorderDashPattern()) {}

void CirclePredictionItem::SetSize(qreal width, qreal height) { ResizeStoredRect(width, height); }

void CirclePredictionItem::DrawShape(QPainter* painter) const {
  const QPainterPath& ellipse = GetShape();
  if (ellipse.isEmpty())
    return;
  QPen pen(Qt::blue, GetPenWidth(), Qt::DashLine);
  pen.setCosmetic(true);
  // A pattern the pen cannot draw (odd, negative, no number, nothing but
  // gaps) keeps the plain dashes.
  const QVector<double>& dashes = m_dashes.dashes;
  bool drawable = !dashes.isEmpty() && dashes.size() % 2 == 0 && dashes.size() <= 64;
  double length = 0;
  for (double d : dashes) {
    drawable = drawable && std::isfinite(d) && d >= 0;
    length += d;
  }
  if (drawable && length > 0 && std::isfinite(m_dashes.phase)) {
    QVector<qreal> pattern;
    for (double d : dashes)
      pattern.append(d);
    pen.setDashPattern(pattern);
    pen.setDashOffset(m_dashes.phase);
  }
  painter->save();
  painter->setClipRect(boundingRect(), Qt::ReplaceClip);
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(ellipse);
  painter->restore();
}

void CirclePredictionItem::SetEllipse(const QRectF& inner) {
  QPainterPath path;
  if (!inner.isEmpty())
    path.addEllipse(inner);
  SetShape(path);
}

} // namespace Vyk
} // namespace Brevanteclor
