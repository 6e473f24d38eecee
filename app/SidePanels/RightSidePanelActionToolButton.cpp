/*
 * Binds a button to an action in both directions: changes of the action update the button, and
 * clicks trigger the action.
 */
#include "app/SidePanels/RightSidePanelActionToolButton.h"

#include <QAction>

namespace Brevanteclor {
namespace Vyk {

void RightSidePanel::ActionToolButton::SetAction(QAction* action) {
  // Binding the same action again must not connect twice, or one click would trigger it twice.
  if (m_action == action)
    return;
  if (m_action) {
    disconnect(m_action, nullptr, this, nullptr);
    disconnect(this, nullptr, m_action, nullptr);
  }
  m_action = action;
  if (!action)
    return;
  connect(action, &QAction::changed, this, &ActionToolButton::OnActionChanged);
  // Triggered rather than toggled here: the action flips its own check.
  connect(this, &QAbstractButton::clicked, action, &QAction::trigger);
  OnActionChanged();
}

void RightSidePanel::ActionToolButton::OnActionChanged() {
  // The QPointer turns null when the action is destroyed.
  if (!m_action)
    return;
  setEnabled(m_action->isEnabled());
  // Checkable comes first, since Qt ignores setChecked on a button that is not checkable.
  setCheckable(m_action->isCheckable());
  setChecked(m_action->isChecked());
}

} // namespace Vyk
} // namespace Brevanteclor
