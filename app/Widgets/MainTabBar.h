#pragma once
// The strip of document tabs above the pages: a widget of its own (not a
// QTabBar) whose tabs are child widgets placed side by side in list order,
// each draggable sideways to reorder. The first tab may be the start page's
// home tab, which never moves and which no tab passes. The bar keeps the
// current tab and turns the tabs' signals into index signals.
#include "app/Widgets/UIThemedWidget.h"
#include "app/Wrappers/DigSigDetails.h"

#include <QList>
#include <QPoint>
#include <QWidget>

class QHBoxLayout;

namespace Brevanteclor {
namespace Vyk {

enum class TabMoveDirection : int { Left = 0, Right = 1 };

class MainTabBar : public QWidget, public virtual UIThemedWidget {
  Q_OBJECT
  Q_INTERFACES(Brevanteclor::Vyk::UIThemedWidget)
public:
  class Tab;

  explicit MainTabBar(QWidget* parent);
  int AddStartPageTab(const QString& title, bool collapsed);
  int AddStdTab(const QString& title);
  int InsertStdTab(int index, const QString& title);
  void RemoveTab(int index);
  void SetCurrentTab(Tab* tab);
  void SetCurrentIndex(int index);
  void SetTabText(int index, const QString& text);
  void SetTabIsModified(int index, bool modified);
  void SetDigSigStatus(int index, DigSigStatus status);
  void MinimizeTab(int index);
  void MaximizeTab(int index);
  void SetUITheme(UITheme theme) override;

signals:
  void DigSigInfoRequested(int index);
  void TabCloseRequested(int index);
  void CurrentChanged(int index);
  void TabMoved(int from, int to);
  void DoReposition();
  void OpenStartPage();

protected slots:
  void OnTabMoveRequest(Brevanteclor::Vyk::TabMoveDirection direction, int xShift, QPoint startPos,
                        Brevanteclor::Vyk::MainTabBar::Tab* tab);
  void OnTabReleased(Brevanteclor::Vyk::MainTabBar::Tab* tab);
  void RepositionAccordingToOrder();
  void Connect(Brevanteclor::Vyk::MainTabBar::Tab* tab);

protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  // The tab widget that holds the bar answers for its pages from their tabs;
  // nobody else reaches the tabs by index.
  friend class MainTabWidget;
  int CurrentIndex() const { return m_currentIndex; }
  Tab* GetTab(int index) const { return index >= 0 && index < m_tabs.size() ? m_tabs[index] : nullptr; }

  bool CheckIndex(int index, const char* function, int line);

  int m_currentIndex = -1;
  QHBoxLayout* m_tabLayout = nullptr;
  Tab* m_currentTab = nullptr;
  QList<Tab*> m_tabs;
};

} // namespace Vyk
} // namespace Brevanteclor
