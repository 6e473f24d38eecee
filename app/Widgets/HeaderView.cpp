#include "app/Widgets/HeaderView.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

HeaderView::HeaderView(Qt::Orientation orientation, QWidget* parent) : QHeaderView(orientation, parent) {
  SetUITheme(GetCurrentUITheme());
}

void HeaderView::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QHeaderView{\tbackground-color: " + RoleColor(theme, 7) +
                        ";\tfont-size: %1px;\tcolor: " + RoleColor(theme, 15) +
                        ";}QHeaderView::down-arrow{\timage: none;}QHeaderView::up-arrow{\timage: none;}"
                        "QHeaderView::section{\tborder-top: 0px solid transparent;\tborder-right: %2px solid " +
                        RoleColor(theme, 12) + ";\tborder-bottom: %2px solid " + RoleColor(theme, 12) +
                        ";\tborder-left: 0px solid transparent;\tbackground-color: " + RoleColor(theme, 7) +
                        ";\tfont-size: %1px;\tcolor: " + RoleColor(theme, 15) + ";};")
                    .arg(UIScaled(11))
                    .arg(UIScaled(1)));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
