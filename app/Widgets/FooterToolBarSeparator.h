#pragma once
// The thin upright line between groups of footer controls.
#include "app/Widgets/FooterToolBar.h"
#include "app/Widgets/ToolBarSeparator.h"

namespace Brevanteclor {
namespace Vyk {

class FooterToolBar::Separator : public ToolBarSeparator {
  Q_OBJECT
public:
  explicit Separator(QWidget* parent);
};

} // namespace Vyk
} // namespace Brevanteclor
