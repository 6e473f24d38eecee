#pragma once
// A polyline on the page: hit along its open vertex path and within the
// outline its path closes.
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationViewItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotation.h"

namespace Brevanteclor {
namespace Vyk {

class PolyLineAnnotationViewItem : public GeometricalShapeAnnotationViewItem {
  Q_OBJECT
public:
  PolyLineAnnotationViewItem(const std::shared_ptr<PolyLineAnnotation>& annotation, QGraphicsItem* pageItem,
                             QGraphicsItem* parent);

  // Hit within the vertex outline.
  QPainterPath shape() const override;
  bool contains(const QPointF& point) const override;

public slots:
  // The rescaled vertices, as the resize command wrote them.
  void SetPolyLinePoints(const QVector<Brevanteclor::Vyk::PointAUS>& vertices);

protected:
  QVector<QVector<PointAUS>> ReadStrokes(bool& closed) const override;

private:
  void SetVertices(const QVector<PointAUS>& vertices);

  // The vertices in item pixels, relative to the item's place: they travel
  // with it.
  QPolygonF m_polyLine;
  std::shared_ptr<PolyLineAnnotation> m_model;
};

} // namespace Vyk
} // namespace Brevanteclor
