#include "app/Widgets/StartPageScaleSlider.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ScaleWidget::Slider::Slider(QWidget* parent)
    : QSlider(Qt::Horizontal, parent) {
  SetUITheme(GetCurrentUITheme());
}

void StartPageWidget::ContentContainerWidget::UserInterfaceWidget::ScaleWidget::Slider::SetUITheme(UITheme theme) {
  // A thin groove with a handle of the kit's accent, drawn by the style sheet.
  setStyleSheet(QString("QSlider::groove:horizontal{\theight: %1px;\tbackground: " + RoleColor(theme, 12) +
                        ";\tborder-radius: %2px;}QSlider::handle:horizontal{\twidth: %3px;\theight: %4px;\tmargin: "
                        "-%5px 0px;\tborder-radius: %2px;\tbackground: " +
                        ColorToStyleSheet(QColor("#2d6fc0")) + ";}QSlider::handle:horizontal:disabled{\tbackground: " +
                        RoleColor(theme, 16) + ";}")
                    .arg(UIScaled(4))
                    .arg(UIScaled(2))
                    .arg(UIScaled(11))
                    .arg(UIScaled(21))
                    .arg(UIScaled(8)));
}

} // namespace Vyk
} // namespace Brevanteclor
