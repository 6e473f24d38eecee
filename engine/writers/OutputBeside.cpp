#include "engine/writers/OutputBeside.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "engine/Raise.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Brevanteclor {
namespace WRT {

namespace {

std::atomic<unsigned> g_serial{0};

} // namespace

OutputBeside::OutputBeside(const std::wstring& target, bool replace) : m_target(target), m_replace(replace) {
  if (target.empty() || target.back() == L'/')
    WRT_THROW(wrongParam);
  const std::string system = KOB::WStrToU8Sys(target);
  struct stat info;
  if (::lstat(system.c_str(), &info) == 0 && (!replace || !S_ISREG(info.st_mode)))
    WRT_THROW(fileCreate, target);
  const size_t slash = target.rfind(L'/');
  const std::wstring folder = slash == std::wstring::npos ? std::wstring() : target.substr(0, slash + 1);
  const std::wstring name = slash == std::wstring::npos ? target : target.substr(slash + 1);
  for (int attempt = 0; attempt < 100 && m_fd < 0; ++attempt) {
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
    const int copy = ::dup(m_fd);
    if (copy < 0)
      KOB_THROW_ERRNO(errno, m_target);
    m_stream = ::fdopen(copy, "w+b");
    if (!m_stream) {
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
  int error = 0;
  if (m_stream) {
    if (fflush(m_stream) != 0 || ferror(m_stream))
      error = errno ? errno : EIO;
    if (fclose(m_stream) != 0 && !error)
      error = errno ? errno : EIO;
    m_stream = nullptr;
  }
  if (!error && ::fsync(m_fd) != 0)
    error = errno;
  if (!error && ::close(m_fd) != 0)
    error = errno;
  else if (error)
    ::close(m_fd);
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
