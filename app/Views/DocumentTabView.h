#pragma once
// The main document view of one open document, the page of its tab: the
// pages view (layouts, zoom, rotation, rendering through the document's
// rendering thread), the interaction mode (hand at first, selection, the
// snapshot tool, busy while a search, copy or print runs), the hand drag and
// the snapshot to the clipboard, the search hit, the undo stack and the
// per-view controllers. The view owns its document; closing it drops the
// pages' jobs, then stops and joins the document's threads.
#include "app/Annotations/AnnotationToolTipData.h"
#include "app/Views/MainDocView.h"
#include "app/Wrappers/ImageVector.h"
#include "common/Errors.h"
#include "app/Wrappers/VykUserSpace.h"

#include <QPoint>
#include <QPointer>
#include <QSet>
#include <deque>
#include <functional>
#include <memory>

class QGraphicsItem;
class QGraphicsView;
class QJsonArray;
class QJsonObject;
class QTimer;

namespace Brevanteclor {
namespace Vyk {

class AbstractDocViewMouseHandler;
class AnnotationController;
class DocumentRenderSource;
class MainDocViewPageItem;
class MainPagesView;
class MainViewFormFieldsController;
class PDFAnnotationsPanel;
class PdfDocument;
class SearchTextController;
class SignatureAcroForm;
class SnapshotDocViewMouseHandler;
class UndoCommand;
typedef std::shared_ptr<SignatureAcroForm> SignatureAcroFormPtr;

struct ViewDestination;
class DocumentTabView : public MainDocView {
  Q_OBJECT
public:
  // Takes ownership of document.
  DocumentTabView(PdfDocument* document, QWidget* parent);
  ~DocumentTabView() override;

  InteractionMode GetInteractionMode() const override { return m_mode; }
  bool IsDocumentModified() const override;
  UndoStack* GetUndoStack() const override { return m_undo; }
  ConversionDocument* GetDocument() const override;
  PdfDocument* GetPdfDocument() const { return m_document; }
  int GetCurrentPageNo() const override;
  int GetPageItemsCount() const override;
  Zoom GetZoom() const override;
  QVector<double> GetZoomFactors() const override;
  bool IsHandToolActive() const override { return m_baseHand; }
  ConversionController* GetConversionController() const override { return m_conversion; }
  ConversionSelectionController* GetConversionSelectionController() const override { return m_selection; }
  MainDocViewOverlay* GetOverlay() const override { return m_overlay; }

