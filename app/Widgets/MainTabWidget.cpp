/*
 * Keeps a list of pages in step with the tabs of a bar, where index i in m_pages and tab i in the
 * bar belong together. Adding, replacing and removing change both, the page list first, because
 * the bar can answer at once with CurrentChanged, and OnCurrentTabChanged then shows pages by
 * index. That slot also lets m_currentIndex follow the bar and passes the change on to the shell.
 * A file being opened first gets an opening page, found by its factory in m_overlays, which is
 * later swapped for the document view or removed.
 */
#include "app/Widgets/MainTabWidget.h"

#include "app/Common/DebugMessages.h"
#include "app/Common/ErrorTexts.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Dialogs/ConnectProgressSignals.h"
#include "app/Dialogs/ListeningProgressDialog.h"
#include "app/Widgets/Progress/StandardButton.h"
#include "app/Main/DocumentFactory.h"
#include "app/Main/MainWindow.h"
#include "app/Views/MainDocView.h"
#include "app/Views/UndoStack.h"
#include "app/Wrappers/PdfDocument.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Widgets/MainTabBar.h"
#include "app/Widgets/MainTabBarTab.h"
#include "app/Widgets/MainTabBarTabDigSigButton.h"
#include "app/Widgets/MainTabBarTabTitleLabel.h"
#include "app/Widgets/TabListErrors.h"
#include "app/Widgets/StartPageWidget.h"

#include <QFileInfo>
#include <QPainter>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

MainTabWidget::MainTabWidget(QWidget* parent) : QWidget(parent) {
  // Null when the parent is another kind of widget; OnCleanChanged then reports its errors on this
  // widget instead.
  m_mainWindow = qobject_cast<MainWindow*>(parent);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_tabBar = new MainTabBar(this);
  layout->addWidget(m_tabBar);
  auto* container = new QWidget(this);
  m_pageLayout = new QVBoxLayout(container);
  m_pageLayout->setContentsMargins(0, 0, 0, 0);
  m_pageLayout->setSpacing(0);
  layout->addWidget(container, 1);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  setMinimumWidth(UIScaled(300));
  connect(m_tabBar, &MainTabBar::CurrentChanged, this, &MainTabWidget::OnCurrentTabChanged);
  connect(m_tabBar, &MainTabBar::TabMoved, this, &MainTabWidget::OnTabMoved);
  connect(m_tabBar, &MainTabBar::DigSigInfoRequested, this, &MainTabWidget::OnDigSigInfoRequested);
  connect(m_tabBar, &MainTabBar::TabCloseRequested, this, &MainTabWidget::OnTabCloseRequested);
  connect(m_tabBar, &MainTabBar::OpenStartPage, this, &MainTabWidget::OpenStartPage);
}

// Returns the new page's index, or -1 with nothing changed. A start page goes to the front, any
// other page to the end: with two pages present, a document gets index 2.
int MainTabWidget::AddTab(const QString& title, QWidget* widget) {
  if (title.isEmpty() || !widget) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return -1;
  }
  for (QWidget* page : m_pages)
    page->hide();
  // Straight into the page container, where the page layout keeps it: moved
  // there by the layout after it was shown, it would drop out of sight.
  widget->setParent(m_pageLayout->parentWidget());
  widget->show();
  // The bar makes the new tab current, which shows its page.
  if (auto* start = qobject_cast<StartPageWidget*>(widget)) {
    // Prepending shifts every other page up by one, matching the start page's tab at index 0. Both
    // m_currentIndex and m_pages are set before the bar is told, since its CurrentChanged may come
    // back during the call.
    m_currentIndex = 0;
    m_pages.prepend(widget);
    m_tabBar->AddStartPageTab(title, start->IsMinimized());
    m_pageLayout->insertWidget(0, widget);
    return 0;
  }
  m_currentIndex = m_pages.size();
  m_pages.append(widget);
  m_tabBar->AddStdTab(title);
  m_pageLayout->addWidget(widget);
  return m_currentIndex;
}

