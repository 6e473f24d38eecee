#pragma once
// The common library's progress reporter over an engine monitor: it also tells
// the monitor the stage of the work.
#include "common/ProgressReporter.h"
#include "engine/ProgressMonitor.h"

#include <cstdint>

namespace Brevanteclor {
namespace WRT {

class ProgressReporter : public KOB::ProgressReporter {
public:
  // A monitor that accepts the work hears the stage at once, as given, without
  // a poll.
  ProgressReporter(ProgressMonitor* monitor, int64_t first, int64_t last, ProgressMonitor::Message message);

  // A later stage: while the abort check is on, polls the monitor first
  // ("WRT::aborted" when it asks to stop). The OCR and raster-to-vector stages
  // are announced as generic while their modules are not available.
  void SetMessage(ProgressMonitor::Message message);

  // The engine monitor, or null when this reporter reports nothing: for the
  // nested operations to report into.
  ProgressMonitor* GetMonitor() const { return monitor; }

private:
  ProgressMonitor* monitor;
};

} // namespace WRT
} // namespace Brevanteclor
