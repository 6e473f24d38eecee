#include "app/Widgets/TableWidget.h"

#include "app/Widgets/HeaderView.h"
#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

TableWidget::TableWidget(QWidget* parent) : QTableWidget(parent) {
  setHorizontalScrollBar(new ScrollBar(Qt::Horizontal, this));
  setVerticalScrollBar(new ScrollBar(Qt::Vertical, this));
  setHorizontalHeader(new HeaderView(Qt::Horizontal, this));
  setVerticalHeader(new HeaderView(Qt::Vertical, this));
  SetUITheme(GetCurrentUITheme());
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
