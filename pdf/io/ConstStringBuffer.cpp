/*
 * Lets code that reads streams read a std::string in place. Each read or search takes the string's
 * data pointer and length afresh and hands them to the shared memory helpers; nothing is cached.
 * Writing calls throw.
 */
#include "pdf/io/ConstStringBuffer.h"

#include "pdf/Raise.h"
#include "pdf/io/MemoryReads.h"
#include "pdf/io/StreamSearch.h"

namespace Brevanteclor {
namespace MUZ {
namespace IO {

// Binds a reference and copies nothing. An empty string is accepted: the size is then 0 and
// GetChar(0) is refused, because 0 >= 0.
ConstStringBuffer::ConstStringBuffer(const std::string &s) : m_string(s) {}

char ConstStringBuffer::GetChar(int64_t pos) const { return ReadMemoryChar(m_string.data(), GetSize(), pos); }

void ConstStringBuffer::GetChars(int64_t pos, size_t count, std::string &out) const {
  ReadMemoryChars(m_string.data(), GetSize(), pos, count, out);
}

void ConstStringBuffer::GetChars(int64_t pos, size_t count, char *out) const {
  ReadMemoryChars(m_string.data(), GetSize(), pos, count, out);
}

// Asked of the string on each call, so the bounds follow when the owner grows or shrinks it, just
// as data() follows a reallocation.
int64_t ConstStringBuffer::GetSize() const { return static_cast<int64_t>(m_string.size()); }

int64_t ConstStringBuffer::FindString(const std::string &pattern, int64_t from, int64_t to, Direction direction) const {
  return FindInBytes(m_string.data(), GetSize(), pattern, from, to, direction);
}

// The read-only streams refuse before looking at any argument.
void ConstStringBuffer::PutChar(int64_t, char) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
void ConstStringBuffer::PutChars(int64_t, const std::string &) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
void ConstStringBuffer::PutChars(int64_t, const char *, size_t) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }
bool ConstStringBuffer::Resize(int64_t, char) { MUZ_THROW(ERR_OBJ_NOT_SUPPORTED_OPERATION); }

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
