#pragma once
// The thin upright line between groups of main-toolbar tools.
#include "app/Widgets/MainToolBar.h"
#include "app/Widgets/ToolBarSeparator.h"

namespace Brevanteclor {
namespace Vyk {

class MainToolBar::Separator : public ToolBarSeparator {
  Q_OBJECT
public:
  explicit Separator(QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor
