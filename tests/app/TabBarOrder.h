#pragma once
// The document tab bar's tabs as the user sees them: the bar places its tabs
// side by side in list order, so after its own placing step the tabs from
// left to right are its list. A removed tab is hidden by the bar until it is
// deleted and is left out.
#include "app/Widgets/MainTabBar.h"
#include "app/Widgets/MainTabBarTab.h"
#include "app/Widgets/MainTabBarTabTitleLabel.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <algorithm>

namespace AppTest {

inline QList<Brevanteclor::Vyk::MainTabBar::Tab*> TabsInOrder(Brevanteclor::Vyk::MainTabBar* bar) {
  using Tab = Brevanteclor::Vyk::MainTabBar::Tab;
  // The bar's placing step runs on its queued connection; run it now.
  emit bar->DoReposition();
  QCoreApplication::sendPostedEvents(bar, QEvent::MetaCall);
  QList<Tab*> tabs;
  for (Tab* tab : bar->findChildren<Tab*>(QString(), Qt::FindDirectChildrenOnly))
    if (!(tab->isHidden() && tab->testAttribute(Qt::WA_WState_ExplicitShowHide)))
      tabs << tab;
  std::stable_sort(tabs.begin(), tabs.end(), [](const Tab* a, const Tab* b) { return a->x() < b->x(); });
  return tabs;
}

inline Brevanteclor::Vyk::MainTabBar::Tab* TabAt(Brevanteclor::Vyk::MainTabBar* bar, int index) {
  const auto tabs = TabsInOrder(bar);
  return index >= 0 && index < tabs.size() ? tabs[index] : nullptr;
}

inline int TabCount(Brevanteclor::Vyk::MainTabBar* bar) { return TabsInOrder(bar).size(); }

// The current tab is the one tab with its selected flag set; -1 for none.
inline int CurrentTabIndex(Brevanteclor::Vyk::MainTabBar* bar) {
  const auto tabs = TabsInOrder(bar);
  for (int i = 0; i < tabs.size(); ++i)
    if (tabs[i]->IsSelected())
      return i;
  return -1;
}

// The bar of a tab widget (its one tab bar).
inline Brevanteclor::Vyk::MainTabBar* BarOf(QWidget* tabs) {
  return tabs->findChild<Brevanteclor::Vyk::MainTabBar*>();
}

// The title as the tab at an index shows it ("*" while modified), without
// padding; empty for a tab that is none.
inline QString TabTitle(Brevanteclor::Vyk::MainTabBar* bar, int index) {
  const Brevanteclor::Vyk::MainTabBar::Tab* tab = TabAt(bar, index);
  return tab ? tab->GetTitleLabel()->text().trimmed() : QString();
}

} // namespace AppTest
