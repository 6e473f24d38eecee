#include "app/Widgets/FooterToolBarThemeButton.h"

namespace Brevanteclor {
namespace Vyk {

// The artwork ships as SVG only, which is sharp at every scale.
FooterToolBar::ThemeButton::ThemeButton(QWidget* parent)
    : ImageCaptionButton(":/Images/FooterToolBar/Theme.svg", UIScaled(24), UIScaled(24), parent) {
  setFixedSize(UIScaled(24), UIScaled(24));
  setFocusPolicy(Qt::NoFocus);
  setToolTip(tr("Theme"));
}

void FooterToolBar::ThemeButton::SetUITheme(UITheme theme) { SetImage(theme, GetImage()); }

} // namespace Vyk
} // namespace Brevanteclor
