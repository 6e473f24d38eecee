#pragma once
// The dashed blue rectangle a placing preview draws where the new annotation
// will sit.
#include <QtGlobal>

class QPainter;
class QRectF;

namespace Brevanteclor {
namespace Vyk {

void PaintDashedPreviewOutline(QPainter* painter, const QRectF& rect, qreal penWidth);

} // namespace Vyk
} // namespace Brevanteclor