// Shared check for collapsing and expanding. The caller passes its own function and line so that
// the report names the place of the bad call, not this helper. Index 0 is the one accepted; a page
// of another type there is an inconsistency, also answered with null.
StartPageWidget* MainTabWidget::StartPageAt(int index, const char* function, int line) {
  if (index != 0 || m_pages.isEmpty()) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, function, line, {index, int(m_pages.size())});
    return nullptr;
  }
  auto* start = qobject_cast<StartPageWidget*>(m_pages[0]);
  if (!start)
    TabListErrors::Report(this, ERR_INCONSISTENCY, function, line);
  return start;
}

void MainTabWidget::Minimize(int index) {
  if (StartPageWidget* start = StartPageAt(index, Q_FUNC_INFO, __LINE__)) {
    m_tabBar->MinimizeTab(0);
    start->Minimize();
  }
}

void MainTabWidget::Maximize(int index) {
  if (StartPageWidget* start = StartPageAt(index, Q_FUNC_INFO, __LINE__)) {
    m_tabBar->MaximizeTab(0);
    start->Maximize();
  }
}

void MainTabWidget::Minimize(QWidget* widget) {
  const int index = widget ? m_pages.indexOf(widget) : -1;
  if (index < 0) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return;
  }
  Minimize(index);
}

void MainTabWidget::Maximize(QWidget* widget) {
  const int index = widget ? m_pages.indexOf(widget) : -1;
  if (index < 0) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return;
  }
  Maximize(index);
}

int MainTabWidget::AddTab(const QString& filePath, const QString& title, QWidget* widget) {
  if ((filePath.isEmpty() && title.isEmpty()) || !widget) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return -1;
  }
  const int index = AddTab(QFileInfo(filePath).fileName(), widget);
  if (index != m_currentIndex)
    m_tabBar->SetCurrentIndex(index);
  return index;
}

int MainTabWidget::InsertTab(int index, QWidget* widget, const QString& title) {
  // No page without its tab: the bar refuses an empty title, and the two
  // lists would no longer match.
  if (index < 0 || !widget || title.isEmpty()) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return -1;
  }
  for (QWidget* page : m_pages)
    page->hide();
  widget->setParent(m_pageLayout->parentWidget());
  widget->show();
  // An index past the end is clamped: 9 with three pages inserts at 3, and the return value tells
  // the real place.
  const int at = std::min(index, int(m_pages.size()));
  m_pages.insert(at, widget);
  m_tabBar->InsertStdTab(at, title);
  m_pageLayout->addWidget(widget);
  return at;
}

void MainTabWidget::ReplaceTab(QWidget* oldWidget, QWidget* newWidget) {
  const int index = oldWidget ? m_pages.indexOf(oldWidget) : -1;
  if (!newWidget || index < 0) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return;
  }
  newWidget->setParent(m_pageLayout->parentWidget());
  // The list takes the new page before the layout swap; should the layout not find the old page,
  // the entry is put back below so that tab and page still belong together.
  m_pages[index] = newWidget;
  QLayoutItem* item = m_pageLayout->replaceWidget(oldWidget, newWidget, Qt::FindChildrenRecursively);
  if (!item) {
    m_pages[index] = oldWidget;
    TabListErrors::Report(this, ERR_INCONSISTENCY, Q_FUNC_INFO, __LINE__);
    return;
  }
  // replaceWidget hands the old page's layout item over to the caller, which must delete it; the
  // old page itself is not deleted with it.
  delete item;
  newWidget->setVisible(index == m_currentIndex);
  oldWidget->hide();
  oldWidget->deleteLater();
  auto* view = qobject_cast<MainDocView*>(newWidget);
  if (!view) {
    m_tabBar->SetCurrentIndex(index);
    return;
  }
  connect(view, &MainDocView::FilePathChanged, this, &MainTabWidget::OnFilePathChanged, Qt::UniqueConnection);
  // The tab takes the document's name and signature mark; a view without a
  // document passes an empty title, which the bar refuses, keeping the old.
  QString title;
  DigSigStatus status = DigSigStatus::None;
  if (ConversionDocument* document = view->GetDocument()) {
    title = QFileInfo(document->GetFilePath()).fileName();
    // Type 0 must come with a PdfDocument, the source of the status; other types keep None.
    if (document->GetDocumentType() == 0) {
      if (auto* pdf = qobject_cast<PdfDocument*>(document))
        status = pdf->GetDigSigStatus();
      else
        TabListErrors::Report(this, ERR_INCONSISTENCY, Q_FUNC_INFO, __LINE__);
    }
  } else {
    TabListErrors::Report(this, ERR_INCONSISTENCY, Q_FUNC_INFO, __LINE__);
  }
  m_tabBar->SetTabText(index, title);
  m_tabBar->SetDigSigStatus(index, status);
  m_tabBar->SetCurrentIndex(index);
}

