#include "engine/File.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "engine/Raise.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Brevanteclor {
namespace WRT {

FILE* CreateFileExclusive(const std::wstring& path, bool read, bool binary, bool privateFile) {
  if (path.empty())
    KOB_THROW(KOB::wrongParam);
  const std::string system = KOB::WStrToU8Sys(path);
  const int flags = O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | (read ? O_RDWR : O_WRONLY);
  const int fd = ::open(system.c_str(), flags, privateFile ? 0600 : 0666);
  if (fd < 0) {
    const int error = errno;
    if (error == EEXIST || error == ELOOP)
      WRT_THROW(fileCreate);
    KOB_THROW_ERRNO(error, path);
  }
  std::string mode = read ? "w+" : "w";
  if (binary)
    mode += "b";
  FILE* handle = ::fdopen(fd, mode.c_str());
  if (!handle) {
    const int error = errno;
    ::close(fd);
    ::unlink(system.c_str());
    KOB_THROW_ERRNO(error, path);
  }
  return handle;
}

std::wstring File::GetMode(bool create, bool read, bool write, bool binary) {
  std::wstring mode = create ? (read ? L"w+" : L"w") : (write ? L"r+" : L"r");
  if (binary)
    mode += L"b";
  return mode;
}

File::File(const std::wstring& path, bool create, bool read, bool write, bool binary)
    : m_path(path), m_created(false), m_readable(read), m_writable(write) {
  if (!read && !write)
    WRT_THROW(wrongParam);
  if (create) {
    if (!write)
      WRT_THROW(wrongParam);
    if (KOB::FileDirExists(path))
      WRT_THROW(fileCreate);
    m_handle = CreateFileExclusive(path, read, binary, false);
    m_created = true;
    return;
  }
  if (!KOB::FileDirExists(path))
    WRT_THROW(fileOpen);
  m_handle = KOB::FileOpen(path, GetMode(false, read, write, binary));
  if (!m_handle)
    KOB_THROW_ERRNO(errno, path);
}

File::~File() {
  if (!m_handle)
    return;
  fclose(m_handle);
  m_handle = nullptr;
  if (m_created) {
    try {
      KOB::FileRemove(m_path);
    } catch (...) {
      // The failure that destroyed the file object is what the caller hears of.
    }
  }
}

void File::Close() {
  if (!m_handle)
    return;
  const int result = fclose(m_handle);
  m_handle = nullptr;
  if (result != 0)
    KOB_THROW_ERRNO(errno, m_path);
}

File::Size File::GetSize() const {
  if (!m_handle)
    WRT_THROW(operationNotAvailable);
  const off_t here = ftello(m_handle);
  if (here < 0 || fseeko(m_handle, 0, SEEK_END) != 0)
    KOB_THROW_ERRNO(errno, m_path);
  const off_t end = ftello(m_handle);
  if (end < 0 || fseeko(m_handle, here, SEEK_SET) != 0)
    KOB_THROW_ERRNO(errno, m_path);
  return static_cast<Size>(end);
}

FILE* File::GetHandle() const {
  if (!m_handle)
    WRT_THROW(operationNotAvailable);
  return m_handle;
}

void File::Read(void* buffer, Size count) const {
  if (!m_handle || !m_readable)
    WRT_THROW(operationNotAvailable);
  errno = 0;
  if (fread(buffer, 1, static_cast<size_t>(count), m_handle) != count)
    KOB_THROW_ERRNO(errno ? errno : EIO, m_path);
}

void File::Write(const void* buffer, Size count) {
  if (!m_handle || !m_writable)
    WRT_THROW(operationNotAvailable);
  errno = 0;
  if (fwrite(buffer, 1, static_cast<size_t>(count), m_handle) != count)
    KOB_THROW_ERRNO(errno ? errno : EIO, m_path);
}

} // namespace WRT
} // namespace Brevanteclor
