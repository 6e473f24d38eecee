/*
 * Strokes the outline round a cell's picture: the cell passes a rectangle to SetRect, and paint
 * draws its edge without a fill, so the picture beneath stays in sight.
 */
#include "app/PreviewPanel/ThumbnailPageFrameItem.h"

#include "app/Common/UIHelpers.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

ThumbnailPageItem::ThumbnailPageFrameItem::ThumbnailPageFrameItem(ThumbnailPageItem* cell) : QGraphicsItem(cell) {}

void ThumbnailPageItem::ThumbnailPageFrameItem::SetRect(const QRectF& rect) {
  // Must precede the change, since the scene indexes the item by boundingRect, which returns
  // m_rect.
  prepareGeometryChange();
  m_rect = rect;
}

void ThumbnailPageItem::ThumbnailPageFrameItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  const double k = parentItem() && parentItem()->scale() > 0 ? parentItem()->scale() : 1.0;
  painter->fillRect(m_rect, Qt::transparent);
  painter->setBrush(Qt::NoBrush);
  painter->setPen(QPen(Qt::black, UIScaled(1) / k, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
  painter->drawRect(m_rect);
}

} // namespace Vyk
} // namespace Brevanteclor
