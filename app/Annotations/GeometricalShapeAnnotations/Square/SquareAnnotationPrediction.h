#pragma once
// A square's preview: its frame alone, the square being its frame.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class SquareAnnotationPrediction : public GeometricalShapeAnnotationPrediction {
  Q_OBJECT
public:
  SquareAnnotationPrediction(const std::shared_ptr<SquareAnnotation>& annotation, QGraphicsItem* pageItem,
                             QGraphicsItem* parent)
      : GeometricalShapeAnnotationPrediction(pageItem, parent), m_annotation(annotation) {}

  // The square is its frame: nothing of it changes with a size.
  void SetSize(qreal, qreal) override { prepareGeometryChange(); }

public slots:
  // The frame on rect, its handles centred on rect's corners.
  void SetBoundingRect(const QRectF& rect) override { StoreGrownRect(rect); }

private:
  std::shared_ptr<SquareAnnotation> m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
