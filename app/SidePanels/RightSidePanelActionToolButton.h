#pragma once
// A panel tool button that stands for an action: it follows the action's
// enabled, checkable and checked state and triggers it when clicked.
#include "app/SidePanels/RightSidePanelToolButton.h"

#include <QPointer>

class QAction;

namespace Brevanteclor {
namespace Vyk {

class RightSidePanel::ActionToolButton : public RightSidePanel::ToolButton {
  Q_OBJECT
public:
  using ToolButton::ToolButton;
  // null unbinds; the button then keeps its last state.
  void SetAction(QAction* action);
  QAction* GetAction() const { return m_action; }

public slots:
  void OnActionChanged();

private:
  QPointer<QAction> m_action;
};

} // namespace Vyk
} // namespace Brevanteclor
