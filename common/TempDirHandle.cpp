#include "common/TempDirHandle.h"

#include "common/TempDirHandleImpl.h"

namespace Brevanteclor {
namespace KOB {

TempDirHandle *TempDirHandle::Create(std::wstring baseDir, const std::wstring &name, int versionMajor,
                                     int versionMinor) {
  return new TempDirHandleImpl(baseDir, name, versionMajor, versionMinor);
}

} // namespace KOB
} // namespace Brevanteclor
