#include "app/Annotations/Movie/MovieAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

MovieAnnotationViewItem::MovieAnnotationViewItem(const MovieAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                               double pixelsPerPoint)
    : AnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_movie(annotation) {
  // A page already turned when the item is made.
  KeepUprightOnScreen();
}

} // namespace Vyk
} // namespace Brevanteclor
