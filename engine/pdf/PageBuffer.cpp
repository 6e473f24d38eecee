#include "engine/pdf/PageBuffer.h"

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Brevanteclor {
namespace WRT {
namespace PDF {

namespace PageBufferDetail {

#if defined(__linux__)
// [from, to) of [start, start + bytes) in whole units of unit bytes.
bool Inner(uintptr_t start, size_t bytes, uintptr_t unit, uintptr_t& from, uintptr_t& to) {
  from = (start + unit - 1) & ~(unit - 1);
  to = (start + bytes) & ~(unit - 1);
  return to > from;
}
#endif

} // namespace PageBufferDetail

std::vector<uint8_t> MakePageBuffer(size_t bytes, uint8_t value) {
  std::vector<uint8_t> buffer;
  buffer.reserve(bytes);
#if defined(__linux__)
  namespace D = PageBufferDetail;
  // Below a few large pages the advice is not worth its system calls. Each
  // is only advice: a kernel that refuses it leaves ordinary pages, faulted
  // in as the buffer is written.
  constexpr uintptr_t kLarge = 2u << 20;
  const uintptr_t start = reinterpret_cast<uintptr_t>(buffer.data());
  uintptr_t from = 0, to = 0;
  if (bytes >= 2 * kLarge) {
#if defined(MADV_HUGEPAGE)
    if (D::Inner(start, bytes, kLarge, from, to))
      madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
#if defined(MADV_POPULATE_WRITE)
    // The rest in one call instead of a fault every small page.
    const long page = sysconf(_SC_PAGESIZE);
    if (page > 0 && D::Inner(start, bytes, static_cast<uintptr_t>(page), from, to))
      madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#endif
  }
#endif
  buffer.assign(bytes, value);
  return buffer;
}

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
