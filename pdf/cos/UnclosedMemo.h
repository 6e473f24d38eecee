#pragma once
// Where the reads of arrays and dictionaries that are never closed ran out of
// input, kept by its owner across readers of one byte stream. Inside an
// unclosed container every later object of the file is read as one of its
// elements, so the container's read reaches the end of the input; each
// container it meets on the way that is not closed either is one whose own
// read (the same bytes, read the same way) reaches the end too. A later read
// that starts at such an offset fails at once instead of walking the rest of
// the input again: without this, a file of many unclosed dictionaries would be
// read in time growing with their count times its size. Literal strings,
// hexadecimal strings and comments that are never closed take in the rest of
// the input the same way and are remembered here too.
#include <cstdint>
#include <memory>
#include <unordered_set>

namespace Brevanteclor {
namespace MUZ {
namespace IO {
class InputStream;
}
namespace COS {

struct UnclosedMemo {
  // The stream read: a memo met with another stream (a document that reads
  // on from a new file of the same size) forgets what it knew.
  std::weak_ptr<const IO::InputStream> stream;
  int64_t size = -1;   // of the stream when the memo was made; another size forgets it
  bool strict = false; // the reading mode it was made in; another one forgets it
  bool dictionariesOnly = false;
  std::unordered_set<int64_t> full;     // container offsets, full reads
  std::unordered_set<int64_t> skeleton; // container offsets, skeleton reads
  // Offsets of the "(" of literal strings that are never closed. A string
  // that meets a "(" outside an escape nests it, so when the inner one is
  // never closed the outer one is not either; the inner ones still open when
  // the outer read runs out are each unclosed themselves.
  std::unordered_set<int64_t> strings;
  // From here to the end there is no ">": a hexadecimal string read as a
  // skeleton (any ">" ends it) that starts or arrives here is never closed.
  int64_t hexOpenFrom = -1;
  // From here to the end there is no end of line: a comment that reaches
  // here runs to the end of the input.
  int64_t commentOpenFrom = -1;
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
