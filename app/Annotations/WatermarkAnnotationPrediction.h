#pragma once
// A watermark's preview: the frame on the watermark's own, turned rectangle
// that moves, stretches and turns with the watermark (and so with every
// watermark of its group), and the knob that turns it.
#include "app/Annotations/GeometricalShapeAnnotations/RotatableShapeAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

class WatermarkAnnotationPrediction : public RotatableShapeAnnotationPrediction {
  Q_OBJECT
public:
  WatermarkAnnotationPrediction(QGraphicsItem* pageItem, QGraphicsItem* parent)
      : RotatableShapeAnnotationPrediction(pageItem, parent) {}

public slots:
  // Tells the developer's output of the turn it asks for.
  void ChangeRotationRequest() override;
};

} // namespace Vyk
} // namespace Brevanteclor
