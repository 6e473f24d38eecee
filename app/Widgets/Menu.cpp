#include "app/Widgets/Menu.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

Menu::Menu(QWidget* parent) : QMenu(parent) { SetUITheme(GetCurrentUITheme()); }

Menu::Menu(const QString& title, QWidget* parent) : QMenu(title, parent) { SetUITheme(GetCurrentUITheme()); }

void Menu::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QMenu{\tfont-size: %1px;\tbackground-color: " + RoleColor(theme, 7) +
                        ";\tcolor: " + RoleColor(theme, 15) +
                        ";\tmargin: %2px;}QMenu::item:selected{\tbackground: rgba(100, 100, 100, 150);}")
                    .arg(UIScaled(11))
                    .arg(UIScaled(1)));
}

} // namespace Vyk
} // namespace Brevanteclor
