#include "app/Conversion/ProgressMonitorWRT.h"

#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"

namespace Brevanteclor {
namespace Vyk {

ProgressMonitorWRT::ProgressMonitorWRT(int kind, QObject* parent) : QObject(parent), m_kind(kind) {}

bool ProgressMonitorWRT::Show(int64_t& first, int64_t& last) {
  QMutexLocker lock(&m_mutex);
  const pthread_t caller = pthread_self();
  if (m_depth > 0 && !pthread_equal(caller, m_owner))
    return false;
  if (m_depth == 0) {
    m_owner = caller;
    m_depth = 1;
    // Emitted under the lock: the receivers are queued.
    emit ProgressShow();
  } else {
    ++m_depth;
  }
  // The dialog's range, so that values reach its bar one to one; a nested
  // range gets the same and is not shown.
  first = 0;
  last = UIScaled(300);
  return true;
}

void ProgressMonitorWRT::SetProgress(int64_t position) {
  QMutexLocker lock(&m_mutex);
  if (m_depth != 1 || !pthread_equal(pthread_self(), m_owner))
    return;
  emit ProgressSetProgress(static_cast<int>(position));
}

void ProgressMonitorWRT::Hide() {
  QMutexLocker lock(&m_mutex);
  if (m_depth == 0 || !pthread_equal(pthread_self(), m_owner))
    return;
  if (--m_depth == 0)
    emit ProgressHide();
}

void ProgressMonitorWRT::SetMessage(Message message) {
  QMutexLocker lock(&m_mutex);
  if (!pthread_equal(pthread_self(), m_owner))
    return;
  emit ProgressSetMessage(MessageText(message));
}

void ProgressMonitorWRT::Reset() {
  QMutexLocker lock(&m_mutex);
  m_aborted = false;
  m_depth = 0;
}

bool ProgressMonitorWRT::IsAborted() {
  QMutexLocker lock(&m_mutex);
  return m_aborted;
}

void ProgressMonitorWRT::OnProcessAbort() {
  QMutexLocker lock(&m_mutex);
  // The entry names this function; it needs no text.
  { VYK_LOG; }
  m_aborted = true;
}

QString ProgressMonitorWRT::MessageText(Message message) const {
  switch (message) {
  case WRT::ProgressMonitor::Generic:
    switch (m_kind) {
    case 0: return tr("Opening");
    case 1: return tr("Converting");
    case 2: return tr("Searching");
    case 3: return tr("Recalculating");
    default: return QString();
    }
  case WRT::ProgressMonitor::PreConversion: return tr("Document Pre-conversion");
  case WRT::ProgressMonitor::BackgroundImage: return tr("Generating Background Image");
  case WRT::ProgressMonitor::ParsingPageContent: return tr("Parsing Page Content");
  case WRT::ProgressMonitor::Opening: return tr("Opening");
  case WRT::ProgressMonitor::Saving: return tr("Saving");
  case WRT::ProgressMonitor::TableStructures: return tr("Calculating Table Structures");
  case WRT::ProgressMonitor::DocumentAnalysis: return tr("Performing Document Analysis");
  case WRT::ProgressMonitor::R2V: return tr("Performing R2V");
  case WRT::ProgressMonitor::TrainingTemplate: return tr("Training template");
  case WRT::ProgressMonitor::ProbingMatcher: return tr("Probing template's matcher");
  case WRT::ProgressMonitor::MatchingPatterns: return tr("Matching objects to patterns");
  // Code 1 and codes past the table: no text (the dialog keeps its own).
  default: return QString();
  }
}

} // namespace Vyk
} // namespace Brevanteclor
