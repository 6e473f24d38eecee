#include "app/Widgets/TableView.h"

#include "app/Widgets/HeaderView.h"
#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

TableView::TableView(QWidget* parent) : QTableView(parent) {
  ScrollBar::PutIn(this, Qt::Horizontal);
  ScrollBar::PutIn(this, Qt::Vertical);
  setHorizontalHeader(new HeaderView(Qt::Horizontal, this));
  setVerticalHeader(new HeaderView(Qt::Vertical, this));
  SetUITheme(GetCurrentUITheme());
}

void TableView::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QTableView{\tborder: 0px solid transparent;\tfont-size: %1px;\tbackground-color: " +
                        RoleColor(theme, 17) + ";\tcolor: " + RoleColor(theme, 15) +
                        ";\tgridline-color: " + RoleColor(theme, 12) +
                        ";}QTableCornerButton::section{\tborder: %2px solid " + RoleColor(theme, 12) +
                        ";\tborder-left: 0px solid transparent;\tbackground-color: " + RoleColor(theme, 7) + ";}")
                    .arg(UIScaled(11))
                    .arg(UIScaled(1)));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
