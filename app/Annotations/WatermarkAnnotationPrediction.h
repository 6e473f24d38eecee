#pragma once
// A watermark's preview: the frame that moves, stretches and turns with the
// watermark (and so with every watermark of its group).
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"
#include "app/Annotations/WatermarkAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class WatermarkAnnotationPrediction : public GeometricalShapeAnnotationPrediction {
  Q_OBJECT
public:
  WatermarkAnnotationPrediction(const WatermarkAnnotationPtr& annotation, QGraphicsItem* parent)
      : GeometricalShapeAnnotationPrediction(parent), m_annotation(annotation) {}

private:
  WatermarkAnnotationPtr m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
