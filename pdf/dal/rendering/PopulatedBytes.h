#pragma once
// A block of bytes of one value whose memory pages are all mapped in one
// request: a large block (the renderer's alpha mask is a byte per pixel of
// the page) would otherwise take a page fault for every 4 KB on its first
// fill. Falls back to the heap where the mapping is refused.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

namespace Brevanteclor {
namespace MUZ {
namespace DAL {
namespace Rendering {

class PopulatedBytes {
public:
  PopulatedBytes() {}
  PopulatedBytes(const PopulatedBytes&) = delete;
  PopulatedBytes& operator=(const PopulatedBytes&) = delete;
  ~PopulatedBytes() { Release(); }

  size_t Size() const { return m_size; }
  const uint8_t* Data() const { return m_data; }

  // size bytes of value, what was held before released.
  void Assign(size_t size, uint8_t value) {
    Release();
    if (size == 0)
      return;
    void* mapped = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (mapped != MAP_FAILED) {
      m_data = static_cast<uint8_t*>(mapped);
      m_mapped = true;
    } else {
      m_data = new uint8_t[size];
    }
    m_size = size;
    std::memset(m_data, value, size);
  }

  // Every byte held set to value again.
  void Fill(uint8_t value) {
    if (m_data)
      std::memset(m_data, value, m_size);
  }

private:
  void Release() {
    if (m_mapped)
      munmap(m_data, m_size);
    else
      delete[] m_data;
    m_data = nullptr;
    m_size = 0;
    m_mapped = false;
  }

  uint8_t* m_data = nullptr;
  size_t m_size = 0;
  bool m_mapped = false;
};

} // namespace Rendering
} // namespace DAL
} // namespace MUZ
} // namespace Brevanteclor
