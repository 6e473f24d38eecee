#pragma once
// Storage of the places of typed content operators in operator lists. A
// page's content is read into tens of thousands of operators at once and
// released all together with the page: one general heap allocation and
// release for each list node was a large part of reading and dropping a long
// stream. The nodes are carved one after the other out of blocks of a few
// kilobytes (one block in use per thread); a block goes back to the heap once
// everything carved from it is released, from whichever thread. Larger
// requests are allocated alone.
#include <cstddef>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {
namespace OperatorArena {

// Bytes of one block, and the largest request carved from one.
constexpr size_t BlockSize = 8192;
constexpr size_t LargestCarved = 512;
// What is handed out is aligned for objects of up to this alignment (every
// operator class and list node: pointers, doubles and containers of them).
// Carving at this step, with the block's address beside each object, takes
// no more room than the general heap does for the same objects.
constexpr size_t Alignment = 8;

// Room for size bytes, aligned to Alignment; std::bad_alloc when the heap has
// none.
void* Allocate(size_t size);
// Releases what Allocate gave; null is ignored.
void Release(void* pointer) noexcept;

// Blocks taken from the heap and not yet given back, in all threads: for tests
// that watch the storage being returned.
size_t LiveBlocks();

// The allocator of operator lists: their nodes come from the same blocks.
// Stateless, so that any two lists may exchange nodes.
template <class T> struct NodeAllocator {
  typedef T value_type;
  NodeAllocator() noexcept {}
  template <class U> NodeAllocator(const NodeAllocator<U>&) noexcept {}
  static_assert(alignof(T) <= Alignment, "list nodes must fit the operators' alignment");
  T* allocate(size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* pointer, size_t) noexcept { Release(pointer); }
  template <class U> bool operator==(const NodeAllocator<U>&) const noexcept { return true; }
  template <class U> bool operator!=(const NodeAllocator<U>&) const noexcept { return false; }
};

} // namespace OperatorArena
} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