void MainTabWidget::RemoveTab(int index) {
  if (index < 0 || index >= m_pages.size()) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__, {index, int(m_pages.size())});
    return;
  }
  QWidget* page = m_pages.takeAt(index);
  m_pageLayout->removeWidget(page);
  page->hide();
  // The page after the removed one takes over, since it slides into the same index; only at the
  // end does the one before it. Of three pages with 2 current, removing 2 shows 1; with 0 current,
  // removing 0 shows the former page 1.
  if (index == m_currentIndex) {
    if (index >= m_pages.size())
      m_currentIndex = m_pages.isEmpty() ? -1 : index - 1;
    if (m_currentIndex >= 0)
      m_pages[m_currentIndex]->show();
  } else if (index < m_currentIndex) {
    // An earlier page went, so the current one moved down: current 2 becomes 1 when 0 is removed.
    --m_currentIndex;
  }
  page->deleteLater();
  // The bar comes last, when m_pages and m_currentIndex already describe the remaining pages, for
  // the CurrentChanged it may send.
  m_tabBar->RemoveTab(index);
}

void MainTabWidget::RemoveTab(QWidget* widget) {
  const int index = widget ? m_pages.indexOf(widget) : -1;
  if (index < 0) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return;
  }
  RemoveTab(index);
}

void MainTabWidget::DeleteTab(QObject* object) {
  if (object)
    object->deleteLater();
  // The object is compared by address and never cast, so one that is no page leaves -1, which
  // RemoveTab reports. For a page deleteLater is called twice, which still deletes it once.
  int index = -1;
  for (int i = 0; i < m_pages.size() && index < 0; ++i)
    if (m_pages[i] == object)
      index = i;
  RemoveTab(index);
}

MainDocView* MainTabWidget::CurrentDocView() const { return qobject_cast<MainDocView*>(CurrentWidget()); }

MainDocView* MainTabWidget::GetDocView(int index) const { return qobject_cast<MainDocView*>(GetWidget(index)); }

void MainTabWidget::OnCleanChanged(bool clean) {
  for (int i = 0; i < m_pages.size(); ++i) {
    auto* view = qobject_cast<MainDocView*>(m_pages[i]);
    if (!view)
      continue;
    // The sender test keeps a direct call, where sender() is null, from matching a view without an
    // undo stack.
    if (sender() && view->GetUndoStack() == sender())
      m_tabBar->SetTabIsModified(i, !clean);
    ConversionDocument* document = view->GetDocument();
    if (!document) {
      TabListErrors::Report(m_mainWindow ? static_cast<QWidget*>(m_mainWindow) : this, ERR_INCONSISTENCY,
                              Q_FUNC_INFO, __LINE__);
      continue;
    }
    auto* pdf = qobject_cast<PdfDocument*>(document);
    m_tabBar->SetDigSigStatus(i, pdf ? pdf->GetDigSigStatus() : DigSigStatus::None);
  }
}

void MainTabWidget::OnDocumentFilePathNameChanged(QString path) {
  auto* document = qobject_cast<ConversionDocument*>(sender());
  if (!document)
    return;
  for (int i = 0; i < m_pages.size(); ++i) {
    auto* view = qobject_cast<MainDocView*>(m_pages[i]);
    // Matched by document, since the signal names no view; the first view showing it gets the
    // title, so /docs/a.pdf gives a.pdf.
    if (view && view->GetDocument() == document) {
      m_tabBar->SetTabText(i, QFileInfo(path).fileName());
      return;
    }
  }
}

