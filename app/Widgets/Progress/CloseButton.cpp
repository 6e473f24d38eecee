#include "app/Widgets/Progress/CloseButton.h"

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

// Only SVG pictures are shipped, so the scale does not choose the format.
CloseButton::CloseButton(QWidget* parent) : ImageButton(":/Images/Widgets/MainTabBar/Tab/CloseButton.svg", parent) {
  setFixedSize(UIScaled(14), UIScaled(14));
  setFocusPolicy(Qt::NoFocus);
}

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor
