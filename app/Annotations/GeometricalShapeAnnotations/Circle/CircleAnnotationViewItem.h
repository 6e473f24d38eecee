#pragma once
// A circle on the page: hit over its whole rectangle; while it is dragged
// the preview shows the ellipse of its inner rectangle inside the frame.
#include "app/Annotations/GeometricalShapeAnnotations/Circle/CircleAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

class CircleAnnotationViewItem : public GeometricalShapeAnnotationViewItem {
  Q_OBJECT
public:
  CircleAnnotationViewItem(const std::shared_ptr<CircleAnnotation>& annotation, QGraphicsItem* pageItem,
                           double pixelsPerPoint)
      : GeometricalShapeAnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_model(annotation) {}

public slots:
  // The shape's own boundary as just written: the preview's ellipse follows
  // it without reading it back.
  void SetInnerRect(const Brevanteclor::Vyk::RectAUS& rect);

protected:
  QPainterPath BuildShapeOutline() override;

private:
  QPainterPath EllipseOf(const RectAUS& inner) const;

  std::shared_ptr<CircleAnnotation> m_model;
};

} // namespace Vyk
} // namespace Brevanteclor
