#include "app/Main/SearchTextController.h"

#include "app/Common/ErrorTexts.h"
#include "app/Common/LogStream.h"
#include "app/Conversion/ProgressMonitorWRT.h"
#include "app/Dialogs/ErrorMessageDialog.h"
#include "app/Dialogs/GeneralProgressDialog.h"
#include "app/Options/MainUIOptions.h"
#include "app/Views/DocumentTabView.h"
#include "app/Views/MainDocViewOverlay.h"
#include "app/Wrappers/ConversionDocument.h"

#include <QMessageBox>

namespace Brevanteclor {
namespace Vyk {

SearchTextController::TextSearcher::TextSearcher(ConversionDocument* document, QObject* parent)
    : QThread(parent), m_document(document), m_monitor(new ProgressMonitorWRT(ProgressMonitorWRT::Searching, this)) {}

void SearchTextController::TextSearcher::Start(const QString& text, bool wholeWords, bool matchCase) {
  if (!isRunning()) {
    m_text = text;
    m_wholeWords = wholeWords;
    m_matchCase = matchCase;
    m_found = false;
    m_outcome = 0;
    m_errors.clear();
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
  } catch (const KOB::Errors& errors) {
    m_outcome = m_monitor->IsAborted() ? 1 : 2;
    m_errors = errors;
  } catch (const std::exception& e) {
    m_outcome = 2;
    m_errors = ErrorsFromStdException(e, "virtual void Brevanteclor::Vyk::SearchTextController::TextSearcher::run()",
                                      __LINE__);
  } catch (...) {
    m_outcome = 2;
    m_errors = KOB::Errors(GetErrorName(ERR_UNKNOWN),
                           "virtual void Brevanteclor::Vyk::SearchTextController::TextSearcher::run()", __LINE__);
  }
}

SearchTextController::SearchTextController(DocumentTabView* view) : QObject(view), m_view(view) {}

SearchTextController::~SearchTextController() {
  if (m_searcher) {
    m_searcher->GetMonitor()->OnProcessAbort();
    m_searcher->wait();
  }
}

bool SearchTextController::IsSearching() const { return m_searcher && m_searcher->isRunning(); }

void SearchTextController::SearchNext(const QString& text) {
  if (text.isEmpty() || IsSearching())
    return;
  if (!m_searcher) {
    m_searcher = new TextSearcher(m_view->GetDocument(), this);
    // The thread's end reaches the GUI thread queued; the outcome is read then.
    connect(m_searcher, &QThread::finished, this, &SearchTextController::OnSearcherFinished, Qt::QueuedConnection);
  }
  auto* dialog = new GeneralProgressDialog(tr("Searching"), m_view);
  ProgressMonitorWRT* monitor = m_searcher->GetMonitor();
  connect(monitor, &ProgressMonitorWRT::ProgressShow, dialog, &GeneralProgressDialog::OnProgressShow);
  connect(monitor, &ProgressMonitorWRT::ProgressSetProgress, dialog, &GeneralProgressDialog::OnProgressSetProgress);
  connect(monitor, &ProgressMonitorWRT::ProgressHide, dialog, &GeneralProgressDialog::OnProgressHide);
  connect(dialog, &GeneralProgressDialog::Aborted, monitor, &ProgressMonitorWRT::OnProcessAbort, Qt::DirectConnection);
  m_dialog = dialog;
  if (m_view->GetOverlay())
    m_view->GetOverlay()->ShowDialog(dialog);

  if (text == m_lastText) {
    if (!m_searcher->IsFound())
      m_searcher->ResetPageNo();
  } else {
    QStringList recent = MainUIOptions::Instance()->GetRecentSearches();
    recent.removeAll(text);
    recent.prepend(text);
    MainUIOptions::Instance()->SetRecentSearches(recent);
    m_lastText = text;
  }
  m_view->SetBusy(true);
  m_searcher->Start(text, MainUIOptions::Instance()->GetSearchWholeWords(),
                    MainUIOptions::Instance()->GetSearchCaseSensitive());
}

void SearchTextController::ClearHighlight() {
  if (m_highlightPage == 0)
    return;
  m_view->ClearSearchHit();
  m_highlightPage = 0;
}

void SearchTextController::OnSearcherFinished() {
  if (m_dialog) {
    m_dialog->OnProcessFinished();
    m_dialog->deleteLater();
  }
  m_view->SetBusy(false);
  const int outcome = m_searcher->GetOutcome();
  if (outcome == 2) {
    ErrorMessageDialog::Exec(m_searcher->GetErrors(), nullptr);
  } else if (outcome == 0) {
    if (!m_searcher->IsFound()) {
      ClearHighlight();
      QMessageBox box(QMessageBox::Information, tr("Tovi PDF Reader"), tr("No matches found."), QMessageBox::Ok,
                      m_view);
      box.exec();
    } else {
      m_highlightPage = m_searcher->GetPageNo();
      m_view->ShowSearchHit(m_highlightPage, m_searcher->GetHit());
    }
  }
  emit SearchingSessionDone();
}

} // namespace Vyk
} // namespace Brevanteclor
