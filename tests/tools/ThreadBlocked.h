// Whether a thread of this process sleeps in the kernel (waiting on a lock, a
// join, a semaphore), read from /proc. A test that must know another thread
// has reached the point where it waits polls this instead of giving the
// thread a fixed time to get there, which a loaded machine can overrun.
#pragma once

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <thread>

namespace Brevanteclor::TestTools {

inline pid_t CurrentThreadId() { return gettid(); }

// Reads with plain system calls into the stack: the reader never waits on an
// allocator lock that the watched thread might be holding.
inline bool IsThreadBlocked(pid_t thread) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/self/task/%d/stat", static_cast<int>(thread));
  const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0)
    return false;
  char line[512];
  const ssize_t n = ::read(fd, line, sizeof line - 1);
  ::close(fd);
  if (n <= 0)
    return false;
  line[n] = '\0';
  // The thread's name, in parentheses, may hold spaces and parentheses of its
  // own: the state comes after the last one.
  const char* name = std::strrchr(line, ')');
  return name && name[1] == ' ' && name[2] == 'S';
}

// True once the thread sleeps; false when ended() says it has gone on without
// waiting, or after timeoutMs (a thread that never waits, or ended).
inline bool WaitUntilBlocked(pid_t thread, const std::function<bool()>& ended = nullptr, int timeoutMs = 30000) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!IsThreadBlocked(thread)) {
    if ((ended && ended()) || std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::yield();
  }
  return true;
}

} // namespace Brevanteclor::TestTools
