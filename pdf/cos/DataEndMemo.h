#pragma once
// What the searches for the end of stream data (a /Length that does not lead
// to "endstream") found over one byte stream, kept by its owner across
// readers: a later search that starts inside a stretch already searched takes
// its answer instead of reading the stretch again, so that the searches of a
// whole file read each byte about once.
#include <cstdint>
#include <memory>

namespace Brevanteclor {
namespace MUZ {
namespace IO {
class InputStream;
}
namespace COS {

struct DataEndMemo {
  // The stream searched: a memo met with another stream (a document that
  // reads on from a new file of the same size) forgets what it knew.
  std::weak_ptr<const IO::InputStream> stream;
  int64_t size = -1;      // of the stream when the memo was made; another size forgets it
  int64_t from = -1;      // a search from here ...
  int64_t hit = -1;       // ... found the keyword here
  bool endstream = false; // the keyword was "endstream" (else "endobj")
  int64_t noneFrom = -1;  // from here to the end there is neither keyword
};

} // namespace COS
} // namespace MUZ
} // namespace Brevanteclor
