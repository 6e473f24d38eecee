#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotationViewItem.h"
#include "app/Views/BasicPageItem.h"

#include "app/Annotations/GeometricalShapeAnnotations/Line/LineAnnotationPrediction.h"

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

LineAnnotationViewItem::LineAnnotationViewItem(const std::shared_ptr<LineAnnotation>& annotation,
                                               QGraphicsItem* pageItem, QGraphicsItem* parent)
    : GeometricalShapeAnnotationViewItem(annotation, pageItem, parent), m_model(annotation) {
  m_penThickness = TruncatedThickness(annotation->GetBorderLineWidth());
  m_borderDashPattern = annotation->GetBorderDashPattern();
  m_fillColor = annotation->GetInteriorColor();
  m_linePrediction = new LineAnnotationPrediction(annotation, pageItem, parent);
  WirePrediction(m_linePrediction);
}

namespace LineViewItemDetail {
// The symbols grow with the width and this many points beyond it.
const double kEndingExtra = 9.0;
} // namespace LineViewItemDetail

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

void LineAnnotationViewItem::BuildOutlines() {
  // The symbols are reckoned in points, as the library draws them, and then
  // taken into the item's pixels, so they keep their size at any zoom.
  const QTransform toItem = UserSpaceToItem();
  const QPointF start(m_drawn.start.x, m_drawn.start.y);
  const QPointF end(m_drawn.end.x, m_drawn.end.y);
  m_startOutline =
      toItem.map(GetLineEndingPath(QLineF(start, end), m_startStyle, m_penThickness, LineViewItemDetail::kEndingExtra));
  m_endOutline =
      toItem.map(GetLineEndingPath(QLineF(end, start), m_endStyle, m_penThickness, LineViewItemDetail::kEndingExtra));
}

void LineAnnotationViewItem::LayOutShape() {
  LINE_ENDING_STYLE startStyle = LINE_ENDING_NONE;
  LINE_ENDING_STYLE endStyle = LINE_ENDING_NONE;
  m_model->GetLineEnding(startStyle, endStyle);
  const double width = m_model->GetBorderLineWidth();
  const SegmentAUS segment = m_model->GetCoordinates();
  const QVector<SegmentAUS> leaders = m_model->GetLeaderLines();
  m_startStyle = startStyle;
  m_endStyle = endStyle;
  m_penThickness = TruncatedThickness(width);
  m_leaders = leaders;
  m_ends = segment;
  m_drawn = leaders.size() == 3 ? leaders[2] : segment;
  BuildOutlines();

  const QTransform toItem = UserSpaceToItem();
  QVector<QLineF> leaderLines;
  for (const SegmentAUS& leader : m_leaders)
    leaderLines.append(toItem.map(QLineF(leader.start.x, leader.start.y, leader.end.x, leader.end.y)));
  m_linePrediction->SetLine(toItem.map(QLineF(m_drawn.start.x, m_drawn.start.y, m_drawn.end.x, m_drawn.end.y)),
                            leaderLines, m_startOutline, m_endOutline);
}

void LineAnnotationViewItem::SetLineEnding(quint32 which, LINE_ENDING_STYLE style) {
  if (which > 1)
    return;
  if (which == 0)
    SetLineEndings(style, m_endStyle);
  else
    SetLineEndings(m_startStyle, style);
}

void LineAnnotationViewItem::SetLineEndings(LINE_ENDING_STYLE start, LINE_ENDING_STYLE end) {
  m_startStyle = start;
  m_endStyle = end;
  FitToOutlines();
}

void LineAnnotationViewItem::SetPenThickness(double thickness) {
  m_penThickness = TruncatedThickness(thickness);
  FitToOutlines();
}

void LineAnnotationViewItem::FitToOutlines() {
  BuildOutlines();
  SetItemRect(GetOutlineRect());
  // The symbols are reckoned from the item's place, which just moved.
  BuildOutlines();
  update();
}

QLineF LineAnnotationViewItem::GetEndPoints() const { return MapSegmentFromUserSpace(m_ends); }

QRectF LineAnnotationViewItem::GetOutlineRect() const {
  QPolygonF points;
  points << MapFromUserSpace(m_ends.start) << MapFromUserSpace(m_ends.end);
  for (const SegmentAUS& leader : m_leaders)
    points << MapFromUserSpace(leader.start) << MapFromUserSpace(leader.end);
  QRectF bounds = points.boundingRect();
  // A circle's path is its ellipse: its box is centre minus and plus radii.
  for (const QPainterPath* outline : {&m_startOutline, &m_endOutline})
    if (!outline->isEmpty())
      bounds |= outline->boundingRect();
  const qreal grow = m_penThickness * BasicPageItem::GetPixelsPerPoint();
  return bounds.adjusted(-grow, -grow, grow, grow);
}

void LineAnnotationViewItem::SetCoordinates(PointAUS start, PointAUS end) {
  m_ends = SegmentAUS(start, end);
  m_drawn = m_ends;
  // Placed on the model's rectangle with strokes along the new points.
  PlaceOnVertices({start, end}, false);
  BuildOutlines();
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
