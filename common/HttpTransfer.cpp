#include "common/HttpTransfer.h"

#include <sys/socket.h>

namespace Brevanteclor {
namespace KOB {

void HttpTransfer::Abort() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_aborted = true;
  // Shutting the socket down wakes a thread blocked in it; the socket stays
  // open (the exchange closes it), so its number cannot be reused meanwhile.
  if (m_descriptor) {
    const int fd = m_descriptor();
    if (fd >= 0)
      ::shutdown(fd, SHUT_RDWR);
  }
}

bool HttpTransfer::Aborted() const {
  std::lock_guard<std::mutex> lock(m_mutex);
  return m_aborted;
}

bool HttpTransfer::Connected(std::function<int()> descriptor) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_aborted)
    return false;
  m_descriptor = std::move(descriptor);
  return true;
}

void HttpTransfer::Disconnected() {
  std::lock_guard<std::mutex> lock(m_mutex);
  m_descriptor = nullptr;
}

} // namespace KOB
} // namespace Brevanteclor
