/*
 * Turns the model list of the current view's document into tree items and keeps the tree, the four
 * actions and the models' lifetimes in step as views change. SetMainDocView drives this: it parks
 * or drops the old list, picks the new one and lets FillTree wrap the models in items. A click on
 * an item then runs four slots, of which GoToPage leads out of the panel, through a signal or the
 * view's executer. m_models and m_cache can hold the same pointers; once a list has a cache entry,
 * ClearBookmarks no longer deletes it.
 */
#include "app/SidePanels/BookmarksPanel.h"
#include "app/Common/DebugMessages.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/PreviewPanel/BookmarkItemModel.h"
#include "app/PreviewPanel/PdfBookmarkItemView.h"
#include "app/Views/MainDocView.h"
#include "app/Widgets/Menu.h"
#include "app/Wrappers/Actions/ActionExecuter.h"
#include "app/Wrappers/Actions/PDFActionFactory.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/Action.h"

#include <QAction>
#include <QDebug>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace Brevanteclor {
namespace Vyk {

// The context menu's actions work on the current item, so a right press makes the item under the
// pointer current and goes no further. On blank space the selection is cleared, which lets
// ItemSelectionChanged disable the actions that need an item.
void BookmarksPanel::BookmarkTreeWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::RightButton) {
    TreeWidget::mousePressEvent(event);
    return;
  }
  QTreeWidgetItem* item = itemAt(event->pos());
  if (item)
    setCurrentItem(item);
  else
    clearSelection();
}

QString BookmarksPanel::TabTitle() { return tr("Bookmarks"); }

QString BookmarksPanel::TabIconBase() {
  return QString(":/Images/SidePanels/TabBar-LeftSidePanels-Bookmarks.%1").arg(GetImageFileSuffix());
}

BookmarksPanel::BookmarksPanel(QWidget* parent)
    : LeftSidePanel(TabTitle(), TabIconBase(), parent), m_tree(new BookmarkTreeWidget(this)) {
  // Artwork that the build does not ship leaves the icons empty; the drawing
  // stands in for a bitmap.
  const QString highlight = GetExistingImagePath(
      QString(":/Images/PreviewPanel/Bookmarks/bookmarks_16x16_off.%1").arg(GetImageFileSuffix()));
  const QString normal = GetExistingImagePath(
      QString(":/Images/PreviewPanel/Bookmarks/bookmarks_16x16.%1").arg(GetImageFileSuffix()));
  if (!highlight.isEmpty())
    m_highlightIcon = QIcon(highlight);
  if (!normal.isEmpty())
    m_normalIcon = QIcon(normal);
  m_expandCurrent = new QAction(tr("Expand &Current Bookmark"), this);
  m_expandTopLevel = new QAction(tr("Expand &Top Level Bookmark"), this);
  m_highlight = new QAction(tr("&Highlight Current Bookmark"), this);
  m_highlight->setCheckable(true);
  m_goTo = new QAction(tr("&Go to Bookmark"), this);
  connect(m_expandCurrent, &QAction::triggered, this, &BookmarksPanel::ExpandCurrentBookmark);
  connect(m_expandTopLevel, &QAction::triggered, this, &BookmarksPanel::ExpandCollapseTopLevelBookmarks);
  connect(m_highlight, &QAction::toggled, this, &BookmarksPanel::HighlightCurrentBookmark);
  connect(m_goTo, &QAction::triggered, this, &BookmarksPanel::GoToBookmark);
  auto* menu = new Menu(this);
  menu->addActions({m_expandCurrent, m_expandTopLevel, m_highlight, m_goTo});
  CreateHeaderBar(menu);

  m_tree->setIconSize(QSize(UIScaled(16), UIScaled(16)));
  m_tree->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  m_tree->setHeaderHidden(true);
  // Qt calls these four slots in the order they are connected: the icon changes first, the wording
  // of the expand action last.
  connect(m_tree, &QTreeWidget::itemClicked, this, &BookmarksPanel::ChangeIconForCurrentItem);
  connect(m_tree, &QTreeWidget::itemClicked, this, &BookmarksPanel::GoToPage);
  connect(m_tree, &QTreeWidget::itemClicked, this, &BookmarksPanel::SetExpandCurrentAct);
  connect(m_tree, &QTreeWidget::itemClicked, this, &BookmarksPanel::SetActNameExpandCollapse);
  connect(m_tree, &QTreeWidget::itemExpanded, this, &BookmarksPanel::ExpandCollapseSwitcher);
  connect(m_tree, &QTreeWidget::itemCollapsed, this, &BookmarksPanel::ExpandCollapseSwitcher);
  connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &BookmarksPanel::ItemSelectionChanged);
  m_tree->addActions({m_expandCurrent, m_expandTopLevel, m_highlight, m_goTo});
  m_tree->setContextMenuPolicy(Qt::ActionsContextMenu);
  // The list takes the panel's height below its header, so that no empty
  // band opens above it.
  GetLayout()->addWidget(m_tree, 1);
}

