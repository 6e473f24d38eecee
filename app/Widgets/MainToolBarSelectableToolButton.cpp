/*
 * Changes the release handling of a tool so that a click can select but never deselect. Press,
 * hover and the following of the action stay with ToolButton.
 */
#include "app/Widgets/MainToolBarSelectableToolButton.h"

#include "app/Widgets/MainToolBarToolButtonButton.h"

#include <QAction>
#include <QMouseEvent>

namespace Brevanteclor {
namespace Vyk {

MainToolBar::SelectableToolButton::SelectableToolButton(const QString& caption, QAction* action,
                                                        const QString& iconPath, QWidget* parent)
    : ToolButton(caption, action, iconPath, parent) {
  if (!action)
    return;
  connect(action, &QAction::toggled, m_button, &QPushButton::setChecked, Qt::UniqueConnection);
  // For an action that is not checkable the base has already made this connection; the unique flag
  // prevents a second trigger per click.
  connect(m_button, &QPushButton::clicked, action, &QAction::trigger, Qt::UniqueConnection);
}

void MainToolBar::SelectableToolButton::mouseReleaseEvent(QMouseEvent* event) {
  ShowReleased();
  event->accept();
  if (!m_action || !ReleasedInside(event))
    return;
  if (m_action->isCheckable()) {
    m_checked = true;
    m_action->setChecked(true);
  }
  // Sent even when the action was already checked and setChecked had nothing to announce.
  emit m_action->triggered(false);
}

} // namespace Vyk
} // namespace Brevanteclor
