#pragma once
// The hub of annotation editing for one document view: it keeps the on-page
// items of the annotations, the selection and the armed adding tool, turns
// every request of an item or of the comments panel into one undoable command,
// and relays the commands' change reports to the comments panel. Browsing
// (selecting, showing values) never builds a command, and a request whose
// value every annotation already has builds none either.
#include "app/Annotations/Annotation.h"
#include "app/Annotations/AnnotationToolTipData.h"
#include "app/Views/InteractionMode.h"

#include <QColor>
#include <QList>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QPointer>
#include <QPointF>
#include <QRectF>
#include <QVector>
#include <functional>

class QGraphicsItem;
class QGraphicsSceneMouseEvent;
class QGraphicsScene;
class QImage;
class QKeyEvent;

namespace Brevanteclor {
namespace Vyk {

class AddingAnnotationsLayer;
class RemovingAnnotationLayer;
class AnnotationGroupItem;
class AnnotationViewItem;
class AnnotationReplayWidget;
class MarkupAnnotationViewItem;
class PopUpAnnotationViewItem;
class StampAnnotationViewItem;
class WatermarkAnnotationViewItem;
class MainDocView;
class PDFAnnotationsPanel;
class PdfDocument;
class UndoCommand;
class UndoStack;

class AnnotationController : public QObject {
  Q_OBJECT
public:
  AnnotationController(PdfDocument* document, UndoStack* undoStack, MainDocView* view = nullptr,
                       QObject* parent = nullptr);
  ~AnnotationController() override;

  PdfDocument* GetDocument() const { return m_document; }
  UndoStack* GetUndoStack() const { return m_undoStack; }
  MainDocView* GetView() const { return m_view; }
  bool ExecuteCommand(UndoCommand* command);

  // Where the items of a page go (the view's page item of that number, null
  // for none).
  void SetPageItemSource(std::function<QGraphicsItem*(quint32)> source);
  // The page's annotations get their items, connected, once: a page already
  // loaded, or one without page item or outside the document, gets none.
  void LoadPageAnnotations(quint32 pageNo);
  // Whether the page's annotations have their items.
  bool IsPageLoaded(quint32 pageNo) const { return m_pageItems.contains(pageNo); }
  void LoadAllPageAnnotations();
  // Loads the pages of the range and announces every item on them as added.
  void LoadPageRangeAnnotations(quint32 first, quint32 last);
  const QList<AnnotationViewItem*>& GetViewItems() const { return m_items; }
  AnnotationViewItem* FindAnnotationViewItem(const AnnotationPtr& annotation) const;
  // The annotation of the items, or a reply at any depth under one of them,
  // that info names; null when none does.
  AnnotationPtr FindAnnotation(const AnnotationInfo& info) const;
  // The item of the annotation's kind on pageItem, listed at index (appended
  // when negative or past the end); null for a null annotation or page item.
  // It reports its activation; the rest of its requests come with
  // ConnectAnnotationViewItem.
  AnnotationViewItem* CreateAnnotationViewItem(const AnnotationPtr& annotation, QGraphicsItem* pageItem, int index);
  // An item's requests (clicks, keys, drags, notes, states, tool tips) come
  // to this controller; a note window's close and reply requests too.
  void ConnectAnnotationViewItem(AnnotationViewItem* item);
  // Creates, repaints and connects an item when the annotation's page has its
  // items; index -1 appends.
  AnnotationViewItem* AddAnnotationViewItem(const AnnotationPtr& annotation, int index);
  void RemoveAnnotationViewItem(const AnnotationPtr& annotation);
  // The item at a place of the list goes as RemoveAnnotationViewItem takes
  // it; a place outside the list does nothing.
  void RemoveAnnotationViewItemAt(int index);
  // Pages that leave the document take their items: out of the list and the
  // selection, announced as removed, and their pages count as not loaded.
  void RemoveAnnotationViewItemsOnPages(quint32 first, quint32 last);
  // The item of the annotation that key names, made again after an undo put
  // the annotation back, shown, connected and appended to the list; null
  // when the page has no items (it will get one with them), the annotation
  // has its item already, or the key names no root annotation.
  AnnotationViewItem* RestoreAnnotationViewItem(const AnnotationInfo& key);
  QVector<AnnotationViewItem*> RestoreAnnotationViewItems(const QVector<AnnotationInfo>& keys);
  // The items of the pages of the range take their geometry from their
  // annotations again (after their pages changed under them).
  void UpdateItemsOnPages(quint32 first, quint32 last);
  // Changes by key, reaching a reply under any item too: the text of the
  // annotation or reply, the rectangle of listed annotations, and the
  // deletion of a reply under the root (only when remove is true).
  void SetAnnotationContentByInfo(const AnnotationInfo& key, const QString& text);
  void SetAnnotationContents(const QMap<AnnotationInfo, QString>& texts);
  void SetBoundingRectByInfo(const AnnotationInfo& key, const RectAUS& rect);
  void DeleteReplyByInfo(const AnnotationInfo& root, const AnnotationInfo& reply, bool remove);
  // The note windows of the listed annotations of key, or of one item.
  void ClosePopUpsByInfo(const AnnotationInfo& key);
  void ClosePopUpOf(AnnotationViewItem* parent);
  // Whether the items take the mouse (left button and hover); taken away,
  // the selection ends first.
  void SetItemsInteractive(bool interactive);
  // Shows or hides every item; hidden items end the selection and take no
  // hover.
  void SetItemsVisible(bool visible);
  // Moves the annotation of every item whose key is among keys.
  void MoveAnnotations(const QVector<AnnotationInfo>& keys, const OffsetAUS& offset);
  // Puts every item back at its annotation's rectangle.
  void ReplaceItemsFromModels();
  // After an undo or redo the models read before it no longer follow the
  // document: the items of every loaded page and the panel's cards are made
  // again from the page's models. The selection is cleared.
  void ReloadItemsFromDocument();

