#include "app/Annotations/DashedPreviewOutline.h"

#include <QPainter>
#include <QPen>
#include <QRectF>

namespace Brevanteclor {
namespace Vyk {

void PaintDashedPreviewOutline(QPainter* painter, const QRectF& rect, qreal penWidth) {
  // The cosmetic pen reaches half a pixel beyond the rectangle.
  painter->setClipRect(rect.adjusted(-1, -1, 1, 1), Qt::ReplaceClip);
  QPen pen(Qt::blue, penWidth, Qt::DashLine, Qt::RoundCap);
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(rect);
}

} // namespace Vyk
} // namespace Brevanteclor
