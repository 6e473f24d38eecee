#pragma once
// 1-based page numbers, both included.
#include <cstdint>

namespace Brevanteclor {
namespace WRT {

struct PageRange {
  uint32_t first = 0;
  uint32_t last = 0;
  bool operator==(const PageRange& o) const { return first == o.first && last == o.last; }
  bool operator!=(const PageRange& o) const { return !(*this == o); }
};

} // namespace WRT
} // namespace Brevanteclor
