#include "app/Widgets/TreeWidget.h"

#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

TreeWidget::TreeWidget(QWidget* parent) : QTreeWidget(parent) {
  ScrollBar::PutIn(this, Qt::Horizontal);
  ScrollBar::PutIn(this, Qt::Vertical);
  SetUITheme(GetCurrentUITheme());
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
