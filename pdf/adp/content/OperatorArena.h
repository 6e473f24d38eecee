#pragma once
// Storage of the typed content operators. A page's content is read into tens
// of thousands of small operators at once and released all together with the
// page: one general heap allocation and release each was a large part of
// reading and dropping a long stream. Operators are carved one after the other
// out of blocks of a few kilobytes (one block in use per thread); a block goes
// back to the heap once every operator carved from it is released, from
// whichever thread. Operators larger than a block's share are allocated alone.
#include <cstddef>

namespace Brevanteclor {
namespace MUZ {
namespace ADP {
namespace Content {
namespace OperatorArena {

// Bytes of one block, and the largest operator carved from one.
constexpr size_t BlockSize = 8192;
constexpr size_t LargestCarved = 512;

// Room for size bytes, aligned for any operator; std::bad_alloc when the heap
// has none.
void* Allocate(size_t size);
// Releases what Allocate gave; null is ignored.
void Release(void* pointer) noexcept;

// Blocks taken from the heap and not yet given back, in all threads: for tests
// that watch the storage being returned.
size_t LiveBlocks();

} // namespace OperatorArena
} // namespace Content
} // namespace ADP
} // namespace MUZ
} // namespace Brevanteclor
