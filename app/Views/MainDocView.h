#pragma once
// The document view as the shell sees it: what the actions, the progress core
// and the document-properties controller ask of it. DocumentTabView
// implements it; tests implement it with a fake.
#include "app/SidePanels/LeftSidePanelsState.h"
#include "app/Views/InteractionMode.h"
#include "app/Views/Zoom.h"

#include <QPointF>
#include <QVector>
#include <QWidget>
#include <memory>

class QGraphicsView;

namespace Brevanteclor {
namespace Vyk {

class AcroFormField;
class ActionExecuter;
class ConversionController;
class ConversionDocument;
class ConversionSelectionController;
class MainDocViewOverlay;
class MainDocViewPageItem;
class SearchTextController;
class UndoStack;

class MainDocView : public QWidget {
  Q_OBJECT
public:
  using QWidget::QWidget;

  void EmitCloseDocument() { emit CloseDocumentSignal(this); }
  // After the document was saved under a new name.
  void EmitFilePathChanged(const QString& path) { emit FilePathChanged(this, path); }

  virtual InteractionMode GetInteractionMode() const = 0;
  // The annotation tools set the view's mode; a view without modes of its
  // own ignores them.
  virtual void SetInteractionMode(const InteractionMode& mode) { Q_UNUSED(mode); }
  // The base tool: the hand unless the selection tool was chosen last.
  virtual void SetDefaultInteractionMode() {}
  // Drops the search hit and its mark; a view without a search has none.
  virtual void ClearSearchResult() {}
  // A key the application's key filter offers while this view is current;
  // true: the view took it. A view without tools takes none.
  virtual bool HandleKey(int key) {
    Q_UNUSED(key);
    return false;
  }
  // The undo stack is not clean.
  virtual bool IsDocumentModified() const = 0;
  virtual UndoStack* GetUndoStack() const = 0;
  virtual ConversionDocument* GetDocument() const = 0;
  // Whether a page's picture has reached the screen yet: work the first
  // page does not need (the comments list) waits for FirstPageShown().
  virtual bool IsFirstPageShown() const { return true; }
  // From 1.
  virtual int GetCurrentPageNo() const = 0;
  virtual int GetPageItemsCount() const = 0;
  // The page layout shown: 0 single page, 1 single page continuous, 2 two
  // page, 3 two page continuous.
  virtual int GetViewMode() const { return 1; }
  virtual Zoom GetZoom() const = 0;
  // Ascending zoom factors.
  virtual QVector<double> GetZoomFactors() const = 0;
  // Of hand and selection, the hand tool was chosen last.
  virtual bool IsHandToolActive() const = 0;
  virtual ConversionController* GetConversionController() const = 0;
  virtual ConversionSelectionController* GetConversionSelectionController() const = 0;
  // Runs the text searches of this view; the footer's search box hands it the text.
  virtual SearchTextController* GetSearchTextController() const = 0;
  virtual MainDocViewOverlay* GetOverlay() const = 0;
  // Form filling. The item of field on page pageNo renders its images again
  // and shows the field's value; a view without such an item does nothing.
  // Page 0: the field's page is not known, every page is looked at.
  virtual void UpdateFormFieldItem(quint32 pageNo, const std::shared_ptr<AcroFormField>& field) {
    Q_UNUSED(pageNo);
    Q_UNUSED(field);
  }
  // Carries out the document's actions for this view; made at first use,
  // owned by the view.
  ActionExecuter* GetActionExecuter();
  // Every field item of every page shows its field's value again.
  virtual void RefreshFormFieldItems() {}
  // The left dock's record of this view, kept as it was stored.
  void SetLeftSidePanelsState(const LeftSidePanelsState& state) { m_leftSidePanelsState = state; }
  LeftSidePanelsState GetLeftSidePanelsState() const { return m_leftSidePanelsState; }
  // The document's /PageMode (0 none ... 5 attachments); 0 for a document
  // that is not a PDF document.
  int GetDocumentPageMode() const;
  // Scrolls so that the point (x, y in points on the page) is shown; a
  // negative placement puts it in the middle of the viewport. Does nothing
  // for a page outside the document.
  virtual void ScrollToPagePosition(quint32 pageNo, int placement, double x, double y) {
    Q_UNUSED(pageNo);
    Q_UNUSED(placement);
    Q_UNUSED(x);
    Q_UNUSED(y);
  }
  // Where the last press of the hand or the snapshot tool was, in the view's
  // pixels; a view without those tools has none.
  virtual QPointF GetPressPoint() const { return QPointF(); }
  // The graphics view that shows the page items; null in a view without
  // page items.
  virtual QGraphicsView* GetGraphicsView() const { return nullptr; }
  // The item of a page (from 1); null for a page outside the document and in
  // a view without page items.
  virtual MainDocViewPageItem* GetPageItem(quint32 pageNo) const {
    Q_UNUSED(pageNo);
    return nullptr;
  }
  // For an edit that needs the page drawn now: a page that has no picture yet
  // gets one at once; one that has a picture keeps it. A view without pages
  // does nothing.
  virtual void RenderPage(quint32 pageNo) { Q_UNUSED(pageNo); }
  // Brings pagePoint (points on the page) into sight and sets the plain
  // selection mode, in which field items take input; page 0 only sets the
  // mode.
  virtual void RevealFormField(quint32 pageNo, const QPointF& pagePoint) {
    Q_UNUSED(pageNo);
    Q_UNUSED(pagePoint);
  }

public slots:
  virtual void OnHandToolSelected() = 0;
  virtual void OnInteractionToolSelected() = 0;
  virtual void GoToFirstPage() = 0;
  virtual void GoToLastPage() = 0;
  // One page back or on; the first and the last page stay where they are.
  virtual void GoToPreviousPage() {}
  virtual void GoToNextPage() {}
  // A page from 1; any other number is ignored.
  virtual void GoToPage(quint32 pageNo) = 0;
  virtual void OnRequestZoomIn() = 0;
  virtual void OnRequestZoomOut() = 0;
  // The view decides which factors it takes (0 is refused, the rest kept to
  // its steps).
  virtual void OnZoomToScale(qreal factor) = 0;
  virtual void OnActualSizeActionTriggered() = 0;
  virtual void OnFitPageActionTriggered() = 0;
  virtual void OnFitPageWidthActionTriggered() = 0;
  virtual void RotateCW() = 0;
  virtual void RotateCCW() = 0;
  // The page layouts the footer's buttons ask for; a view with one layout
  // of its own ignores them.
  virtual void OnActionViewViewModeSinglePageTriggered() {}
  virtual void OnActionViewViewModeSinglePageContinuousTriggered() {}
  virtual void OnActionViewViewModeTwoPageTriggered() {}
  virtual void OnActionViewViewModeTwoPageContinuousTriggered() {}

signals:
  void CurrentPageNoChanged(quint32 pageNo);
  // The view's pages were added or removed (the footer's count follows it).
  void PageCountChanged(quint32 pageCount);
  void ZoomChanged(Vyk::Zoom zoom);
  void ConversionSelectionChanged(Brevanteclor::Vyk::MainDocView* view);
  void InteractionModeChanged(Brevanteclor::Vyk::InteractionMode mode);
  // Once, when the first page's picture was painted (delivered after the paint).
  void FirstPageShown();
  // The document may no longer be what the view shows (a step could not be
  // undone or redone): the window closes the tab.
  void CloseDocumentSignal(Brevanteclor::Vyk::MainDocView* view);
  void FilePathChanged(Brevanteclor::Vyk::MainDocView* view, QString path);

private:
  LeftSidePanelsState m_leftSidePanelsState;
  ActionExecuter* m_actionExecuter = nullptr;
};

} // namespace Vyk
} // namespace Brevanteclor
