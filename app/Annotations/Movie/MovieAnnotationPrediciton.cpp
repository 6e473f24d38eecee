#include "app/Annotations/Movie/MovieAnnotationPrediciton.h"

#include "app/Annotations/DashedPreviewOutline.h"
#include "app/Annotations/Movie/MovieAnnotationViewItem.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

MovieAnnotationPrediciton::MovieAnnotationPrediciton(const MovieAnnotationPtr& annotation, QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {
  // On its own item it starts on the item's rectangle.
  QGraphicsObject* owner = parent ? parent->toGraphicsObject() : nullptr;
  if (auto* item = qobject_cast<MovieAnnotationViewItem*>(owner))
    m_rect = mapRectFromItem(item, item->GetRect());
}

void MovieAnnotationPrediciton::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
}

void MovieAnnotationPrediciton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  PaintDashedPreviewOutline(painter, m_rect, GetPenWidth());
}

} // namespace Vyk
} // namespace Brevanteclor
