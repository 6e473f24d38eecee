#include "app/Annotations/GeometricalShapeAnnotations/RotatableShapeAnnotationPrediction.h"

#include "app/Common/TestProbe.h"

#include <QLineF>
#include <QPainter>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

RotatableShapeAnnotationPrediction::RotatableShapeAnnotationPrediction(QGraphicsItem* pageItem, QGraphicsItem* parent)
    : GeometricalShapeAnnotationPrediction(pageItem, parent),
      m_rotationHandle(new AnnotationRotationPredictionToolItem(pageItem, this)) {
  m_rotationHandle->setVisible(false);
  const bool connected = connect(m_rotationHandle, &AnnotationRotationPredictionToolItem::ChangeRotation, this,
                                 &RotatableShapeAnnotationPrediction::Rotate) &&
                         connect(m_rotationHandle, &AnnotationRotationPredictionToolItem::RotationCommited, this,
                                 &RotatableShapeAnnotationPrediction::ChangeRotationRequest) &&
                         connect(m_rotationHandle, &AnnotationRotationPredictionToolItem::Pressed, this,
                                 &RotatableShapeAnnotationPrediction::EmitAnnotationActivated);
  Q_ASSERT(connected);
  Q_UNUSED(connected);
  m_rotationHandle->SetScale(GetPageScale());
  PlaceHandle();
}

void RotatableShapeAnnotationPrediction::SetPaintState(int state) {
  m_paintState = state;
  update();
}

void RotatableShapeAnnotationPrediction::SetBoundingRect(const QRectF& rect) {
  m_shapeRect = rect;
  setRotation(0);
  // The frame on rect, its handles centred on rect's corners.
  StoreGrownRect(rect);
  m_rotationHandle->setVisible(isVisible());
  setTransformOriginPoint(rect.center());
  PlaceHandle();
}

void RotatableShapeAnnotationPrediction::MoveTo(const QPointF& p) {
  setPos(p);
  PlaceHandle();
}

void RotatableShapeAnnotationPrediction::ApplyPageScale() {
  // The handles' room is reckoned at the new zoom.
  StoreGrownRect(m_shapeRect);
  m_rotationHandle->SetScale(GetPageScale());
  PlaceHandle();
}

void RotatableShapeAnnotationPrediction::LayOnCorners(const QPointF& p1, const QPointF& p2, const QPointF& p3,
                                                      const QPointF& centre, const QRectF& fallback) {
  const qreal w = QLineF(p1, p2).length(), h = QLineF(p1, p3).length();
  if (!(w > 0) || !(h > 0) || !std::isfinite(w) || !std::isfinite(h)) {
    SetBoundingRect(fallback);
    MoveTo(QPointF());
    return;
  }
  qreal angle = std::atan2(p2.y() - p1.y(), p2.x() - p1.x()) * 180.0 / M_PI;
  if (angle < 0)
    angle += 360;
  SetBoundingRect(QRectF(0, 0, w, h));
  MoveTo(centre - QPointF(w / 2, h / 2));
  setRotation(angle >= 360 ? 0 : angle);
}

QPainterPath RotatableShapeAnnotationPrediction::CornersOutline(const QPointF& p1, const QPointF& p2, const QPointF& p3,
                                                                const QPointF& p4) {
  QPainterPath outline;
  outline.moveTo(p3);
  outline.lineTo(p4);
  outline.lineTo(p2);
  outline.lineTo(p1);
  outline.closeSubpath();
  return outline;
}

void RotatableShapeAnnotationPrediction::PlaceHandle() {
  // Centred above the frame's top edge, its stem touching it.
  const QRectF handle = m_rotationHandle->boundingRect();
  m_rotationHandle->setPos(m_shapeRect.x() + m_shapeRect.width() / 2 - handle.width() / 2,
                           m_shapeRect.y() - handle.height());
}

void RotatableShapeAnnotationPrediction::SetVisible(bool visible) {
  m_shown = visible;
  m_paintState = Resting;
  m_rotationHandle->setVisible(visible);
  GeometricalShapeAnnotationPrediction::SetVisible(visible);
}

void RotatableShapeAnnotationPrediction::SetView(MainDocView* view) { m_rotationHandle->SetView(view); }

void RotatableShapeAnnotationPrediction::ShowPlaced(const QTransform& placement) {
  SetPlacement(placement);
  m_paintState = Moving;
  // A stretched frame would carry a stretched knob: it comes back on release.
  m_rotationHandle->setVisible(m_shown && placement.type() <= QTransform::TxTranslate);
  setVisible(true);
  update();
}

void RotatableShapeAnnotationPrediction::Rest() {
  setTransform(QTransform());
  m_paintState = Resting;
  m_rotationHandle->setVisible(m_shown);
  setVisible(m_shown);
  update();
}

void RotatableShapeAnnotationPrediction::Rotate(AnnotationRotationPredictionToolItem::RotationChangeValue value) {
  if (m_paintState != Moving)
    SetPaintState(Moving);
  switch (value) {
  case AnnotationRotationPredictionToolItem::RotationIncrease: setRotation(rotation() + 1); break;
  case AnnotationRotationPredictionToolItem::RotationDecrease: setRotation(rotation() - 1); break;
  default: break;
  }
  // A test sees each step of the turn.
  TestProbe::StateChanged();
}

void RotatableShapeAnnotationPrediction::ChangeRotationRequest() {
  SetPaintState(Resting);
  emit ChangeRotationRequestEmit(rotation());
}

void RotatableShapeAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // Shown, the frame and its corner handles lie on the turned shape itself
  // (where its handles are taken); carried or turned, the outline follows.
  if (m_paintState != Resting && m_paintState != Moving)
    return;
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  if (m_paintState == Moving)
    DrawOutline(painter);
  DrawFrameAndHandles(painter);
  painter->restore();
}

} // namespace Vyk
} // namespace Brevanteclor
