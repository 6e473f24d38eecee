#include "common/FileSystem.h"

#include "common/Platform.h"
#include "common/Raise.h"
#include "common/StringConversions.h"

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace Brevanteclor {
namespace KOB {

namespace FileSystemDetail {

// The operating system's form of a path. A NUL inside the wide text would cut
// the path short at the system call and name another file, so it is refused
// like an empty path.
bool ToSys(const std::wstring &path, std::string &out) {
  out.clear();
  if (path.empty() || path.find(L'\0') != std::wstring::npos)
    return false;
  WStrToU8Sys(path, out);
  return !out.empty();
}

// A trailing '/' makes the system follow a link at the last component; folder
// operations that must not follow links work on the path without it.
std::string WithoutTrailingSlashes(std::string p) {
  while (p.size() > 1 && p.back() == '/')
    p.pop_back();
  return p;
}

int StatFollow(const std::string &p, struct stat &st) { return ::stat(p.c_str(), &st) == 0 ? 0 : errno; }

// errno of a failed status query, for a path that names something other than a
// regular file where one is required.
int NotRegularError(const struct stat &st) { return S_ISDIR(st.st_mode) ? EISDIR : EOPNOTSUPP; }

int CloseChecked(int fd) {
  // Linux closes the descriptor even when close reports EINTR; retrying would
  // close someone else's descriptor.
  if (::close(fd) != 0 && errno != EINTR)
    return errno;
  return 0;
}

int WriteAll(int fd, const uint8_t *data, uint64_t size) {
  while (size > 0) {
    size_t chunk = size > (uint64_t(1) << 30) ? (size_t(1) << 30) : static_cast<size_t>(size);
    ssize_t n = ::write(fd, data, chunk);
    if (n < 0) {
      if (errno == EINTR)
        continue;
      return errno;
    }
    if (n == 0)
      return EIO;
    data += n;
    size -= static_cast<uint64_t>(n);
  }
  return 0;
}

// Reads exactly size bytes; 0 on success, an errno, or -1 when the file ended early.
int ReadAll(FILE *file, uint8_t *data, uint64_t size) {
  uint64_t done = 0;
  while (done < size) {
    size_t chunk = (size - done) > (uint64_t(1) << 30) ? (size_t(1) << 30) : static_cast<size_t>(size - done);
    size_t n = std::fread(data + done, 1, chunk, file);
    done += n;
    if (n < chunk)
      return std::ferror(file) ? (errno ? errno : EIO) : -1;
  }
  return 0;
}

struct FileCloser {
  FILE *file;
  explicit FileCloser(FILE *f) : file(f) {}
  ~FileCloser() {
    if (file)
      std::fclose(file);
  }
  FileCloser(const FileCloser &) = delete;
  FileCloser &operator=(const FileCloser &) = delete;
};

// Deepest folder nesting that a recursive removal follows. Each level holds one
// descriptor, so the bound also keeps the removal within the descriptor limit.
const int kMaxRemoveDepth = 256;

// Removes name inside the folder dirfd with everything below it. Links are
// removed, never followed, and each level is opened relative to its parent so
// that a folder swapped for a link meanwhile cannot redirect the removal.
int RemoveTreeAt(int dirfd, const char *name, int depth) {
  struct stat st;
  if (::fstatat(dirfd, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? 0 : errno;
  if (!S_ISDIR(st.st_mode)) {
    if (::unlinkat(dirfd, name, 0) != 0 && errno != ENOENT)
      return errno;
    return 0;
  }
  if (depth >= kMaxRemoveDepth)
    return ELOOP;
  int fd = ::openat(dirfd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0)
    return errno;
  DIR *dir = ::fdopendir(fd);
  if (!dir) {
    int e = errno;
    ::close(fd);
    return e;
  }
  // Names first, removal after: removing while reading leaves the reading
  // position unspecified.
  std::vector<std::string> names;
  errno = 0;
  while (struct dirent *entry = ::readdir(dir)) {
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.push_back(entry->d_name);
    errno = 0;
  }
  int e = errno;
  for (size_t i = 0; e == 0 && i < names.size(); ++i)
    e = RemoveTreeAt(::dirfd(dir), names[i].c_str(), depth + 1);
  ::closedir(dir);
  if (e != 0)
    return e;
  if (::unlinkat(dirfd, name, AT_REMOVEDIR) != 0 && errno != ENOENT)
    return errno;
  return 0;
}

std::atomic<uint32_t> g_replaceCounter{0};

} // namespace FileSystemDetail

bool IsDir(const std::wstring &path) {
  std::string p;
  if (!FileSystemDetail::ToSys(path, p))
    KOB_THROW(wrongParam, path);
  struct stat st;
  int e = FileSystemDetail::StatFollow(p, st);
  if (e == ENOENT || e == ENOTDIR)
    return false;
  if (e != 0)
    KOB_THROW_ERRNO(e, path);
  return S_ISDIR(st.st_mode);
}

bool IsFile(const std::wstring &path) {
  std::string p;
  if (!FileSystemDetail::ToSys(path, p))
    KOB_THROW(wrongParam, path);
  struct stat st;
  int e = FileSystemDetail::StatFollow(p, st);
  if (e == ENOENT || e == ENOTDIR)
    return false;
  if (e != 0)
    KOB_THROW_ERRNO(e, path);
  return S_ISREG(st.st_mode);
}

bool FileDirExists(const std::wstring &path) {
  std::string p;
  if (!FileSystemDetail::ToSys(path, p))
    KOB_THROW(wrongParam, path);
  struct stat st;
  int e = FileSystemDetail::StatFollow(p, st);
  if (e == ENOENT || e == ENOTDIR)
    return false;
  if (e != 0)
    KOB_THROW_ERRNO(e, path);
  return true;
}

void FileCopy(const std::wstring &source, const std::wstring &target) {
  std::string s, t;
  if (!FileSystemDetail::ToSys(source, s))
    KOB_THROW(wrongParam, source);
  if (!FileSystemDetail::ToSys(target, t))
    KOB_THROW(wrongParam, target);
  int in = ::open(s.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0)
    KOB_THROW_ERRNO(errno, source);
  struct stat st;
  if (::fstat(in, &st) != 0) {
    int e = errno;
    ::close(in);
    KOB_THROW_ERRNO(e, source);
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(in);
    KOB_THROW_ERRNO(FileSystemDetail::NotRegularError(st), source);
  }
  // O_EXCL: the copy never replaces anything, also not a file that appears
  // between a test and the open, and never writes through a link.
  int out = ::open(t.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, st.st_mode & 0777);
  if (out < 0) {
    int e = errno;
    ::close(in);
    KOB_THROW_ERRNO(e, target);
  }
  std::vector<uint8_t> buffer(1 << 16);
  int e = 0;
  for (;;) {
    ssize_t n = ::read(in, buffer.data(), buffer.size());
    if (n < 0) {
      if (errno == EINTR)
        continue;
      e = errno;
      break;
    }
    if (n == 0)
      break;
    e = FileSystemDetail::WriteAll(out, buffer.data(), static_cast<uint64_t>(n));
    if (e != 0)
      break;
  }
  ::close(in);
  int closeError = FileSystemDetail::CloseChecked(out);
  if (e == 0)
    e = closeError;
  if (e != 0) {
    ::unlink(t.c_str());
    KOB_THROW_ERRNO(e, source, target);
  }
}

void FileMove(const std::wstring &source, const std::wstring &target) {
  std::string s, t;
  if (!FileSystemDetail::ToSys(source, s))
    KOB_THROW(wrongParam, source);
  if (!FileSystemDetail::ToSys(target, t))
    KOB_THROW(wrongParam, target);
  if (::rename(s.c_str(), t.c_str()) != 0)
    KOB_THROW_ERRNO(errno, source, target);
}

void FileRemove(const std::wstring &path) {
  std::string p;
  if (!FileSystemDetail::ToSys(path, p))
    KOB_THROW(wrongParam, path);
  if (::remove(FileSystemDetail::WithoutTrailingSlashes(p).c_str()) != 0 && errno != ENOENT && errno != ENOTDIR)
    KOB_THROW_ERRNO(errno, path);
}

void DirCreate(const std::wstring &path) {
  std::string p;
  if (!FileSystemDetail::ToSys(path, p))
    KOB_THROW(wrongParam, path);
  p = FileSystemDetail::WithoutTrailingSlashes(p);
  struct stat st;
  if (FileSystemDetail::StatFollow(p, st) == 0 && S_ISDIR(st.st_mode))
    return;
  for (size_t i = 1; i <= p.size(); ++i) {
    if (i < p.size() && p[i] != '/')
      continue;
    if (p[i - 1] == '/')
      continue; // a doubled separator adds no folder
    std::string prefix = p.substr(0, i);
    if (::mkdir(prefix.c_str(), 0777) == 0)
      continue;
    int e = errno;
    // The folder may exist already, or appear meanwhile; a parent we may not
    // write to still counts when it exists.
    if (FileSystemDetail::StatFollow(prefix, st) == 0) {
      if (S_ISDIR(st.st_mode))
        continue;
      e = e == EEXIST ? ENOTDIR : e;
    }
    KOB_THROW_ERRNO(e, path);
  }
}

void DirRemove(const std::wstring &path, bool recursive) {
  if (!recursive) {
    FileRemove(path);
    return;
  }
  std::string p;
  if (!FileSystemDetail::ToSys(path, p))
    KOB_THROW(wrongParam, path);
  p = FileSystemDetail::WithoutTrailingSlashes(p);
  if (p == "/")
    KOB_THROW(wrongParam, path); // never the whole file system
  int e = FileSystemDetail::RemoveTreeAt(AT_FDCWD, p.c_str(), 0);
  if (e == ENOTDIR)
    return; // a parent is not a folder: nothing is there
  if (e != 0)
    KOB_THROW_ERRNO(e, path);
}

uint64_t GetFileSize(const std::wstring &path) {
  std::string p;
  if (!FileSystemDetail::ToSys(path, p))
    KOB_THROW(wrongParam, path);
  struct stat st;
  int e = FileSystemDetail::StatFollow(p, st);
  if (e != 0)
    KOB_THROW_ERRNO(e, path);
  if (!S_ISREG(st.st_mode))
    KOB_THROW_ERRNO(FileSystemDetail::NotRegularError(st), path);
  return static_cast<uint64_t>(st.st_size);
}

FILE *FileOpen(const std::wstring &path, const std::wstring &mode) {
  std::string p;
  if (!FileSystemDetail::ToSys(path, p))
    KOB_THROW(wrongParam, path);
  std::string m;
  WStrToU8Sys(mode, m);
  if (m.find('e') == std::string::npos)
    m.push_back('e'); // close-on-exec: a document's descriptor never leaks into a child process
  return ::fopen(p.c_str(), m.c_str());
}

FILE *FileCreatePrivate(const std::wstring &path) {
  std::string p;
  if (!FileSystemDetail::ToSys(path, p))
    KOB_THROW(wrongParam, path);
  int fd = ::open(p.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0)
    KOB_THROW_ERRNO(errno, path);
  FILE *file = ::fdopen(fd, "w+b");
  if (!file) {
    int e = errno;
    ::close(fd);
    ::unlink(p.c_str());
    KOB_THROW_ERRNO(e, path);
  }
  return file;
}

void FileReadContent(const std::wstring &path, std::string &out) {
  if (path.empty())
    KOB_THROW(wrongParam);
  out.clear();
  FILE *file = FileOpen(path, L"rb");
  if (!file)
    KOB_THROW_ERRNO(errno, path);
  FileSystemDetail::FileCloser closer(file);
  // The size of the file that is open, not of whatever the path names by now;
  // a folder or a device has no size to read.
  struct stat st;
  if (::fstat(::fileno(file), &st) != 0)
    KOB_THROW_ERRNO(errno, path);
  if (!S_ISREG(st.st_mode))
    KOB_THROW_ERRNO(FileSystemDetail::NotRegularError(st), path);
  uint64_t size = static_cast<uint64_t>(st.st_size);
  if (size == 0)
    return;
  if (size > out.max_size())
    KOB_THROW(notEnoughMemory, size, path);
  try {
    out.resize(static_cast<size_t>(size));
  } catch (const std::bad_alloc &) {
    KOB_THROW(notEnoughMemory, size, path);
  }
  int e = FileSystemDetail::ReadAll(file, reinterpret_cast<uint8_t *>(&out[0]), size);
  if (e != 0)
    KOB_THROW(fileSystem);
}

uint64_t FileReadContent(const std::wstring &path, uint8_t *buffer, uint64_t bufferSize) {
  if (path.empty())
    KOB_THROW(wrongParam);
  if (!buffer)
    KOB_THROW(wrongParam);
  uint64_t size = GetFileSize(path);
  if (size == 0)
    return 0;
  if (bufferSize < size)
    KOB_THROW(wrongParam, bufferSize);
  FILE *file = FileOpen(path, L"rb");
  if (!file)
    KOB_THROW_ERRNO(errno, path);
  FileSystemDetail::FileCloser closer(file);
  int e = FileSystemDetail::ReadAll(file, buffer, size);
  if (e != 0)
    KOB_THROW(fileSystem);
  return size;
}

void FileWriteContent(const std::wstring &path, const std::string &data) {
  FileWriteContent(path, reinterpret_cast<const uint8_t *>(data.data()), data.size());
}

void FileWriteContent(const std::wstring &path, const uint8_t *data, uint64_t size) {
  std::string p;
  if (!FileSystemDetail::ToSys(path, p))
    KOB_THROW(wrongParam, path);
  if (!data && size > 0)
    KOB_THROW(wrongParam, size);
  // O_EXCL instead of a test before the open: nothing that exists at the path
  // (a file, a folder, a link even when dangling) is ever written over, also when
  // it appears between a test and the open.
  int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == EEXIST)
      KOB_THROW(wrongParam);
    KOB_THROW_ERRNO(errno, path);
  }
  int e = FileSystemDetail::WriteAll(fd, data, size);
  int closeError = FileSystemDetail::CloseChecked(fd);
  if (e == 0)
    e = closeError;
  if (e != 0) {
    ::unlink(p.c_str());
    KOB_THROW(fileSystem);
  }
}

void FileReplaceContent(const std::wstring &path, const std::string &data) {
  std::string p;
  if (!FileSystemDetail::ToSys(path, p))
    KOB_THROW(wrongParam, path);
  p = FileSystemDetail::WithoutTrailingSlashes(p);
  // Replacing a link replaces the file it names, so that the link stays.
  struct stat st;
  bool exists = false;
  if (::lstat(p.c_str(), &st) == 0) {
    if (S_ISLNK(st.st_mode)) {
      char *resolved = ::realpath(p.c_str(), nullptr);
      if (resolved) {
        p = resolved;
        std::free(resolved);
      }
    }
    if (::stat(p.c_str(), &st) == 0) {
      if (!S_ISREG(st.st_mode))
        KOB_THROW_ERRNO(FileSystemDetail::NotRegularError(st), path);
      exists = true;
    }
  }
  std::string folder, name = p;
  size_t slash = p.rfind('/');
  if (slash != std::string::npos) {
    folder = p.substr(0, slash + 1);
    name = p.substr(slash + 1);
  }
  std::string temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    char suffix[48];
    std::snprintf(suffix, sizeof suffix, ".%08x.%08x.tmp", static_cast<unsigned>(GetProcessId()),
                  static_cast<unsigned>(FileSystemDetail::g_replaceCounter++));
    temp = folder + "." + name + suffix;
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST)
      KOB_THROW_ERRNO(errno, path);
  }
  if (fd < 0)
    KOB_THROW(notEnoughResources, path);
  int e = 0;
  if (exists && ::fchmod(fd, st.st_mode & 07777) != 0)
    e = errno;
  if (e == 0)
    e = FileSystemDetail::WriteAll(fd, reinterpret_cast<const uint8_t *>(data.data()), data.size());
  if (e == 0 && ::fsync(fd) != 0)
    e = errno;
  int closeError = FileSystemDetail::CloseChecked(fd);
  if (e == 0)
    e = closeError;
  if (e == 0 && ::rename(temp.c_str(), p.c_str()) != 0)
    e = errno;
  if (e != 0) {
    ::unlink(temp.c_str());
    KOB_THROW(fileSystem, path, ErrorCode::FromSystemError(e).GetData(0));
  }
  // The rename itself reaches the disk with the folder; a failure here no
  // longer endangers either version of the file.
  int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
}

