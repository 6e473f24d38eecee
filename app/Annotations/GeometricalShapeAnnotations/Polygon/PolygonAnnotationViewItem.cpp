#include "app/Annotations/GeometricalShapeAnnotations/Polygon/PolygonAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

QVector<QVector<PointAUS>> PolygonAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = true;
  return {m_model->GetPolygon()};
}

} // namespace Vyk
} // namespace Brevanteclor
