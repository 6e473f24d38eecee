/*
 * Keeps an invisible scene item whose one visible effect is its cursor, blank until SetCursorImage
 * hands it a picture, over the area last given to SetBoundingRect.
 */
#include "app/Annotations/AddingAnnotationsLayer.h"

#include <QCursor>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace Brevanteclor {
namespace Vyk {

AddingAnnotationsLayer::AddingAnnotationsLayer(QGraphicsItem* parent) : QGraphicsObject(parent) {
  setAcceptHoverEvents(false);
  setZValue(3);
  setCursor(Qt::BlankCursor);
}

void AddingAnnotationsLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // Transparent over transparent: the pixels below stay as they are.
  painter->save();
  painter->setCompositionMode(QPainter::CompositionMode_SourceOver);
  painter->fillRect(m_boundingRect, Qt::transparent);
  painter->restore();
}

void AddingAnnotationsLayer::SetCursorImage(const QImage& image, int hotSpotMode) {
  const QPixmap pixmap = QPixmap::fromImage(image);
  if (hotSpotMode == HotSpotBottomLeft)
    setCursor(QCursor(pixmap, 0, image.height()));
  else
    setCursor(QCursor(pixmap));
}

void AddingAnnotationsLayer::SetBoundingRect(const QRectF& rect) {
  // The scene indexes items by their bounds, so it has to be told before m_boundingRect changes;
  // the other order would leave the index stale.
  prepareGeometryChange();
  m_boundingRect = rect;
}

} // namespace Vyk
} // namespace Brevanteclor
