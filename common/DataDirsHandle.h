#pragma once
// An ordered list of read-only resource folders that turns a resource name
// (a font, a CMap, a colour profile) into the path of the first folder holding it.
#include <string>
#include <vector>

namespace Brevanteclor {
namespace KOB {

class MissingResourceHandler;

class DataDirsHandle {
public:
  // Empty entries are skipped, the others get a trailing '/'; at least one must
  // remain. The handler (may be null) is not owned. Destroy with Release.
  static DataDirsHandle *Create(MissingResourceHandler *handler, const std::vector<std::wstring> &dirs);

  virtual ~DataDirsHandle() {}
  virtual void Release() = 0;
  virtual void GetDataDirs(std::vector<std::wstring> &dirs) const = 0;
  // name: relative, components of [A-Za-z0-9._+-] separated by '/', none of them
  // empty, "." or ".."; anything else is refused with "KOB::wrongParam" before
  // any search. Not found in any folder (also after asking the handler once):
  // "KOB::externalResourceNotFound".
  virtual std::wstring GetResourceFullPath(const std::wstring &name) const = 0;

protected:
  DataDirsHandle() {}

private:
  DataDirsHandle(const DataDirsHandle &) = delete;
  DataDirsHandle &operator=(const DataDirsHandle &) = delete;
};

} // namespace KOB
} // namespace Brevanteclor
