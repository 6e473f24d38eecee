/*
 * Stands between a document's annotation models, the view items that show them, the comments panel
 * and the undo stack. Items are made page by page: m_pageItems records the pages done, m_items
 * lists the items, and m_selected, m_group and m_current hold the selection. Requests from items
 * and panel arrive in slots that drop empty changes and turn the rest into commands for
 * ExecuteCommand. Methods taking an AnnotationInfo key find the annotation anew instead of relying
 * on an old pointer. A tool slot arms an adding tool, and the next AddAnnotationAt uses it up.
 */
#include "app/Annotations/AnnotationController.h"
#include "app/Common/DebugMessages.h"
#include "app/Dialogs/AddLinkDialog.h"
#include "app/Views/BasicPageItem.h"
#include "app/Dialogs/AddStampDialog.h"
#include "app/Dialogs/AddWatermarkDialog.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/FileDialogHelper.h"

#include "app/Annotations/AddCaretAnnotationCommand.h"
#include "app/Annotations/AddFileAttachmentAnnotationCommand.h"
#include "app/Annotations/AddFreeTextAnnotationCommand.h"
#include "app/Annotations/AddHighlightAnnotationCommand.h"
#include "app/Annotations/AddImageWatermarkAnnotationCommand.h"
#include "app/Annotations/AddLinkGoToPageAnnotationCommand.h"
#include "app/Annotations/AddLinkGoToUriAnnotationCommand.h"
#include "app/Annotations/AddReplayToAnnotationCommand.h"
#include "app/Annotations/AddSquigglyAnnotationCommand.h"
#include "app/Annotations/AddStampAnnotationCommand.h"
#include "app/Annotations/AddStickyNoteAnnotationCommand.h"
#include "app/Annotations/AddStrikeOutAnnotationCommand.h"
#include "app/Annotations/AddTextWatermarkAnnotationCommand.h"
#include "app/Annotations/AddUnderlineAnnotationCommand.h"
#include "app/Annotations/AddingAnnotationsLayer.h"
#include "app/Annotations/AnnotationContentEditorWidget.h"
#include "app/Annotations/AnnotationCursors.h"
#include "app/Annotations/AnnotationGroupItem.h"
#include "app/Annotations/AnnotationKinds.h"
#include "app/Annotations/AnnotationPictureBatch.h"
#include "app/Annotations/AnnotationReplayWidget.h"
#include "app/Annotations/AnnotationViewItem.h"
#include "app/Annotations/AnnotationViewItemFactory.h"
#include "app/Annotations/ChangeAnnotationBoundingRectSizeCommand.h"
#include "app/Annotations/ChangeAnnotationColorCommand.h"
#include "app/Annotations/ChangeAnnotationContentCommand.h"
#include "app/Annotations/ChangeAnnotationDashPatternCommand.h"
#include "app/Annotations/ChangeAnnotationFileAttachmentIconCommand.h"
#include "app/Annotations/ChangeAnnotationGroupBoundingRectSizeCommand.h"
#include "app/Annotations/ChangeAnnotationGroupOpacityCommand.h"
#include "app/Annotations/ChangeAnnotationGroupRotationCommand.h"
#include "app/Annotations/ChangeAnnotationLineWidthCommand.h"
#include "app/Annotations/ChangeAnnotationOpacityCommand.h"
#include "app/Annotations/ChangeAnnotationStickyNoteIconCommand.h"
#include "app/Annotations/DeleteAnnotationCommand.h"
#include "app/Annotations/DeleteAnnotationGroupCommand.h"
#include "app/Annotations/DeleteAnnotationReplayCommand.h"
#include "app/Annotations/DeleteMultipleAnnotationsCommand.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotation.h"
#include "app/Annotations/GeometricalShapeAnnotations/Stamp/StampAnnotationViewItem.h"
#include "app/Annotations/MarkupAnnotation.h"
#include "app/Annotations/MarkupAnnotationViewItem.h"
#include "app/Annotations/MoveAnnotationCommand.h"
#include "app/Annotations/MoveAnnotationGroupCommand.h"
#include "app/Annotations/MoveMultipleAnnotationsCommand.h"
#include "app/Annotations/PopUp/PopUpAnnotationViewItem.h"
#include "app/Annotations/PopUpContentCommand.h"
#include "app/Annotations/RemovingAnnotationLayer.h"
#include "app/Annotations/RotateAnnotationCommand.h"
#include "app/Annotations/SetMarkedStateAnnotationCommand.h"
#include "app/Annotations/SetStateAnnotationCommand.h"
#include "app/Annotations/ShapesCoordinatesChangeCommand.h"
#include "app/Annotations/WatermarkAnnotationViewItem.h"
#include "app/Common/DrawingUtilities.h"
#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/LayerItem.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Wrappers/DocumentFreeWorks.h"
#include "app/Wrappers/PdfDocument.h"
#include "pdf/dal/annotations/Annotation.h"

#include "app/SidePanels/PDFAnnotationsPanel.h"
#include "app/Views/UndoStack.h"
#include <QCursor>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QLineF>
#include <QPixmap>
#include <QTransform>
#include <QUuid>
#include <algorithm>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

// Document, undo stack and view may each be null. Without a stack no command runs, and without a
// view the slots that set its mode leave that step out.
AnnotationController::AnnotationController(PdfDocument* document, UndoStack* undoStack, MainDocView* view,
                                           QObject* parent)
    : QObject(parent), m_document(document), m_undoStack(undoStack), m_view(view) {
  // Queued connections look up an argument's type by the name written in the signature, so the one
  // type is registered under both spellings.
  qRegisterMetaType<AnnotationPtr>("AnnotationSharedPtr");
  qRegisterMetaType<AnnotationPtr>("AnnotationPtr");
  if (m_document)
    m_document->BuildAnnotationGroups();
  // After a snapshot moves, items may hold models the document no longer has.
  // ReloadItemsFromDocument compares the two and rebuilds just the pages concerned.
  if (m_undoStack)
    connect(m_undoStack, &UndoStack::SnapshotMoved, this, &AnnotationController::ReloadItemsFromDocument);
  if (m_view) {
    const bool connected =
        connect(m_view, &MainDocView::InteractionModeChanged, this, &AnnotationController::OnInteractionModeChanged);
    Q_ASSERT(connected);
    Q_UNUSED(connected);
    connect(m_view, &MainDocView::ZoomChanged, this, &AnnotationController::OnZoomChanged);
  }
}

AnnotationController::~AnnotationController() {}

// Page numbers start at 1 and include the count itself: in a document of 5 pages, 1 to 5 give a
// page while 0 and 6 give null. Callers take null as "no such page".
PdfPagePtr AnnotationController::PageOrNull(quint32 pageNo) const {
  if (!m_document || pageNo < 1 || pageNo > m_document->GetPageCount())
    return nullptr;
  return m_document->GetPdfPage(pageNo);
}

// Takes over the command: it is handed to the stack, or deleted here when there is none. A caller
// must not touch it afterwards. The result is false when the command was not run or the stack
// refused it, and OnMultipleItemsMoved uses that to put dragged items back.
bool AnnotationController::ExecuteCommand(UndoCommand* command) {
  // Only a PDF document's view hands the controller an undo stack.
  if (!m_undoStack) {
    VYK_LOG << "Error, cannot perform editing actions on non pdf document";
    delete command;
    return false;
  }
  return m_undoStack->Push(command);
}

quint32 AnnotationController::GetCurrentPageNo() const {
  if (m_view)
    return static_cast<quint32>(m_view->GetCurrentPageNo());
  return m_currentPage;
}

// This and ScrollToPagePosition just emit a signal. The drawing and scrolling are done by whoever
// is connected, and nothing happens when nobody is.
void AnnotationController::RenderPage(quint32 pageNo) { emit RenderPageRequested(pageNo); }

void AnnotationController::ScrollToPagePosition(quint32 pageNo, int placement, double x, double y) {
  emit ScrollToPagePositionRequested(pageNo, placement, x, y);
}

// ---- items ----

void AnnotationController::SetPageItemSource(std::function<QGraphicsItem*(quint32)> source) {
  m_pageItemSource = std::move(source);
}

QGraphicsItem* AnnotationController::PageItemFor(quint32 pageNo) const {
  // A page already loaded answers from its entry. The source function is asked for the others, and
  // without a source they have no page item and cannot be loaded.
  auto known = m_pageItems.find(pageNo);
  if (known != m_pageItems.end())
    return known->item;
  return m_pageItemSource ? m_pageItemSource(pageNo) : nullptr;
}

// Gives a page its items once. The entry in m_pageItems marks it as done, so repeated calls cost
// nothing. A page whose page item does not exist yet gets no entry, and a later call tries again.
void AnnotationController::LoadPageAnnotations(quint32 pageNo) {
  if (m_pageItems.contains(pageNo))
    return;
  const PdfPagePtr page = PageOrNull(pageNo);
  QGraphicsItem* pageItem = page ? PageItemFor(pageNo) : nullptr;
  if (!pageItem)
    return;
  // The first page item on a scene brings the adding layer to that scene.
  AttachToScene(pageItem->scene());
  // The entry is made before the items, and it stands even if the page has no annotations or the
  // factory makes no item for some of them. Without it such a page would be gone through again at
  // each call.
  PageItem entry;
  entry.item = pageItem;
  m_pageItems.insert(pageNo, entry);
  const auto annotations = *page->GetAnnotations(nullptr);
  // The items' pictures are drawn beside the making of the items and are
  // all in place before the page is painted.
  AnnotationPictureBatch pictures(static_cast<int>(annotations.size()));
  for (const AnnotationPtr& annotation : annotations) {
    // An index of -1 appends, so the items of a page follow one another in the order of the page's
    // list.
    AnnotationViewItem* item = CreateAnnotationViewItem(annotation, pageItem, -1);
    if (!item)
      continue;
    item->UpdateBackgroundImages();
    ConnectAnnotationViewItem(item);
  }
  pictures.Finish();
}

void AnnotationController::LoadAllPageAnnotations() {
  const quint32 count = m_document ? m_document->GetPageCount() : 0;
  for (quint32 pageNo = 1; pageNo <= count; ++pageNo)
    LoadPageAnnotations(pageNo);
}

// Loads the pages of an inclusive range and then announces their annotations to the panel. The
// range is fitted to the document: with 3 pages, a range of 2 to 9 loads pages 2 and 3, and a
// first page of 0 is raised to 1.
void AnnotationController::LoadPageRangeAnnotations(quint32 first, quint32 last) {
  const quint32 count = m_document ? m_document->GetPageCount() : 0;
  last = std::min(last, count);
  for (quint32 pageNo = std::max(first, 1u); pageNo <= last; ++pageNo)
    LoadPageAnnotations(pageNo);
  // The items are announced whether they were made just now or earlier. The loop runs over a copy,
  // since a slot answering the signal may change m_items.
  const QList<AnnotationViewItem*> items = m_items;
  for (AnnotationViewItem* item : items)
    if (item->GetPageNo() >= first && item->GetPageNo() <= last)
      emit PDFRootAnnotationAdded(item->GetAnnotation(), -1);
}

// Tells whether this very call loaded the page: false means it was loaded before or could not be.
// SelectParticularAnnotation draws the page when it gets true.
bool AnnotationController::LoadPagesUpTo(quint32 pageNo) {
  if (IsPageLoaded(pageNo))
    return false;
  // Starting at page 1 makes the pages that still lack items add theirs to m_items in page order;
  // pages already loaded are passed over by LoadPageAnnotations.
  for (quint32 earlier = 1; earlier <= pageNo; ++earlier)
    LoadPageAnnotations(earlier);
  return IsPageLoaded(pageNo);
}

