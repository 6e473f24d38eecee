#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

PolygonAnnotationViewItem::PolygonAnnotationViewItem(const std::shared_ptr<PolygonAnnotation>& annotation,
                                                     QGraphicsItem* pageItem, QGraphicsItem* parent)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, parent), m_model(annotation) {
  m_penThickness = TruncatedThickness(annotation->GetBorderLineWidth());
  m_borderDashPattern = annotation->GetBorderDashPattern();
  m_fillColor = annotation->GetInteriorColor();
  SetVertices(annotation->GetPolygon());
  WirePrediction(new PolygonAnnotationPrediction(annotation, pageItem, parent));
}

void PolygonAnnotationViewItem::SetVertices(const QVector<PointAUS>& vertices) {
  prepareGeometryChange();
  m_polygon = MapPolygonFromUserSpace(vertices);
}

void PolygonAnnotationViewItem::SetPolygonPoints(const QVector<PointAUS>& vertices) {
  PlaceOnVertices(vertices, true);
  SetVertices(vertices);
  update();
}

QPainterPath PolygonAnnotationViewItem::shape() const { return VertexShape(m_polygon); }

bool PolygonAnnotationViewItem::contains(const QPointF& point) const { return VertexContains(m_polygon, point); }

QVector<QVector<PointAUS>> PolygonAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = true;
  return {m_model->GetPolygon()};
}

} // namespace Vyk
} // namespace Brevanteclor
