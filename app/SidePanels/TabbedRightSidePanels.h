#pragma once
// A set of right-dock panels behind an icon-only vertical tab bar on its
// right edge. Clicking the current tab toggles the panel stack; the set
// reports its width so the dock can follow it.
#include "app/Views/InteractionMode.h"

#include <QStringList>
#include <QWidget>

class QStackedWidget;
class QTabBar;

namespace Brevanteclor {
namespace Vyk {

class MainDocView;
class RightSidePanel;

class TabbedRightSidePanels : public QWidget {
  Q_OBJECT
public:
  class TabBar;
  class TabBarSpacer;

  explicit TabbedRightSidePanels(QWidget* parent);

  virtual void SetMainDocView(MainDocView* view);
  virtual void OnInteractionModeChanged(const InteractionMode& mode);
  // The widest panel while the stack shows, plus the tab bar.
  int GetRequiredWidth() const;
  QTabBar* GetTabBar() const;
  TabBarSpacer* GetTabBarSpacer() const { return m_spacer; }
  QStackedWidget* GetStack() const { return m_stack; }
  void AddPanel(RightSidePanel* panel);
  // A tab whose page is built later: page holds its place in the stack until
  // ReplacePage puts the panel there. The icons are the tab's own.
  void AddTab(QWidget* page, const QString& title, const QString& iconPath, const QString& selectedIconPath);
  void ReplacePage(int index, QWidget* page);

public slots:
  void SetCurrentStackIndex(int index);

signals:
  void Shown();
  void Hidden();
  void CurrentTabSet(int index);
  void SetCurrentTab(int index);

protected:
  // Brings page index to the front and shows the stack, never toggling.
  void Activate(int index);
  // Runs before page index comes to the front (a page built later is built).
  virtual void PreparePage(int index) { Q_UNUSED(index); }

private:
  QStringList m_icons;
  QStringList m_selectedIcons;
  bool m_toggle = true;
  TabBar* m_tabBar;
  TabBarSpacer* m_spacer;
  QStackedWidget* m_stack;
};

} // namespace Vyk
} // namespace Brevanteclor
