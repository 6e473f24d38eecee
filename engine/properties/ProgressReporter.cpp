/*
 * Forwards the stage of the work to a monitor that the base reporter has accepted, and drops it
 * silently otherwise.
 */
#include "engine/properties/ProgressReporter.h"

#include "engine/Raise.h"
#include "engine/input/OCR.h"

namespace Brevanteclor {
namespace WRT {

ProgressReporter::ProgressReporter(ProgressMonitor* monitor, int64_t first, int64_t last,
                                   ProgressMonitor::Message message)
    : KOB::ProgressReporter(monitor, first, last), monitor(monitor) {
  // The parameter hides the member of the same name, so this-> is what makes the else branch clear
  // the stored pointer.
  if (KOB::ProgressReporter::GetMonitor())
    this->monitor->SetMessage(message);
  else
    this->monitor = nullptr;
}

void ProgressReporter::SetMessage(ProgressMonitor::Message message) {
  if (!monitor)
    return;
  if (IsEnabled() && monitor->IsAborted())
    WRT_THROW(aborted);
  if ((message == ProgressMonitor::OCR && !OCR::IsAvailable()) ||
      (message == ProgressMonitor::R2V && !R2V::IsAvailable()))
    message = ProgressMonitor::Generic;
  monitor->SetMessage(message);
}

} // namespace WRT
} // namespace Brevanteclor