void MainTabWidget::OnFilePathChanged(MainDocView* view, QString path) {
  const int index = view ? m_pages.indexOf(view) : -1;
  if (path.isEmpty() || index < 0) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return;
  }
  m_tabBar->SetTabText(index, QFileInfo(path).fileName());
}

QWidget* MainTabWidget::CurrentWidget() const {
  // -1 is the ordinary state with no page and gives null quietly; any other index outside the list
  // means the two have drifted apart and is reported.
  if (m_currentIndex == -1)
    return nullptr;
  if (m_currentIndex < 0 || m_currentIndex >= m_pages.size()) {
    TabListErrors::Report(const_cast<MainTabWidget*>(this), ERR_INCONSISTENCY, Q_FUNC_INFO, __LINE__);
    return nullptr;
  }
  return m_pages[m_currentIndex];
}

QWidget* MainTabWidget::GetWidget(int index) const {
  if (index < 0 || index >= m_pages.size()) {
    TabListErrors::Report(const_cast<MainTabWidget*>(this), ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return nullptr;
  }
  return m_pages[index];
}

// Only the bar is asked here; pages and m_currentIndex follow when its CurrentChanged reaches
// OnCurrentTabChanged.
void MainTabWidget::SetCurrentIndex(int index) {
  if (index != m_tabBar->CurrentIndex())
    m_tabBar->SetCurrentIndex(index);
}

void MainTabWidget::SetCurrentWidget(QWidget* widget) {
  const int index = widget ? m_pages.indexOf(widget) : -1;
  if (index < 0) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return;
  }
  SetCurrentIndex(index);
}

// An index that names no page, such as -1, hides all of them. While an opening tab is added or
// removed, signals are blocked on this widget and not on the bar, so this slot still runs and
// switches pages, but its own CurrentChanged reaches nobody.
void MainTabWidget::OnCurrentTabChanged(int index) {
  for (int i = 0; i < m_pages.size(); ++i)
    m_pages[i]->setVisible(i == index);
  m_currentIndex = index;
  emit CurrentChanged(index);
}

void MainTabWidget::OnTabMoved(int from, int to) {
  const int count = m_pages.size();
  if (from < 0 || from >= count || to < 0 || to >= count) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__, {from, to, count});
    return;
  }
  m_pages.move(from, to);
  // The current page moves with its tab, so the current index names the
  // same page as before the swap.
  if (m_currentIndex == from)
    m_currentIndex = to;
  else if (m_currentIndex == to)
    m_currentIndex = from;
}

void MainTabWidget::OnTabCloseRequested(int index) {
  // Callers other than the bar may pass an index that names no page.
  if (index < 0 || index >= m_pages.size())
    return;
  QWidget* page = m_pages[index];
  // An opening page is neither a start page nor a document view, so without this test its close
  // button would do nothing.
  if (DocumentFactory* factory = GetOverlayFactory(page)) {
    // The tab goes when the worker has stopped and reported it.
    emit RequestDocOpenAbort(factory);
    return;
  }
  // The start page is never closed: its tab collapses to the home button.
  if (auto* start = qobject_cast<StartPageWidget*>(page)) {
    start->Minimize();
    m_tabBar->MinimizeTab(index);
    return;
  }
  if (qobject_cast<MainDocView*>(page) && page->parent()) {
    VYK_DEBUG << "EMITED CLOSE REQUEST";
    emit RequestCloseDoc(page);
  }
}

// A search through the values, since the map is keyed by factory; null tells the caller that the
// page is not an opening one.
DocumentFactory* MainTabWidget::GetOverlayFactory(QWidget* page) const {
  for (auto it = m_overlays.begin(); it != m_overlays.end(); ++it)
    if (it.value() == page)
      return it.key();
  return nullptr;
}

