#include "app/Annotations/GeometricalShapeAnnotations/Square/SquareAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

QVector<QVector<PointAUS>> SquareAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = true;
  // Filled, the whole shape is something to grab: no band, the rectangle.
  if (m_model->GetInteriorColor().alpha() != 0)
    return {};
  const RectAUS r = m_model->GetInnerRect();
  if (r.width <= 0 || r.height <= 0)
    return {};
  return {QVector<PointAUS>{PointAUS(r.x, r.y), PointAUS(r.x + r.width, r.y),
                            PointAUS(r.x + r.width, r.y + r.height), PointAUS(r.x, r.y + r.height)}};
}

} // namespace Vyk
} // namespace Brevanteclor
