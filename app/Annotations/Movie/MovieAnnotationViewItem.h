#pragma once
// The on-page item of a movie annotation: no picture of its own (the page
// draws the annotation), only the frame shown while it is selected or under
// the delete tool. A click selects it and plays nothing; it is not dragged
// alone, but moves with a multiple selection. It keeps upright on screen
// while the view turns the page.
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/Movie/MovieAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class MovieAnnotationViewItem : public AnnotationViewItem {
  Q_OBJECT
public:
  MovieAnnotationViewItem(const MovieAnnotationPtr& annotation, QGraphicsItem* pageItem, QGraphicsItem* parent);

public slots:
  // The base placement, with the preview laid on the new rectangle.
  void SetBorderRect(const RectAUS& rect) override;
  void UpdateTotalRotation() override { KeepUprightOnScreen(); }

private:
  MovieAnnotationPtr m_movie;
};

} // namespace Vyk
} // namespace Brevanteclor
