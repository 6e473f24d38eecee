#include "app/Widgets/MainToolBarSeparator.h"

namespace Brevanteclor {
namespace Vyk {

MainToolBar::Separator::Separator(QWidget* parent)
    : ImageLabel(":/Images/MainToolBar/Separator.svg", UIScaled(3), UIScaled(60), parent) {
  setAlignment(Qt::AlignCenter);
}

} // namespace Vyk
} // namespace Brevanteclor
