/*
 * Fills the column under the tabs with a plain themed widget, so that the tab colour and the line
 * at the right edge run on to the bottom of the dock.
 */
#include "app/SidePanels/LeftSidePanelsTabBarSpacer.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

LeftSidePanels::TabBarSpacer::TabBarSpacer(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  // A plain widget paints a style sheet's background only when asked to.
  setAttribute(Qt::WA_StyledBackground);
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  // The style sheet selects by this name, so its background and borders stay off other widgets;
  // the two strings must stay equal.
  setObjectName("leftTabBarSpacer");
  SetUITheme(GetCurrentUITheme());
}

QString LeftSidePanels::TabBarSpacer::StyleSheet(UITheme theme) {
  // Colours 20 and 22 are the ones the tab bar uses for an unselected tab and its right line.
  return "#leftTabBarSpacer{\tbackground: " + ColorToStyleSheet(GetThemeColor(theme, 20)) +
         ";\tborder-top: 0px;\tborder-right: 1px solid " + ColorToStyleSheet(GetThemeColor(theme, 22)) +
         ";\tborder-left: 0px;\tborder-bottom: 0px;}";
}

void LeftSidePanels::TabBarSpacer::SetUITheme(UITheme theme) {
  setStyleSheet(StyleSheet(theme));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
