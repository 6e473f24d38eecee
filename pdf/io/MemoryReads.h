#pragma once
// The read operations of the four memory streams, which differ only in where
// their bytes live.
#include <cstdint>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

// "MUZ::ERR_WRONG_PARAM" unless 0 <= pos < size.
char ReadMemoryChar(const char *data, int64_t size, int64_t pos);
// out is empty after a refused range.
void ReadMemoryChars(const char *data, int64_t size, int64_t pos, size_t count, std::string &out);
void ReadMemoryChars(const char *data, int64_t size, int64_t pos, size_t count, char *out);

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
