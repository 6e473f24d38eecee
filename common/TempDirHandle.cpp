/*
 * Chooses where temporary files go and leaves checking or creating the folder to the
 * TempDirHandleImpl constructor: a given base folder is made absolute, otherwise a per-user path
 * is built under the system's temporary folder.
 */
#include "common/TempDirHandle.h"

#include "common/FileSystem.h"
#include "common/Locale.h"
#include "common/Raise.h"
#include "common/StringConversions.h"
#include "common/TempDirHandleImpl.h"

#include <exception>
#include <sstream>
#include <string>

#include <unistd.h>

namespace Brevanteclor {
namespace KOB {

TempDirHandle *TempDirHandle::Create(std::wstring baseDir, const std::wstring &name, int versionMajor,
                                     int versionMinor) {
  if (!baseDir.empty()) {
    if (!FileDirExists(baseDir))
      KOB_THROW(wrongParam, L"Temporary directoy does not exist");
    if (!IsPathSeparator(baseDir[0]))
      baseDir = GetCurrentDirPath() + baseDir;
    // The empty last argument makes the constructor check this folder without creating it.
    return new TempDirHandleImpl(name, AppendPathSeparator(baseDir), std::wstring());
  }
  std::wstring tempFolder;
  try {
    tempFolder = TempDirHandleImpl::SystemTempFolder();
  } catch (const std::exception &x) {
    throw Errors(ErrorCode::FromException(x), __PRETTY_FUNCTION__, __LINE__);
  }
  // The effective id, the same one CheckPrivateFolder compares with each folder's owner.
  const unsigned long uid = static_cast<unsigned long>(::geteuid());
  std::string login;
  if (!TempDirHandleImpl::FindLoginName(uid, login))
    KOB_THROW(system, uid);
  std::wstring user;
  StrToWStr(login, user, 0);
  std::wostringstream path;
  ImbueStdLocaleW(path);
  path << tempFolder << L"Brevanteclor (" << user << L")/";
  // Taken before name and version are appended, so it is a leading part of the full path;
  // MakeFolder relies on that when it creates the levels below.
  const std::wstring userDirPath = path.str();
  path << name << L'/' << versionMajor << L'.' << versionMinor << L'/';
  return new TempDirHandleImpl(std::wstring(), path.str(), userDirPath);
}

} // namespace KOB
} // namespace Brevanteclor
