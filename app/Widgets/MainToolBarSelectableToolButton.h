#pragma once
// A tool that selects a mode: a click always leaves it selected, so a second
// click on the mode in use keeps it.
#include "app/Widgets/MainToolBarToolButton.h"

namespace Brevanteclor {
namespace Vyk {

class MainToolBar::SelectableToolButton : public MainToolBar::ToolButton {
  Q_OBJECT
public:
  SelectableToolButton(const QString& caption, QAction* action, const QString& iconPath, QWidget* parent);

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace Vyk
} // namespace Brevanteclor
