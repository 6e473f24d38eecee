#include "engine/TempFile.h"

#include "common/FileSystem.h"
#include "common/Raise.h"
#include "engine/File.h"
#include "engine/Initialization.h"
#include "engine/Raise.h"

#include <cerrno>

namespace Brevanteclor {
namespace WRT {

TempFile::TempFile(const std::wstring& prefix, const std::wstring& extension, bool read, bool binary)
    : m_path(GetTempFilePath(prefix, extension)), m_readable(read) {
  // Temporary files may hold document text: private, and never through a link.
  m_handle = CreateFileExclusive(m_path, read, binary, true);
}

TempFile::~TempFile() {
  if (m_handle)
    fclose(m_handle);
  m_handle = nullptr;
  try {
    KOB::FileRemove(m_path);
  } catch (...) {
    // Nothing to report from a destructor; the folder is emptied at the last stop.
  }
}

void TempFile::Close() {
  if (!m_handle)
    return;
  const int result = fclose(m_handle);
  m_handle = nullptr;
  if (result != 0)
    KOB_THROW_ERRNO(errno, m_path);
}

TempFile::Size TempFile::GetSize() const {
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

void TempFile::Read(void* buffer, Size count) const {
  if (!m_handle || !m_readable)
    WRT_THROW(operationNotAvailable);
  errno = 0;
  if (fread(buffer, 1, static_cast<size_t>(count), m_handle) != count)
    KOB_THROW_ERRNO(errno ? errno : EIO, m_path);
}

void TempFile::Write(const void* buffer, Size count) {
  if (!m_handle)
    WRT_THROW(operationNotAvailable);
  errno = 0;
  if (fwrite(buffer, 1, static_cast<size_t>(count), m_handle) != count)
    KOB_THROW_ERRNO(errno ? errno : EIO, m_path);
}

} // namespace WRT
} // namespace Brevanteclor