std::wstring GetParentDirPath(std::wstring path) {
  if (path.empty())
    KOB_THROW(wrongParam);
  path = RemovePathSeparators(path);
  size_t slash = path.rfind(L'/');
  if (slash == std::wstring::npos)
    return std::wstring();
  return path.substr(0, slash + 1);
}

std::wstring GetFileDirName(std::wstring path) {
  if (path.empty())
    KOB_THROW(wrongParam);
  path = RemovePathSeparators(path);
  size_t slash = path.rfind(L'/');
  if (slash == std::wstring::npos)
    return path;
  return path.substr(slash + 1);
}

std::wstring GetFileDirStemName(const std::wstring &path) {
  if (path.empty())
    KOB_THROW(wrongParam);
  std::wstring name = GetFileDirName(path);
  size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? name : name.substr(0, dot);
}

std::wstring GetFileDirExt(const std::wstring &path) {
  if (path.empty())
    KOB_THROW(wrongParam);
  std::wstring name = GetFileDirName(path);
  size_t dot = name.rfind(L'.');
  return dot == std::wstring::npos ? std::wstring() : name.substr(dot);
}

std::wstring GetModuleFilePath() {
  static std::mutex mutex;
  static std::wstring cached;
  std::lock_guard<std::mutex> lock(mutex);
  if (!cached.empty())
    return cached;

  // The kernel's own record of the running program comes first: it is absolute
  // and does not depend on how the program was started.
  std::string candidate;
  int linkError = 0;
  {
    char buffer[4096] = {};
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n < 0)
      linkError = errno;
    else if (static_cast<size_t>(n) >= sizeof buffer - 1)
      linkError = ENAMETOOLONG; // possibly cut off
    else
      candidate.assign(buffer, static_cast<size_t>(n));
  }
  char *resolved = candidate.empty() ? nullptr : ::realpath(candidate.c_str(), nullptr);
  if (!resolved) {
    // No /proc (or the program file was replaced): ask the dynamic loader which
    // file holds this code.
    Dl_info info;
    std::memset(&info, 0, sizeof info);
    if (::dladdr(reinterpret_cast<void *>(&GetModuleFilePath), &info) != 0 && info.dli_fname && *info.dli_fname) {
      resolved = ::realpath(info.dli_fname, nullptr);
      if (!resolved)
        KOB_THROW(system, std::string(info.dli_fname));
    } else if (linkError != 0) {
      KOB_THROW_ERRNO(linkError);
    } else {
      KOB_THROW(system, candidate);
    }
  }
  std::string result(resolved);
  std::free(resolved);
  std::wstring wide;
  U8SysToWStr(result, wide);
  cached = wide;
  return cached;
}

