/*
 * Colours the background behind the comment threads through a style sheet, which is built whole
 * from the given theme and set again on each theme change.
 */
#include "app/SidePanels/CommentsTreeWidgetScrollAreaWidget.h"

#include "app/Widgets/ThemeStyle.h"

namespace Brevanteclor {
namespace Vyk {

CommentsTreeWidget::ScrollAreaWidget::ScrollAreaWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  QPalette colours = palette();
  colours.setBrush(QPalette::All, QPalette::Window, QColor(235, 235, 235));
  setPalette(colours);
  setAutoFillBackground(true);
  SetUITheme(GetCurrentUITheme());
}

QString CommentsTreeWidget::ScrollAreaWidget::StyleSheet(UITheme theme) {
  // The bare QWidget selector also matches descendant widgets, unless a sheet of their own
  // overrides it.
  return "QWidget{\tbackground-color: " + RoleColor(theme, 7) + ";}";
}

void CommentsTreeWidget::ScrollAreaWidget::SetUITheme(UITheme theme) {
  setStyleSheet(StyleSheet(theme));
  update();
}

} // namespace Vyk
} // namespace Brevanteclor
