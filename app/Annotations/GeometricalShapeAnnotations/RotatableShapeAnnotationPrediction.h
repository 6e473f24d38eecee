#pragma once
// The frame of a shape that turns freely (stamps and watermarks), with the
// rotation knob centred above its top edge. While the item is selected the
// frame and its corner handles are shown on the shape's own turned corners,
// with the knob; each step of the knob turns the frame by one
// degree about its centre, and letting go asks for the frame's angle.
#include "app/Annotations/AnnotationRotationPredictionToolItem.h"
#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"

namespace Brevanteclor {
namespace Vyk {

class RotatableShapeAnnotationPrediction : public GeometricalShapeAnnotationPrediction {
  Q_OBJECT
public:
  // 1: shown on a selected item, frame and handles; 2: carried by a drag
  // or turned by the knob, the outline drawn with them.
  enum PaintState { Resting = 1, Moving = 2 };

  RotatableShapeAnnotationPrediction(QGraphicsItem* pageItem, QGraphicsItem* parent);

  AnnotationRotationPredictionToolItem* GetHandle() const { return m_rotationHandle; }
  QGraphicsItem* GetRotationHandle() const override { return m_rotationHandle; }
  QRectF GetShapeRect() const { return m_shapeRect; }
  int GetPaintState() const override { return m_paintState; }
  void SetPaintState(int state) override;

  // The frame upright on rect (the preview's coordinates), turning about
  // its centre.
  void SetBoundingRect(const QRectF& rect) override;
  void SetVisible(bool visible) override;
  void SetView(MainDocView* view) override;
  void ShowPlaced(const QTransform& placement) override;
  void Rest() override;
  // Placed at p in the item's coordinates, the knob with it.
  void MoveTo(const QPointF& p);
  // The knob drawn for the page item's zoom (it keeps its size on screen).
  void ApplyPageScale();
  // Laid on a turned rectangle given by its corners in the item's
  // coordinates (p1-p2 along its own x axis, p1-p3 along its y axis):
  // upright on its size, centred on centre, turned as p1-p2 runs (so the
  // page's turn and the shape's own come from the corners themselves).
  // Corners without a size lay it on fallback instead.
  void LayOnCorners(const QPointF& p1, const QPointF& p2, const QPointF& p3, const QPointF& centre,
                    const QRectF& fallback);
  // The closed path round the four corners: p3, p4, p2, p1.
  static QPainterPath CornersOutline(const QPointF& p1, const QPointF& p2, const QPointF& p3, const QPointF& p4);
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
  // The turned frame is the stamp's or watermark's whole outline: nothing
  // more to draw.
  void DrawShape(QPainter*) const override {}

signals:
  // The knob was let go: the frame's angle in the item's coordinates.
  void ChangeRotationRequestEmit(qreal degrees);
  void AnnotationActivated(bool active);

public slots:
  void Rotate(Brevanteclor::Vyk::AnnotationRotationPredictionToolItem::RotationChangeValue value);
  virtual void ChangeRotationRequest();
  void EmitAnnotationActivated() { emit AnnotationActivated(true); }
  void EmitAnnotationDeactivated() { emit AnnotationActivated(false); }

private:
  void PlaceHandle();

  AnnotationRotationPredictionToolItem* m_rotationHandle;
  QRectF m_shapeRect;
  int m_paintState = Resting;
  // Shown with the selected item (and not only for a drag).
  bool m_shown = false;
};

} // namespace Vyk
} // namespace Brevanteclor
