#include "app/Annotations/Movie/MovieAnnotationViewItem.h"

#include "app/Annotations/Movie/MovieAnnotationPrediciton.h"

namespace Brevanteclor {
namespace Vyk {

MovieAnnotationViewItem::MovieAnnotationViewItem(const MovieAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                               QGraphicsItem* parent)
    : AnnotationViewItem(annotation, pageItem, parent), m_movie(annotation) {
  AttachPrediction(new MovieAnnotationPrediciton(annotation, this));
  // A page already turned when the item is made.
  KeepUprightOnScreen();
}

} // namespace Vyk
} // namespace Brevanteclor
