#pragma once
// The file machinery of the replacement a save writes: one stdio file
// positioned at an absolute offset before every read and write, the tracked
// size, and a 256 KiB read cache for single-byte and short reads, in four
// blocks kept by last use, so that reads that alternate between two regions
// of the new file (the writer reading back what it wrote) do not reload the
// cache each time. The error policy selects the code a failing system call
// raises.
#include "pdf/io/InputStream.h"

#include <cstdio>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

class StdioFileCore {
public:
  static const int64_t CacheSize = 262144;
  static const int CacheBlocks = 4;
  static const int64_t CacheBlockSize = CacheSize / CacheBlocks;

  // How a failing seek, read, write, flush or truncation is raised: as the
  // system error (code from errno, the system's message as datum) or as
  // "MUZ::ERR_FILE_IO" without data.
  enum ErrorPolicy { SystemErrors, FileIOErrors };

  StdioFileCore(ErrorPolicy policy, bool readOnly);
  ~StdioFileCore();
  StdioFileCore(const StdioFileCore &) = delete;
  StdioFileCore &operator=(const StdioFileCore &) = delete;

  // Takes an open file (ownership passes to the core) and its size.
  void Attach(FILE *file, int64_t size);
  bool IsOpen() const { return m_file != nullptr; }
  FILE *GetFile() const { return m_file; }

  char GetChar(int64_t pos) const;
  void GetChars(int64_t pos, size_t count, char *out) const;
  void GetChars(int64_t pos, size_t count, std::string &out) const;
  // -1 once the file is closed.
  int64_t GetSize() const { return m_file ? m_size : -1; }
  void PutChar(int64_t pos, char value);
  void PutChars(int64_t pos, const char *bytes, size_t count);
  bool Resize(int64_t size, char fill);
  bool IsReadOnly() const { return m_readOnly; }
  // fflush, and with sync also fsync; both checked.
  void Flush(bool sync);
  // Closes the file, raising when buffered bytes could not be written or the
  // close itself failed; afterwards every operation is "MUZ::ERR_FILE_NOT_OPEN".
  void Close();
  // Closes without raising (destructors).
  void CloseQuietly();

private:
  void Seek(int64_t pos) const;
  // The cache block holding pos, read when no block holds it.
  int CacheBlockFor(int64_t pos) const;
  // Forgets every cached block.
  void DropCache() const;
  void CheckOpen() const;
  void CheckWritable() const;
  [[noreturn]] void RaiseIO(int errorNumber, const char *function, int line) const;
  void WriteAt(int64_t pos, const char *bytes, size_t count);

  ErrorPolicy m_policy;
  bool m_readOnly;
  FILE *m_file;
  int64_t m_size;
  // Per block: the file range it holds (start -1: empty) and its last use.
  mutable int64_t m_cacheStart[CacheBlocks];
  mutable int64_t m_cacheEnd[CacheBlocks];
  mutable uint64_t m_cacheUse[CacheBlocks];
  mutable uint64_t m_cacheClock;
  // Lowest offset written since the stdio buffer was last known to be empty;
  // -1 when nothing is pending. Lets Resize cut a file whose pending bytes
  // cannot be written (a full disk) when all of them lie in the part cut off.
  int64_t m_unflushedFrom;
  // A write past the tracked end failed part-way: the file may be longer
  // than m_size, so Resize to m_size still has something to cut.
  bool m_sizeUncertain;
  mutable char m_cache[CacheSize];
};

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
