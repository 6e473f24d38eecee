#pragma once
// A polyline's preview: the frame its vertices are stretched with.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class PolyLineAnnotationPrediction : public GeometricalShapeAnnotationPrediction {
  Q_OBJECT
public:
  PolyLineAnnotationPrediction(const std::shared_ptr<PolyLineAnnotation>& annotation, QGraphicsItem* pageItem,
                               QGraphicsItem* parent)
      : GeometricalShapeAnnotationPrediction(pageItem, parent), m_annotation(annotation) {}

  // The frame on rect, its handles centred on rect's corners.
  void SetBoundingRect(const QRectF& rect) override { StoreGrownRect(rect); }

private:
  std::shared_ptr<PolyLineAnnotation> m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
