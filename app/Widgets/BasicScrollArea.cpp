/*
 * Arranges a viewport and two scroll bars in a grid and passes user input on to the bars. Keys
 * become slider actions on a bar; the bar then changes its value, and the vertical one's change is
 * sent on as a signal of this area. Zoom requests from either bar and resizes leave as signals
 * too, so the owner reacts to signals and does not need to filter events. The scrolling flag
 * governs the keys here and is handed to the viewport for the wheel.
 */
#include "app/Widgets/BasicScrollArea.h"

#include "app/Widgets/BasicScrollBar.h"
#include "app/Widgets/Viewport.h"

#include <QGridLayout>
#include <QKeyEvent>

namespace Brevanteclor {
namespace Vyk {

BasicScrollArea::BasicScrollArea(bool withBorder, QWidget* parent) : QScrollArea(parent), withBorder(withBorder) {
  m_layout = new QGridLayout(this);
  m_vertical = new BasicScrollBar(Qt::Vertical, this);
  connect(m_vertical, &BasicScrollBar::RequestZoomIn, this, &BasicScrollArea::RequestZoomIn);
  connect(m_vertical, &BasicScrollBar::RequestZoomOut, this, &BasicScrollArea::RequestZoomOut);
  m_horizontal = new BasicScrollBar(Qt::Horizontal, this);
  connect(m_horizontal, &BasicScrollBar::RequestZoomIn, this, &BasicScrollArea::RequestZoomIn);
  connect(m_horizontal, &BasicScrollBar::RequestZoomOut, this, &BasicScrollArea::RequestZoomOut);
  // The viewport takes both bars, so they have to exist before it.
  m_viewport = new Viewport(m_vertical, m_horizontal, this);
  m_layout->setContentsMargins(0, 0, 0, 0);
  m_layout->setHorizontalSpacing(0);
  m_layout->setVerticalSpacing(0);
  // The viewport fills the top left cell with a bar at its right and one below; the corner cell
  // stays empty.
  m_layout->addWidget(m_viewport, 0, 0);
  m_layout->addWidget(m_vertical, 0, 1);
  m_layout->addWidget(m_horizontal, 1, 0);
  m_vertical->setMinimum(0);
  m_horizontal->setMinimum(0);
  // Only vertical changes are passed on. Code that needs horizontal ones connects to that bar
  // through GetScrollBar.
  connect(m_vertical, &QScrollBar::valueChanged, this, &BasicScrollArea::VerticalScrollBarsValueChanged);
  SetUITheme(GetCurrentUITheme());
}

BasicScrollBar* BasicScrollArea::GetScrollBar(Qt::Orientation orientation) const {
  return orientation == Qt::Vertical ? m_vertical : m_horizontal;
}

void BasicScrollArea::SetScrollBarVisible(Qt::Orientation orientation, bool visible) {
  GetScrollBar(orientation)->setVisible(visible);
}

// The flag stops keys and the viewport's wheel. TriggerAction does not look at it, so calls from
// code still scroll.
void BasicScrollArea::SetScrollingEnabled(bool enabled) {
  scrollingEnabled = enabled;
  m_viewport->SetWheelEnabled(enabled);
}

void BasicScrollArea::TriggerAction(Qt::Orientation orientation, QAbstractSlider::SliderAction action) {
  GetScrollBar(orientation)->triggerAction(action);
}

// SliderNoAction stops the slider's repeat timer; the two times have no effect with it.
void BasicScrollArea::StopVerticalRepeat() { m_vertical->SetRepeatAction(QAbstractSlider::SliderNoAction, 500, 50); }

void BasicScrollArea::SetUITheme(UITheme theme) {
  // Without a border no style sheet is set, and a theme change only repaints.
  if (withBorder)
    setStyleSheet(QString("QScrollArea{\tbackground-color: transparent;\tborder: %1px solid " +
                          ColorToStyleSheet(GetThemeColor(theme, 12)) + ";}")
                      .arg(UIScaled(1)));
  update();
}

// QScrollArea's handler is not called, so its built-in bars stay out of it. Left and right act
// only while the horizontal bar is visible; the vertical keys act even when their bar is hidden.
void BasicScrollArea::keyPressEvent(QKeyEvent* event) {
  if (scrollingEnabled) {
    switch (event->key()) {
    case Qt::Key_Left:
      if (m_horizontal->isVisible())
        m_horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
      break;
    case Qt::Key_Right:
      if (m_horizontal->isVisible())
        m_horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
      break;
    case Qt::Key_Up: m_vertical->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: m_vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: m_vertical->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: m_vertical->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    default: break;
    }
  }
  // The view and the window see every key as well.
  event->ignore();
}

// The base handler is left out as well; the grid still follows the new size, since Qt informs a
// widget's layout separately.
void BasicScrollArea::resizeEvent(QResizeEvent*) { emit Resized(); }

} // namespace Vyk
} // namespace Brevanteclor
