/*
 * Restyles the base scroll area from the theme, at construction and on each SetUITheme.
 */
#include "app/SidePanels/RightSidePanelScrollArea.h"

#include "app/Widgets/ScrollBar.h"
#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

RightSidePanel::ScrollArea::ScrollArea(QWidget* parent) : Vyk::ScrollArea(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  SetUITheme(GetCurrentUITheme());
}

QString RightSidePanel::ScrollArea::StyleSheet(UITheme theme) {
  // Uses the same colour role, 7, as the panel and its content widget, so the three backgrounds
  // match.
  return "QScrollArea{\tbackground-color: " + RoleColor(theme, 7) + ";\tborder: 0px solid transparent;}";
}

void RightSidePanel::ScrollArea::SetUITheme(UITheme theme) {
  setStyleSheet(StyleSheet(theme));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