BookmarksPanel::~BookmarksPanel() {
  // ClearBookmarks looks into m_cache to tell a kept list from one it has to delete, so the cache
  // may be emptied only afterwards.
  ClearBookmarks();
  // The kept lists are children of their documents, which may be gone by
  // now; they delete them.
  m_cache.clear();
}

quint32 BookmarksPanel::PageCount() const { return m_document ? m_document->GetPageCount() : 0; }

// Expects m_document, m_models and m_mode to be set already. Without a document the actions keep
// their state; with an empty list all four go off.
void BookmarksPanel::FillTree() {
  if (!m_document)
    return;
  if (m_models.isEmpty()) {
    for (QAction* action : {m_expandCurrent, m_expandTopLevel, m_highlight, m_goTo})
      action->setEnabled(false);
    return;
  }
  for (BookmarkItemModel* model : m_models)
    if (model)
      AddTopLevelBookmark(new PdfBookmarkItemView(model));
  // Has the last word on the top-level action, whatever AddTopLevelBookmark enabled: a flat
  // outline has nothing to expand.
  bool withKids = false;
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    withKids = withKids || m_tree->topLevelItem(i)->childCount() > 0;
  m_expandTopLevel->setEnabled(withKids);
}

// The item must really be a BookmarkItem, as the cast is unchecked. It joins the tree before it is
// expanded, because setExpanded has no effect on an item that belongs to no tree.
void BookmarksPanel::AddTopLevelBookmark(QTreeWidgetItem* item) {
  if (!m_document || !item)
    return;
  auto* bookmark = static_cast<BookmarkItem*>(item);
  item->setIcon(0, m_normalIcon);
  bookmark->SetKidsIcon(m_normalIcon);
  // The expansions below pass through ExpandCollapseSwitcher like any other:
  // they write the open states the document already has, which changes
  // nothing in it.
  m_tree->addTopLevelItem(item);
  // The first item with kids switches all four actions on; once one of the two expand actions is
  // enabled, later items skip this.
  if (item->childCount() > 0 && !m_expandCurrent->isEnabled() && !m_expandTopLevel->isEnabled())
    for (QAction* action : {m_goTo, m_expandCurrent, m_expandTopLevel, m_highlight})
      action->setEnabled(true);
  if (bookmark->IsOpen())
    item->setExpanded(true);
  ExpandOpenKids(item);
}

// Descends below closed kids too, so that a deeper open state is already in place when its parent
// is opened. In a locked mode no kid is expanded here.
void BookmarksPanel::ExpandOpenKids(QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i) {
    QTreeWidgetItem* kid = item->child(i);
    if (static_cast<BookmarkItem*>(kid)->IsOpen() && !m_mode.locked)
      kid->setExpanded(true);
    ExpandOpenKids(kid);
  }
}

// The items go before the models they were built from, and m_highlighted is reset because clear()
// deletes the item it points to.
void BookmarksPanel::ClearBookmarks() {
  m_tree->clear();
  m_highlighted = nullptr;
  // A kept list is its cache entry's: it stays alive for the next visit.
  const bool cached = !m_models.isEmpty() && m_models.first() && m_cache.contains(m_models.first()->GetDocument());
  if (!cached)
    qDeleteAll(m_models);
  m_models.clear();
}

