#include "app/Common/DrawingUtilities.h"

#include <QPolygonF>

namespace Brevanteclor {
namespace Vyk {

QRectF PathBoundingRect(const QVector<QPointF>& points) {
  if (points.isEmpty())
    return QRectF();
  return QPolygonF(points).boundingRect();
}

} // namespace Vyk
} // namespace Brevanteclor
