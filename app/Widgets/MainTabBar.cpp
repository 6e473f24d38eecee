/*
 * Keeps the tabs in m_tabs, whose order decides their index and their place on screen. Adding,
 * removing, selecting and dragging all keep m_currentTab and m_currentIndex naming the same tab,
 * or null and -1 when the bar is empty. A press on a tab selects it through SetCurrentTab, the
 * moves that follow reach OnTabMoveRequest, and the release snaps the tab into its slot. The
 * layout supplies the tab sizes; RepositionAccordingToOrder then sets the positions from the list.
 */
#include "app/Widgets/MainTabBar.h"

#include "app/Common/ErrorTexts.h"
#include "app/Widgets/MainTabBarTab.h"
#include "app/Widgets/TabListErrors.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

MainTabBar::MainTabBar(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFocusPolicy(Qt::ClickFocus);
  auto* outer = new QHBoxLayout(this);
  outer->setSpacing(0);
  outer->setContentsMargins(0, 0, 0, 0);
  m_tabLayout = new QHBoxLayout;
  m_tabLayout->setSpacing(0);
  m_tabLayout->setContentsMargins(0, 0, 0, 0);
  outer->addLayout(m_tabLayout);
  outer->addStretch(1);
  setFixedHeight(UIScaled(24));
  // The tabs are placed after the layout has done its pass.
  connect(this, &MainTabBar::DoReposition, this, &MainTabBar::RepositionAccordingToOrder, Qt::QueuedConnection);
  SetUITheme(GetCurrentUITheme());
}

// Reports a bad index with the caller's function and line, together with the index and the tab
// count, and lets the caller give up without a change.
bool MainTabBar::CheckIndex(int index, const char* function, int line) {
  if (index >= 0 && index < m_tabs.size())
    return true;
  TabListErrors::Report(this, ERR_WRONG_PARAM, function, line, {index, int(m_tabs.size())});
  return false;
}

int MainTabBar::AddStartPageTab(const QString& title, bool collapsed) {
  if (title.isEmpty()) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return -1;
  }
  Tab* tab = new Tab(DigSigStatus::None, title, true, this);
  if (collapsed)
    tab->Minimize();
  if (m_tabLayout->count() == 0)
    m_tabLayout->addWidget(tab);
  else
    m_tabLayout->insertWidget(0, tab);
  m_tabs.prepend(tab);
  // The tabs already there move up by one, so a current index of 2 becomes 3 and still names the
  // same tab until SetCurrentTab selects the new one.
  if (m_currentTab)
    ++m_currentIndex;
  Connect(tab);
  // CurrentChanged is emitted in here, before the caller has the returned index.
  SetCurrentTab(tab);
  return 0;
}

int MainTabBar::AddStdTab(const QString& title) {
  if (title.isEmpty()) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return -1;
  }
  Tab* tab = new Tab(DigSigStatus::None, title, false, this);
  m_tabLayout->addWidget(tab);
  m_tabs.append(tab);
  Connect(tab);
  SetCurrentTab(tab);
  return m_tabs.size() - 1;
}

int MainTabBar::InsertStdTab(int index, const QString& title) {
  if (title.isEmpty() || index < 0) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return -1;
  }
  Tab* tab = new Tab(DigSigStatus::None, title, false, this);
  m_tabLayout->addWidget(tab);
  // An index past the end appends: with three tabs and index 9 the tab goes to 3, and 3 is
  // returned. The layout gets it at its end regardless, since the final positions follow m_tabs.
  const int at = std::min(index, int(m_tabs.size()));
  m_tabs.insert(at, tab);
  if (m_currentTab && at <= m_currentIndex)
    ++m_currentIndex;
  Connect(tab);
  SetCurrentTab(tab);
  return std::min(index, int(m_tabs.size()) - 1);
}

