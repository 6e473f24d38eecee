#include "app/Common/DrawingUtilities.h"

#include <QImage>
#include <QPolygonF>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

QRectF PathBoundingRect(const QVector<QPointF>& points) {
  if (points.isEmpty())
    return QRectF();
  return QPolygonF(points).boundingRect();
}

void ApplyImageOpacity(QImage& image, const QColor& keyColor, double opacity) {
  if (image.isNull())
    return;
  int alpha = 0;
  if (opacity >= 1)
    alpha = 255;
  else if (opacity > 0)
    alpha = static_cast<int>(std::floor(opacity * 256));
  // Straight alpha so that a pixel's colour survives a new alpha.
  if (image.format() != QImage::Format_ARGB32)
    image = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = keyColor.rgba();
  const bool haveKey = keyColor.isValid();
  for (int y = 0; y < image.height(); ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (haveKey && row[x] == key)
        continue;
      row[x] = qRgba(qRed(row[x]), qGreen(row[x]), qBlue(row[x]), alpha);
    }
  }
}

} // namespace Vyk
} // namespace Brevanteclor
