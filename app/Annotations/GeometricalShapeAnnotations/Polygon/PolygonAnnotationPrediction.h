#pragma once
// A polygon's preview: the frame its vertices are stretched with.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class PolygonAnnotationPrediction : public GeometricalShapeAnnotationPrediction {
  Q_OBJECT
public:
  PolygonAnnotationPrediction(const std::shared_ptr<PolygonAnnotation>& annotation, QGraphicsItem* pageItem,
                              QGraphicsItem* parent)
      : GeometricalShapeAnnotationPrediction(pageItem, parent), m_annotation(annotation) {}

public slots:
  // The frame on rect, its handles centred on rect's corners.
  void SetBoundingRect(const QRectF& rect) override { StoreGrownRect(rect); }

private:
  std::shared_ptr<PolygonAnnotation> m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
