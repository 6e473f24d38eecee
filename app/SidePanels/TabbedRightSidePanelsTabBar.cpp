/*
 * Draws a vertical bar of equally sized tabs, themed through a style sheet, and reports a press on
 * the tab that is already current. That press is sent as currentChanged, the signal of a real
 * change, so the owner's SetCurrentStackIndex gets both and tells them apart by its own state.
 */
#include "app/SidePanels/TabbedRightSidePanelsTabBar.h"

#include "app/Common/UIHelpers.h"

#include <QMouseEvent>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

TabbedRightSidePanels::TabBar::TabBar(QWidget* parent) : QTabBar(parent) {
  setShape(QTabBar::RoundedEast);
  setExpanding(false);
  setUsesScrollButtons(false);
  setIconSize(QSize(UIScaled(24), UIScaled(24)));
  SetUITheme(GetCurrentUITheme());
}

QString TabbedRightSidePanels::TabBar::StyleSheet(UITheme theme) {
  const QString border = QString::number(1), padding = QString::number(10);
  auto role = [theme](ThemeColorRole n) { return ColorToStyleSheet(GetThemeColor(theme, n)); };
  const QString line = role(22);
  auto rule = [&](const QString& selector, const QString& background, const QString& top, const QString& left,
                  const QString& bottom) {
    return selector + "{\tbackground: " + background + ";\tborder-top: " + border + "px solid " + top +
           ";\tborder-right: 0px;\tborder-left: " + border + "px solid " + left + ";\tborder-bottom: " + border +
           "px solid " + bottom + ";\tpadding: " + padding + "px 0 0 0;}";
  };
  // The selected tab has lines above and below but none on the left, so it opens towards the
  // pages; other tabs draw the left line. Transparent borders keep their width, so nothing shifts
  // on selection. The plain :last rule would override the equally specific :selected rule before
  // it, so the last tab needs its own selected and hover rules.
  return rule("QTabBar::tab", role(20), "transparent", line, "transparent") +
         rule("QTabBar::tab:selected", role(7), line, "transparent", line) +
         rule("QTabBar::tab:hover:!selected", role(21), "transparent", line, "transparent") +
         rule("QTabBar::tab:last", role(35), "transparent", line, "transparent") +
         rule("QTabBar::tab:last:selected", role(7), line, "transparent", line) +
         rule("QTabBar::tab:last:hover:!selected", role(36), "transparent", line, "transparent");
}

void TabbedRightSidePanels::TabBar::SetUITheme(UITheme theme) {
  setStyleSheet(StyleSheet(theme));
  update();
}

void TabbedRightSidePanels::TabBar::mousePressEvent(QMouseEvent* event) {
  const int index = tabAt(event->pos());
  // QTabBar emits nothing when the current tab is pressed again, so the signal is sent by hand.
  // The check against 0 keeps out presses beside the tabs, where tabAt gives -1.
  if (index >= 0 && index == currentIndex()) {
    emit currentChanged(index);
    return;
  }
  QTabBar::mousePressEvent(event);
}

void TabbedRightSidePanels::TabBar::resizeEvent(QResizeEvent* event) {
  QTabBar::resizeEvent(event);
  const int parentHeight = parentWidget() ? parentWidget()->height() : height();
  // At scale 1, five tabs want 240 in height, cut to 200 in a parent 200 high; an empty bar asks
  // for 10. The width and the height per tab match tabSizeHint and must change with it.
  const QSize wanted(UIScaled(36), std::min(parentHeight, std::max(UIScaled(48.0 * count()), 10)));
  // resize brings this handler up again; the comparison ends that once the size fits.
  if (size() != wanted)
    resize(wanted);
}

QSize TabbedRightSidePanels::TabBar::tabSizeHint(int) const { return QSize(UIScaled(36), UIScaled(48)); }

} // namespace Vyk
} // namespace Brevanteclor
