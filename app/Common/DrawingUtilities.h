#pragma once
// Helpers of annotation drawing: the box of a point list, and the fading of
// an image outside one key colour.
#include <QRectF>
#include <QVector>

class QColor;
class QImage;

namespace Brevanteclor {
namespace Vyk {

// Null for no points.
QRectF PathBoundingRect(const QVector<QPointF>& points);
// Every pixel whose RGBA differs from key's (every pixel for an invalid key;
// a clear key matches every clear pixel) keeps its RGB and gets the alpha of opacity (0 at or below 0, 255 at or
// above 1, else opacity x 256 with the fraction dropped).
void ApplyImageOpacity(QImage& image, const QColor& key, double opacity);

} // namespace Vyk
} // namespace Brevanteclor
