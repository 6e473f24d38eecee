#include "common/DataDirsHandle.h"

#include "common/DataDirsHandleImpl.h"
#include "common/FileSystem.h"
#include "common/Raise.h"

namespace Brevanteclor {
namespace KOB {

DataDirsHandle *DataDirsHandle::Create(MissingResourceHandler *handler, const std::vector<std::wstring> &dirs) {
  std::vector<std::wstring> kept;
  for (const std::wstring &dir : dirs)
    if (!dir.empty())
      kept.push_back(AppendPathSeparator(dir));
  if (kept.empty())
    KOB_THROW(wrongParam);
  return new DataDirsHandleImpl(handler, kept);
}

} // namespace KOB
} // namespace Brevanteclor
