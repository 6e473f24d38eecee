#include "app/Annotations/StickyNote/StickyNoteAnnotationPrediction.h"

#include "app/Annotations/DashedPreviewOutline.h"
#include "app/Annotations/StickyNote/StickyNoteAnnotationViewItem.h"

#include <QPainter>

namespace Brevanteclor {
namespace Vyk {

StickyNoteAnnotationPrediction::StickyNoteAnnotationPrediction(const StickyNoteAnnotationPtr& annotation,
                                                               QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), annotation(annotation) {
  // Built on its icon, it starts on the icon's rectangle.
  if (auto* item = dynamic_cast<StickyNoteAnnotationViewItem*>(parent))
    rect = mapRectFromParent(item->GetRect());
}

void StickyNoteAnnotationPrediction::SetBoundingRect(const QRectF& r) {
  prepareGeometryChange();
  rect = r;
  update();
}

QPainterPath StickyNoteAnnotationPrediction::GetOutline() const {
  QPainterPath path;
  path.addRect(rect);
  return path;
}

void StickyNoteAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  PaintDashedPreviewOutline(painter, rect, GetPenWidth());
}

} // namespace Vyk
} // namespace Brevanteclor
