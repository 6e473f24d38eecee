/*
 * Fills its column purely through a style sheet, rebuilt from the theme's colours on construction
 * and on each SetUITheme.
 */
#include "app/SidePanels/TabbedRightSidePanelsTabBarSpacer.h"

#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

TabbedRightSidePanels::TabBarSpacer::TabBarSpacer(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  // A plain widget paints a style sheet's background only when asked to.
  setAttribute(Qt::WA_StyledBackground);
  // Vertically it takes whatever height the layout has left; its width may grow but not fall below
  // the size hint.
  setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Expanding);
  // Must match the #rightTabBarSpacer selector in StyleSheet, or the rule no longer applies.
  setObjectName("rightTabBarSpacer");
  SetUITheme(GetCurrentUITheme());
}

QString TabbedRightSidePanels::TabBarSpacer::StyleSheet(UITheme theme) {
  return "#rightTabBarSpacer{background: " + ColorToStyleSheet(GetThemeColor(theme, 20)) +
         ";border-top: 0px;border-right: 0px;border-left: 1px solid " + ColorToStyleSheet(GetThemeColor(theme, 22)) +
         ";border-bottom: 0px;}";
}

void TabbedRightSidePanels::TabBarSpacer::SetUITheme(UITheme theme) {
  setStyleSheet(StyleSheet(theme));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