  // Where a pop-up of width x height pixels goes for a parent rectangle in
  // page space on pageItem: 20 pixels off the parent's corner that faces the
  // page's centre, diagonally towards it, answered in page space; the empty
  // rectangle when the angle from the centre cannot be told (or without a
  // page item).
  static RectAUS ComputePopUpRect(QGraphicsItem* pageItem, const RectAUS& parentRect, double width, double height);

  // The items moved together by offset, as one step.
  void OnMultipleItemsMoved(const QVector<AnnotationViewItem*>& items, const OffsetAUS& offset);

  // Selection.
  void SelectItems(const QVector<AnnotationViewItem*>& items);
  void ClearSelection() { ClearSelection(true); }
  // Appends an item to the selection and activates it; a second member (or
  // an existing group) brings the group item that moves, deletes and
  // Ctrl-click-removes the members together.
  void AddItemToSelection(AnnotationViewItem* item);
  QVector<AnnotationViewItem*> GetSelectedItems() const { return m_selected; }
  bool HasSelectedItems() const { return !m_selected.isEmpty(); }
  AnnotationGroupItem* GetGroupItem() const;
  // The open note window of a markup item, null when none is shown.
  PopUpAnnotationViewItem* GetOpenPopUp(AnnotationViewItem* parent) const;
  // While an item is being pressed or dragged the view does not scroll by
  // itself at its edges.
  bool IsAnnotationActive() const { return m_annotationActive; }
  AnnotationPtr GetCurrentAnnotation() const { return m_current; }

