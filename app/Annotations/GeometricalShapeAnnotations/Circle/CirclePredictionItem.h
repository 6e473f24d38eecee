#pragma once
// A circle's preview: the frame with the ellipse of the circle's inner
// rectangle inside it.
#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

class CirclePredictionItem : public GeometricalShapeAnnotationPrediction {
  Q_OBJECT
public:
  CirclePredictionItem(const std::shared_ptr<CircleAnnotation>& annotation, QGraphicsItem* pageItem,
                       QGraphicsItem* parent)
      : GeometricalShapeAnnotationPrediction(pageItem, parent), m_annotation(annotation) {}

  // The inner rectangle in the preview's coordinates; an empty one (the
  // library could not give it) leaves the frame alone.
  void SetEllipse(const QRectF& inner);

private:
  std::shared_ptr<CircleAnnotation> m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
