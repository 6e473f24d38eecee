#include "pdf/io/StdioFileCore.h"

#include "pdf/Raise.h"
#include "pdf/io/StreamSearch.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <stdio_ext.h>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

// Raises the failure of the system call just made, as the stream's policy says.
#define STDIO_FILE_CORE_RAISE(errorNumber) RaiseIO((errorNumber), __PRETTY_FUNCTION__, __LINE__)

namespace StdioFileCoreDetail {
// errno after a stdio call, or EIO when the call failed without setting one
// (a short read at an unexpected end of file).
int LastError() { return errno ? errno : EIO; }
const int64_t MaxOffset = std::numeric_limits<int64_t>::max();
} // namespace StdioFileCoreDetail

StdioFileCore::StdioFileCore(ErrorPolicy policy, bool readOnly)
    : m_policy(policy), m_readOnly(readOnly), m_file(nullptr), m_size(0), m_cacheClock(0), m_unflushedFrom(-1),
      m_sizeUncertain(false) {
  DropCache();
}

StdioFileCore::~StdioFileCore() { CloseQuietly(); }

void StdioFileCore::Attach(FILE *file, int64_t size) {
  CloseQuietly();
  m_file = file;
  m_size = size;
  DropCache();
  m_unflushedFrom = -1;
  m_sizeUncertain = false;
}

void StdioFileCore::RaiseIO(int errorNumber, const char *function, int line) const {
  if (m_file)
    clearerr(m_file); // the next call starts afresh
  if (m_policy == SystemErrors)
    throw KOB::Errors(KOB::ErrorCode::FromSystemError(errorNumber), function, line);
  throw KOB::Errors(KOB::ErrorCode(GetErrorName(ERR_FILE_IO)), function, line);
}

void StdioFileCore::CheckOpen() const {
  if (!m_file)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
}

void StdioFileCore::CheckWritable() const {
  CheckOpen();
  if (m_readOnly)
    MUZ_THROW(ERR_FILE_READ_ONLY);
}

void StdioFileCore::Seek(int64_t pos) const {
  errno = 0;
  if (fseeko(m_file, static_cast<off_t>(pos), SEEK_SET) != 0)
    STDIO_FILE_CORE_RAISE(StdioFileCoreDetail::LastError());
}

void StdioFileCore::DropCache() const {
  for (int i = 0; i < CacheBlocks; ++i) {
    m_cacheStart[i] = m_cacheEnd[i] = -1;
    m_cacheUse[i] = 0;
  }
}

int StdioFileCore::CacheBlockFor(int64_t pos) const {
  int oldest = 0;
  for (int i = 0; i < CacheBlocks; ++i) {
    if (m_cacheStart[i] <= pos && pos < m_cacheEnd[i]) {
      m_cacheUse[i] = ++m_cacheClock;
      return i;
    }
    if (m_cacheUse[i] < m_cacheUse[oldest])
      oldest = i;
  }
  m_cacheStart[oldest] = m_cacheEnd[oldest] = -1;
  const int64_t start = pos - pos % CacheBlockSize;
  Seek(start);
  errno = 0;
  char *block = m_cache + oldest * CacheBlockSize;
  const size_t got = fread(block, 1, static_cast<size_t>(CacheBlockSize), m_file);
  // A file cut short behind our back must not serve stale or unread bytes.
  if (got == 0 || start + static_cast<int64_t>(got) <= pos)
    STDIO_FILE_CORE_RAISE(StdioFileCoreDetail::LastError());
  m_cacheStart[oldest] = start;
  m_cacheEnd[oldest] = start + static_cast<int64_t>(got);
  m_cacheUse[oldest] = ++m_cacheClock;
  return oldest;
}

char StdioFileCore::GetChar(int64_t pos) const {
  CheckOpen();
  if (pos < 0 || pos >= m_size)
    MUZ_THROW(ERR_WRONG_PARAM);
  const int block = CacheBlockFor(pos);
  return m_cache[block * CacheBlockSize + (pos - m_cacheStart[block])];
}

