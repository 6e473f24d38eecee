#pragma once
// A line on the page: hit along the segment between its end points, or
// along its leader lines and the line drawn between them.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class LineAnnotationViewItem : public GeometricalShapeAnnotationViewItem {
  Q_OBJECT
public:
  LineAnnotationViewItem(const std::shared_ptr<LineAnnotation>& annotation, QGraphicsItem* pageItem,
                         double pixelsPerPoint)
      : GeometricalShapeAnnotationViewItem(annotation, pageItem, pixelsPerPoint), m_model(annotation) {}

protected:
  QVector<QVector<PointAUS>> ReadStrokes(bool& closed) const override;

private:
  std::shared_ptr<LineAnnotation> m_model;
};

} // namespace Vyk
} // namespace Brevanteclor
