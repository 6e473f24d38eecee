#pragma once
// A line's preview: the line with its first two leader lines and its ending
// symbols inside the frame, so an arrow is seen to point where it will.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"
#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotation.h"

#include <QLineF>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class LineAnnotationPrediction : public GeometricalShapeAnnotationPrediction {
  Q_OBJECT
public:
  LineAnnotationPrediction(const std::shared_ptr<LineAnnotation>& annotation, QGraphicsItem* pageItem,
                           QGraphicsItem* parent)
      : GeometricalShapeAnnotationPrediction(pageItem, parent), m_annotation(annotation) {}

  // In the preview's coordinates: the segment the line is drawn on, its
  // leader lines and the outlines of its two ending symbols.
  void SetLine(const QLineF& drawn, const QVector<QLineF>& leaders, const QPainterPath& startEnding,
               const QPainterPath& endEnding);

public slots:
  // The frame on rect, its handles centred on rect's corners.
  void SetBoundingRect(const QRectF& rect) override { StoreGrownRect(rect); }

private:
  std::shared_ptr<LineAnnotation> m_annotation;
};

} // namespace Vyk
} // namespace Brevanteclor
