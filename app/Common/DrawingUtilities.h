#pragma once
// Two helpers of annotation drawing: the box of a point list, and fading an
// image outside one key colour (the stamp preview that follows the mouse).
#include <QColor>
#include <QRectF>
#include <QVector>

class QImage;

namespace Brevanteclor {
namespace Vyk {

// Null for no points.
QRectF PathBoundingRect(const QVector<QPointF>& points);
// Every pixel but those equal to the key colour gets the opacity's alpha
// (0.7 gives 179); colours are kept. Premultiplied images are converted first.
void ApplyImageOpacity(QImage& image, const QColor& keyColor, double opacity);

} // namespace Vyk
} // namespace Brevanteclor
