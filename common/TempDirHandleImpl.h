#pragma once
#include "common/TempDirHandle.h"

#include <cstdint>
#include <string>
#include <mutex>

namespace Brevanteclor {
namespace KOB {

class TempDirHandleImpl : public TempDirHandle {
public:
  // namePrefix: empty for the default layout. userDirPath: the per-user folder
  // of the default layout, empty for a given folder; the given folder is
  // checked, the default chain is made and checked.
  TempDirHandleImpl(std::wstring namePrefix, std::wstring dirPath, std::wstring userDirPath);
  // Removes every entry of the folder whose path carries this process's mark;
  // never raises.
  ~TempDirHandleImpl() override;

  void Release() override;
  std::wstring GetDirPath() const override;
  std::wstring GetFilePath(const std::wstring &prefix, const std::wstring &extension) const override;

private:
  friend class TempDirHandle;

  // The system's temporary folder, absolute, ending with '/'. Throws
  // std::filesystem::filesystem_error when it is not an existing folder.
  static std::wstring SystemTempFolder();
  // The login name of a user id; false when the user database has no entry.
  static bool FindLoginName(unsigned long uid, std::string &login);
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
