#include "app/SidePanels/LeftSidePanels.h"
#include "app/Common/DebugMessages.h"
#include "app/SidePanels/LeftSidePanelsTabBar.h"
#include "app/SidePanels/LeftSidePanelsTabBarSpacer.h"

#include "app/SidePanels/AttachmentsPanel.h"
#include "app/SidePanels/BookmarksPanel.h"
#include "app/SidePanels/ThumbnailsPanel.h"
#include "app/Views/MainDocView.h"
#include "app/Common/TestProbe.h"
#include "app/Common/UIHelpers.h"
#include "app/Options/MainUIOptions.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QVBoxLayout>
#include <QStackedWidget>
#include <QTabBar>
#include <algorithm>

namespace Brevanteclor {
namespace Vyk {

LeftSidePanels::LeftSidePanels(QWidget* parent)
    : QDockWidget(parent), m_content(new QWidget(this)), m_tabBar(new TabBar(m_content)),
      m_stack(new QStackedWidget(m_content)), m_thumbnails(new ThumbnailsPanel(m_stack)) {
  // Every widget is made where it stays: moving a built one would style its
  // whole tree again under the application's style sheet.
  setAttribute(Qt::WA_LayoutUsesWidgetRect);
  setFeatures(QDockWidget::NoDockWidgetFeatures);
  setAllowedAreas(Qt::LeftDockWidgetArea);
  setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
  setFocusPolicy(Qt::ClickFocus);
  QWidget* oldTitle = titleBarWidget();
  setTitleBarWidget(new QWidget(this));
  if (oldTitle)
    oldTitle->deleteLater();
  QWidget* content = m_content;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The tabs above a spacer that fills the column under them.
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_tabBar);
  column->addWidget(new TabBarSpacer(content));
  row->addLayout(column);
  m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_stack->hide();
  row->addWidget(m_stack, 1);
  // The bar also reports a press on the current tab as chosen again.
  connect(m_tabBar, &QTabBar::currentChanged, this, &LeftSidePanels::SetCurrentStackIndex);
  AddTab(m_thumbnails, m_thumbnails->GetTitle(), m_thumbnails->GetSelectedIconPath(), m_thumbnails->GetIconPath());
  connect(m_thumbnails, &LeftSidePanel::CollapseClicked, this, &LeftSidePanels::OnCollapseClicked);
  // Each of the others costs a tree or table styled and sized before the
  // first page could show, for a panel most documents never open.
  AddTab(new QWidget(m_stack), BookmarksPanel::TabTitle(),
         GetStateImagePath(BookmarksPanel::TabIconBase(), ImageState::Pressed, true),
         GetStateImagePath(BookmarksPanel::TabIconBase(), ImageState::Normal, true));
  AddTab(new QWidget(m_stack), AttachmentsPanel::TabTitle(),
         GetStateImagePath(AttachmentsPanel::TabIconBase(), ImageState::Pressed, true),
         GetStateImagePath(AttachmentsPanel::TabIconBase(), ImageState::Normal, true));
  setWidget(content);
  hide();
  connect(this, &LeftSidePanels::SetStartPanel, this, &LeftSidePanels::OnSetStartPanel, Qt::QueuedConnection);
  connect(this, &LeftSidePanels::Resize, this, &LeftSidePanels::OnResize, Qt::QueuedConnection);
}

void LeftSidePanels::AddTab(QWidget* page, const QString& title, const QString& selectedIconPath,
                            const QString& iconPath) {
  const int n = m_stack->count();
  m_stack->addWidget(page);
  m_selectedIcons.append(selectedIconPath);
  m_icons.append(iconPath);
  const bool blocked = m_tabBar->blockSignals(true);
  const int tab = m_tabBar->addTab(QIcon(n == 0 ? m_selectedIcons[n] : m_icons[n]), QString());
  m_tabBar->blockSignals(blocked);
  m_tabBar->setTabToolTip(tab, title);
  m_tabBar->setIconSize(QSize(UIScaled(24), UIScaled(24)));
  if (m_tabBar->count() == 1)
    SwitchToPanel(0);
}

BookmarksPanel* LeftSidePanels::GetBookmarksPanel() {
  BuildPanel(BookmarksIndex);
  return m_bookmarks;
}

AttachmentsPanel* LeftSidePanels::GetAttachmentsPanel() {
  BuildPanel(AttachmentsIndex);
  return m_attachments;
}

void LeftSidePanels::BuildPanel(int index) {
  if (index == BookmarksIndex && !m_bookmarks) {
    m_bookmarks = new BookmarksPanel(m_stack);
    if (m_modeKnown)
      m_bookmarks->OnInteractionModeChanged(m_mode);
    InstallPanel(index, m_bookmarks);
  } else if (index == AttachmentsIndex && !m_attachments) {
    m_attachments = new AttachmentsPanel(m_stack);
    if (m_modeKnown)
      m_attachments->OnInteractionModeChanged(m_mode);
    InstallPanel(index, m_attachments);
  }
}

void LeftSidePanels::InstallPanel(int index, LeftSidePanel* panel) {
  // Made in the stack (a move would style it again); it takes the
  // placeholder's place, in front if the placeholder was.
  QWidget* placeholder = m_stack->widget(index);
  const bool current = m_stack->currentIndex() == index;
  m_stack->insertWidget(index, panel);
  if (current)
    m_stack->setCurrentIndex(index);
  m_stack->removeWidget(placeholder);
  delete placeholder;
  connect(panel, &LeftSidePanel::CollapseClicked, this, &LeftSidePanels::OnCollapseClicked);
  if (m_view)
    panel->SetMainDocView(m_view);
}

void LeftSidePanels::SwitchToPanel(int index) {
  BuildPanel(index);
  const int previous = m_stack->currentIndex();
  m_index = index;
  const bool blocked = m_tabBar->blockSignals(true);
  m_tabBar->setCurrentIndex(index);
  m_tabBar->blockSignals(blocked);
  m_stack->setCurrentIndex(index);
  if (index == previous)
    return;
  for (int i = 0; i < m_tabBar->count() && i < m_icons.size(); ++i)
    m_tabBar->setTabIcon(i, QIcon(i == index ? m_selectedIcons[i] : m_icons[i]));
}

int LeftSidePanels::MinimumExpandedWidth() const {
  // The panel beside the tab column.
  return m_tabBar->sizeHint().width() + m_thumbnails->minimumSizeHint().width();
}

void LeftSidePanels::Expand() {
  m_collapsed = false;
  m_stack->show();
  setMinimumWidth(MinimumExpandedWidth());
  setMaximumWidth(10000);
}

void LeftSidePanels::Collapse() {
  m_collapsed = true;
  m_stack->hide();
  // Only the tabs: also against a width the window's saved state restored.
  setFixedWidth(m_tabBar->sizeHint().width());
}

void LeftSidePanels::SetCurrentStackIndex(int index) {
  if (index < 0 || index >= m_stack->count())
    return;
  m_collapsed = false;
  m_index = index;
  if (!m_stack->isHidden()) {
    if (index == m_stack->currentIndex())
      OnCollapseClicked();
    else
      SwitchToPanel(index);
    return;
  }
  SwitchToPanel(index);
  Expand();
  if (m_view)
    m_thumbnails->SelectPage(static_cast<quint32>(m_view->GetCurrentPageNo()));
}

void LeftSidePanels::OnCollapseClicked() { Collapse(); }

void LeftSidePanels::ApplyPageMode(int pageMode) {
  switch (pageMode) {
  case 2:
    Expand();
    SwitchToPanel(ThumbnailsIndex);
    break;
  case 5:
    Expand();
    SwitchToPanel(AttachmentsIndex);
    break;
  // No page mode opens the bookmarks: an outline asked for starts folded
  // like no mode at all.
  case 0:
  case 1:
  case 3:
  case 4:
    SwitchToPanel(ThumbnailsIndex);
    Collapse();
    break;
  default: break;
  }
}

void LeftSidePanels::SetMainDocView(MainDocView* view) {
  // The same view bound again (the window rebinds on every tab event) keeps
  // the dock as the user has it: a start now would put back an older width,
  // even in the middle of a drag of the dock's edge.
  if (view && view == m_view)
    return;
  if (m_view) {
    m_state.width = width();
    m_state.collapsed = m_collapsed;
    m_state.index = m_index;
    m_view->SetLeftSidePanelsState(m_state);
  }
  m_view = view;
  if (view) {
    m_state = view->GetLeftSidePanelsState();
    m_index = m_state.index;
  }
  m_thumbnails->SetMainDocView(view);
  if (m_bookmarks)
    m_bookmarks->SetMainDocView(view);
  if (m_attachments)
    m_attachments->SetMainDocView(view);
  emit SetStartPanel();
  if (view)
    m_thumbnails->SelectPage(static_cast<quint32>(view->GetCurrentPageNo()));
}

void LeftSidePanels::OnSetStartPanel() {
  if (!m_view)
    return;
  setMinimumWidth(MinimumExpandedWidth());
  setMaximumWidth(1000);
  const int index = std::max(0, std::min(m_state.index, m_stack->count() - 1));
  if (!MainUIOptions::Instance()->GetReadApplyDocViewerPreferences()) {
    m_collapsed = false;
    m_stack->show();
    SwitchToPanel(index);
  } else if (m_state.started) {
    SwitchToPanel(index);
    if (m_state.collapsed) {
      Collapse();
    } else {
      m_collapsed = false;
      m_stack->show();
      if (m_state.width > 0)
        emit Resize(QSize(m_state.width, height()));
    }
  } else {
    ApplyPageMode(m_view->GetDocumentPageMode());
  }
  // The working copy holds what was decided: a second start for the same
  // binding (the view bound twice in one event) must not undo it.
  m_state.started = true;
  m_state.collapsed = m_collapsed;
  m_state.index = m_index;
}

void LeftSidePanels::OnResize(QSize size) {
  // Inside the window the dock area decides a dock's width.
  if (auto* window = qobject_cast<QMainWindow*>(parentWidget()))
    window->resizeDocks({this}, {size.width()}, Qt::Horizontal);
  else
    resize(size);
}

void LeftSidePanels::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  m_shownOnce = true;
  VYK_DEBUG << "SHOW EVENT";
}

void LeftSidePanels::resizeEvent(QResizeEvent* event) {
  QDockWidget::resizeEvent(event);
  // Its width is part of the window's state.
  TestProbe::StateChanged();
}

void LeftSidePanels::OnInteractionModeChanged(const InteractionMode& mode) {
  if (!m_shownOnce)
    setVisible(mode.mode != 0);
  m_mode = mode;
  m_modeKnown = true;
  if (m_bookmarks)
    m_bookmarks->OnInteractionModeChanged(mode);
  if (m_attachments)
    m_attachments->OnInteractionModeChanged(mode);
  m_thumbnails->OnInteractionModeChanged(mode);
}

void LeftSidePanels::OnDocumentClose(ConversionDocument* document) {
  m_thumbnails->OnDocumentClose(document);
  if (m_bookmarks)
    m_bookmarks->OnDocumentClose(document);
  if (m_attachments)
    m_attachments->OnDocumentClose(document);
}

void LeftSidePanels::ReloadAttachments() {
  // A panel built later reads the list when it is bound.
  if (m_attachments)
    m_attachments->ReloadAttachments();
}

} // namespace Vyk
} // namespace Brevanteclor
