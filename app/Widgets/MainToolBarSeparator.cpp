#include "app/Widgets/MainToolBarSeparator.h"

namespace Brevanteclor {
namespace Vyk {

MainToolBar::Separator::Separator(QWidget* parent)
    : ToolBarSeparator(":/Images/MainToolBar/Separator.svg", UIScaled(3), UIScaled(60), parent) {}

} // namespace Vyk
} // namespace Brevanteclor
