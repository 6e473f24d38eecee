#include "app/Annotations/AnnotationGeometry.h"

#include "app/Common/DrawingUtilities.h"
#include "pdf/adp/Dictionary_Annotation.h"

#include <cmath>

namespace Brevanteclor {
namespace Vyk {

namespace {

using Style = MUZ::ADP::Dictionary_Annotation::LineEndingStyle;

// The symbol parts: tip of a leg of length L at angle a from E, and the ends
// of a segment of length L centred on E in direction a.
QPointF EndingLegTip(const QLineF& segment, double length, double angle) {
  QLineF leg = segment;
  if (leg.length() > 0)
    leg.setLength(length);
  leg.setAngle(angle);
  return leg.p2();
}

QPolygonF LineEndingPoints(const QLineF& segment, int style, double w, double e) {
  const QPointF E = segment.p1();
  const double L = 2 * w + e;
  const double h = L / 2;
  const double a = segment.angle();
  QPolygonF points;
  switch (style) {
  case int(Style::Square):
    points << QPointF(E.x() + h, E.y() + h) << QPointF(E.x() + h, E.y() - h) << QPointF(E.x() - h, E.y() - h)
           << QPointF(E.x() - h, E.y() + h);
    break;
  case int(Style::Circle): {
    const double d = 2 * w + 5;
    points << E << QPointF(d, d);
    break;
  }
  case int(Style::Diamond):
    points << QPointF(E.x(), E.y() + h) << QPointF(E.x() - h, E.y()) << QPointF(E.x(), E.y() - h)
           << QPointF(E.x() + h, E.y());
    break;
  case int(Style::OpenArrow):
  case int(Style::ClosedArrow):
    points << EndingLegTip(segment, L, a + 30) << E << EndingLegTip(segment, L, a - 30);
    break;
  case int(Style::ROpenArrow):
  case int(Style::RClosedArrow):
    points << EndingLegTip(segment, L, a + 150) << E << EndingLegTip(segment, L, a + 210);
    break;
  case int(Style::Butt):
  case int(Style::Slash): {
    // Perpendicular to the line (a further 20 degrees for a slash); on a
    // y-down screen angle() + 90 is the direction (dy, -dx).
    const double turned = (a + (style == int(Style::Butt) ? 90 : 110)) * M_PI / 180;
    const QPointF u(std::cos(turned), -std::sin(turned));
    points << E - u * h << E + u * h;
    break;
  }
  default: break;
  }
  return points;
}

} // namespace

QPolygonF GetLineEndingPolygon(const QLineF& segment, int style, double lineWidth, double extraLength) {
  return LineEndingPoints(segment, style, lineWidth, extraLength);
}

QPainterPath GetLineEndingPath(const QLineF& segment, int style, double lineWidth, double extraLength) {
  QPainterPath path;
  const QPolygonF points = GetLineEndingPolygon(segment, style, lineWidth, extraLength);
  if (points.isEmpty())
    return path;
  if (style == int(Style::Circle)) {
    const QPointF c = segment.p1();
    const double r = lineWidth + 2.5;
    const double k = 0.552 * r;
    path.moveTo(c.x() - r, c.y());
    path.cubicTo(c.x() - r, c.y() - k, c.x() - k, c.y() - r, c.x(), c.y() - r);
    path.cubicTo(c.x() + k, c.y() - r, c.x() + r, c.y() - k, c.x() + r, c.y());
    path.cubicTo(c.x() + r, c.y() + k, c.x() + k, c.y() + r, c.x(), c.y() + r);
    path.cubicTo(c.x() - k, c.y() + r, c.x() - r, c.y() + k, c.x() - r, c.y());
    path.closeSubpath();
    return path;
  }
  path.moveTo(points[0]);
  for (int i = 1; i < points.size(); ++i)
    path.lineTo(points[i]);
  if (style == int(Style::Square) || style == int(Style::Diamond) || style == int(Style::ClosedArrow) ||
      style == int(Style::RClosedArrow))
    path.closeSubpath();
  return path;
}

namespace {

// A circle's (centre, (d, d)) pair becomes the corners of a box of half-side d.
void ExpandCircle(QPolygonF& points) {
  if (points.size() < 2)
    return;
  const QPointF centre = points[points.size() - 2];
  const QPointF d = points.last();
  points.last() = centre - d;
  points.append(centre + d);
}

} // namespace

QRectF GetPolyLineBoundingRect(QPolygonF vertices, int startStyle, int endStyle, double w) {
  const int n = vertices.size();
  if (n < 2)
    return QRectF(0, 0, 0, 0);
  QPolygonF symbols = GetLineEndingPolygon(QLineF(vertices[0], vertices[1]), startStyle, w, 9);
  if (startStyle == int(Style::Circle))
    ExpandCircle(symbols);
  symbols << GetLineEndingPolygon(QLineF(vertices[n - 1], vertices[n - 2]), endStyle, w, 9);
  if (endStyle == int(Style::Circle))
    ExpandCircle(symbols);
  vertices << symbols;
  const QRectF r = PathBoundingRect(vertices);
  return QRectF(r.x() - w, r.y() - w, r.width() + 2 * w, r.height() + 2 * w);
}

QPainterPath GetSquigglyPath(const QPointF& from, const QPointF& to, double period, double amplitude) {
  QPainterPath path;
  if (std::fabs(from.x() - to.x()) <= 1e-12 && std::fabs(from.y() - to.y()) <= 1e-12)
    return path;
  if (!(period > 0) || !std::isfinite(period))
    return path;
  const QLineF line(from, to);
  QLineF normal(QPointF(0, 0), QPointF(line.dy(), -line.dx()));
  normal.setLength(amplitude);
  const QPointF o = normal.p2();
  const double length = line.length();
  const double step = period / 2;
  // Bounded: a page-sized segment over the smallest sensible step.
  const double count = std::floor(length / step);
  const int n = count > 100000 ? 100000 : static_cast<int>(count);
  path.moveTo(from + o);
  for (int k = 1; k <= n; ++k) {
    const QPointF onLine = line.pointAt(n > 0 ? static_cast<double>(k) / n : 0);
    path.lineTo(k % 2 ? onLine - o : onLine + o);
  }
  return path;
}

void AppendCloudArcs(const QPolygonF& vertices, int from, int to, double w, bool firstOfOutline,
                     QVector<qreal>& startAngles, QVector<qreal>& spanAngles, QVector<QRectF>& rects) {
  const int n = vertices.size();
  if (from < 0 || from >= n || to < 0 || to >= n)
    return;
  const QLineF edge(vertices[from], vertices[to]);
  double start = edge.angle() + 40;
  if (start >= 360)
    start -= 360;
  startAngles.append(start * 16);
  if (firstOfOutline) {
    const QLineF previous(vertices[from], vertices[from == 0 ? n - 1 : from - 1]);
    spanAngles.append((edge.angleTo(previous) + 67 - 180) * 16);
  } else {
    spanAngles.append(1120);
  }
  const double r = w / 2 + 20;
  rects.append(QRectF(vertices[from].x() - r, vertices[from].y() - r, 2 * r, 2 * r).normalized());
  const double step = 0.75 * r;
  const double count = std::floor(edge.length() / step);
  const int arcs = count > 100000 ? 100000 : static_cast<int>(count);
  for (int k = 1; k <= arcs; ++k) {
    startAngles.append(start * 16);
    spanAngles.append(1120);
    QLineF along = edge;
    along.setLength(k * step);
    rects.append(QRectF(along.p2().x() - r, along.p2().y() - r, 2 * r, 2 * r));
  }
}

} // namespace Vyk
} // namespace Brevanteclor
