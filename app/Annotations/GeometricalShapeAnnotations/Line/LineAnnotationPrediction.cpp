/*
 * Joins leader lines, drawn line and ending symbols into one path, handed over as the preview's
 * shape.
 */
#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

void LineAnnotationPrediction::SetLine(const QLineF& drawn, const QVector<QLineF>& leaders,
                                       const QPainterPath& startEnding, const QPainterPath& endEnding) {
  QPainterPath path;
  // A third leader segment is the drawn line itself, added below.
  for (int i = 0; i < leaders.size() && i < 2; ++i) {
    path.moveTo(leaders[i].p1());
    path.lineTo(leaders[i].p2());
  }
  path.moveTo(drawn.p1());
  path.lineTo(drawn.p2());
  path.addPath(startEnding);
  path.addPath(endEnding);
  SetShape(path);
}

} // namespace Vyk
} // namespace Brevanteclor