  // The armed tool and the panel's settings for new annotations.
  void SetTool(ANNOTATION_TYPE_FOR_ADDING tool) { m_tool = tool; }
  ANNOTATION_TYPE_FOR_ADDING GetTool() const { return m_tool; }
  // Whether the panel's link, stamp and attachment tools ask their dialog
  // (tests that set the details themselves turn it off).
  void SetAskToolDetails(bool ask) { m_askToolDetails = ask; }
  void SetToolColor(const QColor& color, bool transparent) {
    m_color = color;
    m_transparent = transparent;
  }
  void SetToolOpacity(double opacity) { m_opacity = opacity; }
  void SetStickyNoteIcon(const QString& icon) { m_stickyNoteIcon = icon; }
  void SetFileAttachmentIcon(const QString& icon) { m_attachmentIcon = icon; }
  void SetStampType(int type) { m_stampType = type; }
  int GetStampType() const { return m_stampType; }
  // The stamp picture's rectangle under the pointer: page-item pixels at
  // zoom 1, centred on the hot spot; a stamp placed by a click gets its size.
  QRectF GetStampCursorRect() const { return m_stampCursorRect; }
  void SetAttachmentPath(const QString& path) { m_attachmentPath = path; }
  // Either a web address or a page (with fitting and zoom) for the link tool.
  void SetLinkUri(const QString& uri) { m_linkUri = uri; }
  void SetLinkPage(quint32 page, int fitting, double zoom) {
    m_linkUri.clear();
    m_linkPage = page;
    m_linkFitting = fitting;
    m_linkZoom = zoom;
  }

  // The view side that commands reach through the controller.
  quint32 GetCurrentPageNo() const;
  void SetCurrentPageNo(quint32 pageNo) { m_currentPage = pageNo; }
  void RenderPage(quint32 pageNo);
  void ScrollToPagePosition(quint32 pageNo, int placement, double x, double y);
  void ReloadAttachments() { emit AttachmentsChanged(); }

  // The comments panel's tools, properties and comment requests come here,
  // the document's changes go back to it; one panel at a time.
  void ConnectToAnnotationsPanel(PDFAnnotationsPanel* panel);
  void DisconnectFromAnnotationsPanel();
  PDFAnnotationsPanel* GetAnnotationsPanel() const;

