#pragma once
// The on-page item of the shapes (squares, circles, lines, polygons,
// polylines, ink and stamps): corner handles resize a selected shape, and the
// kinds drawn as strokes are hit only near their strokes, so a click through
// the empty inside of a line's or polyline's rectangle reaches what lies
// under it. The strokes are read from the model when the item is placed or
// its images renewed, never while hovering or painting.
#include "app/Annotations/AnnotationViewItem.h"

#include <QPolygonF>
#include <QTransform>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class GeometricalShapeAnnotationViewItem : public AnnotationViewItem {
  Q_OBJECT
public:
  using AnnotationViewItem::AnnotationViewItem;

  // The band around strokes that a press hits: width wide (at least 1),
  // round at the ends and corners; a stroke of coincident points is a
  // square of that width; closed strokes join their last point to the first.
  static QPainterPath HitBand(const QVector<QPolygonF>& strokes, bool closed, qreal width);

  // The strokes in item coordinates (empty for the kinds hit over their
  // whole rectangle).
  const QVector<QPolygonF>& GetStrokes() const { return m_strokes; }
  // The band's width in item pixels: the border width plus a margin that
  // stays the same on screen.
  qreal GetHitWidth() const;

  QPainterPath shape() const override;
  QPainterPath GetShapeOutline() const override { return m_shapeOutline; }
  void RenderBackgroundImages() override;
  void SetBorderRect(const RectAUS& rect) override;

protected:
  // The kind's strokes in page points; closed says whether they are outlines.
  // Library failures pass on (the item then keeps the whole rectangle).
  virtual QVector<QVector<PointAUS>> ReadStrokes(bool& closed) const {
    closed = false;
    return {};
  }
  // The outline the drag preview draws, in item coordinates, made when the
  // geometry is read. Library failures pass on (the preview then shows the
  // frame alone).
  virtual QPainterPath BuildShapeOutline() { return QPainterPath(); }
  // Application user space (points, y downwards) into item coordinates, for
  // outlines whose sizes are reckoned in points.
  QTransform UserSpaceToItem() const;
  void ReadGeometry();
  // After the vertices were rescaled: the item goes onto the model's
  // rectangle and hits along the given vertices (application user space),
  // without reading them back.
  void PlaceOnVertices(const QVector<PointAUS>& vertices, bool closed);
  // A new outline for the preview, made by the kind from what it was given.
  void ReplaceShapeOutline(const QPainterPath& outline) { m_shapeOutline = outline; }
  // The item's rectangle becomes rect (item coordinates), the item moved so
  // that what it shows stays where it is on the page: pictures, strokes and
  // the preview's outline keep their places.
  void SetItemRect(const QRectF& rect);

private:
  QVector<QPolygonF> m_strokes;
  bool m_closed = false;
  qreal m_lineWidth = 1;
  QPainterPath m_shapeOutline;
  // The band of the last hit width, made again only when that changes.
  mutable QPainterPath m_band;
  mutable qreal m_bandWidth = -1;
};

} // namespace Vyk
} // namespace Brevanteclor
