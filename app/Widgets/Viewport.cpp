/*
 * Hands wheel events on to one of two bars and leaves key events to the parent widget.
 */
#include "app/Widgets/Viewport.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>

namespace Brevanteclor {
namespace Vyk {

Viewport::Viewport(QWidget* verticalBar, QWidget* horizontalBar, QWidget* parent)
    : QWidget(parent), m_verticalBar(verticalBar), m_horizontalBar(horizontalBar) {
  setStyleSheet("QWidget{background-color: transparent;}");
}

void Viewport::wheelEvent(QWheelEvent* event) {
  // Swallowed (left accepted) while scrolling is off: nothing moves.
  if (!wheelEnabled)
    return;
  // Either bar may be null; the wheel event then ends here without effect.
  QWidget* bar = (event->modifiers() & Qt::ShiftModifier) ? m_horizontalBar : m_verticalBar;
  if (bar)
    QCoreApplication::sendEvent(bar, event);
}

// Qt offers an ignored key event to the parent widget, so the keys still work while this widget
// has the focus.
void Viewport::keyPressEvent(QKeyEvent* event) { event->ignore(); }
void Viewport::keyReleaseEvent(QKeyEvent* event) { event->ignore(); }

} // namespace Vyk
} // namespace Brevanteclor
