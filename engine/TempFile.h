#pragma once
// A new private file in the engine's temporary folder; deleted with its object.
#include <cstdint>
#include <cstdio>
#include <string>

namespace Brevanteclor {
namespace WRT {

class TempFile {
public:
  typedef uint64_t Size;

  TempFile(const std::wstring& prefix, const std::wstring& extension, bool read, bool binary);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  std::wstring GetPath() const { return m_path; }
  void Close();
  Size GetSize() const;
  void Read(void* buffer, Size count) const;
  void Write(const void* buffer, Size count);

private:
  std::wstring m_path;
  bool m_readable;
  FILE* m_handle = nullptr;
};

} // namespace WRT
} // namespace Brevanteclor
