#include "app/Widgets/TabWidget.h"

#include "app/Widgets/ThemeStyle.h"

#include <QTabBar>

namespace Brevanteclor {
namespace Vyk {

TabWidget::TabWidget(QWidget* parent) : QTabWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

void TabWidget::SetUITheme(UITheme theme) {
  setStyleSheet(QString("QTabWidget{\tfont-size: %1px;}QTabWidget::pane{\tbackground-color: " + RoleColor(theme, 7) +
                        ";\tborder: %2px solid " + RoleColor(theme, 12) + ";}")
                    .arg(UIScaled(11))
                    .arg(UIScaled(1)));
  const QString borders = QString(";\tborder-left: %1px solid " + RoleColor(theme, 12) + ";\tborder-top: %1px solid " +
                                  RoleColor(theme, 12) + ";\tborder-right: %1px solid " + RoleColor(theme, 12) +
                                  ";\tborder-bottom: 0px solid " + RoleColor(theme, 12) + ";}")
                              .arg(UIScaled(1));
  tabBar()->setStyleSheet(
      QString("QTabBar{\tbackground-color: " + RoleColor(theme, 20) +
              ";}QTabBar::tab{\tmin-width: %1px;\tpadding-left: %2px;\tpadding-right: %2px;\tpadding-top: "
              "%3px;\tpadding-bottom: %3px;\tmin-height: %4px;\tfont-size: %5px;\tborder-top-left-radius: "
              "%6px;\tborder-top-right-radius: %6px;\tborder-bottom-left-radius: 0px;\tborder-bottom-right-radius: "
              "0px;\tcolor: " +
              RoleColor(theme, 15) + ";}")
          .arg(UIScaled(8))
          .arg(UIScaled(5))
          .arg(UIScaled(1))
          .arg(UIScaled(20))
          .arg(UIScaled(11))
          .arg(UIScaled(2)) +
      "QTabBar::tab:selected{\tbackground-color: " + RoleColor(theme, 7) + borders +
      "QTabBar::tab:!selected{\tbackground-color: " + RoleColor(theme, 20) + borders +
      "QDialog QTabBar::tab:hover:!selected{\tbackground-color: " + RoleColor(theme, 21) + borders);
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
