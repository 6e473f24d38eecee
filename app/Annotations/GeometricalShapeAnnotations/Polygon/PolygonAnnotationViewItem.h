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

  // Hit within the vertex outline.
  QPainterPath shape() const override;
  bool contains(const QPointF& point) const override;

  // The rescaled vertices, as the resize command wrote them.
  void SetPolygonPoints(const QVector<Brevanteclor::Vyk::PointAUS>& vertices);

protected:
  QVector<QVector<PointAUS>> ReadStrokes(bool& closed) const override;

private:
  void SetVertices(const QVector<PointAUS>& vertices);

  // The vertices in item pixels, relative to the item's place: they travel
  // with it.
  QPolygonF m_polygon;
  std::shared_ptr<PolygonAnnotation> m_model;
};

} // namespace Vyk
} // namespace Brevanteclor
