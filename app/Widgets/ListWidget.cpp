/*
 * Styles a list from the theme's role colours, with separate text colours for the enabled and
 * disabled states.
 */
#include "app/Widgets/ListWidget.h"

#include "app/Widgets/ThemeStyle.h"
#include "app/Widgets/UIThemedWidget.h"

namespace Brevanteclor {
namespace Vyk {

ListWidget::ListWidget(QWidget* parent) : QListWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  ListWidget::SetUITheme(GetCurrentUITheme());
}

void ListWidget::SetUITheme(UITheme theme) {
  // Each arg call fills the lowest numbered marker left, so the font size must come first and the
  // border width second.
  setStyleSheet(QString("QListWidget{\tfont-size: %1px;\tbackground-color: " + RoleColor(theme, 17) +
                        ";\tborder: %2px solid " + RoleColor(theme, 12) + ";}QListWidget:enabled{\tcolor: " +
                        RoleColor(theme, 15) + ";}QListWidget:disabled{\tcolor: " + RoleColor(theme, 16) + ";}")
                    .arg(UIScaled(11))
                    .arg(UIScaled(1)));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
