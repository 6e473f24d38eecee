#include "common/DataDirsHandle.h"

#include "common/DataDirsHandleImpl.h"

namespace Brevanteclor {
namespace KOB {

DataDirsHandle *DataDirsHandle::Create(MissingResourceHandler *handler, const std::vector<std::wstring> &dirs) {
  return new DataDirsHandleImpl(handler, dirs);
}

} // namespace KOB
} // namespace Brevanteclor