void MainTabBar::RemoveTab(int index) {
  if (!CheckIndex(index, Q_FUNC_INFO, __LINE__))
    return;
  Tab* tab = m_tabs.takeAt(index);
  m_tabLayout->removeWidget(tab);
  tab->hide();
  if (tab == m_currentTab) {
    // takeAt has already moved the right neighbour into the freed index, so m_currentIndex stays
    // right as it is. With B current in A, B, C, removing B selects C and emits CurrentChanged(1),
    // although the number is the same: the tab behind it is another.
    if (index < m_tabs.size()) {
      m_currentTab = m_tabs[index];
      m_currentTab->SetSelected(true);
      emit CurrentChanged(index);
    } else if (!m_tabs.isEmpty()) {
      m_currentIndex = m_tabs.size() - 1;
      m_currentTab = m_tabs.last();
      m_currentTab->SetSelected(true);
      emit CurrentChanged(m_currentIndex);
    } else {
      m_currentTab = nullptr;
      m_currentIndex = -1;
      emit CurrentChanged(-1);
    }
  } else if (index < m_currentIndex) {
    // The same tab stays current under a lower index, and no CurrentChanged is sent.
    --m_currentIndex;
  }
  // The removal can run inside a signal of this very tab, such as Close, so it must outlive the
  // call.
  tab->deleteLater();
}

void MainTabBar::SetCurrentTab(Tab* tab) {
  if (!tab) {
    TabListErrors::Report(this, ERR_INCONSISTENCY, Q_FUNC_INFO, __LINE__);
    return;
  }
  if (tab == m_currentTab)
    return;
  // Membership is checked before the old tab is deselected, so a foreign tab leaves the selection
  // untouched.
  const int index = m_tabs.indexOf(tab);
  if (index < 0) {
    TabListErrors::Report(this, ERR_INCONSISTENCY, Q_FUNC_INFO, __LINE__, {int(m_tabs.size())});
    return;
  }
  if (m_currentTab)
    m_currentTab->SetSelected(false);
  m_currentTab = tab;
  m_currentIndex = index;
  tab->raise();
  tab->SetSelected(true);
  // Emitted last, so that receivers find the new tab and index in place.
  emit CurrentChanged(index);
}

void MainTabBar::SetCurrentIndex(int index) {
  if (CheckIndex(index, Q_FUNC_INFO, __LINE__))
    SetCurrentTab(m_tabs[index]);
}

void MainTabBar::SetTabText(int index, const QString& text) {
  if (!CheckIndex(index, Q_FUNC_INFO, __LINE__))
    return;
  if (text.isEmpty()) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return;
  }
  m_tabs[index]->SetText(text);
}

void MainTabBar::SetTabIsModified(int index, bool modified) {
  if (CheckIndex(index, Q_FUNC_INFO, __LINE__))
    m_tabs[index]->SetModified(modified);
}

void MainTabBar::SetDigSigStatus(int index, DigSigStatus status) {
  if (CheckIndex(index, Q_FUNC_INFO, __LINE__))
    m_tabs[index]->SetDigSigStatus(status);
}

void MainTabBar::MinimizeTab(int index) {
  // Collapsing is meant for the first place only, where the home tab sits; Tab::Minimize itself
  // ignores a tab that is not a home tab.
  if (index != 0 || m_tabs.isEmpty()) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__, {index, int(m_tabs.size())});
    return;
  }
  m_tabs[0]->Minimize();
}

void MainTabBar::MaximizeTab(int index) {
  if (index != 0 || m_tabs.isEmpty()) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__, {index, int(m_tabs.size())});
    return;
  }
  m_tabs[0]->Maximize();
}

