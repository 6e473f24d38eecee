#pragma once
// The caller's monitor as the engine's own threads see it. A monitor is the
// caller's object, written for the caller's thread: only its stop request
// may be asked from elsewhere (KOB::ProgressMonitor::IsAborted). A drawing
// thread's reporters get this proxy, which passes IsAborted on and keeps
// the rest to itself: Show accepts a range of its own, so that a long page
// still asks for a stop at each of its steps, and the values, ends and
// stages of that page's drawing go nowhere. The caller's monitor thus never
// hears Show, SetProgress, End or SetMessage from two threads at once.
#include "engine/ProgressMonitor.h"

namespace Brevanteclor {
namespace WRT {

class WorkerMonitor final : public ProgressMonitor {
public:
  // Steps of a worker's reporter: a stop is seen within a thousandth of its stretch.
  static constexpr int64_t kSteps = 1000;

  explicit WorkerMonitor(ProgressMonitor* caller) : m_caller(caller) {}
  ~WorkerMonitor() = default;
  WorkerMonitor(const WorkerMonitor&) = delete;
  WorkerMonitor& operator=(const WorkerMonitor&) = delete;

  // What to hand a worker: this proxy, or null for a null monitor.
  ProgressMonitor* ForWorkers() { return m_caller ? this : nullptr; }

  bool Show(int64_t& min, int64_t& max) override {
    min = 0;
    max = kSteps;
    return true;
  }
  void SetProgress(int64_t) override {}
  void End() override {}
  bool IsAborted() override { return m_caller && m_caller->IsAborted(); }
  void SetMessage(Message) override {}

private:
  ProgressMonitor* const m_caller;
};

} // namespace WRT
} // namespace Brevanteclor
