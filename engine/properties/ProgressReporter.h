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
  // A monitor that accepts the work hears the stage at once, without a poll.
  ProgressReporter(ProgressMonitor* monitor, int64_t first, int64_t last, ProgressMonitor::Message message);

  // A later stage: polls the monitor first ("WRT::aborted" when it asks to
  // stop). The OCR and raster-to-vector stages are announced as generic: this
  // program has neither module.
  void SetMessage(ProgressMonitor::Message message);

private:
  ProgressMonitor* m_engineMonitor;
};

} // namespace WRT
} // namespace Brevanteclor