  MainPagesView* GetPagesView() const { return m_pages; }
  int GetViewMode() const override;
  DocumentRenderSource* GetRenderSource() const { return m_source; }
  // Lays the pages out and queues the first jobs; then the document's own
  // layout, once (the tab is shown by then). holdPages: the first time, no
  // page is queued until ReleasePages() (an open action that moves the view
  // comes first).
  void InitView(bool holdPages = false);
  void ReleasePages();
  // The renderer has nothing queued or running, and every page on screen is drawn.
  bool IsIdle() const;
  void DescribeScreen(QJsonArray& onScreen, QJsonArray& viewport) const;
  // "zoom", "fit", "layout", "rotation", "visible" of the probe.
  void DescribeView(QJsonObject& state) const;
  // The snapshot tool: a selection of the snapshot kind.
  void StartSnapshot();
  // Escape ends the snapshot or a placing tool, else drops the search hit;
  // Delete in the selection deletes the selected annotation.
  bool HandleKey(int key) override;
  void SetCurrentPage(int pageNo);
  // Places the view as the destination says: the point of /XYZ at the
  // viewport's top left (its zoom when it gives one and applyZoom), the top
  // of /FitH and /FitBH at the viewport's top at the width's fit, the left of
  // /FitV and /FitBV at its left at the page's fit, the rectangle of /FitR
  // fitted and centred, the whole page for /Fit and /FitB. Pages turned by
  // /Rotate or by the view are placed as they are shown. A page outside the
  // document leaves the view as it is.
  void GoToDestination(const ViewDestination& destination, bool applyZoom = true);
  // While a search, a copy or a print runs: Escape and the tools wait.
  void SetBusy(bool busy);
  // A view has no mode until one is set; the main controller gives a fresh
  // view the hand when its tab first comes to the front.
  void SetInteractionMode(const InteractionMode& mode) override { SetMode(mode); }
  bool IsInteractionModeSet() const { return m_modeSet; }
  bool IsFirstPageShown() const override { return m_firstPageShown; }
  // The base tool: the hand unless the selection tool was chosen last.
  void SetDefaultInteractionMode() override;
  // A text-area drag past the top or bottom of a continuous layout scrolls
  // one step at once and one every 100 ms until the pointer is back or the
  // button is released.
  bool IsAutoScrolling() const;
  SearchTextController* GetSearchTextController() const override { return m_search; }
  // The page is among those laid out on screen.
  bool IsPageShown(quint32 pageNo) const;
  // The search controller drops its hit (and so its mark).
  void ClearSearchResult() override;
  // Where the last press of the hand or the snapshot was (viewport pixels).
  QPointF GetPressPoint() const override { return m_pressPoint; }
  // The document's copy selection of a page (points, as shown); a wholly
  // selected page gives its whole size.
  QVector<QRectF> GetPageAreas(quint32 pageNo, bool* wholePage = nullptr) const;
  // Shows the document's selection of a page on its item: after the page was
  // drawn and after any change of the selection.
  void RefreshConversionSelection(quint32 pageNo);
  QJsonArray DescribeHit() const;