void MainTabWidget::ShowOverlayTab(DocumentFactory* factory) {
  if (!factory)
    return;
  MainDocViewOverlay* page = m_overlays.value(factory);
  if (page) {
    // A retry after a password: the tab and its title stay.
    page->ShowDialog(nullptr);
  } else {
    page = new MainDocViewOverlay(this);
    page->setObjectName("OpeningTab");
    // AddTab refuses an empty title, and a path ending in a slash has no file name; the whole path
    // then serves as title.
    QString title = QFileInfo(factory->GetFilePath()).fileName();
    if (title.isEmpty())
      title = factory->GetFilePath();
    // Keeps CurrentChanged from the shell while the bar makes the new tab current. The previous
    // state is restored afterwards, not simply false, so a caller's own blocking survives.
    const bool blocked = blockSignals(true);
    AddTab(title, page);
    blockSignals(blocked);
    m_overlays.insert(factory, page);
  }
  auto* dialog = new ListeningProgressDialog(true, this);
  dialog->SetFilePath(factory->GetFilePath());
  ConnectProgressSignals(dialog, factory->GetProgressMonitor());
  page->ShowDialog(dialog);
  const int index = m_pages.indexOf(page);
  if (index != m_currentIndex)
    page->hide();
  // Cancel is the page's one control: Space ends a long opening at once.
  if (auto* cancel = dialog->findChild<Progress::StandardButton*>())
    cancel->setFocus();
}

void MainTabWidget::HideOverlayProgress(DocumentFactory* factory) {
  if (MainDocViewOverlay* page = m_overlays.value(factory))
    page->ShowDialog(nullptr);
}

void MainTabWidget::RemoveOverlayTab(DocumentFactory* factory) {
  // take also drops the map entry, so a second call for the same factory finds nothing and
  // returns.
  MainDocViewOverlay* page = m_overlays.take(factory);
  if (!page)
    return;
  page->ShowDialog(nullptr);
  const int index = m_pages.indexOf(page);
  page->deleteLater();
  // A page that lost its tab is reported as a bad index.
  const bool blocked = blockSignals(true);
  RemoveTab(index);
  blockSignals(blocked);
}

void MainTabWidget::ReplaceOverlayTabByRegTab(DocumentFactory* factory, QWidget* view) {
  MainDocViewOverlay* page = m_overlays.take(factory);
  if (!page || !view) {
    TabListErrors::Report(this, ERR_WRONG_PARAM, Q_FUNC_INFO, __LINE__);
    return;
  }
  page->ShowDialog(nullptr);
  const int index = m_pages.indexOf(page);
  ReplaceTab(page, view);
  // Reported also when the tab was current already: the shell binds to the
  // new view.
  if (index >= 0 && m_pages.value(index) == view)
    OnCurrentTabChanged(index);
  // Its tab's modified and signature marks follow its undo stack; its title
  // follows saves of its document to another path.
  if (auto* docView = qobject_cast<MainDocView*>(view)) {
    // OnCleanChanged recognises the tab by this stack as its sender, so the connection must come
    // from the stack itself.
    if (UndoStack* undo = docView->GetUndoStack())
      connect(undo, &UndoStack::CleanChanged, this, &MainTabWidget::OnCleanChanged, Qt::UniqueConnection);
    if (ConversionDocument* document = docView->GetDocument())
      connect(document, &ConversionDocument::FilePathNameChanged, this,
              &MainTabWidget::OnDocumentFilePathNameChanged, Qt::UniqueConnection);
  }
}

void MainTabWidget::OnDigSigInfoRequested(int index) {
  // Callers other than the bar may pass an index that names no page.
  if (index < 0 || index >= m_pages.size())
    return;
  // Opening tabs and the start page have no signatures to show.
  auto* view = qobject_cast<MainDocView*>(m_pages[index]);
  if (!view)
    return;
  // The tab is made current before the signal goes out, so receivers find the view already in
  // front.
  if (view != CurrentDocView() && index != m_currentIndex)
    m_tabBar->SetCurrentIndex(index);
  emit DigSigInfoRequested(view);
}

void MainTabWidget::OnInteractionModeChanged(const InteractionMode&) {}

void MainTabWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), GetThemeColor(GetCurrentUITheme(), 32));
}

// The argument is unused: paintEvent asks for the current theme itself, so a repaint is enough.
void MainTabWidget::SetUITheme(UITheme) { update(); }

} // namespace Vyk
} // namespace Brevanteclor
