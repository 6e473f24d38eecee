#include "common/TempDirHandleImpl.h"

#include "common/FileSystem.h"
#include "common/Locale.h"
#include "common/Platform.h"
#include "common/Raise.h"
#include "common/StringConversions.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <mutex>
#include <sstream>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace Brevanteclor {
namespace KOB {

namespace TempDirHandleImplDetail {

std::string ToSysFolder(const std::wstring &path) {
  std::string sys;
  WStrToU8Sys(path, sys);
  while (sys.size() > 1 && sys.back() == '/')
    sys.pop_back(); // a trailing '/' would make lstat follow a link
  return sys;
}

std::wstring Hex8(uint32_t value) {
  static const wchar_t digits[] = L"0123456789abcdef";
  std::wstring text(8, L'0');
  for (int i = 7; i >= 0; --i, value >>= 4)
    text[static_cast<size_t>(i)] = digits[value & 0xF];
  return text;
}

bool HasSeparatorOrNul(const std::wstring &text) {
  return text.find_first_of(std::wstring(L"/\\\0", 3)) != std::wstring::npos;
}

// The temporary files may hold decrypted document data: their folder must be a
// real folder (a link could lead anywhere), ours, and closed to everyone else.
void CheckPrivateFolder(const std::wstring &path) {
  std::string sys = ToSysFolder(path);
  struct stat st;
  if (::lstat(sys.c_str(), &st) != 0)
    KOB_THROW_ERRNO(errno, path);
  if (S_ISLNK(st.st_mode))
    KOB_THROW(fileSystem, L"Temporary folder is a symbolic link", path);
  if (!S_ISDIR(st.st_mode))
    KOB_THROW_ERRNO(ENOTDIR, path);
  if (st.st_uid != ::geteuid())
    KOB_THROW(fileSystem, L"Temporary folder belongs to another user", path);
  if ((st.st_mode & 077) != 0)
    KOB_THROW(fileSystem, L"Temporary folder is open to other users", path);
}

void MakePrivateFolder(const std::wstring &path) {
  std::string sys = ToSysFolder(path);
  if (::mkdir(sys.c_str(), 0700) != 0 && errno != EEXIST)
    KOB_THROW_ERRNO(errno, path);
  CheckPrivateFolder(path);
}

bool EntryExists(const std::wstring &path) {
  std::string sys = ToSysFolder(path);
  struct stat st;
  if (::lstat(sys.c_str(), &st) == 0)
    return true;
  if (errno == ENOENT)
    return false;
  KOB_THROW_ERRNO(errno, path);
}

std::wstring SystemTempFolder() {
  static const char *const variables[] = {"TMPDIR", "TMP", "TEMP", "TEMPDIR"};
  std::string folder = "/tmp";
  for (const char *variable : variables) {
    const char *value = std::getenv(variable);
    if (value && *value) {
      folder = value;
      break;
    }
  }
  std::wstring wide;
  U8SysToWStr(folder, wide);
  if (!IsPathSeparator(wide[0]))
    wide = GetCurrentDirPath() + wide;
  // Not a usable folder: the standard library's own failure for it, which
  // the caller translates like any caught standard exception.
  struct stat st;
  const int failure = ::stat(folder.c_str(), &st) != 0 ? errno : (S_ISDIR(st.st_mode) ? 0 : ENOTDIR);
  if (failure != 0)
    throw std::filesystem::filesystem_error("system temporary folder", std::filesystem::path(folder),
                                            std::error_code(failure, std::generic_category()));
  return AppendPathSeparator(wide);
}

} // namespace TempDirHandleImplDetail

TempDirHandleImpl::TempDirHandleImpl(std::wstring namePrefix, std::wstring dirPath, std::wstring userDirPath)
    : m_namePrefix(std::move(namePrefix)), m_dirPath(std::move(dirPath)), m_counter(0),
      m_userDirPath(std::move(userDirPath)) {
  if (m_userDirPath.empty())
    TempDirHandleImplDetail::CheckPrivateFolder(m_dirPath);
  else
    MakeFolder(true);
}

std::wstring TempDirHandleImpl::SystemTempFolder() { return TempDirHandleImplDetail::SystemTempFolder(); }

TempDirHandleImpl::~TempDirHandleImpl() {
  try {
    const std::wstring mark = m_dirPath + (m_namePrefix.empty() ? std::wstring() : m_namePrefix + L'_') +
                              TempDirHandleImplDetail::Hex8(GetProcessId()) + L'_';
    std::string markSys;
    WStrToU8Sys(mark, markSys);
    const std::string folder = TempDirHandleImplDetail::ToSysFolder(m_dirPath);
    // The whole tree, not following links to folders; every name handed out
    // (and whatever a caller put below one) begins with the mark, entries of
    // other processes and handles do not.
    std::vector<std::string> marked;
    std::error_code error;
    std::filesystem::recursive_directory_iterator entry(folder, error), end;
    for (; !error && entry != end; entry.increment(error)) {
      const std::string path = entry->path().string();
      if (path.compare(0, markSys.size(), markSys) == 0)
        marked.push_back(path);
    }
    // The walk meets a folder before what it holds: removed the other way
    // round, each folder is empty by the time its turn comes.
    for (auto path = marked.rbegin(); path != marked.rend(); ++path) {
      try {
        std::wstring wide;
        U8SysToWStr(*path, wide);
        FileRemove(wide);
      } catch (...) {
      }
    }
  } catch (...) {
  }
}

void TempDirHandleImpl::Release() { delete this; }

std::wstring TempDirHandleImpl::GetDirPath() const { return m_dirPath; }

std::wstring TempDirHandleImpl::GetFilePath(const std::wstring &prefix, const std::wstring &extension) const {
  namespace D = TempDirHandleImplDetail;
  if (D::HasSeparatorOrNul(prefix))
    KOB_THROW(wrongParam, prefix);
  if (D::HasSeparatorOrNul(extension))
    KOB_THROW(wrongParam, extension);
  std::lock_guard<std::mutex> lock(m_mutex);
  MakeFolder(false);
  std::wstring head = m_dirPath;
  if (!m_namePrefix.empty())
    head += m_namePrefix + L'_';
  head += D::Hex8(GetProcessId()) + L'_';
  if (!prefix.empty())
    head += prefix + L'_';
  std::wstring tail = AddExtensionDot(extension);
  while (m_counter < 0xFFFFFFFFu) {
    std::wstring candidate = head + D::Hex8(m_counter) + tail;
    ++m_counter;
    // lstat: a dangling link counts as taken, since creating the file would
    // fail (or, without O_NOFOLLOW, write wherever the link points).
    if (!D::EntryExists(candidate))
      return candidate;
  }
  KOB_THROW(notEnoughResources, L"Cannot generate unique temp file name");
}

void TempDirHandleImpl::MakeFolder(bool checkAll) const {
  namespace D = TempDirHandleImplDetail;
  if (!checkAll && D::EntryExists(m_dirPath)) {
    D::CheckPrivateFolder(m_dirPath);
    return;
  }
  if (m_userDirPath.empty()) {
    // A given folder that someone removed: made again, private.
    if (D::EntryExists(m_dirPath)) {
      D::CheckPrivateFolder(m_dirPath);
      return;
    }
    std::wstring parent = GetParentDirPath(m_dirPath);
    if (!parent.empty())
      DirCreate(parent);
    D::MakePrivateFolder(m_dirPath);
    return;
  }
  // Default layout: the per-user folder and each folder below it are ours.
  D::MakePrivateFolder(m_userDirPath);
  size_t start = m_userDirPath.size();
  for (size_t slash = m_dirPath.find(L'/', start); slash != std::wstring::npos; slash = m_dirPath.find(L'/', slash + 1))
    D::MakePrivateFolder(m_dirPath.substr(0, slash + 1));
}

bool TempDirHandleImpl::FindLoginName(unsigned long uid, std::string &login) {
  long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 16384);
  struct passwd entry;
  struct passwd *found = nullptr;
  for (;;) {
    int e = ::getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &found);
    if (e == ERANGE && buffer.size() < (size_t(1) << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (e != 0)
      found = nullptr;
    break;
  }
  if (!found || !found->pw_name)
    return false;
  login = found->pw_name;
  return true;
}

} // namespace KOB
} // namespace Brevanteclor