  // The adding layer goes into the view's scene, hidden, and follows the
  // scene's rectangle; it shows the armed tool's cursor. Once per scene.
  void AttachToScene(QGraphicsScene* scene);
  AddingAnnotationsLayer* GetAddingLayer() const { return m_addingLayer; }
  RemovingAnnotationLayer* GetRemovingLayer() const { return m_removingLayer; }

public slots:
  // Empties the selection and dissolves the group item; with
  // restoreDefaultMode the view first goes back to its default mode (which
  // ends a tool), unless a running job holds the mode locked.
  void ClearSelection(bool restoreDefaultMode);
  // Takes one item out; a single item left stays selected alone.
  void RemoveItemFromSelection(AnnotationViewItem* item);
  void ActivateAnnotation(bool active) { m_annotationActive = active; }
  // The group item's keys: Delete deletes every selected annotation.
  void ProcessGroupKeyEvents(QKeyEvent* event);
  // A markup item's note: opened beside it once (a second request while it
  // is shown does nothing), closed by its own window; the pop-up annotations
  // stay in the document when their windows go.
  void ShowPopUp(AnnotationViewItem* parent);
  void ClosePopUp(AnnotationViewItem* popUpItem);
  void ProcessOpenAllPopup();
  void ProcessMinimizeAllPopup();
  // The comments panel's tools. Each ends the selection first; the view's
  // mode follows the tool (annotation mode with the tool's code), the adding
  // layer shows the tool's cursor. The link, stamp and attachment tools ask
  // their dialog first: without an answer nothing is armed. The watermark
  // places its group from its dialog at once.
  void OnStickyNoteToolActivated();
  void OnLinkToolSelected();
  void OnStampToolSelected();
  void OnHighlightToolActivated();
  void OnUnderlineToolActivated();
  void OnSquigglyToolActivated();
  void OnStrikeOutToolActivated();
  void OnCaretToolActivated();
  void OnFileAttachmentToolSelected();
  void OnDeleteToolActivated();
  // Back to the view's base tool (hand or selection); the selection stays.
  void OnToolDeactivated();
  // The chosen stamp's artwork, translucent, becomes the adding layer's
  // cursor at the present zoom, and its size the size of the next stamp.
  void AdjustAddingStampCursor();
  // While the stamp tool is armed the cursor follows the zoom.
  void OnZoomChanged();
  // The eraser cursor over the whole scene while the delete tool is chosen;
  // the snapshot selection ends the annotation selection; a mode without an
  // adding tool takes the adding layer away.
  void OnInteractionModeChanged(Brevanteclor::Vyk::InteractionMode mode);
  // The annotation's page and every page before it that has no items yet get
  // them first (in page order); then the annotation's item is selected alone
  // (the view centred on it when scroll is true).
  void SelectParticularAnnotation(AnnotationPtr annotation, bool scroll);
  void SelectParticularAnnotation(AnnotationPtr annotation) { SelectParticularAnnotation(annotation, true); }
  // Requests of the page items. A press and release with an adding tool
  // armed: the corners of the pressed-to-released rectangle in the page item's pixels
  // (a click gives one point twice). One annotation at most, then the tool
  // is done (annotation mode without a tool).
  void ProcessAddAnnotationRequest(quint32 pageNo, QPointF press, QPointF release);
  // A click selects the item alone; under the delete tool it deletes it.
  void ProcessItemClickEvent(AnnotationViewItem* item, QGraphicsSceneMouseEvent* event);
  // A focused item's keys are heard and change nothing.
  void ProcessItemKeyEvent(AnnotationViewItem* item, QKeyEvent* event);
  void ProcessItemMoveRequest(quint32 pageNo, AnnotationViewItem* item, Brevanteclor::Vyk::OffsetAUS offset);
  // A group of items dragged as one: every member moves by the offset, one step.
  void ProcessGroupMoveRequest(AnnotationGroupItem* group, Brevanteclor::Vyk::OffsetAUS offset);
  void ProcessBoundingRectSizeChangeRequest(quint32 pageNo, AnnotationViewItem* item, Brevanteclor::Vyk::RectAUS rect);
  // A stamp's turn carries its new angle.
  void ProcessStampAnnotationRotationChangeRequest(quint32 pageNo, qreal angle, StampAnnotationViewItem* item);
  // A watermark's requests act on its whole group, the watermarks one
  // addition put on a range of pages; a turn carries the change of angle.
  void ProccesGroupWatermarkMoveRequest(quint32 pageNo, WatermarkAnnotationViewItem* item,
                                        Brevanteclor::Vyk::OffsetAUS offset);
  void ProcessGroupWatermarkBoundingRectSizeChangeRequest(quint32 pageNo, WatermarkAnnotationViewItem* item,
                                                          Brevanteclor::Vyk::RectAUS rect);
  void ProcessWatermarkAnnotationRotationChangeRequest(quint32 pageNo, qreal degrees,
                                                       WatermarkAnnotationViewItem* item);
  void ProcessShapesCoordinatesChangeRequest(quint32 pageNo, QVector<Brevanteclor::Vyk::PointAUS> points,
                                             AnnotationPtr annotation);
  // The delete tool's click and the view's Delete key: one undoable
  // deletion (a watermark's takes its whole group).
  void OnPDFAnnotationDeleteRootRequested(AnnotationViewItem* item);
  // An item's own delete request is heard and changes nothing.
  void ProcessItemDeleteRequest(AnnotationViewItem*) {}
  void DeleteSelectedAnnotations();
  // The items of a multiple deletion, their annotations deleted: each goes
  // from the list, the selection and the scene and is announced as removed.
  void OnAnnotationViewItemsDeleted(const QList<AnnotationViewItem*>& items);
  // Opens a markup item's note; nothing is connected to it.
  void ProcessAddReplayRequest(MarkupAnnotationViewItem* item);
  // A note window's reply requests (a reply to add, a reply of the note or of
  // one of its replies to delete) are received and change nothing: replies
  // are written from the comments panel.
  void ProcessAddReplayRequest(PopUpAnnotationViewItem* popUp, AnnotationPtr annotation);
  void ProcessDeleteReplayRequest(AnnotationViewItem* popUp, AnnotationReplayWidget* reply);
  void ProcessDeleteReplayRequest(AnnotationViewItem* popUp, AnnotationReplayWidget* parent,
                                  AnnotationReplayWidget* reply);
  // Requests of the comments panel.
  void OnColorChangedInView(bool noColor, const QColor& color);
  void OnOpacityChangedInView(double opacity);
  void OnLineWidthChangedInView(double width);
  void OnDashPatternChangedInView(const Brevanteclor::Vyk::DashPattern& pattern);
  void OnStickyNoteIconNameChangedInView(const QString& icon);
  void OnFileAttachmentIconNameChangedInView(const QString& icon);
  void OnPDFAnnotationCommentChangeRequested(AnnotationPtr annotation, const QString& text);
  // A note window's OK: the texts typed for the note and its replies (by
  // their keys: the text read, the text typed), written as one undoable step
  // for whatever differs from the document; none when nothing does.
  void ProcessContentChangeRequest(AnnotationViewItem* item,
                                   QMap<Brevanteclor::Vyk::AnnotationInfo, QPair<QString, QString>> content);
  // A pop-up note's accepted edit: nothing when the text is unchanged.
  void OnPopUpContentAccepted(AnnotationPtr annotation, const QString& text);
  // The same with the texts typed into its replies (replies[i] gets
  // replyTexts[i]): one undoable step for whatever changed, none when nothing did.
  void OnPopUpNoteAccepted(AnnotationPtr annotation, const QString& text, const QVector<AnnotationPtr>& replies,
                           const QStringList& replyTexts);
  void OnPDFAnnotationAddReplyRequested(AnnotationPtr parent);
  void OnPDFAnnotationDeleteReplyRequested(AnnotationPtr reply, AnnotationPtr parent, int index);
  // The panel's deletion: the annotation's page (and those before it) get
  // their items first, so that its item goes with it.
  void OnPDFAnnotationDeleteRootRequested(AnnotationPtr annotation, int commentIndex);
  void OnPDFAnnotationReviewSetStateRequested(AnnotationPtr annotation,
                                              Brevanteclor::Vyk::AnnotationReviewState state);
  void OnPDFAnnotationMarkSetStateRequested(AnnotationPtr annotation, Brevanteclor::Vyk::AnnotationMarkedState state);
  // An item's own state menu: the same undoable steps as from the panel.
  void ProcessSetReviewStateRequest(AnnotationViewItem* item, Brevanteclor::Vyk::AnnotationReviewState state);
  void ProcessSetMarkedStateRequest(AnnotationViewItem* item, Brevanteclor::Vyk::AnnotationMarkedState state);
  // The watermark tool: the add-watermark dialog, then, after OK, one
  // undoable watermark group over the chosen pages at once (no click).
  void OnWatermarkToolSelected();

