#include "common/Platform.h"

#include <unistd.h>

namespace Brevanteclor {
namespace KOB {

uint32_t GetProcessId() { return static_cast<uint32_t>(::getpid()); }

int GetWordSize() { return static_cast<int>(sizeof(void *) * 8); }

bool IsBigEndian() {
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
  return true;
#else
  return false;
#endif
}

} // namespace KOB
} // namespace Brevanteclor