// Where the page has a BasicPageItem, its answer is final, even when it is null; m_items is not
// searched after it. The fallback compares the models rather than the pointers, so another pointer
// to an equal annotation finds the item too.
AnnotationViewItem* AnnotationController::FindAnnotationViewItem(const AnnotationPtr& annotation) const {
  if (!annotation)
    return nullptr;
  // In a view the page item knows what lies on it; a scene without page
  // items (a host that is a plain graphics item) is searched through.
  const auto found = m_pageItems.find(annotation->GetPageNo());
  if (found != m_pageItems.end())
    if (const BasicPageItem* page = BasicPageItem::PageItemOf(found->item))
      return page->FindChildItem(annotation);
  for (AnnotationViewItem* item : m_items)
    if (*item->GetAnnotation() == *annotation)
      return item;
  return nullptr;
}

namespace AnnotationControllerSearch {
// Depth first: a reply before the replies of the next one.
AnnotationPtr FindReply(const AnnotationPtr& parent, const AnnotationInfo& info) {
  const MarkupAnnotationsPtr replies = parent->GetMarkupReplies();
  if (!replies)
    return nullptr;
  for (const MarkupAnnotationPtr& reply : *replies) {
    if (!reply)
      continue;
    // A reply is compared before its own replies are entered. With replies A and B, where A has
    // been answered by A1, the order is A, A1, B.
    if (reply->GetAnnotationInfo() == info)
      return reply;
    if (AnnotationPtr deeper = FindReply(reply, info))
      return deeper;
  }
  return nullptr;
}
} // namespace AnnotationControllerSearch

// Searches the annotations that have an item, and the replies below them. An annotation on a page
// not yet loaded is therefore not found, and the result is null.
AnnotationPtr AnnotationController::FindAnnotation(const AnnotationInfo& info) const {
  for (AnnotationViewItem* item : m_items) {
    const AnnotationPtr annotation = item->GetAnnotation();
    if (!annotation)
      continue;
    if (annotation->GetAnnotationInfo() == info)
      return annotation;
    if (AnnotationPtr reply = AnnotationControllerSearch::FindReply(annotation, info))
      return reply;
  }
  return nullptr;
}

// Makes the item and enters it in both lists, the page item's and m_items. Pictures and the
// remaining connections are left to the caller, which follows up with UpdateBackgroundImages and
// ConnectAnnotationViewItem.
AnnotationViewItem* AnnotationController::CreateAnnotationViewItem(const AnnotationPtr& annotation,
                                                                   QGraphicsItem* pageItem, int index) {
  if (!annotation || !pageItem)
    return nullptr;
  // Group subordinates are root annotations of the page: they come with the
  // page's list and need no second item here.
  // The items lie in the page item's annotation layer; a bare page item
  // holds them itself.
  QGraphicsItem* layer = pageItem;
  // A QGraphicsItem is not a QObject, so dynamic_cast is used here where other places use
  // qobject_cast.
  if (auto* page = dynamic_cast<MainDocViewPageItem*>(pageItem))
    if (QGraphicsItem* annotations = page->GetLayer(MainDocViewPageItem::AnnotationsLayer))
      layer = annotations;
  AnnotationViewItem* item = AnnotationViewItemFactory::Create(annotation, pageItem, layer);
  if (!item)
    return nullptr;
  item->SetView(m_view);
  // FindAnnotationViewItem asks the page item on such pages. An item missing from its list could
  // not be found again, though m_items holds it.
  if (BasicPageItem* page = BasicPageItem::PageItemOf(pageItem))
    page->AddChildItem(item);
  // With 4 items listed, -1 and 5 append, 2 inserts before the third item, and 4 inserts at the
  // end.
  if (index < 0 || index > m_items.size())
    m_items.append(item);
  else
    m_items.insert(index, item);
  if (annotation->GetType() != ANNOTATION_LINK)
    connect(item, &AnnotationViewItem::AnnotationActivated, this, &AnnotationController::ActivateAnnotation);
  pageItem->update();
  return item;
}

// Returns null when the page has no items yet. That loses nothing: the annotation gets its item
// with the others when LoadPageAnnotations reaches the page.
AnnotationViewItem* AnnotationController::AddAnnotationViewItem(const AnnotationPtr& annotation, int index) {
  if (!annotation)
    return nullptr;
  auto found = m_pageItems.find(annotation->GetPageNo());
  if (found == m_pageItems.end())
    return nullptr;
  AnnotationViewItem* item = CreateAnnotationViewItem(annotation, found->item, index);
  if (!item)
    return nullptr;
  item->UpdateBackgroundImages();
  ConnectAnnotationViewItem(item);
  return item;
}

AnnotationViewItem* AnnotationController::RestoreAnnotationViewItem(const AnnotationInfo& key) {
  // A page without items gets this one with the others when it is loaded,
  // and an annotation that has its item gets no second one: either would
  // show the annotation twice.
  auto found = m_pageItems.find(key.pageNo);
  const PdfPagePtr page = PageOrNull(key.pageNo);
  // The index is tested while it is still signed; cast to quint32 first, -1 would turn into
  // 4294967295 and look like a real index.
  if (found == m_pageItems.end() || !page || key.index < 0)
    return nullptr;
  // The annotation is read from the page by its index, so the key has to fit the page as it stands
  // now, not as it stood before annotations were added or removed.
  const AnnotationPtr annotation = page->GetAnnotation(static_cast<quint32>(key.index), nullptr);
  if (!annotation || FindAnnotationViewItem(annotation))
    return nullptr;
  AnnotationViewItem* item = CreateAnnotationViewItem(annotation, found->item, -1);
  if (!item)
    return nullptr;
  item->SetItemVisible(true);
  item->UpdateBackgroundImages();
  ConnectAnnotationViewItem(item);
  return item;
}

// The result has one entry per key, in the same order, with null where no item was made. Callers
// can pair keys and items by position, but must test each item.
QVector<AnnotationViewItem*> AnnotationController::RestoreAnnotationViewItems(const QVector<AnnotationInfo>& keys) {
  QVector<AnnotationViewItem*> restored;
  for (const AnnotationInfo& key : keys)
    restored.append(RestoreAnnotationViewItem(key));
  return restored;
}

void AnnotationController::UpdateItemsOnPages(quint32 first, quint32 last) {
  for (AnnotationViewItem* item : m_items)
    if (item->GetPageNo() >= first && item->GetPageNo() <= last)
      item->UpdateGeometry();
}

void AnnotationController::RemoveAnnotationViewItemAt(int index) {
  if (index < 0 || index >= m_items.size())
    return;
  AnnotationViewItem* item = m_items[index];
  const AnnotationPtr annotation = item->GetAnnotation();
  DropItem(item, true);
}

// Takes away the items of an inclusive range of pages, reports each annotation as removed, and
// forgets the pages so that they can be loaded again.
void AnnotationController::RemoveAnnotationViewItemsOnPages(quint32 first, quint32 last) {
  // DropItem takes items out of m_items, so the loop needs a list of its own.
  const QList<AnnotationViewItem*> items = m_items;
  bool currentGone = false;
  for (AnnotationViewItem* item : items) {
    if (item->GetPageNo() < first || item->GetPageNo() > last)
      continue;
    // Both values are read before DropItem: afterwards the item may be deleted, and it is no
    // longer in m_selected, so the test for a lost selection would fail.
    const AnnotationPtr annotation = item->GetAnnotation();
    currentGone = currentGone || (m_current && m_selected.contains(item));
    DropItem(item, true);
    emit PDFRootAnnotationRemoved(annotation);
  }
  // A number such a page had may come back with another page: that one
  // gets its own items.
  for (auto it = m_pageItems.begin(); it != m_pageItems.end();)
    if (it.key() >= first && it.key() <= last)
      it = m_pageItems.erase(it);
    else
      ++it;
  // The loss of the current annotation is reported once, after the loop. DropSelection has reset
  // m_current by then, so the signal carries null.
  if (currentGone) {
    DropSelection();
    emit CurrentAnnotationChanged(m_current);
  }
}

// Takes an item out of the places that lead to it: the lists, the selection, the group, its note
// window and its page item. With deleteIt the item may be gone on return, so the pointer must not
// be used again. Without it the item is hidden and unlisted but lives on, and is the caller's to
// keep or delete.
void AnnotationController::DropItem(AnnotationViewItem* item, bool deleteIt) {
  m_items.removeAll(item);
  m_selected.removeAll(item);
  if (m_group)
    m_group->RemoveItem(item);
  ForgetPopUpOf(item);
  // Its tool tip, if shown, goes with it: no leave event will come. Asked
  // of the item while its relay to the view still stands.
  item->HideAnnotationToolTipSlot();
  // Cuts the item's signals to this controller, so that nothing it still sends while it is being
  // taken down reaches a slot here.
  item->disconnect(this);
  item->setVisible(false);
  if (deleteIt && item->GetShapeDragPrediction()) {
    // A shape's preview goes first: no drag report can follow the item.
    item->DeletePrediction();
  }
  BasicPageItem* page = BasicPageItem::PageItemOf(item->GetPageItem());
  const AnnotationPtr annotation = item->GetAnnotation();
  // The page item removes by annotation, not by item. The test makes sure that its entry is this
  // very item; otherwise a second item of the same annotation would be deleted in its place.
  if (deleteIt && page && page->FindChildItem(annotation) == item) {
    // The page item takes it off its list and deletes it.
    page->RemoveAnnotationItems({annotation});
    return;
  }
  if (page)
    page->RemoveChildItem(item);
  // An item the page item does not delete goes once control is back in the event loop, since it
  // may be the sender of the call now running.
  if (deleteIt)
    item->deleteLater();
}

// Writes straight into the model, without an undo step of its own. The search covers listed
// annotations and their replies, and it does not stop at the first match.
void AnnotationController::SetAnnotationContentByInfo(const AnnotationInfo& key, const QString& text) {
  for (AnnotationViewItem* item : m_items) {
    const AnnotationPtr annotation = item->GetAnnotation();
    if (!annotation)
      continue;
    if (annotation->GetAnnotationInfo() == key)
      annotation->SetAnnotationContent(text);
    else if (AnnotationPtr reply = AnnotationControllerSearch::FindReply(annotation, key))
      reply->SetAnnotationContent(text);
  }
}

void AnnotationController::SetAnnotationContents(const QMap<AnnotationInfo, QString>& texts) {
  for (auto it = texts.begin(); it != texts.end(); ++it)
    SetAnnotationContentByInfo(it.key(), it.value());
}

// Matches listed annotations alone, not replies, and sets the model's rectangle without telling
// the item. ReplaceItemsFromModels brings the items to their models' rectangles.
void AnnotationController::SetBoundingRectByInfo(const AnnotationInfo& key, const RectAUS& rect) {
  for (AnnotationViewItem* item : m_items)
    if (item->GetAnnotation() && item->GetAnnotation()->GetAnnotationInfo() == key)
      item->GetAnnotation()->SetBoundingRect(rect);
}

// With remove false nothing is done. At most one reply is deleted, the first one found.
void AnnotationController::DeleteReplyByInfo(const AnnotationInfo& root, const AnnotationInfo& reply, bool remove) {
  if (!remove)
    return;
  for (AnnotationViewItem* item : m_items) {
    const AnnotationPtr annotation = item->GetAnnotation();
    if (!annotation)
      continue;
    // The root key may name the listed annotation itself or a reply somewhere below it. In both
    // cases the reply is then searched for in the whole tree under the listed annotation.
    if (annotation->GetAnnotationInfo() != root && !AnnotationControllerSearch::FindReply(annotation, root))
      continue;
    // The reply is found before anything is deleted: a deletion renumbers
    // the keys of the replies after it.
    if (AnnotationPtr found = AnnotationControllerSearch::FindReply(annotation, reply)) {
      found->Delete();
      return;
    }
  }
}

