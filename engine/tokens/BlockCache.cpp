#include "engine/tokens/BlockCache.h"

#include <cstdint>
#include <mutex>
#include <new>

namespace Brevanteclor {
namespace WRT {

namespace BlockCacheDetail {

constexpr size_t sizeCount = BlockCache::largestBlock / BlockCache::step;

// A kept block: the next of its batch, and (in a batch's first block, while
// the batch stands in the depot) the next batch.
struct FreeBlock {
  FreeBlock* next;
  FreeBlock* nextBatch;
};
static_assert(sizeof(FreeBlock) <= BlockCache::step, "a kept block holds its links");

struct Batch {
  FreeBlock* first;
  uint32_t count;
};

// A thread's blocks of one size: the batch it takes from and gives to, and
// a full one in reserve, so that a thread that takes and gives by turns
// across a batch's edge does not go to the depot every time.
struct Shelf {
  Batch current;
  Batch spare;
};

// Plain data, so a thread's shelves need no construction guard on every
// ask: they start zeroed. `live` says the closer below is armed; once
// `closed` (the thread is ending) blocks go past the thread's shelves.
struct ThreadShelves {
  Shelf shelves[sizeCount];
  size_t blocks;
  bool live;
  bool closed;
};

thread_local ThreadShelves t_shelves;

// The full batches the threads share. Never destroyed: blocks given back
// while the program ends still find it.
struct Depot {
  std::mutex mutex;
  FreeBlock* batches[sizeCount];
  size_t bytes;
};

Depot& TheDepot() {
  static Depot* depot = new Depot();
  return *depot;
}

// Under the address sanitizer every block goes to the heap and back, so that
// a token used after it was let go of is still caught there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool keepBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool keepBlocks = false;
#else
constexpr bool keepBlocks = true;
#endif
#else
constexpr bool keepBlocks = true;
#endif

inline size_t ShelfOf(size_t bytes) { return bytes == 0 ? 0 : (bytes - 1) / BlockCache::step; }
inline size_t SizeOf(size_t shelf) { return (shelf + 1) * BlockCache::step; }

void FreeChain(FreeBlock* block) noexcept {
  while (block) {
    FreeBlock* next = block->next;
    ::operator delete(static_cast<void*>(block));
    block = next;
  }
}

// A full batch to the depot, or to the heap when the depot is full.
void Deposit(size_t shelf, const Batch& batch) noexcept {
  if (!batch.first)
    return;
  const size_t bytes = SizeOf(shelf) * batch.count;
  Depot& depot = TheDepot();
  {
    std::lock_guard<std::mutex> lock(depot.mutex);
    if (depot.bytes + bytes <= BlockCache::mostDepotBytes) {
      batch.first->nextBatch = depot.batches[shelf];
      depot.batches[shelf] = batch.first;
      depot.bytes += bytes;
      return;
    }
  }
  FreeChain(batch.first);
}

// A full batch from the depot; empty when it has none of the size.
Batch Withdraw(size_t shelf) {
  Depot& depot = TheDepot();
  std::lock_guard<std::mutex> lock(depot.mutex);
  FreeBlock* first = depot.batches[shelf];
  if (!first)
    return Batch{nullptr, 0};
  depot.batches[shelf] = first->nextBatch;
  depot.bytes -= SizeOf(shelf) * BlockCache::batchBlocks;
  return Batch{first, static_cast<uint32_t>(BlockCache::batchBlocks)};
}

void EmptyShelves(ThreadShelves& shelves) noexcept {
  for (size_t i = 0; i < sizeCount; ++i) {
    Shelf& shelf = shelves.shelves[i];
    for (Batch* batch : {&shelf.current, &shelf.spare}) {
      if (batch->count == BlockCache::batchBlocks)
        Deposit(i, *batch);
      else
        FreeChain(batch->first);
      *batch = Batch{nullptr, 0};
    }
  }
  shelves.blocks = 0;
}

// Hands the thread's blocks on as the thread ends.
struct Closer {
  bool armed = false;
  Closer() { t_shelves.live = true; }
  ~Closer() {
    EmptyShelves(t_shelves);
    t_shelves.closed = true;
  }
};

thread_local Closer t_closer;

} // namespace BlockCacheDetail

void* BlockCache::Take(size_t bytes) {
  using namespace BlockCacheDetail;
  if (bytes > largestBlock || !keepBlocks)
    return ::operator new(bytes);
  const size_t index = ShelfOf(bytes);
  ThreadShelves& shelves = t_shelves;
  Shelf& shelf = shelves.shelves[index];
  if (!shelf.current.first && !shelves.closed) {
    if (shelf.spare.first) {
      shelf.current = shelf.spare;
      shelf.spare = Batch{nullptr, 0};
    } else {
      if (!shelves.live)
        t_closer.armed = true;
      shelf.current = Withdraw(index);
      shelves.blocks += shelf.current.count;
    }
  }
  if (FreeBlock* block = shelf.current.first) {
    shelf.current.first = block->next;
    --shelf.current.count;
    --shelves.blocks;
    return block;
  }
  return ::operator new(SizeOf(index));
}

void BlockCache::Give(void* block, size_t bytes) noexcept {
  using namespace BlockCacheDetail;
  if (!block)
    return;
  if (bytes > largestBlock || !keepBlocks) {
    ::operator delete(block);
    return;
  }
  const size_t index = ShelfOf(bytes);
  ThreadShelves& shelves = t_shelves;
  if (shelves.closed) {
    ::operator delete(block);
    return;
  }
  // The first block kept constructs the closer, which is run as the
  // thread ends.
  if (!shelves.live)
    t_closer.armed = true;
  Shelf& shelf = shelves.shelves[index];
  if (shelf.current.count == batchBlocks) {
    if (shelf.spare.first) {
      Deposit(index, shelf.spare);
      shelves.blocks -= batchBlocks;
    }
    shelf.spare = shelf.current;
    shelf.current = Batch{nullptr, 0};
  }
  FreeBlock* kept = static_cast<FreeBlock*>(block);
  kept->next = shelf.current.first;
  shelf.current.first = kept;
  ++shelf.current.count;
  ++shelves.blocks;
}

bool BlockCache::Keeps() { return BlockCacheDetail::keepBlocks; }

size_t BlockCache::ThreadBlocks() { return BlockCacheDetail::t_shelves.blocks; }

size_t BlockCache::DepotBytes() {
  BlockCacheDetail::Depot& depot = BlockCacheDetail::TheDepot();
  std::lock_guard<std::mutex> lock(depot.mutex);
  return depot.bytes;
}

void BlockCache::Release() noexcept {
  using namespace BlockCacheDetail;
  ThreadShelves& shelves = t_shelves;
  for (Shelf& shelf : shelves.shelves) {
    FreeChain(shelf.current.first);
    FreeChain(shelf.spare.first);
    shelf.current = shelf.spare = Batch{nullptr, 0};
  }
  shelves.blocks = 0;
  FreeBlock* batches[sizeCount];
  Depot& depot = TheDepot();
  {
    std::lock_guard<std::mutex> lock(depot.mutex);
    for (size_t i = 0; i < sizeCount; ++i) {
      batches[i] = depot.batches[i];
      depot.batches[i] = nullptr;
    }
    depot.bytes = 0;
  }
  for (FreeBlock* batch : batches)
    while (batch) {
      FreeBlock* next = batch->nextBatch;
      FreeChain(batch);
      batch = next;
    }
}

} // namespace WRT
} // namespace Brevanteclor
