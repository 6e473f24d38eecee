/*
 * Keeps a stack of pages, a tab bar and two icon lists in step, with one index meaning the same
 * entry in all of them. Tab changes and presses on the current tab both arrive in
 * SetCurrentStackIndex, which switches the page or folds the stack, then sets the icons and emits
 * CurrentTabSet. Activate reaches the same slot through the SetCurrentTab signal with toggling
 * switched off. PreparePage runs before a page comes forward, which lets a subclass swap a
 * placeholder for the real panel with ReplacePage.
 */
#include "app/SidePanels/TabbedRightSidePanels.h"

#include "app/Common/UIHelpers.h"
#include "app/SidePanels/RightSidePanel.h"
#include "app/SidePanels/TabbedRightSidePanelsTabBar.h"
#include "app/SidePanels/TabbedRightSidePanelsTabBarSpacer.h"

#include <QIcon>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

TabbedRightSidePanels::TabbedRightSidePanels(QWidget* parent)
    : QWidget(parent), m_tabBar(new TabBar(this)), m_spacer(new TabBarSpacer(this)),
      m_stack(new QStackedWidget(this)) {
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
  hide();
  auto* layout = new QHBoxLayout(this);
  layout->setSpacing(0);
  layout->setContentsMargins(0, 0, 0, 0);
  m_stack->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
  m_stack->setAttribute(Qt::WA_LayoutUsesWidgetRect);
  layout->addWidget(m_stack);
  auto* bar = new QVBoxLayout;
  bar->setSpacing(0);
  bar->setContentsMargins(0, 0, 0, 0);
  bar->addWidget(m_tabBar);
  bar->addWidget(m_spacer);
  layout->addLayout(bar);
  connect(m_tabBar, &QTabBar::currentChanged, this, &TabbedRightSidePanels::SetCurrentStackIndex);
  connect(this, &TabbedRightSidePanels::SetCurrentTab, this, &TabbedRightSidePanels::SetCurrentStackIndex);
}

QTabBar* TabbedRightSidePanels::GetTabBar() const { return m_tabBar; }

void TabbedRightSidePanels::AddPanel(RightSidePanel* panel) {
  AddTab(panel, panel->GetTitle(), panel->GetIconPath(), panel->GetSelectedIconPath());
}

void TabbedRightSidePanels::AddTab(QWidget* page, const QString& title, const QString& iconPath,
                                   const QString& selectedIconPath) {
  const int before = m_stack->count();
  m_stack->addWidget(page);
  m_icons.append(iconPath);
  m_selectedIcons.append(selectedIconPath);
  // The first tab added becomes current and would emit currentChanged(0). The stack is at 0 by
  // then too, so SetCurrentStackIndex would take it for a press on the current tab and flip the
  // stack. As that slot is kept out, the first tab gets its selected icon here.
  const bool blocked = m_tabBar->blockSignals(true);
  const int tab = m_tabBar->addTab(QIcon(before == 0 ? selectedIconPath : iconPath), QString());
  m_tabBar->blockSignals(blocked);
  m_tabBar->setTabToolTip(tab, title);
  m_tabBar->setIconSize(QSize(UIScaled(24), UIScaled(24)));
}

void TabbedRightSidePanels::ReplacePage(int index, QWidget* page) {
  QWidget* old = m_stack->widget(index);
  if (!old || !page)
    return;
  const bool current = m_stack->currentIndex() == index;
  // Replacing page 1 of 4 pushes the old page to 2 and those after it up by one; taking the old
  // page out brings them back to their indexes, so tabs and icons need no change.
  m_stack->insertWidget(index, page);
  // The old page is still the current one after the insertion. Without this step its removal would
  // make the stack choose a neighbour.
  if (current)
    m_stack->setCurrentIndex(index);
  m_stack->removeWidget(old);
  old->deleteLater();
}

// Pages that are not yet a RightSidePanel are skipped, and ReplacePage does not hand the view on
// to a panel put in later.
void TabbedRightSidePanels::SetMainDocView(MainDocView* view) {
  for (int i = 0; i < m_stack->count(); ++i)
    if (auto* panel = qobject_cast<RightSidePanel*>(m_stack->widget(i)))
      panel->SetMainDocView(view);
}

void TabbedRightSidePanels::OnInteractionModeChanged(const InteractionMode& mode) {
  for (int i = 0; i < m_stack->count(); ++i)
    if (auto* panel = qobject_cast<RightSidePanel*>(m_stack->widget(i)))
      panel->OnInteractionModeChanged(mode);
}

int TabbedRightSidePanels::GetRequiredWidth() const {
  int widest = 0;
  // isHidden tells a folded stack from one whose parent is merely not shown. Panels of 200 and 260
  // with a bar of 36 need 296, or 36 when folded.
  if (!m_stack->isHidden())
    for (int i = 0; i < m_stack->count(); ++i)
      if (const auto* panel = qobject_cast<const RightSidePanel*>(m_stack->widget(i)))
        widest = std::max(widest, panel->GetScrollAreaWidth());
  return widest + m_tabBar->sizeHint().width();
}

void TabbedRightSidePanels::SetCurrentStackIndex(int index) {
  if (index < 0 || index >= m_stack->count())
    return;
  PreparePage(index);
  // On a real change the bar has already moved but the stack has not: going from tab 0 to 2 gives
  // bar 2, stack 0, so the page switches and the stack is shown. Pressing 2 again finds both at 2
  // and folds or unfolds the stack.
  if (m_toggle && index == m_stack->currentIndex() && m_tabBar->currentIndex() == index) {
    m_stack->setVisible(m_stack->isHidden());
  } else {
    m_stack->setCurrentIndex(index);
    m_stack->show();
  }
  for (int i = 0; i < m_icons.size() && i < m_tabBar->count(); ++i)
    m_tabBar->setTabIcon(i, QIcon(i == index ? m_selectedIcons[i] : m_icons[i]));
  emit CurrentTabSet(index);
}

void TabbedRightSidePanels::Activate(int index) {
  if (index < 0 || index >= m_stack->count())
    return;
  PreparePage(index);
  // Stack and bar both stand at index when the signal goes out, which would otherwise count as a
  // toggle. The slot runs inside the emit, so the flag may be set back only after it. It calls
  // PreparePage a second time, so an override must bear repeated calls for one index.
  m_toggle = false;
  m_stack->setCurrentIndex(index);
  // Blocked so that the slot runs once, through SetCurrentTab, and not also through
  // currentChanged.
  const bool blocked = m_tabBar->blockSignals(true);
  m_tabBar->setCurrentIndex(index);
  m_tabBar->blockSignals(blocked);
  emit SetCurrentTab(index);
  m_toggle = true;
}

} // namespace Vyk
} // namespace Brevanteclor
