#include "app/Common/ProgressMonitorKOB.h"

#include "app/Common/DebugMessages.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"

#include <QMutexLocker>

namespace Brevanteclor {
namespace Vyk {

// Each operation holds the mutex for its whole run, its signal included:
// the receivers are the progress dialog's slots, which never call back.

ProgressMonitorKOB::ProgressMonitorKOB(QObject* parent) : QObject(parent) {}

bool ProgressMonitorKOB::Show(int64_t& first, int64_t& last) {
  QMutexLocker lock(&m_mutex);
  VYK_DEBUG << "PROGRESS MONITOR SHOW";
  const std::thread::id self = std::this_thread::get_id();
  if (m_depth == 0) {
    m_depth = 1;
    m_owner = self;
    emit ProgressShow();
    first = 0;
    last = UIScaled(300);
    return true;
  }
  if (self == m_owner) {
    ++m_depth;
    first = 0;
    last = UIScaled(300);
    return true;
  }
  return false;
}

void ProgressMonitorKOB::SetProgress(int64_t position) {
  QMutexLocker lock(&m_mutex);
  if (std::this_thread::get_id() == m_owner && m_depth == 1)
    emit ProgressSetProgress(static_cast<int>(position));
}

void ProgressMonitorKOB::Hide() {
  QMutexLocker lock(&m_mutex);
  // An unmatched Hide never drives the depth below zero.
  if (std::this_thread::get_id() != m_owner || m_depth == 0)
    return;
  if (--m_depth == 0)
    emit ProgressHide();
}

bool ProgressMonitorKOB::IsAborted() {
  QMutexLocker lock(&m_mutex);
  return m_aborted;
}

void ProgressMonitorKOB::OnProcessAbort() {
  QMutexLocker lock(&m_mutex);
  VYK_LOG;
  m_aborted = true;
  emit ProgressSetMessage(tr("Cancelling..."));
}

} // namespace Vyk
} // namespace Brevanteclor
