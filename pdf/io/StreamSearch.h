#pragma once
// Argument checks and the byte search that every stream class shares, so that
// memory and file streams give the same answers and the same refusals.
#include "pdf/io/InputStream.h"

namespace Brevanteclor {
namespace MUZ {
namespace IO {

// True when [pos, pos + count) is a non-empty range inside a stream of size
// bytes; computed without overflow whatever pos and count are.
bool IsReadRangeValid(int64_t pos, size_t count, int64_t size);

// The start positions a search tests, both inclusive. Raises
// "MUZ::ERR_WRONG_PARAM" for an empty pattern or an unknown direction; answers
// false when no start position exists (the pattern is longer than the stream,
// or from lies past the last possible start).
bool GetSearchBounds(size_t patternSize, int64_t streamSize, int64_t from, int64_t to, InputStream::Direction direction,
                     int64_t &first, int64_t &last);

// FindString over bytes in memory.
int64_t FindInBytes(const char *data, int64_t size, const std::string &pattern, int64_t from, int64_t to,
                    InputStream::Direction direction);

// FindString over any stream, each byte fetched through GetChar.
int64_t FindThroughGetChar(const InputStream &stream, const std::string &pattern, int64_t from, int64_t to,
                           InputStream::Direction direction);

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
