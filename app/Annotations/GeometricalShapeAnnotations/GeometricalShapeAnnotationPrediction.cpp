#include "app/Annotations/GeometricalShapeAnnotations/GeometricalShapeAnnotationPrediction.h"

#include "app/Annotations/AnnotationViewItem.h"
#include "app/Common/UIHelpers.h"

#include <QCursor>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QStyleHints>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

GeometricalShapeAnnotationPrediction::GeometricalShapeAnnotationPrediction(QGraphicsItem* pageItem,
                                                                           QGraphicsItem* parent)
    : AnnotationViewPrediciton(parent), m_pageItem(pageItem) {}

qreal GeometricalShapeAnnotationPrediction::GetPageScale() const {
  const qreal scale = m_pageItem ? m_pageItem->scale() : 1.0;
  return scale > 0 && std::isfinite(scale) ? scale : 1.0;
}

void GeometricalShapeAnnotationPrediction::StoreGrownRect(const QRectF& rect) {
  prepareGeometryChange();
  m_grown = GetHandleSize() / 2;
  m_rect = rect.adjusted(-m_grown, -m_grown, m_grown, m_grown);
  update();
}

void GeometricalShapeAnnotationPrediction::ResizeStoredRect(qreal width, qreal height) {
  prepareGeometryChange();
  m_rect.setSize(QSizeF(width, height));
  update();
}

void GeometricalShapeAnnotationPrediction::SetShape(const QPainterPath& shape) {
  prepareGeometryChange();
  m_shape = shape;
  update();
}

void GeometricalShapeAnnotationPrediction::TranslateShape(const QPointF& shift) {
  if (m_shape.isEmpty())
    return;
  prepareGeometryChange();
  m_shape.translate(-shift);
}

QPainterPath GeometricalShapeAnnotationPrediction::GetOutline() const {
  QPainterPath path;
  path.addRect(GetRect());
  path.addPath(m_shape);
  return path;
}

QPainterPath GeometricalShapeAnnotationPrediction::GetPath() const {
  if (const AnnotationViewItem* item = GetOwner())
    return item->mapFromItem(this, GetOutline());
  return AnnotationViewPrediciton::GetPath();
}

void GeometricalShapeAnnotationPrediction::SetPaintState(int state) {
  m_paintState = state;
  update();
}

void GeometricalShapeAnnotationPrediction::SetVisible(bool visible) {
  m_shown = visible;
  m_paintState = visible ? 1 : 0;
  // Above the annotation items while shown.
  setZValue(visible ? 2.0 : 0.0);
  ApplyTakenInput();
  AnnotationViewPrediciton::SetVisible(visible);
}

void GeometricalShapeAnnotationPrediction::SetTakenButtons(Qt::MouseButtons buttons) {
  m_takenButtons = buttons;
  ApplyTakenInput();
}

void GeometricalShapeAnnotationPrediction::SetTakesHover(bool takes) {
  m_takesHover = takes;
  ApplyTakenInput();
}

void GeometricalShapeAnnotationPrediction::ApplyTakenInput() {
  // Hidden, or only carried along by a drag its item took, it takes nothing:
  // a press on an unselected shape is its item's to hit-test.
  setAcceptedMouseButtons(m_shown ? m_takenButtons : Qt::NoButton);
  setAcceptHoverEvents(m_shown && m_takesHover);
}

AnnotationViewItem* GeometricalShapeAnnotationPrediction::GetOwner() const { return m_owner.data(); }

void GeometricalShapeAnnotationPrediction::SetOwner(AnnotationViewItem* owner) { m_owner = owner; }

QPainterPath GeometricalShapeAnnotationPrediction::shape() const {
  // The stored rectangle with the handles' room: a shown preview covers all
  // of it, inside its shape's outline or not.
  QPainterPath whole;
  whole.addRect(m_rect);
  return whole;
}

