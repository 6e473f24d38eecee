/*
 * Keeps a button and its action in step through signal connections. Bind takes down the old
 * action's connections, copies the new one's state and connects it; OnActionChanged follows later
 * changes. One of two wirings is used: toggled in both directions for a checkable action, clicked
 * to trigger for any other. The button's own checkable flag tells OnActionChanged which one is in
 * place, so flag and wiring must change together.
 */
#include "app/Widgets/ActionPixmapButton.h"

#include <QAction>

namespace Brevanteclor {
namespace Vyk {

ActionPixmapButton::ActionPixmapButton(QAction* action, const QString& imagePath, int imageWidth, int imageHeight,
                                       QWidget* parent)
    : PixmapButton(imagePath, imageWidth, imageHeight, QString(), parent) {
  Bind(action);
}

void ActionPixmapButton::LinkCheckable() {
  // The two links do not chase each other, because toggled is emitted only when the checked state
  // really changes.
  connect(m_action, &QAction::toggled, this, &QAbstractButton::setChecked, Qt::UniqueConnection);
  connect(this, &QAbstractButton::toggled, m_action, &QAction::setChecked, Qt::UniqueConnection);
}

void ActionPixmapButton::UnlinkCheckable() {
  disconnect(m_action, &QAction::toggled, this, &QAbstractButton::setChecked);
  disconnect(this, &QAbstractButton::toggled, m_action, &QAction::setChecked);
}

void ActionPixmapButton::Bind(QAction* action) {
  if (m_action) {
    if (m_action->isCheckable())
      UnlinkCheckable();
    else
      disconnect(this, &QAbstractButton::clicked, m_action, &QAction::trigger);
    disconnect(m_action, &QAction::changed, this, &ActionPixmapButton::OnActionChanged);
    removeAction(m_action);
  }
  m_action = action;
  // Binding null just releases the old action; the button keeps its last enabled and checkable
  // state.
  if (!m_action)
    return;
  setEnabled(m_action->isEnabled());
  // Checkable must come before checked: setChecked does nothing on a button that is not checkable.
  setCheckable(m_action->isCheckable());
  if (m_action->isCheckable())
    setChecked(m_action->isChecked());
  connect(m_action, &QAction::changed, this, &ActionPixmapButton::OnActionChanged);
  if (m_action->isCheckable())
    LinkCheckable();
  else
    connect(this, &QAbstractButton::clicked, m_action, &QAction::trigger);
  addAction(m_action);
}

void ActionPixmapButton::OnActionChanged() {
  if (!m_action)
    return;
  if (m_action->isEnabled() != isEnabled())
    setEnabled(m_action->isEnabled());
  // QAction emits changed for text, icon and more, so the wiring is touched only when the
  // checkable flag itself has flipped.
  if (m_action->isCheckable() == isCheckable())
    return;
  setCheckable(m_action->isCheckable());
  if (m_action->isCheckable()) {
    disconnect(this, &QAbstractButton::clicked, m_action, &QAction::trigger);
    LinkCheckable();
  } else {
    UnlinkCheckable();
    connect(this, &QAbstractButton::clicked, m_action, &QAction::trigger);
  }
}

} // namespace Vyk
} // namespace Brevanteclor
