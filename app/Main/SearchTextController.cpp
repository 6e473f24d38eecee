#include "app/Main/SearchTextController.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Dialogs/ConnectProgressSignals.h"
#include "app/Dialogs/ConversionProgressDialog.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/InfoMessageDialog.h"
#include "app/Options/MainUIOptions.h"
#include "app/Views/BasicPageItem.h"
#include "app/Views/MainDocView.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Views/MainDocViewPageItem.h"
#include "app/Wrappers/ConversionDocument.h"

#include <QGraphicsView>

namespace Brevanteclor {
namespace Vyk {

SearchTextController::TextSearcher::TextSearcher(ConversionDocument* document, QObject* parent)
    : QThread(parent), m_document(document), m_monitor(new ProgressMonitorWRT(1, this)) {
  qRegisterMetaType<KOB::Errors>("Brevanteclor::KOB::Errors");
}

void SearchTextController::TextSearcher::Start(const QString& text, bool wholeWords, bool matchCase) {
  if (!isRunning()) {
    m_text = text;
    m_wholeWords = wholeWords;
    m_matchCase = matchCase;
    m_found = false;
    m_monitor->Reset();
  }
  start();
}

bool SearchTextController::TextSearcher::IsFound() {
  QMutexLocker lock(&m_mutex);
  return m_found;
}

void SearchTextController::TextSearcher::ResetPageNo() {
  QMutexLocker lock(&m_mutex);
  m_pageNo = 1;
}

quint32 SearchTextController::TextSearcher::GetPageNo() {
  QMutexLocker lock(&m_mutex);
  return m_pageNo;
}

RectAUS SearchTextController::TextSearcher::GetHit() {
  QMutexLocker lock(&m_mutex);
  return m_hit;
}

void SearchTextController::TextSearcher::run() {
  try {
    KOB::Errors errors;
    {
      QMutexLocker lock(&m_mutex);
      m_found = m_document->Search(m_pageNo, m_text, m_wholeWords, m_matchCase, m_monitor, m_hit, &errors);
    }
    if (!errors.empty())
      throw errors;
    emit SearchTextCompleted();
  } catch (const KOB::Errors& errors) {
    if (m_monitor->IsAborted())
      emit SearchTextCancelled();
    else
      emit ConversionError(errors);
  } catch (const std::exception& e) {
    emit ConversionError(KOB::Errors(KOB::ErrorCode::FromException(e), "virtual void Brevanteclor::Vyk::SearchTextController::TextSearcher::run()", __LINE__));
  } catch (...) {
    emit ConversionError(KOB::Errors(GetErrorName(ERR_UNKNOWN),
                                     "virtual void Brevanteclor::Vyk::SearchTextController::TextSearcher::run()",
                                     __LINE__));
  }
}

SearchTextController::SearchTextController(MainDocView* view) : QObject(view), m_view(view) {}

SearchTextController::~SearchTextController() {
  if (m_searcher) {
    m_searcher->GetMonitor()->OnProcessAbort();
    m_searcher->wait();
  }
}

void SearchTextController::SearchNext(const QString& text) {
  // An empty text goes to the engine too, which refuses it: the error box
  // says so.
  if (!m_searcher) {
    m_searcher = new TextSearcher(m_view->GetDocument(), this);
    // Each outcome reaches the GUI thread queued.
    connect(m_searcher, &TextSearcher::SearchTextCompleted, this, &SearchTextController::OnSearchTextCompleted);
    connect(m_searcher, &TextSearcher::SearchTextCancelled, this, &SearchTextController::OnSearchTextCancelled);
    connect(m_searcher, &TextSearcher::ConversionError, this, &SearchTextController::OnConversionError);
  }
  auto* dialog = new ConversionProgressDialog(tr("Searching"), true, m_view);
  ConnectProgressSignals(dialog, m_searcher->GetMonitor());
  // Closed when the run ends; the overlay deletes it on its closing.
  connect(m_searcher, &QThread::finished, dialog, &ConversionProgressDialog::OnConversionFinished);
  if (m_view->GetOverlay())
    m_view->GetOverlay()->ShowDialog(dialog);

  if (text == m_lastText) {
    // While a run goes on, IsFound and ResetPageNo would wait for the run's
    // lock with the progress box's Cancel out of reach: the running search
    // keeps its own page and result.
    if (!m_searcher->isRunning() && !m_searcher->IsFound())
      m_searcher->ResetPageNo();
  } else {
    QStringList recent = MainUIOptions::Instance()->GetRecentSearches();
    recent.removeAll(text);
    recent.prepend(text);
    MainUIOptions::Instance()->SetRecentSearches(recent);
    m_lastText = text;
  }
  InteractionMode busy = m_view->GetInteractionMode();
  busy.locked = true;
  m_view->SetInteractionMode(busy);
  m_searcher->Start(text, MainUIOptions::Instance()->GetSearchWholeWords(),
                    MainUIOptions::Instance()->GetSearchCaseSensitive());
}

void SearchTextController::ClearHighlight() {
  if (m_highlightPage == 0)
    return;
  // The next search starts afresh from page 1: in the engine and in the
  // searcher (a running search keeps its page; it is never reset under it).
  m_view->GetDocument()->ResetSearch(nullptr);
  if (m_searcher && !m_searcher->isRunning())
    m_searcher->ResetPageNo();
  if (MainDocViewPageItem* item = m_view->GetPageItem(m_highlightPage)) {
    item->ClearSearchHitRect();
    item->update();
  }
  m_highlightPage = 0;
}

void SearchTextController::EndSession() {
  // The signal is the run's last step: the thread is at its end.
  m_searcher->wait();
}

void SearchTextController::FinishSession() {
  // After every search the view is in its default tool, not busy, whatever
  // tool was chosen before.
  m_view->SetDefaultInteractionMode();
  emit SearchingSessionDone();
}

void SearchTextController::OnSearchTextCompleted() {
  EndSession();
  if (!m_searcher->IsFound()) {
    // Also the end of a run that has gone round to the page it began on: the
    // reader is told so, and the next find starts again from page 1.
    InfoMessageDialog::Exec(tr("No matches found."), nullptr);
    ClearHighlight();
  } else {
    ShowHit(m_searcher->GetPageNo(), m_searcher->GetHit());
  }
  FinishSession();
}

void SearchTextController::ShowHit(quint32 pageNo, const RectAUS& hit) {
  if (m_highlightPage != 0 && m_highlightPage != pageNo) {
    if (MainDocViewPageItem* shown = m_view->GetPageItem(m_highlightPage)) {
      shown->ClearSearchHitRect();
      shown->update();
    }
  }
  m_highlightPage = pageNo;
  MainDocViewPageItem* item = m_view->GetPageItem(pageNo);
  if (!item)
    return;
  const QRectF pixels = BasicPageItem::PointsToPixelsRect(QRectF(hit.x, hit.y, hit.width, hit.height));
  item->SetSearchHitRect(pixels);
  item->update();
  // Only the part of the hit on its page counts.
  const QRectF r = item->mapToScene(pixels).boundingRect().intersected(item->sceneBoundingRect());
  const QPointF topLeft = r.topLeft();
  const QPointF bottomRight = r.bottomRight();
  bool scroll = true;
  QPointF target = r.center();
  QGraphicsView* graphics = m_view->GetGraphicsView();
  if (item->isVisible() && graphics) {
    const QRectF shown = graphics->mapToScene(graphics->rect()).boundingRect();
    const bool topLeftIn = shown.contains(topLeft);
    const bool bottomRightIn = shown.contains(bottomRight);
    if (topLeftIn && bottomRightIn)
      scroll = false;
    else if (topLeftIn)
      target = bottomRight;
    else if (bottomRightIn)
      target = topLeft;
  }
  if (!scroll)
    return;
  const QPointF points = BasicPageItem::PixelsToPoints(item->mapFromScene(target));
  m_view->ScrollToPagePosition(pageNo, -1, points.x(), points.y());
}

void SearchTextController::OnSearchTextCancelled() {
  EndSession();
  // The old hit is no answer to the cancelled search.
  ClearHighlight();
  FinishSession();
}

void SearchTextController::OnConversionError(KOB::Errors errors) {
  EndSession();
  ErrorMessageDialog::Exec(errors, m_view);
  ClearHighlight();
  FinishSession();
}

} // namespace Vyk
} // namespace Brevanteclor
