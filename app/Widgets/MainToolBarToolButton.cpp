/*
 * Builds a tool from a button and a label and keeps both in step with the bound action. Changes of
 * the action come in through OnSetChecked and OnActionChanged; a release inside the tool goes out
 * to the action. The parts ignore the mouse, so the handlers here pass the pressed and hovered
 * looks on to them. A tool without an action has no parts, and as both are made together, a test
 * of m_button covers m_label too.
 */
#include "app/Widgets/MainToolBarToolButton.h"

#include "app/Widgets/MainToolBarToolButtonButton.h"
#include "app/Widgets/MainToolBarToolButtonLabel.h"

#include <QAction>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

MainToolBar::ToolButton::ToolButton(const QString& caption, QAction* action, const QString& iconPath, QWidget* parent)
    : QWidget(parent), m_action(action) {
  setFocusPolicy(Qt::NoFocus);
  if (!action)
    return;
  // Enabled or not before the parts are made: they are made in that state,
  // and the caption takes its colour for it once.
  setEnabled(action->isEnabled());
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_button = new Button(iconPath, this);
  m_label = new Label(caption, this);
  if (action->isCheckable()) {
    m_checked = action->isChecked();
    // Checkable comes before checked on both parts, since each ignores a checked state while it is
    // not checkable.
    m_button->setCheckable(true);
    m_button->setChecked(m_checked);
    m_label->SetCheckable(true);
    m_label->SetChecked(m_checked);
    connect(action, &QAction::toggled, this, &ToolButton::OnSetChecked);
  } else {
    connect(m_button, &QPushButton::clicked, action, &QAction::trigger);
  }
  layout->addWidget(m_button, 0, Qt::AlignTop | Qt::AlignHCenter);
  layout->addStretch(1);
  // The scale applies twice here, as the tool's proportions were drawn.
  layout->addSpacing(UIScaled(UIScaled(10) / 2));
  layout->addWidget(m_label, 0, Qt::AlignCenter);
  layout->addStretch(1);
  connect(action, &QAction::changed, this, &ToolButton::OnActionChanged);
  addAction(action);
}

bool MainToolBar::ToolButton::IsShownPressed() const { return m_button && m_button->IsPressed(); }

void MainToolBar::ToolButton::SetPressed(bool pressed) {
  if (!m_button)
    return;
  m_button->SetPressed(pressed);
  m_label->SetPressed(pressed);
}

// Signals are blocked while the state is written, so that the button and the action do not answer
// and start another round. A direct call therefore changes the action without its toggled or
// changed signal going out.
void MainToolBar::ToolButton::OnSetChecked(bool checked) {
  m_checked = checked;
  if (m_button) {
    const bool blocked = m_button->blockSignals(true);
    m_button->setChecked(checked);
    m_button->blockSignals(blocked);
    m_button->update();
  }
  if (m_label && m_label->IsCheckable())
    m_label->SetChecked(checked);
  if (m_action) {
    const bool blocked = m_action->blockSignals(true);
    m_action->setChecked(checked);
    m_action->blockSignals(blocked);
  }
}

void MainToolBar::ToolButton::OnActionChanged() {
  if (!m_action)
    return;
  // The enabled state goes first: the label picks its colour by it in SetUITheme.
  setEnabled(m_action->isEnabled());
  const UITheme theme = GetCurrentUITheme();
  m_label->SetUITheme(theme);
  m_button->SetUITheme(theme);
}

void MainToolBar::ToolButton::mousePressEvent(QMouseEvent* event) {
  if (m_button) {
    m_button->SetPressed(true);
    m_label->SetPressed(true);
  }
  event->accept();
}

void MainToolBar::ToolButton::ShowReleased() {
  if (m_button) {
    m_button->SetPressed(false);
    m_label->SetPressed(false);
  }
}

bool MainToolBar::ToolButton::ReleasedInside(QMouseEvent* event) const {
  // The tool keeps the mouse while a button is held, so a release elsewhere also arrives here,
  // with a point outside the rectangle.
  return rect().contains(event->localPos().toPoint());
}

void MainToolBar::ToolButton::mouseReleaseEvent(QMouseEvent* event) {
  ShowReleased();
  event->accept();
  if (!m_action || !ReleasedInside(event))
    return;
  if (m_action->isCheckable()) {
    m_checked = !m_checked;
    // With m_checked going from false to true, setChecked sends toggled, and OnSetChecked then
    // writes true to both parts.
    m_action->setChecked(m_checked);
  }
  // setChecked does not send triggered, so it is sent here; its argument is false whatever the
  // checked state.
  emit m_action->triggered(false);
}

void MainToolBar::ToolButton::enterEvent(QEvent* event) {
  QWidget::enterEvent(event);
  if (m_button) {
    m_button->SetHovered(true);
    m_label->SetHovered(true);
  }
}

void MainToolBar::ToolButton::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  if (m_button) {
    m_button->SetHovered(false);
    m_label->SetHovered(false);
  }
}

} // namespace Vyk
} // namespace Brevanteclor
