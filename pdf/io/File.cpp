#include "pdf/io/File.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "pdf/Raise.h"
#include "pdf/io/StreamSearch.h"

#include <cerrno>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

File::File(const std::wstring &path, bool create, bool readOnly)
    : m_path(path), m_core(StdioFileCore::SystemErrors, readOnly) {
  if (create && readOnly)
    MUZ_THROW(ERR_WRONG_PARAM);
  errno = 0;
  FILE *file = KOB::FileOpen(path, create ? L"w+b" : (readOnly ? L"rb" : L"r+b"));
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
  m_core.Attach(file, size);
}

File::~File() { m_core.CloseQuietly(); }

char File::GetChar(int64_t pos) const { return m_core.GetChar(pos); }

void File::GetChars(int64_t pos, size_t count, std::string &out) const { m_core.GetChars(pos, count, out); }

void File::GetChars(int64_t pos, size_t count, char *out) const { m_core.GetChars(pos, count, out); }

int64_t File::GetSize() const { return m_core.GetSize(); }

int64_t File::FindString(const std::string &pattern, int64_t from, int64_t to, Direction direction) const {
  if (GetSize() == -1)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  return FindThroughGetChar(*this, pattern, from, to, direction);
}

void File::PutChar(int64_t pos, char value) { m_core.PutChar(pos, value); }

void File::PutChars(int64_t pos, const std::string &bytes) { m_core.PutChars(pos, bytes.data(), bytes.size()); }

void File::PutChars(int64_t pos, const char *bytes, size_t count) { m_core.PutChars(pos, bytes, count); }

bool File::IsReadOnly() const { return m_core.IsReadOnly(); }

bool File::Resize(int64_t size, char fill) { return m_core.Resize(size, fill); }

void File::Flush() { m_core.Flush(true); }

void File::Close() { m_core.Close(); }

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
