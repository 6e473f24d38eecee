#include "app/Annotations/Caret/CaretAnnotationPrediction.h"

#include "app/Annotations/DashedPreviewOutline.h"
#include "app/Annotations/Caret/CaretAnnotationViewItem.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

CaretAnnotationPrediction::CaretAnnotationPrediction(const CaretAnnotationPtr& annotation, QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {
  // On a caret's item it starts on the item's rectangle.
  QGraphicsObject* owner = parent ? parent->toGraphicsObject() : nullptr;
  if (auto* item = qobject_cast<CaretAnnotationViewItem*>(owner))
    m_rect = mapRectFromItem(item, item->GetRect());
}

void CaretAnnotationPrediction::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
}

void CaretAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  PaintDashedPreviewOutline(painter, m_rect, GetPenWidth());
}

} // namespace Vyk
} // namespace Brevanteclor
