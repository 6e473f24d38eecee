#pragma once
// A byte stream over a new, uniquely named file in the PDF library's private
// temporary folder, deleted again with the stream. New documents, object
// streams under construction and the temporary object store live in such
// files, and they may hold decrypted data: the file is created exclusively
// (never through an existing name or a symbolic link) and readable by its
// owner only.
#include "pdf/io/Stream.h"

#include <cstdint>
#include <cstdio>
#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

class TempFile : public Stream {
public:
  typedef std::shared_ptr<TempFile> Ptr;
  typedef std::shared_ptr<const TempFile> ConstPtr;

  // The path comes from MUZ::GetTempFilePath(name, extension)
  // ("MUZ::ERR_NOT_INITIALIZED" while the library's temporary folder is not
  // set up). A failing open raises the system error with the path.
  TempFile(const std::wstring& name, const std::wstring& extension);
  // Closes and deletes the file; failures are swallowed.
  ~TempFile() override;

  char GetChar(int64_t pos) const override;
  void GetChars(int64_t pos, size_t count, std::string& out) const override;
  void GetChars(int64_t pos, size_t count, char* out) const override;
  int64_t GetSize() const override;
  int64_t FindString(const std::string& pattern, int64_t from, int64_t to, Direction direction) const override;

  // Failing system calls raise "MUZ::ERR_FILE_IO".
  void PutChar(int64_t pos, char value) override;
  void PutChars(int64_t pos, const std::string& bytes) override;
  void PutChars(int64_t pos, const char* bytes, size_t count) override;
  bool IsReadOnly() const override { return false; }
  bool Resize(int64_t size, char fill) override;
  // fflush; a failure raises "MUZ::ERR_FILE_IO".
  void Flush() override;

  std::wstring GetPath() const { return m_path; }

private:
  // The read cache: one window of the file, aligned to its own size.
  static const int64_t CacheSize = 262144;

  void Seek(int64_t pos) const;
  [[noreturn]] void RaiseIO(const char* function, int line) const;
  void WriteAt(int64_t pos, const char* bytes, size_t count);

  FILE* m_file;
  int64_t m_size;
  mutable char m_cache[CacheSize];
  mutable int64_t m_cacheStart;
  mutable int64_t m_cacheEnd;
  std::wstring m_path;
};

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
