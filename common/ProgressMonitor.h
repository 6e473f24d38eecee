#pragma once
// Implemented by the caller of a long operation (a progress dialog, or a mere
// cancellation watch). The operation talks to it through a ProgressReporter.
#include <cstdint>

namespace Brevanteclor {
namespace KOB {

class ProgressMonitor {
public:
  // A reporter starts. min and max hold the job's own first and last position;
  // the monitor may replace them by the range of values it wants (they may run
  // downwards). Answering false declines: the reporter then never calls again.
  virtual bool Show(int64_t &min, int64_t &max) = 0;
  // A new value, always inside the range that Show left.
  virtual void SetProgress(int64_t value) = 0;
  // Once for every Show that answered true.
  virtual void End() = 0;
  // True when the work is to stop; may be set from another thread.
  virtual bool IsAborted() = 0;

protected:
  ~ProgressMonitor() {}
};

} // namespace KOB
} // namespace Brevanteclor
