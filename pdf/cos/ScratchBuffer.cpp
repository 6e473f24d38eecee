/*
 * Keeps one process-wide malloc block behind a mutex that stays locked between calls, from
 * GetBuffer until ReleaseBuffer on the same thread. The holder field records which thread that is,
 * so the calls in between can check ownership without touching the mutex. Allocate must have
 * succeeded before GetBuffer works; the block then grows on demand until Free drops it.
 */
#include "pdf/cos/ScratchBuffer.h"

#include "common/ErrorCode.h"
#include "pdf/Raise.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

namespace ScratchBufferDetail {

const size_t kDefaultLimit = size_t(1) << 30;

struct Buffer {
  std::mutex mutex;                      // held from GetBuffer to ReleaseBuffer
  std::atomic<std::thread::id> holder{}; // the thread holding the mutex, if any
  uint8_t* data = nullptr;
  size_t size = 0;
  std::atomic<size_t> limit{kDefaultLimit};
};

// Constructed on first use, which the language makes thread-safe, so even callers in static
// initialisers find it ready.
Buffer& GetState() {
  static Buffer buffer;
  return buffer;
}

// Reliable without the mutex: a thread's id is stored only by that thread, so a concurrent change
// by another one cannot make the answer wrong.
bool IsHeldByMe(const Buffer& buffer) { return buffer.holder.load() == std::this_thread::get_id(); }

// A fresh block when there is none, otherwise a reallocation that keeps the
// contents. On failure the old block and size are untouched.
bool ReAllocateBuffer(Buffer& buffer, size_t size) {
  void* block = buffer.data ? std::realloc(buffer.data, size) : std::malloc(size);
  if (!block)
    return false;
  buffer.data = static_cast<uint8_t*>(block);
  buffer.size = size;
  return true;
}

void Lock(Buffer& buffer) {
  try {
    buffer.mutex.lock();
  } catch (const std::system_error& e) {
    throw KOB::Errors(KOB::ErrorCode::FromException(e), __PRETTY_FUNCTION__, __LINE__);
  }
  buffer.holder.store(std::this_thread::get_id());
}

void Unlock(Buffer& buffer) {
  // Cleared while the mutex is still held; after the unlock this store could wipe out the id of
  // the next holder.
  buffer.holder.store(std::thread::id());
  buffer.mutex.unlock();
}

} // namespace ScratchBufferDetail

uint8_t* GetBuffer(size_t minSize) {
  ScratchBufferDetail::Buffer& buffer = ScratchBufferDetail::GetState();
  // Must come before Lock, since locking a std::mutex again on the owning thread is undefined.
  if (ScratchBufferDetail::IsHeldByMe(buffer))
    MUZ_THROW(ERR_OBJECT_BUSY);
  ScratchBufferDetail::Lock(buffer);
  if (!buffer.data) {
    ScratchBufferDetail::Unlock(buffer);
    MUZ_THROW(ERR_NOT_INITIALIZED);
  }
  if (buffer.size < minSize) {
    const size_t limit = buffer.limit.load();
    if (minSize > limit) {
      ScratchBufferDetail::Unlock(buffer);
      MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
    }
    if (!ScratchBufferDetail::ReAllocateBuffer(buffer, minSize)) {
      ScratchBufferDetail::Unlock(buffer);
      MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
    }
  }
  return buffer.data;
}

size_t GetBufferSize(uint8_t* pointer) {
  ScratchBufferDetail::Buffer& buffer = ScratchBufferDetail::GetState();
  if (!pointer || !ScratchBufferDetail::IsHeldByMe(buffer) || pointer != buffer.data)
    MUZ_THROW(ERR_WRONG_PARAM);
  return buffer.size;
}

uint8_t* ExtendBuffer(uint8_t* pointer) {
  ScratchBufferDetail::Buffer& buffer = ScratchBufferDetail::GetState();
  if (!pointer || !ScratchBufferDetail::IsHeldByMe(buffer) || pointer != buffer.data)
    MUZ_THROW(ERR_WRONG_PARAM);
  const size_t limit = buffer.limit.load();
  if (buffer.size >= limit)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES);
  // Comparing with half the limit keeps the doubling from passing the limit or overflowing. With a
  // limit of 1024 MiB, 400 MiB becomes 800 MiB and then 1024 MiB.
  const size_t doubled = buffer.size > limit / 2 ? limit : buffer.size * 2;
  if (!ScratchBufferDetail::ReAllocateBuffer(buffer, doubled))
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  return buffer.data;
}

void ReleaseBuffer(uint8_t* pointer) {
  ScratchBufferDetail::Buffer& buffer = ScratchBufferDetail::GetState();
  if (!pointer || !ScratchBufferDetail::IsHeldByMe(buffer) || pointer != buffer.data)
    MUZ_THROW(ERR_WRONG_PARAM);
  ScratchBufferDetail::Unlock(buffer);
}

void SetBufferLimit(size_t bytes) { ScratchBufferDetail::GetState().limit.store(bytes); }

size_t GetBufferLimit() { return ScratchBufferDetail::GetState().limit.load(); }

namespace ScratchBufferControl {

bool Allocate(size_t size) {
  ScratchBufferDetail::Buffer& buffer = ScratchBufferDetail::GetState();
  if (ScratchBufferDetail::IsHeldByMe(buffer))
    MUZ_THROW(ERR_OBJECT_BUSY);
  ScratchBufferDetail::Lock(buffer);
  bool done = true;
  if (!buffer.data || buffer.size != size) {
    // The old content is not carried over, so freeing first avoids holding two blocks at once. If
    // the new allocation fails, data stays null and GetBuffer raises ERR_NOT_INITIALIZED.
    std::free(buffer.data);
    buffer.data = nullptr;
    buffer.size = 0;
    done = ScratchBufferDetail::ReAllocateBuffer(buffer, size);
  }
  if (done && buffer.limit.load() < size)
    buffer.limit.store(size);
  ScratchBufferDetail::Unlock(buffer);
  return done;
}

bool Free() {
  ScratchBufferDetail::Buffer& buffer = ScratchBufferDetail::GetState();
  // try_lock turns a busy buffer into an immediate false instead of a wait. The holder test comes
  // first because try_lock on the owning thread is undefined.
  if (ScratchBufferDetail::IsHeldByMe(buffer) || !buffer.mutex.try_lock())
    return false;
  std::free(buffer.data);
  buffer.data = nullptr;
  buffer.size = 0;
  buffer.mutex.unlock();
  return true;
}

} // namespace ScratchBufferControl

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
