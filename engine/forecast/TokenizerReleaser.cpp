/*
 * Moves the freeing of tokenizers off the caller's thread. Release queues the caller's reference
 * and wakes a worker, which is started at the first call and drops whole batches. With fewer than
 * two usable processors, or if no thread can be started, the reference is dropped at once on the
 * caller's thread.
 */
#include "engine/forecast/TokenizerReleaser.h"

#include "engine/input/AsyncPageDrawer.h"
#include "engine/tokens/Tokenizer.h"

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace Brevanteclor {
namespace WRT {

struct TokenizerReleaser::State {
  std::mutex mutex;
  std::condition_variable wake;
  std::vector<std::shared_ptr<Tokenizer>> queue;
  bool stop = false;
  // Unlike queue and stop, this flag and inline_ are used without the mutex, so Release and the
  // destructor must not run at the same time.
  bool started = false;
  // No thread could be had: everything is freed on the caller's thread.
  bool inline_ = false;
  std::thread thread;

  void Run() {
    std::vector<std::shared_ptr<Tokenizer>> batch;
    for (;;) {
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [this] { return stop || !queue.empty(); });
        // An empty queue after the wait means stop was set, so whatever is still queued gets freed
        // before the thread ends and the destructor's join returns.
        if (queue.empty())
          return;
        batch.swap(queue);
      }
      // Freed outside the lock, so that the loop never waits on it.
      batch.clear();
    }
  }
};

TokenizerReleaser::TokenizerReleaser() : m_state(std::make_unique<State>()) {
  m_state->inline_ = AsyncPageDrawer::UsableProcessors() < 2;
}

TokenizerReleaser::~TokenizerReleaser() {
  if (m_state->started) {
    {
      std::lock_guard<std::mutex> lock(m_state->mutex);
      m_state->stop = true;
    }
    m_state->wake.notify_one();
    m_state->thread.join();
  }
}

void TokenizerReleaser::Release(std::shared_ptr<Tokenizer>& tokenizer) {
  if (!tokenizer)
    return;
  State& s = *m_state;
  if (!s.inline_ && !s.started) {
    try {
      s.thread = std::thread([&s] { s.Run(); });
      s.started = true;
    } catch (const std::system_error&) {
      s.inline_ = true;
    }
  }
  if (s.inline_) {
    tokenizer.reset();
    return;
  }
  {
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queue.push_back(std::move(tokenizer));
  }
  tokenizer.reset();
  s.wake.notify_one();
}

} // namespace WRT
} // namespace Brevanteclor
