#pragma once
// The rotation knob a stamp or watermark preview can carry above its shape:
// a small circle on a stem. Dragged, it turns its preview one degree per
// pointer step: mostly right or down one way, mostly left or up the other;
// a diagonal step of a unit or more right-and-up or left-and-down turns
// nothing. Only the knob is hit, not the stem.
#include "app/Views/InteractionMode.h"

#include <QGraphicsObject>
#include <QPointer>

namespace Brevanteclor {
namespace Vyk {

class MainDocView;

class AnnotationRotationPredictionToolItem : public QGraphicsObject {
  Q_OBJECT
public:
  enum RotationChangeValue { RotationIncrease = 0, RotationDecrease = 1, RotationNone = 2 };
  Q_ENUM(RotationChangeValue)

  AnnotationRotationPredictionToolItem(QGraphicsItem* pageItem, QGraphicsItem* parent);

  // The view whose interaction mode decides whether presses reach the knob.
  void SetView(MainDocView* view);
  // Drawn for a zoom: the knob keeps its size on screen.
  void SetScale(qreal scale);

  QRectF boundingRect() const override { return m_handleRect; }
  QPainterPath shape() const override;
  void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

signals:
  void ChangeRotation(Brevanteclor::Vyk::AnnotationRotationPredictionToolItem::RotationChangeValue value);
  void RotationCommited();
  void Pressed();

protected:
  void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
  void hoverMoveEvent(QGraphicsSceneHoverEvent* event) override;
  void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
  void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
  // What a pointer step of (dx, dy) in scene units asks.
  static RotationChangeValue StepChange(qreal dx, qreal dy);
  InteractionMode GetInteractionMode() const;
  // The placing tools leave presses and releases to the page.
  bool LeavesEventsToPage() const;
  qreal KnobSize() const;

  QGraphicsItem* m_pageItem;
  QPointer<MainDocView> m_view;
  qreal m_handleScale = 1.0;
  QRectF m_handleRect;
};

} // namespace Vyk
} // namespace Brevanteclor
