#include "text/FileContent.h"

#include "common/FileSystem.h"
#include "text/Raise.h"

#include <cstdio>
#include <sys/stat.h>

namespace Brevanteclor {
namespace JYV {

namespace FileContentDetail {

// Closes the file on every way out of FileGetContent but the normal one, where
// the close is done (and checked) by the caller through Close.
class OpenFile {
public:
  explicit OpenFile(FILE* file) : m_file(file) {}
  ~OpenFile() {
    if (m_file)
      std::fclose(m_file);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  FILE* Get() const { return m_file; }
  bool Close() {
    FILE* file = m_file;
    m_file = nullptr;
    return std::fclose(file) == 0;
  }

private:
  FILE* m_file;
};

} // namespace FileContentDetail

uint32_t FileGetContent(const std::wstring& path, uint32_t limit, boost::scoped_array<unsigned char>& buffer) {
  if (path.empty())
    JYV_THROW(wrongParam);
  buffer.reset();

  FileContentDetail::OpenFile file(KOB::FileOpen(path, L"rb"));
  if (!file.Get())
    JYV_THROW(fileIO);
  // A folder opens for reading too, and devices and pipes have no size to measure.
  struct stat info;
  if (fstat(fileno(file.Get()), &info) != 0 || !S_ISREG(info.st_mode))
    JYV_THROW(fileIO);
  if (fseeko(file.Get(), 0, SEEK_END) != 0)
    JYV_THROW(fileIO);
  const off_t size = ftello(file.Get());
  if (size < 0)
    JYV_THROW(fileIO);
  if (size == 0)
    JYV_THROW(wrongFormat);
  if ((limit != 0 && static_cast<uint64_t>(size) > limit) || static_cast<uint64_t>(size) > UINT32_MAX)
    JYV_THROW(notEnoughResources);
  if (fseeko(file.Get(), 0, SEEK_SET) != 0)
    JYV_THROW(fileIO);

  const size_t count = static_cast<size_t>(size);
  buffer.reset(new unsigned char[count]());
  if (std::fread(buffer.get(), 1, count, file.Get()) != count)
    JYV_THROW(fileIO);
  if (!file.Close())
    JYV_THROW(fileIO);
  return static_cast<uint32_t>(count);
}

} // namespace JYV
} // namespace Brevanteclor
