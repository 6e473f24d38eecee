#include "app/Widgets/FooterToolBarThemeButton.h"

namespace Brevanteclor {
namespace Vyk {

// A bitmap asked for at scale 1 falls back to the drawing, the only artwork
// that ships.
FooterToolBar::ThemeButton::ThemeButton(QWidget* parent)
    : ImageCaptionButton(QString(":/Images/FooterToolBar/Theme.%1").arg(GetImageFileSuffix()), UIScaled(24),
                         UIScaled(24), parent) {
  setFixedSize(UIScaled(24), UIScaled(24));
  setFocusPolicy(Qt::NoFocus);
  setToolTip(QObject::tr("Theme"));
}

void FooterToolBar::ThemeButton::SetUITheme(UITheme theme) { SetImage(theme, GetImage()); }

} // namespace Vyk
} // namespace Brevanteclor