void AnnotationController::ClosePopUpsByInfo(const AnnotationInfo& key) {
  const QList<AnnotationViewItem*> items = m_items;
  for (AnnotationViewItem* item : items)
    if (item->GetAnnotation() && item->GetAnnotation()->GetAnnotationInfo() == key)
      ClosePopUpOf(item);
}

void AnnotationController::ClosePopUpOf(AnnotationViewItem* parent) {
  // An unknown parent, or a window deleted meanwhile, gives a null pointer here, and there is
  // nothing to close.
  if (PopUpAnnotationViewItem* popUp = m_openPopUps.value(parent))
    ClosePopUp(popUp);
}

// Items that accept no button let a press through to what lies below them. They could then no
// longer be clicked, so a selection is ended first.
void AnnotationController::SetItemsInteractive(bool interactive) {
  if (!interactive && !m_selected.isEmpty())
    ClearSelection();
  for (AnnotationViewItem* item : m_items) {
    item->SetItemAcceptedMouseButtons(interactive ? Qt::LeftButton : Qt::NoButton);
    item->SetItemAcceptHoverEvents(interactive);
  }
}

// The selection feeds the delete key and the panel's changes. It is dropped before the items
// vanish, or an edit would reach annotations the user cannot see.
void AnnotationController::SetItemsVisible(bool visible) {
  if (!visible && !m_selected.isEmpty())
    ClearSelection();
  for (AnnotationViewItem* item : m_items) {
    item->SetItemVisible(visible);
    item->SetItemAcceptHoverEvents(visible);
  }
}

// Removes the item but emits no removal signal; a caller that wants the panel to follow has to
// report the annotation itself.
void AnnotationController::RemoveAnnotationViewItem(const AnnotationPtr& annotation) {
  AnnotationViewItem* item = FindAnnotationViewItem(annotation);
  if (!item)
    return;
  DropItem(item, true);
}

// Call this once for each listed item. The connections below the note window's branch are plain
// ones, so a second call would run the slots twice for one click or one drag.
void AnnotationController::ConnectAnnotationViewItem(AnnotationViewItem* item) {
  if (!item)
    return;
  // A note window asks only to close and for its replies; it is no listed
  // annotation that clicks select. Shown again, it is connected once.
  if (auto* popUp = qobject_cast<PopUpAnnotationViewItem*>(item)) {
    const auto unique = Qt::UniqueConnection;
    const bool popUpConnected =
        connect(popUp, &PopUpAnnotationViewItem::ClosePopUp, this, &AnnotationController::ClosePopUp, unique) &&
        connect(popUp, &PopUpAnnotationViewItem::RequestAddReplay, this,
                qOverload<PopUpAnnotationViewItem*, AnnotationPtr>(&AnnotationController::ProcessAddReplayRequest),
                unique) &&
        connect(popUp, qOverload<AnnotationViewItem*, AnnotationReplayWidget*>(&PopUpAnnotationViewItem::RemoveReply),
                this,
                qOverload<AnnotationViewItem*, AnnotationReplayWidget*>(
                    &AnnotationController::ProcessDeleteReplayRequest),
                unique) &&
        connect(popUp,
                qOverload<AnnotationViewItem*, AnnotationReplayWidget*, AnnotationReplayWidget*>(
                    &PopUpAnnotationViewItem::RemoveReply),
                this,
                qOverload<AnnotationViewItem*, AnnotationReplayWidget*, AnnotationReplayWidget*>(
                    &AnnotationController::ProcessDeleteReplayRequest),
                unique);
    Q_ASSERT(popUpConnected);
    Q_UNUSED(popUpConnected);
    return;
  }
  const bool tipConnected =
      connect(item, &AnnotationViewItem::ShowAnnotationToolTip, this, &AnnotationController::ShowAnnotationToolTip) &&
      connect(item, &AnnotationViewItem::HideAnnotationToolTip, this, &AnnotationController::HideAnnotationToolTip);
  Q_ASSERT(tipConnected);
  Q_UNUSED(tipConnected);
  connect(item, &AnnotationViewItem::Clicked, this, &AnnotationController::ProcessItemClickEvent);
  connect(item, &AnnotationViewItem::KeyPresssed, this, &AnnotationController::ProcessItemKeyEvent);
  // Watermarks send signals of their own for moving, resizing and turning, and these lead to
  // commands for the whole group. Connecting their general drag signals as well would move the
  // single member besides.
  if (auto* watermark = qobject_cast<WatermarkAnnotationViewItem*>(item)) {
    const bool groupConnected =
        connect(watermark, &WatermarkAnnotationViewItem::WatermarkItemMoved, this,
                &AnnotationController::ProccesGroupWatermarkMoveRequest) &&
        connect(watermark, &WatermarkAnnotationViewItem::WatermarkBoundingRectChanged, this,
                &AnnotationController::ProcessGroupWatermarkBoundingRectSizeChangeRequest) &&
        connect(watermark, &WatermarkAnnotationViewItem::ChangeRotationRequestEmit, this,
                &AnnotationController::ProcessWatermarkAnnotationRotationChangeRequest);
    Q_ASSERT(groupConnected);
    Q_UNUSED(groupConnected);
  } else {
    const bool dragConnected =
        connect(item, &AnnotationViewItem::ItemMoved, this, &AnnotationController::ProcessItemMoveRequest) &&
        connect(item, &AnnotationViewItem::BoundingRectChanged, this,
                &AnnotationController::ProcessBoundingRectSizeChangeRequest);
    Q_ASSERT(dragConnected);
    Q_UNUSED(dragConnected);
  }
  // The connects are chained with &&, so the first one that fails leaves out those after it, and
  // the assertion reports it in a debug build.
  const bool noteConnected =
      connect(item, &AnnotationViewItem::ShowPopUp, this, &AnnotationController::ShowPopUp) &&
      connect(item, &AnnotationViewItem::SaveContent, this, &AnnotationController::ProcessContentChangeRequest) &&
      connect(item, &AnnotationViewItem::DeleteRequested, this, &AnnotationController::ProcessItemDeleteRequest) &&
      connect(item, &AnnotationViewItem::OpenAllPopup, this, &AnnotationController::ProcessOpenAllPopup) &&
      connect(item, &AnnotationViewItem::MinimizeAllPopup, this, &AnnotationController::ProcessMinimizeAllPopup);
  Q_ASSERT(noteConnected);
  Q_UNUSED(noteConnected);
  const bool statesConnected =
      connect(item, &AnnotationViewItem::ReviewStateChanged, this,
              &AnnotationController::ProcessSetReviewStateRequest) &&
      connect(item, &AnnotationViewItem::MarkedStateChanged, this, &AnnotationController::ProcessSetMarkedStateRequest);
  Q_ASSERT(statesConnected);
  Q_UNUSED(statesConnected);
  // A stamp has been given the general drag connections above and adds its turning handle here.
  if (auto* stamp = qobject_cast<StampAnnotationViewItem*>(item)) {
    const bool turnConnected = connect(stamp, &StampAnnotationViewItem::ChangeRotationRequestEmit, this,
                                       &AnnotationController::ProcessStampAnnotationRotationChangeRequest);
    Q_ASSERT(turnConnected);
    Q_UNUSED(turnConnected);
  }
}

// ---- note windows ----

PopUpAnnotationViewItem* AnnotationController::GetOpenPopUp(AnnotationViewItem* parent) const {
  PopUpAnnotationViewItem* popUp = m_openPopUps.value(parent);
  // A window its OK closed is no longer open, though it may be shown again.
  return popUp && popUp->isVisible() ? popUp : nullptr;
}

// Safe to call for whatever item comes along: ProcessOpenAllPopup hands over the full list, and
// kinds that are not markup items, or whose window is open, are passed over.
void AnnotationController::ShowPopUp(AnnotationViewItem* parent) {
  if (!parent || GetOpenPopUp(parent) || !qobject_cast<MarkupAnnotationViewItem*>(parent))
    return;
  // A note without pop-up annotation gets one where its window opens: the
  // document keeps the note's window from now on. Opening is no edit, so
  // this is no undoable step.
  const AnnotationPtr annotation = parent->GetAnnotation();
  // Without a page item there is nothing to place the window against, so no pop-up annotation is
  // added then.
  QGraphicsItem* pageItem = parent->GetPageItem();
  if (annotation && pageItem && !annotation->GetPopUpAnnotation())
    if (const auto markup = std::dynamic_pointer_cast<MarkupAnnotation>(annotation))
      if (const PopUpAnnotationPtr added = markup->AddPopup())
        added->SetBoundingRect(
            ComputePopUpRect(pageItem, BasicPageItem::ScreenRectToPageRect(parent->mapRectToParent(parent->GetRect())),
                             PopUpAnnotationViewItem::kDefaultSide, PopUpAnnotationViewItem::kDefaultSide));
  PopUpAnnotationViewItem* popUp = PopUpAnnotationViewItem::OpenFor(parent, this);
  if (!popUp)
    return;
  // Insert replaces the entry of a window that was closed by its OK but is still known, so a
  // parent has one entry at most.
  m_openPopUps.insert(parent, popUp);
}

// The entry is erased before the window is deleted, so GetOpenPopUp no longer finds it from then
// on. A window that is not in the map is left alone.
void AnnotationController::ClosePopUp(AnnotationViewItem* popUpItem) {
  if (!popUpItem)
    return;
  bool found = false;
  for (auto it = m_openPopUps.begin(); it != m_openPopUps.end();) {
    if (it.value().data() == popUpItem) {
      found = true;
      it = m_openPopUps.erase(it);
    } else {
      ++it;
    }
  }
  if (!found)
    return;
  DeleteViewItem(popUpItem);
}

void AnnotationController::ProcessOpenAllPopup() {
  const QList<AnnotationViewItem*> items = m_items;
  for (AnnotationViewItem* item : items)
    ShowPopUp(item);
}

void AnnotationController::ProcessMinimizeAllPopup() {
  // The map is emptied first and the windows are closed from the copy. Its pointers turn null when
  // a window is deleted on the way, and DeleteViewItem ignores null.
  const auto open = m_openPopUps;
  m_openPopUps.clear();
  for (const QPointer<PopUpAnnotationViewItem>& popUp : open)
    DeleteViewItem(popUp);
}

void AnnotationController::ForgetPopUpOf(AnnotationViewItem* item) {
  // take() removes the entry and hands back its window in one step; for an item without a window
  // it yields null and nothing happens.
  DeleteViewItem(m_openPopUps.take(item));
}

// Three cases: a listed item goes through DropItem, an unlisted note window is hidden and deleted
// later, and other unlisted items are left untouched.
void AnnotationController::DeleteViewItem(AnnotationViewItem* item) {
  if (!item)
    return;
  if (m_items.contains(item)) {
    DropItem(item, true);
    return;
  }
  // A note window is never listed. It may be delivering the click that
  // closes it: hidden now, deleted once that is done.
  if (qobject_cast<PopUpAnnotationViewItem*>(item)) {
    item->setVisible(false);
    item->deleteLater();
  }
}

// Moves the models and leaves the items where they are. Keys that match no listed annotation are
// passed over.
void AnnotationController::MoveAnnotations(const QVector<AnnotationInfo>& keys, const OffsetAUS& offset) {
  // The keys are read before any move: moving changes no index, but a key
  // must name the annotation it named when the group was dragged.
  QVector<AnnotationPtr> moving;
  for (AnnotationViewItem* item : m_items)
    if (keys.contains(item->GetAnnotation()->GetAnnotationInfo()))
      moving.append(item->GetAnnotation());
  for (const AnnotationPtr& annotation : moving)
    annotation->Move(offset);
}

