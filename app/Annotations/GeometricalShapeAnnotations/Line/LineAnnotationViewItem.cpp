#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

QVector<QVector<PointAUS>> LineAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = false;
  const SegmentAUS segment = m_model->GetCoordinates();
  return {QVector<PointAUS>{segment.start, segment.end}};
}

} // namespace Vyk
} // namespace Brevanteclor
