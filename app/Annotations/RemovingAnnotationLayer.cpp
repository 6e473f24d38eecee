#include "app/Annotations/RemovingAnnotationLayer.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

RemovingAnnotationLayer::RemovingAnnotationLayer(QGraphicsItem* parent) : QGraphicsObject(parent) {
  // Above the annotation items (z 1), where the adding layer lies too (only
  // one of them is shown at a time). Neither movable nor selectable, it
  // leaves every press to the items below; it takes no hovers either.
  setZValue(3);
}

void RemovingAnnotationLayer::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  painter->fillRect(boundingRect(), Qt::transparent);
}

void RemovingAnnotationLayer::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_layerRect = rect;
}

} // namespace Vyk
} // namespace Brevanteclor
