#include "pdf/io/TempFile.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "pdf/Base.h"
#include "pdf/Raise.h"
#include "pdf/io/StreamSearch.h"

#include <cerrno>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

TempFile::TempFile(const std::wstring &name, const std::wstring &extension)
    : m_core(StdioFileCore::FileIOErrors, false), m_path(GetTempFilePath(name, extension)) {
  // Exclusive, owner-only and never through a link: the file may hold
  // decrypted document data, and a name someone planted must not be reused.
  errno = 0;
  FILE *file = KOB::FileCreatePrivate(m_path);
  if (!file)
    KOB_THROW_ERRNO(errno ? errno : EIO, m_path);
  m_core.Attach(file, 0);
}

TempFile::~TempFile() {
  m_core.CloseQuietly();
  try {
    KOB::FileRemove(m_path);
  } catch (...) {
    // A leftover temporary file is removed with the folder at shut-down.
  }
}

char TempFile::GetChar(int64_t pos) const { return m_core.GetChar(pos); }

void TempFile::GetChars(int64_t pos, size_t count, std::string &out) const { m_core.GetChars(pos, count, out); }

void TempFile::GetChars(int64_t pos, size_t count, char *out) const { m_core.GetChars(pos, count, out); }

int64_t TempFile::GetSize() const { return m_core.GetSize(); }

int64_t TempFile::FindString(const std::string &pattern, int64_t from, int64_t to, Direction direction) const {
  if (GetSize() == -1)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  return FindThroughGetChar(*this, pattern, from, to, direction);
}

void TempFile::PutChar(int64_t pos, char value) { m_core.PutChar(pos, value); }

void TempFile::PutChars(int64_t pos, const std::string &bytes) { m_core.PutChars(pos, bytes.data(), bytes.size()); }

void TempFile::PutChars(int64_t pos, const char *bytes, size_t count) { m_core.PutChars(pos, bytes, count); }

bool TempFile::Resize(int64_t size, char fill) { return m_core.Resize(size, fill); }

void TempFile::Flush() { m_core.Flush(false); }

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
