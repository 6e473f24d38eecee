#include "app/Annotations/Sound/SoundAnnotationPrediciton.h"

#include "app/Annotations/DashedPreviewOutline.h"
#include "app/Annotations/Sound/SoundAnnotationViewItem.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

SoundAnnotationPrediciton::SoundAnnotationPrediciton(const SoundAnnotationPtr& annotation, QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_annotation(annotation) {
  // On its own item it starts on the item's rectangle.
  QGraphicsObject* owner = parent ? parent->toGraphicsObject() : nullptr;
  if (auto* item = qobject_cast<SoundAnnotationViewItem*>(owner))
    m_rect = mapRectFromItem(item, item->GetRect());
}

void SoundAnnotationPrediciton::SetBoundingRect(const QRectF& rect) {
  prepareGeometryChange();
  m_rect = rect;
}

void SoundAnnotationPrediciton::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  PaintDashedPreviewOutline(painter, m_rect, GetPenWidth());
}

} // namespace Vyk
} // namespace Brevanteclor
