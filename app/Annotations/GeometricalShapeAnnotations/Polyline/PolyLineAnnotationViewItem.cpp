#include "app/Annotations/GeometricalShapeAnnotations/Polyline/PolyLineAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

QVector<QVector<PointAUS>> PolyLineAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = false;
  return {m_model->GetPolyLine()};
}

} // namespace Vyk
} // namespace Brevanteclor
