#include "app/Common/DrawingUtilities.h"

#include <QColor>
#include <QImage>
#include <QPolygonF>

namespace Brevanteclor {
namespace Vyk {

QRectF PathBoundingRect(const QVector<QPointF>& points) {
  if (points.isEmpty())
    return QRectF();
  return QPolygonF(points).boundingRect();
}

void ApplyImageOpacity(QImage& image, const QColor& key, double opacity) {
  if (image.isNull())
    return;
  const int alpha = !(opacity > 0) ? 0 : opacity >= 1 ? 255 : static_cast<int>(opacity * 256);
  const QRgb keyValue = key.rgba();
  if (image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      // A pixel without any cover has no colour to compare: a clear key
      // matches every clear pixel, whatever its colour bytes hold (the stamp
      // cursor's picture is cleared to transparent black, which would
      // otherwise come out as a dark box around the stamp).
      if (!key.isValid() || (row[x] != keyValue && !(key.alpha() == 0 && qAlpha(row[x]) == 0)))
        row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
  }
}

} // namespace Vyk
} // namespace Brevanteclor
