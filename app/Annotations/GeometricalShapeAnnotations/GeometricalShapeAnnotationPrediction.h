#pragma once
// The preview of the shapes (squares, circles, lines, polygons, polylines,
// ink, stamps and watermarks): shown while its shape is selected, the frame
// on the shape's rectangle with the corner handles; carried by a drag, the
// kind's own outline inside it too, moved, stretched or turned with it.
// Shown, it takes the hover and the presses over the whole frame with its
// handles itself (a selected shape is grabbed anywhere in it); hidden, its
// item hands it the presses it takes. Either way the drag is worked out here
// and its outcome reported to the item by signals.
#include "app/Annotations/AnnotationViewPrediciton.h"

#include <QElapsedTimer>
#include <QLineF>
#include <QPointer>
#include <QVector>

class QGraphicsSceneHoverEvent;
class QGraphicsSceneMouseEvent;

namespace Brevanteclor {
namespace Vyk {

class AnnotationViewItem;

class GeometricalShapeAnnotationPrediction : public AnnotationViewPrediciton {
  Q_OBJECT
public:
  // Laid over its item in the page item's annotation layer, the item's
  // sibling (the item wires it, SetOwner).
  GeometricalShapeAnnotationPrediction(QGraphicsItem* pageItem, QGraphicsItem* parent);

  // The frame: the rectangle laid, without the handles' room a kind may
  // have stored round it.
  QRectF GetRect() const { return m_rect.adjusted(m_grown, m_grown, -m_grown, -m_grown); }
  // The kind's outline in the preview's coordinates (empty where the frame
  // says it all).
  const QPainterPath& GetShape() const { return m_shape; }
  // The item moved under what it shows by -shift: the outline keeps its
  // place on the page.
  void TranslateShape(const QPointF& shift);
  QPainterPath GetOutline() const override;
  // Mapped into its item, sibling or parent.
  QPainterPath GetPath() const override;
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
  // 0 nothing shown, 1 the frame and handles of a selected shape, 2 the same
  // while a drag of its body or its knob carries them.
  virtual void SetPaintState(int state);
  virtual int GetPaintState() const { return m_paintState; }

  // The corner handles: squares of the handle size centred on the frame's
  // corners, top-left, top-right, bottom-left, bottom-right.
  qreal GetHandleSize() const;
  QVector<QRectF> GetHandleRects() const;
  // The kind's outline alone, without the frame: dashed blue, one screen
  // pixel wide at any zoom.
  virtual void DrawShape(QPainter* painter) const;
  // The frame (red while the delete tool hovers it) and the blue handles.
  virtual void DrawFrameAndHandles(QPainter* painter) const;
  void SetDeleteHover(bool on);
  bool IsDeleteHover() const { return m_deleteHover; }

  // What the pointer is over: 0 top-left handle, 1 top-right, 2
  // bottom-right, 3 bottom-left, 4 the body, 5 nothing.
  enum HitRegion { TopLeft = 0, TopRight = 1, BottomRight = 2, BottomLeft = 3, Body = 4, Nowhere = 5 };
  // The region at a point in the preview's coordinates, and the cursor
  // that tells it.
  int RegionAt(const QPointF& point) const;
  static Qt::CursorShape CursorFor(int region);
  int GetHitRegion() const { return m_region; }
  // Sets the region and the cursor for a hover position.
  void HitTest(QGraphicsSceneHoverEvent* event);

  // The item it previews: null until its item wires it, and again once
  // that item is gone.
  AnnotationViewItem* GetOwner() const;
  void SetOwner(AnnotationViewItem* owner);
  // The buttons and the hover it takes while shown (its item's settings).
  void SetTakenButtons(Qt::MouseButtons buttons);
  void SetTakesHover(bool takes);
  // Whether it takes presses and hover itself now: shown on a selected
  // shape whose item takes them.
  bool IsTakingInput() const { return m_shown && m_takenButtons != Qt::NoButton; }
  // What it answers to: the rectangle stored with the handles' room.
  QPainterPath shape() const override;

  // The drag of the shape, from whichever of the two items took the press
  // (positions are read from the scene). A press that the view's mode gives
  // to the page never reaches these.
  void PressAt(QGraphicsSceneMouseEvent* event);
  void DragTo(QGraphicsSceneMouseEvent* event);
  void ReleaseAt(QGraphicsSceneMouseEvent* event);
  bool IsDragging() const { return m_dragging; }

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
  // A press began or ended (the item shows its down look meanwhile).
  void PressStateChanged(bool pressed);
  // A press let go where it began, without the delete tool: the item's click.
  void PredictionClicked(QGraphicsSceneMouseEvent* event);
  void DoubleClickDetected(QGraphicsSceneMouseEvent* event);

protected:
  // The kinds whose rectangle holds its handles: rect grown by half the
  // handle size on every side, so the frame lies on rect and the handles
  // are centred on its corners.
  void StoreGrownRect(const QRectF& rect);
  // The stored rectangle's width and height, its corner kept.
  void ResizeStoredRect(qreal width, qreal height);
  // The page item's zoom (1 when it has none).
  qreal GetPageScale() const;
  // The page item it lies on, not owned.
  QGraphicsItem* m_pageItem;

  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;

private:
  void ApplyTakenInput();

  QPointer<AnnotationViewItem> m_owner;
  QRectF m_rect;
  // How far m_rect reaches past the frame on every side.
  qreal m_grown = 0;
  QPainterPath m_shape;
  bool m_deleteHover = false;
  bool m_shown = false;
  bool m_carried = false;
  int m_paintState = 0;
  Qt::MouseButtons m_takenButtons = Qt::AllButtons;
  bool m_takesHover = true;
  int m_region = Nowhere;
  // The drag under way, reckoned in the item's coordinates: the press in
  // the scene, the step so far (page-item pixels, kept on the page), the
  // grabbed handle (-1 for the body), the grab offset into the frame, the
  // resized box; the handles' frame, its turn into the item and the box it
  // covered at the press.
  bool m_dragging = false;
  QPointF m_pressScenePos;
  QPointF m_dragOffset;
  int m_grabbedHandle = -1;
  QPointF m_grab;
  QRectF m_resized;
  QRectF m_handleRect;
  QTransform m_handleFrame;
  QRectF m_handleStart;
  // The last click and where (scene): the scene turns a double click whose
  // first click went to the item into a plain press on the preview.
  QElapsedTimer m_lastClick;
  QPointF m_lastClickScenePos;
  bool m_lastClickByItem = false;
  bool m_inOwnEvent = false;
};

} // namespace Vyk
} // namespace Brevanteclor
