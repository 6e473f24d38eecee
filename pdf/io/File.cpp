#include "pdf/io/File.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "pdf/Raise.h"
#include "pdf/io/StreamSearch.h"

#include <cerrno>
#include <limits>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

#define FILE_RAISE_IO(errorNumber) RaiseIO((errorNumber), __PRETTY_FUNCTION__, __LINE__)

namespace FileDetail {
// errno after a stdio call, or EIO when the call failed without setting one
// (a short read at an unexpected end of file).
int LastError() { return errno ? errno : EIO; }
const int64_t MaxOffset = std::numeric_limits<int64_t>::max();
} // namespace FileDetail

File::File(const std::wstring& path, bool create, bool readOnly)
    : m_path(path), m_file(nullptr), m_size(0), m_readOnly(readOnly), m_cacheStart(-1), m_cacheEnd(-1),
      m_sizeUncertain(false) {
  if (create && readOnly)
    MUZ_THROW(ERR_WRONG_PARAM);
  errno = 0;
  FILE* file = KOB::FileOpen(path, create ? L"w+b" : (readOnly ? L"rb" : L"r+b"));
  if (!file)
    KOB_THROW_ERRNO(errno ? errno : EIO, path);
  int64_t size = 0;
  if (!create) {
    errno = 0;
    off_t end = -1;
    if (fseeko(file, 0, SEEK_END) != 0 || (end = ftello(file)) < 0) {
      const int error = errno ? errno : EIO;
      fclose(file);
      KOB_THROW_ERRNO(error);
    }
    size = static_cast<int64_t>(end);
  }
  m_file = file;
  m_size = size;
}

File::~File() {
  if (m_file)
    fclose(m_file);
}

void File::RaiseIO(int errorNumber, const char* function, int line) const {
  if (m_file)
    clearerr(m_file); // the next call starts afresh
  throw KOB::Errors(KOB::ErrorCode::FromSystemError(errorNumber), function, line);
}

void File::CheckOpen() const {
  if (!m_file)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
}

void File::CheckWritable() const {
  CheckOpen();
  if (m_readOnly)
    MUZ_THROW(ERR_FILE_READ_ONLY);
}

void File::Seek(int64_t pos) const {
  errno = 0;
  if (fseeko(m_file, static_cast<off_t>(pos), SEEK_SET) != 0)
    FILE_RAISE_IO(FileDetail::LastError());
}

char File::GetChar(int64_t pos) const {
  CheckOpen();
  if (pos < 0 || pos >= m_size)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (m_cacheStart <= pos && pos < m_cacheEnd)
    return m_cache[pos - m_cacheStart];
  m_cacheStart = pos - pos % CacheSize;
  m_cacheEnd = -1;
  Seek(m_cacheStart);
  errno = 0;
  const size_t got = fread(m_cache, 1, static_cast<size_t>(CacheSize), m_file);
  // A file cut short behind the stream's back must not answer a byte that
  // was never read into the cache.
  if (got == 0 || m_cacheStart + static_cast<int64_t>(got) <= pos) {
    m_cacheStart = m_cacheEnd = -1;
    FILE_RAISE_IO(FileDetail::LastError());
  }
  m_cacheEnd = m_cacheStart + static_cast<int64_t>(got);
  return m_cache[pos - m_cacheStart];
}

void File::GetChars(int64_t pos, size_t count, char* out) const {
  CheckOpen();
  if (!out || !IsReadRangeValid(pos, count, m_size))
    MUZ_THROW(ERR_WRONG_PARAM);
  Seek(pos);
  errno = 0;
  if (fread(out, 1, count, m_file) != count)
    FILE_RAISE_IO(FileDetail::LastError());
}

void File::GetChars(int64_t pos, size_t count, std::string& out) const {
  CheckOpen();
  // Checked before the string is sized, so a wild count never allocates.
  if (!IsReadRangeValid(pos, count, m_size))
    MUZ_THROW(ERR_WRONG_PARAM);
  out.resize(count);
  GetChars(pos, count, &out[0]);
}

