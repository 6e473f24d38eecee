#include "app/SidePanels/LeftSidePanels.h"
#include "app/SidePanels/LeftSidePanelsTabBar.h"
#include "app/SidePanels/LeftSidePanelsTabBarSpacer.h"

#include "app/SidePanels/AttachmentsPanel.h"
#include "app/SidePanels/BookmarksPanel.h"
#include "app/SidePanels/ThumbnailsPanel.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Document.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QStackedWidget>
#include <QTabBar>

namespace Brevanteclor {
namespace Vyk {

LeftSidePanels::LeftSidePanels(QWidget* parent)
    : QDockWidget(parent), m_tabBar(new TabBar), m_stack(new QStackedWidget), m_thumbnails(new ThumbnailsPanel),
      m_bookmarks(new BookmarksPanel), m_attachments(new AttachmentsPanel) {
  setFeatures(QDockWidget::NoDockWidgetFeatures);
  setAllowedAreas(Qt::LeftDockWidgetArea);
  for (LeftSidePanel* panel : std::initializer_list<LeftSidePanel*>{m_thumbnails, m_bookmarks, m_attachments}) {
    const int tab = m_tabBar->addTab(QString());
    m_tabBar->setTabToolTip(tab, panel->GetTitle());
    m_stack->addWidget(panel);
  }
  auto* content = new QWidget;
  auto* row = new QHBoxLayout(content);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // The tabs above a spacer that fills the column under them.
  auto* column = new QVBoxLayout;
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(m_tabBar);
  column->addWidget(new TabBarSpacer);
  row->addLayout(column);
  m_stack->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  row->addWidget(m_stack, 1);
  setWidget(content);
  QWidget* oldTitle = titleBarWidget();
  setTitleBarWidget(new QWidget(this));
  if (oldTitle)
    oldTitle->deleteLater();
  hide();
  // The bar reports a press on the current tab as chosen again.
  connect(m_tabBar, &QTabBar::currentChanged, this, [this](int index) {
    if (index == m_index && !m_collapsed)
      OnCollapseClicked();
    else
      SetCurrentStackIndex(index);
  });
}

void LeftSidePanels::SwitchToPanel(int index) {
  m_index = index;
  const bool blocked = m_tabBar->blockSignals(true);
  m_tabBar->setCurrentIndex(index);
  m_tabBar->blockSignals(blocked);
  m_stack->setCurrentIndex(index);
}

void LeftSidePanels::Expand() {
  m_collapsed = false;
  m_stack->show();
  setMinimumWidth(m_tabBar->sizeHint().width() + m_thumbnails->minimumSizeHint().width());
  setMaximumWidth(10000);
}

void LeftSidePanels::SetCurrentStackIndex(int index) {
  if (index < 0 || index > AttachmentsIndex)
    return;
  Expand();
  SwitchToPanel(index);
  if (m_view)
    m_states[m_view].index = index;
}

void LeftSidePanels::OnCollapseClicked() {
  m_collapsed = true;
  m_stack->hide();
  // Only the tabs: also against a width the window's saved state restored.
  setFixedWidth(m_tabBar->sizeHint().width());
  if (m_view)
    m_states[m_view].collapsed = true;
}

void LeftSidePanels::ApplyPageMode(int pageMode) {
  switch (pageMode) {
  case 2:
    Expand();
    SwitchToPanel(ThumbnailsIndex);
    break;
  case 1:
    Expand();
    SwitchToPanel(BookmarksIndex);
    break;
  case 5:
    Expand();
    SwitchToPanel(AttachmentsIndex);
    break;
  case 0:
  case 3:
  case 4:
    SwitchToPanel(ThumbnailsIndex);
    OnCollapseClicked();
    break;
  default: break;
  }
}

void LeftSidePanels::SetMainDocView(MainDocView* view) {
  if (m_view) {
    m_states[m_view].collapsed = m_collapsed;
    m_states[m_view].index = m_index;
  }
  m_view = view;
  m_thumbnails->SetMainDocView(view);
  m_bookmarks->SetMainDocView(view);
  m_attachments->SetMainDocView(view);
  if (!view)
    return;
  LeftSidePanelsState& state = m_states[view];
  if (state.started) {
    state.collapsed ? OnCollapseClicked() : Expand();
    SwitchToPanel(state.index);
    return;
  }
  int pageMode = 0;
  if (auto* document = qobject_cast<PdfDocument*>(view->GetDocument())) {
    PdfDocument::NativeAccess lock(document);
    pageMode = static_cast<int>(document->GetNativeDocument()->GetPageMode());
  }
  ApplyPageMode(pageMode);
  state.started = true;
  state.collapsed = m_collapsed;
  state.index = m_index;
}

void LeftSidePanels::showEvent(QShowEvent* event) {
  QDockWidget::showEvent(event);
  m_shownOnce = true;
}

void LeftSidePanels::OnInteractionModeChanged(const InteractionMode& mode) {
  if (!m_shownOnce)
    setVisible(mode.mode != 0);
  m_bookmarks->OnInteractionModeChanged(mode);
  m_attachments->OnInteractionModeChanged(mode);
  m_thumbnails->setEnabled(!mode.locked);
}

void LeftSidePanels::OnDocumentClose(ConversionDocument* document) {
  // The closing document's views are gone next: their records go now.
  for (auto it = m_states.begin(); it != m_states.end();)
    it = it.key()->GetDocument() == document ? m_states.erase(it) : it + 1;
  m_bookmarks->OnDocumentClose(document);
  m_attachments->OnDocumentClose(document);
}

void LeftSidePanels::ReloadAttachments() { m_attachments->ReloadAttachments(); }

} // namespace Vyk
} // namespace Brevanteclor
