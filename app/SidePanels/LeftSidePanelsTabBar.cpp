/*
 * Draws the dock's column of icon tabs and makes a press on the current tab count as a choice.
 * Colours reach it through SetUITheme, which builds a style sheet for the theme and sets it; the
 * constructor calls it once with the current theme. The fixed tab size and the resize handler
 * together keep the bar as tall as its tabs need, within its parent's height.
 */
#include "app/SidePanels/LeftSidePanelsTabBar.h"

#include "app/Common/UIHelpers.h"

#include <QMouseEvent>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

LeftSidePanels::TabBar::TabBar(QWidget* parent) : QTabBar(parent) {
  setShape(QTabBar::RoundedWest);
  setExpanding(false);
  setUsesScrollButtons(false);
  setFocusPolicy(Qt::NoFocus);
  setIconSize(QSize(UIScaled(24), UIScaled(24)));
  SetUITheme(GetCurrentUITheme());
}

QString LeftSidePanels::TabBar::StyleSheet(UITheme theme) {
  const QString border = QString::number(1), padding = QString::number(10);
  // The selected tab has its line above and below but not on the right, so it looks open towards
  // the panel beside it; the other tabs keep the right line.
  const QString tab = ColorToStyleSheet(GetThemeColor(theme, 20)), selected = ColorToStyleSheet(GetThemeColor(theme, 7)),
                hover = ColorToStyleSheet(GetThemeColor(theme, 21)), line = ColorToStyleSheet(GetThemeColor(theme, 22));
  auto rule = [&](const QString& selector, const QString& background, const QString& top, const QString& right,
                  const QString& bottom) {
    return selector + "{\tbackground: " + background + ";\tborder-top: " + border + "px solid " + top +
           ";\tborder-right: " + border + "px solid " + right + ";\tborder-left: 0px;\tborder-bottom: " + border +
           "px solid " + bottom + ";\tpadding: 0 0 " + padding + "px 0;}";
  };
  return rule("QTabBar::tab", tab, "transparent", line, "transparent") +
         rule("QTabBar::tab:selected", selected, line, "transparent", line) +
         rule("QTabBar::tab:hover:!selected", hover, "transparent", line, "transparent");
}

void LeftSidePanels::TabBar::SetUITheme(UITheme theme) {
  setStyleSheet(StyleSheet(theme));
  update();
}

void LeftSidePanels::TabBar::mousePressEvent(QMouseEvent* event) {
  const int index = tabAt(event->pos());
  // QTabBar emits currentChanged only when the index changes, so a press on the current tab is
  // reported by hand. A press beside the tabs gives -1 and goes to the base class.
  if (index >= 0 && index == currentIndex()) {
    emit currentChanged(index);
    return;
  }
  QTabBar::mousePressEvent(event);
}

void LeftSidePanels::TabBar::resizeEvent(QResizeEvent* event) {
  QTabBar::resizeEvent(event);
  const int parentHeight = parentWidget() ? parentWidget()->height() : height();
  // At scale 1 three tabs want 36 by 144; in a parent 100 high the bar gets 36 by 100. The resize
  // below comes back here once more and ends there, as the size then matches.
  const QSize wanted(UIScaled(36), std::min(parentHeight, std::max(UIScaled(48.0 * count()), 10)));
  if (size() != wanted)
    resize(wanted);
}

QSize LeftSidePanels::TabBar::tabSizeHint(int) const { return QSize(UIScaled(36), UIScaled(48)); }

} // namespace Vyk
} // namespace Brevanteclor
