/*
 * Writes a new version of a file beside the old one and swaps it in only on Commit. The
 * constructor resolves the target and creates a hidden temporary file in the same folder; reads
 * and writes then go to that file through m_core. Commit flushes it, renames it over the target
 * and syncs the folder. Without a Commit the destructor deletes the temporary file and the target
 * keeps its old content.
 */
#include "pdf/io/ReplacementFile.h"

#include "common/Raise.h"
#include "common/StringConversions.h"
#include "pdf/Raise.h"
#include "pdf/io/StreamSearch.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace Brevanteclor {
namespace MUZ {
namespace IO {

namespace ReplacementFileDetail {

// Shared by all instances in the process and atomic, so that two of them, even on different
// threads, draw different suffixes.
std::atomic<unsigned> g_counter{0};

std::string ToSys(const std::wstring& path) {
  // An embedded null would end the path early in the C calls below and so name another file.
  if (path.empty() || path.find(L'\0') != std::wstring::npos)
    MUZ_THROW(ERR_WRONG_PARAM, path);
  std::string out;
  KOB::WStrToU8Sys(path, out);
  // Trailing slashes go, so that a last name remains to build on: "a/b/" becomes "a/b", while "/"
  // alone stays.
  while (out.size() > 1 && out.back() == '/')
    out.pop_back();
  if (out.empty())
    MUZ_THROW(ERR_WRONG_PARAM, path);
  return out;
}

std::wstring FromSys(const std::string& path) {
  std::wstring out;
  KOB::U8SysToWStr(path, out);
  return out;
}

} // namespace ReplacementFileDetail

ReplacementFile::ReplacementFile(const std::wstring& target)
    : m_core(StdioFileCore::SystemErrors, false), m_committed(false) {
  m_sysTarget = ReplacementFileDetail::ToSys(target);
  // Replacing a link replaces the file it names, so that the link stays.
  struct stat st;
  bool exists = false;
  if (::lstat(m_sysTarget.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      // realpath allocates the result when given no buffer, hence the free. Resolving comes before
      // the folder is split off, so the temporary file lands beside the real file.
      char* resolved = ::realpath(m_sysTarget.c_str(), nullptr);
      if (resolved) {
        m_sysTarget = resolved;
        std::free(resolved);
      }
    }
    if (::stat(m_sysTarget.c_str(), &st) == 0) {
      // Only a regular file may be replaced, as the rename would otherwise put a plain file in
      // place of a device or pipe.
      if (!S_ISREG(st.st_mode))
        KOB_THROW_ERRNO(S_ISDIR(st.st_mode) ? EISDIR : EOPNOTSUPP, target);
      exists = true;
    }
  }
  std::string name = m_sysTarget;
  // For "/a/b.pdf" the folder is "/a/" and the name "b.pdf", giving
  // "/a/.b.pdf.<pid>.<counter>.tmp". Sharing the folder matters because rename cannot cross file
  // systems.
  const size_t slash = m_sysTarget.rfind('/');
  if (slash != std::string::npos) {
    m_sysFolder = m_sysTarget.substr(0, slash + 1);
    name = m_sysTarget.substr(slash + 1);
  }
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%08x.%08x.tmp", static_cast<unsigned>(::getpid()),
                  ReplacementFileDetail::g_counter.fetch_add(1));
    m_sysPath = m_sysFolder + "." + name + suffix;
    // Exclusive and never through a link: a name planted in the folder is
    // never written through.
    fd = ::open(m_sysPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    // Only a name already taken is worth another try with the next counter value; other errors
    // would just repeat.
    if (fd < 0 && errno != EEXIST)
      KOB_THROW_ERRNO(errno, target);
  }
  if (fd < 0)
    MUZ_THROW(ERR_NOT_ENOUGH_RESOURCES, target);
  // The mode given to open is cut by the umask, so the old file's permission bits are set
  // explicitly.
  if (exists && ::fchmod(fd, st.st_mode & 07777) != 0) {
    // Saved first, since close and unlink may overwrite errno.
    const int error = errno;
    ::close(fd);
    ::unlink(m_sysPath.c_str());
    KOB_THROW_ERRNO(error, target);
  }
  FILE* file = ::fdopen(fd, "w+b");
  if (!file) {
    const int error = errno ? errno : EIO;
    ::close(fd);
    ::unlink(m_sysPath.c_str());
    KOB_THROW_ERRNO(error, target);
  }
  m_core.Attach(file, 0);
  m_target = ReplacementFileDetail::FromSys(m_sysTarget);
  m_path = ReplacementFileDetail::FromSys(m_sysPath);
}

// Closes before unlinking. After a Commit the temporary name no longer belongs to this object and
// is left alone.
ReplacementFile::~ReplacementFile() {
  m_core.CloseQuietly();
  if (!m_committed)
    ::unlink(m_sysPath.c_str());
}

char ReplacementFile::GetChar(int64_t pos) const { return m_core.GetChar(pos); }

void ReplacementFile::GetChars(int64_t pos, size_t count, std::string& out) const { m_core.GetChars(pos, count, out); }

void ReplacementFile::GetChars(int64_t pos, size_t count, char* out) const { m_core.GetChars(pos, count, out); }

int64_t ReplacementFile::GetSize() const { return m_core.GetSize(); }

int64_t ReplacementFile::FindString(const std::string& pattern, int64_t from, int64_t to, Direction direction) const {
  if (GetSize() == -1)
    MUZ_THROW(ERR_FILE_NOT_OPEN);
  return FindThroughGetChar(*this, pattern, from, to, direction);
}

void ReplacementFile::PutChar(int64_t pos, char value) { m_core.PutChar(pos, value); }

void ReplacementFile::PutChars(int64_t pos, const std::string& bytes) {
  m_core.PutChars(pos, bytes.data(), bytes.size());
}

void ReplacementFile::PutChars(int64_t pos, const char* bytes, size_t count) { m_core.PutChars(pos, bytes, count); }

bool ReplacementFile::Resize(int64_t size, char fill) { return m_core.Resize(size, fill); }

void ReplacementFile::Flush() { m_core.Flush(true); }

void ReplacementFile::Commit() {
  if (m_committed)
    MUZ_THROW(ERR_INCONSISTENCY, m_path);
  // Flushed ahead of the rename, so that the target's name does not move to content still waiting
  // in buffers.
  m_core.Flush(true);
  if (::rename(m_sysPath.c_str(), m_sysTarget.c_str()) != 0)
    KOB_THROW_ERRNO(errno, m_target);
  // Set before the folder sync, which may still throw: the rename has happened, so a second Commit
  // must be refused.
  m_committed = true;
  // The rename reaches the disk with the folder. The new file is in place
  // already, so a failure here is reported but endangers neither version.
  const int folder = ::open(m_sysFolder.empty() ? "." : m_sysFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0)
    KOB_THROW_ERRNO(errno, m_target);
  const int syncError = ::fsync(folder) != 0 ? errno : 0;
  ::close(folder);
  // EINVAL is tolerated because some file systems do not support fsync on a folder.
  if (syncError != 0 && syncError != EINVAL)
    KOB_THROW_ERRNO(syncError, m_target);
}

} // namespace IO
} // namespace MUZ
} // namespace Brevanteclor
