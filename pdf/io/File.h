#pragma once
// A byte stream over a named disk file, existing or created, optionally
// read-only. The PDF document the user opens, saved attachments and font
// files go through it.
#include "pdf/io/Stream.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

class File : public Stream {
public:
  typedef std::shared_ptr<File> Ptr;
  typedef std::shared_ptr<const File> ConstPtr;

  // With create the file is created or emptied ("w+b"); otherwise it must
  // exist and is opened "r+b", or "rb" when readOnly. create together with
  // readOnly is "MUZ::ERR_WRONG_PARAM". A failing open raises the system error
  // with the system's message and the path as data.
  File(const std::wstring& path, bool create, bool readOnly);
  // Closes the file; a failure here cannot be reported, so a writer that must
  // know calls Close (or Flush) first.
  ~File() override;

  char GetChar(int64_t pos) const override;
  void GetChars(int64_t pos, size_t count, std::string& out) const override;
  void GetChars(int64_t pos, size_t count, char* out) const override;
  int64_t GetSize() const override;
  int64_t FindString(const std::string& pattern, int64_t from, int64_t to, Direction direction) const override;

  // A File opened read-only refuses every write, Resize included (even a write
  // of 0 bytes), with "MUZ::ERR_FILE_READ_ONLY".
  void PutChar(int64_t pos, char value) override;
  void PutChars(int64_t pos, const std::string& bytes) override;
  void PutChars(int64_t pos, const char* bytes, size_t count) override;
  bool IsReadOnly() const override;
  bool Resize(int64_t size, char fill) override;
  // fflush and fsync; failures raise the system error.
  void Flush() override;

  // Closes the file now, raising when buffered bytes could not be written or
  // the close failed. Afterwards GetSize answers -1 and every other operation
  // raises "MUZ::ERR_FILE_NOT_OPEN".
  void Close();
  std::wstring GetPath() const { return m_path; }

private:
  // The read cache: one window of the file, aligned to its own size.
  static const int64_t CacheSize = 262144;

  void Seek(int64_t pos) const;
  [[noreturn]] void RaiseIO(int errorNumber, const char* function, int line) const;
  void CheckOpen() const;
  void CheckWritable() const;
  void WriteAt(int64_t pos, const char* bytes, size_t count);

  std::wstring m_path;
  FILE* m_file;
  int64_t m_size;
  bool m_readOnly;
  mutable char m_cache[CacheSize];
  mutable int64_t m_cacheStart;
  mutable int64_t m_cacheEnd;
  // A write past the tracked end failed part-way: the file may be longer
  // than m_size, so Resize to m_size still has something to cut.
  bool m_sizeUncertain;
};

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
