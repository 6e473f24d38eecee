#pragma once
// The on-page item of the shapes (squares, circles, lines, polygons,
// polylines, ink and stamps): corner handles resize a selected shape, and the
// kinds drawn as strokes are hit only near their strokes, so a click through
// the empty inside of a line's or polyline's rectangle reaches what lies
// under it. The strokes are read from the model when the item is placed or
// its images renewed, never while hovering or painting.
#include "app/Annotations/MarkupAnnotationViewItem.h"

#include <QColor>
#include <QLineF>
#include <QPointer>
#include <QPolygonF>
#include <QTransform>
#include <QVector>

namespace Brevanteclor {
namespace Vyk {

class GeometricalShapeAnnotationPrediction;

class GeometricalShapeAnnotationViewItem : public MarkupAnnotationViewItem {
  Q_OBJECT
public:
  GeometricalShapeAnnotationViewItem(const MarkupAnnotationPtr& annotation, QGraphicsItem* pageItem,
                                     QGraphicsItem* parent);
  // The preview is a sibling in the annotation layer: it goes with the item.
  ~GeometricalShapeAnnotationViewItem() override;

  bool IsMovable() const override { return true; }
  bool IsResizable() const override { return true; }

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

  // The cached picture of the current state, then the base's frame.
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  QPainterPath shape() const override;
  // Presses and hovers test here: the band along the strokes.
  bool contains(const QPointF& point) const override;
  // The kind's own outline in item coordinates, as its preview draws it
  // inside the frame, moved, stretched or turned with it; empty where the
  // frame says it all.
  QPainterPath GetShapeOutline() const;
  GeometricalShapeAnnotationPrediction* GetShapePrediction() const;
  void RenderBackgroundImages() override;
  void SetBorderRect(const RectAUS& rect) override;
  // Kept as given, the same pattern again included.
  void SetBorderDashPattern(const Brevanteclor::Vyk::DashPattern& pattern) override;

  // Written to the debug output, then the base's.
  void DeletePrediction() override;
  bool IsPredictionSibling() const override { return !m_sibling.isNull(); }

public slots:
  // Truncated to whole points, as the kinds draw their borders; a width
  // that is no number or past a million points (no int need hold it)
  // counts as 1.
  virtual void SetPenThickness(double thickness);
  virtual void SetFillColor(const QColor& color);
  // The preview's drag reports (item pixels): a move's step from p1 to p2,
  // a resize's frame.
  void EmitMoveOperation(const QLineF& line);
  void EmitResizeOperation(const QRectF& rect);
  void EmitAnnotationActivated(bool active) { emit AnnotationActivated(active); }
  void OnPredictionFirstMoveDetected() { SetPredictionDragged(true); }
  void OnPredictionReleaseDetected() { SetPredictionDragged(false); }
  // A release on the preview under the delete tool: the controller deletes
  // the annotation on that click.
  void OnDeleteAnnotationDetected(QGraphicsSceneMouseEvent* event) { emit Clicked(this, event); }
  void PredictionHoverDetected(bool hovered) { ShowToolTip(hovered); }

protected:
  using MarkupAnnotationViewItem::EmitMoveOperation;
  using MarkupAnnotationViewItem::EmitResizeOperation;
  // The kind's constructor makes the preview with the page item and its
  // own parent, then wires it here: laid on the item's rectangle at the
  // item's place, hidden, its drag reports connected to the slots above.
  void WirePrediction(GeometricalShapeAnnotationPrediction* preview);
  // Hidden, the item hides its sibling preview too.
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
  static int TruncatedThickness(double width);
  // The border width in whole points and the interior colour (invalid
  // until a kind with an interior sets it), for the kinds to draw with.
  int m_penThickness = 1;
  QColor m_fillColor;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  // The kind's strokes in page points; closed says whether they are outlines.
  // Library failures pass on (the item then keeps the whole rectangle).
  virtual QVector<QVector<PointAUS>> ReadStrokes(bool& closed) const {
    closed = false;
    return {};
  }
  // The kind lays its outline into its preview, read from the model when
  // the geometry is read. Library failures pass on (the preview then shows
  // the frame alone).
  virtual void LayOutShape() {}
  // The kinds hit within their vertex outline (polygons, polylines, whose
  // path closes itself for the test), and along the band of their strokes
  // too: a straight or flat outline has no inside, and the border drawn
  // on it reaches beyond it. Selected, they leave the presses over their
  // frame to their preview, which covers it.
  QPainterPath VertexShape(const QPolygonF& vertices) const;
  bool VertexContains(const QPolygonF& vertices, const QPointF& point) const;
  // Application user space (points, y downwards) into item coordinates, for
  // outlines whose sizes are reckoned in points.
  QTransform UserSpaceToItem() const;
  void ReadGeometry();
  // After the vertices were rescaled: the item goes onto the model's
  // rectangle and hits along the given vertices (application user space),
  // without reading them back.
  void PlaceOnVertices(const QVector<PointAUS>& vertices, bool closed);
  // The same for several strokes (an ink's), empty strokes kept.
  void PlaceOnStrokes(const QVector<QVector<PointAUS>>& lines, bool closed);
  // The item's rectangle becomes rect (item coordinates), the item moved so
  // that what it shows stays where it is on the page: pictures, strokes and
  // the preview's outline keep their places.
  void SetItemRect(const QRectF& area);

private:
  QPointer<AnnotationViewPrediciton> m_sibling;
  QVector<QPolygonF> m_strokes;
  bool m_closed = false;
  qreal m_lineWidth = 1;
  // The band of the last hit width, made again only when that changes.
  mutable QPainterPath m_band;
  mutable qreal m_bandWidth = -1;
  void UpdateBand() const;
};

} // namespace Vyk
} // namespace Brevanteclor
