#pragma once
// A circle on the page: hit over its whole rectangle; while it is dragged
// the preview shows the ellipse of its inner rectangle inside the frame.
#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

class CirclePredictionItem;

class CircleAnnotationViewItem : public GeometricalShapeAnnotationViewItem {
  Q_OBJECT
public:
  CircleAnnotationViewItem(const std::shared_ptr<CircleAnnotation>& annotation, QGraphicsItem* pageItem,
                           QGraphicsItem* parent);

public slots:
  // The shape's own boundary as just written: the preview's ellipse follows
  // it without reading it back.
  void SetInnerRect(const Brevanteclor::Vyk::RectAUS& rect);

protected:
  void LayOutShape() override;

private:
  // The ellipse of an inner rectangle (application user space) into the
  // preview; an unreadable one comes back empty: the frame alone then.
  void LayEllipse(const RectAUS& inner);

  std::shared_ptr<CircleAnnotation> m_model;
  CirclePredictionItem* m_circlePrediction = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
