#pragma once
#include "common/TempDirHandle.h"

#include <cstdint>
#include <mutex>

namespace Brevanteclor {
namespace KOB {

class TempDirHandleImpl : public TempDirHandle {
public:
  TempDirHandleImpl(std::wstring baseDir, const std::wstring &name, int versionMajor, int versionMinor);
  // Removes every entry of the folder whose name carries this process's mark;
  // never raises.
  ~TempDirHandleImpl() override;

  void Release() override;
  std::wstring GetDirPath() const override;
  std::wstring GetFilePath(const std::wstring &prefix, const std::wstring &extension) const override;

  // The per-user folder's name part: the effective user's login name. Raises
  // "KOB::system" (Data1 the user id) when the user database has no entry.
  static std::wstring GetUserFolderName();

private:
  // Creates what is missing of the folder chain and checks that each folder of
  // ours is private. At creation every folder is checked; before each name is
  // handed out the folder itself, and the whole chain when it had gone.
  void MakeFolder(bool checkAll) const;

  std::wstring m_namePrefix;
  std::wstring m_dirPath;
  mutable uint32_t m_counter;
  mutable std::mutex m_mutex;
  // Default layout only: the per-user folder; it and every folder below it down
  // to m_dirPath are ours to create and check.
  std::wstring m_userDirPath;
};

} // namespace KOB
} // namespace Brevanteclor
