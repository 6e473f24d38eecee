#pragma once
// The widget base of every view that shows the pages of one document: one page
// item per page in a scene that never scrolls, a layout strategy (view mode),
// the zoom, the view rotation and two scroll bars. Every scroll, resize, zoom,
// rotation or jump ends in UpdateVisiblePages, which moves the items to
// viewport positions and queues render jobs for the visible pages and their
// neighbours only; pages that leave both sets drop their jobs and images.
#include "app/Views/FilePathsAndSourceNames.h"
#include "app/Views/RenderingJob.h"
#include "app/Views/Zoom.h"
#include "app/Wrappers/ConversionPage.h"
#include "common/Errors.h"
#include "common/RightAngles.h"

#include <QList>
#include <QPointF>
#include <QSet>
#include <QVector>
#include <QWidget>
#include <memory>

class QScrollBar;
class QTimer;

namespace Brevanteclor {
namespace Vyk {

class AbstractPageItemFactory;
class AbstractViewMode;
class BasicPageItem;
class BasicScrollArea;
class ContinuousViewMode;
class ConversionDocument;
class DiscreteViewMode;
class GraphicsScene;
class GraphicsView;
class PageRenderSource;

class BasicDocView : public QWidget {
  Q_OBJECT
public:
  // factory null: plain page items.
  BasicDocView(PageRenderSource* source, std::shared_ptr<AbstractPageItemFactory> factory, int viewKind,
               QWidget* parent, const KOB::RightAnglesDegs& rotation);
  ~BasicDocView() override;

  virtual QVector<qreal> GetZoomFactors() const = 0;
  // factor 0, NaN or negative is refused; others are clamped to the factors' ends.
  virtual void ZoomToScale(bool aroundCursor, qreal factor);
  virtual void SetZoomFitting(int fitting);
  virtual bool IsTwoPageLayout() const { return false; }
  virtual void ApplyRotationToPageItem(BasicPageItem* item);
  // The interaction record copied into render jobs (all zero but in the main view).
  virtual InteractionMode GetJobInteractionMode() const { return InteractionMode(); }

  // Lays the pages out and, when visible, queues the first jobs; connects the bars.
  void InitView();
  void UpdateVisiblePages(quint32 pageNo, bool applyPositions);
  void UpdateScrollBars();
  void ApplyZoomToPageItems(qreal factor);
  // Zooms to the factor keeping the page point under the viewport point in place.
  void ZoomAroundViewportPoint(const QPoint& viewportPoint, qreal factor);
  // Scrolls so that the page point (item pixels at zoom 1 from the page's top
  // left as shown) lies under the viewport point.
  void ScrollToPagePosition(quint32 pageNo, const QPoint& viewportPoint, const QPointF& pagePoint);
  // Shows the page and scrolls so that the item point (item pixels at zoom 1,
  // before the view's rotation) lands on the viewport point as far as the
  // scroll ranges allow; the view's rotation and the layout are taken as
  // they are placed.
  void ScrollItemPointTo(quint32 pageNo, const QPointF& itemPoint, const QPointF& viewportPoint);