void MainTabBar::Connect(Tab* tab) {
  if (!tab)
    return;
  // The index is looked up when the signal arrives, because moves and removals change it after
  // connecting. A tab already taken out of the list is ignored.
  connect(tab, &Tab::Close, this, [this](Tab* closing) {
    const int index = m_tabs.indexOf(closing);
    if (index >= 0)
      emit TabCloseRequested(index);
  });
  connect(tab, &Tab::AboutToMove, this, &MainTabBar::OnTabMoveRequest);
  connect(tab, &Tab::Released, this, &MainTabBar::OnTabReleased);
  connect(tab, &Tab::Clicked, this, &MainTabBar::SetCurrentTab);
  connect(tab, &Tab::DigSigInfoRequested, this, [this](Tab* asking) {
    const int index = m_tabs.indexOf(asking);
    if (index >= 0)
      emit DigSigInfoRequested(index);
  });
  connect(tab, &Tab::OpenStartPage, this, &MainTabBar::OpenStartPage);
}

void MainTabBar::OnTabMoveRequest(TabMoveDirection direction, int xShift, QPoint startPos, Tab* tab) {
  // The shift counts from where the drag began, not from the last position, so clamping at an edge
  // adds up no error.
  const int wanted = startPos.x() + xShift;
  const int left = (!m_tabs.isEmpty() && !m_tabs[0]->IsStdTab()) ? m_tabs[0]->width() : 1;
  int x;
  if (wanted < left)
    x = left;
  else if (wanted >= width() - tab->width())
    x = width() - tab->width();
  else
    x = wanted;
  tab->move(x, startPos.y());
  // The press has made the dragged tab current, so its neighbours are found from m_currentIndex.
  const int c = m_currentIndex;
  const auto centre = [](const Tab* t) { return t->x() + (t->width() - 1) / 2; };
  if (direction == TabMoveDirection::Right) {
    if (c >= m_tabs.size() - 1)
      return;
    Tab* next = m_tabs[c + 1];
    // The swap comes when the right edge passes the neighbour's centre. With tabs 100 wide at 0
    // and 100, that centre is 149, so dragging the first to x = 51 puts its edge at 150 and swaps
    // them; the neighbour goes to slot 0.
    if (x + tab->width() - 1 > centre(next)) {
      const int slot = c <= 0 ? 0 : m_tabs[c - 1]->x() + m_tabs[c - 1]->width();
      next->move(slot, next->y());
      m_tabs.swapItemsAt(c, c + 1);
      emit TabMoved(c, c + 1);
      m_currentIndex = c + 1;
    }
  } else {
    if (c <= 0)
      return;
    Tab* previous = m_tabs[c - 1];
    // A home tab is never swapped here: x is held at its width or more, which lies beyond its
    // centre.
    if (x < centre(previous)) {
      previous->move(previous->x() + tab->width(), previous->y());
      m_tabs.swapItemsAt(c - 1, c);
      emit TabMoved(c - 1, c);
      m_currentIndex = c - 1;
    }
  }
}

void MainTabBar::OnTabReleased(Tab* tab) {
  const int c = m_currentIndex;
  if (c < 0 || c >= m_tabs.size())
    return;
  // During a drag the tab lies wherever the pointer took it; this puts it against its left
  // neighbour, or at the bar's start.
  if (c == 0)
    tab->move(0, 0);
  else
    tab->move(m_tabs[c - 1]->x() + m_tabs[c - 1]->width(), m_tabs[c - 1]->y());
}

void MainTabBar::RepositionAccordingToOrder() {
  int x = 0;
  for (Tab* tab : m_tabs) {
    tab->move(x, 0);
    x += tab->width();
  }
}

bool MainTabBar::event(QEvent* event) {
  // The connection is queued, so the tabs are placed after the layout has handled this event;
  // placed at once, they would be moved again by it.
  if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
    emit DoReposition();
  return QWidget::event(event);
}

void MainTabBar::paintEvent(QPaintEvent*) {
  const UITheme theme = GetCurrentUITheme();
  QPainter painter(this);
  painter.fillRect(rect(), GetThemeColor(theme, 20));
  painter.setPen(QPen(GetThemeColor(theme, 22), UIScaled(1)));
  painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}

// No colours are stored: paintEvent reads them from the current theme.
void MainTabBar::SetUITheme(UITheme) { update(); }

} // namespace Vyk
} // namespace Brevanteclor
