/*
 * Reads and overwrites a caller's buffer in place. Reads and searches go through the helpers
 * shared with the read-only memory streams, while writes are checked here against the fixed size,
 * before any byte changes.
 */
#include "pdf/io/MemBuffer.h"

#include "pdf/Raise.h"
#include "pdf/io/MemoryReads.h"
#include "pdf/io/StreamSearch.h"

#include <cstring>
#include <limits>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

MemBuffer::MemBuffer(char *data, size_t size) : m_data(data), m_size(size) {
  if (!data || size == 0 || size > static_cast<size_t>(std::numeric_limits<int64_t>::max()))
    MUZ_THROW(ERR_WRONG_PARAM);
}

char MemBuffer::GetChar(int64_t pos) const { return ReadMemoryChar(m_data, GetSize(), pos); }

void MemBuffer::GetChars(int64_t pos, size_t count, std::string &out) const {
  ReadMemoryChars(m_data, GetSize(), pos, count, out);
}

void MemBuffer::GetChars(int64_t pos, size_t count, char *out) const {
  ReadMemoryChars(m_data, GetSize(), pos, count, out);
}

int64_t MemBuffer::GetSize() const { return static_cast<int64_t>(m_size); }

int64_t MemBuffer::FindString(const std::string &pattern, int64_t from, int64_t to, Direction direction) const {
  return FindInBytes(m_data, GetSize(), pattern, from, to, direction);
}

// A negative position is a wrong parameter, one at or past the end a small buffer. The sign is
// tested first because the cast would turn -1 into a huge unsigned value.
void MemBuffer::PutChar(int64_t pos, char value) {
  if (pos < 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (static_cast<uint64_t>(pos) >= m_size)
    MUZ_THROW(ERR_SMALL_BUFFER);
  m_data[pos] = value;
}

void MemBuffer::PutChars(int64_t pos, const std::string &bytes) { PutChars(pos, bytes.data(), bytes.size()); }

void MemBuffer::PutChars(int64_t pos, const char *bytes, size_t count) {
  if (pos < 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  // pos + count > size, written so that it cannot overflow.
  if (static_cast<uint64_t>(pos) > m_size || count > m_size - static_cast<uint64_t>(pos))
    MUZ_THROW(ERR_SMALL_BUFFER);
  // Null is accepted with a count of 0, which writes nothing, even at pos == size.
  if (!bytes && count)
    MUZ_THROW(ERR_WRONG_PARAM);
  // memmove, since the source may overlap the target when a caller copies within this same buffer.
  if (count)
    std::memmove(m_data + pos, bytes, count);
}

bool MemBuffer::Resize(int64_t, char) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