int GeometricalShapeAnnotationPrediction::RegionAt(const QPointF& point) const {
  // The handles lie flush in the corners of the stored rectangle: a corner
  // zone a handle wide is that handle, the first that holds wins.
  const QRectF& r = m_rect;
  const qreal h = GetHandleSize();
  const bool left = point.x()<r.left() + h, right = point.x()> r.right() - h;
  const bool top = point.y()<r.top() + h, bottom = point.y()> r.bottom() - h;
  if (left && top)
    return TopLeft;
  if (right && top)
    return TopRight;
  if (right && bottom)
    return BottomRight;
  if (left && bottom)
    return BottomLeft;
  return Body;
}

Qt::CursorShape GeometricalShapeAnnotationPrediction::CursorFor(int region) {
  switch (region) {
  case TopLeft:
  case BottomRight: return Qt::SizeFDiagCursor;
  case TopRight:
  case BottomLeft: return Qt::SizeBDiagCursor;
  default: return Qt::ArrowCursor;
  }
}

void GeometricalShapeAnnotationPrediction::HitTest(QGraphicsSceneHoverEvent* event) {
  m_region = RegionAt(mapFromScene(event->scenePos()));
  setCursor(CursorFor(m_region));
}

void GeometricalShapeAnnotationPrediction::hoverEnterEvent(QGraphicsSceneHoverEvent* event) {
  HitTest(event);
  const AnnotationViewItem* item = GetOwner();
  SetDeleteHover(item && item->IsDeleteToolChosen());
  emit HoverDetected(true);
}

void GeometricalShapeAnnotationPrediction::hoverMoveEvent(QGraphicsSceneHoverEvent* event) { HitTest(event); }

void GeometricalShapeAnnotationPrediction::hoverLeaveEvent(QGraphicsSceneHoverEvent*) {
  SetDeleteHover(false);
  m_region = Nowhere;
  emit HoverDetected(false);
}

void GeometricalShapeAnnotationPrediction::mousePressEvent(QGraphicsSceneMouseEvent* event) {
  const AnnotationViewItem* item = GetOwner();
  if (!item || item->PressesGoToPage()) {
    event->ignore();
    return;
  }
  // The first click of a double click went to the item (it selected the
  // shape and so showed this preview): the scene hands the second one on
  // as a plain press.
  const QPointF jump = event->scenePos() - m_lastClickScenePos;
  const bool secondClick = m_lastClickByItem && m_lastClick.isValid() &&
                           m_lastClick.elapsed() < QGuiApplication::styleHints()->mouseDoubleClickInterval() &&
                           jump.manhattanLength() < QGuiApplication::styleHints()->startDragDistance();
  m_lastClickByItem = false;
  m_inOwnEvent = true;
  PressAt(event);
  m_inOwnEvent = false;
  if (secondClick)
    emit DoubleClickDetected(event);
}

void GeometricalShapeAnnotationPrediction::mouseMoveEvent(QGraphicsSceneMouseEvent* event) { DragTo(event); }

void GeometricalShapeAnnotationPrediction::mouseReleaseEvent(QGraphicsSceneMouseEvent* event) {
  const AnnotationViewItem* item = GetOwner();
  if (!item || item->PressesGoToPage()) {
    event->ignore();
    return;
  }
  m_inOwnEvent = true;
  ReleaseAt(event);
  m_inOwnEvent = false;
}

void GeometricalShapeAnnotationPrediction::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
  const AnnotationViewItem* item = GetOwner();
  if (!item || item->PressesGoToPage()) {
    event->ignore();
    return;
  }
  m_lastClickByItem = false;
  m_inOwnEvent = true;
  PressAt(event);
  m_inOwnEvent = false;
  emit DoubleClickDetected(event);
}

