/*
 * Writes a file under a temporary name and moves it to its target only once writing has succeeded.
 * The constructor makes the file, callers fill it through the stream or the descriptor, and Commit
 * or Discard ends its life; an open descriptor is the sign that the temporary file is still owned.
 * A process-wide list of held folders, guarded by a mutex, lets Commit skip the wait for the disk.
 * Whoever holds a folder must call SyncFolderFiles before relying on its files, and release it
 * afterwards.
 */
#include "engine/writers/OutputBeside.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "engine/Initialization.h"
#include "engine/Raise.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Brevanteclor {
namespace WRT {

namespace {

// Atomic, so that threads creating files at once draw different numbers.
std::atomic<unsigned> g_serial{0};

// Folders whose files are synced together when the folder is put in place.
std::mutex g_heldLock;
// A folder held twice is listed twice and needs two releases, as each release erases one entry.
std::vector<std::wstring> g_held;

// The folder must end with a separator: "/a/out" would also match "/a/outer/x". An empty folder is
// refused because it would be a prefix of every path.
bool StartsWith(const std::wstring& path, const std::wstring& folder) {
  return !folder.empty() && path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0;
}

// The match is on spelling alone, so a target reached through another name for the held folder is
// synced by its own Commit.
bool SyncIsHeld(const std::wstring& target) {
  std::lock_guard<std::mutex> guard(g_heldLock);
  return std::any_of(g_held.begin(), g_held.end(), [&](const std::wstring& f) { return StartsWith(target, f); });
}

// The engine's own temporary folder holds nothing that must survive a crash.
bool InPrivateTemp(const std::wstring& target) {
  // Any doubt here answers false, which costs an fsync but loses nothing.
  if (!IsInitialized())
    return false;
  try {
    std::wstring temp = GetTempDirPath();
    if (!temp.empty() && temp.back() != L'/')
      temp += L'/';
    // A name that walks out of the folder is not in it.
    return StartsWith(target, temp) && target.find(L"/../", temp.size() - 1) == std::wstring::npos;
  } catch (...) {
    return false;
  }
}

void StartWritebackOf(int fd) {
  // A hint only: a kernel or file system without it syncs at the fsync.
  ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
}

// The regular files and folders below folder, each opened for its sync.
void OpenForSync(const std::string& folder, std::vector<int>& fds, int& error) {
  // This descriptor stays open for the fsync made by SyncFolderFiles, which closes it.
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (dir < 0) {
    if (!error)
      error = errno;
    return;
  }
  // closedir also closes the descriptor it was given, so the listing gets a duplicate and dir
  // remains usable for the sync.
  DIR* listing = ::fdopendir(::dup(dir));
  if (!listing) {
    if (!error)
      error = errno;
  } else {
    while (const dirent* entry = ::readdir(listing)) {
      const std::string name = entry->d_name;
      if (name == "." || name == "..")
        continue;
      const std::string path = folder + "/" + name;
      struct stat info;
      if (::lstat(path.c_str(), &info) != 0)
        continue;
      // lstat describes a link itself, so links match neither branch and are not followed out of
      // the folder.
      if (S_ISDIR(info.st_mode)) {
        OpenForSync(path, fds, error);
      } else if (S_ISREG(info.st_mode)) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
          if (!error)
            error = errno;
          continue;
        }
        StartWritebackOf(fd);
        fds.push_back(fd);
      }
    }
    ::closedir(listing);
  }
  // A folder after what it holds, so that its entries are synced last.
  fds.push_back(dir);
}

} // namespace

void OutputBeside::HoldSyncsUnder(const std::wstring& folder) {
  std::lock_guard<std::mutex> guard(g_heldLock);
  g_held.push_back(folder);
}

void OutputBeside::ReleaseSyncsUnder(const std::wstring& folder) {
  std::lock_guard<std::mutex> guard(g_heldLock);
  const auto at = std::find(g_held.begin(), g_held.end(), folder);
  if (at != g_held.end())
    g_held.erase(at);
}

void OutputBeside::SyncFolderFiles(const std::wstring& folder) {
  std::string bare = KOB::WStrToU8Sys(folder);
  // With a trailing slash a link would be resolved in spite of O_NOFOLLOW. The size check keeps
  // "/" itself.
  while (bare.size() > 1 && bare.back() == '/')
    bare.pop_back();
  std::vector<int> fds;
  int error = 0;
  OpenForSync(bare, fds, error);
  // Every descriptor is synced and closed even after a failure; only the first error is kept for
  // the throw.
  for (int fd : fds) {
    if (::fsync(fd) != 0 && !error)
      error = errno;
    ::close(fd);
  }
  if (error)
    KOB_THROW_ERRNO(error, folder);
}

