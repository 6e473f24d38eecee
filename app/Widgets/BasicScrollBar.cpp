/*
 * Turns a wheel event into one line step or one zoom request: deltas of 15 and 120 both move a
 * single step. It also opens Qt's protected repeat setting to other classes.
 */
#include "app/Widgets/BasicScrollBar.h"

#include <QGuiApplication>
#include <QWheelEvent>

namespace Brevanteclor {
namespace Vyk {

BasicScrollBar::BasicScrollBar(Qt::Orientation orientation, QWidget* parent) : ScrollBar(orientation, parent) {}

void BasicScrollBar::SetRepeatAction(SliderAction action, int thresholdTime, int repeatTime) {
  setRepeatAction(action, thresholdTime, repeatTime);
}

bool BasicScrollBar::event(QEvent* event) {
  // QWidget drops wheel events for a disabled widget. Taking them before the base class lets
  // Ctrl+wheel zoom even while the bar is disabled.
  if (event->type() == QEvent::Wheel) {
    wheelEvent(static_cast<QWheelEvent*>(event));
    return true;
  }
  return QScrollBar::event(event);
}

void BasicScrollBar::wheelEvent(QWheelEvent* event) {
  const Qt::KeyboardModifiers modifiers = QGuiApplication::keyboardModifiers();
  const QPoint angle = event->angleDelta();
  // A sideways wheel reports only x, which then counts like y.
  const int delta = angle.y() != 0 ? angle.y() : angle.x();
  // The match is exact: Ctrl together with Shift scrolls.
  if (modifiers == Qt::ControlModifier) {
    if (delta > 0)
      emit RequestZoomIn();
    else
      emit RequestZoomOut();
  } else if (isEnabled()) {
    if (delta > 0)
      triggerAction(SliderSingleStepSub);
    else if (delta < 0)
      triggerAction(SliderSingleStepAdd);
  }
  emit ScrollBarsValueChanged();
  event->accept();
}

} // namespace Vyk
} // namespace Brevanteclor