void GeometricalShapeAnnotationPrediction::PressAt(QGraphicsSceneMouseEvent* event) {
  AnnotationViewItem* item = GetOwner();
  if (!item)
    return;
  m_pressScenePos = event->scenePos();
  m_dragging = false;
  m_dragOffset = QPointF();
  const QPointF at = item->mapFromScene(event->scenePos());
  m_grabbedHandle = item->HandleAt(at);
  m_region = m_grabbedHandle >= 0 ? m_grabbedHandle : Body;
  if (m_region == Body)
    setCursor(Qt::SizeAllCursor);
  if (m_grabbedHandle >= 0) {
    // A turned shape is resized in its own upright frame, this one's: the
    // request is then the box round its turned corners.
    m_handleFrame = itemTransform(item);
    m_handleRect = GetRect();
    m_handleStart = m_handleFrame.map(QPolygonF(m_handleRect)).boundingRect();
    const QRectF& r = m_handleRect;
    const QPointF corners[4] = {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()};
    const QPointF into = m_handleFrame.inverted().map(at) - corners[m_grabbedHandle];
    // Measured into the rectangle, per axis.
    m_grab = QPointF((m_grabbedHandle == 0 || m_grabbedHandle == 3) ? into.x() : -into.x(),
                     (m_grabbedHandle == 0 || m_grabbedHandle == 1) ? into.y() : -into.y());
    m_resized = item->GetRect();
  }
  emit PressStateChanged(true);
  emit AnnotationActivated(true);
}

void GeometricalShapeAnnotationPrediction::DragTo(QGraphicsSceneMouseEvent* event) {
  AnnotationViewItem* item = GetOwner();
  if (!item || !item->IsMovable() || !(event->buttons() & Qt::LeftButton))
    return;
  const QPointF step = event->scenePos() - m_pressScenePos;
  // A move event without motion starts nothing.
  if (!m_dragging && step.isNull())
    return;
  if (!m_dragging) {
    // The tool tip would hide what the outline shows.
    emit HoverDetected(false);
    if (m_shown)
      SetPaintState(2);
    emit PredictionFirstMoveDetected();
  }
  m_dragging = true;
  // At rest the preview lies on its item; the drag carries it along.
  QTransform placement;
  if (m_grabbedHandle >= 0) {
    const QRectF frame = AnnotationViewItem::ResizedRect(
        m_handleRect, m_grabbedHandle, m_handleFrame.inverted().map(item->mapFromScene(event->scenePos())), m_grab,
        2 * UIScaledF(6.0));
    m_resized = m_handleFrame.map(QPolygonF(frame)).boundingRect();
    // The shape is stretched as the resize command will stretch it: each
    // side by the ratio of the new frame to the old one.
    const QRectF& start = m_handleStart;
    if (start.width() > 0 && start.height() > 0) {
      placement.translate(m_resized.x(), m_resized.y());
      placement.scale(m_resized.width() / start.width(), m_resized.height() / start.height());
      placement.translate(-start.x(), -start.y());
    }
  } else {
    m_dragOffset = item->ClampedDragOffset(m_pressScenePos, step);
    // The step is in page-item pixels; the outline is drawn in the item's
    // own (perhaps turned) coordinates.
    const QPointF shift = item->mapFromParent(m_dragOffset) - item->mapFromParent(QPointF());
    placement.translate(shift.x(), shift.y());
  }
  ShowPlaced(placement);
}

void GeometricalShapeAnnotationPrediction::ReleaseAt(QGraphicsSceneMouseEvent* event) {
  AnnotationViewItem* item = GetOwner();
  if (!item)
    return;
  const bool left = event->button() == Qt::LeftButton;
  bool moved = false;
  if (m_dragging) {
    m_dragging = false;
    Rest();
    SetPaintState(m_shown ? 1 : 0);
    if (m_grabbedHandle >= 0) {
      moved = true;
      if (left && m_resized != m_handleStart)
        emit ItemResized(m_resized);
    } else if (left && QLineF(QPointF(), m_dragOffset).length() >= 1.0) {
      // A drag shorter than a page-item pixel moves nothing.
      moved = true;
      emit ItemMoved(QLineF(QPointF(), m_dragOffset));
    }
    emit PredictionReleaseDetected();
  }
  if (!moved && left && QLineF(event->scenePos(), m_pressScenePos).length() < 1.0) {
    m_lastClick.start();
    m_lastClickScenePos = event->scenePos();
    m_lastClickByItem = !m_inOwnEvent;
    // Under the delete tool a click is the deletion; a drag deletes nothing.
    if (item->IsDeleteToolChosen())
      emit DeleteAnnotation(event);
    else
      emit PredictionClicked(event);
  }
  m_grabbedHandle = -1;
  m_region = RegionAt(mapFromScene(event->scenePos()));
  setCursor(CursorFor(m_region));
  emit PressStateChanged(false);
}

