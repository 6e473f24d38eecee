#pragma once
// A folder for temporary files. It hands out names that do not exist yet, each
// marked with the process id, and when released deletes every file of this
// process that carries its marks.
#include <string>

namespace Brevanteclor {
namespace KOB {

class TempDirHandle {
public:
  // baseDir empty: a private per-user folder under the system's temporary folder,
  // <tmp>/Brevanteclor (<user>)/<name>/<versionMajor>.<versionMinor>/, created
  // with mode 0700. baseDir given: that folder, which must exist; name then
  // prefixes every file name. Either way the folder must be a real folder (not
  // a link) owned by the user and closed to everyone else, or it is refused.
  // The caller owns the result and destroys it with Release.
  static TempDirHandle *Create(std::wstring baseDir, const std::wstring &name, int versionMajor, int versionMinor);

  virtual ~TempDirHandle() {}
  virtual void Release() = 0;
  // Ends with '/'.
  virtual std::wstring GetDirPath() const = 0;
  // A path in the folder at which nothing exists yet, unique within the process.
  // The file is not created: create it with FileCreatePrivate (FileSystem.h).
  virtual std::wstring GetFilePath(const std::wstring &prefix, const std::wstring &extension) const = 0;

protected:
  TempDirHandle() {}

private:
  TempDirHandle(const TempDirHandle &) = delete;
  TempDirHandle &operator=(const TempDirHandle &) = delete;
};

} // namespace KOB
} // namespace Brevanteclor
