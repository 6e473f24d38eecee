#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotationPrediction.h"

#include <QPainter>
#include <QPen>

namespace Brevanteclor {
namespace Vyk {

void InkAnnotationPrediction::DrawShape(QPainter* painter) const {
  painter->save();
  painter->setPen(QPen(Qt::blue, GetPenWidth(), Qt::DashLine));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(GetRect());
  painter->setClipRect(boundingRect().adjusted(-1.0, -1.0, 1.0, 1.0), Qt::ReplaceClip);
  painter->restore();
  // The clip went with the restore: strokes stretched past the frame by a
  // drag still show whole.
  painter->setPen(QPen(Qt::blue, GetPenWidth(), Qt::SolidLine));
  for (const QVector<QPointF>& stroke : m_strokes)
    painter->drawPolyline(stroke.constData(), stroke.size());
}

} // namespace Vyk
} // namespace Brevanteclor
