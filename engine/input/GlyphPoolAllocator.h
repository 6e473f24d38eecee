#pragma once
// The allocator of a page's glyph list: its nodes come from blocks the list
// keeps until it goes, so that the many glyphs of a page cost a few
// allocations while the page is walked, and their release (on another
// thread than the walk, mostly) a few frees. Nodes let go are handed out
// again. Anything but single nodes of the first size asked for goes to the
// heap as usual. A default-made allocator has a pool of its own; copies
// share it.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace Brevanteclor {
namespace WRT {

template <class T> class GlyphPoolAllocator {
public:
  using value_type = T;

  struct Pool {
    static constexpr size_t kNodesPerBlock = 256;
    size_t slot = 0;
    size_t used = kNodesPerBlock;
    void* freed = nullptr;
    std::vector<std::unique_ptr<std::max_align_t[]>> blocks;

    void* Take() {
      if (freed) {
        void* p = freed;
        freed = *static_cast<void**>(p);
        return p;
      }
      if (used == kNodesPerBlock) {
        const size_t units = (slot * kNodesPerBlock + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
        blocks.emplace_back(new std::max_align_t[units]);
        used = 0;
      }
      return reinterpret_cast<unsigned char*>(blocks.back().get()) + slot * used++;
    }
    void Give(void* p) {
      *static_cast<void**>(p) = freed;
      freed = p;
    }
  };

  GlyphPoolAllocator() : m_pool(std::make_shared<Pool>()) {}
  template <class U> GlyphPoolAllocator(const GlyphPoolAllocator<U>& other) noexcept : m_pool(other.GetPool()) {}

  T* allocate(size_t n) {
    if (n == 1 && Pooled()) {
      if (m_pool->slot == 0)
        m_pool->slot = SlotSize();
      if (m_pool->slot == SlotSize())
        return static_cast<T*>(m_pool->Take());
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n == 1 && Pooled() && m_pool->slot == SlotSize()) {
      m_pool->Give(p);
      return;
    }
    ::operator delete(p);
  }

  const std::shared_ptr<Pool>& GetPool() const noexcept { return m_pool; }
  template <class U> bool operator==(const GlyphPoolAllocator<U>& other) const noexcept {
    return m_pool == other.GetPool();
  }
  template <class U> bool operator!=(const GlyphPoolAllocator<U>& other) const noexcept { return !(*this == other); }

private:
  // Slots hold a node or, once let go, the link to the next free one, at the
  // strictest alignment.
  static constexpr size_t SlotSize() {
    const size_t size = sizeof(T) < sizeof(void*) ? sizeof(void*) : sizeof(T);
    return (size + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
  }
  static constexpr bool Pooled() { return alignof(T) <= alignof(std::max_align_t); }

  std::shared_ptr<Pool> m_pool;
};

} // namespace WRT
} // namespace Brevanteclor
