#pragma once
// The pixel buffer of a page picture drawn whole (a background, a page
// image): megabytes written once from end to end before drawing starts.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Brevanteclor {
namespace WRT {
namespace PDF {

// bytes bytes, each value. The memory is asked to be backed by large pages
// where the system offers them on request: a fresh buffer of some megabytes
// otherwise costs a page fault every 4 KB as it is first written, which
// takes longer than writing it.
std::vector<uint8_t> MakePageBuffer(size_t bytes, uint8_t value);

} // namespace PDF
} // namespace WRT
} // namespace Brevanteclor
