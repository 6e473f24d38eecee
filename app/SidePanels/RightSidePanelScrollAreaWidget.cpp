/*
 * Gives the scrolled content its background from the theme, at construction and on each
 * SetUITheme.
 */
#include "app/SidePanels/RightSidePanelScrollAreaWidget.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

RightSidePanel::ScrollAreaWidget::ScrollAreaWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
  SetUITheme(GetCurrentUITheme());
}

QString RightSidePanel::ScrollAreaWidget::StyleSheet(UITheme theme) {
  // The QWidget selector also covers children, so groups placed inside share the background unless
  // their own sheet overrides it.
  return "QWidget{\tbackground-color: " + RoleColor(theme, 7) + ";}";
}

void RightSidePanel::ScrollAreaWidget::SetUITheme(UITheme theme) {
  setStyleSheet(StyleSheet(theme));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
