/*
 * Captions for the interface cell, drawn in the theme's colour 15. The constructor calls
 * SetUITheme for the first style sheet, and a later theme change rebuilds it with the font size
 * unchanged.
 */
#include "app/Widgets/StartPageUserInterfaceLabel.h"

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::ContentContainerWidget::UserInterfaceWidget::Label::Label(const QString& text, QWidget* parent)
    : QLabel(text, parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void StartPageWidget::ContentContainerWidget::UserInterfaceWidget::Label::SetUITheme(UITheme theme) {
  setStyleSheet("QLabel{\tfont-family: \"Open Sans\";\tfont-size: " + PixelsStyleSheetValue(UIScaled(11)) +
                ";\tcolor: " + ColorToStyleSheet(GetThemeColor(theme, 15)) + ";}");
}

} // namespace Vyk
} // namespace Brevanteclor