void StdioFileCore::GetChars(int64_t pos, size_t count, char *out) const {
  CheckOpen();
  if (!out || !IsReadRangeValid(pos, count, m_size))
    MUZ_THROW(ERR_WRONG_PARAM);
  // Short reads (object headers, cross-reference rows, small streams) come
  // from the cache like single bytes: a seek and a read for each of them
  // costs more than the reading itself when a file holds thousands of
  // objects.
  if (count <= static_cast<size_t>(CacheBlockSize)) {
    while (count > 0) {
      const int block = CacheBlockFor(pos);
      const size_t n = std::min(count, static_cast<size_t>(m_cacheEnd[block] - pos));
      std::memcpy(out, m_cache + block * CacheBlockSize + (pos - m_cacheStart[block]), n);
      out += n;
      pos += static_cast<int64_t>(n);
      count -= n;
    }
    return;
  }
  Seek(pos);
  errno = 0;
  if (fread(out, 1, count, m_file) != count)
    STDIO_FILE_CORE_RAISE(StdioFileCoreDetail::LastError());
}

void StdioFileCore::GetChars(int64_t pos, size_t count, std::string &out) const {
  CheckOpen();
  // Validated before the string is sized, so a wild count never allocates.
  if (!IsReadRangeValid(pos, count, m_size))
    MUZ_THROW(ERR_WRONG_PARAM);
  out.clear();
  try {
    out.reserve(count);
  } catch (const std::bad_alloc &) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  } catch (const std::length_error &) {
    MUZ_THROW(ERR_NOT_ENOUGH_MEMORY);
  }
  // The string grows by what was read, piece by piece: it is never filled
  // with zeros only to be overwritten, and a failed read leaves in it only
  // bytes of the file.
  if (count <= static_cast<size_t>(CacheBlockSize)) {
    while (count > 0) {
      const int block = CacheBlockFor(pos);
      const size_t n = std::min(count, static_cast<size_t>(m_cacheEnd[block] - pos));
      out.append(m_cache + block * CacheBlockSize + (pos - m_cacheStart[block]), n);
      pos += static_cast<int64_t>(n);
      count -= n;
    }
    return;
  }
  Seek(pos);
  char piece[32768];
  while (count > 0) {
    const size_t n = std::min(count, sizeof piece);
    errno = 0;
    if (fread(piece, 1, n, m_file) != n)
      STDIO_FILE_CORE_RAISE(StdioFileCoreDetail::LastError());
    out.append(piece, n);
    count -= n;
  }
}

void StdioFileCore::WriteAt(int64_t pos, const char *bytes, size_t count) {
  Seek(pos);
  // A successful seek has pushed out whatever was buffered before.
  m_unflushedFrom = pos;
  errno = 0;
  if (fwrite(bytes, 1, count, m_file) != count) {
    // Part of the bytes may be in the file; the cache no longer knows.
    DropCache();
    if (pos + static_cast<int64_t>(count) > m_size)
      m_sizeUncertain = true;
    STDIO_FILE_CORE_RAISE(StdioFileCoreDetail::LastError());
  }
}

void StdioFileCore::PutChar(int64_t pos, char value) {
  CheckWritable();
  if (pos < 0 || pos == StdioFileCoreDetail::MaxOffset)
    MUZ_THROW(ERR_WRONG_PARAM);
  WriteAt(pos, &value, 1);
  for (int i = 0; i < CacheBlocks; ++i)
    if (m_cacheStart[i] <= pos && pos < m_cacheEnd[i])
      m_cache[i * CacheBlockSize + (pos - m_cacheStart[i])] = value;
  if (pos >= m_size)
    m_size = pos + 1;
}