  // Relays of the commands' reports.
  void OnPDFAnnotationCommentChanged(AnnotationPtr annotation) { emit PDFAnnotationCommentChanged(annotation); }
  void OnPDFAnnotationReplyAdded(AnnotationPtr parent, AnnotationPtr reply, int index) {
    emit PDFAnnotationReplyAdded(parent, reply, index);
  }
  void OnPDFAnnotationReplyRemoved(AnnotationPtr reply) { emit PDFAnnotationReplyRemoved(reply); }
  void OnPDFRootAnnotationAdded(AnnotationPtr annotation, int index) { emit PDFRootAnnotationAdded(annotation, index); }
  void OnPDFRootAnnotationRemoved(AnnotationPtr annotation) { emit PDFRootAnnotationRemoved(annotation); }
  void OnPDFAnnotationReviewStateSet(AnnotationPtr annotation);
  void OnPDFAnnotationMarkedStateSet(AnnotationPtr annotation);

signals:
  void CurrentAnnotationChanged(AnnotationPtr annotation);
  void PDFAnnotationCommentChanged(AnnotationPtr annotation);
  void PDFAnnotationReplyAdded(AnnotationPtr parent, AnnotationPtr reply, int index);
  void PDFAnnotationReplyRemoved(AnnotationPtr reply);
  void PDFRootAnnotationAdded(AnnotationPtr annotation, int index);
  void PDFRootAnnotationRemoved(AnnotationPtr annotation);
  void PDFAnnotationReviewStateSet(AnnotationPtr annotation);
  void PDFAnnotationMarkedStateSet(AnnotationPtr annotation);
  // An item's tool tip, relayed as the item asked for it.
  void ShowAnnotationToolTip(Brevanteclor::Vyk::AnnotationToolTipData data, AnnotationViewItem* item);
  void HideAnnotationToolTip();
  void AttachmentsChanged();
  void RenderPageRequested(quint32 pageNo);
  void ScrollToPagePositionRequested(quint32 pageNo, int placement, double x, double y);

private:
  // The request once the document is free.
  void AddAnnotationAt(quint32 pageNo, QPointF press, QPointF release);
  // The page numbered pageNo, null for a number outside the document.
  PdfPagePtr PageOrNull(quint32 pageNo) const;
  // A tool slot's start: false while the view is busy (nothing is armed);
  // otherwise the selection ends and the panel's settings are taken.
  bool BeginTool();
  // Arms tool: its cursor on the adding layer, the view in annotation mode
  // with modeTool.
  void ArmTool(ANNOTATION_TYPE_FOR_ADDING tool, int modeTool);
  // Annotation mode with the tool code (0 none, 1 after an add).
  void SetViewTool(int modeTool);
  // A dialog gave no answer: the base tool again, the panel's button too
  // (the click had checked it).
  void EndToolUnarmed();
  // The dialog a tool needs before it can place anything (link, stamp,
  // attachment); false when the user gave no answer.
  bool AskToolDetails(ANNOTATION_TYPE_FOR_ADDING tool);
  void TakePanelSettings();
  // The page items' zoom (1 before any page item is known).
  double GetPageScale() const;
  // The stamp cursor's rectangle for the chosen stamp measured again when
  // another stamp was chosen since; the picture at scale when asked.
  QImage MeasureStampCursor(double scale);
  // Shows the adding layer with the cursor of tool, or hides it for a tool
  // that places nothing by a click.
  void ShowAddingLayerFor(ANNOTATION_TYPE_FOR_ADDING tool);
  struct PageItem {
    QGraphicsItem* item = nullptr;
  };
  // The selection emptied and the group dissolved; the caller announces the
  // new current annotation (a reselection shows no empty panel in between).
  void DropSelection();
  // An item going away takes its open note window with it.
  void ForgetPopUpOf(AnnotationViewItem* item);
  // A listed item goes as DropItem takes it, deleted later; a note window is
  // hidden and deleted later; anything else stays.
  void DeleteViewItem(AnnotationViewItem* item);
  // Takes a listed item out of the list, the selection and the group, cuts
  // its connections and hides it; deleteIt: deleted later too.
  void DropItem(AnnotationViewItem* item, bool deleteIt);
  // Loads every page from 1 to pageNo that has no items yet; true when the
  // last one was loaded by this call.
  bool LoadPagesUpTo(quint32 pageNo);
  // The page item of a page from the source.
  QGraphicsItem* PageItemFor(quint32 pageNo) const;
  QVector<AnnotationPtr> SelectedAnnotations() const;

