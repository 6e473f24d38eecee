#include "app/Widgets/Progress/CloseButton.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {
namespace Progress {

namespace {

// The panel's own base names no picture that ships (no "close-Normal" file
// lies beside the close_normal set), so the cross is drawn with the tab close
// button's pictures, which follow the theme.
QString ProgressCloseButtonBase() {
  const QString base = QString(":/Images/MainTabWidget/close.%1").arg(GetImageFileSuffix());
  if (!GetThemedImagePath(GetCurrentUITheme(), ImageState::Normal, base).isEmpty())
    return base;
  return ":/Images/Widgets/MainTabBar/Tab/CloseButton.svg";
}

} // namespace

CloseButton::CloseButton(QWidget* parent) : ImageButton(ProgressCloseButtonBase(), parent) {
  setFixedSize(UIScaled(14), UIScaled(14));
  setFocusPolicy(Qt::NoFocus);
}

} // namespace Progress
} // namespace Vyk
} // namespace Brevanteclor