void OutputBeside::StartWriteback() {
  if (m_fd < 0)
    return;
  // Bytes still in the stream's buffer are unknown to the kernel and would miss the writeback. A
  // failed flush marks the stream, and Commit checks that mark.
  if (m_stream)
    fflush(m_stream);
  StartWritebackOf(m_fd);
}

OutputBeside::OutputBeside(const std::wstring& target, bool replace) : m_target(target), m_replace(replace) {
  if (target.empty() || target.back() == L'/')
    WRT_THROW(wrongParam);
  const std::string system = KOB::WStrToU8Sys(target);
  struct stat info;
  // lstat makes a link count as a link, so even with replace only a regular file may stand at the
  // target.
  if (::lstat(system.c_str(), &info) == 0 && (!replace || !S_ISREG(info.st_mode)))
    WRT_THROW(fileCreate, target);
  const size_t slash = target.rfind(L'/');
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  const std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
    // For target "/d/a.odt", process 41 and serial 0 this gives "/d/.a.odt.41.0.part". The serial
    // advances at each attempt, so a taken name is not tried again.
    m_path = folder + L"." + name + L"." + std::to_wstring(::getpid()) + L"." + std::to_wstring(g_serial++) + L".part";
    const std::string path = KOB::WStrToU8Sys(m_path);
    m_fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_RDWR, 0666);
    if (m_fd < 0 && errno != EEXIST)
      KOB_THROW_ERRNO(errno, target);
  }
  if (m_fd < 0)
    WRT_THROW(fileCreate, target);
}

OutputBeside::~OutputBeside() { Discard(); }

FILE* OutputBeside::Stream() {
  if (m_fd < 0)
    WRT_THROW(operationNotAvailable);
  if (!m_stream) {
    // fclose closes the descriptor under the stream; the duplicate leaves m_fd open for the sync
    // in Commit.
    const int copy = ::dup(m_fd);
    if (copy < 0)
      KOB_THROW_ERRNO(errno, m_target);
    m_stream = ::fdopen(copy, "w+b");
    if (!m_stream) {
      // Saved first, because close may overwrite errno.
      const int error = errno;
      ::close(copy);
      KOB_THROW_ERRNO(error, m_target);
    }
  }
  return m_stream;
}

void OutputBeside::Discard() {
  if (m_stream) {
    fclose(m_stream);
    m_stream = nullptr;
  }
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
    ::unlink(KOB::WStrToU8Sys(m_path).c_str());
  }
}

void OutputBeside::Commit() {
  if (m_fd < 0)
    WRT_THROW(operationNotAvailable);
  // Holds the first failure; later steps that depend on success are skipped, while closing and
  // removing the file still happen.
  int error = 0;
  if (m_stream) {
    // ferror can report an earlier failure with errno at 0; EIO then keeps the error from reading
    // as success.
    if (fflush(m_stream) != 0 || ferror(m_stream))
      error = errno ? errno : EIO;
    if (fclose(m_stream) != 0 && !error)
      error = errno ? errno : EIO;
    m_stream = nullptr;
  }
  // The sync comes before the rename, so that the target's name does not reach the disk ahead of
  // the bytes.
  if (!error) {
    if (SyncIsHeld(m_target))
      StartWritebackOf(m_fd);
    else if (!InPrivateTemp(m_target) && ::fsync(m_fd) != 0)
      error = errno;
  }
  if (!error && ::close(m_fd) != 0)
    error = errno;
  else if (error)
    ::close(m_fd);
  // Cleared before anything below can throw, so the destructor neither closes the number again nor
  // unlinks.
  m_fd = -1;
  const std::string path = KOB::WStrToU8Sys(m_path);
  const std::string target = KOB::WStrToU8Sys(m_target);
  if (!error) {
    if (m_replace) {
      if (::rename(path.c_str(), target.c_str()) != 0)
        error = errno;
    } else if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) != 0) {
      // Never replacing: a file that appeared meanwhile is kept. File systems
      // without the flag get the same guarantee from a hard link.
      error = errno;
      if (error == EINVAL || error == ENOSYS) {
        // link fails with EEXIST when the target exists, which gives the same no-replace answer as
        // the flag.
        error = ::link(path.c_str(), target.c_str()) == 0 ? 0 : errno;
        if (!error)
          ::unlink(path.c_str());
      }
    }
  }
  if (error)
    ::unlink(path.c_str());
  if (error == EEXIST)
    WRT_THROW(fileCreate, m_target);
  if (error)
    KOB_THROW_ERRNO(error, m_target);
}

} // namespace WRT
} // namespace Brevanteclor
