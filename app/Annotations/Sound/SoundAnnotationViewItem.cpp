#include "app/Annotations/Sound/SoundAnnotationViewItem.h"

#include "app/Annotations/Sound/SoundAnnotationPrediciton.h"

namespace Brevanteclor {
namespace Vyk {

SoundAnnotationViewItem::SoundAnnotationViewItem(const SoundAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                               QGraphicsItem* parent)
    : AnnotationViewItem(annotation, pageItem, parent), m_sound(annotation) {
  auto* preview = new SoundAnnotationPrediciton(annotation, this);
  preview->SetVisible(false);
  AttachPrediction(preview);
}

void SoundAnnotationViewItem::SetBorderRect(const RectAUS& rect) {
  AnnotationViewItem::SetBorderRect(rect);
  if (AnnotationViewPrediciton* preview = GetPrediction())
    preview->SetBoundingRect(mapRectToItem(preview, GetRect()));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
