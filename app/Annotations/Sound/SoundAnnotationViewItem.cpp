#include "app/Annotations/Sound/SoundAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

SoundAnnotationViewItem::SoundAnnotationViewItem(const SoundAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                               double pixelsPerPoint)
    : AnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_sound(annotation) {
  // A page already turned when the item is made.
  KeepUprightOnScreen();
}

} // namespace Vyk
} // namespace Brevanteclor
