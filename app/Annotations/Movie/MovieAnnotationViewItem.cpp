#include "app/Annotations/Movie/MovieAnnotationViewItem.h"

#include "app/Annotations/Movie/MovieAnnotationPrediciton.h"

namespace Brevanteclor {
namespace Vyk {

MovieAnnotationViewItem::MovieAnnotationViewItem(const MovieAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                               QGraphicsItem* parent)
    : AnnotationViewItem(annotation, pageItem, parent), m_movie(annotation) {
  auto* preview = new MovieAnnotationPrediciton(annotation, this);
  preview->SetVisible(false);
  AttachPrediction(preview);
}

void MovieAnnotationViewItem::SetBorderRect(const RectAUS& rect) {
  AnnotationViewItem::SetBorderRect(rect);
  if (AnnotationViewPrediciton* preview = GetPrediction())
    preview->SetBoundingRect(mapRectToItem(preview, GetRect()));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
