/*
 * Serves the stream interface from a caller's bytes without copying them, so pointer and size are
 * the whole state. Reads pass both to the shared memory helpers, which check the range before
 * touching a byte, and searches go to the byte search. The writing calls all throw.
 */
#include "pdf/io/ConstMemBuffer.h"

#include "pdf/Raise.h"
#include "pdf/io/MemoryReads.h"
#include "pdf/io/StreamSearch.h"

#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

ConstMemBuffer::ConstMemBuffer(const char *data, size_t size) : m_data(data), m_size(size) {
  // The upper limit keeps the cast in GetSize from turning negative, which would make the range
  // checks refuse valid positions. A buffer of 0 bytes is refused here, so later calls can rely on
  // a non-null pointer and a size of at least 1.
  if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int64_t>::max()))
    MUZ_THROW(ERR_WRONG_PARAM);
}

char ConstMemBuffer::GetChar(int64_t pos) const { return ReadMemoryChar(m_data, GetSize(), pos); }

void ConstMemBuffer::GetChars(int64_t pos, size_t count, std::string &out) const {
  ReadMemoryChars(m_data, GetSize(), pos, count, out);
}

void ConstMemBuffer::GetChars(int64_t pos, size_t count, char *out) const {
  ReadMemoryChars(m_data, GetSize(), pos, count, out);
}

int64_t ConstMemBuffer::GetSize() const { return static_cast<int64_t>(m_size); }

int64_t ConstMemBuffer::FindString(const std::string &pattern, int64_t from, int64_t to, Direction direction) const {
  return FindInBytes(m_data, GetSize(), pattern, from, to, direction);
}

// The read-only streams refuse before looking at any argument.
void ConstMemBuffer::PutChar(int64_t, char) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
void ConstMemBuffer::PutChars(int64_t, const std::string &) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
void ConstMemBuffer::PutChars(int64_t, const char *, size_t) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
bool ConstMemBuffer::Resize(int64_t, char) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
