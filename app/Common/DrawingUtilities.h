#pragma once
// A helper of annotation drawing: the box of a point list. Fading an image
// outside one key colour is ApplyImageOpacity (app/Common/UIHelpers.h).
#include <QRectF>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

// Null for no points.
QRectF PathBoundingRect(const QVector<QPointF>& points);

} // namespace Vyk
} // namespace Brevanteclor
