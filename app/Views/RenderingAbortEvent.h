#pragma once
// The cancel flag a view shares with the rendering thread for one job. It is
// written on the GUI thread and read while the page renders, always under its
// own mutex; once set it stays set.
#include <QMutex>

namespace Brevanteclor {
namespace Vyk {

class RenderingAbortEvent {
public:
  void Abort();
  bool IsAborted() const;

private:
  mutable QMutex m_mutex;
  bool m_aborted = false;
};

} // namespace Vyk
} // namespace Brevanteclor
