#include "app/Widgets/FooterToolBarLabel.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

FooterToolBar::Label::Label(const QString& text, QWidget* parent) : QLabel(text, parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void FooterToolBar::Label::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QLabel{\tfont-size: %1px;\tcolor: " + RoleColor(theme, 15) +
                        ";\tbackground: transparent;}QLabel:disabled{\tfont-size: %1px;\tcolor: " +
                        RoleColor(theme, 16) + ";\tbackground: transparent;}")
                    .arg(UIScaled(11)));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