void BookmarksPanel::SetMainDocView(MainDocView* view) {
  if (m_view) {
    disconnect(this, &BookmarksPanel::BookmarkItemClicked, m_view,
               static_cast<void (MainDocView::*)(quint32)>(&MainDocView::GoToPage));
    // A locked view's list is parked instead of deleted. The entry has to exist before
    // ClearBookmarks runs below, which would otherwise delete these models.
    if (m_view->GetInteractionMode().locked) {
      ConversionDocument* key = m_view->GetDocument();
      if (!m_cache.contains(key))
        m_cache.insert(key, m_models);
    }
  }
  ClearBookmarks();
  m_view = view;
  m_document = nullptr;
  if (!view) {
    m_mode = InteractionMode();
    return;
  }
  if (auto* document = qobject_cast<PdfDocument*>(view->GetDocument())) {
    m_document = document;
    // Queued, so the view changes page only after the tree has finished handling the click. The
    // cast picks the page number overload; the disconnect above has to name the same one.
    connect(this, &BookmarksPanel::BookmarkItemClicked, view,
            static_cast<void (MainDocView::*)(quint32)>(&MainDocView::GoToPage), Qt::QueuedConnection);
    // Example: document A is left while locked, so its list is parked. Coming back while it is
    // still locked shows the same models again; coming back after the lock has ended deletes them
    // and reads a new list from the document.
    const bool busy = view->GetInteractionMode().locked;
    auto cached = m_cache.find(document);
    if (busy) {
      if (cached != m_cache.end())
        m_models = cached.value();
      else
        VYK_LOG << "SOME ERROR HAS OCCURED!";
    } else {
      if (cached != m_cache.end()) {
        VYK_DEBUG << "TAB CHANGED AND PREVIOUSLY CACHED BOOKMARKS DATA ARE ABOUT TO BE DELETED";
        qDeleteAll(cached.value());
        m_cache.erase(cached);
      }
      m_models = document->GetBookmarks(nullptr);
    }
  }
  // Must precede FillTree, since ExpandOpenKids reads m_mode.locked.
  m_mode = view->GetInteractionMode();
  FillTree();
}

// Acts only on a document with a kept list. If the tree is showing that list, recognised by its
// first pointer, the tree and m_models let go of it before the models are deleted.
void BookmarksPanel::OnDocumentClose(ConversionDocument* document) {
  auto cached = m_cache.find(document);
  if (cached == m_cache.end())
    return;
  VYK_DEBUG << "CACHED BOOKMARKS DATA IS ABOUT TO BE DELETED";
  if (!cached.value().isEmpty() && !m_models.isEmpty() && cached.value().first() == m_models.first()) {
    m_tree->clear();
    m_highlighted = nullptr;
    m_models.clear();
  }
  qDeleteAll(cached.value());
  m_cache.erase(cached);
}

void BookmarksPanel::OnInteractionModeChanged(const InteractionMode& mode) {
  setEnabled(!mode.locked);
  // The actions need more than an unlocked view: with mode 0 the panel itself is enabled but they
  // stay off.
  for (QAction* action : {m_expandCurrent, m_expandTopLevel, m_highlight, m_goTo})
    action->setEnabled(!mode.locked && mode.mode != 0);
}

void BookmarksPanel::GoToPage(QTreeWidgetItem* item) {
  if (!m_document || !item)
    return;
  auto* bookmark = static_cast<BookmarkItem*>(item);
  const quint32 pageNo = bookmark->GetDestinationPageNo();
  // Page numbers count from 1 and 0 means no page. In a document of 12 pages, 12 is shown, while 0
  // and 13 fall through to the bookmark's action.
  if (pageNo != 0 && pageNo <= PageCount()) {
    emit BookmarkItemClicked(pageNo);
    return;
  }
  if (!m_view)
    return;
  if (PDFAction* action = bookmark->GetAction())
    RunAction(action);
}

// Relies on the caller having checked m_view, as GoToPage does.
void BookmarksPanel::RunAction(PDFAction* action) {
  // The view's executer carries out the document's wrapper of the action:
  // web and mail addresses after asking, other PDF files in a tab of ours,
  // never a program.
  m_view->GetActionExecuter()->Execute(action);
}

void BookmarksPanel::GoToBookmark() {
  if (QTreeWidgetItem* item = m_tree->currentItem())
    GoToPage(item);
}

