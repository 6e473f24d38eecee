// A progress monitor that asks the conversion to stop at its Nth poll
// (0: never). The drawing threads and the converter may poll it at once, so
// it counts atomically; it also counts when it never stops, which tells a test
// how many polls a whole run makes.
#pragma once

#include "engine/ProgressMonitor.h"

#include <atomic>
#include <cstdint>

namespace Brevanteclor::TestTools {

class AbortingMonitor : public WRT::ProgressMonitor {
public:
  explicit AbortingMonitor(int64_t abortAtPoll) : m_abortAtPoll(abortAtPoll) {}
  bool Show(int64_t& min, int64_t& max) override {
    min = 0;
    max = 1000;
    return true;
  }
  void SetProgress(int64_t) override {}
  void End() override {}
  bool IsAborted() override {
    const int64_t poll = ++m_polls;
    if (m_abortAtPoll > 0 && poll >= m_abortAtPoll) {
      m_aborted = true;
      return true;
    }
    return false;
  }
  void SetMessage(Message) override {}
  int64_t Polls() const { return m_polls.load(); }
  bool Aborted() const { return m_aborted.load(); }

private:
  const int64_t m_abortAtPoll;
  std::atomic<int64_t> m_polls{0};
  std::atomic<bool> m_aborted{false};
};

} // namespace Brevanteclor::TestTools
