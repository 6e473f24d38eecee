#include "engine/properties/ProgressReporter.h"

#include "engine/Raise.h"

namespace Brevanteclor {
namespace WRT {

ProgressReporter::ProgressReporter(ProgressMonitor* monitor, int64_t first, int64_t last,
                                   ProgressMonitor::Message message)
    : KOB::ProgressReporter(monitor, first, last), m_engineMonitor(GetMonitor() ? monitor : nullptr) {
  if (m_engineMonitor)
    m_engineMonitor->SetMessage(message);
}

void ProgressReporter::SetMessage(ProgressMonitor::Message message) {
  if (!m_engineMonitor)
    return;
  if (m_engineMonitor->IsAborted())
    WRT_THROW(aborted);
  if (message == ProgressMonitor::ocr || message == ProgressMonitor::r2v)
    message = ProgressMonitor::generic;
  m_engineMonitor->SetMessage(message);
}

} // namespace WRT
} // namespace Brevanteclor
