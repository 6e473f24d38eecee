#pragma once
// A byte stream over a new file that is to replace a target file as a whole.
// Saving a document never writes into the user's file directly: the new
// version goes to a file created beside the target (same folder, so that the
// final rename is atomic; created exclusively and never through a link, with
// the target's permission bits) and only Commit renames it over the target.
// Until then the target is untouched; a replacement that is not committed is
// deleted with the stream, so a failed save leaves the old file as it was.
#include "pdf/io/StdioFileCore.h"
#include "pdf/io/Stream.h"

#include <string>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

class ReplacementFile : public Stream {
public:
  typedef std::shared_ptr<ReplacementFile> Ptr;

  // target may name an existing regular file (a link to one is followed, so
  // that the link stays and the file it names is replaced) or a file still to
  // be made. A target that is a folder or another special file, and a folder
  // where no file can be created, raise the system error with the path.
  explicit ReplacementFile(const std::wstring& target);
  // Deletes the new file unless it was committed; failures are swallowed.
  ~ReplacementFile() override;

  char GetChar(int64_t pos) const override;
  void GetChars(int64_t pos, size_t count, std::string& out) const override;
  void GetChars(int64_t pos, size_t count, char* out) const override;
  int64_t GetSize() const override;
  int64_t FindString(const std::string& pattern, int64_t from, int64_t to, Direction direction) const override;

  // Failing system calls raise the system error.
  void PutChar(int64_t pos, char value) override;
  void PutChars(int64_t pos, const std::string& bytes) override;
  void PutChars(int64_t pos, const char* bytes, size_t count) override;
  bool IsReadOnly() const override { return false; }
  bool Resize(int64_t size, char fill) override;
  // fflush and fsync, both checked.
  void Flush() override;

  // Pushes every byte to the disk and renames the file over the target; the
  // folder is synchronised too, so that the rename survives a crash. The
  // stream stays open over the file, which now bears the target's name. A
  // failure raises and leaves the target untouched; committing twice raises
  // "MUZ::ERR_INCONSISTENCY".
  void Commit();
  bool IsCommitted() const { return m_committed; }

  // The file's present name: beside the target until committed, then the target's.
  std::wstring GetPath() const { return m_committed ? m_target : m_path; }
  std::wstring GetTargetPath() const { return m_target; }

private:
  StdioFileCore m_core;
  std::wstring m_target; // as the operating system sees it, links resolved
  std::wstring m_path;
  std::string m_sysTarget;
  std::string m_sysPath;
  std::string m_sysFolder;
  bool m_committed;
};

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