// Puts the items where their models are. It takes back a drag on the screen whose command was
// refused, because the models did not move then.
void AnnotationController::ReplaceItemsFromModels() {
  for (AnnotationViewItem* item : m_items)
    item->SetBoundingRect(item->GetAnnotation()->GetBoundingRect());
}

// Works in two passes per page: it first looks for an item whose model is gone, and if it finds
// one it rebuilds that page's items.
void AnnotationController::ReloadItemsFromDocument() {
  // Only pages where some item's model is no longer among the page's models
  // get their items again; items whose models still follow are kept, with
  // their selection and pop-ups.
  bool rebuilt = false;
  for (auto it = m_pageItems.begin(); it != m_pageItems.end(); ++it) {
    const PdfPagePtr page = PageOrNull(it.key());
    if (!page)
      continue;
    const QVector<AnnotationPtr> fresh = *page->GetAnnotations(nullptr);
    QList<AnnotationViewItem*> onPage;
    for (AnnotationViewItem* item : m_items)
      if (item->GetPageNo() == it.key())
        onPage.append(item);
    bool stale = false;
    for (AnnotationViewItem* item : onPage) {
      bool found = false;
      // Comparing with a model whose object has left the document may throw. That counts as "not
      // found" and has the page rebuilt.
      try {
        for (const AnnotationPtr& model : fresh)
          found = found || *model == *item->GetAnnotation();
      } catch (const KOB::Errors&) {
        found = false;
      }
      stale = stale || !found;
    }
    if (!stale)
      continue;
    rebuilt = true;
    // The old items go before the new ones come, so no annotation has two at a time. The new ones
    // are appended, which moves this page's items to the end of m_items. The entries of
    // m_pageItems stay, so the outer loop can go on.
    for (AnnotationViewItem* item : onPage)
      DropItem(item, true);
    for (const AnnotationPtr& annotation : fresh)
      AddAnnotationViewItem(annotation, -1);
  }
  // When no page was rebuilt, the selection, the current annotation and the panel's list still
  // hold and are left alone.
  if (!rebuilt)
    return;
  // The current annotation may be one of the models that went. It is reset and reported before the
  // panel gets its list anew from the document.
  if (m_current) {
    m_current.reset();
    emit CurrentAnnotationChanged(m_current);
  }
  if (m_panel)
    m_panel->SetDocument(m_document, m_view && m_view->GetInteractionMode().locked);
}

// Finds the place of a note window: diagonally off the annotation, on the side facing the middle
// of the page, so that the window tends to stay on the page. Width and height are in pixels, as is
// the gap, while parentRect and the result are in page units. A null page item gives a default
// rectangle.
RectAUS AnnotationController::ComputePopUpRect(QGraphicsItem* pageItem, const RectAUS& parentRect, double width,
                                               double height) {
  if (!pageItem)
    return RectAUS();
  const double gap = 20;
  // All in the page item's pixels at the present zoom.
  const QRectF r = BasicPageItem::PointsToPixelsRect(
      QRectF(parentRect.x, parentRect.y, parentRect.width, parentRect.height));
  // Counter-clockwise degrees as seen on the screen: 90 is straight up.
  const double angle = QLineF(pageItem->boundingRect().center(), r.center()).angle();
  // The angle tells the quarter of the page the annotation lies in. On a page of 600 by 800
  // pixels, a box at (450, 100) of 40 by 20 lies up and to the right of the centre, at about 60
  // degrees. A window of 200 by 200 then starts at x 450 - 20 - 200 = 230 and y 120 + 20 = 140, to
  // the left and below.
  QRectF placed;
  if (angle >= 0 && angle < 90)
    placed = QRectF(r.x() - gap - width, r.bottom() + gap, width, height);
  else if (angle >= 90 && angle < 180)
    placed = QRectF(r.right() + gap, r.bottom() + gap, width, height);
  else if (angle >= 180 && angle < 270)
    placed = QRectF(r.right() + gap, r.y() - gap - height, width, height);
  else if (angle >= 270 && angle <= 360)
    placed = QRectF(r.x() - gap - width, r.y() - gap - height, width, height);
  else
    return RectAUS::Make(0, 0, 0, 0);
  return BasicPageItem::ScreenRectToPageRect(placed);
}

// ---- selection ----

