#pragma once
// An ink annotation's preview: the frame its strokes are stretched with; the
// frame alone stands for them while dragging (a thousand strokes would hide
// it).
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Ink/InkAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class InkAnnotationPrediction : public GeometricalShapeAnnotationPrediction {
  Q_OBJECT
public:
  InkAnnotationPrediction(const std::shared_ptr<InkAnnotation>& annotation, QGraphicsItem* parent)
      : GeometricalShapeAnnotationPrediction(parent), m_annotation(annotation) {}

private:
  std::shared_ptr<InkAnnotation> m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
