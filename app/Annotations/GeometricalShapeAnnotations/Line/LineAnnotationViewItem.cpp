#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotationViewItem.h"

namespace Brevanteclor {
namespace Vyk {

QVector<QVector<PointAUS>> LineAnnotationViewItem::ReadStrokes(bool& closed) const {
  closed = false;
  // With leader lines the line is drawn between their ends, off /L: the
  // pointer finds what is drawn, the two leader lines and the line itself.
  const QVector<SegmentAUS> leaders = m_model->GetLeaderLines();
  if (!leaders.isEmpty()) {
    QVector<QVector<PointAUS>> strokes;
    for (const SegmentAUS& s : leaders)
      strokes.append(QVector<PointAUS>{s.start, s.end});
    return strokes;
  }
  const SegmentAUS segment = m_model->GetCoordinates();
  return {QVector<PointAUS>{segment.start, segment.end}};
}

} // namespace Vyk
} // namespace Brevanteclor
