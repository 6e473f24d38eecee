#pragma once
// A progress monitor for tests of work that can be told to stop: it asks to
// stop after a number of questions (or never), and counts what it is told.
#include "common/ProgressMonitor.h"

#include <atomic>
#include <cstdint>

namespace Brevanteclor {
namespace TestSupport {

class StopMonitor : public KOB::ProgressMonitor {
public:
  // stopAtQuestion < 0: never; stopOnce: only that question answers yes.
  explicit StopMonitor(int stopAtQuestion, bool stopOnce = false) : m_stopAt(stopAtQuestion), m_stopOnce(stopOnce) {}
  bool Show(int64_t&, int64_t&) override {
    ++shows;
    return true;
  }
  void SetProgress(int64_t) override {}
  void End() override {}
  bool IsAborted() override {
    ++questions;
    if (m_stopAt < 0)
      return false;
    if (m_stopOnce)
      return questions == m_stopAt;
    return questions >= m_stopAt;
  }
  std::atomic<int> shows{0};
  std::atomic<int> questions{0};

private:
  int m_stopAt;
  bool m_stopOnce;
};

} // namespace TestSupport
} // namespace Brevanteclor