void AnnotationController::SelectItems(const QVector<AnnotationViewItem*>& items) {
  // An empty list means "select nothing" and also ends a tool, by way of the default mode. A list
  // with entries must hold no null item, as each is called below.
  if (items.isEmpty()) {
    ClearSelection(true);
    return;
  }
  // The old selection goes before m_selected is replaced, or its items would stay marked. No group
  // item is made here, even for several items; AddItemToSelection is the one that makes it.
  DropSelection();
  m_selected = items;
  for (AnnotationViewItem* item : m_selected)
    item->SetSelected(true);
  // The last item of the list becomes the current one, as in AddItemToSelection, and the view
  // scrolls to its centre.
  m_current = m_selected.last()->GetAnnotation();
  if (m_current) {
    const RectAUS rect = m_current->GetBoundingRect();
    ScrollToPagePosition(m_current->GetPageNo(), -1, rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  emit CurrentAnnotationChanged(m_current);
}

void AnnotationController::SelectParticularAnnotation(AnnotationPtr annotation, bool scroll) {
  if (!annotation)
    return;
  // A page loaded here had not been drawn either (drawing loads a page).
  if (LoadPagesUpTo(annotation->GetPageNo()))
    RenderPage(annotation->GetPageNo());
  // Looked up after the loading above, which may have just made the item.
  AnnotationViewItem* item = FindAnnotationViewItem(annotation);
  if (scroll) {
    const RectAUS rect = annotation->GetBoundingRect();
    ScrollToPagePosition(annotation->GetPageNo(), -1, rect.x + rect.width / 2, rect.y + rect.height / 2);
  }
  DropSelection();
  // An annotation of a page without items yet is still the current one: the
  // panel shows it and its item is selected once its page is drawn.
  if (item)
    AddItemToSelection(item);
  // AddItemToSelection sets m_current from the item. It is set here again for the case without an
  // item, where DropSelection has left it null.
  m_current = annotation;
  emit CurrentAnnotationChanged(m_current);
}

AnnotationGroupItem* AnnotationController::GetGroupItem() const { return m_group; }

void AnnotationController::ClearSelection(bool restoreDefaultMode) {
  // Going back to the default mode also ends a tool. A locked mode belongs to
  // a job still running (a conversion, a save): leaving it would free the
  // view under that job.
  if (restoreDefaultMode && m_view && !m_view->GetInteractionMode().locked)
    m_view->SetDefaultInteractionMode();
  // The signal follows even when nothing was selected, and it carries null because DropSelection
  // resets m_current.
  DropSelection();
  emit CurrentAnnotationChanged(m_current);
}

// Ends the selection without a word to the panel; the caller emits CurrentAnnotationChanged once
// it has set up what comes next.
void AnnotationController::DropSelection() {
  if (m_group) {
    for (AnnotationViewItem* member : m_group->GetItems())
      m_group->RemoveItem(member);
    // The group may be delivering the event that ends it.
    AnnotationGroupItem* group = m_group;
    // m_group is cleared before the item is hidden, so a call that comes back during the hiding
    // finds no group.
    m_group = nullptr;
    group->setVisible(false);
    group->deleteLater();
  }
  for (AnnotationViewItem* item : m_selected)
    item->SetSelected(false);
  m_selected.clear();
  m_annotationActive = false;
  m_current.reset();
}

// Selects one more item. The first stands alone; from the second on a group item holds the members
// that can be dragged together. Choosing A, then B, then a highlight H leaves A, B and H in
// m_selected but just A and B in the group. No signal is emitted, so callers report the change.
void AnnotationController::AddItemToSelection(AnnotationViewItem* item) {
  if (!item)
    return;
  if (!m_selected.contains(item))
    m_selected.append(item);
  item->SetSelected(true);
  m_annotationActive = true;
  m_current = m_selected.last()->GetAnnotation();
  // A single selected item is moved and resized by itself and needs no group.
  if (m_selected.size() < 2 && !m_group)
    return;
  // Text markups and carets follow their text: they are selected but do not
  // move with the others.
  const auto followsText = [](AnnotationViewItem* member) {
    const int type = member->GetAnnotation() ? member->GetAnnotation()->GetType() : -1;
    return type == ANNOTATION_HIGHLIGHT || type == ANNOTATION_UNDERLINE || type == ANNOTATION_SQUIGGLY ||
           type == ANNOTATION_STRIKEOUT || type == ANNOTATION_CARET;
  };
  if (!m_group) {
    // The group is laid in the page item and under the parent of the item that caused it, so its
    // members are taken to lie on the same page.
    m_group = new AnnotationGroupItem(item->GetPageItem(), item->parentItem());
    connect(m_group, &AnnotationGroupItem::GroupMoved, this, &AnnotationController::ProcessGroupMoveRequest);
    connect(m_group, &AnnotationGroupItem::ItemClickedWithCtrlOn, this, &AnnotationController::RemoveItemFromSelection);
    connect(m_group, &AnnotationGroupItem::KeyPressed, this, &AnnotationController::ProcessGroupKeyEvents);
    // The item selected alone before joins too, or a drag would leave it behind.
    for (AnnotationViewItem* earlier : m_selected)
      if (earlier != item && !followsText(earlier))
        m_group->AddItem(earlier);
  }
  // An item that is selected again is already a member and must not be added twice.
  if (!followsText(item) && !m_group->GetItems().contains(item))
    m_group->AddItem(item);
  // With the focus on the group, the Delete key reaches ProcessGroupKeyEvents and so acts on the
  // whole selection.
  m_group->setFocus(Qt::OtherFocusReason);
}

// Takes one item out of the selection, as a Ctrl click on a group member asks. An item that was
// not selected has its mark cleared and changes nothing else. No signal is emitted here.
void AnnotationController::RemoveItemFromSelection(AnnotationViewItem* item) {
  if (!item)
    return;
  if (m_group)
    m_group->RemoveItem(item);
  item->SetSelected(false);
  if (!m_selected.removeAll(item))
    return;
  if (m_selected.size() == 1) {
    // Of two selected items one is left, which needs no group: the group is dissolved and the item
    // selected afresh. It is remembered before DropSelection empties m_selected, and it takes the
    // focus the group had. With three selected and one taken out, the group stays and the last of
    // the two becomes current.
    AnnotationViewItem* left = m_selected.first();
    DropSelection();
    AddItemToSelection(left);
    left->setFocus(Qt::OtherFocusReason);
  } else if (!m_selected.isEmpty()) {
    m_current = m_selected.last()->GetAnnotation();
  }
}

void AnnotationController::ProcessGroupKeyEvents(QKeyEvent* event) {
  if (event && event->key() == Qt::Key_Delete)
    DeleteSelectedAnnotations();
}

// The order is that of m_selected, so first() is the annotation selected first;
// OnOpacityChangedInView decides by it.
QVector<AnnotationPtr> AnnotationController::SelectedAnnotations() const {
  QVector<AnnotationPtr> annotations;
  for (AnnotationViewItem* item : m_selected)
    annotations.append(item->GetAnnotation());
  return annotations;
}

// ---- requests of the page items ----

void AnnotationController::ProcessAddAnnotationRequest(quint32 pageNo, QPointF pressPoint, QPointF releasePoint) {
  // A bad page number is turned away before anything is queued. AddAnnotationAt looks the page up
  // once more, because it may run later, when the page can be gone.
  if (!m_document || pageNo < 1 || pageNo > m_document->GetPageCount())
    return;
  // The page is read under the library lock, which a page being drawn holds:
  // the click is kept and placed once the lock is free.
  m_document->GetFreeWorks()->Add(
      this, [this, pageNo, pressPoint, releasePoint]() { AddAnnotationAt(pageNo, pressPoint, releasePoint); });
}

void AnnotationController::AddAnnotationAt(quint32 pageNo, QPointF pressPoint, QPointF releasePoint) {
  if (!PageOrNull(pageNo))
    return;
  // The panel is read at the moment of placing, so a colour or icon changed after the tool was
  // armed still counts.
  TakePanelSettings();
  // The page item hands the pressed-to-released rectangle's corners in its
  // pixels; a click gives the same point twice. The icon kinds sit centred
  // on its top left corner, the press point of a drag down and to the right.
  const RectAUS dragged = BasicPageItem::ScreenRectToPageRect(QRectF(pressPoint, releasePoint));
  const double x = dragged.x, y = dragged.y;
  // Stays null in the cases that leave the switch without placing something: no attachment path, a
  // stamp without a size, a markup without an area, or no tool. The tool is ended below all the
  // same.
  UndoCommand* command = nullptr;
  switch (m_tool) {
  case ANNOTATION_TYPE_FOR_ADDING::StickyNote:
    command = new AddStickyNoteAnnotationCommand(pageNo, x, y, m_stickyNoteIcon, m_color, m_transparent, m_opacity,
                                                 this);
    break;
  case ANNOTATION_TYPE_FOR_ADDING::FreeText:
    command = new AddFreeTextAnnotationCommand(pageNo, x, y, m_color, m_transparent, m_opacity, this);
    break;
  case ANNOTATION_TYPE_FOR_ADDING::Caret:
    command = new AddCaretAnnotationCommand(pageNo, x, y, m_color, m_transparent, m_opacity, this);
    break;
  case ANNOTATION_TYPE_FOR_ADDING::FileAttachment:
    if (m_attachmentPath.isEmpty())
      break;
    command = new AddFileAttachmentAnnotationCommand(pageNo, x, y, m_attachmentPath, m_attachmentIcon, m_color,
                                                     m_transparent, m_opacity, this);
    break;
  case ANNOTATION_TYPE_FOR_ADDING::Stamp: {
    // The stamp gets the size its picture under the pointer showed, centred
    // where the pointer was, turned with the page.
    try {
      // A scale of 0 asks for the size alone; it comes from the last measurement if that was of
      // the same stamp type.
      MeasureStampCursor(0);
    } catch (const KOB::Errors& errors) {
      // Its box was shown when the tool was chosen: no stamp, no second box.
      VYK_LOG << ErrorsToQString(errors);
      break;
    }
    const QPointF size = BasicPageItem::PixelsToPoints(QPointF(m_stampCursorRect.width(), m_stampCursorRect.height()));
    // Written as a negation so that a size that is not a number is turned away along with zero and
    // negative ones.
    if (!(size.x() > 0 && size.y() > 0))
      break;
    const QRectF upright(x - size.x() / 2, y - size.y() / 2, size.x(), size.y());
    const PdfPagePtr page = PageOrNull(pageNo);
    QTransform turn;
    turn.translate(x, y);
    turn.rotate(page->GetRotation().degrees);
    turn.translate(-x, -y);
    // The upright box is centred on the point and turned about it, and the rectangle around the
    // result is used. A stamp of 100 by 40 at (300, 500) starts at (250, 480); on a page turned by
    // 90 degrees it becomes 40 by 100 and starts at (280, 450).
    const QRectF turned = turn.mapRect(upright);
    command = new AddStampAnnotationCommand(pageNo, RectAUS::Make(turned.x(), turned.y(), turned.width(), turned.height()),
                                            m_stampType, m_opacity, this);
    break;
  }
  case ANNOTATION_TYPE_FOR_ADDING::Highlight:
  case ANNOTATION_TYPE_FOR_ADDING::Underline:
  case ANNOTATION_TYPE_FOR_ADDING::Squiggly:
  case ANNOTATION_TYPE_FOR_ADDING::StrikeOut:
    // Text markups need an area to cover. A plain click has neither width nor height and places
    // nothing.
    if (dragged.width <= 0 || dragged.height <= 0)
      break;
    if (m_tool == ANNOTATION_TYPE_FOR_ADDING::Highlight)
      command = new AddHighlightAnnotationCommand(pageNo, dragged, m_color, m_opacity, this);
    else if (m_tool == ANNOTATION_TYPE_FOR_ADDING::Underline)
      command = new AddUnderlineAnnotationCommand(pageNo, dragged, m_color, m_opacity, this);
    else if (m_tool == ANNOTATION_TYPE_FOR_ADDING::Squiggly)
      command = new AddSquigglyAnnotationCommand(pageNo, dragged, m_color, m_opacity, this);
    else
      command = new AddStrikeOutAnnotationCommand(pageNo, dragged, m_color, m_opacity, this);
    break;
  case ANNOTATION_TYPE_FOR_ADDING::Link: {
    // A drag without width or height still gets a link one can click: the
    // missing side becomes 20 pixels.
    RectAUS link = dragged;
    const double side = BasicPageItem::PixelsToPoints(QPointF(20, 0)).x();
    if (link.width <= 0)
      link.width = side;
    if (link.height <= 0)
      link.height = side;
    // An address takes precedence over a page. AskToolDetails therefore clears m_linkUri when a
    // page is chosen, or the address of an earlier link would be used again.
    if (!m_linkUri.isEmpty())
      command = new AddLinkGoToUriAnnotationCommand(pageNo, link, m_transparent, m_color, m_opacity, m_linkUri,
                                                    false, this);
    else
      command = new AddLinkGoToPageAnnotationCommand(pageNo, link, m_transparent, m_color, m_opacity, m_linkPage,
                                                     m_linkFitting, m_linkZoom, this);
    break;
  }
  default: break;
  }
  if (command)
    ExecuteCommand(command);
  // One request places one annotation at most, whatever came of it.
  m_tool = ANNOTATION_TYPE_FOR_ADDING::NoTool;
  ShowAddingLayerFor(ANNOTATION_TYPE_FOR_ADDING::NoTool);
  // The view stays in annotation mode with a tool code outside 2 to 10, the range for which
  // OnInteractionModeChanged lets the adding layer stay.
  SetViewTool(1);
}

void AnnotationController::ProcessItemClickEvent(AnnotationViewItem* item, QGraphicsSceneMouseEvent*) {
  if (!item)
    return;
  // Under the delete tool a click on an annotation deletes it.
  if (item->IsDeleteToolChosen()) {
    OnPDFAnnotationDeleteRootRequested(item);
    return;
  }
  // A click selects the item alone where it is: the view does not move.
  ClearSelection();
  AddItemToSelection(item);
  // The comments panel shows a watermark group as its first member.
  AnnotationPtr reported = m_current;
  // Members of a watermark group share a name, and an annotation without one belongs to no group.
  // The signal alone carries the first member; m_current stays the one that was clicked.
  if (reported && m_document && !reported->GetName().isEmpty()) {
    const QVector<AnnotationPtr> group = m_document->GetAnnotationGroup(reported->GetName());
    if (!group.isEmpty())
      reported = group.first();
  }
  emit CurrentAnnotationChanged(reported);
}

void AnnotationController::ProcessItemKeyEvent(AnnotationViewItem*, QKeyEvent*) {
  // An item's keys change nothing: the Delete key reaches the view's own
  // key handling (the first selected annotation) or the group item's.
}

void AnnotationController::ProcessItemMoveRequest(quint32 pageNo, AnnotationViewItem* item, OffsetAUS offset) {
  // Under the delete tool a press is a deletion, never the start of a move.
  if (!item || item->IsDeleteToolChosen())
    return;
  // A press and release on the spot arrives as a move by zero. Passing it on would add an undo
  // step that changes nothing.
  if (offset.dx == 0 && offset.dy == 0)
    return;
  ExecuteCommand(
      new MoveAnnotationCommand(m_view, pageNo, offset, item, item->GetAnnotation(), PageOrNull(pageNo), this));
}

void AnnotationController::ProccesGroupWatermarkMoveRequest(quint32, WatermarkAnnotationViewItem* item,
                                                            OffsetAUS offset) {
  if (!item || (offset.dx == 0 && offset.dy == 0) || item->IsDeleteToolChosen())
    return;
  // The clicked watermark stands for its group: the command gets this one member and the offset,
  // and no single move is made.
  ExecuteCommand(new MoveAnnotationGroupCommand(m_view, offset, item->GetAnnotation(), this));
}

void AnnotationController::ProcessGroupWatermarkBoundingRectSizeChangeRequest(quint32,
                                                                              WatermarkAnnotationViewItem* item,
                                                                              RectAUS rect) {
  // A rectangle equal to the stored one is no change, so letting go of a handle where it was
  // picked up leaves the undo stack alone.
  if (!item || item->GetAnnotation()->GetBoundingRect() == rect || item->IsDeleteToolChosen())
    return;
  ExecuteCommand(new ChangeAnnotationGroupBoundingRectSizeCommand(m_view, rect, item->GetAnnotation(), this));
}

void AnnotationController::ProcessWatermarkAnnotationRotationChangeRequest(quint32 pageNo, qreal degrees,
                                                                           WatermarkAnnotationViewItem* item) {
  if (item && degrees != 0)
    ExecuteCommand(new ChangeAnnotationGroupRotationCommand(m_view, pageNo, degrees, item, this));
}

// The items have already been dragged on the screen when this runs; the models follow through the
// command.
void AnnotationController::OnMultipleItemsMoved(const QVector<AnnotationViewItem*>& items, const OffsetAUS& offset) {
  if (items.isEmpty() || (offset.dx == 0 && offset.dy == 0))
    return;
  // The command gets keys instead of pointers, because items may be deleted and made anew between
  // an undo and a redo.
  QVector<AnnotationInfo> keys;
  for (AnnotationViewItem* item : items)
    keys.append(item->GetAnnotation()->GetAnnotationInfo());
  // A refused command leaves the models unmoved, so the items are set back to them.
  if (!ExecuteCommand(new MoveMultipleAnnotationsCommand(m_view, keys, offset, this)))
    ReplaceItemsFromModels();
}

void AnnotationController::ProcessGroupMoveRequest(AnnotationGroupItem* group, OffsetAUS offset) {
  if (group)
    OnMultipleItemsMoved(group->GetItems().toVector(), offset);
}

void AnnotationController::ProcessBoundingRectSizeChangeRequest(quint32 pageNo, AnnotationViewItem* item,
                                                                RectAUS rect) {
  if (!item || item->GetAnnotation()->GetBoundingRect() == rect)
    return;
  ExecuteCommand(new ChangeAnnotationBoundingRectSizeCommand(m_view, pageNo, rect, item->GetAnnotation(),
                                                             PageOrNull(pageNo), this));
}

void AnnotationController::ProcessStampAnnotationRotationChangeRequest(quint32 pageNo, qreal angle,
                                                                       StampAnnotationViewItem* item) {
  if (!item)
    return;
  auto stamp = std::dynamic_pointer_cast<StampAnnotation>(item->GetAnnotation());
  // The angle is the one the stamp is to have, so it is compared with the present one. A handle
  // brought back to where it started makes no step.
  if (stamp && stamp->GetRotate() == angle)
    return;
  ExecuteCommand(
      new RotateAnnotationCommand(m_view, pageNo, angle, item, item->GetAnnotation(), PageOrNull(pageNo), this));
}

void AnnotationController::ProcessShapesCoordinatesChangeRequest(quint32 pageNo, QVector<PointAUS> points,
                                                                 AnnotationPtr annotation) {
  if (!annotation)
    return;
  ExecuteCommand(
      new ShapesCoordinatesChangeCommand(m_view, pageNo, points, annotation, this, FindAnnotationViewItem(annotation)));
}

void AnnotationController::OnPDFAnnotationDeleteRootRequested(AnnotationViewItem* item) {
  // An item that is not listed, a null one included, has index -1 and is ignored.
  const int itemIndex = m_items.indexOf(item);
  if (itemIndex < 0)
    return;
  // One member takes the whole watermark group with it, so no index of a single annotation is
  // worked out.
  if (auto* watermark = qobject_cast<WatermarkAnnotationViewItem*>(item)) {
    ExecuteCommand(new DeleteAnnotationGroupCommand(watermark, m_view, this));
    return;
  }
  // The second index leaves links out of the count. With a note, a link and a highlight listed,
  // the highlight has item index 2 and comment index 1.
  int commentIndex = -1;
  for (int i = 0; i <= itemIndex; ++i)
    if (m_items[i]->GetAnnotation()->GetType() != ANNOTATION_LINK)
      ++commentIndex;
  ExecuteCommand(new DeleteAnnotationCommand(m_view, itemIndex, commentIndex, item->GetAnnotation(), this));
}

void AnnotationController::DeleteSelectedAnnotations() {
  if (m_selected.isEmpty())
    return;
  // The command gets a list of annotations made now, so it does not depend on m_selected, which
  // shrinks as items are dropped.
  ExecuteCommand(new DeleteMultipleAnnotationsCommand(m_view, SelectedAnnotations(), this));
}

// ---- requests of the comments panel ----

void AnnotationController::OnColorChangedInView(bool noColor, const QColor& color) {
  if (m_selected.isEmpty())
    return;
  // The selection is tested once more below, since running the command may have changed it.
  ExecuteCommand(new ChangeAnnotationColorCommand(m_selected, m_view, this, color, noColor));
  // The panel shows what the first selected annotation now has (a refused
  // change leaves it its old colour).
  if (m_panel && !m_selected.isEmpty() && m_selected.first()->GetAnnotation()) {
    bool nowNoColor = true;
    const QColor now = m_selected.first()->GetAnnotation()->GetColor(nowNoColor);
    m_panel->SetColor(nowNoColor, now);
  }
}

void AnnotationController::OnOpacityChangedInView(double opacity) {
  const QVector<AnnotationPtr> selected = SelectedAnnotations();
  // The first selected annotation decides. If it is a watermark, its whole group gets the new
  // opacity by name, and other selected annotations are not changed.
  if (!selected.isEmpty() && selected.first()->GetType() == ANNOTATION_WATERMARK) {
    ExecuteCommand(new ChangeAnnotationGroupOpacityCommand(m_view, selected.first()->GetName(), opacity, this));
    return;
  }
  if (!m_selected.isEmpty())
    ExecuteCommand(new ChangeAnnotationOpacityCommand(m_selected, m_view, this, opacity));
}

void AnnotationController::OnLineWidthChangedInView(double width) {
  if (!m_selected.isEmpty())
    ExecuteCommand(new ChangeAnnotationLineWidthCommand(m_selected, m_view, this, width));
}

void AnnotationController::OnDashPatternChangedInView(const DashPattern& pattern) {
  if (!m_selected.isEmpty())
    ExecuteCommand(new ChangeAnnotationDashPatternCommand(m_selected, m_view, this, pattern));
}

// The icon boxes report the icon of every note or attachment the panel is
// made to show, undo and redo included: a name the selection has already
// builds nothing, or a mere selection would leave the document modified and
// an undo would push a step from within itself.
void AnnotationController::OnStickyNoteIconNameChangedInView(const QString& icon) {
  // One note with a different icon is enough to build the command, which then gets the whole
  // selection. Other kinds in the selection do not count towards the decision.
  bool differs = false;
  for (const AnnotationPtr& annotation : SelectedAnnotations())
    if (auto note = std::dynamic_pointer_cast<StickyNoteAnnotation>(annotation))
      differs = differs || note->GetIconType() != icon;
  if (differs)
    ExecuteCommand(new ChangeAnnotationStickyNoteIconCommand(m_selected, m_view, this, icon));
}

void AnnotationController::OnFileAttachmentIconNameChangedInView(const QString& icon) {
  bool differs = false;
  for (const AnnotationPtr& annotation : SelectedAnnotations())
    if (auto attachment = std::dynamic_pointer_cast<FileAttachmentAnnotation>(annotation))
      differs = differs || attachment->GetIconType() != icon;
  if (differs)
    ExecuteCommand(new ChangeAnnotationFileAttachmentIconCommand(m_selected, m_view, this, icon));
}

void AnnotationController::OnPDFAnnotationCommentChangeRequested(AnnotationPtr annotation, const QString& text) {
  // A text equal to the stored one makes no undo step, so leaving the panel's edit box unchanged
  // does not mark the document as modified.
  if (!annotation || annotation->GetAnnotationContent() == text)
    return;
  ExecuteCommand(new ChangeAnnotationContentCommand(m_view, text, annotation, this));
}

void AnnotationController::OnPopUpContentAccepted(AnnotationPtr annotation, const QString& text) {
  if (!annotation || annotation->GetAnnotationContent() == text)
    return;
  ExecuteCommand(new PopUpContentCommand(text, annotation, this));
}

// Stores a note's text and those of its replies as one command, so that a single undo takes back
// the whole edit.
void AnnotationController::OnPopUpNoteAccepted(AnnotationPtr annotation, const QString& text,
                                               const QVector<AnnotationPtr>& replies, const QStringList& replyTexts) {
  if (!annotation)
    return;
  QVector<QPair<AnnotationPtr, QString>> changed;
  // Replies and texts are paired by position, and what has no partner is ignored: three replies
  // with two texts give two pairs at most. Replies whose text did not change are left out.
  for (int i = 0; i < replies.size() && i < replyTexts.size(); ++i)
    if (replies[i] && replies[i]->GetAnnotationContent() != replyTexts[i])
      changed.append(qMakePair(replies[i], replyTexts[i]));
  if (annotation->GetAnnotationContent() == text && changed.isEmpty())
    return;
  auto* command = new PopUpContentCommand(text, annotation, this);
  // Given before the push, because the command belongs to the stack from then on.
  command->SetReplyTexts(changed);
  ExecuteCommand(command);
}

void AnnotationController::ProcessContentChangeRequest(AnnotationViewItem* item,
                                                       QMap<AnnotationInfo, QPair<QString, QString>> content) {
  if (!item || !item->GetAnnotation())
    return;
  const AnnotationPtr root = item->GetAnnotation();
  // The entry under this key holds the note's own text, and the others belong to replies. In each
  // pair the second string is the typed one. A map without the root's entry falls back to the
  // stored text, so the note counts as unchanged.
  const AnnotationInfo rootKey = root->GetAnnotationInfo();
  // The typed texts, compared with what the document holds now (not with
  // what the window read when it opened): a text already stored makes no step.
  const QString text = content.contains(rootKey) ? content.value(rootKey).second : root->GetAnnotationContent();
  QVector<AnnotationPtr> replies;
  QStringList texts;
  for (auto entry = content.cbegin(); entry != content.cend(); ++entry) {
    if (entry.key() == rootKey)
      continue;
    // Only replies of this note: a key the note does not hold (gone meanwhile) is not written.
    const AnnotationPtr reply = AnnotationControllerSearch::FindReply(root, entry.key());
    if (!reply) {
      VYK_LOG << "A typed reply whose annotation is gone is not kept";
      continue;
    }
    replies.append(reply);
    texts.append(entry.value().second);
  }
  OnPopUpNoteAccepted(root, text, replies, texts);
}

void AnnotationController::OnAnnotationViewItemsDeleted(const QList<AnnotationViewItem*>& items) {
  for (AnnotationViewItem* item : items) {
    // Only listed items: a pointer kept past its item's end is passed over.
    if (!m_items.contains(item))
      continue;
    // Read before the removal, which may delete the item, because the report that follows needs
    // it.
    const AnnotationPtr annotation = item->GetAnnotation();
    RemoveAnnotationViewItem(annotation);
    OnPDFRootAnnotationRemoved(annotation);
  }
}

void AnnotationController::OnPDFAnnotationAddReplyRequested(AnnotationPtr parent) {
  if (parent)
    ExecuteCommand(new AddReplayToAnnotationCommand(m_view, parent, this));
}

void AnnotationController::OnPDFAnnotationDeleteReplyRequested(AnnotationPtr reply, AnnotationPtr parent, int index) {
  if (reply && parent)
    ExecuteCommand(new DeleteAnnotationReplayCommand(m_view, index, reply, parent, this));
}

// The item's wish to be answered opens its note window; no reply is added from here.
void AnnotationController::ProcessAddReplayRequest(MarkupAnnotationViewItem* item) { ShowPopUp(item); }

// A note window's reply buttons are heard and do nothing: replies are added
// and deleted from the comments panel, where their thread is shown whole.
void AnnotationController::ProcessAddReplayRequest(PopUpAnnotationViewItem*, AnnotationPtr) {}

void AnnotationController::ProcessDeleteReplayRequest(AnnotationViewItem*, AnnotationReplayWidget*) {}

void AnnotationController::ProcessDeleteReplayRequest(AnnotationViewItem*, AnnotationReplayWidget*,
                                                      AnnotationReplayWidget*) {}

void AnnotationController::OnPDFAnnotationDeleteRootRequested(AnnotationPtr annotation, int commentIndex) {
  if (!annotation)
    return;
  // Its item, when its page had none yet, is made first so that it goes too.
  LoadPagesUpTo(annotation->GetPageNo());
  if (annotation->GetType() == ANNOTATION_WATERMARK) {
    // The group goes from the watermark's item, made above with its page.
    if (auto* watermark = qobject_cast<WatermarkAnnotationViewItem*>(FindAnnotationViewItem(annotation)))
      ExecuteCommand(new DeleteAnnotationGroupCommand(watermark, m_view, this));
    // A watermark ends here with or without an item; it does not fall through to the deletion of a
    // single annotation.
    return;
  }
  AnnotationViewItem* item = FindAnnotationViewItem(annotation);
  // The index is -1 when the annotation has no item; the command is run even so. The comment index
  // comes from the panel, unlike in the form that takes an item and counts for itself.
  const int itemIndex = item ? m_items.indexOf(item) : -1;
  ExecuteCommand(new DeleteAnnotationCommand(m_view, itemIndex, commentIndex, annotation, this));
}

void AnnotationController::OnPDFAnnotationReviewSetStateRequested(AnnotationPtr annotation,
                                                                  AnnotationReviewState state) {
  if (annotation)
    ExecuteCommand(new SetStateAnnotationCommand(m_view, state, annotation, this));
}

void AnnotationController::OnPDFAnnotationMarkSetStateRequested(AnnotationPtr annotation, AnnotationMarkedState state) {
  if (annotation)
    ExecuteCommand(new SetMarkedStateAnnotationCommand(m_view, state, annotation, this));
}

// A state chosen at the item takes the same way as one chosen in the panel, so both give the same
// command.
void AnnotationController::ProcessSetReviewStateRequest(AnnotationViewItem* item, AnnotationReviewState state) {
  if (item && item->GetAnnotation())
    OnPDFAnnotationReviewSetStateRequested(item->GetAnnotation(), state);
}

void AnnotationController::ProcessSetMarkedStateRequest(AnnotationViewItem* item, AnnotationMarkedState state) {
  if (item && item->GetAnnotation())
    OnPDFAnnotationMarkSetStateRequested(item->GetAnnotation(), state);
}

// The panel is told of the new state first. The selection that follows then shows the annotation
// with that state, and scrolls the view to it.
void AnnotationController::OnPDFAnnotationReviewStateSet(AnnotationPtr annotation) {
  emit PDFAnnotationReviewStateSet(annotation);
  SelectParticularAnnotation(annotation, true);
}

void AnnotationController::OnPDFAnnotationMarkedStateSet(AnnotationPtr annotation) {
  emit PDFAnnotationMarkedStateSet(annotation);
  SelectParticularAnnotation(annotation, true);
}

// Copies the panel's settings into the tool's. Without a panel the values set through the setters
// stay as they are.
void AnnotationController::TakePanelSettings() {
  if (!m_panel)
    return;
  bool transparent = false;
  const QColor color = m_panel->GetColor(transparent);
  SetToolColor(color, transparent);
  SetToolOpacity(m_panel->GetOpacity());
  SetStickyNoteIcon(m_panel->GetStickyNoteIconName());
  SetFileAttachmentIcon(m_panel->GetFileAttachmentIconName());
}

// Takes the scale of the first loaded page item that has a usable one, on the footing that the
// pages share one zoom. Zero, negative and non-finite scales are passed over, and without a usable
// one the result is 1.
double AnnotationController::GetPageScale() const {
  for (const PageItem& entry : m_pageItems)
    if (entry.item && entry.item->scale() > 0 && std::isfinite(entry.item->scale()))
      return entry.item->scale();
  return 1.0;
}

// Finds the stamp's size at a scale of 1 and keeps it in m_stampCursorRect. With a positive scale
// it also returns the picture drawn at that scale. With 0 it just makes sure the size is known,
// and the image may come back null. GetCursorImage may throw, so callers catch KOB::Errors.
QImage AnnotationController::MeasureStampCursor(double scale) {
  QImage image;
  if (scale <= 0 && m_stampCursorType == m_stampType && m_stampCursorRect.width() > 0)
    return image;
  const double at = scale > 0 ? scale : 1.0;
  StampAnnotation::GetCursorImage(m_stampType, image, at);
  const double ratio = image.isNull() ? 1.0 : image.devicePixelRatio();
  // The pixel ratio of the screen and the zoom are both divided out. A picture 300 pixels wide
  // with ratio 2 at scale 1.5 is 300 / 2 / 1.5 = 100 wide, and the kept rectangle runs from -50 to
  // 50. A null image gives 0, so AddAnnotationAt places no stamp.
  const double w = image.isNull() ? 0 : image.width() / ratio / at, h = image.isNull() ? 0 : image.height() / ratio / at;
  m_stampCursorRect = QRectF(-w / 2, -h / 2, w, h);
  m_stampCursorType = m_stampType;
  return image;
}

void AnnotationController::AdjustAddingStampCursor() {
  // Measured before the test for the layer, so that the size is known even while no scene has
  // brought a layer.
  QImage image = MeasureStampCursor(GetPageScale());
  if (!m_addingLayer)
    return;
  m_addingLayer->show();
  if (image.isNull()) {
    m_addingLayer->setCursor(Qt::CrossCursor);
    return;
  }
  ApplyImageOpacity(image, QColor(255, 255, 255, 0), 0.7);
  m_addingLayer->SetCursorImage(image, AddingAnnotationsLayer::HotSpotCentre);
  // Nudged so that the new picture shows without waiting for a move.
  QCursor::setPos(QCursor::pos() + QPoint(1, 1));
}

void AnnotationController::OnZoomChanged() {
  // The picture follows the zoom just while the stamp tool is armed and its layer shows; other
  // tools' pictures do not depend on the zoom.
  if (m_tool != ANNOTATION_TYPE_FOR_ADDING::Stamp || !m_addingLayer || !m_addingLayer->isVisible())
    return;
  try {
    AdjustAddingStampCursor();
  } catch (const KOB::Errors& errors) {
    // Said once, when the tool was chosen; every zoom step would repeat it.
    VYK_LOG << ErrorsToQString(errors);
    m_addingLayer->setCursor(Qt::CrossCursor);
  }
}

// Asks for what a tool needs before it can place something, and keeps the answers in the members
// AddAnnotationAt reads. False means the tool must not be armed: the dialog was cancelled or gave
// nothing usable. Tools that need no details get true without a question.
bool AnnotationController::AskToolDetails(ANNOTATION_TYPE_FOR_ADDING tool) {
  QWidget* parent = m_view ? m_view->window() : nullptr;
  switch (tool) {
  case ANNOTATION_TYPE_FOR_ADDING::Link: {
    // The page count goes to the dialog; without a document it is given 1.
    AddLinkDialog dialog(m_document ? static_cast<int>(m_document->GetPageCount()) : 1, parent);
    if (dialog.exec() != QDialog::Accepted)
      return false;
    if (dialog.IsGoToUrl()) {
      m_linkUri = dialog.GetDestUrl();
      // An address the dialog did not take gives no link.
      return !m_linkUri.isEmpty();
    }
    if (!dialog.IsGoToPage()) {
      VYK_LOG << "Specified Link Destination - not supported [yet]!";
      return false;
    }
    m_linkUri.clear();
    SetLinkPage(static_cast<quint32>(dialog.GetDestPage()), dialog.GetDestFitting(), dialog.GetDestZoom());
    return true;
  }
  case ANNOTATION_TYPE_FOR_ADDING::Stamp: {
    AddStampDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
      return false;
    m_stampType = dialog.GetStampType();
    return true;
  }
  case ANNOTATION_TYPE_FOR_ADDING::FileAttachment:
    // Cancelling forgets the file chosen before.
    m_attachmentPath = FileDialogHelper::GetOpenFileName(parent, tr("All Files (*.*)"), nullptr, QString());
    return !m_attachmentPath.isEmpty();
  default: return true;
  }
}

void AnnotationController::OnWatermarkToolSelected() {
  if (!BeginTool())
    return;
  // The view is put in annotation mode before the dialog opens. A watermark needs no click on the
  // page, so the adding layer is hidden rather than shown.
  SetTool(ANNOTATION_TYPE_FOR_ADDING::Watermark);
  ShowAddingLayerFor(ANNOTATION_TYPE_FOR_ADDING::Watermark);
  SetViewTool(0);
  if (!m_document || !m_askToolDetails)
    return;
  AddWatermarkDialog dialog(m_document, m_view ? m_view->window() : nullptr);
  // The watermark is placed at once: whatever the dialog's answer, the view
  // stays in annotation mode without a tool.
  if (dialog.exec() != QDialog::Accepted)
    return;
  // Raised to 1 while still signed, since a negative number cast to quint32 would become a huge
  // page number.
  const quint32 first = static_cast<quint32>(std::max(1, dialog.GetFirstPage()));
  const quint32 last = static_cast<quint32>(std::max(1, dialog.GetLastPage()));
  // Every watermark command names a new group: a version-4 UUID.
  const std::wstring group = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdWString();
  UndoCommand* command = nullptr;
  if (dialog.IsImageWatermark())
    command = new AddImageWatermarkAnnotationCommand(m_view, dialog.GetImagePath(), dialog.GetImageScale(), group,
                                                     dialog.GetOpacity(), dialog.GetRotation(), dialog.GetAnchor(),
                                                     dialog.GetMarginRatio(), first, last, this);
  else if (dialog.IsTextWatermark())
    command = new AddTextWatermarkAnnotationCommand(
        m_view, dialog.GetText(), static_cast<Qt::AlignmentFlag>(dialog.GetTextAlignment()), dialog.GetLineSpacing(),
        dialog.GetFont(), dialog.GetFontSize(), dialog.GetTextColor(), group, dialog.GetOpacity(), dialog.GetRotation(),
        dialog.GetAnchor(), dialog.GetMarginRatio(), first, last, this);
  if (!command) {
    VYK_DEBUG << "What?";
    return;
  }
  // The command gets the group's name and the page range, so one undo step covers the watermark on
  // all its pages.
  ExecuteCommand(command);
}

// The first step of a slot that chooses a tool. False means that a locked mode is running and the
// slot has to stop there. Otherwise the selection and the tool used before are ended by going back
// to the default mode.
bool AnnotationController::BeginTool() {
  if (m_view && m_view->GetInteractionMode().locked)
    return false;
  ClearSelection(true);
  return true;
}

// Mode 3 is the annotation mode. The view answers a change of mode with a signal that reaches
// OnInteractionModeChanged, where both layers are shown or hidden by the tool code.
void AnnotationController::SetViewTool(int modeTool) {
  if (!m_view)
    return;
  InteractionMode mode;
  mode.mode = 3;
  mode.tool = modeTool;
  m_view->SetInteractionMode(mode);
}

// The two arguments name the same tool, once for this controller and once for the view. The code
// must lie in 2 to 10, or OnInteractionModeChanged hides the layer that was shown a step before.
void AnnotationController::ArmTool(ANNOTATION_TYPE_FOR_ADDING tool, int modeTool) {
  SetTool(tool);
  ShowAddingLayerFor(tool);
  SetViewTool(modeTool);
}

// Used when a tool's dialog was cancelled: nothing is armed and the view is back in its default
// mode.
void AnnotationController::EndToolUnarmed() {
  SetTool(ANNOTATION_TYPE_FOR_ADDING::NoTool);
  ShowAddingLayerFor(ANNOTATION_TYPE_FOR_ADDING::NoTool);
  if (!m_view)
    return;
  m_view->SetDefaultInteractionMode();
  // The panel is told directly. BeginTool has already set the default mode, so setting it again
  // may bring no signal, and the panel's tool button would stay pressed.
  if (m_panel)
    m_panel->OnInteractionModeChanged(m_view->GetInteractionMode());
}

// The view's tool codes: 2 sticky note, 3 link, 4 stamp, 5 to 8 the text
// markups, 9 caret, 10 attachment, 11 delete.
void AnnotationController::OnStickyNoteToolActivated() {
  if (BeginTool())
    ArmTool(ANNOTATION_TYPE_FOR_ADDING::StickyNote, 2);
}

void AnnotationController::OnHighlightToolActivated() {
  if (BeginTool())
    ArmTool(ANNOTATION_TYPE_FOR_ADDING::Highlight, 5);
}

void AnnotationController::OnUnderlineToolActivated() {
  if (BeginTool())
    ArmTool(ANNOTATION_TYPE_FOR_ADDING::Underline, 6);
}

void AnnotationController::OnSquigglyToolActivated() {
  if (BeginTool())
    ArmTool(ANNOTATION_TYPE_FOR_ADDING::Squiggly, 7);
}

void AnnotationController::OnStrikeOutToolActivated() {
  if (BeginTool())
    ArmTool(ANNOTATION_TYPE_FOR_ADDING::StrikeOut, 8);
}

void AnnotationController::OnCaretToolActivated() {
  if (BeginTool())
    ArmTool(ANNOTATION_TYPE_FOR_ADDING::Caret, 9);
}

void AnnotationController::OnLinkToolSelected() {
  if (!BeginTool())
    return;
  // The dialog comes before ArmTool, so while it is open, or after a cancel, a click on the page
  // places no link.
  if (m_askToolDetails && !AskToolDetails(ANNOTATION_TYPE_FOR_ADDING::Link)) {
    EndToolUnarmed();
    return;
  }
  ArmTool(ANNOTATION_TYPE_FOR_ADDING::Link, 3);
}

void AnnotationController::OnStampToolSelected() {
  if (!BeginTool())
    return;
  if (m_askToolDetails && !AskToolDetails(ANNOTATION_TYPE_FOR_ADDING::Stamp)) {
    EndToolUnarmed();
    return;
  }
  // A stamp does not go through ArmTool, because ShowAddingLayerFor leaves the layer alone for it.
  // The view's mode is set first, and AdjustAddingStampCursor then shows the layer with the
  // picture.
  SetTool(ANNOTATION_TYPE_FOR_ADDING::Stamp);
  SetViewTool(4);
  try {
    AdjustAddingStampCursor();
  } catch (const KOB::Errors& errors) {
    // The tool stays chosen: the box says why its picture is missing, and
    // the pointer is the plain cross meanwhile.
    if (m_addingLayer) {
      // The measurement throws before the layer is shown, so it has to be shown here for the tool
      // to get its clicks.
      m_addingLayer->setCursor(Qt::CrossCursor);
      m_addingLayer->show();
    }
    ErrorMessageDialog::Exec(errors, nullptr);
  } catch (...) {
    VYK_LOG << "Some error is caught";
  }
}

void AnnotationController::OnFileAttachmentToolSelected() {
  if (!BeginTool())
    return;
  // While the file dialog is open nothing is armed; a cancelled dialog
  // leaves annotation mode without a tool until another tool is chosen or
  // the tool is turned off.
  SetTool(ANNOTATION_TYPE_FOR_ADDING::NoTool);
  ShowAddingLayerFor(ANNOTATION_TYPE_FOR_ADDING::NoTool);
  SetViewTool(0);
  if (m_askToolDetails && !AskToolDetails(ANNOTATION_TYPE_FOR_ADDING::FileAttachment))
    return;
  ArmTool(ANNOTATION_TYPE_FOR_ADDING::FileAttachment, 10);
}

void AnnotationController::OnDeleteToolActivated() {
  if (!BeginTool())
    return;
  // Deleting is no adding tool: the controller's own tool is cleared, and the view's code 11 has
  // OnInteractionModeChanged show the removing layer.
  SetTool(ANNOTATION_TYPE_FOR_ADDING::NoTool);
  ShowAddingLayerFor(ANNOTATION_TYPE_FOR_ADDING::NoTool);
  SetViewTool(11);
}

void AnnotationController::OnToolDeactivated() {
  SetTool(ANNOTATION_TYPE_FOR_ADDING::NoTool);
  ShowAddingLayerFor(ANNOTATION_TYPE_FOR_ADDING::NoTool);
  // A locked mode belongs to a job still running and is left in place; the tool itself is ended in
  // either case.
  if (m_view && !m_view->GetInteractionMode().locked)
    m_view->SetDefaultInteractionMode();
}

// Runs its course once: with a layer in place later calls return at the top, so the layers belong
// to the first scene that came.
void AnnotationController::AttachToScene(QGraphicsScene* scene) {
  if (!scene || m_addingLayer)
    return;
  // The scene owns the layer from here on.
  m_addingLayer = new AddingAnnotationsLayer(nullptr);
  // Hidden until a tool is armed, as a visible layer lies over the page and would take the clicks
  // meant for the items.
  m_addingLayer->hide();
  scene->addItem(m_addingLayer);
  m_addingLayer->SetBoundingRect(scene->sceneRect());
  // The layer covers the scene and grows or shrinks with it, so pages added later lie under it
  // too.
  connect(scene, &QGraphicsScene::sceneRectChanged, m_addingLayer, &AddingAnnotationsLayer::SetBoundingRect);
  m_removingLayer = new RemovingAnnotationLayer(nullptr);
  m_removingLayer->hide();
  scene->addItem(m_removingLayer);
  m_removingLayer->SetBoundingRect(scene->sceneRect());
  const bool connected = connect(scene, &QGraphicsScene::sceneRectChanged, m_removingLayer,
                                 &RemovingAnnotationLayer::SetBoundingRect);
  Q_ASSERT(connected);
  Q_UNUSED(connected);
  // The mode may have been chosen before there was a scene. Applying it now shows the removing
  // layer if the delete tool is already on.
  if (m_view)
    OnInteractionModeChanged(m_view->GetInteractionMode());
}

void AnnotationController::OnInteractionModeChanged(InteractionMode mode) {
  // A snapshot is taken of the page as it is drawn, without a selection.
  if (mode.mode == 1 && mode.selectionKind == 1)
    ClearSelection(false);
  if (m_removingLayer) {
    // Annotation mode, tool 11: the delete tool.
    if (mode.mode == 3 && mode.tool == 11) {
      m_removingLayer->setCursor(AnnotationCursors::Erase());
      m_removingLayer->show();
    } else if (m_removingLayer->isVisible()) {
      // Done just when the layer was visible, so that other changes of mode do not nudge the
      // user's pointer.
      m_removingLayer->setCursor(Qt::ArrowCursor);
      // Nudged so that the arrow shows without waiting for a move.
      QCursor::setPos(QCursor::pos() + QPoint(1, 1));
      m_removingLayer->hide();
    }
  }
  // Only an armed adding tool keeps the adding layer (and its cursor).
  if (m_addingLayer && m_addingLayer->isVisible() && !(mode.mode == 3 && mode.tool >= 2 && mode.tool <= 10)) {
    // Tool codes 2 to 10 in mode 3 are the adding tools. With mode 3 and tool 5 the layer stays;
    // with tool 1 or 11, or in another mode, it is hidden.
    m_addingLayer->unsetCursor();
    m_addingLayer->hide();
  }
}

void AnnotationController::ShowAddingLayerFor(ANNOTATION_TYPE_FOR_ADDING tool) {
  if (!m_addingLayer)
    return;
  QString picture;
  // There are three outcomes: a picture of the tool's own, the cross for tools without one, or,
  // for no tool and the watermark, a hidden layer. The stamp returns early with the layer as it
  // was.
  switch (tool) {
  case ANNOTATION_TYPE_FOR_ADDING::StickyNote: picture = ":/Images/Cursors/Add-Sticky-Note-Cursor.%1"; break;
  case ANNOTATION_TYPE_FOR_ADDING::Caret: picture = ":/Images/Cursors/Add-Caret-Cursor.%1"; break;
  case ANNOTATION_TYPE_FOR_ADDING::FileAttachment: picture = ":/Images/Cursors/Add-Attachment-Cursor.%1"; break;
  // The stamp's picture depends on the zoom: AdjustAddingStampCursor sets it.
  case ANNOTATION_TYPE_FOR_ADDING::Stamp: return;
  case ANNOTATION_TYPE_FOR_ADDING::Link:
  case ANNOTATION_TYPE_FOR_ADDING::Highlight:
  case ANNOTATION_TYPE_FOR_ADDING::Underline:
  case ANNOTATION_TYPE_FOR_ADDING::Squiggly:
  case ANNOTATION_TYPE_FOR_ADDING::StrikeOut:
  case ANNOTATION_TYPE_FOR_ADDING::FreeText: break;
  default:
    m_addingLayer->unsetCursor();
    m_addingLayer->hide();
    return;
  }
  const QImage image = picture.isEmpty() ? QImage() : AnnotationCursors::Picture(picture);
  // A picture the resources do not hold falls back to the cross.
  if (image.isNull())
    m_addingLayer->setCursor(Qt::CrossCursor);
  else
    m_addingLayer->SetCursorImage(image, AddingAnnotationsLayer::HotSpotCentre);
  m_addingLayer->show();
}

// Joins the panel and the controller in both directions. An old panel is let go first, so
// connecting the same one twice does not deliver its signals twice. A null panel just ends the
// present connection.
void AnnotationController::ConnectToAnnotationsPanel(PDFAnnotationsPanel* panel) {
  DisconnectFromAnnotationsPanel();
  m_panel = panel;
  if (!panel)
    return;
  panel->SetAnnotationController(this);
  typedef PDFAnnotationsPanel P;
  typedef AnnotationController C;
  connect(panel, &P::StickyNoteToolActivated, this, &C::OnStickyNoteToolActivated);
  connect(panel, &P::LinkToolSelected, this, &C::OnLinkToolSelected);
  connect(panel, &P::StampToolSelected, this, &C::OnStampToolSelected);
  connect(panel, &P::HighlightToolActivated, this, &C::OnHighlightToolActivated);
  connect(panel, &P::UnderlineToolActivated, this, &C::OnUnderlineToolActivated);
  connect(panel, &P::SquigglyToolActivated, this, &C::OnSquigglyToolActivated);
  connect(panel, &P::StrikeOutToolActivated, this, &C::OnStrikeOutToolActivated);
  connect(panel, &P::CaretToolActivated, this, &C::OnCaretToolActivated);
  connect(panel, &P::FileAttachmentToolSelected, this, &C::OnFileAttachmentToolSelected);
  connect(panel, &P::WatermarkToolSelected, this, &C::OnWatermarkToolSelected);
  connect(panel, &P::DeleteToolActivated, this, &C::OnDeleteToolActivated);
  connect(panel, &P::ToolDeactivated, this, &C::OnToolDeactivated);
  connect(panel, &P::StickyNoteIconNameChanged, this, &AnnotationController::OnStickyNoteIconNameChangedInView);
  connect(panel, &P::FileAttachmentIconNameChanged, this, &AnnotationController::OnFileAttachmentIconNameChangedInView);
  connect(panel, &P::ColorChanged, this, &AnnotationController::OnColorChangedInView);
  connect(panel, &P::OpacityChanged, this, &AnnotationController::OnOpacityChangedInView);
  connect(panel, &P::AddReplyRequested, this, &AnnotationController::OnPDFAnnotationAddReplyRequested);
  // SelectParticularAnnotation and the deletion of a root annotation exist in several forms, so
  // qOverload names the one whose arguments fit the signal.
  connect(panel, &P::AnnotationSelectionRequest, this,
          qOverload<AnnotationPtr>(&AnnotationController::SelectParticularAnnotation));
  connect(panel, &P::AnnotationCommentChangeRequested, this,
          &AnnotationController::OnPDFAnnotationCommentChangeRequested);
  connect(panel, &P::DeleteReplyRequested, this, &AnnotationController::OnPDFAnnotationDeleteReplyRequested);
  connect(panel, &P::DeleteRootAnnotationRequest, this,
          qOverload<AnnotationPtr, int>(&AnnotationController::OnPDFAnnotationDeleteRootRequested));
  connect(panel, &P::MarkStateSetRequest, this, &AnnotationController::OnPDFAnnotationMarkSetStateRequested);
  connect(panel, &P::ReviewStateSetRequest, this, &AnnotationController::OnPDFAnnotationReviewSetStateRequested);

  // From here on the direction is reversed: the controller's reports keep the panel's list and
  // current entry in step with the document.
  connect(this, &AnnotationController::CurrentAnnotationChanged, panel, &P::OnCurrentAnnotationChanged);
  connect(this, &AnnotationController::PDFAnnotationCommentChanged, panel, &P::OnAnnotationCommentChanged);
  connect(this, &AnnotationController::PDFAnnotationReplyAdded, panel, &P::OnAnnotationReplyAdded);
  connect(this, &AnnotationController::PDFAnnotationReplyRemoved, panel, &P::OnAnnotationReplyRemoved);
  connect(this, &AnnotationController::PDFAnnotationReviewStateSet, panel, &P::OnAnnotationStateSet);
  connect(this, &AnnotationController::PDFAnnotationMarkedStateSet, panel, &P::OnAnnotationMarkedStateSet);
  connect(this, &AnnotationController::PDFRootAnnotationAdded, panel, &P::OnRootAnnotationAdded);
  connect(this, &AnnotationController::PDFRootAnnotationRemoved, panel, &P::OnRootAnnotationRemoved);
}

PDFAnnotationsPanel* AnnotationController::GetAnnotationsPanel() const { return m_panel.data(); }

// m_panel turns null by itself when the panel is destroyed, and then there is nothing left to
// undo.
void AnnotationController::DisconnectFromAnnotationsPanel() {
  if (!m_panel)
    return;
  disconnect(m_panel, nullptr, this, nullptr);
  disconnect(this, nullptr, m_panel, nullptr);
  // The panel is told while m_panel still points to it, so it does not go on calling a controller
  // that no longer serves it.
  m_panel->SetAnnotationController(nullptr);
  m_panel = nullptr;
}

} // namespace Vyk
} // namespace Brevanteclor
