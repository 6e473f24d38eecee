/*
 * Keeps page items, scroll bars and render jobs in step through one pass, UpdateVisiblePages: it
 * asks the current view mode for page positions and two page sets, then moves items and queues or
 * drops jobs to match. Scroll, zoom and rotation slots change their own state first and then run
 * that pass. In the main view a jump or drag takes two stages: a pass without positions queues the
 * target pages, and once these can be shown the bars take their new values and a second pass moves
 * the items. m_updateAfterGetPictures and m_dragUpdatePending hold the wait; m_committing marks
 * the pass that ends it. InitView must run before the bars can drive anything, because it connects
 * them.
 */
#include "app/Views/BasicDocView.h"

#include "app/Common/DebugMessages.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"
#include "app/Views/AbstractPageItemFactory.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/ContinuousViewMode.h"
#include "app/Views/DiscreteViewMode.h"
#include "app/Views/GraphicsScene.h"
#include "app/Views/GraphicsView.h"
#include "app/Views/PageRenderSource.h"
#include "app/Widgets/BasicScrollArea.h"
#include "app/Widgets/BasicScrollBar.h"
#include "app/Widgets/Viewport.h"
#include "app/Wrappers/ConversionPage.h"

#include <QCursor>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace Brevanteclor {
namespace Vyk {

BasicDocView::BasicDocView(PageRenderSource* source, std::shared_ptr<AbstractPageItemFactory> factory, int viewKind,
                           QWidget* parent, const KOB::RightAnglesDegs& rotation)
    : QWidget(parent), m_rotation(rotation.degrees), m_factory(std::move(factory)), m_source(source),
      m_viewKind(viewKind) {
  // Queued signal connections copy their arguments by registered type name, so the types carried
  // by the render and open-files signals are registered before anything is connected.
  RegisterRenderingJobMetaType();
  qRegisterMetaType<ConversionPagePtr>("std::shared_ptr< Vyk::ConversionPage >");
  qRegisterMetaType<FilePathsAndSourceNames>("Vyk::FilePathsAndSourceNames");
  m_scrollArea = new BasicScrollArea(viewKind != MainDocViewKind, this);
  connect(m_scrollArea, &BasicScrollArea::RequestZoomIn, this, &BasicDocView::OnRequestZoomIn);
  connect(m_scrollArea, &BasicScrollArea::RequestZoomOut, this, &BasicDocView::OnRequestZoomOut);
  m_viewport = m_scrollArea->GetViewport();
  m_vBar = m_scrollArea->GetScrollBar(Qt::Vertical);
  m_hBar = m_scrollArea->GetScrollBar(Qt::Horizontal);
  // Made where it lives: moved there by the layout, it was styled again.
  m_graphicsView = new GraphicsView(m_viewport);
  m_scene = m_graphicsView->GetScene();
  m_discreteMode = new DiscreteViewMode(this);
  m_viewMode = m_discreteMode;
  // In the main view dragging the slider reports positions; the value
  // follows on release, once the pages there are drawn.
  if (viewKind == MainDocViewKind)
    m_vBar->setTracking(false);
  m_dragTimer = new QTimer(this);
  m_dragTimer->setSingleShot(true);
  const quint32 count = source ? source->GetPageCount() : 0;
  // Page numbers start at 1 while m_pageItems starts at 0, so page n sits at index n - 1. Without
  // a source the count is 0 and the view stays empty.
  for (quint32 n = 1; n <= count; ++n) {
    BasicPageItem* item =
        m_factory ? m_factory->CreatePageItem(source, n, this, nullptr) : new BasicPageItem(source, n, this, nullptr);
    item->setScale(m_zoom.factor);
    item->SetRotation(m_rotation);
    m_pageItems.append(item);
    m_scene->addItem(item);
    item->setZValue(1.0);
  }
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(m_scrollArea);
  auto* inner = new QVBoxLayout(m_viewport);
  inner->setContentsMargins(0, 0, 0, 0);
  inner->addWidget(m_graphicsView);
  if (source) {
    connect(source, &PageRenderSource::Exception, this, &BasicDocView::RendererException);
    connect(source, &PageRenderSource::PageRendered, this, &BasicDocView::OnRendererPageRendered);
  }
  connect(m_graphicsView, &GraphicsView::OpenFilesRequested, this, &BasicDocView::OpenFilesRequested);
}

BasicDocView::~BasicDocView() {
  // Pages drop their jobs before the document can go: nothing waits for this view.
  if (m_source)
    for (BasicPageItem* item : m_pageItems)
      if (item->GetRenderState() == BasicPageItem::Queued) {
        // The item's state says only that it is queued, not under which kind. A neighbour page may
        // wait under kind 0 or 1 depending on the view, so both are removed.
        m_source->RemoveJob(0, m_viewKind, item->GetPageNo());
        m_source->RemoveJob(1, m_viewKind, item->GetPageNo());
        // The pending job is the same shared object that was handed to the source, which lets the
        // source identify it here. The item lets go of it only afterwards.
        if (item->GetPendingJob())
          m_source->AbortJob(item->GetPendingJob());
        item->ResetPendingJob();
      }
  m_visiblePages.clear();
  m_predictedPages.clear();
}

// Page 0 gives null, so callers can pass page numbers straight from sets or jobs and test the
// result.
BasicPageItem* BasicDocView::GetPageItem(quint32 pageNo) const {
  return pageNo >= 1 && int(pageNo) <= m_pageItems.size() ? m_pageItems[int(pageNo) - 1] : nullptr;
}

ConversionDocument* BasicDocView::GetDocument() const { return m_source ? m_source->GetDocument() : nullptr; }

// The current page is kept in the source, not in the view. This class writes it only from the main
// view; other views just read it, and a view without a source reports page 1.
quint32 BasicDocView::GetCurrentPageNo() const { return m_source ? m_source->GetCurrentPageNo() : 1; }

QSizeF BasicDocView::GetViewportSize() const { return QSizeF(m_viewport->width(), m_viewport->height()); }

int BasicDocView::GetScrollValue(Qt::Orientation o) const { return (o == Qt::Vertical ? m_vBar : m_hBar)->value(); }

int BasicDocView::GetSliderPosition(Qt::Orientation o) const {
  return (o == Qt::Vertical ? m_vBar : m_hBar)->sliderPosition();
}

int BasicDocView::GetScrollMaximum(Qt::Orientation o) const { return (o == Qt::Vertical ? m_vBar : m_hBar)->maximum(); }

int BasicDocView::GetScrollBarExtent(Qt::Orientation o) const {
  // The size hint is used because it is meaningful even while the bar is hidden and has no
  // laid-out size.
  return o == Qt::Vertical ? m_vBar->sizeHint().width() : m_hBar->sizeHint().height();
}

bool BasicDocView::IsScrollBarVisible(Qt::Orientation o) const {
  // Tests the bar's own hidden flag: isVisible would also be false whenever a parent window is not
  // shown.
  return !(o == Qt::Vertical ? m_vBar : m_hBar)->isHidden();
}

QRectF BasicDocView::GetVisiblePagesRect() const {
  QRectF rect;
  // Uniting with a null rectangle gives the other one, so the first page sets the start and an
  // empty set returns a null rectangle.
  for (quint32 n : m_visiblePages)
    if (BasicPageItem* item = GetPageItem(n))
      rect = rect.united(item->sceneBoundingRect());
  return rect;
}

int BasicDocView::GetPageOrientation(quint32 pageNo) const {
  BasicPageItem* item = GetPageItem(pageNo);
  if (!item)
    return 0;
  // The scene rectangle includes the item's rotation: a 600 by 800 page turned by 90 degrees
  // measures 800 by 600 and gives 1. A page that does not exist gives 0, the same as an upright
  // one.
  const QRectF rect = item->sceneBoundingRect();
  return rect.width() > rect.height() ? 1 : rect.width() < rect.height() ? 0 : 2;
}

void BasicDocView::InitView() {
  m_viewMode->UpdateLayout();
  qreal z = 1.0;
  if (m_viewMode->FitPages(z, false))
    ApplyZoomToPageItems(z);
  UpdateScrollBars();
  // Starts horizontally centred. On the first call the bars are not connected yet, so this runs no
  // pass of its own; the pass below picks the value up.
  m_hBar->setValue(m_hBar->maximum() / 2);
  if (isVisible())
    UpdateVisiblePages(GetCurrentPageNo(), true);
  m_initialised = true;
  // A container may lay out a view it keeps once more (the thumbnails
  // panel with its strip): each signal still reaches its slot once.
  connect(m_scrollArea, &BasicScrollArea::Resized, this, &BasicDocView::OnScrollAreaResized, Qt::UniqueConnection);
  ConnectSliders();
  connect(m_vBar, &QScrollBar::sliderMoved, this, &BasicDocView::SliderMoved, Qt::UniqueConnection);
  connect(m_vBar, &QScrollBar::sliderReleased, this, &BasicDocView::SliderReleasedSlot, Qt::UniqueConnection);
  connect(m_dragTimer, &QTimer::timeout, this, &BasicDocView::SliderDraggedToSomePosition, Qt::UniqueConnection);
}

// Reads the ranges from the view mode before touching the bars, then sets the value last, because
// a slider clamps its value to the range it has at that moment. Signals are blocked since a
// shrinking maximum can change the value, and a layout pass would then run on half-updated bars.
void BasicDocView::UpdateScrollBars() {
  int vValue = 0, vPage = 0, vMax = 0, hValue = 0, hPage = 0, hMax = 0;
  m_viewMode->GetScrollRanges(vValue, vPage, vMax, hValue, hPage, hMax);
  const QSignalBlocker blockV(m_vBar);
  const QSignalBlocker blockH(m_hBar);
  m_vBar->setMinimum(0);
  m_vBar->setMaximum(vMax);
  m_vBar->setPageStep(vPage);
  m_vBar->setValue(vValue);
  m_hBar->setMinimum(0);
  m_hBar->setMaximum(hMax);
  m_hBar->setPageStep(hPage);
  m_hBar->setValue(hValue);
}

// The order matters: fitting works on the new layout, the scroll ranges depend on the resulting
// page sizes, and the pass reads the bars. The current page is passed on, so a new layout does not
// change which page is current.
void BasicDocView::Relayout(bool evenWhenHidden) {
  m_viewMode->UpdateLayout();
  qreal z = m_zoom.factor;
  if (m_viewMode->FitPages(z, false)) {
    m_zoom.factor = z;
    ApplyZoomToPageItems(z);
  }
  UpdateScrollBars();
  if (evenWhenHidden || isVisible())
    UpdateVisiblePages(GetCurrentPageNo(), true);
}

void BasicDocView::SetCurrentViewMode(AbstractViewMode* mode) {
  if (!mode)
    return;
  m_viewMode = mode;
  Relayout(false);
  // Relayout keeps the page number but not its place, so the bars are then moved to where the new
  // mode puts that page. Forcing it skips the wait for drawn pages.
  GoToPage(GetCurrentPageNo(), true);
}

void BasicDocView::ApplyRotationToPageItem(BasicPageItem* item) { item->SetRotation(m_rotation); }

void BasicDocView::RotateCW() {
  m_rotation = quint16((m_rotation + 90) % 360);
  for (BasicPageItem* item : m_pageItems)
    ApplyRotationToPageItem(item);
  Relayout(false);
}

void BasicDocView::RotateCCW() {
  // Adds 270 rather than subtracting 90 because the angle is unsigned: from 0 the subtraction
  // would give a negative number, while (0 + 270) % 360 is 270 and (90 + 270) % 360 is 0.
  m_rotation = quint16((m_rotation + 270) % 360);
  for (BasicPageItem* item : m_pageItems)
    ApplyRotationToPageItem(item);
  Relayout(false);
}

// The angle argument is not used: the listed items get the view's own rotation applied again. The
// layout runs even when the view is hidden.
void BasicDocView::OnViewPagesRotated(const QList<quint32>& pages, int) {
  for (quint32 n : pages)
    if (BasicPageItem* item = GetPageItem(n))
      ApplyRotationToPageItem(item);
  Relayout(true);
}

void BasicDocView::GoToPage(quint32 pageNo, bool force) {
  if (pageNo == 0 || int(pageNo) > m_pageItems.size())
    return;
  int vertical = 0, horizontal = 0;
  m_viewMode->GetPageScrollPosition(pageNo, vertical, horizontal);
  // The current page is on screen already: there is nothing to wait for, and
  // left waiting the view would never move (no new page gets drawn).
  const bool atOnce = !IsMainView() || force || (pageNo == GetCurrentPageNo() && !m_updateAfterGetPictures);
  {
    const QSignalBlocker blockV(m_vBar);
    const QSignalBlocker blockH(m_hBar);
    if (atOnce) {
      m_vBar->setValue(vertical);
      m_hBar->setValue(horizontal);
    } else {
      // Tracking is off on the main view's vertical bar, so this moves the slider and leaves
      // value() at the old place. The commit later turns the slider position into the value.
      m_vBar->setSliderPosition(vertical);
      m_hBar->setSliderPosition(horizontal);
    }
  }
  if (atOnce) {
    if (isVisible())
      UpdateVisiblePages(pageNo, true);
    return;
  }
  // A jump in the main view: the pages at the target are queued while the
  // shown pages stay; the move happens when the target pages are drawn. A
  // jump while another waits takes its place, so the view ends on the page
  // it reports as current.
  VYK_LOG;
  if (!m_updateAfterGetPictures) {
    m_updateAfterGetPictures = true;
    // Scrolling stays off until the commit turns it on again, so the user cannot move the target
    // while its pages are drawn.
    m_scrollArea->SetScrollingEnabled(false);
  }
  if (isVisible())
    UpdateVisiblePages(pageNo, false);
}

void BasicDocView::GoToPage(quint32 pageNo) { GoToPage(pageNo, false); }
void BasicDocView::GoToPreviousPage() {
  if (GetCurrentPageNo() > 1)
    GoToPage(GetCurrentPageNo() - 1, false);
}
// No check is needed at the last page: GoToPage ignores numbers past the end, and page 0, which
// GoToLastPage passes for an empty view.
void BasicDocView::GoToNextPage() { GoToPage(GetCurrentPageNo() + 1, false); }
void BasicDocView::GoToFirstPage() { GoToPage(1, false); }
void BasicDocView::GoToLastPage() { GoToPage(quint32(m_pageItems.size()), false); }

void BasicDocView::MoveVerticalFromCurrentPosition(int delta) {
  // Added in 64 bits so that a large delta cannot overflow. A step that would leave the range is
  // dropped, not shortened: at value 950 with a maximum of 1000, a delta of 100 leaves the view at
  // 950.
  const qint64 target = qint64(m_vBar->value()) + delta;
  if (target < m_vBar->minimum() || target > m_vBar->maximum())
    return;
  {
    const QSignalBlocker blockV(m_vBar);
    const QSignalBlocker blockH(m_hBar);
    m_vBar->setValue(m_viewMode->SnapVerticalValue(int(target)));
  }
  if (isVisible())
    UpdateVisiblePages(0, true);
}

void BasicDocView::FocusRequested() { m_graphicsView->setFocus(Qt::MouseFocusReason); }

void BasicDocView::SetScrollingEnabled(bool enabled) { m_scrollArea->SetScrollingEnabled(enabled); }

void BasicDocView::SetWheelEnabled(bool enabled) { m_graphicsView->SetWheelEnabled(enabled); }

// Qt emits actionTriggered after moving the slider position but before changing the value, and
// takes the value from the slider position once the slot returns. Rewriting the position here
// therefore replaces Qt's own step with the view mode's.
void BasicDocView::OnVScrollBarActionTriggered(int action) {
  if (action == QAbstractSlider::SliderPageStepAdd || action == QAbstractSlider::SliderPageStepSub)
    m_scrollArea->StopVerticalRepeat();
  if (IsMainView()) {
    // The main view moves only onto pages it has drawn ahead: while a
    // neighbour is still being drawn the step is refused and the bar keeps
    // its value (no white page scrolls in).
    if (!AllPredictionRendered()) {
      // Lowered before setValue, which also emits valueChanged when only the slider position
      // differs. OnScrollBarValueChanged sees the flag and returns, so a refused step runs no
      // layout pass.
      m_scrollActionsAllowed = false;
      m_lastVerticalValue = m_vBar->value();
      // Puts the slider position back as well, which leaves Qt nothing to carry over into the
      // value after this slot.
      m_vBar->setValue(m_viewMode->SnapVerticalValue(m_lastVerticalValue));
      return;
    }
    m_scrollActionsAllowed = true;
  }
  m_vBar->setSliderPosition(m_viewMode->GetVerticalActionValue(action));
}

void BasicDocView::OnHScrollBarActionTriggered(int action) {
  m_scrollActionsAllowed = true;
  m_hBar->setSliderPosition(m_viewMode->GetHorizontalActionValue(action));
}

// Runs once in the main view, at the first value change or settled drag: it refreshes the ranges
// and runs a pass with page 1 as the current page. Later calls return on m_scrollRangesReady.
void BasicDocView::FirstValueStep() {
  if (!IsMainView() || m_scrollRangesReady)
    return;
  UpdateScrollBars();
  if (isVisible())
    UpdateVisiblePages(1, true);
  m_scrollRangesReady = true;
}

void BasicDocView::OnScrollBarValueChanged() {
  FirstValueStep();
  if (IsMainView() && !m_scrollActionsAllowed)
    return;
  if (isVisible())
    UpdateVisiblePages(0, true);
}

void BasicDocView::SliderMoved() {
  m_useScrollValues = false;
  // Each move restarts the timer, so pages are looked up only after the slider has rested for 200
  // ms: with moves at 0, 150 and 300 ms it fires at 500 ms.
  m_dragTimer->start(200);
}

void BasicDocView::SliderDraggedToSomePosition() {
  FirstValueStep();
  m_dragTimer->stop();
  // An earlier drag stop is still waiting for its pages, so this one is tried again in 100 ms.
  if (m_dragUpdatePending) {
    m_dragTimer->start(100);
    return;
  }
  m_dragUpdatePending = true;
  // Positions are not applied: the pages at the slider are queued while the shown ones stay where
  // they are.
  if (isVisible())
    UpdateVisiblePages(0, false);
}

void BasicDocView::SliderReleasedSlot() {
  if (!IsMainView())
    return;
  m_dragTimer->stop();
  // Set before setValue, whose valueChanged signal runs a layout pass that reads this flag. With
  // tracking off, the value has stayed at its old place during the drag and is brought up to the
  // slider here.
  m_useScrollValues = true;
  m_vBar->setValue(m_viewMode->SnapVerticalValue(m_vBar->sliderPosition()));
}

void BasicDocView::OnScrollAreaResized() {
  m_viewMode->UpdateLayout();
  qreal z = m_zoom.factor;
  if (m_viewMode->FitPages(z, false)) {
    m_zoom.factor = z;
    ApplyZoomToPageItems(z);
  }
  UpdateScrollBars();
  // Passes 0 where Relayout passes the current page: after a resize the view mode decides which
  // page is current.
  UpdateVisiblePages(0, true);
}

// Takes off only the action and value connections, so that a commit can set the bars without
// starting passes of its own. The drag signals stay connected. ConnectSliders must follow, or the
// bars stop driving the view.
void BasicDocView::DisconnectSliders() {
  disconnect(m_vBar, &QScrollBar::actionTriggered, this, &BasicDocView::OnVScrollBarActionTriggered);
  disconnect(m_hBar, &QScrollBar::actionTriggered, this, &BasicDocView::OnHScrollBarActionTriggered);
  disconnect(m_vBar, &QScrollBar::valueChanged, this, &BasicDocView::OnScrollBarValueChanged);
  disconnect(m_hBar, &QScrollBar::valueChanged, this, &BasicDocView::OnScrollBarValueChanged);
}

void BasicDocView::ConnectSliders() {
  connect(m_vBar, &QScrollBar::actionTriggered, this, &BasicDocView::OnVScrollBarActionTriggered, Qt::UniqueConnection);
  connect(m_hBar, &QScrollBar::actionTriggered, this, &BasicDocView::OnHScrollBarActionTriggered, Qt::UniqueConnection);
  connect(m_vBar, &QScrollBar::valueChanged, this, &BasicDocView::OnScrollBarValueChanged, Qt::UniqueConnection);
  connect(m_hBar, &QScrollBar::valueChanged, this, &BasicDocView::OnScrollBarValueChanged, Qt::UniqueConnection);
}

bool BasicDocView::AllPredictionRendered() const { return AllPageAreRendered(m_predictedPages); }

// Asks for an image, not for the Rendered state, so a page still showing an older scaled image
// counts. An empty set gives true, which lets a view without neighbours scroll; a page without an
// item gives false.
bool BasicDocView::AllPageAreRendered(const QSet<quint32>& pages) const {
  for (quint32 n : pages) {
    BasicPageItem* item = GetPageItem(n);
    if (!item || !item->HasImage())
      return false;
  }
  return true;
}

void BasicDocView::HoldQueueing(bool hold) {
  // While held, QueuePage returns before it changes an item, so the pages still count as wanted in
  // the pass that releasing runs. Repeating the same value does nothing.
  if (m_queueingHeld == hold)
    return;
  m_queueingHeld = hold;
  if (!hold && isVisible())
    UpdateVisiblePages(GetCurrentPageNo(), true);
}

// Builds a job from the item's present size and scale and hands it to the source. With skipEqual,
// a page already waiting for an equal job is left alone, which keeps repeated layout passes from
// queueing it again. Callers whose page content has changed pass false, because an equal job would
// then still be needed.
void BasicDocView::QueuePage(quint32 n, int kind, bool skipEqual) {
  BasicPageItem* item = GetPageItem(n);
  if (!item || !m_source || m_queueingHeld)
    return;
  const InteractionMode mode = IsMainView() ? GetJobInteractionMode() : InteractionMode();
  auto job = std::make_shared<RenderingJob>(
      n, item->GetDevicePixelSize(), m_viewKind, item->NeedsFormFieldsRendering(mode), kind, item->GetRenderScaleX(),
      item->GetRenderScaleY(), BasicPageItem::GetPixelsPerPoint(), BasicPageItem::GetPixelsPerPoint(), mode);
  // The fields' looks come at the device pixels they cover.
  job->SetFormFieldsScale(item->GetFormFieldsZoom() * GetDevicePixelRatio());
  if (skipEqual) {
    if (item->GetPendingJob() && *item->GetPendingJob() == *job)
      return;
    job->SetRenderFormFields(item->NeedsFormFieldsRendering(mode));
  }
  // The item records its state and job before the source receives the job, so it already knows the
  // job when a result arrives.
  item->SetRenderState(BasicPageItem::Queued);
  item->SetPendingJob(job);
  m_source->AddJob(job);
}

// With applyPositions false the pass only updates the page sets and their jobs, leaving the items
// in place. A pageNo other than 0 overrides the current page that the view mode finds.
void BasicDocView::UpdateVisiblePages(quint32 pageNo, bool applyPositions) {
  const int count = m_pageItems.size();
  if (count == 0)
    return;
  QVector<QPointF> positions(count);
  QSet<quint32> visible;
  QSet<quint32> predicted;
  const bool continuous = m_viewMode->IsContinuous();
  quint32 current = 1;
  qreal zoom = m_zoom.factor;
  bool hNeeded = false;
  bool vNeeded = false;
  m_viewMode->GetVisiblePages(positions, visible, predicted, current, zoom, hNeeded, vNeeded,
                              applyPositions ? m_useScrollValues : false);
  // Keeps one position per page whatever the mode did to the vector, since the code below indexes
  // it by page.
  positions.resize(count);
  if (pageNo != 0)
    current = pageNo;
  bool commitReady = false;
  if (current != GetCurrentPageNo()) {
    if (IsMainView() && m_source) {
      m_source->SetCurrentPageNo(current);
      emit CurrentPageNoChanged(current);
    }
    // The jump's target is already among the visible pages, so there may be no new drawing to wait
    // for.
    commitReady = hNeeded && m_updateAfterGetPictures && m_visiblePages.contains(current);
  } else {
    // A drag that stops on the page already current brings no new page in a one-page-at-a-time
    // mode, so the move can happen now.
    commitReady = !continuous && !applyPositions && m_dragUpdatePending;
  }
  if (zoom != m_zoom.factor)
    m_zoom.factor = zoom;
  if (!hNeeded) {
    const QSignalBlocker block(m_hBar);
    // With nothing to scroll sideways the slider rests in the middle: a maximum of 300 gives 150.
    m_hBar->setSliderPosition(m_hBar->maximum() / 2);
  }
  m_scrollArea->SetScrollBarVisible(Qt::Horizontal, hNeeded);
  m_vBar->setEnabled(vNeeded);

  // Neighbours share kind 0 with the visible pages in the main view and wait under kind 1
  // elsewhere. Removal below has to use the same kind as queueing.
  const int predictedKind = IsMainView() ? 0 : 1;
  // Say page 3 is visible with neighbours 2 and 4, and a jump makes 4 visible with neighbours 3
  // and 5. Page 2 loses its job and image here. Page 4 leaves the neighbours but keeps its image
  // and, outside continuous mode, makes the waiting move ready. The next loop drops a queued job
  // of page 3 but keeps its image, as it is now a neighbour.
  for (quint32 p : m_predictedPages) {
    if (predicted.contains(p))
      continue;
    BasicPageItem* item = GetPageItem(p);
    if (!item)
      continue;
    if (item->GetRenderState() == BasicPageItem::Queued) {
      if (m_source)
        m_source->RemoveJob(predictedKind, m_viewKind, p);
      // Without this, QueuePage would find an equal pending job and skip the page although the
      // source no longer holds that job.
      item->ResetPendingJob();
    }
    if (!visible.contains(p))
      item->ReleaseImage();
    else if (!continuous && IsMainView() && (m_updateAfterGetPictures || m_dragUpdatePending))
      commitReady = true;
  }
  // Several pages can be visible in continuous mode, so this replaces the earlier answer: the move
  // waits until each has an image.
  if (continuous && IsMainView() && (m_updateAfterGetPictures || m_dragUpdatePending))
    commitReady = AllPageAreRendered(visible);
  for (quint32 p : m_visiblePages) {
    if (visible.contains(p))
      continue;
    BasicPageItem* item = GetPageItem(p);
    if (!item)
      continue;
    if (item->GetRenderState() == BasicPageItem::Queued) {
      if (m_source)
        m_source->RemoveJob(0, m_viewKind, p);
      item->ResetPendingJob();
    }
    if (!predicted.contains(p))
      item->ReleaseImage();
  }
  for (quint32 n = 1; n <= quint32(count); ++n) {
    BasicPageItem* item = m_pageItems[int(n) - 1];
    if (applyPositions) {
      // Whole pixels: a page drawn at a fractional place would be resampled
      // and its text blurred.
      item->SetTopLeft(qRound(positions[int(n) - 1].x()), qRound(positions[int(n) - 1].y()));
      item->setVisible(visible.contains(n));
    }
    const bool wanted = item->GetRenderState() != BasicPageItem::Rendered;
    // Visible is tested first, so a page in both sets is queued once, under the visible kind.
    if (visible.contains(n) && wanted)
      QueuePage(n, 0, true);
    else if (predicted.contains(n) && wanted)
      QueuePage(n, predictedKind, true);
  }
  // Stored only now, because the loops above compare the old sets with the new. They are stored
  // even when positions are not applied: during a wait m_visiblePages holds the target pages, and
  // OnRendererPageRendered checks exactly these.
  m_visiblePages = visible;
  m_predictedPages = predicted;
  const QPointF first = positions[0];
  if (std::abs(first.x() - m_lastFirstPagePos.x()) > 1e-12 || std::abs(first.y() - m_lastFirstPagePos.y()) > 1e-12) {
    m_lastFirstPagePos = first;
    emit FirstPageMoved(first);
  }
  // This pass was started by a commit. It ends the wait and returns, which keeps the commit below
  // from starting another one.
  if (m_committing) {
    m_committing = false;
    m_updateAfterGetPictures = false;
    m_dragUpdatePending = false;
    return;
  }
  if (IsMainView() && (m_updateAfterGetPictures || m_dragUpdatePending) && commitReady) {
    // The bars take the waiting slider positions with their slots disconnected, so the single
    // nested pass below is what moves the items. m_committing has to be set before that pass.
    DisconnectSliders();
    if (m_useScrollValues)
      m_vBar->setValue(m_viewMode->SnapVerticalValue(m_vBar->sliderPosition()));
    m_hBar->setValue(m_hBar->sliderPosition());
    ConnectSliders();
    m_committing = true;
    UpdateVisiblePages(pageNo, true);
    m_scrollArea->SetScrollingEnabled(true);
  }
}

void BasicDocView::QueuePageForRendering(quint32 pageNo) {
  if (m_pageItems.isEmpty() || pageNo == 0 || int(pageNo) > m_pageItems.size())
    return;
  VYK_DEBUG << "QUEUE PAGE FOR RENDERING: " << pageNo;
  // The size is refreshed first because the job takes its pixel size from the item.
  GetPageItem(pageNo)->UpdatePageSize();
  QueuePage(pageNo, 0, false);
}

void BasicDocView::UpdateFromModel(quint32 first, quint32 last) {
  // Pages outside the document have no item to update; a range reaching past
  // either end still updates the pages it covers.
  const quint32 from = std::max<quint32>(first, 1);
  // A range of 0 to 10 in a document of 4 pages becomes 1 to 4. With no pages the end is 0 and the
  // loop does not run.
  const quint32 to = std::min<quint32>(last, quint32(m_pageItems.size()));
  for (quint32 n = from; n <= to; ++n) {
    BasicPageItem* item = GetPageItem(n);
    // The old image goes and the size is read again before queueing, so the new job matches the
    // changed page. Pages outside both sets get no job until a later pass wants them.
    item->ReleaseImage();
    item->UpdatePageSize();
    if (m_visiblePages.contains(n) || m_predictedPages.contains(n))
      QueuePage(n, 0, false);
  }
  Relayout(false);
}

// Ends a wait once the target pages are drawn: the bars take the slider positions with their slots
// disconnected, then one pass moves the items and scrolling is allowed again.
void BasicDocView::CommitScrollPosition() {
  VYK_LOG << "Done, m_updateAfterGetPictures = true";
  DisconnectSliders();
  if (m_useScrollValues)
    m_vBar->setValue(m_viewMode->SnapVerticalValue(m_vBar->sliderPosition()));
  m_hBar->setValue(m_hBar->sliderPosition());
  ConnectSliders();
  m_committing = true;
  if (isVisible())
    UpdateVisiblePages(GetCurrentPageNo(), true);
  m_scrollArea->SetScrollingEnabled(true);
  // Cleared here as well, since a hidden view runs no pass that would do it.
  m_updateAfterGetPictures = false;
  m_dragUpdatePending = false;
}

void BasicDocView::OnRendererPageRendered(ConversionPagePtr page, RenderingJobPtr job) {
  const quint32 pageNo = job ? job->GetPageNo() : 0;
  if (!job || pageNo == 0 || int(pageNo) > m_pageItems.size())
    return;
  // The source reports results for other views too; the job's source tells which view kind asked
  // for it.
  if (job->GetSource() != m_viewKind)
    return;
  // The item takes its result before the check below, so the last page to arrive can complete the
  // set and start the commit.
  GetPageItem(pageNo)->OnPageRendered(page, job);
  if (!(m_updateAfterGetPictures || m_dragUpdatePending) || job->GetSource() != MainDocViewKind ||
      !AllPageAreRendered(m_visiblePages))
    return;
  CommitScrollPosition();
}

// Zoom.

void BasicDocView::ApplyZoomToPageItems(qreal factor) {
  for (BasicPageItem* item : m_pageItems) {
    // Compares whole pixel sizes: a zoom change too small to alter them keeps the image and its
    // job. m_zoom is not touched here; callers store the factor themselves.
    const QSize before = item->GetPixelSize();
    item->setScale(factor);
    if (item->GetPixelSize() != before) {
      // The old image is painted scaled until the new one arrives; a result
      // for the old size that still comes is not this item's job any more.
      item->SetRenderState(BasicPageItem::NeedsRendering);
      item->ResetPendingJob();
    }
  }
}

void BasicDocView::OnRequestZoomIn() {
  qreal next = 0;
  const QVector<qreal> factors = GetZoomFactors();
  // Expects the factors in ascending order and takes the first one above the current zoom: with
  // 0.5, 1 and 1.5, a zoom of 1.2 goes in to 1.5 and out to 1. At the end of the list next stays 0
  // and nothing happens.
  for (qreal f : factors)
    if (f > m_zoom.factor) {
      next = f;
      break;
    }
  if (next > 0)
    ZoomToScale(qobject_cast<BasicScrollArea*>(sender()) != nullptr, next);
}

void BasicDocView::OnRequestZoomOut() {
  qreal next = 0;
  const QVector<qreal> factors = GetZoomFactors();
  for (int i = factors.size() - 1; i >= 0; --i)
    if (factors[i] < m_zoom.factor) {
      next = factors[i];
      break;
    }
  if (next > 0)
    ZoomToScale(qobject_cast<BasicScrollArea*>(sender()) != nullptr, next);
}

void BasicDocView::OnZoomToScale(qreal factor) { ZoomToScale(false, factor); }

void BasicDocView::ZoomToScale(bool aroundCursor, qreal factor) {
  if (aroundCursor && IsMainView() && !m_pageItems.isEmpty()) {
    ZoomAroundViewportPoint(m_viewport->mapFromGlobal(QCursor::pos()), factor);
    return;
  }
  // Negative coordinates stand for no anchor, because the search for the page under the point
  // needs both to be 0 or more.
  ZoomAroundViewportPoint(QPoint(-1, -1), factor);
}

void BasicDocView::ZoomAroundViewportPoint(const QPoint& viewportPoint, qreal factor) {
  // Clamped before it sizes anything; a zoom of nothing is no zoom.
  const QVector<qreal> factors = GetZoomFactors();
  if (!std::isfinite(factor) || factor <= 0)
    return;
  if (!factors.isEmpty())
    factor = std::min(std::max(factor, factors.first()), factors.last());
  // Reaching the same factor changes nothing else: a fit mode stays on and ZoomChanged is not
  // emitted.
  if (factor == m_zoom.factor) {
    m_scrollArea->setFocus(Qt::MouseFocusReason);
    return;
  }
  // The page under the point, and the point within it at zoom 1.
  BasicPageItem* anchor = nullptr;
  QPointF anchorPoint;
  if (viewportPoint.x() >= 0 && viewportPoint.y() >= 0) {
    const QPointF scenePoint = m_graphicsView->mapToScene(m_graphicsView->mapFrom(m_viewport, viewportPoint));
    for (BasicPageItem* item : m_pageItems) {
      if (!item->isVisible())
        continue;
      const QRectF rect = item->sceneBoundingRect();
      if (rect.contains(scenePoint)) {
        anchor = item;
        // Worked out before the zoom changes, while the rectangle and scale still belong together:
        // 300 pixels from the page's left edge at zoom 2 is 150 at zoom 1, and will be 450 at zoom
        // 3.
        anchorPoint = (scenePoint - rect.topLeft()) / item->scale();
        break;
      }
    }
  }
  m_zoom.fitting = Factor;
  m_zoom.factor = factor;
  ApplyZoomToPageItems(factor);
  // FitPages may write to its argument, so it gets a copy and the chosen factor stands.
  qreal copy = factor;
  m_viewMode->FitPages(copy, true);
  UpdateScrollBars();
  if (isVisible())
    UpdateVisiblePages(GetCurrentPageNo(), true);
  emit ZoomChanged(m_zoom);
  // Comes last because the bars clamp to their ranges, and those fit the new page sizes only after
  // UpdateScrollBars.
  if (anchor)
    ScrollToPagePosition(anchor->GetPageNo(), viewportPoint, anchorPoint);
  m_scrollArea->setFocus(Qt::MouseFocusReason);
}

void BasicDocView::ScrollToPagePosition(quint32 pageNo, const QPoint& viewportPoint, const QPointF& pagePoint) {
  if (!GetPageItem(pageNo))
    return;
  int vertical = 0, horizontal = 0;
  m_viewMode->GetPointScrollPosition(pageNo, vertical, horizontal, viewportPoint, pagePoint.x(), pagePoint.y());
  {
    // Both bars are set silently so that one pass handles the two moves together.
    const QSignalBlocker blockV(m_vBar);
    const QSignalBlocker blockH(m_hBar);
    m_vBar->setValue(vertical);
    m_hBar->setValue(horizontal);
  }
  // The page scrolled to becomes the current one.
  if (isVisible())
    UpdateVisiblePages(pageNo, true);
}

void BasicDocView::ScrollItemPointTo(quint32 pageNo, const QPointF& itemPoint, const QPointF& viewportPoint) {
  BasicPageItem* item = GetPageItem(pageNo);
  if (!item)
    return;
  // The forced jump places the page at once; a waiting one would leave the item at its old
  // position and spoil the measurement below. A hidden view runs no pass, so nothing is measured
  // there.
  GoToPage(pageNo, true);
  if (!isVisible())
    return;
  // The page is placed now: the point's place on the viewport says how far
  // to scroll (a second pass mends the rounding of a snapped layout).
  for (int pass = 0; pass < 2; ++pass) {
    const QPointF at = m_graphicsView->mapFromScene(item->mapToScene(itemPoint));
    // Positive when the point lies below its target. At y 500 with 200 wanted, dv is 300 and a
    // value of 100 becomes 400, or the maximum if that is lower.
    const int dv = qRound(at.y() - viewportPoint.y());
    const int dh = qRound(at.x() - viewportPoint.x());
    if (dv == 0 && dh == 0)
      break;
    {
      const QSignalBlocker blockV(m_vBar);
      const QSignalBlocker blockH(m_hBar);
      m_vBar->setValue(std::min(std::max(m_vBar->minimum(), m_vBar->value() + dv), m_vBar->maximum()));
      m_hBar->setValue(std::min(std::max(m_hBar->minimum(), m_hBar->value() + dh), m_hBar->maximum()));
    }
    // The scene itself does not scroll, so the new values move the items only through a pass,
    // which the second measurement relies on.
    UpdateVisiblePages(0, true);
  }
}

void BasicDocView::SetZoomFitting(int fitting) {
  if (fitting != ActualSize && fitting != FitPage && fitting != FitWidth) {
    m_scrollArea->setFocus(Qt::MouseFocusReason);
    return;
  }
  // FitPages takes no fitting argument, so the new fitting is stored in the view before the call.
  // The factor it writes to z then becomes the zoom.
  m_zoom.fitting = ZoomFitting(fitting);
  m_zoom.factor = 1.0;
  qreal z = 0;
  m_viewMode->FitPages(z, false);
  m_zoom.factor = z;
  ApplyZoomToPageItems(z);
  UpdateScrollBars();
  if (isVisible())
    UpdateVisiblePages(GetCurrentPageNo(), true);
  emit ZoomChanged(m_zoom);
  m_scrollArea->setFocus(Qt::MouseFocusReason);
}

void BasicDocView::OnActualSizeActionTriggered() { SetZoomFitting(ActualSize); }
void BasicDocView::OnFitPageActionTriggered() { SetZoomFitting(FitPage); }
void BasicDocView::OnFitPageWidthActionTriggered() { SetZoomFitting(FitWidth); }

} // namespace Vyk
} // namespace Brevanteclor
