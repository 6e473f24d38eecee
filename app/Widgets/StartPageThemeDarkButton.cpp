/*
 * A checkable button whose check mark follows the theme. The constructor sets it before the owner
 * can connect to toggled, so the first state announces nothing.
 */
#include "app/Widgets/StartPageThemeDarkButton.h"

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ThemeDarkButton::ThemeDarkButton(QWidget* parent)
    : ImageCaptionButton(QString(":/Images/Widgets/StartPage/UserInterface/Theme-Dark.%1").arg(GetImageFileSuffix()),
                         UIScaled(24), UIScaled(24), parent) {
  setObjectName("ThemeDark");
  setCheckable(true);
  setFocusPolicy(Qt::NoFocus);
  setToolTip(tr("Dark"));
  SetUITheme(GetCurrentUITheme());
}

void StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ThemeDarkButton::SetUITheme(UITheme theme) {
  // In an exclusive group Qt ignores unchecking the checked button; it goes off when the other one
  // is checked.
  setChecked(theme == Dark);
}

} // namespace Vyk
} // namespace Brevanteclor
