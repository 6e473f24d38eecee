#pragma once
// A file opened by path with explicit rights. With create it makes a new file
// (never one that exists, never through a link) and deletes it again unless
// Close is called: a writer that fails leaves no partial output.
#include <cstdint>
#include <cstdio>
#include <string>

namespace Brevanteclor {
namespace WRT {

class File {
public:
  typedef uint64_t Size;

  File(const std::wstring& path, bool create, bool read, bool write, bool binary);
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  void Close();
  Size GetSize() const;
  FILE* GetHandle() const;
  void Read(void* buffer, Size count) const;
  void Write(const void* buffer, Size count);
  // The stdio mode the flags stand for ("wb", "w+b", "r", "r+", ...).
  static std::wstring GetMode(bool create, bool read, bool write, bool binary);

private:
  std::wstring m_path;
  bool m_created;
  bool m_readable;
  bool m_writable;
  FILE* m_handle = nullptr;
};

// Opens a new file exclusively (O_CREAT|O_EXCL|O_NOFOLLOW) with the mode's
// rights; "WRT::fileCreate" (no data) when something exists at the path.
// privateFile: 0600.
FILE* CreateFileExclusive(const std::wstring& path, bool read, bool binary, bool privateFile);

} // namespace WRT
} // namespace Brevanteclor
