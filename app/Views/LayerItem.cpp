/*
 * Paints an optional image stretched over a rectangle that is set separately, and otherwise only
 * carries child items.
 */
#include "app/Views/LayerItem.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

LayerItem::LayerItem(QGraphicsItem* parent) : QGraphicsItem(parent) {
  setFlag(QGraphicsItem::ItemIgnoresTransformations, false);
}

void LayerItem::SetBoundingRect(const QRectF& rect) {
  // Announced before m_rect changes, so that the scene can still clear the old area.
  prepareGeometryChange();
  m_rect = rect;
}

void LayerItem::SetImage(const QImage& image) {
  m_image = image;
  update();
}

void LayerItem::SetIgnoresTransformations(bool ignore) { setFlag(QGraphicsItem::ItemIgnoresTransformations, ignore); }

void LayerItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->fillRect(m_rect, Qt::transparent);
  // The whole image is fitted to the rectangle: 200 by 100 pixels in a 100 by 50 rectangle appear
  // at half size.
  if (!m_image.isNull())
    painter->drawImage(m_rect, m_image, QRectF(m_image.rect()));
}

} // namespace Vyk
} // namespace Brevanteclor
