#include "app/Widgets/TreeWidget.h"

#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

TreeWidget::TreeWidget(QWidget* parent) : QTreeWidget(parent) {
  // The sheet first: a scroll bar put in is styled as it goes in, and a sheet
  // set afterwards would style it all over again.
  SetUITheme(GetCurrentUITheme());
  ScrollBar::PutIn(this, Qt::Horizontal);
  ScrollBar::PutIn(this, Qt::Vertical);
}

void TreeWidget::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QTreeWidget{\tbackground-color: " + RoleColor(theme, 7) + ";\tborder: %1px solid " +
                        RoleColor(theme, 12) + ";\tfont-size: %2px;\tcolor: " + RoleColor(theme, 15) + ";}")
                    .arg(UIScaled(1))
                    .arg(UIScaled(11)));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
