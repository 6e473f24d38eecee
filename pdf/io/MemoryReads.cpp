#include "pdf/io/MemoryReads.h"

#include "pdf/Raise.h"
#include "pdf/io/StreamSearch.h"

#include <cstring>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

char ReadMemoryChar(const char *data, int64_t size, int64_t pos) {
  if (pos < 0 || pos >= size)
    MUZ_THROW(ERR_WRONG_PARAM);
  return data[pos];
}

void ReadMemoryChars(const char *data, int64_t size, int64_t pos, size_t count, std::string &out) {
  if (!IsReadRangeValid(pos, count, size)) {
    out.clear();
    MUZ_THROW(ERR_WRONG_PARAM);
  }
  // assign copes with data pointing into out itself (a string stream read
  // into its own string).
  out.assign(data + pos, count);
}

void ReadMemoryChars(const char *data, int64_t size, int64_t pos, size_t count, char *out) {
  if (!out || !IsReadRangeValid(pos, count, size))
    MUZ_THROW(ERR_WRONG_PARAM);
  std::memcpy(out, data + pos, count);
}

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
