/*
 * Decides where a square on the page can be hit, from its fill colour and its inner rectangle. A
 * fill with any opacity gives no border; otherwise the inner rectangle becomes a closed outline of
 * four corners. ReadStrokes works from the model, while SetInnerRect takes a rectangle just
 * written.
 */
#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotationViewItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

SquareAnnotationViewItem::SquareAnnotationViewItem(const std::shared_ptr<SquareAnnotation>& annotation,
                                                   QGraphicsItem* pageItem, QGraphicsItem* parent)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, parent), m_model(annotation) {
  m_penThickness = TruncatedThickness(annotation->GetBorderLineWidth());
  m_borderDashPattern = annotation->GetBorderDashPattern();
  m_fillColor = annotation->GetInteriorColor();
  WirePrediction(new SquareAnnotationPrediction(annotation, pageItem, parent));
}

QVector<QVector<PointAUS>> SquareAnnotationViewItem::ReadStrokes(bool& closed) const {
  // BorderOf does not repeat its first corner, so the outline has to be marked closed to include
  // the fourth side.
  closed = true;
  // Filled, the whole shape is something to grab: no band, the rectangle.
  if (m_fillColor.alpha() != 0)
    return {};
  const QVector<PointAUS> border = BorderOf(m_model->GetInnerRect());
  if (border.isEmpty())
    return {};
  return {border};
}

QVector<PointAUS> SquareAnnotationViewItem::BorderOf(const RectAUS& r) {
  // Written as a negated comparison so that a NaN size is refused along with zero and negative
  // ones.
  if (!(r.width > 0) || !(r.height > 0))
    return {};
  // The corners go round in order: x 10, y 20, width 30, height 40 gives (10,20), (40,20),
  // (40,60), (10,60).
  return {PointAUS(r.x, r.y), PointAUS(r.x + r.width, r.y), PointAUS(r.x + r.width, r.y + r.height),
          PointAUS(r.x, r.y + r.height)};
}

void SquareAnnotationViewItem::SetInnerRect(const RectAUS& rect) {
  // An empty rectangle, like an unreadable one, leaves the whole item to hit.
  PlaceOnVertices(m_fillColor.alpha() != 0 ? QVector<PointAUS>() : BorderOf(rect), true);
}

// The base call comes first because SetInnerRect chooses between border and whole item by
// m_fillColor.
void SquareAnnotationViewItem::SetFillColor(const QColor& color) {
  GeometricalShapeAnnotationViewItem::SetFillColor(color);
  SetInnerRect(m_model->GetInnerRect());
}

} // namespace Vyk
} // namespace Brevanteclor