void GeometricalShapeAnnotationPrediction::ShowPlaced(const QTransform& placement) {
  SetPlacement(placement);
  m_carried = true;
  setVisible(true);
  update();
}

void GeometricalShapeAnnotationPrediction::Rest() {
  setTransform(QTransform());
  m_carried = false;
  setVisible(m_shown);
  update();
}

void GeometricalShapeAnnotationPrediction::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
  // The frame and handles of the selected shape; the kind's outline where a
  // drag carries it.
  painter->setRenderHint(QPainter::Antialiasing, true);
  if (m_paintState == 0)
    painter->fillRect(boundingRect(), Qt::transparent);
  if (m_carried)
    DrawOutline(painter);
  if (m_paintState == 1 || m_paintState == 2)
    DrawFrameAndHandles(painter);
}

QRectF GeometricalShapeAnnotationPrediction::boundingRect() const {
  const qreal h = GetHandleSize();
  return OutlineBounds().united(GetRect().adjusted(-2 * h, -2 * h, 2 * h, 2 * h));
}

qreal GeometricalShapeAnnotationPrediction::GetHandleSize() const {
  // The same on screen at any zoom (the item's handles are this size too).
  return UIScaledF(6.0) / GetPageScale();
}

QVector<QRectF> GeometricalShapeAnnotationPrediction::GetHandleRects() const {
  const qreal h = GetHandleSize();
  const QSizeF side(h, h);
  const QPointF half(h / 2, h / 2);
  const QRectF frame = GetRect();
  return {QRectF(frame.topLeft() - half, side), QRectF(frame.topRight() - half, side),
          QRectF(frame.bottomLeft() - half, side), QRectF(frame.bottomRight() - half, side)};
}

void GeometricalShapeAnnotationPrediction::DrawShape(QPainter* painter) const {
  if (m_shape.isEmpty())
    return;
  QPen pen(Qt::blue, GetPenWidth(), Qt::DashLine);
  pen.setCosmetic(true);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, true);
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  painter->drawPath(m_shape);
  painter->restore();
}

void GeometricalShapeAnnotationPrediction::DrawFrameAndHandles(QPainter* painter) const {
  QPen pen(m_deleteHover ? Qt::red : Qt::blue, GetPenWidth(), Qt::DashLine, Qt::RoundCap);
  pen.setCosmetic(true);
  painter->save();
  painter->setPen(pen);
  painter->setBrush(Qt::NoBrush);
  if (transform().isIdentity()) {
    painter->drawRect(GetRect());
    // The handles stay blue under the delete tool.
    for (const QRectF& handle : GetHandleRects())
      painter->fillRect(handle, Qt::blue);
  } else {
    // Carried by a drag that may stretch the frame: the frame goes where the
    // drag puts it, the handles keep their size and turn on its corners.
    const QTransform carried = OwnTurn() * transform();
    bool invertible = false;
    const QTransform back = carried.inverted(&invertible);
    if (invertible) {
      painter->setWorldTransform(back * painter->worldTransform());
      const QRectF frame = GetRect();
      painter->drawPolygon(carried.map(QPolygonF(frame)));
      const qreal h = GetHandleSize();
      painter->setPen(Qt::NoPen);
      painter->setBrush(Qt::blue);
      for (const QPointF& corner : {frame.topLeft(), frame.topRight(), frame.bottomLeft(), frame.bottomRight()}) {
        QTransform square;
        const QPointF at = carried.map(corner);
        square.translate(at.x(), at.y());
        square.rotate(rotation());
        painter->drawPolygon(square.map(QPolygonF(QRectF(-h / 2, -h / 2, h, h))));
      }
    }
  }
  painter->restore();
}

void GeometricalShapeAnnotationPrediction::SetDeleteHover(bool on) {
  if (m_deleteHover == on)
    return;
  m_deleteHover = on;
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
