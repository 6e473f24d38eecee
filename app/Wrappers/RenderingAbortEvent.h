#pragma once
// The aborted flag a rendering job shares with the rendering thread and the
// page renderer's progress monitor: setting it makes the page rendering stop
// with "KOB::aborted".
#include <QMutex>
#include <QMutexLocker>

namespace Brevanteclor {
namespace Vyk {

class RenderingAbortEvent {
public:
  void Set() {
    QMutexLocker lock(&m_mutex);
    m_aborted = true;
  }
  bool IsSet() {
    QMutexLocker lock(&m_mutex);
    return m_aborted;
  }

private:
  QMutex m_mutex;
  bool m_aborted = false;
};

} // namespace Vyk
} // namespace Brevanteclor