  PageRenderSource* GetSource() const { return m_source; }
  // The document shown (not owned); null for pages of no document.
  ConversionDocument* GetDocument() const;
  BasicPageItem* GetPageItem(quint32 pageNo) const;
  int GetPageItemsCount() const { return m_pageItems.size(); }
  quint32 GetCurrentPageNo() const;
  quint16 GetRotation() const { return m_rotation; }
  Zoom GetZoom() const { return m_zoom; }
  int GetViewKind() const { return m_viewKind; }
  GraphicsView* GetGraphicsView() const { return m_graphicsView; }
  BasicScrollArea* GetScrollArea() const { return m_scrollArea; }
  AbstractViewMode* GetViewMode() const { return m_viewMode; }
  QSizeF GetViewportSize() const;
  int GetScrollValue(Qt::Orientation orientation) const;
  int GetSliderPosition(Qt::Orientation orientation) const;
  int GetScrollMaximum(Qt::Orientation orientation) const;
  int GetScrollBarExtent(Qt::Orientation orientation) const;
  bool IsScrollBarVisible(Qt::Orientation orientation) const;
  QRectF GetVisiblePagesRect() const;
  // 1 wider than high, 0 higher than wide, 2 square.
  int GetPageOrientation(quint32 pageNo) const;
  const QSet<quint32>& GetVisiblePages() const { return m_visiblePages; }
  const QSet<quint32>& GetPredictedPages() const { return m_predictedPages; }
  // While held, layouts place the pages but queue no job: a view that is
  // still being set up (its document's layout, zoom and page not applied yet)
  // would only queue pages to be thrown away. Releasing lays the pages out
  // and queues them once.
  void HoldQueueing(bool hold);
  bool IsInitialised() const { return m_initialised; }
  // A jump or drag waits for its pages.
  bool IsUpdatePending() const { return m_updateAfterGetPictures || m_dragUpdatePending; }

signals:
  void RendererException(const Brevanteclor::KOB::Errors& errors);
  void CurrentPageNoChanged(quint32 pageNo);
  void ZoomChanged(Brevanteclor::Vyk::Zoom zoom);
  void ViewRotatedCW();
  void ViewRotatedCCW();
  void FirstPageMoved(QPointF position);
  void OpenFilesRequested(Brevanteclor::Vyk::FilePathsAndSourceNames files);

public slots:
  void OnActualSizeActionTriggered();
  void OnFitPageActionTriggered();
  void OnFitPageWidthActionTriggered();
  void OnRequestZoomIn();
  void OnRequestZoomOut();
  void OnZoomToScale(qreal factor);
  void GoToPage(quint32 pageNo, bool force);
  void GoToPage(quint32 pageNo);
  void GoToPreviousPage();
  void GoToNextPage();
  void GoToFirstPage();
  void GoToLastPage();
  void RotateCW();
  void RotateCCW();
  void MoveVerticalFromCurrentPosition(int delta);
  void FocusRequested();
  virtual void SetScrollingEnabled(bool enabled);
  void SetWheelEnabled(bool enabled);
  void QueuePageForRendering(quint32 pageNo);
  void UpdateFromModel(quint32 first, quint32 last);
  void OnVScrollBarActionTriggered(int action);
  void OnHScrollBarActionTriggered(int action);
  void OnScrollBarValueChanged();
  void OnScrollAreaResized();
  void OnViewPagesRotated(const QList<quint32>& pages, int angle);
  // The job names its page (the page may be absent: a failed job).
  void OnRendererPageRendered(Brevanteclor::Vyk::ConversionPagePtr page, Brevanteclor::Vyk::RenderingJobPtr job);
  virtual void OnConversionSelectionChanged() {}
  bool AllPredictionRendered() const;
  bool AllPageAreRendered(const QSet<quint32>& pages) const;
  void SliderDraggedToSomePosition();
  void DisconnectSliders();
  void ConnectSliders();
  void SliderReleasedSlot();
  void SliderMoved();

protected:
  // Makes a mode current and lays the pages out again at the current page.
  void SetCurrentViewMode(AbstractViewMode* mode);
  DiscreteViewMode* GetDiscreteViewMode() const { return m_discreteMode; }
  ContinuousViewMode* GetContinuousViewMode() const { return m_continuousMode; }
  void SetContinuousViewMode(ContinuousViewMode* mode) { m_continuousMode = mode; }
  bool IsMainView() const { return m_viewKind == MainDocViewKind; }
  // Layout, fitting, scroll ranges and (when asked) a layout pass.
  void Relayout(bool evenWhenHidden);

private:
  void QueuePage(quint32 pageNo, int kind, bool skipEqual);
  void CommitScrollPosition();
  void FirstValueStep();

  AbstractViewMode* m_viewMode = nullptr;
  Zoom m_zoom{Factor, 1.0};
  quint16 m_rotation = 0;
  GraphicsScene* m_scene = nullptr;
  GraphicsView* m_graphicsView = nullptr;
  BasicScrollArea* m_scrollArea = nullptr;
  QScrollBar* m_vBar = nullptr;
  QScrollBar* m_hBar = nullptr;
  DiscreteViewMode* m_discreteMode = nullptr;
  ContinuousViewMode* m_continuousMode = nullptr;
  QList<BasicPageItem*> m_pageItems;
  std::shared_ptr<AbstractPageItemFactory> m_factory;
  QSet<quint32> m_visiblePages;
  QSet<quint32> m_predictedPages;
  PageRenderSource* m_source;
  bool m_updateAfterGetPictures = false;
  bool m_dragUpdatePending = false;
  bool m_scrollActionsAllowed = true;
  bool m_committing = false;
  bool m_useScrollValues = true;
  bool m_scrollRangesReady = false;
  // The vertical value when a step was last refused.
  int m_lastVerticalValue = 0;
  QTimer* m_dragTimer = nullptr;
  QWidget* m_viewport = nullptr;
  int m_viewKind;
  QPointF m_lastFirstPagePos;
  bool m_initialised = false;
  bool m_queueingHeld = false;
};

} // namespace Vyk
} // namespace Brevanteclor