  // The live items of the pages: annotation items and form fields are made
  // for a page when it is first drawn.
  AnnotationController* GetAnnotationController() const { return m_annotations; }
  MainViewFormFieldsController* GetFormFieldsController() const { return m_forms; }
  MainDocViewPageItem* GetMainPageItem(quint32 pageNo) const;
  MainDocViewPageItem* GetPageItem(quint32 pageNo) const override { return GetMainPageItem(pageNo); }
  QGraphicsView* GetGraphicsView() const override;
  // For an edit that needs the page drawn now: a page item without an image
  // gets one rendered on the GUI thread (the document lock makes a background
  // job give way). An item that has an image keeps it; failures are logged.
  void RenderPage(quint32 pageNo) override;
  // The images of every field of a page (page from 1; one inner vector per
  // field in the page's field order: normal, rollover and down looks) at the
  // size the field covers on the screen now; fields without an area get
  // three empty images. A page that does not exist leaves images untouched.
  void RenderFormFields(quint32 pageNo, ImageVector& images) const;
  // The fields' looks the page's last image brought, while its arrival is
  // handled and only when the document has not changed since they were
  // drawn; null otherwise.
  const QVector<QVector<QImage>>* DeliveredFieldLooks(quint32 pageNo) const;
  // An edit as an undoable step: pushed on this view's stack, which runs it
  // once; false (and the command deleted) when that first run fails.
  bool ExecuteCommand(UndoCommand* command);
  // In place (under another name when the file cannot be written), and
  // under a name the user chooses, asked again until a save succeeds. False
  // when the user cancels or the save fails.
  bool Save();
  bool SaveAs();
  // The zoom a newly opened document asks for: its open destination's (when
  // the documents' preferences are read), then the preference for all
  // documents (when set). InitView runs it once.
  void ApplyViewerPreferencesZoom();
  // The open destination's page becomes the current page (InitView runs it
  // once, whatever the preferences say).
  void ApplyOpenDestinationPage();
  // The comments panel's tools and requests go to this view's annotation
  // controller (the window calls these when the current tab changes).
  void ConnectAnnotationTools(PDFAnnotationsPanel* panel);
  void DisconnectAnnotationTools();
  void UpdateFormFieldItem(quint32 pageNo, const std::shared_ptr<AcroFormField>& field) override;
  void RefreshFormFieldItems() override;
  void RevealFormField(quint32 pageNo, const QPointF& pagePoint) override;
  void ScrollToPagePosition(quint32 pageNo, int placement, double x, double y) override;
  // Where an annotation's tool tip opens: 10 screen pixels right of and below
  // the bottom-left corner of the item's bounding rectangle, as a global point.
  static QPoint ToolTipGlobalPoint(const QGraphicsView* view, const QGraphicsItem* item);

public slots:
  void OnHandToolSelected() override;
  void OnInteractionToolSelected() override;
  void GoToFirstPage() override;
  void GoToLastPage() override;
  void GoToPage(quint32 pageNo) override;
  void GoToPreviousPage() override;
  void GoToNextPage() override;
  void OnRequestZoomIn() override;
  void OnRequestZoomOut() override;
  void OnZoomToScale(qreal factor) override;
  void OnActualSizeActionTriggered() override;
  void OnFitPageActionTriggered() override;
  void OnFitPageWidthActionTriggered() override;
  void RotateCW() override;
  void RotateCCW() override;
  void SetViewMode(int viewMode);
  // The four layout buttons' entry points.
  void OnActionViewViewModeSinglePageTriggered() override;
  void OnActionViewViewModeSinglePageContinuousTriggered() override;
  void OnActionViewViewModeTwoPageTriggered() override;
  void OnActionViewViewModeTwoPageContinuousTriggered() override;
  void OnRequestSetInteractionMode(Brevanteclor::Vyk::InteractionMode mode);
  // The page item's form-field requests go to the view's form controller,
  // its empty-signature clicks to OnEmptySignatureClicked.
  void ConnectPageWithAcroFormsActions(Brevanteclor::Vyk::MainDocViewPageItem* item);
  // A click on a signature field not yet signed: the signing road of the
  // view's form fields (asked, signed, saved, then the item shows it).
  void OnEmptySignatureClicked(Brevanteclor::Vyk::SignatureAcroFormPtr field);
  // The error box over the view.
  void ShowErrorMessageBox(Brevanteclor::KOB::Errors errors);
  // A failed operation: its box, then back to the plain selection.
  void SignalError(Brevanteclor::KOB::Errors errors);
  // The hand's drag: the press (a scene point) closes the hand; each move
  // scrolls the pages by delta (viewport pixels, the way the pointer went
  // back); the release opens it.
  void OnHandToolPressed(QPointF scenePoint);
  void OnMouseMoved(QPoint delta);
  void OnHandToolReleased(QPointF scenePoint);
  // Where the snapshot's drag starts (viewport pixels).
  void OnTakeSnapshotPressed(QPoint viewportPoint);
  // The pages moved on screen (the first one's new place): a text-area drag
  // in progress takes in what now lies under the still pointer.
  void OnFirstPageMoved(QPointF position);
  // Gives the keys to the pages' scroll area unless it has them.
  void OnPageClicked();
  // The document's selection of a page changed: the page shows it and the
  // view's actions look at it again.
  void SelectionChangedSlot(int pageNo);
  // The form-field widgets of pages first..last (1..page count, ascending;
  // none when first > last) are placed again over their fields.
  void UpdateFormsGeometryOnPages(quint32 first, quint32 last);
  // A page's placing-tool requests go to the annotation controller, and
  // its drags' moves to the view (they scroll past the edges).
  void ConnectPageWithAnnotationActions(Brevanteclor::Vyk::MainDocViewPageItem* item);
  void DisconnectPageWithAnnotationActions(Brevanteclor::Vyk::MainDocViewPageItem* item);
  // The document's copy has ended: back to the plain selection.
  void ConversionEnded();

signals:
  void StateChanged();
  // An annotation under the pointer asks for its tool tip at a global point.
  void ShowAnnotationToolTip(Brevanteclor::Vyk::AnnotationToolTipData data, QPoint globalPoint);
  void HideAnnotationToolTip();
  void ErrorOccured(Brevanteclor::KOB::Errors errors);
  // The pages' vertical scroll bar moved (the window hides the tool tip).
  void VerticalScrollBarsValueChanged(int value);
  // The undo stack became clean or not.
  void UndoStackCleanChanged(Brevanteclor::Vyk::MainDocView* view, bool clean);
  // What the edit buttons offer now: undo, redo, and whether the document
  // has changes to save.
  void UpdateEditButtonsStateSignal(bool canUndo, bool canRedo, bool modified);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
  void OnRendererException(Brevanteclor::KOB::Errors errors);
  void OnScrollingEnabledSet(bool enabled);

private:
  void SetMode(const InteractionMode& mode);
  void ConnectPageItems();
  void OnPageFirstRendered(quint32 pageNo);
  void OnPageFirstPainted(quint32 pageNo);
  void AnnounceFirstPageShown();
  // Work on the document that follows a drawn page or a click, through the
  // document's free works: the window never waits for a page being drawn.
  void WhenDocumentFree(const std::function<void()>& work);
  void ClearAnnotationSelectionOffItems(const QPoint& viewportPoint);
  void FlushAnnotationSelectionClear();
  void SetPageItemsCursor(Qt::CursorShape shape);
  void WithoutPointerLookups(const std::function<void()>& change);
  // The signing road starts once the click that asked for it has ended.
  void DeferEmptySignatureClick(Brevanteclor::Vyk::SignatureAcroFormPtr field);
  void EmitEditButtonsState();
  // Scrolls a point of a page (points) to the middle unless it is in sight.
  void RevealPagePoint(quint32 pageNo, const QPointF& pagePoint);
  // true when the event was the hand's or the snapshot's.
  bool HandleMouse(QEvent* event);
  // The text-area selection's drag: presses no item took (they reach the
  // graphics view itself); true when the event was the drag's.
  bool HandleSelectionMouse(QEvent* event);
  // The page's tokens, read once per page under the document's lock: at
  // once when it is free, else once the page being drawn is done (the drag
  // shows its rectangle meanwhile).
  void EnsureTokenBoxes(quint32 pageNo);
  void ReadTokenBoxes(quint32 pageNo);
  void UpdateAutoScroll(const QPoint& viewportPoint);
  void StopAutoScroll();
  void ScrollPagesAutomatic();

