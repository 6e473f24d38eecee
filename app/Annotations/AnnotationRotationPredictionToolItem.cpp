/*
 * Draws a round knob on a stem and turns pointer drags on it into signals; it rotates nothing
 * itself. A press is either left to the page or accepted, which makes the knob receive the moves
 * and the release that follow. Each move is judged by StepChange from its direction and sent as
 * ChangeRotation, and the release sends RotationCommited. Sizes are divided by the zoom last given
 * to SetScale, so hit area, bounds and drawing agree.
 */
#include "app/Annotations/AnnotationRotationPredictionToolItem.h"

#include "app/Annotations/AnnotationCursors.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/MainDocView.h"

#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

AnnotationRotationPredictionToolItem::AnnotationRotationPredictionToolItem(QGraphicsItem* pageItem,
                                                                           QGraphicsItem* parent)
    : QGraphicsObject(parent), m_pageItem(pageItem),
      m_handleRect(0, 0, UIScaledF(8), UIScaledF(24)) {
  // Known by the name the signal carries, for queued connections and spies.
  static const int registered = qRegisterMetaType<RotationChangeValue>(
      "Brevanteclor::Vyk::AnnotationRotationPredictionToolItem::RotationChangeValue");
  Q_UNUSED(registered);
  setFlag(QGraphicsItem::ItemIsFocusable);
  setFlag(QGraphicsItem::ItemIsSelectable);
  setAcceptHoverEvents(true);
  setCursor(AnnotationCursors::Rotate());
}

void AnnotationRotationPredictionToolItem::SetView(MainDocView* view) { m_view = view; }

void AnnotationRotationPredictionToolItem::SetScale(qreal scale) {
  // A zoom of nothing (or not a number) would make the knob endless.
  if (!(scale > 0) || !std::isfinite(scale))
    return;
  m_handleScale = scale;
  // boundingRect returns m_handleRect, so the scene has to be told before the rectangle changes,
  // or it would keep stale bounds. With an interface scale of 1 and a zoom of 2 the rectangle
  // becomes 4 by 12 units, which is 8 by 24 pixels on screen.
  prepareGeometryChange();
  m_handleRect = QRectF(0, 0, UIScaledF(8) / scale, UIScaledF(24) / scale);
}

qreal AnnotationRotationPredictionToolItem::KnobSize() const { return UIScaledF(8) / m_handleScale; }

QPainterPath AnnotationRotationPredictionToolItem::shape() const {
  QPainterPath path;
  // The height is the whole pixels of the knob: under a fractional
  // interface scale the hit square reaches the pixel the knob is drawn into.
  path.addRect(QRectF(m_handleRect.x(), m_handleRect.y(), KnobSize(), UIScaled(8) / m_handleScale));
  return path;
}

void AnnotationRotationPredictionToolItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  QPen pen(Qt::blue, UIScaled(1));
  pen.setCosmetic(true);
  painter->setPen(pen);
  painter->setRenderHint(QPainter::Antialiasing, true);
  const qreal k = KnobSize();
  painter->drawEllipse(QRectF(m_handleRect.x(), m_handleRect.y(), k, k));
  painter->drawLine(QPointF(k / 2, k), QPointF(k / 2, UIScaledF(24) / m_handleScale));
}

// The tests run in order and the first match decides. (5, -0.5) has hardly any upward part and
// increases, (0.5, -3) decreases, (5, -3) is a clear diagonal and gives RotationNone. Likewise
// (-0.5, 4) increases, (-4, 0.5) decreases and (-4, 4) gives none. A step of (0, 0) falls into the
// first case.
AnnotationRotationPredictionToolItem::RotationChangeValue AnnotationRotationPredictionToolItem::StepChange(qreal dx,
                                                                                                           qreal dy) {
  if (dx >= 0 && dy >= 0)
    return RotationIncrease;
  if (dx < 0 && dy < 0)
    return RotationDecrease;
  if (dx > 0 && dy < 0)
    return std::fabs(dy) < 1 ? RotationIncrease : dx < 1 ? RotationDecrease : RotationNone;
  if (dx == 0 && dy < 0)
    return RotationDecrease;
  if (dx < 0 && dy > 0)
    return std::fabs(dx) < 1 ? RotationIncrease : dy < 1 ? RotationDecrease : RotationNone;
  if (dx < 0 && dy == 0)
    return RotationDecrease;
  // Only a step that is not a number is left.
  return RotationNone;
}

InteractionMode AnnotationRotationPredictionToolItem::GetInteractionMode() const {
  return m_view ? m_view->GetInteractionMode() : InteractionMode();
}

bool AnnotationRotationPredictionToolItem::LeavesEventsToPage() const {
  const InteractionMode mode = GetInteractionMode();
  return mode.mode == 3 && mode.tool >= 2 && mode.tool <= 10;
}

void AnnotationRotationPredictionToolItem::hoverLeaveEvent(QGraphicsSceneHoverEvent* event) {
  QGraphicsObject::hoverLeaveEvent(event);
}

void AnnotationRotationPredictionToolItem::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  QGraphicsObject::hoverEnterEvent(event);
}

void AnnotationRotationPredictionToolItem::hoverMoveEvent(QGraphicsSceneHoverEvent* event) {
  QGraphicsObject::hoverMoveEvent(event);
}

void AnnotationRotationPredictionToolItem::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  if (LeavesEventsToPage()) {
    event->ignore();
    return;
  }
  const InteractionMode mode = GetInteractionMode();
  if (mode.mode == 1 && mode.selectionKind == 0) {
    emit Pressed();
    // The base class does the selecting and may ignore the event, for example for another button;
    // the accept below comes after it so that the knob still keeps the drag.
    QGraphicsObject::mousePressEvent(event);
  }
  // In every other mode the press stays with the knob, so the drag turns.
  event->accept();
}

void AnnotationRotationPredictionToolItem::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  if (LeavesEventsToPage()) {
    event->ignore();
    return;
  }
  // Sent for a release without any turn as well, so a receiver has to compare angles itself, as
  // AnnotationViewItem::OnChangeRotationRequest does.
  emit RotationCommited();
  QGraphicsObject::mouseReleaseEvent(event);
}

void AnnotationRotationPredictionToolItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
  // Measured in scene coordinates: in the knob's own coordinates the direction would turn along
  // with a rotated parent. The distance since the last event gives one signal, however long it is.
  const QPointF step = event->scenePos() - event->lastScenePos();
  const RotationChangeValue change = StepChange(step.x(), step.y());
  if (change == RotationNone) {
    QGraphicsObject::mouseMoveEvent(event);
    return;
  }
  emit ChangeRotation(change);
}

} // namespace Vyk
} // namespace Brevanteclor
