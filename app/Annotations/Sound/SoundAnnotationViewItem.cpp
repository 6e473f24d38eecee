#include "app/Annotations/Sound/SoundAnnotationViewItem.h"

#include "app/Annotations/Sound/SoundAnnotationPrediciton.h"

namespace Brevanteclor {
namespace Vyk {

SoundAnnotationViewItem::SoundAnnotationViewItem(const SoundAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                               QGraphicsItem* parent)
    : AnnotationViewItem(annotation, pageItem, parent), m_sound(annotation) {
  AttachPrediction(new SoundAnnotationPrediciton(annotation, this));
  // A page already turned when the item is made.
  KeepUprightOnScreen();
}

} // namespace Vyk
} // namespace Brevanteclor
