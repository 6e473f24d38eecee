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

// At the head of every block. live counts what is not yet released, plus a
// charge of Charge while the block is some thread's current one, so that
// carving needs no atomic operation: the charge is settled, less what was
// carved, when the thread moves on.
struct Block {
  std::atomic<int64_t> live;
};
static_assert(sizeof(Block) % Alignment == 0 && alignof(Block) <= alignof(std::max_align_t), "block head");

// Before everything handed out: its block, or null for a request allocated
// alone.
struct Header {
  Block* block;
};
static_assert(sizeof(Header) == Alignment, "one step of header");

// More than a block can hold, so that releases never bring a current block's
// count to zero.
constexpr int64_t Charge = int64_t(BlockSize);

std::atomic<size_t> liveBlocks{0};

void FreeBlock(Block* block) noexcept {
  block->~Block();
  ::operator delete(static_cast<void*>(block));
  liveBlocks.fetch_sub(1, std::memory_order_relaxed);
}

// The thread's current block. Plain data, so that it stays usable while the
// thread's other objects are destroyed at its exit: a request made after the
// thread's retirer has run takes a new block that is never retired, so that
// block (one at most a thread) stays for the life of the process.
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
  void* storage = ::operator new(BlockSize);
  Block* block = new (storage) Block;
  block->live.store(Charge, std::memory_order_relaxed);
  liveBlocks.fetch_add(1, std::memory_order_relaxed);
  Retire(c);
  c.block = block;
  c.next = static_cast<char*>(storage) + sizeof(Block);
  c.end = static_cast<char*>(storage) + BlockSize;
  c.carved = 0;
}

} // namespace OperatorArenaDetail

void* Allocate(size_t size) {
  using namespace OperatorArenaDetail;
  if (size > LargestCarved) {
    if (size > std::numeric_limits<size_t>::max() - sizeof(Header))
      throw std::bad_alloc();
    Header* header = new (::operator new(sizeof(Header) + size)) Header{nullptr};
    return header + 1;
  }
  const size_t need = sizeof(Header) + (size == 0 ? Alignment : (size + Alignment - 1) / Alignment * Alignment);
  Current& c = current;
  if (!c.block || static_cast<size_t>(c.end - c.next) < need)
    NextBlock(c);
  Header* header = new (c.next) Header{c.block};
  c.next += need;
  ++c.carved;
  return header + 1;
}

void Release(void* pointer) noexcept {
  using namespace OperatorArenaDetail;
  if (!pointer)
    return;
  Header* const header = static_cast<Header*>(pointer) - 1;
  Block* const block = header->block;
  if (!block) {
    ::operator delete(static_cast<void*>(header));
    return;
  }
  if (block->live.fetch_sub(1, std::memory_order_acq_rel) == 1)
    FreeBlock(block);
}

size_t LiveBlocks() { return OperatorArenaDetail::liveBlocks.load(std::memory_order_relaxed); }

} // namespace OperatorArena
} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
