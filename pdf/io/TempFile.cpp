#include "pdf/io/TempFile.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "pdf/Base.h"
#include "pdf/Raise.h"
#include "pdf/io/StreamSearch.h"

#include <cerrno>
#include <limits>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

#define TEMP_FILE_RAISE_IO() RaiseIO(__PRETTY_FUNCTION__, __LINE__)

namespace TempFileDetail {
const int64_t MaxOffset = std::numeric_limits<int64_t>::max();
} // namespace TempFileDetail

TempFile::TempFile(const std::wstring& name, const std::wstring& extension)
    : m_file(nullptr), m_size(0), m_cacheStart(-1), m_cacheEnd(-1), m_path(GetTempFilePath(name, extension)) {
  // Exclusive, owner-only and never through a link: the file may hold
  // decrypted document data, and a name someone planted must not be reused.
  errno = 0;
  m_file = KOB::FileCreatePrivate(m_path);
  if (!m_file)
    KOB_THROW_ERRNO(errno ? errno : EIO, m_path);
}

TempFile::~TempFile() {
  fclose(m_file);
  try {
    KOB::FileRemove(m_path);
  } catch (...) {
    // A leftover temporary file is removed with the folder at shut-down.
  }
}

void TempFile::RaiseIO(const char* function, int line) const {
  clearerr(m_file); // the next call starts afresh
  throw KOB::Errors(KOB::ErrorCode(GetErrorName(ERR_FILE_IO)), function, line);
}

void TempFile::Seek(int64_t pos) const {
  if (fseeko(m_file, static_cast<off_t>(pos), SEEK_SET) != 0)
    TEMP_FILE_RAISE_IO();
}

char TempFile::GetChar(int64_t pos) const {
  if (pos < 0 || pos >= m_size)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (m_cacheStart <= pos && pos < m_cacheEnd)
    return m_cache[pos - m_cacheStart];
  m_cacheStart = pos - pos % CacheSize;
  m_cacheEnd = -1;
  Seek(m_cacheStart);
  const size_t got = fread(m_cache, 1, static_cast<size_t>(CacheSize), m_file);
  // A file cut short behind the stream's back must not answer a byte that
  // was never read into the cache.
  if (got == 0 || m_cacheStart + static_cast<int64_t>(got) <= pos) {
    m_cacheStart = m_cacheEnd = -1;
    TEMP_FILE_RAISE_IO();
  }
  m_cacheEnd = m_cacheStart + static_cast<int64_t>(got);
  return m_cache[pos - m_cacheStart];
}

void TempFile::GetChars(int64_t pos, size_t count, char* out) const {
  if (!out || !IsReadRangeValid(pos, count, m_size))
    MUZ_THROW(ERR_WRONG_PARAM);
  Seek(pos);
  if (fread(out, 1, count, m_file) != count)
    TEMP_FILE_RAISE_IO();
}

void TempFile::GetChars(int64_t pos, size_t count, std::string& out) const {
  // Checked before the string is sized, so a wild count never allocates.
  if (!IsReadRangeValid(pos, count, m_size))
    MUZ_THROW(ERR_WRONG_PARAM);
  out.resize(count);
  GetChars(pos, count, &out[0]);
}

int64_t TempFile::GetSize() const { return m_size; }

int64_t TempFile::FindString(const std::string& pattern, int64_t from, int64_t to, Direction direction) const {
  if (GetSize() == -1)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  return FindThroughGetChar(*this, pattern, from, to, direction);
}

void TempFile::WriteAt(int64_t pos, const char* bytes, size_t count) {
  Seek(pos);
  if (fwrite(bytes, 1, count, m_file) != count)
    TEMP_FILE_RAISE_IO();
}

void TempFile::PutChar(int64_t pos, char value) {
  // The last offset would make the size overflow.
  if (pos < 0 || pos == TempFileDetail::MaxOffset)
    MUZ_THROW(ERR_WRONG_PARAM);
  WriteAt(pos, &value, 1);
  if (m_cacheStart <= pos && pos < m_cacheEnd)
    m_cache[pos - m_cacheStart] = value;
  if (pos >= m_size)
    m_size = pos + 1;
}

void TempFile::PutChars(int64_t pos, const std::string& bytes) { PutChars(pos, bytes.data(), bytes.size()); }

void TempFile::PutChars(int64_t pos, const char* bytes, size_t count) {
  if (count == 0)
    return;
  if (!bytes || pos < 0 || count > static_cast<uint64_t>(TempFileDetail::MaxOffset - pos))
    MUZ_THROW(ERR_WRONG_PARAM);
  WriteAt(pos, bytes, count);
  const int64_t end = pos + static_cast<int64_t>(count);
  if (m_cacheStart >= 0 && pos <= m_cacheEnd && end - 1 >= m_cacheStart)
    m_cacheStart = m_cacheEnd = -1;
  if (end > m_size)
    m_size = end;
}

bool TempFile::Resize(int64_t size, char fill) {
  if (size < 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (size == m_size)
    return false;
  const int64_t oldSize = m_size;
  // Bytes still in the stdio buffer must reach the file before it is cut.
  if (fflush(m_file) != 0)
    TEMP_FILE_RAISE_IO();
  if (ftruncate(fileno(m_file), static_cast<off_t>(size)) != 0)
    TEMP_FILE_RAISE_IO();
  if (size < oldSize && m_cacheEnd > size)
    m_cacheStart = m_cacheEnd = -1;
  // One byte at a time: the new bytes hold fill, not the zeros the
  // truncation put there.
  for (int64_t pos = oldSize; pos < size; ++pos)
    PutChar(pos, fill);
  m_size = size;
  return true;
}

void TempFile::Flush() {
  if (fflush(m_file) != 0)
    TEMP_FILE_RAISE_IO();
}

#undef TEMP_FILE_RAISE_IO

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
