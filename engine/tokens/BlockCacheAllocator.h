#pragma once
// A container allocator over the thread's block cache (BlockCache): lists
// that are made and dropped by the hundred on every page take their room there.
#include "engine/tokens/BlockCache.h"

#include <cstddef>
#include <new>

namespace Brevanteclor {
namespace WRT {

template <class T> class BlockCacheAllocator {
public:
  typedef T value_type;
  BlockCacheAllocator() noexcept = default;
  template <class U> BlockCacheAllocator(const BlockCacheAllocator<U>&) noexcept {}

  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T))
      throw std::bad_array_new_length();
    return static_cast<T*>(BlockCache::Take(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept { BlockCache::Give(p, n * sizeof(T)); }

  template <class U> bool operator==(const BlockCacheAllocator<U>&) const noexcept { return true; }
  template <class U> bool operator!=(const BlockCacheAllocator<U>&) const noexcept { return false; }
};

} // namespace WRT
} // namespace Brevanteclor
