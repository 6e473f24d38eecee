#include "pdf/io/StringBuffer.h"

#include "pdf/Raise.h"
#include "pdf/io/MemoryReads.h"
#include "pdf/io/StreamSearch.h"

#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

StringBuffer::StringBuffer(std::string &s, int64_t maxSize) : m_string(s), m_maxSize(maxSize) {
  if (maxSize < 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint64_t limit = s.max_size();
  if (static_cast<uint64_t>(m_maxSize) > limit)
    m_maxSize = static_cast<int64_t>(limit);
}

char StringBuffer::GetChar(int64_t pos) const { return ReadMemoryChar(m_string.data(), GetSize(), pos); }

void StringBuffer::GetChars(int64_t pos, size_t count, std::string &out) const {
  ReadMemoryChars(m_string.data(), GetSize(), pos, count, out);
}

void StringBuffer::GetChars(int64_t pos, size_t count, char *out) const {
  ReadMemoryChars(m_string.data(), GetSize(), pos, count, out);
}

int64_t StringBuffer::GetSize() const { return static_cast<int64_t>(m_string.size()); }

int64_t StringBuffer::FindString(const std::string &pattern, int64_t from, int64_t to, Direction direction) const {
  return FindInBytes(m_string.data(), GetSize(), pattern, from, to, direction);
}

void StringBuffer::PutChar(int64_t pos, char value) { PutChars(pos, &value, 1); }

void StringBuffer::PutChars(int64_t pos, const std::string &bytes) {
  if (&bytes == &m_string) {
    const std::string copy(bytes); // growing the string would move the bytes being written
    PutChars(pos, copy.data(), copy.size());
    return;
  }
  PutChars(pos, bytes.data(), bytes.size());
}

void StringBuffer::PutChars(int64_t pos, const char *bytes, size_t count) {
  if (pos < 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint64_t length = m_string.size();
  // end = pos + count, refused before it could overflow: writes inside the
  // current string are always fine, growth stops at the cap.
  const uint64_t cap = static_cast<uint64_t>(m_maxSize) > length ? static_cast<uint64_t>(m_maxSize) : length;
  if (static_cast<uint64_t>(pos) > cap || count > cap - static_cast<uint64_t>(pos))
    MUZ_THROW(ERR_SMALL_BUFFER);
  if (!bytes && count)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (count == 0)
    return; // an empty write changes nothing, even past the end
  const uint64_t end = static_cast<uint64_t>(pos) + count;
  if (end <= length) {
    std::memmove(&m_string[static_cast<size_t>(pos)], bytes, count);
    return;
  }
  // Growing may move the string's storage, so bytes that point into the
  // string itself are copied aside first.
  std::less_equal<const char *> le;
  const char *begin = m_string.data();
  std::string aside;
  if (le(begin, bytes) && le(bytes, begin + length)) {
    aside.assign(bytes, count);
    bytes = aside.data();
  }
  try {
    m_string.reserve(static_cast<size_t>(end));
  } catch (const std::bad_alloc &) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  } catch (const std::length_error &) {
    MUZ_THROW(ERR_SMALL_BUFFER);
  }
  // Nothing below allocates any more, so the string changes only now.
  if (static_cast<uint64_t>(pos) > length)
    m_string.append(static_cast<size_t>(pos) - length, '\0');
  const size_t inside = static_cast<size_t>(m_string.size() - static_cast<size_t>(pos));
  if (inside)
    std::memmove(&m_string[static_cast<size_t>(pos)], bytes, inside);
  m_string.append(bytes + inside, count - inside);
}

bool StringBuffer::Resize(int64_t size, char fill) {
  if (size < 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  const uint64_t length = m_string.size();
  if (static_cast<uint64_t>(size) == length)
    return false;
  if (static_cast<uint64_t>(size) > length && size > m_maxSize)
    MUZ_THROW(ERR_SMALL_BUFFER);
  try {
    m_string.resize(static_cast<size_t>(size), fill);
  } catch (const std::bad_alloc &) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  } catch (const std::length_error &) {
    MUZ_THROW(ERR_SMALL_BUFFER);
  }
  return true;
}

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
