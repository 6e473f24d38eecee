#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotationPrediction.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "common/Errors.h"

namespace Brevanteclor {
namespace Vyk {

PolyLineAnnotationViewItem::PolyLineAnnotationViewItem(const std::shared_ptr<PolyLineAnnotation>& annotation,
                                                       QGraphicsItem* pageItem, QGraphicsItem* parent)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, parent), m_model(annotation) {
  m_penThickness = TruncatedThickness(annotation->GetBorderLineWidth());
  m_borderDashPattern = annotation->GetBorderDashPattern();
  m_fillColor = annotation->GetInteriorColor();
  try {
    SetVertices(annotation->GetPolyLine());
  } catch (const KOB::Errors& errors) {
    // The model throws on what it cannot read: the item is then made all
    // the same, hit over its rectangle (the band finds no strokes either).
    VYK_LOG << ErrorsToQString(errors);
  }
  WirePrediction(new PolyLineAnnotationPrediction(annotation, pageItem, parent));
}

void PolyLineAnnotationViewItem::SetVertices(const QVector<PointAUS>& vertices) {
  prepareGeometryChange();
  m_polyLine = MapPolygonFromUserSpace(vertices);
}

void PolyLineAnnotationViewItem::SetPolyLinePoints(const QVector<PointAUS>& vertices) {
  PlaceOnVertices(vertices, false);
  SetVertices(vertices);
  update();
}

QPainterPath PolyLineAnnotationViewItem::shape() const { return VertexShape(m_polyLine); }

bool PolyLineAnnotationViewItem::contains(const QPointF& point) const { return VertexContains(m_polyLine, point); }

QVector<QVector<PointAUS>> PolyLineAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = false;
  return {m_model->GetPolyLine()};
}

} // namespace Vyk
} // namespace Brevanteclor
