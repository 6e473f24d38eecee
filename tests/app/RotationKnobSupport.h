#pragma once
// Turning a stamp or watermark as a person does with its rotation knob: a
// press on the knob through the scene, pointer steps, a release.
#include "app/Annotations/AnnotationViewItem.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

namespace AppTest {

inline void KnobMouse(QGraphicsScene& scene, QEvent::Type type, const QPointF& at, const QPointF& last) {
  QGraphicsSceneMouseEvent event(type);
  event.setScenePos(at);
  event.setLastScenePos(last);
  event.setButton(Qt::LeftButton);
  event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::MouseButtons(Qt::LeftButton));
  QApplication::sendEvent(&scene, &event);
}

// Pressed on the knob of item, moved by each step in turn (scene units),
// let go where the last step ended.
inline void TurnKnob(QGraphicsScene& scene, const Brevanteclor::Vyk::AnnotationViewItem* item,
                     const QVector<QPointF>& steps) {
  QPointF at = item->mapToScene(item->GetRotationHandleCenter());
  KnobMouse(scene, QEvent::GraphicsSceneMousePress, at, at);
  for (const QPointF& step : steps) {
    KnobMouse(scene, QEvent::GraphicsSceneMouseMove, at + step, at);
    at += step;
  }
  KnobMouse(scene, QEvent::GraphicsSceneMouseRelease, at, at);
}

// n steps of one unit to the right (each turns one degree clockwise) and m
// to the left (each one back).
inline QVector<QPointF> KnobSteps(int right, int left = 0) {
  QVector<QPointF> steps;
  for (int i = 0; i < right; ++i)
    steps << QPointF(1, 0);
  for (int i = 0; i < left; ++i)
    steps << QPointF(-1, 0);
  return steps;
}

} // namespace AppTest
