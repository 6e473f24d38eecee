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
  // The dashes are the circle's own border dashes.
  CirclePredictionItem(const std::shared_ptr<CircleAnnotation>& annotation, QGraphicsItem* pageItem,
                       QGraphicsItem* parent);

  // The inner rectangle in the preview's coordinates; an empty one (the
  // library could not give it) leaves the frame alone.
  void SetEllipse(const QRectF& inner);
  // The frame's width and height.
  void SetSize(qreal width, qreal height) override;
  const DashPattern& GetBorderDashPattern() const { return m_dashes; }
  // The ellipse, blue with the stored dashes, kept within the preview.
  void DrawShape(QPainter* painter) const override;

public slots:
  // The frame on rect, its handles centred on rect's corners.
  void SetBoundingRect(const QRectF& rect) override { StoreGrownRect(rect); }
  void SetBorderDashPattern(const Brevanteclor::Vyk::DashPattern& pattern) { m_dashes = pattern; }

private:
  std::shared_ptr<CircleAnnotation> m_annotation;
  DashPattern m_dashes;
};

} // namespace Vyk
} // namespace Brevanteclor
