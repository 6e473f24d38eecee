#pragma once
// Blocks let go of, kept for the next ask of the same size. A page's tokens
// and their per-character lists are made by the hundred on one thread and
// dropped together, often on another, when the page is let go of; the general
// heap keeps only a handful of each size at hand for a thread and takes the
// rest through its slower bins and locks. Here each thread keeps up to two
// batches of each size of its own (no lock); whole batches go to and come from
// a depot the threads share under its lock, one lock per batch. Everything
// is bounded: a thread's batches, the depot's bytes, the largest block;
// beyond that the heap serves as before.
#include <cstddef>

namespace Brevanteclor {
namespace WRT {

class BlockCache {
public:
  // Sizes kept are rounded up to a multiple of `step`, up to `largestBlock`.
  static constexpr size_t step = 16;
  static constexpr size_t largestBlock = 1024;
  // Blocks in a batch, and the bytes the shared depot keeps at most.
  static constexpr size_t batchBlocks = 32;
  static constexpr size_t mostDepotBytes = size_t(2) << 20;

  // A block of at least `bytes` bytes (a kept one of its size first);
  // std::bad_alloc as operator new when the heap has none.
  static void* Take(size_t bytes);
  // Gives back a block Take gave for the same `bytes`, on any thread.
  static void Give(void* block, size_t bytes) noexcept;

  // Whether blocks are kept at all: not under the address sanitizer, where
  // each goes to the heap and back so that a use after its end is caught.
  static bool Keeps();
  // What the calling thread keeps now, and the depot.
  static size_t ThreadBlocks();
  static size_t DepotBytes();
  // Hands the calling thread's blocks and the depot's back to the heap.
  static void Release() noexcept;
};

} // namespace WRT
} // namespace Brevanteclor