int64_t File::GetSize() const { return m_file ? m_size : -1; }

int64_t File::FindString(const std::string& pattern, int64_t from, int64_t to, Direction direction) const {
  if (GetSize() == -1)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  return FindThroughGetChar(*this, pattern, from, to, direction);
}

void File::WriteAt(int64_t pos, const char* bytes, size_t count) {
  Seek(pos);
  errno = 0;
  if (fwrite(bytes, 1, count, m_file) != count) {
    if (pos + static_cast<int64_t>(count) > m_size)
      m_sizeUncertain = true;
    FILE_RAISE_IO(FileDetail::LastError());
  }
}

void File::PutChar(int64_t pos, char value) {
  CheckWritable();
  // The last offset would make the size overflow.
  if (pos < 0 || pos == FileDetail::MaxOffset)
    MUZ_THROW(ERR_WRONG_PARAM);
  WriteAt(pos, &value, 1);
  if (m_cacheStart <= pos && pos < m_cacheEnd)
    m_cache[pos - m_cacheStart] = value;
  if (pos >= m_size)
    m_size = pos + 1;
}

void File::PutChars(int64_t pos, const std::string& bytes) { PutChars(pos, bytes.data(), bytes.size()); }

void File::PutChars(int64_t pos, const char* bytes, size_t count) {
  CheckWritable();
  if (count == 0)
    return;
  if (!bytes || pos < 0 || count > static_cast<uint64_t>(FileDetail::MaxOffset - pos))
    MUZ_THROW(ERR_WRONG_PARAM);
  WriteAt(pos, bytes, count);
  const int64_t end = pos + static_cast<int64_t>(count);
  if (m_cacheStart >= 0 && pos <= m_cacheEnd && end - 1 >= m_cacheStart)
    m_cacheStart = m_cacheEnd = -1;
  if (end > m_size)
    m_size = end;
}

bool File::IsReadOnly() const { return m_readOnly; }

bool File::Resize(int64_t size, char fill) {
  CheckWritable();
  if (size < 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (size == m_size && !m_sizeUncertain)
    return false;
  const int64_t oldSize = m_size;
  // Bytes still in the stdio buffer must reach the file before it is cut.
  errno = 0;
  if (fflush(m_file) != 0)
    FILE_RAISE_IO(FileDetail::LastError());
  if (ftruncate(fileno(m_file), static_cast<off_t>(size)) != 0)
    FILE_RAISE_IO(FileDetail::LastError());
  m_sizeUncertain = false;
  if (size < oldSize && m_cacheEnd > size)
    m_cacheStart = m_cacheEnd = -1;
  // One byte at a time: the new bytes hold fill, not the zeros the
  // truncation put there. A failed byte leaves the size uncertain (WriteAt).
  for (int64_t pos = oldSize; pos < size; ++pos)
    PutChar(pos, fill);
  m_size = size;
  return true;
}

void File::Flush() {
  CheckOpen();
  errno = 0;
  if (fflush(m_file) != 0)
    FILE_RAISE_IO(FileDetail::LastError());
  if (!m_readOnly && fsync(fileno(m_file)) != 0)
    FILE_RAISE_IO(FileDetail::LastError());
}

void File::Close() {
  if (!m_file)
    return;
  FILE* file = m_file;
  m_file = nullptr;
  m_cacheStart = m_cacheEnd = -1;
  errno = 0;
  const bool flushed = fflush(file) == 0;
  const int flushError = FileDetail::LastError();
  errno = 0;
  const bool closed = fclose(file) == 0;
  const int closeError = FileDetail::LastError();
  if (!flushed)
    FILE_RAISE_IO(flushError);
  if (!closed)
    FILE_RAISE_IO(closeError);
}

#undef FILE_RAISE_IO

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