  PdfDocument* m_document;
  UndoStack* m_undoStack;
  MainDocView* m_view;
  QMap<quint32, PageItem> m_pageItems;
  std::function<QGraphicsItem*(quint32)> m_pageItemSource;
  QList<AnnotationViewItem*> m_items;
  QVector<AnnotationViewItem*> m_selected;
  AnnotationPtr m_current;
  QPointer<AnnotationGroupItem> m_group;
  bool m_annotationActive = false;
  QMap<AnnotationViewItem*, QPointer<PopUpAnnotationViewItem>> m_openPopUps;
  quint32 m_currentPage = 1;

  ANNOTATION_TYPE_FOR_ADDING m_tool = ANNOTATION_TYPE_FOR_ADDING::NoTool;
  bool m_askToolDetails = true;
  QPointer<PDFAnnotationsPanel> m_panel;
  QColor m_color = QColor(255, 255, 0);
  bool m_transparent = false;
  double m_opacity = 1.0;
  QString m_stickyNoteIcon = "Note";
  QString m_attachmentIcon = "PushPin";
  int m_stampType = 4;
  QRectF m_stampCursorRect;
  int m_stampCursorType = -1;
  QString m_attachmentPath;
  QString m_linkUri;
  quint32 m_linkPage = 1;
  int m_linkFitting = 0;
  double m_linkZoom = 1.0;
  AddingAnnotationsLayer* m_addingLayer = nullptr;
  RemovingAnnotationLayer* m_removingLayer = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
