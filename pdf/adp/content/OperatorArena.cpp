#include "pdf/adp/content/OperatorArena.h"

#include <atomic>
#include <cstdint>
#include <limits>
#include <new>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {
namespace OperatorArena {

namespace OperatorArenaDetail {

constexpr size_t Alignment = alignof(std::max_align_t);

// At the head of every block, which is aligned to BlockSize: whatever was
// carved from it finds it by rounding its own address down, so that nothing
// is stored beside each operator. live counts what is not yet released, plus
// a charge of Charge while the block is some thread's current one, so that
// carving needs no atomic operation: the charge is settled, less what was
// carved, when the thread moves on.
struct alignas(Alignment) Block {
  std::atomic<int64_t> live;
};

// More than a block can hold, so that releases never bring a current block's
// count to zero.
constexpr int64_t Charge = int64_t(BlockSize);

std::atomic<size_t> liveBlocks{0};

Block* NewBlockOf(size_t bytes, int64_t live) {
  void* storage = ::operator new(bytes, std::align_val_t(BlockSize));
  Block* block = new (storage) Block;
  block->live.store(live, std::memory_order_relaxed);
  liveBlocks.fetch_add(1, std::memory_order_relaxed);
  return block;
}

void FreeBlock(Block* block) noexcept {
  block->~Block();
  ::operator delete(static_cast<void*>(block), std::align_val_t(BlockSize));
  liveBlocks.fetch_sub(1, std::memory_order_relaxed);
}

// The thread's current block. Plain data, so that it stays usable while the
// thread's other objects are destroyed at its exit (a request made then
// takes a new block that is simply never retired, and released when what
// was carved from it is).
struct Current {
  Block* block;
  char* next;
  char* end;
  int64_t carved;
};
thread_local Current current = {nullptr, nullptr, nullptr, 0};

// Settles the charge of the current block: what was carved stays counted.
void Retire(Current& c) noexcept {
  if (!c.block)
    return;
  Block* const block = c.block;
  const int64_t settle = Charge - c.carved;
  c.block = nullptr;
  c.next = c.end = nullptr;
  c.carved = 0;
  if (block->live.fetch_sub(settle, std::memory_order_acq_rel) == settle)
    FreeBlock(block);
}

// Retires the thread's block when the thread ends.
struct Retirer {
  ~Retirer() { Retire(current); }
};

void NextBlock(Current& c) {
  static thread_local Retirer retirer;
  (void)&retirer;
  Block* block = NewBlockOf(BlockSize, Charge);
  Retire(c);
  c.block = block;
  c.next = reinterpret_cast<char*>(block) + sizeof(Block);
  c.end = reinterpret_cast<char*>(block) + BlockSize;
  c.carved = 0;
}

} // namespace OperatorArenaDetail

void* Allocate(size_t size) {
  using namespace OperatorArenaDetail;
  if (size > LargestCarved) {
    // A block of its own (whole blocks, so that its address still leads
    // to its head), released with its one occupant.
    if (size > std::numeric_limits<size_t>::max() - sizeof(Block) - BlockSize)
      throw std::bad_alloc();
    const size_t bytes = (sizeof(Block) + size + BlockSize - 1) / BlockSize * BlockSize;
    return reinterpret_cast<char*>(NewBlockOf(bytes, 1)) + sizeof(Block);
  }
  const size_t rounded = size == 0 ? Alignment : (size + Alignment - 1) / Alignment * Alignment;
  Current& c = current;
  if (!c.block || static_cast<size_t>(c.end - c.next) < rounded)
    NextBlock(c);
  void* carved = c.next;
  c.next += rounded;
  ++c.carved;
  return carved;
}

void Release(void* pointer) noexcept {
  using namespace OperatorArenaDetail;
  if (!pointer)
    return;
  Block* const block =
      reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(pointer) & ~(uintptr_t(BlockSize) - 1));
  if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1)
    FreeBlock(block);
}

size_t LiveBlocks() { return OperatorArenaDetail::liveBlocks.load(std::memory_order_relaxed); }

} // namespace OperatorArena
} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
