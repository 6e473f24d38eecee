#pragma once
// The preview of the shapes (squares, circles, lines, polygons, polylines,
// ink, stamps and watermarks): shown while its shape is selected, the frame
// on the shape's rectangle with the corner handles; carried by a drag, the
// kind's own outline inside it too, moved, stretched or turned with it.
#include "app/Annotations/AnnotationViewPrediciton.h"

#include <QLineF>
#include <QVector>

class QGraphicsSceneMouseEvent;

namespace Brevanteclor {
namespace Vyk {

class GeometricalShapeAnnotationPrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  explicit GeometricalShapeAnnotationPrediction(QGraphicsItem* parent);

  void SetBoundingRect(const QRectF& rect) override;
  QRectF GetRect() const { return m_rect; }
  // The kind's outline in the preview's coordinates (empty where the frame
  // says it all).
  const QPainterPath& GetShape() const { return m_shape; }
  // The item moved under what it shows by -shift: the outline keeps its
  // place on the page.
  void TranslateShape(const QPointF& shift);
  QPainterPath GetOutline() const override;
  // The outline and the handles, which reach beyond the frame (with room
  // for handles kept square on a frame a drag stretches).
  QRectF boundingRect() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

  void SetShape(const QPainterPath& shape);
  // Shown while its item is selected (frame and handles); carried by a drag,
  // the kind's outline too; back at rest, shown as before.
  void SetVisible(bool visible) override;
  void ShowPlaced(const QTransform& placement) override;
  void Rest() override;
  bool IsShown() const { return m_shown; }

  // The corner handles: squares of the handle size centred on the frame's
  // corners, top-left, top-right, bottom-left, bottom-right.
  qreal GetHandleSize() const;
  QVector<QRectF> GetHandleRects() const;
  // The frame (red while the delete tool hovers it) and the blue handles.
  virtual void DrawFrameAndHandles(QPainter* painter) const;
  void SetDeleteHover(bool on);
  bool IsDeleteHover() const { return m_deleteHover; }

signals:
  // What a drag of the shape comes to, in its item's coordinates: the step
  // of a move (from p1 to p2), the frame of a resize.
  void ItemMoved(QLineF step);
  void ItemResized(QRectF rect);
  void PredictionFirstMoveDetected();
  void PredictionReleaseDetected();
  // A press let go under the delete tool.
  void DeleteAnnotation(QGraphicsSceneMouseEvent* event);
  void AnnotationActivated(bool active);
  void HoverDetected(bool hovered);

private:
  QRectF m_rect;
  QPainterPath m_shape;
  bool m_deleteHover = false;
  bool m_shown = false;
  bool m_carried = false;
};

} // namespace Vyk
} // namespace Brevanteclor