// The clicked item is remembered even while highlighting is off, so that HighlightCurrentBookmark
// can mark it later. Resetting the old icon first also works when the same item is clicked twice,
// as it ends up highlighted.
void BookmarksPanel::ChangeIconForCurrentItem(QTreeWidgetItem* item) {
  if (m_highlight->isChecked()) {
    if (m_highlighted)
      m_highlighted->setIcon(0, m_normalIcon);
    m_highlighted = item;
    if (item)
      item->setIcon(0, m_highlightIcon);
  } else {
    m_highlighted = item;
  }
}

void BookmarksPanel::HighlightCurrentBookmark(bool on) {
  if (m_highlighted)
    m_highlighted->setIcon(0, on ? m_highlightIcon : m_normalIcon);
}

void BookmarksPanel::SetExpandCurrentAct(QTreeWidgetItem* item) {
  m_expandCurrent->setEnabled(item && item->childCount() > 0);
}

void BookmarksPanel::SetActNameExpandCollapse(QTreeWidgetItem* item) {
  m_expandCurrent->setText(item && item->isExpanded() ? "Collapse Current Bookmark" : "Expand Current Bookmark");
}

void BookmarksPanel::ItemSelectionChanged() {
  QTreeWidgetItem* current = m_tree->currentItem();
  // Both tests are needed: clearSelection() leaves the current item in place, so a current item
  // alone does not prove that something is selected.
  if (m_tree->selectedItems().isEmpty() || !current) {
    m_expandCurrent->setEnabled(false);
    m_goTo->setEnabled(false);
    return;
  }
  m_expandCurrent->setEnabled(current->childCount() > 0);
  SetActNameExpandCollapse(current);
  m_goTo->setEnabled(true);
}

void BookmarksPanel::ExpandCollapseSwitcher(QTreeWidgetItem* item) {
  if (!item)
    return;
  // A top-level item that opens leaves here without SetOpen; the two expand commands store that
  // state themselves. Collapsing, and anything below the top level, is stored at the end.
  if (!item->parent() && item->isExpanded()) {
    m_expandTopLevel->setText("Collapse Top Level Bookmark");
    return;
  }
  m_expandTopLevel->setText("Expand Top Level Bookmark");
  static_cast<BookmarkItem*>(item)->SetOpen(item->isExpanded());
}

void BookmarksPanel::ExpandCurrentBookmark() {
  QTreeWidgetItem* current = m_tree->currentItem();
  if (!current)
    return;
  auto* bookmark = static_cast<BookmarkItem*>(current);
  if (current->isExpanded()) {
    m_tree->collapseItem(current);
    bookmark->SetOpen(false);
    m_expandCurrent->setText("Expand Current Bookmark");
  } else {
    m_tree->expandItem(current);
    bookmark->SetOpen(true);
    m_expandCurrent->setText("Collapse Current Bookmark");
  }
}

// One expanded item is enough to make this a collapse. With three top-level items of which one is
// open, the first call closes all three and the next opens them.
void BookmarksPanel::ExpandCollapseTopLevelBookmarks() {
  bool anyExpanded = false;
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
    anyExpanded = anyExpanded || m_tree->topLevelItem(i)->isExpanded();
  if (anyExpanded) {
    // No SetOpen is needed in this loop: each item that collapses reaches ExpandCollapseSwitcher
    // through itemCollapsed, which stores it.
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
      m_tree->collapseItem(m_tree->topLevelItem(i));
    m_expandTopLevel->setText("Expand Top Level Bookmark");
    m_expandCurrent->setText("Expand Current Bookmark");
    // The current item may now be hidden in a closed branch, so the first top-level item takes
    // over.
    if (m_tree->topLevelItemCount() > 0)
      m_tree->setCurrentItem(m_tree->topLevelItem(0));
    return;
  }
  for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = m_tree->topLevelItem(i);
    m_tree->expandItem(item);
    // Stored here because ExpandCollapseSwitcher returns early for an expanded top-level item.
    static_cast<BookmarkItem*>(item)->SetOpen(item->isExpanded());
  }
  m_expandTopLevel->setText("Collapse Top Level Bookmark");
  m_expandCurrent->setText("Collapse Current Bookmark");
}

} // namespace Vyk
} // namespace Brevanteclor
