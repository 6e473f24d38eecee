#pragma once
// Where the reads of arrays and dictionaries that are never closed ran out of
// input, kept by its owner across readers of one byte stream. Inside an
// unclosed container every later object of the file is read as one of its
// elements, so the container's read reaches the end of the input; each
// container it meets on the way that is not closed either is one whose own
// read (the same bytes, read the same way) reaches the end too. A later read
// that starts at such an offset fails at once instead of walking the rest of
// the input again: without this, a file of many unclosed dictionaries would be
// read in time growing with their count times its size.
#include <cstdint>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace COS {

struct UnclosedMemo {
  int64_t size = -1;   // of the stream when the memo was made; another size forgets it
  bool strict = false; // the reading mode it was made in; another one forgets it
  bool dictionariesOnly = false;
  std::unordered_set<int64_t> full;     // container offsets, full reads
  std::unordered_set<int64_t> skeleton; // container offsets, skeleton reads
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
