#pragma once
// One stretch of a long operation's work, created on the stack: maps the job's
// positions onto the monitor's range, reports each changed value once, and turns
// a cancellation request into the error "KOB::aborted".
#include <cstdint>

namespace Brevanteclor {
namespace KOB {

class ProgressMonitor;

class ProgressReporter {
public:
  // A null monitor, an empty range (start == end) or a monitor that declines
  // leave a reporter that does nothing and never raises.
  ProgressReporter(ProgressMonitor *monitor, int64_t start, int64_t end);
  // Calls the monitor's End once when it is held, also while an error unwinds.
  virtual ~ProgressReporter();

  // Positions outside the job's range are clamped. When the mapped value
  // changes: asks IsAborted (while enabled) and raises "KOB::aborted", or sends
  // the value.
  void SetProgress(int64_t position);
  ProgressReporter &operator++();
  void operator++(int);
  // A stretch that must not stop half-way keeps reporting without the test.
  void SetEnabled(bool enabled) { m_enabled = enabled; }
  bool IsEnabled() const { return m_enabled; }
  bool IsAborted() const;
  ProgressMonitor *GetMonitor() const { return m_monitor; }

private:
  ProgressReporter(const ProgressReporter &) = delete;
  ProgressReporter &operator=(const ProgressReporter &) = delete;

  ProgressMonitor *m_monitor;
  int64_t m_start;
  int64_t m_end;
  bool m_enabled;
  int64_t m_low;
  int64_t m_high;
  double m_scale;
  int64_t m_position;
  int64_t m_last;
  // False until a value was sent: the first changed value is always reported,
  // also when the monitor's range leaves no integer above it for m_last.
  bool m_sent;
};

} // namespace KOB
} // namespace Brevanteclor
