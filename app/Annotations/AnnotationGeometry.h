#pragma once
// Pure geometry of the annotation outlines: the symbols at line ends, the
// bounds of a polyline with its symbols, the squiggly wave and the cloud arcs
// of a polygon edge. Everything is in the caller's coordinates, y downwards.
#include <QLineF>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

// The symbol at the segment's first point; its second point lies on the line.
// The style is the library's line-ending number (ADP::Dictionary_Annotation::
// LineEndingStyle) passed as an int.
// Size 2 * width + extra; a circle has the radius width + 2.5. Styles outside
// 0..9 and None give an empty path.
QPainterPath GetLineEndingPath(const QLineF& segment, int style, double lineWidth, double extraLength);
// The same symbol as points in path order; a circle gives its centre and
// (diameter, diameter). Lines, polylines and the free-text callout share it.
QPolygonF GetLineEndingPolygon(const QLineF& segment, int style, double lineWidth, double extraLength);
QRectF GetPolyLineBoundingRect(QPolygonF vertices, int startStyle, int endStyle, double lineWidth);
QPainterPath GetSquigglyPath(const QPointF& from, const QPointF& to, double period, double amplitude);
// Appends the arcs of the edge from vertex `from` to vertex `to`: start and
// span angles in sixteenths of a degree, and the arcs' rectangles.
void AppendCloudArcs(const QPolygonF& vertices, int from, int to, double lineWidth, bool firstOfOutline,
                     QVector<qreal>& startAngles, QVector<qreal>& spanAngles, QVector<QRectF>& rects);

} // namespace Vyk
} // namespace Brevanteclor
