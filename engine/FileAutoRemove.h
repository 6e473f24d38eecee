#pragma once
#include <string>

namespace Brevanteclor {
namespace WRT {

// Deletes the attached output file unless detached: the guard of writers
// whose output is made by other means than File.
class FileAutoRemove {
public:
  FileAutoRemove() {}
  ~FileAutoRemove();
  FileAutoRemove(const FileAutoRemove&) = delete;
  FileAutoRemove& operator=(const FileAutoRemove&) = delete;

  // Deletes a file attached before (its failure is thrown); a path that is
  // empty or names nothing is "WRT::wrongParam", the path staying attached.
  void Attach(const std::wstring& path);
  void Detach() { m_path.clear(); }

private:
  std::wstring m_path;
};

} // namespace WRT
} // namespace Brevanteclor
