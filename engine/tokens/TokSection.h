#pragma once
// The column edge candidates of one table section of a page: the left
// edges, centres and right edges of its table tokens. After the column
// clustering, Left holds the section's column lines.
#include "engine/tokens/LineSorter.h"

#include <memory>

namespace Brevanteclor {
namespace WRT {

struct TokSection {
  explicit TokSection(bool tableMode)
      : Left(new LineSorter(true, tableMode)), Center(new LineSorter(true, tableMode)),
        Right(new LineSorter(true, tableMode)) {}
  static void* operator new(size_t bytes) { return BlockCache::Take(bytes); }
  static void operator delete(void* block, size_t bytes) noexcept { BlockCache::Give(block, bytes); }

  std::unique_ptr<LineSorter> Left;
  std::unique_ptr<LineSorter> Center;
  std::unique_ptr<LineSorter> Right;
  bool IsProse = false;
};

} // namespace WRT
} // namespace Brevanteclor