  PdfDocument* m_document;
  DocumentRenderSource* m_source;
  MainPagesView* m_pages;
  UndoStack* m_undo;
  MainDocViewOverlay* m_overlay;
  SearchTextController* m_search;
  ConversionController* m_conversion;
  ConversionSelectionController* m_selection;
  InteractionMode m_mode;
  bool m_modeSet = false;
  bool m_baseHand = true;
  bool m_rendererErrorPending = true;
  bool m_initialised = false;
  bool m_firstPageShown = false;
  // A press beside every annotation item ends their selection once the
  // press is delivered.
  bool m_annotationClearPending = false;
  // A drag tool's placement rectangle is being dragged.
  // The hand's last point and the snapshot's start, in viewport pixels.
  bool m_dragging = false;
  QPoint m_lastPoint;
  QPoint m_pressPoint;
  SnapshotDocViewMouseHandler* m_snapshotHandler = nullptr;
  AnnotationController* m_annotations = nullptr;
  MainViewFormFieldsController* m_forms = nullptr;
  QPointer<PDFAnnotationsPanel> m_panel;
  AbstractDocViewMouseHandler* m_textSelectionHandler = nullptr;
  QTimer* m_autoScrollTimer = nullptr;
  // 0 down, 1 up.
  int m_autoScrollDirection = 2;
  QPoint m_selectionPoint;
  // Where the first page was last laid out: its moves carry a drag's anchor.
  QPointF m_firstPagePos;
  bool m_firstPagePlaced = false;
  // Pages whose tokens wait for the document's lock.
  QSet<quint32> m_tokensAsked;
  // The view was busy when its mode last changed.
  bool m_viewWasBusy = false;
};

} // namespace Vyk
} // namespace Brevanteclor
