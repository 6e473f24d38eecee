/*
 * Holds the mutex for one write or one read of the flag, so neither thread waits long.
 */
#include "app/Views/RenderingAbortEvent.h"

#include <QMutexLocker>

namespace Brevanteclor {
namespace Vyk {

void RenderingAbortEvent::Abort() {
  QMutexLocker lock(&m_mutex);
  m_aborted = true;
}

bool RenderingAbortEvent::IsAborted() const {
  QMutexLocker lock(&m_mutex);
  return m_aborted;
}

} // namespace Vyk
} // namespace Brevanteclor
