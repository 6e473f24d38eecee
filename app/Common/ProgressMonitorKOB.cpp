#include "app/Common/ProgressMonitorKOB.h"

#include "app/Common/DebugMessages.h"
#include "app/Common/LogStream.h"
#include "app/Common/UIHelpers.h"

#include <QtDebug>
#include <climits>

namespace Brevanteclor {
namespace Vyk {

ProgressMonitorKOB::ProgressMonitorKOB(QObject* parent) : QObject(parent) {}

bool ProgressMonitorKOB::Show(int64_t& first, int64_t& last) {
  VYK_DEBUG << "PROGRESS MONITOR SHOW";
  bool emitShow = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::thread::id self = std::this_thread::get_id();
    if (m_depth == 0) {
      m_depth = 1;
      m_owner = self;
      emitShow = true;
    } else if (self == m_owner) {
      ++m_depth;
    } else {
      return false;
    }
  }
  first = 0;
  last = UIScaled(300);
  if (emitShow)
    emit ProgressShow();
  return true;
}

void ProgressMonitorKOB::SetProgress(int64_t position) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (std::this_thread::get_id() != m_owner || m_depth != 1)
      return;
  }
  emit ProgressSetProgress(static_cast<int>(std::max<int64_t>(INT_MIN, std::min<int64_t>(INT_MAX, position))));
}

void ProgressMonitorKOB::Hide() {
  bool emitHide = false;
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An unmatched Hide never drives the depth below zero.
    if (std::this_thread::get_id() != m_owner || m_depth == 0)
      return;
    emitHide = --m_depth == 0;
  }
  if (emitHide)
    emit ProgressHide();
}

void ProgressMonitorKOB::OnProcessAbort() {
  VYK_LOG;
  m_aborted = true;
  emit ProgressSetMessage(tr("Cancelling..."));
}

} // namespace Vyk
} // namespace Brevanteclor
