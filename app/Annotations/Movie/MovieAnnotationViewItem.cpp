#include "app/Annotations/Movie/MovieAnnotationViewItem.h"

#include "app/Annotations/Movie/MovieAnnotationPrediciton.h"

namespace Brevanteclor {
namespace Vyk {

MovieAnnotationViewItem::MovieAnnotationViewItem(const MovieAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                               QGraphicsItem* parent)
    : AnnotationViewItem(annotation, pageItem, parent), m_movie(annotation) {
  AttachPrediction(new MovieAnnotationPrediciton(annotation, this));
}

void MovieAnnotationViewItem::SetBorderRect(const RectAUS& rect) {
  AnnotationViewItem::SetBorderRect(rect);
  if (AnnotationViewPrediciton* preview = GetPrediction())
    preview->SetBoundingRect(mapRectToItem(preview, GetRect()));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