void StdioFileCore::PutChars(int64_t pos, const char *bytes, size_t count) {
  CheckWritable();
  if (count == 0)
    return;
  if (!bytes || pos < 0 || count > static_cast<uint64_t>(StdioFileCoreDetail::MaxOffset - pos))
    MUZ_THROW(ERR_WRONG_PARAM);
  const int64_t end = pos + static_cast<int64_t>(count);
  for (int i = 0; i < CacheBlocks; ++i)
    if (m_cacheStart[i] >= 0 && pos <= m_cacheEnd[i] && end - 1 >= m_cacheStart[i])
      m_cacheStart[i] = m_cacheEnd[i] = -1;
  WriteAt(pos, bytes, count);
  if (end > m_size)
    m_size = end;
}

bool StdioFileCore::Resize(int64_t size, char fill) {
  CheckWritable();
  if (size < 0)
    MUZ_THROW(ERR_WRONG_PARAM);
  if (size == m_size && !m_sizeUncertain)
    return false;
  const int64_t oldSize = m_size;
  // Bytes still in the stdio buffer must reach the file before it is cut.
  // When they cannot (the disk or the size limit is full) and all of them lie
  // in the part being cut off, they are dropped instead: that is how a saver
  // takes back an update that did not fit.
  errno = 0;
  if (fflush(m_file) != 0) {
    const int error = StdioFileCoreDetail::LastError();
    if (m_unflushedFrom < 0 || m_unflushedFrom < size)
      STDIO_FILE_CORE_RAISE(error);
    __fpurge(m_file);
    clearerr(m_file);
  }
  m_unflushedFrom = -1;
  if (ftruncate(fileno(m_file), static_cast<off_t>(size)) != 0)
    STDIO_FILE_CORE_RAISE(StdioFileCoreDetail::LastError());
  m_sizeUncertain = false;
  if (size < oldSize)
    for (int i = 0; i < CacheBlocks; ++i)
      if (m_cacheEnd[i] > size)
        m_cacheStart[i] = m_cacheEnd[i] = -1;
  if (size > oldSize && fill != 0) {
    // The truncation extended the file with zeros; the fill goes on top in
    // chunks rather than byte by byte with a seek each.
    try {
      char chunk[65536];
      std::memset(chunk, fill, sizeof chunk);
      int64_t pos = oldSize;
      while (pos < size) {
        const size_t n = static_cast<size_t>(std::min<int64_t>(size - pos, sizeof chunk));
        WriteAt(pos, chunk, n);
        pos += static_cast<int64_t>(n);
      }
      if (fflush(m_file) != 0)
        STDIO_FILE_CORE_RAISE(StdioFileCoreDetail::LastError());
    } catch (...) {
      // Keep the file and the tracked size in step: cut the half-filled tail.
      DropCache();
      if (fflush(m_file) == 0)
        (void)ftruncate(fileno(m_file), static_cast<off_t>(oldSize));
      throw;
    }
  }
  m_size = size;
  return true;
}

void StdioFileCore::Flush(bool sync) {
  CheckOpen();
  errno = 0;
  if (fflush(m_file) != 0)
    STDIO_FILE_CORE_RAISE(StdioFileCoreDetail::LastError());
  m_unflushedFrom = -1;
  if (sync && !m_readOnly && fsync(fileno(m_file)) != 0)
    STDIO_FILE_CORE_RAISE(StdioFileCoreDetail::LastError());
}

void StdioFileCore::Close() {
  if (!m_file)
    return;
  FILE *file = m_file;
  m_file = nullptr;
  DropCache();
  errno = 0;
  const bool flushed = fflush(file) == 0;
  const int flushError = StdioFileCoreDetail::LastError();
  errno = 0;
  const bool closed = fclose(file) == 0;
  const int closeError = StdioFileCoreDetail::LastError();
  if (!flushed)
    STDIO_FILE_CORE_RAISE(flushError);
  if (!closed)
    STDIO_FILE_CORE_RAISE(closeError);
}

void StdioFileCore::CloseQuietly() {
  if (!m_file)
    return;
  fclose(m_file);
  m_file = nullptr;
  DropCache();
}

#undef STDIO_FILE_CORE_RAISE

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
