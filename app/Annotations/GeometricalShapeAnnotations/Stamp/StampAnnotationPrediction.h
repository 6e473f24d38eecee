#pragma once
// A stamp's preview: the frame that moves, stretches and turns with the stamp.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class StampAnnotationPrediction : public GeometricalShapeAnnotationPrediction {
  Q_OBJECT
public:
  StampAnnotationPrediction(const std::shared_ptr<StampAnnotation>& annotation, QGraphicsItem* parent)
      : GeometricalShapeAnnotationPrediction(parent), m_annotation(annotation) {}

private:
  std::shared_ptr<StampAnnotation> m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
