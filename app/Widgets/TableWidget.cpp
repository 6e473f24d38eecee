#include "app/Widgets/TableWidget.h"

#include "app/Widgets/HeaderView.h"
#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

TableWidget::TableWidget(QWidget* parent) : QTableWidget(parent) {
  // The sheet first: scroll bars and headers put in are styled as they go
  // in, and a sheet set afterwards would style them all over again.
  SetUITheme(GetCurrentUITheme());
  ScrollBar::PutIn(this, Qt::Horizontal);
  ScrollBar::PutIn(this, Qt::Vertical);
  setHorizontalHeader(new HeaderView(Qt::Horizontal, this));
  setVerticalHeader(new HeaderView(Qt::Vertical, this));
}

void TableWidget::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QTableWidget{\tbackground-color: " + RoleColor(theme, 17) + ";\tborder: %1px solid " +
                        RoleColor(theme, 12) + ";\tfont-size: %2px;\tcolor: " + RoleColor(theme, 15) + ";}")
                    .arg(UIScaled(1))
                    .arg(UIScaled(11)));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
