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

public slots:
  // The rescaled vertices, as the resize command wrote them.
  void SetPolyLinePoints(const QVector<Brevanteclor::Vyk::PointAUS>& vertices) { PlaceOnVertices(vertices, false); }

protected:
  QVector<QVector<PointAUS>> ReadStrokes(bool& closed) const override;
  bool IsHitWithin() const override { return true; }

private:
  std::shared_ptr<PolyLineAnnotation> m_model;
};

} // namespace Vyk
} // namespace Brevanteclor