std::wstring GetModuleDirPath() { return GetParentDirPath(GetModuleFilePath()); }

std::wstring GetCurrentDirPath() {
  std::vector<char> buffer(PATH_MAX);
  for (;;) {
    if (::getcwd(buffer.data(), buffer.size()))
      break;
    if (errno != ERANGE || buffer.size() >= (size_t(1) << 20))
      KOB_THROW_ERRNO(errno);
    buffer.resize(buffer.size() * 2);
  }
  std::wstring wide;
  U8SysToWStr(std::string(buffer.data()), wide);
  return AppendPathSeparator(wide);
}

bool IsPathSeparator(wchar_t c) { return c == L'/'; }

std::wstring AppendPathSeparator(const std::wstring &path) {
  if (path.empty() || IsPathSeparator(path.back()))
    return path;
  return path + L'/';
}

std::wstring RemovePathSeparators(const std::wstring &path) {
  size_t end = path.size();
  while (end > 0 && IsPathSeparator(path[end - 1]))
    --end;
  return path.substr(0, end);
}

std::wstring ToSlashSeparators(const std::wstring &path) {
  std::wstring result(path);
  for (wchar_t &c : result)
    if (c == L'\\')
      c = L'/';
  return result;
}

std::wstring AddExtensionDot(const std::wstring &extension) {
  if (extension.empty() || extension[0] == L'.')
    return extension;
  return L'.' + extension;
}

std::wstring RemoveExtensionDot(const std::wstring &extension) {
  if (!extension.empty() && extension[0] == L'.')
    return extension.substr(1);
  return extension;
}

} // namespace KOB
} // namespace Brevanteclor
