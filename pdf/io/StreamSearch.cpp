#include "pdf/io/StreamSearch.h"

#include "pdf/Raise.h"

#include <cstring>
#include <string.h>
#include <vector>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

bool IsReadRangeValid(int64_t pos, size_t count, int64_t size) {
  if (pos < 0 || count == 0 || size <= 0 || pos >= size)
    return false;
  // pos < size, so size - pos is positive and cannot overflow.
  return static_cast<uint64_t>(count) <= static_cast<uint64_t>(size - pos);
}

bool GetSearchBounds(size_t patternSize, int64_t streamSize, int64_t from, int64_t to, InputStream::Direction direction,
                     int64_t &first, int64_t &last) {
  if (patternSize == 0 || (direction != InputStream::Forward && direction != InputStream::Backward))
    MUZ_THROW(ERR_WRONG_PARAM);
  if (streamSize < 0 || static_cast<uint64_t>(streamSize) < static_cast<uint64_t>(patternSize))
    return false;
  last = streamSize - static_cast<int64_t>(patternSize);
  if (from < 0) {
    first = 0;
  } else {
    if (from > last)
      return false;
    first = from;
  }
  // A to below from still tests the single position first.
  if (to >= 0 && to <= last)
    last = to > first ? to : first;
  return true;
}

int64_t FindInBytes(const char *data, int64_t size, const std::string &pattern, int64_t from, int64_t to,
                    InputStream::Direction direction) {
  int64_t first = 0, last = 0;
  if (!GetSearchBounds(pattern.size(), size, from, to, direction, first, last))
    return -1;
  const char *p = pattern.data();
  const size_t m = pattern.size();
  if (direction == InputStream::Forward) {
    // memchr on the first byte skips non-candidates quickly; the result is the
    // same as testing every start position in turn.
    int64_t pos = first;
    while (pos <= last) {
      const void *hit = std::memchr(data + pos, static_cast<unsigned char>(p[0]), static_cast<size_t>(last - pos + 1));
      if (!hit)
        return -1;
      pos = static_cast<const char *>(hit) - data;
      if (std::memcmp(data + pos, p, m) == 0)
        return pos;
      ++pos;
    }
    return -1;
  }
  // Backwards the same with memrchr: a damaged file's repair looks for its
  // last trailer from the end of a file of megabytes.
  int64_t end = last;
  while (end >= first) {
    const void *hit = ::memrchr(data + first, static_cast<unsigned char>(p[0]), static_cast<size_t>(end - first + 1));
    if (!hit)
      return -1;
    const int64_t pos = static_cast<const char *>(hit) - data;
    if (std::memcmp(data + pos, p, m) == 0)
      return pos;
    end = pos - 1;
  }
  return -1;
}

int64_t FindThroughGetChar(const InputStream &stream, const std::string &pattern, int64_t from, int64_t to,
                           InputStream::Direction direction) {
  int64_t first = 0, last = 0;
  if (!GetSearchBounds(pattern.size(), stream.GetSize(), from, to, direction, first, last))
    return -1;
  // The stream is read a chunk at a time (each overlapping the next by the
  // pattern's length less one) and searched in memory: a scan of a damaged
  // file for its objects no longer costs a stream call per byte and per
  // pattern byte. The answer is the same as testing each position in turn.
  constexpr int64_t kChunk = 64 * 1024;
  const int64_t m = static_cast<int64_t>(pattern.size());
  std::vector<char> buffer;
  if (direction == InputStream::Forward) {
    for (int64_t pos = first; pos <= last;) {
      const int64_t end = last - pos < kChunk ? last : pos + kChunk - 1;
      const int64_t count = end - pos + m;
      buffer.resize(static_cast<size_t>(count));
      stream.GetChars(pos, static_cast<size_t>(count), buffer.data());
      const int64_t hit = FindInBytes(buffer.data(), count, pattern, 0, end - pos, InputStream::Forward);
      if (hit >= 0)
        return pos + hit;
      pos = end + 1;
    }
    return -1;
  }
  for (int64_t end = last; end >= first;) {
    const int64_t start = end - first < kChunk ? first : end - kChunk + 1;
    const int64_t count = end - start + m;
    buffer.resize(static_cast<size_t>(count));
    stream.GetChars(start, static_cast<size_t>(count), buffer.data());
    const int64_t hit = FindInBytes(buffer.data(), count, pattern, 0, end - start, InputStream::Backward);
    if (hit >= 0)
      return start + hit;
    end = start - 1;
  }
  return -1;
}

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
