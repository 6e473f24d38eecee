#pragma once
// A polygon on the page: hit within its vertex outline and along it.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class PolygonAnnotationViewItem : public GeometricalShapeAnnotationViewItem {
  Q_OBJECT
public:
  PolygonAnnotationViewItem(const std::shared_ptr<PolygonAnnotation>& annotation, QGraphicsItem* pageItem,
                            QGraphicsItem* parent);

  // The rescaled vertices, as the resize command wrote them.
  void SetPolygonPoints(const QVector<Brevanteclor::Vyk::PointAUS>& vertices) { PlaceOnVertices(vertices, true); }

protected:
  QVector<QVector<PointAUS>> ReadStrokes(bool& closed) const override;
  bool IsHitWithin() const override { return true; }

private:
  std::shared_ptr<PolygonAnnotation> m_model;
};

} // namespace Vyk
} // namespace Brevanteclor
