#include "app/Widgets/FooterToolBarSeparator.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

FooterToolBar::Separator::Separator(QWidget* parent)
    : ToolBarSeparator(":/Images/FooterToolBar/Separator.svg", UIScaled(9), UIScaled(24), parent) {}

} // namespace Vyk
} // namespace Brevanteclor
