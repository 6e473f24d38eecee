/*
 * The light counterpart of the dark button: its checked state is derived from the theme passed to
 * SetUITheme, starting with the one in use at construction.
 */
#include "app/Widgets/StartPageThemeLightButton.h"

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ThemeLightButton::ThemeLightButton(QWidget* parent)
    : ImageCaptionButton(QString(":/Images/Widgets/StartPage/UserInterface/Theme-Light.%1").arg(GetImageFileSuffix()),
                         UIScaled(24), UIScaled(24), parent) {
  setObjectName("ThemeLight");
  setCheckable(true);
  setFocusPolicy(Qt::NoFocus);
  setToolTip(tr("Light"));
  SetUITheme(GetCurrentUITheme());
}

void StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ThemeLightButton::SetUITheme(UITheme theme) {
  // A real change emits toggled, which UserInterfaceWidget turns into ChangeUITheme; setting the
  // same state again emits nothing.
  setChecked(theme == Light);
}

} // namespace Vyk
} // namespace Brevanteclor
